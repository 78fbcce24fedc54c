// The one-page forms of the Fentira, Zendor, Tebrin and Velquin firms
// through the invoiced-notes screen's print command: each block where the
// form's field map puts it, the body limit, the fiscal block and the
// numbers (their golden pages stand with the Vantor forms').
#include <gtest/gtest.h>

#include <algorithm>

#include "Devolucoes.h"
#include "SaidaNotas.h"
#include "foundation/U_Geral.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace saida_test {

namespace {

const char* const kLimite = "A nota possui mais itens que o permitido!";
const char* const kSequencia = "UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 700 WHERE CODIGO_EMPRESA = 1";

std::string A20(const std::string& s) { return U_Geral::AlinhaDireita(s, 20); }

// Where each of the three wide forms puts what the tests read.
struct Forma {
    const char* exportacao;
    int linhaNumero, colunaNumero;
    int linhaParcela;
    int linhaVencimento, linhaValor;  // counted from linhaParcela
    int primeiraLinhaItem;
    int colunaAliquota;
    int linhaSuframa;                 // at column 12
    int linhaResumo;                  // the first row at 98; 0: the form has none
    int primeiraPauta, pautasPorColuna;
    int linhaClassificacoes;          // 0: none
};
const Forma kFormas[] = {
    {"ex_impressao_nota_saida_zendor", 4, 106, 26, 2, 3, 35, 157, 79, 79, 80, 6, 85},
    {"ex_ImpressaoNotaSaidaTebrin", 1, 127, 23, 1, 3, 32, 157, 76, 76, 77, 5, 82},
    {"ex_impressao_nota_saida_velquin", 7, 106, 25, 2, 3, 34, 156, 78, 0, 80, 5, 0},
};

}  // namespace

// ---- Fentira ---------------------------------------------------------------------------

TEST_F(SaidaNotas, FentiraPlacesItsBlocks) {
    Layout("ex_ImpressaoNotaSaidaFentira");
    Cria(Nota{.id = 1001, .cliente = 2, .titulos = 5, .observacaoCorpo = "DOCA 3\r\nNAO EMPILHAR\r\n-18 C", .frete = 150});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET QUANTIDADE_VOLUMES = 0 WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Jobs[0].Linhas, 66);
    EXPECT_EQ(Em(0, 4, 96), "XX");
    EXPECT_EQ(Em(0, 4, 128), "000701");
    EXPECT_EQ(Em(0, 9, 52), "5.101");
    EXPECT_EQ(Em(0, 12, 96), "00.000.000/0000-00");
    EXPECT_EQ(Em(0, 16, 96), "ISENTO");
    // Each title "number  due date  value", ten blanks apart; one that
    // would pass column 146 starts the next line.
    const std::string t1 = "701-1  01/04/2026  " + rtl::FormatFloat("###,###,##0.00", 2150.0 / 5);
    const int passo = rtl::Length(t1) + 10;
    int coluna = 1, linha = 18;
    for (int i = 0; i < 5; ++i, coluna += passo) {
        if (coluna + rtl::Length(t1) > 146) {
            ++linha;
            coluna = 1;
        }
        EXPECT_EQ(Em(0, linha, coluna).substr(0, 5), "701-" + std::to_string(i + 1)) << i;
    }
    EXPECT_EQ(linha, 19);
    EXPECT_EQ(Em(0, 18, 1), t1);
    // Items from line 22: the product, the seal, the three-line text (two
    // lines on), the ICMS group's observation, the freight sentence.
    EXPECT_EQ(Em(0, 22, 1), "  101");
    EXPECT_EQ(Em(0, 22, 9), "CORTE BOVINO RESFRIADO 1");
    EXPECT_EQ(Em(0, 22, 97), " 100,00");
    EXPECT_EQ(Em(0, 22, 127), "  2.000,00");
    EXPECT_EQ(Em(0, 22, 145), "12,0");
    EXPECT_EQ(Em(0, 23, 9), "NUMERO DO LACRE..........:  LCR-900");
    EXPECT_EQ(Em(0, 24, 11), "DOCA 3");
    EXPECT_EQ(Em(0, 26, 11), "-18 C");
    EXPECT_EQ(Em(0, 27, 11), "ICMS CONFORME RICMS/SP ART. 52");
    // Five body lines, below 12: a blank line before the sentence.
    EXPECT_EQ(Linha(0, 28), "");
    EXPECT_EQ(Em(0, 29, 11), "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ 150,00");
    // Freight without the parameter and without a freight table row.
    EXPECT_EQ(Em(0, 43, 19), "0,00");
    EXPECT_EQ(Em(0, 43, 50), "0,00");
    EXPECT_EQ(Em(0, 41, 85), "0,00");
    EXPECT_EQ(Em(0, 43, 140), "2.150,00");
    EXPECT_EQ(Em(0, 50, 11), "");  // no volumes
    EXPECT_EQ(Em(0, 50, 20), "CAIXA");
    EXPECT_EQ(Em(0, 51, 23), "Pedido No. - 6001");
    // No amount in words, producing firm, fiscal block or stub.
    for (int l = 52; l <= 66; ++l) EXPECT_EQ(Linha(0, l), "") << l;
}

