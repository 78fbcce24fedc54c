/*
 * Lets the user write a selection criterion and an ordering over the fields of a query, and
 * returns the statement that results. The caller first sets the base statement, the extra
 * condition, the previous criterion and the ordering, then calls Filtro, which fills the field
 * lists and runs the dialog. The operator buttons append pieces of SQL to the memo; OK wraps the
 * base statement, adds condition and ordering, and tries the result on Query1 without fetching
 * rows. Only a statement that passes closes the dialog with OK. The queried table itself is not
 * changed here: the caller gets text and parameters through the hook set at the end.
 */
#include "foundation/C_FiltroGlobal.h"

#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_EntryGrid2.h"
#include "foundation/detail/BaseForms.h"
#include "foundation/detail/Pesquisa.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
namespace fd = foundation_detail;

namespace {

// Shared start of both refusal messages; the final \r puts the detail on its own line.
const char* const kErroFiltro = "Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r";

// Accepts a name made only of letters, digits, _, $ and #. NOME_CLI passes; DATA VENDA fails on
// the space, and an empty name fails too.
bool NomeSimples(const std::string& s) {
    if (s.empty()) return false;
    // The unsigned type is required: isalnum has undefined behaviour for negative values, which
    // accented bytes would give with a signed char.
    for (unsigned char c : s)
        if (!std::isalnum(c) && c != '_' && c != '$' && c != '#') return false;
    return true;
}

// Entries ending in " desc" become the quoted column followed by desc; any
// entry that is not a plain name is quoted, so the list stays a list of columns.
std::string AjustaOrdenacao(const rtl::TStringList& itens) {
    // The entries NOME and VALOR desc give NOME, a comma, then the quoted VALOR followed by desc.
    // Blank entries are skipped without leaving a stray comma, and an empty list gives an empty
    // text.
    std::string r;
    for (int i = 0; i < itens.Count(); ++i) {
        std::string item = rtl::Trim(itens[i]);
        if (item.empty()) continue;
        std::string coluna = item, sufixo;
        // The item is already trimmed, so one that reads just desc has no space before it and
        // counts as a column. For VALOR desc, 10 characters less 5 leave VALOR.
        if (rtl::EndsText(" desc", item)) {
            coluna = rtl::Trim(item.substr(0, item.size() - 5));
            sufixo = " desc";
        }
        if (!sufixo.empty() || !NomeSimples(coluna)) coluna = fd::QuoteColumn(coluna);
        if (!r.empty()) r += ",";
        r += coluna + sufixo;
    }
    return r;
}

}  // namespace

