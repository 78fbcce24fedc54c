// The older screen's cost distribution: the same list with fewer fields; a
// new line posted at once with value 0, no trip expenses; an unknown account
// (also "0") or cost object refused by a box titled "Distribuição de Custo",
// a missing value by an error dialog, each followed by the silent stop.
#include <optional>
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "oraemu/Decimal.h"
#include "rtl/Exception.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {
const char* const TituloDistribuicao = "Distribuição de Custo";
}  // namespace

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::LigaEventosDistribuicaoV2() {
    using T = TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo;
    RxMemoryData->AfterScroll = rtl::Bind(this, &T::RxMemoryDataAfterScroll);
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    dist.OnNewRecord = nullptr;
    dist.BeforePost = rtl::Bind(this, &T::RxMDistribuicaoCustoBeforePost);
    for (db::TDataSet* t : {RxMDistribuicaoCusto, RxMDistribuicaoCustoAux}) {
        t->FieldByName("CodigoContaContabil").OnChange = rtl::Bind(this, &T::RxMDistribuicaoCustoCodigoContaContabilChange);
        t->FieldByName("CodigoObjetoCusto").OnChange = rtl::Bind(this, &T::RxMDistribuicaoCustoCodigoObjetoCustoChange);
    }
    RxMDistribuicaoCustoAux->OnFilterRecord = rtl::Bind(this, &T::RxMDistribuicaoCustoAuxFilterRecord);
    BIncluirDistribuicao->OnClick = rtl::Bind(this, &T::BIncluirDistribuicaoClick);
    cxGrid1DBBandedTableView1ProdutoPara->PropertiesAs<vcl::TcxButtonEditProperties>()->OnButtonClick =
        rtl::Bind(this, &T::cxGrid1DBBandedTableView1Column2PropertiesButtonClick);
}


