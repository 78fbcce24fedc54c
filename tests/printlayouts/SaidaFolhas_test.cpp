// The stored-number forms that continue a note on further sheets (Mirvak,
// Mirvak company 6, Oskel) through the invoiced-notes screen's print command: the
// sheets of a long note with their carried totals and marks, the printer
// port by billing type, the series and the printed-state block, the blocks
// of the last sheet, and the company 6 form the selection is handed to.
#include <gtest/gtest.h>

#include <optional>

#include "Devolucoes.h"
#include "SaidaNotas.h"
#include "billing/U_nota_faturada.h"
#include "db/Query.h"
#include "printlayouts/outbound/FormaFolhas.h"
#include "foundation/U_Geral.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace saida_test {

namespace {

const char* const kMirvak = "ex_impressao_nota_saida_mirvak";
[[maybe_unused]] const char* const kCat = "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32";

[[maybe_unused]] std::string Moeda(double v) { return rtl::FormatFloat("###,###,##0.00", v); }

class SaidaFolhas : public SaidaNotas {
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
// the first sheet, each later one holds 13 under its carry-in line, a
// sheet that holds its rows always opens the next one, and the marks count
// the sheets that print.
TEST_F(SaidaFolhas, SheetsCarryTheRunningTotal) {
    const struct {
        int linhas;
        size_t folhas;
        int P;
    } casos[] = {{14, 1, 1}, {15, 2, 2}, {28, 3, 3}};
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
                EXPECT_EQ(EmPagina(0, f, 56, 2), c.P > 1 ? FolhasNota::Marca(c.P, c.P, false) : "");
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
TEST_F(SaidaFolhas, PortByBillingTypeAndMarksPerNote) {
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

TEST_F(SaidaFolhas, MissingPortOrSeriesStopsBeforeRecording) {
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
TEST_F(SaidaFolhas, EveryNoteRecordedWithTheSeries) {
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

// The blocks under the items: the NCM line of every code, the ICMS
// observations only off a whole base, the summary and the fiscal prices
// (heading H on 52 or 53 by the summary's rows), the classifications (eight).
TEST_F(SaidaFolhas, LastSheetFiscalBlocks) {
    Exec("UPDATE KORVA_VEN.GRUPO_ICMS SET OBSERVACAO = '" + std::string(150, 'A') + std::string(150, 'B') + "'");
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 10");
    Exec("UPDATE KORVA_VEN.PARAMETROS SET UTILIZA_SELO_FISCAL = 1 WHERE CODIGO_EMPRESA = 1");
    // Nine products at 10 under the fiscal price of 15.
    Cria(Nota{.id = 1001, .numero = 4711, .itens = Itens(9, 10)});
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET SELO_FISCAL = 'SF-77' WHERE SEQUENCIAL_NOTA_SAIDA = 1001");
    const struct {
        int resumos;  // ICMS summary rows
        int cabecalho;
    } casos[] = {{0, 52}, {1, 52}, {2, 53}, {3, 52}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.resumos);
        Exec("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA");
        for (int r = 0; r < c.resumos; ++r)
            Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, "
                 "CODIGO_TIPO_TRIBUTACAO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) "
                 "VALUES (1001, 1, 1, " + std::to_string(5101 + r) + ", 1000, 12, 120, 'LINHA " + std::to_string(r) + "')");
        ASSERT_TRUE(Imprime({1001}));
        ASSERT_EQ(Jobs[0].Paginas.size(), 1u);
        // The seal line reads the parameters as they stand: the screen had
        // none open for the first call, later calls find the company's.
        EXPECT_EQ(Em(0, 17, 10), c.resumos ? "ESTA NF ACOMPANHA SELO FISCAL N. SF-77" : "");
        EXPECT_EQ(Em(0, 30, 2), "NCM: 02013001 / 02013002 / 02013003 / 02013004 / 02013005 / 02013006 / 02013007 / "
                                "02013008 / 02013009");
        // The base (the tax lines' sum) differs from the products' 9000.
        EXPECT_EQ(Em(0, 34, 2), std::string(143, 'A')) << c.resumos;
        EXPECT_EQ(Em(0, 35, 2), std::string(7, 'A') + std::string(136, 'B'));
        EXPECT_EQ(Em(0, 36, 2), std::string(14, 'B'));
        EXPECT_EQ(Em(0, 50, 2), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        // The heading is placed over a later summary row.
        for (int r = 0; r < c.resumos; ++r)
            if (51 + r != c.cabecalho) {
                EXPECT_EQ(Em(0, 51 + r, 2), "   " + std::to_string(5101 + r));
            }
        EXPECT_EQ(Em(0, c.cabecalho, 2), "Pauta Fiscal:   Produto   Base Calculo   ICMS");
        // 100 kg at 15 less 1000 sold: 500, less 10 %: 450 at 12 %.
        EXPECT_EQ(Em(0, c.cabecalho + 1, 16), "    101");
        EXPECT_EQ(Em(0, c.cabecalho + 1, 35), "       54,00");
        // Rows stop at line 56 (one sheet).
        EXPECT_NE(Em(0, 56, 16), "");
        EXPECT_EQ(Em(0, 57, 16), "");
        EXPECT_EQ(Em(0, 57, 2), "11-02013001");
        EXPECT_EQ(Em(0, 58, 50), "18-02013008");
        EXPECT_EQ(Linha(0, 59).find("19-"), std::string::npos);
    }
    // A whole base prints no ICMS observation.
    Exec("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA");
    Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
         "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO) VALUES (1001, 1, 1, 5101, 9000, 12, 1080)");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 34, 2), "");
}

// A customer without a state: the order's contract, its note in three
// slices of 73 and the containers' exchange rate; the mark and the
// classifications two lines lower.
TEST_F(SaidaFolhas, CustomerWithoutAState) {
    erp.Script(R"(
INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, TIPO_PESSOA, CIDADE) VALUES (4, 'PORTO OVERSEAS LTD', NULL, 'E', 'LISBOA');
INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO) VALUES (2, 'DOLAR');
INSERT INTO KORVA_VEN.ORDEM_VENDA (ID_ORDEM_VENDA, CODIGO_MOEDA) VALUES (1, 2);
INSERT INTO KORVA_VEN.INVOICE (ID_INVOICE, ID_ORDEM_VENDA) VALUES (1, 1);
INSERT INTO KORVA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, ID_INVOICE, VALOR_TAXA_CAMBIO) VALUES (1, 1001, 1, 5.1234);
INSERT INTO KORVA_VEN.CONTAINER_PRODUTO (ID_CONTAINER_PRODUTO, ID_CONTAINER, SEQUENCIAL_ITEM_PEDIDO) VALUES (1, 1, 100101);
)");
    Cria(Nota{.id = 1001, .cliente = 4, .numero = 4711, .itens = Itens(20)});
    const std::string nota = std::string(73, 'x') + std::string(73, 'y') + std::string(80, 'z');
    Exec("UPDATE KORVA_VEN.PEDIDO SET ID_CONTRATO = 77, OBSERVACAO_NOTA = '" + nota + "' WHERE SEQUENCIAL_PEDIDO = 1001");
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(EmPagina(0, 2, 49, 60), "77");
    EXPECT_EQ(EmPagina(0, 2, 50, 2), std::string(73, 'x'));
    EXPECT_EQ(EmPagina(0, 2, 51, 2), std::string(73, 'y'));
    EXPECT_EQ(EmPagina(0, 2, 52, 2), std::string(73, 'z'));
    EXPECT_EQ(EmPagina(0, 2, 53, 2), "COTACAO DOLAR R$5,123");
    EXPECT_EQ(LinhaPagina(0, 2, 50).find("Nat. Op."), std::string::npos);
    EXPECT_EQ(EmPagina(0, 2, 58, 2), "Folha 02 / 02");
    EXPECT_EQ(EmPagina(0, 2, 59, 2), "11-02013001");
    EXPECT_EQ(EmPagina(0, 2, 12, 104), "00.000.000/0000-00");
    EXPECT_EQ(EmPagina(0, 2, 16, 106), "ISENTO");
}

