// The Lomevo and Brastel return layouts: pages of 18 and 15 rows, Lomevo's
// ICMS-group observation lines and last six digits, Brastel's number drawn
// before the page, its lots, reference text, rural properties and
// packaging declaration.
#include <gtest/gtest.h>

#include "Devolucoes.h"
#include "db/Database.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Brastel.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Lomevo.h"
#include "rtl/Exception.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

namespace devolucoes_test {
namespace {

using U_Impressao_Nota_Devolucao_Brastel::ImpressaoNotaDevolucaoBrastel;
using U_Impressao_Nota_Devolucao_Lomevo::ImpressaoNotaDevolucaoLomevo;

std::vector<Item> Caixas(int n) {
    std::vector<Item> v;
    for (int i = 0; i < n; ++i) v.push_back({2, 1, 3, 10});
    return v;
}

class LomevoBrastel : public Devolucoes {
protected:
    void SetUp() override {
        Devolucoes::SetUp();
        // The materials, families and lines of the products (the ERP's).
        erp.Script(R"(
INSERT INTO KORVA_MAT.GRUPO (CODIGO_GRUPO, DESCRICAO) VALUES (1, 'CARNES');
INSERT INTO KORVA_MAT.FAMILIA (CODIGO_FAMILIA, CODIGO_GRUPO, DESCRICAO) VALUES (1, 1, 'BOVINOS');
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, CODIGO_FAMILIA) VALUES ('M1', 'KG', 'CONTRAFILE', 1);
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, CODIGO_FAMILIA) VALUES ('M2', 'CX', 'HAMBURGUER', 1);
INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, NOME, CODIGO_FAMILIA) VALUES ('M3', 'KG', 'FIGADO', 1);
INSERT INTO KORVA_VEN.LINHA (SEQUENCIAL_LINHA, DESCRICAO) VALUES (1, 'LINHA PREMIUM');
UPDATE KORVA_VEN.PRODUTO SET CODIGO_MATERIAL = 'M' || SEQUENCIAL_PRODUTO, QUANTIDADE_CAIXA = 1, SEQUENCIAL_LINHA = 1;
UPDATE KORVA_VEN.PRODUTO SET OBSERVACAO = 'MANTER REFRIGERADO' WHERE SEQUENCIAL_PRODUTO = 1;
INSERT INTO KORVA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE, CEP, UF, INSCRICAO_ESTADUAL)
  VALUES (11, 'FAZENDA BOA VISTA', 'ROD. SP 310 KM 40', 'ARARAQUARA', '14800000', 'SP', '181000111');
INSERT INTO KORVA_AGR.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, NOME, ENDERECO, CIDADE, CEP, UF, INSCRICAO_ESTADUAL)
  VALUES (12, 'SITIO TRES IRMAOS', NULL, 'BARRETOS', '14780000', 'SP', '181000222');
)");
        erp.Ui().OnModal("TRDprintSetup", [this](vcl::TCustomForm& f) { f.SetModalResult(setup_ ? vcl::mrOk : vcl::mrCancel); });
    }
    void Brastel() { ImpressaoNotaDevolucaoBrastel(Tela(), Rd()); }
    rtl::Variant Valor(const std::string& sql) { return Scalar(sql); }
    std::string Situacao(int id) {
        return Scalar("SELECT SITUACAO FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = " + std::to_string(id))
            .AsString();
    }
    bool setup_ = true;
};

