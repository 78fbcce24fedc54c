/*
 * Builds a browse screen around one main query: toolbar, popup menu, data source and a second,
 * in-memory query that remembers filter criteria. On show, the rights are read first and MainTable
 * opens after them; its open, post and delete events then refresh which buttons and menu items are
 * enabled. The popup items click the matching toolbar buttons, so an action has one handler.
 * Filtering goes through a hook that another unit fills: the remembered criteria are copied into
 * the dialog, and copied back only when the filter was applied. The grid pointers start null, and
 * printing does nothing until one of them is set.
 */
#include "foundation/C_EntryGrid5.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "foundation/detail/EditBase.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/SiLang.h"
#include "vcl/StdCtrls.h"

// See C_EntryGrid2.cpp: links the unit that fills the hook below.
extern const bool C_FiltroGlobal2_Registrado;
// The address taken here makes an undefined reference to the dialog unit's constant, which pulls
// that unit out of a static library. Nothing reads the pointer, so the attribute is needed to stop
// the compiler from dropping it together with the reference.
__attribute__((used)) static const bool* const kUnidadeDoGancho = &C_FiltroGlobal2_Registrado;

namespace C_EntryGrid5 {

// A constant initializer, so it is in place before any start-up code of another unit runs; a
// registration made at that stage is not overwritten by this null.
TCriaFiltroGlobal2 CriaFiltroGlobal2 = nullptr;

// Reopening empties the target only if its own statement returns no rows, as that of
// Q_Criterio_Filtro2 does; rows added earlier live just in the update cache and go with the close.
// Source must already be open and must be a different dataset, since its rows would otherwise be
// lost before the loop. The source cursor is left at the end.
void CopiaCriterios(db::TDataSet& Source, db::TDataSet& Target) {
    Target.Close();
    Target.Open();
    // The source may stand on any row after use in a dialog, so the copy rewinds it first.
    Source.First();
    while (!Source.Eof()) {
        Target.Append();
        // The shorter of the two sets the limit: with 5 source fields and 6 target fields, indexes
        // 0 to 4 are copied and the sixth field keeps its initial value.
        int n = std::min(Source.FieldCount(), Target.FieldCount());
        for (int i = 0; i < n; ++i) Target.Fields(i).SetValue(Source.Fields(i).Value());
        Target.Post();
        Source.Next();
    }
}

}  // namespace C_EntryGrid5

