// The settlement screen as a clerk drives it: the search by key, number
// and bar code, the write-off type box, the amounts a write-off starts
// from, the values dialog and the direct settlement it writes, the settled
// list and the title's settled state following its settlement rows.
#include <pty.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "boundary/ServerClock.h"
#include "cport/CPort.h"
#include "db/Database.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "finance/receivables/U_Recebimento_Titulo.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco.h"
#include "finance/receivables/U_Recebimento_Titulo_Banco_Detalhe.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque.h"
#include "finance/receivables/U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao.h"
#include "finance/receivables/U_Recebimento_Titulo_Conversao_Detalhe.h"
#include "finance/receivables/U_RRelatorioNotaPromissoria.h"
#include "finance/receivables/U_Titulo_Receber_Novo.h"
#include "finance/receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "foundation/C_PesquisaGlobal.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Finally.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "support/OutraEstacao.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/Keys.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxGrid.h"

namespace {

using Tela = TF_Recebimento_Titulo;
using Dialogo = TF_Recebimento_Titulo_Banco_Detalhe;
using rtl::Variant;

// The titles of the promissory-note kind, as T.
const std::string kNpr =
    "FROM KORVA_FIN.TITULO_RECEBER T JOIN KORVA_FIN.ESPECIE_TITULO E "
    "ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO WHERE E.CODIGO_ESPECIE = 'NPR'";

// Company 1 has company 2 as a branch. Accounts 3101 (interest, company 1),
// 3102 (fine, of the branch 2), 4101 (discount, company 1) and 9999 (of
// company 3, not reachable from 1). Types: 1 "A VISTA" (D), 2 "BANCO" (B),
// 3 "CANCELAMENTO" (N), 4 "RESTRITO" (D, for another user only),
// 5 "COMPENSACAO" (CD), 6 "PAGAR" (D, not a receivable type). Species 2 may
// not be settled by type 1. Titles (company 1, local 1, customer 101, kind 32 "DM"):
// 9001 past due 10 days, value 100, fine 2 %, interest 0.5 a day;
// 9002 due in 5 days, 200, discount 10 % up to today, rebate 3;
// 9003 of species 2, 50; 9004 already settled (bank number 777).
class Liquidacao : public testsupport::ErpTest {
protected:
    // Seeds the database from the bottom up: companies, accounts, customers, kinds and write-off
    // types go in first because the titles and the parameters below refer to them by key. The row
    // of 9003 is changed and the settlement of 9004 inserted only after Titulo has created them.
    // Derived fixtures call this first and then add to or update these rows, so a changed key or
    // amount here moves the expectations of many tests.
    void SetUp() override {
        const std::string hoje = Data(0);
        erp.Script(R"(
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (1, 'FRIGORIFICO UM');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (2, 'FILIAL DOIS');
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL) VALUES (3, 'OUTRA');
INSERT INTO KORVA_FIS.FILIAL (CODIGO_EMPRESA, CODIGO_EMPRESA_FILIAL) VALUES (2, 1);
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (501, 1, 3101, 'JUROS RECEBIDOS');
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (502, 2, 3102, 'MULTAS RECEBIDAS');
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (503, 1, 4101, 'DESCONTOS CONCEDIDOS');
INSERT INTO KORVA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, DESCRICAO) VALUES (504, 3, 9999, 'DE OUTRA EMPRESA');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (101, 'ACOUGUE BOA CARNE');
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (102, 'MERCADO CENTRAL');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (1, 'CARTEIRA', 'CA');
INSERT INTO KORVA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES (2, 'COBRANCA', 'CO');
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (32, 'DM', 'DUPLICATA');
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (1, 'A VISTA', 'D', 1);
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (2, 'BANCO', 'B', 1);
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (3, 'CANCELAMENTO', 'N', 1);
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (4, 'RESTRITO', 'D', 1);
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (5, 'COMPENSACAO', 'CD', 1);
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (6, 'PAGAR', 'D', 0);
INSERT INTO KORVA_FIN.TIPO_BAIXA_USUARIO (CODIGO_TIPO_BAIXA, USUARIO) VALUES (4, 'OUTRO');
INSERT INTO KORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA (CODIGO_TIPO_BAIXA, ID_ESPECIE_COBRANCA) VALUES (1, 2);
INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, CANCELAR_LIQUIDACAO) VALUES (1, 'FINANCEIRO', 'KORVA', 1)
)");
        // With a value of 100, a fine of 2 and ten days at 0.50, this title is worth 107 today.
        // That 107 recurs in the bank totals, the movements and the settled list, so the value,
        // the due date and the two rates must be changed together with those expectations.
        Titulo(9001, "T9001", 100, Data(-10), "MULTA, MORA_DIARIA", "2, 0.5");
        // The discount date is today, so at today's base date 10 % of 200 gives 20, the rebate
        // adds 3 and the net is 177. The last day of the discount is thereby covered as well; with
        // yesterday's date the 20 would go, as the case of title 9023 shows.
        Titulo(9002, "T9002", 200, Data(5), "DESCONTO, DATA_DESCONTO, ABATIMENTO", "10, DATE '" + hoje + "', 3");
        // Titulo pastes its extra column list behind a comma, so it cannot be left empty.
        // OBSERVACAO with NULL is the filler for a title that needs no charges or discounts, and
        // the same pair is used for the plain titles further down.
        Titulo(9003, "T9003", 50, Data(5), "OBSERVACAO", "NULL");
        // Titulo writes collection kind 1 for each title; the change to 2 is what bars 9003 from
        // type 1, through the row (1, 2) in TIPO_BAIXA_ESPECIE_COBRANCA. Other types have no such
        // row, so the tests can still settle 9003 through the bank or by cheque.
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET ID_ESPECIE_COBRANCA = 2 WHERE SEQUENCIAL_TITULO_RECEBER = 9003");
        // Values are pasted into the SQL as they come, so a text needs its own quotes inside the
        // argument, as '777' has. The settlement inserted next covers the full 80, which is what
        // keeps 9004 out of the pending searches while its bank number can still be looked up.
        Titulo(9004, "T9004", 80, Data(-1), "NUMERO_TITULO_BANCO", "'777'");
        Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
             "VALOR_LIQUIDO, DATA) VALUES (9004, 1, 80, 80, DATE '" + Data(-1) + "')");
        // The default for the tests: fine and interest both go to the first addition, the
        // early-payment discount and the rebate both to the first discount, nothing to the second
        // ones. For 9001 this proposes ACRESCIMO1 = 7, for 9002 DESCONTO1 = 23.
        Parametros("1, 1, 0, 0, 1, 1, 0, 0");
    }
    void TearDown() override {
        // A test that leaves a transaction open fails here, even when its own checks passed. Tests
        // that start one for the return mode must therefore commit or roll back before they end.
        // It is an EXPECT so that the base class still gets to tear its part down.
        EXPECT_FALSE(erp.Database().InTransaction());
        ErpTest::TearDown();
    }
    static rtl::TDateTime Hoje() { return rtl::DateOf(testsupport::FixedNow()); }
    // Counts from the fixed test day, negative for the past, and gives the text in the form an SQL
    // DATE literal takes. Seeds and expectations both go through it, so they stay in step whatever
    // day the fixed clock shows.
    static std::string Data(int dias) { return rtl::FormatDateTime("yyyy-mm-dd", Hoje() + dias); }
    // Another station writes `valor` of `titulo` off directly, committed,
    // while this screen has the title listed.
    void OutraEstacaoLiquida(int titulo, double valor) {
        // The row goes in over a connection of its own, so the screen's open list and work rows
        // keep what they read before. That stale state is what the refusal tests need: the call
        // must come after the title was listed and before the clerk confirms. The same amount is
        // written as gross and net, with no additions or discounts.
        testsupport::OutraEstacao outra(erp.Engine());
        const std::string v = std::to_string(valor);
        outra.Conexao().Execute("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, "
                                "VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (" + std::to_string(titulo) + ", 1, " + v +
                                ", " + v + ", DATE '" + Data(0) + "')");
    }
    // `ok` clicked is refused for a title already settled.
    template <class B>
    void RecusadoJaLiquidado(B* ok) {
        // The log is emptied first, so a refusal shown earlier in the test cannot satisfy the
        // check. The function is a template because the buttons handed in, from the settlement
        // screen and from the receipt dialogs, need not share one class.
        ui().ClearLog();
        ui().Click(ok);
        EXPECT_TRUE(ui().Shown("Título receber inexistente nesta empresa ou já liquidado !"));
    }
    void Titulo(int chave, const char* numero, double valor, const std::string& vencimento, const std::string& colunas,
                const std::string& valores) {
        // Fixes what the tests do not vary: company 1, local company 1, customer 101, collection
        // kind 1 and title kind 32. The two lists must match one to one and hold at least one
        // entry, since both follow a comma. The due date is expected as yyyy-mm-dd, the form Data
        // gives.
        Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
             "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_ESPECIE_TITULO, " +
             colunas + ") VALUES (" + std::to_string(chave) + ", 1, 1, '" + numero + "', 101, " +
             std::to_string(valor) + ", DATE '" + vencimento + "', 1, 32, " + valores + ")");
    }
    // The eight carrying switches: fine and interest of each addition, the
    // early-payment discount and the rebate of each discount; every
    // account and amount may be changed.
    void Parametros(const std::string& chaves) {
        // The row is replaced, not added to, so a test may call this again between two openings of
        // the screen and still have one row for company 1. Some tests delete the row later to see
        // what happens without parameters.
        Exec("DELETE FROM KORVA_FIN.PARAMETROS");
        // The string must hold exactly eight values in the column order above. Accounts 501, 502
        // and 503 are proposed for the two additions and the first discount; the second discount
        // has NULL, so an amount entered there has no account until the clerk gives one. The
        // dialog tests depend on that gap.
        Exec("INSERT INTO KORVA_FIN.PARAMETROS (CODIGO_EMPRESA, REC_ACRESCIMO1, REC_ACRESCIMO2, REC_DESCONTO1, "
             "REC_DESCONTO2, REC_ACRESCIMO1_MULTA, REC_ACRESCIMO1_MORA, REC_ACRESCIMO2_MULTA, REC_ACRESCIMO2_MORA, "
             "REC_DESCONTO1_DESCONTO_ATE, REC_DESCONTO1_ABATIMENTO, REC_DESCONTO2_DESCONTO_ATE, "
             "REC_DESCONTO2_ABATIMENTO, REC_ACRESCIMO1_PERMITE_CONTA, REC_ACRESCIMO2_PERMITE_CONTA, "
             "REC_ACRESCIMO1_PERMITE_VALOR, REC_ACRESCIMO2_PERMITE_VALOR, REC_DESCONTO1_PERMITE_CONTA, "
             "REC_DESCONTO2_PERMITE_CONTA, REC_DESCONTO1_PERMITE_VALOR, REC_DESCONTO2_PERMITE_VALOR) "
             "VALUES (1, 501, 502, 503, NULL, " + chaves + ", 1, 1, 1, 1, 1, 1, 1, 1)");
    }
    vcl::ScriptedUi& ui() { return erp.Ui(); }

    // The screen in its normal mode; `acao` acts as the clerk, then it is closed.
    void Mostra(const std::function<void(Tela&)>& acao) {
        // The action must be registered before the screen is opened, because the opening call is
        // modal and returns only after the action has run and the form has closed. The check on
        // Showing lets an action close the screen itself without a second click on its exit
        // button.
        ui().OnModal<Tela>("TF_Recebimento_Titulo", [&](Tela& f) {
            acao(f);
            if (f.Showing()) ui().Click(f.B_Sair);
        });
        U_Recebimento_Titulo::LiquidacaoTitulos();
    }
    // The box keeps the focus after each title (and after a refusal, when
    // the clerk clears it); true when the title joined the list.
    bool Chave(Tela& f, int chave) {
        // Typing alone does nothing to the list; moving the focus to the type box fires the exit
        // of the key box, which looks the title up. The box is then emptied from code so that a
        // refused key does not hold up the next step.
        ui().Type(f.Edit1, std::to_string(chave));
        ui().Focus(f.Edit3);
        f.Edit1->SetText("");
        // When the answer is true the pending list's cursor also stands on the title, as a side
        // effect of the Locate inside NaLista. With several keys entered in a row the cursor ends
        // on the last one found, so tests that settle another title must locate it again.
        return NaLista(f, chave);
    }
    bool Numero(Tela& f, const char* numero) {
        ui().Type(f.Edit4, numero);
        // The answer says whether the focus could leave the box, not whether the title was found;
        // use NaLista for that. It is taken before the text is emptied, because emptying the box
        // comes after the exit has done its lookup.
        const bool saiu = ui().Focus(f.Edit3);
        f.Edit4->SetText("");
        return saiu;
    }
    void Tipo(Tela& f, int tipo) {
        // The type is accepted by leaving its box, so the focus goes on to the grid. When the box
        // holds the focus back, its text is emptied, otherwise the later focus moves of the same
        // test would be stopped by it too. Call this after picking titles or before, but a switch
        // to a single-title type drops the picks.
        ASSERT_TRUE(ui().Type(f.Edit3, std::to_string(tipo)));
        if (!ui().Focus(f.DBGrid3)) f.Edit3->SetText("");
    }
    // The screen in return mode as the return wizard sets it up: the
    // customer's titles of every local company, searched at the show; the
    // caller holds the wizard's transaction.
    void Devolucao(bool integral, const std::function<void(Tela&)>& acao) {
        // The form is created by hand because its fields must be set before it is shown, which the
        // usual entry point does not allow. It is stored in the global F_Recebimento_Titulo, and
        // the TFinally frees it and resets the global even when the action throws.
        auto* f = vcl::CreateForm<Tela>(nullptr, F_Recebimento_Titulo);
        rtl::TFinally libera([&] { rtl::TComponent::FreeAndNil(F_Recebimento_Titulo); });
        f->devolucao = true;
        f->devolucao_integral = integral;
        std::string sql = f->sql_anterior_titulo;
        // The condition is matched as literal text, so it must stand in sql_anterior_titulo
        // exactly like this; if it did not, find would return npos and replace would throw. With
        // DECODE a local company of 0 compares the column with itself and keeps every row, while 1
        // still keeps the rows of local company 1.
        const std::string local = "V.CODIGO_EMPRESA_LOCAL = :LOCAL";
        sql.replace(sql.find(local), local.size(),
                    "DECODE(:LOCAL, 0, V.CODIGO_EMPRESA_LOCAL, :LOCAL) = V.CODIGO_EMPRESA_LOCAL");
        f->sql_titulo_devolucao = sql;
        f->Q_Local->SQL().SetText(f->Q_Empresa->SQL().Text());
        f->Q_Local->Open();
        // The key 0 stands for no particular company in both boxes. Together with the changed
        // condition above it makes the search take in the customer's titles of whatever local
        // company, instead of those of company 1 alone.
        f->DBLookupComboBox1->SetKeyValue(Variant(0));
        f->DBLookupComboBox2->SetKeyValue(Variant(0));
        f->DataBase->SetDate(Hoje());
        // Setting the index from code does not raise the change event, so the handler is called by
        // hand to bring the screen into the state of that criterion. The customer's code is
        // entered after it, and the search itself is left to the show.
        f->ComboBox1->SetItemIndex(2);
        f->ComboBox1Change(f->ComboBox1);
        f->Edit2->SetText("101");
        // The handler is registered before ShowModal, which blocks until the form is closed.
        // Unlike Mostra this does not touch transactions: the caller starts one before and decides
        // its end afterwards, and the tests check in between that it is still open.
        ui().OnModal<Tela>("TF_Recebimento_Titulo", [&](Tela& t) {
            acao(t);
            if (t.Showing()) ui().Click(t.B_Sair);
        });
        f->ShowModal();
    }
    static bool NaLista(Tela& f, int chave) {
        // The Active check comes first because the query is closed after a change of criterion or
        // a refused search, and a closed list simply counts as not holding the title. A true
        // answer moves the cursor to the title found.
        return f.Q_Titulo_Aberto->Active() &&
               f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(chave), {});
    }
    static double Campo(db::TQuery* q, const char* c) { return q->FieldByName(c).AsFloat(); }
    double Faturas(int titulo) {
        // Counts the direct settlements, which include the one a conversion writes for its origin
        // title. Bank receipts are stored in RECEBIMENTO_TITULO and cheque receipts in
        // RECEBIMENTO_TITULO_CHEQUE, so 0 here does not mean that the title is open.
        return Scalar("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = " +
                      std::to_string(titulo))
            .AsFloat();
    }
};

TEST_F(Liquidacao, TitlesTypedInByKeyNumberOrBarCodeJoinTheListUntilTheCriterionChanges) {
    Mostra([&](Tela& f) {
        Chave(f, 9001);
        Chave(f, 9002);
        // The keys are gathered in the order typed, and this text is what the list is read with. A
        // refused key must leave both the text and the list alone, which the count of 2 after the
        // two failures below confirms.
        EXPECT_EQ(f.clausula_in_titulo, "9001,9002");
        EXPECT_EQ(f.Q_Titulo_Aberto->RecordCount(), 2);
        EXPECT_TRUE(f.b_detalhes->Enabled());
        // A settled title is not found by key, nor an unknown one.
        for (int chave : {9004, 123456}) {
            ui().ClearLog();
            EXPECT_FALSE(Chave(f, chave));
            EXPECT_TRUE(ui().Shown("Título receber inexistente nesta empresa ou já liquidado !")) << chave;
        }
        EXPECT_EQ(f.Q_Titulo_Aberto->RecordCount(), 2);

        // Another criterion starts afresh: the gathered keys are dropped and the query is closed,
        // so titles found by key are not mixed with those found by number. Tests that change the
        // criterion have to bring their titles in again.
        ui().Select(f.ComboBox1, "Número Título");
        EXPECT_TRUE(f.clausula_in_titulo.empty());
        EXPECT_FALSE(f.Q_Titulo_Aberto->Active());
        ui().ClearLog();
        Numero(f, "T9004");
        // This text has no space before the exclamation mark, whereas the refusal by key has one.
        // Shown looks for the text given, so the two cannot be exchanged, and the refusal by bar
        // code below uses a third, shorter wording.
        EXPECT_TRUE(ui().Shown("Título receber inexistente nesta empresa ou já liquidado!"));
        Numero(f, "T9003");
        EXPECT_TRUE(NaLista(f, 9003));

        // By bar code a settled title is still found (the pending view then
        // does not list it); an unknown number is refused.
        ui().Select(f.ComboBox1, "Código Barras");
        Numero(f, "777");
        EXPECT_EQ(f.clausula_in_titulo, "9004");
        ui().ClearLog();
        Numero(f, "778");
        EXPECT_TRUE(ui().Shown("Título receber inexistente nesta empresa!"));

        // Only a final date before the initial one is refused. An empty date
        // is the earliest of all: an empty initial date reaches back to the
        // first title due, an empty final date is before any initial one.
        ui().Select(f.ComboBox1, "Período");
        // A marker for an empty date that lies far outside the real offsets used here, which run
        // from -30 to 30 days. The helper below turns it into the null date instead of adding it
        // to today.
        constexpr int kVazia = 1000;
        struct Caso {
            int inicial, final;  // days from today, or kVazia
            bool recusa;
            int titulos;
        };
        // Up to today only 9001 falls due and is open, hence 1; 9004 fell due yesterday but is
        // settled. From -30 to 30 days 9001, 9002 and 9003 are found, hence 3. With both dates
        // empty the range is valid but holds no due date, so the query opens with 0 rows.
        for (const Caso& c : {Caso{1, 0, true, 0}, Caso{kVazia, 0, false, 1}, Caso{-30, kVazia, true, 0},
                              Caso{kVazia, kVazia, false, 0}, Caso{-30, 30, false, 3}}) {
            SCOPED_TRACE(std::to_string(c.inicial) + ".." + std::to_string(c.final));
            const auto dia = [&](int d) { return rtl::TDateTime(d == kVazia ? vcl::NullDate : Hoje() + d); };
            f.DataInicial->SetDate(dia(c.inicial));
            f.DataFinal->SetDate(dia(c.final));
            ui().ClearLog();
            ui().Click(f.b_executa);
            EXPECT_EQ(ui().Shown("Data Inicial não pode ser maior que Data Final !"), c.recusa);
            EXPECT_EQ(f.Q_Titulo_Aberto->Active(), !c.recusa);
            if (c.recusa) {
                // A refusal also empties the initial date box and leaves the query closed. The
                // next round sets both boxes anew, so no case depends on what the one before left
                // there.
                EXPECT_TRUE(f.DataInicial->EditValue().IsNullOrEmpty());
            } else if (f.Q_Titulo_Aberto->Active()) {
                EXPECT_EQ(f.Q_Titulo_Aberto->RecordCount(), c.titulos);
            }
        }

        // The customer box still holds no code here, and the search button then leaves the query
        // closed rather than listing the titles of all customers. The real code is typed
        // afterwards and its box left, since the name beside it is read at that moment.
        ui().Select(f.ComboBox1, "Cliente");
        ui().Click(f.b_executa);
        EXPECT_FALSE(f.Q_Titulo_Aberto->Active()) << "code 0 searches nothing";
        ASSERT_TRUE(ui().Type(f.Edit2, "101"));
        ASSERT_TRUE(ui().Focus(f.Edit_Mes));
        EXPECT_EQ(f.Label_NomeCliente->Caption(), "ACOUGUE BOA CARNE");
        ui().Click(f.b_executa);
        // All four seeded titles belong to customer 101, but 9004 is settled, so 3 remain. No due
        // date limits this criterion, which is why the past-due 9001 is listed together with the
        // two that fall due in five days.
        EXPECT_EQ(f.Q_Titulo_Aberto->RecordCount(), 3);
    });
}

// A server whose clock is a day ahead does not move the settlement day:
// the base date is the workstation's.
TEST_F(Liquidacao, TheBaseDateIsTheWorkstationsDay) {
    // The connection is wrapped in one whose server date is shifted by a day, and the original
    // handle is kept and put back by the TFinally. Without that the shifted clock would stay in
    // place for the tear-down and whatever uses the database after it.
    db::TDatabase& banco = erp.Database();
    const std::shared_ptr<db::Connection> propria = banco.Handle();
    banco.SetHandle(std::make_shared<boundarytest::ServerClock>(propria, "1"));
    rtl::TFinally restaura([&] { banco.SetHandle(propria); });
    // Proves that the shift works before the screen is opened. If the wrapper had no effect, the
    // check on the base date would pass for the wrong reason, because both clocks would show the
    // same day.
    ASSERT_EQ(rtl::DateOf(U_KORVA::RetornaDataServidor()).Value, Hoje().Value + 1);
    Mostra([&](Tela& f) { EXPECT_EQ(f.DataBase->Date().Value, Hoje().Value); });
}

// 9001 is 10 days past due: fine 2 and 0.5 a day. Leaving the base date
// with another day reads the period's titles at that day, even before the
// first search; a closed list of another criterion stays closed.
TEST_F(Liquidacao, LeavingTheBaseDateWithAnotherDayReadsThePeriodsTitlesAtThatDay) {
    Mostra([&](Tela& f) {
        // Setting the date from code does not leave the box, so the helper enters it, changes the
        // date and moves to the type box; the list is read again on that exit. The inner ASSERT
        // ends the helper only, not the test.
        const auto dataBase = [&](int dias) {
            ASSERT_TRUE(ui().Focus(f.DataBase));
            f.DataBase->SetDate(Hoje() + dias);
            ASSERT_TRUE(ui().Focus(f.Edit3));
        };
        ui().Select(f.ComboBox1, "Período");
        f.DataInicial->SetDate(Hoje() - 30);
        f.DataFinal->SetDate(Hoje() + 30);
        // The base date starts at today, so this exit brings no new day and the closed list must
        // stay closed. It also sets the starting point for the loop, whose first round goes to day
        // 10 and whose second comes back to 0, both being real changes.
        dataBase(0);
        EXPECT_FALSE(f.Q_Titulo_Aberto->Active()) << "the same day does nothing";
        // Ten days on, 9001 is 20 days late: 100 + 2 + 20 x 0.50 = 112. Back at today it is 10
        // days late: 100 + 2 + 5 = 107. The second value shows that the list is read again also
        // when the date moves backwards.
        for (const auto& [dias, atualizado] : {std::pair{10, 112.0}, std::pair{0, 107.0}}) {
            SCOPED_TRACE(dias);
            dataBase(dias);
            ASSERT_TRUE(NaLista(f, 9001));
            EXPECT_EQ(f.Q_Titulo_Aberto->RecordCount(), 3);
            EXPECT_DOUBLE_EQ(Campo(f.Q_Titulo_Aberto, "VALOR_ATUALIZADO"), atualizado);
            EXPECT_TRUE(f.b_detalhes->Enabled());
        }
        // The change of criterion closed the list, and under the customer criterion a new base
        // date must not open it, although a customer is already typed. The date does change here,
        // from today to ten days on, so this is not the same-day case again.
        ui().Select(f.ComboBox1, "Cliente");
        ASSERT_TRUE(ui().Type(f.Edit2, "101"));
        dataBase(10);
        EXPECT_FALSE(f.Q_Titulo_Aberto->Active());
    });
}

TEST_F(Liquidacao, TheTypeBoxAcceptsTheSixKindsTheUserMayUse) {
    // Type 0 may be left without allowing a write-off. Types 4 (reserved for another user), 6 (not
    // receivable) and 99 (unknown) hold the focus without a message, while 5 holds it with one. Of
    // the three accepted types only the bank type 2 lets several titles be picked.
    struct Caso {
        int tipo;
        bool baixar;
        bool multi;
        const char* mensagem;
        bool sai;  // the focus may leave the box
    } casos[] = {
        {0, false, false, nullptr, true},    {4, false, false, nullptr, false},
        {6, false, false, nullptr, false},   {99, false, false, nullptr, false},
        {5, false, false, "Só serão permitidas os tipos de baixa", false},
        {1, true, false, nullptr, true},     {2, true, true, nullptr, true},
        {3, true, false, nullptr, true},
    };
    Mostra([&](Tela& f) {
        for (const Caso& c : casos) {
            ui().ClearLog();
            // The button is first put into the opposite of the expected state, so the check
            // succeeds only when leaving the box really sets it. Without this a type that changes
            // nothing would pass by accident whenever the previous case had the same result.
            f.b_baixar->SetEnabled(!c.baixar);
            ASSERT_TRUE(ui().Type(f.Edit3, std::to_string(c.tipo)));
            const bool saiu = ui().Focus(f.DBGrid3);
            EXPECT_EQ(saiu, c.sai) << c.tipo;
            if (!saiu) f.Edit3->SetText("");
            EXPECT_EQ(f.b_baixar->Enabled(), c.baixar) << c.tipo;
            if (c.baixar) {
                EXPECT_EQ(f.DBGrid3->Options().Contains(vcl::dgMultiSelect), c.multi) << c.tipo;
            }
            // The number of messages is checked, not just their presence: exactly one where a text
            // is expected and none otherwise. This separates a silent refusal, as for type 4, from
            // one that explains itself.
            EXPECT_EQ(ui().Texts().size(), c.mensagem ? 1u : 0u) << c.tipo;
            if (c.mensagem) {
                EXPECT_TRUE(ui().Shown(c.mensagem));
            }
        }
    });
}

