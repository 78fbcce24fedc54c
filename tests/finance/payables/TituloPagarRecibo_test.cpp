// The payment receipts of the titles selected in the payables browse: the
// layout chosen by the installation, one receipt per payee with its own paid
// amount, the receipts of one date and the checks before printing.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "TituloPagarFixture.h"
#include "db/Query.h"
#include "finance/payables/U_Titulo_Pagar_DataPagamento.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "../../platform/report/TextFit.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"
#include "vcl/cxControls.h"

namespace payables_test {
namespace {

using rtl::Variant;

TEST(TituloPagarReciboLayout, AnythingButBToFIsA) {
    const std::pair<const char*, char> casos[] = {{"LAYOUT_B", 'B'}, {"LAYOUT_C", 'C'}, {"LAYOUT_D", 'D'},
                                                  {"LAYOUT_E", 'E'}, {"LAYOUT_F", 'F'}, {"LAYOUT_A", 'A'},
                                                  {"", 'A'},         {"layout_b", 'A'}, {"LAYOUT_G", 'A'}};
    for (const auto& [valor, layout] : casos) EXPECT_EQ(TF_Titulo_Pagar_DataPagamento::Layout(valor), layout) << valor;
}

class TituloPagarRecibo : public TituloPagar {
protected:
    void SetUp() override {
        TituloPagar::SetUp();
        erp.Script(R"(
UPDATE KORVA.CONFIG_KORVA SET RECIBO_TITULO_PAGAR = '1';
UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'Lins', UF = 'SP', CGC = '12345678000190', TIPO_PESSOA = 'J' WHERE CODIGO_EMPRESA = 1;
UPDATE KORVA_MAT.FORNECEDOR SET CIDADE = 'Marilia', ENDERECO = 'Rua A', NUMERO = '10' WHERE CODIGO_FORNECEDOR = 70;
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE, CIDADE)
  VALUES (74, 'JOAO PECUARISTA', '12345678901', 'F', 'A', 70, 'Bauru');
INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC, TIPO_PESSOA, SITUACAO, ID_ENTIDADE)
  VALUES (75, 'SEM PAGAMENTO', '98765432000110', 'J', 'A', 70);
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (1, 'PAGAMENTO BANCO', 'B', 1);
INSERT INTO KORVA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, PAGAR) VALUES (29, 'DEBITO EM CONTA', 'D', 1);
INSERT INTO KORVA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO');
INSERT INTO KORVA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO, CODIGO_AGENCIA) VALUES (1, 237, 1234);
INSERT INTO KORVA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, NUMERO_CONTA, SEQUENCIAL_AGENCIA) VALUES (1, '555', 1)
)");
    }
    // A payment of the title on day `dia`: a bank movement with its
    // document and the payment row, as the payment run writes them.
    void Paga(double titulo, int dia, double valor, int tipo = 1, const std::string& observacao = "") {
        ++movimento_;
        Exec("INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
             "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR) VALUES (:M, 1, 'CHQ', :D, :DATA, :V)",
             {{"M", Variant(movimento_), false},
              {"D", Variant("DOC" + std::to_string(movimento_)), false},
              {"DATA", Variant(Dia(dia)), false},
              {"V", Variant(valor), false}});
        Exec("INSERT INTO KORVA_FIN.PAGAMENTO_TITULO (SEQUENCIAL_PAGAMENTO_TITULO, SEQUENCIAL_TITULO_PAGAR, "
             "SEQUENCIAL_MOVIMENTO_BANCARIO, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, MOEDA_PAGAMENTO, "
             "OBSERVACAO) VALUES (:M, :T, :M, :DATA, :TIPO, :V, :V, 1, :O)",
             {{"M", Variant(movimento_), false},
              {"T", Variant(titulo), false},
              {"DATA", Variant(Dia(dia)), false},
              {"TIPO", Variant(tipo), false},
              {"V", Variant(valor), false},
              {"O", observacao.empty() ? Variant(rtl::Null) : Variant(observacao), false}});
    }
    // The reversal, on day `dia`, of the payment of `pago`'s movement: the
    // movement it generated (of day `diaMovimento`) and its line.
    void Estorna(int pago, int dia, int diaMovimento) {
        ++movimento_;
        Exec("INSERT INTO KORVA_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, "
             "CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, DATA, VALOR) VALUES (:M, 1, 'EST', 'DOC' || :M, :DATA, 0)",
             {{"M", Variant(movimento_), false}, {"DATA", Variant(Dia(diaMovimento)), false}});
        Exec("INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO (ID_ESTORNO_PAGAMENTO, ID_MOVIMENTO_ESTORNADO, "
             "ID_MOVIMENTO_GERADO, DATA) VALUES (:M, :P, :M, :DATA)",
             {{"M", Variant(movimento_), false}, {"P", Variant(pago), false}, {"DATA", Variant(Dia(dia)), false}});
        Exec("INSERT INTO KORVA_FIN.ESTORNO_PAGAMENTO_TITULO (ID_ESTORNO_PAGAMENTO, SEQUENCIAL_PAGAMENTO_TITULO) "
             "VALUES (:M, :P)",
             {{"M", Variant(movimento_), false}, {"P", Variant(pago), false}});
    }
    // The titles ticked in the list, the cursor left on `cursor`.
    void Seleciona(const std::vector<double>& titulos, double cursor) {
        Pesquisa(true, true, true);
        TF_Titulo_Pagar& b = Browse();
        db::TQuery& q = Q();
        for (q.First(); !q.Eof(); q.Next())
            for (double t : titulos)
                if (q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat() == t) b.DBGrid1->SelectedRows.Select(q.GetBookmark(), true);
        for (q.First(); !q.Eof() && q.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat() != cursor;) q.Next();
    }
    // "&Recibo"; the pages of the report it previewed, each as its texts.
    std::vector<std::string> Recibo(rpt::TppReport* TF_Titulo_Pagar_DataPagamento::*relatorio) {
        bool previa = false;
        ui().OnModal<vcl::TCustomForm>("TF_Preview", [&](vcl::TCustomForm& p) {
            previa = true;
            p.Close();
        });
        ui().ClearLog();
        Clica();
        std::vector<std::string> paginas;
        if (!previa) return paginas;
        for (const rpt::TPage& p : (F_Titulo_Pagar_DataPagamento->*relatorio)->Pages()) {
            std::string t;
            for (const rpt::TPageItem& it : p.Items)
                if (it.Kind == rpt::TItemKind::Text) t += it.Text + "\n";
            paginas.push_back(t);
        }
        return paginas;
    }
    // "&Recibo" as the user presses it: a refusal ends the click.
    void Clica() {
        try {
            ui().Act([&] { Browse().B_ReciboClick(nullptr); });
        } catch (const rtl::EAbort&) {
        }
    }
    // The text printed right of `rotulo` on its line, or null.
    static const rpt::TPageItem* AoLado(const rpt::TPage& pagina, const std::string& rotulo) {
        const rpt::TPageItem* r = textfit::Item(pagina, rotulo);
        const rpt::TPageItem* lado = nullptr;
        for (const rpt::TPageItem& it : pagina.Items)
            if (r && it.Kind == rpt::TItemKind::Text && std::abs(it.Y - r->Y) < 0.5 && it.X > r->X &&
                (!lado || it.X < lado->X))
                lado = &it;
        return lado;
    }
    static bool Tem(const std::string& pagina, const std::string& texto) {
        return pagina.find(texto) != std::string::npos;
    }
    int movimento_ = 0;
};

