/*
 * Collects criteria rows in an in-memory dataset, turns them into the lines of a WHERE clause and
 * puts those lines into the caller's query. Filtro drives the work: it saves the query's parameter
 * values, shows the dialog, has MontaCriterios build the text and TestaCriterio run it on a
 * separate query, and only then replaces the SQL and reopens. An invalid or rejected criterion
 * leaves the caller's query as it was, with OK false. The browse base gets at the form through an
 * adapter class, whose factory is stored in a hook during static initialization.
 */
#include "foundation/C_FiltroGlobal2.h"

#include <regex>

#include "db/DataSource.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "foundation/C_EntryGrid5.h"
#include "foundation/detail/BaseForms.h"
#include "foundation/detail/Pesquisa.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCGrids.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using vcl::Make;
namespace fd = foundation_detail;

namespace {

// Trimming lets the stored text compare equal to plain names such as "NULO" whatever blanks
// surround it.
std::string Campo(db::TDataSet& ds, const char* nome) { return rtl::Trim(ds.FieldByName(nome).AsString()); }

}  // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("F_FiltroGlobal2");
    SetCaption("Filtro");
    BorderStyle = bsSingle;
    BorderIcons = {biSystemMenu};
    Position = poScreenCenter;
    // Eight criteria rows under the tool strip and the header, beside the
    // grid's scroll bar.
    ClientWidth = 640;
    ClientHeight = 30 + 40 + 8 * 29 + 10;

    ToolBar1 = Make<TToolBar>(this, this, "ToolBar1").Align(alTop).Height(30);
    B_OK = Make<TSpeedButton>(this, ToolBar1, "B_OK").Caption("&OK").Size(70, 26);
    B_Cancela = Make<TSpeedButton>(this, ToolBar1, "B_Cancela").Caption("&Cancela").Size(70, 26);
    fd::ToolButtonLook(B_OK);
    fd::ToolButtonLook(B_Cancela);
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alTop).Height(40);
    Label1 = Make<TLabel>(this, Panel1, "Label1").Caption("Critério de Seleção").Pos(8, 4);
    Label2 = Make<TLabel>(this, Panel1, "Label2").Caption("Campo").Pos(60, 22);
    Label3 = Make<TLabel>(this, Panel1, "Label3").Caption("Operador").Pos(260, 22);
    Label4 = Make<TLabel>(this, Panel1, "Label4").Caption("Valor").Pos(380, 22);
    DBNavigator1 = Make<TDBNavigator>(this, Panel1, "DBNavigator1").Bounds(548, 8, 64, 25).ShowHint(true);
    DBNavigator1->VisibleButtons = {nbInsert, nbDelete};
    DBNavigator1->ConfirmDelete = false;

    Q_Criterio = Make<db::TQuery>(this, "Q_Criterio");
    Q_Criterio->SetDatabaseName("Data_Base");
    // The false condition opens an empty set, so the select only shapes the columns: the rpad
    // lengths give 30 characters for a column name and 40 for each value, which also bounds a
    // whole DENTRO list.
    Q_Criterio->SQL().Add("select rpad(' ', 2) CONECTOR, rpad(' ', 30) CAMPO, rpad(' ', 15) OPERADOR,");
    Q_Criterio->SQL().Add("       rpad(' ', 40) VALOR1, rpad(' ', 40) VALOR2");
    Q_Criterio->SQL().Add("from dual");
    Q_Criterio->SQL().Add("where 1 = 0");
    // Cached updates keep the rows in memory. The update statements below are mere SQL comments
    // that make the query editable, and this unit never applies them.
    Q_Criterio->SetCachedUpdates(true);
    Upd_Criterio = Make<db::TUpdateSQL>(this, "Upd_Criterio");
    Upd_Criterio->ModifySQL().Add("/* inserido para permitir alterar */");
    Upd_Criterio->InsertSQL().Add("/* inserido para permitir inserir */");
    Upd_Criterio->DeleteSQL().Add("/* inserido para permitir excluir */");
    Q_Criterio->SetUpdateObject(Upd_Criterio);
    DS_Criterio = Make<db::TDataSource>(this, "DS_Criterio");
    DS_Criterio->SetDataSet(Q_Criterio);
    QryTeste = Make<db::TQuery>(this, "QryTeste");
    QryTeste->SetDatabaseName("Data_Base");

    DBNavigator1->SetDataSource(DS_Criterio);
    DBCtrlGrid1 = Make<TDBCtrlGrid>(this, this, "DBCtrlGrid1").Align(alClient);
    // The row count and panel height repeat the 8 and 29 in ClientHeight (8 * 29 = 232 pixels of
    // rows), so change them together.
    DBCtrlGrid1->RowCount = 8;
    DBCtrlGrid1->PanelHeight = 29;
    DBCtrlGrid1->SetDataSource(DS_Criterio);
    DBComboBox3 = Make<TDBComboBox>(this, DBCtrlGrid1, "DBComboBox3").Bounds(4, 4, 48, 21).TabOrder(0);
    DBComboBox3->Items.Add("E");
    DBComboBox3->Items.Add("OU");
    DBComboBox1 = Make<TDBComboBox>(this, DBCtrlGrid1, "DBComboBox1").Bounds(56, 4, 196, 21).TabOrder(1);
    DBComboBox2 = Make<TDBComboBox>(this, DBCtrlGrid1, "DBComboBox2").Bounds(256, 4, 116, 21).TabOrder(2);
    for (const char* op : {"CONTENDO", "DENTRO", "DIFERENTE", "ENTRE", "FINALIZADO", "IGUAL", "INICIADO", "MAIOR",
                           "MAIOR IGUAL", "MENOR", "MENOR IGUAL", "NULO"})
        DBComboBox2->Items.Add(op);
    DBEdit1 = Make<TDBEdit>(this, DBCtrlGrid1, "DBEdit1").Bounds(376, 4, 116, 21).TabOrder(3);
    DBEdit2 = Make<TDBEdit>(this, DBCtrlGrid1, "DBEdit2").Bounds(496, 4, 116, 21).TabOrder(4);
    struct {
        TFieldBinding* c;
        const char* campo;
    } ligacoes[] = {{DBComboBox3, "CONECTOR"}, {DBComboBox1, "CAMPO"}, {DBComboBox2, "OPERADOR"},
                    {DBEdit1, "VALOR1"},       {DBEdit2, "VALOR2"}};
    for (auto& l : ligacoes) {
        l.c->SetDataSource(DS_Criterio);
        l.c->SetDataField(l.campo);
    }

    B_OK->OnClick = rtl::Bind(this, &TF_FiltroGlobal2::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &TF_FiltroGlobal2::B_CancelaClick);
    Q_Criterio->AfterInsert = rtl::Bind(this, &TF_FiltroGlobal2::Q_CriterioAfterInsert);
    DBEdit1->OnClick = rtl::Bind(this, &TF_FiltroGlobal2::DBEdit1Click);
    DBEdit2->OnClick = rtl::Bind(this, &TF_FiltroGlobal2::DBEdit2Click);
    DBEdit2->OnDblClick = rtl::Bind(this, &TF_FiltroGlobal2::DBEdit2Click);
    // Entering by keyboard must also set the read-only state, because the click events cover the
    // mouse alone.
    DBEdit2->OnEnter = rtl::Bind(this, &TF_FiltroGlobal2::DBEdit2Click);
    DBComboBox2->OnChange = rtl::Bind(this, &TF_FiltroGlobal2::DBComboBox2Change);
}