TEST_F(SaidaNotas, FentiraSuframaAndANotePrintedBefore) {
    Layout("ex_ImpressaoNotaSaidaFentira");
    Cria(Nota{.id = 1001, .cliente = 3});
    Cria(Nota{.id = 1002, .situacao = "I", .numero = 650});
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 22, 145), "");
    for (int l = 52; l <= 66; ++l) EXPECT_EQ(Linha(0, l), "") << l;  // no SUFRAMA line on this form
    // One day past its validity the rate prints.
    Exec("UPDATE KORVA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = DATE '2026-03-01' WHERE CODIGO_CLIENTE = 3");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 22, 145), "12,0");
    // Printed before: the whole form with its own number, its titles
    // renumbered with it, nothing else.
    ASSERT_TRUE(Imprime({1002}, false));
    EXPECT_EQ(Situacao(1002), "I");
    EXPECT_EQ(NumeroNota(1002), 650);
    EXPECT_EQ(Titulos(1002), (std::vector<std::string>{"650-1", "650-2"}));
    EXPECT_EQ(Scalar("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA WHERE CODIGO_EMPRESA = 1").AsFloat(), 700);
}

// Body lines: items, the seal and one observation slice, and the freight
// sentence when the note has freight; below 12 a blank line comes first;
// over 13 the note is refused.
TEST_F(SaidaNotas, FentiraBodyLimit) {
    Layout("ex_ImpressaoNotaSaidaFentira");
    const struct {
        int itens;
        double frete;
        int linhaFrase;  // 0: refused
    } casos[] = {{9, 150, 34}, {10, 150, 34}, {11, 0, 0}, {11, 150, 0}, {12, 0, 0}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        SCOPED_TRACE(c.frete);
        Limpa();
        Exec(kSequencia);
        erp.Ui().ClearLog();
        Cria(Nota{.id = 1001, .itens = Itens(c.itens), .frete = c.frete});
        Cria(Nota{.id = 1002});
        const bool recusa = c.itens + 2 + (c.frete > 0) > 13;
        EXPECT_EQ(Imprime({1001, 1002}, false), !recusa);
        EXPECT_EQ(erp.Ui().Shown(kLimite), recusa);
        EXPECT_EQ(Situacao(1001), recusa ? "G" : "I");
        EXPECT_EQ(Situacao(1002), recusa ? "G" : "I");
        if (recusa) {
            EXPECT_EQ(Titulos(1001).front(), "701-1");  // renumbered all the same
            continue;
        }
        if (c.frete == 0) continue;
        ASSERT_TRUE(Imprime({1001}));
        EXPECT_EQ(Em(0, c.linhaFrase, 11).substr(0, 24), "VENDA SOB. CLAUSULA CIF.");
    }
}

