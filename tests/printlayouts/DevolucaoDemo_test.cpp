// The demo's returns as the host prints them (fat-host --print): every
// form's product lines add up to the totals it prints, weighed goods by
// their weight, and the dates print as days.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "boundary/ChamadaImpressao.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

namespace devolucoes_test {
namespace {

using PaginaDemo = std::vector<std::string>;

class DevolucaoDemo : public testsupport::ErpTest {
protected:
    void SetUp() override {
        testsupport::ErpTest::SetUp();
        erp.LoadDemo();
        erp.Ui().AnswerPrint(true);
    }
    // The pages the export prints for the keys, each a list of its lines.
    std::vector<PaginaDemo> Imprime(const std::string& exportacao, const std::vector<std::string>& chaves) {
        std::ostringstream saida;
        std::string erro;
        EXPECT_EQ(ChamadaImpressao::Chama(exportacao, chaves, false, saida, erro), 0) << erro;
        std::vector<PaginaDemo> paginas(1);
        std::istringstream texto(saida.str());
        for (std::string linha; std::getline(texto, linha);) {
            for (size_t ff; (ff = linha.find('\f')) != std::string::npos;) {
                paginas.back().push_back(linha.substr(0, ff));
                paginas.emplace_back();
                linha.erase(0, ff + 1);
            }
            paginas.back().push_back(linha);
        }
        while (!paginas.empty() && paginas.back().size() <= 1 && (paginas.back().empty() || rtl::Trim(paginas.back()[0]).empty()))
            paginas.pop_back();
        return paginas;
    }
    // The text of line `linha` from column `coluna` (from 1), `largura` characters, trimmed.
    static std::string Em(const PaginaDemo& p, int linha, int coluna, int largura = 200) {
        if (linha < 1 || linha > int(p.size()) || coluna > int(p[linha - 1].size())) return "";
        return rtl::Trim(p[linha - 1].substr(coluna - 1, largura));
    }
    // An amount as printed (1.251,77) in cents.
    static long Centavos(const std::string& t) {
        std::string d;
        for (char c : t)
            if (c >= '0' && c <= '9') d += c;
        return d.empty() ? 0 : std::stol(d);
    }
    // The sum of the amounts at (coluna, largura) of the lines up to `ate`
    // where `marca` stands.
    static long SomaItens(const std::vector<PaginaDemo>& pags, const std::string& marca, int coluna, int largura,
                          int ate = 1000) {
        long soma = 0;
        for (const PaginaDemo& p : pags)
            for (int l = 1; l <= int(p.size()) && l <= ate; ++l)
                if (p[l - 1].find(marca) != std::string::npos) soma += Centavos(Em(p, l, coluna, largura));
        return soma;
    }
    static int Conta(const std::vector<PaginaDemo>& pags, const std::string& marca) {
        int n = 0;
        for (const PaginaDemo& p : pags)
            for (const std::string& l : p) n += l.find(marca) != std::string::npos;
        return n;
    }
};

// The demo's returns printed on the reference form, then 8301 again: the
// reprint carries the number of the first run and moves nothing.
TEST_F(DevolucaoDemo, AReprintedReturnKeepsItsFormNumber) {
    auto numero = [this](const char* id) {
        return Scalar(std::string("SELECT NUMERO_NOTA_ENTRADA FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = ") +
                      id)
            .AsString();
    };
    auto sequencia = [this] {
        return Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsString();
    };
    const std::vector<PaginaDemo> p =
        Imprime("ex_impressao_nota_devolucao_osmira", {"8301", "8302", "propriedade=8301"});
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(Em(p[0], 7, 144, 10), "4701");
    EXPECT_EQ(numero("8301"), "4701");
    EXPECT_EQ(numero("8302"), "4702");
    EXPECT_EQ(sequencia(), "4702");

    const std::vector<PaginaDemo> r = Imprime("ex_impressao_nota_devolucao_osmira", {"8301"});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(Em(r[0], 7, 144, 10), "4701");
    EXPECT_EQ(Em(r[0], 68, 107, 10), "4701");
    EXPECT_EQ(numero("8301"), "4701");
    EXPECT_EQ(sequencia(), "4702");
}

TEST_F(DevolucaoDemo, SarvikPrintsTheThirtyBoxesOfReturn8302) {
    const std::vector<PaginaDemo> p = Imprime("ex_impressao_nota_devolucao_sarvik", {"8302"});
    ASSERT_GE(p.size(), 2u);
    EXPECT_EQ(Conta(p, "HAMBURGUER BOVINO CAIXA 36"), 30);
    EXPECT_EQ(Em(p[0], 32, 11, 27), "HAMBURGUER BOVINO CAIXA 36");
    EXPECT_EQ(Em(p[0], 47, 8, 13), "A TRANSPORTAR");
    EXPECT_EQ(Em(p[1], 32, 8, 13), "DE TRANSPORTE");
    // The entry date (typed with its hour) prints as its day.
    EXPECT_TRUE(std::regex_match(Em(p[0], 17, 151), std::regex("[0-9]{2}/[0-9]{2}/[0-9]{4}"))) << Em(p[0], 17, 151);
}

TEST_F(DevolucaoDemo, LomevoWeighsItsKilogramItemsAndRepeatsItsHeaderAsOnPageOne) {
    const std::vector<PaginaDemo> p = Imprime("ex_impressao_nota_devolucao_lomevo", {"8301", "8302"});
    ASSERT_EQ(p.size(), 3u);
    // Return 8301: 10 kg, 8.5 kg and 12.8 kg; the lines add up to the note.
    EXPECT_EQ(Em(p[0], 22, 84, 10), "8,500");
    EXPECT_EQ(Em(p[0], 22, 115, 11), "381,65");
    EXPECT_EQ(Em(p[0], 23, 115, 11), "421,12");
    EXPECT_EQ(SomaItens(std::vector<PaginaDemo>{p[0]}, "BOVINA RESFRIADA", 115, 11), Centavos(Em(p[0], 42, 114, 21)));
    EXPECT_EQ(Em(p[0], 42, 114, 21), "1.251,77");
    // Return 8302 continues on a second page: its postal code, stored with
    // its dash, and the entry's hour whole.
    EXPECT_EQ(Em(p[1], 12, 104, 20), Em(p[2], 12, 104, 20));
    EXPECT_EQ(Em(p[2], 12, 104, 20), "01310-100");
    EXPECT_EQ(Em(p[2], 14, 126), "10:00:00");
    EXPECT_EQ(Em(p[2], 12, 125), Em(p[1], 12, 125));
}

// Return 8302's customer has its postal code stored with its dash: both
// Holvar forms print it on the continued page as on the first.
TEST_F(DevolucaoDemo, HolvarContinuedPagePrintsADashedPostalCodeOnce) {
    for (const char* exportacao : {"ex_impressao_nota_devolucao_holvar", "ex_ImpressaoNotaDevolucaoHolvarNovo"}) {
        SCOPED_TRACE(exportacao);
        const std::vector<PaginaDemo> p = Imprime(exportacao, {"8302"});
        ASSERT_EQ(p.size(), 2u);
        EXPECT_EQ(Em(p[0], 13, 109, 12), "01310-100");
        EXPECT_EQ(Em(p[1], 13, 109, 12), "01310-100");
    }
}

// Mirvak's company-6 form prints each item's IPI rate and value and the
// note's IPI total: they agree, item by item and in the sum.
TEST_F(DevolucaoDemo, MirvakCompany6ItemsIpiAgreesWithItsTotal) {
    const std::vector<PaginaDemo> p = Imprime("ex_impressao_nota_devolucao_mirvak", {"8661"});
    ASSERT_EQ(p.size(), 1u);
    long soma = 0;
    int itens = 0;
    for (int l = 20; l <= 35; ++l) {
        if (p[0][size_t(l - 1)].find("BOVINA") == std::string::npos) continue;
        ++itens;
        const long valor = Centavos(Em(p[0], l, 150));
        EXPECT_EQ(Em(p[0], l, 142, 3) == "0", valor == 0) << l;
        soma += valor;
    }
    EXPECT_EQ(itens, 2);
    EXPECT_EQ(soma, Centavos(Em(p[0], 41, 110, 14)));
}

// Each form's item amounts against its printed totals, on the demo's
// returns: (export, return, the item lines' mark, their amount column and
// width, the products total's line, column and width, the item area's last
// line).
TEST_F(DevolucaoDemo, EveryFormsItemsAddUpToItsProductsTotal) {
    struct Caso {
        const char* exportacao;
        const char* devolucao;
        const char* marca;
        int coluna, largura, linhaTotal, colunaTotal, larguraTotal;
        int ate = 1000;
    };
    for (const Caso& c : {Caso{"ex_impressao_nota_devolucao_brastel", "8653", "LINHA NOBRE", 79, 11, 42, 82, 20},
                          Caso{"ex_ImpressaoNotaDevolucaoTebrin", "8651", "BOVIN", 145, 10, 58, 141, 20},
                          Caso{"ex_impressao_nota_devolucao_parvel", "8663", "MAMINHA", 65, 10, 47, 70, 10},
                          Caso{"ex_impressao_nota_devolucao_vantor", "8651", "BOVIN", 122, 10, 43, 126, 20, 40},
                          Caso{"ex_impressao_nota_devolucao_holvar", "8301", "BOVIN", 122, 11, 41, 105, 21},
                          Caso{"ex_ImpressaoNotaDevolucaoHolvarNovo", "8301", "BOVIN", 111, 11, 41, 105, 21},
                          Caso{"ex_impressao_nota_devolucao_osmira", "8302", "HAMBURGUER", 135, 10, 45, 148, 20, 40},
                          Caso{"ex_impressao_nota_devolucao_nemtranorte", "8302", "HAMBURGUER", 138, 10, 40, 138, 20, 35}}) {
        SCOPED_TRACE(std::string(c.exportacao) + " " + c.devolucao);
        const std::vector<PaginaDemo> p = Imprime(c.exportacao, {c.devolucao});
        ASSERT_FALSE(p.empty());
        const long itens = SomaItens(p, c.marca, c.coluna, c.largura, c.ate);
        EXPECT_GT(itens, 0);
        const double produtos = Scalar(std::string("SELECT TOTAL_PRODUTOS FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_VEN.DEVOLUCAO_CLIENTE D "
                                                   "WHERE N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA "
                                                   "AND D.ID_DEVOLUCAO_CLIENTE = ") + c.devolucao).AsFloat();
        EXPECT_EQ(itens, long(produtos * 100 + 0.5));
        EXPECT_EQ(Centavos(Em(p.back(), c.linhaTotal, c.colunaTotal, c.larguraTotal)), itens);
    }
    // The note's total: products less the discount plus freight and expenses;
    // its ICMS base: products less the discount.
    const rtl::Variant fora = Scalar(
        "SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA N WHERE N.SEQUENCIAL_NOTA_ENTRADA IN (8651, 8652, 8653, 8661, 8662, 8663) "
        "AND (ABS(N.VALOR_TOTAL - (N.TOTAL_PRODUTOS - N.DESCONTOS + N.FRETE + N.DESPESAS_ACESSORIAS)) > 0.001 "
        "OR EXISTS (SELECT 1 FROM KORVA_MAT.TRIBUTACAO_ENTRADA T WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA "
        "AND T.CODIGO_TIPO_TRIBUTACAO = 1 AND T.BASE_CALCULO <> 0 "
        "AND ABS(T.BASE_CALCULO - (N.TOTAL_PRODUTOS - N.DESCONTOS)) > 0.001))");
    EXPECT_EQ(fora.AsFloat(), 0);
}

}  // namespace
}  // namespace devolucoes_test