// A new row starts as a complete comparison, with only the value left to type. The column falls
// back to CampoDefault, the first field of the query being filtered.
void TF_FiltroGlobal2::Q_CriterioAfterInsert(db::TDataSet& DataSet) {
    DataSet.FieldByName("CONECTOR").SetAsString("E");
    DataSet.FieldByName("OPERADOR").SetAsString("IGUAL");
    if (DBComboBox1->Text().empty() || rtl::Trim(DataSet.FieldByName("CAMPO").AsString()).empty())
        DataSet.FieldByName("CAMPO").SetAsString(CampoDefault);
}

// One edit control serves all the rows, so its state is worked out again from the current row's
// operator. NULO takes no value.
void TF_FiltroGlobal2::DBEdit1Click(rtl::TObject*) {
    bool nulo = Q_Criterio->Active() && Campo(*Q_Criterio, "OPERADOR") == "NULO";
    DBEdit1->ReadOnly = nulo;
    DBEdit1->Cursor = nulo ? vcl::crNo : vcl::crIBeam;
}

// Only ENTRE has a second value; for the other operators the edit is locked.
void TF_FiltroGlobal2::DBEdit2Click(rtl::TObject*) {
    bool entre = Q_Criterio->Active() && Campo(*Q_Criterio, "OPERADOR") == "ENTRE";
    DBEdit2->ReadOnly = !entre;
    DBEdit2->Cursor = entre ? vcl::crIBeam : vcl::crNo;
}

