// The Vantor continuous-form manual invoices (the continuous form and the
// Trondel and Bexlun plants): the carry-over page break against each form's
// limit, the blocks of first and last pages, the company hand-over.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Bexlun.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Continuo.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Trondel.h"

namespace notas_avulsas_test::continua {
namespace {

// Both labels are 17 characters padded to the same width. Printed at column 10 on every form, they
// put the carried sum at the same column on the page that closes and on the page that opens.
const char* const Para = "A TRANSPORTAR....           ";
const char* const De = "DE TRANSPORTE....           ";

// What the case tables read of each form.
struct Forma {
    const char* nome;
    void (*rotina)(rtl::TComponent*, rdprint::TRDprint*);
    // The first item line is cursor + 1 and the last is cursor + limite, so the carry-over line
    // comes right below at cursor + limite + 1. Later pages give their first line to "DE
    // TRANSPORTE" and hold limite - 1 item lines.
    int limite;       // items-area lines of a note's first page
    int cursor;       // the line the header leaves the cursor at
    int colunaCodigo;
    int colunaDescricao;
    int linhaNumero;  // the note number at the top (column Forma::colunaNumero, comp12)
    int colunaNumero;
    int linhaTotais;  // the first totals row (column 19 / 18 holds BASE_ICMS)
    int colunaBase;
    // titulos is how many titles the form shows, one per line from linhaTitulos down. A note may
    // have more; the surplus gets no line.
    int linhaTitulos, titulos, colunaTitulo;
    int linhaExtenso;  // 0: the form has no amount in words
    int linhaClassificacao;
    bool classificacaoEmColunas;  // four a line at 88.., else one a line at 3
    // The additional data takes two lines from linhaAdicional, and the first tax row is at
    // linhaTributo. How the two lie decides the checks: same line but far to the right on the
    // continuous form, one line below on Trondel, where they overlap, and three lines below on
    // Bexlun.
    int linhaAdicional, linhaTributo, colunaTributo;
    int linhaProdutor;
    // Base name of the expected pages; the golden test appends "_1.txt" and "_2.txt" for the first
    // and the carried page.
    const char* golden;
};

// The entries are positional and nearly all plain integers, so a value inserted or swapped still
// compiles and merely moves the checks to wrong places. The order of the rows matters too: the
// case tables below pick a form by index, 0 continuous, 1 Trondel, 2 Bexlun.
const Forma Formas[] = {
    {"continuo", &U_Impressao_Nota_Avulsa_Vantor_Continuo::ImpressaoNotaAvulsaVantorContinuo, 25, 27, 2, 14, 4, 149, 57,
     19, 21, 4, 107, 20, 76, true, 72, 72, 87, 71, "nota_avulsa_vantor_continuo"},
    {"trondel", &U_Impressao_Nota_Avulsa_Vantor_Trondel::ImpressaoNotaAvulsaVantorTrondel, 24, 27, 1, 10, 1, 147, 53, 18,
     22, 4, 22, 0, 73, false, 70, 71, 3, 68, "nota_avulsa_vantor_trondel"},
    {"bexlun", &U_Impressao_Nota_Avulsa_Vantor_Bexlun::ImpressaoNotaAvulsaVantorBexlun, 25, 26, 2, 14, 3, 147, 52, 19, 19,
     6, 107, 19, 71, false, 66, 69, 3, 64, "nota_avulsa_vantor_bexlun"},
};

// Long enough for three description pieces, cut by character count and not at words: 45, 45 and
// the rest. The second piece begins with the blank before "VINTE" and the third with
// "ACIONAMENTO". As additional data it is cut at 70 instead.
const std::string Cem =
    "CARNE BOVINA DESOSSADA CONGELADA EM BLOCOS DE VINTE QUILOS PARA INDUSTRIA ALIMENTICIA E FRACIONAMENTO";

// Adds nothing to the base and only names the suite. The tests empty the data with Limpa, create
// notes with Cria, select them with Chaves and print with Roda; Em, Linha and Paginas then read
// the latest run, so checks must come before the next Roda.
class NotaAvulsaContinua : public NotasAvulsas {};

TEST_F(NotaAvulsaContinua, CarryOverPastEachFormsLimit) {
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        const int para = f.cursor + f.limite + 1;
        // The limit fills one page; one more line carries over.
        for (int n : {f.limite, f.limite + 1}) {
            Limpa();
            Cria(Nota{.itens = Itens(n)});
            Chaves({1});
            EXPECT_FALSE(Roda(f.rotina));
            ASSERT_EQ(Paginas(), n == f.limite ? 1 : 2) << n;
        }
        // Items are worth 500,00 apiece, so 25 lines carry 12.500,00 and Trondel's 24 carry
        // 12.000,00. The item that caused the break is not in the sum.
        EXPECT_EQ(Em(1, para, 10), Para + Reais(f.limite * 500.0));
        EXPECT_EQ(Em(1, para - 1, f.colunaCodigo), "     101");
        EXPECT_EQ(Em(2, f.cursor + 1, 10), De + Reais(f.limite * 500.0));
        EXPECT_EQ(Em(2, f.cursor + 2, f.colunaCodigo), "     101");
        // The header on both pages; asterisks where the last page has its totals.
        rdprint::TFonte estilo;
        // The note prints under the number it already has, 456, padded to six digits; no next
        // number is taken from the company's sequence, as the Brastel form does.
        EXPECT_EQ(Em(1, f.linhaNumero, f.colunaNumero, &estilo), "000456");
        EXPECT_TRUE(estilo.Contains(rdprint::comp12));
        EXPECT_EQ(Em(2, f.linhaNumero, f.colunaNumero), "000456");
        EXPECT_EQ(Em(1, f.linhaTotais, f.colunaBase), "********");
        // The last page totals the whole note, not just its own lines: 26 items give 13.000,00 on
        // the continuous form.
        EXPECT_EQ(Em(2, f.linhaTotais, 145), Reais((f.limite + 1) * 500.0));
        // The second amount sits two lines below the first, but three on Trondel, which is
        // recognised here by its totals line of 53. Changing that value in the table also changes
        // this offset.
        EXPECT_EQ(Em(2, f.linhaTotais + (f.linhaTotais == 53 ? 3 : 2), 145), Reais((f.limite + 1) * 500.0));
        EXPECT_EQ(Em(2, para, 10), "");
        EXPECT_EQ(Situacao(1), "I");

        // A carried page holds one line less: first page plus limit - 1 still
        // two pages, one more a third.
        for (int n : {2 * f.limite - 1, 2 * f.limite}) {
            // For a limit of 25, 49 items fill 25 + 24 lines on two pages and the 50th opens a
            // third.
            Limpa();
            Cria(Nota{.itens = Itens(n)});
            Chaves({1});
            EXPECT_FALSE(Roda(f.rotina));
            ASSERT_EQ(Paginas(), n == 2 * f.limite ? 3 : 2) << n;
        }
        // The carried sum accumulates from the start of the note: page two closes at 49 x 500,00 =
        // 24.500,00, page one's items included.
        EXPECT_EQ(Em(2, para, 10), Para + Reais((2 * f.limite - 1) * 500.0));
        EXPECT_EQ(Em(3, f.cursor + 1, 10), De + Reais((2 * f.limite - 1) * 500.0));
    }
}

TEST_F(NotaAvulsaContinua, ABreakOnAContinuationLineCarriesItsItem) {
    // The value of 7 differs from the usual 500, so the carried sum shows whether this item was
    // counted before the break.
    const Item longo{.produto = 102, .descricao = Cem, .peso = 1, .valor = 7};
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        const int para = f.cursor + f.limite + 1;
        // The long item on the page's last line: its second piece carries it over.
        std::vector<Item> itens = Itens(f.limite - 1);
        itens.push_back(longo);
        Limpa();
        Cria(Nota{.itens = itens});
        Chaves({1});
        EXPECT_FALSE(Roda(f.rotina));
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(Em(1, para - 1, f.colunaDescricao), Cem.substr(0, 45));
        // An item counts in full as soon as its first line is printed, even with its description
        // unfinished: 24 x 500,00 + 7,00 = 12.007,00 on a limit of 25. The next page goes on with
        // the second piece.
        EXPECT_EQ(Em(1, para, 10), Para + Reais((f.limite - 1) * 500.0 + 7));
        EXPECT_EQ(Em(2, f.cursor + 1, 10), De + Reais((f.limite - 1) * 500.0 + 7));
        EXPECT_EQ(Em(2, f.cursor + 2, f.colunaDescricao), Cem.substr(45, 45));
        EXPECT_EQ(Em(2, f.cursor + 3, f.colunaDescricao), Cem.substr(90));

        // The long item's own line past the limit: only the items before it.
        itens = Itens(f.limite);
        itens.push_back(longo);
        Limpa();
        Cria(Nota{.itens = itens});
        Chaves({1});
        EXPECT_FALSE(Roda(f.rotina));
        ASSERT_EQ(Paginas(), 2);
        // Here the break comes before the item's first line, so its 7,00 stays out of the sum and
        // all three pieces print on page two.
        EXPECT_EQ(Em(1, para, 10), Para + Reais(f.limite * 500.0));
        EXPECT_EQ(Em(2, f.cursor + 2, f.colunaCodigo), "     102");
        EXPECT_EQ(Em(2, f.cursor + 2, f.colunaDescricao), Cem.substr(0, 45));
        EXPECT_EQ(Em(2, f.cursor + 4, f.colunaDescricao), Cem.substr(90));
    }
}

