#pragma once
// The older record edit base: entry points for new, changed and deleted
// records of the caller's query, the save scheme, the close question and
// the read-only mode for users without update rights.
#include "foundation/detail/EditBase.h"
#include "vcl/Forms.h"

namespace db {
class TQuery;
}
namespace vcl {
class TBevel;
class TMenuItem;
class TPanel;
class TPopupMenu;
class TSpeedButton;
class TToolBar;
class TsiLang;
}  // namespace vcl

class TF_DetailGrid2 : public vcl::TForm {
    VCL_CLASS(TF_DetailGrid2, vcl::TForm)
public:
    explicit TF_DetailGrid2(rtl::TComponent* AOwner);

    vcl::TPanel* Panel_ToolBar = nullptr;
    vcl::TPanel* Panel_TopToolBar = nullptr;
    vcl::TToolBar* ToolBar1 = nullptr;
    vcl::TBevel* Bevel_Panel = nullptr;
    vcl::TSpeedButton* B_Novo = nullptr;
    vcl::TSpeedButton* B_Grava = nullptr;
    vcl::TSpeedButton* B_Sair = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Novo1 = nullptr;
    vcl::TMenuItem* Grava1 = nullptr;
    vcl::TMenuItem* N1 = nullptr;
    vcl::TMenuItem* Sair1 = nullptr;
    vcl::TPopupMenu* PopupMenu2 = nullptr;
    vcl::TMenuItem* Adiciona1 = nullptr;
    vcl::TMenuItem* Modifica1 = nullptr;
    vcl::TMenuItem* Exclui1 = nullptr;
    vcl::TsiLang* siLang_F_DetailGrid2 = nullptr;

    db::TQuery* MainTable = nullptr;
    vcl::TWinControl* FirstTabField = nullptr;
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    TOnCommitProc OnCommit = nullptr;

    void NovoRegistro(db::TQuery* MTable);
    void AlteraRegistro(db::TQuery* MTable);
    void ExcluiRegistro(db::TQuery* MTable);

    virtual void Novo();
    virtual void Grava();
    void Altera();
    void Cancela();
    void ExecutaOnExit();

    void B_NovoClick(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void Novo1Click(rtl::TObject* Sender);
    void Grava1Click(rtl::TObject* Sender);
    void Sair1Click(rtl::TObject* Sender);
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormActivate(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);

    // For a handler that enables the screen's buttons: in the read-only
    // mode of a user without update rights they stay grey.
    void MantemSomenteLeitura();

    // Saved read-only states (tests and diagnostics).
    int SavedCount() const { return SavedObjectsCount; }

private:
    TSavedObjects SavedObjects = TSavedObjects(513);
    int SavedObjectsCount = 0;
    bool SaveObjectsNow = false;
};
