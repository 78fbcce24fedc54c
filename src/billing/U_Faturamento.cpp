// The billing workspace's frame: its controls, datasets, start-up and
// shutdown, the company and billing-date panel, tabs, keys, menu and the
// selection buttons of its grids.
#include "billing/U_Faturamento.h"

#include "billing/U_Faturamento_Impressao_Parametros.h"
#include "billing/U_nota_faturada.h"

#include <algorithm>
#include <iterator>
#include <tuple>

#include "db/DataSource.h"
#include "db/MemTable.h"
#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Figuras.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/GridCommon.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;

TF_Faturamento* F_Faturamento = nullptr;

namespace {

// The colour of the "Aptos a Faturar" box and of its loading lists.
constexpr vcl::TColor kAzulAptos = 0xFF9E3E;  // RGB 62, 158, 255

// The text and look of the small mark buttons over the grids.
vcl::TSpeedButton* BotaoMarca(rtl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* hint,
                              int left, vcl::TPicture glifo) {
    auto* b = Make<vcl::TSpeedButton>(owner, parent, name).Hint(hint).ShowHint(true).Bounds(left, 2, 23, 22).Get();
    b->Glyph = std::move(glifo);
    return b;
}

vcl::TcxGridDBColumn* Coluna(rtl::TComponent* owner, vcl::TcxGridDBTableView* view, const std::string& name,
                             const char* caption, const char* field, int width = 80) {
    auto* c = Make<vcl::TcxGridDBColumn>(owner, view, name)
                  .Set(&vcl::TcxGridColumn::Caption, std::string(caption))
                  .Set(&vcl::TcxGridColumn::Width, width)
                  .Get();
    c->DataBinding.FieldName = field;
    return c;
}

// A check column of 0/1 marks, posted at once.
vcl::TcxGridDBColumn* ColunaMarca(rtl::TComponent* owner, vcl::TcxGridDBTableView* view, const std::string& name,
                                  const char* field) {
    vcl::TcxGridDBColumn* c = Coluna(owner, view, name, "", field, 24);
    auto& p = c->SetPropertiesClass<vcl::TcxCheckBoxProperties>();
    p.ValueChecked = 1;
    p.ValueUnchecked = 0;
    p.ImmediatePost = true;
    return c;
}

vcl::TcxCheckBox* Situacao(rtl::TComponent* owner, vcl::TWinControl* parent, const char* name, const char* caption,
                           int left, vcl::TColor cor, bool marcado = false) {
    auto* cb = Make<vcl::TcxCheckBox>(owner, parent, name)
                   .Caption(caption)
                   .Bounds(left, 4, 130, 21)
                   .FontStyle({vcl::fsBold})
                   .FontColor(cor)
                   .Get();
    cb->Properties.Caption = caption;
    cb->SetChecked(marcado);
    return cb;
}

void Periodos(vcl::TComboBox* c) {
    for (const char* p : {"Hoje", "Ontem", "Esta Semana", "Semana Passada", "Este Mês", "Mês Passado",
                          "Periodo Personalizado"})
        c->Items.Add(p);
    c->Style = vcl::csDropDownList;
    c->SetItemIndex(0);
}

// Glyphs of the selection buttons, 16x16 PNGs (a ticked box, an empty box, a
// half-filled box); the pending bank slips' mark is the shared one.
constexpr uint8_t kSelecionarTodos[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x03, 0x00, 0x00, 0x00, 0x28, 0x2D, 0x0F,
    0x53, 0x00, 0x00, 0x00, 0x0C, 0x50, 0x4C, 0x54, 0x45, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF,
    0xFF, 0xFF, 0x00, 0x80, 0x00, 0x76, 0xD9, 0x2F, 0x9E, 0x00, 0x00, 0x00, 0x04, 0x74, 0x52, 0x4E,
    0x53, 0x00, 0xFF, 0xFF, 0xFF, 0xB3, 0x2D, 0x40, 0x88, 0x00, 0x00, 0x00, 0x36, 0x49, 0x44, 0x41,
    0x54, 0x78, 0xDA, 0x63, 0x60, 0x20, 0x02, 0x30, 0x22, 0x01, 0x88, 0x00, 0x13, 0x1C, 0xA0, 0x09,
    0x30, 0xA3, 0x09, 0x30, 0xA3, 0x09, 0x00, 0xF9, 0x70, 0x01, 0x66, 0x28, 0x1F, 0x21, 0xC0, 0x0C,
    0xE1, 0x23, 0xB4, 0x30, 0x43, 0xF8, 0x48, 0x66, 0x30, 0x63, 0xB5, 0x16, 0xB7, 0x00, 0xBA, 0xD3,
    0x09, 0x00, 0x00, 0x8B, 0x74, 0x01, 0x05, 0x38, 0x1E, 0x41, 0x05, 0x00, 0x00, 0x00, 0x00, 0x49,
    0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};
constexpr uint8_t kDesmarcarTodos[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x03, 0x00, 0x00, 0x00, 0x28, 0x2D, 0x0F,
    0x53, 0x00, 0x00, 0x00, 0x0C, 0x50, 0x4C, 0x54, 0x45, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF,
    0xFF, 0xFF, 0x00, 0x80, 0x00, 0x76, 0xD9, 0x2F, 0x9E, 0x00, 0x00, 0x00, 0x04, 0x74, 0x52, 0x4E,
    0x53, 0x00, 0xFF, 0xFF, 0xFF, 0xB3, 0x2D, 0x40, 0x88, 0x00, 0x00, 0x00, 0x19, 0x49, 0x44, 0x41,
    0x54, 0x78, 0xDA, 0x63, 0x60, 0x20, 0x02, 0x30, 0x22, 0x01, 0x88, 0x00, 0x13, 0x1C, 0x0C, 0x76,
    0x01, 0x74, 0xA7, 0x13, 0x00, 0x00, 0x82, 0xB0, 0x00, 0xF5, 0x44, 0x9A, 0x82, 0x18, 0x00, 0x00,
    0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};
constexpr uint8_t kInverterSelecao[] = {
    0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x03, 0x00, 0x00, 0x00, 0x28, 0x2D, 0x0F,
    0x53, 0x00, 0x00, 0x00, 0x0C, 0x50, 0x4C, 0x54, 0x45, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF,
    0xFF, 0xFF, 0x00, 0x80, 0x00, 0x76, 0xD9, 0x2F, 0x9E, 0x00, 0x00, 0x00, 0x04, 0x74, 0x52, 0x4E,
    0x53, 0x00, 0xFF, 0xFF, 0xFF, 0xB3, 0x2D, 0x40, 0x88, 0x00, 0x00, 0x00, 0x2E, 0x49, 0x44, 0x41,
    0x54, 0x78, 0xDA, 0x8D, 0xCE, 0xB1, 0x0D, 0xC0, 0x20, 0x00, 0xC0, 0x30, 0x48, 0xFF, 0xFF, 0x99,
    0x01, 0x09, 0x55, 0x5E, 0x20, 0xA3, 0xA7, 0x8C, 0xF1, 0xD0, 0xFC, 0xB5, 0xE1, 0x3B, 0x09, 0x01,
    0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0xAE, 0x5F, 0x5A, 0xA5, 0xB5, 0x01, 0x2C, 0xFA,
    0x99, 0xA8, 0x5A, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82,
};

template <size_t N>
vcl::TPicture Figura(const uint8_t (&png)[N]) {
    vcl::TPicture p;
    p.Data.assign(png, png + N);
    p.Width = 16;
    p.Height = 16;
    return p;
}

}  // namespace

