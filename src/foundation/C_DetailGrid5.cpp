#include "foundation/C_DetailGrid5.h"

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
void NadaAoGravarGrid5(bool) {}
}  // namespace

TF_DetailGrid5::TF_DetailGrid5(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetCaption("F_DetailGrid5");
    BorderStyle = bsSingle;
    BorderIcons = {biSystemMenu, biMinimize};
    KeyPreview = true;
    foundation_detail::FormLook(this);
    Font.Color = clBlack;
    foundation_detail::ToolStrip(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    Template_Separator1 = Make<TToolButton>(this, ToolBar1, "Template_Separator1")
                              .Width(5).Set(&TToolButton::Style, tbsSeparator);
    B_Novo = Make<TSpeedButton>(this, ToolBar1, "B_Novo")
                 .Caption("&Novo").Size(65, 26).Hint("Gravar e inserir um registro")
                 .Set(&TSpeedButton::Layout, blGlyphTop);
    B_Grava = Make<TSpeedButton>(this, ToolBar1, "B_Grava")
                  .Caption("&Grava").Size(65, 26).Hint("Gravar e fechar a tela")
                  .Set(&TSpeedButton::Layout, blGlyphTop);
    Template_Separator2 = Make<TToolButton>(this, ToolBar1, "Template_Separator2")
                              .Width(8).Set(&TToolButton::Style, tbsDivider);
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair")
                 .Caption("&Sair").Size(65, 26).Hint("Fechar a janela").Set(&TSpeedButton::Layout, blGlyphTop);
    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Novo1 = Make<TMenuItem>(this, PopupMenu1, "Novo1").Caption("&Novo").ShortCut("Ins");
    Grava1 = Make<TMenuItem>(this, PopupMenu1, "Grava1").Caption("&Grava").ShortCut("Ctrl+S");
    N1 = Make<TMenuItem>(this, PopupMenu1, "N1").Caption("-");
    Sair1 = Make<TMenuItem>(this, PopupMenu1, "Sair1").Caption("&Sair").ShortCut("Esc");
    PopupMenu = PopupMenu1;
    PopupMenu2 = Make<TPopupMenu>(this, "PopupMenu2");
    Adiciona1 = Make<TMenuItem>(this, PopupMenu2, "Adiciona1").Caption("&Adiciona").ShortCut("Ins");
    Modifica1 = Make<TMenuItem>(this, PopupMenu2, "Modifica1").Caption("&Modifica").ShortCut("Enter");
    Exclui1 = Make<TMenuItem>(this, PopupMenu2, "Exclui1").Caption("&Exclui").ShortCut("Ctrl+Del");
    siLang_F_DetailGrid5 = Make<TsiLang>(this, "siLang_F_DetailGrid5").With([](TsiLang& l) {
        l.AddString("IDS_0", {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
        l.AddString("IDS_1", {"Dados alterados. Deseja gravar o registro?", "Desea gravar el registro?",
                              "Do you save record?"});
        for (const char* c : {"B_Novo", "Novo1"}) l.AddCaption(c, {"", "&Nuevo", "&New"});
        for (const char* c : {"B_Sair", "Sair1"}) l.AddCaption(c, {"", "&Salir", "E&xit"});
        l.AddCaption("Adiciona1", {"", "&Añade", "&Adds"});
        l.AddCaption("Exclui1", {"", "&Borra", "&Delete"});
    });
    for (TSpeedButton* b : {B_Novo, B_Grava, B_Sair}) foundation_detail::ToolButtonLook(b);

    B_Novo->OnClick = rtl::Bind(this, &TF_DetailGrid5::B_NovoClick);
    B_Grava->OnClick = rtl::Bind(this, &TF_DetailGrid5::B_GravaClick);
    B_Sair->OnClick = rtl::Bind(this, &TF_DetailGrid5::B_SairClick);
    Novo1->OnClick = rtl::Bind(this, &TF_DetailGrid5::Novo1Click);
    Grava1->OnClick = rtl::Bind(this, &TF_DetailGrid5::Grava1Click);
    Sair1->OnClick = rtl::Bind(this, &TF_DetailGrid5::Sair1Click);
    OnCreate = rtl::Bind(this, &TF_DetailGrid5::FormCreate);
    OnShow = rtl::Bind(this, &TF_DetailGrid5::FormShow);
    OnActivate = rtl::Bind(this, &TF_DetailGrid5::FormActivate);
    OnClose = rtl::Bind(this, &TF_DetailGrid5::FormClose);
    OnKeyPress = rtl::Bind(this, &TF_DetailGrid5::FormKeyPress);
}

void TF_DetailGrid5::NovoRegistro(db::TQuery* MTable) {
    MainTable = MTable;
    auto d = foundation_detail::LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    foundation_detail::RestauraEstados(*this, SavedObjects, SavedObjectsCount);
    SaveObjectsNow = false;
    Novo();
    ShowModal();
    if (MainTable && (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert)) MainTable->Cancel();
}

void TF_DetailGrid5::AlteraRegistro(db::TQuery* MTable) {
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

void TF_DetailGrid5::ExcluiRegistro(db::TQuery* MTable, bool Pergunta, int Retorno) {
    int resposta = Pergunta ? vcl::MessageDlg(siLang_F_DetailGrid5->GetTextOrDefault("IDS_0"), vcl::mtConfirmation,
                                              vcl::mbYesNo)
                            : Retorno;
    if (resposta != vcl::mrYes) return;
    foundation_detail::ExcluiTransacao(MainTable, MTable, OnCommit, [this] { Cancela(); });
}

void TF_DetailGrid5::Novo() { MainTable->Insert(); }

void TF_DetailGrid5::Grava() {
    foundation_detail::GravaTransacao(MainTable, OnCommit, false, [this] { Altera(); });
}

void TF_DetailGrid5::Altera() { MainTable->Edit(); }

void TF_DetailGrid5::Cancela() { MainTable->CancelUpdates(); }

void TF_DetailGrid5::ExecutaOnExit() { foundation_detail::ExecutaOnExit(*this, false); }

void TF_DetailGrid5::B_NovoClick(rtl::TObject* Sender) {
    ExecutaOnExit();
    Grava();
    Novo();
    if (OnShow) OnShow(Sender);
}

void TF_DetailGrid5::B_GravaClick(rtl::TObject*) {
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::B_SairClick(rtl::TObject*) { Close(); }
void TF_DetailGrid5::Novo1Click(rtl::TObject*) { B_Novo->Click(); }
void TF_DetailGrid5::Grava1Click(rtl::TObject*) { B_Grava->Click(); }
void TF_DetailGrid5::Sair1Click(rtl::TObject*) { B_Sair->Click(); }

void TF_DetailGrid5::FormCreate(rtl::TObject*) {
    OnCommit = NadaAoGravarGrid5;
    // A preset only: the control a descendant named at its creation stands.
    if (!FirstTabField) FirstTabField = ActiveControl();
}

void TF_DetailGrid5::FormShow(rtl::TObject*) {
    if (FirstTabField && FirstTabField->CanFocus()) FirstTabField->SetFocus();
}

void TF_DetailGrid5::FormActivate(rtl::TObject*) {
    if (!SaveObjectsNow) return;
    foundation_detail::SalvaEstados(*this, SavedObjects, SavedObjectsCount, B_Sair, Sair1);
    SaveObjectsNow = false;
}

void TF_DetailGrid5::FormClose(rtl::TObject*, vcl::TCloseAction& Action) {
    if (!MainTable || NO_Update) return;
    if (MainTable->State() == db::dsEdit || MainTable->State() == db::dsInsert) ExecutaOnExit();
    if (!foundation_detail::PerguntaFechar(MainTable, siLang_F_DetailGrid5->GetTextOrDefault("IDS_1"),
                                           [this] { Grava(); }, [this] { Cancela(); }))
        Action = vcl::caNone;
}

void TF_DetailGrid5::FormKeyPress(rtl::TObject*, char32_t& Key) {
    foundation_detail::EnterAsTab(this, Key, {.Grid = true, .Memo = true});
}

void TF_DetailGrid5::CliqueTitulo(vcl::TColumn* Column) {
    using foundation_detail::Ordenacao;
    foundation_detail::OrdenaColuna(Column, true, {foundation_detail::Corte::Linhas, false, Ordenacao::SemOrderBy});
}
