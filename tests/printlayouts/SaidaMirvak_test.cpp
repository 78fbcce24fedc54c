// The Mirvak forms through the invoiced-notes screen's print command: the
// sheets of a long note with their carried totals and marks, the printer
// port by billing type, the series and the printed-state block, the blocks
// of the last sheet, and the company 6 form the selection is handed to.
#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "SaidaNotas.h"
#include "billing/U_nota_faturada.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace saida_test {

namespace {

const char* const kMirvak = "ex_impressao_nota_saida_mirvak";
[[maybe_unused]] const char* const kCat = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

[[maybe_unused]] std::string Moeda(double v) { return rtl::FormatFloat("###,###,##0.00", v); }

class SaidaMirvak : public SaidaNotas {
protected:
    void SetUp() override {
        SaidaNotas::SetUp();
        erp.Script(R"(
INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, UF) VALUES (6, 'MIRVAK ALIMENTOS S.A.', 'FRIG', 'SP');
INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, IMPRIME_FRETE_NOTA, PERCENTUAL_BASE, UTILIZA_NFE, SERIE) VALUES (6, 0, 0, 0, '2');
UPDATE KORVA_VEN.PARAMETROS SET SERIE = '1' WHERE CODIGO_EMPRESA = 1;
INSERT INTO KORVA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA) VALUES (3, 'VENDA', 'PORTA-3');
INSERT INTO KORVA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA) VALUES (4, 'SERVICO', 'PORTA-4');
INSERT INTO KORVA_VEN.TIPO_FATURAMENTO (ID_TIPO_FATURAMENTO, DESCRICAO, PORTA_IMPRESSORA) VALUES (5, 'AVULSA', 'PORTA-5');
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE) VALUES (99, 'SERVICO', '1', 'NS');
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE) VALUES (150, 'AVULSA', '1', 'NA');
)");
        Layout(kMirvak);
    }
    void Especie(int nota, const std::string& especie) {
        Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET ESPECIE = '" + especie + "' WHERE SEQUENCIAL_NOTA_SAIDA = " +
             std::to_string(nota));
    }
    bool DataImpressao(int nota) {
        return !Scalar("SELECT DATA_IMPRESSAO_NOTA FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " + std::to_string(nota))
                    .IsNull();
    }
};

}  // namespace

