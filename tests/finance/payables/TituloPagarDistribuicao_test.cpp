// The payable title's financial distribution: the checks a line passes in
// both accounting modes, the lines regenerated from the inbound note, the
// balance check and the apportionment table; the instalments that copy a
// title with its distribution.
#include <functional>
#include <string>
#include <vector>

#include "TituloPagarFixture.h"
#include "finance/payables/U_GerarParcelasContasPagar.h"
#include "finance/payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "finance/payables/detail/Consultas.h"
#include "foundation/C_PesquisaGlobal5.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "vcl/ExtCtrls.h"
#include "vcl/cxControls.h"
#include "db/Query.h"
#include "rtl/Exception.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"
#include "vcl/DBCtrls.h"

namespace payables_test {
namespace {

using Detalhe_ = TF_Titulo_Pagar_Detalhe;
using payables_detail::Num;
using rtl::Variant;

// Fixture for the distribution tests: on top of the base title fixture it seeds commitments, cost
// objects, an account and a history entry, and it offers helpers that post one line and read the
// stored lines back. The dialog and instalment fixtures further down derive from it, so a changed
// seed row reaches their expectations too.
class TituloPagarCusto : public TituloPagar {
protected:
    // The base runs first because the script updates rows that must already exist. The tests rely
    // on these contrasts: commitment 3101 sits in a group of type D and 3102 in one of type R;
    // cost objects 10 and 11 are both active, but the employee is linked to 10 alone; 3101 is
    // linked to both objects and 3102 to 10; account 501 carries the number 3101, the same as the
    // commitment; history code 12 has the key 77.
    void SetUp() override {
        TituloPagar::SetUp();
        erp.Script(R"(
UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1, ALTERAR_DISTRIBUICAO = 0 WHERE USERNAME = 'KORVA';
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (1, 'DESPESAS', 'D');
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (2, 'RECEITAS', 'R');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3101, 'MANUTENCAO', 1, '1', 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, TIPO_EMPENHO_FINANCEIRO, CODIGO_GRUPO_EMPENHO) VALUES (3102, 'VENDAS', 1, '1', 2);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (10, 'ABATE', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES (11, 'DESOSSA', 1);
INSERT INTO KORVA_GER.OBJETO_CUSTO_FUNCIONARIO (CODIGO_FUNCIONARIO, CODIGO_OBJETO_CUSTO) VALUES (1, 10);
INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPRESA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (1, 3101, 10);
INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPRESA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (1, 3101, 11);
INSERT INTO KORVA_GER.EMPENHO_CONTA (CODIGO_EMPRESA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO) VALUES (1, 3102, 10);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (501, 1, 3101, 'MANUTENCAO', 1);
INSERT INTO KORVA_FIS.HISTORICO (ID_HISTORICO, CODIGO_HISTORICO, DESCRICAO) VALUES (77, 12, 'PAGAMENTO')
)");
    }
    // The values of the title's cost lines by cost object, each followed by
    // ";".
    std::string Custos(double titulo) {
        // The values are read as text, so they carry a decimal comma and no trailing zeros: lines
        // of 200.00 and 100.00 give "200;100;", and lines of 66.67 and 33.33 give "66,67;33,33;".
        // A title without lines gives the empty string, which tests use to show that nothing was
        // generated.
        std::string s;
        for (auto& r : Rows("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"
                            " ORDER BY CODIGO_OBJETO_CUSTO",
                            {{"K", Variant(titulo), false}}))
            s += r[0].AsString() + ";";
        return s;
    }
    // A line of the title posted as the cost dialog posts it; the message
    // it was refused with ("" when stored).
    std::string Linha(Detalhe_& d, const Variant& empenho, const Variant& objeto) {
        db::TQuery& c = *d.Q_Custo_Titulo_Pagar;
        // The log is emptied first so that Ultima() below can only return a message shown for this
        // line.
        erp.Ui().ClearLog();
        c.Insert();
        c.FieldByName("CODIGO_EMPENHO").SetValue(empenho);
        c.FieldByName("CODIGO_OBJETO_CUSTO").SetValue(objeto);
        // The outcome is not taken from the exception: an abort that gets past Act is swallowed
        // here, and the dataset's state is read afterwards.
        try {
            erp.Ui().Act([&] { c.Post(); });
        } catch (const rtl::EAbort&) {
        }
        // A refused Post leaves the dataset in dsInsert, a successful one takes it out of that
        // state. The message has to be fetched before the Cancel below, which drops the refused
        // row so that the dataset is free for the next use.
        std::string r = c.State() == db::dsInsert ? Ultima() : "";
        if (c.State() == db::dsInsert) c.Cancel();
        return r;
    }
};

// The cases form a sequence, not a set. They share one title, and the SQL of a case stays in force
// for those after it, so moving or removing one changes what the later ones see.
TEST_F(TituloPagarCusto, ALineIsCheckedInOrderInBothAccountingModes) {
    struct Caso {
        const char* nome;
        const char* ajuste;  // SQL run before the line, "" for none
        // Written to PLANO_CONTAS_UNIFICADO before the screen opens: 0 is the commitment mode, 1
        // the unified chart of accounts.
        int plano;
        Variant empenho, objeto;
        std::string mensagem;
    };
    // A Variant without a value, posted as a cost object that was left empty.
    const Variant nulo;
    // The adjustments build on one another. METODO_C is set in the fourth case and set back to
    // NULL in the fifth. The minimum of 30 days set in the sixth still holds in the seventh, where
    // the released due date is what lets the line through; the eighth returns it to 0. The two
    // cost objects linked to account 501 in the ninth are still linked in the tenth, which passes
    // because cost object 10 is given.
    const Caso casos[] = {
        {"commitment and the user's cost object", "", 0, 3101, 10, ""},
        {"cost object not the user's", "", 0, 3101, 11, "Objeto Custo Inexistente ou não permitido para o usuário!"},
        {"no cost object in the commitment mode", "", 0, 3101, nulo,
         "Empenho não cadastrado ou não permitido para o objeto de custo!"},
        {"METODO_C skips the user checks, not the cost object's",
         "UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = 'METODO_C'", 0, 3101, 11,
         "Objeto Custo não cadastrado ou não permitido para o usuário!"},
        {"group neither D nor I", "UPDATE KORVA.CONFIG_KORVA SET CALCULO_FATURAMENTO = NULL", 0, 3102, 10,
         "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não Operacionais' !"},
        {"company minimum of 30 days", "UPDATE KORVA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 30", 0, 3101, 10,
         "O prazo de vencimento deve ser maior que 30 dias!"},
        {"released due date",
         "INSERT INTO KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR (CODIGO_EMPRESA, CODIGO_FORNECEDOR, NUMERO_TITULO,"
         " USUARIO_LIBERADO) VALUES (1, 70, 'C-1', 'KORVA')",
         0, 3101, 10, ""},
        {"unified: an account without linked cost objects, one user check silent",
         "UPDATE KORVA_FIN.PARAMETROS SET DIAS_MINIMO_VENCIMENTO = 0", 1, 3101, 11, ""},
        {"unified: several cost objects linked and none given",
         "INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL,"
         " CODIGO_OBJETO_CUSTO) SELECT 1, 501, 10 FROM DUAL UNION ALL SELECT 2, 501, 11 FROM DUAL",
         1, 3101, nulo, "Conta Contábil não cadastrada ou não permitida para o objeto de custo!"},
        {"unified: a commitment-specific minimum of 0 lifts the term",
         "INSERT INTO KORVA_FIN.PARAMETROS_EMPENHO (ID_PARAMETROS_EMPENHO, ID_PARAMETRO, CODIGO_EMPENHO,"
         " DIAS_MINIMO_VENCIMENTO) SELECT 1, ID_PARAMETRO, 3101, 0 FROM KORVA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = 1",
         1, 3101, 10, ""},
    };
    // The title falls due on Dia(10), short of the 30 days that one case demands. Its local
    // company is 1, the company under which the fixture links commitments to cost objects.
    const double k = Cria("C-1", 10, 1000, [](db::TQuery& q) { q.FieldByName("CODIGO_EMPRESA_LOCAL").SetAsInteger(1); });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The case's SQL and the accounting mode are both written before Detalhe opens the screen,
        // so the screen starts under the new settings. An empty string means that nothing is run.
        if (*c.ajuste) Exec(c.ajuste);
        Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = :P", {{"P", Variant(c.plano), false}});
        Detalhe(k, [&](Detalhe_& d) {
            // Panel12 belongs to the unified mode: it is visible with plano 1 and hidden with
            // plano 0.
            EXPECT_EQ(d.Panel12->Visible(), c.plano == 1);
            EXPECT_EQ(Linha(d, c.empenho, c.objeto), c.mensagem);
        });
    }
}

// The line is posted with cost object 10 and history code 12, but the row that reaches the table
// has no cost object and holds the history's key, 77, instead of the code that was typed. The
// fixture creates account 501 with a cost centre, so the flag is switched off here first.
TEST_F(TituloPagarCusto, AnAccountWithoutCostCenterClearsTheLinesCostObjectAndTheHistoryGetsItsKey) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1");
    Exec("UPDATE KORVA_FIS.CONTA_CONTABIL SET POSSUI_CENTRO_CUSTO = 0");
    const double k = Cria("C-2", 10, 500);
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& c = *d.Q_Custo_Titulo_Pagar;
        c.Insert();
        EXPECT_DOUBLE_EQ(c.FieldByName("VALOR").AsFloat(), 500);  // a title without lines: its whole value
        // In the unified mode this number is looked up as an account: 3101 is the CONTA of account
        // 501, whose flag was just cleared.
        c.FieldByName("CODIGO_EMPENHO").SetAsInteger(3101);
        c.FieldByName("CODIGO_OBJETO_CUSTO").SetAsInteger(10);
        c.FieldByName("CODIGO_HISTORICO").SetAsInteger(12);
        c.Post();
        // Post leaves the line in the query's cache. ApplyUpdates writes it to the table and
        // CommitUpdates then empties the cache; without the first, the SELECT below would find no
        // row.
        c.ApplyUpdates();
        c.CommitUpdates();
    });
    auto r = Rows("SELECT CODIGO_OBJETO_CUSTO, ID_HISTORICO, VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR");
    // ASSERT, not EXPECT: the lines below index r[0], which does not exist in an empty result.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0][0].IsNull());
    EXPECT_EQ(r[0][1].AsInteger(), 77);
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 500);
}