TEST_F(TituloPagarRecibo, LayoutFGivesOneReceiptPerPayeeAndSettledFlagWithItsPaidAmount) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_F'");
    const double a = Cria("R-1", 10, 100);
    const double b = Cria("R-2", 20, 250);
    const double c = Cria("R-3", 10, 80, [](db::TQuery& q) { q.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(74); });
    Paga(a, 0, 100);
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = :D WHERE SEQUENCIAL_TITULO_PAGAR = :T",
         {{"D", Variant(Dia(0)), false}, {"T", Variant(a), false}});
    Paga(b, 1, 50);
    Paga(c, 0, 80, 29);
    // 30 paid on day 2 and reversed on day 4 by a movement of day 5: the
    // payment with its own movement, then the reversal, which gives it back.
    Paga(b, 2, 30);
    Estorna(movimento_, 4, 5);

    // Nothing selected: the information, nothing printed.
    Pesquisa(true, true, true);
    ui().ClearLog();
    Clica();
    EXPECT_EQ(Ultima(), "ATENÇÃO: É necessário selecionar o(s) Título(s) !");

    Seleciona({a, b, c}, a);
    const auto p = Recibo(&TF_Titulo_Pagar_DataPagamento::ppRLayout_F);
    ASSERT_EQ(p.size(), 3u) << Ultima();
    // Supplier 70's settled title, then its open one, then supplier 74.
    EXPECT_TRUE(Tem(p[0], "FORNECEDOR SETENTA LTDA"));
    EXPECT_TRUE(Tem(p[0], "150,00"));  // what the payee was paid, over both titles
    EXPECT_TRUE(Tem(p[0], "(cento e cinquenta reais)"));  // the same amount in words
    EXPECT_FALSE(Tem(p[0], "(trezentos e cinquenta reais)"));  // not the titles' face value
    EXPECT_TRUE(Tem(p[0], "dando ampla, geral e irrevogável quitação"));
    EXPECT_TRUE(Tem(p[0], "R-1, R-2"));
    EXPECT_TRUE(Tem(p[0], "Tipo: PAGAMENTO BANCO"));
    EXPECT_TRUE(Tem(p[0], "Documento: (CHQ) DOC1"));
    const std::string linhas = p[0].substr(p[0].find("Tipo: "));
    const auto pos = [&](const std::string& t) { return linhas.find(t); };
    EXPECT_LT(pos("Documento: (CHQ) DOC4"), pos("Documento: (EST) DOC5")) << linhas;
    EXPECT_LT(pos("Data: 04/03/2026"), pos("Data: 06/03/2026")) << linhas;  // the reversed movement's, the reversal's
    EXPECT_NE(pos("Valor : 30.00"), std::string::npos) << linhas;
    EXPECT_NE(pos("Valor : -30.00"), std::string::npos) << linhas;
    EXPECT_EQ(pos("07/03/2026"), std::string::npos) << linhas;
    EXPECT_TRUE(Tem(p[0], "1ª Via") && Tem(p[0], "2ª Via"));
    EXPECT_TRUE(Tem(p[0], "12.345.678/0001-90"));  // the company's number formatted in this layout
    EXPECT_TRUE(Tem(p[1], "Por ser verdade, firmo o presente recibo. "));
    EXPECT_FALSE(Tem(p[1], "quitação"));
    EXPECT_TRUE(Tem(p[2], "JOAO PECUARISTA"));
    EXPECT_TRUE(Tem(p[2], "123.456.789-01"));
    EXPECT_TRUE(Tem(p[2], "80,00"));
    EXPECT_TRUE(Tem(p[2], "(oitenta reais)"));

    // A payee without payments: the warning names the title under the cursor.
    const double d = Cria("R-4", 10, 70, [](db::TQuery& q) { q.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(75); });
    Seleciona({d}, d);
    EXPECT_TRUE(Recibo(&TF_Titulo_Pagar_DataPagamento::ppRLayout_F).empty());
    EXPECT_EQ(Ultima(), "Não existe pagamento para o título R-4!");
}