TEST_F(NotaAvulsaContinua, TitlesWordsClassificationsAndAdditionalData) {
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        Nota n;
        n.itens.clear();
        for (int p = 101; p <= 109; ++p) n.itens.push_back(Item{.produto = p});
        // Seven titles are one more than the largest form shows (six on Bexlun), so each form has
        // at least one to leave out.
        for (int k = 1; k <= 7; ++k)
            n.titulos.push_back({"456-" + std::to_string(k), "2026-04-0" + std::to_string(k), 100.0 * k});
        n.observacoesAdicionais = Cem;
        Limpa();
        Cria(n);
        Chaves({1});
        EXPECT_FALSE(Roda(f.rotina));
        ASSERT_EQ(Paginas(), 1);
        // The first titles by due date; the rest read only.
        for (int k = 0; k < f.titulos; ++k) EXPECT_EQ(Em(1, f.linhaTitulos + k, f.colunaTitulo), "456-" + std::to_string(k + 1));
        EXPECT_EQ(Em(1, f.linhaTitulos + f.titulos, f.colunaTitulo), "");
        if (f.linhaExtenso) {
            // Nine items at 500,00 make 4.500,00, the amount spelled out here.
            EXPECT_EQ(Em(1, f.linhaExtenso, 17), "QUATRO MIL E QUINHENTOS REAIS");
        }
        // Every classification, however many.
        if (f.classificacaoEmColunas) {
            // Nine classifications fill two rows of four and leave one at column 88 of the third
            // row.
            for (int c : {88, 104, 120, 136}) {
                EXPECT_NE(Em(1, f.linhaClassificacao, c), "");
                EXPECT_NE(Em(1, f.linhaClassificacao + 1, c), "");
            }
            EXPECT_NE(Em(1, f.linhaClassificacao + 2, 88), "");
            EXPECT_EQ(Em(1, f.linhaClassificacao + 2, 104), "");
        } else {
            for (int k = 0; k < 9; ++k) EXPECT_NE(Em(1, f.linhaClassificacao + k, 3), "") << k;
            EXPECT_EQ(Em(1, f.linhaClassificacao + 9, 3), "");
        }
        // 70 + 30 characters beside (or under) the tax rows.
        EXPECT_EQ(Em(1, f.linhaAdicional, 3), Cem.substr(0, 70));
        EXPECT_EQ(Em(1, f.linhaTributo, f.colunaTributo), "   5101");
        if (f.linhaAdicional + 1 != f.linhaTributo) {
            EXPECT_EQ(Em(1, f.linhaAdicional + 1, 3), Cem.substr(70));
        }
        EXPECT_NE(Linha(1, f.linhaProdutor).find("MERCADORIA PRODUZIDA POR VANTOR FRIGORIFICO LTDA SIF 1234"),
                  std::string::npos);
        // Trondel: the first tax row covers the additional data's second line.
        if (f.linhaAdicional + 1 == f.linhaTributo) {
            // The tax text "   5101" starts at the same column 3 as the second piece, and its
            // leading blanks do not erase what lies beneath. The line reads "RIA" from the data,
            // "5101" over the next four characters, then "ME" again.
            EXPECT_EQ(Linha(1, 71).substr(2, 9), Cem.substr(70, 3) + "5101" + Cem.substr(77, 2));
        }
    }
}