// Components are created parent first, because each Make call needs its parent to exist, and
// events are bound once the objects they name are there. B_Novo gets no click handler in this
// constructor.
TF_EntryGrid5::TF_EntryGrid5(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetCaption("EntryGrid5");
    foundation_detail::FormLook(this);
    Template_Panel1 = Make<TPanel>(this, this, "Template_Panel1")
                          .Align(alTop).Height(41).Color(clWhite).Set(&TPanel::BevelOuter, bvNone);
    ToolBar1 = Make<TToolBar>(this, Template_Panel1, "ToolBar1")
                   .Align(alClient).Color(clWhite).Set(&TToolBar::ButtonHeight, 26).Set(&TToolBar::Flat, false);
    Template_Separator1 = Make<TToolButton>(this, ToolBar1, "Template_Separator1")
                              .Width(5).Set(&TToolButton::Style, tbsSeparator);
    B_Novo = Make<TSpeedButton>(this, ToolBar1, "B_Novo").Caption("&Novo").Hint("Cria um novo registro");
    B_Altera = Make<TSpeedButton>(this, ToolBar1, "B_Altera").Caption("&Altera").Hint("Altera o registro corrente");
    B_Exclui = Make<TSpeedButton>(this, ToolBar1, "B_Exclui").Caption("&Exclui").Hint("Exclui o registro corrente");
    Template_Separator2 = Make<TToolButton>(this, ToolBar1, "Template_Separator2")
                              .Width(8).Set(&TToolButton::Style, tbsDivider);
    B_Localiza = Make<TSpeedButton>(this, ToolBar1, "B_Localiza").Caption("&Localiza").Hint("Localiza um registro");
    B_Pesquisa_Principal = Make<TSpeedButton>(this, ToolBar1, "B_Pesquisa_Principal").Caption("&Pesquisa").Visible(false);
    B_Filtro = Make<TSpeedButton>(this, ToolBar1, "B_Filtro").Caption("&Filtro").Hint("Filtra os dados");
    B_Print = Make<TSpeedButton>(this, ToolBar1, "B_Print").Caption("&Imprime").Hint("Imprime relatório de conferência");
    Template_Separator3 = Make<TToolButton>(this, ToolBar1, "Template_Separator3")
                              .Width(8).Set(&TToolButton::Style, tbsDivider);
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair").Caption("&Sair").Hint("Fechar a janela");
    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Novo1 = Make<TMenuItem>(this, PopupMenu1, "Novo1").Caption("&Novo").ShortCut("Ins");
    Altera1 = Make<TMenuItem>(this, PopupMenu1, "Altera1").Caption("&Altera").ShortCut("Alt+Enter");
    Exclui1 = Make<TMenuItem>(this, PopupMenu1, "Exclui1").Caption("&Exclui").ShortCut("Ctrl+Del");
    N1 = Make<TMenuItem>(this, PopupMenu1, "N1").Caption("-");
    Filtro1 = Make<TMenuItem>(this, PopupMenu1, "Filtro1").Caption("&Filtro").ShortCut("Ctrl+F");
    Imprime1 = Make<TMenuItem>(this, PopupMenu1, "Imprime1").Caption("&Imprime").ShortCut("Ctrl+P");
    N2 = Make<TMenuItem>(this, PopupMenu1, "N2").Caption("-");
    Sair1 = Make<TMenuItem>(this, PopupMenu1, "Sair1").Caption("&Sair").ShortCut("Alt+F4");
    PopupMenu = PopupMenu1;
    MainTable = Make<db::TQuery>(this, "MainTable")
                    .With([](db::TQuery& q) {
                        q.SetDatabaseName("Data_Base");
                        // Edits stay in the query's cache until they are applied; the statements
                        // for that belong to UPD_MainTable, which is created empty here.
                        q.SetCachedUpdates(true);
                    });
    UPD_MainTable = Make<db::TUpdateSQL>(this, "UPD_MainTable");
    DS_MainTable = Make<db::TDataSource>(this, "DS_MainTable");
    Q_Criterio_Filtro2 = Make<db::TQuery>(this, "Q_Criterio_Filtro2").With([](db::TQuery& q) {
        q.SetDatabaseName("Data_base");
        q.SetCachedUpdates(true);
        // This statement only defines a table layout: five text columns of widths 2, 30, 15, 40
        // and 40, fixed by RPAD. The condition 1 = 0 keeps the DUAL row out, so opening it gives
        // an empty set to which criteria rows can be appended.
        q.SQL().Add("SELECT RPAD(' ', 2) CONECTOR,");
        q.SQL().Add("       RPAD(' ', 30) CAMPO,");
        q.SQL().Add("       RPAD(' ', 15) OPERADOR,");
        q.SQL().Add("       RPAD(' ', 40) VALOR1,");
        q.SQL().Add("       RPAD(' ', 40) VALOR2");
        q.SQL().Add("FROM DUAL");
        q.SQL().Add("where 1 = 0");
    });
    Upd_Criterio = Make<db::TUpdateSQL>(this, "Upd_Criterio").With([](db::TUpdateSQL& u) {
        // The criteria rows have no database table behind them, so the three statements hold
        // nothing but an SQL comment. They are there to make the query editable; this unit does
        // not apply the cached rows.
        u.ModifySQL().Add("/* inserido para permitir alterar */");
        u.InsertSQL().Add("/* inserido para permitir inserir */");
        u.DeleteSQL().Add("/* inserido para permitir excluir */");
    });
    siLang_F_EntryGrid5 = Make<TsiLang>(this, "siLang_F_EntryGrid5").With([](TsiLang& l) {
        l.AddString("IDS_0", {"Listagem ", "Listado", "Report"});
    });
    for (TSpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Localiza, B_Pesquisa_Principal, B_Filtro, B_Print, B_Sair}) {
        b->Width = 65;
        b->Height = 26;
        b->Layout = blGlyphTop;
        foundation_detail::ToolButtonLook(b);
    }

    MainTable->SetUpdateObject(UPD_MainTable);
    DS_MainTable->SetDataSet(MainTable);
    Q_Criterio_Filtro2->SetUpdateObject(Upd_Criterio);
    // These are the moments when the query can change between empty and filled, which decides the
    // state of the buttons.
    MainTable->AfterOpen = rtl::Bind(this, &TF_EntryGrid5::MainTableAfterOpen);
    MainTable->AfterPost = rtl::Bind(this, &TF_EntryGrid5::MainTableAfterPost);
    MainTable->AfterDelete = rtl::Bind(this, &TF_EntryGrid5::MainTableAfterDelete);
    B_Altera->OnClick = rtl::Bind(this, &TF_EntryGrid5::B_AlteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &TF_EntryGrid5::B_ExcluiClick);
    B_Localiza->OnClick = rtl::Bind(this, &TF_EntryGrid5::B_LocalizaClick);
    B_Filtro->OnClick = rtl::Bind(this, &TF_EntryGrid5::B_FiltroClick);
    B_Print->OnClick = rtl::Bind(this, &TF_EntryGrid5::B_PrintClick);
    B_Sair->OnClick = rtl::Bind(this, &TF_EntryGrid5::B_SairClick);
    Novo1->OnClick = rtl::Bind(this, &TF_EntryGrid5::Novo1Click);
    Altera1->OnClick = rtl::Bind(this, &TF_EntryGrid5::Altera1Click);
    Exclui1->OnClick = rtl::Bind(this, &TF_EntryGrid5::Exclui1Click);
    Filtro1->OnClick = rtl::Bind(this, &TF_EntryGrid5::Filtro1Click);
    Imprime1->OnClick = rtl::Bind(this, &TF_EntryGrid5::Imprime1Click);
    Sair1->OnClick = rtl::Bind(this, &TF_EntryGrid5::Sair1Click);
    OnCreate = rtl::Bind(this, &TF_EntryGrid5::FormCreate);
    OnShow = rtl::Bind(this, &TF_EntryGrid5::FormShow);
    OnClose = rtl::Bind(this, &TF_EntryGrid5::FormClose);
    OnDestroy = rtl::Bind(this, &TF_EntryGrid5::FormDestroy);
    OnKeyPress = rtl::Bind(this, &TF_EntryGrid5::FormKeyPress);
}

