// The checks every post of the workspace's loading-list query passes: the
// saves of the loading-list detail and the marks of the grids' check columns.
#include <cmath>
#include <iterator>
#include <string>

#include "billing/U_Faturamento.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/detail/Campos.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Forms.h"
#include "vcl/DBCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

bool Iguais(const rtl::Variant& a, const rtl::Variant& b) {
    if (a.IsNullOrEmpty() || b.IsNullOrEmpty()) return a.IsNullOrEmpty() == b.IsNullOrEmpty();
    return a.AsFloat() == b.AsFloat();
}


// Shows the refusal, gives the detail's edit the focus when it can take it,
// and aborts the post.
[[noreturn]] void Recusa(const std::string& texto, vcl::TMsgDlgType tipo, vcl::TDBEdit* foco = nullptr,
                         vcl::TMsgDlgButtons botoes = {vcl::mbOK}) {
    vcl::MessageDlg(texto, tipo, botoes, 0);
    if (foco && foco->CanFocus()) foco->SetFocus();
    rtl::Abort();
}

vcl::TDBEdit* EditDetalhe(vcl::TDBEdit* TF_Faturamento_Detalhe_Romaneio::*edit) {
    return F_Faturamento_Detalhe_Romaneio ? F_Faturamento_Detalhe_Romaneio->*edit : nullptr;
}

}  // namespace

// The modify statement of the load record, the checks and the mark handler
// of the two check columns.
void TF_Faturamento::CriaVerificacoes() {
    auto& sql = Upd_Romaneio->ModifySQL();
    for (const char* l : {
             "UPDATE /*PRG# 4405*/ KORVA_VEN.ROMANEIO",
             "   SET PLACA_VEICULO = :PLACA_VEICULO, UF_PLACA = :UF_PLACA, NUMERO_LACRE = :NUMERO_LACRE,",
             "       NUMERO_CERTIFICADO = :NUMERO_CERTIFICADO, SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,",
             "       QUANTIDADE_GANCHO = :QUANTIDADE_GANCHO, QUANTIDADE_GANCHEIRA = :QUANTIDADE_GANCHEIRA,",
             "       CODIGO_VEICULO = :CODIGO_VEICULO, CODIGO_MOTORISTA = :CODIGO_MOTORISTA,",
             "       CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR, CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2, FRETE = :FRETE,",
             "       VALOR_FRETE_TABELA = :VALOR_FRETE_TABELA, HORARIO_LACRE = :HORARIO_LACRE,",
             "       NUMERO_CONTAINER = :NUMERO_CONTAINER, NUMERO_LACRE_AGENCIA = :NUMERO_LACRE_AGENCIA,",
             "       PLACA_CARRETA = :PLACA_CARRETA, PLACA_CARRETA2 = :PLACA_CARRETA2, CARREGAMENTO = :CARREGAMENTO,",
             "       ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA, PAGAR_DESCARGA = :PAGAR_DESCARGA, PAGAR_ENTREGA = :PAGAR_ENTREGA,",
             "       DESPESA_ADICIONAL_FRETE = :DESPESA_ADICIONAL_FRETE,",
             "       JUSTIFICATIVA_ALTERACAO_FRETE = :JUSTIFICATIVA_ALTERACAO_FRETE,",
             "       USUARIO_FECHAMENTO_FRETE = :USUARIO_FECHAMENTO_FRETE, DATA_FECHAMENTO_FRETE = :DATA_FECHAMENTO_FRETE,",
             "       ID_PESAGEM = :ID_PESAGEM, QUANTIDADE_PALLET = :QUANTIDADE_PALLET, ID_CTE_PEDIDO = :ID_CTE_PEDIDO,",
             "       SELO_FISCAL_NUMERO = :SELO_FISCAL_NUMERO, SELO_FISCAL_DIGITO = :SELO_FISCAL_DIGITO,",
             "       SELO_FISCAL_SERIE = :SELO_FISCAL_SERIE, SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA,",
             "       LACRE_NAVIO = :LACRE_NAVIO, LACRE_INSPECAO = :LACRE_INSPECAO,",
             "       CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE, VALOR_DESCARGA = :VALOR_DESCARGA,",
             "       VALOR_PEDAGIO = :VALOR_PEDAGIO, VALOR_SEGURO = :VALOR_SEGURO,",
             "       SQ_PRODUTO_PREDOMINANTE = :SQ_PRODUTO_PREDOMINANTE, TIPO_CARGA = :TIPO_CARGA,",
             "       CEP_INICIAL = :CEP_INICIAL, CEP_FINAL = :CEP_FINAL,",
             "       DATA_LIBERACAO_FATURAMENTO = :DATA_LIBERACAO_FATURAMENTO,",
             "       USUARIO_LIBERACAO_FATURAMENTO = :USUARIO_LIBERACAO_FATURAMENTO,",
             "       ID_TIPO_OPERACAO_TRANSP = :ID_TIPO_OPERACAO_TRANSP,",
         })
        sql.Add(l);
    // A weighing's difference and its release belong to that weighing: a
    // load moved to another one has its own difference checked again at
    // billing. The right-hand ID_PESAGEM is the one stored before this save.
    const char* liberacao[] = {"DIFERENCA_PESO", "USUARIO_LIBERACAO_PESO", "DATA_LIBERACAO_PESO",
                               "JUSTIFICATIVA_LIBERACAO_PESO"};
    for (const char* c : liberacao)
        sql.Add(std::string("       ") + c +
                " = CASE WHEN :ID_PESAGEM IS NOT NULL AND NVL(ID_PESAGEM, -1) <> :ID_PESAGEM THEN NULL ELSE " + c +
                " END" + (c == liberacao[std::size(liberacao) - 1] ? "" : ","));
    sql.Add(" WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO");
    Q_Romaneio->BeforePost = rtl::Bind(this, &TF_Faturamento::Q_RomaneioBeforePost);
    Q_Romaneio->AfterPost = rtl::Bind(this, &TF_Faturamento::Q_RomaneioAfterPost);
    // The mark a post compares with is the one the row had when its edit began.
    Q_Romaneio->AfterEdit = [this](db::TDataSet& ds) {
        selecaoInicioEdicao_ = ds.FieldByName("SELECAO_EDOC").Value();
    };
    for (vcl::TcxGridDBColumn* c : {cxRomaneio, cxDBTConsultaSELECAO_EDOC})
        if (auto* p = c->PropertiesAs<vcl::TcxCheckBoxProperties>())
            p->OnEditValueChanged = rtl::Bind(this, &TF_Faturamento::cxRomaneioPropertiesEditValueChanged);
}

