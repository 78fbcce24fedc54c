// The Grevik manual invoice: the print dialog first, the items and the body
// observation in an area of 17 lines that carries over (16 after
// "DE TRANSPORTE"), the header and stub on every page, ICMS observations
// from 37, the tax table from 54 with the additional observations below.
#include <gtest/gtest.h>

#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Grevik.h"
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test::grevik {
namespace {

using U_Impressao_Nota_Avulsa_Grevik::ImpressaoNotaAvulsaGrevik;

const std::string Para = "A TRANSPORTAR....    ";
const std::string De = "DE TRANSPORTE .....  ";

class NotaAvulsaGrevik : public NotasAvulsas {
protected:
    bool Roda(bool ok = true) {
        erp.Ui().AnswerPrint(ok);
        return NotasAvulsas::Roda(&ImpressaoNotaAvulsaGrevik);
    }
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
};

TEST_F(NotaAvulsaGrevik, SeventeenLinesThenSixteen) {
    for (int itens : {17, 18, 34}) {
        SCOPED_TRACE(itens);
        Uma(Nota{.cliente = 3, .itens = Itens(itens)});
        Roda();
        ASSERT_EQ(Paginas(), itens == 17 ? 1 : itens == 18 ? 2 : 3);
        EXPECT_NE(Em(1, 35, 126), "");
        if (itens == 17) {
            EXPECT_EQ(Em(1, 36, 28), "");
            continue;
        }
        EXPECT_EQ(Em(1, 36, 28), Para + Reais(17 * 500));
        EXPECT_EQ(Em(1, 42, 12), "******");
        EXPECT_EQ(Em(1, 63, 105), "Valor Total: " + Reais(itens * 500));  // the stub on every page
        EXPECT_EQ(Em(2, 19, 10), De + Reais(17 * 500));
        EXPECT_NE(Em(2, 20, 126), "");
        // A foreign customer's header on every page.
        EXPECT_EQ(Em(2, 11, 104), "00.000.000/0000-00");
        EXPECT_EQ(Em(2, 15, 106), "ISENTO");
        if (itens == 34) {
            EXPECT_NE(Em(2, 35, 126), "");
            EXPECT_EQ(Em(2, 36, 28), Para + Reais(33 * 500));
            EXPECT_EQ(Em(3, 19, 10), De + Reais(33 * 500));
            EXPECT_NE(Em(3, 20, 126), "");
            EXPECT_EQ(Em(3, 21, 126), "");
        }
    }
    // Two notes of 10: a page each, each with its own 17 lines.
    Limpa();
    Cria(Nota{.id = 1, .itens = Itens(10)});
    Cria(Nota{.id = 2, .itens = Itens(10)});
    Chaves({1, 2});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(2, 19, 2), "    101");
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Situacao(2), "I");
}

TEST_F(NotaAvulsaGrevik, DescriptionPieceOnAFullPageAndUnits) {
    std::vector<Item> itens = Itens(16);
    itens.push_back(Item{102, "COSTELA BOVINA CONGELADA EM PECAS DE TAMANHO VARIADO", 4, 12, 18.5, "CX"});
    itens.push_back(Item{.quantidade = 0, .unidade = "UN"});
    Uma(Nota{.itens = itens});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    // The 17th item fills the page; its second piece goes over with it carried.
    EXPECT_EQ(Em(1, 35, 14), "COSTELA BOVINA CONGELADA EM PECAS DE TAM");
    EXPECT_EQ(Em(1, 36, 28), Para + Reais(16 * 500 + 222));
    EXPECT_EQ(Em(2, 20, 14), "ANHO VARIADO");
    // KG: quantity at 58, weight at 91; another unit: quantity at 94 (none at 0).
    EXPECT_EQ(Em(1, 19, 58), "    002");
    EXPECT_EQ(Em(1, 19, 91), "      20,000");
    EXPECT_EQ(Em(1, 35, 94), "    004");
    EXPECT_EQ(Em(1, 35, 58), "");
    EXPECT_EQ(Em(1, 35, 91), "");
    EXPECT_EQ(Em(2, 21, 94), "");
    EXPECT_EQ(Em(2, 21, 85), "UN");
}

