/*
 * Declares a dialog built on TF_DetailGrid5, together with one global pointer to it. A company
 * combo and two date editors pick the rows, and their handlers stand beside AtualizaDados and the
 * private AbreLista, which takes the company code. Three buttons work on the ticks shown in
 * view_NotasEntradaCheck, and B_GravaClick is the click handler that takes the selection further.
 * Origem links the dialog to the workspace behind it and stays null until someone sets it.
 */
#pragma once
// The XML export of the import tab: the inbound invoices of a company and
// entry period whose received XML is stored, and the XML of the ticked ones
// written into the company's base folder, one folder per tax number and
// month.
#include "foundation/C_DetailGrid5.h"
#include "vcl/Graphics.h"

namespace db {
// Pointers and references to these types are all the class below needs, so forward declarations
// do, and a source file that uses their members brings in their headers itself.
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TCanvas;
class TDBLookupComboBox;
class TLabel;
class TPanel;
class TcxCustomGridTableView;
class TcxDateEdit;
class TcxGrid;
class TcxGridColumn;
class TcxGridDBTableView;
class TcxGridLevel;
struct TcxGridTableDataCellViewInfo;
}  // namespace vcl
class TF_Nota_Entrada_Novo;

class TF_Nota_Entrada_ExportarXml : public TF_DetailGrid5 {
    VCL_CLASS(TF_Nota_Entrada_ExportarXml, TF_DetailGrid5)
public:
    explicit TF_Nota_Entrada_ExportarXml(rtl::TComponent* AOwner);

    // The component pointers start as null and become usable once the form has been built.
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DSEmpresa = nullptr;
    db::TQuery* Q_Nota_Entrada = nullptr;
    db::TDataSource* DS_Nota_Entrada = nullptr;
    db::TUpdateSQL* Upd_Nota_Entrada = nullptr;

    vcl::TPanel* pnlFiltro = nullptr;
    vcl::TDBLookupComboBox* Combo_Empresa = nullptr;
    vcl::TLabel* lbCaminho = nullptr;
    vcl::TLabel* lbPeriodoEntrada = nullptr;
    vcl::TcxDateEdit* DataInicialEd = nullptr;
    vcl::TcxDateEdit* DataFinalEd = nullptr;
    vcl::TSpeedButton* b_SelecionarTodos = nullptr;
    vcl::TSpeedButton* b_DesmarcarTodos = nullptr;
    vcl::TSpeedButton* b_InverterSelecao = nullptr;
    vcl::TLabel* lbLegendaAbertas = nullptr;
    vcl::TLabel* lbLegendaAdvertencias = nullptr;
    vcl::TLabel* lbLegendaDivergentes = nullptr;
    vcl::TLabel* lbLegendaCanceladas = nullptr;
    vcl::TLabel* lbLegendaDenegadas = nullptr;
    vcl::TLabel* lbLegendaFechadas = nullptr;
    vcl::TcxGrid* grd_NotasEntrada = nullptr;
    vcl::TcxGridDBTableView* view_NotasEntrada = nullptr;
    vcl::TcxGridColumn* view_NotasEntradaCheck = nullptr;
    vcl::TcxGridLevel* lvl_NotasEntrada = nullptr;

    // The workspace that opened the dialog (its company comes back).
    TF_Nota_Entrada_Novo* Origem = nullptr;

    void FormShow(rtl::TObject* Sender);
    void AtualizaDados();
    void Combo_EmpresaCloseUp(rtl::TObject* Sender);
    void Q_EmpresaAfterScroll(db::TDataSet& DataSet);
    void DataInicialEdPropertiesCloseUp(rtl::TObject* Sender);
    void DataInicialEdPropertiesEditValueChanged(rtl::TObject* Sender);
    void DataFinalEdPropertiesCloseUp(rtl::TObject* Sender);
    void DataFinalEdPropertiesEditValueChanged(rtl::TObject* Sender);
    void b_SelecionarTodosClick(rtl::TObject* Sender);
    void b_DesmarcarTodosClick(rtl::TObject* Sender);
    void b_InverterSelecaoClick(rtl::TObject* Sender);
    // ADone follows the grid's convention: a handler that sets it to true has drawn the cell
    // itself, and the grid then skips its own drawing.
    void view_NotasEntradaCustomDrawCell(vcl::TcxCustomGridTableView* Sender, vcl::TCanvas* ACanvas,
                                         vcl::TcxGridTableDataCellViewInfo* AViewInfo, bool& ADone);
    void B_GravaClick(rtl::TObject* Sender);
    void MarcaTodas(int valor);
    void InverteSelecao();
    int ContaSelecionadas();

private:
    void AbreLista(double empresa);
};

extern TF_Nota_Entrada_ExportarXml* F_Nota_Entrada_ExportarXml;
