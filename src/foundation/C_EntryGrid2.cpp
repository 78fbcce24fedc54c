#include "foundation/C_EntryGrid2.h"

#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/BaseForms.h"
#include "foundation/detail/EditBase.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

// The filter dialog and the list report fill the hooks below from their own
// units; naming their markers here makes every module that links this base
// link them too, so the hooks are never left empty by the linker.
extern const bool C_FiltroGlobal_Registrado;
extern const bool U_Listagem5_Registrado;
__attribute__((used)) static const bool* const kUnidadesDosGanchos[] = {&C_FiltroGlobal_Registrado,
                                                                   &U_Listagem5_Registrado};

namespace C_EntryGrid2 {

TExecutaFiltroGlobal ExecutaFiltroGlobal = nullptr;
TImprimeListagem ImprimeListagem = nullptr;

namespace {
// The next filter run starts from the ordering of the last title click.
// The query is taken before the click reopens it: reopening rebuilds a
// grid's default columns, so the clicked column is gone afterwards.
void Ordena(vcl::TColumn* Column, bool alterna) {
    db::TQuery* q = foundation_detail::QueryOfField(Column);
    std::string coluna = foundation_detail::OrdenaColuna(Column, false, {foundation_detail::Corte::Marcador, alterna});
    auto* form = q ? dynamic_cast<TF_EntryGrid2*>(q->Owner()) : nullptr;
    if (form && !coluna.empty() && form->MainTableFiltro == q) form->ULTIMO_ORDER_BY_Filtro = coluna;
}
}  // namespace

void OrdenaPorColuna(vcl::TDBGrid*, vcl::TColumn* Column) {
    Ordena(Column, false);
}

}  // namespace C_EntryGrid2

