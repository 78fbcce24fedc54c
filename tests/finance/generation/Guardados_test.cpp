// Slips stored by the module itself, read back newest first, and the merge
// of slip files in the order of the list.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include "Apoio.h"
#include "rtl/DateTime.h"
#include "rtl/StringList.h"

namespace slipgen_test {
namespace {

class Guardados : public Geracao {
protected:
    // A PDF with one page per width, so the pages tell their file.
    std::string Paginas(const std::string& nome, const std::vector<int>& larguras) {
        const std::string caminho = (pasta / nome).string();
        cairo_surface_t* s = cairo_pdf_surface_create(caminho.c_str(), larguras.front(), 100);
        cairo_t* cr = cairo_create(s);
        for (size_t i = 0; i < larguras.size(); ++i) {
            cairo_pdf_surface_set_size(s, larguras[i], 100);
            cairo_rectangle(cr, 10, 10, 20, 20);
            cairo_fill(cr);
            cairo_show_page(cr);
        }
        cairo_destroy(cr);
        cairo_surface_destroy(s);
        return caminho;
    }
    static std::vector<int> Larguras(const std::string& arquivo) {
        QPDF q;
        q.processFile(arquivo.c_str());
        std::vector<int> r;
        for (auto& p : QPDFPageDocumentHelper(q).getAllPages())
            r.push_back(p.getObjectHandle().getKey("/MediaBox").getArrayItem(2).getNumericValue() + 0.5);
        return r;
    }
    // Stores the file through the module at the given server time.
    void Grava(const std::string& caminho, int hora) {
        rtl::FixClock(rtl::EncodeDateTime(2026, 3, 2, hora, 0, 0, 0));
        rtl::TStringList mensagem;
        const std::string linhas[8] = {};
        ASSERT_TRUE(Form().GravaBoletoGerado(caminho, "M", "", "", "", "", "", mensagem, "PAGÁVEL EM QUALQUER BANCO",
                                             linhas, "34191.09008", "", 1000, 9001));
        rtl::FixClock(testsupport::FixedNow());
    }
};

TEST_F(Guardados, OsTresBoletosGravadosDoTituloDevolvemOMaisNovo) {
    Banco(341);
    Titulo(9001, 341);
    // Stored out of time order: the newest is neither the first nor the last row.
    const std::pair<std::string, int> gravados[] = {{"Tit9001-a.pdf", 9}, {"Tit9001-c.pdf", 11}, {"Tit9001-b.pdf", 10}};
    for (const auto& [nome, hora] : gravados) Grava(Paginas(nome, {100 + hora}), hora);
    // What the viewer gets comes from the database, not from the files written.
    for (const auto& g : gravados) fs::remove(pasta / g.first);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = 9001")
                  .AsInteger(),
              3);
    TF_eDocImpressaoBoleto& f = Form();
    const std::string esperado = (Propria() / "Tit9001-c.pdf").string();
    EXPECT_EQ(f.carregarBoleto(9001), esperado);
    EXPECT_EQ(Larguras(esperado), std::vector<int>{111});
    fs::remove(esperado);
    EXPECT_TRUE(f.ImprimeBoletoGerado(9001, true));
    EXPECT_TRUE(f.ImprimeBoletoGerado(9001, false));
    ASSERT_EQ(programas.size(), 2u);
    EXPECT_EQ(programas[0].front(), "xdg-open");
    EXPECT_EQ(programas[0].back(), esperado);
    EXPECT_EQ(programas[1].front(), "lp");
    EXPECT_EQ(programas[1].back(), esperado);
    EXPECT_EQ(Larguras(esperado), std::vector<int>{111});
    for (const auto& g : gravados) {
        EXPECT_FALSE(fs::exists(pasta / g.first)) << "never in the shared folder";
        if (g.first != "Tit9001-c.pdf") {
            EXPECT_FALSE(fs::exists(Propria() / g.first));
        }
    }
}

TEST_F(Guardados, MesclaComAsPaginasDoPrimeiroArquivoPrimeiro) {
    TF_eDocImpressaoBoleto& f = Form();
    const std::string a = Paginas("a.pdf", {100, 150}), b = Paginas("b.pdf", {200});
    struct Caso {
        std::vector<std::string> arquivos;
        std::vector<int> larguras;
    } const casos[] = {{{a, b}, {100, 150, 200}}, {{b, a}, {200, 100, 150}}};
    for (const Caso& c : casos) {
        rtl::TStringList lista;
        for (const auto& x : c.arquivos) lista.Add(x);
        programas.clear();
        EXPECT_TRUE(f.ImprimeBoletosGerados(lista));
        ASSERT_EQ(programas.size(), 1u);
        EXPECT_EQ(programas[0].back(), Mesclado().string());
        EXPECT_EQ(Larguras(Mesclado().string()), c.larguras);
    }
}

}  // namespace
}  // namespace slipgen_test
