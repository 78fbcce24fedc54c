#pragma once
// The older browse base: rights, buttons, the main query, the filter dialog
// over its initial statement, title-click ordering and the list report.
#include <string>
#include <vector>

#include "db/Common.h"
#include "rtl/Variant.h"
#include "vcl/Forms.h"

namespace db {
class TQuery;
}
namespace vcl {
class TBevel;
class TColumn;
class TDBGrid;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TToolBar;
class TToolButton;
class TcxGridDBTableView;
class TcxGridDBBandedTableView;
}  // namespace vcl

class TF_EntryGrid2 : public vcl::TForm {
    VCL_CLASS(TF_EntryGrid2, vcl::TForm)
public:
    explicit TF_EntryGrid2(rtl::TComponent* AOwner);

    vcl::TPanel* Panel_ToolBar = nullptr;
    vcl::TPanel* Panel_TopToolBar = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TBevel* Bevel_Panel = nullptr;
    vcl::TSpeedButton* B_Novo = nullptr;
    vcl::TSpeedButton* B_Altera = nullptr;
    vcl::TSpeedButton* B_Exclui = nullptr;
    vcl::TToolButton* ToolButton1 = nullptr;
    vcl::TSpeedButton* B_Filtro = nullptr;
    vcl::TSpeedButton* B_Print = nullptr;
    vcl::TToolButton* ToolButton2 = nullptr;
    vcl::TSpeedButton* B_Sair = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Novo1 = nullptr;
    vcl::TMenuItem* Altera1 = nullptr;
    vcl::TMenuItem* Exclui1 = nullptr;
    vcl::TMenuItem* N1 = nullptr;
    vcl::TMenuItem* Filtro1 = nullptr;
    vcl::TMenuItem* Imprime1 = nullptr;
    vcl::TMenuItem* N2 = nullptr;
    vcl::TMenuItem* Sair1 = nullptr;
    vcl::TMenuItem* N3 = nullptr;
    vcl::TMenuItem* Permisses1 = nullptr;

    db::TQuery* MainTable = nullptr;
    db::TQuery* MainTableFiltro = nullptr;
    std::string SQL_INICIAL_Filtro;
    std::string ULTIMO_CRITERIO_Filtro;
    std::string ULTIMO_ORDER_BY_Filtro;
    std::string ULTIMA_CONDICAO_EXTRA;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    vcl::TDBGrid* Grid = nullptr;
    vcl::TcxGridDBTableView* cxGridTV = nullptr;
    vcl::TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    std::string Log_Korva;

    void SetMaintableFiltro(db::TQuery* Query);
    std::string GetSQLPrincipal() const { return SQL_INICIAL_Filtro; }

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void B_FiltroClick(rtl::TObject* Sender);
    void B_PrintClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void Novo1Click(rtl::TObject* Sender);
    void Altera1Click(rtl::TObject* Sender);
    void Exclui1Click(rtl::TObject* Sender);
    void Filtro1Click(rtl::TObject* Sender);
    void Imprime1Click(rtl::TObject* Sender);
    void Sair1Click(rtl::TObject* Sender);
    void OnCliqueTitulo(vcl::TColumn* Column);
};

namespace C_EntryGrid2 {

// Orders the column's query by the column, always ascending (edit screens
// and other screens call it from their own title-click handler).
void OrdenaPorColuna(vcl::TDBGrid* Grid, vcl::TColumn* Column);

// The filter dialog seen from the browse base. The filter dialog's unit
// fills ExecutaFiltroGlobal; while it is empty the filter button does
// nothing.
struct TParametroFiltro {
    rtl::Variant Valor;
    std::string Nome;
    db::TFieldType Tipo = db::ftUnknown;
};
struct TPedidoFiltro {
    std::string SQL_MAINTABLE;   // the unfiltered statement
    std::string Criterio;        // the last criterion text
    std::string CondicaoExtra;   // joined with the criterion by AND
    std::string OrderBy;         // the last ordering (comma text)
};
struct TResultadoFiltro {
    std::string ResultCommand;   // the current text after Cancel
    std::vector<TParametroFiltro> Parametros;
    std::string Criterio;
    std::string OrderBy;
};
// Creates the dialog (owned by the application), runs its Filtro on
// `MTable` visibly and frees it.
using TExecutaFiltroGlobal = TResultadoFiltro (*)(const TPedidoFiltro& Pedido, db::TQuery* MTable);
extern TExecutaFiltroGlobal ExecutaFiltroGlobal;

// The list report of a browse screen's grid (the print bases fill it):
// `Antigo` picks the older list report for a TDBGrid.
using TImprimeListagem = void (*)(vcl::TDBGrid* Grid, vcl::TcxGridDBTableView* TV,
                                  vcl::TcxGridDBBandedTableView* BandTV, const std::string& Titulo,
                                  bool Antigo);
extern TImprimeListagem ImprimeListagem;

}  // namespace C_EntryGrid2
