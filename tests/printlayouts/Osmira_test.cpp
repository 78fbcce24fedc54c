// The reference layout: its placements, the recipient block with and
// without a rural property, numbering and write-back, observations, pages.
#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "printlayouts/common/ImpressaoComum.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_NemtraNorte.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Osmira.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace devolucoes_test {
namespace {

using U_Impressao_Nota_Devolucao_NemtraNorte::ImpressaoNotaDevolucaoNemtraNorte;
using U_Impressao_Nota_Devolucao_Osmira::ImpressaoNotaDevolucaoOsmira;

class Osmira : public Devolucoes {
protected:
    void Imprime(bool confirma = true) { Roda(ImpressaoNotaDevolucaoOsmira, true, confirma); }
};

TEST_F(Osmira, PagePlacesTheReturnAsItsTable) {
    Cria({.id = 1, .observacao = "Devolvido por avaria.",
          .itens = {{1, 2, 20.5, 40}, {2, 3, 9, 98}}});
    Chaves({1});
    Imprime();
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Rd()->FonteTamanhoPadrao, rdprint::S20cpp);
    EXPECT_EQ(Rd()->TamanhoQteLPP, rdprint::Seis);
    EXPECT_EQ(Job().Linhas, 72);
    EXPECT_EQ(Job().Colunas, 170);
    EXPECT_TRUE(Rd()->OpcoesPreview.Preview);
    rdprint::TFonte estilo;
    struct Caso {
        int linha, coluna;
        std::string texto;
        rdprint::TFonte estilo;
    };
    const rdprint::TFonte E{rdprint::expandido}, C12{rdprint::comp12}, P{};
    for (const Caso& c : std::vector<Caso>{
             {7, 144, "101", E},
             {8, 119, "XX", P},
             {14, 8, "DEVOLUCAO DE VENDA", P},
             {14, 52, "1202", P},
             {17, 9, "11 - MERCADO CENTRAL LTDA", P},
             {17, 115, "12.345.678/0001-95", P},
             {17, 150, "01/03/2026", P},
             {19, 9, "RUA DAS FLORES 12", P},
             {19, 128, "13010000", P},
             {19, 150, "02/03/2026", P},  // the day alone
             {21, 98, "SP", P},
             {21, 120, "110042490114", P},
             // the KG product: weight times price; the box: quantity times price
             {28, 18, "CONTRAFILE BOVINO RESFRIADO", P},
             {28, 70, "      20,500", P},
             {28, 97, "KG", P},
             {28, 100, "    002", P},
             {28, 135, "    820,00", P},
             {28, 156, "12,00", P},
             {29, 100, "    003", P},
             {29, 135, "    294,00", P},
             {41, 9, "Devolvido por avaria.", P},
             {45, 26, "1.114,00", P},
             {45, 148, "1.114,00", P},
             {47, 26, "10,00", P},
             {47, 60, "0,00", P},
             {47, 120, "5,00", P},
             {47, 148, "1.126,00", P},
             {50, 9, "FRIO NORTE TRANSPORTES LTDA", P},
             {50, 92, "1", P},
             {50, 103, "FRN4C31", C12},
             {54, 20, "0", P},
             {54, 130, "25,500", P},
             {57, 10, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota", P},
             {58, 10, "   1202", P},
             {58, 19, "       50,00", P},
             {58, 32, "OUTRAS SAIDAS DE DEV  ", P},
             {58, 74, "7,00", P},
             {68, 107, "101", E},
         }) {
        EXPECT_EQ(Em(1, c.linha, c.coluna, &estilo), c.texto) << c.linha << "/" << c.coluna;
        EXPECT_EQ(estilo, c.estilo) << c.linha << "/" << c.coluna;
    }
    EXPECT_EQ(Linha(1, 59), "");  // one tax row of taxation 3
    ComparaGolden(Job(), 1, "osmira.txt");
}

TEST_F(Osmira, RecipientBlockByPropertyAndCustomer) {
    struct Caso {
        const char* nome;
        double propriedade;
        const char* uf;
        const char* tipoPessoa;
        const char* cgc;
        std::vector<std::pair<std::pair<int, int>, std::string>> esperado;
    };
    for (const Caso& c : std::vector<Caso>{
             {"rural property", 7, "SP", "J", "12345678000195",
              {{{19, 9}, "ESTRADA DA BOIADA KM 12"}, {{19, 89}, "0"}, {{21, 9}, "ARACATUBA"}, {{19, 128}, "16010000"},
               {{21, 98}, "SP"}, {{21, 120}, "593118001112"}}},
             {"id without property row", 99, "SP", "F", "12345678909",
              {{{19, 9}, "RUA DAS FLORES 12"}, {{17, 115}, "123.456.789-09"}}},
             {"foreign customer", 0, "EX", "J", "",
              {{{21, 120}, ""}, {{19, 128}, ""}, {{21, 98}, ""}, {{17, 115}, "../-"}}},
             {"foreign person", 0, "EX", "F", "", {{{17, 115}, "..-"}}},
             {"short number", 0, "SP", "J", "1234567", {{{17, 115}, "12.345.67/-"}}},
         }) {
        SCOPED_TRACE(c.nome);
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET UF = '") + c.uf + "', TIPO_PESSOA = '" + c.tipoPessoa +
             "', CGC = '" + c.cgc + "'");
        Limpa();
        Cria({.id = 1});
        Chaves({1});
        Tela()->PropriedadeRural = c.propriedade;
        Imprime();
        for (const auto& [pos, texto] : c.esperado) EXPECT_EQ(Em(1, pos.first, pos.second), texto) << pos.first << "/" << pos.second;
    }
}