TF_Faturamento::TF_Faturamento(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento");
    SetCaption("Faturamento de Saída");
    BorderIcons = {biSystemMenu, biMinimize, biMaximize};
    ClientWidth = 1016;
    ClientHeight = 640;
    Width = 1024;
    Height = 680;
    SetWindowState(wsMaximized);
    ClearOnFree(F_Faturamento);

    ImageList1 = Make<TImageList>(this, "ImageList1");
    ImageList1->Add(foundation_detail::FiguraAlertaBoletos());

    // The tool strip: exit (from the base), search and the buttons other
    // actions show when they apply.
    B_Localiza = Make<TSpeedButton>(this, ToolBar1, "B_Localiza")
                     .Caption("&Localiza")
                     .Hint("Localizar Romaneio")
                     .ShowHint(true)
                     .Tag(1)
                     .Size(80, 26)
                     .Set(&TSpeedButton::Flat, true)
                     .FontStyle({fsBold})
                     .FontColor(clNavy);
    b_ordem_entrega = Make<TSpeedButton>(this, ToolBar1, "b_ordem_entrega")
                          .Caption("&Ordem Entrega")
                          .Hint("Imprime Ordem de Entrega")
                          .ShowHint(true)
                          .Tag(2)
                          .Size(100, 26)
                          .Set(&TSpeedButton::Flat, true)
                          .FontStyle({fsBold})
                          .FontColor(clNavy);
    SpeedButton2 = Make<TSpeedButton>(this, ToolBar1, "SpeedButton2")
                       .Caption("Seleciona &Todos")
                       .Tag(3)
                       .Size(100, 26)
                       .Visible(false)
                       .Set(&TSpeedButton::Flat, true)
                       .FontStyle({fsBold})
                       .FontColor(clNavy);
    b_frete = Make<TSpeedButton>(this, ToolBar1, "b_frete")
                  .Caption("Fre&te")
                  .Hint("Incluir Frete")
                  .ShowHint(true)
                  .Tag(4)
                  .Size(80, 26)
                  .Visible(false)
                  .Set(&TSpeedButton::Flat, true)
                  .FontStyle({fsBold})
                  .FontColor(clNavy);
    b_distribuir = Make<TSpeedButton>(this, ToolBar1, "b_distribuir")
                       .Caption("Dis&tribuir")
                       .Hint("Distribuir Pedidos")
                       .ShowHint(true)
                       .Tag(5)
                       .Size(80, 26)
                       .Visible(false)
                       .Set(&TSpeedButton::Flat, true)
                       .FontStyle({fsBold})
                       .FontColor(clNavy);
    B_Sair->Hint = "Fechar a tela";
    B_Sair->Tag = 6;

    CriaDataSets();
    CriaMemoria();
    CriaTopo();
    CriaPainel();

    pgcPrincipal = Make<TPageControl>(this, this, "pgcPrincipal").Align(alClient);
    tbsExpedicao = Make<TTabSheet>(this, pgcPrincipal, "tbsExpedicao").Caption(" Expedição ");
    tbsRomaneio = Make<TTabSheet>(this, pgcPrincipal, "tbsRomaneio").Caption(" Romaneio ");
    tbsFaturamento = Make<TTabSheet>(this, pgcPrincipal, "tbsFaturamento").Caption(" Faturamento ");
    tbsMDFe = Make<TTabSheet>(this, pgcPrincipal, "tbsMDFe").Caption(" MDFe ");
    tbsConsulta = Make<TTabSheet>(this, pgcPrincipal, "tbsConsulta").Caption("Consulta");
    CriaExpedicao();
    CriaRomaneio();
    CriaFaturamento();
    CriaMDFe();
    CriaConsulta();
    CriaMontagemRomaneio();
    CriaVerificacoes();

    // The menu, after the base's "Sair".
    auto item = [this](const char* name, const char* caption, const char* atalho = "") {
        return Make<TMenuItem>(this, PopupMenu3, name).Caption(caption).ShortCut(atalho).Get();
    };
    Faturar1 = item("Faturar1", "&Faturar", "Ctrl+F");
    Pedido1 = item("Pedido1", "&Pedidos");
    item("N1", "-");
    eDoc1 = item("eDoc1", "e&Doc", "Ctrl+D");
    item("N2", "-");
    Fechamento1 = item("Fechamento1", "F&echamento", "Ctrl+E");
    // Hidden for good: its shortcut is the freight action's only way in.
    Frete1 = item("Frete1", "Fre&te", "Ctrl+T");
    Frete1->SetVisible(false);
    item("N3", "-");
    ExecutaConsulta1 = item("ExecutaConsulta1", "Executa Consulta");
    item("N4", "-");
    PopupMenu3->Items()->Remove(Sair1);  // the base's "Sair" closes the menu
    PopupMenu3->Items()->Add(Sair1);
    CriaFechamento();
    CriaFaturar();
    CriaFaturarBotao();
    CriaLancadores();
    CriaExportaConsulta();

    Timer1 = Make<TTimer>(this, "Timer1").With([](TTimer& t) {
        t.SetEnabled(false);
        t.SetInterval(60000);
    });
    TMR_Painel = Make<TTimer>(this, "TMR_Painel").With([](TTimer& t) { t.SetEnabled(false); });

    // Event bindings.
    OnCreate = rtl::Bind(this, &TF_Faturamento::FormCreate);
    OnShow = rtl::Bind(this, &TF_Faturamento::FormShow);
    OnDestroy = rtl::Bind(this, &TF_Faturamento::FormDestroy);
    OnKeyDown = rtl::Bind(this, &TF_Faturamento::FormKeyDown);
    OnResize = rtl::Bind(this, &TF_Faturamento::FormResize);
    B_Localiza->OnClick = rtl::Bind(this, &TF_Faturamento::b_executaClick);
    combo_empresas->OnCloseUp = rtl::Bind(this, &TF_Faturamento::combo_empresasCloseUp);
    Q_Empresa->AfterScroll = rtl::Bind(this, &TF_Faturamento::Q_EmpresaAfterScroll);
    Q_ControleDataFaturamento->BeforeOpen = rtl::Bind(this, &TF_Faturamento::Q_ControleDataFaturamentoBeforeOpen);
    btn_abrir->OnClick = rtl::Bind(this, &TF_Faturamento::btn_abrirClick);
    btn_Fechar->OnClick = rtl::Bind(this, &TF_Faturamento::btn_FecharClick);
    btnAtualizar->OnClick = rtl::Bind(this, &TF_Faturamento::btnAtualizarClick);
    DedureDateTimeEdit3_new->Properties.OnChange =
        rtl::Bind(this, &TF_Faturamento::DedureDateTimeEdit3_newPropertiesChange);
    DedureDateTimeEdit3_new->OnExit = rtl::Bind(this, &TF_Faturamento::DedureDateTimeEdit3_newExit);
    pgcPrincipal->OnChange = rtl::Bind(this, &TF_Faturamento::pgcPrincipalChange);
    Faturar1->OnClick = rtl::Bind(this, &TF_Faturamento::Faturar1Click);
    Pedido1->OnClick = rtl::Bind(this, &TF_Faturamento::Pedido1Click);
    eDoc1->OnClick = rtl::Bind(this, &TF_Faturamento::eDoc1Click);
    Fechamento1->OnClick = rtl::Bind(this, &TF_Faturamento::Fechamento1Click);
    Frete1->OnClick = rtl::Bind(this, &TF_Faturamento::Frete1Click);
    ExecutaConsulta1->OnClick = rtl::Bind(this, &TF_Faturamento::ExecutaConsulta1Click);
    SpeedButton4->OnClick = rtl::Bind(this, &TF_Faturamento::SpeedButton4Click);
    SpeedButton5->OnClick = rtl::Bind(this, &TF_Faturamento::SpeedButton5Click);
    SpeedButton6->OnClick = rtl::Bind(this, &TF_Faturamento::SpeedButton6Click);
    SpeedButton3->OnClick = rtl::Bind(this, &TF_Faturamento::SpeedButton3Click);
    SpeedButton7->OnClick = rtl::Bind(this, &TF_Faturamento::SpeedButton7Click);
    SpeedButton8->OnClick = rtl::Bind(this, &TF_Faturamento::SpeedButton8Click);
    b_SelecionarTodos->OnClick = rtl::Bind(this, &TF_Faturamento::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = rtl::Bind(this, &TF_Faturamento::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = rtl::Bind(this, &TF_Faturamento::b_InverterSelecaoClick);
    SpeedButton11->OnClick = rtl::Bind(this, &TF_Faturamento::SpeedButton11Click);
    SpeedButton10->OnClick = rtl::Bind(this, &TF_Faturamento::SpeedButton10Click);
    SpeedButton9->OnClick = rtl::Bind(this, &TF_Faturamento::SpeedButton9Click);
    btnSelecionarTodosConsulta->OnClick = rtl::Bind(this, &TF_Faturamento::btnSelecionarTodosConsultaClick);
    btnDesmarcarTodosConsulta->OnClick = rtl::Bind(this, &TF_Faturamento::btnDesmarcarTodosConsultaClick);
    btnInverterSelecaoConsulta->OnClick = rtl::Bind(this, &TF_Faturamento::btnInverterSelecaoConsultaClick);

    cbPendentes->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbPendentesPropertiesChange);
    cbAptosFaturar->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbAptosFaturarPropertiesChange);
    cbFaturados->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbFaturadosPropertiesChange);
    cbAutorizados->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbAutorizadosPropertiesChange);
    cbMDFeAbertos->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbMDFeAbertosPropertiesChange);
    cbMDFeEmitidos->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbMDFeEmitidosPropertiesChange);
    cbMDFeDenegados->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbMDFeDenegadosPropertiesChange);
    cbMDFeEncerrados->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbMDFeEncerradosPropertiesChange);
    cbSemMDFe->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbSemMDFePropertiesChange);
    cbMDFeCancelados->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbMDFeCanceladosPropertiesChange);
    cbAutorizadasConsulta->Properties.OnChange =
        rtl::Bind(this, &TF_Faturamento::cbAutorizadasConsultaPropertiesChange);
    cbCanceladasConsulta->Properties.OnChange =
        rtl::Bind(this, &TF_Faturamento::cbCanceladasConsultaPropertiesChange);
    cbDenegadasConsulta->Properties.OnChange = rtl::Bind(this, &TF_Faturamento::cbDenegadasConsultaPropertiesChange);
    ComboPeriodo->OnCloseUp = rtl::Bind(this, &TF_Faturamento::ComboPeriodoCloseUp);
    comboPeriodoMDfe->OnCloseUp = rtl::Bind(this, &TF_Faturamento::comboPeriodoMDfeCloseUp);
    Timer1->OnTimer = rtl::Bind(this, &TF_Faturamento::Timer1Timer);
    Q_Romaneio->AfterOpen = rtl::Bind(this, &TF_Faturamento::Q_RomaneioAfterOpen);
    Q_Painel->BeforeOpen = rtl::Bind(this, &TF_Faturamento::Q_PainelBeforeOpen);
    Q_ConsultaNFe->BeforeOpen = rtl::Bind(this, &TF_Faturamento::Q_ConsultaNFeBeforeOpen);
    DS_Romaneio->OnDataChange = [this](db::TDataSource&, db::TField* f) {
        if (!f) ObservacaoSegueRomaneio();
    };
    cxGrid1DBTableView1->OnCustomDrawCell = rtl::Bind(this, &TF_Faturamento::cxGrid1DBTableView1CustomDrawCell);
    cxGrid1DBTableView1->OnFocusedRecordChanged =
        rtl::Bind(this, &TF_Faturamento::cxGrid1DBTableView1FocusedRecordChanged);
    const std::pair<TControl*, void (TF_Faturamento::*)(rtl::TObject*)> contadores[] = {
        {pnl_faturados, &TF_Faturamento::DBTXT_FaturadasClick},
        {DBTXT_Faturadas, &TF_Faturamento::DBTXT_FaturadasClick},
        {pnl_autorizadas, &TF_Faturamento::DBTXT_AutorizadasClick},
        {DBTXT_Autorizadas, &TF_Faturamento::DBTXT_AutorizadasClick},
        {pnl_digitacao, &TF_Faturamento::DBTXT_DigitacaoClick},
        {DBTXT_Digitacao, &TF_Faturamento::DBTXT_DigitacaoClick},
        {pnl_processamento, &TF_Faturamento::DBTXT_ProcessamentoClick},
        {DBTXT_Processamento, &TF_Faturamento::DBTXT_ProcessamentoClick},
        {pnl_contingencia, &TF_Faturamento::DBTXT_ContingenciaClick},
        {DBTXT_Contingencia, &TF_Faturamento::DBTXT_ContingenciaClick},
        {pnl_anteriores, &TF_Faturamento::DBTXT_AnterioresClick},
        {DBTXT_Anteriores, &TF_Faturamento::DBTXT_AnterioresClick},
        {pnl_Denegadas, &TF_Faturamento::DBTXT_DenegadasClick},
        {DBTXT_Denegadas, &TF_Faturamento::DBTXT_DenegadasClick},
        {pnl_Canceladas, &TF_Faturamento::DBTXT_CanceladasClick},
        {DBTXT_Canceladas, &TF_Faturamento::DBTXT_CanceladasClick}};
    for (const auto& [c, h] : contadores) c->OnClick = rtl::Bind(this, h);
}

