// The Parvel, Sarvik and Tebrin return layouts: pages of 11 and 15 rows
// whose brought-forward line is no row, the tax-incentive discount and the
// SUFRAMA line, foreign recipients, Parvel's tax-group observations,
// Tebrin's 20-line form.
#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "printlayouts/returns/U_ImpressaoNotaDevolucaoTebrin.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Parvel.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Sarvik.h"
#include "rtl/Exception.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace devolucoes_test {
namespace {

using U_ImpressaoNotaDevolucaoTebrin::ImpressaoNotaDevolucaoTebrin;
using U_Impressao_Nota_Devolucao_Parvel::ImpressaoNotaDevolucaoParvel;
using U_Impressao_Nota_Devolucao_Sarvik::ImpressaoNotaDevolucaoSarvik;

std::vector<Item> DeQuilo(int n) {
    std::vector<Item> v;
    for (int i = 0; i < n; ++i) v.push_back({1, 1, 2, 10});
    return v;
}

const std::string Pontos(43, '.');

class Parvel : public Devolucoes {
protected:
    void SetUp() override {
        Devolucoes::SetUp();
        // The order category (validating SUFRAMA) and the nature that reverses the sale.
        erp.Script(R"(
INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, VALIDA_SUFRAMA) VALUES (1, 'VENDA', 1);
INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, NOME, CODIGO_NATUREZA_REVERSA)
  VALUES (5101, 'S', 'VENDA DE PRODUCAO', 1202);
UPDATE KORVA_VEN.ITEM_GRUPO_ICMS SET CODIGO_NATUREZA_OPERACAO = 5101;
INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM, CODIGO_CLASSIFICACAO) VALUES (1, '02013000', 23);
UPDATE KORVA_VEN.PRODUTO SET ID_CLASSIFICACAO_FISCAL = 1;
)");
        erp.Ui().OnModal("TRDprintSetup", [](vcl::TCustomForm& f) { f.SetModalResult(vcl::mrOk); });
    }
    std::string Situacao(int id) {
        return Scalar("SELECT SITUACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(id))
            .AsString();
    }
    std::string Total(const std::string& valor, int largura) {
        return std::string(size_t(largura) - valor.size(), ' ') + valor;
    }
};

TEST_F(Parvel, ElevenRowsAPageAndTheirPageTexts) {
    Cria({.id = 1, .notaEntrada = 7001, .itens = DeQuilo(12), .notasDevolvidas = 4, .pedido = true});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoParvel, true);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Job().Colunas, 83);
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(1, 6, 70, &estilo), "007001");
    EXPECT_TRUE(estilo.Contains(rdprint::expandido));
    EXPECT_EQ(Em(1, 11, 28), "1.202");
    EXPECT_EQ(Em(1, 25, 2, &estilo), "  101");
    EXPECT_TRUE(estilo.Contains(rdprint::comp12));
    EXPECT_EQ(Em(1, 25, 8), "CONTRAFILE BOVINO RE - 001");  // by the kilogram: the quantity after it
    EXPECT_EQ(Em(1, 25, 31), " 1202");  // TO_CHAR keeps the sign's place
    EXPECT_EQ(Em(1, 25, 36), "23");
    EXPECT_EQ(Em(1, 25, 45), "       2,000");  // the weight
    EXPECT_EQ(Em(1, 25, 76), "12");
    EXPECT_EQ(Em(1, 35, 2), "  101");
    EXPECT_EQ(Em(1, 36, 8), "A TRANSPORTAR" + Pontos);
    EXPECT_EQ(Em(1, 36, 66), "   220,00");
    EXPECT_EQ(Em(1, 37, 8), "EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32");
    EXPECT_EQ(Em(1, 47, 2), "**********");
    EXPECT_EQ(Em(1, 65, 13), "Folha 01 / 02 - Continua...");
    EXPECT_EQ(Em(1, 69, 24), "11 - MERCADO CENTRAL LTDA");  // the foot of every page
    EXPECT_EQ(Em(1, 69, 71), "007001");
    EXPECT_EQ(Em(2, 25, 8), "DE TRANSPORTE" + Pontos);
    EXPECT_EQ(Em(2, 25, 65), "    220,00");
    EXPECT_EQ(Em(2, 26, 2), "  101");
    EXPECT_EQ(Em(2, 47, 70), "    240,00");
    EXPECT_EQ(Em(2, 52, 65), "45.997.418/0001-53");
    EXPECT_EQ(Em(2, 56, 56), "");  // no gross weight but for a foreign recipient
    EXPECT_EQ(Em(2, 65, 13), "Folha 02 / 02");
    // Three of the four returned invoices; the products are all in the ICMS
    // base: no tax-group observation.
    EXPECT_EQ(Em(2, 59, 2), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Em(2, 62, 2), "NOTA FISCAL Nro. 90013 EMITIDA EM: 23/02/2026");
    EXPECT_EQ(Linha(2, 63), "");
    EXPECT_EQ(Situacao(1), "I");
    ComparaGolden(Job(), 1, "parvel.txt");
}