TEST_F(Liquidacao, AWriteOffStartsFromTheAmountsTheParametersCarry) {
    // The switches are, in order, fine and interest of the first addition, the same of the second,
    // then early-payment discount and rebate of the first discount and of the second. The columns
    // that follow hold the expected amounts, so a row reads from left to right as cause and
    // effect.
    struct Caso {
        const char* nome;
        const char* chaves;  // the eight carrying switches
        int titulo;
        double acrescimo1, acrescimo2, desconto1, desconto2;
        double liquido;  // the updated value less the discounts
    } casos[] = {
        // 9001: fine 2.00, interest 10 days x 0.50 = 5.00, updated 107.
        {"fine and interest in the first addition", "1, 1, 0, 0, 0, 0, 0, 0", 9001, 7, 0, 0, 0, 107},
        {"the fine in both additions", "1, 0, 1, 0, 0, 0, 0, 0", 9001, 2, 2, 0, 0, 107},
        {"not past due: no additions", "1, 1, 1, 1, 0, 0, 0, 0", 9002, 0, 0, 0, 0, 200},
        // 9002: 10 % of 200 up to today, rebate 3.
        {"discount up to its date and rebate", "0, 0, 0, 0, 1, 1, 0, 0", 9002, 0, 0, 23, 0, 177},
        {"discount in both, rebate in the second", "0, 0, 0, 0, 1, 0, 1, 1", 9002, 0, 0, 20, 23, 157},
        {"no discount date: only the rebate", "0, 0, 0, 0, 1, 1, 0, 0", 9001, 0, 0, 0, 0, 107},
    };
    // The parameters are written before each opening of the screen, and nothing is saved, so both
    // titles stay open and one title can serve several cases. The net is the updated value less
    // the discounts, not a sum of the additions: the fine in both additions still gives 107, and
    // 200 - 20 - 23 gives 157.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Parametros(c.chaves);
        Mostra([&](Tela& f) {
            Chave(f, c.titulo);
            Tipo(f, 1);
            // The dialog has no amounts of its own; it edits the row in the screen's settlement
            // query. The proposed values are therefore read from f.Q_Recebimento_Titulo while the
            // dialog is open, before the clerk has changed anything.
            ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
                db::TQuery* w = f.Q_Recebimento_Titulo;
                EXPECT_EQ(Campo(w, "SEQUENCIAL_TITULO_RECEBER"), c.titulo);
                EXPECT_DOUBLE_EQ(Campo(w, "ACRESCIMO1"), c.acrescimo1);
                EXPECT_DOUBLE_EQ(Campo(w, "ACRESCIMO2"), c.acrescimo2);
                EXPECT_DOUBLE_EQ(Campo(w, "DESCONTO1"), c.desconto1);
                EXPECT_DOUBLE_EQ(Campo(w, "DESCONTO2"), c.desconto2);
                // The gross stays the open value of the title, 100 or 200, whatever the switches
                // say. Charges and discounts show in their own columns and in the net, which is
                // what lets a partial settlement be computed from the gross later.
                EXPECT_DOUBLE_EQ(Campo(w, "VALOR_BRUTO"), c.titulo == 9001 ? 100 : 200);
                EXPECT_DOUBLE_EQ(Campo(w, "VALOR_LIQUIDO"), c.liquido);
                // Account numbers become keys among the company and its
                // branch; an account key is kept only with an amount.
                EXPECT_EQ(w->FieldByName("CONTA_ACRESCIMO1").IsNull(), c.acrescimo1 == 0);
                if (c.acrescimo2 > 0) {
                    EXPECT_EQ(Campo(w, "CONTA_ACRESCIMO2"), 502);
                }
                // The proposal itself may count as a change, so leaving can bring up the question
                // whether to save. Answering no each time it appears makes this a true exit
                // without saving, which the empty settlement table after the click confirms.
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(d.B_Sair);
            });
            ui().Click(f.b_baixar);
            EXPECT_EQ(Faturas(c.titulo), 0) << "left without saving: nothing written";
            EXPECT_TRUE(NaLista(f, c.titulo));
        });
    }
}

// A key or number typed and not left ("&Baixar" takes no focus): the title
// joins the list and is the one written off, as when its box is left,
// instead of the title under the cursor before it; one the box refuses
// stops the write-off with the box's own message, once.
TEST_F(Liquidacao, ATitleTypedWithoutLeavingItsBoxIsTheOneWrittenOff) {
    // The box is given as a pointer to a member of the screen, since the screen does not exist yet
    // when the table is built. A null refusal text marks the cases in which 9001 has to be written
    // off.
    struct Caso {
        const char* criterio;
        vcl::TEdit* Tela::*caixa;
        const char* texto;
        const char* recusa;  // the box's message, or null when 9001 is written off
    };
    for (const Caso& c : {Caso{"Chave", &Tela::Edit1, "9001", nullptr},
                          {"Chave", &Tela::Edit1, "9004", "Título receber inexistente nesta empresa ou já liquidado !"},
                          {"Número Título", &Tela::Edit4, "T9001", nullptr}}) {
        SCOPED_TRACE(c.texto);
        std::vector<double> baixados;
        // Registered outside Mostra, so the title is read through the global form rather than the
        // lambda's parameter. The vector records which title reached the dialog; in the refused
        // case it has to stay empty, which proves that no dialog was opened for the title listed
        // before.
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            baixados.push_back(Campo(F_Recebimento_Titulo->Q_Recebimento_Titulo, "SEQUENCIAL_TITULO_RECEBER"));
            ui().Click(d.B_Grava);
        });
        Mostra([&](Tela& f) {
            ui().Select(f.ComboBox1, c.criterio);
            // Puts 9002 into the list by the case's own criterion, so the cursor stands on a title
            // that could be written off. Only then does it matter whether the button takes the
            // text still standing in the box or the row under the cursor.
            if (c.caixa == &Tela::Edit1) Chave(f, 9002);
            else Numero(f, "T9002");
            ASSERT_TRUE(NaLista(f, 9002));
            Tipo(f, 1);
            // The type was accepted before this, so nothing after the typing leaves the box: the
            // next step is the click, which takes no focus. Moving the focus in between would turn
            // this into the ordinary case already covered elsewhere.
            ASSERT_TRUE(ui().Type(f.*c.caixa, c.texto));
            ui().ClearLog();
            ui().Click(f.b_baixar);
            if (c.recusa) {
                // Comparing the whole log with a single text shows that the message appears once.
                // The lookup could otherwise run twice, first by the button and again when the box
                // is left while the screen closes.
                EXPECT_EQ(ui().Texts(), std::vector<std::string>{c.recusa});
                EXPECT_TRUE(baixados.empty());
                return;
            }
            EXPECT_EQ(baixados, std::vector<double>{9001});
            EXPECT_EQ(Faturas(9001), 1);
            EXPECT_EQ(Faturas(9002), 0);
            EXPECT_TRUE(NaLista(f, 9002)) << "the title listed before stays";
        });
        // The screen committed the settlement, so the next case would find 9001 settled. The row
        // is removed and the title's date and received value are emptied, for 9002 as well, so
        // that a failed case does not disturb the ones after it.
        Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER IN (9001, 9002)");
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_BAIXA = NULL, VALOR_RECEBIDO = NULL "
             "WHERE SEQUENCIAL_TITULO_RECEBER IN (9001, 9002)");
    }
}

TEST_F(Liquidacao, SavedValuesWriteOneSettlementAndTheTitleLeavesThePendingList) {
    Mostra([&](Tela& f) {
        Chave(f, 9001);
        Chave(f, 9002);
        // A single-title type settles the title under the cursor. After two keys the cursor stands
        // on 9002, the last one found, so it is moved back to 9001 before the type is chosen.
        ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9001), {}));
        Tipo(f, 1);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            EXPECT_TRUE(d.DedureDBDateTimeEdit1->Enabled());
            EXPECT_EQ(d.Label_CA1->Caption(), "JUROS RECEBIDOS");
            // An addition without its account is refused.
            f.Q_Recebimento_Titulo->FieldByName("CONTA_CA1").Clear();
            ui().ClearLog();
            ui().Click(d.B_Grava);
            EXPECT_TRUE(ui().Shown("Falta Conta Acréscimo 1 !"));
            ASSERT_TRUE(d.Showing());
            ui().Type(d.DBEdit11, "3101");
            // Amounts are typed with a decimal comma. Leaving the box recomputes the net: 100 + 7
            // + 1.50 = 108.50. Account 3102 belongs to the branch, company 2, and is accepted
            // because a company may use its branch's accounts.
            ui().Type(d.DBEdit8, "1,5");
            ui().Type(d.DBEdit12, "3102");
            ui().Focus(d.DBEdit9);
            EXPECT_EQ(d.Label_CA2->Caption(), "MULTAS RECEBIDAS");
            EXPECT_DOUBLE_EQ(Campo(f.Q_Recebimento_Titulo, "VALOR_LIQUIDO"), 108.5);
            ui().Click(d.B_Grava);
            // Tag 1 marks a dialog that was saved; a dialog left by its exit button has to be told
            // apart from it by the caller. It is read after the click, while the form object still
            // exists inside the handler.
            EXPECT_EQ(d.Tag, 1);
        });
        ui().Click(f.b_baixar);
        EXPECT_FALSE(NaLista(f, 9001));
        EXPECT_TRUE(NaLista(f, 9002));

        // The settled tab has dates of its own, separate from those of the pending search. With
        // both at today the settlement of 9004, dated yesterday, stays out, so the one row found
        // is the settlement just written.
        ui().SelectPage(f.PageControl1, f.TabLiquidados);
        f.DataInicialBaixa->SetDate(Hoje());
        f.DataFinalBaixa->SetDate(Hoje());
        ui().Click(f.SpeedButton1);
        ASSERT_EQ(f.Q_Baixa->RecordCount(), 1);
        EXPECT_EQ(f.Q_Baixa->FieldByName("ESPECIE").AsString(), "T I T");
        EXPECT_EQ(f.Q_Baixa->FieldByName("DOCUMENTO").AsString(), "T9001");
        EXPECT_DOUBLE_EQ(Campo(f.Q_Baixa, "VALOR"), 108.5);
        EXPECT_EQ(f.Label_Quantidade->Caption(), "1");
        EXPECT_TRUE(f.Q_Recebimento_Fatura->Active());
        // The detail query follows the row of the upper list and shows both additions as one
        // figure: 7 + 1.50 = 8.50. Its being open is checked first, since it is a different query
        // for each kind of settlement.
        EXPECT_DOUBLE_EQ(Campo(f.Q_Recebimento_Fatura, "ACRESCIMOS"), 8.5);
        EXPECT_TRUE(f.B_Cancelar->Enabled());
    });
    auto r = Rows("SELECT VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, "
                  "CONTA_DESCONTO1, CODIGO_TIPO_BAIXA FROM KORVA_FIN.RECEBIMENTO_FATURA "
                  "WHERE SEQUENCIAL_TITULO_RECEBER = 9001");
    // The stored row is read back outside the screen: gross 100, net 108.50, and the accounts as
    // keys, 3101 having become 501 and 3102 having become 502. Exactly one row shows that the
    // refused first attempt wrote nothing.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 100);
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 108.5);
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 7);
    EXPECT_DOUBLE_EQ(r[0][3].AsFloat(), 1.5);
    EXPECT_DOUBLE_EQ(r[0][4].AsFloat(), 501);
    EXPECT_DOUBLE_EQ(r[0][5].AsFloat(), 502);
    EXPECT_DOUBLE_EQ(r[0][6].AsFloat(), 0) << "no discount: the empty key is bound as 0";
    EXPECT_DOUBLE_EQ(r[0][7].AsFloat(), 1);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT USUARIO_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9001")),
              "KORVA");
}

// 9006 falls due in 5 days; at a base date 10 days on it is 5 days late:
// fine 2 and 5 days of 0.5. Its additions carry them, as for a title late
// today, and the saved row keeps them.
TEST_F(Liquidacao, ATitleLateOnlyAtTheBaseDateGetsItsFineAndInterestAsAdditions) {
    Titulo(9006, "T9006", 100, Data(5), "MULTA, MORA_DIARIA", "2, 0.5");
    Mostra([&](Tela& f) {
        // The base date is changed and its box left before the key is typed, so the title is read
        // at that day from the start. Five days late it is worth 100 + 2 + 5 x 0.50 = 104.50,
        // although it is not yet due on the real day.
        ASSERT_TRUE(ui().Focus(f.DataBase));
        f.DataBase->SetDate(Hoje() + 10);
        ASSERT_TRUE(ui().Focus(f.Edit1));
        Chave(f, 9006);
        ASSERT_TRUE(NaLista(f, 9006));
        EXPECT_DOUBLE_EQ(Campo(f.Q_Titulo_Aberto, "VALOR_ATUALIZADO"), 104.5);
        Tipo(f, 1);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            EXPECT_DOUBLE_EQ(Campo(f.Q_Recebimento_Titulo, "ACRESCIMO1"), 4.5);
            EXPECT_DOUBLE_EQ(Campo(f.Q_Recebimento_Titulo, "VALOR_LIQUIDO"), 104.5);
            ui().Click(d.B_Grava);
        });
        ui().Click(f.b_baixar);
    });
    auto r = Rows("SELECT VALOR_BRUTO, ACRESCIMO1, VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_FATURA "
                  "WHERE SEQUENCIAL_TITULO_RECEBER = 9006");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 100);
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 4.5);
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 104.5);
}

// Another station settles 9001 (open 100) after this screen listed it: the
// saved write-off of the stale 100 is refused and nothing more is received,
// whether the other settled all of it or part.
TEST_F(Liquidacao, AWriteOffOfATitleAnotherStationSettledMeanwhileIsRefused) {
    for (double outro : {100.0, 40.0}) {
        SCOPED_TRACE(outro);
        // Reopens 9001 for the second round, because the other station's row was committed. With
        // 100 the title is fully settled; with 40 it is still open for 60, but no longer for the
        // 100 this screen listed, so both must be refused.
        Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 9001");
        Mostra([&](Tela& f) {
            Chave(f, 9001);
            OutraEstacaoLiquida(9001, outro);
            ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9001), {}));
            Tipo(f, 1);
            ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) { ui().Click(d.B_Grava); });
            // The click opens the dialog, whose save is accepted as such; the refusal comes when
            // the settlement is to be written. The registered handler therefore still runs, and
            // the message is looked for after the whole sequence.
            RecusadoJaLiquidado(f.b_baixar);
        });
        // The single row is the other station's, and the title's received value equals that
        // station's amount. A second row, or a sum such as 140, would mean that the stale 100 had
        // been received as well.
        EXPECT_EQ(Faturas(9001), 1);
        EXPECT_DOUBLE_EQ(Scalar("SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9001")
                             .AsFloat(),
                         outro);
    }
}

// 9007 is of company 2 with local company 1. Once the user is granted
// company 1 only, the settled list on "<Todas>" leaves out its settlement,
// and its total counts company 1's alone.
TEST_F(Liquidacao, TheSettledListShowsOnlyThePermittedCompaniesSettlements) {
    Exec("INSERT INTO KORVA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, "
         "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO, ID_ESPECIE_COBRANCA, SEQUENCIAL_ESPECIE_TITULO) "
         "VALUES (9007, 2, 1, 'T9007', 101, 60, DATE '" + Data(5) + "', 1, 32)");
    Mostra([&](Tela& f) {
        // Both titles are settled while the user has no company rows at all, and the write-off of
        // the title of company 2 goes through. The restriction has to come afterwards, otherwise
        // 9007 could not be settled through this screen in the first place.
        for (int titulo : {9002, 9007}) {
            Chave(f, titulo);
            ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(titulo), {}));
            Tipo(f, 1);
            ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) { ui().Click(d.B_Grava); });
            ui().Click(f.b_baixar);
            ASSERT_EQ(Faturas(titulo), 1) << titulo;
        }
        // This first row for the user narrows the settled list to company 1. The list is then
        // searched anew, since rows already read would not be filtered by a permission granted
        // after the search.
        Exec("INSERT INTO KORVA.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('KORVA', 1)");
        ui().SelectPage(f.PageControl1, f.TabLiquidados);
        f.DataInicialBaixa->SetDate(Hoje());
        f.DataFinalBaixa->SetDate(Hoje());
        ui().Click(f.SpeedButton1);
        ASSERT_EQ(f.Q_Baixa->RecordCount(), 1);
        EXPECT_EQ(f.Q_Baixa->FieldByName("DOCUMENTO").AsString(), "T9002");
        EXPECT_EQ(f.Label_Quantidade->Caption(), "1");
        // With one row in the list its total must equal its own value. A total that still counted
        // the settlement of company 2 would differ, even if the row itself were hidden, so the two
        // checks cover the list and the sum apart.
        EXPECT_DOUBLE_EQ(Campo(f.Q_Baixa, "VALOR_TOTAL"), Campo(f.Q_Baixa, "VALOR"));
    });
}

// A write-off dated after today settles the title as well: it leaves the
// pending view and the customer's list, so it cannot be written off twice.
// The open value at a given day still counts only what was settled by then.
TEST_F(Liquidacao, AWriteOffDatedAfterTodayTakesTheTitleOffThePendingList) {
    Mostra([&](Tela& f) {
        ui().Select(f.ComboBox1, "Cliente");
        ASSERT_TRUE(ui().Type(f.Edit2, "101"));
        ASSERT_TRUE(ui().Focus(f.DataBase));
        // The base date becomes the date of the write-off, here tomorrow, as the date read back at
        // the end confirms. The box is left before the search so that the titles are listed at
        // that day.
        f.DataBase->SetDate(Hoje() + 1);
        ASSERT_TRUE(ui().Focus(f.Edit3));
        ui().Click(f.b_executa);
        ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9002), {}));
        Tipo(f, 1);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) { ui().Click(d.B_Grava); });
        ui().Click(f.b_baixar);
        // The title is checked twice: once in the list as it stands after the write-off, and once
        // after a new search with the same criterion. 9001 must still be found by that search,
        // which shows that it did run for the customer.
        EXPECT_FALSE(NaLista(f, 9002));
        ui().Click(f.b_executa);
        EXPECT_TRUE(NaLista(f, 9001));
        EXPECT_FALSE(NaLista(f, 9002)) << "a new search does not list it either";
    });
    ASSERT_EQ(Faturas(9002), 1);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT TO_CHAR(DATA, 'yyyy-mm-dd') FROM KORVA_FIN.RECEBIMENTO_FATURA "
                                   "WHERE SEQUENCIAL_TITULO_RECEBER = 9002")),
              Data(1));
    EXPECT_DOUBLE_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO "
                            "WHERE SEQUENCIAL_TITULO_RECEBER = 9002").AsFloat(), 0);
    // Without a day the function counts the settlement of tomorrow, so nothing is open. Asked for
    // today it leaves that settlement out and gives back the full 200. The pending view follows
    // the first reading, reports for a given day the second.
    EXPECT_DOUBLE_EQ(Scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(9002) FROM DUAL").AsFloat(), 0);
    EXPECT_DOUBLE_EQ(Scalar("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(9002, DATE '" + Data(0) +
                            "') FROM DUAL").AsFloat(), 200);
}

// The bank receipt. Account 12345 (key 11, company 1) is the type's own;
// 99999 is inactive, 55555 of company 3, 77777 of company 1 but not among
// the accounts type 2 may use. History 10 carries species 5 and may not be
// changed by the type.
class LiquidacaoBanco : public Liquidacao {
protected:
    using Banco = TF_Recebimento_Titulo_Banco;
    void SetUp() override {
        // The base fixture has to run first, because the script updates company 1 and type 2,
        // which it inserts. The configuration row is replaced so that there is one, with
        // sequential document numbers switched off; a test that wants them turns them on.
        Liquidacao::SetUp();
        erp.Script(R"(
DELETE FROM KORVA.CONFIG_KORVA;
INSERT INTO KORVA.CONFIG_KORVA (GERA_DOC_SEQUENCIAL_BANCARIO, UTILIZA_EMPRESA_LOCAL) VALUES (0, 1);
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'BANCO ITAU');
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA, NOME) VALUES (1, 341, '0001', 'CENTRO');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) VALUES (11, '12345', 'CONTA MOVIMENTO', 1, 1, 'S');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) VALUES (12, '99999', 'ENCERRADA', 1, 1, 'N');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) VALUES (13, '55555', 'DE OUTRA', 1, 3, 'S');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, CODIGO_EMPRESA, ATIVA) VALUES (14, '77777', 'APLICACAO', 1, 1, 'S');
INSERT INTO KORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE (CODIGO_TIPO_BAIXA, SEQUENCIAL_CONTA_CORRENTE) VALUES (2, 11);
INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO) VALUES (5, 'C');
INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, PERMITE_ALTERAR_ESPECIE) VALUES (10, 'RECEBIMENTO DE TITULOS', 5, 0);
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'REAL', 'R$');
UPDATE KORVA_FIS.EMPRESA SET CODIGO_HISTORICO_RECEBIMENTO = 10, CODIGO_INDICE = 1 WHERE CODIGO_EMPRESA = 1;
UPDATE KORVA_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = 11, PERMITE_ALTERAR_CONTA = 1, CODIGO_HISTORICO_BANCARIO = 10, PERMITE_ALTERAR_HISTORICO = 0 WHERE CODIGO_TIPO_BAIXA = 2
)");
    }
    // The titles chosen in the pending list and written off with type 2;
    // `acao` acts on the receipt screen.
    void Recebe(Tela& f, std::initializer_list<int> titulos, const std::function<void(Banco&)>& acao) {
        // Titles already listed are not typed again, so the helper also works when the list came
        // from a search, as in return mode, where the key box is not the criterion. Those not
        // found are brought in by key.
        for (int t : titulos)
            if (!NaLista(f, t)) Chave(f, t);
        // Picking works on the row under the cursor, so each title is located first and then
        // marked. The type is chosen after that: type 2 allows several titles and keeps the picks,
        // and the write-off then opens the receipt with one work row for each.
        for (int t : titulos) {
            ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(t), {}));
            f.DBGrid3->SelectedRows.SetCurrentRowSelected(true);
        }
        Tipo(f, 2);
        // If the action leaves the receipt open, on purpose or after a failed check, it is
        // cancelled here, so the modal call can return. An action that expects a successful OK
        // should therefore check Showing itself.
        ui().OnModal<Banco>("TF_Recebimento_Titulo_Banco", [&](Banco& b) {
            acao(b);
            if (b.Showing()) ui().Click(b.B_Cancela);
        });
        ui().Click(f.b_baixar);
    }
    double Conta(const std::string& sql) { return Scalar(sql).AsFloat(); }
    // The earlier work of a return step: 9001 settled in cash as proposed.
    void AVistaDe9001(Tela& t) {
        // An ASSERT failing in here ends this helper but not the calling test. Callers wrap the
        // call in ASSERT_NO_FATAL_FAILURE, so that they do not go on without the earlier
        // settlement they want to see preserved. The title must already be listed.
        ASSERT_TRUE(t.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9001), {}));
        Tipo(t, 1);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) { ui().Click(d.B_Grava); });
        ui().Click(t.b_baixar);
        ASSERT_EQ(Faturas(9001), 1);
    }
};

TEST_F(LiquidacaoBanco, OkWritesOneMovementAndOneRowPerTitleAfterTheChecks) {
    Mostra([&](Tela& f) {
        Recebe(f, {9001, 9002}, [&](Banco& b) {
            // The type's account and history; the account is checked only on leaving it.
            EXPECT_EQ(b.Edit7->Text(), "DIVERSOS");
            // The values proposed come from the type: account 12345, which may be changed, and
            // history 10, which may not. The history brings species 5 and locks it. The account's
            // name is still a dash, since nothing has left the account box yet.
            EXPECT_EQ(b.Edit3->Text(), "12345");
            EXPECT_FALSE(b.Edit3->ReadOnly);
            EXPECT_EQ(b.Edit5->Text(), "10");
            EXPECT_TRUE(b.Edit5->ReadOnly);
            EXPECT_FALSE(b.b_historico->Enabled());
            EXPECT_EQ(b.Edit6->Text(), "5");
            EXPECT_TRUE(b.Edit6->ReadOnly);
            EXPECT_EQ(b.Label_Historico->Caption(), "RECEBIMENTO DE TITULOS");
            EXPECT_EQ(b.Label_NomeConta->Caption(), "-");
            // The total is the sum of the nets: 107 for 9001 and 200 - 23 = 177 for 9002, together
            // 284. The same figure must come back as the value of the movement below.
            EXPECT_EQ(b.Label_Total->Caption(), "284,00");
            EXPECT_EQ(b.Label_Indice->Caption(), "REAL");
            EXPECT_EQ(b.Data->Date(), Hoje());
            // Four accounts that must be refused for different reasons: inactive, of another
            // company, not allowed for type 2, and none at all. The text is set from code without
            // leaving the box, so the check is the one OK makes itself.
            for (const char* conta : {"99999", "55555", "77777", ""}) {
                ui().ClearLog();
                b.Edit3->SetText(conta);
                ui().Click(b.B_OK);
                EXPECT_TRUE(ui().Shown("Número de Conta Corrente Inválido !")) << conta;
                ASSERT_TRUE(b.Showing()) << conta;
            }
            // With a valid account the next check fails instead, as the species is empty. The
            // account's name, bank and agency are now filled, which shows that the account was
            // checked before the empty species stopped the OK.
            b.Edit3->SetText("12345");
            b.Edit6->SetText("");
            ui().ClearLog();
            ui().Click(b.B_OK);
            EXPECT_TRUE(ui().Shown("Falta Dados !"));
            EXPECT_EQ(b.Label_NomeConta->Caption(), "CONTA MOVIMENTO");
            EXPECT_EQ(b.Label_NomeBanco->Caption(), "BANCO ITAU");
            EXPECT_EQ(b.Label_Agencia->Caption(), "0001");
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO"), 0);
            b.Edit6->SetText("5");
            ui().Click(b.B_OK);
            EXPECT_FALSE(b.Showing());
        });
        EXPECT_FALSE(NaLista(f, 9001));
        EXPECT_FALSE(NaLista(f, 9002));
    });
    auto m = Rows("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, VALOR, ORIGEM, DOCUMENTO, "
                  "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, CODIGO_EMPRESA, DATA FROM KORVA_FIN.MOVIMENTO_BANCARIO");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_DOUBLE_EQ(m[0][1].AsFloat(), 11);
    EXPECT_DOUBLE_EQ(m[0][2].AsFloat(), 284) << "107 + 200 less its discounts of 23";
    EXPECT_EQ(rtl::VarToStr(m[0][3]), "R");
    EXPECT_EQ(rtl::VarToStr(m[0][4]), "DIVERSOS");
    EXPECT_DOUBLE_EQ(m[0][5].AsFloat(), 10);
    EXPECT_EQ(rtl::VarToStr(m[0][6]), "5");
    EXPECT_DOUBLE_EQ(m[0][7].AsFloat(), 1);
    EXPECT_EQ(m[0][8].AsDateTime(), Hoje());
    auto r = Rows("SELECT SEQUENCIAL_TITULO_RECEBER, SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
                  "VALOR_LIQUIDO, ACRESCIMO1, DESCONTO1, DESCONTO2, CONTA_ACRESCIMO1, CONTA_DESCONTO1 "
                  "FROM KORVA_FIN.RECEBIMENTO_TITULO ORDER BY 1");
    ASSERT_EQ(r.size(), 2u);
    // The second column, the movement key, is generated and left at 0 here; it is compared with
    // the movement's real key and skipped in the inner loop. Empty accounts count as 0, so 9001
    // shows 501 for its addition and 0 for the discount it does not have.
    const double esperado[2][10] = {{9001, 0, 2, 100, 107, 7, 0, 0, 501, 0}, {9002, 0, 2, 200, 177, 0, 23, 0, 0, 503}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_DOUBLE_EQ(r[i][1].AsFloat(), m[0][0].AsFloat()) << i;
        for (size_t c : {0u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u})
            EXPECT_DOUBLE_EQ((r[i][c].IsNull() ? 0.0 : r[i][c].AsFloat()), esperado[i][c]) << i << "," << c;
    }
    EXPECT_FALSE(rtl::VarToStr(Scalar("SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9002")).empty());
}

// A title of the receipt settled by another station while the receipt was
// open: OK refuses it and writes neither the movement nor any receipt row.
TEST_F(LiquidacaoBanco, OkRefusesATitleAnotherStationSettledMeanwhile) {
    Mostra([&](Tela& f) {
        Recebe(f, {9001, 9002}, [&](Banco& b) {
            // The other station commits while the receipt is open, after its work rows were read.
            // OK has to look at the titles again; both tables are then empty, so the row of 9001,
            // which was still open, was not written either.
            OutraEstacaoLiquida(9002, 200);
            RecusadoJaLiquidado(b.B_OK);
            EXPECT_TRUE(b.Showing());
        });
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO"), 0);
    EXPECT_DOUBLE_EQ(Conta("SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9002"), 200);
    // The received value of 9001 is still null, not 0: no settlement row ever reached the title.
    // For 9002 it is the 200 of the other station and nothing on top.
    EXPECT_TRUE(Scalar("SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9001").IsNull());
}

// A history typed into its box and not left (OK takes no focus) is read
// as leaving the box reads it: history 20 brings its species 6 to the
// movement and its description to the label; 77, not registered, has no
// species and is refused with "Falta Dados !", nothing written.
TEST_F(LiquidacaoBanco, AHistoryTypedWithoutLeavingItsBoxIsCheckedByOk) {
    // The type must let the history be changed, otherwise its box would be read-only, as it is in
    // the base seed. History 20 has a species other than the proposed 5, so the movement shows
    // whether the new history was read or the old species kept.
    erp.Script(R"(
INSERT INTO KORVA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO) VALUES (6, 'C');
INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO, CODIGO_ESPECIE_MOVIMENTO, PERMITE_ALTERAR_ESPECIE) VALUES (20, 'DEPOSITO EM CONTA', 6, 0);
UPDATE KORVA_FIN.TIPO_BAIXA SET PERMITE_ALTERAR_HISTORICO = 1 WHERE CODIGO_TIPO_BAIXA = 2
)");
    Mostra([&](Tela& f) {
        Recebe(f, {9001}, [&](Banco& b) {
            // The box gets the focus and its text is changed from code, which leaves the box
            // entered but not left. OK takes no focus, so the history is still unread at the
            // click; the refused code 77 then empties the description.
            ASSERT_TRUE(ui().Focus(b.Edit5));
            b.Edit5->SetText("77");
            ui().ClearLog();
            ui().Click(b.B_OK);
            EXPECT_TRUE(ui().Shown("Falta Dados !"));
            ASSERT_TRUE(b.Showing());
            EXPECT_EQ(b.Label_Historico->Caption(), "");
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO"), 0);
            ASSERT_TRUE(ui().Focus(b.Edit5));
            b.Edit5->SetText("20");
            ui().Click(b.B_OK);
            EXPECT_FALSE(b.Showing());
        });
    });
    auto m = Rows("SELECT CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO FROM KORVA_FIN.MOVIMENTO_BANCARIO");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_DOUBLE_EQ(m[0][0].AsFloat(), 20);
    EXPECT_EQ(rtl::VarToStr(m[0][1]), "6");
}