// From the first browse screen on, the module writes audit entries.
void TF_EntryGrid5::FormCreate(rtl::TObject*) { U_KORVA::LogAuditoriaHabilitado = true; }

// The order matters: the rights must be stored before MainTable opens, because opening fires
// MainTableAfterOpen, which already reads them to set the buttons.
void TF_EntryGrid5::FormShow(rtl::TObject*) {
    foundation_detail::LembraFormAtual(this);
    // Opened here so that B_FiltroClick finds an open dataset to copy from; FormClose ends its
    // life.
    Q_Criterio_Filtro2->Open();
    // Lets the window paint before the main query runs, which may take a while.
    vcl::Application->ProcessMessages();
    auto d = foundation_detail::LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    MainTable->Open();
    // Needed when MainTable was already open: Open then does nothing and fires no event, and the
    // buttons would not reflect the rights just read.
    Ativa_Desativa_Botoes();
}

// Sets the buttons from rights and rows, then copies the result to the menu. An open query without
// rows and with insert allowed leaves Novo enabled and Altera, Exclui and Print disabled; with
// rows but NO_Delete set, Exclui stays disabled.
void TF_EntryGrid5::Ativa_Desativa_Botoes() {
    auto set = [](vcl::TSpeedButton* b, bool v) {
        // A hidden button keeps the enabled state it had, and its menu item below takes over that
        // same state.
        if (b->Visible()) b->SetEnabled(v);
    };
    set(B_Novo, !NO_Insert);
    // Active is tested first so that a closed query counts as having no rows and IsEmpty is not
    // asked of it.
    bool linhas = MainTable->Active() && !MainTable->IsEmpty();
    set(B_Altera, linhas);
    set(B_Print, linhas);
    set(B_Exclui, linhas && !NO_Delete);
    // The items carry shortcuts such as Ins and Ctrl+Del, so they must follow the buttons or a
    // disabled action could still be started from the keyboard.
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    Imprime1->SetEnabled(B_Print->Enabled());
}

