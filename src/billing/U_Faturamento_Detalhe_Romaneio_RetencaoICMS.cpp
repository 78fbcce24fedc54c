// The ICMS withheld on the freight of the interstate orders of a load
// whose freight the issuer pays: the calculator and the grid's columns.
#include <string>

#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "billing/detail/Campos.h"
#include "billing/detail/PedidoFrete.h"
#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/cxGrid.h"

rtl::Variant TPedidoFrete::CalcularManualRetencaoICMSFrete(bool pGravar) {
    // In exact decimal, to the even cent on a tie.
    const double valor = U_Geral::Arredonda(U_Geral::Percentual(U_Geral::Exato(FBase), U_Geral::Exato(FAliquota)), 2);
    if (pGravar) {
        db::TQuery q;
        billing_detail::Linhas(&q, {"UPDATE KORVA_VEN.PEDIDO SET",
                                    "       FRETE_BASE_ICMS_RETENCAO = :FRETE_BASE_ICMS_RETENCAO,",
                                    "       FRETE_ALIQUOTA_ICMS_RETENCAO = :FRETE_ALIQUOTA_ICMS_RETENCAO,",
                                    "       FRETE_VALOR_ICMS_RETENCAO = :FRETE_VALOR_ICMS_RETENCAO,",
                                    "       FRETE_CFOP_RETENCAO = :FRETE_CFOP_RETENCAO,",
                                    "       FRETE_VALOR_SERVICO_RETENCAO = :FRETE_VALOR_SERVICO_RETENCAO",
                                    " WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"});
        q.ParamByName("FRETE_BASE_ICMS_RETENCAO").SetAsFloat(FBase);
        q.ParamByName("FRETE_ALIQUOTA_ICMS_RETENCAO").SetAsFloat(FAliquota);
        q.ParamByName("FRETE_VALOR_ICMS_RETENCAO").SetAsFloat(valor);
        q.ParamByName("FRETE_CFOP_RETENCAO").SetAsFloat(FCFOP);
        q.ParamByName("FRETE_VALOR_SERVICO_RETENCAO").SetAsFloat(FBase);
        q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(FSeqPedido);
        q.ExecSQL();
    }
    return valor;
}

namespace {

// A number typed with the decimal comma; an empty text is 0.
double NumeroDigitado(const rtl::Variant& v) {
    const std::string texto = rtl::Trim(rtl::VarToStr(v));
    return texto.empty() ? 0 : rtl::StrToFloat(texto);
}

}  // namespace

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1EditChanged(vcl::TcxCustomGridTableView*, rtl::TObject*) {
    if (cPedidoFrete && Q_PedidoFrete->Active()) cPedidoFrete->FIndexGrid = Q_PedidoFrete->RecNo() - 1;
}

// The row's values as the grid shows them; a base shows thousands points.
// An order of the company's state has empty cells until typed: they count
// 0, as an empty typed value does.
void TF_Faturamento_Detalhe_Romaneio::carregaPedidoFreteLinhaGrid() {
    db::TDataSet& q = *Q_PedidoFrete;
    if (q.RecNo() - 1 != cPedidoFrete->FIndexGrid) q.SetRecNo(cPedidoFrete->FIndexGrid + 1);
    cPedidoFrete->FSeqPedido = rtl::StrToFloat(q.FieldByName("SEQUENCIAL_PEDIDO").DisplayText());
    cPedidoFrete->FBase = NumeroDigitado(
        rtl::StringReplace(q.FieldByName("FRETE_BASE_ICMS_RETENCAO").DisplayText(), ".", "", rtl::rfReplaceAll));
    cPedidoFrete->FAliquota = NumeroDigitado(q.FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO").DisplayText());
    cPedidoFrete->FCFOP = NumeroDigitado(q.FieldByName("FRETE_CFOP_RETENCAO").DisplayText());
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_BASE_ICMS_RETENCAOPropertiesValidate(
    rtl::TObject*, rtl::Variant& DisplayValue, bool&) {
    if (!cPedidoFrete) return;
    cxGrid1DBTableView1EditChanged(cxGrid1DBTableView1, cxGrid1DBTableView1FRETE_BASE_ICMS_RETENCAO);
    carregaPedidoFreteLinhaGrid();
    cPedidoFrete->FBase = NumeroDigitado(DisplayValue);
    Q_PedidoFrete->FieldByName("FRETE_VALOR_ICMS_RETENCAO").SetValue(cPedidoFrete->CalcularManualRetencaoICMSFrete(false));
    // The base is the freight service value: the row's post stores both alike.
    Q_PedidoFrete->FieldByName("FRETE_VALOR_SERVICO_RETENCAO").SetAsFloat(cPedidoFrete->FBase);
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_ALIQUOTA_ICMS_RETENCAOPropertiesValidate(
    rtl::TObject*, rtl::Variant& DisplayValue, bool&) {
    if (!cPedidoFrete) return;
    cxGrid1DBTableView1EditChanged(cxGrid1DBTableView1, cxGrid1DBTableView1FRETE_ALIQUOTA_ICMS_RETENCAO);
    carregaPedidoFreteLinhaGrid();
    cPedidoFrete->FAliquota = NumeroDigitado(DisplayValue);
    Q_PedidoFrete->FieldByName("FRETE_VALOR_ICMS_RETENCAO").SetValue(cPedidoFrete->CalcularManualRetencaoICMSFrete(false));
}

// An unknown CFOP is cleared with a warning; the edit goes on.
void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesValidate(
    rtl::TObject*, rtl::Variant& DisplayValue, bool&) {
    if (DisplayValue.IsNullOrEmpty()) return;
    rtl::Variant existe = U_KORVA::RetornaCampo("KORVA_MAT.NATUREZA_OPERACAO", "CODIGO_NATUREZA_OPERACAO",
                                                "CODIGO_NATUREZA_OPERACAO", "", DisplayValue);
    if (!existe.IsNullOrEmpty()) return;
    Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO").Clear();
    vcl::MessageDlg("O cfop informado não foi encontrado, por favor verifique!", vcl::mtError, {vcl::mbOK}, 0);
}

void TF_Faturamento_Detalhe_Romaneio::cxGrid1DBTableView1FRETE_CFOP_RETENCAOPropertiesButtonClick(rtl::TObject*, int) {
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL().SetText(
        "SELECT /*PRG# 4489*/ CODIGO_NATUREZA_OPERACAO \"Código\", UPPER(NOME) \"Descrição\"\n"
        "  FROM KORVA_MAT.NATUREZA_OPERACAO\n"
        " WHERE OPERACAO = 'S' and NOME like :wordsearch ORDER BY NOME");
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    rtl::Variant codigo = F_PesquisaGlobal->Open();
    if (codigo.IsNullOrEmpty()) return;
    if (Q_PedidoFrete->State() != db::dsEdit) Q_PedidoFrete->Edit();
    Q_PedidoFrete->FieldByName("FRETE_CFOP_RETENCAO").SetValue(codigo);
    Q_PedidoFrete->Post();
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteBeforePost(db::TDataSet& DataSet) {
    oldRateioFreteManual = DataSet.FieldByName("RATEIO_FRETE").OldValue();
}

void TF_Faturamento_Detalhe_Romaneio::Q_PedidoFreteAfterScroll(db::TDataSet& DataSet) {
    if (cxGrid1DBTableView1VALOR_FRETE)
        cxGrid1DBTableView1VALOR_FRETE->Options.Editing =
            billing_detail::Numero(DataSet.FieldByName("HABILITA_FRETE_CLIENTE")) == 1;
}
