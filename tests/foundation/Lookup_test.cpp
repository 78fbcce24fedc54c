// The shared lookup dialogs: chosen value and Null, the wrapped statement
// with its markers, searches with typed quotes and title-click ordering.
#include <gtest/gtest.h>

#include <string>

#include "db/Query.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "rtl/StringList.h"
#include "support/ErpFixture.h"
#include "rtl/Strings.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/DBGrids.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

class Lookup : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("CREATE TABLE KORVA.TESTE_PESSOA (CODIGO NUMBER(6), NOME VARCHAR2(40))");
        Exec("INSERT INTO KORVA.TESTE_PESSOA VALUES (1, 'ZULMIRA')");
        Exec("INSERT INTO KORVA.TESTE_PESSOA VALUES (2, 'ANA D''AVILA')");
        Exec("INSERT INTO KORVA.TESTE_PESSOA VALUES (3, 'MARIA')");
        vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
    }
    void TearDown() override {
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
        ErpTest::TearDown();
    }
    static constexpr const char* kSql = "SELECT CODIGO, NOME FROM KORVA.TESTE_PESSOA";
    vcl::ScriptedUi& Ui() { return erp.Ui(); }
    static std::string Nome(db::TQuery* q) { return q->FieldByName("NOME").AsString(); }
};

TEST_F(Lookup, OkReturnsTheChosenRowsColumnAndCancelReturnsNull) {
    Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        ASSERT_EQ(f.DBGrid1->RowCount(), 3);
        Ui().ClickGridCell(f.DBGrid1, 2);
        Ui().Click(f.B_OK);
    });
    rtl::Variant v = F_PesquisaGlobal5->Open(kSql, 1, 2, 3, pgWordSearch, "NOME");
    EXPECT_EQ(v.AsString(), "1");  // ordered by name: ANA, MARIA, ZULMIRA
    EXPECT_FALSE(F_PesquisaGlobal5->Query->Active());

    Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) { Ui().Press(&f, "Esc"); });
    EXPECT_TRUE(F_PesquisaGlobal5->Open(kSql, 1, 2, 3, pgWordSearch).IsNull());

    Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& f) {
        EXPECT_FALSE(f.Panel1->Visible());
        EXPECT_FALSE(f.Pesquisar1->Enabled());
        Ui().DblClickGridCell(f.DBGrid1, 0);
    });
    EXPECT_EQ(F_PesquisaGlobal2->Open(kSql, 2, 1, 1, pgSingle).AsString(), "ZULMIRA");
}

TEST_F(Lookup, APlainListAfterAWordSearchOffersNoSearchWithTheKeptText) {
    Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        Ui().Type(f.Word_Search, "mar");
        EXPECT_TRUE(Ui().Click(f.B_Localiza));  // MARIA alone, confirmed at once
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(kSql, 2, 2, 1, pgWordSearch).AsString(), "MARIA");

    // The shared dialog keeps the text, but a plain list of another statement
    // has no search bar: neither the button nor F3 searches its old column.
    Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        EXPECT_EQ(f.Word_Search->Text(), "mar");
        EXPECT_FALSE(f.Panel1->Visible());
        EXPECT_FALSE(f.B_Localiza->Visible());
        EXPECT_FALSE(f.B_Localiza->Enabled());
        EXPECT_FALSE(f.Pesquisar1->Enabled());
        EXPECT_FALSE(Ui().Click(f.B_Localiza));
        Ui().Press(&f, "F3");
        EXPECT_EQ(f.Query->SQL().Text().find("LIKE"), std::string::npos);
        EXPECT_EQ(f.DBGrid1->RowCount(), 3);
        Ui().DblClickGridCell(f.DBGrid1, 0);
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open("SELECT CODIGO FROM KORVA.TESTE_PESSOA", 1, 1, 1, pgSingle).AsString(), "1");

    // A word search again brings the button back, ready with the kept text.
    Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        EXPECT_TRUE(f.B_Localiza->Visible());
        EXPECT_TRUE(f.B_Localiza->Enabled());
        Ui().Click(f.B_Cancela);
    });
    EXPECT_TRUE(F_PesquisaGlobal5->Open(kSql, 2, 2, 1, pgWordSearch).IsNull());

    // The older dialog shows its search button the same way.
    for (pgStyle estilo : {pgWordSearch, pgSingle}) {
        Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& f) {
            EXPECT_EQ(f.B_Pesquisa->Visible(), estilo == pgWordSearch);
            Ui().Click(f.B_Cancela);
        });
        EXPECT_TRUE(F_PesquisaGlobal2->Open(kSql, 2, 2, 1, estilo).IsNull());
    }
}

