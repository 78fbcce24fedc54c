// The manual-invoice layouts through their exports' routines: placements read
// from the job, the body-line limit, the company hand-over, the write-back.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "Devolucoes.h"
#include "boundary/ChamadaImpressao.h"
#include "NotasAvulsas.h"
#include "foundation/U_Geral.h"
#include "misc/Extenso.h"
#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaFentira.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Brastel.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Grevik.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Holvar.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Lomeva.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Mirvak.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Mirvak_Quimica.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_NemtraNorte.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Oskel.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Osmira.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Parvel.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Saphen.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Sarvik.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Bexlun.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Continuo.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Trondel.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Wolmek.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Dovrak.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Selvor.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace notas_avulsas_test {
namespace {

const auto Selvor = &U_Impressao_Nota_Avulsa_Vantor_Selvor::ImpressaoNotaAvulsaVantorSelvor;
const auto Vantor = &U_Impressao_Nota_Avulsa_Vantor::ImpressaoNotaAvulsaVantor;
const auto Dovrak = &U_Impressao_Nota_Avulsa_Vantor_Dovrak::ImpressaoNotaAvulsaVantorDovrak;
const auto Fentira = &U_ImpressaoNotaAvulsaFentira::ImpressaoNotaAvulsaFentira;
const char* const Limite = "A nota possui mais itens que o permitido!";

std::vector<Item> Itens(int n) { return std::vector<Item>(size_t(n), Item{}); }
std::vector<Titulo> Titulos(int n) {
    std::vector<Titulo> t;
    for (int k = 1; k <= n; ++k)
        t.push_back({"123-" + std::to_string(k), "2026-03-" + std::to_string(10 + k), 100.0 * k,
                     "2026-02-" + std::to_string(10 + k)});
    return t;
}

class NotaAvulsa : public NotasAvulsas {
protected:
    double Sequencia(int empresa) {
        return Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = " +
                      std::to_string(empresa))
            .AsFloat();
    }
    std::vector<std::string> NumerosTitulos() {
        std::vector<std::string> v;
        for (const auto& r : Rows("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER ORDER BY SEQUENCIAL_TITULO_RECEBER"))
            v.push_back(r[0].AsString());
        return v;
    }
    // A form's run of one note, the print dialog answered where the form
    // asks: the statements it ran.
    std::vector<std::string> Comandos(Rotina rotina, bool dialogo, const Nota& n = Nota{}) {
        Limpa();
        Cria(n);
        Chaves({n.id});
        if (dialogo) erp.Ui().AnswerPrint(true);
        const devolucoes_test::RegistroSql sql(erp);
        Roda(rotina);
        return sql.Textos();
    }
    static bool Tem(const std::vector<std::string>& comandos, const std::string& trecho) {
        return std::any_of(comandos.begin(), comandos.end(),
                           [&](const std::string& t) { return t.find(trecho) != std::string::npos; });
    }
    bool SemTexto() {
        for (const auto& p : Job()->Paginas)
            if (!p.Textos.empty()) return false;
        return true;
    }
};

// A full note: two items, two titles, CIF with freight, body and
// additional observations, a tax row, company 1 with SIF.
Nota Completa() {
    Nota n;
    n.itens = {Item{.cst = "051"}, Item{102, "HAMBURGUER BOVINO CAIXA 36 UNIDADES", 4, 12, 18.5, "CX"}};
    n.titulos = Titulos(2);
    n.tipoFrete = "C";
    n.frete = 80;
    n.observacaoCorpo = "PEDIDO 7781 - ENTREGA NA DOCA 3";
    n.observacoesAdicionais = "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS";
    return n;
}

TEST_F(NotaAvulsa, OneGoldenPagePerLayout) {
    for (const auto& [rotina, arquivo] : {std::pair{Selvor, "nota_avulsa_vantor_selvor.txt"},
                                          std::pair{Vantor, "nota_avulsa_vantor.txt"},
                                          std::pair{Dovrak, "nota_avulsa_vantor_dovrak.txt"},
                                          std::pair{Fentira, "nota_avulsa_fentira.txt"}}) {
        SCOPED_TRACE(arquivo);
        Limpa();
        Cria(Completa());
        Chaves({1});
        EXPECT_FALSE(Roda(rotina));
        ASSERT_EQ(Paginas(), 1);
        devolucoes_test::ComparaGolden(*Job(), 1, arquivo);
        EXPECT_EQ(Situacao(1), "I");
    }
}

TEST_F(NotaAvulsa, EmptySelectionOpensAndClosesAnEmptyJob) {
    Cria(Nota{.categoria = false});  // selected, but without an order category
    Cria(Nota{.id = 2});             // not selected
    for (auto rotina : {Selvor, Vantor, Dovrak, Fentira}) {
        for (const std::vector<int>& chaves : {std::vector<int>{}, std::vector<int>{1}}) {
            Chaves(chaves);
            EXPECT_FALSE(Roda(rotina));
            ASSERT_NE(Job(), nullptr);
            EXPECT_TRUE(SemTexto());
        }
    }
    // Without the configuration row no note is selected.
    Exec("DELETE FROM KORVA.CONFIG_KORVA");
    Chaves({2});
    EXPECT_FALSE(Roda(Selvor));
    EXPECT_TRUE(SemTexto());
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(Situacao(2), "A");
    EXPECT_EQ(Sequencia(1), 100);
}

