#include "foundation/C_DetailGrid2.h"

#include "db/Query.h"
#include "foundation/detail/BaseForms.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/SiLang.h"
#include "vcl/StdCtrls.h"

namespace {
void NadaAoGravar(bool) {}
}  // namespace

TF_DetailGrid2::TF_DetailGrid2(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetCaption("F_DetailGrid2");
    BorderStyle = bsSizeable;
    BorderIcons = {biSystemMenu, biMinimize};
    KeyPreview = true;
    foundation_detail::FormLook(this);
    foundation_detail::ToolStrip(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    B_Novo = Make<TSpeedButton>(this, ToolBar1, "B_Novo").Caption("&Novo").Size(76, 26).Hint("Grava e insere um novo registro");
    B_Grava = Make<TSpeedButton>(this, ToolBar1, "B_Grava").Caption("&Grava").Size(76, 26).Hint("Grava e fecha a tela");
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair").Caption("&Sair").Size(76, 26).Hint("Fechar a tela");
    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Novo1 = Make<TMenuItem>(this, PopupMenu1, "Novo1").Caption("&Novo").ShortCut("Ins");
    Grava1 = Make<TMenuItem>(this, PopupMenu1, "Grava1").Caption("&Grava").ShortCut("Ctrl+S");
    N1 = Make<TMenuItem>(this, PopupMenu1, "N1").Caption("-");
    Sair1 = Make<TMenuItem>(this, PopupMenu1, "Sair1").Caption("&Sair").ShortCut("Esc");
    PopupMenu = PopupMenu1;
    PopupMenu2 = Make<TPopupMenu>(this, "PopupMenu2");
    Adiciona1 = Make<TMenuItem>(this, PopupMenu2, "Adiciona1").Caption("&Adiciona").ShortCut("Ins");
    Modifica1 = Make<TMenuItem>(this, PopupMenu2, "Modifica1").Caption("&Modifica").ShortCut("Alt+Enter");
    Exclui1 = Make<TMenuItem>(this, PopupMenu2, "Exclui1").Caption("&Exclui").ShortCut("Ctrl+Del");
    siLang_F_DetailGrid2 = Make<TsiLang>(this, "siLang_F_DetailGrid2");
    for (TSpeedButton* b : {B_Novo, B_Grava, B_Sair}) foundation_detail::ToolButtonLook(b);

    B_Novo->OnClick = rtl::Bind(this, &TF_DetailGrid2::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &TF_DetailGrid2::B_GravaClick);
    B_Sair->OnClick = rtl::Bind(this, &TF_DetailGrid2::B_SairClick);
    Novo1->OnClick = rtl::Bind(this, &TF_DetailGrid2::Novo1Click);
    Grava1->OnClick = rtl::Bind(this, &TF_DetailGrid2::Grava1Click);
    Sair1->OnClick = rtl::Bind(this, &TF_DetailGrid2::Sair1Click);
    OnCreate = rtl::Bind(this, &TF_DetailGrid2::FormCreate);
    OnShow = rtl::Bind(this, &TF_DetailGrid2::FormShow);
    OnActivate = rtl::Bind(this, &TF_DetailGrid2::FormActivate);
    OnClose = rtl::Bind(this, &TF_DetailGrid2::FormClose);
    OnKeyPress = rtl::Bind(this, &TF_DetailGrid2::FormKeyPress);
}

void TF_DetailGrid2::NovoRegistro(db::TQuery* MTable) {
    auto d = foundation_detail::LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    foundation_detail::RestauraEstados(*this, SavedObjects, SavedObjectsCount);
    MainTable = MTable;
    SaveObjectsNow = false;
    Novo();
    ShowModal();
    if (MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert)) MainTable->Cancel();
}

void TF_DetailGrid2::AlteraRegistro(db::TQuery* MTable) {
    MainTable = MTable;
    auto d = foundation_detail::LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    if (foundation_detail::AlteracaoInsereSemDireito(d, MainTable)) return;
    if (!OnShow && SavedObjectsCount > 0) OnShow = SavedObjects[0].OnShow;
    SaveObjectsNow = NO_Update;
    Altera();
    ShowModal();
    if (MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert)) MainTable->Cancel();
}

void TF_DetailGrid2::ExcluiRegistro(db::TQuery* MTable) {
    if (vcl::MessageDlg("Deseja excluir registro?", vcl::mtConfirmation, vcl::mbYesNo) != vcl::mrYes) return;
    foundation_detail::ExcluiTransacao(MainTable, MTable, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid2::Novo() { MainTable->Insert(); }

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    foundation_detail::GravaTransacao(MainTable, OnCommit, false, [this] { Altera(); });
}

void TF_DetailGrid2::Altera() { MainTable->Edit(); }

void TF_DetailGrid2::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid2::ExecutaOnExit() { foundation_detail::ExecutaOnExit(*this, true); }

void TF_DetailGrid2::B_NovoClick(rtl::TObject* Sender) {
    Grava();
    Novo();
    if (OnShow) OnShow(Sender);
}

void TF_DetailGrid2::B_GravaClick(rtl::TObject*) {
    Grava();
    Close();
}

void TF_DetailGrid2::B_SairClick(rtl::TObject*) { Close(); }
void TF_DetailGrid2::Novo1Click(rtl::TObject*) { B_Novo->Click(); }
void TF_DetailGrid2::Grava1Click(rtl::TObject*) { B_Grava->Click(); }
void TF_DetailGrid2::Sair1Click(rtl::TObject*) { B_Sair->Click(); }

void TF_DetailGrid2::FormCreate(rtl::TObject*) {
    OnCommit = NadaAoGravar;
    SavedObjectsCount = 0;
}

void TF_DetailGrid2::FormShow(rtl::TObject*) {
    try {
        if (FirstTabField && FirstTabField->Enabled() && FirstTabField->CanFocus()) FirstTabField->SetFocus();
    } catch (const rtl::Exception&) {
        // A field that cannot take the focus now leaves it where it is.
    }
}

void TF_DetailGrid2::FormActivate(rtl::TObject*) {
    if (!SaveObjectsNow) return;
    foundation_detail::SalvaEstados(*this, SavedObjects, SavedObjectsCount, B_Sair, Sair1);
    SaveObjectsNow = false;
}

void TF_DetailGrid2::MantemSomenteLeitura() {
    if (NO_Update && SavedObjectsCount > 0) foundation_detail::ReacinzentaEstados(*this, B_Sair, Sair1);
}

void TF_DetailGrid2::FormClose(rtl::TObject*, vcl::TCloseAction& Action) {
    if (!MainTable || NO_Update) return;
    if (!foundation_detail::PerguntaFechar(MainTable, "Dados alterados. Deseja gravar o registro?",
                                           [this] { Grava(); }, [this] { Cancela(); }))
        Action = vcl::caNone;
}

void TF_DetailGrid2::FormKeyPress(rtl::TObject*, char32_t& Key) {
    foundation_detail::EnterAsTab(this, Key, {.Grid = true, .Memo = true});
}
