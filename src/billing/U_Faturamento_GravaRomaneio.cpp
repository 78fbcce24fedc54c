// The save of the loading list assembled on the Romaneio tab: header, order
// links, overdue customers, freight modes, the customers' registry check and
// the delivery order, all in one transaction.
#include <string>

#include "billing/U_Faturamento.h"
#include "db/Database.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "expedition/U_ExpedicaoNovoConsultaClienteSefaz.h"
#include "expedition/U_Login_Confirmacao.h"
#include "foundation/PedidoRomaneio.h"
#include "foundation/TituloAberto.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

db::TQuery* Consulta(db::TQuery& q, std::initializer_list<const char*> linhas) {
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
    return &q;
}

// A header field as the update takes it: its text, null when empty.
rtl::Variant TextoOuNulo(const db::TField& f) {
    if (f.IsNull()) return rtl::Null;
    const std::string s = rtl::Trim(f.AsString());
    return s.empty() ? rtl::Null : rtl::Variant(f.AsString());
}

// The seal time typed as hours and minutes, null when empty.
rtl::Variant Horario(const db::TField& f) {
    const std::string s = rtl::Trim(f.AsString());
    if (s.empty()) return rtl::Null;
    return rtl::Variant(rtl::StrToTime(s));
}

}  // namespace

void TF_Faturamento::AbrePermissoesUsuario() {
    Q_VerificaPermissao->Close();
    Q_VerificaPermissao->ParamByName("USUARIO").SetAsString(U_KORVA::RetornaUsuario());
    Q_VerificaPermissao->Open();
}

bool TF_Faturamento::ValidaClienteInadimplente(double CodigoCliente, double CodigoEmpresa) {
    db::TQuery q;
    const std::string aberto = "   AND " + foundation::SqlTituloAberto("T");
    Consulta(q, {
        "SELECT /*PRG# 0231*/ T.CODIGO_CLIENTE, C.RAZAO_SOCIAL, T.NUMERO_TITULO DOCUMENTO, T.DATA_VENCIMENTO, T.VALOR",
        "  FROM KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_COBRANCA EC, KORVA_FIN.CLIENTE C,",
        "       KORVA_VEN.PARAMETROS PA",
        " WHERE EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
        "   AND EC.TIPO IN ('CO', 'CA')",
        aberto.c_str(),
        "   AND T.DATA_VENCIMENTO < TRUNC(SYSDATE)",
        "   AND T.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA",
        "   AND T.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "   AND C.CODIGO_CLIENTE = T.CODIGO_CLIENTE",
        "   AND PA.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1",
        "UNION",
        "SELECT CH.CODIGO_CLIENTE, C.RAZAO_SOCIAL, CH.NUMERO_CHEQUE, CH.VENCIMENTO DATA_VENCIMENTO, CH.VALOR",
        "  FROM KORVA_FIN.CHEQUE_PRE CH, KORVA_FIN.MOVIMENTO_CHEQUE_PRE M, KORVA_FIN.MOTIVO_DEVOLUCAO MD,",
        "       KORVA_FIN.CLIENTE C, KORVA_VEN.PARAMETROS PA",
        " WHERE M.SEQUENCIAL_CHEQUE_PRE = CH.SEQUENCIAL_CHEQUE_PRE",
        "   AND M.TIPO = 2",
        "   AND MD.CODIGO_MOTIVO_DEVOLUCAO = M.CODIGO_MOTIVO_DEVOLUCAO",
        "   AND CH.DATA_BAIXA IS NULL",
        "   AND CH.CODIGO_EMPRESA_LOCAL = :CODIGO_EMPRESA",
        "   AND CH.CODIGO_CLIENTE = :CODIGO_CLIENTE",
        "   AND C.CODIGO_CLIENTE = CH.CODIGO_CLIENTE",
        "   AND PA.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "   AND PA.VALIDA_CLIENTE_DEV_ROMANEIO = 1",
        " ORDER BY 4",
    });
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
    q.ParamByName("CODIGO_CLIENTE").SetAsFloat(CodigoCliente);
    q.Open();
    if (q.IsEmpty()) {
        usuarioInclusaoRomaneio = U_KORVA::RetornaUsuario();
        dataInclusaoRomaneio = U_KORVA::RetornaDataServidor();
        return true;
    }
    std::string usuario;
    if (!U_Login_Confirmacao::AdmiteClienteInadimplente(this, q, usuario, false)) return false;
    usuarioInclusaoRomaneio = usuario;
    dataInclusaoRomaneio = U_KORVA::RetornaDataServidor();
    return true;
}