// The current note of company 6 hands the whole selection to that
// company's form after its print dialog; the call ends in the silent abort
// either way.
TEST_F(SaidaFolhas, CompanySixFormTakesTheSelection) {
    Cria(Nota{.id = 1001, .empresa = 6, .numero = 601});
    Cria(Nota{.id = 1002, .numero = 4712});
    erp.Ui().AnswerPrint(false);
    EXPECT_FALSE(Imprime({1001, 1002}));
    EXPECT_TRUE(Jobs.empty());
    EXPECT_EQ(Situacao(1001), "G");

    erp.Ui().AnswerPrint(true);
    EXPECT_FALSE(Imprime({1001, 1002}));
    ASSERT_EQ(Jobs.size(), 2u);
    EXPECT_EQ(Jobs[0].Colunas, 166);
    EXPECT_EQ(Em(0, 4, 108), "XX");
    EXPECT_EQ(Em(1, 62, 142), "004712");
    EXPECT_EQ(Situacao(1001), "I");
    EXPECT_EQ(Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1001").AsString(), "2");
    EXPECT_NE(Tela().RDprint->PortaComunicacao.substr(0, 6), "PORTA-");  // no port of its own
}

// Company 6: 15 rows on the first sheet, 14 under the carry-in line; a
// seal of "." is no row of the note.
TEST_F(SaidaFolhas, CompanySixSheets) {
    const struct {
        int linhas;
        bool selo;  // the load's seal counted
        size_t folhas;
    } casos[] = {{15, true, 1}, {16, true, 2}, {30, true, 3}, {16, false, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        Limpa();
        Exec(std::string("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = '") + (c.selo ? "LCR-900" : ".") + "'");
        Cria(Nota{.id = 1001, .empresa = 6, .numero = 601, .itens = Itens(c.selo ? c.linhas - 1 : c.linhas)});
        erp.Ui().AnswerPrint(true);
        EXPECT_FALSE(Imprime({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        ASSERT_EQ(Jobs[0].Paginas.size(), c.folhas);
        const size_t ultima = c.folhas;
        if (c.folhas > 1) {
            EXPECT_EQ(EmPagina(0, 1, 35, 28), "A TRANSPORTAR....    " + rtl::FormatFloat("##,###,##0.00", 30000));
            EXPECT_EQ(EmPagina(0, 1, 56, 3), FolhasNota::Marca(1, int(c.folhas), true));
            EXPECT_EQ(EmPagina(0, 1, 44, 100), "**");
            EXPECT_EQ(EmPagina(0, 2, 20, 10), "DE TRANSPORTE .....  " + Moeda(30000));
            EXPECT_EQ(EmPagina(0, ultima, 56, 45), FolhasNota::Marca(int(ultima), int(ultima), false));
        }
        // The seal of "." prints nowhere.
        for (size_t f = 1; f <= c.folhas; ++f)
            for (int l = 20; l <= 36; ++l) EXPECT_EQ(LinhaPagina(0, f, l).find("LACRE..........:  ."), std::string::npos);
    }
}

// Company 6: the IPI columns of a product, the due dates under the totals.
TEST_F(SaidaFolhas, CompanySixRowsAndDueDates) {
    Cria(Nota{.id = 1001, .empresa = 6, .numero = 601, .itens = Itens(2), .titulos = 1});
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET ALIQUOTA_IPI = 5, VALOR_IPI = 100");
    erp.Ui().AnswerPrint(true);
    EXPECT_FALSE(Imprime({1001}));
    EXPECT_EQ(Em(0, 20, 6), "    101");
    EXPECT_EQ(Em(0, 20, 135), "12");
    EXPECT_EQ(Em(0, 20, 142), "5");
    EXPECT_EQ(Em(0, 20, 150), "100,00");
    EXPECT_EQ(Em(0, 56, 5), "Data Vencimento: 01/04/2026");

    // The first due date of several titles: every date after " / ".
    Limpa();
    Cria(Nota{.id = 1001, .empresa = 6, .numero = 601, .titulos = 3});
    Exec("UPDATE KORVA_FIN.TITULO_RECEBER SET DATA_VENCIMENTO = DATE '2026-04-01' WHERE SEQUENCIAL_TITULO_RECEBER < 10013");
    erp.Ui().AnswerPrint(true);
    EXPECT_FALSE(Imprime({1001}));
    EXPECT_EQ(Em(0, 56, 5).substr(0, 33), "Data Vencimento:  / 01/04/2026 / ");

    Limpa();
    Cria(Nota{.id = 1001, .empresa = 6, .numero = 601, .titulos = 0});
    erp.Ui().AnswerPrint(true);
    EXPECT_FALSE(Imprime({1001}));
    EXPECT_EQ(Em(0, 56, 5), "Data Vencimento: ");
}

// Company 6: the number of due dates decides the line, whatever order the
// database groups the titles in; every instalment is printed, as the query
// returns them, the line cut at 60.
TEST_F(SaidaFolhas, CompanySixEveryInstalment) {
    const struct {
        int titulos;
        const char* linha;
    } casos[] = {{1, "Data Vencimento: 01/04/2026"},
                 {3, "Data Vencimento:  / 01/04/2026 / 02/04/2026 / 03/04/2026"},
                 {4, "Data Vencimento:  / 01/04/2026 / 02/04/2026 / 03/04/2026 / 0"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.titulos);
        Limpa();
        Cria(Nota{.id = 1001, .empresa = 6, .numero = 601, .titulos = c.titulos});
        erp.Ui().AnswerPrint(true);
        EXPECT_FALSE(Imprime({1001}));
        EXPECT_EQ(Em(0, 56, 5), c.linha);
    }
}

// Sarvik: 20 rows a page from line 32, broken only when a row follows;
// the marks at (89, 153); the NCM list one a line from 77 (78 on more pages).
TEST_F(SaidaFolhas, SarvikPages) {
    Layout("ex_impressao_nota_saida_sarvik");
    const struct {
        int linhas;
        size_t folhas;
    } casos[] = {{20, 1}, {21, 2}, {40, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        Limpa();
        Cria(Nota{.id = 1001, .numero = 912, .itens = Itens(c.linhas - 1)});
        ASSERT_TRUE(Imprime({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(Jobs[0].Linhas, 96);
        ASSERT_EQ(Jobs[0].Paginas.size(), c.folhas);
        // Previewed, and recorded all the same.
        EXPECT_EQ(Situacao(1001), "I");
        const size_t f = c.folhas;
        EXPECT_EQ(EmPagina(0, f, c.folhas > 1 ? 78 : 77, 2), "11-02013001");
        EXPECT_EQ(EmPagina(0, f, 90, 151), "000912");
        if (c.folhas == 1) {
            EXPECT_EQ(EmPagina(0, 1, 89, 153), "");
            // Nine classifications, eight listed.
            EXPECT_EQ(EmPagina(0, 1, 84, 2), "18-02013008");
            EXPECT_EQ(EmPagina(0, 1, 85, 2), "");
            continue;
        }
        EXPECT_EQ(EmPagina(0, 1, 52, 8), "A TRANSPORTAR" + std::string(43, '.'));
        EXPECT_EQ(EmPagina(0, 1, 52, 66), "40.000,00");
        EXPECT_EQ(EmPagina(0, 1, 60, 3), std::string(10, '*'));
        EXPECT_EQ(EmPagina(0, 1, 89, 153), "01 / 02");
        EXPECT_EQ(EmPagina(0, 2, 32, 8), "DE TRANSPORTE" + std::string(43, '.'));
        EXPECT_EQ(EmPagina(0, 2, 89, 153), "02 / 02");
    }
    // Rows of no value: the continuation's first row on line 32, no carry-in line.
    Limpa();
    Cria(Nota{.id = 1001, .numero = 912, .itens = Itens(21, 0)});
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(EmPagina(0, 2, 32, 1), "  113");
    EXPECT_EQ(EmPagina(0, 2, 32, 8), "");
}

TEST_F(SaidaFolhas, SarvikBlocks) {
    Layout("ex_impressao_nota_saida_sarvik");
    // Five instalments two a line; a foreign customer on two pages.
    Cria(Nota{.id = 1001, .cliente = 2, .numero = 912, .itens = Itens(21), .titulos = 5});
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 25, 90), "01/04/2026");
    EXPECT_EQ(Em(0, 25, 149), "02/04/2026");
    EXPECT_EQ(Em(0, 26, 90), "03/04/2026");
    EXPECT_EQ(Em(0, 27, 90), "05/04/2026");
    EXPECT_EQ(Em(0, 26, 52), U_Geral::AlinhaDireita(rtl::FormatFloat("###,##0.00", 42000.0 / 5), 10));
    EXPECT_EQ(EmPagina(0, 1, 15, 110), "00.000.000/0000-0        0");
    EXPECT_EQ(EmPagina(0, 2, 15, 110), "00.000.000/0000-00");
    EXPECT_EQ(EmPagina(0, 2, 20, 115), "ISENTO");
    EXPECT_EQ(EmPagina(0, 2, 72, 90), "   1234,50");

    // SUFRAMA valid: no rate; expired: the rate. A seal of a later loading
    // order: an empty line. The carrier's tax number cut by its person type.
    Exec("UPDATE KORVA_VEN.TRANSPORTADORA SET TIPO_PESSOA = 'J', INSCRICAO_ESTADUAL = '0'");
    for (const char* validade : {"2026-12-31", "2026-01-01"}) {
        SCOPED_TRACE(validade);
        Limpa();
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = DATE '") + validade +
             "' WHERE CODIGO_CLIENTE = 3");
        Cria(Nota{.id = 1001, .cliente = 3, .numero = 912});
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
             "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (1999, 1999, 1, 1, 900, 1)");
        Exec("UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 2 WHERE SEQUENCIAL_PEDIDO = 1001");
        ASSERT_TRUE(Imprime({1001}));
        EXPECT_EQ(Em(0, 32, 160), std::string(validade) == "2026-12-31" ? "" : "12");
        EXPECT_EQ(Linha(0, 33).find("LACRE"), std::string::npos);
        EXPECT_EQ(Em(0, 67, 135), "45.997.418/0001-53");
        EXPECT_EQ(Em(0, 69, 135), "");
        EXPECT_EQ(Em(0, 72, 90), "");
        Exec("DELETE FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1999");
    }

    // Printed before: printed again, nothing written.
    Limpa();
    Cria(Nota{.id = 1001, .situacao = "I", .numero = 912});
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_FALSE(DataImpressao(1001));
}

TEST_F(SaidaFolhas, GoldenPages) {
    const struct {
        int empresa;
        const char* arquivo;
        const char* exportacao;
    } formas[] = {{1, "saida_mirvak.txt", kMirvak},
                  {6, "saida_mirvak_empresa6.txt", kMirvak},
                  {1, "saida_oskel.txt", "ex_impressao_nota_saida_oskel"},
                  {1, "saida_parvel.txt", "ex_impressao_nota_saida_parvel"},
                  {1, "saida_sarvik.txt", "ex_impressao_nota_saida_sarvik"}};
    for (const auto& f : formas) {
        SCOPED_TRACE(f.arquivo);
        Limpa();
        Cria(Nota{.id = 3001,
                  .empresa = f.empresa,
                  .numero = 5120,
                  .itens = {Item{1, 12, 240.5, 21.9}, Item{2, 0, 98.2, 32.5}, Item{20, 6, 60, 88}},
                  .titulos = 3,
                  .descontos = {45.8},
                  .observacaoCorpo = "PEDIDO DO CLIENTE 4471",
                  .frete = 180});
        Layout(f.exportacao);
        if (f.empresa == 6) erp.Ui().AnswerPrint(true);
        EXPECT_EQ(Imprime({3001}), f.empresa != 6);
        ASSERT_EQ(Jobs.size(), 1u);
        devolucoes_test::ComparaGolden(Jobs[0], 1, f.arquivo);
    }
}

// Oskel: 13 rows a sheet, a break only when a further row follows; the
// stub's total reads "Valor Total" on a sheet that continues.
TEST_F(SaidaFolhas, OskelSheets) {
    Layout("ex_impressao_nota_saida_oskel");
    const struct {
        int linhas;
        size_t folhas;
        std::vector<std::string> marcas;  // line 52 of each sheet
    } casos[] = {{13, 1, {""}},
                 {14, 2, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}},
                 {25, 2, {"Folha 01 / 02 - Continua...", "Folha 02 / 02"}},
                 {26, 3, {"Folha 01 / 03 - Continua...", "Folha 02 / 03 - Continua...", "Folha 03 / 03"}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        Limpa();
        Cria(Nota{.id = 1001, .numero = 812, .itens = Itens(c.linhas - 1)});
        ASSERT_TRUE(Imprime({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(Tela().RDprint->PortaComunicacao, "PORTA-3");
        ASSERT_EQ(Jobs[0].Paginas.size(), c.folhas);
        // Row 14 (the seal) on line 26 of page 2 under the carried total.
        if (c.linhas == 14) {
            EXPECT_EQ(EmPagina(0, 2, 26, 12).substr(0, 15), "NUMERO DO LACRE");
        }
        for (size_t f = 1; f <= c.folhas; ++f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(EmPagina(0, f, 52, 2), c.marcas[f - 1]);
            EXPECT_EQ(EmPagina(0, f, 4, 144), "000812");
            EXPECT_EQ(EmPagina(0, f, 63, 144), "000812");
            const bool continua = f < c.folhas;
            EXPECT_EQ(EmPagina(0, f, 63, 115).substr(0, continua ? 13 : 7), continua ? "Valor Total: " : "Total: ");
            if (continua) {
                EXPECT_EQ(EmPagina(0, f, 38, 28).substr(0, 21), "A TRANSPORTAR....    ");
                EXPECT_EQ(EmPagina(0, f, 42, 138), "******");
                EXPECT_EQ(EmPagina(0, f, 39, 12), kCat);
                EXPECT_EQ(EmPagina(0, f + 1, 25, 10).substr(0, 21), "DE TRANSPORTE .....  ");
            }
        }
    }
}

// Oskel: a body text of three lines is one row; the set-up cancelled ends
// the call with nothing recorded.
TEST_F(SaidaFolhas, OskelRowsAndSetup) {
    Layout("ex_impressao_nota_saida_oskel");
    Cria(Nota{.id = 1001, .numero = 812, .itens = Itens(11), .observacaoCorpo = "DOCA 3\r\nNAO EMPILHAR\r\n-18 C"});
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs[0].Paginas.size(), 1u);
    // Rows on 25 to 37, the body text's last two lines below (the group's
    // observation takes line 37 over).
    EXPECT_EQ(Em(0, 38, 3), "NAO EMPILHAR");
    EXPECT_EQ(Em(0, 39, 3), "-18 C");
    EXPECT_EQ(Situacao(1001), "I");

    Limpa();
    Cria(Nota{.id = 1002, .numero = 813});
    CancelaSetup = true;
    EXPECT_FALSE(Imprime({1002}));
    EXPECT_TRUE(Jobs.empty());
    EXPECT_EQ(Situacao(1002), "G");
}

// Oskel under the totals: five fiscal-price rows on a one-sheet note, four
// with more sheets; the service category's notice in their place; a
// customer without a state gets seven slices of its order note.
TEST_F(SaidaFolhas, OskelUnderTheTotals) {
    Layout("ex_impressao_nota_saida_oskel");
    const struct {
        int itens;
        int ultima;  // the last fiscal-price line
    } casos[] = {{9, 60}, {14, 59}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.itens);
        Limpa();
        Cria(Nota{.id = 1001, .numero = 812, .itens = Itens(c.itens, 10)});
        ASSERT_TRUE(Imprime({1001}));
        const size_t f = Jobs[0].Paginas.size();
        EXPECT_EQ(EmPagina(0, f, 53, 2), "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
        EXPECT_EQ(EmPagina(0, f, 55, 2), "Pauta Fiscal:   Produto   Base Calculo   ICMS");
        EXPECT_NE(EmPagina(0, f, c.ultima, 16), "");
        EXPECT_EQ(EmPagina(0, f, c.ultima + 1, 16), "");
        EXPECT_EQ(EmPagina(0, f, 60, 2), "11-02013001");  // the classifications share line 60
    }

    Limpa();
    Cria(Nota{.id = 1001, .numero = 812, .itens = Itens(2, 10), .categoria = 99});
    Especie(1001, "NS");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 55, 2).substr(0, 24), "NOVA INSCRICAO ESTADUAL:");
    EXPECT_EQ(Em(0, 57, 2).substr(0, 20), "DISTRITO INDUSTRIAL ");
    EXPECT_EQ(Linha(0, 55).find("Pauta"), std::string::npos);

    Limpa();
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, TIPO_PESSOA) VALUES (4, 'PORTO OVERSEAS', NULL, 'E')");
    Cria(Nota{.id = 1001, .cliente = 4, .numero = 812});
    std::string nota;
    for (char ch = 'a'; ch < 'a' + 8; ++ch) nota += std::string(73, ch);
    Exec("UPDATE KORVA_VEN.PEDIDO SET OBSERVACAO_NOTA = '" + nota + "' WHERE SEQUENCIAL_PEDIDO = 1001");
    ASSERT_TRUE(Imprime({1001}));
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Em(0, 53 + i, 2), std::string(73, char('a' + i))) << i;
    EXPECT_EQ(Linha(0, 60).find("hhh"), std::string::npos);
}

// Parvel: 11 rows a sheet, broken only when a row follows; the carry
// lines, the authorisation text and the marks at (65, 13).
TEST_F(SaidaFolhas, ParvelSheets) {
    Layout("ex_impressao_nota_saida_parvel");
    const std::string para = "A TRANSPORTAR" + std::string(43, '.');
    const std::string de = "DE TRANSPORTE" + std::string(43, '.');
    const struct {
        int linhas;
        size_t folhas;
    } casos[] = {{11, 1}, {12, 2}, {22, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linhas);
        Limpa();
        Cria(Nota{.id = 1001, .numero = 812, .itens = Itens(c.linhas - 1)});
        ASSERT_TRUE(Imprime({1001}));
        ASSERT_EQ(Jobs.size(), 1u);
        EXPECT_EQ(Jobs[0].Linhas, 72);
        EXPECT_EQ(Jobs[0].Colunas, 83);
        ASSERT_EQ(Jobs[0].Paginas.size(), c.folhas);
        if (c.folhas == 1) {
            EXPECT_EQ(EmPagina(0, 1, 36, 8), "");
            EXPECT_EQ(EmPagina(0, 1, 65, 13), "");
            EXPECT_EQ(EmPagina(0, 1, 37, 8), "");
            continue;
        }
        rdprint::TFonte estilo;
        EXPECT_EQ(EmPagina(0, 1, 36, 8), para);
        EXPECT_EQ(EmPagina(0, 1, 36, 66), "22.000,00");
        EXPECT_EQ(EmPagina(0, 1, 37, 8), kCat);
        EXPECT_EQ(EmPagina(0, 1, 47, 2), std::string(10, '*'));
        EXPECT_EQ(EmPagina(0, 1, 65, 13), "Folha 01 / 02 - Continua...");
        EXPECT_EQ(EmPagina(0, 1, 69, 71), "000812");
        EXPECT_EQ(EmPagina(0, 2, 25, 8), de);
        EXPECT_EQ(EmPagina(0, 2, 25, 65), " 22.000,00");
        EXPECT_EQ(EmPagina(0, 2, 65, 13), "Folha 02 / 02");
        EXPECT_EQ(EmPagina(0, 2, 37, 8), kCat);
        EXPECT_EQ(EmPagina(0, 2, 18, 74), "");  // the server time on the first sheet only
        // The second sheet ends without a carry-out line.
        for (int l = 26; l <= 40; ++l) EXPECT_EQ(LinhaPagina(0, 2, l).find("A TRANSPORTAR"), std::string::npos) << l;
    }
    // No rows at all: one sheet, no mark.
    Limpa();
    Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = NULL");
    Cria(Nota{.id = 1001, .numero = 812, .itens = {}});
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs.size(), 1u);
    ASSERT_EQ(Jobs[0].Paginas.size(), 1u);
    EXPECT_EQ(Em(0, 65, 13), "");
    EXPECT_EQ(Em(0, 69, 71), "000812");
    // An empty selection opens no job.
    EXPECT_TRUE(Imprime({}));
    EXPECT_TRUE(Jobs.empty());
}

TEST_F(SaidaFolhas, ParvelFirstSheetAndRows) {
    Layout("ex_impressao_nota_saida_parvel");
    // Seven instalments, three a line; a foreign customer.
    Cria(Nota{.id = 1001, .cliente = 2, .numero = 812, .itens = Itens(11), .titulos = 7});
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(Em(0, 21, 8), "01/04/2026");
    EXPECT_EQ(Em(0, 21, 60), "03/04/2026");
    EXPECT_EQ(Em(0, 22, 8), "04/04/2026");
    EXPECT_EQ(Em(0, 22, 19), U_Geral::AlinhaDireita(rtl::FormatFloat("###,##0.00", 22000.0 / 7), 10));
    EXPECT_EQ(Em(0, 23, 8), "07/04/2026");
    for (size_t f : {1u, 2u}) {
        EXPECT_EQ(EmPagina(0, f, 14, 53), "00.000.000/0000-00");
        EXPECT_EQ(EmPagina(0, f, 18, 53), "ISENTO");
    }
    EXPECT_EQ(EmPagina(0, 2, 56, 56), "   1234,50");

    // SUFRAMA valid on the issue day: no ICMS rate in the rows; expired: the rate.
    for (const char* validade : {"2026-12-31", "2026-01-01"}) {
        SCOPED_TRACE(validade);
        Limpa();
        Exec(std::string("UPDATE KORVA_FIN.CLIENTE SET DATA_VALIDADE_SUFRAMA = DATE '") + validade +
             "' WHERE CODIGO_CLIENTE = 3");
        Cria(Nota{.id = 1001, .cliente = 3, .numero = 812});
        ASSERT_TRUE(Imprime({1001}));
        EXPECT_EQ(Em(0, 25, 76), std::string(validade) == "2026-12-31" ? "" : "12");
        EXPECT_EQ(Em(0, 25, 2), "  101");
        EXPECT_EQ(Em(0, 25, 45), "     100,000");
        EXPECT_EQ(Em(0, 56, 56), "");  // no gross weight outside type "E"
    }

    // The seal of a later loading order: an empty row that still counts.
    Limpa();
    Exec("UPDATE KORVA_VEN.ROMANEIO SET NUMERO_LACRE = 'LCR-900'");
    Cria(Nota{.id = 1001, .numero = 812, .itens = Itens(11)});
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "SEQUENCIAL_ROMANEIO, ORDEM_CARREGAMENTO) VALUES (1999, 1999, 1, 1, 900, 1)");
    Exec("UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = 2 WHERE SEQUENCIAL_PEDIDO = 1001");
    ASSERT_TRUE(Imprime({1001}));
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(EmPagina(0, 2, 26, 8), "");
    EXPECT_EQ(EmPagina(0, 2, 58, 35), "Seq.002");
}

// Instalments that reach the item area push its rows below their last line,
// the lines they take there counted as rows of the first sheet: no line
// carries an instalment and an item, and a note that no longer fits carries
// over a row earlier. Parvel's rows open on 25 (instalments three a line
// from 21, 11 rows a sheet), Sarvik's on 32 (two a line from 25, 20 rows).
TEST_F(SaidaFolhas, InstalmentsReachingTheItemAreaPushTheRowsDown) {
    const std::string para = "A TRANSPORTAR" + std::string(43, '.');
    struct Caso {
        const char* forma;
        int titulos, linhas;  // rows: the items and the load's seal
        int primeira, ultimaParcela;
        size_t folhas;
    };
    const Caso casos[] = {
        {"parvel", 12, 11, 25, 24, 1}, {"parvel", 13, 10, 26, 25, 1}, {"parvel", 13, 11, 26, 25, 2},
        {"parvel", 16, 9, 27, 26, 1},  {"sarvik", 14, 20, 32, 31, 1}, {"sarvik", 15, 19, 33, 32, 1},
        {"sarvik", 15, 20, 33, 32, 2},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.forma) + ", " + std::to_string(c.titulos) + " instalments, " +
                     std::to_string(c.linhas) + " rows");
        const bool parvel = std::string(c.forma) == "parvel";
        Layout(std::string("ex_impressao_nota_saida_") + c.forma);
        Limpa();
        Cria(Nota{.id = 1001, .numero = 812, .itens = Itens(c.linhas - 1), .titulos = c.titulos});
        ASSERT_TRUE(Imprime({1001}));
        ASSERT_EQ(Jobs[0].Paginas.size(), c.folhas);
        const auto p = devolucoes_test::ParcelasSobreItens(
            Jobs[0], parvel ? std::vector<int>{8, 34, 60} : std::vector<int>{90, 149}, parvel ? 2 : 1);
        EXPECT_EQ(p.Ambos, std::vector<int>{});
        EXPECT_EQ(p.Parcelas, c.titulos);
        EXPECT_EQ(p.UltimaParcela, c.ultimaParcela);
        EXPECT_EQ(p.PrimeiroItem, c.primeira);
        // The last product above the seal's row; a full sheet still ends on
        // its line and carries over the rest.
        const int ultimaLinha = parvel ? 35 : 51;
        if (c.folhas == 1) {
            EXPECT_NE(EmPagina(0, 1, c.primeira + c.linhas - 2, parvel ? 2 : 1), "");
            EXPECT_LE(c.primeira + c.linhas - 1, ultimaLinha);
            EXPECT_EQ(EmPagina(0, 1, ultimaLinha + 1, 8), "");
            continue;
        }
        EXPECT_NE(EmPagina(0, 1, ultimaLinha, parvel ? 2 : 1), "");
        EXPECT_EQ(EmPagina(0, 1, ultimaLinha + 1, 8), para);
        EXPECT_NE(LinhaPagina(0, 2, parvel ? 26 : 33).find("LACRE"), std::string::npos);
    }
}