// Builds two pages, one for the criterion and one for the ordering, and connects the buttons. The
// data arrives later, in Filtro.
TF_FiltroGlobal::TF_FiltroGlobal(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("F_FiltroGlobal");
    SetCaption("Filtro");
    BorderStyle = bsDialog;
    Position = poScreenCenter;
    ClientWidth = 520;
    ClientHeight = 360;

    ToolBar1 = Make<TToolBar>(this, this, "ToolBar1").Align(alTop).Height(30);
    B_OK = Make<TSpeedButton>(this, ToolBar1, "B_OK").Caption("&OK").Size(70, 26);
    B_Cancela = Make<TSpeedButton>(this, ToolBar1, "B_Cancela").Caption("&Cancela").Size(70, 26);
    fd::ToolButtonLook(B_OK);
    fd::ToolButtonLook(B_Cancela);
    PageControl1 = Make<TPageControl>(this, this, "PageControl1").Align(alClient);
    TabSheet1 = Make<TTabSheet>(this, PageControl1, "TabSheet1").Caption("Critério de Seleção");
    TabSheet2 = Make<TTabSheet>(this, PageControl1, "TabSheet2").Caption("Classificação");

    Label1 = Make<TLabel>(this, TabSheet1, "Label1").Caption("Campos disponíveis").Pos(8, 4);
    ListFieldWhere = Make<TListBox>(this, TabSheet1, "ListFieldWhere").Bounds(8, 20, 150, 280).TabOrder(0);
    // Sorting means a list index says nothing about the field's position in the query, so
    // selections are read back by name. ListFieldOrderSelect is left unsorted, because its
    // sequence becomes the sequence of the order by columns.
    ListFieldWhere->Items.SetSorted(true);
    Label2 = Make<TLabel>(this, TabSheet1, "Label2").Caption("Critério").Pos(166, 4);
    MemoWhere = Make<TMemo>(this, TabSheet1, "MemoWhere").Bounds(166, 20, 340, 150).TabOrder(1);
    SpeedButton1 = Make<TSpeedButton>(this, TabSheet1, "SpeedButton1").Caption("&Limpar").Bounds(166, 174, 70, 22);
    SpeedButton2 = Make<TSpeedButton>(this, TabSheet1, "SpeedButton2").Caption("&Restaurar").Bounds(240, 174, 70, 22);
    GroupBox1 = Make<TGroupBox>(this, TabSheet1, "GroupBox1").Caption("Operadores").Bounds(166, 200, 340, 100);
    auto botao = [&](const char* nome, const char* caption, const char* hint, int x, int y) {
        return Make<TSpeedButton>(this, GroupBox1, nome).Caption(caption).Hint(hint).Bounds(x, y, 80, 22).Get();
    };
    B_Igual = botao("B_Igual", "=", "Igual", 8, 16);
    B_Diferente = botao("B_Diferente", "<>", "Diferente", 92, 16);
    B_Menor = botao("B_Menor", "<", "Menor", 176, 16);
    B_Maior = botao("B_Maior", ">", "Maior", 260, 16);
    B_MenorIgual = botao("B_MenorIgual", "<=", "Menor ou Igual", 8, 42);
    B_MaiorIgual = botao("B_MaiorIgual", ">=", "Maior ou Igual", 92, 42);
    B_Iniciado = botao("B_Iniciado", "Iniciado por", "", 176, 42);
    B_Contendo = botao("B_Contendo", "Contendo", "", 260, 42);
    B_Finalizado = botao("B_Finalizado", "Finalizado por", "", 8, 68);
    B_Periodo = botao("B_Periodo", "Período", "", 92, 68);
    B_E = botao("B_E", "E", "", 176, 68);
    B_OU = botao("B_OU", "OU", "", 218, 68);
    B_AbreParenteses = botao("B_AbreParenteses", "(", "Abre Parênteses", 260, 68);
    B_FechaParenteses = botao("B_FechaParenteses", ")", "Fecha Parênteses", 300, 68);

    Label3 = Make<TLabel>(this, TabSheet2, "Label3").Caption("Campos disponíveis").Pos(8, 4);
    ListFieldOrder = Make<TListBox>(this, TabSheet2, "ListFieldOrder").Bounds(8, 20, 200, 280).TabOrder(0);
    ListFieldOrder->Items.SetSorted(true);
    Label4 = Make<TLabel>(this, TabSheet2, "Label4").Caption("Classificar por").Pos(300, 4);
    ListFieldOrderSelect = Make<TListBox>(this, TabSheet2, "ListFieldOrderSelect").Bounds(300, 20, 200, 280).TabOrder(1);
    B_adiciona = Make<TSpeedButton>(this, TabSheet2, "B_adiciona").Caption("&Adiciona >>").Bounds(212, 60, 84, 22);
    B_Remove = Make<TSpeedButton>(this, TabSheet2, "B_Remove").Caption("<< &Remove").Bounds(212, 90, 84, 22);
    ckDesc = Make<TCheckBox>(this, TabSheet2, "ckDesc").Caption("Decrescente").Bounds(212, 120, 84, 17);
    Query1 = Make<db::TQuery>(this, "Query1");
    Query1->SetDatabaseName("Data_Base");

    B_OK->OnClick = rtl::Bind(this, &TF_FiltroGlobal::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &TF_FiltroGlobal::B_CancelaClick);
    SpeedButton1->OnClick = rtl::Bind(this, &TF_FiltroGlobal::SpeedButton1Click);
    SpeedButton2->OnClick = rtl::Bind(this, &TF_FiltroGlobal::SpeedButton2Click);
    // Returns a handler that remembers its title and operator. The captured pointers stay valid
    // because the calls below pass string literals, which live as long as the program.
    auto compara = [this](const char* titulo, const char* op) {
        return [this, titulo, op](rtl::TObject*) { Acrescenta(Expressao(titulo, op)); };
    };
    B_Igual->OnClick = compara("Valor igual a", "=");
    B_Diferente->OnClick = compara("Diferente de", "<>");
    B_Menor->OnClick = compara("Menor que", "<");
    B_Maior->OnClick = compara("Maior que", ">");
    B_MenorIgual->OnClick = compara("Menor ou igual a", "<=");
    B_MaiorIgual->OnClick = compara("Maior ou igual a", ">=");
    // The number picks the position of the wildcard in ExpressaoLike: 1 for starts with, 2 for
    // contains, 3 for ends with.
    B_Iniciado->OnClick = [this](rtl::TObject*) { Acrescenta(ExpressaoLike(1)); };
    B_Contendo->OnClick = [this](rtl::TObject*) { Acrescenta(ExpressaoLike(2)); };
    B_Finalizado->OnClick = [this](rtl::TObject*) { Acrescenta(ExpressaoLike(3)); };
    B_Periodo->OnClick = rtl::Bind(this, &TF_FiltroGlobal::B_PeriodoClick);
    // Pieces are joined without a separator, so connectors and parentheses bring their own spaces.
    B_E->OnClick = [this](rtl::TObject*) { Acrescenta(" AND "); };
    B_OU->OnClick = [this](rtl::TObject*) { Acrescenta(" OR "); };
    B_AbreParenteses->OnClick = [this](rtl::TObject*) { Acrescenta(" ( "); };
    B_FechaParenteses->OnClick = [this](rtl::TObject*) { Acrescenta(" ) "); };
    B_adiciona->OnClick = rtl::Bind(this, &TF_FiltroGlobal::B_adicionaClick);
    B_Remove->OnClick = rtl::Bind(this, &TF_FiltroGlobal::B_RemoveClick);
    ListFieldOrder->OnDblClick = rtl::Bind(this, &TF_FiltroGlobal::B_adicionaClick);
    ListFieldOrderSelect->OnDblClick = rtl::Bind(this, &TF_FiltroGlobal::B_RemoveClick);
}