TEST_F(NotaAvulsaGrevik, BodyObservationRows) {
    // Rows of 130, 130 and 41 characters; in the second row a CR, an LF
    // alone, two CRs; its last E runs over into the third row.
    std::string obs = std::string(130, 'A') + std::string(60, 'B') + "\r" + std::string(20, 'C') + "\n" +
                      std::string(20, 'D') + "\r\r" + std::string(27, 'E') + std::string(40, 'F');
    Uma(Nota{.itens = Itens(2), .observacaoCorpo = obs});
    Roda();
    EXPECT_EQ(Linha(1, 21), std::string(130, 'A'));
    EXPECT_EQ(Linha(1, 22), std::string(60, 'B'));
    EXPECT_EQ(Linha(1, 23), std::string(20, 'C') + std::string(20, 'D'));
    EXPECT_EQ(Linha(1, 24), "");
    EXPECT_EQ(Linha(1, 25), std::string(26, 'E'));
    EXPECT_EQ(Linha(1, 26), "E" + std::string(40, 'F'));
}

// An item without a product (a free-text line) is an item: its line, its
// value in the carry; only the note's own observation rows have no item key.
TEST_F(NotaAvulsaGrevik, AnItemWithoutProductPrintsAndCarries) {
    std::vector<Item> itens = Itens(16);
    itens.insert(itens.begin() + 1, Item{.produto = 0, .descricao = "SERVICO DE DESOSSA", .quantidade = 1, .valor = 50,
                                         .unidade = "UN"});
    Uma(Nota{.itens = itens});
    Roda();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 20, 14), "SERVICO DE DESOSSA");
    EXPECT_EQ(Em(1, 20, 126), "  1.000,00");  // 20 at 50,00
    itens.push_back(Item{});
    Uma(Nota{.itens = itens});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 36, 28), Para + Reais(16 * 500 + 1000));
}

TEST_F(NotaAvulsaGrevik, CarryHeldBackWhileTheValueIsZero) {
    std::vector<Item> itens(17, Item{.valor = 0});
    itens.push_back(Item{});
    itens.push_back(Item{});
    Uma(Nota{.itens = itens});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 36, 28), Para + "0,00");
    EXPECT_EQ(Em(2, 19, 126), "    500,00");  // no carry line: the item on 19
    EXPECT_EQ(Em(2, 20, 10), De + "500,00");
    EXPECT_EQ(Em(2, 21, 126), "    500,00");
}

