#include "foundation/detail/PesquisaColunas.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/BaseForms.h"
#include "foundation/detail/Pesquisa.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
namespace fd = foundation_detail;

TF_PesquisaGlobalColunas::TF_PesquisaGlobalColunas(rtl::TComponent* AOwner,
                                                   const std::vector<std::string>& operadores)
    : vcl::TForm(AOwner) {
    SetCaption("Pesquisa ");
    Position = vcl::poScreenCenter;

    ToolBar1 = Make<vcl::TToolBar>(this, this, "ToolBar1").Align(vcl::alTop).Height(30);
    B_OK = Make<vcl::TSpeedButton>(this, ToolBar1, "B_OK").Caption("&OK").Size(70, 26).Set(
        &vcl::TSpeedButton::Flat, true);
    B_Cancela = Make<vcl::TSpeedButton>(this, ToolBar1, "B_Cancela").Caption("&Cancela").Size(70, 26).Set(
        &vcl::TSpeedButton::Flat, true);
    B_Tabela = Make<vcl::TSpeedButton>(this, ToolBar1, "B_Tabela").Caption("&Tabela").Size(70, 26)
                   .Visible(false)
                   .Enabled(false);

    PopupMenu2 = Make<vcl::TPopupMenu>(this, "PopupMenu2");
    Pesquisar2 = Make<vcl::TMenuItem>(this, PopupMenu2, "Pesquisar2").Caption("&Pesquisar").ShortCut("Enter");

    Panel1 = Make<vcl::TPanel>(this, this, "Panel1").Align(vcl::alTop).Height(60);
    ComboBox1 = Make<vcl::TComboBox>(this, Panel1, "ComboBox1")
                    .Bounds(8, 8, 160, 21)
                    .Set(&vcl::TComboBox::Style, vcl::csDropDownList)
                    .TabOrder(0);
    ComboBox2 = Make<vcl::TComboBox>(this, Panel1, "ComboBox2")
                    .Bounds(172, 8, 100, 21)
                    .Set(&vcl::TComboBox::Style, vcl::csDropDownList)
                    .TabOrder(1);
    for (const auto& op : operadores) ComboBox2->Items.Add(op);
    Word_Search = Make<vcl::TEdit>(this, Panel1, "Word_Search").Bounds(276, 8, 200, 21).TabOrder(2);
    RadioMaiuscula = Make<vcl::TRadioButton>(this, Panel1, "RadioMaiuscula").Caption("&Maiúsculas").Bounds(
        8, 34, 90, 17);
    RadioMinuscula = Make<vcl::TRadioButton>(this, Panel1, "RadioMinuscula").Caption("Mi&núsculas").Bounds(
        100, 34, 90, 17);
    RadioIdentico = Make<vcl::TRadioButton>(this, Panel1, "RadioIdentico").Caption("&Idêntico").Bounds(
        192, 34, 90, 17);
    RadioMaiuscula->SetChecked(true);

    Query = Make<db::TQuery>(this, "Query");
    Query->SetDatabaseName("Data_Base");
    DataSource1 = Make<db::TDataSource>(this, "DataSource1");
    DataSource1->SetDataSet(Query);
    DBGrid1 = Make<vcl::TDBGrid>(this, this, "DBGrid1").Align(vcl::alClient).ReadOnly(true).TabOrder(1);
    DBGrid1->SetOptions({vcl::dgTitles, vcl::dgIndicator, vcl::dgColumnResize, vcl::dgColLines, vcl::dgRowLines});
    DBGrid1->SetDataSource(DataSource1);

    PopupMenu1 = Make<vcl::TPopupMenu>(this, "PopupMenu1");
    Pesquisar1 = Make<vcl::TMenuItem>(this, PopupMenu1, "Pesquisar1").Caption("&Pesquisar").ShortCut("F3");
    OK1 = Make<vcl::TMenuItem>(this, PopupMenu1, "OK1").Caption("OK").ShortCut("Enter");
    Cancela1 = Make<vcl::TMenuItem>(this, PopupMenu1, "Cancela1").Caption("Cancela").ShortCut("Esc");
    PopupMenu = PopupMenu1;

    B_OK->OnClick = rtl::Bind(this, &TF_PesquisaGlobalColunas::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &TF_PesquisaGlobalColunas::B_CancelaClick);
    OK1->OnClick = rtl::Bind(this, &TF_PesquisaGlobalColunas::B_OKClick);
    Cancela1->OnClick = rtl::Bind(this, &TF_PesquisaGlobalColunas::B_CancelaClick);
    Pesquisar1->OnClick = [this](rtl::TObject*) { PesquisaPeloAtalho(); };
    Pesquisar2->OnClick = rtl::Bind(this, &TF_PesquisaGlobalColunas::Pesquisar2Click);
    DBGrid1->OnDblClick = rtl::Bind(this, &TF_PesquisaGlobalColunas::DBGrid1DblClick);
    DBGrid1->OnTitleClick = rtl::Bind(this, &TF_PesquisaGlobalColunas::DBGrid1TitleClick);
}

