// The older screen's cost distribution: the same list with fewer fields; a
// new line posted at once with value 0, no trip expenses; an unknown account
// (also "0") or cost object refused by a box titled "Distribuição de Custo",
// a missing value by an error dialog, each followed by the silent stop.
#include <optional>
#include <string>

#include "db/DataSet.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "inbound/xmlimport/Comum.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "rtl/Exception.h"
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
    dist.AfterOpen = rtl::Bind(this, &T::RxMDistribuicaoCustoAfterOpen);
    dist.OnNewRecord = nullptr;
    dist.BeforePost = rtl::Bind(this, &T::RxMDistribuicaoCustoBeforePost);
    for (db::TDataSet* t : {RxMDistribuicaoCusto, RxMDistribuicaoCustoAux}) {
        t->FieldByName("CodigoContaContabil").OnChange = rtl::Bind(this, &T::RxMDistribuicaoCustoCodigoContaContabilChange);
        t->FieldByName("CodigoObjetoCusto").OnChange = rtl::Bind(this, &T::RxMDistribuicaoCustoCodigoObjetoCustoChange);
    }
    RxMDistribuicaoCustoAux->OnFilterRecord = rtl::Bind(this, &T::RxMDistribuicaoCustoAuxFilterRecord);
    BIncluirDistribuicao->OnClick = rtl::Bind(this, &T::BIncluirDistribuicaoClick);
    RxMDistribuicaoCustoAfterOpen(dist);
}

// The frame's further amount fields are not this screen's: plain.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RxMDistribuicaoCustoAfterOpen(db::TDataSet& DataSet) {
    for (const char* c : {"Valor", "VALOR_DISTRIBUIDO", "A_DISTRIBUIR", "VALOR_DESPESA", "QUANTIDADE_OS_MANUTENCAO"})
        if (auto* f = dynamic_cast<db::TNumericField*>(DataSet.FindField(c)))
            f->DisplayFormat = std::string(c) == "Valor" ? ",0.00" : "";
}

// The item's distribution shows under a direct-application item; the
// column of the direct application keeps its editing.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RxMemoryDataAfterScroll(db::TDataSet& DataSet) {
    const std::string produto = rtl::Trim(DataSet.FieldByName("ProdutoPara").AsString());
    const bool direta = DataSet.FieldByName("AplicacaoDireta").AsInteger() == 1 && !produto.empty();
    if (direta) {
        db::TDataSet& dist = *RxMDistribuicaoCusto;
        dist.SetFiltered(false);
        dist.SetFilter("ProdutoPara = " + produto);
        dist.SetFiltered(true);
    }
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
