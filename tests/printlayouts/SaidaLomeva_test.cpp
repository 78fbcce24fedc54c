// Lomeva's invoice form: the notes of the screen's list in one job after
// the printer set-up, their stored or typed numbers, the rows of the
// screen's item query carried over past 18, every note recorded.
#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "SaidaNotas.h"
#include "rdprint/RDprint.h"

namespace saida_test {
namespace {

class SaidaLomeva : public SaidaLista {
protected:
    void SetUp() override {
        SaidaLista::SetUp();
        Layout("ex_impressao_nota_saida_lomeva");
    }
};

// 18 rows print on one page; the 19th carries the total over: rows on 21
// to 38, "A TRANSPORTAR" on 39 and asterisks, then the header again,
// "DE TRANSPORTE" on 21 and the row on 22.
TEST_F(SaidaLomeva, NineteenRowsRunOver) {
    CriaNota(Nota{.id = 1001, .numero = 4321, .itens = Itens(18)});
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Paginas(), 1u);
    EXPECT_NE(Em(1, 38, 10), "");
    EXPECT_EQ(Em(1, 39, 28), "");

    LimpaTudo();
    CriaNota(Nota{.id = 1002, .numero = 4322, .itens = Itens(19)});
    ASSERT_TRUE(Imprime({1002}));
    ASSERT_EQ(Paginas(), 2u);
    EXPECT_EQ(Em(1, 21, 1), "     101");
    EXPECT_NE(Em(1, 38, 10), "");
    EXPECT_EQ(Em(1, 39, 28), "A TRANSPORTAR....    36.000,00");
    EXPECT_EQ(Em(1, 42, 14), "******");
    EXPECT_EQ(Em(1, 63, 124), "4322");
    EXPECT_EQ(Em(2, 3, 124), "4322");
    EXPECT_EQ(Em(2, 10, 2), "MERCADO CENTRAL LTDA");
    EXPECT_EQ(Em(2, 21, 10), "DE TRANSPORTE .....  36.000,00");
    EXPECT_NE(Em(2, 22, 10), "");
    EXPECT_EQ(Em(2, 42, 114), "            38.000,00");
    EXPECT_EQ(Em(2, 42, 14), "");
}

// The rows without an item: an observation (a discount) on the line below
// its own; a page that opens with nothing carried prints no "DE
// TRANSPORTE".
TEST_F(SaidaLomeva, ObservationRowsAndNothingCarried) {
    CriaNota(Nota{.id = 1001, .itens = Itens(2), .descontos = {35.5}});
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(1, 24, 15), "DESCONTO PROMOCIONAL R$ 35,50");
    EXPECT_EQ(Em(1, 23, 15), "");

    // 16 products and two discounts: the first discount reaches 18 and the
    // second goes to the next page.
    LimpaTudo();
    CriaNota(Nota{.id = 1003, .itens = Itens(16), .descontos = {1, 2}});
    ASSERT_TRUE(Imprime({1003}));
    ASSERT_EQ(Paginas(), 2u);
    EXPECT_EQ(Em(1, 38, 15), "DESCONTO PROMOCIONAL R$ 1,00");
    EXPECT_EQ(Em(1, 39, 28), "A TRANSPORTAR....    32.000,00");
    EXPECT_EQ(Em(2, 21, 10), "DE TRANSPORTE .....  32.000,00");
    EXPECT_EQ(Em(2, 23, 15), "DESCONTO PROMOCIONAL R$ 2,00");

    // Rows worth nothing: the break carries 0, so the next page opens
    // without "DE TRANSPORTE" and its first row on 21.
    LimpaTudo();
    CriaNota(Nota{.id = 1002, .itens = Itens(19, 0)});
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_ICMS = NULL");
    ASSERT_TRUE(Imprime({1002}));
    ASSERT_EQ(Paginas(), 2u);
    EXPECT_EQ(Em(1, 39, 28), "A TRANSPORTAR....    0,00");
    EXPECT_EQ(Em(2, 21, 10).substr(0, 6), "CORTE ");
    EXPECT_EQ(Em(2, 22, 10), "");
    EXPECT_EQ(Em(1, 21, 132), "    %");  // a null rate: the sign alone
}

// Both modes: the stored number and state "I" (a printed note again); the
// typed number two apart a note, series "U".
TEST_F(SaidaLomeva, NumbersAndRecordByMode) {
    CriaNota(Nota{.id = 1001, .situacao = "I", .numero = 1234567});
    CriaNota(Nota{.id = 1002, .numero = 815});
    ASSERT_TRUE(Imprime({1001, 1002}));
    ASSERT_EQ(Paginas(), 2u);
    // By number: 815 first.
    EXPECT_EQ(Em(1, 3, 124), "815");
    EXPECT_EQ(Em(1, 63, 124), "815");
    EXPECT_EQ(Em(2, 3, 124), "234567");
    EXPECT_EQ(Situacao(1001), "I");
    EXPECT_EQ(Situacao(1002), "I");
    EXPECT_DOUBLE_EQ(NumeroNota(1002), 815);

    LimpaTudo();
    ControlaFormulario(1);
    CriaNota(Nota{.id = 1003});
    CriaNota(Nota{.id = 1004});
    ASSERT_TRUE(Imprime({1003, 1004}, true, 5000));
    EXPECT_EQ(Em(1, 3, 124), "5000");
    EXPECT_EQ(Em(2, 3, 124), "5002");
    EXPECT_DOUBLE_EQ(Tela().numero_nota_inicial, 5004);
    for (int n : {1003, 1004}) {
        EXPECT_EQ(Situacao(n), "I");
        EXPECT_EQ(Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(n)).AsString(),
                  "U");
    }
}