TEST_F(TituloPagarRecibo, LayoutCIsTheReceiptOfOneDateWithFourPaymentLinesAndTheTotalOfAll) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_C'");
    const double a = Cria("C-1", 10, 1000);
    const double b = Cria("C-2", 10, 1000);
    for (int i = 1; i <= 5; ++i) Paga(a, 3, 10 * i, 1, i <= 3 ? "obs " + std::to_string(i) : "");
    Paga(b, 3, 100, 29, "obs b");
    Paga(a, 1, 999);  // another day: not on this receipt
    Seleciona({a, b}, a);
    bool dialogo = false;
    ui().OnModal<TF_Titulo_Pagar_DataPagamento>("TF_Titulo_Pagar_DataPagamento", [&](TF_Titulo_Pagar_DataPagamento& f) {
        dialogo = true;
        EXPECT_EQ(f.data_pagamento->Date(), Dia(3));  // the title's latest payment
        ui().Click(f.B_OK);
    });
    const auto p = Recibo(&TF_Titulo_Pagar_DataPagamento::ppReport2);
    EXPECT_TRUE(dialogo);
    ASSERT_EQ(p.size(), 1u) << Ultima();
    EXPECT_TRUE(Tem(p[0], "250,00"));  // 10 + 20 + 30 + 40 + 50 + 100
    EXPECT_TRUE(Tem(p[0], "(duzentos e cinquenta reais)"));
    EXPECT_TRUE(Tem(p[0], "referente ao pagamento parcial do(s):"));
    EXPECT_TRUE(Tem(p[0], "PAGAMENTO BANCO Nº DOC1 do Banco 237 - BRADESCO no valor de R$10")) << p[0];
    EXPECT_TRUE(Tem(p[0], "PAGAMENTO BANCO Nº DOC4"));
    EXPECT_FALSE(Tem(p[0], "DOC5"));  // four lines only
    // Four observations; a title's number once, then blanks.
    EXPECT_TRUE(Tem(p[0], "Título No. C-1: \n \n \nTítulo No. C-2: \nobs 1\nobs 2\nobs 3\nobs b\n")) << p[0];
    EXPECT_TRUE(Tem(p[0], "05 de MARÇO de 2026"));  // the date line is the payment's
    EXPECT_TRUE(Tem(p[0], "Através das formas de pagamento:"));

    // Cancelled dialog: nothing printed; a date past the window finds no title.
    ui().OnModal<TF_Titulo_Pagar_DataPagamento>("TF_Titulo_Pagar_DataPagamento",
                                                [&](TF_Titulo_Pagar_DataPagamento& f) { ui().Click(f.B_Cancela); });
    EXPECT_TRUE(Recibo(&TF_Titulo_Pagar_DataPagamento::ppReport2).empty());
    EXPECT_TRUE(ui().Texts().empty());
    ui().OnModal<TF_Titulo_Pagar_DataPagamento>("TF_Titulo_Pagar_DataPagamento", [&](TF_Titulo_Pagar_DataPagamento& f) {
        f.data_pagamento->SetDate(Dia(3660));
        ui().Click(f.B_OK);
    });
    EXPECT_TRUE(Recibo(&TF_Titulo_Pagar_DataPagamento::ppReport2).empty());
    EXPECT_EQ(Ultima(), "Não existe pagamento para o título C-1!");
}

