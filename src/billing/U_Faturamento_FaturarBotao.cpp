// The billing tab's "&Faturar": the checks on the marked loading list, the
// customers' registry check and billing files, the retained ICMS-ST
// warning, and the road the list takes to its invoices (advance billing of
// a container, the orders list, or billing at once).
#include <exception>
#include <string>
#include <vector>

#include "billing/U_Faturamento.h"
#include "billing/U_FaturamentoAntecipadoContainer.h"
#include "billing/U_Faturamento_Consulta_Pedidos.h"
#include "billing/detail/Dialogos.h"
#include "billing/detail/Marcados.h"
#include "boundary/U_Impressao.h"
#include "db/Query.h"
#include "expedition/U_FaturamentoConsultaClienteSefaz.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

void LinhasFaturar(db::TQuery& q, std::initializer_list<const char*> linhas) {
    q.SetDatabaseName("Data_Base");
    for (const char* l : linhas) q.SQL().Add(l);
}

}  // namespace

void TF_Faturamento::CriaFaturarBotao() {
    b_faturar->OnClick = rtl::Bind(this, &TF_Faturamento::b_faturarClick);
}

TF_Faturamento::TCaminhoFaturamento TF_Faturamento::CaminhoFaturamento(double FaturamentoAntecipado,
                                                                       const std::string& FormaFaturamento) {
    if (FaturamentoAntecipado != 0) return TCaminhoFaturamento::Antecipado;
    if (FormaFaturamento != "P") return TCaminhoFaturamento::Imediato;
    return TCaminhoFaturamento::ListaPedidos;
}

