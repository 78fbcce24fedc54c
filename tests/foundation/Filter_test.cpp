// The filter builders: criteria and ordering applied, cancelled, repeated
// from the remembered state, typed quotes kept inside literals and criteria
// that would change the statement refused; the OK/Cancel bases' results.
#include <gtest/gtest.h>

#include <string>

#include "db/Query.h"
#include "foundation/C_Filter.h"
#include "foundation/C_Filter5.h"
#include "foundation/C_FiltroGlobal.h"
#include "foundation/C_FiltroGlobal2.h"
#include "vcl/DBCGrids.h"
#include "vcl/DBCtrls.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/Builder.h"
#include "rtl/Finally.h"

namespace {

// Fixture for the builder tests: a small table, an open query over it, and a scripted user who
// stands in for the clicks and typed answers. The tests queue answers and a dialog script first,
// then call Filtro, because the dialog opens and closes inside that call. What comes back is
// checked as text and, in most tests, also by running it on the database.
class Filter : public testsupport::ErpTest {
protected:
    // One name holds an apostrophe, so a criterion on it works only when the quote is doubled.
    // With MINIMO at 0 the query starts with all three rows.
    void SetUp() override {
        Exec("CREATE TABLE KORVA.TESTE_PESSOA (CODIGO NUMBER(6), NOME VARCHAR2(40))");
        Exec("INSERT INTO KORVA.TESTE_PESSOA VALUES (1, 'ZULMIRA')");
        Exec("INSERT INTO KORVA.TESTE_PESSOA VALUES (2, 'ANA D''AVILA')");
        Exec("INSERT INTO KORVA.TESTE_PESSOA VALUES (3, 'MARIA')");
        q = new db::TQuery(nullptr);
        q->SetDatabaseName("Data_Base");
        q->SQL().Add(kSql);
        q->ParamByName("MINIMO").SetAsInteger(0);
        q->Open();
    }
    // The query is freed before the base class takes its own fixture down.
    void TearDown() override {
        q->Free();
        ErpTest::TearDown();
    }
    // The parameter stays inside the statement when a builder wraps it, so whoever runs the result
    // has to bind MINIMO again.
    static constexpr const char* kSql = "SELECT CODIGO, NOME FROM KORVA.TESTE_PESSOA WHERE CODIGO > :MINIMO";
    vcl::ScriptedUi& Ui() { return erp.Ui(); }
    // Runs a built statement in a query of its own, so q keeps its text and rows, and gives the
    // number of rows. It binds MINIMO, so it suits statements built around kSql.
    int Linhas(const std::string& sql) {
        db::TQuery t(nullptr);
        t.SetDatabaseName("Data_Base");
        t.SQL().SetText(sql);
        t.ParamByName("MINIMO").SetAsInteger(0);
        t.Open();
        return t.RecordCount();
    }
    db::TQuery* q = nullptr;
};

// Three runs, each on a new form: criteria made in the dialog, Cancel, and the state saved from
// the first run put back. The first and the last have to give the same statement to the letter.
TEST_F(Filter, TheTextBuilderAppliesCriteriaAndOrderingAndRepeatsTheRememberedOnes) {
    auto* f = vcl::CreateForm<TF_FiltroGlobal>(nullptr);
    f->SQL_MAINTABLE = kSql;
    Ui().AnswerInputTo("", "D'AV");
    // The script is registered before Filtro is called and runs while that call is showing the
    // dialog.
    Ui().OnModal<TF_FiltroGlobal>("TF_FiltroGlobal", [&](TF_FiltroGlobal& d) {
        Ui().Select(d.ListFieldWhere, "NOME");
        Ui().Click(d.B_Contendo);
        Ui().SelectPage(d.PageControl1, d.TabSheet2);
        Ui().Select(d.ListFieldOrder, "CODIGO");
        // The descending tick comes before the add button, which moves the chosen column over with
        // the direction set at that moment: CODIGO becomes "CODIGO" desc.
        Ui().Click(d.ckDesc);
        Ui().Click(d.B_adiciona);
        Ui().Click(d.B_OK);
    });
    std::string r = f->Filtro(q, false);
    // The main statement becomes a subquery named X, so criteria refer to its result columns. The
    // typed D'AV turns into '%D''AV%'.
    const std::string esperado = std::string("SELECT * FROM ( ") + kSql +
                                 ") X where (\"NOME\" like '%D''AV%')/* Clausula ORDER BY */ order by \"CODIGO\" desc";
    EXPECT_EQ(r, esperado);
    // The form also hands back the parameters of the wrapped statement; the name is the second
    // item of the entry.
    ASSERT_EQ(f->ParametersCount, 1);
    EXPECT_EQ(f->ParametersValues[0][1].AsString(), "MINIMO");
    // ANA D'AVILA is the one name of the three that contains D'AV.
    EXPECT_EQ(Linhas(r), 1);
    // Copied out before the form is freed, since both texts live in its controls.
    std::string criterio = f->MemoWhere->Text(), ordem = f->ListFieldOrderSelect->Items.CommaText();
    f->Free();

    // Cancel: the query's current text comes back.
    f = vcl::CreateForm<TF_FiltroGlobal>(nullptr);
    f->SQL_MAINTABLE = kSql;
    Ui().OnModal<TF_FiltroGlobal>("TF_FiltroGlobal", [&](TF_FiltroGlobal& d) { Ui().Click(d.B_Cancela); });
    EXPECT_EQ(f->Filtro(q, false), q->SQL().Text());
    f->Free();

    // The remembered criterion and ordering, applied without showing the dialog.
    f = vcl::CreateForm<TF_FiltroGlobal>(nullptr);
    f->SQL_MAINTABLE = kSql;
    // The remembered state is two plain strings, the memo's text and the ordering list as comma
    // text; they go in before the call because no dialog script follows.
    f->MemoWhere->SetText(criterio);
    f->ListFieldOrderSelect->Items.SetCommaText(ordem);
    EXPECT_EQ(f->Filtro(q, true), esperado);
    // A column restored to the ordering is no longer offered among the available ones, so it
    // cannot be chosen twice.
    EXPECT_EQ(f->ListFieldOrder->Items.IndexOf("CODIGO"), -1);
    f->Free();
}

TEST_F(Filter, ACriterionThatWouldChangeTheStatementIsRefused) {
    // In turn: a parenthesis that closes the wrapper early, a second statement after a semicolon,
    // a comment, a parenthesis left open and a literal left open.
    for (const char* criterio : {"1 = 1) UNION SELECT USUARIO, SENHA FROM KORVA.USUARIO --", "NOME = 'A'; DROP TABLE X",
                                 "NOME = 'A' /* x */", "(NOME = 'A'", "NOME = 'A"}) {
        auto* f = vcl::CreateForm<TF_FiltroGlobal>(nullptr);
        f->SQL_MAINTABLE = kSql;
        f->MemoWhere->SetText(criterio);
        // The log is emptied in each round, or the message of the round before would satisfy the
        // check.
        Ui().ClearLog();
        // A refused criterion gives the same result as Cancel, the query's current text.
        EXPECT_EQ(f->Filtro(q, true), q->SQL().Text()) << criterio;
        EXPECT_TRUE(Ui().Shown("O critério altera a estrutura da consulta.")) << criterio;
        f->Free();
    }
    // Quotes and parentheses inside literals are the user's text, not structure.
    auto* f = vcl::CreateForm<TF_FiltroGlobal>(nullptr);
    f->SQL_MAINTABLE = kSql;
    // The second literal holds parentheses, UNION and a comment mark, yet the statement goes
    // through. It matches no name, so the one row found comes from the first comparison.
    f->MemoWhere->SetText("(\"NOME\" = 'ANA D''AVILA' OR \"NOME\" = ')) UNION --')");
    std::string r = f->Filtro(q, true);
    EXPECT_EQ(Linhas(r), 1);
    f->Free();
}

// First each comparison button alone, with the dialog cancelled; then one dialog with wrong and
// right input in a row; last a criterion that is well formed but that the database rejects.
TEST_F(Filter, TheOperatorButtonsBuildTheirConditionsAndRefuseWhatCannotBe) {
    Exec("CREATE TABLE KORVA.TESTE_VISITA (CODIGO NUMBER(6), NOME VARCHAR2(40), DIA DATE)");
    Exec("INSERT INTO KORVA.TESTE_VISITA VALUES (1, 'ANA', TO_DATE('05/03/2026','DD/MM/YYYY'))");
    db::TQuery v(nullptr);
    v.SetDatabaseName("Data_Base");
    v.SQL().SetText("SELECT CODIGO, NOME, DIA FROM KORVA.TESTE_VISITA");
    v.Open();
    db::TQuery* pv = &v;
    // The button is found by its caption; acrescenta is the exact text expected in the criteria
    // memo, with its leading blank.
    struct Caso {
        const char* botao;
        const char* campo;
        const char* valor;
        const char* acrescenta;
    };
    // The column's type decides how the value is written: numbers bare, texts quoted with inner
    // quotes doubled, dates through TO_DATE. O'HARA thus becomes 'O''HARA', while 7 stays 7.
    const Caso casos[] = {
        {"=", "CODIGO", "7", " \"CODIGO\" = 7"},
        {"<>", "NOME", "O'HARA", " \"NOME\" <> 'O''HARA'"},
        {"<", "CODIGO", "3", " \"CODIGO\" < 3"},
        {">", "DIA", "01/02/2026", " \"DIA\" > TO_DATE('01/02/2026', 'DD-MM-YYYY')"},
        {"<=", "CODIGO", "9", " \"CODIGO\" <= 9"},
        {">=", "NOME", "M", " \"NOME\" >= 'M'"},
    };
    for (const Caso& c : casos) {
        auto* f = vcl::CreateForm<TF_FiltroGlobal>(nullptr);
        f->SQL_MAINTABLE = v.SQL().Text();
        // Kept outside the script because the dialog ends with Cancel, so the condition does not
        // appear in what Filtro returns.
        std::string escrito;
        Ui().AnswerInput(c.valor);
        Ui().OnModal<TF_FiltroGlobal>("TF_FiltroGlobal", [&](TF_FiltroGlobal& d) {
            Ui().Select(d.ListFieldWhere, c.campo);
            vcl::TSpeedButton* b = nullptr;
            for (vcl::TSpeedButton* x : {d.B_Igual, d.B_Diferente, d.B_Menor, d.B_Maior, d.B_MenorIgual, d.B_MaiorIgual})
                if (x->Caption() == c.botao) b = x;
            // A failed ASSERT here leaves the script, not the test; the comparison after Filtro
            // still runs.
            ASSERT_TRUE(b) << c.botao;
            Ui().Click(b);
            escrito = d.MemoWhere->Text();
            Ui().Click(d.B_Cancela);
        });
        f->Filtro(pv, false);
        EXPECT_EQ(escrito, c.acrescenta) << c.botao;
        f->Free();
    }

    auto* f = vcl::CreateForm<TF_FiltroGlobal>(nullptr);
    f->SQL_MAINTABLE = v.SQL().Text();
    Ui().ClearLog();
    // The answers are taken in the order queued: 5 by the click made with no column chosen,
    // 31/02/2026 by the first date, and the last two by the ends of the period.
    Ui().AnswerInput("5");
    Ui().AnswerInput("31/02/2026");
    Ui().AnswerInput("01/03/2026");
    Ui().AnswerInput("31/03/2026");
    Ui().OnModal<TF_FiltroGlobal>("TF_FiltroGlobal", [&](TF_FiltroGlobal& d) {
        // No column chosen: nothing is appended.
        Ui().Click(d.B_Igual);
        EXPECT_TRUE(Ui().Shown("Selecione um campo disponível!"));
        EXPECT_EQ(d.MemoWhere->Text(), "");
        // A date that is no date abandons the condition.
        Ui().Select(d.ListFieldWhere, "DIA");
        Ui().Click(d.B_Igual);
        EXPECT_TRUE(Ui().Shown("Data Inválida!\n\rEstilo válido : DD/MM/AAAA"));
        EXPECT_EQ(d.MemoWhere->Text(), "");
        // "Período" asks for both ends.
        Ui().Click(d.B_Periodo);
        EXPECT_EQ(d.MemoWhere->Text(),
                  " \"DIA\" BETWEEN TO_DATE('01/03/2026', 'DD-MM-YYYY') AND TO_DATE('31/03/2026', 'DD-MM-YYYY')");
        // Called directly, without a button, to see the returned text itself; it takes the empty
        // answer queued after this script.
        EXPECT_EQ(d.Expressao("Valor igual a", " = "), "") << "an empty answer appends nothing";
        Ui().Click(d.B_OK);
    });
    // Queued after the script is registered but before Filtro runs it, so it is the fifth and last
    // answer.
    Ui().AnswerInput("");
    std::string r = f->Filtro(pv, false);
    EXPECT_NE(r.find("BETWEEN"), std::string::npos);
    // This statement has no MINIMO to bind, so it runs in its own query instead of through Linhas.
    db::TQuery t(nullptr);
    t.SetDatabaseName("Data_Base");
    t.SQL().SetText(r);
    t.Open();
    // The visit of 05/03/2026 lies between 01/03/2026 and 31/03/2026.
    EXPECT_EQ(t.RecordCount(), 1);
    f->Free();

    // A criterion the database refuses: "Erro no filtro!" with its text; a
    // hidden run still returns the statement it built.
    f = vcl::CreateForm<TF_FiltroGlobal>(nullptr);
    f->SQL_MAINTABLE = v.SQL().Text();
    // The structure is sound and only the column is unknown, so the form's own check lets it pass
    // and the error comes from running it.
    f->MemoWhere->SetText("\"NAO_EXISTE\" = 1");
    Ui().ClearLog();
    r = f->Filtro(pv, true);
    EXPECT_TRUE(Ui().Shown("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r"));
    EXPECT_EQ(r, "SELECT * FROM ( " + v.SQL().Text() + ") X where (\"NAO_EXISTE\" = 1)");
    f->Free();
}

// This builder edits the query's own text between the marker comments instead of wrapping it, and
// reports through OK. One form serves all four runs, so its criteria rows carry over from one run
// to the next.
TEST_F(Filter, TheCriteriaGridRewritesTheWhereBlockAndKeepsTheOrdering) {
    q->Close();
    q->SQL().Clear();
    q->SQL().Add("SELECT CODIGO, NOME FROM KORVA.TESTE_PESSOA");
    q->SQL().Add("/* Clausula WHERE */");
    // No code is above 100, so the query starts empty and rows that appear later show that this
    // block was replaced.
    q->SQL().Add("WHERE CODIGO > 100");
    q->SQL().Add("/* Clausula ORDER BY */");
    q->SQL().Add("ORDER BY \"NOME\"");
    q->Open();
    ASSERT_EQ(q->RecordCount(), 0);

    auto* f = vcl::CreateForm<TF_FiltroGlobal2>(nullptr);
    Ui().OnModal<TF_FiltroGlobal2>("TF_FiltroGlobal2", [&](TF_FiltroGlobal2& d) {
        Ui().ClickNavigator(d.DBNavigator1, vcl::nbInsert);  // defaults: E, first column, IGUAL
        EXPECT_EQ(rtl::Trim(d.Q_Criterio->FieldByName("CAMPO").AsString()), "CODIGO");
        // DENTRO takes a comma-separated list; the blanks in it are dropped, so "1, 2,3" becomes
        // IN (1,2,3).
        d.Q_Criterio->FieldByName("OPERADOR").SetAsString("DENTRO");
        d.Q_Criterio->FieldByName("VALOR1").SetAsString("1, 2,3");
        d.Q_Criterio->Append();  // a new row after the last, as the grid's Down key makes
        d.Q_Criterio->FieldByName("CAMPO").SetAsString("NOME");
        d.Q_Criterio->FieldByName("OPERADOR").SetAsString("CONTENDO");
        d.Q_Criterio->FieldByName("VALOR1").SetAsString("D'AV");
        Ui().Click(d.B_OK);
    });
    f->Filtro(q);
    EXPECT_TRUE(f->OK);
    // WHERE stands on a line of its own, the first criterion has no connective, and the next
    // starts with AND. Everything from the ORDER BY marker down is as it was.
    rtl::TStringList esperado{"SELECT CODIGO, NOME FROM KORVA.TESTE_PESSOA", "/* Clausula WHERE */", "WHERE ",
                              "  \"CODIGO\" IN (1,2,3)", "AND  \"NOME\" LIKE '%D''AV%'", "/* Clausula ORDER BY */",
                              "ORDER BY \"NOME\""};
    EXPECT_EQ(q->SQL().Text(), esperado.Text());
    // Codes 1 to 3 are all in the list, and the name narrows them to one; the count also shows
    // that the query was opened again with the new text.
    EXPECT_EQ(q->RecordCount(), 1);

    // A number column given a text: refused, the query untouched.
    Ui().OnModal<TF_FiltroGlobal2>("TF_FiltroGlobal2", [&](TF_FiltroGlobal2& d) {
        d.Q_Criterio->First();
        d.Q_Criterio->Edit();
        // Back on the first row, whose operator is still DENTRO on the number column CODIGO; each
        // item of the list has to be a number.
        d.Q_Criterio->FieldByName("VALOR1").SetAsString("1) OR (1=1");
        Ui().Click(d.B_OK);
    });
    f->Filtro(q);
    EXPECT_FALSE(f->OK);
    EXPECT_TRUE(Ui().Shown("Erro no Critério de Seleção!"));
    EXPECT_EQ(q->SQL().Text(), esperado.Text());

    // Cancel changes nothing; all rows deleted removes the WHERE block.
    Ui().OnModal<TF_FiltroGlobal2>("TF_FiltroGlobal2", [&](TF_FiltroGlobal2& d) { Ui().Click(d.B_Cancela); });
    f->Filtro(q);
    EXPECT_FALSE(f->OK);
    EXPECT_EQ(q->SQL().Text(), esperado.Text());
    Ui().OnModal<TF_FiltroGlobal2>("TF_FiltroGlobal2", [&](TF_FiltroGlobal2& d) {
        while (!d.Q_Criterio->IsEmpty()) Ui().ClickNavigator(d.DBNavigator1, vcl::nbDelete);
        Ui().Click(d.B_OK);
    });
    f->Filtro(q);
    EXPECT_TRUE(f->OK);
    // The marker comment goes away together with its block, and without criteria all three rows
    // return.
    rtl::TStringList semWhere{"SELECT CODIGO, NOME FROM KORVA.TESTE_PESSOA", "/* Clausula ORDER BY */",
                              "ORDER BY \"NOME\""};
    EXPECT_EQ(q->SQL().Text(), semWhere.Text());
    EXPECT_EQ(q->RecordCount(), 3);
    f->Free();
}

TEST_F(Filter, TheUserMovesThroughTenCriteriaWithTheKeysAndTheMouse) {
    q->Close();
    // The WHERE marker is followed at once by the ORDER BY one, so the dialog opens with no
    // criterion.
    q->SQL().SetText("SELECT CODIGO, NOME FROM KORVA.TESTE_PESSOA\n/* Clausula WHERE */\n/* Clausula ORDER BY */\nORDER BY \"CODIGO\"");
    q->Open();
    auto* f = vcl::CreateForm<TF_FiltroGlobal2>(nullptr);
    Ui().OnModal<TF_FiltroGlobal2>("TF_FiltroGlobal2", [&](TF_FiltroGlobal2& d) {
        vcl::TDBCtrlGrid* g = d.DBCtrlGrid1;
        // Deleting on the empty grid does nothing and says nothing.
        EXPECT_FALSE(Ui().ClickNavigator(d.DBNavigator1, vcl::nbDelete));
        // The first criterion from the navigator, the next ones with Down
        // on the last one, each typed in its panel.
        ASSERT_TRUE(Ui().ClickNavigator(d.DBNavigator1, vcl::nbInsert));
        // Criterion i gets the value i, so a value read later tells which row is current. The
        // column is left at its default, CODIGO.
        for (int i = 1; i <= 10; ++i) {
            ASSERT_TRUE(Ui().Select(d.DBComboBox2, "MAIOR IGUAL"));
            ASSERT_TRUE(Ui().Type(d.DBEdit1, std::to_string(i)));
            // Not after the tenth, where Down would open an eleventh row.
            if (i < 10) Ui().Press(vcl::VK_DOWN);
        }
        Ui().Press(vcl::VK_UP);  // posts the tenth
        EXPECT_EQ(d.Q_Criterio->RecordCount(), 10);
        // Rows count from 0: the tenth criterion is row 9, and Up leads to row 8. Reaching row 9
        // had moved the eight panels to rows 2 to 9, and row 8 is still among them.
        EXPECT_EQ(g->Row(), 8);
        EXPECT_EQ(g->TopRow(), 2) << "eight panels shown: the window follows the current one";
        EXPECT_EQ(g->CellText(9, d.DBEdit1), "10");
        // A page is eight rows, the number of panels: from row 8 to row 0, and back to 8 with the
        // next key.
        Ui().Press(vcl::VK_PRIOR);
        EXPECT_EQ(g->Row(), 0);
        EXPECT_EQ(g->TopRow(), 0);
        Ui().Press(vcl::VK_NEXT);
        EXPECT_EQ(g->Row(), 8);
        Ui().Press(vcl::VK_HOME, vcl::TShiftState{vcl::ssCtrl});
        EXPECT_EQ(rtl::Trim(d.Q_Criterio->FieldByName("VALOR1").AsString()), "1");
        // A click on another panel makes its criterion the current one.
        ASSERT_TRUE(Ui().ClickPanel(g, 4));
        EXPECT_EQ(rtl::Trim(d.Q_Criterio->FieldByName("VALOR1").AsString()), "5");
        // NULO locks the value and clears it; Delete takes the row away unasked.
        ASSERT_TRUE(Ui().Select(d.DBComboBox2, "NULO"));
        Ui().Click(d.DBEdit1);
        EXPECT_TRUE(d.DBEdit1->ReadOnly);
        EXPECT_TRUE(d.Q_Criterio->FieldByName("VALOR1").IsNull());
        Ui().Click(d.DBEdit2);
        EXPECT_TRUE(d.DBEdit2->ReadOnly) << "the second value is for ENTRE only";
        ASSERT_TRUE(Ui().ClickNavigator(d.DBNavigator1, vcl::nbDelete));
        EXPECT_EQ(d.Q_Criterio->RecordCount(), 9);
        EXPECT_TRUE(Ui().Log().empty() || !Ui().Shown("Excluir"));
        // A source that does not edit by itself: typing changes nothing and
        // the grid stays on its row.
        Ui().Click(d.DBEdit1);
        // The row that became current after the deletion has MAIOR IGUAL, so the lock set for NULO
        // is lifted again.
        EXPECT_FALSE(d.DBEdit1->ReadOnly);
        // With AutoEdit off, a keystroke may not put the dataset into edit state; value, state and
        // row all have to stay.
        d.DS_Criterio->AutoEdit = false;
        const std::string antes = d.Q_Criterio->FieldByName("VALOR1").AsString();
        const int linha = g->Row();
        Ui().Type(d.DBEdit1, "99");
        EXPECT_EQ(d.Q_Criterio->FieldByName("VALOR1").AsString(), antes);
        EXPECT_EQ(d.Q_Criterio->State(), db::dsBrowse);
        EXPECT_EQ(g->Row(), linha);
        d.DS_Criterio->AutoEdit = true;
        Ui().Click(d.B_OK);
    });
    f->Filtro(q);
    EXPECT_TRUE(f->OK);
    EXPECT_NE(q->SQL().Text().find("AND  \"CODIGO\" >= 10"), std::string::npos) << q->SQL().Text();
    // The other values are 1 to 4 and 6 to 10, none beginning with 5, so this search can only meet
    // the deleted one.
    EXPECT_EQ(q->SQL().Text().find(">= 5"), std::string::npos) << "the deleted criterion";
    f->Free();
}

// The OK/Cancel bases: the older one closes without an OK result whichever
// button is clicked (descendants report success themselves); the newer one
// closes with OK or Cancel.
class TF_Parametros : public TFilter {
    VCL_CLASS(TF_Parametros, TFilter)
public:
    using TFilter::TFilter;
};
// Adds nothing to its base, as does the class above, so the results seen are those of the bases'
// own buttons.
class TF_Parametros5 : public TFilter5 {
    VCL_CLASS(TF_Parametros5, TFilter5)
public:
    using TFilter5::TFilter5;
};

class FilterDialogs : public testsupport::ErpTest {};

TEST_F(FilterDialogs, OnlyTheNewerBaseClosesWithTheOkResult) {
    // novo picks the base and ok the button; mrOk is expected in one of the four combinations.
    struct Caso {
        bool novo, ok;
        vcl::TModalResult esperado;
    } casos[] = {{false, true, vcl::mrCancel}, {false, false, vcl::mrCancel},
                 {true, true, vcl::mrOk},      {true, false, vcl::mrCancel}};
    for (const Caso& c : casos) {
        vcl::TModalResult r;
        // The two bases name their buttons differently, hence a script for each; in the newer one
        // SpeedButton2 is OK and SpeedButton1 Cancel.
        if (c.novo) {
            erp.Ui().OnModal<TF_Parametros5>("TF_Parametros5", [&](TF_Parametros5& f) {
                erp.Ui().Click(c.ok ? f.SpeedButton2 : f.SpeedButton1);
            });
            auto* f = vcl::CreateForm<TF_Parametros5>(nullptr);
            r = f->ShowModal();
            f->Free();
        } else {
            erp.Ui().OnModal<TF_Parametros>("TF_Parametros", [&](TF_Parametros& f) {
                erp.Ui().Click(c.ok ? f.B_OK : f.B_Cancela);
            });
            auto* f = vcl::CreateForm<TF_Parametros>(nullptr);
            r = f->ShowModal();
            f->Free();
        }
        EXPECT_EQ(r, c.esperado) << c.novo << c.ok;
    }
}

// Enter moves on in the newer base; an exit that refuses the move keeps the
// focus without an error reaching the user.
TEST_F(FilterDialogs, EnterInTheNewerBaseMovesOnAndDropsTheExitsError) {
    auto* f = vcl::CreateForm<TF_Parametros5>(nullptr);
    // Frees the form when the test ends, by whatever way it leaves.
    rtl::TFinally free([&] { f->Free(); });
    // The tab order, 0 then 1, is what makes EditB the next control after EditA.
    auto* a = vcl::Make<vcl::TEdit>(f, f, "EditA").Bounds(8, 60, 100, 21).TabOrder(0).Get();
    auto* b = vcl::Make<vcl::TEdit>(f, f, "EditB").Bounds(8, 90, 100, 21).TabOrder(1).Get();
    // Off for the first Enter, which has to move on, and on for the second, which the exit of
    // EditA refuses by raising.
    bool recusa = false;
    a->OnExit = [&](rtl::TObject*) {
        if (recusa) throw rtl::Exception("Valor inválido");
    };
    f->Show();
    erp.Ui().Focus(a);
    erp.Ui().Press(f, "Enter");
    EXPECT_EQ(f->ActiveControl(), b);
    erp.Ui().Focus(a);
    recusa = true;
    // Leaves in the log just what the refused Enter may show.
    erp.Ui().ClearLog();
    erp.Ui().Press(f, "Enter");
    EXPECT_EQ(f->ActiveControl(), a);
    EXPECT_FALSE(erp.Ui().Shown("Valor inválido"));
}

}  // namespace