void TF_Faturamento::CriaTopo() {
    using namespace vcl;
    pnlTopoPrincipalFaturamento =
        Make<TPanel>(this, this, "pnlTopoPrincipalFaturamento").Align(alTop).Height(68).Set(&TPanel::BevelOuter, bvNone);
    lblEmpresa = Make<TLabel>(this, pnlTopoPrincipalFaturamento, "lblEmpresa").Caption("Empresa").Pos(8, 6);
    combo_empresas = Make<TDBLookupComboBox>(this, pnlTopoPrincipalFaturamento, "combo_empresas")
                         .Bounds(8, 22, 330, 21)
                         .TabOrder(0)
                         .TabStop(true)
                         .With([this](TDBLookupComboBox& c) {
                             c.SetListSource(DS_Empresa);
                             c.KeyField = "CODIGO_EMPRESA";
                             c.ListField = "RAZAO_SOCIAL";
                         });
    pnl_dataFaturamentoOriginal = Make<TPanel>(this, pnlTopoPrincipalFaturamento, "pnl_dataFaturamentoOriginal")
                                      .Bounds(346, 4, 140, 44)
                                      .Set(&TPanel::BevelOuter, bvNone);
    lblDataFaturamentoOriginal = Make<TLabel>(this, pnl_dataFaturamentoOriginal, "lblDataFaturamentoOriginal")
                                     .Caption("Data Faturamento")
                                     .Pos(4, 2);
    DedureDateTimeEdit3 =
        Make<TcxDateEdit>(this, pnl_dataFaturamentoOriginal, "DedureDateTimeEdit3").Bounds(4, 18, 120, 21).TabStop(true);

    pnl_DataFaturamento = Make<TPanel>(this, pnlTopoPrincipalFaturamento, "pnl_DataFaturamento")
                              .Bounds(346, 4, 708, 122)
                              .Color(clWhite)
                              .Set(&TPanel::BorderStyle, bsSingle)
                              .Set(&TPanel::BevelOuter, bvNone)
                              .Visible(false);
    lblDataFaturamento =
        Make<TLabel>(this, pnl_DataFaturamento, "lblDataFaturamento").Caption("Data Faturamento").Pos(6, 4);
    DedureDateTimeEdit3_new =
        Make<TcxDateEdit>(this, pnl_DataFaturamento, "DedureDateTimeEdit3_new").Bounds(6, 20, 110, 21).TabStop(true);
    pnl_EtiquetaSituacaoFat = Make<TPanel>(this, pnl_DataFaturamento, "pnl_EtiquetaSituacaoFat")
                                  .Bounds(120, 20, 80, 21)
                                  .FontStyle({fsBold})
                                  .FontColor(clWhite)
                                  .Set(&TPanel::BevelOuter, bvNone)
                                  .Visible(false);
    btn_abrir = Make<TcxButton>(this, pnl_DataFaturamento, "btn_abrir")
                    .Caption("Abrir")
                    .Hint("Abrir Data Faturamento")
                    .ShowHint(true)
                    .Bounds(6, 46, 64, 25)
                    .TabStop(true);
    btn_Fechar = Make<TcxButton>(this, pnl_DataFaturamento, "btn_Fechar")
                     .Caption("Fechar")
                     .Hint("Fechar Data Faturamento")
                     .ShowHint(true)
                     .Bounds(72, 46, 64, 25)
                     .TabStop(true);
    btnAtualizar = Make<TcxButton>(this, pnl_DataFaturamento, "btnAtualizar")
                       .Caption("Atualizar")
                       .Hint("Atualiza Controle Data Faturamento")
                       .ShowHint(true)
                       .Bounds(138, 46, 64, 25)
                       .TabStop(true);
    lblAbertura = Make<TLabel>(this, pnl_DataFaturamento, "lblAbertura").Caption("Abertura:").Pos(6, 78);
    DBTXT_Abertura = Make<TDBText>(this, pnl_DataFaturamento, "DBTXT_Abertura").Bounds(70, 78, 200, 15);
    DBTXT_Abertura->SetDataSource(DS_ControleDataFaturamento);
    DBTXT_Abertura->SetDataField("DESC_ABERTURA");
    lblFechamento = Make<TLabel>(this, pnl_DataFaturamento, "lblFechamento").Caption("Fechamento:").Pos(6, 96);
    DBTXT_Fechamento = Make<TDBText>(this, pnl_DataFaturamento, "DBTXT_Fechamento").Bounds(70, 96, 200, 15);
    DBTXT_Fechamento->SetDataSource(DS_ControleDataFaturamento);
    DBTXT_Fechamento->SetDataField("DESC_FECHAMENTO");
}

void TF_Faturamento::CriaPainel() {
    using namespace vcl;
    pnlDashBoard = Make<TPanel>(this, pnl_DataFaturamento, "pnlDashBoard")
                       .Bounds(280, 2, 420, 114)
                       .Color(clWhite)
                       .Set(&TPanel::BevelOuter, bvNone);
    struct Contador {
        TPanel*& Painel;
        TDBText*& Texto;
        const char* NomePainel;
        const char* NomeTexto;
        const char* Titulo;
        const char* Campo;
        const char* Dica;
    };
    const Contador contadores[] = {
        {pnl_faturados, DBTXT_Faturadas, "pnl_faturados", "DBTXT_Faturadas", "Faturadas", "QTD_FATURADA",
         "Clique aqui para visualizar as notas Faturadas"},
        {pnl_autorizadas, DBTXT_Autorizadas, "pnl_autorizadas", "DBTXT_Autorizadas", "Autorizadas",
         "QTD_AUTORIZADA", "Clique aqui para visualizar as notas Autorizadas"},
        {pnl_digitacao, DBTXT_Digitacao, "pnl_digitacao", "DBTXT_Digitacao", "Digitação", "QTD_DIGITACAO",
         "Clique aqui para visualizar as notas em Digitação"},
        {pnl_processamento, DBTXT_Processamento, "pnl_processamento", "DBTXT_Processamento", "Processamento",
         "QTD_PROCESSAMENTO", "Clique aqui para visualizar as notas em Processamento"},
        {pnl_contingencia, DBTXT_Contingencia, "pnl_contingencia", "DBTXT_Contingencia", "Contingências",
         "QTD_CONTINGENCIA", "Clique aqui para visualizar as notas em Contingência"},
        {pnl_anteriores, DBTXT_Anteriores, "pnl_anteriores", "DBTXT_Anteriores", "Anteriores", "QTD_ANTERIORES",
         "Clique aqui para visualizar as Contingências Anteriores"},
        {pnl_Denegadas, DBTXT_Denegadas, "pnl_Denegadas", "DBTXT_Denegadas", "Denegadas", "QTD_DENEGADA",
         "Clique aqui para visualizar as notas Denegadas"},
        {pnl_Canceladas, DBTXT_Canceladas, "pnl_Canceladas", "DBTXT_Canceladas", "Canceladas", "QTD_CANCELADA",
         "Clique aqui para visualizar as notas Canceladas"}};
    int i = 0;
    for (const Contador& c : contadores) {
        const int left = 4 + (i % 4) * 104, top = 4 + (i / 4) * 56;
        c.Painel = Make<TPanel>(this, pnlDashBoard, c.NomePainel)
                       .Bounds(left, top, 100, 52)
                       .Hint(c.Dica)
                       .ShowHint(true)
                       .Cursor(crHandPoint);
        Make<TLabel>(this, c.Painel, std::string("lbl") + c.NomeTexto).Caption(c.Titulo).Pos(4, 4);
        c.Texto = Make<TDBText>(this, c.Painel, c.NomeTexto)
                      .Bounds(4, 22, 92, 24)
                      .Hint(c.Dica)
                      .ShowHint(true)
                      .FontSize(14)
                      .FontStyle({fsBold})
                      .Cursor(crHandPoint);
        c.Texto->SetDataSource(DS_Painel);
        c.Texto->SetDataField(c.Campo);
        ++i;
    }
}

void TF_Faturamento::CriaExpedicao() {
    using namespace vcl;
    auto* topo = Make<TPanel>(this, tbsExpedicao, "pnlTopoExpedicao").Align(alTop).Height(40).Get();
    Make<TLabel>(this, topo, "lblPedidoExpedicao").Caption("&Pedido").Pos(8, 4);
    edtPedidoExpedicao = Make<TcxTextEdit>(this, topo, "edtPedidoExpedicao").Bounds(8, 16, 100, 21).TabStop(true);
    btnConcluirExpedicao = Make<TcxButton>(this, topo, "btnConcluirExpedicao")
                               .Caption("&Concluir Expedição")
                               .Bounds(120, 12, 130, 25)
                               .TabStop(true);
    btnEditarPedido =
        Make<TcxButton>(this, topo, "btnEditarPedido").Caption("&Editar Pedido").Bounds(256, 12, 110, 25).TabStop(true);
    grdPedidoExpedicao = Make<TcxGrid>(this, tbsExpedicao, "grdPedidoExpedicao").Align(alClient);
    viewPedidoExpedicao = Make<TcxGridDBBandedTableView>(this, grdPedidoExpedicao, "viewPedidoExpedicao");
    viewPedidoExpedicao->DataController.SetDataSource(DS_Item_Pedido);
    grdPedidoExpedicaoLevel1 = Make<TcxGridLevel>(this, grdPedidoExpedicao, "grdPedidoExpedicaoLevel1");
    grdPedidoExpedicaoLevel1->SetGridView(viewPedidoExpedicao);
    MontaExpedicao();
}