// Verifica_Rateio compares the sum of the lines with the title's value and refuses by raising.
// Each case creates its own title with one line, calls the check and then leaves the screen.
TEST_F(TituloPagarCusto, TheBalanceIsComparedAtCentsForSpeciesThatDemandIt) {
    struct Caso {
        const char* nome;
        int obrigatorio;
        double valor, linhas;
        // True when Verifica_Rateio has to raise, false when it has to return normally.
        bool recusa;
        bool semAlteracao = false;  // opened by "&Visualiza"
    };
    // One cent is enough to refuse: 999.99 against 1000.00. The same cent passes when the species
    // does not demand the apportionment or when the user may not change the title, and a title of
    // value 0 passes although its line holds 10.
    const Caso casos[] = {{"999.99 of 1000.00", 1, 1000, 999.99, true},
                          {"equal", 1, 1000, 1000, false},
                          {"species without the flag", 0, 1000, 999.99, false},
                          {"title of value 0", 1, 0, 10, false},
                          {"user without the update right", 1, 1000, 999.99, false, true}};
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Called on every turn, so that the rights of one case are not carried into the next. The
        // middle argument is true for the case whose user lacks the update right.
        erp.SetRights(false, c.semAlteracao, false);
        Exec("UPDATE KORVA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = :O WHERE CODIGO_ESPECIE = 'DUP'",
             {{"O", Variant(c.obrigatorio), false}});
        // The counter gives each case its own title number, B-1 to B-5, and below it also gives
        // the cost line its key, 101 to 105.
        const double k = Cria("B-" + std::to_string(++n), 10, c.valor);
        // The line goes in by plain SQL, past the checks of the tab, so that the title can hold an
        // unbalanced distribution when the screen opens.
        Exec("INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,"
             " CODIGO_OBJETO_CUSTO, VALOR) VALUES (:I, :K, 3101, 10, :V)",
             {{"I", Variant(100 + n), false}, {"K", Variant(k), false}, {"V", Variant(c.linhas), false}});
        Detalhe(k, [&](Detalhe_& d) {
            erp.Ui().ClearLog();
            // Starts as refused and is turned over only by the statement after the check. If
            // Verifica_Rateio raises, that statement is skipped and the flag stays true.
            bool recusou = true;
            ui().Act([&] {
                d.Verifica_Rateio();
                recusou = false;
            });
            EXPECT_EQ(recusou, c.recusa);
            if (c.recusa) {
                EXPECT_EQ(Ultima(), "O total do rateio custo ( 999,99 ) não confere com o \nvalor do título ( 1.000,00 ) !");
                // The close checks the balance too: balanced, the screen may go.
                Exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 1000 WHERE SEQUENCIAL_TITULO_PAGAR = :K",
                     {{"K", Variant(k), false}});
            }
            // Leaving has to work in every case. The refused title was brought to 1000 by the
            // UPDATE above, and the others are ones the check lets through.
            ui().Click(d.B_Sair);
            EXPECT_TRUE(d.ModalDone());
        });
    }
}

// A title tied to an inbound note does not own its distribution. The lines are the note's, scaled
// to the title's value; they may be changed in value, but no line may be added and the cost object
// may not be changed.
TEST_F(TituloPagarCusto, ANotesTitleTakesTheNotesLinesAndChangesThemOnlyInValue) {
    // The note of 1000 is entered on 02/03/2026, after the date set in DATA_SISTEMA_CUSTO_NE, and
    // its two lines of 666.67 and 333.33 add up to its total.
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('01/01/2026', 'DD/MM/YYYY');
INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, ORIGEM, VALOR_TOTAL, DATA_ENTRADA)
  VALUES (600, 1, 'M', 1000, TO_DATE('02/03/2026', 'DD/MM/YYYY'));
INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR)
  VALUES (1, 600, 3101, 10, 666.67);
INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR)
  VALUES (2, 600, 3101, 11, 333.33)
)");
    // Origin M together with the note's key ties the title to note 600. Its value of 500 is half
    // of the note's, so it takes half of each line.
    const double k = Cria("E-1", 10, 500, [](db::TQuery& q) {
        q.FieldByName("ORIGEM").SetAsString("M");
        q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetAsInteger(600);
    });
    auto linhas = [&] { return Custos(k); };
    // Creating the title makes no lines; they appear when the distribution tab is entered.
    EXPECT_EQ(linhas(), "");
    Detalhe(k, [&](Detalhe_& d) {
        // Entering the tab of a title without lines takes the note's.
        ui().SelectPage(d.PageControl1, d.TabSheet2);
        // Half of 666.67 is 333.335, stored as 333.34. The second line takes what is left, 500 -
        // 333.34 = 166.66, so the two add up to the title's value exactly.
        EXPECT_EQ(linhas(), "333,34;166,66;");
        db::TQuery& c = *d.Q_Custo_Titulo_Pagar;
        ASSERT_EQ(c.RecordCount(), 2);
        // The commitment and cost object posted here are a pair the note itself has, so the
        // refusal is about adding a line at all and not about its contents.
        EXPECT_EQ(Linha(d, 3101, 10), "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos "
                                      "originados de Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!");
        // Linha cancelled its refused insert, so the cursor is put back on an existing line before
        // it is edited.
        c.First();
        c.Edit();
        c.FieldByName("VALOR").SetAsFloat(300);
        EXPECT_NO_THROW(c.Post());  // the value alone may change
        // The same row is edited again, this time with another cost object. The refused Post
        // leaves it in dsEdit, which is what the check below reads.
        c.Edit();
        c.FieldByName("CODIGO_OBJETO_CUSTO").SetAsInteger(11);
        ui().Act([&] { c.Post(); });
        EXPECT_EQ(c.State(), db::dsEdit);  // refused
        c.Cancel();
        // Also drops the accepted change to 300, which is still in the cache, so that the
        // regeneration below starts from the stored lines.
        c.CancelUpdates();
        // A new value of the title regenerates the lines on the distribution tab.
        d.MainTable->Edit();
        d.MainTable->FieldByName("VALOR").SetAsFloat(800);
        // Called directly, with the title's new value set but not yet posted by the test.
        d.GeraCustoTituloPagar();
    });
    // The proportions are taken again from the note: 800 / 1000 of 666.67 is 533.336, stored as
    // 533.34, and the rest is 266.66. Scaling the earlier 333.34 instead would have given 533.344,
    // so the cents alone do not tell the two ways apart.
    EXPECT_EQ(linhas(), "533,34;266,66;");
    EXPECT_DOUBLE_EQ(Titulo(k, "VALOR").AsFloat(), 800);
}

// An apportionment table splits the title's value by its percentages; a
// text in the table box is no table number.
TEST_F(TituloPagarCusto, AnApportionmentTableSplitsTheValueAndATextIsNoTableNumber) {
    // Two tables whose percentages add up to 100. Table 4 splits unevenly, 33.33 and 66.67; table
    // 5 splits into halves, which makes exact half cents possible. Both use commitment 3101, the
    // number of account 501 in the unified mode that is switched on here.
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1;
INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (4, 'RATEIO ABATE/DESOSSA');
INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL)
  VALUES (1, 4, 3101, 10, 33.33);
INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL)
  VALUES (2, 4, 3101, 11, 66.67);
INSERT INTO KORVA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (5, 'METADES');
INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL)
  VALUES (3, 5, 3101, 10, 50);
INSERT INTO KORVA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL)
  VALUES (4, 5, 3101, 11, 50)
)");
    // 33.33% of 100.01 is 33.3333, stored as 33.33, and the second line takes the remaining 66.68.
    // The odd cent shows that nothing is lost in the split.
    const double k = Cria("R-1", 10, 100.01);
    Detalhe(k, [&](Detalhe_& d) {
        d.PageControl1->SetActivePage(d.TabSheet2);
        ui().Type(d.Edit2, "4");
        // Moving the focus to the grid makes the box lose it, and the table's description is then
        // looked up and shown in Label44.
        ui().Focus(d.DBGrid2);
        EXPECT_EQ(d.Label44->Caption(), "RATEIO ABATE/DESOSSA");
        // The answer is registered before the click, because the question comes up while the click
        // is still running. It carries the table's description, so it also shows that the right
        // table was found.
        ui().AnswerTo("Deseja incluir a Distribuição Financeira com base na Tabela RATEIO ABATE/DESOSSA?", vcl::mrYes);
        ui().Act([&] { d.SpeedButton5Click(nullptr); });
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar->RecordCount(), 2);
        // The total is a query of its own and is closed and reopened to read the lines that were
        // just made.
        d.Q_Total_Custo->Close();
        d.Q_Total_Custo->Open();
        EXPECT_DOUBLE_EQ(d.Q_Total_Custo->FieldByName("A_DISTRIBUIR").AsFloat(), 0);
        // Set as text, without leaving the box, so the value is first converted inside the click.
        // There is no Act around that call: the conversion error has to reach EXPECT_THROW.
        d.Edit2->SetText("x");
        ui().AnswerTo("Deseja incluir", vcl::mrYes);
        EXPECT_THROW(d.SpeedButton5Click(nullptr), rtl::EConvertError);
    });
    // Read without a filter on the title, which works because R-1 is the one title with lines at
    // this point. The loop below creates more titles and therefore filters by key.
    auto r = Rows("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR ORDER BY CODIGO_OBJETO_CUSTO");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 33.33);
    EXPECT_DOUBLE_EQ(r[1][0].AsFloat(), 66.68);

    // The shares are a cost distribution's: an exact half cent goes to the
    // even cent (half of 0.25 is 0.12), the last line taking the rest.
    const struct {
        // The title's value, followed by the two lines expected in order of cost object.
        double valor;
        std::vector<double> linhas;
    } casos[] = {{0.25, {0.12, 0.13}}, {0.35, {0.18, 0.17}}, {100.01, {50.00, 50.01}}, {201.01, {100.50, 100.51}}};
    // Half of 0.35 is 0.175 and goes up to the even cent 0.18, leaving 0.17; half of 100.01 is
    // 50.005 and goes down to 50.00, leaving 50.01; half of 201.01 is 100.505 and goes to 100.50,
    // leaving 100.51. Rounding halves up would give 0.13, 50.01 and 100.51 for the first line in
    // three of the four cases.
    int n = 0;
    for (const auto& c : casos) {
        const double t = Cria("M-" + std::to_string(++n), 10, c.valor);
        Detalhe(t, [&](Detalhe_& d) {
            d.PageControl1->SetActivePage(d.TabSheet2);
            ui().Type(d.Edit2, "5");
            ui().Focus(d.DBGrid2);
            ui().AnswerTo("Deseja incluir a Distribuição Financeira com base na Tabela METADES?", vcl::mrYes);
            ui().Act([&] { d.SpeedButton5Click(nullptr); });
        });
        std::vector<double> linhas;
        for (const auto& l : Rows("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"
                                  " ORDER BY CODIGO_OBJETO_CUSTO",
                                  {{"K", Variant(t), false}}))
            linhas.push_back(l[0].AsFloat());
        // The vectors are compared exactly and with their length, so a missing or extra line fails
        // as well. The title's value is printed to tell the cases apart.
        EXPECT_EQ(linhas, c.linhas) << c.valor;
    }
}