TEST_F(NotaAvulsa, VantorHandsCompanies4And5ToTheirPlants) {
    struct Caso {
        std::vector<int> empresas;
        int linhaXX, colunaXX;  // where the layout that printed puts "XX"
        bool abort;
    };
    for (const Caso& c : {Caso{{1}, 6, 98, false}, Caso{{4}, 3, 87, true}, Caso{{5}, 2, 85, true},
                          Caso{{1, 4}, 3, 87, true}, Caso{{5, 4}, 2, 85, true}}) {
        SCOPED_TRACE(c.empresas.front() * 10 + c.empresas.back());
        Limpa();
        std::vector<int> ids;
        for (size_t k = 0; k < c.empresas.size(); ++k) {
            Cria(Nota{.id = int(k) + 1, .empresa = c.empresas[k], .numero = 500.0 + double(k)});
            ids.push_back(int(k) + 1);
        }
        Chaves(ids);
        EXPECT_EQ(Roda(Vantor), c.abort);
        ASSERT_EQ(Paginas(), int(ids.size()));
        for (int p = 1; p <= Paginas(); ++p) EXPECT_EQ(Em(p, c.linhaXX, c.colunaXX), "XX");
        // Every note of the selection printed and written back by the plant.
        for (int id : ids) EXPECT_EQ(Situacao(id), "I");
    }
}

TEST_F(NotaAvulsa, CustomerTaxNumberByPersonType) {
    struct Caso {
        int cliente;
        const char* cgc;
        const char* inscricao;
        const char* uf;
    };
    for (const Caso& c : {Caso{1, "12.345.678/0001-95", "110042490114", "SP"},
                          Caso{2, "123.456.789-09", "593118007100", "SP"}, Caso{3, "00.000.000/0000-00", "ISENTO", ""}}) {
        SCOPED_TRACE(c.cliente);
        Limpa();
        Cria(Nota{.cliente = c.cliente});
        Chaves({1});
        Roda(Selvor);
        EXPECT_EQ(Em(1, 11, 92), c.cgc);
        EXPECT_EQ(Em(1, 15, 92), c.inscricao);
        EXPECT_EQ(Em(1, 15, 83), c.uf);
    }
}

TEST_F(NotaAvulsa, BodyLinesClauseAndLimit) {
    struct Caso {
        Rotina rotina;
        int itens;
        bool cif;
        int linhaClausula;  // 0: none
        bool abort;
    };
    const std::string clausula = "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 80,00";
    for (const Caso& c : {
             // Selvor: items from line 22; below 19 lines a blank line first.
             Caso{Selvor, 18, true, 41, false}, Caso{Selvor, 19, true, 41, false}, Caso{Selvor, 20, false, 0, false},
             Caso{Selvor, 20, true, 0, true}, Caso{Selvor, 21, false, 0, true},
             // Dovrak: from line 21; a clause after 17 lines falls on line 39.
             Caso{Dovrak, 17, true, 39, false}, Caso{Dovrak, 20, false, 0, false}, Caso{Dovrak, 21, false, 0, true},
             // Fentira: 13 lines, a blank line below 12.
             Caso{Fentira, 11, true, 34, false}, Caso{Fentira, 12, true, 34, false}, Caso{Fentira, 13, false, 0, false},
             Caso{Fentira, 14, false, 0, true},
             // Vantor: from line 33.
             Caso{Vantor, 18, true, 52, false}, Caso{Vantor, 21, false, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.itens) + (c.cif ? " CIF" : ""));
        Limpa();
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 100 WHERE CODIGO_EMPRESA = 1");
        erp.Ui().ClearLog();
        Cria(Nota{.id = 1, .numero = 400});  // printed before the stop
        Cria(Nota{.id = 2, .tipoFrete = c.cif ? "C" : "F", .frete = 80, .itens = Itens(c.itens)});
        Chaves({1, 2});
        if (c.abort) erp.Ui().AnswerTo(Limite, vcl::mrOk);
        EXPECT_EQ(Roda(c.rotina), c.abort);
        EXPECT_EQ(erp.Ui().Shown(Limite), c.abort);
        EXPECT_EQ(Situacao(1), "I");
        if (c.abort) {
            // The note printed before the stop still prints, the refused one not.
            EXPECT_EQ(Paginas(), 1);
            EXPECT_EQ(Situacao(2), "A");
            EXPECT_EQ(Sequencia(1), 400);
            continue;
        }
        ASSERT_EQ(Paginas(), 2);
        const int coluna = c.rotina == Fentira ? 11 : c.rotina == Vantor ? 11 : 16;
        if (c.linhaClausula) {
            EXPECT_EQ(Em(2, c.linhaClausula, coluna), clausula);
        }
        for (int l = 20; l < 56; ++l) {
            if (l != c.linhaClausula) {
                EXPECT_NE(Em(2, l, coluna), clausula) << l;
            }
        }
        EXPECT_EQ(Situacao(2), "I");
    }
}