void TF_Faturamento::CriaRomaneio() {
    using namespace vcl;
    pnlBackgroudPedidoRomaneio =
        Make<TPanel>(this, tbsRomaneio, "pnlBackgroudPedidoRomaneio").Align(alClient).Set(&TPanel::BevelOuter, bvNone);
    pnlRomaneioPedidosExpedido = Make<TPanel>(this, pnlBackgroudPedidoRomaneio, "pnlRomaneioPedidosExpedido")
                                     .Align(alLeft)
                                     .Width(500)
                                     .Set(&TPanel::BevelOuter, bvNone);
    auto* marcasPedidos = Make<TPanel>(this, pnlRomaneioPedidosExpedido, "pnlMarcasPedidos").Align(alTop).Height(26).Get();
    SpeedButton4 = BotaoMarca(this, marcasPedidos, "SpeedButton4", "Selecionar Todos", 2, Figura(kSelecionarTodos));
    SpeedButton5 = BotaoMarca(this, marcasPedidos, "SpeedButton5", "Desmarcar Todos", 26, Figura(kDesmarcarTodos));
    SpeedButton6 = BotaoMarca(this, marcasPedidos, "SpeedButton6", "Inverter Seleção", 50, Figura(kInverterSelecao));
    cxGridPedidosExpedidos = Make<TcxGrid>(this, pnlRomaneioPedidosExpedido, "cxGridPedidosExpedidos").Align(alClient);
    viewPedidosExpedidos = Make<TcxGridDBTableView>(this, cxGridPedidosExpedidos, "viewPedidosExpedidos");
    viewPedidosExpedidos->DataController.SetDataSource(DS_PedidosExpedidos);
    viewPedidosExpedidos->DataController.KeyFieldNames = "SEQUENCIAL_PEDIDO";
    viewPedidosExpedidosSELECIONA = ColunaMarca(this, viewPedidosExpedidos, "viewPedidosExpedidosSELECIONA", "SELECIONA");
    Coluna(this, viewPedidosExpedidos, "viewPedidosExpedidosSEQUENCIAL_PEDIDO", "Pedido", "SEQUENCIAL_PEDIDO");
    viewPedidosExpedidosNOME_CLIENTE =
        Coluna(this, viewPedidosExpedidos, "viewPedidosExpedidosNOME_CLIENTE", "Razão Social", "NOME_CLIENTE", 200);
    cxGridPedidosExpedidosLevel1 = Make<TcxGridLevel>(this, cxGridPedidosExpedidos, "cxGridPedidosExpedidosLevel1");
    cxGridPedidosExpedidosLevel1->SetGridView(viewPedidosExpedidos);

    pnlRomaneio = Make<TPanel>(this, pnlBackgroudPedidoRomaneio, "pnlRomaneio").Align(alClient).Set(&TPanel::BevelOuter, bvNone);
    auto* cabecalho = Make<TPanel>(this, pnlRomaneio, "pnlCabecalhoRomaneio").Align(alTop).Height(180).Get();
    lblNumeroRomaneio = Make<TLabel>(this, cabecalho, "lblNumeroRomaneio").Caption("&Romaneio").Pos(8, 4);
    edtRomaneio = Make<TcxTextEdit>(this, cabecalho, "edtRomaneio").Bounds(8, 20, 100, 21).Text("Novo");
    edtRomaneio->Properties.ReadOnly = true;
    pgcRomaneio = Make<TPageControl>(this, cabecalho, "pgcRomaneio").Bounds(8, 46, 480, 130);
    tbsDadosRomaneio = Make<TTabSheet>(this, pgcRomaneio, "tbsDadosRomaneio").Caption(" Romaneio ");
    tbsDadosTransporte = Make<TTabSheet>(this, pgcRomaneio, "tbsDadosTransporte").Caption(" Transporte ");
    auto* marcasRomaneio = Make<TPanel>(this, pnlRomaneio, "pnlMarcasRomaneio").Align(alTop).Height(26).Get();
    SpeedButton3 = BotaoMarca(this, marcasRomaneio, "SpeedButton3", "Selecionar Todos", 2, Figura(kSelecionarTodos));
    SpeedButton7 = BotaoMarca(this, marcasRomaneio, "SpeedButton7", "Desmarcar Todos", 26, Figura(kDesmarcarTodos));
    SpeedButton8 = BotaoMarca(this, marcasRomaneio, "SpeedButton8", "Inverter Seleção", 50, Figura(kInverterSelecao));
    SpeedButton3->SetEnabled(false);
    SpeedButton7->SetEnabled(false);
    SpeedButton8->SetEnabled(false);
    cxGridRomaneio = Make<TcxGrid>(this, pnlRomaneio, "cxGridRomaneio").Align(alClient);
    viewRomaneio = Make<TcxGridDBTableView>(this, cxGridRomaneio, "viewRomaneio");
    viewRomaneio->DataController.SetDataSource(DS_Pedido_RomaneioTMP);
    viewRomaneio->DataController.KeyFieldNames = "SEQUENCIAL_PEDIDO";
    viewRomaneioSELECIONA = ColunaMarca(this, viewRomaneio, "viewRomaneioSELECIONA", "SELECIONA");
    Coluna(this, viewRomaneio, "viewRomaneioORDEM_CARREGAMENTO", "Ordem", "ORDEM_CARREGAMENTO", 50);
    Coluna(this, viewRomaneio, "viewRomaneioSEQUENCIAL_PEDIDO", "Pedido", "SEQUENCIAL_PEDIDO");
    viewRomaneioNOME_CLIENTE = Coluna(this, viewRomaneio, "viewRomaneioNOME_CLIENTE", "Razão Social", "NOME_CLIENTE", 200);
    cxGridRomaneioLevel1 = Make<TcxGridLevel>(this, cxGridRomaneio, "cxGridRomaneioLevel1");
    cxGridRomaneioLevel1->SetGridView(viewRomaneio);
}