// A payment a reversal undid was not paid: the receipt of its date leaves it
// out of the amount, the lines, the count that words the phrase and the
// titles, and the dialog proposes the latest payment still standing.
TEST_F(TituloPagarRecibo, LayoutCCountsNoReversedPayment) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_C'");
    const double a = Cria("E-1", 10, 50);
    const double b = Cria("E-2", 10, 70);
    Paga(a, 3, 100);
    Estorna(movimento_, 4, 4);
    Paga(a, 3, 50);
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = :D WHERE SEQUENCIAL_TITULO_PAGAR = :T",
         {{"D", Variant(Dia(3)), false}, {"T", Variant(a), false}});
    Paga(a, 6, 30);  // a later payment, reversed the next day
    Estorna(movimento_, 7, 7);
    Paga(b, 3, 70);  // the other title's only payment of the day, reversed
    Estorna(movimento_, 5, 5);
    Seleciona({a, b}, a);
    rtl::TDateTime proposta = 0;
    ui().OnModal<TF_Titulo_Pagar_DataPagamento>("TF_Titulo_Pagar_DataPagamento", [&](TF_Titulo_Pagar_DataPagamento& f) {
        proposta = f.data_pagamento->Date();
        f.data_pagamento->SetDate(Dia(3));
        ui().Click(f.B_OK);
    });
    const auto p = Recibo(&TF_Titulo_Pagar_DataPagamento::ppReport2);
    EXPECT_EQ(proposta, Dia(3));
    ASSERT_FALSE(p.empty()) << Ultima();
    EXPECT_EQ(p.size(), 1u);  // E-2, reversed and open, makes no receipt of its own
    EXPECT_TRUE(Tem(p[0], "50,00")) << p[0];
    EXPECT_TRUE(Tem(p[0], "(cinquenta reais)")) << p[0];
    EXPECT_FALSE(Tem(p[0], "150,00") || Tem(p[0], "220,00")) << p[0];
    EXPECT_TRUE(Tem(p[0], "referente ao pagamento total do(s):")) << p[0];
    EXPECT_TRUE(Tem(p[0], "PAGAMENTO BANCO Nº DOC3 do Banco 237 - BRADESCO\n")) << p[0];
    EXPECT_FALSE(Tem(p[0], "DOC1") || Tem(p[0], "DOC6")) << p[0];
    EXPECT_FALSE(Tem(p[0], "E-2")) << p[0];
}