// Rows are every row of the note (its items and the load's seal): 14 fill
// the first sheet, each later one holds 13 under its carry-in line, and a
// sheet that holds its rows always opens the next one.
TEST_F(SaidaMirvak, SheetsCarryTheRunningTotal) {
    const struct {
        int linhas;
        size_t folhas;
        int P;
    } casos[] = {{14, 1, 1}, {15, 2, 2}, {28, 3, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        Limpa();
        Cria(Nota{.id = 1001, .numero = 4711, .itens = Itens(c.linhas - 1)});
        ASSERT_TRUE(Imprime({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(Jobs[0].Linhas, 66);
        EXPECT_EQ(Jobs[0].Colunas, 96);
        ASSERT_EQ(Jobs[0].Paginas.size(), c.folhas);
        EXPECT_EQ(Em(0, 17, 10), "");  // the company prints no seal
        for (size_t f = 1; f <= c.folhas; ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(EmPagina(0, f, 4, 144), "004711");
            EXPECT_EQ(EmPagina(0, f, 62, 144), "004711");
            EXPECT_EQ(EmPagina(0, f, 61, 30), "Cliente: MERCADO CENTRAL LTDA");
            const bool continua = f < c.folhas;
            // Items carried so far: 14 on the first sheet, 13 more on each.
            const int antes = std::min(c.linhas - 1, 14 + 13 * int(f - 1));
            if (continua) {
                EXPECT_EQ(EmPagina(0, f, 34, 28), "A TRANSPORTAR....    " + rtl::FormatFloat("##,###,##0.00", 2000.0 * antes));
                EXPECT_EQ(EmPagina(0, f, 36, 12), kCat);
                EXPECT_EQ(EmPagina(0, f, 39, 138), "******");
                EXPECT_EQ(EmPagina(0, f, 46, 82), std::string(16, '*'));
                EXPECT_EQ(EmPagina(0, f, 56, 2), "Folha " + rtl::FormatFloat("00", double(f)) + " / " +
                                                     rtl::FormatFloat("00", c.P) + " - Continua...");
                EXPECT_EQ(EmPagina(0, f + 1, 20, 10), "DE TRANSPORTE .....  " + Moeda(2000.0 * antes));
            } else {
                EXPECT_EQ(EmPagina(0, f, 39, 138), Moeda(2000.0 * (c.linhas - 1)));
                EXPECT_EQ(EmPagina(0, f, 56, 2), c.P > 1 ? "Folha 02 / 02" : "");
                EXPECT_EQ(EmPagina(0, f, 36, 88), c.P > 1 ? kCat : "");
            }
        }
    }
    // 15 rows: the last item opens the second sheet under the carried total.
    Limpa();
    Cria(Nota{.id = 1001, .numero = 4711, .itens = Itens(14)});
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(EmPagina(0, 1, 33, 2), "    113");
    EXPECT_EQ(EmPagina(0, 2, 21, 12), "NUMERO DO LACRE..........:  LCR-900");
    EXPECT_EQ(EmPagina(0, 2, 22, 2).substr(0, 5), "NCM: ");
}

// A second note of the call numbers its sheets afresh; each note is a job of
// its own on the port of its billing type.
TEST_F(SaidaMirvak, PortByBillingTypeAndMarksPerNote) {
    Cria(Nota{.id = 1001, .numero = 4711, .itens = Itens(20)});
    Cria(Nota{.id = 1002, .numero = 4712, .itens = Itens(20)});
    ASSERT_TRUE(Imprime({1001, 1002}));
    ASSERT_EQ(Jobs.size(), 2u);
    EXPECT_EQ(EmPagina(1, 1, 56, 2), "Folha 01 / 02 - Continua...");
    EXPECT_EQ(EmPagina(1, 2, 4, 144), "004712");

    const struct {
        const char* especie;
        int categoria;
        const char* porta;
        bool marca;
    } casos[] = {{"NS", 99, "PORTA-4", false}, {"NA", 150, "PORTA-5", false}, {"NS", 150, "PORTA-3", false},
                 {"NF", 1, "PORTA-3", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.porta);
        Limpa();
        Cria(Nota{.id = 1001, .numero = 4711, .categoria = c.categoria});
        Especie(1001, c.especie);
        ASSERT_TRUE(Imprime({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(Tela().RDprint->PortaComunicacao, c.porta);
        EXPECT_EQ(Em(0, 48, 50), c.marca ? "VANTOR" : "");
    }
}

TEST_F(SaidaMirvak, MissingPortOrSeriesStopsBeforeRecording) {
    // The second note's billing type has no port: the first is printed and
    // recorded, the second gets no job.
    Exec("DELETE FROM KORVA_VEN.TIPO_FATURAMENTO WHERE ID_TIPO_FATURAMENTO = 4");
    Cria(Nota{.id = 1001, .numero = 4711});
    Cria(Nota{.id = 1002, .numero = 4712, .categoria = 99});
    Especie(1002, "NS");
    EXPECT_FALSE(Imprime({1001, 1002}));
    EXPECT_TRUE(erp.Ui().Shown("Não há cadastro de porta para impressão para o tipo de faturamento."));
    EXPECT_EQ(Jobs.size(), 1u);
    EXPECT_EQ(Situacao(1001), "I");
    EXPECT_EQ(Situacao(1002), "G");

    // No series for the company: the note is placed, not recorded.
    Limpa();
    Exec("UPDATE KORVA_VEN.PARAMETROS SET SERIE = NULL WHERE CODIGO_EMPRESA = 1");
    Cria(Nota{.id = 1001, .numero = 4711});
    EXPECT_FALSE(Imprime({1001}));
    EXPECT_TRUE(erp.Ui().Shown(
        "É necessário informar a Série no Cadastro de Parâmetros de Vendas, na aba Faturamento, para a empresa 1."));
    EXPECT_EQ(Situacao(1001), "G");
    EXPECT_FALSE(DataImpressao(1001));
}

// Every printed note is recorded, one printed before too: state "I", the
// company's series, its order's print date; the number stays the note's.
TEST_F(SaidaMirvak, EveryNoteRecordedWithTheSeries) {
    Cria(Nota{.id = 1001, .situacao = "I", .numero = 4711});
    Cria(Nota{.id = 1002, .numero = 4712});
    ASSERT_TRUE(Imprime({1001, 1002}));
    for (int n : {1001, 1002}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(Situacao(n), "I");
        EXPECT_EQ(Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " + std::to_string(n))
                      .AsString(),
                  "1");
        EXPECT_TRUE(DataImpressao(n));
    }
    EXPECT_EQ(NumeroNota(1002), 4712);
    EXPECT_EQ(Tela().numero_nota_inicial, 4712);
}

}  // namespace saida_test