// One flag of the employee, PERMITE_EXCLUIR_DISTRIB_FIN, governs adding as well as deleting. The
// fixture sets it to 1, and this test turns it off before the screen opens.
TEST_F(TituloPagarCusto, WithoutTheEmployeeRightNothingIsDoneOnTheTab) {
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0");
    const double k = Cria("P-1", 10, 100);
    Detalhe(k, [&](Detalhe_& d) {
        // The handlers are called directly, so the refusal has to come from the handlers
        // themselves and not from a disabled button.
        ui().Act([&] { d.b_adicionaClick(nullptr); });
        EXPECT_EQ(Ultima(), "Usuário não possui permissão para adicionar a Distribuição Financeira !");
        ui().Act([&] { d.b_excluiClick(nullptr); });
        EXPECT_EQ(Ultima(), "Usuário não possui permissão para excluir a Distribuição Financeira !");
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR").AsInteger(), 0);
}

// ---- the line dialog ------------------------------------------------------------------------

using Custo_ = TF_Titulo_Pagar_Detalhe_Custo;

// Adds two helpers to drive the line dialog. Dialogo opens it from the tab and sees that it is
// left again; Digita types into a box and moves on, which is what sets off the check on leaving a
// box.
class TituloPagarCustoDialogo : public TituloPagarCusto {
protected:
    // "Adiciona" (or "Modifica") on the tab; `noDialogo` acts on the line
    // dialog, which is then left with "Sair" answering No.
    void Dialogo(Detalhe_& d, bool novo, const std::function<void(Custo_&)>& noDialogo) {
        // Records that the dialog really came up. The expectations live inside the callback, so if
        // it were not run they would all be skipped without a failure.
        bool abriu = false;
        // The handler has to be in place before the button is clicked, since the dialog is modal
        // and runs to its end inside that click.
        ui().OnModal<Custo_>("TF_Titulo_Pagar_Detalhe_Custo", [&](Custo_& f) {
            abriu = true;
            noDialogo(f);
            // A callback that saved has already closed the dialog. One that just looked at it
            // leaves it open, and it is then closed here with its changes given up.
            if (!f.ModalDone()) {
                ui().AnswerTo("Dados alterados", vcl::mrNo);
                ui().Click(f.B_Sair);
            }
        });
        // Entering the tab comes first: its buttons are on it, and for a title of an inbound note
        // this is also the moment its lines are made.
        ui().SelectPage(d.PageControl1, d.TabSheet2);
        ui().Click(novo ? d.b_adiciona : d.b_modifica);
        EXPECT_TRUE(abriu);
    }
    // The box typed and left for the next one; the message shown ("" for none).
    std::string Digita(vcl::TDBEdit* e, const std::string& texto, vcl::TWinControl* proximo) {
        // Cleared so that a message from an earlier step is not returned as the answer to this
        // one.
        erp.Ui().ClearLog();
        ui().Type(e, texto);
        // The box is checked when it loses the focus. After a refusal the focus is back on the
        // box, not on `proximo`.
        ui().Focus(proximo);
        return erp.Ui().Log().empty() ? "" : Ultima();
    }
};

// In the unified mode the box takes an account number. Since 501 has exactly one cost object
// linked, typing the account fills the cost object and closes that box to the user.
TEST_F(TituloPagarCustoDialogo, UnifiedChartAnAccountWithOneCostObjectFillsAndLocksIt) {
    // The parameter row makes the history panel visible; the commitment-mode test below has no
    // such row and expects the panel hidden.
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1;
INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 501, 10);
INSERT INTO KORVA_FIS.PARAMETRO_CONTABIL (NOME, VALOR_N) VALUES ('p$_visualiza_historico_titulo_pagar', 1)
)");
    const double k = Cria("D-1", 10, 800);
    Detalhe(k, [&](Detalhe_& d) {
        Dialogo(d, true, [&](Custo_& f) {
            EXPECT_EQ(f.Caption(), "Distribuição Financeira");
            EXPECT_EQ(f.Label2->Caption(), "Conta Contábil");
            // The label for the commitment's account is hidden here, because the box itself
            // already takes the account.
            EXPECT_FALSE(f.L_Conta_Contabil->Visible());
            EXPECT_TRUE(f.Panelhistorico->Visible());
            EXPECT_TRUE(f.B_Novo->Enabled());
            EXPECT_EQ(Digita(f.DBEdit3, "3101", f.DBEdit4), "");
            db::TQuery& l = *f.MainTable;
            // Nobody typed the cost object: 10 comes from the single row in
            // CONTA_CONTABIL_OBJETO_CUSTO.
            EXPECT_EQ(l.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 10);
            EXPECT_EQ(l.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "ABATE");
            // The lock covers both ways of changing it, typing in the box and the button beside
            // it.
            EXPECT_TRUE(f.DBEdit2->ReadOnly);
            EXPECT_FALSE(f.b_objeto->Enabled());
            EXPECT_EQ(l.FieldByName("DESCRICAO_EMPENHO").AsString(), "(3101) MANUTENCAO");
            // The history is typed by its code, 12; the stored row checked at the end holds its
            // key, 77.
            EXPECT_EQ(Digita(f.DBEdit4, "12", f.DBMemo1), "");
            EXPECT_EQ(l.FieldByName("DESCRICAO_HISTORICO").AsString(), "PAGAMENTO");
            // A commitment of a revenue group is no account the title may take.
            EXPECT_EQ(Digita(f.DBEdit3, "3102", f.DBEdit4),
                      "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada como "
                      "visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!");
            // The refused box gets the focus back, and the valid account has to be typed again
            // before the save.
            EXPECT_EQ(f.ActiveControl(), f.DBEdit3);
            ui().Type(f.DBEdit3, "3101");
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone()) << Ultima();
        });
        // The tab's balance follows the stored line.
        EXPECT_EQ(d.Q_Total_Custo->FieldByName("A_DISTRIBUIR").AsFloat(), 0);
    });
    auto r = Rows("SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, ID_HISTORICO, VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsInteger(), 3101);
    EXPECT_EQ(r[0][1].AsInteger(), 10);
    EXPECT_EQ(r[0][2].AsInteger(), 77);
    // The value was never typed. A title without lines proposes its whole value, here 800, and the
    // save stores it.
    EXPECT_DOUBLE_EQ(r[0][3].AsFloat(), 800);
}

// A commitment typed and saved without leaving its box is saved.
TEST_F(TituloPagarCustoDialogo, ACommitmentTypedAndSavedAtOnceIsTaken) {
    // The account is linked to cost object 10 alone, so the commitment box is the one box this
    // test has to fill.
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET PLANO_CONTAS_UNIFICADO = 1;
INSERT INTO KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 501, 10)
)");
    const double k = Cria("D-3", 10, 800);
    Detalhe(k, [&](Detalhe_& d) {
        Dialogo(d, true, [&](Custo_& f) {
            // The save is clicked straight after typing, with no move of the focus between them.
            // This is the path on which the typed text could be missed, so the test should not use
            // Digita here.
            ui().Type(f.DBEdit3, "3101");
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone()) << Ultima();
        });
    });
    EXPECT_EQ(Rows("SELECT CODIGO_EMPENHO FROM KORVA_FIN.CUSTO_TITULO_PAGAR").size(), 1u);
}

// In the commitment mode the boxes are checked as they are left: the commitment first, then the
// cost object against both the user and the commitment. Once the two are accepted, the label shows
// the account that belongs to them.
TEST_F(TituloPagarCustoDialogo, CommitmentModeTheExitsCheckTheUsersCostObjectsAndShowTheAccount) {
    // Gives the link of commitment 3101 and cost object 10 the account 501, whose number and
    // description the label has to show.
    Exec("UPDATE KORVA_GER.EMPENHO_CONTA SET CODIGO_CONTA_CONTABIL = 501 WHERE CODIGO_EMPENHO = 3101 AND CODIGO_OBJETO_CUSTO = 10");
    const double k = Cria("D-2", 10, 300);
    Detalhe(k, [&](Detalhe_& d) {
        Dialogo(d, true, [&](Custo_& f) {
            EXPECT_EQ(f.Label2->Caption(), "Empenho");
            EXPECT_TRUE(f.L_Conta_Contabil->Visible());
            EXPECT_FALSE(f.Panelhistorico->Visible());  // no parameter row
            EXPECT_EQ(f.L_Conta_Contabil->Caption(), "");
            // Saving the empty form is refused and keeps the dialog open; the test goes on in the
            // same dialog.
            ui().Click(f.B_Grava);
            EXPECT_EQ(Ultima(), "Cadastre um empenho válido!");
            EXPECT_FALSE(f.ModalDone());
            struct Caso {
                vcl::TDBEdit* box;
                const char* texto;
                std::string mensagem;
            };
            // The order matters, because the boxes keep their contents from one case to the next.
            // 4444 does not exist, and 3101 replaces it. Cost object 11 is then refused although
            // 3101 is linked to it, because the employee is linked to 10 alone, and finally 10 is
            // accepted.
            const Caso casos[] = {
                {f.DBEdit3, "4444",
                 "Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não estar ativo ou "
                 "não ser um empenho financeiro! Verifique no cadastro de empenho!"},
                {f.DBEdit3, "3101", ""},
                {f.DBEdit2, "11",
                 "Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, pode não estar "
                 "ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"},
                {f.DBEdit2, "10", ""},
            };
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.texto);
                // The focus moves to the memo for either box, so one call serves both.
                EXPECT_EQ(Digita(c.box, c.texto, f.DBMemo1), c.mensagem);
                if (!c.mensagem.empty()) {
                    // After a refusal the user is kept in the box that caused it.
                    EXPECT_EQ(f.ActiveControl(), c.box);
                }
            }
            EXPECT_EQ(f.MainTable->FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "ABATE");
            EXPECT_EQ(f.L_Conta_Contabil->Caption(), "3101 - MANUTENCAO");
            ui().Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone()) << Ultima();
        });
        // "Modifica" of a line of origin "A": commitment and cost object locked.
        Exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET ORIGEM = 'A'");
        // The origin was changed by SQL behind the query's back, so the query is closed and
        // reopened before the line is modified; otherwise the dialog would work on the old origin.
        d.Q_Custo_Titulo_Pagar->Close();
        d.Q_Custo_Titulo_Pagar->Open();
        // The callback just looks, so Dialogo closes the dialog itself and answers No to a
        // question about changes.
        Dialogo(d, false, [&](Custo_& f) {
            EXPECT_FALSE(f.DBEdit3->Enabled());
            EXPECT_FALSE(f.DBEdit2->Enabled());
            EXPECT_FALSE(f.b_empenho->Enabled());
            EXPECT_EQ(f.L_Conta_Contabil->Caption(), "3101 - MANUTENCAO");  // through the commitment's link
        });
    });
}

