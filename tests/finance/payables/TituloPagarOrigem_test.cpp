// The payable title's origin and history tabs: the payment history with its
// reversals and currencies, the inbound notes it pays and their due dates,
// unlinking them on an origin change, and re-reading the title.
#include <string>
#include <utility>
#include <vector>

#include "TituloPagarFixture.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/Graphics.h"
#include "vcl/StdCtrls.h"

namespace payables_test {
namespace {

using Detalhe_ = TF_Titulo_Pagar_Detalhe;
using rtl::Variant;

// The title's payment history, of payments recorded with the fixture's Paga.
class TituloPagarHistorico : public TituloPagar {};

TEST_F(TituloPagarHistorico, TheHistoryShowsAReversalTwiceAndCountsWhatWasPaid) {
    const double k = Cria("H-1", 10, 100);
    Paga(1, k, 40, true);
    Paga(2, k, 30);
    Exec(
        "INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO "
        "(SEQUENCIAL_MOVIMENTO_BANCARIO, DOCUMENTO, DATA, VALOR) VALUES (3, "
        "'EST', SYSDATE, 30)");
    Exec(
        "INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, "
        "ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO, DATA) VALUES (1, 2, 3, SYSDATE)");
    Exec(
        "INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO, "
        "SEQUENCIAL_PAGAMENTO_TITULO) VALUES (1, 2)");
    // The first payment went through an account, whose bank is its agency's.
    erp.Script(R"(
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 237, '1234');
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_AGENCIA, NUMERO_CONTA) VALUES (1, 1, '555');
UPDATE KORVA_FIN.MOVIMENTO_BANCARIO SET SEQUENCIAL_CONTA_CORRENTE = 1 WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = 1
)");
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& b = *d.Q_Baixa;
        ASSERT_EQ(b.RecordCount(), 3);
        EXPECT_EQ(b.FieldByName("CODIGO_BANCO").AsString() + "/" + b.FieldByName("CODIGO_AGENCIA").AsString() + "/" +
                      b.FieldByName("NUMERO_CONTA").AsString(),
                  "237/1234/555");
        std::string linhas;
        for (b.First(); !b.Eof(); b.Next())
            linhas += b.FieldByName("ESTORNO").AsString() + b.FieldByName("CONCILIADO").AsString() + ":" +
                      b.FieldByName("DOCUMENTO").AsString() + ";";
        EXPECT_EQ(linhas, "0*:(DUP) DOC1;0:(DUP) DOC2;1:(DUP) EST;");
        EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_ABERTO").AsFloat(), 60);
        EXPECT_DOUBLE_EQ(b.FieldByName("VALOR_LIQUIDADO").AsFloat(),
                         40);  // the reversal gives back what it undid
        EXPECT_EQ(d.DBGrid1->DrawCell(2, 0).FontColor, vcl::clRed);
        EXPECT_EQ(d.DBGrid1->DrawCell(1, 0).FontColor, vcl::clBlack);
        EXPECT_TRUE(d.b_imprimir->Enabled());
        int previas = 0;
        ui().OnModal<vcl::TCustomForm>("TF_Preview", [&](vcl::TCustomForm& p) {
            ++previas;
            p.Close();
        });
        ui().Act([&] { d.b_imprimirClick(nullptr); });
        EXPECT_EQ(previas, 1) << Ultima();
        // Ctrl+P on the history grid prints too, through its context menu.
        ui().SelectPage(d.PageControl1, d.TabSheet3);
        ASSERT_TRUE(ui().Focus(d.DBGrid1));
        ui().Press(&d, "Ctrl+P");
        EXPECT_EQ(previas, 2);
        Exec(
            "UPDATE KORVA_FIN.PAGAMENTO_TITULO SET ID_TITULO_PAGAR_MODALIDADE = 9 "
            "WHERE SEQUENCIAL_PAGAMENTO_TITULO = 1");
        EXPECT_DOUBLE_EQ(d.totalPagoSemModalidade(),
                         0);  // the reversed 30 and its reversal cancel out
    });
}