void TF_Faturamento::b_faturarClick(rtl::TObject*) {
    const int marcados = ContaRomaneiosMarcados();
    if (marcados == 0) billing_detail::Recusa("Não foi selecionado um romaneio para gerar as notas fiscais.", vcl::mtWarning);
    if (marcados > 1) billing_detail::Recusa("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais.", vcl::mtWarning);
    const std::vector<double> numeros =
        billing_detail::RomaneiosMarcados(cxGrid1DBTableView1, cxRomaneio, cxGrid1DBTableView1SEQUENCIAL_ROMANEIO);
    const double romaneio = numeros.empty() ? 0 : numeros.back();
    // A list another user changed meanwhile is simply not billed.
    if (!Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(romaneio))) return;

    // A search re-opens Q_Romaneio, and the screens and questions of the
    // billing below run the timer: with it on, the billing could land on
    // another list than the one located here. It comes back however the
    // click ends, except when the billing execution itself stopped, which
    // leaves it off until the next action.
    Timer1->SetEnabled(false);
    bool religaTimer = true;
    rtl::TFinally religa([&] {
        if (religaTimer) LigaTimer();
    });

    forma_faturamento = rtl::VarToStr(U_KORVA::RetornaConfiguracao("forma_faturamento"));

    if (Parametro("HORA_SAIDA_FATURAMENTO") == 1) {
        const std::string saida = rtl::Trim(Q_Romaneio->FieldByName("HORARIO_SAIDA").AsString());
        if (saida.empty() || saida == "0")
            billing_detail::Recusa("O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\".", vcl::mtWarning);
        if (Q_Romaneio->FieldByName("EXPORTACAO").AsFloat() == 1 &&
            rtl::Trim(Q_Romaneio->FieldByName("HORARIO_SAIDA_REMESSA").AsString()).empty())
            billing_detail::Recusa(
                "O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio antes de faturar\".", vcl::mtWarning);
    }

    if (Q_Romaneio->FieldByName("TIPO_ROMANEIO").AsString() != "A")
        billing_detail::Recusa("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\".", vcl::mtWarning);

    if (FparametroControleDataFaturamento == 1) {
        Q_ControleDataFaturamento->Close();
        Q_ControleDataFaturamento->Open();
        const std::string situacao =
            Q_ControleDataFaturamento->IsEmpty() ? "" : Q_ControleDataFaturamento->FieldByName("SITUACAO").AsString();
        if (situacao == "P" || situacao.empty())
            billing_detail::Recusa("Operação não permitida! A Data de Faturamento escolhida não foi aberta!", vcl::mtWarning);
        if (situacao == "F") billing_detail::Recusa("Operação não permitida! A Data de Faturamento escolhida está Fechada!", vcl::mtWarning);
    }

    if (U_KORVA::ConsultaSefazProcesso("FATSAIDA", Q_Romaneio->FieldByName("CODIGO_EMPRESA").AsFloat(), 0)) {
        db::TQuery q;
        LinhasFaturar(q, {
            "SELECT SUM(DECODE(NVL(CP.CONSULTA_SIT_CLIENTE_SEFAZ,0),0,0,1)) CONSULTA_SEFAZ,",
            "       SUM(DECODE(NVL(CP.GERAR_NOTA_REMESSA,0),0,0,1)) GERAR_NOTA_REMESSA",
            "  FROM KORVA_VEN.ROMANEIO RO, KORVA_VEN.PEDIDO PD, KORVA_VEN.CATEGORIA_PEDIDO CP",
            " WHERE PD.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO",
            "   AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = PD.SEQUENCIAL_CATEGORIA_PEDIDO",
            "   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO",
        });
        q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        q.Open();
        if (q.FieldByName("CONSULTA_SEFAZ").AsFloat() > 0 || q.FieldByName("GERAR_NOTA_REMESSA").AsFloat() > 0) {
            rtl::TFreeOnExit<TF_FaturamentoConsultaClienteSefaz> consulta(
                vcl::CreateForm<TF_FaturamentoConsultaClienteSefaz>(vcl::Application, F_FaturamentoConsultaClienteSefaz));
            consulta->gerenciaConsultaClienteSefaz(romaneio);
            if (consulta->bloqueado)
                billing_detail::Recusa("OPERAÇÃO NÃO PERMITIDA! O Romaneio (" + rtl::FloatToStr(romaneio) +
                                      ") possui Cliente(s) Bloqueado(s). \r" + consulta->sMsg,
                                  vcl::mtError);
            if (consulta->qtdeNaoConsultado > 0) {
                if (vcl::MessageDlg("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o "
                                    "Romaneio para Faturar?",
                                    vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
                    throw rtl::EAbort();
                if (!consulta->validarPedidosSemConsulta()) throw rtl::EAbort();
            }
        }
        // The customers' files never hold the billing back: a routine that
        // gives up silently has said all it had to say.
        try {
            GeraArquivosFaturamento(romaneio);
        } catch (const rtl::EAbort&) {
        } catch (const std::exception& e) {
            vcl::MessageDlg(e.what(), vcl::mtError, {vcl::mbOK}, 0);
        }
    }

    const double antecipado = FaturamentoAntecipadoRomaneio(romaneio);

    if (UtilizaICMSSTRet(romaneio) > 0 && !VerificaICMSRetido(romaneio)) {
        if (vcl::MessageDlg("O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido "
                            "Anteriormente, porém não foi encontrado quantidade suficiente destes produtos nas Notas "
                            "de Entrada! Deseja continuar?",
                            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
            throw rtl::EAbort();
        GeraLogKorva(romaneio);
    }

    switch (CaminhoFaturamento(antecipado, forma_faturamento)) {
    case TCaminhoFaturamento::Antecipado:
        faturamentoAntecipado();
        break;
    case TCaminhoFaturamento::Imediato:
        religaTimer = false;
        faturar();
        religaTimer = true;
        break;
    case TCaminhoFaturamento::ListaPedidos: {
        rtl::TFreeOnExit<TF_Faturamento_Consulta_Pedidos> lista(
            vcl::CreateForm<TF_Faturamento_Consulta_Pedidos>(vcl::Application, F_Faturamento_Consulta_Pedidos));
        lista->Q_Pedidos->Close();
        lista->Q_Pedidos->ParamByName("sequencial_romaneio").SetAsFloat(romaneio);
        lista->Q_Pedidos->Open();
        lista->ShowModal();
        if (FparametroControleDataFaturamento == 1) AtualizaPainel();
        break;
    }
    }

    // Also after the user declined the billing: the unsent records go and
    // the list is read again, by the timer's next tick when it searches.
    ExcluiEnvioArquivoFaturamento(romaneio);
    if (!PesquisaAutomatica()) RecarregaRomaneios(romaneio);
}

double TF_Faturamento::FaturamentoAntecipadoRomaneio(double Romaneio) {
    db::TQuery q;
    LinhasFaturar(q, {
        "SELECT NVL(C.FATURAMENTO_ANTECIPADO, 0) FATURAMENTO_ANTECIPADO ",
        "  FROM KORVA_VEN.CONTAINER C, KORVA_VEN.PEDIDO P",
        " WHERE C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
    });
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName("FATURAMENTO_ANTECIPADO").AsFloat();
}

// ---- advance billing of a container ------------------------------------------------------

void TF_Faturamento::faturamentoAntecipado() {
    rtl::TFreeOnExit<TF_FaturamentoAntecipadoContainer> tela(
        vcl::CreateForm<TF_FaturamentoAntecipadoContainer>(this, F_FaturamentoAntecipadoContainer));
    if (tela->ShowModal() != vcl::mrOk) return;
    if (tela->SequencialNotaFiscalAntecipada <= 0) {
        vcl::MessageDlg("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado.", vcl::mtError,
                        {vcl::mbOK}, 0);
    } else {
        // Committed at once: the procedure bills the list by itself.
        db::TQuery q;
        LinhasFaturar(q, {"BEGIN ", " KORVA_VEN.PKG_NOTA_SAIDA.FATURAMENTO_ANTECIPADO(:SEQUENCIAL_ROMANEIO, :NOTA_ANTECIPADA); ",
                          "END;"});
        q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Q_Romaneio->FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
        q.ParamByName("NOTA_ANTECIPADA").SetAsFloat(tela->SequencialNotaFiscalAntecipada);
        q.ExecSQL();
    }
    Q_Romaneio->Close();
    Q_Romaneio->Open();
}

// ---- the customers' billing files ------------------------------------------------------------

void TF_Faturamento::GeraArquivosFaturamento(double Romaneio) {
    db::TQuery q;
    LinhasFaturar(q, {
        "SELECT AF.COMANDO, PD.SEQUENCIAL_PEDIDO, PD.CODIGO_EMPRESA,",
        "       :DIRETORIO DIRETORIO, :SITUACAO_NOTA SITUACAO_NOTA, :GERA_LOG GERA_LOG",
        "  FROM KORVA_VEN.ROMANEIO RO, KORVA_VEN.PEDIDO PD, KORVA_FIN.CLIENTE CL, KORVA_VEN.ARQUIVO_FATURAMENTO AF",
        " WHERE AF.ID_ARQUIVO_FATURAMENTO = CL.ID_ARQUIVO_FATURAMENTO",
        "   AND AF.COMANDO IS NOT NULL",
        "   AND CL.CODIGO_CLIENTE = PD.CODIGO_CLIENTE",
        "   AND PD.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO",
        "   AND PD.SITUACAO = 'F'",
        "   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO",
    });
    q.ParamByName("DIRETORIO").SetAsString(RetornaDiretorioTemporario());
    q.ParamByName("SITUACAO_NOTA").SetAsString("D");
    q.ParamByName("GERA_LOG").SetAsInteger(1);
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio);
    q.Open();
    // A missing routine costs that order its files; any other failure ends
    // the exports.
    for (q.First(); !q.Eof(); q.Next())
        U_Impressao::ExecutaExportacao(q.FieldByName("COMANDO").AsString(),
                                       "Não foi possível gerar os arquivos de Exportação de Pedido!", &q);
}

void TF_Faturamento::ExcluiEnvioArquivoFaturamento(double Romaneio) {
    db::TQuery q;
    LinhasFaturar(q, {
        "DELETE KORVA_VEN.ENVIO_ARQUIVO_FATURAMENTO AF",
        " WHERE AF.SEQUENCIAL_PEDIDO IN (SELECT PD.SEQUENCIAL_PEDIDO",
        "                                  FROM KORVA_VEN.PEDIDO PD, KORVA_VEN.ROMANEIO RO",
        "                                 WHERE PD.SEQUENCIAL_ROMANEIO = RO.SEQUENCIAL_ROMANEIO",
        "                                   AND NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE,RO.SEQUENCIAL_ROMANEIO) = :SEQUENCIAL_ROMANEIO)",
        "   AND AF.SITUACAO_ENVIO = 0",
    });
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio);
    q.ExecSQL();
}

std::string TF_Faturamento::RetornaDiretorioTemporario() { return rtl::GetTempDir(); }

// ---- ICMS-ST withheld earlier ----------------------------------------------------------------

int TF_Faturamento::UtilizaICMSSTRet(double Romaneio) {
    db::TQuery q;
    LinhasFaturar(q, {
        "SELECT P.SEQUENCIAL_PEDIDO, IG.CALCULA_ICMSST_RETIDO_ANT, I.SEQUENCIAL_PRODUTO ",
        "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I, KORVA_VEN.PRODUTO PR, KORVA_VEN.ITEM_GRUPO_ICMS IG,",
        "       KORVA_FIN.CLIENTE CLI, KORVA_MAT.ESTADO EST",
        " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "   AND PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
        "   AND IG.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS",
        "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
        "   AND CLI.CODIGO_CLIENTE = P.CODIGO_CLIENTE",
        "   AND CLI.UF = EST.UF",
        "   AND EST.CODIGO_REGIAO_UF = IG.DESTINO",
        "   AND IG.CODIGO_SITUACAO_TRIBUTARIA  = '060'",
        "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
    });
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio);
    q.Open();
    int n = 0;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("CALCULA_ICMSST_RETIDO_ANT").AsFloat() == 1) ++n;
    return n;
}

