// Brastel's invoice form: the notes of the screen's list in one job after
// the printer set-up, numbered before they print and never showing the
// number, instalments at the index's value, rows broken by the line
// estimate, the observation lines and the declaration, the printed state
// with the number on the lots' stock entries.
#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "SaidaNotas.h"
#include "foundation/U_Geral.h"
#include "printlayouts/common/ImpressaoComum.h"
#include "printlayouts/outbound/U_Impressao_Nota_Saida_Brastel.h"
#include "rdprint/RDprint.h"

namespace saida_test {
namespace {

class SaidaBrastel : public SaidaLista {
protected:
    void SetUp() override {
        SaidaLista::SetUp();
        Layout("ex_impressao_nota_saida_brastel");
        Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (1, 'Real')");
        Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR')");
        Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (2, DATE '2026-03-01', 5.5)");
    }
    // A note with its titles kept in the index, and a lot of each item on
    // a stock entry of its own.
    void CriaBrastel(const Nota& n, int indice = 1) {
        CriaNota(n);
        Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET CODIGO_INDICE = " + std::to_string(indice) +
             " WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT SEQUENCIAL_TITULO_RECEBER FROM "
             "KORVA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(n.id) + ")");
        for (size_t k = 1; k <= n.itens.size(); ++k) {
            const std::string item = std::to_string(n.id * 100 + int(k));
            Exec("INSERT INTO KORVA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, SEQUENCIAL_PRODUTO) VALUES (" +
                 item + ", 1)");
            Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
                 "SEQUENCIAL_CONTA_CORRENTE) VALUES (" + item + ", " + item + ", " + item + ")");
        }
    }
    void LimpaBrastel() {
        Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO_LOTE");
        Exec("DELETE FROM KORVA_VEN.CONTA_CORRENTE_PRODUTO");
        LimpaTudo();
    }
    void Sequencia(double n) {
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = " + ImpressaoComum::NumeroSimples(n) +
             " WHERE CODIGO_EMPRESA = 1");
    }
    std::string Documento(int nota) {
        return Scalar("SELECT MAX(DOCUMENTO) FROM KORVA_VEN.CONTA_CORRENTE_PRODUTO WHERE SEQUENCIAL_CONTA_CORRENTE = " +
                      std::to_string(nota * 100 + 1))
            .AsString();
    }
};

// The numbering by mode: a new note takes the sequence's next number (one
// ending in six zeros skipped), a printed one keeps its own; the number is
// written, not printed, and reaches the lots' stock entries.
TEST_F(SaidaBrastel, NumbersReachTheStockEntries) {
    struct Caso {
        double sequencia;
        std::string situacao;
        double numero, esperado;
    };
    for (const Caso& c : {Caso{1999999, "G", 0, 2000001}, Caso{1000009, "G", 0, 1000010}, Caso{700, "I", 815, 815}}) {
        SCOPED_TRACE(c.esperado);
        LimpaBrastel();
        Sequencia(c.sequencia);
        CriaBrastel(Nota{.id = 1001, .situacao = c.situacao, .numero = c.numero});
        ASSERT_TRUE(Imprime({1001}));
        ASSERT_EQ(Paginas(), 1u);
        EXPECT_DOUBLE_EQ(NumeroNota(1001), c.esperado);
        EXPECT_EQ(Situacao(1001), "I");
        EXPECT_EQ(Documento(1001), ImpressaoComum::NumeroSimples(c.esperado));
    }
}

// The lock of the sequence goes as the family writes it, the tag only in
// the next-number query.
TEST_F(SaidaBrastel, TagOnTheNextNumberNotOnTheLock) {
    CriaBrastel(Nota{.id = 1001});
    devolucoes_test::RegistroSql sql(erp);
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_TRUE(sql.Tem("Begin \nlock table korva_mat.nota_saida_sequencia in exclusive mode; \nEnd; "));
    EXPECT_FALSE(sql.Tem("Begin /*PRG"));
    EXPECT_TRUE(sql.Tem("Select /*PRG #6467*/ Max(sequencia_nota) + 1 proxima_nota "));
}