TEST_F(NotaAvulsa, FreightBoxAndClauseByFreightMode) {
    struct Caso {
        const char* tipo;
        double frete;
        const char* caixa;
        bool clausula;
    };
    for (const Caso& c : {Caso{"C", 0, "0,00", false}, Caso{"C", 80, "0,00", true}, Caso{"F", 80, "80,00", false}}) {
        SCOPED_TRACE(std::string(c.tipo) + std::to_string(int(c.frete)));
        Limpa();
        Cria(Nota{.tipoFrete = c.tipo, .frete = c.frete});
        Chaves({1});
        Roda(Selvor);
        EXPECT_EQ(Em(1, 45, 21), c.caixa);
        EXPECT_EQ(Em(1, 45, 46), "0,00");
        EXPECT_EQ(Em(1, 48, 89), std::string(c.tipo) == "C" ? "1" : "2");
        EXPECT_EQ(rtl::Pos("CLAUSULA CIF", Linha(1, 24)) > 0, c.clausula);
    }
}

TEST_F(NotaAvulsa, TitlesAndTheirRenumbering) {
    Cria(Nota{.titulos = Titulos(6)});
    Chaves({1});
    Roda(Selvor);
    // Two a line from 17, the fifth alone on the right, the sixth not at all.
    struct Lugar {
        int linha, coluna;
        const char* numero;
    };
    for (const Lugar& l : {Lugar{17, 12, "123-1"}, Lugar{17, 79, "123-2"}, Lugar{18, 12, "123-3"}, Lugar{18, 79, "123-4"},
                           Lugar{19, 79, "123-5"}})
        EXPECT_EQ(Em(1, l.linha, l.coluna), l.numero);
    EXPECT_EQ(Em(1, 19, 12), "");
    EXPECT_EQ(Em(1, 17, 38), "11/03/2026");
    EXPECT_EQ(Em(1, 17, 57), "    100,00");
    EXPECT_EQ(NumerosTitulos(), (std::vector<std::string>{"456-1", "456-2", "456-3", "456-4", "456-5", "456-6"}));
    EXPECT_EQ(Sequencia(1), 456);

    // A reprint leaves everything as it was; the first due dates when the
    // configuration says so.
    Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRESSAO_VENCIMENTO_FAT = 'O'");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 90 WHERE CODIGO_EMPRESA = 1");
    Roda(Selvor);
    EXPECT_EQ(Em(1, 17, 12), "456-1");
    EXPECT_EQ(Em(1, 17, 38), "11/02/2026");
    EXPECT_EQ(Sequencia(1), 90);

    // Dovrak prints four, Fentira all of them along the lines.
    Roda(Dovrak);
    EXPECT_EQ(Em(1, 18, 79), "456-4");
    EXPECT_EQ(Em(1, 19, 79), "");
    Roda(Fentira);
    const std::string t1 = "456-1  11/02/2026  100,00";
    EXPECT_EQ(Em(1, 18, 1), t1);
    EXPECT_EQ(Em(1, 18, 1 + int(t1.size()) + 10), "456-2  12/02/2026  200,00");
    EXPECT_EQ(Em(1, 19, 1), "456-5  15/02/2026  500,00");  // 141 + 25 passes 146
    EXPECT_EQ(Em(1, 19, 36), "456-6  16/02/2026  600,00");
}

// Fentira's titles, however many, print once each above the body, which
// starts below the last of them; the lines they take below line 21 count as
// body lines, so titles and body that outrun the form are refused.
TEST_F(NotaAvulsa, FentiraTitlesPushTheBodyDown) {
    struct Caso {
        int titulos, itens;
        int primeiraLinhaItem;  // 0: refused
    };
    // "123-k  dd/mm/yyyy  valor", four a line from line 18.
    for (const Caso& c : {Caso{16, 1, 22}, Caso{17, 1, 23}, Caso{30, 1, 26}, Caso{30, 9, 26}, Caso{30, 10, 0}}) {
        SCOPED_TRACE(std::to_string(c.titulos) + " titles, " + std::to_string(c.itens) + " items");
        Limpa();
        erp.Ui().ClearLog();
        std::vector<Titulo> titulos;
        for (int k = 1; k <= c.titulos; ++k)
            titulos.push_back({"123-" + std::to_string(k), "2026-04-" + std::string(k < 10 ? "0" : "") + std::to_string(k), 100});
        Cria(Nota{.itens = Itens(c.itens), .titulos = titulos});
        Chaves({1});
        if (!c.primeiraLinhaItem) erp.Ui().AnswerTo(Limite, vcl::mrOk);
        EXPECT_EQ(Roda(Fentira), c.primeiraLinhaItem == 0);
        EXPECT_EQ(erp.Ui().Shown(Limite), c.primeiraLinhaItem == 0);
        if (!c.primeiraLinhaItem) continue;
        ASSERT_EQ(Paginas(), 1);
        EXPECT_EQ(devolucoes_test::Sobreposicoes(*Job()), std::vector<std::string>{});
        const auto impressos = devolucoes_test::TitulosCorridos(*Job(), "123-");
        EXPECT_EQ(impressos.Numeros, devolucoes_test::Numerados("123-", c.titulos));
        EXPECT_EQ(c.primeiraLinhaItem, std::max(22, impressos.Ultima + 1));
        EXPECT_EQ(Em(1, c.primeiraLinhaItem, 9), "CONTRAFILE BOVINO RESFRIADO");
        EXPECT_EQ(Em(1, c.primeiraLinhaItem + c.itens - 1, 9), "CONTRAFILE BOVINO RESFRIADO");
    }
}