std::optional<bool> TF_Faturamento::UtilizaOrdemEntrega() {
    db::TQuery q;
    Consulta(q, {" select /*PRG# 0231*/ utiliza_ordem_entrega ", "   from korva_ven.parametros ",
                 "  where codigo_empresa = :codigo_empresa "});
    q.ParamByName("codigo_empresa").SetAsFloat(EmpresaCombo());
    q.Open();
    if (q.IsEmpty()) return std::nullopt;
    return q.FieldByName("utiliza_ordem_entrega").AsFloat() == 1;
}

bool TF_Faturamento::ValidaModalidadeFreteRomaneio(double SequencialRomaneio) {
    if (Parametro("VALIDAR_TIPO_FRETE_ROMANEIO") == 0) return true;
    db::TQuery q;
    Consulta(q, {" select p.codigo_modalidade_frete ", "       ,count(*) over() Registros ",
                 "   from korva_ven.pedido p ", "  where p.sequencial_romaneio = :sequencial_romaneio ",
                 " group by p.codigo_modalidade_frete "});
    q.ParamByName("sequencial_romaneio").SetAsFloat(SequencialRomaneio);
    q.Open();
    if (q.IsEmpty() || q.FieldByName("Registros").AsFloat() == 1) return true;
    vcl::Application->MessageBox("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de "
                                 "Frete diferentes. Verifique!",
                                 "Atenção", vcl::MB_OK | vcl::MB_ICONWARNING);
    return false;
}

void TF_Faturamento::btnGravaRomaneioClick(rtl::TObject*) {
    if (!Q_Pedido_RomaneioTMP->Active() || Q_Pedido_RomaneioTMP->IsEmpty()) {
        vcl::MessageDlg("Não há pedidos selecionados.", vcl::mtWarning, {vcl::mbOK}, 0);
        throw rtl::EAbort();
    }
    if (vcl::MessageDlg("Deseja liberar o Romaneio para o Faturamento?", vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo},
                        0) != vcl::mrYes)
        return;
    db::TDatabase* banco = Q_AtualizaRomaneio->Database();
    {
        Congela cabecalho(Q_RomaneioTMP);
        Congela pedidos(Q_Pedido_RomaneioTMP);
        if (!banco->InTransaction()) banco->StartTransaction();
        try {
            GravaRomaneio();
            if (banco->InTransaction()) banco->Commit();
        } catch (...) {
            HabilitaEdicaoRomaneio(true);
            if (banco->InTransaction()) banco->Rollback();
            throw;
        }
    }
    pgcRomaneio->SetActivePage(tbsDadosRomaneio);
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    RestauraRomaneio();
    // Refreshed once the working list is gone, so that orders refused for
    // an overdue customer are offered again.
    AtualizaPedidosExpedidos();
}