// Parvel's line 59 and observations, and its write-back: only a note not
// printed yet, with the series when the company numbers its notes, else "1".
TEST_F(SaidaFolhas, ParvelIcmsLineAndRecording) {
    Layout("ex_impressao_nota_saida_parvel");
    Exec("UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET REDUCAO = 10");
    Exec("UPDATE KORVA_VEN.GRUPO_ICMS SET OBSERVACAO = '" + std::string(70, 'A') + std::string(70, 'B') +
         std::string(70, 'C') + std::string(90, 'D') + "'");
    Cria(Nota{.id = 1001, .numero = 812, .itens = Itens(3)});
    Exec("DELETE FROM KORVA_FIS.TRIBUTACAO_SAIDA");
    for (int aliquota : {7, 12, 18})
        Exec("INSERT INTO KORVA_FIS.TRIBUTACAO_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_TIPO_IMPOSTO, CODIGO_TIPO_TRIBUTACAO, "
             "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO, ALIQUOTA, IMPOSTO_DEBITADO, OBSERVACOES) VALUES (1001, 1, 1, 5101, " +
             std::to_string(aliquota * 100) + ", " + std::to_string(aliquota) + ", 10, 'REDUZIDA')");
    ASSERT_TRUE(Imprime({1001}));
    EXPECT_EQ(Em(0, 59, 2).substr(0, 13), "Base C.Reduz.");
    EXPECT_EQ(Em(0, 59, 27).substr(0, 13), "Base C.Reduz.");  // the second and third rates share it
    EXPECT_EQ(Em(0, 59, 15).size(), 10u);
    // Off a whole base, the observation in slices of 70 up to 210.
    EXPECT_EQ(Em(0, 60, 2), std::string(70, 'A'));
    EXPECT_EQ(Em(0, 62, 2), std::string(70, 'C'));
    EXPECT_EQ(Linha(0, 63).find("DDD"), std::string::npos);
    EXPECT_EQ(Em(0, 63, 2), "11-02013001");  // the classifications follow
    EXPECT_EQ(Situacao(1001), "I");
    EXPECT_EQ(Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1001").AsString(), "1");
    EXPECT_TRUE(DataImpressao(1001));

    // A public-body sale: the ICMS taken off it.
    Limpa();
    Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, SERIE, ESPECIE, "
         "VENDA_ORGAO_PUBLICO) VALUES (2, 'ORGAO PUBLICO', '1', 'NF', 1)");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA, REDUCAO) VALUES (2, 1, 2, '000', 5101, 12, 10)");
    Cria(Nota{.id = 1001, .numero = 812, .itens = Itens(1), .categoria = 2});
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET BASE_CALCULO = 2000");
    ASSERT_TRUE(Imprime({1001}));
    // 2000 less 10 % at 12 %.
    EXPECT_EQ(Em(0, 59, 2), "Valor do ICMS descontado R$ 216,00");

    // Printed before: printed again, nothing written; a company that numbers
    // its notes records its own series.
    Limpa();
    Exec("UPDATE KORVA_VEN.PARAMETROS SET CONTROLA_NUMERACAO_NOTA = 1, SERIE = '3' WHERE CODIGO_EMPRESA = 1");
    Cria(Nota{.id = 1001, .situacao = "I", .numero = 812});
    Cria(Nota{.id = 1002, .numero = 813});
    ASSERT_TRUE(Imprime({1001, 1002}));
    EXPECT_EQ(Jobs.size(), 2u);
    EXPECT_TRUE(Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1001").IsNull());
    EXPECT_FALSE(DataImpressao(1001));
    EXPECT_EQ(Scalar("SELECT SERIE FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 1002").AsString(), "3");
}