// After a search that found nothing, emptying the text leaves the button
// disabled, but Enter and F3 still search: the whole list comes back.
TEST_F(Lookup, EnterOrF3WithAnEmptyTextBringsTheWholeListBack) {
    for (const char* tecla : {"Enter", "F3"}) {
        Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
            Ui().Type(f.Word_Search, "xyz");
            Ui().Click(f.B_Localiza);
            ASSERT_EQ(f.DBGrid1->RowCount(), 0);
            Ui().Type(f.Word_Search, "\b\b\b");
            ASSERT_EQ(f.Word_Search->Text(), "");
            EXPECT_FALSE(f.B_Localiza->Enabled());
            if (std::string(tecla) == "Enter") Ui().Focus(f.Word_Search);
            Ui().Press(&f, tecla);
            EXPECT_EQ(f.DBGrid1->RowCount(), 3) << tecla;
            Ui().Click(f.B_Cancela);
        });
        EXPECT_TRUE(F_PesquisaGlobal5->Open(kSql, 2, 2, 1, pgWordSearch).IsNull());
    }
}

TEST_F(Lookup, TheStatementIsWrappedBetweenMarkersAndATitleClickReplacesOnlyTheOrdering) {
    Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& f) {
        rtl::TStringList esperado{"SELECT * FROM (", kSql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */"};
        EXPECT_EQ(f.Query->SQL().Text(), esperado.Text());
        EXPECT_EQ(f.ComboBox1->Text(), "NOME");
        EXPECT_EQ(f.ComboBox2->Text(), "Contendo");

        Ui().Type(f.Word_Search, "i");
        Ui().Click(f.B_Pesquisa);  // ZULMIRA, ANA D'AVILA, MARIA contain I
        f.Word_Search->SetText("");
        Ui().Type(f.Word_Search, "r");
        Ui().Click(f.B_Pesquisa);  // the new condition replaces the old one
        EXPECT_EQ(f.DBGrid1->RowCount(), 2);
        Ui().ClickGridTitle(f.DBGrid1, 1);
        EXPECT_EQ(f.DBGrid1->RowCount(), 2);
        f.Query->First();
        EXPECT_EQ(Nome(f.Query), "MARIA");
        rtl::TStringList depois{"SELECT * FROM (", kSql, ")", "/* Clausula WHERE */",
                                "WHERE Upper(\"NOME\") LIKE '%R%' ", "/* Clausula ORDER BY */",
                                "ORDER BY \"NOME\""};
        EXPECT_EQ(f.Query->SQL().Text(), depois.Text());
        Ui().ClickGridTitle(f.DBGrid1, 0);
        EXPECT_EQ(f.Query->SQL()[f.Query->SQL().Count() - 1], "ORDER BY \"CODIGO\"");
        EXPECT_EQ(f.Query->SQL().Count(), 7);
        Ui().Click(f.B_Cancela);
    });
    EXPECT_TRUE(F_PesquisaGlobal2->Open(kSql, 1, 2, 1, pgWordSearch).IsNull());
}

