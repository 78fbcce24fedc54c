// What some categories tie the received document to: the cattle purchase
// orders it pays, the customer's return reports and the instalment of an
// expense contract it settles.
#include <string>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xmlimport/U_Nota_Entrada_Novo.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

// The open titles of a contract: not settled and not tied to an inbound
// note other than their own.
const char* const kTitulosAbertosContrato =
    " FROM KORVA_FIN.TITULO_PAGAR TP"
    " WHERE TP.ID_CONTRATO = :ID_CONTRATO AND TP.DATA_BAIXA IS NULL"
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.NOTA_ENTRADA NE"
    "                    WHERE NE.SEQUENCIAL_TITULO_PAGAR = TP.SEQUENCIAL_TITULO_PAGAR"
    "                      AND NE.SEQUENCIAL_NOTA_ENTRADA <> NVL(TP.SEQUENCIAL_NOTA_ENTRADA, -1))";

}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LigaEventosVinculos() {
    using T = TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
    btnAdicionaBO->OnClick = rtl::Bind(this, &T::btnAdicionaBOClick);
    btnExcluiBO->OnClick = rtl::Bind(this, &T::btnExcluiBOClick);
    btnContrato->OnClick = rtl::Bind(this, &T::btnContratoClick);
    btnParcela->OnClick = rtl::Bind(this, &T::btnParcelaClick);
    btnAdicionaOcAnimais->OnClick = rtl::Bind(this, &T::btnAdicionaOcAnimaisClick);
    btnExcluiOcAnimais->OnClick = rtl::Bind(this, &T::btnExcluiOcAnimaisClick);
    edtContrato->OnExit = rtl::Bind(this, &T::edtContratoExit);
    edtContrato->OnKeyDown = rtl::Bind(this, &T::edtContratoKeyDown);
    edtParcela->OnExit = rtl::Bind(this, &T::edtParcelaExit);
    edtParcela->OnKeyDown = rtl::Bind(this, &T::edtParcelaKeyDown);
    edtDataVencimento->OnExit = rtl::Bind(this, &T::edtDataVencimentoExit);
}