void TF_FiltroGlobal2::DBComboBox2Change(rtl::TObject*) {
    // Fields can be assigned only while the row is being edited or inserted.
    if (!Q_Criterio->Active() || Q_Criterio->State() == db::dsBrowse) return;
    // Taken from the combo, since the field may still hold the previous operator during this
    // event.
    std::string op = rtl::Trim(DBComboBox2->Text());
    if (op == "NULO") Q_Criterio->FieldByName("VALOR1").SetValue(rtl::Null);
    // NULO passes this test too, so it clears both values, while IGUAL clears just the second.
    if (op != "ENTRE") Q_Criterio->FieldByName("VALOR2").SetValue(rtl::Null);
}

void TF_FiltroGlobal2::B_OKClick(rtl::TObject*) {
    // Dropping the focus makes the active control hand its pending text to the field, and
    // CheckBrowseMode then closes the row's edit. Both must come before the modal result, or
    // Filtro could read the rows without the last entry.
    SetActiveControl(nullptr);
    if (Q_Criterio->Active()) Q_Criterio->CheckBrowseMode();
    SetModalResult(vcl::mrOk);
}

void TF_FiltroGlobal2::B_CancelaClick(rtl::TObject*) { SetModalResult(vcl::mrCancel); }

// Values go by position, not by name, so the rebuilt SQL must keep its parameters in the original
// order. The double bound copes with a statement that has fewer or more parameters than were
// saved.
void TF_FiltroGlobal2::AtribuiParametros(db::TQuery& q) {
    for (int i = 0; i < q.ParamCount() && i < int(ParametersValues.size()); ++i)
        q.Params()[i].SetValue(ParametersValues[size_t(i)]);
}

// Converts typed text to an SQL literal according to the column's field class. A bad number clears
// valido and lets the caller go on; a bad date shows its own message and aborts the whole Filtro
// call. valido is never set back to true here.
std::string TF_FiltroGlobal2::ValorLiteral(db::TQuery& MTable, const std::string& campo, const std::string& valor,
                                           bool& valido) {
    db::TField* f = MTable.FindField(campo);
    if (dynamic_cast<db::TStringField*>(f)) return fd::Literal(valor);
    if (dynamic_cast<db::TDateTimeField*>(f)) {
        rtl::TDateTime data;
        if (!rtl::TryStrToDate(valor, data)) {
            vcl::MessageDlg("Data Inválida!\n\rFormato válido : DD/MM/AAAA", vcl::mtError, {vcl::mbOK});
            throw rtl::EAbort();
        }
        // Oracle accepts the slashes against the dashes of the mask. The literal has no time part,
        // so it means midnight.
        return "TO_DATE('" + rtl::FormatDateTime("dd/mm/yyyy", data) + "', 'DD-MM-YYYY')";
    }
    // Anything else is a number: only digits, a sign and one decimal separator.
    static const std::regex numero(R"(^[-+]?[0-9]+([.,][0-9]+)?$)");
    if (!std::regex_match(valor, numero)) {
        valido = false;
        return "";
    }
    return rtl::StringReplace(valor, ",", ".", rtl::rfReplaceAll);
}