// However many instalments, the body starts below the last one and every
// instalment prints once; the lines they take below line 21 are body lines,
// so instalments and body that outrun the form are refused as a long body.
TEST_F(SaidaNotas, FentiraInstalmentsPushTheBodyDown) {
    Layout("ex_ImpressaoNotaSaidaFentira");
    struct Caso {
        int titulos, itens;
        int primeiraLinhaItem;  // 0: refused
    };
    // Four a line from line 18: 16 fill lines 18 to 21.
    for (const Caso& c : {Caso{16, 1, 22}, Caso{17, 1, 23}, Caso{30, 1, 26}, Caso{30, 7, 26}, Caso{30, 8, 0}}) {
        SCOPED_TRACE(std::to_string(c.titulos) + " titles, " + std::to_string(c.itens) + " items");
        Limpa();
        Exec(kSequencia);
        erp.Ui().ClearLog();
        Cria(Nota{.id = 1001, .itens = Itens(c.itens), .titulos = c.titulos});
        EXPECT_EQ(Imprime({1001}), c.primeiraLinhaItem != 0);
        EXPECT_EQ(erp.Ui().Shown(kLimite), c.primeiraLinhaItem == 0);
        if (!c.primeiraLinhaItem) continue;
        EXPECT_EQ(devolucoes_test::Sobreposicoes(Jobs.at(0)), std::vector<std::string>{});
        const auto titulos = devolucoes_test::TitulosCorridos(Jobs[0], "701-");
        EXPECT_EQ(titulos.Numeros, devolucoes_test::Numerados("701-", c.titulos));
        EXPECT_EQ(c.primeiraLinhaItem, std::max(22, titulos.Ultima + 1));
        EXPECT_EQ(Em(0, c.primeiraLinhaItem, 9), "CORTE BOVINO RESFRIADO 1");
        EXPECT_EQ(Em(0, c.primeiraLinhaItem + c.itens - 1, 1), "  " + std::to_string(100 + c.itens));
    }
}

// ---- the wide forms ----------------------------------------------------------------------

TEST_F(SaidaNotas, WideFormsInstalmentsItemsAndNumbers) {
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.exportacao);
        Limpa();
        Exec(kSequencia);
        Layout(f.exportacao);
        Cria(Nota{.id = 1001, .itens = {Item{1, 0, 55.5, 20}, Item{2, 12, 80, 20}}, .titulos = 5});
        Cria(Nota{.id = 1002, .itens = Itens(15)});
        Cria(Nota{.id = 1003, .itens = Itens(15)});
        // A due date stored with its time of day (as the receivables may
        // keep one) prints as the day alone.
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATA_VENCIMENTO + 14.5 / 24");
        // Previewed, every note shows the same next number.
        ASSERT_TRUE(Imprime({1001, 1002, 1003}));
        ASSERT_EQ(Jobs.size(), 3u);
        EXPECT_EQ(Jobs[0].Linhas, 100);
        for (size_t j = 0; j < 3; ++j) EXPECT_EQ(Em(j, f.linhaNumero, f.colunaNumero), "000701") << j;
        // Four instalments side by side; the fifth is read, not printed.
        const int colunas[] = {59, 85, 113, 139};
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i + 1);
            EXPECT_EQ(Em(0, f.linhaParcela, colunas[i]), A20("701-" + n)) << i;
            EXPECT_EQ(Em(0, f.linhaParcela + f.linhaVencimento, colunas[i]), A20("0" + n + "/04/2026")) << i;
            EXPECT_EQ(Em(0, f.linhaParcela + f.linhaValor, colunas[i]), A20("542,00")) << i;
        }
        EXPECT_EQ(Linha(0, f.linhaParcela).find("701-5"), std::string::npos);
        // A quantity of 0 leaves its column empty.
        EXPECT_EQ(Em(0, f.primeiraLinhaItem, 20), "CORTE BOVINO RESFRIADO 1");
        EXPECT_EQ(Em(0, f.primeiraLinhaItem, 79), "");
        EXPECT_EQ(Em(0, f.primeiraLinhaItem + 1, 79), "    012");
        EXPECT_EQ(Em(0, f.primeiraLinhaItem, f.colunaAliquota), "12,0");
        EXPECT_EQ(Em(0, f.primeiraLinhaItem + 2, 20), "NUMERO DO LACRE..........:  LCR-900");
        ASSERT_TRUE(Imprime({1001, 1002, 1003}, false));
        EXPECT_EQ(NumeroNota(1003), 703);
    }
}