// Under the form-control mode the typed number runs two a note while the
// configuration is positive, one a note when it is not; series "U".
TEST_F(SaidaBrastel, FormControlRuns) {
    struct Caso {
        double configuracao;
        std::vector<std::string> documentos;
        double depois;
    };
    for (const Caso& c : {Caso{1, {"500", "502", "504"}, 506}, Caso{-1, {"500", "501", "502"}, 503}}) {
        SCOPED_TRACE(c.configuracao);
        LimpaBrastel();
        ControlaFormulario(c.configuracao);
        for (int n : {1001, 1002, 1003}) CriaBrastel(Nota{.id = n});
        Tela().numero_nota_inicial = 500;
        ASSERT_TRUE(Imprime({1001, 1002, 1003}, true, 500));
        ASSERT_EQ(Paginas(), 3u);
        EXPECT_EQ((std::vector<std::string>{Documento(1001), Documento(1002), Documento(1003)}), c.documentos);
        EXPECT_DOUBLE_EQ(Tela().numero_nota_inicial, c.depois);
        EXPECT_EQ(Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1002").AsString(), "U");
        EXPECT_EQ(Situacao(1002), "I");
    }
}

// Four instalments in two columns at the index's value: "real" in any case
// as 1, another index at its value on the issue date, none as 0.
TEST_F(SaidaBrastel, InstalmentsAtTheIndex) {
    struct Caso {
        int indice;
        std::string valor;
    };
    // Six titles of 333,33: 1.833,315 at 5,5.
    for (const Caso& c : {Caso{1, "333,33"}, Caso{2, "1.833,32"}, Caso{3, "0,00"}}) {
        SCOPED_TRACE(c.indice);
        LimpaBrastel();
        Sequencia(700);
        CriaBrastel(Nota{.id = 1001, .titulos = 6}, c.indice);
        ASSERT_TRUE(Imprime({1001}));
        EXPECT_EQ(Em(1, 17, 2), "701-1");
        EXPECT_EQ(Em(1, 18, 2), "701-2");
        EXPECT_EQ(Em(1, 17, 50), "701-3");
        EXPECT_EQ(Em(1, 18, 50), "701-4");
        EXPECT_EQ(Em(1, 17, 17), "01/04/2026");
        EXPECT_EQ(Em(1, 17, 31), U_Geral::AlinhaDireita(c.valor, 15));
        EXPECT_EQ(Em(1, 18, 78), U_Geral::AlinhaDireita(c.valor, 21));
        EXPECT_EQ(Jobs[0].Texto(0, true).find("701-5"), std::string::npos);
    }
}

// 16 rows fit; the 17th breaks the page after the 16th: "A TRANSPORTAR" on
// 38, the continued page's footer, "DE TRANSPORTE" on 22 and the row on 23.
// Discount rows count without printing; a product's observation of 56
// characters takes two condensed lines.
TEST_F(SaidaBrastel, RowsByTheLineEstimate) {
    CriaBrastel(Nota{.id = 1001, .itens = Itens(16)});
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Paginas(), 1u);

    LimpaBrastel();
    CriaBrastel(Nota{.id = 1002, .itens = Itens(17)});
    ASSERT_TRUE(Imprime({1002}));
    ASSERT_EQ(Paginas(), 2u);
    EXPECT_EQ(Em(1, 21, 2), "101");
    EXPECT_EQ(Em(1, 38, 28), "A TRANSPORTAR....    32.000,00");
    EXPECT_EQ(Em(1, 39, 8), "Nr. Pedido: 6002");
    EXPECT_EQ(Em(1, 40, 78), U_Impressao_Nota_Saida_Brastel::RegistroMinisterio);
    EXPECT_EQ(Em(1, 42, 8), "******");
    EXPECT_EQ(Em(2, 10, 2), "MERCADO CENTRAL LTDA");
    EXPECT_EQ(Em(2, 17, 2), "");
    EXPECT_EQ(Em(2, 22, 1), "DE TRANSPORTE .....  32.000,00");
    EXPECT_NE(Em(2, 23, 2), "");
    EXPECT_EQ(Em(2, 42, 8), "");
    EXPECT_EQ(Em(2, 42, 82), "34.000,00");

    // 15 products and 2 discounts: the first discount reaches 16.
    LimpaBrastel();
    CriaBrastel(Nota{.id = 1003, .itens = Itens(15), .descontos = {5, 6}});
    ASSERT_TRUE(Imprime({1003}));
    ASSERT_EQ(Paginas(), 2u);
    EXPECT_EQ(Em(1, 37, 28), "A TRANSPORTAR....    30.000,00");
    EXPECT_EQ(Em(2, 22, 1), "DE TRANSPORTE .....  30.000,00");
    EXPECT_EQ(Em(2, 23, 2), "");

    LimpaBrastel();
    const std::string obs = std::string(55, 'A') + "B";
    Exec("UPDATE KORVA_VEN.PRODUTO SET OBSERVACAO = '" + obs + "' WHERE SEQUENCIAL_PRODUTO = 1");
    CriaBrastel(Nota{.id = 1004, .itens = Itens(2)});
    ASSERT_TRUE(Imprime({1004}));
    rdprint::TFonte estilo;
    EXPECT_EQ(SaidaNotas::Em(0, 22, 7, &estilo), std::string(55, 'A'));
    EXPECT_TRUE(estilo.Contains(rdprint::comp17));
    EXPECT_EQ(SaidaNotas::Em(0, 23, 7), "B");
    EXPECT_EQ(SaidaNotas::Em(0, 24, 2), "102");
}