// Appends one line per row, preceded by the marker and WHERE before the first. Without rows
// nothing is added and comLinhas stays false. For QTD IGUAL 5 followed by OU NOME NULO, the
// conditions read QTD = 5 OR NOME IS NULL, with the names passed through QuoteColumn. No
// parentheses are added, so SQL's own precedence applies: AND binds before OR.
bool TF_FiltroGlobal2::MontaCriterios(db::TQuery& MTable, std::vector<std::string>& linhas, bool& comLinhas) {
    static const std::pair<const char*, const char*> operadores[] = {
        {"ENTRE", "BETWEEN"}, {"INICIADO", "LIKE"},  {"FINALIZADO", "LIKE"}, {"CONTENDO", "LIKE"},
        {"IGUAL", "="},       {"MAIOR", ">"},        {"MAIOR IGUAL", ">="},  {"MENOR", "<"},
        {"MENOR IGUAL", "<="}, {"DIFERENTE", "<>"},  {"NULO", "IS NULL"},    {"DENTRO", "IN"}};
    bool valido = true;
    comLinhas = false;
    Q_Criterio->First();
    while (!Q_Criterio->Eof()) {
        // The first row's connector is ignored, as it would follow WHERE directly. In later rows
        // whatever isn't OU counts as AND.
        std::string conector = comLinhas ? (Campo(*Q_Criterio, "CONECTOR") == "OU" ? "OR" : "AND") : "";
        std::string campo = Campo(*Q_Criterio, "CAMPO");
        std::string op = Campo(*Q_Criterio, "OPERADOR");
        std::string operador;
        for (const auto& [nome, sql] : operadores)
            if (op == nome) operador = sql;
        // An unknown operator only marks the result invalid; the loop runs on, and Filtro discards
        // the lines.
        if (operador.empty()) valido = false;
        std::string valor;
        if (op != "NULO") {
            std::string v1 = Campo(*Q_Criterio, "VALOR1");
            // The wildcards go in before the conversion, so these three operators fail on a
            // numeric column: "12%" doesn't match the number pattern.
            if (op == "INICIADO") v1 += "%";
            if (op == "FINALIZADO") v1 = "%" + v1;
            if (op == "CONTENDO") v1 = "%" + v1 + "%";
            if (op == "DENTRO") {
                rtl::TStringList itens;
                // Keeps blanks from splitting items, so "SAO PAULO,RIO" gives two values. The
                // comma always separates here: "1,5" means 1 and 5, and a decimal has to be typed
                // as 1.5.
                itens.StrictDelimiter = true;
                itens.SetDelimitedText(v1);
                std::string lista;
                for (int i = 0; i < itens.Count(); ++i)
                    lista += (i ? "," : "") + ValorLiteral(MTable, campo, rtl::Trim(itens[i]), valido);
                valor = "(" + lista + ")";
            } else {
                valor = ValorLiteral(MTable, campo, v1, valido);
                if (op == "ENTRE")
                    valor += " AND " + ValorLiteral(MTable, campo, Campo(*Q_Criterio, "VALOR2"), valido);
            }
        }
        if (!comLinhas) {
            // The marker is written back so that the next Filtro call can find this block and
            // replace it.
            linhas.push_back(std::string(fd::MarcadorWhere));
            linhas.push_back("WHERE ");
        }
        linhas.push_back(conector + "  " + fd::QuoteColumn(campo) + " " + operador + " " + valor);
        comLinhas = true;
        Q_Criterio->Next();
    }
    return valido;
}

// Lets the database judge the criterion by opening the statement, without the ordering lines, on
// QryTeste. The extra condition continues the WHERE if there were rows and starts one if not.
bool TF_FiltroGlobal2::TestaCriterio(const std::vector<std::string>& linhas, bool comLinhas) {
    QryTeste->Close();
    rtl::TStringList sql;
    for (const auto& l : linhas) sql.Add(l);
    sql.Add(comLinhas ? "AND 1 = 0" : "WHERE 1 = 0");
    QryTeste->SQL().Assign(sql);
    bool passou = false;
    try {
        // Must follow the SQL assignment, because the parameter list comes from the statement's
        // text.
        AtribuiParametros(*QryTeste);
        QryTeste->Open();
        passou = true;
    } catch (const std::exception&) {
        // an invalid criterion: reported by the caller
    }
    QryTeste->Close();
    return passou;
}

