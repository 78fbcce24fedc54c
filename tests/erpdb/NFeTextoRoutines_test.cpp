// The routines the NF-e text reads its state codes, natures and one-line
// texts through.
#include <gtest/gtest.h>

#include "support/ErpFixture.h"

namespace {

class NFeTextoRotinas : public testsupport::ErpTest {};

TEST_F(NFeTextoRotinas, CodigoUfNaturezasETextoEmUmaLinha) {
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, NOME, CODIGO_IBGE) VALUES ('SP', 'SAO PAULO', '35')");
    EXPECT_EQ(Scalar("SELECT KORVA.CODIGO_UF_IBGE('sp') FROM DUAL").AsString(), "35");
    EXPECT_TRUE(Scalar("SELECT KORVA.CODIGO_UF_IBGE('XX') FROM DUAL").IsNull());

    // Two items of 5101 and one of 5405 on note 1; note 2 has none.
    for (auto [id, natureza] : {std::pair{1, 5405}, {2, 5101}, {3, 5101}})
        Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, "
             "CODIGO_NATUREZA_OPERACAO) VALUES (" + std::to_string(id) + ", 1, " + std::to_string(natureza) + ")");
    EXPECT_EQ(Scalar("SELECT KORVA_VEN.CONCATENA_CFOP_SAIDA(1) FROM DUAL").AsString(), "5101/5405");
    EXPECT_TRUE(Scalar("SELECT KORVA_VEN.CONCATENA_CFOP_SAIDA(2) FROM DUAL").IsNull());

    EXPECT_EQ(Scalar("SELECT KORVA.RETIRA_ESPACOS_ENTER('  linha um' || CHR(13) || CHR(10) || 'dois  ') FROM DUAL")
                  .AsString(),
              "linha umdois");
    EXPECT_TRUE(Scalar("SELECT KORVA.RETIRA_ESPACOS_ENTER(CHR(13) || ' ') FROM DUAL").IsNull());
}

}  // namespace