TEST_F(NotaAvulsaContinua, ZeroAmountFreightAndProducers) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, SIF) VALUES (9, 'VANTOR NOVE', '9999')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (9, 100)");
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        // No amount in words for a zero amount.
        Limpa();
        Cria(Nota{.valorTotal = 0});
        Chaves({1});
        EXPECT_FALSE(Roda(f.rotina));
        for (int l = 18; l <= 22; ++l) EXPECT_EQ(Em(1, l, 17), "") << l;
        // CIF with freight: the clause an items-area line where the form has one;
        // the freight box "0,00".
        Limpa();
        // The items alone fill the page, so the clause needs one line more and moves to page two,
        // right below "DE TRANSPORTE". Trondel prints no clause and stays at one page, hence the
        // page index 2 - !clausula.
        Cria(Nota{.tipoFrete = "C", .frete = 80, .itens = Itens(f.limite)});
        Chaves({1});
        EXPECT_FALSE(Roda(f.rotina));
        const bool clausula = f.linhaExtenso != 0;
        ASSERT_EQ(Paginas(), clausula ? 2 : 1);
        EXPECT_EQ(Em(2 - !clausula, f.cursor + 2, 11),
                  clausula ? "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 80,00" : "");
        EXPECT_EQ(Em(2 - !clausula, f.linhaTotais + (f.linhaTotais == 53 ? 3 : 2), 19), "0,00");
    }
    struct Caso {
        int forma, empresa;
        const char* produtor;  // "" none
    };
    // Company 9 shows where the text comes from: the continuous form prints the name and SIF of
    // the row inserted above, while Bexlun prints another name with that row's SIF. The last case
    // must stay a Bexlun one, because the check after the loop reads its page.
    for (const Caso& c : {Caso{0, 9, "VANTOR NOVE SIF 9999"}, Caso{2, 2, "VANTOR ALIMENTOS S.A. SIF 2222"},
                          Caso{2, 15, ""}, Caso{1, 15, ""}, Caso{2, 9, "VANTOR ALIMENTOS BEXLUN LTDA SIF 9999"}}) {
        const Forma& f = Formas[c.forma];
        SCOPED_TRACE(std::string(f.nome) + " " + std::to_string(c.empresa));
        Limpa();
        Cria(Nota{.empresa = c.empresa});
        Chaves({1});
        EXPECT_FALSE(Roda(f.rotina));
        EXPECT_EQ(Em(1, f.linhaProdutor, 3), *c.produtor ? std::string("MERCADORIA PRODUZIDA POR ") + c.produtor : "");
    }
    // Bexlun prints the number a third time beside the tax rows.
    EXPECT_EQ(Em(1, 69, 108), "000456");
}

