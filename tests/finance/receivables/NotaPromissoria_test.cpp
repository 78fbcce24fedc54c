// The promissory note as the preview draws it: the due date and the value
// in words over two lines each, every line filled with asterisks up to the
// edge of its own box, so that nothing can be written after the words.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "finance/receivables/U_RRelatorioNotaPromissoria.h"
#include "../../platform/report/TextFit.h"
#include "report/Render.h"
#include "support/ErpFixture.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace {

// Width of a text on one line, by the report's own measurer: the narrowest
// box that still holds it on a single line.
double Largura(const std::string& texto, const vcl::TFont& fonte) {
    const double umaLinha = rpt::MeasureTextHeight("Xg", fonte, 0, false);
    double cabe = 4000, naoCabe = 0;
    while (cabe - naoCabe > 0.05) {
        const double meio = (cabe + naoCabe) / 2;
        (rpt::MeasureTextHeight(texto, fonte, meio, true) <= umaLinha + 0.5 ? cabe : naoCabe) = meio;
    }
    return cabe;
}

// A line in words as it printed: its text and its box on the page.
struct Impressa {
    const char* nome;
    std::string texto;
    double largura = -1;  // of the box; -1: not printed in the label's box
    vcl::TFont fonte;
};

class NotaPromissoria : public testsupport::ErpTest {
protected:
    void SetUp() override { erp.LoadDemo(); }
    vcl::ScriptedUi& ui() { return erp.Ui(); }

    // The two date lines and the two amount lines of the note of `titulo`,
    // as the preview's page holds them.
    std::vector<Impressa> Linhas(double titulo) {
        std::vector<Impressa> linhas;
        ui().OnModal<vcl::TCustomForm>("ReportPreview", [&](vcl::TCustomForm& p) {
            auto& r = *F_RRelatorioNotaPromissoria;
            const std::pair<const char*, rpt::TQRLabel*> rotulos[] = {{"first date line", r.QRLabelData1},
                                                                      {"second date line", r.QRLabelData2},
                                                                      {"first amount line", r.QRLabelValor1},
                                                                      {"second amount line", r.QRLabelValor2}};
            for (const auto& [nome, l] : rotulos) {
                Impressa i{nome, l->Caption(), -1, {}};
                for (const rpt::TPageItem& it : r.Pages()[0].Items)
                    if (it.Kind == rpt::TItemKind::Text && it.Text == i.texto && it.W == l->Width) {
                        i.largura = it.W;
                        i.fonte = it.Font;
                    }
                linhas.push_back(i);
            }
            p.Close();
        });
        U_RRelatorioNotaPromissoria::Visualiza({titulo});
        return linhas;
    }
};

// The demo's LIQ-7 of 400,00 fits its value on the first line, so the
// second is filler only; a value in the hundreds of millions runs on to
// the second line. Either way each line's asterisks reach its own box's
// right edge, the second amount line (691 wide, under the first of 513)
// and the second date line (380, under the first of 649) included.
TEST_F(NotaPromissoria, EveryLineInWordsIsFilledWithAsterisksToItsOwnRightEdge) {
    // LIQ-6 given a value in the hundreds of millions.
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET VALOR = 987654321.98 WHERE SEQUENCIAL_TITULO_RECEBER = 9962002");
    const struct {
        double titulo;
        const char* palavras;  // the start of the first amount line
        bool segundaComPalavras;
    } casos[] = {{9962003, "quatrocentos reais", false}, {9962002, "novecentos e oitenta e sete milhões", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.palavras);
        const std::vector<Impressa> linhas = Linhas(caso.titulo);
        ASSERT_EQ(linhas.size(), 4u);
        EXPECT_EQ(linhas[2].texto.rfind(caso.palavras, 0), 0u) << linhas[2].texto;
        EXPECT_EQ(linhas[3].texto.rfind(" *", 0) != 0, caso.segundaComPalavras) << linhas[3].texto;
        for (const Impressa& l : linhas) {
            SCOPED_TRACE(l.nome);
            ASSERT_GT(l.largura, 0) << "printed in its own box: " << l.texto;
            // What shows is the text up to the box's edge: short of it by
            // less than one more pair of filler (a line the words fill
            // may have no room for any).
            const double impresso = std::min(Largura(l.texto, l.fonte), l.largura);
            EXPECT_LT(l.largura - impresso, Largura(" *", l.fonte)) << l.texto;
        }
    }
}

// Every text of the notes of a conversion prints whole and apart from its
// neighbours, the bold "Nº" before the title's number included.
TEST_F(NotaPromissoria, EveryTextOfTheNotePrintsWholeAndApart) {
    std::vector<rpt::TPage> paginas;
    ui().OnModal<vcl::TCustomForm>("ReportPreview", [&](vcl::TCustomForm& p) {
        paginas = F_RRelatorioNotaPromissoria->Pages();
        p.Close();
    });
    U_RRelatorioNotaPromissoria::Visualiza({9962002, 9962003});
    ASSERT_FALSE(paginas.empty());
    int numeros = 0;
    for (const rpt::TPage& p : paginas) {
        EXPECT_EQ(textfit::CutTexts(p), std::vector<std::string>{});
        EXPECT_EQ(textfit::Overprints(p), std::vector<std::string>{});
        for (const rpt::TPageItem& it : p.Items) numeros += it.Kind == rpt::TItemKind::Text && it.Text == "Nº";
    }
    EXPECT_EQ(numeros, 2);
}

}  // namespace
