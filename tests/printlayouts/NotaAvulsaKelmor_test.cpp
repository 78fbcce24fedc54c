// The Kelmor Drossel manual invoice: its long form's carry-over at 32 body
// lines, seven titles, the foreign buyer, the producer line of every
// company, the CIF freight line among the items.
#include <gtest/gtest.h>

#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaKelmorDrossel.h"

namespace notas_avulsas_test::kelmor {
namespace {

using U_ImpressaoNotaAvulsaKelmorDrossel::ImpressaoNotaAvulsaKelmorDrossel;

const char* const Para = "A TRANSPORTAR....           ";
const char* const De = "DE TRANSPORTE....           ";

// Adds nothing to NotasAvulsas; the empty class only gives these tests a suite name of their own.
class NotaAvulsaKelmor : public NotasAvulsas {};

TEST_F(NotaAvulsaKelmor, ThirtyTwoBodyLinesAPageTheNextCarried) {
    for (int n : {32, 33}) {
        SCOPED_TRACE(n);
        // Both passes use key 1, so the previous note has to go before the next is created.
        Limpa();
        Cria(Nota{.itens = Itens(n)});
        Chaves({1});
        EXPECT_FALSE(Roda(&ImpressaoNotaAvulsaKelmorDrossel));
        ASSERT_EQ(Paginas(), n == 32 ? 1 : 2);
        EXPECT_EQ(Em(1, 24, 1), "     101");
        EXPECT_EQ(Em(1, 55, 1), "     101");
        if (n == 32) {
            EXPECT_EQ(Em(1, 56, 10), "");
            EXPECT_EQ(Em(1, 59, 150), "16.000,00");
            continue;
        }
        // Each item is worth 500: 32 x 500 = 16.000,00 is carried, the 33rd item prints below it
        // on page 2, and the closing total is 33 x 500 = 16.500,00. A page that carries over shows
        // asterisks where the last page has its amounts.
        EXPECT_EQ(Em(1, 56, 10), std::string(Para) + "16.000,00");
        EXPECT_EQ(Em(1, 59, 17), "********");
        EXPECT_EQ(Em(1, 68, 150), "********");
        EXPECT_EQ(Em(2, 24, 10), std::string(De) + "16.000,00");
        EXPECT_EQ(Em(2, 25, 1), "     101");
        EXPECT_EQ(Em(2, 26, 1), "");
        EXPECT_EQ(Em(2, 59, 150), "16.500,00");
        // The header on both pages, the number in bold comp12 and in the stub.
        rdprint::TFonte estilo;
        EXPECT_EQ(Em(2, 3, 147, &estilo), "000456");
        EXPECT_TRUE(estilo.Contains(rdprint::negrito) && estilo.Contains(rdprint::comp12));
        EXPECT_EQ(Em(1, 83, 147), "000456");
        EXPECT_EQ(Em(2, 83, 147), "000456");
    }
    EXPECT_EQ(Situacao(1), "I");
}

TEST_F(NotaAvulsaKelmor, ItemLineTitlesAndAmountInWords) {
    Nota n;
    // The description breaks at 45 characters, so the ten B's fall on the next line.
    n.itens = {Item{.descricao = std::string(45, 'A') + std::string(10, 'B'), .quantidade = 3.5, .valor = 12.3456}};
    // Stops at 8 so that "0" plus the digit stays a valid day; title i is worth 10 x i, hence
    // 70,00 for the seventh.
    for (int i = 1; i <= 8; ++i)
        n.titulos.push_back({"456-" + std::to_string(i), "2026-04-0" + std::to_string(i), 10.0 * i});
    Cria(n);
    Chaves({1});
    EXPECT_FALSE(Roda(&ImpressaoNotaAvulsaKelmorDrossel));
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 24, 10), std::string(45, 'A'));
    EXPECT_EQ(Em(1, 25, 10), std::string(10, 'B'));
    EXPECT_EQ(Em(1, 24, 85), "  0003,5");
    EXPECT_EQ(Em(1, 24, 104), "   12,3456");
    // Not quantity times price: 3,5 x 12,3456 would give 43,21, while 246,91 agrees with 20 x
    // 12,3456.
    EXPECT_EQ(Em(1, 24, 136), "    246,91");
    EXPECT_EQ(Em(1, 24, 79), "KG");
    // Eight titles print as seven, lines 18 to 24.
    EXPECT_EQ(Em(1, 18, 107), "456-1");
    EXPECT_EQ(Em(1, 24, 107), "456-7");
    EXPECT_EQ(Em(1, 24, 149), "     70,00");
    // Searches the whole line, so the eighth title would be found at any column.
    EXPECT_EQ(Linha(1, 25).find("456-8"), std::string::npos);
    EXPECT_EQ(Em(1, 19, 17).substr(0, 20), "DUZENTOS E QUARENTA ");
}

TEST_F(NotaAvulsaKelmor, ForeignBuyerProducerWithoutSifAndCifFreight) {
    Nota n{.empresa = 7, .cliente = 3, .tipoFrete = "C", .frete = 80};
    Cria(n);
    Chaves({1});
    EXPECT_FALSE(Roda(&ImpressaoNotaAvulsaKelmorDrossel));
    EXPECT_EQ(Em(1, 12, 112), "00.000.000/0000-00");
    EXPECT_EQ(Em(1, 16, 107), "ISENTO");
    EXPECT_EQ(Em(1, 71, 3), "MERCADORIA PRODUZIDA POR VANTOR SEM SIF SIF ");
    EXPECT_EQ(Em(1, 25, 11), "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 80,00");
    EXPECT_EQ(Em(1, 61, 17), "0,00");
}

TEST_F(NotaAvulsaKelmor, GoldenFirstAndCarriedPages) {
    Nota n;
    n.itens = Itens(31);
    // These 52 characters exceed the 45 of a line and take two. With the 31 one-line items that
    // makes 33 body lines, so 32 items are enough to reach a second page.
    n.itens.push_back(Item{102, "COSTELA BOVINA CONGELADA EM PECAS DE TAMANHO VARIADO", 4, 12, 18.5, "CX", "051"});
    n.titulos = {{"456-1", "2026-04-01", 6000}, {"456-2", "2026-05-01", 10018.5}};
    n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
    n.observacoesAdicionais = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS";
    Cria(n);
    Chaves({1});
    EXPECT_FALSE(Roda(&ImpressaoNotaAvulsaKelmorDrossel));
    ASSERT_EQ(Paginas(), 2);
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_kelmor_1.txt");
    devolucoes_test::ComparaGolden(*Job(), 2, "nota_avulsa_kelmor_2.txt");
}

TEST_F(NotaAvulsaKelmor, HostsPrintCallReachesTheExport) {
    Cria(Nota{.itens = Itens(40)});
    std::ostringstream saida;
    std::string erro;
    // The key goes in as a text argument here, so Chaves is not called; a result of 0 means
    // success, and otherwise erro is shown.
    ASSERT_EQ(ChamadaImpressao::Chama("ex_ImpressaoNotaAvulsaKelmorDrossel", {"1"}, false, saida, erro), 0) << erro;
    EXPECT_NE(saida.str().find(std::string(De) + "16.000,00"), std::string::npos);
    EXPECT_EQ(Situacao(1), "I");
}

}  // namespace
}  // namespace notas_avulsas_test::kelmor