// A form that counts its discount rows twice and carries only its products:
// 18 products and a discount fill a sheet of 20, so the sheet breaks after
// the first discount (one a row would break after the second), and the
// carried total holds the products alone.
TEST_F(SaidaFolhas, RowsCountAndCarryAsTheFormSays) {
    Cria(Nota{.id = 1001, .itens = saida_test::Itens(18), .descontos = {50, 70}});
    db::TQuery& q = *Tela().Q_Item_Nota_Frig;
    q.Close();
    q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(1001);
    q.Open();
    ImpressaoNotaSaida::AbreImpressao(Tela(), {" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = 1001"});
    rdprint::TRDprint& rd = *Tela().RDprint;
    rd.Abrir();
    ImpressaoNotaSaida::Nota n(Tela(), rd);
    FolhasNota::Folhas f = FormaFolhas::Folhas(20, 18);
    f.Transporte.ColunaPara = f.Transporte.ColunaDe = 32;
    f.Conta = [](db::TQuery& r) { return r.FieldByName("TIPO").AsInteger() == 2 ? 2 : 1; };
    f.Valor = [](db::TQuery& r) { return r.FieldByName("TIPO").AsInteger() == 1 ? r.FieldByName("TOTAL_ITEM").AsFloat() : 0.0; };
    FolhasNota::Passos s;
    s.Linha = [](ImpressaoNotaSaida::Nota& N, db::TQuery& r) {
        N.RDprint.Imp(N.Linha, 33, r.FieldByName("DESCRICAO").AsString().substr(0, 20));
    };
    s.FechaFolha = [](ImpressaoNotaSaida::Nota& N, int p, int P) { N.RDprint.Imp(41, 24, "******"); };
    s.Cabecalho = [](ImpressaoNotaSaida::Nota& N) { N.RDprint.Imp(3, 104, "X"); };
    const FolhasNota::Contagem c = FolhasNota::Itens(n, q, f, s);
    rd.Fechar();
    n.Dados.Close();
    q.Close();
    Jobs.push_back(*rd.Job());
    ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
    EXPECT_EQ(c.P, 2);
    const auto linha = [&](size_t pagina, int l) { return rtl::Trim(LinhaPagina(0, pagina, l)); };
    EXPECT_EQ(linha(1, 37).substr(0, 9), "DESCONTO ");
    EXPECT_EQ(linha(1, 38), "A TRANSPORTAR....    36.000,00");
    EXPECT_EQ(linha(1, 41), "******");
    EXPECT_EQ(linha(2, 19), "DE TRANSPORTE .....  36.000,00");
    EXPECT_EQ(linha(2, 20).substr(0, 9), "DESCONTO ");
}