// Settlement type 29 names no document, whether the title was paid
// through the bank or as part of an invoice payment.
TEST_F(TituloPagarRecibo, LayoutCLeavesTheDocumentOutOfType29LinesOfBothKinds) {
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = 'LAYOUT_C'");
    const double a = Cria("F-1", 10, 1000);
    Paga(a, 3, 40, 29);
    Exec("INSERT INTO KORVA_FIN.PAGAMENTO_FATURA (ID_PAGAMENTO_FATURA, SEQUENCIAL_TITULO_PAGAR, DATA, "
         "CODIGO_TIPO_BAIXA, VALOR) VALUES (1, :T, :DATA, 29, 60)",
         {{"T", Variant(a), false}, {"DATA", Variant(Dia(3)), false}});
    Seleciona({a}, a);
    ui().OnModal<TF_Titulo_Pagar_DataPagamento>("TF_Titulo_Pagar_DataPagamento",
                                                [&](TF_Titulo_Pagar_DataPagamento& f) { ui().Click(f.B_OK); });
    const auto p = Recibo(&TF_Titulo_Pagar_DataPagamento::ppReport2);
    ASSERT_EQ(p.size(), 1u) << Ultima();
    EXPECT_TRUE(Tem(p[0], "DEBITO EM CONTA do Banco 237 - BRADESCO")) << p[0];
    EXPECT_TRUE(Tem(p[0], "DEBITO EM CONTA do Banco 0 - "));
    EXPECT_FALSE(Tem(p[0], "DEBITO EM CONTA Nº")) << p[0];
}

TEST_F(TituloPagarRecibo, LayoutAIsOneReceiptPerTitleWithoutThePaymentCheck) {
    const double a = Cria("A-1", 10, 120);
    const double b = Cria("A-2", 10, 80);
    Seleciona({a, b}, b);
    const auto p = Recibo(&TF_Titulo_Pagar_DataPagamento::ppReport4);
    ASSERT_FALSE(p.empty()) << Ultima();
    std::string tudo;
    for (const auto& s : p) tudo += s;
    EXPECT_TRUE(Tem(tudo, "R E C I B O"));
    EXPECT_TRUE(Tem(tudo, "Recebemos de FRIGORIFICO UM"));
    EXPECT_TRUE(Tem(tudo, "(cento e vinte reais)"));
    EXPECT_TRUE(Tem(tudo, "(oitenta reais)"));
    EXPECT_TRUE(Tem(tudo, "A-1") && Tem(tudo, "A-2"));
    EXPECT_TRUE(Tem(tudo, "LINS, 12 de MARÇO"));
}

// A settled title's receipt states what was paid as its net, without
// charges: paid on its due day at its value.
TEST_F(TituloPagarRecibo, LayoutAOfASettledTitleStatesWhatWasPaid) {
    const double a = Cria("A-3", 10, 120);
    Paga(a, 10, 120);
    Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = DATA_VENCIMENTO WHERE SEQUENCIAL_TITULO_PAGAR = :T",
         {{"T", Variant(a), false}});
    Seleciona({a}, a);
    const auto p = Recibo(&TF_Titulo_Pagar_DataPagamento::ppReport4);
    ASSERT_EQ(p.size(), 1u) << Ultima();
    EXPECT_TRUE(Tem(p[0], "LÍQUIDO...................\nR$\n120,00\n")) << p[0];
    EXPECT_TRUE(Tem(p[0], "ACRÉSCIMOS..........\nR$\n0,00\n")) << p[0];
}

