#include "foundation/C_PesquisaGlobal.h"

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/detail/BaseForms.h"
#include "foundation/detail/Pesquisa.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
namespace fd = foundation_detail;

TF_PesquisaGlobal* F_PesquisaGlobal = nullptr;

TF_PesquisaGlobal::TF_PesquisaGlobal(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    SetName("F_PesquisaGlobal");
    SetCaption("Pesquisa ");
    Position = vcl::poScreenCenter;
    // Designed by its outer size, so that a caller's width (a lookup of
    // many columns asks for more) is the one it opens with.
    Width = 442;
    Height = 375;
    Scaled = false;

    ToolBar1 = Make<vcl::TToolBar>(this, this, "ToolBar1").Align(vcl::alTop).Height(30);
    B_OK = Make<vcl::TSpeedButton>(this, ToolBar1, "B_OK").Caption("&OK").Size(70, 26);
    B_Cancela = Make<vcl::TSpeedButton>(this, ToolBar1, "B_Cancela").Caption("&Cancela").Size(70, 26);
    B_Tabela = Make<vcl::TSpeedButton>(this, ToolBar1, "B_Tabela").Caption("&Tabela").Size(70, 26)
                   .Visible(false)
                   .Enabled(false);
    Panel1 = Make<vcl::TPanel>(this, this, "Panel1").Align(vcl::alTop).Height(56);
    B_Pesquisa = Make<vcl::TSpeedButton>(this, Panel1, "B_Pesquisa").Caption("&Pesquisar").Bounds(330, 6, 80, 25);
    Label1 = Make<vcl::TLabel>(this, Panel1, "Label1").Caption("Modo de Pesquisa:").Pos(8, 34);
    Word_Search = Make<vcl::TEdit>(this, Panel1, "Word_Search").Bounds(8, 8, 316, 21).TabOrder(0);
    RadioButton1 = Make<vcl::TRadioButton>(this, Panel1, "RadioButton1")
                       .Caption("Conteúdo")
                       .Hint("Considera o conteúdo do campo para executar a pesquisa")
                       .Bounds(110, 34, 80, 17);
    RadioButton2 = Make<vcl::TRadioButton>(this, Panel1, "RadioButton2")
                       .Caption("Iniciado por")
                       .Hint("Considera o início do campo para executar a pesquisa")
                       .Bounds(190, 34, 92, 17);
    RadioButton3 = Make<vcl::TRadioButton>(this, Panel1, "RadioButton3")
                       .Caption("Finalizado por")
                       .Hint("Considera o final do campo para executar a pesquisa")
                       .Bounds(286, 34, 110, 17);
    RadioButton1->SetChecked(true);

    Query = Make<db::TQuery>(this, "Query");
    Query->SetDatabaseName("Data_Base");
    DataSource1 = Make<db::TDataSource>(this, "DataSource1");
    DataSource1->SetDataSet(Query);
    PopupMenu1 = Make<vcl::TPopupMenu>(this, "PopupMenu1");
    Pesquisar1 = Make<vcl::TMenuItem>(this, PopupMenu1, "Pesquisar1").Caption("&Pesquisar").ShortCut("F3");
    OK1 = Make<vcl::TMenuItem>(this, PopupMenu1, "OK1").Caption("OK").ShortCut("Enter");
    Cancela1 = Make<vcl::TMenuItem>(this, PopupMenu1, "Cancela1").Caption("Cancela").ShortCut("Esc");
    DBGrid1 = Make<vcl::TDBGrid>(this, this, "DBGrid1").Align(vcl::alClient).ReadOnly(true).TabOrder(1);
    DBGrid1->SetOptions({vcl::dgTitles, vcl::dgIndicator, vcl::dgColumnResize, vcl::dgColLines, vcl::dgRowLines});
    DBGrid1->SetDataSource(DataSource1);
    DBGrid1->PopupMenu = PopupMenu1;
    PopupMenu2 = Make<vcl::TPopupMenu>(this, "PopupMenu2");
    Pesquisar2 = Make<vcl::TMenuItem>(this, PopupMenu2, "Pesquisar2").Caption("&Pesquisar").ShortCut("Enter");
    Panel1->PopupMenu = PopupMenu2;
    Pesquisar2->OnClick = rtl::Bind(this, &TF_PesquisaGlobal::Pesquisar2Click);

    OnShow = rtl::Bind(this, &TF_PesquisaGlobal::FormShow);
    B_OK->OnClick = rtl::Bind(this, &TF_PesquisaGlobal::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &TF_PesquisaGlobal::B_CancelaClick);
    B_Pesquisa->OnClick = rtl::Bind(this, &TF_PesquisaGlobal::B_PesquisaClick);
    Pesquisar1->OnClick = rtl::Bind(this, &TF_PesquisaGlobal::B_PesquisaClick);
    OK1->OnClick = rtl::Bind(this, &TF_PesquisaGlobal::B_OKClick);
    Cancela1->OnClick = rtl::Bind(this, &TF_PesquisaGlobal::B_CancelaClick);
    DBGrid1->OnDblClick = rtl::Bind(this, &TF_PesquisaGlobal::B_OKClick);
    DBGrid1->OnTitleClick = rtl::Bind(this, &TF_PesquisaGlobal::DBGrid1TitleClick);
    ClearOnFree(F_PesquisaGlobal);
}

