// The Oskel manual invoice: the Grevik items area with 10 lines a first page
// and 9 a further one, the step after each item; the body observation on
// lines 38 and 39, the tax table from 53 and the additional observations
// from 53 or 59.
#include <gtest/gtest.h>

#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Oskel.h"
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test::oskel {
namespace {

using U_Impressao_Nota_Avulsa_Oskel::ImpressaoNotaAvulsaOskel;

// The trailing blanks belong to the text: the carried sum follows at once, so a check compares
// label and amount as a single string.
const std::string Para = "A TRANSPORTAR....    ";
const std::string De = "DE TRANSPORTE .....  ";

class NotaAvulsaOskel : public NotasAvulsas {
protected:
    // Hides the base's Roda, so the call inside must be qualified. The dialog's answer is set
    // before the run, which asks for it.
    void Roda() {
        erp.Ui().AnswerPrint(true);
        NotasAvulsas::Roda(&ImpressaoNotaAvulsaOskel, false);  // a set-up would refuse: none is asked
    }
    // Clears first, so that a loop can create a note with the same id in each round.
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
};

TEST_F(NotaAvulsaOskel, TenLinesThenNine) {
    // Ten items fill the first page without opening another, but 19 (10 + 9) fill the second and
    // do open a third. With 20 the third page holds one item.
    for (const auto& [itens, paginas] : {std::pair{10, 1}, {11, 2}, {19, 3}, {20, 3}}) {
        SCOPED_TRACE(itens);
        Uma(Nota{.cliente = 3, .itens = Itens(itens)});
        Roda();
        ASSERT_EQ(Paginas(), paginas);
        EXPECT_NE(Em(1, 24, 145), "");
        EXPECT_NE(Em(1, 33, 145), "");
        if (itens == 10) {
            EXPECT_EQ(Em(1, 34, 28), "");
            EXPECT_EQ(Em(1, 64, 95), "Valor Total: 5.000,00");
            continue;
        }
        // Items from Itens are worth 500 each, so ten carry 5.000,00, on the line below the tenth
        // item (33).
        EXPECT_EQ(Em(1, 34, 28), Para + Reais(10 * 500));
        EXPECT_EQ(Em(1, 42, 12), "******");
        EXPECT_EQ(Em(1, 63, 144), "000456");
        EXPECT_EQ(Em(1, 64, 95), "");  // the full stub on the last page only
        EXPECT_EQ(Em(2, 25, 10), De + Reais(10 * 500));
        EXPECT_NE(Em(2, 26, 145), "");
        EXPECT_EQ(Em(2, 24, 145), "");
        EXPECT_EQ(Em(2, 17, 104), "00.000.000/0000-00");
        EXPECT_EQ(Em(2, 21, 106), "ISENTO");
        if (itens >= 19) {  // the 19th fills the second page: a third follows
            EXPECT_EQ(Em(2, 35, 28), Para + Reais(19 * 500));
            EXPECT_EQ(Em(3, 25, 10), De + Reais(19 * 500));
            EXPECT_EQ(Em(3, 26, 145), itens == 20 ? "    500,00" : "");
        }
    }
    // The district at 90 on a further page.
    Cria(Nota{.id = 2, .itens = Itens(11)});
    // The loop's last note has not been cleared, hence the id 2. With only that key chosen, pages
    // 1 and 2 are this note's.
    Chaves({2});
    Roda();
    EXPECT_EQ(Em(1, 19, 79), "CENTRO");
    EXPECT_EQ(Em(2, 19, 90), "CENTRO");
    EXPECT_EQ(Em(2, 19, 79), "");
}

TEST_F(NotaAvulsaOskel, DescriptionOnTheTenthLine) {
    std::vector<Item> itens = Itens(9);
    itens.push_back(Item{102, "COSTELA BOVINA CONGELADA EM PECAS DE TAMANHO VARIADO", 4, 12, 18.5, "CX"});
    itens.push_back(Item{.quantidade = 0});
    Uma(Nota{.itens = itens});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 33, 12), "COSTELA BOVINA CONGELADA EM PECAS DE TAM");
    // The split item's whole amount, 12 x 18,50 = 222, is already in the first page's sum:
    // 4.722,00.
    EXPECT_EQ(Em(1, 34, 28), Para + Reais(9 * 500 + 222));
    EXPECT_EQ(Em(2, 26, 12), "ANHO VARIADO");
    EXPECT_EQ(Em(2, 27, 12), "CONTRAFILE BOVINO RESFRIADO");
    // Every unit the same columns; a quantity of 0 prints too.
    EXPECT_EQ(Em(1, 33, 99), "    004");
    EXPECT_EQ(Em(1, 33, 72), " 12,00");
    EXPECT_EQ(Em(2, 27, 99), "    000");
}

