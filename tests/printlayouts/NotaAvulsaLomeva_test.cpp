// The Lomeva manual invoice: every selected note whatever its origin, the
// titles two a line, items and ICMS-group observations by product code,
// carried over at 14 lines a page (13 after "DE TRANSPORTE"), each note
// marked printed (series "U" with form control).
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Devolucoes.h"
#include "NotasAvulsas.h"
#include "boundary/ChamadaImpressao.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Lomeva.h"
#include "rdprint/RDprintForms.h"
#include "rtl/Exception.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace notas_avulsas_test::lomeva {
namespace {

using U_Impressao_Nota_Avulsa_Lomeva::ImpressaoNotaAvulsaLomeva;

const std::string Para = "A TRANSPORTAR....    ";
const std::string De = "DE TRANSPORTE .....  ";

class NotaAvulsaLomeva : public NotasAvulsas {
protected:
    void Uma(const Nota& n) {
        Limpa();
        Cria(n);
        Chaves({n.id});
    }
    std::string Da(int id, const char* coluna) {
        return Scalar(std::string("SELECT ") + coluna + " FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                      std::to_string(id))
            .AsString();
    }
};

TEST_F(NotaAvulsaLomeva, ItemLinesAndCarryOver) {
    struct Caso {
        int itens, paginas;
    };
    for (const Caso& c : {Caso{14, 1}, Caso{20, 2}, Caso{28, 3}}) {
        SCOPED_TRACE(c.itens);
        Uma(Nota{.itens = Itens(c.itens)});
        EXPECT_FALSE(Roda(&ImpressaoNotaAvulsaLomeva, false));  // no set-up asked
        ASSERT_EQ(Paginas(), c.paginas);
        EXPECT_EQ(Em(1, 34, 10), "CONTRAFILE BOVINO RESFRIADO");  // the 14th item
        EXPECT_EQ(Em(1, 35, 10), "");
        if (c.paginas == 1) {
            EXPECT_EQ(Em(1, 36, 28), "");
            EXPECT_EQ(Em(1, 42, 114), "             7.000,00");
            EXPECT_EQ(Em(1, 63, 124), "456");
            continue;
        }
        EXPECT_EQ(Em(1, 36, 28), Para + "7.000,00");
        for (int coluna : {14, 40, 63, 93, 123}) EXPECT_EQ(Em(1, 42, coluna), "******");
        EXPECT_EQ(Em(1, 51, 127), "*******");
        EXPECT_EQ(Em(1, 63, 124), "456");
        EXPECT_EQ(Em(1, 47, 81), "");
        // The next page: the header again, the nature's 30 characters.
        EXPECT_EQ(Em(2, 3, 124), "456");
        EXPECT_EQ(Em(2, 20, 10), De + "7.000,00");
        EXPECT_EQ(Em(2, 21, 10), "CONTRAFILE BOVINO RESFRIADO");
        if (c.itens == 20) {
            EXPECT_EQ(Em(2, 26, 10), "CONTRAFILE BOVINO RESFRIADO");
            EXPECT_EQ(Em(2, 27, 10), "");
            EXPECT_EQ(Em(2, 42, 114), "            10.000,00");
            EXPECT_EQ(Em(2, 47, 81), "2");
        } else {  // 14, then 13 below "DE TRANSPORTE", then one
            EXPECT_EQ(Em(2, 33, 10), "CONTRAFILE BOVINO RESFRIADO");
            EXPECT_EQ(Em(2, 35, 28), Para + "13.500,00");
            EXPECT_EQ(Em(3, 20, 10), De + "13.500,00");
            EXPECT_EQ(Em(3, 42, 114), "            14.000,00");
        }
    }
}

// A page closed on items worth nothing carries 0,00 and holds its
// "DE TRANSPORTE" line back until a priced item makes the total positive.
TEST_F(NotaAvulsaLomeva, CarryLineWaitsForAPositiveTotal) {
    std::vector<Item> itens = Itens(20);
    for (int i = 0; i < 14; ++i) itens[size_t(i)].valor = 0;
    Uma(Nota{.itens = itens});
    Roda(&ImpressaoNotaAvulsaLomeva);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 36, 28), Para + "0,00");
    EXPECT_EQ(Em(2, 20, 10), "CONTRAFILE BOVINO RESFRIADO");  // the 15th item
    EXPECT_EQ(Em(2, 21, 10), De + "500,00");
    EXPECT_EQ(Em(2, 22, 10), "CONTRAFILE BOVINO RESFRIADO");
    EXPECT_EQ(Em(2, 26, 10), "CONTRAFILE BOVINO RESFRIADO");  // the 20th
    EXPECT_EQ(Em(2, 27, 10), "");
}