// The item's distribution shows under a direct-application item; the
// column of the direct application keeps its editing.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RxMemoryDataAfterScroll(db::TDataSet& DataSet) {
    const std::string produto = rtl::Trim(DataSet.FieldByName("ProdutoPara").AsString());
    const bool direta = DataSet.FieldByName("AplicacaoDireta").AsInteger() == 1 && !produto.empty();
    if (direta) xmlimport_detail::FiltraPorProduto(*RxMDistribuicaoCusto, produto);
    GBDistribuicao->SetVisible(direta);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RxMDistribuicaoCustoBeforePost(db::TDataSet& DataSet) {
    if (DataSet.FieldByName("Valor").AsFloat() == 0 && DataSet.FieldByName("CodigoContaContabil").AsFloat() > 0)
        xmlimport_detail::RecusaErro("É necessário informar o Valor! ");
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RxMDistribuicaoCustoCodigoContaContabilChange(db::TField& Sender) {
    const std::string conta = rtl::Trim(Sender.AsString());
    if (conta.empty()) return;
    const std::optional<rtl::Variant> descricao = xmlimport_detail::DescricaoContaContabil(conta, CodigoEmpresa);
    if (!descricao) RecusaCampo("Conta Contábil não existe!", TituloDistribuicao);
    db::TDataSet& linha = *Sender.DataSet();
    xmlimport_detail::EmEdicao(linha);
    linha.FieldByName("ContaContabil").SetValue(*descricao);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RxMDistribuicaoCustoCodigoObjetoCustoChange(db::TField& Sender) {
    const std::string codigo = rtl::Trim(Sender.AsString());
    if (codigo.empty()) return;
    const std::optional<rtl::Variant> descricao = xmlimport_detail::DescricaoObjetoCusto(codigo);
    if (!descricao) RecusaCampo("Objeto de Custo não existe!", TituloDistribuicao);
    db::TDataSet& linha = *Sender.DataSet();
    xmlimport_detail::EmEdicao(linha);
    linha.FieldByName("ObjetoCusto").SetValue(*descricao);
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RxMDistribuicaoCustoAuxFilterRecord(db::TDataSet& DataSet,
                                                                                  bool& Accept) {
    Accept = rtl::Trim(DataSet.FieldByName("ProdutoPara").AsString()) == CodigoProdutoAux;
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::BIncluirDistribuicaoClick(rtl::TObject*) {
    NovaLinhaDistribuicao();
    RxMDistribuicaoCusto->Post();
    if (cxGrid5->CanFocus()) cxGrid5->SetFocus();
    cxGridDBDistribuicaoFinanceira->SetFocusedColumn(cxGrid5DBCodigoContaContabil);
}

// Each account and cost object of the orders' requests takes its share of
// the item's value less discount plus expenses and freight; the items' own
// cost lines are not read, and IPI and retained ST take no share.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::GeraRateioOrdemCompra(const std::string& CodigoMaterial) {
    db::TDataSet& dist = *RxMDistribuicaoCusto;
    // The code as the material has it, leading zeros and all.
    const std::string material = rtl::Trim(CodigoMaterial);
    xmlimport_detail::FiltraPorProduto(dist, material);
    if (!dist.IsEmpty()) return;
    xmlimport_detail::ValoresPesquisa v;
    const std::string ordens = xmlimport_detail::OrdensListadas(Memo_OrdemCompra->Lines, v);
    if (ordens.empty()) return;
    db::TQuery& q = *Q_RateioCusto;
    // Each group's share of the groups' own total, so that an order item
    // split over several requests is counted once per request and the
    // shares add up to 1; items all of value 0 (bonus items) give no share.
    xmlimport_detail::PoeSQL(
        q, {"SELECT I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, E.DESCRICAO DESC_EMPENHO, S.CODIGO_OBJETO_CUSTO,",
            "       O.DESCRICAO DESC_OBJETO_CUSTO, SUM(I.VALOR_TOTAL) VALOR_TOTAL,",
            "       SUM(I.VALOR_TOTAL) / NULLIF(SUM(SUM(I.VALOR_TOTAL)) OVER (), 0) RATEIO",
            "  FROM KORVA_MAT.ITEM_COMPRA I, KORVA_MAT.SOLICITACAO_COMPRA S, KORVA_GER.EMPENHO E, KORVA_GER.OBJETO_CUSTO O",
            " WHERE S.ID_ITEM_COMPRA(+) = I.ID_ITEM_COMPRA",
            "   AND E.CODIGO_EMPENHO(+) = S.CODIGO_EMPENHO",
            "   AND O.CODIGO_OBJETO_CUSTO(+) = S.CODIGO_OBJETO_CUSTO",
            "   AND I.CODIGO_MATERIAL = :codigo_material",
            "   AND I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA IN (" + ordens + ")",
            " GROUP BY I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO, E.DESCRICAO, O.DESCRICAO"});
    for (const auto& [nome, valor] : v) q.ParamByName(nome).SetValue(valor);
    q.ParamByName("codigo_material").SetAsString(material);
    q.Open();
    rtl::TFinally fecha([&q] { q.Close(); });
    const oraemu::Decimal valorItem = oraemu::Decimal::Of(RxMemoryData->FieldByName("ProdutoValor").AsFloat());
    // The groups' shares of the item, which add up to it to the cent.
    std::vector<oraemu::Decimal> rateios;
    for (q.First(); !q.Eof(); q.Next())
        if (!q.FieldByName("RATEIO").IsNull())
            rateios.push_back(oraemu::Decimal::Of(q.FieldByName("RATEIO").AsFloat()));
    if (rateios.empty()) return;
    const std::vector<oraemu::Decimal> partes = PartesDoItem(rateios, valorItem);
    size_t grupo = 0;
    for (q.First(); !q.Eof(); q.Next()) {
        if (q.FieldByName("RATEIO").IsNull()) continue;
        InsereLinhaDistribuicao(q.FieldByName("CODIGO_EMPENHO").Value(), q.FieldByName("DESC_EMPENHO").Value(),
                                q.FieldByName("CODIGO_OBJETO_CUSTO").Value(), q.FieldByName("DESC_OBJETO_CUSTO").Value(),
                                partes[grupo++].ToDouble());
    }
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::cxGrid1DBBandedTableView1Column2PropertiesButtonClick(
    rtl::TObject* Sender, int) {
    if (!Sender) return;
    std::string codigo;
    PesquisaGrade(0, codigo);
    if (codigo.empty()) return;
    PoeMaterialProprio(codigo);
    db::TDataSet& d = *RxMemoryData;
    const bool direta = d.FieldByName("AplicacaoDireta").AsInteger() == 1;
    db::TDataSet& ordens = *RxMemoryOrdemCompra;
    if (direta && ordens.IsEmpty() && !rtl::Trim(Memo_OrdemCompra->Lines.Text()).empty())
        for (int i = 0; i < Memo_OrdemCompra->Lines.Count(); ++i) {
            ordens.Append();
            ordens.FieldByName("NUMERO_ORDEM_COMPRA").SetAsString(Memo_OrdemCompra->Lines[i]);
            ordens.Post();
        }
    if (direta) GeraRateioOrdemCompra(d.FieldByName("ProdutoPara").AsString());
    RxMemoryDataAfterScroll(d);
}