// A title of 1.000,00 due on day 8 with a fine of 20,00: the fine is charged
// once when the day of the receipt (the settlement day, else today) is past
// the due day, however many hours late, and the daily interest for the
// whole days up to that day; the 2 % discount until day 8 counts while that
// day has not passed it, and the daily discount for the whole days from
// that day to the due day.
TEST_F(TituloPagarRecibo, LayoutAChargesTheFineOnceAndTheDiscountUntilItsDate) {
    struct Caso {
        const char* nome;
        double desconto, mora, descontoDiario;
        rtl::TDateTime agora;
        int baixa;  // settlement day, 0 for an open title
        double pago;
        const char* acrescimos;
        const char* descontos;
    } casos[] = {
        {"aberto, 2 dias e 14h30 após o vencimento", 0, 0, 0, Dia(10) + 14.5 / 24, 0, 0, "20,00", "0,00"},
        {"aberto, 1 dia e meio antes, desconto de 2%", 2, 0, 0, Dia(6) + 0.5, 0, 0, "0,00", "20,00"},
        {"pago antes do vencimento, impresso depois", 2, 0, 0, Dia(12) + 0.5, 7, 980, "0,00", "20,00"},
        // 15 days of 0,33 up to the payment, not the 46 up to the printing.
        {"pago 15 dias após o vencimento, impresso um mês depois", 0, 0.33, 0, Dia(54) + 0.5, 23, 1024.95, "24,95",
         "0,00"},
        {"aberto, 46 dias após o vencimento", 0, 0.33, 0, Dia(54) + 0.5, 0, 0, "35,18", "0,00"},
        // 1,00 a day for the 5 days from the payment to the due day, kept
        // when the receipt is printed after the due day.
        {"pago 5 dias antes, desconto diário, impresso 5 dias após", 0, 0, 1, Dia(13) + 0.5, 3, 995, "0,00", "5,00"},
        {"aberto, 5 dias antes, desconto diário", 0, 0, 1, Dia(3) + 0.5, 0, 0, "0,00", "5,00"},
        {"aberto, 5 dias após, desconto diário", 0, 0, 1, Dia(13) + 0.5, 0, 0, "20,00", "0,00"},
    };
    int n = 0;
    for (const Caso& c : casos) {
        rtl::FixClock(testsupport::FixedNow());
        const double t = Cria("M-" + std::to_string(++n), 8, 1000, [&](db::TQuery& q) {
            q.FieldByName("MULTA").SetAsFloat(20);
            q.FieldByName("MORA_DIARIA").SetAsFloat(c.mora);
            q.FieldByName("DESCONTO_DIARIO").SetAsFloat(c.descontoDiario);
            q.FieldByName("DESCONTO").SetAsFloat(c.desconto);
            q.FieldByName("DESC_TIPO_DESCONTO").SetAsString("%");
            if (c.desconto > 0) q.FieldByName("DATA_DESCONTO").SetAsDateTime(Dia(8));
        });
        if (c.baixa) {
            Paga(t, c.baixa, c.pago);
            Exec("UPDATE KORVA_FIN.TITULO_PAGAR SET DATA_BAIXA = :B WHERE SEQUENCIAL_TITULO_PAGAR = :T",
                 {{"B", Variant(Dia(c.baixa) + 0.5), false}, {"T", Variant(t), false}});
        }
        rtl::FixClock(c.agora);
        Seleciona({t}, t);
        const auto p = Recibo(&TF_Titulo_Pagar_DataPagamento::ppReport4);
        ASSERT_EQ(p.size(), 1u) << c.nome << ' ' << Ultima();
        EXPECT_TRUE(Tem(p[0], std::string("ACRÉSCIMOS..........\nR$\n") + c.acrescimos + "\n")) << c.nome << '\n' << p[0];
        EXPECT_TRUE(Tem(p[0], std::string("DESCONTOS...........\nR$\n") + c.descontos + "\n")) << c.nome << '\n' << p[0];
    }
    rtl::FixClock(testsupport::FixedNow());
}