// ListFieldOrderSelect, MemoWhere, SQL_MAINTABLE and CONDICAO_EXTRA must be set before the call.
// With Oculto the OK step runs at once and no window appears; otherwise the dialog is shown, and
// anything but OK returns the current text of the query.
std::string TF_FiltroGlobal::Filtro(db::TQuery*& MainTable, bool Oculto) {
    MTable = MainTable;
    ParametersValues.clear();
    ParametersCount = MTable->ParamCount();
    for (int i = 0; i < ParametersCount; ++i) {
        const db::TParam& p = MTable->Params()[i];
        // Each entry holds value, name and type, in that order; B_OKClick and the hook function
        // read them by index.
        ParametersValues.push_back({p.Value(), rtl::Variant(p.Name), rtl::Variant(int(p.DataType))});
    }
    ListFieldWhere->Items.Clear();
    ListFieldOrder->Items.Clear();
    for (int i = 0; i < MTable->FieldCount(); ++i) {
        const std::string& nome = MTable->Fields(i).FieldName();
        ListFieldWhere->Items.Add(nome);
        // A field already chosen for ordering is not offered again, whether stored as VALOR or as
        // VALOR desc.
        if (ListFieldOrderSelect->Items.IndexOf(nome) < 0 && ListFieldOrderSelect->Items.IndexOf(nome + " desc") < 0)
            ListFieldOrder->Items.Add(nome);
    }
    // Kept for SpeedButton2, which restores the criterion as it was when the dialog started.
    StrWhere = MemoWhere->Text();
    if (Oculto) {
        try {
            B_OKClick(this);
        } catch (const rtl::EAbort&) {
            // A statement the test refused is still the result; a refused
            // criterion left the current text there.
        }
        return ResultCommand;
    }
    return ShowModal() == vcl::mrOk ? ResultCommand : MTable->SQL().Text();
}

// Gives an empty text when nothing is selected; the callers test for that.
std::string TF_FiltroGlobal::CampoSelecionado() const {
    int i = ListFieldWhere->ItemIndex();
    return i < 0 ? "" : ListFieldWhere->Items[i];
}

// An empty text means that the user gave no value or the expression was refused, so the memo is
// left alone.
void TF_FiltroGlobal::Acrescenta(const std::string& texto) {
    if (!texto.empty()) MemoWhere->SetText(MemoWhere->Text() + texto);
}

// The class of the selected field decides the form: text becomes a literal, a date becomes a
// TO_DATE call, and other values, such as 100 for a number, go in as typed. Without a field both
// casts give null and the value is returned unchanged.
std::string TF_FiltroGlobal::FormataValor(const std::string& valor) {
    db::TField* campo = MTable ? MTable->FindField(CampoSelecionado()) : nullptr;
    if (dynamic_cast<db::TStringField*>(campo)) return fd::Literal(valor);
    if (dynamic_cast<db::TDateTimeField*>(campo)) {
        rtl::TDateTime data;
        if (!rtl::TryStrToDate(rtl::Trim(valor), data)) {
            vcl::MessageDlg("Data Inválida!\n\rEstilo válido : DD/MM/AAAA", vcl::mtError, {vcl::mbOK});
            // Unwinds past the pending Acrescenta call, so an unreadable date adds nothing to the
            // criterion.
            throw rtl::EAbort();
        }
        return "TO_DATE('" + rtl::FormatDateTime("dd/mm/yyyy", data) + "', 'DD-MM-YYYY')";
    }
    return valor;
}