TEST_F(TituloPagar, PrintingAnEmptyHistoryOnlySaysSo) {
    const double k = Cria("H-2", 10, 100);
    Detalhe(k, [&](Detalhe_& d) {
        EXPECT_FALSE(d.b_imprimir->Enabled());
        ui().Act([&] { d.b_imprimirClick(nullptr); });
        EXPECT_EQ(Ultima(), "Não há Dados para Imprimir! ");
    });
}

// A title of 1.000,00, fine 20,00 and 0,33 a day, paid 600,00 fifteen days
// after its due date, 31 days ago: that payment took the fine and the
// interest of its days, so today the 400,00 left owe 16 days from it,
// 405,28 in the list and on the title's screen, where a second fine and 31
// days gave 430,23. Reversing the payment brings both back: 1.030,23.
TEST_F(TituloPagarHistorico, ALatePartialPaymentTookTheFineAndTheInterestRunsFromItsDay) {
    const double k = Cria("J-1", -31, 1000, [](db::TQuery& q) {
        q.FieldByName("MULTA").SetAsFloat(20);
        q.FieldByName("MORA_DIARIA").SetAsFloat(0.33);
    });
    rtl::FixClock(Dia(-16));
    Paga(1, k, 600);
    rtl::FixClock(testsupport::FixedNow());
    const auto confere = [&](double atualizado) {
        Pesquisa(true, false, true);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", Variant(k), {}));
        EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_ATUALIZADO").AsFloat(), atualizado);
        EXPECT_DOUBLE_EQ(Q().FieldByName("VALOR_LIQUIDO").AsFloat(), atualizado);
        Detalhe(k, [&](Detalhe_& d) {
            d.recarregaTitulo();
            EXPECT_DOUBLE_EQ(d.MainTable->FieldByName("VALOR_ATUALIZADO").AsFloat(), atualizado);
        });
    };
    confere(405.28);
    Exec("INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, DOCUMENTO, DATA, VALOR)"
         " VALUES (2, 'EST', SYSDATE, 600)");
    Exec("INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO, ID_MOVIMENTO_GERADO,"
         " DATA) VALUES (1, 1, 2, SYSDATE)");
    Exec("INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_PAGAMENTO_TITULO)"
         " VALUES (1, 1)");
    confere(1030.23);
}

// What earlier payments leave owed today, on a title of 1.000,00 with a
// fine of 20,00: one before the due date took no fine, so the rest paid
// late owes it; the fixed interest went with the first payment; a title
// paid in full owes nothing more.
TEST_F(TituloPagarHistorico, TheChargesFollowWhatEarlierPaymentsLeftOpen) {
    struct Caso {
        const char* nome;
        int vencimento;  // days from today
        double mora, juros;
        std::vector<std::pair<int, double>> pagamentos;  // day, value
        double atualizado;
    } casos[] = {
        {"600 paid before due, 10 days late", -10, 0.33, 0, {{-12, 600}}, 400 + 20 + 3.30},
        {"two late payments, interest from the last", -31, 0.33, 0, {{-20, 300}, {-10, 300}}, 400 + 3.30},
        {"fixed interest, paid in part before due", -10, 0, 15, {{-12, 600}}, 400 + 20},
        {"fixed interest, paid in part late", -10, 0, 15, {{-5, 600}}, 400},
        {"fixed interest, nothing paid", -10, 0, 15, {}, 1000 + 20 + 15},
        {"paid in full late", -31, 0.33, 0, {{-16, 600}, {-5, 400}}, 0},
    };
    int n = 0, pagamento = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const double k = Cria("C-" + std::to_string(++n), c.vencimento, 1000, [&](db::TQuery& q) {
            q.FieldByName("MULTA").SetAsFloat(20);
            q.FieldByName("MORA_DIARIA").SetAsFloat(c.mora);
            q.FieldByName("VALOR_JUROS").SetAsFloat(c.juros);
        });
        for (const auto& [dia, valor] : c.pagamentos) {
            rtl::FixClock(Dia(dia));
            Paga(++pagamento, k, valor);
        }
        rtl::FixClock(testsupport::FixedNow());
        Pesquisa(true, true, true);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", Variant(k), {}));
        EXPECT_NEAR(Q().FieldByName("VALOR_ATUALIZADO").AsFloat(), c.atualizado, 1e-9);
    }
}