// The carry-in line follows the form's rule: the sheet forms hold it back
// while the total is not above 0 (a break carrying 0,00 prints it at the
// first later row whose total is), a form that states another rule gets
// that one. 22 rows on sheets of 20, the first 20 carrying nothing.
TEST_F(SaidaFolhas, CarryInLineByTheFormsRule) {
    Cria(Nota{.id = 1001, .itens = saida_test::Itens(22)});
    const struct {
        std::optional<ImpressaoComum::RegraDe> regra;  // none: the sheet forms' own
        std::string linha19, linha20;
    } casos[] = {{std::nullopt, "row", "DE TRANSPORTE .....  10,00"},
                 {ImpressaoComum::RegraDe::Sempre, "DE TRANSPORTE .....  0,00", "row"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linha19);
        Jobs.clear();
        db::TQuery& q = *Tela().Q_Item_Nota_Frig;
        q.Close();
        q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(1001);
        q.Open();
        ImpressaoNotaSaida::AbreImpressao(Tela(), {" AND NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA = 1001"});
        rdprint::TRDprint& rd = *Tela().RDprint;
        rd.Abrir();
        ImpressaoNotaSaida::Nota n(Tela(), rd);
        FolhasNota::Folhas f = FormaFolhas::Folhas(20, 18);
        f.Transporte.ColunaPara = f.Transporte.ColunaDe = 32;
        if (c.regra) f.Transporte.Regra = *c.regra;
        f.Valor = [](db::TQuery& r) { return r.RecNo() > 20 ? 10.0 : 0.0; };
        FolhasNota::Passos s;
        s.Linha = [](ImpressaoNotaSaida::Nota& N, db::TQuery&) { N.RDprint.Imp(N.Linha, 33, "row"); };
        s.FechaFolha = [](ImpressaoNotaSaida::Nota&, int, int) {};
        s.Cabecalho = [](ImpressaoNotaSaida::Nota&) {};
        FolhasNota::Itens(n, q, f, s);
        rd.Fechar();
        n.Dados.Close();
        q.Close();
        Jobs.push_back(*rd.Job());
        ASSERT_EQ(Jobs[0].Paginas.size(), 2u);
        const auto linha = [&](int l) { return rtl::Trim(LinhaPagina(0, 2, l)); };
        EXPECT_EQ(linha(19), c.linha19);
        EXPECT_EQ(linha(20), c.linha20);
        EXPECT_EQ(linha(21), "row");
    }
}

}  // namespace saida_test