// The first payee paid 40 of its 100: every layout states 40 in figures and
// in words, the amount the payee signs for.
TEST_F(TituloPagarRecibo, LayoutsBDEAndFShareTheBlockWithTheirOwnDifferences) {
    const double a = Cria("B-1", 10, 100);
    const double c = Cria("B-2", 10, 60, [](db::TQuery& q) { q.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(74); });
    Paga(a, 2, 40);
    Paga(c, 2, 60);
    ui().OnModal<TF_Titulo_Pagar_DataPagamento>("TF_Titulo_Pagar_DataPagamento",
                                                [&](TF_Titulo_Pagar_DataPagamento& f) { ui().Click(f.B_OK); });
    struct Caso {
        const char* layout;
        rpt::TppReport* TF_Titulo_Pagar_DataPagamento::*relatorio;
        bool vencimentos, segundaVia, formas;
        const char* declaracao;
    };
    const char* firma = "DECLARO, para os devidos fins de direito, ter recebido da firma";
    const Caso casos[] = {
        {"LAYOUT_B", &TF_Titulo_Pagar_DataPagamento::ppReport1, false, true, false, firma},
        {"LAYOUT_E", &TF_Titulo_Pagar_DataPagamento::ppReport5, true, true, false, firma},
        {"LAYOUT_D", &TF_Titulo_Pagar_DataPagamento::ppReport3, false, false, true, firma},
        {"LAYOUT_F", &TF_Titulo_Pagar_DataPagamento::ppRLayout_F, false, true, false,
         "DECLARO, para os devidos fins de direito, ter recebido da empresa "}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.layout);
        Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = :L", {{"L", Variant(k.layout), false}});
        Seleciona({a, c}, a);
        const auto p = Recibo(k.relatorio);
        ASSERT_EQ(p.size(), 2u) << Ultima();  // one per payee
        EXPECT_TRUE(Tem(p[0], "FORNECEDOR SETENTA LTDA") && Tem(p[0], "40,00") && Tem(p[0], "(quarenta reais)"));
        EXPECT_FALSE(Tem(p[0], "(cem reais)"));
        EXPECT_TRUE(Tem(p[1], "JOAO PECUARISTA") && Tem(p[1], "60,00") && Tem(p[1], "(sessenta reais)"));
        EXPECT_EQ(Tem(p[0], "Vencimento(s):"), k.vencimentos);
        EXPECT_EQ(Tem(p[0], "2ª Via"), k.segundaVia);
        EXPECT_EQ(Tem(p[0], "Através das formas de pagamento:"), k.formas);
        EXPECT_TRUE(Tem(p[0], k.declaracao));
    }
}

// Each layout's captions and values print whole, none over another: the
// company's formatted state registration beside its long caption in F, and
// in E the due dates beside "Vencimento(s):", in the emission dates' column.
TEST_F(TituloPagarRecibo, EveryLayoutPrintsItsTextsWholeAndApart) {
    Exec("UPDATE KORVA_FIS.EMPRESA SET INSCRICAO_ESTADUAL = '110042490114' WHERE CODIGO_EMPRESA = 1");
    const double a = Cria("2210/1", 10, 100);
    Paga(a, 2, 100);
    ui().OnModal<TF_Titulo_Pagar_DataPagamento>("TF_Titulo_Pagar_DataPagamento",
                                                [&](TF_Titulo_Pagar_DataPagamento& f) { ui().Click(f.B_OK); });
    const std::pair<const char*, rpt::TppReport* TF_Titulo_Pagar_DataPagamento::*> casos[] = {
        {"LAYOUT_B", &TF_Titulo_Pagar_DataPagamento::ppReport1}, {"LAYOUT_C", &TF_Titulo_Pagar_DataPagamento::ppReport2},
        {"LAYOUT_D", &TF_Titulo_Pagar_DataPagamento::ppReport3}, {"LAYOUT_E", &TF_Titulo_Pagar_DataPagamento::ppReport5},
        {"LAYOUT_F", &TF_Titulo_Pagar_DataPagamento::ppRLayout_F}};
    for (const auto& [layout, relatorio] : casos) {
        SCOPED_TRACE(layout);
        Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_RECIBO_PAGAR = :L", {{"L", Variant(layout), false}});
        Seleciona({a}, a);
        ASSERT_EQ(Recibo(relatorio).size(), 1u) << Ultima();
        const rpt::TPage& p = (F_Titulo_Pagar_DataPagamento->*relatorio)->Pages()[0];
        EXPECT_EQ(textfit::CutTexts(p), std::vector<std::string>{});
        EXPECT_EQ(textfit::Overprints(p), std::vector<std::string>{});
        if (std::string(layout) == "LAYOUT_F") {
            const rpt::TPageItem* ie = AoLado(p, "Inscrição Estadual");
            ASSERT_TRUE(ie);
            EXPECT_EQ(ie->Text, "110.042.490.114");
        }
        if (std::string(layout) == "LAYOUT_E") {
            const rpt::TPageItem* emissao = AoLado(p, "Emissão(ões):");
            const rpt::TPageItem* vencimento = AoLado(p, "Vencimento(s):");
            ASSERT_TRUE(emissao && vencimento);
            EXPECT_EQ(vencimento->Text, rtl::FormatDateTime("dd/mm/yyyy", Dia(10)));
            EXPECT_EQ(vencimento->X, emissao->X);
        }
    }
}

}  // namespace
}  // namespace payables_test