// The foreign liquidated lines by the configuration and the payments'
// currencies.
TEST_F(TituloPagarHistorico, TheCurrencyPanelsFollowTheTitlesPayments) {
    struct Caso {
        const char* nome;
        int moedaTitulo, moedaPagamento, contaInternacional;
        bool estrangeira1, estrangeira2;
        const char* rotulo1;
    };
    const Caso casos[] = {
        {"national title, first foreign currency configured", 1, 1, 0, true, false, "Liquidado (US$) "},
        {"foreign title paid once, kept by payment currency", 2, 2, 1, true, false, "Liquidado (US$) "},
        {"no foreign currency at all", 1, 1, 0, false, false, "Liquidado"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec(
            "UPDATE KORVA.CONFIG_KORVA SET CONTA_MOEDA_INTERNACIONAL = :C, "
            "MOEDA_ESTRANGEIRA1 = :E",
            {{"C", Variant(c.contaInternacional), false},
             {"E", std::string(c.nome).starts_with("no") ? Variant() : Variant(2), false}});
        const double k = Cria("M-" + std::to_string(++n), 10, 100,
                              [&](db::TQuery& q) { q.FieldByName("CODIGO_INDICE").SetAsInteger(c.moedaTitulo); });
        Paga(10 * n, k, 20, false, c.moedaPagamento);
        Detalhe(k, [&](Detalhe_& d) {
            EXPECT_EQ(d.LbEstrangeira1->Visible(), c.estrangeira1);
            EXPECT_EQ(d.LbEstrangeira2->Visible(), c.estrangeira2);
            if (c.estrangeira1) {
                EXPECT_EQ(d.LbEstrangeira1->Caption(), c.rotulo1);
            }
            EXPECT_EQ(d.lbMoedaNacional->Caption(), "Moeda Nacional (R$) ");
            d.LayoutPaineisMoeda();  // entering the tab again
            EXPECT_EQ(d.lbMoedaNacional->Caption(), "Moeda Nacional (R$) ");
            if (c.estrangeira1) {
                EXPECT_EQ(d.LbEstrangeira1->Caption(), c.rotulo1);
            }
            EXPECT_EQ(d.lbMoedaEstrangeira->Visible(), c.moedaTitulo != 1);
        });
        // The close puts the captions back for the next title.
        EXPECT_EQ(F_Titulo_Pagar_Detalhe->LbEstrangeira1->Caption(), "Liquidado");
    }
}

// What a title's payments settled, counted in its currency: each payment
// in another one at its own rate (the day's when it carries none), so an
// import of US$ 10.000,00 paid R$ 27.506,00 at 5,5012 has US$ 5.000,00
// settled and 5.000,00 open (25.000,00 at today's 5) in the list and in
// the history, instead of nothing open or nothing settled.
TEST_F(TituloPagarHistorico, APaymentInAnotherCurrencyCountsAtItsRate) {
    struct Pagamento {
        int moeda;
        double valor;
        Variant cotacao;
    };
    struct Caso {
        const char* nome;
        int moeda;
        double valor;
        std::vector<Pagamento> pagamentos;
        double liquidado, aberto;  // in the title's currency
    };
    const Caso casos[] = {
        {"US$ paid in reais, partly", 2, 10000, {{1, 27506, Variant(5.5012)}}, 5000, 5000},
        {"US$ paid in reais, wholly", 2, 10000, {{1, 27506, Variant(5.5012)}, {1, 28000, Variant(5.6)}}, 10000, 0},
        {"US$ paid in reais without a rate", 2, 10000, {{1, 10000, Variant()}}, 2000, 8000},
        {"US$ paid in dollars", 2, 10000, {{2, 4000, Variant(5.3)}}, 4000, 6000},
        {"reais title paid in reais", 1, 1000, {{1, 400, Variant()}}, 400, 600},
        {"reais title paid in dollars", 1, 1000, {{2, 100, Variant(5.2)}}, 520, 480},
    };
    int n = 0, pagamento = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const double k = Cria("X-" + std::to_string(++n), 10, c.valor,
                              [&](db::TQuery& q) { q.FieldByName("CODIGO_INDICE").SetAsInteger(c.moeda); });
        for (const Pagamento& p : c.pagamentos) Paga(++pagamento, k, p.valor, false, p.moeda, p.cotacao);
        const double emReais = c.moeda == 1 ? c.aberto : c.aberto * 5;
        Pesquisa(true, true, true);
        ASSERT_TRUE(Q().Locate("SEQUENCIAL_TITULO_PAGAR", Variant(k), {}));
        EXPECT_NEAR(Q().FieldByName("VALOR_LIQUIDO_DOLAR").AsFloat(), c.liquidado, 1e-9);
        EXPECT_NEAR(Q().FieldByName("VALOR_ABERTO").AsFloat(), c.aberto, 1e-9);
        EXPECT_NEAR(Q().FieldByName("VALOR_LIQUIDO").AsFloat(), c.aberto, 1e-9);
        EXPECT_NEAR(Q().FieldByName("VALOR_ATUALIZADO").AsFloat(), emReais, 1e-9);
        Detalhe(k, [&](Detalhe_& d) { EXPECT_NEAR(d.Q_Baixa->FieldByName("VALOR_ABERTO").AsFloat(), emReais, 1e-9); });
    }
    // A title recorded without a currency is in reais, and so are its
    // payments in reais or without a currency.
    for (const bool semMoeda : {false, true}) {
        SCOPED_TRACE(semMoeda);
        const double k = Cria(semMoeda ? "S-2" : "S-1", 10, 1500,
                              [](db::TQuery& q) { q.FieldByName("CODIGO_INDICE").Clear(); });
        Paga(++pagamento, k, 1000);
        if (semMoeda)
            Exec("UPDATE KORVA_FIN.PAGAMENTO_TITULO SET MOEDA_PAGAMENTO = NULL WHERE SEQUENCIAL_PAGAMENTO_TITULO = :P",
                 {{"P", Variant(pagamento), false}});
        EXPECT_NEAR(Titulo(k, "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(SEQUENCIAL_TITULO_PAGAR)").AsFloat(), 500, 1e-9);
        EXPECT_NEAR(Titulo(k, "KORVA_FIN.PKG_TITULO_PAGAR.VALOR_PAGO(SEQUENCIAL_TITULO_PAGAR)").AsFloat(), 1000, 1e-9);
    }
}