std::string TF_PesquisaGlobalColunas::Predicado(const std::string& operador, const std::string& valor) const {
    return fd::Predicado(operador, valor);
}

void TF_PesquisaGlobalColunas::B_OKClick(rtl::TObject*) { SetModalResult(vcl::mrOk); }
void TF_PesquisaGlobalColunas::B_CancelaClick(rtl::TObject*) { SetModalResult(vcl::mrCancel); }
void TF_PesquisaGlobalColunas::DBGrid1DblClick(rtl::TObject*) { SetModalResult(vcl::mrOk); }

void TF_PesquisaGlobalColunas::DBGrid1TitleClick(vcl::TColumn* Column) {
    fd::OrdenaQuery(Query, Column->FieldName, {.corte = fd::Corte::Linhas});
}

// F3 and Enter search whenever the search bar is up, an empty text too:
// that brings the whole list back; only a dialog's button waits for a text.
void TF_PesquisaGlobalColunas::PesquisaPeloAtalho() {
    if (Panel1->Visible()) Pesquisa();
}

void TF_PesquisaGlobalColunas::Pesquisar2Click(rtl::TObject*) {
    PesquisaPeloAtalho();
    if (!ModalDone() && DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobalColunas::MontaConsulta(const std::string& sql, const std::string& ordem) {
    Query->Close();
    rtl::TStringList linhas;
    linhas.Add("SELECT * FROM (");
    linhas.Add(sql);
    linhas.Add(")");
    linhas.Add(std::string(fd::MarcadorWhere));
    linhas.Add(std::string(fd::MarcadorOrderBy));
    if (!rtl::Trim(ordem).empty()) linhas.Add("ORDER BY " + fd::QuoteColumn(rtl::Trim(ordem)));
    Query->SQL().Assign(linhas);
    Query->Params().AssignValues(Parametros);
    Query->Open();
}

void TF_PesquisaGlobalColunas::PreparaBusca(pgStyle Style, int DefaultField, int DefaultOperator,
                                            vcl::TSpeedButton* Botao) {
    bool busca = Style == pgWordSearch;
    Panel1->SetVisible(busca);
    Botao->SetVisible(busca);
    Pesquisar1->SetEnabled(busca);
    if (!busca) return;
    ComboBox1->Items.Clear();
    for (int i = 0; i < Query->FieldCount(); ++i) ComboBox1->Items.Add(Query->Fields(i).FieldName());
    ComboBox1->SetItemIndex(DefaultField - 1);
    ComboBox2->SetItemIndex(DefaultOperator - 1);
}

rtl::Variant TF_PesquisaGlobalColunas::Executa(int ResultField) {
    rtl::Variant resultado = rtl::Null;
    try {
        if (ShowModal() == vcl::mrOk && Query->Active() && !Query->IsEmpty())
            resultado = Query->Fields(ResultField - 1).Value();
    } catch (...) {
        Query->Close();
        throw;
    }
    Query->Close();
    return resultado;
}

void TF_PesquisaGlobalColunas::ExecutaPesquisa() {
    fd::CursorAmpulheta cursor;
    std::string coluna = fd::QuoteColumn(ComboBox1->Text());
    std::string valor = Word_Search->Text();
    if (RadioMaiuscula->Checked()) {
        coluna = "Upper(" + coluna + ")";
        valor = rtl::AnsiUpperCase(valor);
    } else if (RadioMinuscula->Checked()) {
        coluna = "Lower(" + coluna + ")";
        valor = rtl::AnsiLowerCase(valor);
    }
    rtl::TStringList linhas;
    linhas.Assign(Query->SQL());
    fd::SubstituiCondicao(linhas, "WHERE " + coluna + " " + Predicado(ComboBox2->Text(), valor));
    Query->Close();
    Query->SQL().Assign(linhas);
    Query->Params().AssignValues(Parametros);
    Query->Open();
}