// Every product of the list, not only those of CST 060, against the inbound
// stock of the company chosen in the workspace.
bool TF_Faturamento::VerificaICMSRetido(double Romaneio) {
    db::TQuery q;
    LinhasFaturar(q, {
        "SELECT I.SEQUENCIAL_PRODUTO, SUM(I.QUANTIDADE) QUANTIDADE ",
        "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I",
        " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
        "   AND P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
        " GROUP BY I.SEQUENCIAL_PRODUTO",
    });
    q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(Romaneio);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        const double material = RetornaMaterial(q.FieldByName("SEQUENCIAL_PRODUTO").AsFloat());
        if (!ExisteQtdSuficiente(q.FieldByName("QUANTIDADE").AsFloat(), material, EmpresaCombo())) return false;
    }
    return true;
}

double TF_Faturamento::RetornaMaterial(double Produto) {
    db::TQuery q;
    LinhasFaturar(q, {
        "SELECT M.CODIGO_MATERIAL",
        "  FROM KORVA_VEN.PRODUTO P, KORVA_MAT.MATERIAL M",
        " WHERE M.CODIGO_MATERIAL = P.CODIGO_MATERIAL",
        "   AND P.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO",
    });
    q.ParamByName("SEQUENCIAL_PRODUTO").SetAsFloat(Produto);
    q.Open();
    return q.IsEmpty() ? 0 : rtl::StrToFloatDef(q.FieldByName("CODIGO_MATERIAL").AsString(), 0);
}