// For the field QTD, operator <= and value 10, the result is a space, the quoted QTD, then <= 10.
// The leading space separates it from what the memo already holds. A cancelled input box yields an
// empty value, which adds nothing.
std::string TF_FiltroGlobal::Expressao(const std::string& titulo, const std::string& operador) {
    std::string valor = vcl::InputBox(titulo, "", "");
    if (CampoSelecionado().empty()) {
        vcl::MessageDlg("Selecione um campo disponível!", vcl::mtError, {vcl::mbOK});
        return "";
    }
    if (valor.empty()) return "";
    return " " + fd::QuoteColumn(CampoSelecionado()) + " " + rtl::Trim(operador) + " " + FormataValor(valor);
}

// opcao must be 1, 2 or 3, since it also indexes the titles as opcao - 1. For the value ana the
// patterns are ana%, %ana% and %ana.
std::string TF_FiltroGlobal::ExpressaoLike(int opcao) {
    if (CampoSelecionado().empty()) throw rtl::Exception("Nenhum campo foi selecionado !");
    static const char* const nomes[] = {"Iniciado por", "Contendo", "Finalizado por"};
    std::string valor = vcl::InputBox(nomes[opcao - 1], "", "");
    if (valor.empty()) return "";
    valor = rtl::Trim(valor);
    std::string padrao = opcao == 1 ? valor + "%" : opcao == 2 ? "%" + valor + "%" : "%" + valor;
    return " " + fd::QuoteColumn(CampoSelecionado()) + " like " + fd::Literal(padrao);
}

void TF_FiltroGlobal::B_PeriodoClick(rtl::TObject*) {
    if (CampoSelecionado().empty()) {
        vcl::MessageDlg("Selecione um campo disponível!", vcl::mtError, {vcl::mbOK});
        return;
    }
    std::string inicial = FormataValor(vcl::InputBox("Valor Inicial", "", ""));
    std::string final = FormataValor(vcl::InputBox("Valor Final", "", ""));
    // Appended only after both values were formatted, so an invalid second date does not leave
    // half a condition in the memo. BETWEEN includes both limits.
    Acrescenta(" " + fd::QuoteColumn(CampoSelecionado()) + " BETWEEN " + inicial + " AND " + final);
}

void TF_FiltroGlobal::SpeedButton1Click(rtl::TObject*) { MemoWhere->SetText(""); }
void TF_FiltroGlobal::SpeedButton2Click(rtl::TObject*) { MemoWhere->SetText(StrWhere); }

// Moves the name from the available to the chosen list. The direction is taken from the check box
// at this moment; changing it later does not alter entries already chosen.
void TF_FiltroGlobal::B_adicionaClick(rtl::TObject*) {
    int i = ListFieldOrder->ItemIndex();
    if (i < 0) return;
    std::string nome = ListFieldOrder->Items[i];
    ListFieldOrder->Items.Delete(i);
    ListFieldOrderSelect->Items.Add(ckDesc->Checked() ? nome + " desc" : nome);
}

void TF_FiltroGlobal::B_RemoveClick(rtl::TObject*) {
    int i = ListFieldOrderSelect->ItemIndex();
    if (i < 0) return;
    std::string nome = ListFieldOrderSelect->Items[i];
    ListFieldOrderSelect->Items.Delete(i);
    // The available list holds bare field names, so VALOR desc goes back as VALOR.
    if (rtl::EndsText(" desc", nome)) nome = nome.substr(0, nome.size() - 5);
    ListFieldOrder->Items.Add(nome);
}