// Two clerks logged in as different database users: each opening of the
// screen drops and makes its own user's work table only, so BETO's
// write-off keeps its rows, read in his own session, while KORVA opens the
// screen on an empty table of hers.
TEST_F(LiquidacaoBanco, OpeningTheScreenLeavesAnotherUsersWorkTable) {
    // The user is changed before the screen is opened, since the work table belongs to whoever
    // opens it. A bank receipt is used, so the write-off is found in RECEBIMENTO_TITULO and the
    // count of direct settlements stays 0.
    erp.SetUser("BETO");
    Mostra([&](Tela& f) { Recebe(f, {9001}, [&](Banco& b) { ui().Click(b.B_OK); }); });
    ASSERT_EQ(Faturas(9001), 0);
    ASSERT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 9001"), 1);
    // A second session logged in as BETO reads the table by its bare name and so reaches his own.
    // It is opened before the user is changed back, and the same query is run again after KORVA
    // has opened the screen, giving a comparison of before and after.
    auto beto = oraemu::Engine::Open(erp.Engine().ServerName(), "BETO");
    const char* daBeto = "SELECT SEQUENCIAL_TITULO_RECEBER FROM work_recebimento";
    ASSERT_EQ(rtl::VarToStr(beto->Execute(daBeto).Rows.at(0).at(0)), "9001");
    erp.SetUser("KORVA");
    Mostra([&](Tela& f) { EXPECT_TRUE(f.Showing()); });
    auto linhas = beto->Execute(daBeto).Rows;
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(rtl::VarToStr(linhas[0][0]), "9001");
    // Here the table is named with its owner, because the check is about the table of KORVA. It is
    // empty, since her screen was opened without a write-off, and the row of BETO did not end up
    // in it.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA.WORK_RECEBIMENTO"), 0);
}

// A trigger refusing the rows of title 9002 inserted into `tabela`.
std::string FalhaNoTitulo9002(const std::string& gatilho, const std::string& tabela, const std::string& mensagem) {
    // Builds the trigger as text for Script, with the closing slash the script form needs.
    // Refusing 9002 alone is deliberate: with 9001 chosen as well, its row can be accepted first,
    // so the tests see whether a half-written operation is undone.
    return "CREATE OR REPLACE TRIGGER " + gatilho + "\nBEFORE INSERT ON " + tabela +
           " FOR EACH ROW\nBEGIN\n  IF :NEW.SEQUENCIAL_TITULO_RECEBER = 9002 THEN\n"
           "    RAISE_APPLICATION_ERROR(-20001, '" + mensagem + "');\n  END IF;\nEND;\n/\n";
}

// The base date typed and not left ("&Baixar" takes no focus): the
// write-off prices the chosen titles at it, as leaving the box does, and
// they stay chosen. 9001, ten days past due, is received ten days on at
// 112,00 with 12,00 of fine and interest, not at today's 107,00; 9002
// beside it stays in the write-off.
TEST_F(LiquidacaoBanco, ABaseDateTypedWithoutLeavingItsBoxPricesTheWriteOff) {
    Mostra([&](Tela& f) {
        for (int t : {9001, 9002}) Chave(f, t);
        for (int t : {9001, 9002}) {
            ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(t), {}));
            f.DBGrid3->SelectedRows.SetCurrentRowSelected(true);
        }
        // The type is settled before the base date is touched, so that the date box keeps the
        // focus up to the click. Choosing the type afterwards would leave the date box and turn
        // this into the ordinary case.
        Tipo(f, 2);
        ASSERT_TRUE(ui().Focus(f.DataBase));
        f.DataBase->SetDate(Hoje() + 10);
        // The checks are inside the receipt's handler, which would be skipped silently if the
        // receipt did not open. The flag turns that into a failure. The handler is registered
        // directly instead of through Recebe, which would choose the type again and move the
        // focus.
        bool recebeu = false;
        ui().OnModal<Banco>("TF_Recebimento_Titulo_Banco", [&](Banco& b) {
            recebeu = true;
            db::TQuery& w = *f.Q_Recebimento_Titulo;
            EXPECT_EQ(w.RecordCount(), 2);
            // Twenty days late by then, 9001 has a fine of 2 and 20 x 0.50 = 10 of interest:
            // additions of 12 and a net of 112. The work row also carries the new day as its date.
            // 9002 must still be there, so reading the list again did not lose the picks.
            ASSERT_TRUE(w.Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9001), {}));
            EXPECT_DOUBLE_EQ(Campo(&w, "VALOR_LIQUIDO"), 112);
            EXPECT_DOUBLE_EQ(Campo(&w, "ACRESCIMO1"), 12);
            EXPECT_EQ(w.FieldByName("DATA").AsDateTime(), Hoje() + 10);
            EXPECT_TRUE(w.Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9002), {}));
            ui().Click(b.B_Cancela);
        });
        ui().Click(f.b_baixar);
        EXPECT_TRUE(recebeu);
        ASSERT_TRUE(NaLista(f, 9001));
        EXPECT_DOUBLE_EQ(Campo(f.Q_Titulo_Aberto, "VALOR_ATUALIZADO"), 112) << "the list is at the new date too";
    });
}

// 1.000,00 fifteen days past due, fine 2 % and 1 % a month (0,0333 % a
// day). Today 600,00 in cash pay the fine 20,00, 15 days of interest 5,00
// and 575,00 of the value; sixteen days on, the 425,00 left owe no second
// fine and interest only from today's payment: 16 days on 425,00 = 2,26.
// Cancelling today's payment brings back the fine and 31 days on 1.000,00.
TEST_F(LiquidacaoBanco, ALaterWriteOffChargesNoSecondFineAndInterestOnlyOnWhatStayedOpen) {
    // Switches to the methods under which fine and daily interest are percentages of the open
    // value, not amounts. For 1000 the fine is 20, and 15 days at 0.0333 % give 4.995, rounded to
    // 5.00, so the updated value starts at 1025.
    Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = 'METODO_C', CALCULO_MULTA = 'METODO_A'");
    Titulo(9005, "T9005", 1000, Data(-15), "MULTA, MORA_DIARIA", "2, 0.0333");
    // Goes to a day counted from today, leaves the box and enters the key again, so the title is
    // read at that day. The key is needed each time because the title may have left the list, as
    // it does when its settlement is cancelled.
    const auto dataBase = [&](Tela& f, int dias) {
        ASSERT_TRUE(ui().Focus(f.DataBase));
        f.DataBase->SetDate(Hoje() + dias);
        ASSERT_TRUE(ui().Focus(f.Edit1));
        Chave(f, 9005);
        ASSERT_TRUE(NaLista(f, 9005));
    };
    Mostra([&](Tela& f) {
        dataBase(f, 0);
        EXPECT_DOUBLE_EQ(Campo(f.Q_Titulo_Aberto, "VALOR_ATUALIZADO"), 1025);
        Tipo(f, 1);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            EXPECT_DOUBLE_EQ(Campo(f.Q_Recebimento_Titulo, "ACRESCIMO1"), 25);
            // In net mode the clerk gives what was paid and the gross is derived: 600 - 25 of
            // additions = 575. That gross is what comes off the title, leaving 1000 - 575 = 425
            // open.
            ui().Click(d.RB_Liquido);
            ui().Type(d.DBEdit6, "600");
            ui().Focus(d.DBEdit7);
            EXPECT_DOUBLE_EQ(Campo(f.Q_Recebimento_Titulo, "VALOR_BRUTO"), 575);
            ui().Click(d.B_Grava);
        });
        ui().Click(f.b_baixar);
        ASSERT_EQ(Faturas(9005), 1);

        struct Dia {
            int dias;
            double aberto, acrescimo, atualizado;
        };
        // Checks the same amounts in two places, the pending list and the work row of the dialog,
        // and then leaves without saving. The title therefore stays as it was and the helper can
        // be called again for another day.
        const auto confere = [&](const Dia& c) {
            SCOPED_TRACE(c.dias);
            dataBase(f, c.dias);
            EXPECT_DOUBLE_EQ(Campo(f.Q_Titulo_Aberto, "VALOR_ABERTO"), c.aberto);
            EXPECT_DOUBLE_EQ(Campo(f.Q_Titulo_Aberto, "VALOR_ATUALIZADO"), c.atualizado);
            Tipo(f, 1);
            ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
                EXPECT_DOUBLE_EQ(Campo(f.Q_Recebimento_Titulo, "VALOR_BRUTO"), c.aberto);
                EXPECT_DOUBLE_EQ(Campo(f.Q_Recebimento_Titulo, "ACRESCIMO1"), c.acrescimo);
                EXPECT_DOUBLE_EQ(Campo(f.Q_Recebimento_Titulo, "VALOR_LIQUIDO"), c.atualizado);
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(d.B_Sair);
            });
            ui().Click(f.b_baixar);
        };
        // On the day of the payment nothing more is owed beyond the 425. Sixteen days later 425 x
        // 0.0333 % x 16 = 2.264, rounded to 2.26, and no second fine, since the first payment
        // already took it.
        confere({0, 425, 0, 425});
        confere({16, 425, 2.26, 427.26});

        ui().SelectPage(f.PageControl1, f.TabLiquidados);
        f.DataInicialBaixa->SetDate(Hoje());
        f.DataFinalBaixa->SetDate(Hoje());
        ui().Click(f.SpeedButton1);
        ASSERT_TRUE(f.Q_Baixa->Locate("DOCUMENTO", Variant("T9005"), {}));
        ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrYes);
        ui().Click(f.B_Cancelar);
        ASSERT_EQ(Faturas(9005), 0);
        ui().SelectPage(f.PageControl1, f.TabPendentes);
        // Without the payment the title is 31 days late at that day: 1000 x 0.0333 % x 31 =
        // 10.323, rounded to 10.32, plus the fine of 20 gives 30.32. The cancellation has thus
        // brought back both the full value and the full period.
        confere({16, 1000, 30.32, 1030.32});
    });
}

// The charges on what earlier settlements left open, by either method:
// a payment before the due date took no fine, so the rest paid late owes
// it on itself; a settled title owes nothing more.
TEST_F(LiquidacaoBanco, ChargesFollowWhatEarlierSettlementsLeftOpen) {
    // The columns after the title's data give the settlement (gross and day) and then what the
    // package must answer. In the second case the payment came two days before the due date, so
    // the remaining 400 owe 2 % = 8 and 400 x 0.0333 % x 10 = 1.33.
    struct Caso {
        const char *nome, *calculoMora, *calculoMulta;
        double valor, multa, mora;
        int vencimento;  // days from today
        double bruto;
        int pago;  // days from today
        double aberto, valorMulta, valorMora;
    } casos[] = {
        // 4 days of 0.50 since the payment; no second fine of 2.00.
        {"amounts, paid in part past due", "", "", 100, 2, 0.5, -10, 50, -4, 50, 0, 2},
        // 2 % of 400 and 10 days on 400 at 0.0333 %.
        {"percents, paid in part before due", "METODO_C", "METODO_A", 1000, 2, 0.0333, -10, 600, -12, 400, 8, 1.33},
        {"amounts, settled past due", "", "", 100, 2, 0.5, -10, 100, -5, 0, 0, 0},
        {"amounts, settled before due", "", "", 100, 2, 0.5, -10, 100, -11, 0, 0, 0},
    };
    int chave = 9100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(std::string("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = '") + c.calculoMora + "', CALCULO_MULTA = '" +
             c.calculoMulta + "'");
        // The key is raised for each case, so each has a title of its own, from 9101 on, and no
        // settlement of one case touches another. The number typed into the title is built from
        // the same key.
        const std::string t = std::to_string(++chave);
        Titulo(chave, ("T" + t).c_str(), c.valor, Data(c.vencimento), "MULTA, MORA_DIARIA",
               std::to_string(c.multa) + ", " + std::to_string(c.mora));
        Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
             "VALOR_LIQUIDO, DATA) VALUES (" + t + ", 1, " + std::to_string(c.bruto) + ", " + std::to_string(c.bruto) +
             ", DATE '" + Data(c.pago) + "')");
        // Calls a function of the package by name with the title only, which makes it answer for
        // the current day. The three amounts are compared exactly because they come back rounded
        // to cents; the sum is compared with a tolerance, as adding them in binary may differ in
        // the last place.
        const auto funcao = [&](const char* nome) {
            return Scalar(std::string("SELECT KORVA_FIN.PKG_TITULO_RECEBER.") + nome + "(" + t + ") FROM DUAL").AsFloat();
        };
        EXPECT_EQ(funcao("VALOR_ABERTO"), c.aberto);
        EXPECT_EQ(funcao("VALOR_MULTA"), c.valorMulta);
        EXPECT_EQ(funcao("VALOR_MORA"), c.valorMora);
        EXPECT_NEAR(funcao("VALOR_ATUALIZADO"), c.aberto + c.valorMulta + c.valorMora, 1e-9);
    }
}

// A title due on a weekend or holiday is paid on the next business day
// without charges; from the day after, the fine and the interest run from
// the due date itself. A settlement on that free day took no fine, so the
// rest still owes it. A title due on a business day owes from the next day.
TEST_F(Liquidacao, ADueDateOffTheBanksCalendarIsPaidOnTheNextBusinessDayWithoutCharges) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET CALCULO_MORA = '', CALCULO_MULTA = ''");
    // Fixed calendar dates are used instead of offsets from today, since the weekday matters. With
    // 1.50 a day, Saturday to Tuesday is 3 days = 4.50, and Christmas Friday to Tuesday is 4 days
    // = 6. The part payment made on the free Monday took no fine, so the fine of 2 is still owed.
    struct Caso {
        const char* nome;
        const char *vencimento, *dia;
        const char* pago;  // a settlement of 400 on that day, or none
        double aberto, valorMulta, valorMora;
    } casos[] = {
        {"Saturday, on Monday", "2027-01-09", "2027-01-11", nullptr, 1000, 0, 0},
        {"Saturday, on Tuesday", "2027-01-09", "2027-01-12", nullptr, 1000, 2, 4.5},
        {"Christmas Friday, on Monday", "2026-12-25", "2026-12-28", nullptr, 1000, 0, 0},
        {"Christmas Friday, on Tuesday", "2026-12-25", "2026-12-29", nullptr, 1000, 2, 6},
        {"Saturday, part paid on Monday, on Tuesday", "2027-01-09", "2027-01-12", "2027-01-11", 600, 2, 4.5},
        {"Thursday, on Friday", "2026-12-10", "2026-12-11", nullptr, 1000, 2, 1.5},
        {"Thursday, on the day", "2026-12-10", "2026-12-10", nullptr, 1000, 0, 0},
    };
    int chave = 9200;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::string t = std::to_string(++chave);
        Titulo(chave, ("T" + t).c_str(), 1000, c.vencimento, "MULTA, MORA_DIARIA", "2, 1.5");
        if (c.pago)
            Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
                 "VALOR_LIQUIDO, DATA) VALUES (" + t + ", 1, 400, 400, DATE '" + c.pago + "')");
        // The day is handed to the functions, so the result does not depend on the test clock. The
        // expected updated value is again the sum of open value, fine and interest, which is
        // 606.50 for the case with the part payment.
        const auto funcao = [&](const char* nome) {
            return Scalar(std::string("SELECT KORVA_FIN.PKG_TITULO_RECEBER.") + nome + "(" + t + ", DATE '" + c.dia +
                          "') FROM DUAL")
                .AsFloat();
        };
        EXPECT_EQ(funcao("VALOR_MULTA"), c.valorMulta);
        EXPECT_EQ(funcao("VALOR_MORA"), c.valorMora);
        EXPECT_NEAR(funcao("VALOR_ATUALIZADO"), c.aberto + c.valorMulta + c.valorMora, 1e-9);
    }
    // The open list counts the days late from today, Monday: none for the
    // title due on Saturday, three for the one due on Friday.
    Titulo(9301, "T9301", 100, Data(-2), "MULTA", "2");
    Titulo(9302, "T9302", 100, Data(-3), "MULTA", "2");
    const auto atraso = [&](int titulo) {
        return Scalar("SELECT DIAS_ATRASO FROM KORVA_FIN.V_TITULO_RECEBER_ABERTO WHERE SEQUENCIAL_TITULO_RECEBER = " +
                      std::to_string(titulo))
            .AsInteger();
    };
    // DayOfWeek counts Sunday as 1, so 2 is Monday. The two expectations below hold for a Monday
    // only; should the fixed test day be moved, this line fails first and says why. For the title
    // due on Friday the count runs from Friday itself, giving 3.
    ASSERT_EQ(rtl::DayOfWeek(Hoje()), 2);
    EXPECT_EQ(atraso(9301), 0);
    EXPECT_EQ(atraso(9302), 3);
}

TEST_F(LiquidacaoBanco, AFailingTitleRowLeavesNothingWritten) {
    // The movement and the row of 9001 may already be written when the row of 9002 is refused.
    // Both tables must be empty afterwards and no transaction left open, while the receipt stays
    // on the screen for another attempt.
    erp.Script(FalhaNoTitulo9002("KORVA_FIN.TRG_TESTE_FALHA", "KORVA_FIN.RECEBIMENTO_TITULO", "falha no segundo titulo"));
    Mostra([&](Tela& f) {
        Recebe(f, {9001, 9002}, [&](Banco& b) {
            ui().Click(b.B_OK);
            EXPECT_TRUE(b.Showing());
            EXPECT_FALSE(erp.Database().InTransaction());
        });
        EXPECT_TRUE(NaLista(f, 9001));
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO"), 0);
}

// A work row that the database refuses stops the write-off with the error
// shown; the pending list keeps redrawing for the next attempt.
TEST_F(LiquidacaoBanco, AFailingWorkRowLeavesThePendingListDrawn) {
    Mostra([&](Tela& f) {
        // the work table is made again with the screen: the failure goes on the fresh one
        erp.Script(FalhaNoTitulo9002("TRG_TESTE_FALHA_WORK", "WORK_RECEBIMENTO", "falha na linha de trabalho"));
        // The receipt must not open at all, so its handler does nothing but report a failure. The
        // work rows are made before the receipt is shown, and it is the one of 9002 that the
        // trigger refuses.
        Recebe(f, {9001, 9002}, [&](Banco&) { ADD_FAILURE() << "the receipt must not open"; });
        EXPECT_TRUE(ui().Shown("falha na linha de trabalho"));
        // The list's controls are disabled while the picked titles are copied. If an error left
        // them so, the grid would no longer follow its query, and the clerk would see a frozen
        // list after the message.
        EXPECT_FALSE(f.Q_Titulo_Aberto->ControlsDisabled());
        EXPECT_TRUE(NaLista(f, 9001));
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO"), 0);
}

TEST_F(LiquidacaoBanco, ExcluiRemovesATitleAndTheTotalFollowsWhateverTheAnswer) {
    Mostra([&](Tela& f) {
        Recebe(f, {9001, 9002}, [&](Banco& b) {
            ASSERT_TRUE(f.Q_Recebimento_Titulo->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9002), {}));
            // The first answer is no: the row stays and the total remains 284. The title is
            // located again before the second attempt, because the button works on the row under
            // the cursor. With yes, 177 comes off and 107 is left.
            ui().AnswerTo("Deseja excluir registro?", vcl::mrNo);
            ui().Click(b.b_exclui);
            EXPECT_EQ(b.Label_Total->Caption(), "284,00");
            ASSERT_TRUE(f.Q_Recebimento_Titulo->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9002), {}));
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            ui().Click(b.b_exclui);
            EXPECT_EQ(b.Label_Total->Caption(), "107,00");
            ui().Click(b.B_OK);
            EXPECT_FALSE(b.Showing());
        });
        // Taking a title out of the receipt does not settle it: after OK it is still pending, and
        // the movement is written for 107 alone. Checking both titles' rows shows that the right
        // one was taken out.
        EXPECT_TRUE(NaLista(f, 9002));
    });
    EXPECT_EQ(Conta("SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"), 107);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 9002"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 9001"), 1);
}

// The bank is credited with what each customer pays on the base date: the
// updated value less the discounts the title gets. Total, movement and the
// title's row agree to the cent, and gross, additions and discounts add up
// to the net (the parameters: fine and interest in the first addition, the
// early-payment discount and the rebate in the first discount).
TEST_F(LiquidacaoBanco, TheMovementCreditsTheUpdatedValueLessTheDiscounts) {
    // Each title isolates one part of the calculation. The discount of 9023 ended yesterday, so
    // nothing comes off. For 9024, 1 % of 12.50 is 0.125, which must become 0.13, leaving 12.37;
    // the values of 9025 and 9026 reach half a cent that binary numbers hold slightly too low.
    Titulo(9021, "T9021", 200, Data(5), "DESCONTO, DATA_DESCONTO", "10, DATE '" + Data(0) + "'");
    Titulo(9022, "T9022", 200, Data(5), "ABATIMENTO", "3");
    Titulo(9023, "T9023", 200, Data(5), "DESCONTO, DATA_DESCONTO", "10, DATE '" + Data(-1) + "'");
    Titulo(9024, "T9024", 12.5, Data(5), "DESCONTO, DATA_DESCONTO", "1, DATE '" + Data(0) + "'");
    Titulo(9025, "T9025", 11, Data(5), "DESCONTO, DATA_DESCONTO", "1.5, DATE '" + Data(0) + "'");
    Titulo(9026, "T9026", 27, Data(5), "DESCONTO, DATA_DESCONTO", "1.5, DATE '" + Data(0) + "'");
    struct Caso {
        const char* nome;
        int titulo;
        double bruto, acrescimos, descontos, liquido;
        const char* total;
    } casos[] = {
        {"early-payment discount only", 9021, 200, 0, 20, 180, "180,00"},
        {"rebate only", 9022, 200, 0, 3, 197, "197,00"},
        {"discount and rebate", 9002, 200, 0, 23, 177, "177,00"},
        {"past due: the updated value, fine and interest in the addition", 9001, 100, 7, 0, 107, "107,00"},
        {"discount date passed: no discount", 9023, 200, 0, 0, 200, "200,00"},
        {"a discount of half a cent is a cent", 9024, 12.5, 0, 0.13, 12.37, "12,37"},
        {"1.5 % of 11.00 is 0.165, a half cent below in binary", 9025, 11, 0, 0.17, 10.83, "10,83"},
        {"1.5 % of 27.00 is 0.405, a half cent below in binary", 9026, 27, 0, 0.41, 26.59, "26,59"},
    };
    Mostra([&](Tela& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            Recebe(f, {c.titulo}, [&](Banco& b) {
                EXPECT_EQ(b.Label_Total->Caption(), c.total);
                ui().Click(b.B_OK);
                EXPECT_FALSE(b.Showing());
            });
            // Joins the movement with the title's row, because the loop writes one movement for
            // each case and the title picks the right one. Additions and discounts are summed over
            // both columns with nulls as 0, so the check does not depend on which of the two the
            // parameters fill.
            auto r = Rows("SELECT M.VALOR, R.VALOR_BRUTO, NVL(R.ACRESCIMO1, 0) + NVL(R.ACRESCIMO2, 0), "
                          "NVL(R.DESCONTO1, 0) + NVL(R.DESCONTO2, 0), R.VALOR_LIQUIDO "
                          "FROM KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.RECEBIMENTO_TITULO R "
                          "WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO "
                          "AND R.SEQUENCIAL_TITULO_RECEBER = " + std::to_string(c.titulo));
            ASSERT_EQ(r.size(), 1u);
            const double esperado[] = {c.liquido, c.bruto, c.acrescimos, c.descontos, c.liquido};
            for (size_t i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(r[0][i].AsFloat(), esperado[i]) << i;
            // Ties the four figures together: gross plus additions less discounts must be the net,
            // for instance 11 - 0.17 = 10.83. The tolerance is for the binary sum; the single
            // amounts were compared just before.
            EXPECT_NEAR(r[0][1].AsFloat() + r[0][2].AsFloat() - r[0][3].AsFloat(), r[0][4].AsFloat(), 1e-9);
            EXPECT_FALSE(NaLista(f, c.titulo));
        }
    });
}

TEST_F(LiquidacaoBanco, TheSequentialDocumentIsTheMovementKeyAndMayNotRepeat) {
    // Turns on sequential document numbers and reverses the locks of the base seed: the account
    // may no longer be changed, the history may. The boxes and their lookup buttons are then
    // expected the other way round than in the test of the plain receipt.
    Exec("UPDATE KORVA.CONFIG_KORVA SET GERA_DOC_SEQUENCIAL_BANCARIO = 1");
    Exec("UPDATE KORVA_FIN.TIPO_BAIXA SET PERMITE_ALTERAR_CONTA = 0, PERMITE_ALTERAR_HISTORICO = 1 WHERE CODIGO_TIPO_BAIXA = 2");
    std::string primeiro;
    Mostra([&](Tela& f) {
        Recebe(f, {9001}, [&](Banco& b) {
            // The proposed number is kept, since it is used twice: it must turn out to be the key
            // of the stored movement, and it is typed into the second receipt to provoke the
            // refusal. Species and account are the same there, which completes the repeated
            // combination.
            primeiro = b.Edit7->Text();
            EXPECT_NE(primeiro, "T9001");
            EXPECT_TRUE(b.Edit3->ReadOnly);
            EXPECT_FALSE(b.b_conta->Enabled());
            EXPECT_TRUE(b.b_historico->Enabled());
            ui().Click(b.B_OK);
            EXPECT_FALSE(b.Showing());
        });
        Recebe(f, {9002}, [&](Banco& b) {
            b.Edit7->SetText(primeiro);
            ui().ClearLog();
            ui().Click(b.B_OK);
            EXPECT_TRUE(ui().Shown("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !"));
            EXPECT_TRUE(b.Showing());
        });
    });
    auto m = Rows("SELECT SEQUENCIAL_MOVIMENTO_BANCARIO, DOCUMENTO FROM KORVA_FIN.MOVIMENTO_BANCARIO");
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(rtl::IntToStr(int64_t(m[0][0].AsFloat())), primeiro);
    EXPECT_EQ(rtl::VarToStr(m[0][1]), primeiro);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 9002"), 0);
}

// In return mode the values dialog leaves its edits in the settlement
// query's cache; the receipt writes them, the wizard's transaction decides.
TEST_F(LiquidacaoBanco, InReturnModeTheMovementAndItsRowsCarryTheEditedValues) {
    // The test plays the wizard and opens the transaction itself. Everything the screen writes
    // must stay inside it, and so the rows are read before the rollback, while the ASSERTs on them
    // come after it: a failing one would otherwise leave the transaction open.
    erp.Database().StartTransaction();
    Devolucao(false, [&](Tela& t) {
        Recebe(t, {9001, 9002}, [&](Banco& b) {
            ASSERT_TRUE(t.Q_Recebimento_Titulo->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9002), {}));
            ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
                // Adds a second discount of 5 and its account to 9002. The parameters propose no
                // account for this discount, so it has to be typed; 4101 is stored as key 503. The
                // net becomes 172, and with the 107 of 9001 the total is 279.
                ui().Type(d.DBEdit10, "5");
                ui().Type(d.DBEdit14, "4101");
                ui().Focus(d.DBEdit9);
                ui().Click(d.B_Grava);
            });
            ui().Click(b.b_modifica);
            // 9002's net follows its gross less both discounts: 200 - 23 - 5.
            EXPECT_EQ(b.Label_Total->Caption(), "279,00");
            ui().Click(b.B_OK);
            EXPECT_FALSE(b.Showing());
        });
    });
    EXPECT_TRUE(erp.Database().InTransaction()) << "nothing committed";
    // The sum of the title rows is compared with the movement's value. In return mode the edited
    // values are still in the cache when OK is clicked, so a receipt built from the stored rows
    // would give 284 on one side or the other.
    auto m = Rows("SELECT M.VALOR, SUM(R.VALOR_LIQUIDO) FROM KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.RECEBIMENTO_TITULO R "
                  "WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO GROUP BY M.VALOR");
    auto r = Rows("SELECT VALOR_BRUTO, DESCONTO1, DESCONTO2, VALOR_LIQUIDO, CONTA_DESCONTO2 "
                  "FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 9002");
    erp.Database().Rollback();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_DOUBLE_EQ(m[0][0].AsFloat(), 279);
    EXPECT_DOUBLE_EQ(m[0][1].AsFloat(), 279);
    ASSERT_EQ(r.size(), 1u);
    const double esperado[] = {200, 23, 5, 172, 503};
    for (size_t c = 0; c < 5; ++c) EXPECT_DOUBLE_EQ(r[0][c].IsNull() ? 0.0 : r[0][c].AsFloat(), esperado[c]) << c;
}

