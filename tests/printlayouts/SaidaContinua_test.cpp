// The Vantor forms that carry a note over to further pages (the continuous
// form, Trondel, Bexlun) through the invoiced-notes screen's print command:
// where each page breaks, the carried totals, the heading and marks of a
// continued page, the blocks of the last page, the plant hand-over.
#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "SaidaNotas.h"
#include "foundation/U_Geral.h"
#include "misc/Extenso.h"
#include "rtl/Strings.h"

namespace saida_test {

namespace {

const char* const kContinuo = "ex_impressao_nota_saida_vantor_continuo";
const char* const kTrondel = "ex_impressao_nota_saida_trondel";
const char* const kBexlun = "ex_impressao_nota_saida_vantor_bexlun";

std::string Transporte(const char* rotulo, double total) {
    return std::string(rotulo) + "....           " + rtl::FormatFloat("##,###,##0.00", total);
}

// Where each form breaks and what it repeats.
struct FormaContinua {
    const char* exportacao;
    int primeiraLinha;    // the first body line of a note
    int limite;           // body lines of its first page
    int linhaTransporte;  // "A TRANSPORTAR" on a page that continues
    int linhaValores;     // the first line of amounts (asterisks on a continued page)
    int numero, colunaNumero, numeroCanhoto;
};
const FormaContinua kContinuas[] = {
    {kContinuo, 28, 25, 53, 57, 4, 147, 85},
    {kTrondel, 28, 24, 52, 53, 1, 147, 81},
    {kBexlun, 27, 25, 52, 52, 3, 145, 83},
};

}  // namespace

// Body lines: the items, the load's seal and the ICMS group's observation.
// A page holds its form's limit; the next line opens a page that repeats
// the heading and carries the total of the rows printed before.
TEST_F(SaidaNotas, ContinuationFormsBreakWhereTheBodyIsFull) {
    for (const FormaContinua& f : kContinuas) {
        SCOPED_TRACE(f.exportacao);
        Layout(f.exportacao);
        const struct {
            int corpo;
            size_t paginas;
        } casos[] = {{f.limite, 1}, {f.limite + 1, 2}, {2 * f.limite - 1, 2}, {2 * f.limite, 3}};
        for (const auto& c : casos) {
            SCOPED_TRACE(c.corpo);
            Limpa();
            Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 700 WHERE CODIGO_EMPRESA = 1");
            Cria(Nota{.id = 1001, .itens = Itens(c.corpo - 2)});
            ASSERT_TRUE(Imprime({1001}));
            ASSERT_EQ(Jobs.size(), 1u);
            ASSERT_EQ(Jobs[0].Paginas.size(), c.paginas);
            const size_t ultima = c.paginas;
            // The ICMS group's observation is the note's last body line.
            const int linhas = c.paginas == 1 ? c.corpo : (c.corpo - f.limite - 1) % (f.limite - 1) + 1;
            const int ultimaLinha = (c.paginas == 1 ? f.primeiraLinha - 1 : f.primeiraLinha) + linhas;
            EXPECT_EQ(LinhaPagina(0, ultima, ultimaLinha).find("ICMS CONFORME RICMS/SP ART. 52"),
                      size_t((f.exportacao == kTrondel ? 10 : 14) - 1));
            for (size_t p = 1; p <= c.paginas; ++p) {
                SCOPED_TRACE(p);
                // Every page carries the heading and the number.
                EXPECT_EQ(EmPagina(0, p, f.numero, f.colunaNumero), "000701");
                EXPECT_EQ(EmPagina(0, p, f.numeroCanhoto, f.colunaNumero), "000701");
                if (p < c.paginas) {
                    // Rows before the break: the page's items at 2000 each, the
                    // seal adding nothing.
                    const int itensAntes = std::min(c.corpo - 2, f.limite + int(p - 1) * (f.limite - 1));
                    EXPECT_EQ(EmPagina(0, p, f.linhaTransporte, 10), Transporte("A TRANSPORTAR", 2000.0 * itensAntes))
                        << LinhaPagina(0, p, f.linhaTransporte);
                    EXPECT_EQ(EmPagina(0, p, f.linhaValores, 145), "********");
                    EXPECT_EQ(EmPagina(0, p + 1, f.primeiraLinha, 10), Transporte("DE TRANSPORTE", 2000.0 * itensAntes));
                } else {
                    EXPECT_EQ(EmPagina(0, p, f.linhaValores, 145), rtl::FormatFloat("###,###,##0.00", 2000.0 * (c.corpo - 2)));
                }
            }
        }
    }
}

TEST_F(SaidaNotas, ContinuousFormCarriedTotalAndPagedObservation) {
    Layout(kContinuo);
    // A description row adds its total to the carried one, an observation
    // row nothing: 22 items, a discount, the seal, a one-line body text,
    // then the group's observation opens page 2.
    Cria(Nota{.id = 1001, .itens = Itens(22), .descontos = {10}, .observacaoCorpo = "ENTREGA NA DOCA 3"});
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(EmPagina(0, 1, 50, 14), "DESCONTO PROMOCIONAL.....:  5.00%");
    EXPECT_EQ(EmPagina(0, 1, 50, 140), "     10,00");
    EXPECT_EQ(EmPagina(0, 1, 52, 11), "ENTREGA NA DOCA 3");
    EXPECT_EQ(EmPagina(0, 1, 53, 10), Transporte("A TRANSPORTAR", 44010));
    EXPECT_EQ(EmPagina(0, 2, 29, 14), "ICMS CONFORME RICMS/SP ART. 52");

    // A body text of three lines starting on line 52: its first line there,
    // the others on 29 and 30 of the next page.
    Limpa();
    Cria(Nota{.id = 1002, .itens = Itens(23), .observacaoCorpo = "DOCA 3\r\nNAO EMPILHAR\r\n-18 C"});
    ASSERT_TRUE(Imprime({1002}));
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(EmPagina(0, 1, 52, 11), "DOCA 3");
    EXPECT_EQ(EmPagina(0, 1, 53, 10), Transporte("A TRANSPORTAR", 46000));
    EXPECT_EQ(EmPagina(0, 2, 28, 10), Transporte("DE TRANSPORTE", 46000));
    EXPECT_EQ(EmPagina(0, 2, 29, 11), "NAO EMPILHAR");
    EXPECT_EQ(EmPagina(0, 2, 30, 11), "-18 C");
    EXPECT_EQ(EmPagina(0, 2, 31, 14), "ICMS CONFORME RICMS/SP ART. 52");
}

TEST_F(SaidaNotas, ContinuousFormFirstPageBlocks) {
    Layout(kContinuo);
    // Five instalments, an amount in words of two slices, a foreign customer.
    const double total = 123456.78;
    Cria(Nota{.id = 1001, .cliente = 2, .itens = {Item{1, 1, 10, total / 10}}, .titulos = 5});
    ASSERT_TRUE(Imprime({1001}));
    misc::TExtenso e(nullptr);
    e.SetValue(total);
    const std::string palavras = rtl::AnsiUpperCase(e.Text());
    ASSERT_GT(rtl::Length(palavras), 80);
    EXPECT_EQ(Em(0, 20, 17), U_Geral::TrocaCaracteresEspeciais(rtl::Copy(palavras, 1, 80)));
    EXPECT_EQ(Em(0, 21, 17), U_Geral::TrocaCaracteresEspeciais(rtl::Copy(palavras, 81, 80)));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Em(0, 21 + i, 107), "701-" + std::to_string(i + 1)) << i;
    EXPECT_EQ(Em(0, 25, 107), "");
    EXPECT_EQ(Em(0, 21, 149), U_Geral::AlinhaDireita(rtl::FormatFloat("###,###,##0.00", total / 5), 10));
    EXPECT_EQ(Em(0, 13, 104), "00.000.000/0000-00");
    EXPECT_EQ(Em(0, 17, 103), "ISENTO");
}