TEST_F(Osmira, NumberComesFromTheFormSequenceOnlyUnderControl) {
    struct Caso {
        const char* controla;
        const char* situacaoNota;
        std::vector<std::string> numeros;  // printed per return
        double sequencia;                  // the company's after the run
    };
    for (const Caso& c : std::vector<Caso>{{"0", "A", {"101", "102"}, 102},
                                           {"1", "A", {"5001", "5002"}, 5002},
                                           {"NULL", "A", {"5001", "5002"}, 5002},
                                           // an inbound invoice printed: its own number, nothing written
                                           {"0", "I", {"5001", "5002"}, 100}}) {
        SCOPED_TRACE(std::string(c.controla) + " " + c.situacaoNota);
        Limpa();
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100");
        ControlaFormulario(c.controla);
        Cria({.id = 1, .notaEntrada = 5001, .situacaoNota = c.situacaoNota});
        Cria({.id = 2, .notaEntrada = 5002, .situacaoNota = c.situacaoNota});
        Chaves({1, 2});
        Imprime();
        ASSERT_EQ(Paginas(), 2);
        for (int p = 1; p <= 2; ++p) {
            EXPECT_EQ(Em(p, 7, 144), c.numeros[size_t(p - 1)]);
            EXPECT_EQ(Em(p, 68, 107), c.numeros[size_t(p - 1)]);
        }
        const bool grava = std::string(c.situacaoNota) != "I";
        auto linhas = Rows("SELECT SITUACAO, NUMERO_NOTA_ENTRADA FROM KORVA_VEN.DEVOLUCAO_CLIENTE ORDER BY ID_DEVOLUCAO_CLIENTE");
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(linhas[i][0].AsString(), grava ? "I" : "A");
            if (grava)
                EXPECT_EQ(linhas[i][1].AsString(), c.numeros[i]);
            else
                EXPECT_TRUE(linhas[i][1].IsNull());
        }
        EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), c.sequencia);
    }
}

// A return carrying its inbound invoice's own number, lower than the
// company's last form number, leaves the sequence where it stood: the next
// return numbered from it does not repeat a number printed.
TEST_F(Osmira, OwnNumberBelowTheSequenceLeavesItWhereItStands) {
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100");
    auto imprime = [&](int id, const char* controla) {
        ControlaFormulario(controla);
        Cria({.id = id, .notaEntrada = 50.0 + id});
        Chaves({id});
        Imprime();
        return Em(1, 7, 144);
    };
    EXPECT_EQ(imprime(1, "0"), "101");
    EXPECT_EQ(imprime(2, "1"), "52");
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 101);
    EXPECT_EQ(imprime(3, "0"), "102");
    std::vector<std::string> numeros;
    for (const auto& r : Rows("SELECT NUMERO_NOTA_ENTRADA FROM KORVA_VEN.DEVOLUCAO_CLIENTE ORDER BY ID_DEVOLUCAO_CLIENTE"))
        numeros.push_back(r[0].AsString());
    EXPECT_EQ(numeros, (std::vector<std::string>{"101", "52", "102"}));
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 102);
}