void TF_Faturamento::CriaFaturamento() {
    using namespace vcl;
    auto* filtros = Make<TPanel>(this, tbsFaturamento, "pnlFiltrosFaturamento").Align(alTop).Height(34).Get();
    ComboPeriodo = Make<TComboBox>(this, filtros, "ComboPeriodo").Bounds(6, 6, 150, 21).TabStop(true).TabOrder(0);
    Periodos(ComboPeriodo);
    pnData = Make<TPanel>(this, filtros, "pnData").Bounds(160, 2, 250, 30).Set(&TPanel::BevelOuter, bvNone).Visible(false);
    DataInicial = Make<TcxDateEdit>(this, pnData, "DataInicial").Bounds(4, 4, 110, 21).TabStop(true);
    DataFinal = Make<TcxDateEdit>(this, pnData, "DataFinal").Bounds(124, 4, 110, 21).TabStop(true);
    cbPendentes = Situacao(this, filtros, "cbPendentes", "Pendentes", 420, clWindowText, true);
    cbAptosFaturar = Situacao(this, filtros, "cbAptosFaturar", "Aptos a Faturar", 540, kAzulAptos);
    cbFaturados = Situacao(this, filtros, "cbFaturados", "Faturados", 680, clNavy);
    cbAutorizados = Situacao(this, filtros, "cbAutorizados", "Autorizados", 790, clGreen);

    pnlBotoesFaturamento = Make<TPanel>(this, tbsFaturamento, "pnlBotoesFaturamento").Align(alBottom).Height(36).Width(1000);
    int left = 4;
    auto botao = [&](const char* name, const char* caption) {
        TcxButton* b = Make<TcxButton>(this, pnlBotoesFaturamento, name).Caption(caption).Bounds(left, 5, 100, 26).TabStop(true);
        left += 104;
        return b;
    };
    b_faturar = botao("b_faturar", "&Faturar");
    b_Pedidos = botao("b_Pedidos", "Pe&didos");
    b_eDoc = botao("b_eDoc", "&eDoc");
    b_fechamento = botao("b_fechamento", "F&echamento");
    b_Monitoramento = botao("b_Monitoramento", "Monitoramento");
    b_MultiCTe = botao("b_MultiCTe", "&Multi CTe");

    gpbObservacoesFaturamento = Make<TGroupBox>(this, tbsFaturamento, "gpbObservacoesFaturamento")
                                  .Caption("Observações p/ faturamento")
                                  .Align(alBottom)
                                  .Height(110);
    cxGridObservacao = Make<TcxGrid>(this, gpbObservacoesFaturamento, "cxGridObservacao").Align(alClient);
    viewObservacao = Make<TcxGridDBTableView>(this, cxGridObservacao, "viewObservacao");
    viewObservacao->DataController.SetDataSource(DS_ObservacaoFaturamento);
    viewObservacao->OptionsData.Editing = false;
    Coluna(this, viewObservacao, "viewObservacaoNUMERO_PEDIDO", "Pedido", "NUMERO_PEDIDO");
    Coluna(this, viewObservacao, "viewObservacaoOBSERVACAO_NOTA", "Observação", "OBSERVACAO_NOTA", 600);
    cxGridObservacaoLevel1 = Make<TcxGridLevel>(this, cxGridObservacao, "cxGridObservacaoLevel1");
    cxGridObservacaoLevel1->SetGridView(viewObservacao);

    auto* marcas = Make<TPanel>(this, tbsFaturamento, "pnlMarcasFaturamento").Align(alTop).Height(26).Get();
    b_SelecionarTodos = BotaoMarca(this, marcas, "b_SelecionarTodos", "Selecionar Todos", 2, Figura(kSelecionarTodos));
    b_DesmarcarTodos = BotaoMarca(this, marcas, "b_DesmarcarTodos", "Desmarcar Todos", 26, Figura(kDesmarcarTodos));
    b_InverterSelecao = BotaoMarca(this, marcas, "b_InverterSelecao", "Inverter Seleção", 50, Figura(kInverterSelecao));

    cxGrid1 = Make<TcxGrid>(this, tbsFaturamento, "cxGrid1").Align(alClient);
    // Tab walks the tab as it is laid out: the filters, the lists' grid, its
    // observations, then the buttons along the bottom.
    gpbObservacoesFaturamento->SetTabOrder(-1);
    pnlBotoesFaturamento->SetTabOrder(-1);
    cxGrid1DBTableView1 = Make<TcxGridDBTableView>(this, cxGrid1, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->DataController.SetDataSource(DS_Romaneio);
    cxGrid1DBTableView1->DataController.KeyFieldNames = "SEQUENCIAL_ROMANEIO";
    auto* v = cxGrid1DBTableView1;
    cxRomaneio = ColunaMarca(this, v, "cxRomaneio", "SELECAO_EDOC");
    cxGrid1DBTableView1SEQUENCIAL_ROMANEIO =
        Coluna(this, v, "cxGrid1DBTableView1SEQUENCIAL_ROMANEIO", "Romaneio", "SEQUENCIAL_ROMANEIO", 70);
    cxGrid1DBTableView1TIPO_ROMANEIO = Coluna(this, v, "cxGrid1DBTableView1TIPO_ROMANEIO", "Sit.", "TIPO_ROMANEIO", 30);
    Coluna(this, v, "cxGrid1DBTableView1DATA_ROMANEIO", "Data", "DATA_ROMANEIO");
    Coluna(this, v, "cxGrid1DBTableView1CODIGO_EMPRESA", "Empresa", "CODIGO_EMPRESA", 64);
    Coluna(this, v, "cxGrid1DBTableView1PEDIDOS", "Pedidos", "PEDIDOS", 60);
    Coluna(this, v, "cxGrid1DBTableView1NOTAS_FISCAIS", "Notas", "NOTAS_FISCAIS", 50);
    Coluna(this, v, "cxGrid1DBTableView1PLACA_VEICULO", "Placa", "PLACA_VEICULO", 70);
    Coluna(this, v, "cxGrid1DBTableView1UF_PLACA", "UF", "UF_PLACA", 30);
    Coluna(this, v, "cxGrid1DBTableView1NUMERO_LACRE", "Lacre", "NUMERO_LACRE");
    Coluna(this, v, "cxGrid1DBTableView1RAZAO_SOCIAL", "Transportadora", "RAZAO_SOCIAL", 200);
    Coluna(this, v, "cxGrid1DBTableView1MOTORISTA_NOME", "Motorista", "MOTORISTA_NOME", 150);
    Coluna(this, v, "cxGrid1DBTableView1VEICULO_DESCRICAO", "Veículo", "VEICULO_DESCRICAO", 260);
    Coluna(this, v, "cxGrid1DBTableView1CAPACIDADE_CARGA", "Capacidade", "CAPACIDADE_CARGA");
    Coluna(this, v, "cxGrid1DBTableView1VALOR_FRETE", "Valor Frete", "VALOR_FRETE");
    Coluna(this, v, "cxGrid1DBTableView1TOTAL_FRETE_ROMANEIO", "Total Frete", "TOTAL_FRETE_ROMANEIO");
    Coluna(this, v, "cxGrid1DBTableView1QUANTIDADE_DUPLICATAS", "Duplicatas", "QUANTIDADE_DUPLICATAS", 72);
    Coluna(this, v, "cxGrid1DBTableView1QUANTIDADE_BOLETOS", "Boletos", "QUANTIDADE_BOLETOS", 60);
    cxGrid1DBTableView1QUANTIDADE_BOLETOS_PENDENTES = Coluna(this, v, "cxGrid1DBTableView1QUANTIDADE_BOLETOS_PENDENTES",
                                                             "Boletos Pendentes", "QUANTIDADE_BOLETOS_PENDENTES", 114);
    Coluna(this, v, "cxGrid1DBTableView1DESCRICAO_PESAGEM", "Pesagem", "DESCRICAO_PESAGEM", 160);
    Coluna(this, v, "cxGrid1DBTableView1DATA_FATURAMENTO", "Faturamento", "DATA_FATURAMENTO");
    Coluna(this, v, "cxGrid1DBTableView1GERA_MDFE_AUTOMATICO", "MDFe Autom.", "GERA_MDFE_AUTOMATICO", 60);
    cxGrid1DBTableView1SITUACAO_MULTI_CTE =
        Coluna(this, v, "cxGrid1DBTableView1SITUACAO_MULTI_CTE", "Multi CTe", "SITUACAO_MULTI_CTE");
    cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_MESTRE =
        Coluna(this, v, "cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_MESTRE", "Rom. Mestre", "SEQUENCIAL_ROMANEIO_MESTRE");
    cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_FRETE =
        Coluna(this, v, "cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_FRETE", "Rom. Frete", "SEQUENCIAL_ROMANEIO_FRETE");
    cxGrid1DBTableView1MONITORAMENTO =
        Coluna(this, v, "cxGrid1DBTableView1MONITORAMENTO", "Monitoramento", "MONITORAMENTO", 160);
    Coluna(this, v, "cxGrid1DBTableView1OBSERVACOES_ROMANEIO", "Observações", "OBSERVACOES_ROMANEIO", 250);
    cxGrid1DBTableView1SITUACAO_MULTI_CTE->Visible = false;
    cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_FRETE->Visible = false;
    cxGrid1DBTableView1MONITORAMENTO->Visible = false;
    cxGrid1Level1 = Make<TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);
}

void TF_Faturamento::CriaMDFe() {
    using namespace vcl;
    auto* filtros = Make<TPanel>(this, tbsMDFe, "pnlFiltrosMDFe").Align(alTop).Height(34).Get();
    comboPeriodoMDfe = Make<TComboBox>(this, filtros, "comboPeriodoMDfe").Bounds(6, 6, 150, 21).TabStop(true).TabOrder(0);
    Periodos(comboPeriodoMDfe);
    pnDataMDFe =
        Make<TPanel>(this, filtros, "pnDataMDFe").Bounds(160, 2, 250, 30).Set(&TPanel::BevelOuter, bvNone).Visible(false);
    DataIniMDFe = Make<TcxDateEdit>(this, pnDataMDFe, "DataIniMDFe").Bounds(4, 4, 110, 21).TabStop(true);
    DataFimMDFe = Make<TcxDateEdit>(this, pnDataMDFe, "DataFimMDFe").Bounds(124, 4, 110, 21).TabStop(true);
    cbMDFeAbertos = Situacao(this, filtros, "cbMDFeAbertos", "Abertos", 420, clWindowText);
    cbMDFeEmitidos = Situacao(this, filtros, "cbMDFeEmitidos", "Emitidos", 510, clWindowText);
    cbMDFeDenegados = Situacao(this, filtros, "cbMDFeDenegados", "Denegados", 600, clWindowText);
    cbMDFeEncerrados = Situacao(this, filtros, "cbMDFeEncerrados", "Encerrados", 690, clWindowText);
    cbSemMDFe = Situacao(this, filtros, "cbSemMDFe", "Sem MDFe", 780, clWindowText, true);
    cbMDFeCancelados = Situacao(this, filtros, "cbMDFeCancelados", "Cancelados", 870, clWindowText);
    auto* marcas = Make<TPanel>(this, tbsMDFe, "pnlMarcasMDFe").Align(alTop).Height(26).Get();
    SpeedButton11 = BotaoMarca(this, marcas, "SpeedButton11", "Selecionar Todos", 2, Figura(kSelecionarTodos));
    SpeedButton10 = BotaoMarca(this, marcas, "SpeedButton10", "Desmarcar Todos", 26, Figura(kDesmarcarTodos));
    SpeedButton9 = BotaoMarca(this, marcas, "SpeedButton9", "Inverter Seleção", 50, Figura(kInverterSelecao));
    grdMDFe = Make<TcxGrid>(this, tbsMDFe, "grdMDFe").Align(alClient);
    grdMDFeDBTableView1 = Make<TcxGridDBTableView>(this, grdMDFe, "grdMDFeDBTableView1");
    grdMDFeDBTableView1->DataController.SetDataSource(DS_MDFe);
    grdMDFeDBTableView1->DataController.KeyFieldNames = "SEQUENCIAL_ROMANEIO";
    DBTVSelecao = ColunaMarca(this, grdMDFeDBTableView1, "DBTVSelecao", "SELECAO");
    DBTVSequencialRomaneio =
        Coluna(this, grdMDFeDBTableView1, "DBTVSequencialRomaneio", "Romaneio", "SEQUENCIAL_ROMANEIO", 70);
    auto* m = grdMDFeDBTableView1;
    auto* data = Coluna(this, m, "DBTVDataRomaneio", "Data", "DATA_ROMANEIO");
    Coluna(this, m, "DBTVObservacoes", "Observações", "OBSERVACOES", 200);
    Coluna(this, m, "DBTVTransportadora", "Transportadora", "CODIGO_TRANSPORTADORA", 100);
    Coluna(this, m, "DBTVRazaoSocial", "Razão Social", "NOME_TRANSPORTADORA", 200);
    Coluna(this, m, "DBTVPlaca", "Placa", "PLACA_VEICULO", 70);
    DBTVChave = Coluna(this, m, "DBTVChave", "Chave", "ID_MDFE");
    DBTVChave->Visible = false;
    DBTVSituacao_MDFE = Coluna(this, m, "DBTVSituacao_MDFE", "", "SITUACAO_MDFE", 30);
    DBTVSituacao_MDFE->Visible = false;
    Coluna(this, m, "DBTVSituacaoDescricao", "Situação MDFe", "SITUACAO_DESCRICAO", 100);
    Coluna(this, m, "DBTVModelo", "Mod.", "MODELO_CODIGO_DOCUMENTO", 40);
    Coluna(this, m, "DBTVEspecie", "Esp.", "ESPECIE", 40);
    Coluna(this, m, "DBTVDocumento", "Documento", "NUMERO_MDFE", 80);
    Coluna(this, m, "DBTVSerie", "Série", "SERIE", 40);
    Coluna(this, m, "DBTVModo", "Modo", "MODO", 90);
    auto* emissao = Coluna(this, m, "DBTVEmissao", "Emissão", "DATA_EMISSAO", 130);
    Coluna(this, m, "DBTVEmitente", "Emitente", "EMITENTE_RAZAO_SOCIAL", 180);
    for (auto [nome, caption, campo, formato] :
         {std::tuple{"DBTVValorTotal", "Valor Total", "VALOR_TOTAL", ",0.00;(,0.00)"},
          std::tuple{"DBTVPesoTotal", "Peso Total", "PESO_TOTAL", ",0.000;(,0.000)"}})
        Coluna(this, m, nome, caption, campo, 90)->SetPropertiesClass<TcxCurrencyEditProperties>().DisplayFormat =
            formato;
    // Measured in the screen's font: every caption whole, and the dates as
    // they show, the emission with its time.
    for (int i = 0; i < m->ColumnCount(); ++i)
        m->Columns(i)->Width = GridCaptionWidth(m->Site(), m->Columns(i)->Caption, m->Columns(i)->Width);
    const rtl::TDateTime amostra = rtl::EncodeDateTime(2028, 12, 28, 20, 58, 58, 0);
    for (auto [coluna, texto] : {std::pair{data, rtl::DateToStr(amostra)}, std::pair{emissao, rtl::DateTimeToStr(amostra)}})
        coluna->Width = std::max(coluna->Width, GridBestFitWidth(m->Site(), coluna->Caption, {texto}));
    grdMDFeLevel1 = Make<TcxGridLevel>(this, grdMDFe, "grdMDFeLevel1");
    grdMDFeLevel1->SetGridView(grdMDFeDBTableView1);
}

