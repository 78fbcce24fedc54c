// The carried totals of continued pages: the rule each form states for the
// "DE TRANSPORTE" line after a break, at the page's first row and at a
// later row of the same page.
#include <gtest/gtest.h>

#include <string>

#include "Devolucoes.h"
#include "printlayouts/common/ImpressaoComum.h"
#include "rdprint/RDprint.h"

namespace devolucoes_test {
namespace {

using ImpressaoComum::RegraDe;

TEST(Transporte, EachRuleAtTheFirstRowAfterABreakAndLater) {
    const char* const De = "DE TRANSPORTE .....  ";
    const struct {
        const char* nome;
        RegraDe regra;
        double total;         // carried to the new page
        std::string noTopo;   // the line at the page's first row ("": none)
        std::string depois;   // at a later row, 10,00 more carried by then
    } casos[] = {
        {"not 0, zero", RegraDe::NaoZero, 0, "", ""},
        {"not 0, negative", RegraDe::NaoZero, -5, "-5,00", ""},
        {"not 0, positive", RegraDe::NaoZero, 30, "30,00", ""},
        {"above 0, zero", RegraDe::Positivo, 0, "", ""},
        {"above 0, negative", RegraDe::Positivo, -5, "", ""},
        {"above 0, positive", RegraDe::Positivo, 30, "30,00", ""},
        {"always, zero", RegraDe::Sempre, 0, "0,00", ""},
        {"always, negative", RegraDe::Sempre, -5, "-5,00", ""},
        {"held back, zero", RegraDe::PositivoAdiado, 0, "", "10,00"},
        {"held back, negative", RegraDe::PositivoAdiado, -5, "", "5,00"},
        {"held back, positive", RegraDe::PositivoAdiado, 30, "30,00", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        rdprint::TRDprint* rd = new rdprint::TRDprint(nullptr);
        ASSERT_TRUE(rd->Abrir());
        ImpressaoComum::Transporte t;
        t.Regra = c.regra;
        t.Inicia(2);
        t.Total = c.total;
        t.ImprimePara(*rd, 10);
        rd->Novapagina();
        t.NovaPagina();
        EXPECT_EQ(t.ImprimeDe(*rd, 20), !c.noTopo.empty());
        // The page that began with the carried total holds one row less.
        EXPECT_FALSE(t.PaginaCheia(14));
        t.LinhasPagina = 13;
        EXPECT_EQ(t.PaginaCheia(14), !c.noTopo.empty());
        t.Total += 10;
        EXPECT_EQ(t.ImprimeDe(*rd, 21), !c.depois.empty());
        EXPECT_FALSE(t.ImprimeDe(*rd, 22));  // once a page at most
        const rdprint::TJob& job = *rd->Job();
        EXPECT_EQ(TextoEm(job, 2, 20, 1), c.noTopo.empty() ? "" : De + c.noTopo);
        EXPECT_EQ(TextoEm(job, 2, 21, 1), c.depois.empty() ? "" : De + c.depois);
        rd->Free();
    }
}

}  // namespace
}  // namespace devolucoes_test