TEST_F(Osmira, ObservationTakesOneOrTwoLines) {
    const std::string a(150, 'a'), b(50, 'b');
    Cria({.id = 1, .observacao = std::string(130, 'x')});
    Cria({.id = 2, .observacao = a + b});
    Cria({.id = 3, .observacao = "linha um\nlinha dois"});
    Chaves({1, 2, 3});
    Imprime();
    ASSERT_EQ(Paginas(), 3);  // three returns, three pages, none after the last
    EXPECT_EQ(Em(1, 41, 9), std::string(130, 'x'));
    EXPECT_EQ(Linha(1, 42), "");
    EXPECT_EQ(Em(2, 41, 9), a);
    EXPECT_EQ(Em(2, 42, 9), b);
    EXPECT_EQ(Em(3, 41, 9), "linha um linha dois");
}

// The reference form and Nemtra Norte's hold their items on fixed lines
// (28 to 40, 22 to 35) above the observation and totals: a return that
// fills them prints on one page as it always has; a longer one continues,
// its carried total on the item area's last line.
struct FormaDaArea {
    const char* nome;
    void (*rotina)(rtl::TComponent*, rdprint::TRDprint*);
    int primeira, ultima;  // the item area's lines
    int coluna;            // the description's column, where the carried totals go
    int obsLinha, obsColuna;
    int totalLinha, totalColuna;  // the products total
    int tributos;                 // the tax summary's heading line
    int rodape, rodapeColuna;     // the number at the foot
    const char* golden;           // the page of a return that fills the area
};
const FormaDaArea kFormas[] = {
    {"reference", ImpressaoNotaDevolucaoOsmira, 28, 40, 18, 41, 9, 45, 148, 57, 68, 107, "osmira_area_cheia.txt"},
    {"Nemtra Norte", ImpressaoNotaDevolucaoNemtraNorte, 22, 35, 11, 36, 11, 40, 138, 52, 61, 142,
     "nemtranorte_area_cheia.txt"},
};

std::vector<Item> Iguais(int n) { return std::vector<Item>(size_t(n), Item{1, 1, 2, 10}); }  // 20,00 each

TEST_F(Osmira, AReturnThatFillsTheItemAreaPrintsOnOnePage) {
    for (const FormaDaArea& f : kFormas) {
        SCOPED_TRACE(f.nome);
        Limpa();
        Cria({.id = 1, .observacao = "Avaria.", .itens = Iguais(f.ultima - f.primeira + 1)});
        Chaves({1});
        Roda(f.rotina, true);
        ASSERT_EQ(Paginas(), 1);
        EXPECT_NE(Linha(1, f.ultima).find("CONTRAFILE"), std::string::npos);
        ComparaGolden(Job(), 1, f.golden);
    }
}