class TituloPagarNotas : public TituloPagarHistorico {
protected:
    void SetUp() override {
        TituloPagarHistorico::SetUp();
        Script(R"(
INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) VALUES (5, 'COMPRA INSUMOS');
INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SEQUENCIAL_CATEGORIA_ENTRADA,
  VALOR_TOTAL, DATA_ENTRADA) VALUES (500, 1, 4471, 5, 300, SYSDATE);
INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (500, 2026, 12);
INSERT INTO KORVA_MAT.ORDEM_COMPRA_ENTREGUE (SEQUENCIAL_NOTA_ENTRADA, ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA) VALUES (500, 2026, 15)
)");
    }
    void Script(std::string_view s) { erp.Script(s); }
    double NaNota(const std::string& numero, const char* origem = "M") {
        return Cria(numero, 10, 100, [origem](db::TQuery& q) {
            q.FieldByName("ORIGEM").SetAsString(origem);
            q.FieldByName("SEQUENCIAL_NOTA_ENTRADA").SetAsInteger(500);
        });
    }
    void Vencimento(double titulo, double pago) {
        Exec("INSERT INTO KORVA_MAT.VENCIMENTOS_NOTA (SEQUENCIAL_NOTA_ENTRADA, SEQUENCIAL_TITULO_PAGAR, VALOR_PAGO) "
             "VALUES (500, :T, :P)",
             {{"T", Variant(titulo), false}, {"P", Variant(pago), false}});
    }
};