TEST_F(NotaAvulsaLomeva, DescriptionsObservationsAndRates) {
    const std::string obs = std::string(55, 'O') + "FINAL";  // 60
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = '" + obs + "'");
    const std::string d = std::string(50, 'A') + std::string(50, 'B') + std::string(20, 'C');  // 120
    Nota n{.itens = {Item{.descricao = d, .cst = "051"}, Item{.produto = 102}}};
    n.observacaoCorpo = std::string(90, 'X') + "0123456789";
    Uma(n);
    Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET ICMS = NULL WHERE CODIGO_PRODUTO = 101");
    Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET ICMS = 0 WHERE CODIGO_PRODUTO = 102");
    Roda(&ImpressaoNotaAvulsaLomeva);
    EXPECT_EQ(Em(1, 21, 1), "     101");
    EXPECT_EQ(Em(1, 21, 10), std::string(50, 'A'));
    EXPECT_EQ(Em(1, 22, 10), std::string(50, 'B'));
    EXPECT_EQ(Em(1, 23, 10), std::string(20, 'C'));
    EXPECT_EQ(Em(1, 21, 132), "    %");
    EXPECT_EQ(Em(1, 24, 132), "   0%");
    EXPECT_EQ(Em(1, 21, 84), "  2,00");
    EXPECT_EQ(Em(1, 21, 115), "        500,00");
    // The observation after the items: a blank line, 55, then the rest, comp17.
    EXPECT_EQ(Linha(1, 25), "");
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(1, 26, 7, &estilo), std::string(55, 'O'));
    EXPECT_TRUE(estilo.Contains(rdprint::comp17));
    EXPECT_EQ(Em(1, 27, 7), "FINAL");
    EXPECT_EQ(Em(1, 36, 7), std::string(90, 'X'));
    EXPECT_EQ(Em(1, 37, 7), "0123456789");
    EXPECT_EQ(Paginas(), 1);

    // Beyond 200 characters nothing prints.
    Uma(Nota{.itens = {Item{.descricao = std::string(230, 'Z')}}});
    Roda(&ImpressaoNotaAvulsaLomeva);
    EXPECT_EQ(Em(1, 24, 10), std::string(50, 'Z'));
    EXPECT_EQ(Em(1, 25, 10), "");
}

TEST_F(NotaAvulsaLomeva, TitlesTwoALineByDueDate) {
    // Five titles over two months: by date, not by the text of the day.
    Nota n;
    n.titulos = {Titulo{"456-1", "2026-03-20", 100}, Titulo{"456-2", "2026-04-05", 200},
                 Titulo{"456-3", "2026-03-25", 300}, Titulo{"456-4", "2026-04-10", 400},
                 Titulo{"456-5", "2026-04-20", 500}};
    Uma(n);
    Roda(&ImpressaoNotaAvulsaLomeva);
    EXPECT_EQ(Em(1, 17, 2), "456-1");
    EXPECT_EQ(Em(1, 17, 24), "20/03/2026");
    EXPECT_EQ(Em(1, 17, 44), "               100,00");
    EXPECT_EQ(Em(1, 17, 70), "456-3");
    EXPECT_EQ(Em(1, 17, 89), "25/03/2026");
    EXPECT_EQ(Em(1, 17, 108), "               300,00");
    EXPECT_EQ(Em(1, 18, 2), "456-2");
    EXPECT_EQ(Em(1, 18, 70), "456-4");
    EXPECT_EQ(Em(1, 19, 2), "456-5");
    EXPECT_EQ(Em(1, 19, 70), "");
    // The first due date where the configuration asks for it.
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRESSAO_VENCIMENTO_FAT = 'O'");
    n.titulos = {Titulo{"456-1", "2026-03-20", 100, "2026-03-10"}};
    Uma(n);
    Roda(&ImpressaoNotaAvulsaLomeva);
    EXPECT_EQ(Em(1, 17, 24), "10/03/2026");
}

