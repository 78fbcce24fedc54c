// The Mirvak manual invoice: 12 item lines a first page and 11 a further
// one, priced lines and text lines (140 a line, no numbers, not carried),
// the tax table from 50 and up to seven additional lines.
#include <gtest/gtest.h>

#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Mirvak.h"
#include <tuple>
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test::mirvak {
namespace {

using U_Impressao_Nota_Avulsa_Mirvak::ImpressaoNotaAvulsaMirvak;

// The trailing spaces count: the tests append the amount directly and compare the whole text.
const std::string Para = "A TRANSPORTAR....    ";
const std::string De = "DE TRANSPORTE .....  ";

class NotaAvulsaMirvak : public NotasAvulsas {
protected:
    // Queues the answer to the print dialog before the run, since the dialog opens during it. This
    // method hides the base class's Roda, so tests that need its result, or another sequence, call
    // NotasAvulsas::Roda by its full name and must queue the answer themselves.
    void Roda(bool ok = true) {
        erp.Ui().AnswerPrint(ok);
        NotasAvulsas::Roda(&ImpressaoNotaAvulsaMirvak);
    }
    // Leaves exactly one note, created and selected. Clearing first lets a test call this several
    // times with the same default id.
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
};

TEST_F(NotaAvulsaMirvak, TwelveLinesThenEleven) {
    // The limits on both sides: 12 lines fit one page and 13 need two. 12 + 11 = 23 fill two pages
    // exactly and still open a third, which 24 uses for its last item.
    for (const auto& [itens, paginas] : {std::pair{12, 1}, {13, 2}, {23, 3}, {24, 3}}) {
        SCOPED_TRACE(itens);
        Uma(Nota{.itens = Itens(itens)});
        Roda();
        ASSERT_EQ(Paginas(), paginas);
        EXPECT_NE(Em(1, 20, 120), "");
        EXPECT_NE(Em(1, 31, 120), "");
        if (itens == 12) {  // a note of 12 lines never changes page
            EXPECT_EQ(Em(1, 32, 28), "");
            EXPECT_EQ(Em(1, 61, 95), "Valor Total: " + Reais(12 * 500));
            continue;
        }
        EXPECT_EQ(Em(1, 32, 28), Para + Reais(12 * 500));
        EXPECT_EQ(Em(1, 39, 12), "******");
        EXPECT_EQ(Em(1, 62, 142), "000456");
        EXPECT_EQ(Em(1, 61, 95), "");
        // On further pages the carry line takes 21 and the items start on 22.
        EXPECT_EQ(Em(2, 21, 10), De + Reais(12 * 500));
        EXPECT_EQ(Em(2, 22, 120), itens == 12 ? "" : "    500,00");
        // The total stands on the last page only and covers the whole note: 13 items give
        // 6.500,00.
        EXPECT_EQ(Em(paginas, 39, 138), Reais(itens * 500));
        if (itens >= 23) {  // the 23rd fills the second page: a third follows
            EXPECT_EQ(Em(2, 33, 28), Para + Reais(23 * 500));
            EXPECT_EQ(Em(3, 21, 10), De + Reais(23 * 500));
            // With 23 items the third page has a carry line and the totals but no item; with 24 it
            // has one.
            EXPECT_EQ(Em(3, 22, 120), itens == 24 ? "    500,00" : "");
        }
    }
}

TEST_F(NotaAvulsaMirvak, PricedAndTextLines) {
    // A different letter for each block of 100, so a slice taken from the wrong place cannot
    // compare equal.
    std::string longa;
    for (int k = 0; k < 15; ++k) longa += std::string(100, char('A' + k));  // 1.500
    const std::string d201 = std::string(200, 'X') + "Y";
    // Four items, one for each rule: a priced line that wraps, a description one character past
    // 200, a quantity of 0, and a type other than product. They take 2 + 2 + 1 + 1 lines, 20 to
    // 25.
    Uma(Nota{.itens = {Item{.descricao = "CONTRAFILE BOVINO RESFRIADO EM PECAS DE TAMANHO VARIADO"},
                       Item{.descricao = d201}, Item{.quantidade = 0}, Item{.tipo = "S"}}});
    Roda();
    ASSERT_EQ(Paginas(), 1);
    // A priced line: its numbers, 40 characters a line.
    EXPECT_EQ(Em(1, 20, 12), "CONTRAFILE BOVINO RESFRIADO EM PECAS DE ");
    // The cut is by count, not by word: the 40th character is the space after "DE", and it stays
    // at the end of the line above.
    EXPECT_EQ(Em(1, 21, 12), "TAMANHO VARIADO");
    EXPECT_EQ(Em(1, 20, 120), "    500,00");
    EXPECT_EQ(Em(1, 20, 87), "    002");
    // 201 characters, no quantity, not a product: text lines, code and text only.
    EXPECT_EQ(Em(1, 22, 2), "    101");
    EXPECT_EQ(Em(1, 22, 12), std::string(140, 'X'));
    // 201 characters less the 140 already printed leave 61.
    EXPECT_EQ(Em(1, 23, 12), std::string(60, 'X') + "Y");
    for (int l : {22, 24, 25}) {
        EXPECT_EQ(Em(1, l, 87), "") << l;
        EXPECT_EQ(Em(1, l, 58), "") << l;
    }
    EXPECT_EQ(Em(1, 24, 12), "CONTRAFILE BOVINO RESFRIADO");

    // A text line of 1.500 characters: ten lines of 140.
    Uma(Nota{.itens = {Item{.descricao = longa}}});
    Roda();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 20, 12), longa.substr(0, 140));
    EXPECT_EQ(Em(1, 29, 12), longa.substr(1260, 140));
    EXPECT_EQ(Em(1, 30, 12), "");
}