TEST_F(TituloPagarNotas, TheNotesTabListsTheNoteAndItsDueDatesOnceEach) {
    const double a = NaNota("N-1");
    const double b = NaNota("N-2");
    const double c = Cria("N-3", 20, 100, [](db::TQuery& q) { q.FieldByName("ORIGEM").SetAsString("X"); });
    Vencimento(b, 25);
    Vencimento(c, 0);
    // N-4 pays a cattle settlement of the note.
    const double e = Cria("N-4", 30, 180, [](db::TQuery& q) { q.FieldByName("ORIGEM").SetAsString("M"); });
    Script(R"(
INSERT INTO KORVA_PEC.ACERTO (ID_ACERTO, ID_ORDEM_COMPRA_GADO, VALOR_ADIANTAMENTO, DATA_ACERTO)
  VALUES (7, 88, 40, TO_DATE('20/02/2026', 'DD/MM/YYYY'));
INSERT INTO KORVA_PEC.ACERTO_NOTA_FISCAL (ID_ACERTO_NOTA_FISCAL, ID_ACERTO, SEQUENCIAL_NOTA_ENTRADA, TIPO)
  VALUES (1, 7, 500, 'F')
)");
    Exec("INSERT INTO KORVA_PEC.ACERTO_FORMA_PAGAMENTO (ID_ACERTO_FORMA_PAGAMENTO, ID_ACERTO, SEQUENCIAL_TITULO_PAGAR)"
         " VALUES (1, 7, :T)",
         {{"T", Variant(e), false}});
    Detalhe(a, [&](Detalhe_& d) {
        db::TQuery& n = *d.Q_NotaEntrada;
        ASSERT_EQ(n.RecordCount(),
                  0);  // the note has due-date rows: the title's own link does not list it
    });
    Detalhe(b, [&](Detalhe_& d) {
        db::TQuery& n = *d.Q_NotaEntrada;
        ASSERT_EQ(n.RecordCount(), 1);
        EXPECT_EQ(n.FieldByName("DESC_CATEGORIA").AsString(), "5 - COMPRA INSUMOS");
        EXPECT_EQ(n.FieldByName("VALOR_PAGO").DisplayText(), "25,00");
        EXPECT_EQ(n.FieldByName("ORDEM_COMPRA").AsString(), "12/2026, 15/2026");
        EXPECT_TRUE(d.B_AnexosNotaEntrada->Enabled());
        std::vector<std::string> linhas;
        ui().OnModal<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(
            "TF_Titulo_Pagar_Vencimentos_Notas_Entrada", [&](TF_Titulo_Pagar_Vencimentos_Notas_Entrada& f) {
                EXPECT_EQ(f.Caption(), "Vencimentos da Nota de Entrada");
                db::TQuery& q = *f.Q_VencimentosNotaEntrada;
                for (q.First(); !q.Eof(); q.Next())
                    linhas.push_back(q.FieldByName("ORIGEM").AsString() + "|" +
                                     q.FieldByName("NUMERO_TITULO").AsString() + "|" +
                                     q.FieldByName("VALOR_ABERTO").DisplayText());
                f.Close();
            });
        d.PageControl1->SetActivePage(d.TabSheet6);
        ui().Click(d.SpeedButton6);
        // N-1 by its own link, N-2 (linked both ways) and N-3 by their due dates.
        EXPECT_EQ(linhas, (std::vector<std::string>{"Notas de Entradas|N-1|100,00", "Notas de Entradas|N-2|100,00",
                                                    "|N-3|100,00"}));
        // Alt+V on the grid, through its context menu, opens the same dialog.
        ASSERT_TRUE(ui().Focus(d.DBGrid5));
        ui().Press(&d, "Alt+V");
        EXPECT_EQ(linhas.size(), 6u);
    });
    // It lists the settlement's notes with its advance, purchase order and date.
    Detalhe(e, [&](Detalhe_& d) {
        db::TQuery& n = *d.Q_NotaEntrada;
        ASSERT_EQ(n.RecordCount(), 1);
        EXPECT_EQ(n.FieldByName("NOTA_ENTRADA").AsString(), "4471");
        EXPECT_EQ(n.FieldByName("VALOR_PAGO").DisplayText(), "180,00");
        EXPECT_EQ(n.FieldByName("ADIANTAMENTO").DisplayText(), "40,00");
        EXPECT_EQ(n.FieldByName("ORDEM_COMPRA").AsString(), "88 - 20/02/2026");
    });
}