TEST_F(Lookup, ASearchTextWithAQuoteFindsTheRowAndChangesNothingElse) {
    // One row found: the newer dialog confirms it at once.
    Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        Ui().Type(f.Word_Search, "d'av");
        Ui().Press(&f, "Enter");
    });
    EXPECT_EQ(F_PesquisaGlobal5->Open(kSql, 2, 2, 3, pgWordSearch).AsString(), "ANA D'AVILA");

    // A quote meant to close the literal stays part of the searched text.
    Ui().OnModal<TF_PesquisaGlobal5>("TF_PesquisaGlobal5", [&](TF_PesquisaGlobal5& f) {
        Ui().Type(f.Word_Search, "x' OR 1=1 OR NOME LIKE '");
        Ui().Press(&f, "F3");
        EXPECT_EQ(f.DBGrid1->RowCount(), 0);
        Ui().Press(&f, "Esc");
    });
    EXPECT_TRUE(F_PesquisaGlobal5->Open(kSql, 2, 2, 4, pgWordSearch).IsNull());

    F_PesquisaGlobal->Query->SQL().Add("SELECT CODIGO, NOME FROM KORVA.TESTE_PESSOA");
    F_PesquisaGlobal->Query->SQL().Add("WHERE UPPER(NOME) LIKE :WordSearch ORDER BY CODIGO");
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
        EXPECT_EQ(f.DBGrid1->RowCount(), 3);  // the empty search lists all
        Ui().Type(f.Word_Search, "d'a");
        Ui().Click(f.B_Pesquisa);
        ASSERT_EQ(f.DBGrid1->RowCount(), 1);
        Ui().Focus(f.DBGrid1);
        Ui().Press(&f, "Enter");
    });
    EXPECT_EQ(F_PesquisaGlobal->Open().AsInteger(), 2);
    EXPECT_EQ(F_PesquisaGlobal->GetResults(2).AsString(), "ANA D'AVILA");

    // Enter in the search box searches and puts the focus on the grid.
    Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
        Ui().Type(f.Word_Search, "d'a");
        Ui().Focus(f.Word_Search);
        Ui().Press(&f, "Enter");
        EXPECT_EQ(f.DBGrid1->RowCount(), 1);
        EXPECT_EQ(f.ActiveControl(), f.DBGrid1);
        Ui().Press(&f, "Enter");
    });
    EXPECT_EQ(F_PesquisaGlobal->Open().AsInteger(), 2);

    Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& f) { Ui().Click(f.B_Cancela); });
    EXPECT_TRUE(F_PesquisaGlobal->Open().IsNull());
    EXPECT_EQ(F_PesquisaGlobal->GetResults(2).AsString(), "ANA D'AVILA");  // the last confirmed row stays
    EXPECT_THROW(F_PesquisaGlobal->GetResults(3), rtl::Exception);

    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.TESTE_PESSOA").AsInteger(), 3);
    EXPECT_EQ(Scalar("SELECT NOME FROM KORVA.TESTE_PESSOA WHERE CODIGO = 2").AsString(), "ANA D'AVILA");
}

TEST_F(Lookup, TheOldestDialogsTitleClickTogglesTheDirectionAndKeepsTheCondition) {
    F_PesquisaGlobal->Query->SQL().Add("SELECT CODIGO, NOME FROM KORVA.TESTE_PESSOA WHERE CODIGO > :MINIMO");
    F_PesquisaGlobal->Query->ParamByName("MINIMO").SetAsInteger(1);
    F_PesquisaGlobal->WordSearch = false;
    F_PesquisaGlobal->ResultField = 2;
    Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
        EXPECT_FALSE(f.Panel1->Visible());
        Ui().ClickGridTitle(f.DBGrid1, 1);
        f.Query->First();
        EXPECT_EQ(Nome(f.Query), "ANA D'AVILA");
        Ui().ClickGridTitle(f.DBGrid1, 1);
        f.Query->First();
        EXPECT_EQ(Nome(f.Query), "MARIA");
        EXPECT_EQ(f.DBGrid1->RowCount(), 2);  // the condition and its parameter survive
        EXPECT_TRUE(rtl::ContainsText(f.Query->SQL().Text(), "order by \"NOME\" DESC /* ORDER DESC */"));
        Ui().Click(f.B_OK);
    });
    EXPECT_EQ(F_PesquisaGlobal->Open().AsString(), "MARIA");
}

// A date column of the list, captioned in the statement, is searched by the
// date as the grid shows it.
TEST_F(Lookup, ADateColumnIsSearchedByItsText) {
    Exec("CREATE TABLE KORVA.TESTE_ROMANEIO (NUMERO NUMBER(6), DATA_ROMANEIO DATE)");
    Exec("INSERT INTO KORVA.TESTE_ROMANEIO VALUES (10, TO_DATE('04/01/2027 15:20', 'DD/MM/YYYY HH24:MI'))");
    Exec("INSERT INTO KORVA.TESTE_ROMANEIO VALUES (11, TO_DATE('05/01/2027', 'DD/MM/YYYY'))");
    Exec("INSERT INTO KORVA.TESTE_ROMANEIO VALUES (12, TO_DATE('04/02/2027', 'DD/MM/YYYY'))");
    const char* sql = "SELECT R.NUMERO \"Romaneio\", TRUNC(R.DATA_ROMANEIO) \"Data\" FROM KORVA.TESTE_ROMANEIO R";
    struct Caso {
        vcl::TRadioButton* TF_PesquisaGlobalColunas::*modo;
        const char* operador;
        const char* texto;
        int linhas;
    };
    const Caso casos[] = {
        {&TF_PesquisaGlobalColunas::RadioIdentico, "=", "04/01/2027", 1},
        {&TF_PesquisaGlobalColunas::RadioIdentico, "Contendo", "/01/2027", 2},
        {&TF_PesquisaGlobalColunas::RadioIdentico, "Iniciado", "04/", 2},
        {&TF_PesquisaGlobalColunas::RadioIdentico, ">", "04/01/2027", 2},
        {&TF_PesquisaGlobalColunas::RadioMaiuscula, "Contendo", "04/01/2027", 1},
        {&TF_PesquisaGlobalColunas::RadioMaiuscula, "=", "05/01/2027", 1},
        {&TF_PesquisaGlobalColunas::RadioMinuscula, "Finalizado", "/2027", 3},
    };
    for (const Caso& c : casos) {
        Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& f) {
            ASSERT_TRUE(Ui().Select(f.ComboBox1, "Data"));
            ASSERT_TRUE(Ui().Select(f.ComboBox2, c.operador));
            Ui().Click(f.*c.modo);
            f.Word_Search->SetText("");
            Ui().Type(f.Word_Search, c.texto);
            Ui().Click(f.B_Pesquisa);
            EXPECT_EQ(f.DBGrid1->RowCount(), c.linhas) << c.operador << " " << c.texto;
            Ui().Click(f.B_Cancela);
        });
        EXPECT_TRUE(F_PesquisaGlobal2->Open(sql, 1, 2, 1, pgWordSearch).IsNull());
    }
}