void TF_FiltroGlobal2::Filtro(db::TQuery*& MTable) {
    DBComboBox1->Items.Clear();
    for (int i = 0; i < MTable->FieldCount(); ++i) DBComboBox1->Items.Add(MTable->Fields(i).FieldName());
    CampoDefault = MTable->FieldCount() > 0 ? MTable->Fields(0).FieldName() : "";
    ParametersValues.clear();
    // Saved now because replacing the SQL later rebuilds the parameters.
    for (int i = 0; i < MTable->ParamCount(); ++i) ParametersValues.push_back(MTable->Params()[i].Value());
    rtl::TStringList original;
    original.Assign(MTable->SQL());
    OK = false;
    // Opened once and then left open, so rows from an earlier call are offered again.
    if (!Q_Criterio->Active()) Q_Criterio->Open();
    Q_Criterio->First();
    if (ShowModal() != vcl::mrOk) {
        ParametersValues.clear();
        return;
    }
    // Clears the saved values on every way out from here, including the abort after an invalid
    // date.
    struct Limpa {
        std::vector<rtl::Variant>& v;
        ~Limpa() { v.clear(); }
    } limpa{ParametersValues};

    int w = fd::UltimaLinhaCom(original, fd::MarcadorWhere, true);
    int o = fd::UltimaLinhaCom(original, fd::MarcadorOrderBy, true);
    std::vector<std::string> linhas, cauda;
    for (int i = 0; i < original.Count(); ++i) {
        if (o >= 0 && i >= o) cauda.push_back(original[i]);
        else if (w < 0 || i < w) linhas.push_back(original[i]);
    }
    bool comLinhas = false;
    bool valido = MontaCriterios(*MTable, linhas, comLinhas);
    if (!valido || !TestaCriterio(linhas, comLinhas)) {
        vcl::MessageDlg("Erro no Critério de Seleção!", vcl::mtError, {vcl::mbOK});
        return;
    }
    rtl::TStringList novo;
    for (const auto& l : linhas) novo.Add(l);
    for (const auto& l : cauda) novo.Add(l);
    MTable->Close();
    MTable->SQL().Assign(novo);
    AtribuiParametros(*MTable);
    MTable->Open();
    // Set last, so an exception while reopening leaves it false.
    OK = true;
}

namespace {

// Adapts the form to the interface the browse base knows. The form belongs to the owner screen,
// which may destroy it before this object goes.
class DialogoCriterios : public C_EntryGrid5::TDialogoCriterios {
public:
    explicit DialogoCriterios(TF_EntryGrid5& owner)
        : dialogo_(vcl::CreateForm<TF_FiltroGlobal2>(&owner)),
          vivo_(dialogo_->Alive()) {}
    ~DialogoCriterios() override {
        // Release is called only if the form still exists; the token tells, where the raw pointer
        // could not.
        if (vivo_) dialogo_->Release();
    }
    db::TDataSet& Criterios() override { return *dialogo_->Q_Criterio; }
    void Filtro(db::TQuery* MTable) override { dialogo_->Filtro(MTable); }
    bool OK() const override { return dialogo_->OK; }

private:
    TF_FiltroGlobal2* dialogo_;
    // Declared after dialogo_ because it is initialized from it.
    rtl::TAliveToken vivo_;
};

std::unique_ptr<C_EntryGrid5::TDialogoCriterios> CriaFiltroGlobal2(TF_EntryGrid5& Owner) {
    return std::make_unique<DialogoCriterios>(Owner);
}

// The newer browse base reaches this dialog through its hook.
}  // namespace

// Referenced by the browse base, so that linking the base links this unit.
extern const bool C_FiltroGlobal2_Registrado;
// The comma expression stores the factory in the hook and yields true. The extern declaration
// above is needed because a namespace-scope const would otherwise have internal linkage and be
// invisible to the base.
const bool C_FiltroGlobal2_Registrado = (C_EntryGrid5::CriaFiltroGlobal2 = &CriaFiltroGlobal2, true);

namespace {

}  // namespace