TEST_F(SaidaNotas, WideFormsBodyOfTwentyFitsTwentyOneRefuses) {
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.exportacao);
        Limpa();
        Exec(kSequencia);
        erp.Ui().ClearLog();
        Layout(f.exportacao);
        Cria(Nota{.id = 1001, .itens = Itens(18)});
        ASSERT_TRUE(Imprime({1001}, false));
        EXPECT_FALSE(erp.Ui().Shown(kLimite));
        EXPECT_EQ(Situacao(1001), "I");
        Cria(Nota{.id = 1002, .itens = Itens(19)});
        Cria(Nota{.id = 1003});
        EXPECT_FALSE(Imprime({1002, 1003}));
        EXPECT_TRUE(erp.Ui().Shown(kLimite));
        // The job shows what was placed; nothing recorded, the titles renumbered.
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(Em(0, f.primeiraLinhaItem + 20, 20), "ICMS CONFORME RICMS/SP ART. 52");
        EXPECT_EQ(Situacao(1002), "G");
        EXPECT_EQ(Situacao(1003), "G");
        EXPECT_EQ(Titulos(1002).front(), "702-1");
        EXPECT_EQ(Titulos(1003).front(), "0-1");
    }
}

TEST_F(SaidaNotas, WideFormsFiscalBlock) {
    for (const Forma& f : kFormas) {
        SCOPED_TRACE(f.exportacao);
        Limpa();
        Exec(kSequencia);
        Exec("UPDATE KORVA_VEN.PARAMETROS SET PERCENTUAL_BASE = 0 WHERE CODIGO_EMPRESA = 1");
        Exec("UPDATE KORVA_FIN.CLIENTE SET UF = 'SP' WHERE CODIGO_CLIENTE = 1");
        Layout(f.exportacao);
        // Fourteen items below their fiscal price (nine classifications);
        // the note's rows come by product, the first product twice.
        Cria(Nota{.id = 1001, .itens = Itens(14, 10)});
        Cria(Nota{.id = 1002, .cliente = 3});
        ASSERT_TRUE(Imprime({1001}));
        if (f.linhaResumo) {
            EXPECT_EQ(Em(0, f.linhaResumo - 1, 97), "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota");
            EXPECT_EQ(Em(0, f.linhaResumo, 98), "   5101");
            EXPECT_EQ(Em(0, f.linhaResumo, 152), "12,00");
        }
        // Twelve listed, down each column, a heading over each column.
        const int cabecalho = f.primeiraPauta - 1;
        EXPECT_EQ(Em(0, cabecalho - 1, 12), "Pauta Fiscal:");
        for (int k = 0; k < 12; ++k) {
            const int coluna = 12 + 24 * (k / f.pautasPorColuna);
            const int linha = f.primeiraPauta + k % f.pautasPorColuna;
            EXPECT_EQ(Em(0, cabecalho, coluna), "Produto   Valor Pauta") << k;
            EXPECT_EQ(Em(0, linha, coluna), "    " + std::to_string(k == 0 ? 101 : 100 + k)) << k;
            EXPECT_EQ(Em(0, linha, coluna + 9), "       15,00") << k;
        }
        const int seguinte = 12 + 24 * (12 / f.pautasPorColuna);
        EXPECT_EQ(Em(0, f.primeiraPauta + 12 % f.pautasPorColuna, seguinte), "");
        if (f.linhaClassificacoes) {
            // Nine classifications: eight, four to a line.
            EXPECT_EQ(Em(0, f.linhaClassificacoes, 97), "11-02013001");
            EXPECT_EQ(Em(0, f.linhaClassificacoes, 145), "14-02013004");
            EXPECT_EQ(Em(0, f.linhaClassificacoes + 1, 145), "18-02013008");
            EXPECT_EQ(Linha(0, f.linhaClassificacoes + 1).find("19-"), std::string::npos);
        }

        // PERCENTUAL_BASE not 0: no summary, the fiscal prices all the same.
        Exec("UPDATE KORVA_VEN.PARAMETROS SET PERCENTUAL_BASE = 50 WHERE CODIGO_EMPRESA = 1");
        ASSERT_TRUE(Imprime({1001}));
        if (f.linhaResumo) {
            EXPECT_EQ(Em(0, f.linhaResumo, 98), "");
        }
        EXPECT_EQ(Em(0, cabecalho - 1, 12), "Pauta Fiscal:");

        // A customer without a state: no fiscal block.
        Exec("UPDATE KORVA_FIN.CLIENTE SET UF = NULL WHERE CODIGO_CLIENTE = 1");
        ASSERT_TRUE(Imprime({1001}));
        EXPECT_EQ(Em(0, cabecalho - 1, 12), "");
        EXPECT_EQ(Em(0, f.primeiraPauta, 12), "");

        // SUFRAMA: the registration line, no rate, no summary, no prices.
        ASSERT_TRUE(Imprime({1002}));
        EXPECT_EQ(Em(0, f.linhaSuframa, 12), "CADASTRO SUFRAMA Nº 200123456");
        EXPECT_EQ(Em(0, f.primeiraLinhaItem, f.colunaAliquota), "");
        if (f.linhaResumo) {
            EXPECT_EQ(Em(0, f.linhaResumo, 98), "");
        }
    }
}