void TF_Faturamento::CriaConsulta() {
    using namespace vcl;
    auto* filtros = Make<TPanel>(this, tbsConsulta, "pnlFiltrosConsulta").Align(alTop).Height(34).Get();
    dtInicialConsulta = Make<TcxDateEdit>(this, filtros, "dtInicialConsulta").Bounds(6, 6, 110, 21).TabStop(true);
    dtFinalConsulta = Make<TcxDateEdit>(this, filtros, "dtFinalConsulta").Bounds(124, 6, 110, 21).TabStop(true);
    cbAutorizadasConsulta = Situacao(this, filtros, "cbAutorizadasConsulta", "Autorizadas", 250, clWindowText);
    cbCanceladasConsulta = Situacao(this, filtros, "cbCanceladasConsulta", "Canceladas", 360, clWindowText);
    cbDenegadasConsulta = Situacao(this, filtros, "cbDenegadasConsulta", "Denegadas", 470, clWindowText);
    auto* marcas = Make<TPanel>(this, tbsConsulta, "pnlMarcasConsulta").Align(alTop).Height(26).Get();
    btnSelecionarTodosConsulta = BotaoMarca(this, marcas, "btnSelecionarTodosConsulta", "Selecionar Todos", 2, Figura(kSelecionarTodos));
    btnDesmarcarTodosConsulta = BotaoMarca(this, marcas, "btnDesmarcarTodosConsulta", "Desmarcar Todos", 26, Figura(kDesmarcarTodos));
    btnInverterSelecaoConsulta = BotaoMarca(this, marcas, "btnInverterSelecaoConsulta", "Inverter Seleção", 50, Figura(kInverterSelecao));
    cxGridConsulta = Make<TcxGrid>(this, tbsConsulta, "cxGridConsulta").Align(alClient);
    cxDBTConsulta = Make<TcxGridDBTableView>(this, cxGridConsulta, "cxDBTConsulta");
    cxDBTConsulta->DataController.SetDataSource(DS_ConsultaNFe);
    // A note's number repeats across companies and series: the row is
    // known by the note's own sequence.
    cxDBTConsulta->DataController.KeyFieldNames = "SEQUENCIAL_NOTA_SAIDA";
    cxDBTConsultaSELECAO_EDOC = ColunaMarca(this, cxDBTConsulta, "cxDBTConsultaSELECAO_EDOC", "SELECAO_EDOC");
    Coluna(this, cxDBTConsulta, "cxDBTConsultaNOTA_SAIDA", "Nota", "NOTA_SAIDA");
    Coluna(this, cxDBTConsulta, "cxDBTConsultaDATA_SAIDA", "Data Saída", "DATA_SAIDA");
    Coluna(this, cxDBTConsulta, "cxDBTConsultaSITUACAO", "Situação", "SITUACAO", 60);
    Coluna(this, cxDBTConsulta, "cxDBTConsultaSERIE", "Série", "SERIE", 40);
    Coluna(this, cxDBTConsulta, "cxDBTConsultaSEQUENCIAL_ROMANEIO", "Romaneio", "SEQUENCIAL_ROMANEIO", 70);
    Coluna(this, cxDBTConsulta, "cxDBTConsultaNOME_DEST", "Destinatário", "NOME_DEST", 220);
    Coluna(this, cxDBTConsulta, "cxDBTConsultaVALOR_TOTAL", "Valor Total", "VALOR_TOTAL", 90)
        ->SetPropertiesClass<TcxCurrencyEditProperties>()
        .DisplayFormat = ",0.00;(,0.00)";
    Coluna(this, cxDBTConsulta, "cxDBTConsultaCHAVE_ACESSO", "Chave de Acesso", "CHAVE_ACESSO", 330);
    idNotaFiscalConsulta = Coluna(this, cxDBTConsulta, "idNotaFiscalConsulta", "", "ID_NOTA_FISCAL");
    idNotaFiscalConsulta->Visible = false;
    cxGridConsultaLevel1 = Make<TcxGridLevel>(this, cxGridConsulta, "cxGridConsultaLevel1");
    cxGridConsultaLevel1->SetGridView(cxDBTConsulta);
}

// ---- start-up and shutdown --------------------------------------------------

void TF_Faturamento::FormCreate(rtl::TObject* Sender) {
    TF_Single_Form::FormCreate(Sender);
    Timer1->SetEnabled(false);
    Q_Empresa->Open();
    vcl::CreateForm<TF_Nota_Faturada>(vcl::Application, F_Nota_Faturada);
    vcl::CreateForm<TF_Faturamento_Impressao_Parametros>(vcl::Application, F_Faturamento_Impressao_Parametros);
    PedidosExpedidosSQL = Q_PedidosExpedidos->SQL().Text();
    SetexibindoNotasPaineis(0);
    // The screen's size is the desktop's business: the form centres itself.
    Position = vcl::poScreenCenter;
}

void TF_Faturamento::FormShow(rtl::TObject* Sender) {
    TF_Single_Form::FormShow(Sender);
    forma_faturamento = rtl::VarToStr(U_KORVA::RetornaConfiguracao("forma_faturamento"));
    const rtl::TDateTime hoje = rtl::DateOf(U_KORVA::RetornaDataServidor());
    DataInicial->SetDate(hoje - 1);
    DataFinal->SetDate(hoje);
    combo_empresas->SetKeyValue(U_KORVA::RetornaEmpresa());
    AbreParametros(EmpresaAtual());
    ProcessoSimplificadoExpedicaoManual = Parametro("EXPEDICAO_MANUAL_SIMPLIFICADA") == 1;
    tbsExpedicao->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    tbsRomaneio->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1->SetEnabled(false);
        pgcPrincipal->SetActivePage(tbsExpedicao);
        if (edtPedidoExpedicao->CanFocus()) SetActiveControl(edtPedidoExpedicao);
    } else {
        pgcPrincipal->SetActivePage(tbsFaturamento);
        if (ComboPeriodo->CanFocus()) SetActiveControl(ComboPeriodo);
        if (PesquisaAutomatica())
            Timer1->SetEnabled(true);  // the first search comes with the first tick
        else
            b_executaClick(this);
    }
    pgcRomaneio->SetActivePage(tbsDadosRomaneio);
    empresa = EmpresaTrabalho();
    b_ordem_entrega->SetVisible(rtl::UpperCase(vRamoAtividade) == "AGRI");
    SetparametroControleDataFaturamento(int(Parametro("ATIVAR_CONTROLE_DT_FATURAMENTO")));
    pnl_dataFaturamentoOriginal->SetVisible(FparametroControleDataFaturamento == 0);
    pnl_DataFaturamento->SetVisible(FparametroControleDataFaturamento == 1);
    pnlTopoPrincipalFaturamento->Height = FparametroControleDataFaturamento != 0 ? 130 : 68;
    const rtl::TDateTime dataFaturamento = LeDataFaturamento(EmpresaAtual());
    if (FparametroControleDataFaturamento == 1) {
        DedureDateTimeEdit3_new->SetDate(dataFaturamento);
        AtualizaPainel();
        AtualizaControleDataFaturamento();
    } else {
        DedureDateTimeEdit3->SetDate(dataFaturamento);
    }
    AjustaMultiCTe();
    const bool freteMestre = Parametro("FRETE_ROMANEIO_MESTRE") == 1;
    cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_MESTRE->Visible = Parametro("FRETE_ROMANEIO_MESTRE") == 0;
    cxGrid1DBTableView1SEQUENCIAL_ROMANEIO_FRETE->Visible = freteMestre;
    U_KORVA::OrdenaBotoesToolBar(ToolBar1);
    if (!Q_Parametros->Active()) AbreParametros(EmpresaAtual());
    AjustaMonitoramento();
}

void TF_Faturamento::FormDestroy(rtl::TObject* Sender) {
    TF_Single_Form::FormDestroy(Sender);
    if (F_Nota_Faturada) F_Nota_Faturada->Free();
    if (F_Faturamento_Impressao_Parametros) F_Faturamento_Impressao_Parametros->Free();
}

// ---- company and billing date -------------------------------------------------