// Steps of the save inside its transaction; a refusal aborts it.
void TF_Faturamento::GravaRomaneio() {
    db::TDataSet* h = Q_RomaneioTMP;
    if (h->State() == db::dsEdit || h->State() == db::dsInsert) h->Post();
    sequencial_romaneio = rtl::FloatToStr(h->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
    const double romaneio = h->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();

    if (!RomaneioExistente()) {
        AbrePermissoesUsuario();
        const bool alteraPedidos =
            !Q_VerificaPermissao->IsEmpty() && Q_VerificaPermissao->FieldByName("ALTERAR_PEDIDOS").AsFloat() == 1;
        db::TQuery ins;
        if (!alteraPedidos) {
            Consulta(ins, {"Insert /*PRG# 0231*/ Into Korva_Ven.Romaneio",
                           "(Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, "
                           "Usuario_Visto, codigo_objeto_custo, codigo_modalidade_frete)",
                           "values(:Sequencial_Romaneio, :Codigo_Empresa, SYSDATE, :Data_Saida, :Sequencial_Regiao_Venda, "
                           ":Usuario_Visto, :codigo_objeto_custo, :frete)"});
            ins.ParamByName("frete").SetValue(TextoOuNulo(h->FieldByName("FRETE")));
        } else {
            Consulta(ins, {" Insert /*PRG# 0231*/ Into Korva_Ven.Romaneio",
                           "(Sequencial_Romaneio, Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, "
                           "Usuario_Visto, codigo_objeto_custo, codigo_modalidade_frete,",
                           "frete, numero_lacre, horario_lacre, observacoes, uf_placa, placa_veiculo, "
                           "sequencial_transportadora, codigo_veiculo, codigo_motorista, codigo_entregador, "
                           "codigo_entregador2 )",
                           "values(:Sequencial_Romaneio, :Codigo_Empresa, :Data , :Data_Saida, :Sequencial_Regiao_Venda, "
                           ":Usuario_Visto, :codigo_objeto_custo, :codigo_modalidade_frete,",
                           ":frete, :numero_lacre, :horario_lacre, :observacoes, :uf_placa, :placa_veiculo, "
                           ":sequencial_transportadora, :codigo_veiculo, :codigo_motorista, :codigo_entregador, "
                           ":codigo_entregador2 )"});
            ins.ParamByName("Data").SetValue(h->FieldByName("DATA").Value());
            ins.ParamByName("Data").DataType = db::ftDateTime;
            ins.ParamByName("codigo_modalidade_frete").SetValue(h->FieldByName("CODIGO_MODALIDADE_FRETE").Value());
            ins.ParamByName("frete").SetValue(TextoOuNulo(h->FieldByName("FRETE")));
            ins.ParamByName("numero_lacre").SetValue(TextoOuNulo(h->FieldByName("NUMERO_LACRE")));
            ins.ParamByName("horario_lacre").SetValue(Horario(h->FieldByName("HORARIO_LACRE")));
            ins.ParamByName("horario_lacre").DataType = db::ftDateTime;
            ins.ParamByName("observacoes").SetValue(TextoOuNulo(h->FieldByName("OBSERVACOES")));
            ins.ParamByName("uf_placa").SetValue(TextoOuNulo(h->FieldByName("UF_PLACA")));
            ins.ParamByName("placa_veiculo").SetValue(TextoOuNulo(h->FieldByName("PLACA_VEICULO")));
            for (const char* codigo : {"sequencial_transportadora", "codigo_veiculo", "codigo_motorista",
                                       "codigo_entregador", "codigo_entregador2"}) {
                db::TParam& p = ins.ParamByName(codigo);
                const db::TField& f = h->FieldByName(rtl::UpperCase(codigo));
                p.DataType = db::ftFloat;
                if (f.IsNull())
                    p.Clear();
                else
                    p.SetAsFloat(f.AsFloat());
            }
        }
        ins.ParamByName("Sequencial_Romaneio").SetAsFloat(romaneio);
        ins.ParamByName("Codigo_Empresa").SetValue(h->FieldByName("CODIGO_EMPRESA").Value());
        ins.ParamByName("Data_Saida").SetValue(h->FieldByName("DATA_SAIDA").Value());
        ins.ParamByName("Data_Saida").DataType = db::ftDateTime;
        ins.ParamByName("Sequencial_Regiao_Venda").SetValue(h->FieldByName("SEQUENCIAL_REGIAO_VENDA").Value());
        ins.ParamByName("Usuario_Visto").SetAsString(U_KORVA::RetornaUsuario());
        // The list's cost object is its first order's category's: the order
        // current in the ready-orders grid is usually none of the list's.
        rtl::Variant objetoCusto;
        Q_Pedido_RomaneioTMP->First();
        RetornaObjetoCustoPedido(int(Q_Pedido_RomaneioTMP->FieldByName("SEQUENCIAL_PEDIDO").AsFloat()), objetoCusto);
        ins.ParamByName("codigo_objeto_custo").SetValue(rtl::VarToStr(objetoCusto).empty() ? rtl::Null : objetoCusto);
        ins.ExecSQL();
        lblNumeroRomaneio->SetCaption("&Romaneio  - " + sequencial_romaneio);
    }

    for (Q_Pedido_RomaneioTMP->First(); !Q_Pedido_RomaneioTMP->Eof(); Q_Pedido_RomaneioTMP->Next()) {
        db::TDataSet* p = Q_Pedido_RomaneioTMP;
        // An order billed on this list, before it was read or since, cannot
        // leave it: there is nothing to ask of its customer, and its link
        // stays as the billing found it.
        if (RomaneioExistente() &&
            foundation::PedidoFaturadoNoRomaneio(p->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), romaneio))
            continue;
        if (!ValidaClienteInadimplente(p->FieldByName("CODIGO_CLIENTE").AsFloat(),
                                       p->FieldByName("CODIGO_EMPRESA").AsFloat())) {
            // On an existing list the order was linked when it was added; a
            // refused customer must not stay on it, ready to be billed. Inside
            // the save's transaction, so an undone save keeps the link.
            if (RomaneioExistente()) {
                const double pedido = p->FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
                foundation::DesvinculaPedidosRomaneio({pedido}, romaneio,
                                                      [&] { DesvinculaPedido(pedido, romaneio); });
            }
            continue;
        }
        // An order another session put on its list since it joined the
        // working list stays there, left out as a refused customer's order.
        VinculaPedido(p->FieldByName("SEQUENCIAL_PEDIDO").AsFloat(), sequencial_romaneio, usuarioInclusaoRomaneio,
                      dataInclusaoRomaneio, p->FieldByName("ORDEM_CARREGAMENTO").AsFloat());
    }

    if (!ValidaModalidadeFreteRomaneio(romaneio)) throw rtl::EAbort();

    if (U_KORVA::ConsultaSefazProcesso("FATSAIDA", h->FieldByName("CODIGO_EMPRESA").AsFloat(), 0)) {
        rtl::TFreeOnExit<TF_ExpedicaoNovoConsultaClienteSefaz> consulta(
            vcl::CreateForm<TF_ExpedicaoNovoConsultaClienteSefaz>(this, F_ExpedicaoNovoConsultaClienteSefaz));
        consulta->gerenciaConsultaClienteSefaz(romaneio);
        if (consulta->bloqueado) {
            vcl::MessageDlg("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + sequencial_romaneio +
                                ") possui Cliente(s) Bloqueado(s). \r" + consulta->sMsg,
                            vcl::mtError, {vcl::mbOK}, 0);
            throw rtl::EAbort();
        }
        if (consulta->qtdeNaoConsultado > 0) {
            if (vcl::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o Romaneio "
                                "para Expedição?",
                                vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
                throw rtl::EAbort();
            if (!consulta->validarPedidosSemConsulta()) throw rtl::EAbort();
        }
    }

    {
        const std::optional<bool> ordemEntrega = UtilizaOrdemEntrega();
        if (!ordemEntrega) {
            vcl::MessageDlg("É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de vendas. ",
                            vcl::mtWarning, {vcl::mbOK}, 0);
            throw rtl::EAbort();
        }
        if (*ordemEntrega) {
            Q_Inverte_Ordem->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
            Q_Inverte_Ordem->ExecSQL();
        }
    }

    Q_AtualizaRomaneio->ParamByName("SEQUENCIAL_ROMANEIO").SetAsString(sequencial_romaneio);
    for (const char* campo : {"DATA", "DATA_SAIDA"}) {
        db::TParam& p = Q_AtualizaRomaneio->ParamByName(campo);
        p.DataType = db::ftDateTime;
        p.SetValue(h->FieldByName(campo).Value());
    }
    db::TParam& horario = Q_AtualizaRomaneio->ParamByName("HORARIO_LACRE");
    horario.DataType = db::ftDateTime;
    horario.SetValue(Horario(h->FieldByName("HORARIO_LACRE")));
    for (const char* campo : {"CODIGO_MODALIDADE_FRETE", "NUMERO_LACRE", "OBSERVACOES", "SEQUENCIAL_TRANSPORTADORA",
                              "CODIGO_VEICULO", "CODIGO_MOTORISTA", "CODIGO_ENTREGADOR", "CODIGO_ENTREGADOR2",
                              "PLACA_VEICULO", "UF_PLACA"}) {
        db::TParam& p = Q_AtualizaRomaneio->ParamByName(campo);
        p.DataType = db::ftString;
        p.SetValue(TextoOuNulo(h->FieldByName(campo)));
    }
    Q_AtualizaRomaneio->ExecSQL();
}
