// The two-layout certificates and guides: the reservation of the
// observation, the item loop's page closes, filler lines and chunks, the
// twenty-row block with its rules, each member's page and texts.
#include <gtest/gtest.h>

#include "CertificadoLayouts.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "rdprint/Job.h"
#include "rtl/Strings.h"

using namespace certificados;

namespace {

constexpr const char* kVantor = "ex_impressao_certificado_sanitario_vantor";
// Equal in width to one observation chunk of 120 characters, so a filler row is compared over its
// full length. The Pardune guide prints rows of 131 and brings its own string.
const std::string kXis(120, 'x');

// The text's chunks of 120 by position.
std::string Pedaco(const std::string& t, int i, int largura = 120) { return t.substr(size_t(i * largura), size_t(largura)); }

// Expected cells are written as page, line, column and text. Pages count from 1 there, while the
// vector of pages counts from 0, so cells of page 2 go together with p[1].
class Duplo : public LayoutsTest {
protected:
    // Lines from..to of a page hold filler lines at the column.
    void Enchimento(const std::string& pagina, int de, int ate, int coluna = 8, const std::string& x = kXis) {
        // Both ends are included, and a range that ends before it starts checks nothing, which the
        // Pardune cases use. EXPECT lets the loop go on, so every wrong line is reported with its
        // number.
        for (int l = de; l <= ate; ++l) EXPECT_EQ(Em(pagina, l, coluna), x) << "line " << l;
    }
};

// The Vantor certificate's edible page (items 16 to 33, block from 35).
TEST_F(Duplo, VantorReservationPagesAndChunks) {
    // 130 characters make chunks of 120 and 10, and 250 make 120, 120 and 10. Pedaco must be given
    // a start within the text: chunk 2 of t130 would start at 240, and substr would throw.
    const std::string t130 = Letras(130), t250 = Letras(250);
    {
        SCOPED_TRACE("5 items, no observation");
        Itens(5);
        const auto p = Certificado(kVantor);
        ASSERT_EQ(p.size(), 1u);
        Confere(p, {{1, 16, 8, "ITEM 01"}, {1, 16, 80, Peso(101)}, {1, 16, 103, Quantidade(1)}, {1, 16, 122, "CAIXAS"},
                    {1, 20, 8, "ITEM 05"}, {1, 34, 1, ""}, {1, 35, 30, "12002"}, {1, 35, 80, Peso(515)}});
        Enchimento(p[0], 21, 33);
    }
    {
        SCOPED_TRACE("130 characters and 10 items");
        Itens(10);
        const auto p = Certificado(kVantor, {.memo = t130});
        Enchimento(p[0], 26, 31);
        Confere(p, {{1, 25, 8, "ITEM 10"}, {1, 32, 8, Pedaco(t130, 0)}, {1, 33, 8, Pedaco(t130, 1)}});
    }
    {
        SCOPED_TRACE("130 characters and 16 items: no filler line");
        // The page has 18 item lines, and less the 2 reserved ones exactly 16 remain, so the last
        // item touches the observation.
        Itens(16);
        const auto p = Certificado(kVantor, {.memo = t130});
        ASSERT_EQ(p.size(), 1u);
        Confere(p, {{1, 31, 8, "ITEM 16"}, {1, 32, 8, Pedaco(t130, 0)}, {1, 33, 8, Pedaco(t130, 1)}});
    }
    {
        SCOPED_TRACE("130 characters and 20 items: the observation on both pages, each page's sums");
        Itens(20);
        const auto p = Certificado(kVantor, {.memo = t130});
        ASSERT_EQ(p.size(), 2u);
        // Each page sums its own items. Page 1 has 1600 + 136 = 1736, and page 2 has 400 + 17 + 18
        // + 19 + 20 = 474; a running total would show 2210 there.
        Confere(p, {{1, 31, 8, "ITEM 16"}, {1, 32, 8, Pedaco(t130, 0)}, {1, 35, 80, Peso(1736)},
                    {1, 35, 103, Quantidade(136)}, {2, 16, 8, "ITEM 17"}, {2, 19, 8, "ITEM 20"},
                    {2, 32, 8, Pedaco(t130, 0)}, {2, 33, 8, Pedaco(t130, 1)}, {2, 35, 80, Peso(474)}});
        Enchimento(p[1], 20, 31);
    }
    {
        SCOPED_TRACE("130 characters and 34 items: a page of the observation alone, zero sums");
        Itens(34);
        const auto p = Certificado(kVantor, {.memo = t130});
        ASSERT_EQ(p.size(), 3u);
        Confere(p, {{2, 33, 8, "ITEM 34"}, {3, 32, 8, Pedaco(t130, 0)}, {3, 35, 80, Peso(0)}});
        Enchimento(p[2], 16, 31);
    }
    {
        SCOPED_TRACE("130 characters and 35 items: the last item opens page 3");
        Itens(35);
        const auto p = Certificado(kVantor, {.memo = t130});
        ASSERT_EQ(p.size(), 3u);
        // One item more than the two pages hold, 16 + 18 = 34, so item 35 shares page 3 with the
        // observation.
        Confere(p, {{3, 16, 8, "ITEM 35"}, {3, 32, 8, Pedaco(t130, 0)}, {3, 33, 8, Pedaco(t130, 1)}});
        Enchimento(p[2], 17, 31);
    }
    {
        SCOPED_TRACE("250 characters and 31 items");
        Itens(31);
        const auto p = Certificado(kVantor, {.memo = t250});
        ASSERT_EQ(p.size(), 3u);
        Confere(p, {{1, 30, 8, "ITEM 15"}, {1, 31, 8, Pedaco(t250, 0)}, {1, 33, 8, Pedaco(t250, 2)},
                    {2, 16, 8, "ITEM 16"}, {2, 31, 8, "ITEM 31"}, {2, 32, 8, Pedaco(t250, 0)},
                    {2, 33, 8, Pedaco(t250, 1)}, {3, 31, 8, Pedaco(t250, 2)}, {3, 32, 1, ""}, {3, 33, 1, ""},
                    {3, 35, 80, Peso(0)}});
        Enchimento(p[2], 16, 30);
    }
    {
        SCOPED_TRACE("one character reserves one line");
        Itens(5);
        const auto p = Certificado(kVantor, {.memo = "z"});
        Enchimento(p[0], 21, 32);
        Confere(p, {{1, 33, 8, "z"}});
    }
    {
        SCOPED_TRACE("over 960 characters: no reservation, the chunks follow the items");
        Itens(15);
        const std::string t = Letras(1000);
        const auto p = Certificado(kVantor, {.memo = t});
        ASSERT_EQ(p.size(), 2u);
        Confere(p, {{1, 30, 8, "ITEM 15"}, {1, 31, 8, Pedaco(t, 0)}, {1, 33, 8, Pedaco(t, 2)}, {2, 17, 8, Pedaco(t, 3)},
                    {2, 22, 8, Pedaco(t, 8)}, {2, 23, 1, ""}, {2, 33, 1, ""}});
        Enchimento(p[1], 16, 16);
    }
    {
        SCOPED_TRACE("a memo of two lines: one observation, the break as two blanks");
        Itens(5);
        const auto p = Certificado(kVantor, {.memo = "  linha um\r\nlinha dois  "});
        Confere(p, {{1, 33, 8, "linha um  linha dois"}});
    }
}

TEST_F(Duplo, VantorBlockRowsAndRules) {
    Itens(2);
    // A field that a case leaves out keeps its default in TEntrada. With a degree, "4 GRAUS"
    // starts at column 122; with an empty one the separating blank remains, so the unit stands at
    // 123. A SIF box of blanks falls back to the company's 1234, while "9999" replaces it.
    struct Caso {
        const char* nome;
        TEntrada e;
        std::vector<TCelula> celulas;
    } casos[] = {
        {"every row", {},
         {{1, 35, 30, "12002"}, {1, 35, 60, "2"}, {1, 35, 80, Peso(203)}, {1, 35, 103, Quantidade(3)},
          {1, 35, 122, "4 GRAUS"}, {1, 37, 37, "CHAPECO - SC"}, {1, 37, 106, "FRIGORIFICO TESTE LTDA"},
          {1, 39, 37, "VANTOR"}, {1, 39, 106, "MERCADO BOM PRECO"}, {1, 41, 49, "SIF - 1234"},
          {1, 41, 106, "FRIGORIFICO TESTE LTDA"}, {1, 43, 36, "CAMINHAO"}, {1, 43, 106, "CURITIBA - PR"},
          {1, 45, 49, "08:30:00"}, {1, 45, 106, "L-77"}, {1, 47, 99, "02"},
          {1, 50, 64, std::string(18, ' ') + "CHAPECO - SC"}, {1, 50, 101, "02"}, {1, 50, 115, "Março"},
          {1, 50, 150, "2026"}}},
        {"degrees \"0\", empty transport, blank SIF box, zero seal, 3 copies",
         {.memo = "", .grau1 = "0", .hora = 0, .minuto = 0, .sif = "   ", .meio = "", .vias = "3"},
         {{1, 35, 120, ""}, {1, 43, 36, "ROD: ABC1D23"}, {1, 41, 49, "SIF - 1234"}, {1, 45, 49, "    "},
          {1, 47, 99, "03"}}},
        {"an empty degree still prints with the unit; the SIF box wins", {.memo = "", .grau1 = "", .sif = "9999"},
         {{1, 35, 123, "GRAUS"}, {1, 41, 49, "SIF - 9999"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Confere(Certificado(kVantor, c.e), c.celulas);
    }
}

TEST_F(Duplo, MembersPagesByTheLayoutQuery) {
    {
        SCOPED_TRACE("Vantor, inedible");
        Itens(14, 0);
        const auto p = Certificado(kVantor);
        ASSERT_EQ(p.size(), 1u);
        Confere(p, {{1, 19, 8, "ITEM 01"}, {1, 19, 78, Peso(101)}, {1, 19, 100, Quantidade(1)}, {1, 19, 119, "CAIXAS"},
                    {1, 32, 8, "ITEM 14"}, {1, 34, 30, "12002"}, {1, 47, 95, "02"}, {1, 49, 150, "2026"}});
    }
    {
        SCOPED_TRACE("Quarel, edible: four columns to the right, the date on line 49");
        Itens(17);
        const auto p = Certificado("ex_impressao_certificado_sanitario_quarel");
        ASSERT_EQ(p.size(), 2u);
        Confere(p, {{1, 18, 12, "ITEM 01"}, {1, 18, 84, Peso(101)}, {1, 33, 12, "ITEM 16"}, {1, 35, 34, "12002"},
                    {1, 43, 110, "CURITIBA - PR"}, {1, 49, 96, "02"}, {1, 49, 112, "Março"}, {1, 49, 146, "2026"},
                    {2, 18, 12, "ITEM 17"}});
    }
    {
        SCOPED_TRACE("Quarel, inedible: the Vantor inedible page from line 18");
        Itens(15, 0);
        const auto p = Certificado("ex_impressao_certificado_sanitario_quarel");
        ASSERT_EQ(p.size(), 2u);
        Confere(p, {{1, 18, 8, "ITEM 01"}, {1, 31, 8, "ITEM 14"}, {1, 34, 30, "12002"}, {2, 18, 8, "ITEM 15"}});
    }
    const std::string t130 = Letras(130);
    struct Trondel {
        int itens;
        std::string memo;
        std::vector<TCelula> celulas;
        int deEnchimento, ateEnchimento, pagina;
    } trondel[] = {
        {5, "", {{1, 17, 8, "ITEM 01"}, {1, 17, 85, Peso(101)}, {1, 17, 106, Quantidade(1)}, {1, 17, 130, "CAIXAS"},
                 {1, 29, 30, "12002"}, {1, 33, 106, "FRIGORIFICO TESTE LTDA"}, {1, 47, 117, "Março"}}, 22, 28, 1},
        {10, t130, {{1, 26, 8, "ITEM 10"}, {1, 27, 8, Pedaco(t130, 0)}, {1, 28, 8, Pedaco(t130, 1)}}, 0, 0, 1},
        {11, t130, {{1, 27, 8, Pedaco(t130, 0)}, {1, 29, 85, Peso(1055)}, {2, 17, 8, "ITEM 11"},
                    {2, 27, 8, Pedaco(t130, 0)}, {2, 29, 85, Peso(111)}}, 18, 26, 2},
    };
    for (const Trondel& c : trondel) {
        SCOPED_TRACE("Vantor Trondel, " + std::to_string(c.itens) + " items");
        // The odd counts 5 and 11 run as edible and 10 as inedible, so one table of cells covers
        // both kinds.
        Itens(c.itens, c.itens % 2);
        const auto p = Certificado("ex_impressao_certificado_sanitario_vantor_trondel", {.memo = c.memo});
        Confere(p, c.celulas);
        if (c.deEnchimento) Enchimento(p[size_t(c.pagina - 1)], c.deEnchimento, c.ateEnchimento);
    }
    {
        SCOPED_TRACE("Vantor Ravost: the edible page for both kinds");
        Itens(5, 0);
        const auto inedivel = Certificado("ex_ImpressaoCertificadoSanitarioVantorRavost");
        Itens(5, 1);
        const auto edivel = Certificado("ex_ImpressaoCertificadoSanitarioVantorRavost");
        // Whole pages are compared, not chosen cells, and only the kind of the items differs
        // between the two runs.
        EXPECT_EQ(inedivel, edivel);
        Confere(edivel, {{1, 20, 8, "ITEM 05"}, {1, 21, 8, kXis}, {1, 33, 8, kXis}, {1, 35, 30, "12002"}});
    }
    {
        SCOPED_TRACE("Vantor Bexlun: \"XXXXXX\" for no seal time, a two-digit year");
        Itens(16);
        auto p = Certificado("ex_impressao_certificado_sanitario_vantor_bexlun", {.memo = "", .hora = 0, .minuto = 0});
        ASSERT_EQ(p.size(), 1u);
        Confere(p, {{1, 20, 8, "ITEM 01"}, {1, 35, 8, "ITEM 16"}, {1, 36, 1, ""}, {1, 38, 30, "12002"},
                    {1, 38, 77, Peso(1736)}, {1, 40, 115, "FRIGORIFICO TESTE LTDA"}, {1, 48, 49, "XXXXXX"},
                    {1, 50, 90, "02"}, {1, 53, 150, "26"}});
        Itens(10);
        p = Certificado("ex_impressao_certificado_sanitario_vantor_bexlun", {.memo = "abc"});
        Enchimento(p[0], 30, 34);
        Confere(p, {{1, 35, 8, "abc"}, {1, 48, 49, "08:30:00"}});
    }
}

TEST_F(Duplo, InvoiceWithoutProductsShowsTheMessageAndPrintsNothing) {
    Itens(0);
    for (const char* e : {kVantor, "ex_impressao_certificado_sanitario_quarel"}) {
        SCOPED_TRACE(e);
        // Without clearing the log, the message shown for the previous layout would satisfy the
        // check for this one.
        erp.Ui().ClearLog();
        EXPECT_TRUE(Certificado(e).empty());
        EXPECT_TRUE(erp.Ui().Shown("Não há produtos para imprimir!"));
    }
    erp.Ui().ClearLog();
    EXPECT_TRUE(Guia("ex_impressao_guia_transito_pardune").empty());
    EXPECT_TRUE(erp.Ui().Shown("Não há produtos para imprimir!"));
}

// ---- the guides -------------------------------------------------------------

TEST_F(Duplo, GuideSeriesOfOnePrintsThree) {
    Itens(1);
    // The rule compares text, not a number: only the exact "1" turns into "3", while " 1" and "01"
    // print as typed.
    const std::pair<const char*, const char*> series[] = {{"1", "3"}, {" 1", " 1"}, {"01", "01"}, {"2", "2"}, {"", ""}};
    struct Guia_ {
        const char* exportacao;
        int linha, coluna;
        // False for the guides that print the series as typed, so that "1" stays "1".
        bool regra;
    } guias[] = {{"ex_impressao_guia_transito_vantor", 36, 60, true},
                 {"ex_impressao_guia_transito_vantor_trondel", 29, 60, true},
                 {"ex_impressao_guia_transito_ravost", 27, 53, true},
                 {"ex_ImpressaoGuiaTransitoVantorRavost", 35, 60, false},
                 {"ex_impressao_guia_transito_pardune", 33, 41, false}};
    for (const Guia_& g : guias)
        for (const auto& [digitada, impressa] : series) {
            SCOPED_TRACE(std::string(g.exportacao) + " [" + digitada + "]");
            const auto p = Guia(g.exportacao, {.memo = "", .serie = digitada});
            const std::string esperada = g.regra ? impressa : digitada;
            // The cell is read two characters wide, so the expected text is padded: "3" becomes "3
            // " and "01" stays as it is. An empty series needs its own branch, because one added
            // blank would still be a character short.
            EXPECT_EQ(Em(p[0], g.linha, g.coluna, 2), rtl::TrimRight(esperada).empty() ? "  " : (esperada + " ").substr(0, 2));
        }
}

TEST_F(Duplo, VantorAndTrondelGuides) {
    const std::string t = Letras(100);
    {
        SCOPED_TRACE("Vantor guide, inedible, 16 items and a short observation");
        Itens(16, 0);
        const auto p = Guia("ex_impressao_guia_transito_vantor", {.memo = t});
        ASSERT_EQ(p.size(), 1u);
        Confere(p, {{1, 17, 8, "ITEM 01"}, {1, 32, 8, "ITEM 16"}, {1, 33, 8, t}, {1, 35, 30, "12002"},
                    {1, 37, 107, "FRIGORIFICO TESTE LTDA"}, {1, 44, 36, "CAMINHAO"}, {1, 48, 104, "02"},
                    {1, 50, 150, "2026"}});
    }
    {
        SCOPED_TRACE("Vantor guide, edible, 17 items");
        Itens(17, 1);
        const auto p = Guia("ex_impressao_guia_transito_vantor", {.memo = t});
        ASSERT_EQ(p.size(), 1u);
        Confere(p, {{1, 33, 8, "ITEM 17"}, {1, 34, 8, t}, {1, 35, 1, ""}, {1, 36, 30, "12002"}, {1, 44, 37, "CAMINHAO"},
                    {1, 49, 104, "02"}, {1, 51, 150, "2026"}});
    }
    {
        SCOPED_TRACE("Vantor Trondel guide: 12 items fill the page; a 13th opens another");
        Itens(13);
        const auto p = Guia("ex_impressao_guia_transito_vantor_trondel");
        ASSERT_EQ(p.size(), 2u);
        Confere(p, {{1, 28, 8, "ITEM 12"}, {1, 29, 30, "12002"}, {1, 33, 107, "FRIGORIFICO TESTE LTDA"},
                    {2, 17, 8, "ITEM 13"}});
        Enchimento(p[1], 18, 28);
    }
    {
        SCOPED_TRACE("Vantor Trondel guide, 121 to 240 characters: 10 items and the observation on 27 and 28");
        Itens(11);
        const std::string t200 = Letras(200);
        const auto p = Guia("ex_impressao_guia_transito_vantor_trondel", {.memo = t200});
        ASSERT_EQ(p.size(), 2u);
        Confere(p, {{1, 26, 8, "ITEM 10"}, {1, 27, 8, Pedaco(t200, 0)}, {1, 28, 8, Pedaco(t200, 1)},
                    {2, 17, 8, "ITEM 11"}});
    }
}

TEST_F(Duplo, VantorRavostGuideMovesTheBlockOfTheItemLoop) {
    struct Caso {
        int comestivel, remetente;
    } casos[] = {{0, 107}, {1, 106}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comestivel);
        Itens(19, c.comestivel);
        const auto p = Guia("ex_ImpressaoGuiaTransitoVantorRavost");
        ASSERT_EQ(p.size(), 2u);
        Confere(p, {{1, 33, 8, "ITEM 18"}, {1, 37, c.remetente, "FRIGORIFICO TESTE LTDA"},
                    {1, 39, 107, "MERCADO BOM PRECO"}, {2, 16, 8, "ITEM 19"}, {2, 37, 106, "FRIGORIFICO TESTE LTDA"},
                    {2, 39, 106, "MERCADO BOM PRECO"}});
    }
}

// The dialog decides "DIVERSOS" once, at the first item any layout prints:
// a guide of this design run first must leave it to the invoice's customers,
// for the certificate printed after it in the same dialog.
TEST_F(Duplo, GuideBeforeACertificateLeavesItsConsigneeToTheInvoice) {
    // Itens is not called, so the invoice is the one SetUp inserts, with its single customer in
    // CURITIBA.
    Configura("ex_impressao_guia_transito_pardune", "ex_impressao_certificado_sanitario_nemtra");
    struct Caso {
        const char* nome;
        bool diversos;  // the dialog has decided "DIVERSOS" before the guide
        std::string consignatario, destino;
    } casos[] = {
        {"one customer", false, "MERCADO BOM PRECO", "CURITIBA - PR"},
        {"decided for several customers", true, "DIVERSOS", "DIVERSOS"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NoDialogo([&](TF& f) {
            // ChecouDiversos says that the question is settled and ImprimeDiversos holds the
            // answer, so the case sets both.
            if (c.diversos) f.ImprimeDiversos = f.ChecouDiversos = true;
            // Both prints use the same form f and so share its flags. The guide has to come first,
            // since the test is about what it leaves behind for the certificate.
            const std::string guia = Imprime(f, 0, true);
            EXPECT_EQ(Em(guia, 38, 83), "MERCADO BOM PRECO");  // its own consignee, as before
            EXPECT_EQ(Em(guia, 42, 83), "CURITIBA - PR");
            const std::string certificado = Imprime(f, 1);
            // The width 22 is the length of the whole description, which comes from
            // DESCRICAO_CERTIFICADO and not from the item's own "CARNE".
            EXPECT_EQ(Em(certificado, 11, 9, 22), "CARNE BOVINA RESFRIADA");
            EXPECT_EQ(Em(certificado, 27, 86), c.consignatario);
            EXPECT_EQ(Em(certificado, 29, 86), c.destino);
        });
    }
}

TEST_F(Duplo, ParduneGuide) {
    const std::string x131(131, 'x');
    {
        SCOPED_TRACE("edible and inedible print alike; its own page of 48 lines at 8 lpi; line 49");
        Itens(13, 0);
        const std::string t = Letras(131);
        const auto inedivel = Guia("ex_impressao_guia_transito_pardune", {.memo = t});
        EXPECT_EQ(linhas_, 48);
        EXPECT_EQ(lpp_, int(rdprint::Oito));
        Itens(13, 1);
        const auto p = Guia("ex_impressao_guia_transito_pardune", {.memo = t});
        EXPECT_EQ(p, inedivel);
        ASSERT_EQ(p.size(), 1u);
        Confere(p, {{1, 17, 1, "ITEM 01"}, {1, 17, 68, Peso(101)}, {1, 17, 86, Quantidade(1)}, {1, 17, 108, "CAIXAS"},
                    {1, 29, 1, "ITEM 13"}, {1, 30, 1, t}, {1, 33, 18, "12002"}, {1, 38, 22, "DOVOREVEV"},
                    {1, 49, 33, std::string(18, ' ') + "CHAPECO - SC"}, {1, 49, 73, "02"}, {1, 49, 83, "Março"},
                    {1, 49, 123, "2026"}});
    }
    struct Caso {
        // reservadas is the text's length over 131, rounded up: 132 gives 2 and 1048 = 8 x 131
        // gives 8. 1049 would need a ninth row and gets no reservation, written as 0.
        int n, reservadas;
    } casos[] = {{131, 1}, {132, 2}, {1048, 8}, {1049, 0}};
    Itens(3);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.n);
        const std::string t = Letras(c.n);
        const auto p = Guia("ex_impressao_guia_transito_pardune", {.memo = t});
        const int ultimoEnchimento = c.reservadas ? 30 - c.reservadas : 17;
        Enchimento(p[0], 20, ultimoEnchimento, 1, x131);
        if (c.reservadas)
            EXPECT_EQ(Em(p[0], 31 - c.reservadas, 1, 131), t.substr(0, 131));
        else
            EXPECT_EQ(Em(p[0], 20, 1, 131), t.substr(0, 131));  // follows the items
    }
}

TEST_F(Duplo, RavostGuide) {
    const std::string t = Letras(100);
    {
        SCOPED_TRACE("edible, three items and 100 characters");
        Itens(3);
        const auto p = Guia("ex_impressao_guia_transito_ravost", {.memo = t, .sif = "9999"});
        ASSERT_EQ(p.size(), 1u);
        Confere(p, {{1, 15, 7, "1001/1234"}, {1, 15, 20, "ITEM 01"}, {1, 15, 80, Peso(101)}, {1, 15, 101, Quantidade(1)},
                    {1, 15, 122, "CAIXAS"}, {1, 18, 8, t}, {1, 19, 7, kXis}, {1, 20, 1, ""}, {1, 27, 26, "12002"},
                    {1, 27, 53, "2"}, {1, 30, 40, " "}, {1, 31, 40, "SIF - 1234"}, {1, 34, 89, "02"},
                    {1, 40, 143, "26"}});
    }
    struct Caso {
        int itens, comestivel;
        std::string memo;
        size_t paginas;
        std::vector<TCelula> celulas;
    } casos[] = {
        {10, 1, "", 1, {{1, 24, 20, "ITEM 10"}, {1, 25, 7, kXis}, {1, 26, 1, ""}}},
        {11, 1, "", 1, {{1, 25, 20, "ITEM 11"}, {1, 26, 7, kXis}, {1, 27, 26, "12002"}}},
        {12, 1, "", 1, {{1, 26, 20, "ITEM 12"}, {1, 27, 26, "12002"}}},
        {10, 1, t, 2, {{1, 24, 20, "ITEM 10"}, {1, 25, 1, ""}, {2, 15, 20, kXis}, {2, 25, 20, kXis}, {2, 26, 8, t},
                       {2, 27, 80, Peso(0)}}},
        {14, 0, "", 2, {{1, 26, 20, "ITEM 12"}, {1, 34, 89, "02"}, {2, 16, 20, "ITEM 14"}, {2, 17, 20, kXis},
                        {2, 26, 20, kXis}, {2, 34, 104, "02"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.itens) + " items, " + (c.comestivel ? "edible" : "inedible") +
                     (c.memo.empty() ? "" : ", an observation left at the last filler line"));
        Itens(c.itens, c.comestivel);
        const auto p = Guia("ex_impressao_guia_transito_ravost", {.memo = c.memo});
        ASSERT_EQ(p.size(), c.paginas);
        Confere(p, c.celulas);
    }
}

}  // namespace
