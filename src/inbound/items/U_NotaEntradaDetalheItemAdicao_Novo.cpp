// The addition dialog of the item screen's import tab.
#include "inbound/items/U_NotaEntradaDetalheItemAdicao_Novo.h"

#include <string>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "inbound/items/detail/Item.h"
#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

// Filled by the item screen's FormCreate and set back to null by its FormDestroy; the dialog is
// owned by that screen and is freed with it.
TF_NotaEntradaDetalheItemAdicao_Novo* F_NotaEntradaDetalheItemAdicao_Novo = nullptr;

TF_NotaEntradaDetalheItemAdicao_Novo::TF_NotaEntradaDetalheItemAdicao_Novo(rtl::TComponent* AOwner)
    : TF_DetailGrid5(AOwner) {
    using namespace vcl;
    using Self = TF_NotaEntradaDetalheItemAdicao_Novo;
    SetName("F_NotaEntradaDetalheItemAdicao_Novo");
    SetCaption("Adição");
    Position = poScreenCenter;
    ClientWidth = 460;
    ClientHeight = 150;
    auto* item = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo*>(AOwner);
    // The item screen builds DS_Adicao in its constructor, before its FormCreate creates this
    // dialog, so the search by name finds it. With any other owner fonte stays null and the fields
    // below are bound to no source.
    db::TDataSource* fonte = item ? item->Find<db::TDataSource>("DS_Adicao") : nullptr;
    // Captions go at y and the edit 15 lower, which is why the search button at 55 lines up with
    // the edit asked for at 40.
    auto edit = [&](const char* nome, const char* rotulo, const char* campo, int x, int y, int w) {
        Make<TLabel>(this, this, std::string("lbl_") + nome).Caption(rotulo).Pos(x, y);
        TDBEdit* e = Make<TDBEdit>(this, this, nome).Bounds(x, y + 15, w, 21);
        e->SetDataSource(fonte);
        e->SetDataField(campo);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "Número Adição", "NUMERO_ADICAO", 8, 40, 60);
    DBEdit1->MaxLength = 3;
    DBEdtCodFabricante = edit("DBEdtCodFabricante", "Código Fabricante", "CODIGO_FORNECEDOR", 80, 40, 80);
    B_CodFabricante = Make<TSpeedButton>(this, this, "B_CodFabricante").Caption("...").Hint("Pesquisa (F3)").Bounds(
        162, 55, 22, 21);
    DBTextFabricante = Make<TDBText>(this, this, "DBTextFabricante").Bounds(188, 58, 260, 17);
    DBTextFabricante->SetDataSource(fonte);
    DBTextFabricante->SetDataField("RAZAO_SOCIAL_FABRICANTE");
    DBEdit3 = edit("DBEdit3", "Desconto", "DESCONTO", 8, 84, 100);
    FirstTabField = DBEdit1;

    B_CodFabricante->OnClick = rtl::Bind(this, &Self::B_CodFabricanteClick);
    DBEdtCodFabricante->OnExit = rtl::Bind(this, &Self::DBEdtCodFabricanteExit);
    inbound_item::LigaF3(DBEdtCodFabricante, B_CodFabricante);
}

// A pick writes the code into the field without the edit being left, so the exit handler is called
// by hand to refresh the name and the key. A cancelled search changes nothing.
void TF_NotaEntradaDetalheItemAdicao_Novo::B_CodFabricanteClick(rtl::TObject*) {
    if (inbound_item::PesquisaCodigo(*MainTable, DBEdtCodFabricante, "CODIGO_FORNECEDOR",
                                     inbound_item::kSqlFornecedoresAtivos, 1, 1))
        DBEdtCodFabricanteExit(B_CodFabricante);
}

// Looks the supplier up by the code already in the field, not by the edit's text. Only a browsing
// row is put into edit: a row being inserted or edited keeps its state and takes the two values as
// part of it.
void TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteExit(rtl::TObject*) {
    db::TDataSet& a = *MainTable;
    const inbound_item::FornecedorAtivo f = inbound_item::BuscaFornecedorAtivo(a.FieldByName("CODIGO_FORNECEDOR").Value());
    if (a.State() == db::dsBrowse) a.Edit();
    a.FieldByName("RAZAO_SOCIAL_FABRICANTE").SetValue(f.RazaoSocial);
    a.FieldByName("CODIGO_FABRICANTE").SetValue(f.IdEntidade);
}