TEST_F(NotaAvulsaContinua, PlantCompaniesHandOverAndCancelWritesNothing) {
    struct Caso {
        int forma, empresa;
        int linhaXX, colunaXX;
        bool abort;
    };
    // The place of "XX" tells which form printed. Company 5 gives (2, 85) and company 4 gives (3,
    // 87) whichever routine was called, and page one, a note of company 1, is on that form too:
    // the whole selection is handed over and the called routine ends by abort. With company 1
    // alone each routine keeps its own place.
    for (const Caso& c : {Caso{0, 5, 2, 85, true}, Caso{0, 4, 3, 87, true}, Caso{1, 4, 3, 87, true},
                          Caso{2, 5, 2, 85, true}, Caso{0, 1, 3, 103, false}, Caso{1, 1, 3, 104, false},
                          Caso{2, 1, 2, 102, false}}) {
        const Forma& f = Formas[c.forma];
        SCOPED_TRACE(std::string(f.nome) + " " + std::to_string(c.empresa));
        Limpa();
        Cria(Nota{.empresa = 1});
        Cria(Nota{.id = 2, .empresa = c.empresa, .numero = 457});
        Chaves({1, 2});
        EXPECT_EQ(Roda(f.rotina), c.abort);
        ASSERT_EQ(Paginas(), 2);
        EXPECT_EQ(Em(1, c.linhaXX, c.colunaXX), "XX");
        EXPECT_EQ(Situacao(2), "I");
    }
    for (const Forma& f : Formas) {
        Limpa();
        Cria(Nota{.itens = Itens(30)});
        Chaves({1});
        // The second argument refuses the set-up. The routine then returns normally, unlike
        // Brastel's, which aborts, and the note stays at "A".
        EXPECT_FALSE(Roda(f.rotina, false));
        EXPECT_EQ(Situacao(1), "A");
    }
}