TEST_F(SaidaNotas, VelquinCarrierBoxNamesTheDriver) {
    Layout("ex_impressao_nota_saida_velquin");
    Cria(Nota{.id = 1001, .cliente = 2});
    // Without the driver's entity the boxes stay empty.
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 67, 12), "");
    EXPECT_EQ(Em(0, 67, 133), "");
    EXPECT_EQ(Em(0, 67, 99), "1");
    EXPECT_EQ(Em(0, 17, 110), "00.000.000/0000-00");
    EXPECT_EQ(Em(0, 22, 104), "ISENTO");
    const struct {
        const char* tipo;
        const char* documento;
        const char* impresso;
    } casos[] = {{"F", "12345678909", "123.456.789-09"}, {"J", "45997418000153", "45.997.418/0001-53"}};
    Exec("INSERT INTO KORVA_VEN.ENTIDADE (ID_ENTIDADE, NOME, TIPO_ENTIDADE, CPF_CNPJ) VALUES (96, 'JOSE', 'F', NULL)");
    Exec("UPDATE KORVA_RH.FUNCIONARIO SET ID_ENTIDADE = 96 WHERE CODIGO_FUNCIONARIO = 7");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        Exec(std::string("UPDATE KORVA_VEN.ENTIDADE SET TIPO_ENTIDADE = '") + c.tipo + "', CPF_CNPJ = '" + c.documento +
             "' WHERE ID_ENTIDADE = 96");
        ASSERT_TRUE(Imprime({1001}));
        EXPECT_EQ(Em(0, 67, 12), "JOSE APARECIDO DA SILVA");
        EXPECT_EQ(Em(0, 67, 133), c.impresso);
    }
    // No "XX" mark and no time on this form; the order number at 76.
    for (int l = 1; l <= 100; ++l) EXPECT_EQ(Linha(0, l).find("XX"), std::string::npos) << l;
    EXPECT_EQ(Em(0, 76, 10), "Pedido No. - 6001");
}

}  // namespace saida_test
