// The compact certificate and guide layouts and the Parvel certificate, run
// through the dialog on invoices of n items: item lines, page closes and
// their markers, the observation in slices or padded chunks, the fields the
// layouts leave in the dialog.
#include <gtest/gtest.h>

#include <sstream>

#include "CertificadoLayouts.h"
#include "boundary/ChamadaImpressao.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

using namespace certificados;

namespace {

constexpr const char* kOsmira = "ex_impressao_certificado_sanitario_osmira";
const std::string kSeparador(70, '*');

class Compacto : public LayoutsTest {};

// The telling member on the cases that tell its skeleton.
TEST_F(Compacto, OsmiraPagesSlicesAndMarkers) {
    const std::string t300 = Letras(300), t400 = Letras(400);
    struct Caso {
        const char* nome;
        int itens;
        std::string memo;
        const char* calculo;
        size_t paginas;
        std::vector<TCelula> celulas;
    } casos[] = {
        {"METODO_C: line 13, every column 10 to the left", 11, "", "METODO_C", 2,
         {{1, 13, 5, "ITEM 01"}, {1, 13, 66, Peso(101)}, {1, 13, 87, Quantidade(1)}, {1, 13, 103, "CAIXAS"},
          {1, 22, 115, kContinua}, {2, 13, 5, "ITEM 11"}, {2, 14, 5, kSeparador}, {1, 23, 24, "12002"}}},
        {"10 items, empty memo: one page, no separator, no marker", 10, "", nullptr, 1,
         {{1, 21, 15, "ITEM 10"}, {1, 21, 125, ""}, {1, 22, 1, ""}, {1, 23, 76, Peso(1055)},
          {1, 23, 97, Quantidade(55)}}},
        {"11 items: the marker beside the tenth, the eleventh under a new page's separator", 11, "", nullptr, 2,
         {{1, 21, 125, kContinua}, {1, 23, 76, Peso(1055)}, {2, 12, 15, "ITEM 11"}, {2, 13, 15, kSeparador},
          {2, 14, 1, ""}, {2, 23, 76, Peso(111)}, {2, 23, 97, Quantidade(11)}}},
        {"9 items and 300 characters: the separator fills the page, the slices go to page 2", 9, t300, nullptr, 2,
         {{1, 20, 15, "ITEM 09"}, {1, 20, 125, kContinua}, {1, 21, 15, kSeparador}, {2, 12, 15, t300.substr(0, 126)},
          {2, 13, 15, t300.substr(126, 126)}, {2, 14, 15, t300.substr(252)}, {2, 23, 76, Peso(945)},
          {2, 23, 97, Quantidade(45)}}},
        {"one character prints no slice", 2, "x", nullptr, 1, {{1, 14, 15, kSeparador}, {1, 15, 1, ""}}},
        {"400 characters: 1 to 378", 1, t400, nullptr, 1,
         {{1, 13, 15, kSeparador}, {1, 14, 15, t400.substr(0, 126)}, {1, 16, 15, t400.substr(252, 126)},
          {1, 17, 1, ""}}},
        {"only empty lines and a full page: a page of the block alone", 10, "\r\n\r\n", nullptr, 2,
         {{1, 21, 125, kContinua}, {2, 12, 1, ""}, {2, 23, 76, Peso(1055)}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Itens(c.itens);
        TEntrada e;
        e.memo = c.memo;
        e.calculo = c.calculo;
        const auto paginas = Certificado(kOsmira, e);
        ASSERT_EQ(paginas.size(), c.paginas);
        Confere(paginas, c.celulas);
    }
}

// Halvic: slices of 119 and a marker column for each kind of close.
TEST_F(Compacto, HalvicMarkerColumnsAndSlicesOf119) {
    const std::string t300 = Letras(300);
    struct Caso {
        const char* nome;
        int itens;
        int linhaMarcador, colunaMarcador;
    } casos[] = {
        {"full page before the separator: 63", 10, 23, 60},
        {"the separator fills the page, before slice 1: 100", 9, 22, 97},
        {"separator and slice 1 fill it, before slice 2: 90", 8, 21, 87},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Itens(c.itens);
        const auto paginas = Guia("ex_impressao_guia_transito_halvic", {.memo = t300});
        ASSERT_EQ(paginas.size(), 2u);
        EXPECT_EQ(Em(paginas[0], c.linhaMarcador, c.colunaMarcador, 11), kContinua);
        EXPECT_EQ(Em(paginas[0], 14, 5, 7), "ITEM 01");  // description at 8 - 3
    }
    // The last case's pages: the separator of 74 at 5, slices 1-119, 120-238, 239-357.
    const auto paginas = Guia("ex_impressao_guia_transito_halvic", {.memo = t300});
    EXPECT_EQ(Em(paginas[0], 22, 5), std::string(74, '*'));
    EXPECT_EQ(Em(paginas[0], 23, 12), t300.substr(0, 119));
    EXPECT_EQ(Em(paginas[1], 14, 12), t300.substr(119, 119));
    EXPECT_EQ(Em(paginas[1], 15, 12), t300.substr(238));
}

// Padded chunks: "OBS: " and the memo's lines joined, chunks filled with "*",
// filler lines to the page's end; the closes inside the observation.
TEST_F(Compacto, PaddedChunksFillersAndObservationCloses) {
    Itens(1);
    {
        SCOPED_TRACE("Calvera certificate, three letters after one item");
        const auto paginas = Certificado("ex_impressao_certificado_sanitario_calvera", {.memo = "abc"});
        ASSERT_EQ(paginas.size(), 1u);
        EXPECT_EQ(Em(paginas[0], 14, 5, 7), "ITEM 01");
        EXPECT_EQ(Em(paginas[0], 15, 5), "OBS: abc" + std::string(124, '*'));
        for (int l = 16; l <= 29; ++l) EXPECT_EQ(Em(paginas[0], l, 5), std::string(132, '*')) << l;
        EXPECT_EQ(Em(paginas[0], 31, 22, 5), "12002");  // the block from L = 30
    }
    {
        SCOPED_TRACE("memo lines joined by blanks");
        const auto paginas = Certificado("ex_impressao_certificado_sanitario_calvera", {.memo = "  ab  \r\ncd\r\n\r\nef "});
        EXPECT_EQ(Em(paginas[0], 15, 5, 15), "OBS: ab cd  ef*");
    }
    {
        SCOPED_TRACE("Trusmel guide, inedible: pages of 9 body lines, no marker");
        Itens(1, 0);
        const std::string memo = Letras(12 * 128 - 5);
        const auto paginas = Guia("ex_impressao_guia_transito_avulso_trusmel", {.memo = memo});
        ASSERT_EQ(paginas.size(), 2u);
        EXPECT_EQ(Em(paginas[0], 15, 8, 7), "ITEM 01");
        EXPECT_EQ(Em(paginas[0], 16, 8), "OBS: " + memo.substr(0, 123));
        EXPECT_EQ(Em(paginas[0], 23, 8), memo.substr(123 + 6 * 128, 128));
        EXPECT_EQ(Em(paginas[0], 24, 1), "");  // no marker after the ninth line
        EXPECT_EQ(Em(paginas[0], 25, 25, 5), "12002");
        EXPECT_EQ(Em(paginas[1], 15, 8), memo.substr(123 + 7 * 128, 128));
        EXPECT_EQ(Em(paginas[1], 19, 8), std::string(128, '*'));
        EXPECT_EQ(Em(paginas[1], 23, 8), std::string(128, '*'));
    }
    {
        SCOPED_TRACE("Xendra certificate, full page: the marker at the line its block leaves");
        Itens(12, 0);
        const auto paginas = Certificado("ex_impressao_certificado_sanitario_xendra", {.memo = "abc"});
        ASSERT_EQ(paginas.size(), 2u);
        EXPECT_EQ(Em(paginas[0], 23, 4, 7), "ITEM 12");
        EXPECT_EQ(Em(paginas[0], 25, 124, 11), kContinua);  // inedible: the block moved one line
        EXPECT_EQ(Em(paginas[1], 12, 4, 8), "OBS: abc");
    }
    {
        SCOPED_TRACE("Xendra guide: the close after the items has its marker at 140");
        Itens(10);
        const auto paginas = Guia("ex_ImpressaoGuiaTransitoXendra", {.memo = "abc"});
        ASSERT_EQ(paginas.size(), 2u);
        EXPECT_EQ(Em(paginas[0], 24, 139, 11), kContinua);
        EXPECT_EQ(Em(paginas[1], 15, 4, 8), "OBS: abc");
    }
}

TEST_F(Compacto, XendraCertificateTakesItsEdiblePageFromTheQuery) {
    struct Caso {
        int comestivel, linha, peso;
    } casos[] = {{1, 15, 72}, {0, 12, 76}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.comestivel);
        Itens(11, c.comestivel);
        const auto paginas = Certificado("ex_impressao_certificado_sanitario_xendra");
        EXPECT_EQ(Em(paginas[0], c.linha, 4, 7), "ITEM 01");
        EXPECT_EQ(Em(paginas[0], c.linha, c.peso, 15), Peso(101));
        EXPECT_EQ(paginas.size(), c.comestivel ? 2u : 1u);  // 10 or 12 items a page
    }
}

// What the layouts leave in the dialog and what the blocks read from them:
// the first consignee (cut to 34 by Pelvano), the page sums, a null weight.
TEST_F(Compacto, FieldsWrittenAfterEveryItem) {
    const std::string longo = "FRIGORIFICO E DISTRIBUIDORA DE CARNES REUNIDAS";
    Exec("UPDATE KORVA_FIN.CLIENTE SET RAZAO_SOCIAL = :R", {{"R", longo}});
    Itens(13);
    Exec("UPDATE KORVA_MAT.ITEM_NOTA_SERVICO SET PESO = NULL WHERE DESCRICAO = 'ITEM 13'");
    auto paginas = Certificado("ex_impressao_certificado_sanitario_pelvano");
    EXPECT_EQ(consignatarioIni_, longo.substr(0, 34));
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(Em(paginas[1], 27, 89), longo.substr(0, 34));  // the block's consignee at L + 4, after the fillers
    EXPECT_EQ(Em(paginas[1], 24, 75, 15), Peso(112));        // page 2: items 12 and 13, no weight for 13
    EXPECT_DOUBLE_EQ(totalPeso_, 112);
    EXPECT_DOUBLE_EQ(totalQuantidade_, 25);
    paginas = Certificado(kOsmira);
    EXPECT_EQ(consignatarioIni_, longo);
}

TEST_F(Compacto, InvoiceWithoutProductsShowsTheMessageAndPrintsNothing) {
    Itens(0);  // the fixture's item without a product
    for (const char* exportacao :
         {"ex_impressao_certificado_sanitario_calvera", "ex_impressao_certificado_sanitario_xendra"}) {
        SCOPED_TRACE(exportacao);
        erp.Ui().ClearLog();
        EXPECT_TRUE(Certificado(exportacao).empty());
        EXPECT_TRUE(erp.Ui().Shown("Não há produtos para imprimir!"));
    }
}

// Parvel: its own page, the default font, three slices of 86, its block.
TEST_F(Compacto, ParvelPagesAndBlock) {
    Exec("UPDATE KORVA_FIS.EMPRESA SET CIDADE = 'SAO JOSE DOS CAMPOS DO SUL' WHERE CODIGO_EMPRESA = 1");
    Itens(11);
    auto paginas = Certificado("ex_impressao_certificado_sanitario_parvel", {.memo = "", .hora = 0, .minuto = 0, .vias = "3"});
    EXPECT_EQ(linhas_, 44);
    ASSERT_EQ(paginas.size(), 2u);
    EXPECT_EQ(Em(paginas[0], 12, 4, 7), "ITEM 01");
    EXPECT_EQ(Em(paginas[0], 12, 55, 10), Peso(101, 10));
    EXPECT_EQ(Em(paginas[0], 12, 66, 7), Quantidade(1, 7));
    EXPECT_EQ(Em(paginas[0], 12, 78, 6), "CAIXAS");
    EXPECT_EQ(Em(paginas[0], 22, 4), kContinua);  // the line below the tenth item
    EXPECT_EQ(Em(paginas[0], 24, 12, 5), "12002");
    EXPECT_EQ(Em(paginas[0], 26, 56), "MERCADO BOM PRECO");
    EXPECT_EQ(Em(paginas[0], 27, 17), "PARVEL - SIF 1234");
    EXPECT_EQ(Em(paginas[0], 28, 23, 6), "PARVEL");
    EXPECT_EQ(Em(paginas[0], 30, 1), "");  // seal time zero
    EXPECT_EQ(Em(paginas[0], 32, 55), "3");
    EXPECT_EQ(Em(paginas[0], 34, 47, 19), "SAO JOSE DOS CAMPOS");  // cut to 21, the day at 66 over its end
    EXPECT_EQ(Em(paginas[0], 34, 66, 2), "02");
    EXPECT_EQ(Em(paginas[0], 34, 89), "26");
    EXPECT_EQ(Em(paginas[1], 12, 4, 7), "ITEM 11");
    EXPECT_EQ(Em(paginas[1], 13, 3), std::string(90, '*'));
    {
        SCOPED_TRACE("9 items and 100 characters");
        Itens(9);
        const std::string t = Letras(100);
        paginas = Certificado("ex_impressao_certificado_sanitario_parvel", {.memo = t, .diversos = true});
        ASSERT_EQ(paginas.size(), 2u);
        EXPECT_EQ(Em(paginas[0], 21, 3, 1), "*");
        EXPECT_EQ(Em(paginas[0], 21, 4, 11), kContinua);  // covers the separator's line
        EXPECT_EQ(Em(paginas[1], 12, 4), t.substr(0, 86));
        EXPECT_EQ(Em(paginas[1], 13, 4), t.substr(86));
        for (const auto& p : paginas) {
            EXPECT_EQ(Em(p, 26, 56), "DIVERSOS");
            EXPECT_EQ(Em(p, 29, 53), "DIVERSOS");
            EXPECT_EQ(Em(p, 30, 24), "08:30:00");
        }
    }
}

}  // namespace

namespace {

const char* const kSemNota = "o certificado ou a guia imprime uma nota fiscal: informe a sua chave (SEQUENCIAL_NOTA_SAIDA)";

// The host's print call of a certificate or guide export: the invoice's
// print dialog with the export in place of its kind's configured layout.
TEST_F(Compacto, HostsPrintCallOpensTheDialogWithTheNamedLayout) {
    Itens(2);
    Configura("ex_impressaoGuiaTransitoTelvan", kOsmira);
    std::ostringstream saida;
    std::string erro;
    ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_guia_transito_calvera", {"500"}, false, saida, erro), 0) << erro;
    const std::string pagina = saida.str();
    EXPECT_EQ(Em(pagina, 14, 5, 7), "ITEM 01");
    EXPECT_EQ(Em(pagina, 16, 5), std::string(132, '*'));  // the Calvera guide's fillers
    // No invoice: refused before anything is written, the call's keys before
    // it left under key 0.
    for (const char* exportacao : {kOsmira, "ex_impressao_guia_transito_calvera"}) {
        SCOPED_TRACE(exportacao);
        erro.clear();
        EXPECT_EQ(ChamadaImpressao::Chama(exportacao, {"setup=nao"}, false, saida, erro), 2);
        EXPECT_EQ(erro, kSemNota);
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0 AND NUMERO = 500").AsFloat(), 1.0);
}

}  // namespace
