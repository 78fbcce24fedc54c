// The multi-select lookup dialog: rows returned as texts, ticks in the
// selection column, the active/inactive filter and the parameter reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/Query.h"
#include "foundation/C_PesquisaGlobal5Report.h"
#include "rtl/StringList.h"
#include "support/ErpFixture.h"
#include "vcl/ExtCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxGrid.h"

namespace {

class LookupReport : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("CREATE TABLE KORVA.TESTE_PRODUTO (CODIGO NUMBER(6), NOME VARCHAR2(40), ATIVO NUMBER(1))");
        Exec("INSERT INTO KORVA.TESTE_PRODUTO VALUES (1, 'PICANHA', 1)");
        Exec("INSERT INTO KORVA.TESTE_PRODUTO VALUES (2, 'ALCATRA', 0)");
        Exec("INSERT INTO KORVA.TESTE_PRODUTO VALUES (3, 'FRALDINHA', 1)");
        vcl::CreateForm<TF_PesquisaGlobal5Report>(nullptr, F_PesquisaGlobal5Report);
    }
    void TearDown() override {
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5Report);
        ErpTest::TearDown();
    }
    vcl::ScriptedUi& Ui() { return erp.Ui(); }
    TParametrosPesquisa& P() { return F_PesquisaGlobal5Report->parametrosPesquisa; }
    static std::string Texto(const std::unique_ptr<rtl::TStringList>& l) { return l ? l->CommaText() : "<nil>"; }
};

TEST_F(LookupReport, OneRowFoundAtShowIsReturnedAtOnce) {
    P().Sql = "SELECT CODIGO, NOME FROM KORVA.TESTE_PRODUTO WHERE CODIGO = 3";
    bool fechado = false;
    Ui().OnModal<TF_PesquisaGlobal5Report>("TF_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
        fechado = f.ModalResult() == vcl::mrOk;  // confirmed before the user acts
    });
    auto lista = F_PesquisaGlobal5Report->Open();
    EXPECT_TRUE(fechado);
    EXPECT_EQ(Texto(lista), "3,FRALDINHA");
}

TEST_F(LookupReport, MultipleSelectionReturnsTheTickedRowsAndAnEmptyListWithoutTicks) {
    const char* sql = "SELECT 0 SEL, CODIGO, NOME FROM KORVA.TESTE_PRODUTO ORDER BY CODIGO";
    struct Caso {
        const char* nome;
        void (*age)(TF_PesquisaGlobal5Report&);
        const char* esperado;
    };
    const Caso casos[] = {
        {"no tick", [](TF_PesquisaGlobal5Report&) {}, ""},
        {"all", [](TF_PesquisaGlobal5Report& f) { f.b_SelecionarTodos->Click(); }, "1,2,3"},
        {"all then none", [](TF_PesquisaGlobal5Report& f) {
             f.b_SelecionarTodos->Click();
             f.b_DesmarcarTodos->Click();
         }, ""},
        {"invert", [](TF_PesquisaGlobal5Report& f) { f.b_InverterSelecao->Click(); }, "1,2,3"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        P().Sql = sql;
        P().utilizaMultiplasSelecao = true;
        Ui().OnModal<TF_PesquisaGlobal5Report>("TF_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
            EXPECT_FALSE(f.pnlAtivo->Visible());
            ASSERT_EQ(f.cxGrid1DBTableView1->DataController.RowCount(), 3);
            EXPECT_TRUE(f.pnlMultiplasSelecao->Visible());
            EXPECT_EQ(f.ComboBox1->Items.IndexOf("SEL"), -1);
            c.age(f);
            Ui().Click(f.B_OK);
        });
        auto lista = F_PesquisaGlobal5Report->Open();
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->CommaText(), c.esperado);
    }
}

// Emptying the text after a search leaves the button disabled, but Enter
// in the search box and F3 still search: every row comes back.
TEST_F(LookupReport, EnterOrF3WithAnEmptyTextBringsEveryRowBack) {
    for (const char* tecla : {"Enter", "F3"}) {
        P().Sql = "SELECT CODIGO, NOME FROM KORVA.TESTE_PRODUTO";
        Ui().OnModal<TF_PesquisaGlobal5Report>("TF_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
            Ui().Type(f.Word_Search, "RA");
            Ui().Click(f.B_Localiza);
            ASSERT_EQ(f.cxGrid1DBTableView1->DataController.RowCount(), 2);  // ALCATRA, FRALDINHA
            Ui().Type(f.Word_Search, "\b\b");
            ASSERT_EQ(f.Word_Search->Text(), "");
            EXPECT_FALSE(f.B_Localiza->Enabled());
            Ui().Focus(f.Word_Search);
            Ui().Press(&f, tecla);
            EXPECT_EQ(f.cxGrid1DBTableView1->DataController.RowCount(), 3) << tecla;
            Ui().Click(f.B_Cancela);
        });
        EXPECT_EQ(F_PesquisaGlobal5Report->Open(), nullptr);
    }
}