// Cancelling the receipt in return mode leaves the earlier settlements of
// the wizard's step in its transaction.
TEST_F(LiquidacaoBanco, InReturnModeCancelaKeepsTheStepsEarlierSettlement) {
    erp.Database().StartTransaction();
    Devolucao(false, [&](Tela& t) {
        // Settles a title in cash first, so the transaction holds work that the cancelled receipt
        // does not own. Its count is read after the screen has closed and before the rollback; 1
        // means that cancelling did not roll the whole transaction back.
        ASSERT_NO_FATAL_FAILURE(AVistaDe9001(t));
        Recebe(t, {9002}, [&](Banco& b) { ui().Click(b.B_Cancela); });
        EXPECT_TRUE(erp.Database().InTransaction());
    });
    EXPECT_TRUE(erp.Database().InTransaction()) << "the wizard's transaction is still open";
    const double faturas = Faturas(9001);
    erp.Database().Rollback();
    EXPECT_EQ(faturas, 1);
}

// A trigger refusing every delete of a work row; the work table is made
// again with the screen, so it goes on the screen's own.
const char* const kExclusaoPresa =
    "CREATE OR REPLACE TRIGGER TRG_TESTE_FALHA_WORK\nBEFORE DELETE ON WORK_RECEBIMENTO FOR EACH ROW\n"
    "BEGIN\n  RAISE_APPLICATION_ERROR(-20001, 'linha presa');\nEND;\n/\n";

// In return mode "Exclui" deletes the work row inside the wizard's
// transaction and commits nothing: the step's earlier settlement stays
// uncommitted for the wizard. A delete the database refuses undoes only
// itself: the row is back, the transaction and the earlier work stay.
TEST_F(LiquidacaoBanco, InReturnModeExcluiCommitsNothingAndAFailingOneUndoesOnlyItself) {
    erp.Database().StartTransaction();
    Devolucao(false, [&](Tela& t) {
        ASSERT_NO_FATAL_FAILURE(AVistaDe9001(t));
        // The total starts at 177 + 50 = 227, and taking out 9003 leaves 177. The work table is
        // then asked directly, since the row might be gone from the screen's query while still
        // stored.
        Recebe(t, {9002, 9003}, [&](Banco& b) {
            ASSERT_TRUE(t.Q_Recebimento_Titulo->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9003), {}));
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            ui().Click(b.b_exclui);
            EXPECT_EQ(b.Label_Total->Caption(), "177,00");
            EXPECT_TRUE(erp.Database().InTransaction()) << "the delete committed the wizard's transaction";
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = 9003"), 0);

            // The trigger comes only now, after one delete has succeeded, so the same receipt
            // shows both outcomes. The second delete is refused by the database, and the row, the
            // total of 177 and the earlier settlement must all be as before.
            erp.Script(kExclusaoPresa);
            ASSERT_TRUE(t.Q_Recebimento_Titulo->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9002), {}));
            ui().ClearLog();
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            ui().Click(b.b_exclui);
            EXPECT_TRUE(ui().Shown("linha presa"));
            EXPECT_TRUE(erp.Database().InTransaction()) << "the failure rolled back the wizard's transaction";
            EXPECT_TRUE(t.Q_Recebimento_Titulo->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9002), {}));
            EXPECT_EQ(b.Label_Total->Caption(), "177,00");
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM WORK_RECEBIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = 9002"), 1);
            EXPECT_EQ(Faturas(9001), 1) << "the earlier settlement stays";
            // The trigger is dropped before the receipt is cancelled, so that nothing the closing
            // does to the work table runs into it.
            Exec("DROP TRIGGER TRG_TESTE_FALHA_WORK");
            ui().Click(b.B_Cancela);
        });
    });
    ASSERT_TRUE(erp.Database().InTransaction()) << "the wizard's transaction is still open";
    EXPECT_EQ(Faturas(9001), 1);
    erp.Database().Rollback();
    // After the rollback the cash settlement is gone. Had the delete committed along the way, it
    // would have survived, so this count is the final proof that the whole step was still
    // undecided.
    EXPECT_EQ(Faturas(9001), 0) << "nothing of the step was committed";
}

// A receipt the database refuses in return mode (the trigger `falha`
// raising `mensagem` for 9002's receipt) undoes only its own writes: the
// step's earlier receipt (9001, 107) stays in the wizard's transaction,
// which commits it.
class LiquidacaoBancoDevolucao : public LiquidacaoBanco {
protected:
    // The first receipt must pass the trigger and the second must hit it. Both handed-in triggers
    // manage that by their condition: one refuses rows of 9002, the other movements with a value
    // other than 107, and 107 is exactly the receipt of 9001.
    void FalhaNoSegundoRecebimento(const std::string& falha, const char* mensagem) {
        erp.Script(falha);
        erp.Database().StartTransaction();
        Devolucao(false, [&](Tela& t) {
            Recebe(t, {9001}, [&](Banco& b) {
                ui().Click(b.B_OK);
                EXPECT_FALSE(b.Showing());
            });
            Recebe(t, {9002}, [&](Banco& b) {
                ui().ClearLog();
                ui().Click(b.B_OK);
                EXPECT_TRUE(ui().Shown(mensagem));
                EXPECT_TRUE(b.Showing());
                EXPECT_TRUE(erp.Database().InTransaction());
            });
        });
        ASSERT_TRUE(erp.Database().InTransaction()) << "the wizard's transaction is still open";
        // Commits as the wizard would and only then counts, so what is found is what really stays.
        // One movement, one row for 9001 and their link with the value 107 are expected; the third
        // query makes sure that the movement left over is the right one.
        erp.Database().Commit();
        const char* contagens[] = {
            "SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO",
            "SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 9001",
            "SELECT COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.RECEBIMENTO_TITULO R "
            "WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO AND M.VALOR = 107",
        };
        for (const char* sql : contagens) EXPECT_EQ(Conta(sql), 1) << sql;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 9002"), 0);
    }
};

TEST_F(LiquidacaoBancoDevolucao, AFailingTitleRowKeepsTheStepsEarlierReceipt) {
    // Here the movement of the second receipt is already written when its title row is refused.
    // The movement has to go with it, otherwise two movements would be counted after the commit.
    FalhaNoSegundoRecebimento(
        FalhaNoTitulo9002("KORVA_FIN.TRG_TESTE_FALHA", "KORVA_FIN.RECEBIMENTO_TITULO", "falha no segundo titulo"),
        "falha no segundo titulo");
}

TEST_F(LiquidacaoBancoDevolucao, AFailingMovementKeepsTheStepsEarlierReceipt) {
    // Here the refusal comes one step earlier, at the movement itself, before any title row of
    // 9002. The second receipt would be for 177, so the condition on 107 lets the first one
    // through and stops this one.
    FalhaNoSegundoRecebimento(
        "CREATE OR REPLACE TRIGGER KORVA_FIN.TRG_TESTE_FALHA\nBEFORE INSERT ON KORVA_FIN.MOVIMENTO_BANCARIO "
        "FOR EACH ROW\nBEGIN\n  IF :NEW.VALOR <> 107 THEN\n"
        "    RAISE_APPLICATION_ERROR(-20001, 'falha no segundo movimento');\n  END IF;\nEND;\n/\n",
        "falha no segundo movimento");
}

// A settlement in cash or a cancellation carries the day the clerk gives:
// an emptied date box is refused and nothing is written until one is typed.
TEST_F(Liquidacao, ASettlementOfOneTitleIsNotSavedWithoutItsDate) {
    // Types 1 and 3 settle a single title through the same dialog, so both are tried. Each round
    // ends by deleting its settlement, since 9001 has to be open again for the next one.
    for (int tipo : {1, 3}) {
        SCOPED_TRACE(tipo);
        Mostra([&](Tela& f) {
            Chave(f, 9001);
            Tipo(f, tipo);
            ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
                ui().Focus(d.DedureDBDateTimeEdit1);
                // The backspace key empties the date box as a clerk would. After the refusal the
                // focus must be back in that box, so the date can be typed at once. The stored
                // date, two days ago, is the typed one and not the base date.
                ui().Press(&d, vcl::VK_BACK);
                ui().ClearLog();
                ui().Click(d.B_Grava);
                EXPECT_TRUE(ui().Shown("Falta Dados !"));
                ASSERT_TRUE(d.Showing());
                EXPECT_EQ(d.ActiveControl(), d.DedureDBDateTimeEdit1);
                ui().Type(d.DedureDBDateTimeEdit1, rtl::FormatDateTime("dd/mm/yyyy", Hoje() - 2));
                ui().Click(d.B_Grava);
                EXPECT_EQ(d.Tag, 1);
            });
            ui().Click(f.b_baixar);
        });
        auto r = Rows("SELECT DATA FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 9001");
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0][0].AsDateTime(), Hoje() - 2);
        Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 9001");
    }
}

TEST_F(Liquidacao, RefusedSpeciesAndMissingParametersStopTheWriteOff) {
    Mostra([&](Tela& f) {
        Chave(f, 9003);
        Tipo(f, 1);
        f.DBGrid3->SelectedRows.SetCurrentRowSelected(true);
        ui().ClearLog();
        // The refusal names the titles concerned by their number, so the message ends with T9003.
        // No dialog handler is registered in this test: a dialog opening here would be unexpected.
        ui().Click(f.b_baixar);
        EXPECT_TRUE(ui().Shown("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): "
                               "T9003!"));
        // The parameters are removed while the screen is open, so the write-off must read them at
        // the click. Both refusals come before any work row is made, as the empty work table at
        // the end shows.
        Exec("DELETE FROM KORVA_FIN.PARAMETROS");
        Chave(f, 9001);
        ui().ClearLog();
        ui().Click(f.b_baixar);
        EXPECT_TRUE(ui().Shown("Atenção! É preciso configurar a tabela de parâmetros financeiros!"));
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM WORK_RECEBIMENTO").AsFloat(), 0);
    EXPECT_EQ(Faturas(9001) + Faturas(9003), 0);
}

// Titles picked for a bank write-off do not follow the clerk into a
// single-title type: only the title under the cursor is checked and settled.
TEST_F(Liquidacao, ASingleTitleTypeDropsTheTitlesPickedForSeveral) {
    Mostra([&](Tela& f) {
        for (int t : {9001, 9002, 9003}) ASSERT_TRUE(Chave(f, t));
        Tipo(f, 2);
        // 9003's species may not be settled by type 1.
        for (int t : {9003, 9002}) {
            // Held with Ctrl, a click adds the row to those picked, which type 2 allows. 9003 is
            // included on purpose: if its pick survived the change of type, type 1 would refuse
            // the write-off because of its collection kind, and the absence of that message is
            // checked.
            ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(t), {}));
            ASSERT_TRUE(ui().ClickGridCell(f.DBGrid3, f.DBGrid3->Row(), -1, vcl::TShiftState{vcl::ssCtrl}));
        }
        ASSERT_EQ(f.DBGrid3->SelectedRows.Count(), 2);
        // Leaving the box with a single-title type turns multiple picking off and drops the two
        // picks. The plain click after it puts the cursor on 9001, which is then the one title the
        // dialog may show.
        Tipo(f, 1);
        ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9001), {}));
        ASSERT_TRUE(ui().ClickGridCell(f.DBGrid3, f.DBGrid3->Row()));
        // Counts the dialogs, because two settlements in a row would each open one. Together with
        // the settlement counts at the end this shows that one title was settled and the two
        // formerly picked ones were left alone.
        int dialogos = 0;
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            ++dialogos;
            EXPECT_EQ(Campo(f.Q_Recebimento_Titulo, "SEQUENCIAL_TITULO_RECEBER"), 9001);
            ui().Click(d.B_Grava);
        });
        ui().ClearLog();
        ui().Click(f.b_baixar);
        EXPECT_FALSE(ui().Shown("O tipo de baixa selecionado não é permitido")) << "T9003 was no longer selected";
        EXPECT_EQ(dialogos, 1);
        EXPECT_FALSE(NaLista(f, 9001));
        EXPECT_TRUE(NaLista(f, 9002));
        EXPECT_TRUE(NaLista(f, 9003));
    });
    EXPECT_EQ(Faturas(9001), 1);
    EXPECT_EQ(Faturas(9002) + Faturas(9003), 0);
}

TEST_F(Liquidacao, TheValuesDialogRecomputesGrossOrNet) {
    Mostra([&](Tela& f) {
        Chave(f, 9002);
        Tipo(f, 3);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            db::TQuery* w = f.Q_Recebimento_Titulo;
            // In gross mode the net follows: 100 + 5 + 2 - 3 - 0 = 104. Account numbers are typed
            // for the two additions since their amounts were zero and had no account; the first
            // discount keeps the account proposed with its original 23.
            ui().Type(d.DBEdit1, "100");
            ui().Type(d.DBEdit7, "5");
            ui().Type(d.DBEdit11, "3101");
            ui().Type(d.DBEdit8, "2");
            ui().Type(d.DBEdit12, "3102");
            ui().Type(d.DBEdit9, "3");
            ui().Type(d.DBEdit10, "0");
            ui().Focus(d.DBEdit1);
            EXPECT_DOUBLE_EQ(Campo(w, "VALOR_LIQUIDO"), 104);
            // In net mode the calculation is turned round and the gross box is disabled: 104 - 5 -
            // 2 + 3 = 100. Getting back the gross typed before shows that the two directions
            // agree.
            ui().Click(d.RB_Liquido);
            EXPECT_FALSE(d.DBEdit1->Enabled());
            ui().Type(d.DBEdit6, "104");
            ui().Focus(d.DBEdit7);
            EXPECT_DOUBLE_EQ(Campo(w, "VALOR_BRUTO"), 100);
            // One cent in the second discount is enough to require an account, which the
            // parameters do not propose for it. The amount is then changed to -1, which counts as
            // no discount for this check, and the save goes through.
            ui().Type(d.DBEdit10, "0,01");
            ui().Focus(d.DBEdit7);
            ui().ClearLog();
            ui().Click(d.B_Grava);
            EXPECT_TRUE(ui().Shown("Falta Conta Desconto 2 !"));
            ui().Type(d.DBEdit10, "-1");
            ui().Click(d.B_Grava);
            EXPECT_FALSE(d.Showing()) << "a negative discount needs no account";
        });
        ui().Click(f.b_baixar);
    });
    EXPECT_EQ(Faturas(9002), 1);
}

// Each account box has its own exit, F3 and lookup button: the chosen or
// typed account goes into that box's column and its description beside it.
TEST_F(Liquidacao, EachAccountBoxLooksUpAndDescribesItsOwnAccount) {
    // One line for each account box, with members of the dialog given as pointers: the box, its
    // lookup button, its label and the three handlers. A handler wired to the wrong column would
    // show up as a value in the column checked here being missing or stale.
    struct Caso {
        const char* coluna;
        vcl::TDBEdit* Dialogo::*caixa;
        vcl::TSpeedButton* Dialogo::*botao;
        vcl::TLabel* Dialogo::*rotulo;
        void (Dialogo::*sai)(rtl::TObject*);
        void (Dialogo::*tecla)(rtl::TObject*, uint16_t&, vcl::TShiftState);
        void (Dialogo::*clica)(rtl::TObject*);
    } casos[] = {
        {"CONTA_CA1", &Dialogo::DBEdit11, &Dialogo::b_ca1, &Dialogo::Label_CA1, &Dialogo::DBEdit11Exit,
         &Dialogo::DBEdit11KeyDown, &Dialogo::b_ca1Click},
        {"CONTA_CA2", &Dialogo::DBEdit12, &Dialogo::b_ca2, &Dialogo::Label_CA2, &Dialogo::DBEdit12Exit,
         &Dialogo::DBEdit12KeyDown, &Dialogo::b_ca2Click},
        {"CONTA_CD1", &Dialogo::DBEdit13, &Dialogo::b_cd1, &Dialogo::Label_CD1, &Dialogo::DBEdit13Exit,
         &Dialogo::DBEdit13KeyDown, &Dialogo::b_cd1Click},
        {"CONTA_CD2", &Dialogo::DBEdit14, &Dialogo::b_cd2, &Dialogo::Label_CD2, &Dialogo::DBEdit14Exit,
         &Dialogo::DBEdit14KeyDown, &Dialogo::b_cd2Click},
    };
    // Prepares the answer to the next lookup: it picks the account by its description and closes
    // the search with OK. It must be called before the key or the click that opens the search, and
    // serves one search, so it is called again ahead of each.
    auto escolhe = [&](const char* descricao) {
        ui().OnModal<TF_PesquisaGlobal>("TF_PesquisaGlobal", [descricao](TF_PesquisaGlobal& p) {
            ASSERT_TRUE(p.Query->Locate("Descrição", Variant(std::string(descricao)), {})) << descricao;
            p.SetModalResult(vcl::mrOk);
        });
    };
    // The search form is kept in a global and may outlive the dialogs. It is freed when the test
    // ends, but only if a lookup created it.
    rtl::TFinally libera([] { if (F_PesquisaGlobal) rtl::TComponent::FreeAndNil(F_PesquisaGlobal); });
    Mostra([&](Tela& f) {
        Chave(f, 9002);
        Tipo(f, 3);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            db::TQuery* w = f.Q_Recebimento_Titulo;
            for (const Caso& c : casos) {
                SCOPED_TRACE(c.coluna);
                vcl::TDBEdit* caixa = d.*c.caixa;
                escolhe("DESCONTOS CONCEDIDOS");
                ASSERT_TRUE(ui().Focus(caixa));
                // F3 puts 4101 into the column, the button then 3101. Each step chooses another
                // account than the one before, so a step that did nothing would leave the old
                // number and fail.
                ASSERT_TRUE(ui().Press(114));
                EXPECT_DOUBLE_EQ(Campo(w, c.coluna), 4101);
                EXPECT_EQ((d.*c.rotulo)->Caption(), "DESCONTOS CONCEDIDOS");
                escolhe("JUROS RECEBIDOS");
                ASSERT_TRUE(ui().Click(d.*c.botao));
                EXPECT_DOUBLE_EQ(Campo(w, c.coluna), 3101);
                EXPECT_EQ((d.*c.rotulo)->Caption(), "JUROS RECEBIDOS");
                // The column is emptied before typing, so that the number typed is the whole
                // content. The exit of the box then fills the label; 3102 is an account of the
                // branch and must be found too.
                w->FieldByName(c.coluna).Clear();
                ASSERT_TRUE(ui().Type(caixa, "3102"));
                ASSERT_TRUE(ui().Focus(d.DBEdit1));
                EXPECT_EQ((d.*c.rotulo)->Caption(), "MULTAS RECEBIDAS") << "the branch's account";
                // The handlers by their own names, as the form's events call them.
                escolhe("DESCONTOS CONCEDIDOS");
                uint16_t f3 = 114;
                (d.*c.tecla)(caixa, f3, {});
                EXPECT_DOUBLE_EQ(Campo(w, c.coluna), 4101);
                escolhe("JUROS RECEBIDOS");
                (d.*c.clica)(d.*c.botao);
                EXPECT_DOUBLE_EQ(Campo(w, c.coluna), 3101);
                w->FieldByName(c.coluna).Clear();
                (d.*c.sai)(caixa);
                EXPECT_EQ((d.*c.rotulo)->Caption(), "");
            }
            ui().AnswerAlways("Dados alterados", vcl::mrNo);
            ui().Click(d.B_Sair);
        });
        ui().Click(f.b_baixar);
    });
    // Each prepared answer must have been used up. One left over would mean that a key, button or
    // handler did not open its search, even if the values happened to match.
    EXPECT_TRUE(ui().Unused().empty());
}

TEST_F(Liquidacao, WithoutParametersEveryAmountAndAccountIsLocked) {
    Mostra([&](Tela& f) {
        Chave(f, 9002);
        Tipo(f, 1);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            // The row is deleted while the dialog is open and FormShow is called again, because
            // the dialog itself could not be reached without parameters: the screen refuses the
            // write-off first. The locks are set anew in that second run.
            Exec("DELETE FROM KORVA_FIN.PARAMETROS");
            d.FormShow(&d);
            for (vcl::TWinControl* c : std::initializer_list<vcl::TWinControl*>{
                     d.DBEdit7, d.DBEdit8, d.DBEdit9, d.DBEdit10, d.DBEdit11, d.DBEdit12, d.DBEdit13, d.DBEdit14})
                EXPECT_FALSE(c->Enabled()) << c->Name();
            EXPECT_FALSE(d.b_ca1->Enabled());
            ui().AnswerAlways("Dados alterados", vcl::mrNo);
            ui().Click(d.B_Sair);
        });
        ui().Click(f.b_baixar);
    });
}

TEST_F(Liquidacao, TheTitleFollowsItsSettlementRows) {
    // Reads the three columns the database keeps on the title. The test writes settlement rows
    // directly and uses no screen, so whatever changes here is the work of the database alone. It
    // is called anew after each change.
    auto estado = [&] {
        return Rows("SELECT VALOR_RECEBIDO, DATA_BAIXA, CODIGO_TIPO_BAIXA FROM KORVA_FIN.TITULO_RECEBER "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = 9002");
    };
    Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (9002, 1, 120, 120, DATE '" + Data(-2) + "')");
    EXPECT_DOUBLE_EQ(estado()[0][0].AsFloat(), 120);
    EXPECT_TRUE(estado()[0][1].IsNull()) << "80 still open";
    EXPECT_TRUE(estado()[0][2].IsNull()) << "80 still open";
    // 120 and 80 make up the 200, so the title is closed. Date and type are those of the later
    // settlement: the day before today and type 2, the bank receipt, although the first payment
    // was larger.
    Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (9002, 2, 80, 80, DATE '" + Data(-1) + "')");
    EXPECT_DOUBLE_EQ(estado()[0][0].AsFloat(), 200);
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", estado()[0][1].AsDateTime()), Data(-1));
    EXPECT_DOUBLE_EQ(estado()[0][2].AsFloat(), 2) << "the type of the settlement that closed it";
    Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = 9002");
    EXPECT_DOUBLE_EQ(estado()[0][0].AsFloat(), 120);
    EXPECT_TRUE(estado()[0][1].IsNull()) << "the cancellation reopens the title";
    EXPECT_TRUE(estado()[0][2].IsNull()) << "the cancellation reopens the title";
    // The same 80 again, now dated before the payment of 120. The title is closed once more, but
    // the latest settlement is the cash one of two days ago, so its date and its type 1 are
    // expected, not those of the row inserted last.
    Exec("INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
         "VALOR_LIQUIDO, DATA) VALUES (9002, 2, 80, 80, DATE '" + Data(-3) + "')");
    EXPECT_EQ(rtl::FormatDateTime("yyyy-mm-dd", estado()[0][1].AsDateTime()), Data(-2));
    EXPECT_DOUBLE_EQ(estado()[0][2].AsFloat(), 1) << "an earlier receipt does not give its type";
}

}  // namespace

namespace {

// The settled list's four kinds of rows, seeded as the receipt screens
// leave them; the database settles the conversion's origin title itself.
TEST_F(Liquidacao, TheSettledListShowsEachKindWithItsTitlesAndButtons) {
    // Four settlements of one day, one of each kind: 30 through the bank, 20 by cheque, 10 in cash
    // and a conversion of 9003 worth 50. Together they make the total of 110 checked below. Each
    // chain is inserted parent first, since later rows refer to earlier keys.
    const std::string d = "DATE '" + Data(0) + "'";
    erp.Script("INSERT INTO KORVA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO, DESCRICAO) VALUES (7, 'RECEBIMENTO');"
               "INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, CODIGO_ESPECIE_MOVIMENTO, "
               "DOCUMENTO, DATA, VALOR, CODIGO_HISTORICO) VALUES (71, 'BAI', 'DOC71', " + d + ", 30, 7);"
               "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
               "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (71, 9001, 2, 30, 30, " + d + ");"
               "INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (7, 'CHEQUE', 'C', 1);"
               "INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (8, 'CONVERSAO', 'V', 1);"
               "INSERT INTO KORVA_FIN.CHEQUE_PRE (SEQUENCIAL_CHEQUE_PRE, NUMERO_CHEQUE, DATA, VALOR) VALUES (81, '000123', " + d + ", 20);"
               "INSERT INTO KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
               "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, DATA) VALUES (91, 9002, 7, 20, 20, " + d + ");"
               "INSERT INTO KORVA_FIN.LINK_RECEBIMENTO_CHEQUE (ID_LINK_RECEBIMENTO_CHEQUE, ID_RECEBIMENTO_TITULO_CHEQUE, "
               "SEQUENCIAL_CHEQUE_PRE) VALUES (1, 91, 81);"
               "INSERT INTO KORVA_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CODIGO_TIPO_BAIXA, VALOR_BRUTO, "
               "VALOR_LIQUIDO, DATA) VALUES (9002, 1, 10, 10, " + d + ");"
               "INSERT INTO KORVA_FIN.CONVERSAO_TITULO_RECEBER (SEQUENCIAL_CONVERSAO, DATA, CODIGO_CLIENTE) VALUES (61, " + d + ", 101);"
               "INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
               "SEQUENCIAL_TITULO_ORIGEM) VALUES (1, 61, 9003)");
    // The conversion's destination title is inserted here, and its item only after it. The list
    // must show one conversion line with the origin's 50 and not count the new title as well.
    Titulo(9005, "T9005", 50, Data(30), "OBSERVACAO", "NULL");
    Exec("INSERT INTO KORVA_FIN.ITEM_CONVERSAO_RECEBER (SEQUENCIAL_ITEM_CONVERSAO, SEQUENCIAL_CONVERSAO, "
         "SEQUENCIAL_TITULO_DESTINO) VALUES (2, 61, 9005)");
    // Takes the right to cancel away from the user. The cancelling buttons are then expected off
    // for each of the four kinds, while changing the accounts stays possible for three of them.
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET CANCELAR_LIQUIDACAO = 0");
    struct Caso {
        const char* especie;
        const char* documento;
        double valor;
        const char* detalhe;
        bool modifica, cancela, imprime;
    } casos[] = {
        {"BAI", "DOC71", 30, "Q_Recebimento", true, false, false},
        {"P R E", "000123", 20, "Q_Recebimento_Titulo_Cheque", true, false, false},
        {"T I T", "T9002", 10, "Q_Recebimento_Fatura", true, false, false},
        {"CONV.", "61", 50, "Q_Recebimento_Conversao", false, false, true},
    };
    Mostra([&](Tela& f) {
        f.PageControl1->SetActivePage(f.TabLiquidados);
        // Setting the page from code does not raise the change event, so the handler that prepares
        // the settled tab is called by hand. The other tests go through SelectPage of the scripted
        // interface instead.
        f.PageControl1Change(f.PageControl1);
        f.DataInicialBaixa->SetDate(Hoje());
        f.DataFinalBaixa->SetDate(Hoje());
        ui().Click(f.SpeedButton1);
        // The settlement of 9004 yesterday lies outside the period.
        ASSERT_EQ(f.Q_Baixa->RecordCount(), 4);
        EXPECT_EQ(f.Label_Quantidade->Caption(), "4");
        EXPECT_DOUBLE_EQ(Campo(f.Q_Baixa, "VALOR_TOTAL"), 110);
        EXPECT_FALSE(f.B_Cancelar->Enabled()) << "the user may not cancel";
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.especie);
            ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant(c.especie), {}));
            EXPECT_EQ(f.Q_Baixa->FieldByName("DOCUMENTO").AsString(), c.documento);
            EXPECT_DOUBLE_EQ(Campo(f.Q_Baixa, "VALOR"), c.valor);
            // One data source serves the lower grid and is pointed at another query for each kind
            // of settlement. The query's name is compared, since all four may hold one row and
            // would look alike by their count.
            db::TDataSet* detalhe = f.DS_Detalhe_Baixa->DataSet();
            EXPECT_EQ(detalhe->Name(), c.detalhe);
            EXPECT_TRUE(detalhe->Active());
            EXPECT_EQ(detalhe->RecordCount(), 1);
            EXPECT_EQ(f.B_Modifica->Enabled(), c.modifica);
            EXPECT_EQ(f.B_Cancelar_Titulo->Enabled(), c.cancela);
            EXPECT_EQ(f.B_Imprime->Visible(), c.imprime);
        }
        EXPECT_EQ(f.Q_Baixa->FieldByName("DESCRICAO_HISTORICO").AsString(), "CONVERSÃO DE TÍTULOS");
        // The type filter keeps one kind.
        f.DBLookupComboBox3->SetKeyValue(Variant(7));
        ui().Click(f.SpeedButton1);
        EXPECT_EQ(f.Q_Baixa->RecordCount(), 1);
    });
}

}  // namespace