// In return mode, leaving the line dialog with changes offers Yes and No. Yes stores the line and
// No drops it, and in both cases the balance on the tab has to be right afterwards.
TEST_F(TituloPagarCustoDialogo, InReturnModeTheCloseAsksYesOrNoAndTheBalanceIsReadAgain) {
    const double k = Cria("D-3", 10, 200);
    // Yes first: the title screen's own "No" left unasked waits for the next question.
    for (vcl::TModalResult resposta : {vcl::mrYes, vcl::mrNo}) {
        SCOPED_TRACE(resposta == vcl::mrYes ? "Yes" : "No");
        Detalhe(k, [&](Detalhe_& d) {
            // Set after the title screen is open and set back to 0 below before it closes, so the
            // return mode covers the line dialog and nothing else on this screen.
            Browse().utiliza_devolucao = 1;
            Dialogo(d, true, [&](Custo_& f) {
                EXPECT_FALSE(f.B_Novo->Enabled());
                // The value is left as proposed, which is the title's whole 200, so a stored line
                // brings the balance to 0.
                ui().Type(f.DBEdit3, "3101");
                ui().Type(f.DBEdit2, "10");
                ui().AnswerTo("Dados alterados", resposta);
                ui().Click(f.B_Sair);
                EXPECT_TRUE(f.ModalDone());
                // The question must have been asked: the two checks below read through the pointer
                // that Last() returns.
                ASSERT_TRUE(ui().Last());
                EXPECT_EQ(ui().Last()->buttons, (std::vector<vcl::TModalResult>{vcl::mrYes, vcl::mrNo}));  // no Cancel
                EXPECT_EQ(ui().Last()->answer, resposta);
            });
            Browse().utiliza_devolucao = 0;
            // With no line stored the total query may have no row at all, which counts as the full
            // 200 still to be distributed. After Yes the result is 200 - 200 = 0, after No it is
            // 200.
            EXPECT_DOUBLE_EQ(d.Q_Total_Custo->IsEmpty() ? 200 : d.Q_Total_Custo->FieldByName("A_DISTRIBUIR").AsFloat(),
                             resposta == vcl::mrYes ? 0 : 200);
            // Removes the line stored by Yes, so that the turn with No starts from the same title
            // without lines.
            if (resposta == vcl::mrYes) Exec("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR");
        });
    }
}

// The demo's road: title 2230/1 gets its distribution line through the dialog.
class TituloPagarCustoDemo : public testsupport::ErpTest {
protected:
    // Creates the three search forms before the browse form, and all of them without an owner.
    // Their global pointers are set here because the code under test reaches these forms through
    // the globals.
    void SetUp() override {
        erp.LoadDemo();
        vcl::CreateForm<TF_PesquisaGlobal>(nullptr, F_PesquisaGlobal);
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
        vcl::CreateForm<TF_PesquisaGlobal5>(nullptr, F_PesquisaGlobal5);
        browse_ = vcl::CreateForm<TF_Titulo_Pagar>(nullptr, F_Titulo_Pagar);
    }
    // Undoes SetUp in reverse dependency: the browse form goes first, then the search forms, and
    // the base last. The globals are cleared as well, so that no pointer to a freed form is left
    // for the next test.
    void TearDown() override {
        browse_->Free();
        F_Titulo_Pagar = nullptr;
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal);
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal5);
        ErpTest::TearDown();
    }
    // Owned by the fixture. The form was created with no owner, so TearDown has to free it.
    TF_Titulo_Pagar* browse_ = nullptr;
};

// Walks the whole way a user takes: opens the title for change, goes to the distribution tab, adds
// a line in the dialog, saves it, leaves. The handlers are nested, since the line dialog opens
// while the title screen is still running.
TEST_F(TituloPagarCustoDemo, Title2230TakesALineOfCommitment98101AndCostObject98201) {
    vcl::ScriptedUi& ui = erp.Ui();
    bool aberta = false;
    ui.OnModal<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe", [&](TF_Titulo_Pagar_Detalhe& d) {
        aberta = true;
        ui.OnModal<TF_Titulo_Pagar_Detalhe_Custo>("TF_Titulo_Pagar_Detalhe_Custo", [&](TF_Titulo_Pagar_Detalhe_Custo& f) {
            // The dialog proposes the title's whole value before anything is typed.
            EXPECT_EQ(f.DBEdit1->Text(), "1.000,00");
            ui.Type(f.DBEdit3, "98777");
            ui.Focus(f.DBEdit2);
            // Compared by the opening words of the message alone, so the rest of its text may
            // change without touching this test.
            EXPECT_NE(ui.Last()->text.find("Este empenho pode não estar cadastrado"), std::string::npos);
            // The refused commitment is simply typed over; the dialog is still open and goes on
            // with the new one.
            ui.Type(f.DBEdit3, "98101");
            ui.Focus(f.DBEdit2);
            EXPECT_EQ(f.DBText2->Caption(), "(98101) MANUTENCAO INDUSTRIAL");
            ui.Type(f.DBEdit2, "98201");
            ui.Focus(f.DBMemo1);
            EXPECT_EQ(f.DBText1->Caption(), "ABATE");
            EXPECT_EQ(f.L_Conta_Contabil->Caption(), "98101 - MANUTENCAO INDUSTRIAL");
            ui.Click(f.B_Grava);
            EXPECT_TRUE(f.ModalDone()) << ui.Last()->text;
        });
        ui.SelectPage(d.PageControl1, d.TabSheet2);
        ui.Click(d.b_adiciona);
        // The tab's balance after the dialog closed: 1.000,00 less the line of 1.000,00.
        EXPECT_EQ(d.DBText12->Caption(), "0,00");
        // The line is already stored by the dialog, so answering No here gives up nothing the
        // final count looks for.
        ui.AnswerTo("Dados alterados", vcl::mrNo);
        ui.Click(d.B_Sair);
    });
    browse_->AbreTitulo(98002);
    ui.Act([&] { browse_->B_AlteraClick(browse_->B_Altera); });
    // Without this the test could pass with the title screen never opened, because the checks
    // above live in its handler.
    ASSERT_TRUE(aberta);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = 98002"
                     " AND CODIGO_EMPENHO = 98101 AND CODIGO_OBJETO_CUSTO = 98201 AND VALOR = 1000")
                  .AsInteger(),
              1);
}

// The account of a commitment is looked for in a fixed order: the account on the commitment
// itself, then the one on its link with company and cost object, then an account whose number
// equals the commitment's code, in the company or in its head company.
TEST_F(TituloPagarCusto, TheCommitmentsAccountComesFromItsOwnAccountItsLinkOrItsCode) {
    // Each new account serves one step of that search: 601 as the commitment's own, 602 on the
    // link of 3101 with cost object 11, and 603 with the number 3102 in company 5, of which
    // company 2 is made a branch.
    erp.Script(R"(
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (601, 1, 4100, 'PROPRIA');
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (602, 1, 4200, 'DO VINCULO');
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (603, 5, 3102, 'MATRIZ');
INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (5, 2);
UPDATE KORVA_GER.EMPENHO_CONTA SET CODIGO_CONTA_CONTABIL = 602 WHERE CODIGO_EMPENHO = 3101 AND CODIGO_OBJETO_CUSTO = 11
)");
    // Takes commitment, company and cost object in that order. A null result becomes the empty
    // string, so that "no account" can be compared like the others.
    auto conta = [&](int empenho, int empresa, int objeto) {
        const Variant v =
            Scalar("SELECT KORVA_FIN.PROCURA_CONTA_EMPENHO(:E, :C, :O) FROM DUAL",
                   {{"E", Variant(empenho), false}, {"C", Variant(empresa), false}, {"O", Variant(objeto), false}});
        return v.IsNull() ? std::string() : v.AsString();
    };
    EXPECT_EQ(conta(3101, 1, 11), "4200");  // the link of company and cost object
    EXPECT_EQ(conta(3101, 1, 10), "3101");  // no link account: its code is an account of the company
    EXPECT_EQ(conta(3102, 2, 10), "3102");  // the head company's account for a branch
    // Company 1 has no account numbered 3102, its link for 3102 carries none, and 603 belongs to
    // company 5, of which 1 is not a branch. No step finds anything.
    EXPECT_EQ(conta(3102, 1, 10), "");
    // The same call that returned 4200 through the link is repeated below, now with account 601 on
    // the commitment itself.
    Exec("UPDATE KORVA_GER.EMPENHO SET CODIGO_CONTA_CONTABIL = 601 WHERE CODIGO_EMPENHO = 3101");
    EXPECT_EQ(conta(3101, 1, 11), "4100");  // its own account first
}

}  // namespace
}  // namespace payables_test

// ---- payment modalities and payee ---------------------------------------------------------

