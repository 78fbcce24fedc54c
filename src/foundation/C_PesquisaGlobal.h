#pragma once
// The oldest shared lookup dialog: the caller writes the statement into its
// query; the search sets the statement's parameter WordSearch.
#include <vector>

#include "rtl/Variant.h"
#include "vcl/Forms.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TColumn;
class TDBGrid;
class TEdit;
class TLabel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TRadioButton;
class TSpeedButton;
class TToolBar;
}  // namespace vcl

class TF_PesquisaGlobal : public vcl::TForm {
    VCL_CLASS(TF_PesquisaGlobal, vcl::TForm)
public:
    explicit TF_PesquisaGlobal(rtl::TComponent* AOwner);

    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* B_OK = nullptr;
    vcl::TSpeedButton* B_Cancela = nullptr;
    vcl::TSpeedButton* B_Tabela = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TSpeedButton* B_Pesquisa = nullptr;
    vcl::TLabel* Label1 = nullptr;
    vcl::TEdit* Word_Search = nullptr;
    vcl::TRadioButton* RadioButton1 = nullptr;
    vcl::TRadioButton* RadioButton2 = nullptr;
    vcl::TRadioButton* RadioButton3 = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    db::TDataSource* DataSource1 = nullptr;
    db::TQuery* Query = nullptr;
    // The grid's menu: F3, Enter and Escape act while the grid has the focus.
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Pesquisar1 = nullptr;
    vcl::TMenuItem* OK1 = nullptr;
    vcl::TMenuItem* Cancela1 = nullptr;
    // The search panel's menu: Enter in the search box searches and goes to the grid.
    vcl::TPopupMenu* PopupMenu2 = nullptr;
    vcl::TMenuItem* Pesquisar2 = nullptr;

    int ResultField = 1;      // 1-based column Open returns
    bool WordSearch = false;  // the statement has the parameter WordSearch

    rtl::Variant Open();
    // Column `index` (1-based) of the row chosen by the last successful Open.
    rtl::Variant GetResults(int index) const;

    void FormShow(rtl::TObject* Sender);
    void B_PesquisaClick(rtl::TObject* Sender);
    void Pesquisar2Click(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    void DBGrid1TitleClick(vcl::TColumn* Column);

private:
    std::vector<rtl::Variant> Results;
};

extern TF_PesquisaGlobal* F_PesquisaGlobal;

namespace C_PesquisaGlobal {
// Title-click ordering of a lookup grid's query on the statement's text:
// the column after "order by", toggling the direction; a statement that
// fails to reopen gets its text back after "Erro no filtro!".
void OrdenaColunaPesquisa(vcl::TDBGrid* Grid, vcl::TColumn* Column);
}  // namespace C_PesquisaGlobal