// The oldest dialog binds the trimmed, upper-cased text by the chosen mode;
// every show starts again from an empty text listing all rows.
TEST_F(Lookup, TheOldestDialogBindsTheSearchTextByModeAndEmptiesItAtEachShow) {
    F_PesquisaGlobal->Query->SQL().Add("SELECT CODIGO, NOME FROM KORVA.TESTE_PESSOA");
    F_PesquisaGlobal->Query->SQL().Add("WHERE NOME LIKE :WordSearch");
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    struct Caso {
        vcl::TRadioButton* TF_PesquisaGlobal::*modo;
        const char* texto;
        const char* parametro;
        const char* nome;
    };
    const Caso casos[] = {{&TF_PesquisaGlobal::RadioButton1, " ri ", "%RI%", "MARIA"},
                          {&TF_PesquisaGlobal::RadioButton2, "ma", "MA%", "MARIA"},
                          {&TF_PesquisaGlobal::RadioButton3, "ila", "%ILA", "ANA D'AVILA"}};
    for (const Caso& c : casos) {
        Ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [&](TF_PesquisaGlobal& f) {
            EXPECT_EQ(f.Word_Search->Text(), "");
            EXPECT_EQ(f.DBGrid1->RowCount(), 3);
            Ui().Click(f.*c.modo);
            Ui().Type(f.Word_Search, c.texto);
            Ui().Click(f.B_Pesquisa);
            EXPECT_EQ(f.Query->ParamByName("WordSearch").AsString(), c.parametro);
            ASSERT_EQ(f.DBGrid1->RowCount(), 1) << c.parametro;
            Ui().Click(f.B_OK);
        });
        EXPECT_EQ(F_PesquisaGlobal->Open().AsString(), c.nome);
        EXPECT_FALSE(F_PesquisaGlobal->Query->Active());
    }
}

}  // namespace

namespace {

TEST_F(Lookup, ColumnsFitTheirDataAndKeepTheirWidthsAcrossSearches) {
    Ui().OnModal<TF_PesquisaGlobal2>("TF_PesquisaGlobal2", [&](TF_PesquisaGlobal2& f) {
        vcl::TColumn* nome = f.DBGrid1->Columns.Items(1);
        // Wide enough for the longest name, and no wider than the dialog.
        EXPECT_GT(nome->Width, vcl::ScreenTextWidth(f.DBGrid1, "ANA D'AVILA"));
        EXPECT_LT(nome->Width, f.ClientWidth);
        EXPECT_GT(f.DBGrid1->Columns.Items(0)->Width, vcl::ScreenTextWidth(f.DBGrid1, "CODIGO"));

        // The user widens a column; searches that reopen the list keep it.
        nome->Width = 150;
        Ui().Type(f.Word_Search, "zul");
        Ui().Click(f.B_Pesquisa);
        ASSERT_EQ(f.DBGrid1->RowCount(), 1);
        EXPECT_EQ(f.DBGrid1->Columns.Items(1)->Width, 150);
        f.Word_Search->SetText("");
        Ui().Click(f.B_Pesquisa);
        EXPECT_EQ(f.DBGrid1->Columns.Items(1)->Width, 150);
        Ui().Press(&f, "Esc");
    });
    F_PesquisaGlobal2->Open(kSql, 2, 2, 1, pgWordSearch);
}

}  // namespace