void TF_PesquisaGlobal::FormShow(rtl::TObject*) {
    Pesquisar1->SetEnabled(WordSearch);
    Word_Search->SetText("");
    Panel1->SetVisible(WordSearch);
    if (WordSearch) {
        SetActiveControl(Word_Search);
        B_PesquisaClick(this);  // the empty search lists every row
    } else {
        SetActiveControl(DBGrid1);
        Query->Close();
        Query->Open();
    }
}

void TF_PesquisaGlobal::B_PesquisaClick(rtl::TObject*) {
    std::string texto = rtl::Trim(rtl::AnsiUpperCase(Word_Search->Text()));
    std::string valor = "%" + texto + "%";
    if (RadioButton2->Checked()) valor = texto + "%";
    if (RadioButton3->Checked()) valor = "%" + texto;
    Query->Close();
    // The typed text only ever reaches the statement as a bound value.
    Query->ParamByName("WordSearch").SetAsString(valor);
    Query->Open();
}

void TF_PesquisaGlobal::Pesquisar2Click(rtl::TObject*) {
    B_PesquisaClick(this);
    if (DBGrid1->CanFocus()) DBGrid1->SetFocus();
}

void TF_PesquisaGlobal::B_OKClick(rtl::TObject*) { SetModalResult(vcl::mrOk); }
void TF_PesquisaGlobal::B_CancelaClick(rtl::TObject*) { SetModalResult(vcl::mrCancel); }

rtl::Variant TF_PesquisaGlobal::Open() {
    rtl::Variant resultado = rtl::Null;
    try {
        if (ShowModal() == vcl::mrOk && Query->Active() && !Query->IsEmpty()) {
            resultado = Query->Fields(ResultField - 1).Value();
            Results.clear();
            for (int i = 0; i < Query->FieldCount(); ++i) Results.push_back(Query->Fields(i).Value());
        }
    } catch (...) {
        Query->Close();
        throw;
    }
    Query->Close();
    return resultado;
}

rtl::Variant TF_PesquisaGlobal::GetResults(int index) const {
    if (index < 1 || index > int(Results.size()))
        throw rtl::Exception("Índice de coluna inválido: " + rtl::IntToStr(index));
    return Results[size_t(index - 1)];
}

void TF_PesquisaGlobal::DBGrid1TitleClick(vcl::TColumn* Column) { C_PesquisaGlobal::OrdenaColunaPesquisa(DBGrid1, Column); }

namespace C_PesquisaGlobal {

namespace {
std::string SemQuebraFinal(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    return s;
}
}  // namespace

void OrdenaColunaPesquisa(vcl::TDBGrid* Grid, vcl::TColumn* Column) {
    auto* query = dynamic_cast<db::TQuery*>(Grid->DataSet());
    if (!query) return;
    fd::CursorAmpulheta cursor;
    const std::string texto = query->SQL().Text();
    db::TParams valores = query->Params();
    const std::string minusculo = rtl::LowerCase(texto);
    const std::string coluna = fd::QuoteColumn(Column->FieldName);

    size_t where = minusculo.find("where");
    size_t orderBy = minusculo.find("order by");
    size_t fimCabeca = where != std::string::npos ? where : orderBy;
    std::string cabeca = fimCabeca == std::string::npos ? SemQuebraFinal(texto) : texto.substr(0, fimCabeca);
    std::string condicao;
    if (where != std::string::npos) {
        size_t inicio = where + 6;
        size_t fim = orderBy != std::string::npos && orderBy > where ? orderBy : texto.size();
        condicao = inicio < fim ? texto.substr(inicio, fim - inicio) : "";
        if (fim == texto.size()) condicao = SemQuebraFinal(condicao);
    }
    std::string ordemAntiga =
        orderBy != std::string::npos && orderBy + 9 <= texto.size() ? SemQuebraFinal(texto.substr(orderBy + 9)) : "";

    std::string direcao = rtl::ContainsText(texto, " order by " + coluna + " ASC /* ORDER ASC */")
                              ? " DESC /* ORDER DESC */"
                              : " ASC /* ORDER ASC */";
    std::string novo = cabeca;
    if (!rtl::Trim(condicao).empty()) novo += " where " + rtl::Trim(condicao);
    if (ordemAntiga != coluna) novo += " order by " + coluna + direcao;

    query->Close();
    query->SQL().SetText(novo);
    query->Params().AssignValues(valores);
    try {
        query->Open();
    } catch (const std::exception&) {
        vcl::MessageDlg("Erro no filtro!", vcl::mtError, {vcl::mbOK});
        query->SQL().SetText(texto);
        query->Params().AssignValues(valores);
        query->Open();
        throw rtl::EAbort();
    }
}

}  // namespace C_PesquisaGlobal