TEST_F(Parvel, AKiloProductInvoicedInAUnitOfItsOwnPrintsThatUnitAndTheQuantity) {
    Cria({.id = 1, .notaEntrada = 7001, .itens = {{1, 3, 2, 10}}, .pedido = true});
    Exec("UPDATE KORVA_VEN.ITEM_SAIDA_PRODUTO SET CODIGO_UNIDADE_MEDIDA = 'CX' WHERE SEQUENCIAL_PRODUTO = 1");
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoParvel, true);
    EXPECT_EQ(Em(1, 25, 8), "CONTRAFILE BOVINO RESFRIADO");  // no quantity after it
    EXPECT_EQ(Em(1, 25, 44), "CX");
    EXPECT_EQ(Em(1, 25, 45), "       3,000");  // the three boxes, not the 2 kg
}

TEST_F(Parvel, TwentyTwoRowsFillTwoPagesAndTheMarksCountThePagesPrinted) {
    // 21 products and a 7 % discount worth 7,00: the 22nd row ends page 2,
    // whose totals boxes are free: no page of the carried total alone. One
    // product more puts the discount on a third page, counted in every mark.
    for (const int produtos : {21, 22}) {
        SCOPED_TRACE(produtos);
        Limpa();
        Cria({.id = 1, .notaEntrada = 7001, .itens = DeQuilo(produtos), .descontos = {{"SF", 7, 7}}, .pedido = true});
        Chaves({1});
        Roda(ImpressaoNotaDevolucaoParvel, true);
        const bool duas = produtos == 21;
        ASSERT_EQ(Paginas(), duas ? 2 : 3);
        const int ultima = duas ? 2 : 3, desconto = duas ? 36 : 26;
        EXPECT_EQ(Em(1, 65, 13), duas ? "Folha 01 / 02 - Continua..." : "Folha 01 / 03 - Continua...");
        EXPECT_EQ(Em(ultima, desconto, 8), "DESCONTO DE 7.00% (Art. 84 do anexo I do RICMS)");
        EXPECT_EQ(Em(ultima, desconto, 65), "      7,00");
        EXPECT_EQ(Em(ultima, 65, 13), duas ? "Folha 02 / 02" : "Folha 03 / 03");
        if (duas) {
            EXPECT_EQ(Linha(2, 37).find("A TRANSPORTAR"), std::string::npos);
            EXPECT_EQ(Em(2, 47, 70), "    420,00");
        } else {
            EXPECT_EQ(Em(2, 37, 66), "   440,00");
            EXPECT_EQ(Em(2, 65, 13), "Folha 02 / 03 - Continua...");
            EXPECT_EQ(Em(3, 25, 65), "    440,00");  // brought forward
        }
    }

    // Products beyond the ICMS base: the tax groups' observations after the invoices.
    Limpa();
    Cria({.id = 2, .notaEntrada = 7002, .itens = {{3, 1, 4, 10}}, .pedido = true});
    Exec("UPDATE KORVA_MAT.TRIBUTACAO_ENTRADA SET BASE_CALCULO = 10 WHERE CODIGO_TIPO_TRIBUTACAO = 1");
    Chaves({2});
    Roda(ImpressaoNotaDevolucaoParvel, true);
    std::string pe;
    for (int l = 61; l <= 64; ++l) pe += Linha(1, l) + "\n";
    EXPECT_NE(pe.find(" ICMS DIFERIDO CONFORME RICMS\n"), std::string::npos) << pe;
    EXPECT_NE(pe.find(" PRODUTO SEM CODIGO SEGUNDA LINHA\n"), std::string::npos) << pe;
}