TEST_F(SaidaNotas, ContinuousFormFreightLineByTheIssuersState) {
    Layout(kContinuo);
    Exec("INSERT INTO KORVA_PEC.PRECO_FRETE (ID_PRECO_FRETE, CEP_INICIAL, CEP_FINAL, CIDADE, UF, VALOR_FRETE) "
         "VALUES (1, '13000000', '13999999', 'CAMPINAS', 'SP', 100)");
    Cria(Nota{.id = 1001, .frete = 150});
    Cria(Nota{.id = 1002});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ALIQUOTA_FRETE = 12 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    const struct {
        const char* uf;
        int nota;
        std::vector<std::pair<int, std::string>> linha;  // line 31: column, text
    } casos[] = {
        {"SP", 1001, {{11, "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00"}}},
        {"MS", 1001,
         {{11, "Base Cálculo FRETE:"}, {30, "   150,00"}, {42, "Valor ICMS Frete:"}, {58, "    18,00"}, {67, " Aliq:"},
          {74, "12,00"}}},
        {"MS", 1002, {}},
        {"SP", 1002, {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.uf);
        SCOPED_TRACE(c.nota);
        Exec(std::string("UPDATE KORVA_FIS.EMPRESA SET UF = '") + c.uf + "' WHERE CODIGO_EMPRESA = 1");
        ASSERT_TRUE(Imprime({c.nota}));
        // Product, seal, the group's observation, then the freight line.
        if (c.linha.empty()) {
            EXPECT_EQ(Linha(0, 31), "");
        }
        for (const auto& [coluna, texto] : c.linha) EXPECT_EQ(Em(0, 31, coluna), texto) << coluna;
        // The freight table's row for the destination shows the freight.
        EXPECT_EQ(Em(0, 59, 19), c.nota == 1001 ? "150,00" : "0,00");
    }
}

TEST_F(SaidaNotas, ContinuousFormFiscalPricesAndClassifications) {
    Layout(kContinuo);
    Cria(Nota{.id = 1001, .itens = Itens(13, 10)});
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 72, 3), "Pauta Fiscal:");
    EXPECT_EQ(Em(0, 73, 27), "Produto   Valor Pauta");
    EXPECT_EQ(Em(0, 74, 3), "    101");
    EXPECT_EQ(Em(0, 74, 27), "    105");  // the fifth starts the second column
    EXPECT_EQ(Em(0, 77, 51), "    112");
    EXPECT_EQ(Em(0, 74, 75), "");  // the thirteenth is left out
    EXPECT_EQ(Em(0, 72, 87), "   5101");
    // Nine classifications, four to a line, none left out.
    EXPECT_EQ(Em(0, 76, 88), "11-02013001");
    EXPECT_EQ(Em(0, 77, 136), "18-02013008");
    EXPECT_EQ(Em(0, 78, 88), "19-02013009");
    EXPECT_EQ(Em(0, 78, 2).substr(0, 11), "Motorista: ");
    EXPECT_EQ(Em(0, 71, 3), "MERCADORIA PRODUZIDA POR FRIGORIFICO VANTOR LTDA SIF 2104");
}