TEST_F(NotaAvulsaMirvak, TextLinesOnlyAtABreak) {
    // A quantity of 0 makes these text lines: they use up the twelve lines of the page but add
    // nothing to the total. Two priced items follow as the 13th and 14th.
    std::vector<Item> itens(12, Item{.quantidade = 0});
    itens.push_back(Item{});
    itens.push_back(Item{});
    Uma(Nota{.itens = itens});
    Roda();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 32, 28), Para + "0,00");
    // No carry line while nothing is carried; then after the first priced line.
    EXPECT_EQ(Em(2, 21, 120), "    500,00");
    EXPECT_EQ(Em(2, 22, 10), De + "500,00");
    EXPECT_EQ(Em(2, 23, 120), "    500,00");
}

TEST_F(NotaAvulsaMirvak, ObservationsTaxTableAndAdditional) {
    // The lengths match the form's breaks, 139 on the first line and 159 on the second, so each
    // letter fills one line and the two K's reach a third.
    const std::string icms = std::string(139, 'I') + std::string(159, 'J') + "KK";
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + icms + "'");
    std::string adicional;
    // Seven blocks of 70, each made of its own line number, so the digit shows which line was
    // printed.
    for (int k = 0; k < 7; ++k) adicional += std::string(70, char('1' + k));  // 490
    Nota n{.itens = {Item{.cst = "051"}}, .observacaoCorpo = std::string(150, 'O') + "PP",
           .observacoesAdicionais = adicional};
    Uma(n);
    for (int k = 2; k <= 3; ++k)
        Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
             "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (1, 1, 1, '510" +
             std::to_string(k) + "', 100, 12, 12, 'OUTRA')");
    Roda();
    EXPECT_EQ(Em(1, 32, 6), std::string(139, 'I'));
    EXPECT_EQ(Em(1, 33, 6), std::string(159, 'J'));
    EXPECT_EQ(Em(1, 34, 6), "KK");
    EXPECT_EQ(Em(1, 35, 2), std::string(150, 'O'));
    EXPECT_EQ(Em(1, 36, 2), "PP");
    // Three tax rows on 51-53; the additional lines from 53, five of them.
    EXPECT_EQ(Em(1, 50, 2), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    EXPECT_EQ(Em(1, 51, 2), "   5101");
    EXPECT_EQ(Em(1, 53, 2), std::string(70, '1'));
    EXPECT_EQ(Em(1, 56, 2), std::string(70, '4'));  // the fifth on 57 stands under the classification
    // Starting on 53, a sixth additional line would land on 58. Twenty equal digits are looked for
    // so that an ordinary number there cannot match.
    EXPECT_EQ(Linha(1, 58).find(std::string(20, '6')), std::string::npos);
    // Without tax rows: no heading, seven lines from 50.
    Uma(Nota{.observacoesAdicionais = adicional, .tributos = false});
    Roda();
    EXPECT_EQ(Em(1, 50, 2), std::string(70, '1'));
    EXPECT_EQ(Em(1, 56, 2), std::string(70, '7'));
}

