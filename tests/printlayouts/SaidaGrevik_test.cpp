// The Grevik invoice form through the invoiced-notes screen's print command:
// the print dialog first, 17 rows a sheet with the carried total, a body
// observation's lines each a row the sheet checks, the blocks under the
// totals by the customer's state, the printed-state block on every note.
#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "SaidaNotas.h"
#include "billing/U_nota_faturada.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace saida_test {

namespace {

const char* const kCatGrevik = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

std::string MoedaGrevik(double v) { return rtl::FormatFloat("###,###,##0.00", v); }

class SaidaGrevik : public SaidaNotas {
protected:
    void SetUp() override {
        SaidaNotas::SetUp();
        Layout("ex_impressao_nota_saida_grevik");
    }
    bool ImprimeGrevik(const std::vector<int>& notas, bool confirma = true) {
        erp.Ui().AnswerPrint(confirma);
        return Imprime(notas);
    }
    // The line of a page whose column 2 holds a sheet mark; 0 when none.
    int LinhaMarca(size_t pagina) const {
        for (int l = 1; l <= 66; ++l)
            if (EmPagina(0, pagina, l, 2).rfind("Folha ", 0) == 0) return l;
        return 0;
    }
};

}  // namespace

// Every row of the note counts (its items and the load's seal): 17 fill a
// sheet, the sheets after a carry-in line hold 16, and the marks count the
// sheets that really print (34 rows take three).
TEST_F(SaidaGrevik, SheetsCarryTheRunningTotal) {
    const struct {
        int linhas;
        std::vector<std::string> marcas;
    } casos[] = {{17, {""}},
                 {18, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}},
                 {34, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        Limpa();
        Cria(Nota{.id = 1001, .numero = 7301, .itens = Itens(c.linhas - 1)});
        ASSERT_TRUE(ImprimeGrevik({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(Jobs[0].Linhas, 66);
        EXPECT_EQ(Jobs[0].Colunas, 160);
        const size_t folhas = c.marcas.size();
        ASSERT_EQ(Jobs[0].Paginas.size(), folhas);
        for (size_t f = 1; f <= folhas; ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(EmPagina(0, f, 3, 144), "007301");
            EXPECT_EQ(EmPagina(0, f, 63, 144), "007301");
            EXPECT_EQ(EmPagina(0, f, 63, 40), "Cliente: MERCADO CENTRAL LTDA");
            EXPECT_EQ(EmPagina(0, f, 11, f == 1 ? 146 : 148).size(), 10u);  // the issue date
            const bool continua = f < folhas;
            const int itens = std::min(c.linhas - 1, 17 + 16 * int(f - 1));
            if (continua) {
                EXPECT_EQ(EmPagina(0, f, 36, 28), "A TRANSPORTAR....    " + rtl::FormatFloat("##,###,##0.00", 2000.0 * itens));
                EXPECT_EQ(EmPagina(0, f, 42, 138), "******");
                EXPECT_EQ(EmPagina(0, f, 47, 2), std::string(16, '*'));
                EXPECT_EQ(EmPagina(0, f, 51, 142), std::string(7, '*'));
                EXPECT_EQ(EmPagina(0, f, 39, 12), kCatGrevik);
                EXPECT_EQ(EmPagina(0, f, 59, 2), c.marcas[f - 1]);
                EXPECT_EQ(EmPagina(0, f + 1, 19, 10), "DE TRANSPORTE .....  " + MoedaGrevik(2000.0 * itens));
                EXPECT_EQ(EmPagina(0, f + 1, 16, 10), "");  // no seal line after the first sheet
            } else {
                EXPECT_EQ(EmPagina(0, f, 42, 138), MoedaGrevik(2000.0 * (c.linhas - 1)));
                EXPECT_EQ(EmPagina(0, f, 39, 12), folhas > 1 ? kCatGrevik : "");
                const int l = LinhaMarca(f);
                EXPECT_EQ(l ? EmPagina(0, f, l, 2) : "", c.marcas[f - 1]);
                EXPECT_EQ(Linha(0, 36).find("A TRANSPORTAR"), folhas > 1 ? size_t(27) : std::string::npos);
            }
        }
    }
    // A second note of the call starts its marks afresh.
    Limpa();
    Cria(Nota{.id = 1001, .numero = 7301, .itens = Itens(20)});
    Cria(Nota{.id = 1002, .numero = 7302, .itens = Itens(20)});
    ASSERT_TRUE(ImprimeGrevik({1001, 1002}));
    ASSERT_EQ(Jobs.size(), 2u);
    EXPECT_EQ(EmPagina(1, 1, 59, 2), "Folha 01 / 02 - Continua...");
    EXPECT_EQ(EmPagina(1, 2, 3, 144), "007302");
}

// The print dialog cancelled: nothing printed, nothing written.
TEST_F(SaidaGrevik, CancelledDialogPrintsNothing) {
    Cria(Nota{.id = 1001, .numero = 7301});
    ImprimeGrevik({1001}, false);
    EXPECT_TRUE(Jobs.empty());
    EXPECT_EQ(Situacao(1001), "G");
}

// A body observation prints line by line at column 1, each line a row of
// the sheet: the sheet is checked before every line that ends in a line
// break, and the lines raise the count that decides a break.
TEST_F(SaidaGrevik, ObservationLinesAreRows) {
    Cria(Nota{.id = 1001, .numero = 7301, .itens = Itens(3), .observacaoCorpo = "DOCA 3\r\nNAO EMPILHAR\r\n-18 C"});
    ASSERT_TRUE(ImprimeGrevik({1001}));
    ASSERT_EQ(Jobs[0].Paginas.size(), 1u);
    int l = 0;
    for (int i = 19; i <= 35 && !l; ++i)
        if (Em(0, i, 1) == "DOCA 3") l = i;
    ASSERT_NE(l, 0);
    EXPECT_EQ(Em(0, l + 1, 1), "NAO EMPILHAR");
    EXPECT_EQ(Em(0, l + 2, 1), "-18 C");

    // 13 items, the seal and three lines fill a sheet; with 14 the last line
    // gets no check of its own and takes line 36; with 15 the sheet breaks
    // before the second line, which opens the next sheet under the carried
    // total, and the marks count the sheet the lines push the note onto.
    const struct {
        int itens;
        size_t folhas;
        int ultima;  // the line of "-18 C" on the last sheet
    } casos[] = {{13, 1, 35}, {14, 1, 36}, {15, 2, 21}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        Limpa();
        Cria(Nota{.id = 1001, .numero = 7301, .itens = Itens(c.itens), .observacaoCorpo = "DOCA 3\r\nNAO EMPILHAR\r\n-18 C"});
        ASSERT_TRUE(ImprimeGrevik({1001}));
        ASSERT_EQ(Jobs[0].Paginas.size(), c.folhas);
        EXPECT_EQ(EmPagina(0, c.folhas, c.ultima, 1), "-18 C");
        if (c.folhas == 2) {
            EXPECT_EQ(Em(0, 35, 1), "DOCA 3");
            EXPECT_EQ(Em(0, 36, 28).rfind("A TRANSPORTAR", 0), 0u);
            EXPECT_EQ(Em(0, 59, 2), "Folha 01 / 02 - Continua...");
            EXPECT_EQ(EmPagina(0, 2, 19, 10).rfind("DE TRANSPORTE", 0), 0u);
            EXPECT_EQ(EmPagina(0, 2, 20, 1), "NAO EMPILHAR");
            const int l = LinhaMarca(2);
            EXPECT_EQ(l ? EmPagina(0, 2, l, 2) : "", "Folha 02 / 02");
            EXPECT_EQ(EmPagina(0, 2, 39, 12), kCatGrevik);
        }
    }
}

// Under the totals: the ICMS summary for a customer with a state (the
// company's base whole), the contract and five slices of 79 of the order's
// note for one without; the carrier's number cut by its person type, "."
// as it stands; the first eight classifications four to a line.
TEST_F(SaidaGrevik, LastSheetBlocks) {
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET TIPO_PESSOA = 'J'");
    Cria(Nota{.id = 1001, .numero = 7301, .itens = Itens(10)});
    ASSERT_TRUE(ImprimeGrevik({1001}));
    EXPECT_EQ(Em(0, 54, 1), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
    EXPECT_EQ(rtl::Trim(Em(0, 55, 1)), "5101");
    EXPECT_EQ(Em(0, 52, 30).rfind("Pedido No. - ", 0), 0u);
    EXPECT_EQ(Em(0, 47, 128), "45.997.418/0001-53");
    EXPECT_NE(Em(0, 56, 1), "");   // the classifications below the summary's row
    EXPECT_NE(Em(0, 57, 50), "");  // the fifth to eighth on the next line
    EXPECT_EQ(Em(0, 58, 1), "");   // the ninth and tenth not printed

    Limpa();
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET CGC = '.' WHERE SEQUENCIAL_TRANSPORTADORA = 1");
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, TIPO_PESSOA) VALUES (4, 'PORTO OVERSEAS', NULL, 'E')");
    Cria(Nota{.id = 1001, .cliente = 4, .numero = 7301});
    std::string nota;
    for (char ch = 'a'; ch < 'a' + 6; ++ch) nota += std::string(79, ch);
    Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_NOTA = '" + nota + "' WHERE SEQUENCIAL_PEDIDO = 1001");
    ASSERT_TRUE(ImprimeGrevik({1001}));
    EXPECT_EQ(Em(0, 47, 128), ".");
    EXPECT_EQ(Em(0, 11, 104), "00.000.000/0000-00");
    EXPECT_EQ(Em(0, 15, 106), "ISENTO");
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Em(0, 54 + i, 1), std::string(79, char('a' + i))) << i;
    EXPECT_EQ(Linha(0, 54).find("Nat. Op."), std::string::npos);
    EXPECT_NE(Em(0, 59, 1), "");  // the classifications below the note

    // A reduced base (the tax lines' 1000 against the products' 34000): the
    // groups' observation in slices of 152 from line 37; with the company's
    // base reduced no summary, and the last mark and the classifications
    // follow the observation's lines.
    Limpa();
    Exec("UPDATE KORVA_VEN.GRUPO_ICMS SET OBSERVACAO = '" + std::string(150, 'A') + std::string(150, 'B') + "'");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET PERCENTUAL_BASE = 50 WHERE CODIGO_EMPRESA = 1");
    Cria(Nota{.id = 1001, .numero = 7301, .itens = Itens(17)});
    Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) "
         "VALUES (1001, 1, 1, 5101, 1000, 12, 120, 'LINHA')");
    ASSERT_TRUE(ImprimeGrevik({1001}));
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(EmPagina(0, 2, 37, 1), std::string(150, 'A') + "BB");
    EXPECT_EQ(EmPagina(0, 2, 38, 1), std::string(148, 'B'));
    EXPECT_EQ(EmPagina(0, 2, 39, 2), "Folha 02 / 02");
    EXPECT_EQ(EmPagina(0, 2, 39, 12), kCatGrevik);
    EXPECT_EQ(EmPagina(0, 2, 40, 1).rfind("11-0201300", 0), 0u);
    EXPECT_EQ(LinhaPagina(0, 2, 54).find("Nat. Op."), std::string::npos);
}