TEST_F(LookupReport, TheActiveFlagFoundByNameWithHiddenBoxesListsOnlyActiveRows) {
    P().Sql = "SELECT CODIGO, NOME, ATIVO FROM KORVA.TESTE_PRODUTO";
    P().EscondeCheckAtivoInativo = true;
    Ui().OnModal<TF_PesquisaGlobal5Report>("TF_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
        EXPECT_TRUE(f.pnlAtivo->Visible());
        EXPECT_FALSE(f.chkAtivos->Visible());
        EXPECT_EQ(f.ComboBox1->Items.IndexOf("ATIVO"), -1);
        EXPECT_EQ(f.ComboBox2->Text(), "Contendo");
        EXPECT_EQ(f.Query->SQL()[f.Query->SQL().Count() - 1], " AND ATIVO = 1 ");
        ASSERT_EQ(f.cxGrid1DBTableView1->DataController.RowCount(), 2);
        vcl::TGridCellLook look = f.cxGrid1DBTableView1->DrawCell(0, f.grdColuna[0]);
        EXPECT_NE(look.FontColor, vcl::clRed);
        Ui().DblClickGridCell(f.cxGrid1DBTableView1, 1);
    });
    auto lista = F_PesquisaGlobal5Report->Open();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->Count(), 3);
    EXPECT_EQ((*lista)[2], "1");
}

TEST_F(LookupReport, InactiveRowsAreRedAndAQuoteInTheSearchStaysText) {
    P().Sql = "SELECT CODIGO, NOME, ATIVO FROM KORVA.TESTE_PRODUTO ORDER BY CODIGO";
    Ui().OnModal<TF_PesquisaGlobal5Report>("TF_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
        f.chkInativos->SetChecked(true);
        ASSERT_EQ(f.cxGrid1DBTableView1->DataController.RowCount(), 3);
        f.cxGrid1DBTableView1->DataController.SetFocusedRowIndex(0);
        EXPECT_EQ(f.cxGrid1DBTableView1->DrawCell(1, f.grdColuna[0]).FontColor, vcl::clRed);  // ALCATRA
        EXPECT_EQ(f.cxGrid1DBTableView1->DrawCell(2, f.grdColuna[0]).FontColor, vcl::clBlack);
        f.chkInativos->SetChecked(false);  // only ALCATRA would be found and confirmed
        f.chkAtivos->SetChecked(false);
        EXPECT_EQ(Ui().Texts().back(), "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
        f.chkAtivos->SetChecked(true);
        f.Word_Search->SetText("x' OR 1=1 OR NOME LIKE '");
        Ui().Click(f.B_Localiza);
        EXPECT_EQ(f.cxGrid1DBTableView1->DataController.RowCount(), 0);
        Ui().Click(f.B_Cancela);
    });
    Ui().Answer(vcl::mrOk);
    EXPECT_EQ(F_PesquisaGlobal5Report->Open(), nullptr);
}

TEST_F(LookupReport, ACallerThatSetsOnlySqlGetsTheWholeRowAndCancelResetsTheParameters) {
    P().Sql = "SELECT CODIGO, NOME FROM KORVA.TESTE_PRODUTO ORDER BY CODIGO";
    Ui().OnModal<TF_PesquisaGlobal5Report>("TF_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
        EXPECT_FALSE(f.pnlAtivo->Visible());
        EXPECT_FALSE(f.pnlMultiplasSelecao->Visible());
        f.cxGrid1DBTableView1->DataController.SetFocusedRowIndex(1);
        Ui().Click(f.B_OK);
    });
    EXPECT_EQ(Texto(F_PesquisaGlobal5Report->Open()), "2,ALCATRA");

    P().Sql = "SELECT 0 SEL, CODIGO FROM KORVA.TESTE_PRODUTO";
    P().utilizaMultiplasSelecao = true;
    P().ResultField = 5;
    Ui().OnModal<TF_PesquisaGlobal5Report>("TF_PesquisaGlobal5Report",
                                           [&](TF_PesquisaGlobal5Report& f) { Ui().Click(f.B_Cancela); });
    EXPECT_EQ(F_PesquisaGlobal5Report->Open(), nullptr);
    EXPECT_TRUE(P().Sql.empty());
    EXPECT_FALSE(P().utilizaMultiplasSelecao);
    EXPECT_EQ(P().ResultField.AsInteger(), 1);
    EXPECT_EQ(P().DefaultField.AsInteger(), 2);
    EXPECT_EQ(P().DefaultOperator.AsInteger(), 3);
    EXPECT_EQ(P().Style, pgWordSearch);
    EXPECT_FALSE(F_PesquisaGlobal5Report->Query->Active());
}

}  // namespace

namespace {

TEST_F(LookupReport, ColumnsTakeTheirBestFitOrShareTheGridWithThreeEntriesOrFewer) {
    struct Caso {
        const char* sql;
        bool partilha;
    };
    const Caso casos[] = {
        {"SELECT CODIGO, NOME FROM KORVA.TESTE_PRODUTO", true},
        {"SELECT CODIGO, NOME, CODIGO * 1000 MIL, NOME || ' CONGELADA' LONGO FROM KORVA.TESTE_PRODUTO", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sql);
        P().Sql = c.sql;
        P().DefaultField = 1;
        Ui().OnModal<TF_PesquisaGlobal5Report>("TF_PesquisaGlobal5Report", [&](TF_PesquisaGlobal5Report& f) {
            EXPECT_EQ(f.cxGrid1DBTableView1->OptionsView.ColumnAutoWidth, c.partilha);
            // Without multiple selection the data start at the second grid column.
            vcl::TcxGridDBColumn* nome = f.grdColuna[1];
            ASSERT_EQ(nome->DataBinding.FieldName, "NOME");
            EXPECT_GT(nome->Width, vcl::ScreenTextWidth(f.cxGrid1DBTableView1->Site(), "FRALDINHA"));
            if (!c.partilha) {
                vcl::TcxGridDBColumn* longo = f.grdColuna[3];
                EXPECT_GT(longo->Width, vcl::ScreenTextWidth(f.cxGrid1DBTableView1->Site(), "FRALDINHA CONGELADA"));
            }
            Ui().Press(&f, "Esc");
        });
        F_PesquisaGlobal5Report->Open();
    }
}

}  // namespace