TEST_F(TituloPagarNotas, LeavingTheNoteOriginUnlinksTheNotesAtOnceOrNotAtAll) {
    const double k = NaNota("O-1");
    Vencimento(k, 0);
    Exec("DELETE FROM KORVA_MAT.VENCIMENTOS_NOTA");
    Detalhe(k, [&](Detalhe_& d) {
        ASSERT_EQ(d.Q_NotaEntrada->RecordCount(), 1);
        ui().Focus(d.RG_Origem);
        ui().AnswerTo("As notas relacionadas ao título serão excluidas!", vcl::mrNo);
        ui().Select(d.RG_Origem, 3);
        EXPECT_EQ(d.RG_Origem->ItemIndex(), 0);
        EXPECT_EQ(d.MainTable->FieldByName("ORIGEM").AsString(), "M");
        EXPECT_EQ(Titulo(k, "SEQUENCIAL_NOTA_ENTRADA").AsInteger(), 500);
        ui().AnswerTo("As notas relacionadas ao título serão excluidas!", vcl::mrYes);
        ui().Select(d.RG_Origem, 3);
        EXPECT_EQ(d.RG_Origem->ItemIndex(), 3);
        EXPECT_TRUE(Titulo(k, "SEQUENCIAL_NOTA_ENTRADA").IsNull());  // even if the title is never saved
        EXPECT_EQ(d.Q_NotaEntrada->RecordCount(), 0);
        EXPECT_FALSE(d.TabSheet6->TabVisible());
    });
    EXPECT_TRUE(Titulo(k, "SEQUENCIAL_NOTA_ENTRADA").IsNull());
}

// The group follows the browse while the screen is closed: the notes last
// shown belong to another title and nobody chose an origin.
TEST_F(TituloPagarNotas, AnOriginTheDataBringsUnlinksNothing) {
    struct Caso {
        const char* nome;
        vcl::TModalResult resposta;  // what a question would get
        std::function<void(double outro)> vai;
    };
    const Caso casos[] = {
        {"the browse moves to another-origin title", vcl::mrYes, [&](double outro) { Browse().AbreTitulo(outro); }},
        {"a new title", vcl::mrNo, [&](double) {
             Detalhe(0, [&](Detalhe_& d) { EXPECT_EQ(d.MainTable->FieldByName("ORIGEM").AsString(), "D"); });
         }},
    };
    auto nota = [&](double titulo) {
        const Variant v = Titulo(titulo, "SEQUENCIAL_NOTA_ENTRADA");
        return v.IsNull() ? -1 : v.AsInteger();
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const double outro = NaNota("V-" + std::to_string(++n), "D");
        const double k = NaNota("U-" + std::to_string(n));
        Detalhe(k, [&](Detalhe_& d) { ASSERT_EQ(d.Q_NotaEntrada->RecordCount(), 1); });
        ui().ClearLog();
        ui().AnswerAlways("As notas relacionadas ao título serão excluidas!", c.resposta);
        c.vai(outro);
        EXPECT_FALSE(ui().Shown("As notas relacionadas ao título serão excluidas!"));
        EXPECT_EQ(nota(outro), 500);
        EXPECT_EQ(nota(k), 500);
    }
}