namespace {

// The README's walk of the settlement screen on the demo data.
class LiquidacaoDemo : public testsupport::ErpTest {
protected:
    // Loads the demonstration data instead of the small seed of the other fixtures, so the keys,
    // types and amounts in these tests come from there. The class is not derived from Liquidacao
    // and has none of its helpers.
    void SetUp() override { erp.LoadDemo(); }
    vcl::ScriptedUi& ui() { return erp.Ui(); }
};

TEST_F(LiquidacaoDemo, TwoTitlesThroughTheBankAreSettledByOneMovement) {
    // The action is registered first and the screen is opened at the end of the test, so the code
    // reads in the reverse of the order in which it runs. Rows are checked in the database once
    // that call has returned.
    ui().OnModal<Tela>("TF_Recebimento_Titulo", [&](Tela& f) {
        for (const char* chave : {"9900002", "9900004"}) {
            ui().Type(f.Edit1, chave);
            ui().Focus(f.Edit3);
        }
        // Both titles are picked after both were listed, each being located before it is marked.
        // The write-off then covers the two and the pending list, which was built from their keys
        // alone, must be empty.
        for (int chave : {9900002, 9900004}) {
            ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(chave), {}));
            f.DBGrid3->SelectedRows.SetCurrentRowSelected(true);
        }
        ui().Type(f.Edit3, "991");
        ui().Focus(f.DBGrid3);
        ui().OnModal<TF_Recebimento_Titulo_Banco>("TF_Recebimento_Titulo_Banco", [&](TF_Recebimento_Titulo_Banco& b) {
            EXPECT_EQ(b.Edit7->Text(), "DIVERSOS");
            EXPECT_EQ(b.Edit3->Text(), "99201");
            EXPECT_EQ(b.Label_Historico->Caption(), "RECEBIMENTO DE TITULOS");
            EXPECT_EQ(b.Label_Total->Caption(), "2.210,00") << "9900002 less its discount of 110,00";
            // The clerk types the species into its box here, so it ends up in the movement, where
            // it is read back joined to the document as DIVERSOSDEP. It is also how the settled
            // list is searched below.
            ui().Type(b.Edit6, "DEP");
            ui().ClearLog();
            ui().Click(b.B_OK);
            EXPECT_FALSE(b.Showing()) << (ui().Texts().empty() ? "" : ui().Texts()[0]);
            if (b.Showing()) ui().Click(b.B_Cancela);
        });
        ui().Click(f.b_baixar);
        EXPECT_EQ(f.Q_Titulo_Aberto->RecordCount(), 0);
        ui().SelectPage(f.PageControl1, f.TabLiquidados);
        f.DataInicialBaixa->SetDate(rtl::DateOf(testsupport::FixedNow()));
        f.DataFinalBaixa->SetDate(rtl::DateOf(testsupport::FixedNow()));
        ui().Click(f.SpeedButton1);
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("DEP"), {}));
        EXPECT_EQ(f.Q_Baixa->FieldByName("DOCUMENTO").AsString(), "DIVERSOS");
        ASSERT_TRUE(f.Q_Recebimento->Active());
        EXPECT_EQ(f.Q_Recebimento->RecordCount(), 2);
        EXPECT_EQ(f.Q_Recebimento->FieldByName("CODIGO_ESPECIE").AsString(), "DM");
        ui().Click(f.B_Sair);
    });
    U_Recebimento_Titulo::LiquidacaoTitulos();
    // Grouping by movement value and document gives one line when a single movement exists, and
    // the count gives the two titles it settled. The filter on the origin keeps other movements of
    // the demonstration data out.
    auto r = Rows("SELECT M.VALOR, M.DOCUMENTO || M.CODIGO_ESPECIE_MOVIMENTO, COUNT(*) FROM KORVA_FIN.MOVIMENTO_BANCARIO M, KORVA_FIN.RECEBIMENTO_TITULO R "
                  "WHERE R.SEQUENCIAL_MOVIMENTO_BANCARIO = M.SEQUENCIAL_MOVIMENTO_BANCARIO AND M.ORIGEM = 'R' "
                  "GROUP BY M.VALOR, M.DOCUMENTO || M.CODIGO_ESPECIE_MOVIMENTO");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 2210);
    EXPECT_EQ(rtl::VarToStr(r[0][1]), "DIVERSOSDEP");
    EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), 2);
}

TEST_F(LiquidacaoDemo, AClerkSettlesATitleInCashAndFindsItSettled) {
    ui().OnModal<Tela>("TF_Recebimento_Titulo", [&](Tela& f) {
        for (const char* chave : {"9900001", "9900002"}) {
            ui().Type(f.Edit1, chave);
            ui().Focus(f.Edit3);
        }
        ASSERT_EQ(f.Q_Titulo_Aberto->RecordCount(), 2);
        ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9900001), {}));
        EXPECT_EQ(f.Q_Titulo_Aberto->FieldByName("VALOR_ATUALIZADO").DisplayText(), "1.035,00");
        EXPECT_EQ(f.Q_Titulo_Aberto->FieldByName("CODIGO_ESPECIE").AsString(), "DM");
        // Type 995 must not allow a write-off, so the button stays off. The box is emptied before
        // 990 is typed, since the refused type would otherwise still stand in it.
        ui().Type(f.Edit3, "995");
        ui().Focus(f.Edit1);
        EXPECT_FALSE(f.b_baixar->Enabled());
        f.Edit3->SetText("");
        ui().Type(f.Edit3, "990");
        ui().Focus(f.Edit1);
        EXPECT_EQ(f.Label_TipoBaixa->Caption(), "A VISTA - CAIXA");
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            db::TQuery* w = f.Q_Recebimento_Titulo;
            EXPECT_DOUBLE_EQ(w->FieldByName("VALOR_BRUTO").AsFloat(), 1000);
            EXPECT_DOUBLE_EQ(w->FieldByName("ACRESCIMO1").AsFloat(), 35);
            EXPECT_EQ(d.Label_CA1->Caption(), "JUROS E MULTAS RECEBIDOS");
            // The second addition of 5 and its account are added to the proposed 35: 1000 + 35 + 5
            // = 1040. The same sum is later looked for in the settled list, where the additions
            // appear as 40,00.
            ui().Type(d.DBEdit8, "5");
            ui().Type(d.DBEdit12, "99002");
            ui().Focus(d.DBEdit9);
            EXPECT_DOUBLE_EQ(w->FieldByName("VALOR_LIQUIDO").AsFloat(), 1040);
            ui().Click(d.B_Grava);
        });
        ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9900001), {}));
        ui().Click(f.b_baixar);
        EXPECT_FALSE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9900001), {}));

        // With the first title gone the cursor is on the other one, so the next click proposes
        // 9900002 with its discount of 110. It is left without saving and must still be pending.
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            EXPECT_DOUBLE_EQ(f.Q_Recebimento_Titulo->FieldByName("DESCONTO1").AsFloat(), 110);
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            ui().Click(d.B_Sair);
        });
        ui().Click(f.b_baixar);
        EXPECT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9900002), {}));

        ui().Type(f.Edit3, "991");
        ui().Focus(f.DBGrid3);
        ui().Select(f.ComboBox1, "Código Barras");
        ui().Type(f.Edit4, "99000003");
        ui().Focus(f.Edit3);
        ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9900003), {}));
        // After the search by bar code the list holds the title just read, picked by a Ctrl click
        // on the first row. Its collection kind may not be settled by the bank type, and the
        // message names it by its number.
        ui().ClickGridCell(f.DBGrid3, 0, -1, {vcl::ssCtrl});
        ui().ClearLog();
        ui().Click(f.b_baixar);
        EXPECT_TRUE(ui().Shown("espécie de cobrança do(s) título(s): LIQ-3!"));

        ui().SelectPage(f.PageControl1, f.TabLiquidados);
        f.DataInicialBaixa->SetDate(rtl::DateOf(testsupport::FixedNow()));
        f.DataFinalBaixa->SetDate(rtl::DateOf(testsupport::FixedNow()));
        ui().Click(f.SpeedButton1);
        ASSERT_TRUE(f.Q_Baixa->Locate("DOCUMENTO", Variant("LIQ-1"), {}));
        EXPECT_EQ(f.Q_Baixa->FieldByName("ESPECIE").AsString(), "T I T");
        EXPECT_EQ(f.Q_Baixa->FieldByName("VALOR").DisplayText(), "1.040,00");
        EXPECT_EQ(f.Q_Recebimento_Fatura->FieldByName("ACRESCIMOS").DisplayText(), "40,00");
        ui().Click(f.B_Sair);
    });
    U_Recebimento_Titulo::LiquidacaoTitulos();
}

}  // namespace

namespace {

// Return mode as the return wizard sets it up: the customer's titles of
// every local company, a total return settled with zero values, the values
// dialog saving nothing of its own, all inside the wizard's transaction.
TEST_F(Liquidacao, ATotalReturnSettlesWithZeroValuesInsideTheCallersTransaction) {
    // A total return settles the title with zero amounts, although 9001 would be worth 107. The
    // zeros are checked in the proposal and again in the stored row, which is read before the
    // rollback and examined after it.
    erp.Database().StartTransaction();
    Devolucao(true, [&](Tela& t) {
        ASSERT_TRUE(NaLista(t, 9001)) << "the search runs at the show";
        Tipo(t, 1);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            EXPECT_DOUBLE_EQ(Campo(t.Q_Recebimento_Titulo, "VALOR_BRUTO"), 0);
            EXPECT_DOUBLE_EQ(Campo(t.Q_Recebimento_Titulo, "ACRESCIMO1"), 0);
            // The remark is the only thing the clerk enters. In this mode the dialog writes
            // nothing itself, so finding the text in the settlement row proves that the write-off
            // takes over what the dialog left in the query.
            ui().Type(d.DBMemo1, "DEVOLUCAO");
            ui().Click(d.B_Grava);
            EXPECT_EQ(d.Tag, 1);
        });
        EXPECT_TRUE(t.b_baixar->Enabled());
        ui().Click(t.b_baixar);
    });
    EXPECT_TRUE(erp.Database().InTransaction()) << "nothing committed";
    auto r = Rows("SELECT VALOR_BRUTO, VALOR_LIQUIDO, OBSERVACAO FROM KORVA_FIN.RECEBIMENTO_FATURA "
                  "WHERE SEQUENCIAL_TITULO_RECEBER = 9001");
    erp.Database().Rollback();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 0);
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 0);
    EXPECT_EQ(rtl::VarToStr(r[0][2]), "DEVOLUCAO") << "the typed values reach the settlement";
}

}  // namespace

namespace {

using Cheque = TF_Recebimento_Titulo_Cheque;
using ChequeDetalhe = TF_Recebimento_Titulo_Cheque_Detalhe;

// The cheque write-off type 7 receives into account 12345 (changeable);
// cheques carry the species "CH" of company 1. Titles 9011 (100.00) and
// 9012 (50.00), due in five days, nothing added or discounted.
class LiquidacaoCheque : public LiquidacaoBanco {
protected:
    void SetUp() override {
        // The bank fixture is needed as well, since type 7 uses its account 11 and the cheques its
        // bank and agency. Titles 9011 and 9012 come without charges or discounts, so their nets
        // are the round 100 and 50 that the cheques have to match.
        LiquidacaoBanco::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER, SEQUENCIAL_CONTA_CORRENTE, PERMITE_ALTERAR_CONTA) VALUES (7, 'CHEQUE PRE', 'C', 1, 11, 1);
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (31, 'CH', 'CHEQUE');
UPDATE KORVA_FIN.PARAMETROS SET SEQUENCIAL_ESPECIE_CHEQUE = 31 WHERE CODIGO_EMPRESA = 1
)");
        Titulo(9011, "T9011", 100, Data(5), "OBSERVACAO", "NULL");
        Titulo(9012, "T9012", 50, Data(5), "OBSERVACAO", "NULL");
    }
    // The titles written off with type 7; `acao` acts on the cheque receipt.
    void RecebeCheque(Tela& f, std::initializer_list<int> titulos, const std::function<void(Cheque&)>& acao) {
        // Works like Recebe, but with type 7 and the cheque receipt. Titles already listed are not
        // typed again, so the helper serves the return mode too, where the list comes from the
        // customer search.
        for (int t : titulos)
            if (!NaLista(f, t)) Chave(f, t);
        for (int t : titulos) {
            ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(t), {}));
            f.DBGrid3->SelectedRows.SetCurrentRowSelected(true);
        }
        Tipo(f, 7);
        ui().OnModal<Cheque>("TF_Recebimento_Titulo_Cheque", [&](Cheque& c) {
            acao(c);
            if (c.Showing()) ui().Click(c.B_Cancela);
        });
        ui().Click(f.b_baixar);
    }
    // One cheque through "Adiciona": `acao` fills it, then it is saved.
    void Adiciona(Cheque& c, const std::function<void(ChequeDetalhe&)>& acao) {
        // The form opens on a new cheque when the button is clicked, so its handler has to be
        // ready before. A form still open after the action is saved here; an action may therefore
        // try a save of its own first, see it refused, and rely on this second one.
        ui().OnModal<ChequeDetalhe>("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ChequeDetalhe& d) {
            acao(d);
            if (d.Showing()) ui().Click(d.B_Grava);
        });
        ui().Click(c.b_adiciona_cheque);
    }
    void Preenche(ChequeDetalhe& d, const char* valor, int dias = 30) {
        ui().Type(d.DBEdit_Banco, "341");
        ui().Type(d.DBEdit_Agencia, "0001");
        ui().Type(d.DBEdit_Conta, "778899");
        ui().Type(d.DBEdit_Cheque, "000123");
        ui().Type(d.DBEdit_VencimentoOriginal, rtl::FormatDateTime("dd/mm/yyyy", Hoje() + dias));
        ui().Focus(d.DBEdit_Valor);
        // The value box may already hold a proposed sum, which is emptied before the new value is
        // typed. The focus then moves on, so the amount is taken over. The due date is typed
        // before, and leaving its box copies it to the cheque's actual due date.
        d.DBEdit_Valor->SetText("");
        ui().Type(d.DBEdit_Valor, valor);
        ui().Focus(d.DBEdit_Portador);
    }
};

TEST_F(LiquidacaoCheque, TheTotalsMustAgreeToTheCentAndOkLinksEveryTitleToTheCheque) {
    Mostra([&](Tela& f) {
        RecebeCheque(f, {9011, 9012}, [&](Cheque& c) {
            EXPECT_EQ(c.Edit3->Text(), "12345");
            EXPECT_EQ(c.Label_Total->Caption(), "150,00");
            EXPECT_TRUE(c.b_adiciona_cheque->Enabled());
            Adiciona(c, [&](ChequeDetalhe& d) {
                EXPECT_DOUBLE_EQ(Campo(f.Q_Cheque_Pre, "VALOR"), 150) << "the first cheque is proposed with the sum";
                EXPECT_EQ(f.Q_Cheque_Pre->FieldByName("CODIGO_ESPECIE").AsString(), "CH");
                EXPECT_EQ(d.Label_Cliente->Caption(), "ACOUGUE BOA CARNE");
                // One cent less than the 150 of the two titles. The cheque itself can be saved;
                // the difference is refused by the receipt's OK, after which the cheque is
                // corrected through the change button and the OK repeated.
                Preenche(d, "149,99");
                EXPECT_EQ(f.Q_Cheque_Pre->FieldByName("BANCO").AsString(), "BANCO ITAU");
            });
            EXPECT_EQ(f.Q_Cheque_Pre->RecordCount(), 1);
            EXPECT_FALSE(c.b_adiciona_cheque->Enabled()) << "two titles and a cheque";
            ui().ClearLog();
            ui().Click(c.B_OK);
            EXPECT_TRUE(ui().Shown("Valores do(s) Recebimento(s) e do(s) Cheque(s) não podem ser diferentes !"));
            ASSERT_TRUE(c.Showing());
            ui().OnModal<ChequeDetalhe>("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ChequeDetalhe& d) {
                d.DBEdit_Valor->SetText("");
                ui().Type(d.DBEdit_Valor, "150");
                ui().Click(d.B_Grava);
            });
            ui().Click(c.b_modifica_cheque);
            EXPECT_EQ(c.Label_TotalCheque->Caption(), "150,00");
            ui().Click(c.B_OK);
            EXPECT_FALSE(c.Showing());
        });
        EXPECT_FALSE(NaLista(f, 9011));
        EXPECT_FALSE(NaLista(f, 9012));
    });
    auto ch = Rows("SELECT VALOR, SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, SEQUENCIAL_ESPECIE_TITULO, NUMERO_COBRANCA, "
                   "CODIGO_EMPRESA, CODIGO_EMPRESA_LOCAL, CODIGO_CLIENTE, TIPO_PESSOA, VENCIMENTO, SEQUENCIAL_CHEQUE_PRE "
                   "FROM KORVA_FIN.CHEQUE_PRE");
    ASSERT_EQ(ch.size(), 1u);
    // Follows the first eight columns of the query: value, account, agency, cheque species,
    // collection number, company, local company and customer. The person type, the due date and
    // the cheque's key come after them and are looked at one by one.
    const double esperado[] = {150, 11, 1, 31, 0, 1, 1, 101};
    for (size_t i = 0; i < 8; ++i) EXPECT_DOUBLE_EQ(ch[0][i].AsFloat(), esperado[i]) << i;
    EXPECT_EQ(rtl::VarToStr(ch[0][8]), "F");
    EXPECT_EQ(ch[0][9].AsDateTime(), Hoje() + 30) << "the due date follows the original";
    auto r = Rows("SELECT R.SEQUENCIAL_TITULO_RECEBER, R.VALOR_LIQUIDO, R.CODIGO_TIPO_BAIXA, L.SEQUENCIAL_CHEQUE_PRE "
                  "FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE R, KORVA_FIN.LINK_RECEBIMENTO_CHEQUE L "
                  "WHERE L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE ORDER BY 1");
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 100);
    EXPECT_DOUBLE_EQ(r[1][1].AsFloat(), 50);
    // Both receipt rows must point at the same cheque, whose key is the last column read above.
    // Their nets of 100 and 50 together make the cheque's 150, which the view then reports as
    // settled in full.
    for (auto& l : r) {
        EXPECT_DOUBLE_EQ(l[2].AsFloat(), 7);
        EXPECT_DOUBLE_EQ(l[3].AsFloat(), ch[0][10].AsFloat());
    }
    EXPECT_FALSE(Scalar("SELECT DATA_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9012").IsNull());
    EXPECT_DOUBLE_EQ(Conta("SELECT VALOR_BAIXADO FROM KORVA_FIN.V_CHEQUE_PRE"), 150);
}

// A title paid by cheque with its discounts: the cheque is proposed with
// the net, the receipt row carries it, and the values dialog, saved in
// "Líquido" mode, keeps the gross the net came from.
TEST_F(LiquidacaoCheque, TheChequePaysTheNetLessTheDiscounts) {
    Mostra([&](Tela& f) {
        RecebeCheque(f, {9002}, [&](Cheque& c) {
            EXPECT_EQ(c.Label_Total->Caption(), "177,00");
            // Saves the values in net mode without typing anything. The gross is then derived from
            // the net, 177 + 23 = 200, and has to come out as it was, both in the work row and in
            // the stored receipt.
            ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
                ui().Click(d.RB_Liquido);
                ui().Click(d.B_Grava);
            });
            ui().Click(c.b_modifica);
            EXPECT_DOUBLE_EQ(Campo(f.Q_Recebimento_Titulo, "VALOR_BRUTO"), 200);
            EXPECT_EQ(c.Label_Total->Caption(), "177,00");
            Adiciona(c, [&](ChequeDetalhe& d) {
                EXPECT_DOUBLE_EQ(Campo(f.Q_Cheque_Pre, "VALOR"), 177);
                Preenche(d, "177");
            });
            ui().Click(c.B_OK);
            EXPECT_FALSE(c.Showing());
        });
        EXPECT_FALSE(NaLista(f, 9002));
    });
    auto r = Rows("SELECT VALOR_BRUTO, DESCONTO1, VALOR_LIQUIDO FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE "
                  "WHERE SEQUENCIAL_TITULO_RECEBER = 9002");
    ASSERT_EQ(r.size(), 1u);
    const double esperado[] = {200, 23, 177};
    for (size_t i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(r[0][i].AsFloat(), esperado[i]) << i;
    EXPECT_DOUBLE_EQ(Conta("SELECT VALOR FROM KORVA_FIN.CHEQUE_PRE"), 177);
}

// Another station settles 9011 while the cheque receipt is open: OK
// refuses it and writes no receipt row or link for either title.
TEST_F(LiquidacaoCheque, OkRefusesATitleAnotherStationSettledMeanwhile) {
    Mostra([&](Tela& f) {
        RecebeCheque(f, {9011, 9012}, [&](Cheque& c) {
            // The cheque is saved before the other station settles 9011, and it is stored at once.
            // The checks therefore look at receipt rows and links, which only OK writes, and find
            // none for 9012 either.
            Adiciona(c, [&](ChequeDetalhe& d) { Preenche(d, "150"); });
            OutraEstacaoLiquida(9011, 100);
            RecusadoJaLiquidado(c.B_OK);
            EXPECT_TRUE(c.Showing());
        });
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"), 0);
    EXPECT_DOUBLE_EQ(Conta("SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9011"), 100);
}

// The kind's account is checked without a message at the show: a valid one
// is locked when the kind does not let it change; an inactive one, or one of
// another company, ends the show there, with "Conta" and its lookup open.
TEST_F(LiquidacaoCheque, TheKindsAccountIsLockedOnlyWhenItIsValid) {
    Exec("UPDATE KORVA_FIN.TIPO_BAIXA SET PERMITE_ALTERAR_CONTA = 0 WHERE CODIGO_TIPO_BAIXA = 7");
    struct Caso {
        int conta;
        const char* numero;
        bool travada;
        const char* nome;
    } casos[] = {{11, "12345", true, "CONTA MOVIMENTO"}, {12, "99999", false, "-"}, {13, "55555", false, "-"}};
    Mostra([&](Tela& f) {
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.numero);
            // The type's account is changed between two receipts of the same screen, so it has to
            // be read at each show. The receipts are cancelled, and 9011 stays available for all
            // three cases.
            Exec("UPDATE KORVA_FIN.TIPO_BAIXA SET SEQUENCIAL_CONTA_CORRENTE = " + std::to_string(c.conta) +
                 " WHERE CODIGO_TIPO_BAIXA = 7");
            ui().ClearLog();
            RecebeCheque(f, {9011}, [&](Cheque& ch) {
                EXPECT_EQ(ch.Edit3->Text(), c.numero);
                EXPECT_EQ(ch.Edit3->ReadOnly, c.travada);
                EXPECT_EQ(ch.b_conta->Enabled(), !c.travada);
                EXPECT_EQ(ch.Label_NomeConta->Caption(), c.nome);
                // The check at the show must be silent, so the log is expected empty after it was
                // cleared before the receipt. An invalid account shows by the dash in its name and
                // by the box staying open.
                EXPECT_TRUE(ui().Texts().empty()) << ui().Texts()[0];
            });
        }
    });
}

TEST_F(LiquidacaoCheque, AnEarlierChequeIsNotListedAndCancelaRemovesTheOperation) {
    Mostra([&](Tela& f) {
        RecebeCheque(f, {9011}, [&](Cheque& c) {
            Adiciona(c, [&](ChequeDetalhe& d) { Preenche(d, "100"); });
            ui().Click(c.B_OK);
            EXPECT_FALSE(c.Showing());
        });
        RecebeCheque(f, {9012}, [&](Cheque& c) {
            EXPECT_TRUE(f.Q_Cheque_Pre->IsEmpty()) << "the first write-off's cheque is not this one's";
            // Two cheques pay one title: the second is not proposed with the sum.
            Adiciona(c, [&](ChequeDetalhe& d) { Preenche(d, "30"); });
            EXPECT_TRUE(c.b_adiciona_cheque->Enabled());
            Adiciona(c, [&](ChequeDetalhe& d) {
                EXPECT_TRUE(Campo(f.Q_Cheque_Pre, "VALOR") == 0 || f.Q_Cheque_Pre->FieldByName("VALOR").IsNull());
                Preenche(d, "20");
            });
            EXPECT_EQ(c.Label_TotalCheque->Caption(), "50,00");
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE"), 3) << "each cheque is stored as it is saved";
            ui().Click(c.B_Cancela);
            EXPECT_FALSE(c.Showing());
        });
        EXPECT_TRUE(NaLista(f, 9012));
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE"), 1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE"), 1);
}

// In return mode both "Exclui" of the cheque receipt, the receipt's and the
// cheque's, delete inside the open transaction and leave it open.
TEST_F(LiquidacaoCheque, InReturnModeBothExcluiCommitNothing) {
    erp.Database().StartTransaction();
    Devolucao(false, [&](Tela& t) {
        ASSERT_NO_FATAL_FAILURE(AVistaDe9001(t));
        // The titles are already listed by the customer search, so they are only picked. The total
        // starts at 150; deleting the row of 9012 leaves 100, and the cheque added afterwards has
        // that value.
        for (int k : {9011, 9012}) {
            ASSERT_TRUE(t.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(k), {}));
            t.DBGrid3->SelectedRows.SetCurrentRowSelected(true);
        }
        Tipo(t, 7);
        ui().OnModal<Cheque>("TF_Recebimento_Titulo_Cheque", [&](Cheque& c) {
            ASSERT_TRUE(t.Q_Recebimento_Titulo->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9012), {}));
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            ui().Click(c.b_exclui);
            EXPECT_EQ(c.Label_Total->Caption(), "100,00");
            EXPECT_TRUE(erp.Database().InTransaction()) << "the receipt's delete committed";
            EXPECT_EQ(Faturas(9001), 1);
            Adiciona(c, [&](ChequeDetalhe& d) { Preenche(d, "100"); });
            ASSERT_EQ(t.Q_Cheque_Pre->RecordCount(), 1);
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            // The cheque was stored when it was saved, so its delete really reaches the table. The
            // list, the total and the table are checked while the receipt is still open, together
            // with the transaction, which must not have ended.
            ui().Click(c.b_exclui_cheque);
            EXPECT_TRUE(t.Q_Cheque_Pre->IsEmpty());
            EXPECT_EQ(c.Label_TotalCheque->Caption(), "0,00");
            EXPECT_TRUE(erp.Database().InTransaction()) << "the cheque's delete committed";
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE"), 0);
            ui().Click(c.B_Cancela);
        });
        ui().Click(t.b_baixar);
    });
    ASSERT_TRUE(erp.Database().InTransaction()) << "the wizard's transaction is still open";
    EXPECT_EQ(Faturas(9001), 1);
    erp.Database().Rollback();
}

// In return mode the cheque receipt works inside the wizard's transaction:
// the cheque saved through "Adiciona" and OK's receipt rows join the step's
// earlier settlement, all left for the wizard, whose rollback takes them
// all. A save the database refuses undoes only itself: the form stays open
// on the cheque, and saving again stores it once.
TEST_F(LiquidacaoCheque, InReturnModeTheChequesSaveAndOkCommitNothing) {
    erp.Database().StartTransaction();
    Devolucao(false, [&](Tela& t) {
        ASSERT_NO_FATAL_FAILURE(AVistaDe9001(t));
        RecebeCheque(t, {9011}, [&](Cheque& c) {
            Adiciona(c, [&](ChequeDetalhe& d) {
                Preenche(d, "100");
                // Created after the form was filled, so the first save meets it. Once it is
                // dropped the form is still open, and Adiciona makes the second save when this
                // action returns. One cheque in the list shows that the refused attempt left
                // nothing behind.
                erp.Script("CREATE OR REPLACE TRIGGER KORVA_FIN.TRG_TESTE_FALHA\nBEFORE INSERT ON KORVA_FIN.CHEQUE_PRE "
                           "FOR EACH ROW\nBEGIN\n  RAISE_APPLICATION_ERROR(-20001, 'cheque recusado');\nEND;\n/\n");
                ui().ClearLog();
                ui().Click(d.B_Grava);
                EXPECT_TRUE(ui().Shown("cheque recusado"));
                EXPECT_TRUE(d.Showing());
                EXPECT_TRUE(erp.Database().InTransaction()) << "the refused save ended the wizard's transaction";
                EXPECT_EQ(Faturas(9001), 1) << "the earlier settlement stays";
                Exec("DROP TRIGGER KORVA_FIN.TRG_TESTE_FALHA");
            });
            ASSERT_EQ(t.Q_Cheque_Pre->RecordCount(), 1);
            EXPECT_TRUE(erp.Database().InTransaction()) << "the cheque's save committed";
            ui().Click(c.B_OK);
            EXPECT_FALSE(c.Showing());
        });
        EXPECT_FALSE(NaLista(t, 9011));
    });
    ASSERT_TRUE(erp.Database().InTransaction()) << "OK committed the wizard's transaction";
    // The same four counts are used twice: 1 each while the transaction is open, 0 each after the
    // rollback. If any step had committed, its row would outlast the rollback and be named in the
    // failure.
    const char* contagens[] = {"SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE",
                               "SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE",
                               "SELECT COUNT(*) FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE",
                               "SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 9001"};
    for (const char* sql : contagens) EXPECT_EQ(Conta(sql), 1) << sql;
    erp.Database().Rollback();
    for (const char* sql : contagens) EXPECT_EQ(Conta(sql), 0) << "committed: " << sql;
}