// A note typed with a number below the company's last one must not set the
// sequence back: the form that numbers the next note would repeat a number
// already printed.
TEST_F(NotaAvulsa, OlderNumberLeavesTheSequenceWhereItStands) {
    Cria(Nota{.id = 1, .numero = 456, .titulos = Titulos(1)});
    Chaves({1});
    EXPECT_FALSE(Roda(Vantor));
    EXPECT_EQ(Sequencia(1), 456);
    Cria(Nota{.id = 2, .numero = 455});
    Chaves({2});
    EXPECT_FALSE(Roda(Vantor));
    EXPECT_EQ(Situacao(2), "I");
    EXPECT_EQ(Sequencia(1), 456);
    // The next note numbered at print takes the number after the highest.
    Cria(Nota{.id = 3, .numero = 0});
    Chaves({3});
    erp.Ui().AnswerPrint(true);
    EXPECT_FALSE(Roda(&U_Impressao_Nota_Avulsa_NemtraNorte::ImpressaoNotaAvulsaNemtraNorte));
    EXPECT_EQ(Situacao(3), "I");
    std::vector<double> numeros;
    for (const auto& r : Rows("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = 1 ORDER BY 1"))
        numeros.push_back(r[0].AsFloat());
    EXPECT_EQ(numeros, (std::vector<double>{455, 456, 457}));
    EXPECT_EQ(Sequencia(1), 457);
    EXPECT_EQ(NumerosTitulos(), (std::vector<std::string>{"456-1"}));
}

// A company new to the pre-printed forms has no row in the sequence: a
// note numbered at print (after its page, or written back before it) is
// refused, nothing prints and nothing is written; the sequence is free.
TEST_F(NotaAvulsa, ACompanyWithoutASequenceIsRefused) {
    const auto Holvar = &U_Impressao_Nota_Avulsa_Holvar::ImpressaoNotaAvulsaHolvar;
    for (const auto& [rotina, dialogo] : {std::pair{&U_Impressao_Nota_Avulsa_NemtraNorte::ImpressaoNotaAvulsaNemtraNorte, true},
                                          std::pair{Holvar, false}}) {
        SCOPED_TRACE(dialogo ? "nemtra norte" : "holvar");
        Limpa();
        Exec("DELETE FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1");
        Cria(Nota{.titulos = Titulos(2)});
        Chaves({1});
        if (dialogo) erp.Ui().AnswerPrint(true);
        try {
            Roda(rotina, dialogo);
            ADD_FAILURE() << "printed without a sequence";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Sequência de notas da empresa 1 não cadastrada em KORVA_MAT.NOTA_SAIDA_SEQUENCIA!");
        }
        EXPECT_TRUE(Job() == nullptr || SemTexto());
        EXPECT_EQ(Situacao(1), "A");
        EXPECT_EQ(Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1").AsFloat(), 456);
        EXPECT_EQ(NumerosTitulos(), (std::vector<std::string>{"123-1", "123-2"}));
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 0);
        EXPECT_FALSE(erp.Engine().InTransaction());
        EXPECT_FALSE(erp.Engine().HoldsLocks());
    }
}

TEST_F(NotaAvulsa, AmountInWordsMovesTheInstalments) {
    const double longo = 987654321.99;
    const std::string palavras = rtl::AnsiUpperCase(misc::ValorPorExtenso(longo, "real", "reais", "centavo", "centavos"));
    ASSERT_GT(rtl::Length(palavras), 80);
    ASSERT_LE(rtl::Length(palavras), 160);
    struct Caso {
        double total;
        int linhaTitulo;
    };
    for (const Caso& c : {Caso{0, 25}, Caso{longo, 26}}) {
        SCOPED_TRACE(c.total);
        Limpa();
        Cria(Nota{.valorTotal = c.total, .titulos = Titulos(2)});
        Chaves({1});
        Roda(Vantor);
        EXPECT_EQ(Em(1, c.linhaTitulo, 101), "123-1");
        EXPECT_EQ(Em(1, c.linhaTitulo + 1, 101), "123-2");
        EXPECT_EQ(Em(1, 25, 14), c.total ? U_Geral::TrocaCaracteresEspeciais(rtl::Copy(palavras, 1, 80)) : "");
        EXPECT_EQ(Em(1, 27, 14), "");
    }
}

TEST_F(NotaAvulsa, DescriptionsInPiecesOf50) {
    // The stand-in's column holds 200 characters: the longest description.
    std::string d200;
    for (int k = 0; k < 20; ++k) d200 += std::string(1, char('A' + k)) + "123456789";
    Cria(Nota{.itens = {Item{.descricao = d200.substr(0, 51)}, Item{.descricao = d200}, Item{}}});
    Chaves({1});
    Roda(Selvor);
    EXPECT_EQ(Em(1, 22, 16), d200.substr(0, 50));
    EXPECT_EQ(Em(1, 23, 16), "F");
    EXPECT_EQ(Em(1, 24, 16), d200.substr(0, 50));
    EXPECT_EQ(Em(1, 27, 16), d200.substr(150, 50));
    EXPECT_EQ(Em(1, 28, 6), "    101");  // the third item
    Roda(Fentira);
    EXPECT_EQ(Em(1, 23, 9), d200);  // whole, over the columns to its right
    EXPECT_EQ(Em(1, 24, 1), "  101");
}