// ---- cattle purchase orders and return reports -------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaOcAnimaisClick(rtl::TObject*) {
    if (cxGridOcAnimais->CanFocus()) cxGridOcAnimais->SetFocus();
    // Any rancher's order: the invoice may pay cattle bought through another.
    const std::string colunas =
        "SELECT O.ID_ORDEM_COMPRA_GADO \"Número\", %VALOR% \"Valor\", PE.ID_PECUARISTA \"Código\", "
        "E.NOME \"Pecuarista\", PR.DESCRICAO \"Propriedade\" "
        "FROM KORVA_PEC.ORDEM_COMPRA_GADO O, KORVA_PEC.PROPRIEDADE_RURAL PR, KORVA_PEC.PECUARISTA PE, "
        "KORVA_VEN.ENTIDADE E WHERE PR.ID_PROPRIEDADE_RURAL = O.ID_PROPRIEDADE_RURAL "
        "AND PE.ID_PECUARISTA = O.ID_PECUARISTA AND E.ID_ENTIDADE = PE.ID_ENTIDADE AND O.VALOR_TOTAL > 0 ";
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        rtl::StringReplace(colunas, "%VALOR%", "TO_CHAR(O.VALOR_TOTAL, 'FM999G999G999D90')", {}) +
            "ORDER BY O.DATA_EMISSAO DESC",
        4, 1);
    if (escolha.IsNullOrEmpty()) return;
    foundation_detail::Consulta q;
    q.Linha(rtl::StringReplace(colunas, "%VALOR%", "O.VALOR_TOTAL", {}) +
            "AND O.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO");
    q.ParamByName("ID_ORDEM_COMPRA_GADO").SetAsFloat(escolha.AsFloat());
    q.Open();
    if (q.IsEmpty()) return;
    db::TDataSet& oc = *RxMemoryOcAnimais;
    oc.Append();
    oc.FieldByName("ID_ORDEM_COMPRA_GADO").SetValue(q.Fields(0).Value());
    oc.FieldByName("PECUARISTA").SetAsString(q.FieldByName("Pecuarista").AsString());
    oc.FieldByName("PROPRIEDADE").SetAsString(q.FieldByName("Propriedade").AsString());
    oc.FieldByName("VALOR_TOTAL").SetValue(q.FieldByName("Valor").Value());
    oc.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnAdicionaBOClick(rtl::TObject*) {
    // 1. The issuer as a customer.
    {
        foundation_detail::Consulta q;
        q.Linha("SELECT CODIGO_CLIENTE, CGC   FROM KORVA_FIN.CLIENTE  WHERE ID_ENTIDADE = :ID_ENTIDADE ");
        q.ParamByName("ID_ENTIDADE").SetAsFloat(IdEntidade);
        q.Open();
        if (q.IsEmpty()) {
            ClienteBOCodigo = 0;
            vcl::MessageDlg("Cliente não encontrado! ", vcl::mtWarning, {vcl::mbOK});
            rtl::Abort();
        }
        ClienteBOCodigo = q.FieldByName("CODIGO_CLIENTE").AsFloat();
        ClienteBOCnpj = q.FieldByName("CGC").AsString();
    }
    // 2. Its open reports, or its head office's: only those the posting's
    // link (OPERACAO <> 'R') will take, so none without an operation.
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        "SELECT /*PRG #1754*/ B.ID_BOLETIM_OCORRENCIA_DEV \"Número\", B.DATA \"Data\", B.SEQUENCIAL_PEDIDO \"Pedido\", "
        "DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') \"Efetuar Devolução Física\", C.CODIGO_CLIENTE \"Código\", "
        "C.RAZAO_SOCIAL \"Cliente\" FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B, KORVA_FIN.CLIENTE C "
        "WHERE C.CODIGO_CLIENTE = B.CODIGO_CLIENTE AND B.NOTA_ENTRADA = 0 AND B.OPERACAO <> 'R' "
        "AND B.CODIGO_EMPRESA = :CODIGO_EMPRESA AND (TO_CHAR(C.CODIGO_CLIENTE) = :CODIGO_CLIENTE "
        "OR C.CGC_MATRIZ = :CGC_MATRIZ)",
        1, 1,
        {{"CODIGO_EMPRESA", rtl::Variant(CodigoEmpresa)},
         {"CODIGO_CLIENTE", rtl::Variant(rtl::FloatToStr(ClienteBOCodigo))},
         {"CGC_MATRIZ", rtl::Variant(ClienteBOCnpj)}});
    if (escolha.IsNullOrEmpty()) return;
    // 3. Its items.
    foundation_detail::Consulta q;
    q.Linha("SELECT B.ID_BOLETIM_OCORRENCIA_DEV, I.SEQUENCIAL_PRODUTO, B.DATA, B.SEQUENCIAL_PEDIDO,")
        .Linha("       DECODE(B.GERA_RECEPCAO_FISICA, 1, 'Sim', 'Não') DESC_RECEPCAO_FISICA, S.NOTA_SAIDA NF,")
        .Linha("       DECODE(B.OPERACAO, 'I', 'Integral', 'P', 'Parcial') TIPO_DEVOLUCAO")
        .Linha("  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV B")
        .Linha("  JOIN KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM I ON I.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV")
        .Linha("  LEFT JOIN KORVA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_PEDIDO = B.SEQUENCIAL_PEDIDO")
        .Linha(" WHERE B.ID_BOLETIM_OCORRENCIA_DEV = :ID_BOLETIM_OCORRENCIA_DEV AND B.OPERACAO <> 'R'");
    q.ParamByName("ID_BOLETIM_OCORRENCIA_DEV").SetAsFloat(escolha.AsFloat());
    q.Open();
    if (q.IsEmpty()) {
        vcl::MessageDlg("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. ",
                        vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    db::TDataSet& bo = *RxMemoryBO;
    bo.Append();
    for (const char* c : {"ID_BOLETIM_OCORRENCIA_DEV", "DATA", "SEQUENCIAL_PEDIDO", "DESC_RECEPCAO_FISICA", "NF",
                          "TIPO_DEVOLUCAO"})
        bo.FieldByName(c).SetValue(q.FieldByName(c).Value());
    bo.Post();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::ExcluiLinhaConfirmada(db::TDataSet& Lista) {
    // An empty list has no row selected: nothing to confirm or delete.
    if (!Lista.Active() || Lista.IsEmpty()) return;
    if (vcl::MessageDlg("Confirma exclusão do registro selecionado?", vcl::mtConfirmation, vcl::mbYesNo) ==
        vcl::mrYes)
        Lista.Delete();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiBOClick(rtl::TObject*) { ExcluiLinhaConfirmada(*RxMemoryBO); }

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnExcluiOcAnimaisClick(rtl::TObject*) {
    ExcluiLinhaConfirmada(*RxMemoryOcAnimais);
}

// ---- the expense contract and its instalment ----------------------------------------------------

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::LimpaContrato() {
    edtContrato->SetText("");
    txtContrato->SetCaption("");
    edtParcela->SetText("");
    txtValor->SetCaption("");
    edtDataVencimento->SetEditValue(rtl::Null);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtContratoExit(rtl::TObject*) {
    const double contrato = U_Geral::TextoParaValor(edtContrato->Text(), 0);
    if (contrato <= 0) {
        LimpaContrato();
        return;
    }
    if (codFornec <= 0) {
        LimpaContrato();
        vcl::MessageDlg("É necessário informar o fornecedor!", vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    // Any number is taken; only the description tells it has open titles.
    foundation_detail::Consulta q;
    q.Linha("SELECT C.DESCRICAO FROM KORVA_FIN.CONTRATO C WHERE C.ID_CONTRATO = :ID_CONTRATO")
        .Linha(std::string("   AND (SELECT NVL(SUM(TP.VALOR), 0)") + kTitulosAbertosContrato + ") > 0");
    q.ParamByName("ID_CONTRATO").SetAsFloat(contrato);
    q.Open();
    txtContrato->SetCaption(q.IsEmpty() ? std::string() : q.FieldByName("DESCRICAO").AsString());
    if (edtParcela->CanFocus()) edtParcela->SetFocus();
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnContratoClick(rtl::TObject*) {
    if (edtContrato->CanFocus()) edtContrato->SetFocus();
    if (codFornec <= 0) {
        LimpaContrato();
        vcl::MessageDlg("É necessário informar o fornecedor!", vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        std::string("SELECT X.ID_CONTRATO \"Contrato\", X.DESCRICAO \"Descrição\", X.ID_TIPO_CONTRATO \"Tipo\", "
                    "X.DESCRICAO_TIPO \"Descrição Tipo\", TO_CHAR(X.PENDENTE, 'FM999G999G990D90') \"Valor Pendente\" "
                    "FROM (SELECT C.ID_CONTRATO, C.DESCRICAO, C.ID_TIPO_CONTRATO, T.DESCRICAO DESCRICAO_TIPO, "
                    "(SELECT NVL(SUM(TP.VALOR), 0)") +
            rtl::StringReplace(kTitulosAbertosContrato, ":ID_CONTRATO", "C.ID_CONTRATO", {}) +
            ") PENDENTE FROM KORVA_FIN.CONTRATO C LEFT JOIN KORVA_FIN.TIPO_CONTRATO T "
            "ON T.ID_TIPO_CONTRATO = C.ID_TIPO_CONTRATO WHERE C.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR) X "
            "WHERE X.PENDENTE > 0 ORDER BY X.ID_CONTRATO",
        1, 1, {{"CODIGO_FORNECEDOR", rtl::Variant(codFornec)}});
    if (escolha.IsNullOrEmpty()) return;
    edtContrato->SetText(escolha.AsString());
    edtContratoExit(edtContrato);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::btnParcelaClick(rtl::TObject*) {
    if (edtParcela->CanFocus()) edtParcela->SetFocus();
    const double contrato = U_Geral::TextoParaValor(edtContrato->Text(), 0);
    if (contrato <= 0) {
        SeqTituloPagar = 0;
        vcl::MessageDlg("É necessário informar o contrato antes de pesquisar a parcela!", vcl::mtWarning,
                        {vcl::mbOK});
        rtl::Abort();
    }
    const rtl::Variant escolha = xmlimport_detail::Pesquisa(
        std::string("SELECT TP.SEQUENCIAL_TITULO_PAGAR \"Sequencial\", TP.NUMERO_TITULO \"Número Título\", "
                    "TP.DATA_VENCIMENTO \"Data Vencimento\", TO_CHAR(TP.VALOR, 'FM999G999G990D90') \"Valor\"") +
            kTitulosAbertosContrato + " ORDER BY TP.DATA_VENCIMENTO DESC",
        2, 1, {{"ID_CONTRATO", rtl::Variant(contrato)}});
    if (escolha.IsNullOrEmpty()) return;
    SeqTituloPagar = escolha.AsFloat();
    const rtl::Variant numero = U_KORVA::RetornaCampo("KORVA_FIN.TITULO_PAGAR", "NUMERO_TITULO",
                                                      "SEQUENCIAL_TITULO_PAGAR", "", escolha);
    NumeroTitulo = numero.IsNullOrEmpty() ? std::string() : numero.AsString();
    edtParcela->SetText(NumeroTitulo);
    edtParcelaExit(edtParcela);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtContratoKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && btnContrato->Enabled() && btnContrato->OnClick) btnContrato->OnClick(btnContrato);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtParcelaKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F3 && btnParcela->Enabled() && btnParcela->OnClick) btnParcela->OnClick(btnParcela);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtParcelaExit(rtl::TObject*) {
    const std::string parcela = rtl::Trim(edtParcela->Text());
    if (parcela.empty()) {
        txtValor->SetCaption("");
        return;
    }
    const double contrato = U_Geral::TextoParaValor(edtContrato->Text(), 0);
    if (contrato <= 0) {
        txtValor->SetCaption("");
        vcl::MessageDlg("É necessário informar o contrato!", vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
    foundation_detail::Consulta q;
    q.Linha("SELECT TP.NUMERO_TITULO, TP.DATA_VENCIMENTO, TP.VALOR")
        .Linha(kTitulosAbertosContrato)
        .Linha("   AND TP.NUMERO_TITULO = :NUMERO_TITULO")
        .Linha(" ORDER BY TP.DATA_VENCIMENTO, TP.NUMERO_TITULO DESC");
    q.ParamByName("ID_CONTRATO").SetAsFloat(contrato);
    q.ParamByName("NUMERO_TITULO").SetAsString(parcela);
    q.Open();
    if (q.IsEmpty()) return;
    edtDataVencimento->SetDate(q.FieldByName("DATA_VENCIMENTO").AsDateTime());
    NumeroTitulo = q.FieldByName("NUMERO_TITULO").AsString();
    if (F_Nota_Entrada_Novo) F_Nota_Entrada_Novo->v_numero_titulo = NumeroTitulo;
    txtValor->SetCaption(rtl::FormatFloat(",0.00", q.FieldByName("VALOR").AsFloat()));
}

void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::edtDataVencimentoExit(rtl::TObject*) {
    if (contrato_despesa != 1 || edtDataVencimento->EditValue().IsNullOrEmpty()) return;
    if (double(rtl::DateOf(edtDataVencimento->Date())) < double(rtl::DateOf(edt_Data->Date()))) {
        vcl::MessageDlg("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela "
                        "do título do contrato!",
                        vcl::mtWarning, {vcl::mbOK});
        rtl::Abort();
    }
}