double TF_Faturamento::EmpresaCombo() const {
    rtl::Variant v = combo_empresas->KeyValue();
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

double TF_Faturamento::EmpresaTrabalho() const {
    const double e = EmpresaCombo();
    return e != 0 ? e : U_KORVA::RetornaEmpresa().AsFloat();
}

double TF_Faturamento::EmpresaAtual() const {
    if (!Q_Empresa->Active() || Q_Empresa->IsEmpty()) return 0;
    return Q_Empresa->FieldByName("CODIGO_EMPRESA").AsFloat();
}

// "<Todas>" is no company of its own: its line of business and sales
// parameters are the session's company's.
double TF_Faturamento::EmpresaDaLinha() const {
    const double e = EmpresaAtual();
    return e != 0 ? e : U_KORVA::RetornaEmpresa().AsFloat();
}

rtl::TDateTime TF_Faturamento::LeDataFaturamento(double Empresa) {
    db::TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().Add(" SELECT /*PRG# 4405*/ korva_ven.pkg_nota_saida.data_faturamento(:codigo_empresa) data_faturamento FROM dual");
    q.ParamByName("codigo_empresa").SetAsFloat(Empresa);
    q.Open();
    return q.FieldByName("data_faturamento").AsDateTime();
}

void TF_Faturamento::AbreParametros(double Empresa) {
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA").SetAsFloat(Empresa);
    Q_Parametros->Open();
}

// A switch of the company's sales parameters; null (or no row) counts as 0.
double TF_Faturamento::Parametro(const char* Campo) const {
    if (!Q_Parametros->Active() || Q_Parametros->IsEmpty()) return 0;
    return Q_Parametros->FieldByName(Campo).AsFloat();
}

void TF_Faturamento::AjustaMultiCTe() {
    const bool multi = Parametro("ATIVAR_INTEGRACAO_MULTI_CTE") == 1;
    b_MultiCTe->SetVisible(multi);
    b_MultiCTe->Left = pnlBotoesFaturamento->Width - b_MultiCTe->Width;
    // The panel may not have its final width yet (the form is laid out after
    // it is shown): the button keeps to the right edge as the panel grows.
    b_MultiCTe->Anchors = {vcl::akTop, vcl::akRight};
    cxGrid1DBTableView1SITUACAO_MULTI_CTE->Visible = b_MultiCTe->Visible();
}

void TF_Faturamento::AjustaMonitoramento() {
    std::string layout;
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty())
        layout = Q_Parametros->FieldByName("LAYOUT_INTEGRACAO").AsString();
    const bool monitora = Parametro("UTILIZA_MONITORAMENTO_VIAGEM") == 1 &&
                          (layout == "P" || layout == "T" || layout == "R" || layout == "X" || layout == "A");
    b_Monitoramento->SetVisible(monitora);
    cxGrid1DBTableView1MONITORAMENTO->Visible = monitora;
}

bool TF_Faturamento::PesquisaAutomatica() const {
    return Parametro("PESQUISA_AUTOMATICA_ROMANEIO") == 1 && !ProcessoSimplificadoExpedicaoManual;
}

void TF_Faturamento::LigaTimer() {
    if (PesquisaAutomatica()) Timer1->SetEnabled(true);
}

void TF_Faturamento::combo_empresasCloseUp(rtl::TObject*) {
    empresa = EmpresaTrabalho();
    const rtl::TDateTime dataFaturamento = LeDataFaturamento(EmpresaAtual());
    if (FparametroControleDataFaturamento == 1)
        DedureDateTimeEdit3_new->SetDate(dataFaturamento);
    else
        DedureDateTimeEdit3->SetDate(dataFaturamento);
    AbreParametros(empresa);
    ProcessoSimplificadoExpedicaoManual = Parametro("EXPEDICAO_MANUAL_SIMPLIFICADA") == 1;
    AjustaMultiCTe();
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1->SetEnabled(false);
        pgcPrincipal->SetActivePage(tbsExpedicao);
        if (edtPedidoExpedicao->CanFocus()) edtPedidoExpedicao->SetFocus();
    } else {
        pgcPrincipal->SetActivePage(tbsFaturamento);
        if (ComboPeriodo->CanFocus()) ComboPeriodo->SetFocus();
        b_executaClick(this);
        LigaTimer();
    }
    if (!Q_Parametros->Active()) AbreParametros(empresa);
    AjustaMonitoramento();
}

void TF_Faturamento::Q_EmpresaAfterScroll(db::TDataSet&) {
    vRamoAtividade = U_KORVA::RetornaRamoAtividade(EmpresaDaLinha());
}

void TF_Faturamento::Q_ControleDataFaturamentoBeforeOpen(db::TDataSet&) {
    Q_ControleDataFaturamento->ParamByName("DATA_FATURAMENTO").SetAsDateTime(DedureDateTimeEdit3_new->Date());
    Q_ControleDataFaturamento->ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
}

void TF_Faturamento::AtualizaControleDataFaturamento() {
    Q_ControleDataFaturamento->Close();
    Q_ControleDataFaturamento->Open();
    const std::string situacao =
        Q_ControleDataFaturamento->IsEmpty() ? "" : Q_ControleDataFaturamento->FieldByName("SITUACAO").AsString();
    if (situacao == "A") {
        pnl_EtiquetaSituacaoFat->SetVisible(true);
        pnl_EtiquetaSituacaoFat->SetCaption("ABERTO");
        pnl_EtiquetaSituacaoFat->Color = vcl::clGreen;
        btn_abrir->SetEnabled(false);
        btn_Fechar->SetEnabled(true);
    } else if (situacao == "F") {
        pnl_EtiquetaSituacaoFat->SetVisible(true);
        pnl_EtiquetaSituacaoFat->SetCaption("FECHADO");
        pnl_EtiquetaSituacaoFat->Color = vcl::clGray;
        btn_abrir->SetEnabled(true);
        btn_Fechar->SetEnabled(false);
    } else {
        pnl_EtiquetaSituacaoFat->SetVisible(false);
        btn_abrir->SetEnabled(true);
        btn_Fechar->SetEnabled(false);
    }
}

void TF_Faturamento::DedureDateTimeEdit3_newPropertiesChange(rtl::TObject*) {
    AtualizaPainel();
    AtualizaControleDataFaturamento();
}

void TF_Faturamento::DedureDateTimeEdit3_newExit(rtl::TObject*) {
    AtualizaPainel();
    AtualizaControleDataFaturamento();
}

void TF_Faturamento::btnAtualizarClick(rtl::TObject*) { AtualizaPainel(); }

void TF_Faturamento::btn_abrirClick(rtl::TObject*) { FechaDataFaturamento(true); }

void TF_Faturamento::btn_FecharClick(rtl::TObject*) { FechaDataFaturamento(false); }

// Opens or closes the billing date shown; the block runs on the shared
// connection without a transaction of the workspace's own.
void TF_Faturamento::FechaDataFaturamento(bool Abrir) {
    const std::string data = DedureDateTimeEdit3_new->Text();
    if (vcl::MessageDlg(std::string(Abrir ? "Deseja Abrir" : "Deseja Fechar") + " o Faturamento do dia " + data + "?",
                        vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
        return;
    AtualizaControleDataFaturamento();
    AtualizaPainel();
    if (!Abrir) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT /*PRG# 4405*/ NVL(SUM(1), 0) NOTA_CONTINGENCIA");
        q.SQL().Add("  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_NFE.NOTA_FISCAL NF");
        q.SQL().Add(" WHERE NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL");
        q.SQL().Add("   AND NF.SITUACAO = 'P'");
        q.SQL().Add("   AND NF.FORMA_EMISSAO IN (2,3,4,5)");
        q.SQL().Add("   AND NS.ORIGEM = 'A'");
        q.SQL().Add("   AND NS.DATA_SAIDA = :DATA_FATURAMENTO");
        q.SQL().Add("   AND NS.CODIGO_EMPRESA = :CODIGO_EMPRESA");
        q.ParamByName("DATA_FATURAMENTO").SetAsDateTime(DedureDateTimeEdit3_new->Date());
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
        q.Open();
        if (q.FieldByName("NOTA_CONTINGENCIA").AsFloat() > 0 &&
            vcl::MessageDlg("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?",
                            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo}, 0) != vcl::mrYes)
            return;
    }
    try {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("BEGIN ");
        q.SQL().Add(Abrir ? " KORVA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO(:CODIGO_EMPRESA, :DATA_FATURAMENTO); "
                          : " KORVA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO(:CODIGO_EMPRESA, :DATA_FATURAMENTO); ");
        q.SQL().Add("END;");
        q.ParamByName("CODIGO_EMPRESA").SetAsFloat(EmpresaCombo());
        q.ParamByName("DATA_FATURAMENTO").SetAsDateTime(DedureDateTimeEdit3_new->Date());
        q.ExecSQL();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const rtl::Exception& e) {
        vcl::MessageDlg("Erro: " + e.Message(), vcl::mtInformation, {vcl::mbOK}, 0);
        return;
    }
    AtualizaControleDataFaturamento();
}

void TF_Faturamento::DedureDateTimeEdit2Exit(rtl::TObject*) { empresa = EmpresaTrabalho(); }

void TF_Faturamento::SetexibindoNotasPaineis(int Value) { FexibindoNotasPaineis = Value; }

void TF_Faturamento::SetparametroControleDataFaturamento(int Value) { FparametroControleDataFaturamento = Value; }

// ---- tabs, keys and menu ---------------------------------------------------------

