#include "foundation/C_PesquisaGlobal5Report.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/Pesquisa.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Graphics.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

using vcl::Make;
namespace fd = foundation_detail;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {
constexpr vcl::TColor kAzulSelecao = (106 << 16) | (36 << 8) | 10;
}

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(rtl::TComponent* AOwner)
    : TF_PesquisaGlobalColunas(AOwner, {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}) {
    SetName("F_PesquisaGlobal5Report");
    ClientWidth = 526;
    ClientHeight = 380;
    // This dialog lists its rows in a grid with a selection column instead.
    rtl::TComponent::FreeAndNil(DBGrid1);

    B_Localiza = Make<vcl::TSpeedButton>(this, ToolBar1, "B_Localiza")
                     .Caption("&Localizar")
                     .Hint("Localiza um registro")
                     .Size(70, 26)
                     .Enabled(false);
    Pesquisar1->SetCaption("&Localizar");
    Word_Search->PopupMenu = PopupMenu2;

    pnlAtivo = Make<vcl::TPanel>(this, Panel1, "pnlAtivo").Bounds(290, 30, 180, 24);
    chkAtivos = Make<vcl::TCheckBox>(this, pnlAtivo, "chkAtivos").Caption("Ativos").Bounds(4, 4, 70, 17);
    chkInativos = Make<vcl::TCheckBox>(this, pnlAtivo, "chkInativos").Caption("Inativos").Bounds(80, 4, 70, 17);

    pnlMultiplasSelecao = Make<vcl::TPanel>(this, this, "pnlMultiplasSelecao").Align(vcl::alBottom).Height(30);
    b_SelecionarTodos = Make<vcl::TSpeedButton>(this, pnlMultiplasSelecao, "b_SelecionarTodos")
                            .Hint("Selecionar Todos")
                            .Bounds(4, 2, 26, 26);
    b_DesmarcarTodos = Make<vcl::TSpeedButton>(this, pnlMultiplasSelecao, "b_DesmarcarTodos")
                           .Hint("Desmarcar Todos")
                           .Bounds(32, 2, 26, 26);
    b_InverterSelecao = Make<vcl::TSpeedButton>(this, pnlMultiplasSelecao, "b_InverterSelecao")
                            .Hint("Inverter Seleção")
                            .Bounds(60, 2, 26, 26);

    // The ticks live only in the cache: nothing is ever applied.
    Query->SetCachedUpdates(true);

    cxGrid1 = Make<vcl::TcxGrid>(this, this, "cxGrid1").Align(vcl::alClient).TabOrder(1);
    cxGrid1DBTableView1 = Make<vcl::TcxGridDBTableView>(this, cxGrid1, "cxGrid1DBTableView1");
    cxGrid1DBTableView1->DataController.SetDataSource(DataSource1);
    cxGrid1DBTableView1->OptionsView.GroupByBox = false;
    cxGrid1Level1 = Make<vcl::TcxGridLevel>(this, cxGrid1, "cxGrid1Level1");
    cxGrid1Level1->SetGridView(cxGrid1DBTableView1);
    grdColunSelecionado = Make<vcl::TcxGridDBColumn>(this, cxGrid1DBTableView1, "grdColunSelecionado");
    auto& marca = grdColunSelecionado->SetPropertiesClass<vcl::TcxCheckBoxProperties>();
    marca.ValueChecked = "1";
    marca.ValueUnchecked = "0";
    for (int i = 0; i < ColunasDados; ++i) {
        grdColuna[i] = Make<vcl::TcxGridDBColumn>(this, cxGrid1DBTableView1, "grdColuna" + std::to_string(i + 1))
                           .Set(&vcl::TcxGridColumn::HeaderAlignmentHorz, vcl::taCenter);
        grdColuna[i]->Options.Editing = false;
    }
    grdAtivo = Make<vcl::TcxGridDBColumn>(this, cxGrid1DBTableView1, "grdAtivo");
    grdAtivo->Visible = false;
    grdAtivo->Options.Editing = false;

    B_Localiza->OnClick = rtl::Bind(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    Word_Search->OnChange = rtl::Bind(this, &TF_PesquisaGlobal5Report::Word_SearchChange);
    Pesquisar2->OnClick = [this](rtl::TObject*) {
        PesquisaPeloAtalho();
        if (!ModalDone() && cxGrid1->CanFocus()) cxGrid1->SetFocus();
    };
    chkAtivos->OnClick = rtl::Bind(this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    chkInativos->OnClick = rtl::Bind(this, &TF_PesquisaGlobal5Report::chkInativosClick);
    cxGrid1DBTableView1->OnDblClick = rtl::Bind(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick);
    cxGrid1DBTableView1->OnCustomDrawCell =
        rtl::Bind(this, &TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell);
    b_SelecionarTodos->OnClick = rtl::Bind(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos->OnClick = rtl::Bind(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao->OnClick = rtl::Bind(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);
    OnCreate = rtl::Bind(this, &TF_PesquisaGlobal5Report::FormCreate);
    OnShow = rtl::Bind(this, &TF_PesquisaGlobal5Report::FormShow);
    OnCloseQuery = rtl::Bind(this, &TF_PesquisaGlobal5Report::FormCloseQuery);
    ClearOnFree(F_PesquisaGlobal5Report);
}

void TF_PesquisaGlobal5Report::LimpaParametros() { parametrosPesquisa = TParametrosPesquisa{}; }

void TF_PesquisaGlobal5Report::FormCreate(rtl::TObject*) { LimpaParametros(); }

void TF_PesquisaGlobal5Report::FormCloseQuery(rtl::TObject*, bool&) {
    if (ModalResult() != vcl::mrOk) LimpaParametros();
}

void TF_PesquisaGlobal5Report::MontaConsulta(bool abrir) {
    Query->Close();
    rtl::TStringList linhas;
    linhas.Add("SELECT T.*  FROM (");
    linhas.Add(parametrosPesquisa.Sql);
    linhas.Add(") T ");
    linhas.Add(std::string(fd::MarcadorWhere));
    linhas.Add(std::string(fd::MarcadorOrderBy));
    Query->SQL().Assign(linhas);
    if (abrir) Query->Open();
}

std::unique_ptr<rtl::TStringList> TF_PesquisaGlobal5Report::Open() {
    std::unique_ptr<rtl::TStringList> resultado;
    TParametrosPesquisa& p = parametrosPesquisa;
    try {
        const bool multipla = p.utilizaMultiplasSelecao;
        pnlMultiplasSelecao->SetVisible(multipla);
        grdColunSelecionado->Visible = multipla;
        if (p.nomeCampoAtivo.empty() && rtl::UpperCase(p.Sql).find("ATIVO") != std::string::npos)
            p.nomeCampoAtivo = "ATIVO";
        const bool ativo = !p.nomeCampoAtivo.empty();
        pnlAtivo->SetVisible(ativo);
        grdAtivo->DataBinding.FieldName = ativo ? p.nomeCampoAtivo : std::string();
        chkAtivos->SetVisible(ativo && !p.EscondeCheckAtivoInativo);
        chkInativos->SetVisible(ativo && !p.EscondeCheckAtivoInativo);

        MontaConsulta(true);

        Panel1->SetVisible(true);
        Pesquisar1->SetEnabled(true);
        ComboBox1->Items.Clear();
        for (int i = 0; i < Query->FieldCount(); ++i) ComboBox1->Items.Add(Query->Fields(i).FieldName());
        // Without multiple selection the grid's first column stays the hidden selection column.
        const int desvio = multipla ? 0 : 1;
        for (int g = 1; g <= ColunasDados; ++g) {
            vcl::TcxGridDBColumn* c = grdColuna[g - 1];
            int campo = g - desvio;
            c->Visible = campo < Query->FieldCount();
            c->DataBinding.FieldName = c->Visible ? Query->Fields(campo).FieldName() : std::string();
        }
        grdColunSelecionado->DataBinding.FieldName = multipla ? Query->Fields(0).FieldName() : std::string();
        if (ativo) {
            int i = ComboBox1->Items.IndexOf(p.nomeCampoAtivo);
            if (i >= 0) ComboBox1->Items.Delete(i);
        }
        if (multipla) grdColunSelecionado->Caption = "";
        // Fitted to every row of the statement before any search narrows
        // them; a few columns then share the grid's width in those proportions.
        cxGrid1DBTableView1->ApplyBestFit();
        cxGrid1DBTableView1->OptionsView.ColumnAutoWidth = ComboBox1->Items.Count() <= 3;
        if (int i = ComboBox1->Items.IndexOf("SEL"); i >= 0) ComboBox1->Items.Delete(i);
        ComboBox1->SetItemIndex(int(p.DefaultField.AsInteger()) - 1);
        ComboBox2->SetItemIndex(int(p.DefaultOperator.AsInteger()) - 1);
        B_Localiza->SetEnabled(!Word_Search->Text().empty());

        if (ShowModal() == vcl::mrOk) {
            resultado = Resultado();
            LimpaParametros();
        }
    } catch (...) {
        LimpaParametros();
        Query->Close();
        vcl::Application->HandleException(this);
        return resultado;
    }
    Query->Close();
    return resultado;
}

std::unique_ptr<rtl::TStringList> TF_PesquisaGlobal5Report::Resultado() {
    auto lista = std::make_unique<rtl::TStringList>();
    if (!Query->Active()) return lista;
    auto linhaInteira = [&] {
        if (Query->IsEmpty()) return;
        for (int i = 0; i < Query->FieldCount(); ++i) lista->Add(Query->Fields(i).AsString());
    };
    if (!parametrosPesquisa.utilizaMultiplasSelecao || Query->RecordCount() == 1) {
        if (parametrosPesquisa.utilizaMultiplasSelecao) Query->First();
        linhaInteira();
        return lista;
    }
    const int coluna = int(parametrosPesquisa.ResultField.AsInteger());
    for (Query->First(); !Query->Eof(); Query->Next())
        if (Query->FieldByName("SEL").AsInteger() == 1) lista->Add(Query->Fields(coluna).AsString());
    return lista;
}

void TF_PesquisaGlobal5Report::FormShow(rtl::TObject*) {
    if (Word_Search->CanFocus()) Word_Search->SetFocus();
    Word_Search->SelectAll();
    preparando_ = true;
    chkInativos->SetChecked(false);
    chkAtivos->SetChecked(true);
    preparando_ = false;
    B_LocalizaClick(this);
}

void TF_PesquisaGlobal5Report::Pesquisa() { B_LocalizaClick(B_Localiza); }

void TF_PesquisaGlobal5Report::B_LocalizaClick(rtl::TObject*) {
    const bool ativo = pnlAtivo->Visible();
    if (ativo && !chkAtivos->Checked() && !chkInativos->Checked()) {
        vcl::MessageDlg("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", vcl::mtInformation, {vcl::mbOK});
        return;
    }
    MontaConsulta(false);
    if (ativo) {
        // After the ORDER BY marker, so the search condition replaced before it keeps this line.
        const std::string& campo = parametrosPesquisa.nomeCampoAtivo;
        std::string linha;
        if (chkAtivos->Checked() && !chkInativos->Checked()) linha = " AND " + campo + " = 1 ";
        else if (chkInativos->Checked() && !chkAtivos->Checked()) linha = " AND " + campo + " = 0 ";
        Query->SQL().Add(linha);
    }
    ExecutaPesquisa();
    if (Query->RecordCount() == 1) {
        B_OKClick(B_Localiza);
    } else if (Query->RecordCount() > 1) {
        Query->First();
    }
}

void TF_PesquisaGlobal5Report::chkAtivosClick(rtl::TObject*) {
    if (!preparando_) B_LocalizaClick(chkAtivos);
}

void TF_PesquisaGlobal5Report::chkInativosClick(rtl::TObject*) {
    if (!preparando_) B_LocalizaClick(chkInativos);
}

void TF_PesquisaGlobal5Report::Word_SearchChange(rtl::TObject*) {
    B_Localiza->SetEnabled(!Word_Search->Text().empty());
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1DblClick(rtl::TObject*) {
    if (parametrosPesquisa.utilizaMultiplasSelecao && Query->Active() && !Query->IsEmpty()) {
        Query->Edit();
        Query->FieldByName("SEL").SetAsInteger(1);
        Query->Post();
    }
    B_OKClick(cxGrid1);
}

void TF_PesquisaGlobal5Report::cxGrid1DBTableView1CustomDrawCell(vcl::TcxCustomGridTableView*,
                                                                 vcl::TCanvas* ACanvas,
                                                                 vcl::TcxGridTableDataCellViewInfo* AViewInfo,
                                                                 bool&) {
    if (AViewInfo->Selected) {
        ACanvas->Brush.Color = kAzulSelecao;
        ACanvas->Font.Color = vcl::clWhite;
        return;
    }
    bool inativo = false;
    if (pnlAtivo->Visible() && AViewInfo->GridRecord)
        inativo = AViewInfo->GridRecord->Values(grdAtivo->Index()).AsString() != "1";
    ACanvas->Font.Color = inativo ? vcl::clRed : vcl::clBlack;
}

template <class F>
void TF_PesquisaGlobal5Report::MarcaTodos(F novoValor) {
    if (!Query->Active() || Query->IsEmpty()) return;
    auto& dados = cxGrid1DBTableView1->DataController;
    const int atual = dados.FocusedRowIndex();
    for (int r = 0; r < dados.RowCount(); ++r) {
        dados.SetFocusedRowIndex(r);
        db::TField& sel = Query->FieldByName("SEL");
        int64_t valor = novoValor(sel.AsInteger());
        Query->Edit();
        sel.SetAsInteger(valor);
        Query->Post();
    }
    if (atual >= 0) dados.SetFocusedRowIndex(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(rtl::TObject*) {
    MarcaTodos([](int64_t) { return int64_t(1); });
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(rtl::TObject*) {
    MarcaTodos([](int64_t) { return int64_t(0); });
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(rtl::TObject*) {
    MarcaTodos([](int64_t v) { return int64_t(v == 1 ? 0 : 1); });
}