// Cancela in return mode undoes only what the dialog did since its show:
// the cheque it saved goes, the step's earlier settlement stays in the
// wizard's open transaction.
TEST_F(LiquidacaoCheque, InReturnModeCancelaKeepsTheStepsEarlierSettlement) {
    erp.Database().StartTransaction();
    Devolucao(false, [&](Tela& t) {
        ASSERT_NO_FATAL_FAILURE(AVistaDe9001(t));
        RecebeCheque(t, {9011}, [&](Cheque& c) {
            // The cheque is in the table before the cancellation, which the count of 1 confirms;
            // otherwise its absence later would prove nothing. What must remain is the cash
            // settlement made before the receipt was opened.
            Adiciona(c, [&](ChequeDetalhe& d) { Preenche(d, "100"); });
            ASSERT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE"), 1);
            ui().Click(c.B_Cancela);
            EXPECT_FALSE(c.Showing());
            EXPECT_TRUE(t.Q_Cheque_Pre->IsEmpty());
        });
        EXPECT_TRUE(NaLista(t, 9011));
    });
    ASSERT_TRUE(erp.Database().InTransaction()) << "the wizard's transaction is still open";
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE"), 0);
    EXPECT_EQ(Faturas(9001), 1);
    erp.Database().Rollback();
}

TEST_F(LiquidacaoCheque, TheChequeFieldsRefuseWhatCannotBeRight) {
    Exec("INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, NOME, SEQUENCIAL_AGENCIA, "
         "CODIGO_EMPRESA, ATIVA) VALUES (15, '44444', 'SEM TIPO', 1, 1, 'S')");
    Mostra([&](Tela& f) {
        RecebeCheque(f, {9011}, [&](Cheque& c) {
            // An account no row has: no cheque starts.
            c.Edit3->SetText("00000");
            ui().ClearLog();
            ui().Click(c.b_adiciona_cheque);
            EXPECT_TRUE(ui().Shown("Número de Conta Corrente Inválido !"));
            EXPECT_TRUE(f.Q_Cheque_Pre->IsEmpty());
            c.Edit3->SetText("12345");
            Adiciona(c, [&](ChequeDetalhe& d) {
                ui().ClearLog();
                // Yesterday is refused when the box is left, today is accepted and copied to the
                // due date. The box is emptied before the second date is typed, since the refused
                // one still stands in it.
                ui().Type(d.DBEdit_VencimentoOriginal, rtl::FormatDateTime("dd/mm/yyyy", Hoje() - 1));
                ui().Focus(d.DBEdit_Valor);
                EXPECT_TRUE(ui().Shown("Data de vencimento não pode ser menor que a data atual!"));
                d.DBEdit_VencimentoOriginal->SetText("");
                ui().Type(d.DBEdit_VencimentoOriginal, rtl::FormatDateTime("dd/mm/yyyy", Hoje()));
                ui().ClearLog();
                ui().Focus(d.DBEdit_Valor);
                EXPECT_TRUE(ui().Texts().empty()) << "today is accepted";
                EXPECT_EQ(f.Q_Cheque_Pre->FieldByName("VENCIMENTO").AsDateTime(), Hoje());
                // Without a reader the line cannot be typed.
                EXPECT_TRUE(d.DBEdit_CodigoBarra->ReadOnly);
                EXPECT_FALSE(d.b_codigo_barra->Enabled());
                EXPECT_FALSE(d.b_configurar->Visible());
                ui().Type(d.DBEdit_Banco, "341");
                // An agency the bank does not have is no reason to refuse the cheque: it is saved
                // by Adiciona with an empty agency key. The count is made while the receipt is
                // open, as cancelling removes the cheque again.
                ui().Type(d.DBEdit_Agencia, "9999");
                ui().Focus(d.DBEdit_Valor);
            });
            ASSERT_EQ(f.Q_Cheque_Pre->RecordCount(), 1);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_AGENCIA IS NULL"), 1)
                << "an agency the bank does not have leaves the key empty";
        });
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_AGENCIA IS NULL"), 0)
        << "Cancela removed the cheque";
}

// The original due date typed last, its field never left ("&Grava" takes no
// focus): the save refuses a past date with the field's own message, once,
// and keeps the form; a date from today on becomes the due date, as leaving
// the field makes it, instead of a cheque stored without one.
TEST_F(LiquidacaoCheque, AnOriginalDueDateTypedWithoutLeavingItsFieldIsCheckedAndCopiedBySaving) {
    Mostra([&](Tela& f) {
        RecebeCheque(f, {9011}, [&](Cheque& c) {
            Adiciona(c, [&](ChequeDetalhe& d) {
                ui().Type(d.DBEdit_Banco, "341");
                ui().Type(d.DBEdit_Agencia, "0001");
                ui().Type(d.DBEdit_Conta, "778899");
                ui().Type(d.DBEdit_Cheque, "000123");
                ui().Type(d.DBEdit_VencimentoOriginal, rtl::FormatDateTime("dd/mm/yyyy", Hoje() - 1));
                ui().ClearLog();
                ui().Click(d.B_Grava);
                // Exactly one message is expected, so the check must not run both for the button
                // and for a later exit of the box. No cheque may be stored at this point; the date
                // is then replaced and the same button saves it.
                EXPECT_EQ(ui().Texts(), std::vector<std::string>{"Data de vencimento não pode ser menor que a data atual!"});
                ASSERT_TRUE(d.Showing());
                EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE"), 0);
                d.DBEdit_VencimentoOriginal->SetText("");
                ui().Type(d.DBEdit_VencimentoOriginal, rtl::FormatDateTime("dd/mm/yyyy", Hoje() + 45));
                ui().ClearLog();
                ui().Click(d.B_Grava);
                EXPECT_TRUE(ui().Texts().empty());
                EXPECT_FALSE(d.Showing());
            });
            EXPECT_EQ(f.Q_Cheque_Pre->FieldByName("VENCIMENTO").AsDateTime(), Hoje() + 45);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CHEQUE_PRE WHERE VENCIMENTO = VENCIMENTO_ORIGINAL"), 1);
        });
    });
}

}  // namespace

namespace {

// The station's reader settings as the port takes them, and the CMC-7 split.
TEST_F(LiquidacaoCheque, TheReaderSettingsTableAndTheCmc7Split) {
    // The first case has no row at all and gives the defaults: COM2, 2400 bauds, seven data bits,
    // one stop bit, no parity, no flow control. The third has a rate, a data length and a flow
    // control that are not known, which fall back to the same defaults, while its parity is still
    // taken.
    struct Caso {
        const char* valores;  // PORTA, BITS_SEGUNDOS, BITS_DADOS, BITS_PARADA, PARIDADE, CONTROLE_FLUXO
        const char* porta;
        cport::TBaudRate bauds;
        cport::TDataBits dados;
        cport::TStopBits parada;
        cport::TParityBits paridade;
        cport::TFlowControl fluxo;
    };
    const Caso casos[] = {
        {nullptr, "COM2", cport::br2400, cport::dbSeven, cport::sbOneStopBit, cport::prNone, cport::fcNone},
        {"'COM5', 9600, 8, 2, 'Par', 'Hardware'", "COM5", cport::br9600, cport::dbEight, cport::sbTwoStopBits,
         cport::prEven, cport::fcHardware},
        {"'COM3', 1234, 9, 3, 'Ímpar', 'Outro'", "COM3", cport::br2400, cport::dbSeven, cport::sbTwoStopBits,
         cport::prOdd, cport::fcNone},
        {"NULL, 38400, 5, 1.5, 'Marca', 'Software'", "COM2", cport::br38400, cport::dbFive, cport::sbOne5StopBits,
         cport::prMark, cport::fcSoftware},
        {"'COM1', 19200, 6, 1, 'Espaço', 'Nenhum'", "COM1", cport::br19200, cport::dbSix, cport::sbOneStopBit,
         cport::prSpace, cport::fcNone},
    };
    for (const Caso& c : casos) {
        Exec("DELETE FROM KORVA_PCP.PARAMETRO_BALANCA");
        if (c.valores)
            Exec(std::string("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
                             "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, "
                             "CONTROLE_FLUXO_LEITOR) VALUES (1, 'X', 'S', ") + c.valores + ")");
        db::TQuery q(nullptr);
        q.SetDatabaseName("Data_Base");
        q.SQL().SetText("SELECT * FROM KORVA_PCP.PARAMETRO_BALANCA");
        q.Open();
        cport::TComPort p(nullptr);
        // The port starts with settings that none of the cases expects, so a setting the function
        // failed to write would be noticed. The DTR line is enabled for the same reason and must
        // be off again unless hardware flow control is chosen.
        p.Port = "COM7";
        p.BaudRate = cport::br115200;
        p.FlowControl.ControlDTR = cport::dtrEnable;
        ConfiguraPortaLeitor(p, &q);
        const std::string caso = c.valores ? c.valores : "(no row)";
        EXPECT_EQ(p.Port, c.porta) << caso;
        EXPECT_EQ(p.BaudRate, c.bauds) << caso;
        EXPECT_EQ(p.DataBits, c.dados) << caso;
        EXPECT_EQ(p.StopBits, c.parada) << caso;
        EXPECT_EQ(p.Parity.Bits, c.paridade) << caso;
        EXPECT_EQ(p.FlowControl.FlowControl(), c.fluxo) << caso;
        if (c.fluxo != cport::fcHardware) {
            EXPECT_EQ(p.FlowControl.ControlDTR, cport::dtrDisable) << caso;
            EXPECT_EQ(p.FlowControl.ControlRTS, cport::rtsDisable) << caso;
        }
    }
    TCMC7 p;
    ASSERT_TRUE(SeparaCMC7("341000140181234565000006543210", p));
    EXPECT_EQ(p.Banco, "341");
    EXPECT_EQ(p.Agencia, "0001");
    EXPECT_EQ(p.Cheque, "123456");
    EXPECT_EQ(p.Conta, "654321");
    EXPECT_EQ(p.Linha, "341000140181234565000006543210");
    EXPECT_FALSE(SeparaCMC7("34100014018123456500000654321", p));
    EXPECT_FALSE(SeparaCMC7("3410001401812345650000065432100", p));
}

// The reader on a pseudo-terminal: what the device sends arrives framed by
// STX "<" and ":" ETX, as the CMC-7 line with its markers.
class LeitorCheque : public LiquidacaoCheque {
protected:
    void SetUp() override {
        // The pseudo-terminal takes the place of the serial device: the test writes to the master
        // side, and the form opens the other side by its name. Only the name is kept here; a
        // station row that uses it is written by Estacao, so a test may also go without one.
        LiquidacaoCheque::SetUp();
        char nome[128] = {0};
        ASSERT_EQ(::openpty(&master, &slave, nome, nullptr, nullptr), 0);
        Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_LEITOR_CHEQUE = 1");
        estacao = rtl::UpperCase(U_KORVA::RetornaNomeMaquina());
        empresa = int(rtl::VarToStr(U_KORVA::RetornaEmpresa()).empty() ? 1 : U_KORVA::RetornaEmpresa().AsInteger());
        porta = nome;
    }
    void TearDown() override {
        ::close(master);
        ::close(slave);
        LiquidacaoCheque::TearDown();
    }
    // Writes the reader's settings for the machine the test runs on, under the name and company
    // the program itself would look up. The tests use type S for a reader on the serial port and L
    // for one that types like a keyboard.
    void Estacao(const std::string& tipo, const std::string& portaLeitor) {
        Exec("INSERT INTO KORVA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR, PORTA_LEITOR, "
             "BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR, PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR) "
             "VALUES (" + std::to_string(empresa) + ", '" + estacao + "', '" + tipo + "', '" + portaLeitor +
             "', 9600, 8, 1, 'Nenhum', 'Nenhum')");
    }
    void Envia(const std::string& s) {
        // After the write a short pause lets the data arrive at the port, and the messages are
        // then processed so that the form's handler runs. Without both steps the checks after the
        // call would look at the fields too early.
        ASSERT_EQ(::write(master, s.data(), s.size()), ssize_t(s.size()));
        ::usleep(20000);
        vcl::Application->ProcessMessages();
    }
    // The form of a new cheque of title 9011; `acao` acts on it.
    void NovoCheque(const std::function<void(Tela&, ChequeDetalhe&)>& acao) {
        // Opens the screen, the cheque receipt and the form inside one another. The form is left
        // without saving, with the question about changes answered by no, so nothing of the
        // reading is stored and the receipt is cancelled on the way out.
        Mostra([&](Tela& f) {
            RecebeCheque(f, {9011}, [&](Cheque& c) {
                Adiciona(c, [&](ChequeDetalhe& d) {
                    acao(f, d);
                    ui().AnswerTo("Dados alterados", vcl::mrNo);
                    if (d.Showing()) ui().Click(d.B_Sair);
                });
            });
        });
    }
    int master = -1, slave = -1, empresa = 1;
    std::string estacao, porta;
};

// The line without its markers: 30 digits, in the form the cheque stores it. The two constants
// must be kept in step, since the tests send the second and expect the first.
const char* const kLinha = "341000140181234565000006543210";
// The frame is the start character with one "<" and a ":" with the end character; what is left
// between them is the line with its own markers. Without the markers the parts have 8, 10 and 12
// digits, which together are the 30 of the line above.
const std::string kLido = std::string("\x02") + "<<34100014<0181234565>000006543210:" + ":\x03";

TEST_F(LeitorCheque, ALineFromTheSerialReaderFillsTheChequeAndABrokenOneIsReported) {
    Estacao("S", porta);
    NovoCheque([&](Tela& f, ChequeDetalhe& d) {
        ASSERT_TRUE(d.ComPort1->Connected());
        EXPECT_EQ(d.ComPort1->BaudRate, cport::br9600);
        EXPECT_EQ(d.ComLed1->Hint, "Leitor Ativado");
        EXPECT_TRUE(d.b_configurar->Visible());
        for (vcl::TDBEdit* e : {d.DBEdit_Banco, d.DBEdit_Agencia, d.DBEdit_Conta, d.DBEdit_Cheque})
            EXPECT_TRUE(e->ReadOnly) << e->Name();
        EXPECT_TRUE(d.DBEdit_CodigoBarra->ReadOnly);
        EXPECT_TRUE(d.b_codigo_barra->Enabled());
        // The text in front of the frame is noise and must be skipped. The complete line then
        // fills bank, agency, cheque and account, and the bank's name is looked up as if the code
        // had been typed.
        Envia("ruido" + kLido);
        db::TQuery& c = *f.Q_Cheque_Pre;
        EXPECT_EQ(c.FieldByName("CODIGO_BANCO").AsString(), "341");
        EXPECT_EQ(c.FieldByName("BANCO").AsString(), "BANCO ITAU");
        EXPECT_EQ(c.FieldByName("CODIGO_AGENCIA").AsString(), "0001");
        EXPECT_EQ(c.FieldByName("NUMERO_CHEQUE").AsString(), "123456");
        EXPECT_EQ(c.FieldByName("NUMERO_CONTA").AsString(), "654321");
        EXPECT_EQ(c.FieldByName("CODIGO_BARRA").AsString(), kLinha);
        ui().ClearLog();
        // Framed correctly but far too short to be a cheque line. It is reported, and the number
        // read before must still be there, so the line is examined as a whole before the fields
        // are touched.
        Envia(std::string("\x02") + "<<3410001<0181:" + ":\x03");
        EXPECT_TRUE(ui().Shown("Erro na leitura do cheque!"));
        EXPECT_EQ(c.FieldByName("NUMERO_CHEQUE").AsString(), "123456") << "a broken line fills nothing";
        // Typing still works.
        ui().Click(d.b_codigo_barra);
        EXPECT_FALSE(d.DBEdit_CodigoBarra->ReadOnly);
    });
}

TEST_F(LeitorCheque, WithoutAStationRowOrWithAPortThatFailsTheClerkStillEntersTheCheque) {
    // The reader is in use, but this station has no settings: no port is opened, the fields are
    // locked, and the button beside the bar code remains the way to enter the line.
    NovoCheque([&](Tela&, ChequeDetalhe& d) {
        EXPECT_FALSE(d.ComPort1->Connected());
        EXPECT_TRUE(d.DBEdit_Banco->ReadOnly);
        EXPECT_TRUE(d.DBEdit_CodigoBarra->ReadOnly);
        EXPECT_TRUE(d.b_codigo_barra->Enabled());
        EXPECT_EQ(d.ComLed1->Hint, "Leitor Desativado");
    });
    // A name that is no serial port makes the opening fail. After the message the bar code box is
    // open at once, with its button off, so the clerk can go on without the reader.
    Estacao("S", "LPT1");
    ui().ClearLog();
    NovoCheque([&](Tela&, ChequeDetalhe& d) {
        EXPECT_TRUE(ui().Shown("Problemas ao abrir conexão com o leitor de CodBar!"));
        EXPECT_FALSE(d.ComPort1->Connected());
        EXPECT_FALSE(d.DBEdit_CodigoBarra->ReadOnly);
        EXPECT_FALSE(d.b_codigo_barra->Enabled());
    });
}

TEST_F(LeitorCheque, ATypingReaderWritesIntoTheBarCodeWhichMustHoldThirtyCharacters) {
    Estacao("L", "");
    NovoCheque([&](Tela& f, ChequeDetalhe& d) {
        EXPECT_FALSE(d.ComPort1->Connected());
        EXPECT_FALSE(d.DBEdit_CodigoBarra->ReadOnly);
        EXPECT_FALSE(d.b_codigo_barra->Enabled());
        // One character short of the thirty, typed as such a reader would, and refused when the
        // box is left. The second text has the markers between the digits; they are removed before
        // the length is judged, so its thirty digits pass and are stored without markers.
        ui().Type(d.DBEdit_CodigoBarra, std::string(kLinha).substr(0, 29));
        ui().ClearLog();
        ui().Focus(d.DBEdit_Portador);
        EXPECT_TRUE(ui().Shown("Quantidade de caracteres inválida para o código de barras !"));
        d.DBEdit_CodigoBarra->SetText("");
        ui().Type(d.DBEdit_CodigoBarra, "<34100014<0181234565>000006543210:");
        ui().ClearLog();
        ui().Focus(d.DBEdit_Portador);
        EXPECT_TRUE(ui().Texts().empty());
        EXPECT_EQ(f.Q_Cheque_Pre->FieldByName("NUMERO_CONTA").AsString(), "654321");
        EXPECT_EQ(f.Q_Cheque_Pre->FieldByName("CODIGO_BARRA").AsString(), kLinha);
    });
}

}  // namespace

namespace {

// The cashier's station of the demo, whose reader types the CMC-7 line.
TEST_F(LiquidacaoDemo, ATitleIsSettledByOnePreDatedChequeOfTheProposedSum) {
    ::setenv("ClientName", "CAIXA-DEMO", 1);
    const rtl::TDateTime hoje = rtl::DateOf(testsupport::FixedNow());
    // The action is only prepared here; the amounts, keys and type numbers in it come from the
    // demonstration data. The title is worth 480, which the first cheque proposes as its value, so
    // the clerk needs to give just the line and the due date.
    ui().OnModal<Tela>("TF_Recebimento_Titulo", [&](Tela& f) {
        ui().Type(f.Edit1, "9962001");
        ui().Focus(f.Edit3);
        ui().Type(f.Edit3, "994");
        ui().Focus(f.DBGrid3);
        ui().OnModal<Cheque>("TF_Recebimento_Titulo_Cheque", [&](Cheque& c) {
            EXPECT_EQ(c.Label_Total->Caption(), "480,00");
            EXPECT_EQ(c.Edit3->Text(), "99201");
            ui().OnModal<ChequeDetalhe>("TF_Recebimento_Titulo_Cheque_Detalhe", [&](ChequeDetalhe& d) {
                EXPECT_DOUBLE_EQ(f.Q_Cheque_Pre->FieldByName("VALOR").AsFloat(), 480);
                EXPECT_FALSE(d.DBEdit_CodigoBarra->ReadOnly);
                ui().Type(d.DBEdit_CodigoBarra, "<34100014<0181234565>000006543210:");
                // Leaving the bar code box is what takes the line apart, and the cheque number is
                // checked before the due date is typed. The form is then saved with the proposed
                // value unchanged.
                ui().Focus(d.DBEdit_VencimentoOriginal);
                EXPECT_EQ(f.Q_Cheque_Pre->FieldByName("NUMERO_CHEQUE").AsString(), "123456");
                ui().Type(d.DBEdit_VencimentoOriginal, rtl::FormatDateTime("dd/mm/yyyy", hoje + 30));
                ui().Focus(d.DBEdit_Valor);
                ui().Click(d.B_Grava);
            });
            ui().Click(c.b_adiciona_cheque);
            ui().ClearLog();
            ui().Click(c.B_OK);
            EXPECT_FALSE(c.Showing()) << (ui().Texts().empty() ? "" : ui().Texts()[0]);
            if (c.Showing()) ui().Click(c.B_Cancela);
        });
        ui().Click(f.b_baixar);
        EXPECT_FALSE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9962001), {}));
        ui().SelectPage(f.PageControl1, f.TabLiquidados);
        f.DataInicialBaixa->SetDate(hoje);
        f.DataFinalBaixa->SetDate(hoje);
        ui().Click(f.SpeedButton1);
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("P R E"), {}));
        EXPECT_EQ(f.Q_Baixa->FieldByName("DOCUMENTO").AsString(), "123456");
        EXPECT_DOUBLE_EQ(f.Q_Baixa->FieldByName("VALOR").AsFloat(), 480);
        ASSERT_TRUE(f.Q_Recebimento_Titulo_Cheque->Active());
        EXPECT_EQ(f.Q_Recebimento_Titulo_Cheque->FieldByName("NUMERO_TITULO").AsString(), "LIQ-5");
        ui().Click(f.B_Sair);
    });
    // All the actions above run inside this call. The station name set at the start is removed
    // only after it has returned, because the forms opened on the way look up the settings of that
    // station.
    U_Recebimento_Titulo::LiquidacaoTitulos();
    ::unsetenv("ClientName");
}

}  // namespace

namespace {

// Stored settlements made through the screen, then changed and cancelled
// on the settled tab.
class LiquidacaoCancelamento : public LiquidacaoCheque {
protected:
    void Liquidados(Tela& f) {
        // Opens the settled tab and lists the settlements of today. The cursor is left wherever
        // the search puts it, so callers locate the line they want before they use a button.
        // Calling it again reads the list anew.
        ui().SelectPage(f.PageControl1, f.TabLiquidados);
        f.DataInicialBaixa->SetDate(Hoje());
        f.DataFinalBaixa->SetDate(Hoje());
        ui().Click(f.SpeedButton1);
    }
    void Pendentes(Tela& f) { ui().SelectPage(f.PageControl1, f.TabPendentes); }
    // The title settled in cash with the values as proposed, or for the
    // gross value `parte` only.
    void DiretoDe(Tela& f, int titulo, const char* parte = nullptr) {
        Chave(f, titulo);
        // The title is brought in by key and settled under the cursor. When a part is given, the
        // gross box is emptied, filled and left, so that the net follows it; for 9011 with 40 the
        // title then stays open for 60.
        ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(titulo), {}));
        Tipo(f, 1);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            if (parte) {
                d.DBEdit1->SetText("");
                ui().Type(d.DBEdit1, parte);
                ui().Focus(d.DBEdit6);
            }
            ui().Click(d.B_Grava);
        });
        ui().Click(f.b_baixar);
    }
    void BancoDe(Tela& f, std::initializer_list<int> titulos) {
        Recebe(f, titulos, [&](Banco& b) { ui().Click(b.B_OK); });
    }
    void ChequeDe(Tela& f, int titulo, const char* valor) {
        RecebeCheque(f, {titulo}, [&](Cheque& c) {
            Adiciona(c, [&](ChequeDetalhe& d) { Preenche(d, valor); });
            ui().Click(c.B_OK);
        });
    }
    // Counts all rows of a table of the finance schema. For RECEBIMENTO_FATURA that includes the
    // seeded settlement of 9004, so an otherwise empty table gives 1 and not 0.
    double Titulos(const char* tabela) { return Conta(std::string("SELECT COUNT(*) FROM KORVA_FIN.") + tabela); }
};

TEST_F(LiquidacaoCancelamento, ModificaWritesOnlyTheFourAccountsOfEachKind) {
    Mostra([&](Tela& f) {
        DiretoDe(f, 9001);
        BancoDe(f, {9002});
        ChequeDe(f, 9011, "100");
        // Another clerk changes the accounts: the titles stay settled by the first.
        erp.SetUser("BETO");
        Liquidados(f);
        for (const char* especie : {"T I T", "5", "P R E"}) {
            ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant(especie), {})) << especie;
            ASSERT_TRUE(f.B_Modifica->Enabled()) << especie;
            ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
                // Locked and grey whatever the parameters and the mode open.
                for (vcl::TRadioButton* modo : {d.RB_Liquido, d.RB_Bruto}) {
                    for (vcl::TDBEdit* e : {d.DBEdit1, d.DBEdit6, d.DBEdit7, d.DBEdit8, d.DBEdit9, d.DBEdit10}) {
                        EXPECT_TRUE(e->ReadOnly) << especie << " " << e->Name();
                        EXPECT_EQ(e->Color, vcl::clBtnFace) << especie << " " << e->Name();
                    }
                    ui().Click(modo);
                }
                ui().Type(d.DBEdit12, "3102");
                ui().Type(d.DBEdit13, "4101");
                ui().Focus(d.DBEdit11);
                // A remark may be typed but is not to be written: changing a settlement covers the
                // four accounts and nothing else. The stored remark is compared with this text at
                // the end.
                ui().Type(d.DBMemo1, "NAO GRAVA");
                ui().Click(d.B_Grava);
            });
            ui().Click(f.B_Modifica);
        }
    });
    const char* tabelas[] = {"RECEBIMENTO_FATURA", "RECEBIMENTO_TITULO", "RECEBIMENTO_TITULO_CHEQUE"};
    const double liquido[] = {107, 177, 100};
    for (int i = 0; i < 3; ++i) {
        // The settlement of 9004 is left out, so one row remains in each table. The new accounts
        // are there as keys 502 and 503, while net value and date are those of the original
        // write-off.
        auto r = Rows(std::string("SELECT CONTA_ACRESCIMO2, CONTA_DESCONTO1, VALOR_LIQUIDO, DATA FROM KORVA_FIN.") + tabelas[i] +
                      " WHERE SEQUENCIAL_TITULO_RECEBER <> 9004");
        ASSERT_EQ(r.size(), 1u) << tabelas[i];
        EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 502) << tabelas[i];
        EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 503) << tabelas[i];
        EXPECT_DOUBLE_EQ(r[0][2].AsFloat(), liquido[i]) << tabelas[i];
        EXPECT_EQ(r[0][3].AsDateTime(), Hoje()) << tabelas[i];
    }
    EXPECT_NE(rtl::VarToStr(Scalar("SELECT OBSERVACAO FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 9001")),
              "NAO GRAVA");
    // The user who settled the titles was KORVA, and the accounts were changed by BETO. The title
    // must still name the first, even though its settlement row was updated after.
    erp.SetUser("KORVA");
    for (int titulo : {9001, 9002, 9011})
        EXPECT_EQ(rtl::VarToStr(Scalar("SELECT USUARIO_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                                       std::to_string(titulo))),
                  "KORVA")
            << titulo;
}

// In return mode "&Modifica" writes the changed accounts into the stored
// settlement inside the wizard's transaction and commits nothing.
TEST_F(LiquidacaoCancelamento, InReturnModeModificaWritesTheAccountsInsideTheWizardsTransaction) {
    const char* conta = "SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO "
                        "WHERE SEQUENCIAL_TITULO_RECEBER = 9002 AND CONTA_ACRESCIMO2 = 502";
    erp.Database().StartTransaction();
    Devolucao(false, [&](Tela& f) {
        BancoDe(f, {9002});
        Liquidados(f);
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("5"), {}));
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            ui().Type(d.DBEdit12, "3102");
            ui().Focus(d.DBEdit11);
            ui().Click(d.B_Grava);
            EXPECT_EQ(d.Tag, 1);
        });
        ui().Click(f.B_Modifica);
        // The dialog leaves its change in the query's cache, and the button writes it out. Nothing
        // may be pending afterwards, otherwise the new account would exist on the screen only; the
        // count read before the rollback confirms the stored row.
        EXPECT_FALSE(f.Q_Recebimento_Titulo->UpdatesPending());
    });
    ASSERT_TRUE(erp.Database().InTransaction()) << "the wizard's transaction is still open";
    const double gravada = Conta(conta);
    erp.Database().Rollback();
    EXPECT_EQ(gravada, 1) << "the changed account reached the settlement";
    EXPECT_EQ(Titulos("RECEBIMENTO_TITULO"), 0) << "nothing committed";
}