void TF_Faturamento::pgcPrincipalChange(rtl::TObject* Sender) {
    vcl::TCustomTabSheet* aba = pgcPrincipal->ActivePage();
    if (aba == tbsFaturamento || aba == tbsMDFe || aba == tbsConsulta) {
        b_executaClick(Sender);
        return;
    }
    if (aba != tbsRomaneio) return;
    pnlRomaneioPedidosExpedido->Width = pnlBackgroudPedidoRomaneio->Width / 2;
    edtRomaneio->SetText("Novo");
    Q_Pedido_RomaneioTMP->Close();
    Q_Pedido_RomaneioTMP->CreateDataSet();
    AtualizaPedidosExpedidos();
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty()) {
        const std::string nome = Q_Parametros->FieldByName("desc_nome_cliente").AsString();
        viewPedidosExpedidosNOME_CLIENTE->Caption = nome;
        viewRomaneioNOME_CLIENTE->Caption = nome;
    }
    Q_ModalidadePadrao->Close();
    Q_ModalidadePadrao->ParamByName("VERSAO_XML_NFE")
        .SetAsString(Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                         ? Q_Parametros->FieldByName("versao_xml_nfe").AsString()
                         : "3.10");
    Q_ModalidadePadrao->Open();
    Q_UF->Close();
    Q_UF->Open();
    Q_RomaneiosNaoFaturados->Close();
    Q_RomaneiosNaoFaturados->Open();
    HabilitaEdicaoRomaneio(!Q_Pedido_RomaneioTMP->IsEmpty());
}

void TF_Faturamento::FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_F9) b_executaClick(Sender);
    if (Key == vcl::VK_F5) btnConcluirExpedicaoClick(Sender);
}

void TF_Faturamento::FormResize(rtl::TObject*) {
    if (pgcPrincipal && pgcPrincipal->ActivePage() == tbsRomaneio)
        pnlRomaneioPedidosExpedido->Width = pnlBackgroudPedidoRomaneio->Width / 2;
}

void TF_Faturamento::Faturar1Click(rtl::TObject*) { b_faturar->Click(); }
void TF_Faturamento::Pedido1Click(rtl::TObject*) { b_Pedidos->Click(); }
void TF_Faturamento::eDoc1Click(rtl::TObject*) { b_eDoc->Click(); }
void TF_Faturamento::Fechamento1Click(rtl::TObject*) { b_fechamento->Click(); }
void TF_Faturamento::Frete1Click(rtl::TObject*) { b_frete->Click(); }
void TF_Faturamento::ExecutaConsulta1Click(rtl::TObject* Sender) { b_executaClick(Sender); }

// ---- selection buttons -------------------------------------------------------------

TF_Faturamento::Congela::Congela(db::TDataSet* ds) : DataSet(ds), reativa_([ds] { ds->EnableControls(); }) {
    DataSet->DisableControls();
}

void TF_Faturamento::MarcaLinhas(vcl::TcxGridDBTableView* View, db::TDataSet* DataSet, const char* Chave,
                                 const char* Campo, Marca Modo, bool pulaIguais) {
    if (!DataSet->Active() || DataSet->IsEmpty()) return;
    // The keys first: posting a mark may re-sort or re-filter the view.
    std::vector<rtl::Variant> chaves;
    const int colunaChave = View->GetColumnByFieldName(Chave) ? View->GetColumnByFieldName(Chave)->Index() : -1;
    for (int r = 0; r < int(View->RowRecords().size()); ++r) {
        const int rec = View->RowRecords()[size_t(r)];
        chaves.push_back(colunaChave >= 0 ? View->DataController.Values(rec, colunaChave)
                                          : View->DataController.GetRecordId(rec));
    }
    const db::TBookmark atual = DataSet->GetBookmark();
    Congela congela(DataSet);
    for (const rtl::Variant& chave : chaves) {
        if (!DataSet->Locate(Chave, chave)) continue;
        db::TField& marca = DataSet->FieldByName(Campo);
        const bool marcado = !marca.IsNull() && marca.AsFloat() == 1;
        int novo = Modo == Marca::Seleciona ? 1 : Modo == Marca::Desmarca ? 0 : (marcado ? 0 : 1);
        if (pulaIguais && Modo != Marca::Inverte && !marca.IsNull() && marca.AsFloat() == novo) continue;
        DataSet->Edit();
        marca.SetAsInteger(novo);
        DataSet->Post();
    }
    if (DataSet->BookmarkValid(atual)) DataSet->GotoBookmark(atual);
}

void TF_Faturamento::SpeedButton4Click(rtl::TObject*) {
    MarcaLinhas(viewPedidosExpedidos, Q_PedidosExpedidos, "SEQUENCIAL_PEDIDO", "SELECIONA", Marca::Seleciona, true);
}
void TF_Faturamento::SpeedButton5Click(rtl::TObject*) {
    MarcaLinhas(viewPedidosExpedidos, Q_PedidosExpedidos, "SEQUENCIAL_PEDIDO", "SELECIONA", Marca::Desmarca, true);
}
void TF_Faturamento::SpeedButton6Click(rtl::TObject*) {
    MarcaLinhas(viewPedidosExpedidos, Q_PedidosExpedidos, "SEQUENCIAL_PEDIDO", "SELECIONA", Marca::Inverte, false);
}
void TF_Faturamento::SpeedButton3Click(rtl::TObject*) {
    MarcaLinhas(viewRomaneio, Q_Pedido_RomaneioTMP, "SEQUENCIAL_PEDIDO", "SELECIONA", Marca::Seleciona, true);
}
void TF_Faturamento::SpeedButton7Click(rtl::TObject*) {
    MarcaLinhas(viewRomaneio, Q_Pedido_RomaneioTMP, "SEQUENCIAL_PEDIDO", "SELECIONA", Marca::Desmarca, true);
}
void TF_Faturamento::SpeedButton8Click(rtl::TObject*) {
    MarcaLinhas(viewRomaneio, Q_Pedido_RomaneioTMP, "SEQUENCIAL_PEDIDO", "SELECIONA", Marca::Inverte, false);
}
void TF_Faturamento::SpeedButton11Click(rtl::TObject*) {
    MarcaLinhas(grdMDFeDBTableView1, Q_MDFe, "SEQUENCIAL_ROMANEIO", "SELECAO", Marca::Seleciona, true);
}
void TF_Faturamento::SpeedButton10Click(rtl::TObject*) {
    MarcaLinhas(grdMDFeDBTableView1, Q_MDFe, "SEQUENCIAL_ROMANEIO", "SELECAO", Marca::Desmarca, true);
}
void TF_Faturamento::SpeedButton9Click(rtl::TObject*) {
    MarcaLinhas(grdMDFeDBTableView1, Q_MDFe, "SEQUENCIAL_ROMANEIO", "SELECAO", Marca::Inverte, false);
}

// Select and unselect start from a fresh list, so every earlier mark falls
// back to 0 before every row is set. A row that already holds the mark is
// not posted again: a post that leaves the mark as it was is a save of the
// list's data, checked in full, and would refuse an unselect for a list's
// inactive crew and leave that row in edit for every later tick.
void TF_Faturamento::MarcaRomaneios(Marca Modo) {
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) return;
    if (Modo != Marca::Inverte) {
        Q_Romaneio->Close();
        Q_Romaneio->Open();
        Q_Romaneio->First();
    }
    MarcaLinhas(cxGrid1DBTableView1, Q_Romaneio, "SEQUENCIAL_ROMANEIO", "SELECAO_EDOC", Modo, true);
}

void TF_Faturamento::b_SelecionarTodosClick(rtl::TObject*) { MarcaRomaneios(Marca::Seleciona); }
void TF_Faturamento::b_DesmarcarTodosClick(rtl::TObject*) { MarcaRomaneios(Marca::Desmarca); }
void TF_Faturamento::b_InverterSelecaoClick(rtl::TObject*) { MarcaRomaneios(Marca::Inverte); }

// Select and unselect walk every record of the documents, not only the
// rows the grid shows.
void TF_Faturamento::MarcaNotas(Marca Modo) {
    if (Modo == Marca::Inverte) {
        MarcaLinhas(cxDBTConsulta, Q_ConsultaNFe, "SEQUENCIAL_NOTA_SAIDA", "SELECAO_EDOC", Modo, false);
        return;
    }
    if (!Q_ConsultaNFe->Active() || cxDBTConsulta->RowRecords().empty()) return;
    const db::TBookmark atual = Q_ConsultaNFe->GetBookmark();
    Congela congela(Q_ConsultaNFe);
    for (Q_ConsultaNFe->First(); !Q_ConsultaNFe->Eof(); Q_ConsultaNFe->Next()) {
        Q_ConsultaNFe->Edit();
        Q_ConsultaNFe->FieldByName("SELECAO_EDOC").SetAsInteger(Modo == Marca::Seleciona ? 1 : 0);
        Q_ConsultaNFe->Post();
    }
    if (Q_ConsultaNFe->BookmarkValid(atual)) Q_ConsultaNFe->GotoBookmark(atual);
}

void TF_Faturamento::btnSelecionarTodosConsultaClick(rtl::TObject*) { MarcaNotas(Marca::Seleciona); }
void TF_Faturamento::btnDesmarcarTodosConsultaClick(rtl::TObject*) { MarcaNotas(Marca::Desmarca); }
void TF_Faturamento::btnInverterSelecaoConsultaClick(rtl::TObject*) { MarcaNotas(Marca::Inverte); }

// ---- counts of marked rows -----------------------------------------------------------

int TF_Faturamento::ContaMarcados(vcl::TcxGridDBTableView* View, vcl::TcxGridColumn*, const char* Campo) {
    if (!View->Active()) return 0;
    db::TDataSet* ds = View->DataSet();
    db::TField* f = ds->FindField(Campo);
    if (!f) return 0;
    int n = 0;
    for (int rec : View->RowRecords()) {
        auto linha = ds->ViewRow(rec, true);
        if (linha.Valid() && !f->IsNull() && f->AsFloat() == 1) ++n;
    }
    return n;
}

int TF_Faturamento::ContaRomaneiosMarcados() { return ContaMarcados(cxGrid1DBTableView1, cxRomaneio, "SELECAO_EDOC"); }
int TF_Faturamento::ContaPedidosRomaneioMarcados() {
    return ContaMarcados(viewRomaneio, viewRomaneioSELECIONA, "SELECIONA");
}
int TF_Faturamento::ContaMDFeMarcados() { return ContaMarcados(grdMDFeDBTableView1, DBTVSelecao, "SELECAO"); }
int TF_Faturamento::ContaNotasMarcadas() {
    return ContaMarcados(cxDBTConsulta, cxDBTConsultaSELECAO_EDOC, "SELECAO_EDOC");
}