void TF_Faturamento::cxRomaneioPropertiesEditValueChanged(rtl::TObject*) { grava_romaneio = false; }

void TF_Faturamento::Q_RomaneioAfterPost(db::TDataSet& DataSet) {
    if (Iguais(DataSet.FieldByName("SELECAO_EDOC").Value(), selecaoInicioEdicao_)) grava_romaneio = true;
}

bool TF_Faturamento::TransportadoraTerceira(double SequencialTransportadora) {
    db::TQuery q;
    billing_detail::Linhas(&q, {"SELECT 1 ", "  FROM korva_ven.transportadora t ",
                 " WHERE t.sequencial_transportadora = :sequencial_transportadora ", "   AND NOT EXISTS (SELECT * ",
                 "FROM korva_fis.empresa e", "WHERE korva.so_numero(t.cgc) = korva.so_numero(e.cgc)) "});
    q.ParamByName("sequencial_transportadora").SetAsFloat(SequencialTransportadora);
    q.Open();
    const bool terceira = !q.IsEmpty();
    db::TQuery g;
    billing_detail::Linhas(&g, {"SELECT gerar_conhecimento_transporte ", "  FROM korva_ven.transportadora t ",
                 " WHERE t.sequencial_transportadora = :sequencial_transportadora "});
    g.ParamByName("sequencial_transportadora").SetAsFloat(SequencialTransportadora);
    g.Open();
    transp_conhecimento_tr = g.IsEmpty() ? 0 : billing_detail::Numero(g.Fields(0));
    return terceira;
}