// Past eight titles the lines they take below line 20 push the items down,
// one line of the page's 14 each: nothing prints over an item, and a note
// that no longer fits breaks a page earlier.
TEST_F(NotaAvulsaLomeva, TitlesPastLineTwentyPushTheItemsDown) {
    struct Caso {
        int titulos, itens;
        int primeiraLinhaItem, paginas;
    };
    for (const Caso& c : {Caso{8, 1, 21, 1}, Caso{9, 1, 22, 1}, Caso{10, 1, 22, 1}, Caso{12, 1, 23, 1},
                          Caso{10, 13, 22, 1}, Caso{10, 14, 22, 2}}) {
        SCOPED_TRACE(std::to_string(c.titulos) + " titles, " + std::to_string(c.itens) + " items");
        Nota n{.itens = Itens(c.itens)};
        for (int k = 1; k <= c.titulos; ++k)
            n.titulos.push_back({"456-" + std::to_string(k), "2026-04-" + std::string(k < 10 ? "0" : "") + std::to_string(k), 100});
        Uma(n);
        Roda(&ImpressaoNotaAvulsaLomeva);
        ASSERT_EQ(Paginas(), c.paginas);
        EXPECT_EQ(devolucoes_test::Sobreposicoes(*Job()), std::vector<std::string>{});
        const int ultimaTitulo = 17 + (c.titulos - 1) / 2;
        EXPECT_EQ(Em(1, ultimaTitulo, c.titulos % 2 ? 2 : 70), "456-" + std::to_string(c.titulos));
        EXPECT_EQ(Em(1, c.primeiraLinhaItem - 1, 10), "");
        EXPECT_EQ(Em(1, c.primeiraLinhaItem, 1), "     101");
        if (c.paginas == 1) {
            EXPECT_EQ(Em(1, c.primeiraLinhaItem + c.itens - 1, 10), "CONTRAFILE BOVINO RESFRIADO");
            EXPECT_EQ(Em(1, c.primeiraLinhaItem + c.itens, 10), "");
            EXPECT_EQ(Em(1, 36, 28), "");
            continue;
        }
        // 13 items fill the first page below the titles' line.
        EXPECT_EQ(Em(1, 34, 10), "CONTRAFILE BOVINO RESFRIADO");
        EXPECT_EQ(Em(1, 36, 28), Para + "6.500,00");
        EXPECT_EQ(Em(2, 20, 10), De + "6.500,00");
        EXPECT_EQ(Em(2, 21, 10), "CONTRAFILE BOVINO RESFRIADO");
        EXPECT_EQ(Em(2, 22, 10), "");
    }
}

TEST_F(NotaAvulsaLomeva, WriteBackOfEveryNote) {
    // Any origin, a note printed before too; the note's own number, its last six.
    Limpa();
    Cria(Nota{.id = 1, .numero = 1234567});
    Cria(Nota{.id = 2, .situacao = "I"});
    Chaves({1, 2});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ORIGEM = 'P' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Roda(&ImpressaoNotaAvulsaLomeva);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 3, 124), "234567");
    EXPECT_EQ(Em(2, 63, 124), "456");
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Situacao(2), "I");
    EXPECT_NE(Da(1, "NVL(SERIE, '-')"), "U");

    // Form control on: series "U", the note's own number still printed.
    Exec("UPDATE KORVA.CONFIG_KORVA SET CONTROLA_FORMULARIO = 1");
    Uma(Nota{.numero = 777});
    Roda(&ImpressaoNotaAvulsaLomeva);
    EXPECT_EQ(Em(1, 3, 124), "777");
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Da(1, "SERIE"), "U");
    EXPECT_EQ(Da(1, "NOTA_SAIDA"), "777");
}