// The titles that carry the note's number, two a line from 17; a note of
// two loading-list rows once; no carrier: "O PROPRIO" and the separators.
TEST_F(SaidaLomeva, TitlesSelectionAndCarrier) {
    CriaNota(Nota{.id = 1001, .numero = 4321, .titulos = 3}, 2);
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = REPLACE(NUMERO_TITULO, '0-', '4321-')");
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs.size(), 1u);
    ASSERT_EQ(Paginas(), 1u);
    EXPECT_EQ(Em(1, 17, 2), "4321-1");
    EXPECT_EQ(Em(1, 17, 24), "01/04/2026");
    EXPECT_EQ(Em(1, 17, 44), std::string(15, ' ') + "666,67");
    EXPECT_EQ(Em(1, 17, 66), "4321-2");
    EXPECT_EQ(Em(1, 18, 2), "4321-3");
    EXPECT_EQ(Em(1, 47, 2), "O PROPRIO");
    EXPECT_EQ(Em(1, 47, 107), "../-");

    // The set-up cancelled: nothing printed, nothing recorded.
    LimpaTudo();
    CriaNota(Nota{.id = 1002});
    CancelaSetup = true;
    EXPECT_FALSE(Imprime({1002}));
    EXPECT_TRUE(Jobs.empty());
    EXPECT_FALSE(Tela().RDprint2->Aberto());
    EXPECT_EQ(Situacao(1002), "G");
}

// Past eight titles the lines they take below line 20 push the rows down,
// one row of the page's 18 each: nothing prints over a row, and a note that
// no longer fits carries over a row earlier.
TEST_F(SaidaLomeva, TitlesPastLineTwentyPushTheRowsDown) {
    struct Caso {
        int titulos, itens;
        int primeiraLinha;
        size_t paginas;
    };
    for (const Caso& c : {Caso{8, 1, 21, 1}, Caso{9, 1, 22, 1}, Caso{10, 1, 22, 1}, Caso{12, 1, 23, 1},
                          Caso{10, 17, 22, 1}, Caso{10, 18, 22, 2}}) {
        SCOPED_TRACE(std::to_string(c.titulos) + " titles, " + std::to_string(c.itens) + " items");
        LimpaTudo();
        CriaNota(Nota{.id = 1001, .numero = 4321, .itens = Itens(c.itens), .titulos = c.titulos});
        // The note's number and a one-character suffix: 1 to 9, then A, B, C.
        std::vector<std::string> numeros;
        for (int k = 1; k <= c.titulos; ++k) {
            numeros.push_back("4321-" + (k < 10 ? std::to_string(k) : std::string(1, char('A' + k - 10))));
            Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = '" + numeros.back() + "' WHERE NUMERO_TITULO = '0-" +
                 std::to_string(k) + "'");
        }
        ASSERT_TRUE(Imprime({1001}));
        ASSERT_EQ(Paginas(), c.paginas);
        // Every title once, two a line from 17, all above the first row.
        const auto titulos = devolucoes_test::TitulosCorridos(Jobs.at(0), "4321-");
        EXPECT_EQ(titulos.Numeros, numeros);
        EXPECT_EQ(titulos.Ultima, 17 + (c.titulos - 1) / 2);
        EXPECT_LT(titulos.Ultima, c.primeiraLinha);
        EXPECT_EQ(Em(1, c.primeiraLinha - 1, 10), "");
        EXPECT_EQ(Em(1, c.primeiraLinha, 1), "     101");
        if (c.paginas == 1) {
            EXPECT_NE(Em(1, c.primeiraLinha + c.itens - 1, 1), "");
            EXPECT_EQ(Em(1, c.primeiraLinha + c.itens, 1), "");
            EXPECT_EQ(Em(1, 39, 28), "");
            continue;
        }
        // 17 rows fill the first page below the titles' line.
        EXPECT_NE(Em(1, 38, 1), "");
        EXPECT_EQ(Em(1, 39, 28).substr(0, 21), "A TRANSPORTAR....    ");
        EXPECT_EQ(Em(2, 21, 10).substr(0, 21), "DE TRANSPORTE .....  ");
        EXPECT_NE(Em(2, 22, 1), "");
        EXPECT_EQ(Em(2, 23, 1), "");
    }
}

TEST_F(SaidaLomeva, GoldenPage) {
    CriaNota(Nota{.id = 1001, .numero = 4321, .itens = Itens(4, 18.5, 3), .titulos = 3, .descontos = {22.4}, .frete = 90});
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET NUMERO_TITULO = REPLACE(NUMERO_TITULO, '0-', '4321-')");
    Exec("UPDATE KORVA_VEN.PEDIDO SET SEQUENCIAL_TRANSPORTADORA = 1, OBSERVACAO_NOTA = 'DESCARGA NA DOCA 4'");
    ASSERT_TRUE(Imprime({1001}));
    devolucoes_test::ComparaGolden(Jobs[0], 1, "saida_lomeva.txt");
}

}  // namespace
}  // namespace saida_test