TF_EntryGrid2::TF_EntryGrid2(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetCaption("F_EntryGrid2");
    KeyPreview = true;
    Scaled = false;
    foundation_detail::FormLook(this);
    foundation_detail::ToolStrip(this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    B_Novo = Make<TSpeedButton>(this, ToolBar1, "B_Novo").Caption("&Novo").Size(67, 26).Hint("Cria um novo registro");
    B_Altera = Make<TSpeedButton>(this, ToolBar1, "B_Altera").Caption("&Altera").Size(67, 26).Hint("Altera o registro corrente");
    B_Exclui = Make<TSpeedButton>(this, ToolBar1, "B_Exclui").Caption("&Exclui").Size(67, 26).Hint("Exclui o registro corrente");
    ToolButton1 = Make<TToolButton>(this, ToolBar1, "ToolButton1").Width(8).Set(&TToolButton::Style, tbsDivider);
    B_Filtro = Make<TSpeedButton>(this, ToolBar1, "B_Filtro").Caption("&Filtro").Size(67, 26).Hint("Filtra os dados");
    B_Print = Make<TSpeedButton>(this, ToolBar1, "B_Print")
                  .Caption("&Imprime").Size(67, 26).Hint("Imprime relatório de conferência").Enabled(false);
    ToolButton2 = Make<TToolButton>(this, ToolBar1, "ToolButton2").Width(8).Set(&TToolButton::Style, tbsDivider);
    B_Sair = Make<TSpeedButton>(this, ToolBar1, "B_Sair").Caption("&Sair").Size(67, 26).Hint("Fechar a tela");
    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Novo1 = Make<TMenuItem>(this, PopupMenu1, "Novo1").Caption("&Novo").ShortCut("Ins");
    Altera1 = Make<TMenuItem>(this, PopupMenu1, "Altera1").Caption("&Altera").ShortCut("Alt+Enter");
    Exclui1 = Make<TMenuItem>(this, PopupMenu1, "Exclui1").Caption("&Exclui").ShortCut("Ctrl+Del");
    N1 = Make<TMenuItem>(this, PopupMenu1, "N1").Caption("-");
    Filtro1 = Make<TMenuItem>(this, PopupMenu1, "Filtro1").Caption("&Filtro").ShortCut("Ctrl+F");
    Imprime1 = Make<TMenuItem>(this, PopupMenu1, "Imprime1").Caption("&Imprime").ShortCut("Ctrl+P");
    N2 = Make<TMenuItem>(this, PopupMenu1, "N2").Caption("-");
    Sair1 = Make<TMenuItem>(this, PopupMenu1, "Sair1").Caption("&Sair").ShortCut("Alt+F4");
    N3 = Make<TMenuItem>(this, PopupMenu1, "N3").Caption("-");
    Permisses1 = Make<TMenuItem>(this, PopupMenu1, "Permisses1").Caption("Permissões");
    PopupMenu = PopupMenu1;
    for (TSpeedButton* b : {B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print, B_Sair}) foundation_detail::ToolButtonLook(b);

    B_Altera->OnClick = rtl::Bind(this, &TF_EntryGrid2::B_AlteraClick);
    B_Exclui->OnClick = rtl::Bind(this, &TF_EntryGrid2::B_ExcluiClick);
    B_Filtro->OnClick = rtl::Bind(this, &TF_EntryGrid2::B_FiltroClick);
    B_Print->OnClick = rtl::Bind(this, &TF_EntryGrid2::B_PrintClick);
    B_Sair->OnClick = rtl::Bind(this, &TF_EntryGrid2::B_SairClick);
    Novo1->OnClick = rtl::Bind(this, &TF_EntryGrid2::Novo1Click);
    Altera1->OnClick = rtl::Bind(this, &TF_EntryGrid2::Altera1Click);
    Exclui1->OnClick = rtl::Bind(this, &TF_EntryGrid2::Exclui1Click);
    Filtro1->OnClick = rtl::Bind(this, &TF_EntryGrid2::Filtro1Click);
    Imprime1->OnClick = rtl::Bind(this, &TF_EntryGrid2::Imprime1Click);
    Sair1->OnClick = rtl::Bind(this, &TF_EntryGrid2::Sair1Click);
    OnCreate = rtl::Bind(this, &TF_EntryGrid2::FormCreate);
    OnShow = rtl::Bind(this, &TF_EntryGrid2::FormShow);
    OnDestroy = rtl::Bind(this, &TF_EntryGrid2::FormDestroy);
    OnKeyPress = rtl::Bind(this, &TF_EntryGrid2::FormKeyPress);
}

void TF_EntryGrid2::SetMaintableFiltro(db::TQuery* Query) { MainTableFiltro = Query; }

// From the first browse screen on, the module writes audit entries.
void TF_EntryGrid2::FormCreate(rtl::TObject*) { U_KORVA::LogAuditoriaHabilitado = true; }

void TF_EntryGrid2::FormShow(rtl::TObject*) {
    if (!MainTableFiltro) MainTableFiltro = MainTable;
    if (MainTableFiltro) SQL_INICIAL_Filtro = MainTableFiltro->SQL().Text();
    vcl::Application->ProcessMessages();
    auto d = foundation_detail::LeDireitos();
    NO_Insert = d.NO_Insert;
    NO_Update = d.NO_Update;
    NO_Delete = d.NO_Delete;
    B_Novo->SetEnabled(!NO_Insert);
    B_Altera->SetCaption(NO_Update ? "&Visualiza" : "&Altera");
    B_Exclui->SetEnabled(!NO_Delete);
    Novo1->SetEnabled(B_Novo->Enabled());
    Altera1->SetEnabled(B_Altera->Enabled());
    Exclui1->SetEnabled(B_Exclui->Enabled());
    if (MainTable) MainTable->Open();
}

void TF_EntryGrid2::FormDestroy(rtl::TObject*) {
    if (MainTable) MainTable->Close();
}

void TF_EntryGrid2::FormKeyPress(rtl::TObject*, char32_t& Key) {
    foundation_detail::EnterAsTab(this, Key, {.Grid = false});
}

void TF_EntryGrid2::B_AlteraClick(rtl::TObject*) {}
void TF_EntryGrid2::B_ExcluiClick(rtl::TObject*) {}

void TF_EntryGrid2::B_FiltroClick(rtl::TObject*) {
    if (!C_EntryGrid2::ExecutaFiltroGlobal || !MainTableFiltro) return;
    const std::string atual = MainTableFiltro->SQL().Text();
    C_EntryGrid2::TResultadoFiltro r = C_EntryGrid2::ExecutaFiltroGlobal(
        {SQL_INICIAL_Filtro, ULTIMO_CRITERIO_Filtro, ULTIMA_CONDICAO_EXTRA, ULTIMO_ORDER_BY_Filtro}, MainTableFiltro);
    if (rtl::SameText(r.ResultCommand, atual)) return;
    ULTIMO_CRITERIO_Filtro = r.Criterio;
    ULTIMO_ORDER_BY_Filtro = r.OrderBy;
    struct CursorBack {
        ~CursorBack() { vcl::Screen->SetCursor(vcl::crDefault); }
    } cursorBack;
    vcl::Screen->SetCursor(vcl::crHourGlass);
    MainTableFiltro->Close();
    MainTableFiltro->SQL().SetText(r.ResultCommand);
    for (const auto& p : r.Parametros) {
        db::TParam& param = MainTableFiltro->ParamByName(p.Nome);
        param.DataType = p.Tipo;
        param.SetValue(p.Valor);
    }
    MainTableFiltro->Open();
}

void TF_EntryGrid2::B_PrintClick(rtl::TObject*) {
    if (!Grid && !cxGridTV && !cxGridBandTV) return;
    if (C_EntryGrid2::ImprimeListagem)
        C_EntryGrid2::ImprimeListagem(Grid, Grid ? nullptr : cxGridTV, Grid || cxGridTV ? nullptr : cxGridBandTV,
                                      "Listagem " + Caption(), Grid != nullptr);
}

void TF_EntryGrid2::B_SairClick(rtl::TObject*) { Close(); }
void TF_EntryGrid2::Novo1Click(rtl::TObject*) { B_Novo->Click(); }
void TF_EntryGrid2::Altera1Click(rtl::TObject*) { B_Altera->Click(); }
void TF_EntryGrid2::Exclui1Click(rtl::TObject*) { B_Exclui->Click(); }
void TF_EntryGrid2::Filtro1Click(rtl::TObject*) { B_Filtro->Click(); }
void TF_EntryGrid2::Imprime1Click(rtl::TObject*) { B_Print->Click(); }
void TF_EntryGrid2::Sair1Click(rtl::TObject*) { B_Sair->Click(); }

void TF_EntryGrid2::OnCliqueTitulo(vcl::TColumn* Column) {
    C_EntryGrid2::Ordena(Column, true);
}
