#pragma once
// The criteria filter of the newer browse screens: rows of connector,
// column, operator and values that rewrite the main query's WHERE block
// between the markers and reopen it.
#include <string>
#include <vector>

#include "rtl/Variant.h"
#include "vcl/Forms.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TDBComboBox;
class TDBCtrlGrid;
class TDBNavigator;
class TDBEdit;
class TLabel;
class TPanel;
class TSpeedButton;
class TToolBar;
}  // namespace vcl

class TF_FiltroGlobal2 : public vcl::TForm {
    VCL_CLASS(TF_FiltroGlobal2, vcl::TForm)
public:
    explicit TF_FiltroGlobal2(rtl::TComponent* AOwner);

    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TSpeedButton* B_OK = nullptr;
    vcl::TSpeedButton* B_Cancela = nullptr;
    vcl::TPanel* Panel1 = nullptr;  // the header
    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label4 = nullptr;
    // The navigator: Insert and Delete only (deleting asks nothing).
    vcl::TDBNavigator* DBNavigator1 = nullptr;
    // The criteria rows, eight at a time; the controls edit the current row.
    vcl::TDBCtrlGrid* DBCtrlGrid1 = nullptr;
    vcl::TDBComboBox* DBComboBox3 = nullptr;  // CONECTOR
    vcl::TDBComboBox* DBComboBox1 = nullptr;  // CAMPO
    vcl::TDBComboBox* DBComboBox2 = nullptr;  // OPERADOR
    vcl::TDBEdit* DBEdit1 = nullptr;          // VALOR1
    vcl::TDBEdit* DBEdit2 = nullptr;          // VALOR2
    db::TQuery* Q_Criterio = nullptr;
    db::TUpdateSQL* Upd_Criterio = nullptr;
    db::TDataSource* DS_Criterio = nullptr;
    db::TQuery* QryTeste = nullptr;

    bool OK = false;  // the filter was applied

    void Filtro(db::TQuery*& MTable);
    void Q_CriterioAfterInsert(db::TDataSet& DataSet);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    void DBEdit1Click(rtl::TObject* Sender);
    void DBEdit2Click(rtl::TObject* Sender);
    void DBComboBox2Change(rtl::TObject* Sender);

private:
    // The rebuilt statement's lines; false when a value is not valid for its column.
    bool MontaCriterios(db::TQuery& MTable, std::vector<std::string>& linhas, bool& comLinhas);
    bool TestaCriterio(const std::vector<std::string>& linhas, bool comLinhas);
    std::string ValorLiteral(db::TQuery& MTable, const std::string& campo, const std::string& valor, bool& valido);
    void AtribuiParametros(db::TQuery& q);
    std::vector<rtl::Variant> ParametersValues;
    std::string CampoDefault;
};
