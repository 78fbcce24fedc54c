#pragma once
// The newer browse base: its own main query with update object and data
// source, buttons from the rights and from whether the query has rows, the
// criteria filter with remembered criteria, title-click ordering and the
// list report.
#include <memory>
#include <string>

#include "vcl/Forms.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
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
class TsiLang;
}  // namespace vcl

class TF_EntryGrid5;

namespace C_EntryGrid5 {

// The criteria dialog (TF_FiltroGlobal2) seen from the browse base; the
// dialog's unit fills CriaFiltroGlobal2. Destroying the object releases
// the dialog.
class TDialogoCriterios {
public:
    virtual ~TDialogoCriterios() = default;
    virtual db::TDataSet& Criterios() = 0;     // the dialog's criteria table
    virtual void Filtro(db::TQuery* MTable) = 0;
    virtual bool OK() const = 0;               // the filter was applied
};
using TCriaFiltroGlobal2 = std::unique_ptr<TDialogoCriterios> (*)(TF_EntryGrid5& Owner);
extern TCriaFiltroGlobal2 CriaFiltroGlobal2;

// Empties `Target` (close and reopen) and appends every row of `Source`,
// fields by position.
void CopiaCriterios(db::TDataSet& Source, db::TDataSet& Target);

}  // namespace C_EntryGrid5

class TF_EntryGrid5 : public vcl::TForm {
    VCL_CLASS(TF_EntryGrid5, vcl::TForm)
public:
    explicit TF_EntryGrid5(rtl::TComponent* AOwner);

    vcl::TPanel* Template_Panel1 = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TToolButton* Template_Separator1 = nullptr;
    vcl::TSpeedButton* B_Novo = nullptr;
    vcl::TSpeedButton* B_Altera = nullptr;
    vcl::TSpeedButton* B_Exclui = nullptr;
    vcl::TToolButton* Template_Separator2 = nullptr;
    vcl::TSpeedButton* B_Localiza = nullptr;
    vcl::TSpeedButton* B_Pesquisa_Principal = nullptr;
    vcl::TSpeedButton* B_Filtro = nullptr;
    vcl::TSpeedButton* B_Print = nullptr;
    vcl::TToolButton* Template_Separator3 = nullptr;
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
    db::TQuery* MainTable = nullptr;
    db::TUpdateSQL* UPD_MainTable = nullptr;
    db::TDataSource* DS_MainTable = nullptr;
    db::TQuery* Q_Criterio_Filtro2 = nullptr;
    db::TUpdateSQL* Upd_Criterio = nullptr;
    vcl::TsiLang* siLang_F_EntryGrid5 = nullptr;

    vcl::TDBGrid* Grid = nullptr;
    vcl::TcxGridDBTableView* cxGridTV = nullptr;
    vcl::TcxGridDBBandedTableView* cxGridBandTV = nullptr;
    std::string Log_Korva;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void FormDestroy(rtl::TObject* Sender);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void B_AlteraClick(rtl::TObject* Sender);
    void B_ExcluiClick(rtl::TObject* Sender);
    void B_FiltroClick(rtl::TObject* Sender);
    void B_PrintClick(rtl::TObject* Sender);
    void B_LocalizaClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void Novo1Click(rtl::TObject* Sender);
    void Altera1Click(rtl::TObject* Sender);
    void Exclui1Click(rtl::TObject* Sender);
    void Filtro1Click(rtl::TObject* Sender);
    void Imprime1Click(rtl::TObject* Sender);
    void Sair1Click(rtl::TObject* Sender);
    void CliqueTitulo(vcl::TColumn* Column);
    void Ativa_Desativa_Botoes();
    void MainTableAfterOpen(db::TDataSet& DataSet);
    void MainTableAfterPost(db::TDataSet& DataSet);
    void MainTableAfterDelete(db::TDataSet& DataSet);

private:
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    rtl::TComponent* F_FiltroGlobal2 = nullptr;  // the filter dialog while it is open
};