TEST_F(Parvel, SuframaAndForeignRecipients) {
    Exec("UPDATE KORVA_FIN.CLIENTE SET SUFRAMA = '200123456', DATA_VALIDADE_SUFRAMA = DATE '2026-12-31', TIPO_PESSOA = 'E'");
    Cria({.id = 1, .notaEntrada = 7001, .itens = DeQuilo(1), .pedido = true});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoParvel, true);
    EXPECT_EQ(Em(1, 14, 53), "00.000.000/0000-00");
    EXPECT_EQ(Em(1, 18, 53), "ISENTO");
    EXPECT_EQ(Em(1, 25, 76), "");  // no ICMS rate for a SUFRAMA customer
    EXPECT_EQ(Em(1, 26, 8), "Cod. Suframa: 200123456");
    EXPECT_EQ(Em(1, 26, 65), "");
    EXPECT_EQ(Em(1, 56, 56), "     25,50");  // the gross weight, a foreign recipient's only

    // Sarvik, 16 rows: 15 on the first page, the rest brought forward.
    Limpa();
    Exec("UPDATE KORVA_FIN.CLIENTE SET SUFRAMA = NULL, TIPO_PESSOA = 'J'");
    Cria({.id = 2, .notaEntrada = 7002, .itens = DeQuilo(16), .notasDevolvidas = 7, .pedido = true});
    Chaves({2});
    Roda(ImpressaoNotaDevolucaoSarvik, false);
    ASSERT_EQ(Paginas(), 2);
    EXPECT_TRUE(Rd()->OpcoesPreview.Preview);
    EXPECT_EQ(Job().Linhas, 96);
    EXPECT_EQ(Em(1, 32, 1), "  101");
    EXPECT_EQ(Em(1, 46, 1), "  101");
    EXPECT_EQ(Em(1, 47, 8), "A TRANSPORTAR" + Pontos);
    EXPECT_EQ(Em(1, 89, 153), "01 / 02");
    EXPECT_EQ(Em(1, 90, 151), "007002");
    EXPECT_EQ(Em(1, 60, 3), "**********");
    EXPECT_EQ(Em(2, 32, 8), "DE TRANSPORTE" + Pontos);
    EXPECT_EQ(Em(2, 33, 1), "  101");
    EXPECT_EQ(Em(2, 15, 110), "12.345.678/0001-95");
    EXPECT_EQ(Em(2, 56, 2), "NOTA FISCAL Nro. 90026 EMITIDA EM: 26/02/2026");  // six
    EXPECT_EQ(Linha(2, 57).find("90027"), std::string::npos);
    EXPECT_EQ(Em(2, 89, 153), "02 / 02");
    ComparaGolden(Job(), 1, "sarvik.txt");
}

TEST_F(Parvel, TebrinHoldsTwentyLinesAndElevenInvoices) {
    const std::string obs = std::string(133, 't') + std::string(133, 'u') + "fim";
    Cria({.id = 1, .notaEntrada = 7101, .observacoesNota = obs, .itens = DeQuilo(16), .notasDevolvidas = 12,
          .descontoPromocional = 12.5});
    Chaves({1});
    Roda(ImpressaoNotaDevolucaoTebrin, false);
    ASSERT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 1, 127), "007101");
    EXPECT_EQ(Em(1, 26, 11), "    101");
    EXPECT_EQ(Em(1, 42, 20), "DESCONTO PROMOCIONAL.....:  5.00%");
    EXPECT_EQ(Em(1, 42, 133), "     12,50");
    EXPECT_EQ(Linha(1, 43), "");
    EXPECT_EQ(Em(1, 44, 22), std::string(133, 't'));
    EXPECT_EQ(Em(1, 46, 22), "fim");
    EXPECT_EQ(Em(1, 61, 23), "10,00");
    EXPECT_EQ(Em(1, 74, 12), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Em(1, 85, 12), "NOTA FISCAL Nro. 90021 EMITIDA EM: 03/03/2026");  // the eleventh
    EXPECT_EQ(Em(1, 70, 120), "   25,500");
    EXPECT_EQ(Situacao(1), "I");
    ComparaGolden(Job(), 1, "tebrin.txt");

    // 18 rows and three pieces refuse the run; nothing prints.
    Limpa();
    Cria({.id = 2, .notaEntrada = 7102, .observacoesNota = obs, .itens = DeQuilo(18)});
    Chaves({2});
    EXPECT_THROW(Roda(ImpressaoNotaDevolucaoTebrin, false), rtl::EAbort);
    EXPECT_TRUE(erp.Ui().Shown("A nota possui mais itens que o permitido!"));
    EXPECT_FALSE(Rd()->Aberto());
    EXPECT_EQ(Situacao(2), "A");
}

}  // namespace
}  // namespace devolucoes_test