TEST_F(SaidaNotas, ContinuationFormsHandThePlantsOver) {
    for (const char* e : {kContinuo, kTrondel, kBexlun}) {
        SCOPED_TRACE(e);
        Layout(e);
        for (int empresa : {4, 5}) {
            SCOPED_TRACE(empresa);
            Limpa();
            Cria(Nota{.id = 2001, .empresa = empresa});
            Cria(Nota{.id = 2002});
            // The whole selection on the plant's form, then the silent abort.
            EXPECT_FALSE(Imprime({2001, 2002}));
            ASSERT_EQ(Jobs.size(), 2u);
            EXPECT_EQ(Jobs[0].Linhas, 96);
        }
    }
}

TEST_F(SaidaNotas, TrondelInstalmentsAndLastBlocks) {
    Layout(kTrondel);
    Cria(Nota{.id = 1001, .itens = {Item{1}, Item{2}, Item{3}}, .titulos = 10, .frete = 150});
    ASSERT_TRUE(Imprime({1001}));
    // Four on the left, five on the right, the tenth left out.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Em(0, 22 + i, 22), "701-" + std::to_string(i + 1)) << i;
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Em(0, 22 + i, 60), "701-" + std::to_string(i + 5)) << i;
    EXPECT_EQ(Em(0, 27, 60), "");
    EXPECT_EQ(Linha(0, 26).find("701-10"), std::string::npos);
    // No amount in words; no freight line in the body, only the box.
    EXPECT_EQ(Linha(0, 20), "");
    EXPECT_EQ(Em(0, 31, 10), "NUMERO DO LACRE..........:  LCR-900");
    EXPECT_EQ(Em(0, 32, 10), "ICMS CONFORME RICMS/SP ART. 52");
    EXPECT_EQ(Linha(0, 33), "");
    EXPECT_EQ(Em(0, 28, 110), "  2.000,00");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET IMPRIME_FRETE_NOTA = 1 WHERE CODIGO_EMPRESA = 1");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 56, 19), "150,00");
    // One classification a line.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Em(0, 73 + i, 3), std::to_string(11 + i) + "-0201300" + std::to_string(i + 1));
    EXPECT_EQ(Em(0, 84, 68), "Valor Total: 6.150,00");
}