void TF_EntryGrid5::MainTableAfterOpen(db::TDataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterPost(db::TDataSet&) { Ativa_Desativa_Botoes(); }
void TF_EntryGrid5::MainTableAfterDelete(db::TDataSet&) { Ativa_Desativa_Botoes(); }

// The remembered criteria last until the screen closes.
void TF_EntryGrid5::FormClose(rtl::TObject*, vcl::TCloseAction&) { Q_Criterio_Filtro2->Close(); }

// Undoes FormShow: the query is closed and the form is no longer remembered as the current one.
void TF_EntryGrid5::FormDestroy(rtl::TObject*) {
    MainTable->Close();
    foundation_detail::EsqueceFormAtual(this);
}

void TF_EntryGrid5::FormKeyPress(rtl::TObject*, char32_t& Key) { foundation_detail::EnterAsTab(this, Key, {}); }

// Edit and delete do nothing here. A screen that puts its own handler on the button's OnClick also
// covers the menu item, which goes through the button.
void TF_EntryGrid5::B_AlteraClick(rtl::TObject*) {}
void TF_EntryGrid5::B_ExcluiClick(rtl::TObject*) {}

// Needs Q_Criterio_Filtro2 open, as FormShow leaves it. The dialog starts from the remembered
// criteria and works directly on MainTable. The unique_ptr releases it on every way out, including
// an exception.
void TF_EntryGrid5::B_FiltroClick(rtl::TObject*) {
    if (!C_EntryGrid5::CriaFiltroGlobal2) return;
    std::unique_ptr<C_EntryGrid5::TDialogoCriterios> dialogo = C_EntryGrid5::CriaFiltroGlobal2(*this);
    if (!dialogo) return;
    C_EntryGrid5::CopiaCriterios(*Q_Criterio_Filtro2, dialogo->Criterios());
    dialogo->Filtro(MainTable);
    // After a cancelled dialog the earlier criteria stay remembered.
    if (dialogo->OK()) C_EntryGrid5::CopiaCriterios(dialogo->Criterios(), *Q_Criterio_Filtro2);
}

// Passes one grid and null for the other two, in the order Grid, cxGridTV, cxGridBandTV: if both
// views are set and Grid is null, the report gets cxGridTV alone.
void TF_EntryGrid5::B_PrintClick(rtl::TObject*) {
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    if (C_EntryGrid2::ImprimeListagem)
        C_EntryGrid2::ImprimeListagem(Grid, Grid ? nullptr : cxGridTV, Grid || cxGridTV ? nullptr : cxGridBandTV,
                                      siLang_F_EntryGrid5->GetTextOrDefault("IDS_0") + Caption(), false);
}

// Performs no search; it only takes the focus off the current control, which completes a pending
// edit there.
void TF_EntryGrid5::B_LocalizaClick(rtl::TObject*) { SetActiveControl(nullptr); }
void TF_EntryGrid5::B_SairClick(rtl::TObject*) { Close(); }
void TF_EntryGrid5::Novo1Click(rtl::TObject*) { B_Novo->Click(); }
void TF_EntryGrid5::Altera1Click(rtl::TObject*) { B_Altera->Click(); }
void TF_EntryGrid5::Exclui1Click(rtl::TObject*) { B_Exclui->Click(); }
void TF_EntryGrid5::Filtro1Click(rtl::TObject*) { B_Filtro->Click(); }
void TF_EntryGrid5::Imprime1Click(rtl::TObject*) { B_Print->Click(); }
void TF_EntryGrid5::Sair1Click(rtl::TObject*) { B_Sair->Click(); }

// Not bound in the constructor because the grid is not created here; a screen connects it to the
// title click of its own grid.
void TF_EntryGrid5::CliqueTitulo(vcl::TColumn* Column) {
    using foundation_detail::Ordenacao;
    foundation_detail::OrdenaColuna(Column, true, {foundation_detail::Corte::Linhas, false, Ordenacao::SemWhere});
}