// The seal as the loading lists were read; kept across saves of the detail
// until the list is read again.
rtl::Variant TF_Faturamento::LacreLido(db::TDataSet& ds) {
    const double chave = ds.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
    auto it = lacreLido_.find(chave);
    if (it == lacreLido_.end()) it = lacreLido_.emplace(chave, ds.FieldByName("NUMERO_LACRE").OldValue()).first;
    return it->second;
}

void TF_Faturamento::Q_RomaneioBeforePost(db::TDataSet& DataSet) {
    db::TDataSet& r = DataSet;
    auto F = [&](const char* c) -> db::TField& { return r.FieldByName(c); };
    const bool detalheExiste = F_Faturamento_Detalhe_Romaneio != nullptr;
    const bool detalheVisivel = detalheExiste && F_Faturamento_Detalhe_Romaneio->Showing();
    const double modalidade = billing_detail::Numero(F("CODIGO_MODALIDADE_FRETE"));
    const bool transportado = !(modalidade == 2 || modalidade == 9);
    // The seal as read and as typed are compared as they stand; blanks alone
    // count as no seal.
    const rtl::Variant lacreAntigo = LacreLido(r);
    const std::string lacreAntigoTexto = lacreAntigo.IsNullOrEmpty() ? "" : lacreAntigo.AsString();
    const std::string lacre = F("NUMERO_LACRE").IsNull() ? "" : F("NUMERO_LACRE").AsString();
    const bool semLacreAntigo = rtl::Trim(lacreAntigoTexto).empty();
    const bool semLacre = billing_detail::Vazio(F("NUMERO_LACRE"));

    // 1. A seal needs the freight closing first.
    if (grava_romaneio && frete && lacre != lacreAntigoTexto && !semLacre &&
        billing_detail::Vazio(F("USUARIO_LIBERACAO_FATURAMENTO")))
        Recusa("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!", vcl::mtWarning);

    // 2. The transport operation type of the freight-system integrations.
    if (detalheExiste && grava_romaneio) {
        const bool multiCTe = Parametro("ATIVAR_INTEGRACAO_MULTI_CTE") == 1;
        const std::string layout =
            Q_Parametros->Active() ? Q_Parametros->FieldByName("LAYOUT_INTEGRACAO").AsString() : std::string();
        if (!multiCTe && layout != "A")
            F("ID_TIPO_OPERACAO_TRANSP").Clear();
        else if (billing_detail::Numero(F("ID_TIPO_OPERACAO_TRANSP")) <= 0)
            Recusa("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.",
                   vcl::mtInformation);
    }

    // 3. A change of the mark only is not a save of the data.
    if (!Iguais(F("SELECAO_EDOC").Value(), selecaoInicioEdicao_)) return;

    if (detalheExiste) {
        if (grava_romaneio) {
            if (semLacreAntigo && !semLacre) {
                db::TQuery q;
                billing_detail::Linhas(&q, {"SELECT COUNT(1) QTD_PEDIDOS", "  FROM KORVA_VEN.PEDIDO P",
                             " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO", "   AND P.EXPEDIDO = 0"});
                q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(F("SEQUENCIAL_ROMANEIO").AsFloat());
                q.Open();
                if (q.FieldByName("QTD_PEDIDOS").AsFloat() > 0) {
                    vcl::Application->MessageBox(
                        "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não foram "
                        "encerrados na Expedição. Por favor, verifique!",
                        ".:: Advertência ::.", vcl::MB_OK | vcl::MB_ICONWARNING);
                    if (vcl::TDBEdit* e = EditDetalhe(&TF_Faturamento_Detalhe_Romaneio::DBEdit6); e && e->CanFocus())
                        e->SetFocus();
                    rtl::Abort();
                }
            }
            if (transportado && billing_detail::Vazio(F("SEQUENCIAL_TRANSPORTADORA")))
                Recusa("É necessário selecionar a Transportadora !", vcl::mtError);
            if (billing_detail::Numero(F("QUANTIDADE_GANCHO")) != 0) {
                // The shipped-quantity branch comes first, so its figure is
                // the one compared when both branches return a row.
                db::TQuery q;
                billing_detail::Linhas(&q, {
                    "SELECT 1 ORDEM, SUM(IP.QUANTIDADE_EXPEDIDO) QUANTIDADE",
                    "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR",
                    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                    "   AND P.EXPEDIDO = 1 AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.EXPEDIDO = 1",
                    "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND PR.TIPO_CLASSIFICACAO = 'CCO'",
                    "   AND NOT EXISTS (SELECT 1 FROM KORVA_VEN.ITEM_PEDIDO_LOTE L",
                    "                    WHERE L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO)",
                    "HAVING SUM(IP.QUANTIDADE_EXPEDIDO) > 0",
                    "UNION ALL",
                    "SELECT 2 ORDEM, COUNT(L.ID_ITEM_PEDIDO_LOTE) QUANTIDADE",
                    "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR, KORVA_VEN.ITEM_PEDIDO_LOTE L",
                    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                    "   AND P.EXPEDIDO = 1 AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IP.EXPEDIDO = 1",
                    "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO AND PR.TIPO_CLASSIFICACAO = 'CCO'",
                    "   AND L.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO",
                    "HAVING COUNT(L.ID_ITEM_PEDIDO_LOTE) > 0",
                    " ORDER BY 1",
                });
                q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(F("SEQUENCIAL_ROMANEIO").AsFloat());
                q.Open();
                if (q.IsEmpty())
                    Recusa("Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não possui "
                           "carregamento de carne com osso!",
                           vcl::mtError);
                const double osso = std::fabs(q.FieldByName("QUANTIDADE").AsFloat());
                if (std::fabs(billing_detail::Numero(F("QUANTIDADE_GANCHO"))) > osso)
                    Recusa("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (" +
                               rtl::FloatToStr(osso) + ")!",
                           vcl::mtError);
            }
            if (transportado && Parametro("SOLICITA_PLACA_EXPEDICAO") == 1 && F("ID_PESAGEM").IsNull()) {
                vcl::Application->MessageBox("É necessário informar uma pesagem para este romaneio.", "Faturamento",
                                             vcl::MB_OK | vcl::MB_ICONERROR);
                rtl::Abort();
            }
        }
        // The delivery sector's key follows its code.
        if (transportado && !billing_detail::Vazio(F("CODIGO_SETOR_ENTREGA")))
            F("ID_SETOR_ENTREGA").SetValue(U_KORVA::RetornaCampo("korva_ven.setor_entrega", "id_setor_entrega",
                                                                 "codigo_setor_entrega", "",
                                                                 F("CODIGO_SETOR_ENTREGA").Value()));
        else
            F("ID_SETOR_ENTREGA").Clear();
        vcl::TDBEdit* pedidoCTe = EditDetalhe(&TF_Faturamento_Detalhe_Romaneio::edtPedidoCTe);
        if (detalheVisivel && transportado && TransportadoraTerceira(billing_detail::Numero(F("SEQUENCIAL_TRANSPORTADORA"))) &&
            transp_conhecimento_tr == 1 && F("ID_CTE_PEDIDO").IsNull())
            Recusa("Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de Transporte.\r\n"
                   "É necessário informar o Pedido CT-e. ",
                   vcl::mtInformation, pedidoCTe);
        if (transportado && !F("ID_CTE_PEDIDO").IsNull()) {
            db::TQuery q;
            billing_detail::Linhas(&q, {"select cp.situacao, ", "       t.sequencial_transportadora, ",
                         "       korva_fis.pkg_cte_pedido.saldo_pedido_cte(cp.id_cte_pedido) saldo ",
                         "  from korva_fis.cte_pedido cp, ", "       korva_ven.transportadora t ",
                         " where cp.id_emitente = t.id_entidade ", "   and cp.id_cte_pedido = :id_cte_pedido "});
            q.ParamByName("id_cte_pedido").SetAsFloat(F("ID_CTE_PEDIDO").AsFloat());
            q.Open();
            if (q.IsEmpty()) Recusa("Atenção! Pedido CT-e não cadastrado.", vcl::mtInformation, pedidoCTe);
            if (billing_detail::Numero(q.FieldByName("sequencial_transportadora")) != billing_detail::Numero(F("SEQUENCIAL_TRANSPORTADORA")))
                Recusa("Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.",
                       vcl::mtConfirmation, pedidoCTe);
            const std::string situacao = q.FieldByName("situacao").AsString();
            if (situacao == "F")
                Recusa("Atenção! O Pedido CT-e informado já está Fechado.", vcl::mtConfirmation, pedidoCTe);
            if (situacao == "C")
                Recusa("Atenção! O Pedido CT-e informado foi Cancelado.", vcl::mtConfirmation, pedidoCTe);
            if (billing_detail::Numero(q.FieldByName("saldo")) <= 0)
                Recusa("Atenção! O Saldo do Pedido CT-e deve ser maior que zero.", vcl::mtInformation, pedidoCTe);
        }
    }

    // 5. The return invoice of a warehouse shipment.
    if (F("LOCAL_EXPEDICAO").AsString() == "A" && !F("SEQUENCIAL_NOTA_ENTRADA").IsNull()) {
        db::TQuery q;
        billing_detail::Linhas(&q, {
            " SELECT ne.nota_entrada \"Numero Nota\", ",
            "        ne.sequencial_nota_entrada \"Chave\", ",
            "                ne.data_emissao \"Data Emissão\" ",
            "           FROM korva_mat.nota_entrada ne  ",
            "          WHERE ne.codigo_fornecedor IN (SELECT f.codigo_fornecedor",
            "                                           FROM korva_mat.fornecedor f, korva_ven.armazem_exportacao a,",
            "                                                korva_ven.romaneio r",
            "                                          WHERE r.sequencial_romaneio = :sequencial_romaneio",
            "                                            AND a.id_armazem_exportacao = r.id_armazem_exportacao",
            "                                            AND f.id_entidade = a.id_entidade)",
            "            AND NOT EXISTS (SELECT 1 FROM korva_ven.romaneio r",
            "                             WHERE r.sequencial_nota_entrada = ne.sequencial_nota_entrada",
            "                               AND r.sequencial_romaneio <> :sequencial_romaneio)",
            "            AND ne.sequencial_nota_entrada = :sequencial_nota_entrada",
        });
        q.ParamByName("sequencial_romaneio").SetAsFloat(F("SEQUENCIAL_ROMANEIO").AsFloat());
        q.ParamByName("sequencial_nota_entrada").SetAsFloat(F("SEQUENCIAL_NOTA_ENTRADA").AsFloat());
        q.Open();
        if (q.IsEmpty())
            Recusa("Nota Fiscal de Retorno não pertence ao Administrador do Armazém ou está vinculada a outro "
                   "Romaneio! ",
                   vcl::mtError);
    }

    // 6. A freight change needs its reason.
    if (GravandoFreteRomaneio && rtl::Length(rtl::Trim(F("JUSTIFICATIVA_ALTERACAO_FRETE").AsString())) < 15)
        Recusa("É Necessário informar uma Justificativa maior que 15 caracteres", vcl::mtWarning);

    // 7 and 8. The carrier and the crew must be active entities.
    if (transportado && billing_detail::Numero(F("SEQUENCIAL_TRANSPORTADORA")) > 0 && !billing_detail::Vazio(F("RAZAO_SOCIAL"))) {
        rtl::Variant entidade = U_KORVA::RetornaCampo("KORVA_VEN.transportadora", "id_entidade",
                                                      "Sequencial_Transportadora", "",
                                                      F("SEQUENCIAL_TRANSPORTADORA").Value());
        const double id = entidade.IsNullOrEmpty() ? 0 : rtl::StrToFloat(entidade.AsString());
        if (U_KORVA::EntidadeAtiva(id) == 0)
            Recusa("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! ",
                   vcl::mtError);
    }
    struct Tripulante {
        const char* Codigo;
        const char* Nome;
        const char* Mensagem;
    };
    for (const Tripulante& t : {
             Tripulante{"CODIGO_MOTORISTA", "MOTORISTA_NOME",
                        "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
             Tripulante{"CODIGO_ENTREGADOR", "ENTREGADOR_NOME",
                        "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
             Tripulante{"CODIGO_ENTREGADOR2", "ENTREGADOR_NOME2",
                        "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
         }) {
        if (!transportado || billing_detail::Numero(F(t.Codigo)) <= 0 || billing_detail::Vazio(F(t.Nome))) continue;
        rtl::Variant entidade =
            U_KORVA::RetornaCampo("KORVA_RH.FUNCIONARIO", "ID_ENTIDADE", "CODIGO_FUNCIONARIO", "", F(t.Codigo).Value());
        const double id = entidade.IsNullOrEmpty() ? 0 : rtl::StrToFloat(entidade.AsString());
        if (U_KORVA::EntidadeAtiva(id) == 0) Recusa(t.Mensagem, vcl::mtError);
    }

    // 9. The vehicle, whatever the modality.
    if (!F("CODIGO_VEICULO").IsNull()) {
        db::TQuery q;
        billing_detail::Linhas(&q, {"SELECT substr(korva_fro.descricao_equipamento(:codigo),1,30) Descricao , e.capacidade_carga, "
                     "e.ativo_inativo ",
                     "  FROM KORVA_FRO.EQUIPAMENTO E        ", " WHERE CODIGO_EQUIPAMENTO = :CODIGO   "});
        q.ParamByName("CODIGO").SetAsInteger(static_cast<int64_t>(F("CODIGO_VEICULO").AsFloat()));
        q.Open();
        if (q.IsEmpty()) Recusa("Atenção! Veículo não localizado. Verifique!", vcl::mtWarning);
        if (q.FieldByName("ativo_inativo").AsString() != "A")
            Recusa("Atenção! Veículo encontra-se Inativo no sistema. Verifique!", vcl::mtWarning);
    }

    // 10. Pallets per order under the pallet control.
    if (billing_detail::Numero(F("ATIVAR_CONTROLE_PALLET")) == 1) {
        db::TQuery q;
        billing_detail::Linhas(&q, {
            "SELECT P.SEQUENCIAL_PEDIDO,",
            "       COUNT(DISTINCT DECODE(PR.TIPO_CLASSIFICACAO, 'CSO', LE.ID_PALLET_EXPEDICAO)) PALLETS,",
            "       SUM(DECODE(PR.TIPO_CLASSIFICACAO, 'CSO', 1, 0)) QTDE_CSO,",
            "       SUM(DECODE(PR.TIPO_CLASSIFICACAO, 'CCO', 1, 0)) QTDE_CCO,",
            "       NVL(P.QUANTIDADE_PALLET, 0) QUANTIDADE_PALLET",
            "  FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO IP, KORVA_VEN.PRODUTO PR,",
            "       KORVA_VEN.ITEM_PEDIDO_LOTE IL, KORVA_PCP.LOTE_ENTRADA LE",
            " WHERE P.SEQUENCIAL_ROMANEIO = :p_sequencial_romaneio",
            "   AND IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
            "   AND PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO",
            "   AND IL.SEQUENCIAL_ITEM_PEDIDO (+) = IP.SEQUENCIAL_ITEM_PEDIDO",
            "   AND LE.ID_ITEM_PEDIDO_LOTE (+) = IL.ID_ITEM_PEDIDO_LOTE",
            " GROUP BY P.SEQUENCIAL_PEDIDO, P.QUANTIDADE_PALLET",
            " ORDER BY P.SEQUENCIAL_PEDIDO",
        });
        q.ParamByName("p_sequencial_romaneio").SetAsInteger(static_cast<int64_t>(F("SEQUENCIAL_ROMANEIO").AsFloat()));
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            if (q.FieldByName("PALLETS").AsFloat() > 0 && q.FieldByName("QTDE_CSO").AsFloat() > 0 &&
                q.FieldByName("QUANTIDADE_PALLET").AsFloat() == 0)
                Recusa("Atenção! Informe a quantidade de pallets por pedido em Controle de Pallets!",
                       vcl::mtInformation);
    }
}
