// The loading list's note and order counts that close the invoice generation,
// and the nature of operation a note's taxation leaves for the prints.
#include <gtest/gtest.h>

#include "support/ErpFixture.h"

namespace {

class NotaRomaneioRotinas : public testsupport::ErpTest {};

TEST_F(NotaRomaneioRotinas, LiveNotesAndOrdersOfTheList) {
    const char* sql = "SELECT KORVA_VEN.QUANTIDADE_NOTAS_ROMANEIO(7) QUANTIDADE_NOTAS, "
                      "KORVA_VEN.QUANTIDADE_PEDIDOS_ROMANEIO(7) QUANTIDADE_PEDIDO FROM DUAL";
    auto contagem = [&] {
        auto r = Rows(sql).at(0);
        return std::pair{r[0].AsInteger(), r[1].AsInteger()};
    };
    EXPECT_EQ(contagem(), (std::pair<int64_t, int64_t>{0, 0}));
    for (auto [pedido, situacao] : {std::pair{1, "F"}, {2, "A"}, {3, "C"}})
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" +
             std::to_string(pedido) + ", 7, '" + situacao + "')");
    Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (4, 8, 'A')");
    // Generated and printed notes count; cancelled and denied ones do not,
    // nor notes of another list.
    for (auto [nota, romaneio, situacao] : {std::tuple{1, 7, "G"}, {2, 7, "I"}, {3, 7, "C"}, {4, 7, "R"}, {5, 8, "G"}})
        Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (" +
             std::to_string(nota) + ", " + std::to_string(romaneio) + ", '" + situacao + "')");
    EXPECT_EQ(contagem(), (std::pair<int64_t, int64_t>{2, 2}));
}

TEST_F(NotaRomaneioRotinas, NatureOfOperationThatTheTaxationSet) {
    Exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, DESCRICAO) "
         "VALUES (5101, 'S', 'VENDA DE PRODUCAO DO ESTABELECIMENTO')");
    Exec("INSERT INTO KORVA_MAT.ESTADO (UF, CODIGO_REGIAO_UF) VALUES ('PR', '1')");
    Exec("INSERT INTO KORVA_FIN.CLIENTE (CODIGO_CLIENTE, UF) VALUES (9, 'PR')");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, SEQUENCIAL_GRUPO_ICMS) "
         "VALUES (1, 100, 'PICANHA', 60)");
    Exec("INSERT INTO KORVA_VEN.ITEM_GRUPO_ICMS (SEQUENCIAL_CATEGORIA_PEDIDO, SEQUENCIAL_GRUPO_ICMS, DESTINO, "
         "CODIGO_SITUACAO_TRIBUTARIA, CODIGO_NATUREZA_OPERACAO, ALIQUOTA) VALUES (3, 60, 1, '000', 5101, 12)");
    Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "SEQUENCIAL_CATEGORIA_PEDIDO, SITUACAO) VALUES (1, 1, 9, 3, 'G')");
    Exec("INSERT INTO KORVA_VEN.ITEM_SAIDA_PRODUTO (ID_ITEM_SAIDA_PRODUTO, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
         "QUANTIDADE, PESO, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, VALOR_TOTAL) VALUES (1, 1, 1, 10, 200, 30, 'P', 6000)");
    const char* sql = "SELECT KORVA_VEN.CODIGO_NATUREZA(:nota), KORVA_VEN.DESCRICAO_NATUREZA(:nota) FROM DUAL";
    auto natureza = [&](double nota) { return Rows(sql, {{"nota", nota, false}}).at(0); };
    // Not taxed yet, or no such note: nothing.
    EXPECT_TRUE(natureza(1)[0].IsNull());
    EXPECT_TRUE(natureza(99)[1].IsNull());
    Exec("BEGIN korva_ven.pkg_nota_saida.TRIBUTACAO(1); END;");
    EXPECT_EQ(natureza(1)[0].AsString(), "5101");
    EXPECT_EQ(natureza(1)[1].AsString(), "VENDA DE PRODUCAO DO ESTABELECIMENTO");
    // A description written on the note wins over the register's.
    Exec("UPDATE KORVA_MAT.NOTA_SAIDA SET DESCRICAO_NATUREZA_OPERACAO = 'VENDA A ORDEM'");
    EXPECT_EQ(natureza(1)[1].AsString(), "VENDA A ORDEM");
}

}  // namespace