TEST_F(LiquidacaoCancelamento, TakingTitlesOutOfAMovementReopensThemAndFollowsTheTotal) {
    auto estado = [&](int titulo) {
        return Rows("SELECT VALOR_RECEBIDO, CODIGO_TIPO_BAIXA, DATA_BAIXA, USUARIO_BAIXA FROM KORVA_FIN.TITULO_RECEBER "
                    "WHERE SEQUENCIAL_TITULO_RECEBER = " + std::to_string(titulo));
    };
    // The movement starts at 107 + 177 + 40 = 324. Taking out 9002 leaves 147, taking out 9011
    // leaves 107, and the last title takes the movement itself away. The order matters to these
    // figures.
    Mostra([&](Tela& f) {
        // 60 of 9011 paid at the counter, its other 40 in the movement.
        Chave(f, 9011);
        ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9011), {}));
        Tipo(f, 1);
        ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
            ui().Type(d.DBEdit1, "60");
            ui().Focus(d.DBEdit7);
            ui().Click(d.B_Grava);
        });
        ui().Click(f.b_baixar);
        BancoDe(f, {9001, 9002, 9011});
        ASSERT_EQ(estado(9011)[0][0].AsFloat(), 100);
        Liquidados(f);
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("5"), {}));
        ASSERT_TRUE(f.B_Cancelar_Titulo->Enabled());
        ASSERT_TRUE(f.Q_Recebimento->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9002), {}));
        // The log is emptied and must stay empty: taking one title out of a movement asks nothing,
        // in contrast to cancelling a whole settlement, which has to be confirmed.
        ui().ClearLog();
        ui().Click(f.B_Cancelar_Titulo);
        EXPECT_TRUE(ui().Texts().empty()) << "no question";
        EXPECT_EQ(f.Q_Recebimento->RecordCount(), 2);
        EXPECT_DOUBLE_EQ(Conta("SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"), 147);
        auto t = estado(9002);
        EXPECT_DOUBLE_EQ(t[0][0].AsFloat(), 0);
        for (int c : {1, 2, 3}) EXPECT_TRUE(t[0][c].IsNull()) << c;
        // The counter payment stays on the title: 40 open again.
        ASSERT_TRUE(f.Q_Recebimento->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9011), {}));
        ui().Click(f.B_Cancelar_Titulo);
        EXPECT_DOUBLE_EQ(Conta("SELECT VALOR FROM KORVA_FIN.MOVIMENTO_BANCARIO"), 107);
        t = estado(9011);
        // The 60 paid in cash are a settlement of their own and stay. Date, type and user are
        // empty all the same, as the title is open again for 40 and those columns belong to a
        // closed title.
        EXPECT_DOUBLE_EQ(t[0][0].AsFloat(), 60);
        for (int c : {1, 2, 3}) EXPECT_TRUE(t[0][c].IsNull()) << c;
        EXPECT_EQ(Faturas(9011), 1);
        Pendentes(f);
        Chave(f, 9011);
        ASSERT_TRUE(NaLista(f, 9011));
        EXPECT_DOUBLE_EQ(Campo(f.Q_Titulo_Aberto, "VALOR_ABERTO"), 40);
        Liquidados(f);
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("5"), {}));
        ui().Click(f.B_Cancelar_Titulo);
        EXPECT_EQ(Titulos("MOVIMENTO_BANCARIO"), 0) << "the last title takes the movement with it";
        ASSERT_EQ(f.Q_Baixa->RecordCount(), 1) << "the settled list read again";
        EXPECT_EQ(f.Q_Baixa->FieldByName("ESPECIE").AsString(), "T I T");
        Pendentes(f);
        Chave(f, 9001);
        EXPECT_TRUE(NaLista(f, 9001));
    });
    EXPECT_EQ(Titulos("RECEBIMENTO_TITULO"), 0);
}

TEST_F(LiquidacaoCancelamento, CancelarRemovesTheWholeSettlementOfEachKindOnlyWhenConfirmed) {
    Mostra([&](Tela& f) {
        DiretoDe(f, 9001);
        // 9003 goes through the bank since type 1 may not settle it. The two titles share one
        // movement and make one line in the settled list, so three lines stand for four titles.
        BancoDe(f, {9002, 9003});
        ChequeDe(f, 9011, "100");
        Liquidados(f);
        ASSERT_EQ(f.Q_Baixa->RecordCount(), 3);
        // First the answer is no, and the list must be unchanged. After that each kind is
        // cancelled with yes; the answer is prepared again for each, as it serves one question.
        ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrNo);
        ui().Click(f.B_Cancelar);
        EXPECT_EQ(f.Q_Baixa->RecordCount(), 3);
        for (const char* especie : {"5", "P R E", "T I T"}) {
            ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant(especie), {})) << especie;
            ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrYes);
            ui().Click(f.B_Cancelar);
            EXPECT_FALSE(f.Q_Baixa->Locate("ESPECIE", Variant(especie), {})) << especie;
        }
        Pendentes(f);
        for (int t : {9001, 9002, 9003, 9011}) {
            Chave(f, t);
            EXPECT_TRUE(NaLista(f, t)) << t;
        }
    });
    // The cancellation has to remove the settlement rows and also what was made for them: the
    // movement, the cheque and the link between cheque and receipt. The direct settlements are
    // counted apart, because the one of 9004 is older and must remain.
    for (const char* t : {"RECEBIMENTO_TITULO", "MOVIMENTO_BANCARIO", "RECEBIMENTO_TITULO_CHEQUE",
                          "LINK_RECEBIMENTO_CHEQUE", "CHEQUE_PRE"})
        EXPECT_EQ(Titulos(t), 0) << t;
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 9004"), 1)
        << "the settlement of another day stays";
    EXPECT_EQ(Titulos("RECEBIMENTO_FATURA"), 1);
}

// A title paid by two cheques: cancelling one of them alone would leave
// the title settled by money that is gone, so it is refused and both
// cheques, their links and the receipt stay.
// Two cheques paying one receipt are one settlement: cancelling either
// cancels it whole and the title is open again, not left settled by the
// other cheque's 40 alone.
TEST_F(LiquidacaoCancelamento, CancellingOneOfTwoChequesPayingOneTitleCancelsTheWholeSettlement) {
    Mostra([&](Tela& f) {
        RecebeCheque(f, {9011}, [&](Cheque& c) {
            // 60 and 40 together pay the 100 of 9011, the second cheque falling due later. That
            // gives two cheques, two links and one receipt row, and the list shows a line for each
            // cheque.
            Adiciona(c, [&](ChequeDetalhe& d) { Preenche(d, "60"); });
            Adiciona(c, [&](ChequeDetalhe& d) { Preenche(d, "40", 60); });
            ui().Click(c.B_OK);
        });
        ASSERT_EQ(Titulos("CHEQUE_PRE"), 2);
        ASSERT_EQ(Titulos("LINK_RECEBIMENTO_CHEQUE"), 2);
        Liquidados(f);
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("P R E"), {}));
        ui().ClearLog();
        ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrYes);
        // Only one of the two lines is under the cursor, yet the whole settlement goes: no cheque,
        // link, receipt or cheque movement is left, and the title has nothing received and no
        // settlement date.
        ui().Click(f.B_Cancelar);
        EXPECT_FALSE(erp.Database().InTransaction());
        EXPECT_FALSE(f.Q_Baixa->Locate("ESPECIE", Variant("P R E"), {})) << "neither cheque still listed";
    });
    for (const char* t : {"CHEQUE_PRE", "LINK_RECEBIMENTO_CHEQUE", "RECEBIMENTO_TITULO_CHEQUE", "MOVIMENTO_CHEQUE_PRE"})
        EXPECT_EQ(Titulos(t), 0) << t;
    EXPECT_DOUBLE_EQ(
        Conta("SELECT NVL(VALOR_RECEBIDO, 0) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9011"), 0);
    EXPECT_TRUE(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9011 "
                      "AND DATA_BAIXA IS NULL") == 1);
}

TEST_F(LiquidacaoCancelamento, AFailingCancellationRollsBackAndReturnModeCommitsNothing) {
    Mostra([&](Tela& f) {
        ChequeDe(f, 9011, "100");
        BancoDe(f, {9002});
        Liquidados(f);
        erp.Script(R"(
CREATE OR REPLACE TRIGGER KORVA_FIN.TRG_TESTE_FALHA
BEFORE DELETE ON KORVA_FIN.CHEQUE_PRE FOR EACH ROW
BEGIN
  RAISE_APPLICATION_ERROR(-20001, 'cheque preso');
END;
/
)");
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("P R E"), {}));
        ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrYes);
        // The handler is called directly, so the exception reaches the test; through the scripted
        // click it would be shown as a message. The link and the receipt row must be back after
        // the rollback, and no transaction may remain.
        EXPECT_THROW(f.b_cancelarClick(f.B_Cancelar), rtl::Exception);
        EXPECT_FALSE(erp.Database().InTransaction());
        EXPECT_EQ(Titulos("LINK_RECEBIMENTO_CHEQUE"), 1) << "nothing of the cheque went";
        EXPECT_EQ(Titulos("RECEBIMENTO_TITULO_CHEQUE"), 1);
        // Turns the open screen into return mode by its flag and starts the transaction the wizard
        // would hold. The cancellation succeeds this time but must not commit, so the rollback
        // brings the movement back, as the last check shows.
        f.devolucao = true;
        erp.Database().StartTransaction();
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("5"), {}));
        ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrYes);
        ui().Click(f.B_Cancelar);
        EXPECT_TRUE(erp.Database().InTransaction()) << "the wizard's transaction decides";
        erp.Database().Rollback();
        f.devolucao = false;
    });
    EXPECT_EQ(Titulos("MOVIMENTO_BANCARIO"), 1);
}

// Both ways out of a bank movement delete its settlement rows before the
// movement the database refuses to drop here. Without a transaction of the
// caller the action's own is rolled back; in the wizard's transaction only
// the action is undone: the step's earlier settlement and the transaction stay.
TEST_F(LiquidacaoCancelamento, AFailingCancellationInTheWizardsTransactionUndoesOnlyItself) {
    const char* gatilho = R"(
CREATE OR REPLACE TRIGGER KORVA_FIN.TRG_TESTE_FALHA
BEFORE DELETE ON KORVA_FIN.MOVIMENTO_BANCARIO FOR EACH ROW
BEGIN
  RAISE_APPLICATION_ERROR(-20001, 'movimento preso');
END;
/
)";
    // Two actions that both end in deleting the movement: the whole cancellation, and taking out
    // the only title, which takes its movement with it. The handlers are called directly so that
    // the exception can be caught by falha.
    const std::pair<const char*, std::function<void(Tela&)>> acoes[] = {
        {"Cancelar",
         [&](Tela& f) {
             ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrYes);
             f.b_cancelarClick(f.B_Cancelar);
         }},
        {"Cancelar titulo",
         [&](Tela& f) {
             ASSERT_TRUE(f.Q_Recebimento->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9002), {}));
             f.SpeedButton2Click(f.B_Cancelar_Titulo);
         }},
    };
    // Builds the earlier settlement and the movement anew in each of the four runs, then lets the
    // action fail. It is called both with and without a transaction of the caller; the difference
    // is examined by the code around it.
    auto falha = [&](Tela& f, const std::function<void(Tela&)>& acao) {
        DiretoDe(f, 9001);
        BancoDe(f, {9002});
        Liquidados(f);
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("5"), {}));
        EXPECT_THROW(acao(f), rtl::Exception);
    };
    auto intactos = [&](const char* nome) {
        EXPECT_EQ(Faturas(9001), 1) << nome << ": the earlier settlement stays";
        EXPECT_EQ(Titulos("RECEBIMENTO_TITULO"), 1) << nome << ": the half-done cancellation is undone";
        EXPECT_EQ(Titulos("MOVIMENTO_BANCARIO"), 1) << nome;
    };
    for (const auto& [nome, acao] : acoes) {
        erp.Script(gatilho);
        Mostra([&](Tela& f) {
            falha(f, acao);
            EXPECT_FALSE(erp.Database().InTransaction()) << nome;
            intactos(nome);
        });
        // This run committed its settlements, so they are removed by hand before the second run.
        // The trigger has to go first, because it would refuse the delete of the movement here
        // too. In the run below the rollback does this work.
        Exec("DROP TRIGGER KORVA_FIN.TRG_TESTE_FALHA");
        Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO");
        Exec("DELETE FROM KORVA_FIN.MOVIMENTO_BANCARIO");
        Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 9001");

        erp.Script(gatilho);
        erp.Database().StartTransaction();
        Devolucao(false, [&](Tela& f) {
            falha(f, acao);
            EXPECT_TRUE(erp.Database().InTransaction()) << nome << ": the wizard's transaction is still open";
            intactos(nome);
        });
        ASSERT_TRUE(erp.Database().InTransaction()) << nome;
        erp.Database().Rollback();
        Exec("DROP TRIGGER KORVA_FIN.TRG_TESTE_FALHA");
    }
}

}  // namespace

namespace {

using Conversao = TF_Recebimento_Titulo_Conversao;
using Destino = TF_Recebimento_Titulo_Conversao_Detalhe;

// Type 8 converts; titles 9011 and 9012 (150,00 together) carry the
// revenue commitment 601; 602 is of an expense group. The species NPR is
// the promissory note.
class LiquidacaoConversao : public LiquidacaoCancelamento {
protected:
    void SetUp() override {
        // Both titles need a commitment, since the destination title takes over theirs. 601
        // belongs to a revenue group and is accepted; 602 is of an expense group and exists for
        // the test of the refusal.
        LiquidacaoCancelamento::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, RECEBER) VALUES (8, 'CONVERSAO', 'V', 1);
INSERT INTO KORVA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, DESCRICAO) VALUES (33, 'NPR', 'NOTA PROMISSORIA');
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (61, 'RECEITAS', 'R');
INSERT INTO KORVA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO) VALUES (62, 'DESPESAS', 'D');
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO) VALUES (601, 'VENDAS', 61, 1);
INSERT INTO KORVA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO, ATIVO) VALUES (602, 'FRETES PAGOS', 62, 1);
UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 601 WHERE SEQUENCIAL_TITULO_RECEBER IN (9011, 9012)
)");
    }
    void Converte(Tela& f, std::initializer_list<int> titulos, const std::function<void(Conversao&)>& acao) {
        // Picks the titles and opens the conversion with type 8. A conversion still open after the
        // action is cancelled here, which also deletes destination titles saved by then, so an
        // action that wants to keep them must finish with OK.
        for (int t : titulos) Chave(f, t);
        for (int t : titulos) {
            ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(t), {}));
            f.DBGrid3->SelectedRows.SetCurrentRowSelected(true);
        }
        Tipo(f, 8);
        ui().OnModal<Conversao>("TF_Recebimento_Titulo_Conversao", [&](Conversao& c) {
            acao(c);
            if (c.Showing()) ui().Click(c.B_Cancela);
        });
        ui().Click(f.b_baixar);
    }
    // A destination title of `valor` (the proposal when empty); `antes`
    // sees the proposal first.
    void Novo(Conversao& c, const char* valor, const std::function<void(Destino&)>& antes = {}) {
        ui().OnModal<Destino>("TF_Recebimento_Titulo_Conversao_Detalhe", [&](Destino& d) {
            // Lets the caller look at the proposed title before anything is typed. An empty value
            // keeps the proposed amount, which is the part of the origin total not yet covered by
            // destination titles.
            if (antes) antes(d);
            if (*valor) {
                d.DBEdit_Valor->SetText("");
                ui().Type(d.DBEdit_Valor, valor);
            }
            ui().Type(d.DedureDBDateTimeEdit2, rtl::FormatDateTime("dd/mm/yyyy", Hoje() + 30));
            ui().Focus(d.DBEdit_Multa);
            // If the save is refused the form is still open; it is then left without saving, so
            // the modal call returns and the test can report what is wrong instead of hanging.
            ui().AnswerTo("Dados alterados", vcl::mrNo);
            if (d.Showing()) ui().Click(d.B_Grava);
            if (d.Showing()) ui().Click(d.B_Sair);
        });
        ui().Click(c.b_adiciona);
    }
    double Valor(Conversao& c, const char* campo) { return c.Q_Titulo_Destino->FieldByName(campo).AsFloat(); }
    // The titles browse opened on one title, whatever its status; `acao`
    // acts on it, then it is freed.
    void Navegador(int titulo, const std::function<void(TF_Titulo_Receber_Novo&)>& acao) {
        // Creates the browse without showing it and opens its query for a single key. Company 0
        // and the three status flags leave both open and settled titles in. The global is freed by
        // the TFinally when the action is done.
        vcl::CreateForm<TF_Titulo_Receber_Novo>(nullptr, F_Titulo_Receber_Novo);
        rtl::TFinally libera([] { rtl::TComponent::FreeAndNil(F_Titulo_Receber_Novo); });
        db::TQuery* q = F_Titulo_Receber_Novo->Q_Titulo_Receber;
        q->ParamByName("EMPRESA").SetAsFloat(0);
        q->ParamByName("CHAVE").SetAsFloat(titulo);
        for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"}) q->ParamByName(p).SetAsString("S");
        q->Open();
        acao(*F_Titulo_Receber_Novo);
    }
    // The title's write-off type as stored and as the browse's "Tipo Baixa" shows it.
    std::pair<std::string, std::string> TipoBaixa(int titulo) {
        // Gives the type twice, as stored and as displayed, so a test can compare both with one
        // pair. An open title gives two empty texts.
        std::string noNavegador;
        Navegador(titulo, [&](TF_Titulo_Receber_Novo& n) {
            EXPECT_EQ(n.Q_Titulo_Receber->RecordCount(), 1) << titulo;
            noNavegador = n.view_TituloReceberCODIGO_TIPO_BAIXA->DisplayTextOf(0);
        });
        return {rtl::VarToStr(Scalar("SELECT CODIGO_TIPO_BAIXA FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                                     std::to_string(titulo))),
                noNavegador};
    }
    // The title's detail opened from the titles browse, on its commission
    // tab: the transfer panel's text, empty while the panel stays shut.
    std::string AbaComissao(int titulo) {
        using Detalhe = TF_Titulo_Receber_Novo_Detalhe;
        std::string texto;
        Navegador(titulo, [&](TF_Titulo_Receber_Novo& n) {
            ui().OnModal<Detalhe>("TF_Titulo_Receber_Novo_Detalhe", [&](Detalhe& d) {
                ui().SelectPage(d.PageControl1, d.TabSheet8);
                // The panel filling its area is taken as the sign that it was opened; otherwise
                // the text stays empty. That lets one comparison cover both the presence of the
                // panel and its wording.
                if (d.Pnl_ComissaoConversao->Align == vcl::alClient) texto = d.Lbl_TituloConversao->Caption();
                ui().AnswerAlways("Dados alterados", vcl::mrNo);
                ui().Click(d.B_Sair);
            });
            n.B_AlteraClick(nullptr);
        });
        return texto;
    }
};

TEST_F(LiquidacaoConversao, TwoTitlesBecomeThreeOfTheSameTotalAndCancellingReopensThem) {
    std::vector<double> destinos;
    Mostra([&](Tela& f) {
        Converte(f, {9011, 9012}, [&](Conversao& c) {
            EXPECT_EQ(c.Label_Cliente->Caption(), "101 - ACOUGUE BOA CARNE");
            EXPECT_EQ(c.Label_TotalOrigem->Caption(), "150,00");
            // The proposals follow what is still uncovered: 150 at first, then 90 after 60, then
            // 40 after another 50. The number of a new title is its own key, its kind is the
            // promissory note, and the customer and commitment are those of the origin titles.
            Novo(c, "60", [&](Destino&) {
                db::TQuery& d = *c.Q_Titulo_Destino;
                EXPECT_DOUBLE_EQ(Valor(c, "VALOR"), 150) << "the whole origin total";
                EXPECT_EQ(d.FieldByName("NUMERO_TITULO").AsString(), d.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString());
                EXPECT_EQ(d.FieldByName("CODIGO_ESPECIE").AsString(), "NPR");
                EXPECT_EQ(d.FieldByName("DESCRICAO_ESPECIE_TITULO").AsString(), "NOTA PROMISSORIA");
                EXPECT_EQ(d.FieldByName("NUMERO_TITULO_BANCO").AsString(), ".");
                EXPECT_EQ(d.FieldByName("ORIGEM").AsString(), "D");
                EXPECT_EQ(d.FieldByName("DATA_EMISSAO").AsDateTime(), Hoje());
                EXPECT_DOUBLE_EQ(Valor(c, "CODIGO_CLIENTE"), 101);
                EXPECT_DOUBLE_EQ(Valor(c, "CODIGO_EMPENHO"), 601);
                EXPECT_DOUBLE_EQ(Valor(c, "CODIGO_EMPRESA_LOCAL"), 1);
            });
            Novo(c, "50", [&](Destino&) { EXPECT_DOUBLE_EQ(Valor(c, "VALOR"), 90) << "what is still missing"; });
            // At 110 against 150 the OK is refused and the window stays open, so the third title
            // can be added. The keys of the three are collected before the final OK.
            EXPECT_EQ(c.Label_TotalDestino->Caption(), "110,00");
            ui().ClearLog();
            ui().Click(c.B_OK);
            EXPECT_TRUE(ui().Shown("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !"));
            ASSERT_TRUE(c.Showing());
            Novo(c, "", [&](Destino&) { EXPECT_DOUBLE_EQ(Valor(c, "VALOR"), 40); });
            EXPECT_EQ(Conta("SELECT COUNT(*) " + kNpr), 3)
                << "each destination title is stored as it is saved";
            for (c.Q_Titulo_Destino->First(); !c.Q_Titulo_Destino->Eof(); c.Q_Titulo_Destino->Next())
                destinos.push_back(Valor(c, "SEQUENCIAL_TITULO_RECEBER"));
            ui().Click(c.B_OK);
            EXPECT_FALSE(c.Showing());
        });
        EXPECT_FALSE(NaLista(f, 9011));
        EXPECT_FALSE(NaLista(f, 9012));
        Liquidados(f);
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("CONV."), {}));
        EXPECT_DOUBLE_EQ(Campo(f.Q_Baixa, "VALOR"), 150);
        ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrYes);
        ui().Click(f.B_Cancelar);
        Pendentes(f);
        for (int t : {9011, 9012}) {
            Chave(f, t);
            EXPECT_TRUE(NaLista(f, t)) << t << " reopened";
        }
    });
    ASSERT_EQ(destinos.size(), 3u);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER"), 0);
    // Cancelling removes the conversion and its items and reopens both origin titles, but the
    // three new titles remain with their 150. They are counted by their kind, as they no longer
    // have any item that names them.
    EXPECT_EQ(Conta("SELECT SUM(VALOR) " + kNpr), 150)
        << "the destination titles stay";
}

// A title converted twice on one day, a receipt cancelled in between:
// undoing either conversion gives back only what that one settled; the
// other keeps its settlement and stays listed, to be undone on its own.
TEST_F(LiquidacaoConversao, UndoingOneOfTwoConversionsOfATitleGivesBackOnlyItsOwnSettlement) {
    // Converts whatever is open on 9011 into one title of the same amount and returns the key of
    // the conversion, taken as the highest one. The key is needed later to tell the two
    // conversions apart in the settled list.
    auto converte = [&](Tela& f) {
        Pendentes(f);
        Converte(f, {9011}, [&](Conversao& c) {
            Novo(c, "");
            ui().Click(c.B_OK);
        });
        return Conta("SELECT MAX(SEQUENCIAL_CONVERSAO) FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER");
    };
    // Confirms the cancellation of the line found by the given column. For a conversion the column
    // SEQUENCIAL_RECEBIMENTO_FATURA of the list holds the conversion's key, so it can be located
    // exactly.
    auto cancela = [&](Tela& f, const char* chave, const Variant& valor) {
        Liquidados(f);
        ASSERT_TRUE(f.Q_Baixa->Locate(chave, valor, {})) << chave;
        ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrYes);
        ui().Click(f.B_Cancelar);
    };
    auto aberto = [&] { return Conta("SELECT KORVA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(9011) FROM DUAL"); };
    // The amounts of the settlements that conversions wrote, in the order they were made. Type 8
    // keeps the cash payment out, so the list reads 60 and then 40 when both conversions stand.
    auto conversoes = [&] {
        std::vector<double> v;
        for (const auto& r : Rows("SELECT VALOR_BRUTO FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 9011 "
                                  "AND CODIGO_TIPO_BAIXA = 8 ORDER BY SEQUENCIAL_RECEBIMENTO_FATURA"))
            v.push_back(r[0].AsFloat());
        return v;
    };
    for (bool antigaPrimeiro : {true, false}) {
        SCOPED_TRACE(antigaPrimeiro ? "older undone first" : "newer undone first");
        Mostra([&](Tela& f) {
            // 40 paid at the counter, the other 60 converted; the payment
            // then cancelled and the 40 it leaves open converted too.
            DiretoDe(f, 9011, "40");
            const double c1 = converte(f);
            ASSERT_EQ(conversoes(), std::vector<double>{60});
            cancela(f, "ESPECIE", Variant("T I T"));
            ASSERT_DOUBLE_EQ(aberto(), 40);
            const double c2 = converte(f);
            ASSERT_EQ(conversoes(), (std::vector<double>{60, 40}));

            // Undoing the older gives back 60 and leaves the settlement of 40; undoing the newer
            // gives back 40 and leaves 60. Both orders are run, since an undo that picked the
            // first or the last row of the title would pass in one of them only.
            cancela(f, "SEQUENCIAL_RECEBIMENTO_FATURA", Variant(antigaPrimeiro ? c1 : c2));
            EXPECT_EQ(conversoes(), std::vector<double>{antigaPrimeiro ? 40.0 : 60.0});
            EXPECT_DOUBLE_EQ(aberto(), antigaPrimeiro ? 60 : 40);
            EXPECT_DOUBLE_EQ(Conta("SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9011"),
                             antigaPrimeiro ? 40 : 60);
            EXPECT_TRUE(f.Q_Baixa->Locate("SEQUENCIAL_RECEBIMENTO_FATURA", Variant(antigaPrimeiro ? c2 : c1), {}))
                << "the other conversion is still listed";
            cancela(f, "SEQUENCIAL_RECEBIMENTO_FATURA", Variant(antigaPrimeiro ? c2 : c1));
            EXPECT_TRUE(conversoes().empty());
            EXPECT_DOUBLE_EQ(aberto(), 100);
        });
    }
}

// The destination's original due date typed last, its box never left
// ("&Grava" takes no focus): the title stored falls due on it, as leaving
// the box makes it, instead of a title committed without a due date.
TEST_F(LiquidacaoConversao, AnOriginalDueDateTypedWithoutLeavingItsBoxIsTheDestinationsDueDate) {
    Mostra([&](Tela& f) {
        Converte(f, {9011}, [&](Conversao& c) {
            // The date is typed and the save clicked without leaving the box. Novo is not used
            // because it moves the focus on after the date. Both date columns must then be equal
            // in the stored title.
            ui().OnModal<Destino>("TF_Recebimento_Titulo_Conversao_Detalhe", [&](Destino& d) {
                ui().Type(d.DedureDBDateTimeEdit2, rtl::FormatDateTime("dd/mm/yyyy", Hoje() + 30));
                ui().Click(d.B_Grava);
                EXPECT_FALSE(d.Showing());
                if (d.Showing()) {
                    ui().AnswerTo("Dados alterados", vcl::mrNo);
                    ui().Click(d.B_Sair);
                }
            });
            ui().Click(c.b_adiciona);
            EXPECT_EQ(c.Q_Titulo_Destino->FieldByName("DATA_VENCIMENTO").AsDateTime(), Hoje() + 30);
            EXPECT_EQ(Conta("SELECT COUNT(*) " + kNpr + " AND T.DATA_VENCIMENTO = T.DATA_VENCIMENTO_ORIGINAL"), 1);
        });
    });
}

// Whatever kind of settlement closes a title leaves its write-off type on
// the title, where the browse shows it; cancelling the settlement takes it
// away again.
TEST_F(LiquidacaoConversao, ASettledTitleCarriesItsWriteOffTypeUntilTheSettlementIsCancelled) {
    // Each case settles its title by another route: cash, bank, cheque and conversion. The
    // functions are handed to Mostra as they are, and all four settlements are left standing until
    // the second opening of the screen.
    struct Caso {
        const char* especie;  // of the settlement in the settled list
        int titulo;
        const char* tipo;
        std::function<void(Tela&)> liquida;
    };
    const Caso casos[] = {
        {"T I T", 9001, "1", [&](Tela& f) { DiretoDe(f, 9001); }},
        {"5", 9002, "2", [&](Tela& f) { BancoDe(f, {9002}); }},
        {"P R E", 9011, "7", [&](Tela& f) { ChequeDe(f, 9011, "100"); }},
        {"CONV.", 9012, "8",
         [&](Tela& f) {
             Converte(f, {9012}, [&](Conversao& c) {
                 Novo(c, "");
                 ui().Click(c.B_OK);
             });
         }},
    };
    // The browse lists titles of a commitment only.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 601 WHERE SEQUENCIAL_TITULO_RECEBER IN (9001, 9002)");
    for (const Caso& c : casos) {
        Mostra(c.liquida);
        // Stored type and displayed type must both be the one used. The same pair is expected to
        // be empty for each title after its settlement is cancelled, so neither side may keep an
        // old value.
        EXPECT_EQ(TipoBaixa(c.titulo), std::make_pair(std::string(c.tipo), std::string(c.tipo))) << c.especie;
    }
    Mostra([&](Tela& f) {
        Liquidados(f);
        for (const Caso& c : casos) {
            ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant(c.especie), {})) << c.especie;
            ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrYes);
            ui().Click(f.B_Cancelar);
        }
    });
    for (const Caso& c : casos) EXPECT_EQ(TipoBaixa(c.titulo), std::make_pair(std::string(), std::string())) << c.especie;
}