// The carried total opens the next page only when it is above 0: a page
// broken with nothing or less carried starts with its row, and no carry
// line follows further down.
TEST_F(SaidaBrastel, CarriedTotalOnlyAboveZero) {
    for (const double valor : {0.0, -1.0}) {
        SCOPED_TRACE(valor);
        LimpaBrastel();
        CriaBrastel(Nota{.id = 1002, .itens = Itens(18, valor)});
        ASSERT_TRUE(Imprime({1002}));
        ASSERT_EQ(Paginas(), 2u);
        EXPECT_EQ(Em(1, 38, 28), "A TRANSPORTAR....    " + ImpressaoComum::Mascara("##,###,##0.00", 1600 * valor));
        EXPECT_EQ(Em(2, 22, 1), "");
        EXPECT_NE(Em(2, 22, 2), "");
        EXPECT_NE(Em(2, 23, 2), "");
        EXPECT_EQ(Em(2, 23, 1), "");
        EXPECT_EQ(Em(2, 24, 1), "");
    }
}

// The observation lines from 34, the carrier box, the declaration in
// slices of 60 on 53 to 59; a note of two loading-list rows once.
TEST_F(SaidaBrastel, ObservationsDeclarationAndSelection) {
    Exec("UPDATE KORVA_VEN.GRUPO_ICMS SET OBSERVACAO = 'ICMS DIFERIDO'");
    CriaNota(Nota{.id = 1001}, 2);
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET OBSERVACOES = 'PEDIDO 88'");
    Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_NOTA = 'DESCARGA NA DOCA 4'");
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs.size(), 1u);
    ASSERT_EQ(Paginas(), 1u);
    EXPECT_EQ(Em(1, 34, 2), "1 - ICMS DIFERIDO");
    EXPECT_EQ(Em(1, 35, 2), "PEDIDO 88");
    EXPECT_EQ(Em(1, 36, 2).substr(0, 16), "VALOR APROXIMADO");
    EXPECT_EQ(Em(1, 47, 4), "FRIO NORTE TRANSPORTES LTDA - JOSE APARECIDO DA SILVA");
    EXPECT_EQ(Em(1, 47, 75), "45.997.418/0001-53");
    EXPECT_EQ(Em(1, 54, 10), "DESCARGA NA DOCA 4");
    // Sixty characters a slice, the accents folded; 374 in all.
    EXPECT_EQ(Em(1, 53, 2), U_Geral::TrocaCaracteresEspeciais(
                                "Declaramos que o(s) produto(s) está(ao) adequadamente embala"));
    EXPECT_EQ(Em(1, 59, 2), std::string(U_Impressao_Nota_Saida_Brastel::EnderecoEmbalagem).substr(90));
}

TEST_F(SaidaBrastel, GoldenPage) {
    CriaBrastel(Nota{.id = 1001, .itens = Itens(3, 21.5, 4), .titulos = 3, .descontos = {12.5}, .frete = 80});
    Exec("UPDATE KORVA_VEN.PRODUTO SET OBSERVACAO = 'MANTER REFRIGERADO ENTRE 0 E 4 GRAUS' WHERE SEQUENCIAL_PRODUTO = 2");
    ASSERT_TRUE(Imprime({1001}));
    devolucoes_test::ComparaGolden(Jobs[0], 1, "saida_brastel.txt");
}

}  // namespace
}  // namespace saida_test