// Every note is recorded as printed with the company's series when it
// numbers its notes ("1" otherwise), an already printed one again.
TEST_F(SaidaGrevik, RecordsEveryNote) {
    Cria(Nota{.id = 1001, .numero = 7301});
    Cria(Nota{.id = 1002, .situacao = "I", .numero = 7302});
    ASSERT_TRUE(ImprimeGrevik({1001, 1002}));
    EXPECT_EQ(Situacao(1001), "I");
    EXPECT_EQ(Situacao(1002), "I");
    EXPECT_EQ(Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1002").AsString(), "1");
    EXPECT_FALSE(Scalar("SELECT DATA_IMPRESSAO_NOTA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1002").IsNull());
    EXPECT_DOUBLE_EQ(Tela().numero_nota_inicial, 7302);

    Exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '7' WHERE CODIGO_EMPRESA = 1");
    ASSERT_TRUE(ImprimeGrevik({1001}));
    EXPECT_EQ(Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1001").AsString(), "7");
}

TEST_F(SaidaGrevik, GoldenPage) {
    Cria(Nota{.id = 3001,
              .numero = 5120,
              .itens = {Item{1, 12, 240.5, 21.9}, Item{2, 0, 98.2, 32.5}, Item{20, 6, 60, 88}},
              .titulos = 3,
              .descontos = {45.8},
              .observacaoCorpo = "PEDIDO DO CLIENTE 4471\r\nDOCA 3",
              .frete = 180});
    ASSERT_TRUE(ImprimeGrevik({3001}));
    ASSERT_EQ(Jobs.size(), 1u);
    devolucoes_test::ComparaGolden(Jobs[0], 1, "saida_grevik.txt");
}

}  // namespace saida_test