// Whatever row was current, a period without settlements leaves no titles
// under "Detalhes do Movimento" and nothing to cancel, change or print.
TEST_F(LiquidacaoConversao, APeriodWithoutSettlementsEmptiesTheDetailsAndTurnsTheButtonsOff) {
    Mostra([&](Tela& f) {
        DiretoDe(f, 9001);
        BancoDe(f, {9002});
        Converte(f, {9011, 9012}, [&](Conversao& c) {
            Novo(c, "");
            ui().Click(c.B_OK);
        });
        for (const char* especie : {"T I T", "5", "CONV."}) {
            SCOPED_TRACE(especie);
            Liquidados(f);
            ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant(especie), {}));
            ASSERT_TRUE(f.DS_Detalhe_Baixa->DataSet()->Active());
            // A period ten days ahead holds no settlement, so the list is empty after the search.
            // The line was chosen before so that its detail query was open; it must be closed now,
            // whichever of the three kinds it belonged to.
            f.DataInicialBaixa->SetDate(Hoje() + 10);
            f.DataFinalBaixa->SetDate(Hoje() + 10);
            ui().Click(f.SpeedButton1);
            ASSERT_TRUE(f.Q_Baixa->IsEmpty());
            EXPECT_FALSE(f.DS_Detalhe_Baixa->DataSet()->Active());
            EXPECT_FALSE(f.B_Cancelar->Enabled());
            EXPECT_FALSE(f.B_Modifica->Enabled());
            EXPECT_FALSE(f.B_Cancelar_Titulo->Enabled());
            EXPECT_FALSE(f.B_Imprime->Visible());
        }
    });
}

TEST_F(LiquidacaoConversao, TitlesOfAnotherCustomerOrOfNoneAreNotConvertedTogether) {
    // The second title has first no customer at all and then another one. Comparing with NULL
    // needs care in a database, so the two are tried apart. The flag shows that the conversion
    // window was not opened.
    for (const char* outro : {"NULL", "202"}) {
        erp.Exec(std::string("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_CLIENTE = ") + outro +
                 " WHERE SEQUENCIAL_TITULO_RECEBER = 9012");
        Mostra([&](Tela& f) {
            bool aberta = false;
            ui().ClearLog();
            Converte(f, {9011, 9012}, [&](Conversao&) { aberta = true; });
            EXPECT_TRUE(ui().Shown("ATENÇÃO: Os titulos devem ser do mesmo cliente !")) << outro;
            EXPECT_FALSE(aberta) << outro;
        });
    }
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"), 0);
}

TEST_F(LiquidacaoConversao, OkRecordsOneItemPerTitleAndAFailingItemLeavesNothing) {
    // The trigger refuses a destination item as long as the small table holds a row. Deleting that
    // row turns the failure off from inside the open conversion, so the second OK of the same
    // window can succeed.
    erp.Script(R"(
CREATE OR REPLACE TRIGGER KORVA_FIN.TRG_TESTE_FALHA
BEFORE INSERT ON KORVA_FIN.ITEM_CONVERSAO_RECEBER FOR EACH ROW
BEGIN
  IF :NEW.SEQUENCIAL_TITULO_DESTINO IS NOT NULL AND (SELECT COUNT(*) FROM KORVA_FIN.TESTE_FALHA) > 0 THEN
    RAISE_APPLICATION_ERROR(-20001, 'item recusado');
  END IF;
END;
/
CREATE TABLE KORVA_FIN.TESTE_FALHA (X NUMBER)
)");
    Exec("INSERT INTO KORVA_FIN.TESTE_FALHA (X) VALUES (1)");
    Mostra([&](Tela& f) {
        Converte(f, {9011, 9012}, [&](Conversao& c) {
            Novo(c, "");
            // The handler is called directly to let the exception through. By then the conversion
            // and items of the origin titles may have been written; both tables must be empty
            // again, while the destination title and the open transaction stay for the next try.
            EXPECT_THROW(c.B_OKClick(c.B_OK), rtl::Exception);
            EXPECT_TRUE(c.Showing());
            // Open for a second OK, without the half-written conversion.
            EXPECT_TRUE(erp.Database().InTransaction());
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"), 0);
            EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER"), 0);
            Exec("DELETE FROM KORVA_FIN.TESTE_FALHA");
            ui().Click(c.B_OK);
            EXPECT_FALSE(c.Showing());
        });
    });
    // COUNT of a column skips nulls, so the two figures are the items naming an origin and those
    // naming a destination: two origin titles and one new title.
    auto r = Rows("SELECT COUNT(SEQUENCIAL_TITULO_ORIGEM), COUNT(SEQUENCIAL_TITULO_DESTINO) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER");
    EXPECT_DOUBLE_EQ(r[0][0].AsFloat(), 2);
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 1);
    EXPECT_DOUBLE_EQ(Conta("SELECT CODIGO_CLIENTE FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"), 101);
}

// Another station settles 9011 (open 100), all of it or part, after the
// conversion read it and its destination title was saved: OK refuses it and
// records no conversion; Cancela then deletes the destination title.
TEST_F(LiquidacaoConversao, OkRefusesATitleAnotherStationSettledMeanwhile) {
    for (double outro : {100.0, 40.0}) {
        SCOPED_TRACE(outro);
        Exec("DELETE FROM KORVA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = 9011");
        Mostra([&](Tela& f) {
            Converte(f, {9011}, [&](Conversao& c) {
                // The new title is stored before the other station settles the origin. It is left
                // over when OK is refused; closing the window by Converte deletes it, as the count
                // after the screen has closed shows.
                Novo(c, "");
                OutraEstacaoLiquida(9011, outro);
                RecusadoJaLiquidado(c.B_OK);
                EXPECT_TRUE(c.Showing());
                EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"), 0);
                EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.ITEM_CONVERSAO_RECEBER"), 0);
            });
        });
        EXPECT_EQ(Conta("SELECT COUNT(*) " + kNpr), 0);
        EXPECT_DOUBLE_EQ(Conta("SELECT VALOR_RECEBIDO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9011"),
                         outro);
    }
}

// OK of the cheque receipt and of the conversion presses the settlement
// screen's search button when the criterion shows it: by period the
// pending titles are searched again (by key they are read again as they are).
TEST_F(LiquidacaoConversao, OkOfTheChequeAndOfTheConversionPressesTheSearchButton) {
    Mostra([&](Tela& f) {
        int pesquisas = 0;
        const rtl::TNotifyEvent pesquisa = f.b_executa->OnClick;
        // Replaces the button's handler by one that counts and then calls the original, so the
        // search still runs. The original is copied first, because the assignment overwrites it.
        f.b_executa->OnClick = [&](rtl::TObject* s) {
            ++pesquisas;
            pesquisa(s);
        };
        ui().Select(f.ComboBox1, "Período");
        f.DataInicial->SetDate(Hoje());
        f.DataFinal->SetDate(Hoje() + 5);
        // This own click is the first of the counted searches. The period from today to five days
        // on takes in 9002, 9003, 9011 and 9012 but not 9001, and each successful OK must add one
        // more.
        ui().Click(f.b_executa);
        auto baixa = [&](int titulo, int tipo) {
            ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(titulo), {}));
            f.DBGrid3->SelectedRows.SetCurrentRowSelected(true);
            Tipo(f, tipo);
            ui().Click(f.b_baixar);
        };
        ui().OnModal<Cheque>("TF_Recebimento_Titulo_Cheque", [&](Cheque& c) {
            Adiciona(c, [&](ChequeDetalhe& d) { Preenche(d, "100"); });
            ui().Click(c.B_OK);
            EXPECT_FALSE(c.Showing());
            if (c.Showing()) ui().Click(c.B_Cancela);
        });
        baixa(9011, 7);
        EXPECT_EQ(pesquisas, 2) << "the cheque receipt's OK";
        EXPECT_FALSE(NaLista(f, 9011));
        ui().OnModal<Conversao>("TF_Recebimento_Titulo_Conversao", [&](Conversao& c) {
            Novo(c, "");
            ui().Click(c.B_OK);
            EXPECT_FALSE(c.Showing());
            if (c.Showing()) ui().Click(c.B_Cancela);
        });
        baixa(9012, 8);
        EXPECT_EQ(pesquisas, 3) << "the conversion's OK";
        EXPECT_FALSE(NaLista(f, 9012));
        EXPECT_TRUE(NaLista(f, 9002));
    });
}

TEST_F(LiquidacaoConversao, RefusedCommitmentsNothingToConvertAndCancelaDeletingTheNewTitles) {
    Mostra([&](Tela& f) {
        Converte(f, {9011}, [&](Conversao& c) {
            ui().OnModal<Destino>("TF_Recebimento_Titulo_Conversao_Detalhe", [&](Destino& d) {
                d.DBEdit_Empenho->SetText("");
                // The commitment of an expense group is refused by the save, not when its box is
                // left. The box is emptied and filled with 601, after which the same form can be
                // saved.
                ui().Type(d.DBEdit_Empenho, "602");
                ui().Focus(d.DBEdit_Multa);
                ui().ClearLog();
                ui().Click(d.B_Grava);
                EXPECT_TRUE(ui().Shown("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
                ASSERT_TRUE(d.Showing());
                d.DBEdit_Empenho->SetText("");
                ui().Type(d.DBEdit_Empenho, "601");
                ui().Focus(d.DBEdit_Multa);
                ui().Click(d.B_Grava);
            });
            ui().Click(c.b_adiciona);
            // A second title is added although the first already covers the 100, so two are stored
            // when the conversion is cancelled. Both have to go.
            Novo(c, "");
            EXPECT_EQ(Conta("SELECT COUNT(*) " + kNpr), 2);
            ui().Click(c.B_Cancela);
            EXPECT_FALSE(c.Showing());
        });
        EXPECT_EQ(Conta("SELECT COUNT(*) " + kNpr), 0);
        Converte(f, {9012}, [&](Conversao& c) {
            // Removing the only origin title leaves nothing to convert, and OK is refused with a
            // message of its own. The title itself is untouched and still pending.
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            ui().Click(c.b_exclui_origem);
            EXPECT_EQ(c.Label_TotalOrigem->Caption(), "0,00");
            ui().ClearLog();
            ui().Click(c.B_OK);
            EXPECT_TRUE(ui().Shown("Dados inválidos ! Processo Cancelado."));
        });
        EXPECT_TRUE(NaLista(f, 9012));
    });
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"), 0);
}

// The destination titles are stored as they are saved: closing the window
// by its box, also after an OK refused on the totals, deletes them as
// Cancela does and leaves the origin titles open.
TEST_F(LiquidacaoConversao, ClosingTheWindowWithoutACompletedOkDeletesTheNewTitles) {
    for (bool okRecusado : {false, true}) {
        Mostra([&](Tela& f) {
            Converte(f, {9011, 9012}, [&](Conversao& c) {
                // In the first round the two titles cover the full 150 and the window is closed
                // without OK. In the second they come to 125, so OK is tried, refused, and the
                // window closed after it. The new titles must be deleted either way.
                Novo(c, "75");
                Novo(c, okRecusado ? "50" : "");
                ASSERT_EQ(Conta("SELECT COUNT(*) " + kNpr), 2) << okRecusado;
                if (okRecusado) {
                    ui().Click(c.B_OK);
                    ASSERT_TRUE(c.Showing());
                }
                ui().CloseForm(&c);
                EXPECT_FALSE(c.Showing());
            });
            EXPECT_TRUE(NaLista(f, 9011)) << okRecusado;
            EXPECT_TRUE(NaLista(f, 9012)) << okRecusado;
        });
        EXPECT_EQ(Conta("SELECT COUNT(*) " + kNpr), 0) << okRecusado;
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.CONVERSAO_TITULO_RECEBER"), 0) << okRecusado;
    }
}

// In return mode the conversion works inside the wizard's step: its Cancel,
// or its window closed, undoes only what it did since it opened, and the
// step's bank receipt made before it stays for the step to commit.
TEST_F(LiquidacaoConversao, InReturnModeLeavingTheConversionKeepsTheStepsEarlierReceipt) {
    // The first case cancels with no new title saved, the second closes the window after saving
    // one. Each uses titles of its own, because the receipt of the first round is committed and
    // stays.
    const struct {
        bool fecha, destino;  // closed by its box; a destination title saved first
        int recebido, convertido;
    } casos[] = {{false, false, 9001, 9011}, {true, true, 9002, 9012}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.fecha ? "closed" : "Cancela");
        const std::string recebimentos =
            "SELECT COUNT(*) FROM KORVA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(caso.recebido);
        // Runs the step in a named unit of the wizard, which commits when it ends normally. The
        // screen finds the transaction already open and must leave it so; the receipt counted
        // after the unit has ended is therefore the committed one.
        db::RunAsUnit(erp.Database(), "PASSO_DEVOLUCAO", [&] {
            Devolucao(false, [&](Tela& t) {
                Recebe(t, {caso.recebido}, [&](Banco& b) { ui().Click(b.B_OK); });
                ASSERT_EQ(Conta(recebimentos), 1);
                Converte(t, {caso.convertido}, [&](Conversao& c) {
                    if (caso.destino) {
                        Novo(c, "");
                        EXPECT_EQ(Conta("SELECT COUNT(*) " + kNpr), 1);
                        EXPECT_TRUE(erp.Database().InTransaction()) << "the save committed the step's transaction";
                    }
                    if (caso.fecha)
                        ui().CloseForm(&c);
                    else
                        ui().Click(c.B_Cancela);
                    EXPECT_FALSE(c.Showing());
                });
                EXPECT_TRUE(erp.Database().InTransaction()) << "the step's transaction is still open";
                EXPECT_EQ(Conta(recebimentos), 1);
                EXPECT_EQ(Conta("SELECT COUNT(*) " + kNpr), 0);
            });
        });
        EXPECT_FALSE(erp.Database().InTransaction());
        EXPECT_EQ(Conta(recebimentos), 1) << "the step committed its receipt";
        EXPECT_EQ(Conta("SELECT COUNT(*) " + kNpr), 0);
    }
}

// A title that settlements or a conversion point at cannot be deleted from
// the titles browse: the refusal is shown and the row stays, listed and
// unchanged, with nothing pending in the browse's cache.
TEST_F(LiquidacaoConversao, ATitleWithSettlementsOrConversionItemsIsNotDeletedFromTheBrowse) {
    double destino = 0;
    // Gives five titles that something points at: 9011 by a direct settlement, 9012 as a
    // conversion's origin, the new title as its destination, 9002 by a bank receipt and 9003 by a
    // cheque receipt.
    Mostra([&](Tela& f) {
        DiretoDe(f, 9011, "40");
        Converte(f, {9012}, [&](Conversao& c) {
            Novo(c, "");
            destino = Valor(c, "SEQUENCIAL_TITULO_RECEBER");
            ui().Click(c.B_OK);
        });
        BancoDe(f, {9002});
        ChequeDe(f, 9003, "50");
    });
    // The browse lists titles of a commitment only.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 601 WHERE SEQUENCIAL_TITULO_RECEBER IN (9002, 9003)");
    ASSERT_EQ(Faturas(9011), 1);
    ASSERT_GT(destino, 0);
    ASSERT_EQ(Titulos("RECEBIMENTO_TITULO"), 1);
    ASSERT_EQ(Titulos("RECEBIMENTO_TITULO_CHEQUE"), 1);
    for (double titulo : {9011.0, 9012.0, destino, 9002.0, 9003.0}) {
        Navegador(int(titulo), [&](TF_Titulo_Receber_Novo& n) {
            db::TQuery& q = *n.Q_Titulo_Receber;
            ASSERT_EQ(q.RecordCount(), 1) << titulo;
            ui().ClearLog();
            ui().AnswerTo("Deseja excluir registro?", vcl::mrYes);
            // Runs the handler as the interface would, so the database error is shown as a message
            // and not thrown into the test. After it the row must be listed, the query in browse
            // state and its cache without changes.
            ui().Act([&] { n.B_ExcluiClick(n.B_Exclui); });
            EXPECT_TRUE(ui().Shown("child record found")) << titulo;
            EXPECT_EQ(q.RecordCount(), 1) << titulo;
            EXPECT_DOUBLE_EQ(q.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat(), titulo);
            EXPECT_FALSE(q.UpdatesPending()) << titulo;
            EXPECT_EQ(q.State(), db::dsBrowse) << titulo;
        });
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = " +
                        std::to_string(int64_t(titulo))),
                  1)
            << titulo;
    }
    EXPECT_FALSE(erp.Database().InTransaction());
}

// The commission tab of a title's detail names the titles its commission
// went to only when the conversion's own kind moves commissions; a part
// paid before by a kind that moves them does not count. Type 1 moves them;
// the detail needs the commitment to be a financial one.
TEST_F(LiquidacaoConversao, TheCommissionTabNamesTheDestinationsOnlyOfAConversionThatMovesCommissions) {
    // The value 2 makes a type move commissions. Type 1 has it in both cases, so the part paid in
    // cash is by a moving type each time; the conversion's type has 1 in the first case and 2 in
    // the second, and only that decides.
    Exec("UPDATE KORVA_FIN.TIPO_BAIXA SET GERAR_ESTORNO_COMISSAO = 2 WHERE CODIGO_TIPO_BAIXA = 1");
    Exec("UPDATE KORVA_GER.EMPENHO SET TIPO_EMPENHO_FINANCEIRO = '1' WHERE CODIGO_EMPENHO = 601");
    struct Caso {
        int titulo;
        const char* parte;
        int estornoConversao;
        bool transfere;
    };
    for (const Caso& c : {Caso{9011, "40", 1, false}, Caso{9012, "20", 2, true}}) {
        Exec("UPDATE KORVA_FIN.TIPO_BAIXA SET GERAR_ESTORNO_COMISSAO = " + std::to_string(c.estornoConversao) +
             " WHERE CODIGO_TIPO_BAIXA = 8");
        std::string destino;
        Mostra([&](Tela& f) {
            Chave(f, c.titulo);
            ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(c.titulo), {}));
            Tipo(f, 1);
            ui().OnModal<Dialogo>("TF_Recebimento_Titulo_Banco_Detalhe", [&](Dialogo& d) {
                d.DBEdit1->SetText("");
                ui().Type(d.DBEdit1, c.parte);
                ui().Focus(d.DBEdit6);
                ui().Click(d.B_Grava);
            });
            ui().Click(f.b_baixar);
            Converte(f, {c.titulo}, [&](Conversao& v) {
                Novo(v, "");
                destino = v.Q_Titulo_Destino->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsString();
                ui().Click(v.B_OK);
            });
        });
        // One row for the part paid and one written by the conversion. The destination's number
        // was proposed as its key and left so, which is why the expected text below shows the same
        // figure twice.
        ASSERT_EQ(Faturas(c.titulo), 2) << c.titulo << ": the part paid and the conversion";
        ASSERT_FALSE(destino.empty());
        EXPECT_EQ(AbaComissao(c.titulo),
                  c.transfere ? "Comissão transferida para o(s) Título(s)\n" + destino + ", chave " + destino + "\n" : "")
            << c.titulo;
    }
}

}  // namespace

namespace {

TEST_F(LiquidacaoDemo, TwoTitlesAreConvertedIntoThreeAndABankMovementIsCancelled) {
    const rtl::TDateTime hoje = rtl::DateOf(testsupport::FixedNow());
    ui().OnModal<Tela>("TF_Recebimento_Titulo", [&](Tela& f) {
        // Types the keys, picks the titles and chooses the type, the part that the conversion and
        // the bank receipt have in common. The write-off itself is left to the caller, who first
        // has to register the dialog it opens.
        auto seleciona = [&](std::initializer_list<int> chaves, const char* tipo) {
            for (int chave : chaves) {
                ui().Type(f.Edit1, std::to_string(chave));
                ui().Focus(f.Edit3);
            }
            for (int chave : chaves) {
                ASSERT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(chave), {}));
                f.DBGrid3->SelectedRows.SetCurrentRowSelected(true);
            }
            ui().Type(f.Edit3, tipo);
            ui().Focus(f.DBGrid3);
        };
        seleciona({9962002, 9962003}, "996");
        ui().OnModal<Conversao>("TF_Recebimento_Titulo_Conversao", [&](Conversao& c) {
            EXPECT_EQ(c.Label_TotalOrigem->Caption(), "1.000,00");
            // Three titles of 400, 300 and the proposed rest, which is 300, so they add up to the
            // 1.000,00 of the two origin titles. The handler is registered anew for each one,
            // ahead of the click that opens the form.
            for (const char* valor : {"400", "300", ""}) {
                ui().OnModal<Destino>("TF_Recebimento_Titulo_Conversao_Detalhe", [&](Destino& d) {
                    EXPECT_EQ(c.Q_Titulo_Destino->FieldByName("CODIGO_ESPECIE").AsString(), "NPR");
                    if (*valor) {
                        d.DBEdit_Valor->SetText("");
                        ui().Type(d.DBEdit_Valor, valor);
                    }
                    ui().Type(d.DedureDBDateTimeEdit2, rtl::FormatDateTime("dd/mm/yyyy", hoje + 30));
                    ui().Focus(d.DBEdit_Multa);
                    ui().Click(d.B_Grava);
                });
                ui().Click(c.b_adiciona);
            }
            EXPECT_EQ(c.Label_TotalDestino->Caption(), "1.000,00");
            ui().Click(c.B_OK);
            EXPECT_FALSE(c.Showing());
            if (c.Showing()) ui().Click(c.B_Cancela);
        });
        ui().Click(f.b_baixar);
        seleciona({9900004}, "991");
        ui().OnModal<TF_Recebimento_Titulo_Banco>("TF_Recebimento_Titulo_Banco", [&](TF_Recebimento_Titulo_Banco& b) {
            ui().Type(b.Edit6, "DEP");
            ui().Click(b.B_OK);
            if (b.Showing()) ui().Click(b.B_Cancela);
        });
        ui().Click(f.b_baixar);
        ui().SelectPage(f.PageControl1, f.TabLiquidados);
        f.DataInicialBaixa->SetDate(hoje);
        f.DataFinalBaixa->SetDate(hoje);
        ui().Click(f.SpeedButton1);
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("CONV."), {}));
        EXPECT_DOUBLE_EQ(f.Q_Baixa->FieldByName("VALOR").AsFloat(), 1000);
        int notas = 0;
        // The preview is answered by reading its page count and closing it. The count is taken
        // inside the handler, since the report exists only while its preview is open.
        ui().OnModal<vcl::TCustomForm>("ReportPreview", [&](vcl::TCustomForm& p) {
            notas = F_RRelatorioNotaPromissoria->PageCount();
            p.Close();
        });
        ui().Click(f.B_Imprime);
        EXPECT_EQ(notas, 3) << "one promissory note a new title";
        // The bank movement is found by the species typed into the receipt, and cancelling it must
        // reopen 9900004. The conversion is not touched, so its three titles still add up to 1000
        // at the end.
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("DEP"), {}));
        ui().AnswerTo("Deseja Realmente Cancelar a Baixa ?", vcl::mrYes);
        ui().Click(f.B_Cancelar);
        EXPECT_FALSE(f.Q_Baixa->Locate("ESPECIE", Variant("DEP"), {}));
        ui().SelectPage(f.PageControl1, f.TabPendentes);
        ui().Type(f.Edit1, "9900004");
        ui().Focus(f.Edit3);
        EXPECT_TRUE(f.Q_Titulo_Aberto->Locate("SEQUENCIAL_TITULO_RECEBER", Variant(9900004), {})) << "reopened";
        ui().Click(f.B_Sair);
    });
    U_Recebimento_Titulo::LiquidacaoTitulos();
    EXPECT_DOUBLE_EQ(Scalar("SELECT SUM(VALOR) " + kNpr + " AND T.CODIGO_CLIENTE = 9962001")
                         .AsFloat(),
                     1000);
}

}  // namespace

namespace {

// The note of a conversion's destination title, previewed from the
// settled list: value and due date in words over two lines filled with
// asterisks, the linked settlements below.
TEST_F(LiquidacaoConversao, ThePromissoryNoteOfAConversionSpellsValueAndDateAndListsItsSettlements) {
    std::vector<std::string> textos;
    double paginas = 0, largura = 0, altura = 0;
    Mostra([&](Tela& f) {
        // The bank receipt of 9002 is made first so that there is a settlement to link to the
        // note. The link itself is inserted directly into its table, joining the one receipt with
        // the one promissory note title.
        BancoDe(f, {9002});
        Converte(f, {9011, 9012}, [&](Conversao& c) {
            Novo(c, "");
            ui().Click(c.B_OK);
        });
        Exec("INSERT INTO KORVA_FIN.LINK_RECEBIMENTO_NOTA (ID_RECEBIMENTO_TITULO, SEQUENCIAL_TITULO_RECEBER) "
             "SELECT R.ID_RECEBIMENTO_TITULO, T.SEQUENCIAL_TITULO_RECEBER FROM KORVA_FIN.RECEBIMENTO_TITULO R, "
             "KORVA_FIN.TITULO_RECEBER T, KORVA_FIN.ESPECIE_TITULO E "
             "WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO AND E.CODIGO_ESPECIE = 'NPR'");
        Liquidados(f);
        ASSERT_TRUE(f.Q_Baixa->Locate("ESPECIE", Variant("CONV."), {}));
        ASSERT_TRUE(f.B_Imprime->Visible());
        // Everything needed from the report is copied while the preview is open: page count, paper
        // size and the texts of the first page. Once the preview closes the global is null again,
        // which is checked first below.
        ui().OnModal<vcl::TCustomForm>("ReportPreview", [&](vcl::TCustomForm& p) {
            ASSERT_NE(F_RRelatorioNotaPromissoria, nullptr);
            auto& r = *F_RRelatorioNotaPromissoria;
            paginas = r.PageCount();
            largura = r.Pages()[0].Width, altura = r.Pages()[0].Height;
            for (const rpt::TPageItem& i : r.Pages()[0].Items)
                if (!i.Text.empty()) textos.push_back(i.Text);
            p.Close();
        });
        ui().Click(f.B_Imprime);
    });
    EXPECT_EQ(F_RRelatorioNotaPromissoria, nullptr) << "released after the preview";
    EXPECT_EQ(paginas, 1);
    EXPECT_NEAR(largura, rpt::MmToUnits(210.08), 0.01);
    EXPECT_NEAR(altura, rpt::MmToUnits(137.58), 0.01);
    // Looks for a part of any text on the page, since labels and values may share one item. The
    // value appears in figures and in words, and the linked settlement with its title's number and
    // 200,00.
    auto tem = [&](const std::string& parte) {
        for (const std::string& t : textos)
            if (t.find(parte) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(tem("R$150,00"));
    EXPECT_TRUE(tem("cento e cinquenta reais"));
    EXPECT_TRUE(tem("dia(s) do mês de ")) << "the due date in words";
    EXPECT_TRUE(tem("pagarei por esta única via de NOTA PROMISSÓRIA"));
    EXPECT_TRUE(tem("Nota Promissória referente ao(s) Título(s) :"));
    EXPECT_TRUE(tem("T9002")) << "the linked settlement's title";
    EXPECT_TRUE(tem("200,00"));
    // A line filled up to its width ends in a blank and an asterisk, which is how the four lines
    // in words are recognised. Very short texts are passed over, so a lone filler mark does not
    // count as a line.
    int linhasComAsteriscos = 0;
    for (const std::string& t : textos)
        if (t.size() > 4 && t.substr(t.size() - 2) == " *") ++linhasComAsteriscos;
    EXPECT_EQ(linhasComAsteriscos, 4) << "two date lines and two amount lines end in filler";
    int vazio = -1;
    ui().OnModal<vcl::TCustomForm>("ReportPreview", [&](vcl::TCustomForm& p) {
        vazio = F_RRelatorioNotaPromissoria->PageCount();
        p.Close();
    });
    // Called without any note, the preview must still show one page. The handler reads the count
    // from the report while it is open, and the starting value of -1 would remain if no preview
    // came up.
    U_RRelatorioNotaPromissoria::Visualiza({});
    EXPECT_EQ(vazio, 1) << "printed even without notes";
}

}  // namespace

TEST_F(Liquidacao, LeavingTheLocalCompanyForADateBoxKeepsTheCompany) {
    Mostra([&](Tela& f) {
        // The company box is set apart from the local company, so a copy from one to the other can
        // be seen. Going from the local company to the base date must leave it at 0; going to the
        // type box must change it to 1.
        f.DBLookupComboBox2->SetKeyValue(Variant(0));  // <Todas>
        ASSERT_TRUE(ui().Focus(f.DBLookupComboBox1));
        f.DBLookupComboBox1->SetKeyValue(Variant(1));
        ASSERT_TRUE(ui().Focus(f.DataBase));
        EXPECT_EQ(f.DBLookupComboBox2->KeyValue().AsInteger(), 0);
        // Any other box takes the local company's.
        ASSERT_TRUE(ui().Focus(f.DBLookupComboBox1));
        ASSERT_TRUE(ui().Focus(f.Edit3));
        EXPECT_EQ(f.DBLookupComboBox2->KeyValue().AsInteger(), 1);
    });
}
