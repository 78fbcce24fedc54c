#pragma once
// What the two lookup dialogs that wrap the caller's statement share: the
// search panel with column, operator and case choice, the grid over the
// wrapped statement, the menus and the search that replaces the condition
// between the markers. The dialogs differ in their operator lists and in
// what a search does after it ran.
#include <string>
#include <vector>

#include "db/Params.h"
#include "foundation/detail/PesquisaEstilo.h"
#include "rtl/Variant.h"
#include "vcl/Forms.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TColumn;
class TComboBox;
class TDBGrid;
class TEdit;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TRadioButton;
class TSpeedButton;
class TToolBar;
}  // namespace vcl

class TF_PesquisaGlobalColunas : public vcl::TForm {
    VCL_CLASS(TF_PesquisaGlobalColunas, vcl::TForm)
public:
    TF_PesquisaGlobalColunas(rtl::TComponent* AOwner, const std::vector<std::string>& operadores);

    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* B_OK = nullptr;
    vcl::TSpeedButton* B_Cancela = nullptr;
    vcl::TSpeedButton* B_Tabela = nullptr;
    vcl::TPanel* Panel1 = nullptr;
    vcl::TComboBox* ComboBox1 = nullptr;
    vcl::TComboBox* ComboBox2 = nullptr;
    vcl::TEdit* Word_Search = nullptr;
    vcl::TRadioButton* RadioMaiuscula = nullptr;
    vcl::TRadioButton* RadioMinuscula = nullptr;
    vcl::TRadioButton* RadioIdentico = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    db::TDataSource* DataSource1 = nullptr;
    db::TQuery* Query = nullptr;
    // Values of the caller's statement, bound by name whenever the dialog
    // (re)opens it, so that no value of the caller is spliced into the text.
    db::TParams Parametros;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Pesquisar1 = nullptr;
    vcl::TMenuItem* OK1 = nullptr;
    vcl::TMenuItem* Cancela1 = nullptr;
    // The search panel's menu: Enter there searches and moves to the grid.
    vcl::TPopupMenu* PopupMenu2 = nullptr;
    vcl::TMenuItem* Pesquisar2 = nullptr;

    std::string Predicado(const std::string& operador, const std::string& valor) const;

    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    void DBGrid1DblClick(rtl::TObject* Sender);
    void DBGrid1TitleClick(vcl::TColumn* Column);
    void Pesquisar2Click(rtl::TObject* Sender);

protected:
    // Sets the five (or more) lines of the wrapped statement and opens it.
    void MontaConsulta(const std::string& sql, const std::string& ordem);
    // The search bar for pgWordSearch: the panel, the dialog's own search
    // button (Botao) and the F3 item, the columns, default column and
    // operator; pgSingle hides the panel and the button and disables F3.
    void PreparaBusca(pgStyle Style, int DefaultField, int DefaultOperator, vcl::TSpeedButton* Botao);
    // Shows the dialog; column ResultField (1-based) of the chosen row, or
    // Null after Cancel. The query is closed in both cases.
    rtl::Variant Executa(int ResultField);
    // The condition of the chosen column, operator and case.
    void ExecutaPesquisa();
    // Runs the dialog's own search button.
    virtual void Pesquisa() = 0;
    // The search of the F3 and Enter shortcuts, while the search bar shows.
    void PesquisaPeloAtalho();
};