// On paper the note written before the failure prints; the failing one's
// page does not.
TEST_F(NotaAvulsaLomeva, FailurePrintsTheEarlierNotesOnly) {
    Limpa();
    Cria(Nota{.id = 1});
    Cria(Nota{.id = 2});
    Chaves({1, 2});
    // The second note's write-back is refused by the database.
    erp.Script("CREATE OR REPLACE TRIGGER KORVA_MAT.TRG_TESTE_RECUSA\n"
               "BEFORE UPDATE ON KORVA_MAT.NOTA_SAIDA FOR EACH ROW\n"
               "BEGIN\n"
               "  IF :NEW.SEQUENCIAL_NOTA_SAIDA = 2 THEN\n"
               "    RAISE_APPLICATION_ERROR(-20010, 'Nota recusada');\n"
               "  END IF;\n"
               "END;\n"
               "/\n");
    EXPECT_THROW(Roda(&ImpressaoNotaAvulsaLomeva), rtl::Exception);
    EXPECT_EQ(Paginas(), 1);
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_EQ(Situacao(2), "A");

    // A configuration without the form-control column: the database's error
    // at the first note, nothing written.
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'A' WHERE SEQUENCIAL_NOTA_SAIDA = 1");
    Exec("DROP TABLE KORVA.CONFIG_KORVA");
    Exec("CREATE TABLE KORVA.CONFIG_KORVA (IMPRESSAO_VENCIMENTO_FAT VARCHAR2(1))");
    Exec("INSERT INTO KORVA.CONFIG_KORVA (IMPRESSAO_VENCIMENTO_FAT) VALUES ('A')");
    EXPECT_THROW(Roda(&ImpressaoNotaAvulsaLomeva), rtl::Exception);
    EXPECT_EQ(Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
}

// A note that fails while composed (its titles cannot be read): in the
// preview its composed page shows, print button off, and the error passes
// on; on paper the half note does not print. Nothing is written either way.
TEST_F(NotaAvulsaLomeva, AFailureEndsThePreviewBeforeTheErrorPassesOn) {
    bool mostrou = false, botaoAtivo = true;
    erp.Ui().OnModal("TRDprintPreview", [&](vcl::TCustomForm& f) {
        mostrou = true;
        botaoAtivo = static_cast<rdprint::TRDprintPreview&>(f).btImprimir->Enabled();
        f.SetModalResult(vcl::mrCancel);
    });
    Uma(Nota{});
    Exec("DROP TABLE KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER");
    EXPECT_THROW(Roda(&ImpressaoNotaAvulsaLomeva, true, true), rtl::Exception);
    EXPECT_TRUE(mostrou);
    EXPECT_FALSE(botaoAtivo);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_FALSE(Job()->Paginas[0].Textos.empty());
    EXPECT_EQ(Situacao(1), "A");

    mostrou = false;
    EXPECT_THROW(Roda(&ImpressaoNotaAvulsaLomeva), rtl::Exception);
    EXPECT_FALSE(mostrou);
    EXPECT_EQ(Paginas(), 0);
    EXPECT_EQ(Situacao(1), "A");
}

TEST_F(NotaAvulsaLomeva, EmptySelectionAndExport) {
    Limpa();
    Chaves({});
    Roda(&ImpressaoNotaAvulsaLomeva);
    ASSERT_NE(Job(), nullptr);
    EXPECT_TRUE(Job()->Paginas.empty());

    Uma(Nota{.itens = Itens(20)});
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_lomeva", {"1"}, false, saida, erro), 0) << erro;
    EXPECT_NE(saida.str().find(De + "7.000,00"), std::string::npos);
    EXPECT_EQ(Situacao(1), "I");
}

TEST_F(NotaAvulsaLomeva, GoldenPages) {
    Exec("UPDATE KORVA_FIN.CLIENTE SET ENDERECO = 'RUA DAS FLORES', NUMERO = '12', BAIRRO = 'CENTRO', "
         "CIDADE = 'CAMPINAS', CEP = '13010000', INSCRICAO_ESTADUAL = '110042490114' WHERE CODIGO_CLIENTE = 1");
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO CONFORME ARTIGO 348 DO REGULAMENTO'");
    Nota n{.tipoFrete = "C", .frete = 80, .itens = Itens(15)};
    n.itens.push_back(Item{102, "COSTELA BOVINA CONGELADA EM PECAS DE TAMANHO VARIADO", 4, 12, 18.5, "CX", "051"});
    n.titulos = {Titulo{"456-1", "2026-03-20", 3000}, Titulo{"456-2", "2026-04-20", 4554}};
    n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
    Uma(n);
    Roda(&ImpressaoNotaAvulsaLomeva);
    ASSERT_EQ(Paginas(), 2);
    devolucoes_test::ComparaGolden(*Job(), 1, "nota_avulsa_lomeva_1.txt");
    devolucoes_test::ComparaGolden(*Job(), 2, "nota_avulsa_lomeva_2.txt");
}

}  // namespace
}  // namespace notas_avulsas_test::lomeva

namespace notas_avulsas_test::lomeva {
namespace {

// The demo's note as the README walks it.
class NotaAvulsaLomevaDemo : public testsupport::ErpTest {};

TEST_F(NotaAvulsaLomevaDemo, TwentyItemsAndTheIcmsObservation) {
    erp.LoadDemo();
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_lomeva", {"9999501"}, false, saida, erro), 0) << erro;
    const std::string t = saida.str();
    EXPECT_EQ(std::count(t.begin(), t.end(), '\f'), 1);
    for (const std::string& s : {Para + "4.200,00", De + "4.200,00", std::string("FIGADO BOVINO CONGELADO LOTE 20"),
                                 std::string("ICMS DIFERIDO CONFORME ARTIGO 108 DO REGULAMENTO DO IC"),
                                 std::string("7999-3"), std::string("PEDIDO 8344 - CAMARA FRIA 2")})
        EXPECT_NE(t.find(s), std::string::npos) << s;
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 9999501").AsString(), "I");
}

}  // namespace
}  // namespace notas_avulsas_test::lomeva