// Which origins the group offers at each opening: payroll never while
// editing, conversion only on a conversion title, whose group is locked.
TEST_F(TituloPagar, TheOriginGroupOffersTheItemsOfTheOpening) {
    struct Caso {
        const char* origem;  // nullptr: "&Novo"
        bool grupo, conversao, folha;
    } casos[] = {
        {nullptr, true, false, false},
        {"D", true, false, false},
        {"M", true, false, false},
        {"O", false, true, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.origem ? c.origem : "new");
        Detalhe(c.origem ? Cria(std::string(c.origem) + "-1", 10, 100, DeOrigem(c.origem)) : 0, [&](Detalhe_& d) {
            EXPECT_EQ(d.RG_Origem->Enabled(), c.grupo);
            EXPECT_EQ(d.RG_Origem->ItemEnabled(d.IndiceOrigem("O")), c.conversao);
            EXPECT_EQ(d.RG_Origem->ItemEnabled(d.IndiceOrigem("L")), c.folha);
        });
    }
}

// The contract is asked for a contract title without an exchange contract,
// the registration for an academic one.
TEST_F(TituloPagar, TheOriginShowsTheContractOrTheRegistration) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET UTILIZA_ACADEMICO = '1'");
    Detalhe(0, [&](Detalhe_& d) {
        auto visiveis = [&] {
            return std::vector<bool>{d.Label18->Visible(), d.DBEdit18->Visible(), d.B_Contrato->Visible(),
                                     d.lblDocumento->Visible(), d.dbdtDocumento->Visible(), d.b_Matricula->Visible()};
        };
        EXPECT_EQ(visiveis(), std::vector<bool>(6, false));
        ui().Focus(d.RG_Origem);
        ui().Select(d.RG_Origem, d.IndiceOrigem("T"));
        EXPECT_EQ(visiveis(), (std::vector<bool>{true, true, true, false, false, false}));
        ui().Focus(d.DBEdit1);  // leaving the group goes to the contract instead
        EXPECT_EQ(d.ActiveControl(), d.DBEdit18);
        ui().Focus(d.RG_Origem);
        ui().Select(d.RG_Origem, d.IndiceOrigem("C"));
        EXPECT_EQ(visiveis(), (std::vector<bool>{false, false, false, true, true, true}));
        ui().Select(d.RG_Origem, d.IndiceOrigem("D"));
        EXPECT_EQ(visiveis(), std::vector<bool>(6, false));
    });
}

TEST_F(TituloPagar, ReReadingTheTitleTakesTheServersValuesWithoutWritingAnything) {
    const double k = Cria("R-1", 10, 100);
    Detalhe(k, [&](Detalhe_& d) {
        db::TQuery& t = *d.MainTable;
        const std::string modifica = t.UpdateObject() ? Browse().UpdateSQL1->ModifySQL().Text() : "";
        Exec(
            "UPDATE KORVA_FIN.TITULO_PAGAR SET VALOR_JUROS = 7, OBSERVACAO = "
            "'OCORRENCIA' WHERE SEQUENCIAL_TITULO_PAGAR = :K",
            {{"K", Variant(k), false}});
        d.recarregaTitulo();
        EXPECT_DOUBLE_EQ(t.FieldByName("VALOR_JUROS").AsFloat(), 7);
        EXPECT_EQ(t.FieldByName("OBSERVACAO").AsString(), "OCORRENCIA");
        EXPECT_DOUBLE_EQ(t.FieldByName("VALOR_ATUALIZADO").AsFloat(), 107);
        EXPECT_FALSE(t.UpdatesPending());
        EXPECT_EQ(Browse().UpdateSQL1->ModifySQL().Text(), modifica);
        EXPECT_FALSE(d.RG_Origem->Enabled());
        EXPECT_FALSE(d.DBEdit7->Enabled());
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN").AsInteger(), 0);
}

}  // namespace
}  // namespace payables_test