TEST_F(NotaAvulsa, RuralPropertyAddressesTheNote) {
    Cria(Nota{.cliente = 2, .propriedade = true});
    Chaves({1});
    Roda(Selvor);
    EXPECT_EQ(Em(1, 13, 5), "ESTRADA DA BOIADA KM 12");
    EXPECT_EQ(Em(1, 13, 81), "");
    EXPECT_EQ(Em(1, 13, 104), "16010000");
    EXPECT_EQ(Em(1, 15, 5), "ARACATUBA");
    EXPECT_EQ(Em(1, 15, 83), "SP");
    EXPECT_EQ(Em(1, 15, 92), "593118001112");
}

TEST_F(NotaAvulsa, ProducerLineByCompany) {
    struct Caso {
        int empresa;
        const char* frase;
    };
    for (const Caso& c : {Caso{1, "MERCADORIA PRODUZIDA POR VANTOR FRIGORIFICO LTDA SIF 1234"},
                          Caso{2, "MERCADORIA PRODUZIDA POR VANTOR ALIMENTOS S.A. SIF 2222"},
                          Caso{6, "MERCADORIA PRODUZIDA POR VANTOR CARNES DO NORTE LTDA SIF 6666"}, Caso{15, ""},
                          Caso{7, ""}}) {
        SCOPED_TRACE(c.empresa);
        Limpa();
        Cria(Nota{.empresa = c.empresa, .observacoesAdicionais = std::string(100, 'x')});
        Chaves({1});
        Roda(Vantor);
        EXPECT_EQ(Em(1, 71, 2), c.frase);
        EXPECT_EQ(Em(1, 73, 2), std::string(70, 'x'));  // below the one tax row
        EXPECT_EQ(Em(1, 74, 2), std::string(30, 'x'));
    }
    // Selvor: in pieces of 48 from line 55; without SIF the additional data
    // still starts there.
    Limpa();
    Cria(Nota{.empresa = 7, .observacoesAdicionais = "MANTER REFRIGERADO"});
    Chaves({1});
    Roda(Selvor);
    EXPECT_EQ(Em(1, 55, 5), "MANTER REFRIGERADO");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET CODIGO_EMPRESA = 1, SITUACAO = 'A'");
    Roda(Selvor);
    EXPECT_EQ(Em(1, 55, 5), "MERCADORIA PRODUZIDA POR VANTOR FRIGORIFICO LTDA");
    EXPECT_EQ(Em(1, 56, 5), " SIF 1234");  // cut by position, its blank kept
    EXPECT_EQ(Em(1, 57, 5), "MANTER REFRIGERADO");
}

TEST_F(NotaAvulsa, EightOfNineClassifications) {
    std::vector<Item> itens;
    for (int p = 101; p <= 109; ++p) itens.push_back(Item{.produto = p});
    Cria(Nota{.itens = itens});
    Chaves({1});
    Roda(Selvor);
    int entradas = 0;
    for (int l : {62, 63})
        for (int c : {54, 70, 86, 102}) {
            const std::string e = Em(1, l, c);
            EXPECT_EQ(e.substr(0, 1), "1") << l << "/" << c;
            entradas += !e.empty();
        }
    EXPECT_EQ(entradas, 8);
    EXPECT_EQ(Em(1, 64, 54), "");
}

TEST_F(NotaAvulsa, CancelledSetUpWritesNothing) {
    Cria(Nota{.titulos = Titulos(1)});
    Chaves({1});
    for (auto rotina : {Selvor, Vantor, Dovrak, Fentira}) {
        EXPECT_FALSE(Roda(rotina, false));
        EXPECT_EQ(Job(), nullptr);
    }
    EXPECT_EQ(Situacao(1), "A");
    EXPECT_EQ(NumerosTitulos(), std::vector<std::string>{"123-1"});
    EXPECT_EQ(Sequencia(1), 100);
}

TEST_F(NotaAvulsa, DatabaseErrorDiscardsTheJob) {
    Cria(Nota{});
    Chaves({1});
    Exec("DROP TABLE KORVA_VEN.ITEM_GRUPO_ICMS");  // the observations' query fails
    EXPECT_ANY_THROW(Roda(Selvor));
    EXPECT_EQ(Job(), nullptr);
    EXPECT_EQ(Situacao(1), "A");
}

// The forms with item queries of their own never run the family's: a
// statement they do not read cannot fail their notes.
TEST_F(NotaAvulsa, OnlyTheFormsThatReadTheFamilysItemsQueryRunIt) {
    const std::string familia =
        "   AND CF.Id_Classificacao_Fiscal(+) =  P.Id_Classificacao_Fiscal\n ORDER BY SEQUENCIAL_ITEM_NOTA_SERVICO";
    Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE, "
         "IMPRIME_FRETE_NOTA) VALUES (1, 1, 0, 0, 0)");
    const struct {
        const char* nome;
        Rotina rotina;
        bool dialogo, roda;
    } casos[] = {
        {"vantor", Vantor, false, true},
        {"parvel", &U_Impressao_Nota_Avulsa_Parvel::ImpressaoNotaAvulsaParvel, false, false},
        {"sarvik", &U_Impressao_Nota_Avulsa_Sarvik::ImpressaoNotaAvulsaSarvik, true, false},
        {"saphen", &U_Impressao_Nota_Avulsa_Saphen::ImpressaoNotaAvulsaSaphen, true, false},
        {"brastel", &U_Impressao_Nota_Avulsa_Brastel::ImpressaoNotaAvulsaBrastel, false, false},
        {"osmira", &U_Impressao_Nota_Avulsa_Osmira::ImpressaoNotaAvulsaOsmira, true, false},
        {"grevik", &U_Impressao_Nota_Avulsa_Grevik::ImpressaoNotaAvulsaGrevik, true, false},
        {"lomeva", &U_Impressao_Nota_Avulsa_Lomeva::ImpressaoNotaAvulsaLomeva, false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<std::string> comandos = Comandos(c.rotina, c.dialogo);
        ASSERT_NE(Job(), nullptr);
        EXPECT_EQ(Paginas(), 1);
        EXPECT_EQ(Tem(comandos, familia), c.roda);
    }
}