// Composes the statement, tries it, and sets the OK result last. A refusal leaves through EAbort
// before that point, so a visible dialog stays open for correction.
void TF_FiltroGlobal::B_OKClick(rtl::TObject*) {
    std::string criterio = rtl::Trim(MemoWhere->Text());
    std::string extra = rtl::Trim(CONDICAO_EXTRA);
    // The criterion is the user's text: it may only ever be one condition.
    if (!fd::CriterioSeguro(criterio)) {
        vcl::MessageDlg(std::string(kErroFiltro) + "O critério altera a estrutura da consulta.", vcl::mtError,
                        {vcl::mbOK});
        // Nothing of the refused text may reach the caller.
        if (MTable) ResultCommand = MTable->SQL().Text();
        throw rtl::EAbort();
    }
    std::string condicao;
    // The inner parentheses keep an OR inside its own part: a = 1 OR b = 2 with the extra c = 3
    // becomes ((a = 1 OR b = 2) AND (c = 3)). Without them AND would bind more tightly and c = 3
    // would apply to b = 2 alone.
    if (!criterio.empty() && !extra.empty()) condicao = "((" + criterio + ") AND (" + extra + "))";
    else if (!criterio.empty()) condicao = "(" + criterio + ")";
    else if (!extra.empty()) condicao = "(" + extra + ")";
    std::string ordem = ListFieldOrderSelect->Items.Count() > 0 ? AjustaOrdenacao(ListFieldOrderSelect->Items) : "";

    // As a subquery, the base statement may have its own where or grouping, and the criterion can
    // name its output columns, including calculated ones.
    std::string base = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    std::string ordemTexto = ordem.empty() ? "" : std::string(fd::MarcadorOrderBy) + " order by " + ordem;
    // Stored before the trial, so a hidden run returns this statement even if the trial fails.
    ResultCommand = base + (condicao.empty() ? "" : " where " + condicao) + ordemTexto;

    Query1->Close();
    // The added 1 = 0 makes the database check syntax, columns and parameters while returning no
    // rows. It can be joined with and because condicao is already in parentheses.
    Query1->SQL().SetText(base + (condicao.empty() ? " where 1 = 0" : " where " + condicao + " and 1 = 0") +
                          ordemTexto);
    try {
        for (const auto& p : ParametersValues) {
            // Parameters are matched by name, and one that does not occur in the composed
            // statement is passed over.
            if (db::TParam* alvo = Query1->Params().FindParam(p[1].AsString())) {
                alvo->SetValue(p[0]);
                // Assigned after the value, so the type recorded from the main query is the one
                // that stands.
                alvo->DataType = db::TFieldType(p[2].AsInteger());
            }
        }
        Query1->Open();
        Query1->Close();
    } catch (const std::exception& e) {
        Query1->Close();
        vcl::MessageDlg(std::string(kErroFiltro) + e.what(), vcl::mtError, {vcl::mbOK});
        throw rtl::EAbort();
    }
    SetModalResult(vcl::mrOk);
}

void TF_FiltroGlobal::B_CancelaClick(rtl::TObject*) { SetModalResult(vcl::mrCancel); }

namespace {

// Runs the dialog once for the older browse base. The form's fields are filled before Filtro,
// which takes its copy of the criterion and leaves out the chosen order fields while it starts.
C_EntryGrid2::TResultadoFiltro ExecutaFiltroGlobal(const C_EntryGrid2::TPedidoFiltro& Pedido, db::TQuery* MTable) {
    auto* f = vcl::CreateForm<TF_FiltroGlobal>(vcl::Application);
    C_EntryGrid2::TResultadoFiltro r;
    try {
        f->SQL_MAINTABLE = Pedido.SQL_MAINTABLE;
        f->CONDICAO_EXTRA = Pedido.CondicaoExtra;
        f->MemoWhere->SetText(Pedido.Criterio);
        f->ListFieldOrderSelect->Items.SetCommaText(Pedido.OrderBy);
        r.ResultCommand = f->Filtro(MTable, false);
        for (const auto& p : f->ParametersValues)
            r.Parametros.push_back({p[0], p[1].AsString(), db::TFieldType(p[2].AsInteger())});
        // Memo and list belong to the form, so their contents are copied out before Free.
        r.Criterio = f->MemoWhere->Text();
        // Comma text quotes entries with spaces, so VALOR desc is still one entry when
        // SetCommaText reads it next time.
        r.OrderBy = f->ListFieldOrderSelect->Items.CommaText();
    } catch (...) {
        // The application owns the form and would keep it until the program ends, so it is freed
        // here before the exception goes on.
        f->Free();
        throw;
    }
    f->Free();
    return r;
}

// The older browse base reaches this dialog through its hook.
}  // namespace

// Referenced by the browse base, so that linking the base links this unit.
extern const bool C_FiltroGlobal_Registrado;
// The comma expression stores the function in the hook and yields true, so registration happens
// while this constant is initialized. The extern declaration above gives it external linkage,
// which a const at namespace scope does not have by default.
const bool C_FiltroGlobal_Registrado = (C_EntryGrid2::ExecutaFiltroGlobal = &ExecutaFiltroGlobal, true);

namespace {

}  // namespace