TEST_F(NotaAvulsaOskel, ObservationsAndTaxTable) {
    // One letter for each printed line, whose widths differ (139, 159, 152): a break one character
    // off would show.
    const std::string icms = std::string(139, 'I') + std::string(159, 'J') + std::string(152, 'K') + std::string(50, 'L');
    // Without a WHERE the text reaches every row, whichever one the item's taxation picks.
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + icms + "'");
    std::string adicional;
    // Five pieces of 70, each with its own digit, then 150 X beyond the fifth.
    for (int k = 0; k < 5; ++k) adicional += std::string(70, char('1' + k));
    adicional += std::string(150, 'X');  // 500 characters
    Nota n{.itens = {Item{.cst = "051"}}, .observacaoCorpo = std::string(150, 'O') + std::string(50, 'P'),
           .observacoesAdicionais = adicional};
    Uma(n);
    Roda();
    EXPECT_EQ(Em(1, 35, 6), std::string(139, 'I'));
    EXPECT_EQ(Em(1, 36, 6), std::string(159, 'J'));
    EXPECT_EQ(Em(1, 37, 6), std::string(152, 'K'));
    EXPECT_EQ(Em(1, 38, 2), std::string(150, 'O'));
    EXPECT_EQ(Em(1, 39, 2), std::string(50, 'P'));
    // With a tax row: heading 53, row 54, four pieces from 59.
    EXPECT_EQ(Em(1, 53, 2), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    EXPECT_EQ(Em(1, 54, 2), "   5101");
    EXPECT_EQ(Em(1, 59, 2), std::string(70, '1'));
    EXPECT_EQ(Linha(1, 62).find(std::string(70, '4')), 1u);
    // Searched for, not compared with an empty line, because the note's number can stand on 63
    // too.
    EXPECT_EQ(Linha(1, 63).find(std::string(20, '5')), std::string::npos);
    // Without: five pieces from 53; 70 characters on one line.
    for (const auto& [texto, linhas] : {std::pair{adicional, 5}, std::pair{std::string(70, 'Z'), 1}}) {
        Uma(Nota{.observacoesAdicionais = texto, .tributos = false});
        Roda();
        EXPECT_EQ(Em(1, 53, 2), texto.substr(0, 70));
        EXPECT_EQ(Em(1, 57, 2), linhas == 5 ? std::string(70, '5') : std::string());
        // The five pieces end on 57 after 350 characters; the X are not printed.
        EXPECT_EQ(Em(1, 58, 2), "");
    }
}

TEST_F(NotaAvulsaOskel, TwoNotesGoldenAndExport) {
    Limpa();
    // Sixteen items together would pass ten lines, so two pages without a carry-over show that the
    // count starts again with each note.
    Cria(Nota{.id = 1, .itens = Itens(8)});
    Cria(Nota{.id = 2, .itens = Itens(8)});
    Chaves({1, 2});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(2, 34, 28), "");
    EXPECT_EQ(Situacao(2), "I");

    Nota n{.itens = Itens(10), .titulos = {Titulo{}}};
    // The eleventh item forces the second page, so the golden pages cover a carry-over as well.
    n.itens.push_back(Item{102, "COSTELA BOVINA CONGELADA", 4, 12, 18.5, "CX", "051"});
    n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
    n.observacoesAdicionais = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS - CONFERIR LACRE NA CHEGADA";
    Uma(n);
    Roda();
    ASSERT_EQ(Paginas(), 2);
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_oskel_1.txt");
    devolucoes_test::ComparaGolden(*Job(), 2, "nota_avulsa_oskel_2.txt");

    // Twelve items make the export's output hold a carried sum to look for.
    Uma(Nota{.itens = Itens(12)});
    // This call bypasses the fixture's Roda, so the dialog's answer is set here.
    erp.Ui().AnswerPrint(true);
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_oskel", {"1"}, false, saida, erro), 0) << erro;
    EXPECT_NE(saida.str().find(De), std::string::npos);
    EXPECT_EQ(Situacao(1), "I");
}

}  // namespace
}  // namespace notas_avulsas_test::oskel