namespace payables_test {
namespace {

// Fixture for the payment modalities of a title: the bank rows that the rules refer to, and a
// helper that posts one modality and reports how it went.
class TituloPagarModalidade : public TituloPagar {
protected:
    void SetUp() override {
        TituloPagar::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO');
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU');
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (399, 'HSBC');
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (409, 'UNIBANCO');
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (756, 'SICOOB')
)");
        FavorecidoDaConta();
    }
    // A modality of the title posted as the dialog posts it; the message
    // it was refused with ("" when stored), the row left in the cache.
    std::string Modalidade(Detalhe_& d, int banco, const char* modalidade, int bancoFornecedor,
                           const std::function<void(db::TDataSet&)>& ajusta = {}) {
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        // Emptied so that the message returned belongs to this row.
        erp.Ui().ClearLog();
        m.Insert();
        m.FieldByName("CODIGO_BANCO_MODALIDADE").SetAsInteger(banco);
        m.FieldByName("MODALIDADE_PAGAMENTO").SetAsString(modalidade);
        m.FieldByName("CODIGO_BANCO_FORNECEDOR").SetAsInteger(bancoFornecedor);
        // A value below that of the titles used here, so the limit on the value stays out of the
        // way unless a test sets another one.
        m.FieldByName("VALOR").SetAsFloat(50);
        // Runs last, so that a case can override or clear any of the defaults above, the bank and
        // the value included.
        if (ajusta) ajusta(m);
        // Turned over only after Post has returned. A refusal leaves it false, and the message is
        // then taken from the log.
        bool gravou = false;
        erp.Ui().Act([&] {
            m.Post();
            gravou = true;
        });
        const std::string r = gravou ? "" : Ultima();
        // A refused Post leaves the row in edit. It is cancelled here so that the next Insert
        // starts from a dataset in browse; an accepted row remains, unsaved.
        if (m.State() != db::dsBrowse) m.Cancel();
        return r;
    }
};

TEST_F(TituloPagarModalidade, AModalityIsCheckedBankByBank) {
    // The pairs are copied: an initializer list's array ends with its full expression.
    auto campos = [](std::initializer_list<std::pair<const char*, const char*>> lista) {
        // The returned function owns its list, so it can be kept in the table of cases and called
        // later. The values are set as text, whatever the type of the field.
        return [cs = std::vector<std::pair<const char*, const char*>>(lista)](db::TDataSet& m) {
            for (auto& [c, v] : cs) m.FieldByName(c).SetAsString(v);
        };
    };
    struct Caso {
        const char* nome;
        // The bank the payment goes through; bancoFornecedor below is the payee's bank. The rules
        // about same or different banks compare the two.
        int banco;
        const char* modalidade;
        int bancoFornecedor;
        // Fields beyond the defaults of Modalidade; an empty function leaves those as they are.
        std::function<void(db::TDataSet&)> ajusta;
        std::string mensagem;
    };
    // Several rows differ from an accepted neighbour in one thing. A key of type 03 passes with 11
    // or 14 characters and fails with 12. Bank 399 wants the payee elsewhere for modality 03 and
    // at 399 for modality 01. Bank 409 wants the payee at 409 for modality 02 and accepts another
    // bank for 05. The title is worth 100, so 100.01 is the smallest excess.
    const Caso casos[] = {
        {"237/45 key of 11", 237, "45", 1, campos({{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "52998224725"}, {"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "01"}}), ""},
        {"237/45 key of 14", 237, "45", 1, campos({{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "11222333000181"}, {"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "01"}}), ""},
        {"237/45 key of 12", 237, "45", 1, campos({{"TIPO_CHAVE", "03"}, {"CHAVE_PIX", "529982247251"}, {"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "01"}}),
         "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\r\nFavor verificar."},
        {"237/45 e-mail key without @", 237, "45", 1, campos({{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "pagamentos.boi"}, {"TIPO_CONTA", "1"}, {"FINALIDADE_DOC", "01"}}),
         "O padrão do Tipo Chave E-mail está incorreto\r\nFavor verificar."},
        {"341/45 without service type", 341, "45", 1, campos({{"TIPO_CHAVE", "02"}, {"CHAVE_PIX", "a@b.com"}}),
         "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios para a modalidade 45.\r\nFavor Verificar!"},
        {"399/03 payee at 399", 399, "03", 399, {}, "Atenção! Esta modalidade de pagamento só é permitida entre contas de bancos diferentes"},
        {"399/01 payee elsewhere", 399, "01", 237, {}, "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco"},
        {"409/02 payee elsewhere", 409, "02", 237, {}, "Atenção! Esta modalidade de pagamento só é permitida entre contas do banco 409-Unibanco!."},
        {"409/05 free", 409, "05", 237, {}, ""},
        {"237/31 account with a hyphen", 341, "31", 237, campos({{"CONTA_CORRENTE_FORNECEDOR", "9876-5"}}),
         "Atenção! A Conta Corrente informada(9876-5) possui caracteres especiais. Verifique o cadastro de Entidades!"},
        {"one cent over the net value", 756, "13", 237, [](db::TDataSet& m) { m.FieldByName("VALOR").SetAsFloat(100.01); },
         "O valor a pagar não pode ser maior que o valor do título!"},
        {"no modality bank", 0, "01", 237, [](db::TDataSet& m) { m.FieldByName("CODIGO_BANCO_MODALIDADE").Clear(); },
         "É necessário informar o Banco! "},
    };
    const double k = Cria("M-1", 10, 100);
    Detalhe(k, [&](Detalhe_& d) {
        // The rows below are posted into this query, so an inactive one ends the test here instead
        // of failing in every case.
        ASSERT_TRUE(d.Q_Titulo_Modalidade->Active());
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            EXPECT_EQ(Modalidade(d, c.banco, c.modalidade, c.bancoFornecedor, c.ajusta), c.mensagem);
        }
        // The account type of a PIX modality is stored with two digits; a
        // Bradesco account of digits gets its check digits.
        db::TQuery& m = *d.Q_Titulo_Modalidade;
        // (A new row is inserted before the current one: the PIX row is found by its form.)
        ASSERT_TRUE(m.Locate("MODALIDADE_PAGAMENTO", Variant(std::string("45"))));
        // The cases set the account type as "1".
        EXPECT_EQ(m.FieldByName("TIPO_CONTA").AsString(), "01");
        // Account and agency are given here without check digits; the two checks below show that
        // posting fills them in.
        EXPECT_EQ(Modalidade(d, 341, "31", 237, campos({{"CONTA_CORRENTE_FORNECEDOR", "1234567"}, {"CODIGO_AGENCIA_FORNECEDOR", "0001"}})), "");
        // 1234567: 2+14+18+20+20+18+14 = 106, remainder 7, digit 11 - 7.
        EXPECT_EQ(m.FieldByName("DIGITO_CONTA_FORNECEDOR").AsString(), "4");
        // Agency 0001: 1 x 2 = 2, and 11 - 2 = 9.
        EXPECT_EQ(m.FieldByName("DIGITO_AGENCIA_FORNECEDOR").AsString(), "9");
        // 0000006 and 0006: 6 x 2 = 12, remainder 1, which Bradesco's digit writes as P.
        EXPECT_EQ(Modalidade(d, 341, "31", 237, campos({{"CONTA_CORRENTE_FORNECEDOR", "0000006"}, {"CODIGO_AGENCIA_FORNECEDOR", "0006"}})), "");
        // 11 - 1 = 10 does not fit in one digit, hence the letter; it applies to the account and
        // the agency alike.
        EXPECT_EQ(m.FieldByName("DIGITO_CONTA_FORNECEDOR").AsString(), "P");
        EXPECT_EQ(m.FieldByName("DIGITO_AGENCIA_FORNECEDOR").AsString(), "P");
        // 756 other than 16 loses the tax reference.
        EXPECT_EQ(Modalidade(d, 756, "13", 237, campos({{"NUMERO_REFERENCIA_TRIBUTO", "123"}})), "");
        EXPECT_TRUE(m.FieldByName("NUMERO_REFERENCIA_TRIBUTO").IsNull());
        // Drops the accepted rows as well, so nothing of this test is written to the table.
        m.CancelUpdates();
    });
}

// The slip's value is compared with the title's amounts as their cents are
// written: a new title in a currency quoted at 2.5 is updated to 100.125
// (or 2.675, stored in binary just below it) when its value is typed.
TEST_F(TituloPagarModalidade, TheSlipsValueMatchesTheTitlesAmountsAsTheirCentsAreWritten) {
    // The index is quoted from 01/01/2020, and its rate of 2.5 turns a value in whole cents into
    // one that ends in half a cent: 40.05 x 2.5 = 100.125 and 1.07 x 2.5 = 2.675.
    Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (3, 'EURO', 'EUR')");
    Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (3, TO_DATE('01/01/2020', 'DD/MM/YYYY'), 2.5)");
    const std::string aviso = "Atenção! O valor aberto do título é diferente do valor contido na linha digitável do Boleto. Verifique!";
    struct Caso {
        const char* valor;
        double atualizado;
        // Values of the slip, each with the message expected: empty when the slip matches the
        // title.
        std::vector<std::pair<double, std::string>> boletos;
    };
    // A slip may match the updated value or the value typed. For 40.05 that accepts 100.13 and
    // 40.05, while 100.12 and 40.06, one cent off either, are refused. For 1.07 the updated 2.675
    // is written 2.68; rounding its binary value, which lies just below, would give 2.67.
    const Caso casos[] = {
        {"40,05", 100.125, {{100.13, ""}, {100.12, aviso}, {40.05, ""}, {40.06, aviso}}},
        {"1,07", 2.675, {{2.68, ""}, {2.67, aviso}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor);
        // Key 0 opens the screen on a new title, the situation in which typing the value updates
        // it.
        Detalhe(0, [&](Detalhe_& d) {
            db::TQuery& t = *d.MainTable;
            // The currency goes in before the value, and moving on to the next box makes the
            // screen calculate the updated value with that currency's rate.
            ui().Type(d.DBEdit4, "3");
            ui().Type(d.DBEdit7, c.valor);
            ui().Focus(d.DBEdit11);
            // Compared without tolerance: the rest of the case depends on exactly this half cent
            // being in the field.
            ASSERT_EQ(t.FieldByName("VALOR_ATUALIZADO").AsFloat(), c.atualizado);
            ui().SelectPage(d.PageControl1, d.TabSheet4);
            for (const auto& [boleto, mensagem] : c.boletos) {
                SCOPED_TRACE(boleto);
                // Modality 05 of bank 409 has no rule about the payee's bank, so any refusal here
                // comes from the slip's value.
                EXPECT_EQ(Modalidade(d, 409, "05", 237,
                                     [b = boleto](db::TDataSet& m) {
                                         // The amount to pay is kept at 1, below the title's value
                                         // in both cases; the slip's own value goes into
                                         // VALOR_DOCUMENTO.
                                         m.FieldByName("VALOR").SetAsFloat(1);
                                         m.FieldByName("VALOR_DOCUMENTO").SetAsFloat(b);
                                     }),
                          mensagem);
            }
            // The accepted rows are given up before the screen closes, so the title is left
            // without modalities.
            d.Q_Titulo_Modalidade->CancelUpdates();
        });
    }
}

// The wallet value is the part of the title not yet placed in a modality. The test opens the same
// title three times, with nothing, 60 and then 100 of its 100 placed, and looks at what the screen
// lets the user do.
TEST_F(TituloPagarModalidade, OpeningTheListSetsTheWalletValueAndLocksThePayeeOnceAModalityExists) {
    const double k = Cria("W-1", 10, 100);
    Detalhe(k, [&](Detalhe_& d) {
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_CARTEIRA").AsFloat(), 100);  // the net value, saved at once
        EXPECT_TRUE(d.SpeedButton1->Enabled());
        EXPECT_TRUE(d.edtFavorecido->Enabled());
    });
    EXPECT_DOUBLE_EQ(Titulo(k, "VALOR_CARTEIRA").AsFloat(), 100);
    // Written by SQL without any payee data, so that the screen has to find the payee's account
    // itself when it opens.
    Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR_MODALIDADE (ID_TITULO_PAGAR_MODALIDADE, SEQUENCIAL_TITULO_PAGAR, CODIGO_BANCO_MODALIDADE,"
         " MODALIDADE_PAGAMENTO, VALOR) VALUES (1, :K, 237, '01', 60)",
         {{"K", Variant(k), false}});
    // A second active account of the supplier's entity: still one row.
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE_ENTIDADE (ID_CONTA_CORRENTE_ENTIDADE, ID_ENTIDADE, CODIGO_BANCO, AGENCIA, CONTA, ATIVA)"
         " VALUES (2, 70, 341, '1', '2', 1)");
    Detalhe(k, [&](Detalhe_& d) {
        EXPECT_EQ(d.Q_Titulo_Modalidade->RecordCount(), 1);
        // 100 - 60 = 40.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_CARTEIRA").AsFloat(), 40);  // the remainder
        EXPECT_EQ(d.DBTextValorCarteira->Caption(), "40,00");  // shown above the list
        EXPECT_EQ(d.DBTextValorCarteira->Parent()->Parent(), d.TabSheet4);
        // With a modality present the payee can no longer be changed on the title.
        EXPECT_FALSE(d.edtFavorecido->Enabled());
        // The payee account comes from the supplier's active account when the row has none.
        EXPECT_EQ(d.Q_Titulo_Modalidade->FieldByName("CODIGO_BANCO_FORNECEDOR").AsInteger(), 237);
    });
    // The one modality now covers the whole title: 100 - 100 = 0, and the button for adding is
    // switched off.
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR_MODALIDADE SET VALOR = 100");
    Detalhe(k, [&](Detalhe_& d) { EXPECT_FALSE(d.SpeedButton1->Enabled()); });  // nothing left to place
}

// 1.12 less 0.10 and 0.20 paid outside the modalities less a modality of
// 0.82 leaves nothing, though in binary it reads 1.1e-16.
TEST_F(TituloPagarModalidade, NothingLeftAfterPaymentsAndModalitiesDisablesAdding) {
    const double k = Cria("W-2", 10, 1.12);
    // Paga takes the payment's key, the title and the amount. Neither payment is tied to a
    // modality.
    Paga(1, k, 0.10);
    Paga(2, k, 0.20);
    Detalhe(k, [&](Detalhe_& d) {
        // 1.12 - 0.10 - 0.20 = 0.82, and this is exactly what the modality below places.
        EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_CARTEIRA").AsFloat(), 0.82);
        EXPECT_TRUE(d.SpeedButton1->Enabled());
        EXPECT_EQ(Modalidade(d, 409, "05", 237, [](db::TDataSet& m) { m.FieldByName("VALOR").SetAsFloat(0.82); }), "");
        // Written to the table so that the second opening reads the modality from there.
        d.Q_Titulo_Modalidade->ApplyUpdates();
        d.Q_Titulo_Modalidade->CommitUpdates();
    });
    Detalhe(k, [&](Detalhe_& d) {
        ASSERT_EQ(d.Q_Titulo_Modalidade->RecordCount(), 1);
        EXPECT_FALSE(d.SpeedButton1->Enabled());
        // Compared with an exact 0, not within a tolerance: a remainder of 1.1e-16 would still
        // count as something left to place, and the button would stay enabled.
        EXPECT_EQ(d.MainTable->FieldByName("VALOR_CARTEIRA").AsFloat(), 0);
    });
    EXPECT_EQ(Titulo(k, "VALOR_CARTEIRA").AsFloat(), 0);
}

// A title of 1000 of which 400 is paid, through a modality or outside any:
// the modalities may place the 600 still open, not the full value again.
TEST_F(TituloPagarModalidade, TheModalitiesNeverPlaceMoreThanIsStillOpen) {
    // Gives a function that sets the modality's value, for use as the last argument of Modalidade.
    auto valor = [](double v) { return [v](db::TDataSet& m) { m.FieldByName("VALOR").SetAsFloat(v); }; };
    // The first of two titles that end with the same 600 open. This one is paid through its
    // modality of 400, the other outside any, and both must give the same limits.
    const double porModalidade = Cria("P-1", 10, 1000);
    Detalhe(porModalidade, [&](Detalhe_& d) {
        ASSERT_EQ(Modalidade(d, 409, "05", 237, valor(400)), "");
        // The modality has to be in the table before the UPDATE below can look up its key.
        d.Q_Titulo_Modalidade->ApplyUpdates();
        d.Q_Titulo_Modalidade->CommitUpdates();
    });
    Paga(1, porModalidade, 400);
    // Ties payment 1 to the title's modality. The subselect relies on the title having exactly
    // one.
    Exec("UPDATE KORVA_FIN.PAGAMENTO_TITULO SET ID_TITULO_PAGAR_MODALIDADE = (SELECT M.ID_TITULO_PAGAR_MODALIDADE"
         " FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :K) WHERE SEQUENCIAL_PAGAMENTO_TITULO = 1",
         {{"K", Variant(porModalidade), false}});
    // Its payment 2 is not tied to anything, so it reduces the open value by itself.
    const double semModalidade = Cria("P-2", 10, 1000);
    Paga(2, semModalidade, 400);
    const std::string excede = "O valor a pagar não pode ser maior que o valor do título!";
    for (const double k : {porModalidade, semModalidade}) {
        SCOPED_TRACE(k == porModalidade ? "paid through a modality" : "paid outside the modalities");
        Detalhe(k, [&](Detalhe_& d) {
            // 1000 - 400 = 600 for both titles. In the first, the 400 is both a modality and a
            // payment and must be taken off once, not twice, which would leave 200.
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_CARTEIRA").AsFloat(), 600);
            // The full value, then one cent over the open 600, then the 600 itself: the last is
            // the largest amount accepted.
            EXPECT_EQ(Modalidade(d, 409, "05", 237, valor(1000)), excede);
            EXPECT_EQ(Modalidade(d, 409, "05", 237, valor(600.01)), excede);
            EXPECT_EQ(Modalidade(d, 409, "05", 237, valor(600)), "");
            // The accepted 600 is dropped, so closing the screen does not store a second modality.
            d.Q_Titulo_Modalidade->CancelUpdates();
            // The payment history lists every payment again afterwards.
            EXPECT_EQ(d.Q_Baixa->RecordCount(), 1);
        });
    }
}

// Once the title is settled its net value today is 0: a paid modality is
// still edited, held to the title's value as stored with its own new value
// in place of the old.
TEST_F(TituloPagarModalidade, ASettledTitlesPaidModalityIsStillEdited) {
    // Set up in stages: the whole value is placed in a modality, paid, tied to it, and the title
    // is then marked as settled. The payment and the modality each equal the title's 1000.
    const double k = Cria("P-3", 10, 1000);
    Detalhe(k, [&](Detalhe_& d) {
        ASSERT_EQ(Modalidade(d, 409, "05", 237, [](db::TDataSet& m) { m.FieldByName("VALOR").SetAsFloat(1000); }), "");
        d.Q_Titulo_Modalidade->ApplyUpdates();
        d.Q_Titulo_Modalidade->CommitUpdates();
    });
    Paga(3, k, 1000);
    Exec("UPDATE KORVA_FIN.PAGAMENTO_TITULO SET ID_TITULO_PAGAR_MODALIDADE = (SELECT M.ID_TITULO_PAGAR_MODALIDADE"
         " FROM KORVA_FIN.TITULO_PAGAR_MODALIDADE M WHERE M.SEQUENCIAL_TITULO_PAGAR = :K) WHERE SEQUENCIAL_PAGAMENTO_TITULO = 3",
         {{"K", Variant(k), false}});
    // settled as the treasury's write-off leaves it
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = SYSDATE, VALOR_PAGO = 1000 WHERE SEQUENCIAL_TITULO_PAGAR = :K",
         {{"K", Variant(k), false}});
    // re-saved at its value it goes; raised past the title it does not
    for (const double v : {1000.0, 1000.01, 1500.0}) {
        SCOPED_TRACE(v);
        Detalhe(k, [&](Detalhe_& d) {
            db::TQuery& m = *d.Q_Titulo_Modalidade;
            // Edit on an empty query would act on no modality at all, so the test stops here if
            // the row is missing.
            ASSERT_FALSE(m.IsEmpty());
            erp.Ui().ClearLog();
            m.Edit();
            m.FieldByName("VALOR").SetAsFloat(v);
            bool gravou = false;
            erp.Ui().Act([&] {
                m.Post();
                gravou = true;
            });
            EXPECT_EQ(gravou ? "" : Ultima(),
                      v == 1000.0 ? "" : "O valor a pagar não pode ser maior que o valor do título!");
            if (m.State() != db::dsBrowse) m.Cancel();
            // Drops the accepted change too, so each turn begins with the stored 1000.
            m.CancelUpdates();
        });
    }
}

// The payee is typed as a code, and leaving the box fills in name, tax number and bank account, or
// refuses. Code 74 is accepted and 72 is refused.
TEST_F(TituloPagarModalidade, ThePayeeMustHoldOneOfTheSuppliersAccounts) {
    // The mask comes from the configuration; the check on EditMask below expects this same text
    // for a payee whose label reads CPF.
    Exec("UPDATE KORVA.CONFIG_KORVA SET MASCARA_CPF = '999.999.999-99;0'");
    const double k = Cria("F-1", 10, 100);
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& t = *d.MainTable;
        t.FieldByName("CODIGO_FAVORECIDO").SetAsInteger(74);
        // The code was put straight into the field, so the handler for leaving the box is called
        // by hand.
        ui().Act([&] { d.edtFavorecidoExit(d.edtFavorecido); });
        EXPECT_EQ(t.FieldByName("RAZAO_FAVORECIDO").AsString(), "JOAO DA SILVA");
        EXPECT_EQ(t.FieldByName("BANCO_FAV").AsString(), "237-BRADESCO");
        EXPECT_EQ(t.FieldByName("CONTA_CORRENTE_FAV").AsString(), "98765-4");
        EXPECT_EQ(d.lblCNPJ->Caption(), "CPF");
        EXPECT_EQ(t.FieldByName("CGC_FAVORECIDO").EditMask, "999.999.999-99;0");
        t.FieldByName("CODIGO_FAVORECIDO").SetAsInteger(72);
        ui().Act([&] { d.edtFavorecidoExit(d.edtFavorecido); });
        EXPECT_EQ(Ultima(), "Favorecido inválido, ou não ativo no Sistema!");
        // A refusal clears the name found for the previous payee, so that it is not shown beside
        // the new code. The code itself stays in the field for the user to correct.
        EXPECT_TRUE(t.FieldByName("RAZAO_FAVORECIDO").IsNull());
        EXPECT_EQ(t.FieldByName("CODIGO_FAVORECIDO").AsInteger(), 72);
    });
}

// ---- instalments ------------------------------------------------------------------------------

TEST(TituloPagarParcelas, TheNumberIsCountedOnFromTheTitlesOwn) {
    // The title's number, followed by the numbers expected for the first and second instalments.
    struct Caso {
        const char* numero;
        const char* primeira;
        const char* segunda;
    };
    // The number is read as prefix, counter and suffix. "123/1" counts on from 1 behind the prefix
    // 123. "NF10-1-A" keeps its A, now after a slash. "123" is taken as a counter without a
    // prefix, hence "-124". In "A-X" the X is no number, so counting starts at 1, and so it does
    // for the eleven digits of "99999999999", while ten digits are still counted on. "5-" counts
    // as if it were at 1. Spaces are dropped, and "09" becomes 9.
    const Caso casos[] = {{"123/1", "123-2", "123-3"},   {"NF10-1-A", "NF10-2/A", "NF10-3/A"},
                          {"123", "-124", "-125"},       {"A-X", "A-1", "A-2"},
                          {"1234567890", "-1234567891", "-1234567892"}, {"99999999999", "-1", "-2"},
                          {"5-", "5-2", "5-3"},          {" 7 / 09 / B ", "7-10/B", "7-11/B"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        // The number is read once; Numero(n) then gives the number n steps after the title's own,
        // without changing what was read.
        const auto n = U_GerarParcelasContasPagar::LeNumeracao(c.numero);
        EXPECT_EQ(n.Numero(1), c.primeira);
        EXPECT_EQ(n.Numero(2), c.segunda);
    }
}

// Adds helpers for making instalments from a title. It derives from the distribution fixture
// because the instalments also copy the title's cost lines, which need commitment 3101 and cost
// object 10.
class TituloPagarGeraParcelas : public TituloPagarCusto {
protected:
    using Dialogo = TF_GerarParcelasContasPagar;
    // "G&erar Parcelas" on the title's screen; `noDialogo` fills the dialog,
    // whose "&OK" is then confirmed and which is then closed.
    void Gera(Detalhe_& d, const std::function<void(Dialogo&)>& noDialogo) {
        // Registered before the button is clicked. The confirmation is answered after noDialogo
        // has filled the form and just before OK, so that a question raised while filling does not
        // use it up.
        ui().OnModal<Dialogo>("TF_GerarParcelasContasPagar", [&](Dialogo& g) {
            noDialogo(g);
            ui().AnswerTo("Confirma a criação das parcelas?", vcl::mrYes);
            ui().Click(g.B_OK);
            // OK may leave the dialog open, as when an input is refused; it is then closed here so
            // that the click on b_parcela can return.
            if (!g.ModalDone()) ui().Click(g.B_Sair);
        });
        ui().Click(d.b_parcela);
    }
    // A line of the title's distribution of that value, as the tab stores it.
    void Distribui(Detalhe_& d, double valor) {
        // Inserted through the tab's own query, so the line passes the same checks as one typed by
        // the user, and then written to the table at once.
        db::TQuery& c = *d.Q_Custo_Titulo_Pagar;
        c.Insert();
        c.FieldByName("CODIGO_EMPENHO").SetAsInteger(3101);
        c.FieldByName("CODIGO_OBJETO_CUSTO").SetAsInteger(10);
        c.FieldByName("VALOR").SetAsFloat(valor);
        c.Post();
        c.ApplyUpdates();
        c.CommitUpdates();
    }
    struct Parcela {
        std::string numero;
        rtl::TDateTime vencimento;
        double valor;
    };
    // The instalments made after `k`, in key order.
    std::vector<Parcela> Parcelas(double k) {
        // Relies on keys that grow with each new title: everything above `k` was made after it.
        // The due date is cut to its day so that it can be compared with Dia().
        std::vector<Parcela> r;
        for (const auto& l : Rows("SELECT NUMERO_TITULO, DATA_VENCIMENTO, VALOR FROM KORVA_FIN.TITULO_PAGAR"
                                  " WHERE SEQUENCIAL_TITULO_PAGAR > :K ORDER BY SEQUENCIAL_TITULO_PAGAR",
                                  {{"K", Variant(k), false}}))
            r.push_back({l[0].AsString(), rtl::DateOf(l[1].AsDateTime()), l[2].AsFloat()});
        return r;
    }
};

// An instalment is a full copy and not a share: each one has the title's value of 100 and its
// lines of 60 and 40. After the run the title's screen shows the last instalment, open for
// editing.
TEST_F(TituloPagarGeraParcelas, InstalmentsCopyTheTitleAndItsDistributionAndTheScreenOpensTheLast) {
    const double k = Cria("123/1", 10, 100, [](db::TQuery& q) { q.FieldByName("CODIGO_EMPRESA_LOCAL").SetAsInteger(1); });
    double ultima = 0;
    Detalhe(k, [&](Detalhe_& d) {
        // The title's distribution as the tab stores it: 60 and 40.
        for (double v : {60.0, 40.0}) Distribui(d, v);
        Gera(d, [&](Dialogo& g) {
            // What the dialog proposes: one instalment, the title's value, and the mode that
            // counts in days, for which the box of days is shown and the forecast panel is hidden.
            EXPECT_EQ(g.Edit1->Text(), "1");
            EXPECT_EQ(g.Label7->Caption(), "100,00");
            EXPECT_EQ(g.DedureRadioGroup1->ItemIndex(), 2);
            EXPECT_TRUE(g.Edit2->Visible());
            EXPECT_FALSE(g.Panel2->Visible());
            ui().Type(g.Edit1, "2");
        });
        EXPECT_TRUE(ui().Shown("Parcelas geradas com sucesso !"));
        // Read from the screen, which by now stands on the last instalment and no longer on `k`.
        ultima = Num(d.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR").Value());
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_TITULO").AsString(), "123-3");
        EXPECT_EQ(d.MainTable->State(), db::dsEdit);
        EXPECT_EQ(d.gerou_parcela, 1);
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar->RecordCount(), 2);
        // An unbalanced distribution forgets the instalment made last.
        ASSERT_EQ(F_GerarParcelasContasPagar->v_new_sequencial, ultima);
        Exec("UPDATE KORVA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1 WHERE CODIGO_ESPECIE = 'DUP'");
        // Takes 1 from each of the two lines: 59 + 39 = 98 against a value of 100, which is the
        // sum the message has to show.
        Exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = VALOR - 1 WHERE SEQUENCIAL_TITULO_PAGAR = :K",
             {{"K", Variant(ultima), false}});
        ui().Act([&] { d.Verifica_Rateio(); });
        EXPECT_TRUE(ui().Shown("O total do rateio custo ( 98,00 )"));
        EXPECT_EQ(F_GerarParcelasContasPagar->v_new_sequencial, 0);
        // Restores 60 and 40, so that the screen may close under the balance check and the final
        // checks find the copied values.
        Exec("UPDATE KORVA_FIN.CUSTO_TITULO_PAGAR SET VALOR = VALOR + 1 WHERE SEQUENCIAL_TITULO_PAGAR = :K",
             {{"K", Variant(ultima), false}});
    });
    const auto p = Parcelas(k);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].numero, "123-2");
    // The title falls due on Dia(10) and the dialog's default of 30 days is added once per
    // instalment, which gives Dia(40) and Dia(70).
    EXPECT_EQ(p[0].vencimento, Dia(40));
    EXPECT_EQ(p[1].numero, "123-3");
    EXPECT_EQ(p[1].vencimento, Dia(70));
    EXPECT_DOUBLE_EQ(p[1].valor, 100);
    EXPECT_DOUBLE_EQ(Titulo(ultima, "VALOR").AsFloat(), 100);
    EXPECT_EQ(Titulo(ultima, "CODIGO_FORNECEDOR").AsInteger(), 70);
    EXPECT_EQ(Titulo(ultima, "CODIGO_EMPRESA_LOCAL").AsInteger(), 1);
    // The copy belongs to the user who made it.
    EXPECT_EQ(Titulo(ultima, "USUARIO_CRIACAO").AsString(), "KORVA");
    auto custo = Rows("SELECT VALOR FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :K"
                      " ORDER BY ID_CUSTO_TITULO_PAGAR",
                      {{"K", Variant(ultima), false}});
    ASSERT_EQ(custo.size(), 2u);
    EXPECT_DOUBLE_EQ(custo[0][0].AsFloat(), 60);
    EXPECT_DOUBLE_EQ(custo[1][0].AsFloat(), 40);
}

// Inside the returns wizard the title, its instalments and their cost lines
// are written into the wizard's open transaction, committing nothing: the
// wizard's rollback takes them all. Outside it each instalment is committed
// as it is made.
TEST_F(TituloPagarGeraParcelas, InsideTheReturnWizardTheInstalmentsWaitForTheWizardsCommit) {
    db::TDatabase& banco = erp.Database();
    // Counts by number, so the title and its instalments are taken together: DEV-1, DEV-2 and
    // DEV-3 make 3.
    const char* titulos = "SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO LIKE 'DEV%'";
    const char* custos = "SELECT COUNT(*) FROM KORVA_FIN.CUSTO_TITULO_PAGAR";
    // Shared with the callback below by reference. It is changed to false before the second half
    // of the test, so one callback serves both halves.
    bool emTransacao = true;  // what the instalments leave open
    // Looks at the transaction at the moment the success message is on the screen, after the
    // instalments are written and before anything that follows could commit or roll back.
    ui().WhileShown("Parcelas geradas com sucesso !",
                    [&] { EXPECT_EQ(banco.InTransaction(), emTransacao) << "after the instalments"; });
    // Two instalments of the title on the screen, its distribution stored
    // by the tab's query once the title is saved.
    auto gera = [&](Detalhe_& d) {
        // The distribution is added inside the dialog's handler, before OK: at that point the new
        // title has been saved, and its line must exist for the instalments to copy it.
        Gera(d, [&](Dialogo& g) {
            Distribui(d, 100);
            ui().Type(g.Edit1, "2");
        });
        EXPECT_TRUE(ui().Shown("Parcelas geradas com sucesso !")) << Ultima();
        EXPECT_EQ(d.MainTable->FieldByName("NUMERO_TITULO").AsString(), "DEV-3");
    };

    // This handles the screen that InsereTituloDevolucao opens for the new title. The fields are
    // filled by code, including both due dates, before the instalments are made.
    ui().OnModal<Detalhe_>("TF_Titulo_Pagar_Detalhe", [&](Detalhe_& d) {
        db::TQuery& q = *d.MainTable;
        q.FieldByName("NUMERO_TITULO").SetAsString("DEV-1");
        q.FieldByName("DATA_VENCIMENTO_ORIGINAL").SetAsDateTime(Dia(20));
        q.FieldByName("DATA_VENCIMENTO").SetAsDateTime(Dia(20));
        q.FieldByName("VALOR").SetAsFloat(100);
        gera(d);
        ui().AnswerTo("Dados alterados", vcl::mrNo);
        ui().Click(d.B_Sair);
    });
    // Has to be open before the title is inserted; the rollback below is then able to take back
    // everything written in between.
    banco.StartTransaction();  // the wizard's
    Browse().InsereTituloDevolucao(1, 70, 100);
    // The second half runs outside the wizard, so the flag has to be off by then.
    Browse().utiliza_devolucao = 0;
    EXPECT_EQ(Scalar(titulos).AsInteger(), 3);
    // One line of 100 for the title and one copied to each of the two instalments.
    EXPECT_EQ(Scalar(custos).AsInteger(), 3);
    // The transaction must still be there, or the rollback below would have nothing to undo.
    ASSERT_TRUE(banco.InTransaction());
    banco.Rollback();
    EXPECT_EQ(Scalar(titulos).AsInteger(), 0);
    EXPECT_EQ(Scalar(custos).AsInteger(), 0);

    // The number is free again, since the rollback has removed the first DEV-1.
    const double k = Cria("DEV-1", 10, 100);
    emTransacao = false;
    Detalhe(k, [&](Detalhe_& d) { gera(d); });
    // Throws away whatever is still uncommitted, so the counts below can only come from rows that
    // were committed while the instalments were made.
    if (banco.InTransaction()) banco.Rollback();
    EXPECT_EQ(Scalar(titulos).AsInteger(), 3);
    EXPECT_EQ(Scalar(custos).AsInteger(), 3);
}

// The check for a value comes before the dialog opens: no handler is registered here, the message
// is shown, and the focus goes to the currency box, DBEdit4, not to the value.
TEST_F(TituloPagarGeraParcelas, ATitleWithoutValueOpensNoDialogAndGoesToTheCurrency) {
    const double k = Cria("S-1");
    Detalhe(k, [&](Detalhe_& d) {
        d.MainTable->FieldByName("VALOR").Clear();
        ui().Click(d.b_parcela);
        EXPECT_EQ(Ultima(), "Valor deve ser digitado !");
        EXPECT_EQ(d.ActiveControl(), d.DBEdit4);
    });
    EXPECT_TRUE(Parcelas(k).empty());
}

// Each case fills the dialog in one way and checks four things: the last message, the title the
// screen ends on, the numbers that were made and their due dates.
TEST_F(TituloPagarGeraParcelas, DueDateModesForecastChecksAndTheDuplicateStop) {
    // A case with an empty list of numbers expects that no instalment is made.
    struct Caso {
        const char* nome;
        int modo;           // 0 fixed date, 1 fixed day (months), 2 days
        bool previsao;      // "Previsão" with its emission date emptied
        // Makes the number taken in advance, which tests the stop in the middle of a run.
        const char* existente;  // a title already numbered so, "" for none
        std::vector<std::string> numeros;
        std::vector<int> meses, dias;  // the due dates as months or days after the title's
        std::string mensagem;
        const char* aberta;  // the number the screen opens after
        // Typed as text into the dialog, so a case can also give a count or a number of days that
        // cannot be converted.
        const char* quantidade = "2";
        const char* prazo = "30";
    };
    // With a fixed date both instalments keep the title's due date; with a fixed day the first
    // falls one month later and the second two. When A-3 is taken, A-2 has already been made and
    // stays, and the screen opens on it. The refused inputs, 2,5 and abc among them, make nothing
    // and leave the screen on A-1.
    const Caso casos[] = {
        {"fixed date", 0, false, "", {"A-2", "A-3"}, {0, 0}, {0, 0}, "Parcelas geradas com sucesso !", "A-3"},
        {"fixed day adds months", 1, false, "", {"A-2", "A-3"}, {1, 2}, {0, 0}, "Parcelas geradas com sucesso !", "A-3"},
        {"forecast without emission date", 2, true, "", {}, {}, {}, "É necessário informar data de Emissão!  ", "A-1"},
        {"a number taken stops, keeping what was made", 2, false, "A-3", {"A-2"}, {0}, {30},
         "Operação não permitida! Já existe um título a pagar com este mesmo número, fornecedor, espécie e empresa!",
         "A-2"},
        {"a count that is not a whole number", 0, false, "", {}, {}, {}, "'2,5' não é um valor inteiro válido.", "A-1",
         "2,5"},
        {"days that are not a number", 2, false, "", {}, {}, {}, "'abc' não é um valor inteiro válido.", "A-1", "2",
         "abc"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from an empty table, because all of them use the numbers A-1 to A-3.
        Exec("DELETE FROM KORVA_FIN.TITULO_PAGAR");
        const double k = Cria("A-1", 10, 100);
        // The key after which instalments are counted. The title that takes A-3 beforehand is
        // created after `k`, so its own key is used; counting from `k` would list it as an
        // instalment.
        const double marco = *c.existente ? Cria(c.existente, 10, 100) : k;
        Detalhe(k, [&](Detalhe_& d) {
            // Emptied so that the last message read below comes from this run.
            ui().ClearLog();
            Gera(d, [&](Dialogo& g) {
                ui().Type(g.Edit1, c.quantidade);
                ui().Select(g.DedureRadioGroup1, c.modo);
                // The number of days is typed only in the mode that uses it.
                if (c.modo == 2) ui().Type(g.Edit2, c.prazo);
                if (c.previsao) {
                    ui().Select(g.cxRadioGroup1, 1);
                    EXPECT_TRUE(g.Panel2->Visible());
                    EXPECT_EQ(g.Label10->Caption(), "FRIGORIFICO UM");
                    // An empty Variant clears the emission date, which the forecast needs.
                    g.cxDateEdit2->SetEditValue(Variant());
                }
            });
            EXPECT_EQ(Ultima(), c.mensagem);
            EXPECT_EQ(d.MainTable->FieldByName("NUMERO_TITULO").AsString(), c.aberta);
        });
        const auto p = Parcelas(marco);
        // Stops on a wrong count, because the loop below uses one index for both lists.
        ASSERT_EQ(p.size(), c.numeros.size());
        for (std::size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(p[i].numero, c.numeros[i]);
            // Months are added before days, both counted from the title's own due date and not
            // from the previous instalment. In every case at least one of the two offsets is 0.
            EXPECT_EQ(p[i].vencimento, rtl::IncDay(rtl::IncMonth(Dia(10), c.meses[i]), c.dias[i]));
        }
    }
}

// The note of 1.000,00 costs 666,67 and 333,33, so its title of 300,00
// takes 200,00 and 100,00. The instalments of 300,00 copy them; the last,
// of the 100,00 the note has left, takes them in the same proportion to
// the cent (66,67 and the 33,33 left) where copying them gave 200,00 and
// -100,00.
TEST_F(TituloPagarGeraParcelas, TheLastInstalmentOfAnInboundNoteTakesWhatTheNoteHasLeft) {
    // The note's two lines add up to its total of 1000, and its entry date lies after
    // DATA_SISTEMA_CUSTO_NE.
    erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET DATA_SISTEMA_CUSTO_NE = TO_DATE('01/01/2026', 'DD/MM/YYYY');
INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, CODIGO_FORNECEDOR, ORIGEM, VALOR_TOTAL, DATA_ENTRADA)
  VALUES (501, 1, 70, 'M', 1000, TO_DATE('02/03/2026', 'DD/MM/YYYY'));
INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR)
  VALUES (1, 501, 3101, 10, 666.67);
INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR)
  VALUES (2, 501, 3101, 11, 333.33)
)");
    const double k = Cria("NE-1", 10, 300, [](db::TQuery& q) {
        q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetAsInteger(501);
        q.FieldByName("ORIGEM").SetAsString("M");
    });
    Detalhe(k, [&](Detalhe_& d) {
        // The title plus three instalments of 300 would come to 1200, 200 more than the note. The
        // third is therefore cut to 1000 - 300 - 300 - 300 = 100.
        Gera(d, [&](Dialogo& g) { ui().Type(g.Edit1, "3"); });
    });
    // 30% of 666.67 is 200.001, stored as 200.00, and the second line takes the other 100.00. The
    // test never opens the distribution tab: making the instalments is enough to give the title
    // its lines.
    EXPECT_EQ(Custos(k), "200;100;");
    const auto p = Parcelas(k);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_DOUBLE_EQ(p[0].valor, 300);
    EXPECT_DOUBLE_EQ(p[1].valor, 300);
    EXPECT_DOUBLE_EQ(p[2].valor, 100);
    // Parcelas returns no keys, so they are read here in the same order to look up the cost lines
    // of each instalment.
    const auto chaves = Rows("SELECT SEQUENCIAL_TITULO_PAGAR FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR > :K"
                             " ORDER BY SEQUENCIAL_TITULO_PAGAR",
                             {{"K", Variant(k), false}});
    ASSERT_EQ(chaves.size(), 3u);
    EXPECT_EQ(Custos(chaves[0][0].AsFloat()), "200;100;");
    EXPECT_EQ(Custos(chaves[1][0].AsFloat()), "200;100;");
    // 10% of 666.67 is 66.667, stored as 66.67, and the last line takes the remaining 33.33, so
    // the two add up to the instalment's 100.
    EXPECT_EQ(Custos(chaves[2][0].AsFloat()), "66,67;33,33;");
}

}  // namespace
}  // namespace payables_test