TEST_F(NotaAvulsaGrevik, ObservationsTaxTableAndClassifications) {
    const std::string icms = std::string(152, 'I') + std::string(152, 'J') + std::string(152, 'K') + std::string(44, 'L');
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + icms + "'");
    std::string adicional;
    for (int k = 0; k < 5; ++k) adicional += std::string(79, char('1' + k));
    std::vector<Item> itens;
    for (int p = 101; p <= 109; ++p) itens.push_back(Item{.produto = p, .cst = p == 101 ? "051" : "000"});
    Nota n{.itens = itens, .observacoesAdicionais = adicional + "XXXXX"};
    Uma(n);
    Roda();
    EXPECT_EQ(Linha(1, 37), std::string(152, 'I'));
    EXPECT_EQ(Linha(1, 39), std::string(152, 'K'));
    EXPECT_EQ(Em(1, 40, 1), "");
    // One tax row: heading on 54, the row on 55, the observations from 56;
    // the fifth piece would pass line 59 (the fourth stands under the
    // classifications there).
    EXPECT_EQ(Em(1, 54, 2), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    EXPECT_EQ(Em(1, 55, 2), "   5101");
    EXPECT_EQ(Em(1, 56, 1), std::string(79, '1'));
    EXPECT_EQ(Em(1, 58, 1), std::string(79, '3'));
    EXPECT_EQ(Linha(1, 60).find(std::string(20, '5')), std::string::npos);
    // Eight of the nine classifications.
    EXPECT_EQ(Em(1, 59, 50), "14-02013014");
    EXPECT_EQ(Em(1, 60, 50), "18-02013018");
    EXPECT_EQ(Linha(1, 60).find("19-"), std::string::npos);

    // No tax rows: no heading, the observations from 54, all five pieces; 78 on one line.
    for (const auto& [texto, linhas] : {std::pair{adicional, 5}, std::pair{std::string(78, 'Z'), 1}}) {
        Nota m{.itens = Itens(1), .observacoesAdicionais = texto, .tributos = false};
        Uma(m);
        Roda();
        EXPECT_EQ(Em(1, 54, 2), "");
        EXPECT_EQ(Em(1, 54, 1), texto.substr(0, 79));
        EXPECT_EQ(Em(1, 55, 1), linhas == 5 ? std::string(79, '2') : std::string());
        EXPECT_EQ(Em(1, 58, 1), linhas == 5 ? std::string(79, '5') : std::string());
    }
}

TEST_F(NotaAvulsaGrevik, CarrierTaxNumbers) {
    for (const auto& [cgc, tipo, esperado] :
         {std::tuple{".", "J", "."}, {"45997418000153", "J", "45.997.418/0001-53"}, {"12345678909", "F", "123.456.789-09"},
          {"4599741800", "X", "4599741800"}}) {
        SCOPED_TRACE(esperado);
        Exec(std::string("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '") + cgc + "'");
        Exec(std::string("UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = '") + tipo + "' WHERE ID_ENTIDADE = 4");
        Uma(Nota{});
        Roda();
        EXPECT_EQ(Em(1, 47, 128), esperado);
        EXPECT_EQ(Em(1, 47, 1), "FRIO NORTE TRANSPORTES LTDA");
    }
    Uma(Nota{});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SEQUENCIAL_TRANSPORTADORA = NULL");
    Roda();
    EXPECT_EQ(Em(1, 47, 1), "O PROPRIO");
    EXPECT_EQ(Em(1, 47, 128), "");
}

TEST_F(NotaAvulsaGrevik, CancelledDialogAndReprint) {
    Uma(Nota{});
    Roda(false);
    EXPECT_EQ(Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
    Roda();
    EXPECT_EQ(Situacao(1), "I");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET NOTA_SAIDA = 999");
    Roda();  // printed again, written no more
    EXPECT_EQ(Em(1, 3, 144), "000999");
    EXPECT_EQ(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA").AsFloat(), 999);
}

TEST_F(NotaAvulsaGrevik, GoldenPagesAndExport) {
    Nota n{.itens = Itens(16), .titulos = {Titulo{}}};
    n.itens.push_back(Item{102, "COSTELA BOVINA CONGELADA EM PECAS DE TAMANHO VARIADO", 4, 12, 18.5, "CX", "051"});
    n.itens.push_back(Item{});
    n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
    n.observacoesAdicionais = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS - CONFERIR LACRE NA CHEGADA";
    Uma(n);
    Roda();
    ASSERT_EQ(Paginas(), 2);
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_grevik_1.txt");
    devolucoes_test::ComparaGolden(*Job(), 2, "nota_avulsa_grevik_2.txt");
    Uma(Nota{.itens = Itens(20)});
    erp.Ui().AnswerPrint(true);
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_grevik", {"1"}, false, saida, erro), 0) << erro;
    EXPECT_NE(saida.str().find(De), std::string::npos);
    EXPECT_EQ(Situacao(1), "I");
}

}  // namespace
}  // namespace notas_avulsas_test::grevik