TEST_F(LomevoBrastel, LomevoPagesOf18RowsAndItsObservationLines) {
    // 40 items: pages of 18, 17 and 5 item lines.
    Cria({.id = 1, .notaEntrada = 1234567, .observacao = std::string(80, 'a') + std::string(10, 'b'),
          .itens = Caixas(40)});
    Cria({.id = 2, .notaEntrada = 7002, .situacaoNota = "C", .itens = {{1, 1, 2, 10}, {3, 1, 4, 10}, {2, 1, 1, 10}}});
    Chaves({2, 1});
    Roda(ImpressaoNotaDevolucaoLomevo, false);
    ASSERT_EQ(Paginas(), 4);
    EXPECT_EQ(Rd()->FonteTamanhoPadrao, rdprint::S12cpp);
    EXPECT_FALSE(Rd()->OpcoesPreview.Preview);
    // Ordered by the inbound invoice's number: 7002 first.
    EXPECT_EQ(Em(1, 3, 124), "7002");
    EXPECT_EQ(Em(1, 10, 2), "MERCADO CENTRAL LTDA");
    EXPECT_EQ(Em(1, 21, 1), "     101");
    // A weighed item: its weight in the quantity box, times its price.
    EXPECT_EQ(Em(1, 21, 84), "     2,000");
    EXPECT_EQ(Em(1, 21, 115), "      20,00");
    EXPECT_EQ(Em(1, 22, 84), "     1,000");  // a box: its quantity
    EXPECT_EQ(Em(1, 22, 115), "      10,00");
    EXPECT_EQ(Em(1, 21, 132), "  12%");
    EXPECT_EQ(Em(1, 22, 1), "     102");
    EXPECT_EQ(Em(1, 23, 1), "     103");
    EXPECT_EQ(Em(1, 24, 15), "ICMS DIFERIDO CONFORME RICMS");  // a line of its own
    EXPECT_EQ(Em(1, 51, 4), "2");  // the returned invoice's volumes
    // The seven-digit number prints as its last six.
    EXPECT_EQ(Em(2, 3, 124), "234567");
    EXPECT_EQ(Em(2, 38, 1), "     102");
    EXPECT_EQ(Em(2, 39, 28), "A TRANSPORTAR....    180,00");
    EXPECT_EQ(Em(2, 42, 14), "******");
    EXPECT_EQ(Em(2, 63, 124), "234567");
    EXPECT_EQ(Em(3, 12, 104), "13010-000");       // the continued page's postal code
    EXPECT_EQ(Em(3, 14, 126), "08:30:00");        // and the entry's hour
    EXPECT_EQ(Em(3, 21, 10), "DE TRANSPORTE .....  180,00");
    EXPECT_EQ(Em(3, 38, 1), "     102");
    EXPECT_EQ(Em(3, 39, 28), "A TRANSPORTAR....    350,00");
    EXPECT_EQ(Em(4, 21, 10), "DE TRANSPORTE .....  350,00");
    EXPECT_EQ(Em(4, 26, 1), "     102");
    EXPECT_EQ(Linha(4, 27), "");
    EXPECT_EQ(Em(4, 36, 30), std::string(80, 'a'));
    EXPECT_EQ(Em(4, 37, 30), std::string(10, 'b'));
    EXPECT_EQ(Em(4, 42, 14), "");  // the last page's real totals
    EXPECT_EQ(Em(4, 53, 23), "ENTRADA DEVOLUCAO REFERENTE A:");
    EXPECT_EQ(Em(4, 62, 124), "234567");
    // Marked printed at once; neither its number nor the sequence is written;
    // a cancelled inbound invoice stays as it is.
    EXPECT_EQ(Situacao(1), "I");
    EXPECT_TRUE(Valor("SELECT NUMERO_NOTA_ENTRADA FROM KORVA_VEN.DEVOLUCAO_CLIENTE WHERE ID_DEVOLUCAO_CLIENTE = 1").IsNull());
    EXPECT_DOUBLE_EQ(Valor("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 100);
    EXPECT_EQ(Situacao(2), "A");
    ComparaGolden(Job(), 2, "lomevo.txt");

    // 17 items: one page, no carried total.
    Limpa();
    Cria({.id = 3, .itens = Caixas(17)});
    Chaves({3});
    Roda(ImpressaoNotaDevolucaoLomevo, false);
    EXPECT_EQ(Paginas(), 1);
    EXPECT_EQ(Em(1, 37, 1), "     102");
    EXPECT_EQ(Em(1, 38, 28), "");
}

// Lomevo's mark is a plain statement of the caller's transaction: inside
// one it goes with that transaction's rollback, outside one it stands.
TEST_F(LomevoBrastel, LomevoMarksWithinTheCallersTransaction) {
    Cria({.id = 1, .notaEntrada = 7001, .itens = Caixas(1)});
    Chaves({1});
    erp.Database().StartTransaction();
    Roda(ImpressaoNotaDevolucaoLomevo, false);
    EXPECT_TRUE(erp.Engine().InTransaction());
    EXPECT_EQ(Situacao(1), "I");
    erp.Database().Rollback();
    EXPECT_EQ(Situacao(1), "A");

    Roda(ImpressaoNotaDevolucaoLomevo, false);
    EXPECT_FALSE(erp.Engine().InTransaction());
    EXPECT_EQ(Situacao(1), "I");
}

TEST_F(LomevoBrastel, BrastelDrawsTheNumberBeforeThePageAndDocumentsTheLots) {
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 999999");
    // A next number ending in six zeros is skipped.
    Cria({.id = 1, .notaEntrada = 6001, .observacao = "Retorno da fazenda.",
          .itens = {{1, 1, 2, 10, {"L1", "L2"}}, {3, 2, 4, 10}}, .notasDevolvidas = 5, .propriedadeAgr = 11});
    // Takes no form number; from another property.
    Cria({.id = 2, .notaEntrada = 6002, .itens = {{2, 1, 1, 10, {"L9"}}}, .tipoNota = "T", .propriedadeAgr = 12});
    Chaves({1, 2});
    Brastel();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 61, 5), "1000001");
    EXPECT_EQ(Em(1, 12, 2), "FAZENDA BOA VISTA-ROD. SP 310 KM 40");
    EXPECT_EQ(Em(1, 12, 73), "14800000");
    EXPECT_EQ(Em(1, 14, 64), "181000111");
    EXPECT_EQ(Em(1, 22, 2), "101");
    EXPECT_EQ(Em(1, 22, 8), "CONTRAFILE BOVINO RESFRIA/LINHA PREMIUM");  // 25 of the description, "/", the line
    rdprint::TFonte estilo;
    EXPECT_EQ(Em(1, 23, 8, &estilo), "MANTER REFRIGERADO     Lotes: L1/L2");
    EXPECT_TRUE(estilo.Contains(rdprint::comp17));
    EXPECT_EQ(Em(1, 24, 2), "103");
    // The ICMS-group observation, one line below the counter, then the
    // reference text to five invoices in two pieces.
    EXPECT_EQ(Em(1, 26, 2), "ICMS DIFERIDO CONFORME RICMS");
    EXPECT_EQ(Em(1, 27, 2), "DEVOLUCAO REFERENTE NF(s): 90011/90012/90013/90014/9001");
    EXPECT_EQ(Em(1, 28, 2), "5");
    EXPECT_EQ(Em(1, 36, 2), "Retorno da fazenda.");
    EXPECT_EQ(Em(1, 51, 10), "10");  // five invoices of two volumes
    EXPECT_EQ(Linha(1, 53).substr(1, 20), "Declaramos que o(s) ");
    EXPECT_EQ(Linha(1, 54).substr(0, 2), " d");  // each further piece after a blank
    // The second prints its inbound invoice's number and its own property.
    EXPECT_EQ(Em(2, 61, 5), "006002");
    EXPECT_EQ(Em(2, 12, 2), "SITIO TRES IRMAOS-0");
    auto linhas = Rows("SELECT SITUACAO, NUMERO_NOTA_ENTRADA FROM KORVA_VEN.DEVOLUCAO_CLIENTE ORDER BY ID_DEVOLUCAO_CLIENTE");
    EXPECT_EQ(linhas[0][0].AsString(), "I");
    EXPECT_DOUBLE_EQ(linhas[0][1].AsFloat(), 1000001);
    EXPECT_EQ(linhas[1][0].AsString(), "I");
    EXPECT_TRUE(linhas[1][1].IsNull());
    EXPECT_DOUBLE_EQ(Valor("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 1000001);
    auto lotes = Rows("SELECT NUMERO_LOTE, DOCUMENTO FROM KORVA_VEN.CONTA_CORRENTE_PRODUTO ORDER BY NUMERO_LOTE");
    ASSERT_EQ(lotes.size(), 3u);
    EXPECT_EQ(lotes[0][1].AsString(), "1000001");
    EXPECT_EQ(lotes[1][1].AsString(), "1000001");
    EXPECT_EQ(lotes[2][1].AsString(), "6002");
    ComparaGolden(Job(), 1, "brastel.txt");
}

TEST_F(LomevoBrastel, BrastelContinuesAfter15RowsAndStopsOnACancelledSetUpOrAFailedNumber) {
    Cria({.id = 1, .itens = Caixas(16)});
    Chaves({1});
    Brastel();
    ASSERT_EQ(Paginas(), 2);
    EXPECT_EQ(Em(1, 36, 2), "102");  // row 15 at line 36
    EXPECT_EQ(Em(1, 37, 28), "A TRANSPORTAR....    150,00");
    EXPECT_EQ(Em(1, 42, 8), "******");
    EXPECT_EQ(Em(1, 63, 5), "101");
    EXPECT_EQ(Em(2, 22, 1), "DE TRANSPORTE .....  150,00");
    EXPECT_EQ(Em(2, 23, 2), "102");
    EXPECT_EQ(Em(2, 61, 5), "000101");
    // The plant's fixed texts, those of its outbound form, with no setting
    // of its own: the registration on the continued page, the packaging
    // address closing the declaration.
    EXPECT_EQ(Em(1, 40, 78), "MAPA SP-00471-2 AGR");
    EXPECT_TRUE(Linha(2, 58).starts_with(" ANEL VIARIO KM 7, DIST. INDUSTRIAL, RIBEIRAO PRETO/SP, FONE")) << Linha(2, 58);
    EXPECT_EQ(Linha(2, 59), " (16) 3600-1200");
    {
        const AjustesDaPlanta ajustes(
            "[Brastel]\r\nRegistroMinisterio=SIF 9999\r\nEnderecoEmbalagem=RUA A, 10\r\nTelefoneEmbalagem=(11) 5555-0000\r\n");
        Limpa();
        Cria({.id = 3, .itens = Caixas(16)});
        Chaves({3});
        Brastel();
        EXPECT_EQ(Em(1, 40, 78), "SIF 9999");
        EXPECT_TRUE(Linha(2, 57).starts_with("  DEVOLUCAO DE EMBALAGEM VAZIA: RUA A, 10 - AGENDAMENTO PELO")) << Linha(2, 57);
        EXPECT_EQ(Linha(2, 58), " FONE (11) 5555-0000");
    }

    // A cancelled set-up: the silent abort before anything.
    Limpa();
    Cria({.id = 2});
    Chaves({2});
    setup_ = false;
    EXPECT_THROW(Brastel(), rtl::EAbort);
    EXPECT_FALSE(Rd()->Aberto());
    EXPECT_EQ(Situacao(2), "A");
    setup_ = true;

    // A number the return cannot hold: rolled back, raised, nothing printed.
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 12345678900");
    EXPECT_THROW(Brastel(), rtl::Exception);
    EXPECT_FALSE(Rd()->Aberto());
    EXPECT_EQ(Situacao(2), "A");
    EXPECT_DOUBLE_EQ(Valor("SELECT SEQUENCIA_NOTA FROM KORVA_MAT.NOTA_SAIDA_SEQUENCIA").AsFloat(), 12345678900);
}

}  // namespace
}  // namespace devolucoes_test