bool TF_Faturamento::ExisteQtdSuficiente(double Quantidade, double Material, double Empresa) {
    db::TQuery q;
    LinhasFaturar(q, {
        "SELECT I.CODIGO_MATERIAL, SUM(I.QUANTIDADE) QUANTIDADE_TOTAL",
        "  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.NOTA_ENTRADA N",
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
        "   AND I.VALOR_ICMS_ST_RETIDO        > 0",
        "   AND I.BASE_CALCULO_ICMS_ST_RETIDO > 0",
        "   AND I.QUANTIDADE                  > 0",
        "   AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        // The material is a number: a code of digits is read as one, so a
        // code with leading zeros matches; a code with other characters is
        // no number and matches none instead of failing the query.
        "   AND CASE WHEN LTRIM(I.CODIGO_MATERIAL, '0123456789') IS NULL",
        "            THEN TO_NUMBER(I.CODIGO_MATERIAL) END = :CODIGO_MATERIAL",
        " GROUP BY I.CODIGO_MATERIAL",
    });
    q.ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa);
    q.ParamByName("CODIGO_MATERIAL").SetAsFloat(Material);
    q.Open();
    const double total = q.IsEmpty() ? 0 : q.FieldByName("QUANTIDADE_TOTAL").AsFloat();
    return total >= Quantidade;
}

void TF_Faturamento::GeraLogKorva(double Romaneio) {
    const rtl::Variant ativa = U_KORVA::RetornaConfiguracao("ativa_log_auditoria");
    if (ativa.IsNullOrEmpty() || ativa.AsFloat() != 0) return;
    db::TQuery q;
    LinhasFaturar(q, {
        "INSERT INTO KORVA.LOG_KORVA",
        "  (USUARIO, DATA, FORM, ACTION, OBSERVACAO, CAMPO, VALOR_ANTERIOR, VALOR_ATUAL)",
        "VALUES (USER, SYSDATE, :FORM, :ACTION, :OBSERVACAO, NULL, NULL, NULL)",
    });
    q.ParamByName("FORM").SetAsString("F_Faturamento");
    q.ParamByName("ACTION").SetAsString("Insert");
    q.ParamByName("OBSERVACAO").SetAsString(
        "SEQUENCIAL_ROMANEIO " + rtl::FloatToStr(Romaneio) +
        " - ICMS-ST Retido Anteriormente não foi gerado para alguns itens porque não foi encontrado quantidade "
        "suficiente de alguns produtos nas Notas de Entrada.");
    q.ExecSQL();
}