TEST_F(Osmira, ALongerReturnContinuesWithinTheItemArea) {
    const std::string De = "DE TRANSPORTE .....  ", Para = "A TRANSPORTAR....    ";
    for (const FormaDaArea& f : kFormas) {
        SCOPED_TRACE(f.nome);
        Limpa();
        Cria({.id = 1, .observacao = "Avaria.", .itens = Iguais(30)});
        Chaves({1});
        Roda(f.rotina, true);
        ASSERT_EQ(Paginas(), 3);
        // A page's rows: all the area's lines but the last, which carries the
        // total on; after a carried total one row less.
        const int linhas = f.ultima - f.primeira;
        const std::vector<int> porPagina{linhas, linhas - 1, 30 - (2 * linhas - 1)};
        const std::string numero = Em(1, f.rodape, f.rodapeColuna);
        EXPECT_FALSE(numero.empty());
        int itens = 0;
        double total = 0;
        for (int p = 1; p <= 3; ++p) {
            SCOPED_TRACE("page " + std::to_string(p));
            int naPagina = 0;
            for (int l = 1; l <= Job().Linhas; ++l)
                if (Linha(p, l).find("CONTRAFILE") != std::string::npos) {
                    ++naPagina;
                    EXPECT_GE(l, f.primeira + (p > 1 ? 1 : 0)) << l;
                    EXPECT_LT(l, f.primeira + (p > 1 ? 1 : 0) + porPagina[size_t(p - 1)]) << l;
                }
            EXPECT_EQ(naPagina, porPagina[size_t(p - 1)]);
            itens += naPagina;
            if (p > 1) {
                EXPECT_EQ(Em(p, f.primeira, f.coluna), De + ImpressaoComum::Mascara("###,###,##0.00", total));
            }
            total += 20 * naPagina;
            EXPECT_EQ(Em(p, f.rodape, f.rodapeColuna), numero);
            if (p < 3) {
                EXPECT_EQ(Em(p, f.ultima, f.coluna), Para + ImpressaoComum::Mascara("##,###,##0.00", total));
                // Observation, totals, carrier and tax summary wait for the last page.
                for (int l = f.ultima + 1; l < f.rodape; ++l) EXPECT_EQ(Linha(p, l), "") << l;
            }
        }
        EXPECT_EQ(itens, 30);
        // The last page: no carried total at its end, its blocks clean.
        for (int l = f.primeira + 1 + porPagina[2]; l <= f.ultima; ++l) EXPECT_EQ(Linha(3, l), "") << l;
        EXPECT_EQ(Em(3, f.obsLinha, f.obsColuna), "Avaria.");
        EXPECT_EQ(rtl::Trim(Linha(3, f.obsLinha)), "Avaria.");
        EXPECT_EQ(Em(3, f.totalLinha, f.totalColuna), "600,00");
        EXPECT_EQ(rtl::Trim(Linha(3, f.tributos)), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        for (int l = f.ultima + 1; l <= Job().Linhas; ++l) {
            EXPECT_EQ(Linha(3, l).find("A TRANSPORTAR"), std::string::npos) << l;
            EXPECT_EQ(Linha(3, l).find("CONTRAFILE"), std::string::npos) << l;
        }
    }
}

TEST_F(Osmira, CancelledDialogOpensNoJobAndWritesNothing) {
    Cria({.id = 1});
    Chaves({1});
    Imprime(false);
    EXPECT_EQ(Rd()->Job(), nullptr);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE").AsString(), "A");
    EXPECT_DOUBLE_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 100);
}

// The form previews: after the failure no preview shows, not even of the
// return finished before it.
TEST_F(Osmira, DatabaseErrorMidRunKeepsEarlierReturnsAndPreviewsNothing) {
    ControlaFormulario("1");
    Cria({.id = 1, .notaEntrada = 5001});
    Cria({.id = 2, .notaEntrada = 12345678901});  // no form number has eleven digits
    Chaves({1, 2});
    EXPECT_THROW(Imprime(), rtl::Exception);
    EXPECT_FALSE(Rd()->Aberto());
    EXPECT_EQ(Rd()->Job(), nullptr);
    auto linhas = Rows("SELECT SITUACAO, NUMERO_NOTA_ENTRADA FROM KORVA_VEN.DEVOLUCAO_CLIENTE ORDER BY ID_DEVOLUCAO_CLIENTE");
    EXPECT_EQ(linhas[0][0].AsString(), "I");
    EXPECT_EQ(linhas[1][0].AsString(), "A");
    // The next run opens its job without the "already open" box.
    Chaves({1});
    Imprime();
    EXPECT_EQ(Paginas(), 1);
    EXPECT_FALSE(erp.Ui().Shown("Já existe"));
}

TEST_F(Osmira, OwnerThatIsNoReturnScreenGetsADialogOfItsOwn) {
    Cria({.id = 1});
    Chaves({1});
    erp.Ui().AnswerPrint(true);
    rtl::TComponent dono(nullptr);
    ImpressaoNotaDevolucaoOsmira(&dono, Rd());
    EXPECT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 19, 9), "RUA DAS FLORES 12");  // no property
}

}  // namespace
}  // namespace devolucoes_test
