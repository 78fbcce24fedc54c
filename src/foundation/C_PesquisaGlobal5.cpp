#include "foundation/C_PesquisaGlobal5.h"

#include "db/Fields.h"
#include "db/Query.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_PesquisaGlobal5* F_PesquisaGlobal5 = nullptr;

TF_PesquisaGlobal5::TF_PesquisaGlobal5(rtl::TComponent* AOwner)
    : TF_PesquisaGlobalColunas(AOwner, {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}) {
    SetName("F_PesquisaGlobal5");
    ClientWidth = 540;
    ClientHeight = 438;
    B_Localiza = Make<vcl::TSpeedButton>(this, ToolBar1, "B_Localiza")
                     .Caption("&Localizar")
                     .Hint("Localiza um registro")
                     .Size(70, 26)
                     .Enabled(false);
    Pesquisar1->SetCaption("&Localizar");
    Word_Search->PopupMenu = PopupMenu2;
    SetActiveControl(Word_Search);
    B_Localiza->OnClick = rtl::Bind(this, &TF_PesquisaGlobal5::B_LocalizaClick);
    Word_Search->OnChange = rtl::Bind(this, &TF_PesquisaGlobal5::Word_SearchChange);
    Query->AfterOpen = rtl::Bind(this, &TF_PesquisaGlobal5::QueryAfterOpen);
    ClearOnFree(F_PesquisaGlobal5);
}

rtl::Variant TF_PesquisaGlobal5::Open(const std::string& SQL, int ResultField, int DefaultField,
                                      int DefaultOperator, pgStyle Style, const std::string& OrderField) {
    // The next caller's statement is not bound with this caller's values.
    rtl::TFinally limpa([this] { Parametros.Clear(); });
    MontaConsulta(SQL, OrderField);
    PreparaBusca(Style, DefaultField, DefaultOperator, B_Localiza);
    buscaAtiva_ = Style == pgWordSearch;
    if (buscaAtiva_) {
        int rowid = -1;
        for (int i = 0; i < ComboBox1->Items.Count(); ++i)
            if (rtl::UpperCase(ComboBox1->Items[i]) == "ROWID") rowid = i;
        if (rowid >= 0) {
            std::string escolhida = ComboBox1->Text();
            ComboBox1->Items.Delete(rowid);
            ComboBox1->SetItemIndex(ComboBox1->Items.IndexOf(escolhida));
        }
        SetActiveControl(Word_Search);
        Word_Search->SelectAll();
    } else {
        SetActiveControl(DBGrid1);
    }
    HabilitaLocaliza();
    return Executa(ResultField);
}

void TF_PesquisaGlobal5::Pesquisa() { B_LocalizaClick(B_Localiza); }

void TF_PesquisaGlobal5::B_LocalizaClick(rtl::TObject*) {
    ExecutaPesquisa();
    if (Query->RecordCount() == 1) {
        B_OKClick(B_Localiza);
    } else if (Query->RecordCount() > 1) {
        Query->First();
    }
}

void TF_PesquisaGlobal5::Word_SearchChange(rtl::TObject*) { HabilitaLocaliza(); }

void TF_PesquisaGlobal5::HabilitaLocaliza() {
    // The box keeps the text of an earlier word search; a plain list has no
    // search to run with it.
    B_Localiza->SetEnabled(buscaAtiva_ && !Word_Search->Text().empty());
}

void TF_PesquisaGlobal5::QueryAfterOpen(db::TDataSet& DataSet) {
    // The row identifier serves callers as a result column, never the user.
    for (int i = 0; i < DataSet.FieldCount(); ++i)
        if (rtl::UpperCase(DataSet.Fields(i).FieldName()) == "ROWID") DataSet.Fields(i).Visible = false;
}

TF_PesquisaGlobal5* PesquisaGlobal5() {
    if (!F_PesquisaGlobal5) vcl::CreateForm<TF_PesquisaGlobal5>(vcl::Application, F_PesquisaGlobal5);
    return F_PesquisaGlobal5;
}