TEST_F(NotaAvulsaContinua, GoldenFirstAndCarriedPages) {
    for (const Forma& f : Formas) {
        SCOPED_TRACE(f.nome);
        Nota n;
        n.itens = Itens(f.limite - 2);
        // The three description pieces take the lines to limite + 1, so the break falls inside
        // this item: two pieces close page one and the third opens page two.
        n.itens.push_back(Item{102, Cem, 4, 12, 18.5, "CX", "051"});
        n.titulos = {{"456-1", "2026-04-01", 6000}, {"456-2", "2026-05-01", 6200.5}};
        n.tipoFrete = "C";
        n.frete = 80;
        n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
        n.observacoesAdicionais = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS";
        Limpa();
        Cria(n);
        Chaves({1});
        EXPECT_FALSE(Roda(f.rotina));
        ASSERT_EQ(Paginas(), 2);
        devolucoes_test::ComparaGolden(*Job(), 1, std::string(f.golden) + "_1.txt");
        devolucoes_test::ComparaGolden(*Job(), 2, std::string(f.golden) + "_2.txt");
    }
}

TEST_F(NotaAvulsaContinua, HostsPrintCallReachesTheExports) {
    for (const char* e : {"ex_impressao_nota_avulsa_vantor_continuo", "ex_impressao_nota_avulsa_vantor_trondel",
                          "ex_impressao_nota_avulsa_vantor_bexlun"}) {
        SCOPED_TRACE(e);
        Limpa();
        // Thirty items exceed every form's limit, so both carry-over labels must appear. The note
        // is chosen by the key given to the call, so Chaves is not needed.
        Cria(Nota{.itens = Itens(30)});
        std::ostringstream saida;
        std::string erro;
        ASSERT_EQ(ChamadaImpressao::Chama(e, {"1"}, false, saida, erro), 0) << erro;
        EXPECT_NE(saida.str().find(Para), std::string::npos);
        EXPECT_NE(saida.str().find(De), std::string::npos);
        EXPECT_EQ(Situacao(1), "I");
    }
}

// The demo's continuous note as the README walks it.
class NotaAvulsaContinuaDemo : public testsupport::ErpTest {};

TEST_F(NotaAvulsaContinuaDemo, ThirtyItemsTakeTwoPagesOnEachForm) {
    erp.LoadDemo();
    // Rump (650,00) and ribs (402,50) by turns: the first 25 lines (24 on
    // the Trondel form) carried.
    for (const auto& [e, soma] : {std::pair{"ex_impressao_nota_avulsa_vantor_continuo", "13.280,00"},
                                  std::pair{"ex_impressao_nota_avulsa_vantor_trondel", "12.630,00"},
                                  std::pair{"ex_impressao_nota_avulsa_vantor_bexlun", "13.280,00"}}) {
        // The same note goes through the three forms in turn, so the second and third runs print
        // one that has been printed already. For 25 lines, 13 x 650,00 + 12 x 402,50 = 13.280,00;
        // for 24, 12 of each make 12.630,00.
        SCOPED_TRACE(e);
        std::ostringstream saida;
        std::string erro;
        ASSERT_EQ(ChamadaImpressao::Chama(e, {"9972001"}, false, saida, erro), 0) << erro;
        const std::string t = saida.str();
        // A single form feed in the output stands for two pages.
        EXPECT_EQ(std::count(t.begin(), t.end(), '\f'), 1);
        EXPECT_NE(t.find(std::string(Para) + soma), std::string::npos);
        EXPECT_NE(t.find(std::string(De) + soma), std::string::npos);
        EXPECT_NE(t.find("Valor Total: 15.937,50"), std::string::npos);
    }
    // After three printings the title still bears the number 7201-2; these forms do not rename
    // titles as Brastel's numbering does.
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 9972002").AsString(),
              "7201-2");
}

}  // namespace
}  // namespace notas_avulsas_test::continua