TEST_F(NotaAvulsaMirvak, CancelledDialogGoldenAndExport) {
    Uma(Nota{});
    // A cancelled dialog leaves no job, and the note keeps its status "A".
    Roda(false);
    EXPECT_EQ(Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");

    Nota n{.cliente = 3, .itens = Itens(11), .titulos = {Titulo{}}};
    // This text line is the twelfth and fills the first page, so the priced item after it opens
    // the second and both golden files have content.
    n.itens.push_back(Item{.descricao = "PALETES RETORNAVEIS: 4 UNIDADES A DEVOLVER NA PROXIMA ENTREGA", .quantidade = 0});
    n.itens.push_back(Item{102, "COSTELA BOVINA CONGELADA", 4, 12, 18.5, "CX", "051"});
    n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
    n.observacoesAdicionais = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS - CONFERIR LACRE NA CHEGADA";
    Uma(n);
    Roda();
    ASSERT_EQ(Paginas(), 2);
    // Read on page 2 to show that the buyer's header is repeated there.
    EXPECT_EQ(Em(2, 12, 104), "00.000.000/0000-00");
    EXPECT_EQ(Em(2, 16, 106), "ISENTO");
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_mirvak_1.txt");
    devolucoes_test::ComparaGolden(*Job(), 2, "nota_avulsa_mirvak_2.txt");
    EXPECT_EQ(Situacao(1), "I");

    Uma(Nota{.itens = Itens(14)});
    // The export does not pass through this class's Roda, so the dialog's answer is queued by
    // hand.
    erp.Ui().AnswerPrint(true);
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_mirvak", {"1"}, false, saida, erro), 0) << erro;
    EXPECT_NE(saida.str().find(De), std::string::npos);
    EXPECT_EQ(Situacao(1), "I");
}

// ---- company 6: the Mirvak Quimica form --------------------------------------

TEST_F(NotaAvulsaMirvak, CompanyDispatch) {
    // The highest company of the selection chooses the form: the Quimica
    // form puts the nature at column 5, the Mirvak form at 2.
    for (const auto& [a, b, quimica] : {std::tuple{2, 6, true}, {2, 5, false}}) {
        SCOPED_TRACE(b);
        Limpa();
        Cria(Nota{.id = 1, .empresa = a});
        Cria(Nota{.id = 2, .empresa = b});
        Chaves({1, 2});
        erp.Ui().AnswerPrint(true);
        // Here true reports the abort, not a failure: the Quimica form returns it even though both
        // notes have printed.
        EXPECT_EQ(NotasAvulsas::Roda(&ImpressaoNotaAvulsaMirvak), quimica);  // the silent abort after the hand-over
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(Em(1, 9, quimica ? 5 : 2), "VENDA DE PRODUCAO DO ESTABELECIMENTO");
        EXPECT_EQ(Situacao(2), "I");
    }
    // A refused dialog on the Quimica form: nothing printed or written, the abort still.
    Limpa();
    Cria(Nota{.empresa = 6});
    Chaves({1});
    erp.Ui().AnswerPrint(false);
    // The result is the same true as after a successful print, so only the missing job and the
    // status show that nothing happened.
    EXPECT_TRUE(NotasAvulsas::Roda(&ImpressaoNotaAvulsaMirvak));
    EXPECT_EQ(Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
    // No selection: the Mirvak form, empty.
    Limpa();
    erp.Ui().AnswerPrint(true);
    EXPECT_FALSE(NotasAvulsas::Roda(&ImpressaoNotaAvulsaMirvak));
}

TEST_F(NotaAvulsaMirvak, QuimicaThirteenLinesThenTwelve) {
    for (const auto& [itens, paginas] : {std::pair{13, 1}, {14, 2}}) {
        SCOPED_TRACE(itens);
        Uma(Nota{.empresa = 6, .itens = Itens(itens)});
        erp.Ui().AnswerPrint(true);
        NotasAvulsas::Roda(&ImpressaoNotaAvulsaMirvak);
        ASSERT_EQ(Paginas(), paginas);
        EXPECT_NE(Em(1, 32, 112), "");
        if (itens == 13) continue;
        EXPECT_EQ(Em(1, 33, 28), Para + Reais(13 * 500));
        EXPECT_EQ(Em(1, 44, 4), "****************");
        // The carry line is on 20 here, not 21, and the items follow from 21.
        EXPECT_EQ(Em(2, 20, 10), De + Reais(13 * 500));
        EXPECT_EQ(Em(2, 21, 112), "    500,00");
        devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_mirvakquimica_1.txt");
        devolucoes_test::ComparaGolden(*Job(), 2, "nota_avulsa_mirvakquimica_2.txt");
    }
    // Every item priced: a long description (cut at 200) and a quantity of
    // 0; the IPI's rate and amount the screen stored.
    std::vector<Item> v = Itens(2);
    // The 200 D's make five lines of 40, 20 to 24, and the E's are dropped, so the second item
    // starts on 25. On the Mirvak form a description this long would become a text line.
    v[0].descricao = std::string(200, 'D') + "EEE";
    v[1].quantidade = 0;
    Uma(Nota{.empresa = 6, .itens = v});
    // The amount is deliberately not 10% of 500, which would be 50,00: finding 1.234,50 shows that
    // the stored value prints and is not recalculated.
    Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET IPI = 10, IPI_VALOR = 1234.5");
    erp.Ui().AnswerPrint(true);
    NotasAvulsas::Roda(&ImpressaoNotaAvulsaMirvak);
    EXPECT_EQ(Em(1, 20, 22), std::string(40, 'D'));
    EXPECT_EQ(Em(1, 24, 22), std::string(40, 'D'));
    EXPECT_EQ(Em(1, 25, 22), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(1, 20, 112), "    500,00");
    EXPECT_EQ(Em(1, 25, 82), "    000");
    EXPECT_EQ(Em(1, 25, 112), "    500,00");
    EXPECT_EQ(Em(1, 25, 142), "10");
    EXPECT_EQ(Em(1, 25, 150), "1.234,50");
}

TEST_F(NotaAvulsaMirvak, QuimicaObservationsDueDatesAndDecree) {
    // Marks the existing group rows as belonging to the regime; the row inserted next has the mark
    // at 0, so its text applies to customers in and out of the regime.
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET REGIME_RICMS_DECRETO_49113 = 1");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, OBSERVACAO, REGIME_RICMS_DECRETO_49113) VALUES (1, 1, 2, '051', 7, "
         "'PARA TODOS OS CLIENTES', 0)");
    // Each case gives the number of items, the customer's regime flag and the first of the two
    // lines read for the observations.
    for (const auto& [itens, cliente, linha] : {std::tuple{2, 0, 23}, {3, 1, 35}}) {
        SCOPED_TRACE(itens);
        Exec("UPDATE KORVA_FIN.CLIENTE SET REGIME_RICMS_DECRETO_49113 = " + std::to_string(cliente));
        Nota n{.empresa = 6, .itens = Itens(itens), .observacaoCorpo = "ENTREGA NA DOCA 3"};
        // Matches the tax situation of the row inserted above, so its observation applies to the
        // first item.
        n.itens[0].cst = "051";
        n.titulos = itens == 2 ? std::vector<Titulo>{Titulo{}}
                               : std::vector<Titulo>{Titulo{"456-1", "2026-03-20"}, Titulo{"456-2", "2026-04-20"}};
        Uma(n);
        erp.Ui().AnswerPrint(true);
        NotasAvulsas::Roda(&ImpressaoNotaAvulsaMirvak);
        std::string icms;
        // The bar closes each line, so the exact comparison below also proves that the second line
        // is empty.
        for (int l = linha; l < linha + 2; ++l) icms += Em(1, l, 6) + "|";
        if (cliente == 1)  // both observations for a customer of the regime
            EXPECT_NE(icms.find("ICMS DIFERIDO CONFORME RICMS"), std::string::npos) << icms;
        else
            EXPECT_EQ(icms, "PARA TODOS OS CLIENTES||");
        EXPECT_NE(icms.find("PARA TODOS OS CLIENTES"), std::string::npos);
        EXPECT_EQ(Em(1, 35, 4), "ENTREGA NA DOCA 3");
        // With several titles a separator comes before every date, the first included, which
        // accounts for the " / " straight after the label.
        EXPECT_EQ(Em(1, 56, 5), itens == 2 ? "Data Vencimento: 20/03/2026"  // one date; several joined
                                           : "Data Vencimento:  / 20/03/2026 / 20/04/2026");
    }
    // A note without titles keeps the label with no date after it.
    Uma(Nota{.empresa = 6});
    erp.Ui().AnswerPrint(true);
    NotasAvulsas::Roda(&ImpressaoNotaAvulsaMirvak);
    EXPECT_EQ(Em(1, 56, 5), "Data Vencimento: ");
}

}  // namespace
}  // namespace notas_avulsas_test::mirvak