// Titles that reach the products' area push the products below their last
// line, the lines they take there counted against the page's ten: no line
// carries a title and an item, and a note that no longer fits breaks a page
// earlier. Parvel's products open on 25 (titles three a line from 21),
// Sarvik's on 31 (two a line from 25).
TEST_F(NotaAvulsa, ParvelAndSarvikTitlesReachingTheProductsPushThemDown) {
    const auto parvel = &U_Impressao_Nota_Avulsa_Parvel::ImpressaoNotaAvulsaParvel;
    const auto sarvik = &U_Impressao_Nota_Avulsa_Sarvik::ImpressaoNotaAvulsaSarvik;
    struct Caso {
        Rotina rotina;
        int titulos, itens;
        int primeira, ultimaTitulo, paginas;
    };
    const Caso casos[] = {
        {parvel, 12, 10, 25, 24, 1}, {parvel, 13, 9, 26, 25, 1}, {parvel, 13, 10, 26, 25, 2}, {parvel, 16, 8, 27, 26, 1},
        {sarvik, 12, 10, 31, 30, 1}, {sarvik, 13, 9, 32, 31, 1}, {sarvik, 13, 10, 32, 31, 2},
    };
    for (const Caso& c : casos) {
        const bool ehParvel = c.rotina == parvel;
        SCOPED_TRACE(std::string(ehParvel ? "parvel, " : "sarvik, ") + std::to_string(c.titulos) + " titles, " +
                     std::to_string(c.itens) + " items");
        Comandos(c.rotina, !ehParvel, Nota{.itens = std::vector<Item>(size_t(c.itens)), .titulos = Titulos(c.titulos)});
        ASSERT_EQ(Paginas(), c.paginas);
        const auto p = devolucoes_test::ParcelasSobreItens(
            *Job(), ehParvel ? std::vector<int>{8, 34, 60} : std::vector<int>{90, 149}, ehParvel ? 2 : 1);
        EXPECT_EQ(p.Ambos, std::vector<int>{});
        EXPECT_EQ(p.Parcelas, c.titulos);
        EXPECT_EQ(p.UltimaParcela, c.ultimaTitulo);
        EXPECT_EQ(p.PrimeiroItem, c.primeira);
        // The page's products still end on its tenth line, the carry line below.
        const int primeiraLinha = ehParvel ? 25 : 31, para = primeiraLinha + 10;
        if (c.paginas == 1) {
            EXPECT_NE(Em(1, c.primeira + c.itens - 1, ehParvel ? 2 : 1), "");
            EXPECT_EQ(Em(1, c.primeira + c.itens, ehParvel ? 2 : 1), "");
            EXPECT_EQ(Em(1, para, 28), "");
            continue;
        }
        EXPECT_NE(Em(1, para - 1, ehParvel ? 2 : 1), "");
        EXPECT_EQ(Em(1, para, 28).substr(0, 13), "A TRANSPORTAR");
        EXPECT_EQ(Em(2, primeiraLinha, 8).substr(0, 13), "DE TRANSPORTE");
        EXPECT_NE(Em(2, primeiraLinha + 1, ehParvel ? 2 : 1), "");
        EXPECT_EQ(Em(2, primeiraLinha + 2, ehParvel ? 2 : 1), "");
    }
}

