// The older screen's own material of an item and its titles list: a code is
// looked up as it stands and a missing one is refused by a box; typed own
// products and units are not checked on their own; the titles carry no
// advances, so they have no defaults, remark, colours or edit guard, and the
// related documents no colours; the entry date does not switch the automatic
// taxes.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "db/Fields.h"
#include "db/MemTable.h"
#include "foundation/detail/Consulta.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "vcl/Forms.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::LigaEventosV2() {
    // The lists this screen keeps without the newer screen's features: titles
    // without advances, distribution lines without trips or assets, orders by
    // their number alone, related documents as the CT-e names them.
    using Lista = std::pair<db::TDataSet*, std::vector<std::string>>;
    for (const auto& [t, campos] :
         {Lista{RxMTitulos, {"Fornecedor", "RazaoSocial", "NumeroDuplicata", "Valor", "Sequencial", "DataVencimento",
                             "Aprovado"}},
          Lista{RxMDistribuicaoCusto, {"CodigoContaContabil", "ContaContabil", "CodigoObjetoCusto", "ObjetoCusto",
                                       "Valor", "ProdutoPara", "CodigoAlmoxarifado", "id_item"}},
          Lista{RxMemoryOrdemCompra, {"NUMERO_ORDEM_COMPRA"}},
          Lista{RxMemoryDocRelacionados, {"Nota", "DataEmissao", "especie", "serie", "chaveacesso", "Mod", "Valor"}}}) {
        t->Close();
        std::vector<std::string> fora;
        for (int i = 0; i < t->FieldCount(); ++i)
            if (std::find(campos.begin(), campos.end(), t->Fields(i).FieldName()) == campos.end())
                fora.push_back(t->Fields(i).FieldName());
        for (const std::string& c : fora) t->RemoveField(c);
    }
    db::TDataSet& d = *RxMemoryData;
    d.FieldByName("ProdutoPara").OnValidate = nullptr;
    d.FieldByName("UnidadeMaterial").OnValidate = nullptr;
    RxMTitulos->OnNewRecord = nullptr;
    RxMTitulos->OnCalcFields = nullptr;
    cxGrid2DBTableView1->OnInitEdit = nullptr;
    cxGrid2DBTableView1->OnCustomDrawCell = nullptr;
    // Related documents are listed as the CT-e names them, not coloured by
    // the invoices found.
    cxGridDBTableView1->OnCustomDrawCell = nullptr;
    // The automatic taxes are decided when the screen shows, not again when
    // the entry date changes.
    edt_Data->Properties.OnEditValueChanged = nullptr;
    // Editing a related document's number checks the current title's
    // supplier again.
    rxmlDocRelacionadoNota->OnChange = [this](db::TField&) { RxMTitulosfornecedorChange(*RxMTitulosfornecedor); };
}

void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::rxmDataProdutoChange() {
    db::TDataSet& d = *RxMemoryData;
    db::TField& produto = d.FieldByName("ProdutoPara");
    // Blanks are a code like any other, which names no material.
    if (produto.AsString().empty()) return;
    foundation_detail::Consulta q;
    if (LeMaterial(q, produto.AsString(), d.FieldByName("UnidadeMedida").AsString(), 0)) {
        AplicaMaterial(q, false);
        return;
    }
    vcl::Application->MessageBox(nNF + " - Material não existe ou está bloqueado!", "Material",
                                 vcl::MB_ICONINFORMATION);
    produto.SetAsString("");
    DescartaMaterial();
}

bool TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::RateioNoRefresh() const {
    return RxMemoryOrdemCompra->Active() && !RxMemoryOrdemCompra->IsEmpty();
}