TEST_F(SaidaNotas, BexlunInstalmentsProducerAndNumbers) {
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF, SIF) "
         "VALUES (9, 'FRIGORIFICO NOVE', 'FRIG', 'SP', '3309')");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES (9, 900)");
    Layout(kBexlun);
    Cria(Nota{.id = 1001, .empresa = 9, .titulos = 7, .frete = 150});
    ASSERT_TRUE(Imprime({1001}));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Em(0, 19 + i, 107), "901-" + std::to_string(i + 1)) << i;
    EXPECT_EQ(Em(0, 25, 107), "");
    // The CIF sentence as the last body line: product, seal, observation.
    EXPECT_EQ(Em(0, 30, 11), "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00");
    EXPECT_EQ(Em(0, 66, 3), "MERCADORIA PRODUZIDA POR VANTOR BEXLUN FRIGORIFICO LTDA SIF 3309");
    // The number three times on the last page, twice on a continued one.
    EXPECT_EQ(Em(0, 3, 145), "000901");
    EXPECT_EQ(Em(0, 83, 145), "000901");
    EXPECT_EQ(Em(0, 69, 108), "000901");
    Limpa();
    Cria(Nota{.id = 1002, .empresa = 9, .itens = Itens(24)});
    ASSERT_TRUE(Imprime({1002}));
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(EmPagina(0, 1, 69, 108), "");
    EXPECT_EQ(EmPagina(0, 1, 83, 145), "000901");
    EXPECT_EQ(EmPagina(0, 2, 69, 108), "000901");
    EXPECT_EQ(EmPagina(0, 2, 27, 10), Transporte("DE TRANSPORTE", 48000));
    EXPECT_EQ(EmPagina(0, 2, 28, 14), "ICMS CONFORME RICMS/SP ART. 52");
}

// One page per form, and the continued page of the continuous form.
TEST_F(SaidaNotas, ContinuationFormsGoldenPages) {
    const struct {
        const char* exportacao;
        size_t pagina;
        const char* arquivo;
    } paginas[] = {{kContinuo, 1, "saida_vantor_continuo.txt"},
                   {kContinuo, 2, "saida_vantor_continuo_2.txt"},
                   {kTrondel, 2, "saida_vantor_trondel.txt"},
                   {kBexlun, 2, "saida_vantor_bexlun.txt"}};
    for (const auto& g : paginas) {
        SCOPED_TRACE(g.arquivo);
        Limpa();
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 700 WHERE CODIGO_EMPRESA = 1");
        std::vector<Item> itens = Itens(22, 12.5);
        itens.push_back(Item{20, 6, 60, 88});
        Cria(Nota{.id = 3001,
                  .itens = itens,
                  .titulos = 5,
                  .descontos = {45.8},
                  .observacaoCorpo = "PEDIDO DO CLIENTE 4471",
                  .frete = 180});
        Layout(g.exportacao);
        ASSERT_TRUE(Imprime({3001}));
        ASSERT_EQ(Jobs.size(), 1u);
        devolucoes_test::ComparaGolden(Jobs[0], int(g.pagina), g.arquivo);
    }
}

}  // namespace saida_test