// Each form's write-back block carries its change tag where its own text
// does: the BEGIN, the note's UPDATE, the titles' SELECT, the sequence's
// UPDATE (the lines as the block writes them, without their blanks).
TEST_F(NotaAvulsa, EachFormTagsItsWriteBackWhereItsTextDoes) {
    Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_TIPO_NOTA, IMPRIME_IPI_NOTA, PERCENTUAL_BASE, "
         "IMPRIME_FRETE_NOTA) VALUES (1, 1, 0, 0, 0)");
    const std::string titulos = "FOR REG IN (SELECT R.SEQUENCIAL_TITULO_RECEBER,";
    const struct {
        const char* nome;
        Rotina rotina;
        bool dialogo;
        std::vector<std::string> linhas;  // BEGIN, note, titles, sequence
    } casos[] = {
        {"vantor", Vantor, false,
         {"BEGIN", "UPDATE KORVA_MAT.NOTA_SAIDA", titulos, "UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA"}},
        {"dovrak", Dovrak, false,
         {"BEGIN  /*PRG#7919*/", "UPDATE KORVA_MAT.NOTA_SAIDA", titulos, "UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA"}},
        {"continuo", &U_Impressao_Nota_Avulsa_Vantor_Continuo::ImpressaoNotaAvulsaVantorContinuo, false,
         {"BEGIN /*PRG#7962*/", "UPDATE /*PRG#7962*/ KORVA_MAT.NOTA_SAIDA", titulos,
          "UPDATE /*PRG#7962*/ KORVA_MAT.NOTA_SAIDA_SEQUENCIA"}},
        {"mirvak", &U_Impressao_Nota_Avulsa_Mirvak::ImpressaoNotaAvulsaMirvak, true,
         {"BEGIN", "UPDATE KORVA_MAT.NOTA_SAIDA", titulos, "UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA"}},
        {"grevik", &U_Impressao_Nota_Avulsa_Grevik::ImpressaoNotaAvulsaGrevik, true,
         {"BEGIN", "UPDATE /*PRG#7593*/ KORVA_MAT.NOTA_SAIDA", titulos, "UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA"}},
        {"osmira", &U_Impressao_Nota_Avulsa_Osmira::ImpressaoNotaAvulsaOsmira, true,
         {"BEGIN", "UPDATE /*PRG# 4453*/ KORVA_MAT.NOTA_SAIDA", titulos, "UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA"}},
        {"brastel", &U_Impressao_Nota_Avulsa_Brastel::ImpressaoNotaAvulsaBrastel, false,
         {"BEGIN", "UPDATE /*PRG #6418*/ KORVA_MAT.NOTA_SAIDA",
          "FOR REG IN (SELECT /*PRG #6418*/ R.SEQUENCIAL_TITULO_RECEBER,",
          "UPDATE /*PRG #6418*/ KORVA_MAT.NOTA_SAIDA_SEQUENCIA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<std::string> comandos = Comandos(c.rotina, c.dialogo, Nota{.titulos = Titulos(1)});
        ASSERT_EQ(Situacao(1), "I");
        const auto bloco = std::find_if(comandos.begin(), comandos.end(), [](const std::string& t) {
            return t.find("FOR REG IN") != std::string::npos;
        });
        ASSERT_NE(bloco, comandos.end());
        std::vector<std::string> linhas;
        std::istringstream in(*bloco);
        for (std::string l; std::getline(in, l);) {
            l = rtl::Trim(l);
            if (l.rfind("BEGIN", 0) == 0 || l.rfind("FOR REG IN", 0) == 0) linhas.push_back(l);
            else if (l.rfind("UPDATE", 0) == 0 && l.find("KORVA_MAT.NOTA_SAIDA") != std::string::npos)
                linhas.push_back(l);
        }
        EXPECT_EQ(linhas, c.linhas);
    }
}

// The notes' and items' statements as each form writes them: the time of
// leaving before or after the date of issue, the blanks before the carrier
// address's name, the public-body flag, the IPI amount among the items.
TEST_F(NotaAvulsa, EachFormsNotesAndItemsColumns) {
    const std::string horaAntes =
        "NOTA_SAIDA.DATA_SAIDA, \n       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA, \n       NOTA_SAIDA.DATA_EMISSAO, ";
    const std::string horaDepois =
        "NOTA_SAIDA.DATA_EMISSAO, \n       TO_CHAR(SYSDATE,'HH24:MI:SS') HORA_SAIDA, ";
    const std::string junto = "TRANSPORTADORA.NUMERO ENDERECO_TRANSPORTADORA, ";
    const struct {
        const char* nome;
        Rotina rotina;
        bool dialogo;
        std::vector<std::string> tem, naoTem;
    } casos[] = {
        {"vantor", Vantor, false, {horaDepois}, {horaAntes, junto}},
        {"continuo", &U_Impressao_Nota_Avulsa_Vantor_Continuo::ImpressaoNotaAvulsaVantorContinuo, false, {horaAntes, junto},
         {horaDepois}},
        {"trondel", &U_Impressao_Nota_Avulsa_Vantor_Trondel::ImpressaoNotaAvulsaVantorTrondel, false, {horaAntes},
         {horaDepois, junto}},
        {"bexlun", &U_Impressao_Nota_Avulsa_Vantor_Bexlun::ImpressaoNotaAvulsaVantorBexlun, false, {horaAntes, junto},
         {horaDepois}},
        {"grevik", &U_Impressao_Nota_Avulsa_Grevik::ImpressaoNotaAvulsaGrevik, true, {junto}, {"HORA_SAIDA"}},
        {"oskel", &U_Impressao_Nota_Avulsa_Oskel::ImpressaoNotaAvulsaOskel, true, {"       NS.IPI,\n       NS.ICMS,"},
         {"NS.IPI_VALOR"}},
        {"sarvik", &U_Impressao_Nota_Avulsa_Sarvik::ImpressaoNotaAvulsaSarvik, true,
         {"CATEGORIA_PEDIDO.VENDA_ORGAO_PUBLICO, "}, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const std::vector<std::string> comandos = Comandos(c.rotina, c.dialogo);
        ASSERT_EQ(Paginas(), 1);
        for (const std::string& t : c.tem) EXPECT_TRUE(Tem(comandos, t)) << t;
        for (const std::string& t : c.naoTem) EXPECT_FALSE(Tem(comandos, t)) << t;
    }
}

// A notes query that fails stops the run where the form opens it: the forms
// that read their notes first never show the print dialog, Saphen and
// Osmira ask first and fail after.
TEST_F(NotaAvulsa, AFailingNotesQueryStopsTheRunBeforeOrAfterTheDialog) {
    Cria(Nota{});
    Chaves({1});
    Exec("DROP TABLE KORVA_FIN.TIPO_CLIENTE");  // read by the notes query alone
    const struct {
        const char* nome;
        Rotina rotina;
        bool dialogoAntes;
    } casos[] = {
        {"mirvak", &U_Impressao_Nota_Avulsa_Mirvak::ImpressaoNotaAvulsaMirvak, false},
        {"mirvak quimica", &U_Impressao_Nota_Avulsa_Mirvak_Quimica::ImpressaoNotaAvulsaMirvakQuimica, false},
        {"oskel", &U_Impressao_Nota_Avulsa_Oskel::ImpressaoNotaAvulsaOskel, false},
        {"grevik", &U_Impressao_Nota_Avulsa_Grevik::ImpressaoNotaAvulsaGrevik, false},
        {"sarvik", &U_Impressao_Nota_Avulsa_Sarvik::ImpressaoNotaAvulsaSarvik, false},
        {"wolmek", &U_Impressao_Nota_Avulsa_Wolmek::ImpressaoNotaAvulsaWolmek, false},
        {"saphen", &U_Impressao_Nota_Avulsa_Saphen::ImpressaoNotaAvulsaSaphen, true},
        {"osmira", &U_Impressao_Nota_Avulsa_Osmira::ImpressaoNotaAvulsaOsmira, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        erp.Ui().ClearLog();
        if (c.dialogoAntes) erp.Ui().AnswerPrint(true);
        try {
            Roda(c.rotina);
            ADD_FAILURE() << "no error";
        } catch (const rtl::Exception& e) {
            EXPECT_NE(e.Message().find("ORA-00942"), std::string::npos) << e.Message();
        }
        EXPECT_EQ(erp.Ui().Log().size(), c.dialogoAntes ? 1u : 0u);
        EXPECT_TRUE(erp.Ui().Unused().empty());
        EXPECT_EQ(Job(), nullptr);
    }
    EXPECT_EQ(Situacao(1), "A");
}

TEST_F(NotaAvulsa, IpiTotalAndItemsWithoutUnit) {
    // The note's own IPI stands when its tax rows debit none.
    Cria(Nota{.itens = {Item{.unidade = "0"}}});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET VALOR_IPI = 15");
    Chaves({1});
    Roda(Selvor);
    EXPECT_EQ(Em(1, 45, 101), "15,00");
    EXPECT_EQ(Em(1, 22, 68), "    000");     // a unit "0" reads quantity and price as 0
    EXPECT_EQ(Em(1, 22, 104), "      0,0000");
    EXPECT_EQ(Em(1, 22, 122), "    500,00");  // its total as stored
    Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (1, 2, 1, 500, 4, 20)");
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SITUACAO = 'A'");
    Roda(Selvor);
    EXPECT_EQ(Em(1, 45, 101), "20,00");
}

TEST_F(NotaAvulsa, HostsPrintCallReachesTheExports) {
    struct Caso {
        const char* exportacao;
        int empresa;
        int linhaXX;  // the form's line of "XX"
    };
    for (const Caso& c : {Caso{"ex_impressao_nota_avulsa_vantor", 1, 6}, Caso{"ex_impressao_nota_avulsa_vantor", 4, 3},
                          Caso{"ex_impressao_nota_avulsa_vantor_selvor", 1, 3},
                          Caso{"ex_impressao_nota_avulsa_vantor_dovrak", 1, 2},
                          Caso{"ex_ImpressaoNotaAvulsaFentira", 1, 4}}) {
        SCOPED_TRACE(std::string(c.exportacao) + " " + std::to_string(c.empresa));
        Limpa();
        Cria(Nota{.empresa = c.empresa});
        std::ostringstream saida;
        std::string erro;
        ASSERT_EQ(ChamadaImpressao::Chama(c.exportacao, {"1"}, false, saida, erro), 0) << erro;
        std::istringstream in(saida.str());
        std::string l;
        int linha = 1;
        while (std::getline(in, l) && l.find("XX") == std::string::npos) ++linha;
        EXPECT_EQ(linha, c.linhaXX);
        EXPECT_NE(saida.str().find("VENDA DE PRODUCAO DO ESTABELECIMENTO"), std::string::npos);
        EXPECT_EQ(Situacao(1), "I");
    }
}

// The demo's manual invoices as the README walks them.
class NotaAvulsaDemo : public testsupport::ErpTest {};

TEST_F(NotaAvulsaDemo, VantorExportPrintsEachCompanysForm) {
    erp.LoadDemo();
    struct Caso {
        const char* chave;
        int linhaXX;  // 0: refused, no page written
    };
    for (const Caso& c : {Caso{"97501", 6}, Caso{"97502", 3}, Caso{"97503", 2}, Caso{"97504", 0}}) {
        SCOPED_TRACE(c.chave);
        std::ostringstream saida;
        std::string erro;
        if (!c.linhaXX) erp.Ui().AnswerTo(Limite, vcl::mrOk);
        ASSERT_EQ(ChamadaImpressao::Chama("ex_impressao_nota_avulsa_vantor", {c.chave}, false, saida, erro), 0) << erro;
        std::istringstream in(saida.str());
        std::string l;
        int linha = 1;
        while (std::getline(in, l) && l.find("XX") == std::string::npos) ++linha;
        if (c.linhaXX) {
            EXPECT_EQ(linha, c.linhaXX);
        } else {
            EXPECT_EQ(saida.str(), "");
        }
        EXPECT_EQ(Scalar(std::string("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = ") + c.chave)
                      .AsString(),
                  c.linhaXX ? "I" : "A");
    }
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO FROM KORVA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 97502").AsString(),
              "4501-2");
}

}  // namespace
}  // namespace notas_avulsas_test
