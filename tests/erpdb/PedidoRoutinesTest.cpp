// KORVA_VEN.PKG_PEDIDO's stand-ins as the order detail calls them: the due
// dates of a payment condition, the reasons an order may not close, and the
// child orders of a delivery-date distribution with their undo.
#include <string>

#include <gtest/gtest.h>

#include "support/ErpFixture.h"

namespace {

class PkgPedido : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO) VALUES (1, 100, 'PICANHA')");
        Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, SITUACAO, "
             "FECHADO, DISTRIBUIR_PEDIDO_FILHO) VALUES (1, 1, 1, 7, 'A', 1, 1)");
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (10, 1, 1, 30, 50, 'P')");
    }
    std::string Motivo() { return Scalar("SELECT KORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(1) FROM DUAL").AsString(); }
};

TEST_F(PkgPedido, DueDatesOfTheConditionFromTheDelivery) {
    for (auto [n, dias] : {std::pair{1, 28}, {2, 35}, {3, 42}})
        Exec("INSERT INTO KORVA_VEN.PARCELA_CONDICAO (CODIGO_CONDICAO_PAGAMENTO, SEQUENCIAL_CONDICAO_PAGAMENTO, "
             "NUMERO_PARCELA, QUANTIDADE_DIAS) VALUES ('28/35/42', 5, " + std::to_string(n) + ", " + std::to_string(dias) + ")");
    EXPECT_EQ(Scalar("SELECT KORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(TO_DATE('10/03/2026 15:30', 'DD/MM/YYYY HH24:MI'), "
                     "5, 1) FROM DUAL")
                  .AsString(),
              "07/04/2026 - 14/04/2026 - 21/04/2026");
    // Without a delivery date the instalments count from today.
    EXPECT_EQ(Scalar("SELECT SUBSTR(KORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(NULL, 5, 1), 1, 10) FROM DUAL").AsString(),
              "30/03/2026");
    EXPECT_TRUE(Scalar("SELECT KORVA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(NULL, 6, 1) FROM DUAL").IsNull());
}

TEST_F(PkgPedido, ReasonsAnOrderMayNotClose) {
    EXPECT_TRUE(Scalar("SELECT KORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(1) FROM DUAL").IsNull());
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 0");
    EXPECT_EQ(Motivo(), "O item do produto 100 está sem quantidade ou preço.");
    Exec("UPDATE KORVA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 50");
    // The latest block record decides.
    Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, MOTIVO, TIPO) "
         "VALUES (1, 7, SYSDATE - 2, 'CHEQUE DEVOLVIDO', 'B')");
    EXPECT_EQ(Motivo(), "Cliente bloqueado: CHEQUE DEVOLVIDO");
    Exec("INSERT INTO KORVA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, CODIGO_CLIENTE, DATA, MOTIVO, TIPO) "
         "VALUES (2, 7, SYSDATE - 1, 'REGULARIZADO', 'D')");
    EXPECT_TRUE(Scalar("SELECT KORVA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(1) FROM DUAL").IsNull());
    Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
    EXPECT_EQ(Motivo(), "O pedido não possui itens.");
}

TEST_F(PkgPedido, ChildOrdersPerDeliveryDateAndTheirUndo) {
    Exec("INSERT INTO KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA (ID_PEDIDO_DISTR_REDE_ENTREGA, SEQUENCIAL_PEDIDO, "
         "DATA_ENTREGA) VALUES (2, 1, TO_DATE('20/03/2026', 'DD/MM/YYYY'))");
    Exec("INSERT INTO KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA (ID_PEDIDO_DISTR_REDE_ENTREGA, SEQUENCIAL_PEDIDO, "
         "DATA_ENTREGA) VALUES (1, 1, TO_DATE('10/03/2026', 'DD/MM/YYYY'))");
    // Column k is the k-th date; the third column got nothing.
    Exec("INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, "
         "CODIGO_CLIENTE_1, QUANTIDADE_1, CODIGO_CLIENTE_2, QUANTIDADE_2) VALUES (1, 10, 7, 12, 7, 18)");
    const char* gera = "BEGIN KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(1); "
                       "KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_FILHO(1); END;";
    // Not approved yet: nothing.
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'E'");
    Exec(gera);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO").AsInteger(), 1);
    Exec("UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'A'");
    Exec(gera);
    auto filhos = Rows("SELECT TO_CHAR(P.DATA_ENTREGA, 'DD/MM'), P.CODIGO_CLIENTE, I.QUANTIDADE, P.FECHADO "
                       "FROM KORVA_VEN.PEDIDO P, KORVA_VEN.ITEM_PEDIDO I WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = 1 "
                       "AND I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO ORDER BY P.DATA_ENTREGA");
    ASSERT_EQ(filhos.size(), 2u);
    EXPECT_EQ(filhos[0][0].AsString(), "10/03");
    EXPECT_EQ(filhos[0][2].AsFloat(), 12);
    EXPECT_EQ(filhos[1][0].AsString(), "20/03");
    EXPECT_EQ(filhos[1][2].AsFloat(), 18);
    EXPECT_EQ(filhos[1][1].AsInteger(), 7);
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 1").AsString(), "C");
    // Generated once.
    Exec(gera);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 1").AsInteger(), 2);
    Exec("BEGIN KORVA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(1); END;");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.PEDIDO").AsInteger(), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA_VEN.ITEM_PEDIDO").AsInteger(), 1);
}

// Items typed on an order take their keys from the items' sequence; the
// child orders of a distribution and an order moved to another company
// draw from it too, so an item typed afterwards saves.
TEST_F(PkgPedido, GeneratedAndMovedOrdersItemsShareTheItemsKeySequence) {
    const auto digita = [&](int pedido) {
        Exec("INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, "
             "QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA) VALUES (KORVA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, " +
             std::to_string(pedido) + ", 1, 30, 50, 'P')");
    };
    Exec("DELETE FROM KORVA_VEN.ITEM_PEDIDO");
    digita(1);
    Exec("INSERT INTO KORVA_VEN.PEDIDO_DISTRIB_REDE_ENTREGA (ID_PEDIDO_DISTR_REDE_ENTREGA, SEQUENCIAL_PEDIDO, "
         "DATA_ENTREGA) VALUES (1, 1, TO_DATE('10/03/2026', 'DD/MM/YYYY'))");
    Exec("INSERT INTO KORVA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, "
         "CODIGO_CLIENTE_1, QUANTIDADE_1) SELECT 1, SEQUENCIAL_ITEM_PEDIDO, 7, 30 FROM KORVA_VEN.ITEM_PEDIDO");
    Exec("BEGIN KORVA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_FILHO(1); END;");
    const int filho = Scalar("SELECT SEQUENCIAL_PEDIDO FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = 1")
                          .AsInteger();
    EXPECT_NO_THROW(digita(filho));
    Exec("BEGIN KORVA_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA(" + std::to_string(filho) + ", 2); END;");
    EXPECT_NO_THROW(digita(filho));
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || COUNT(DISTINCT SEQUENCIAL_ITEM_PEDIDO) FROM KORVA_VEN.ITEM_PEDIDO")
                  .AsString(),
              "6/6");
}

// An item's value as the order list and the item grid ask for it: a price
// per kilo (the product's weight unit, else its sale unit, is KG) counts
// kilograms, any other unit item its units, shipped or not.
TEST_F(PkgPedido, ItemValueCountsKilosOnlyForAPricePerKilo) {
    struct Caso {
        const char* nome;
        int expedido;
        const char* tipo;
        double peso, unitario, expedida, quantidade, pesoMedio;
        const char *unidadePeso, *unidadeMedida;
        double valor;
    };
    const Caso casos[] = {
        {"boxes shipped at a box price", 1, "U", 180, 100, 10, 12, 0, "NULL", "'CX'", 1000},
        {"boxes shipped at a kilo price", 1, "U", 180, 20, 10, 12, 0, "NULL", "'KG'", 3600},
        {"units ordered at a kilo price", 0, "U", 0, 20, 0, 10, 2.5, "'KG'", "'CX'", 500},
        {"units ordered at a box price", 0, "U", 0, 10, 0, 4, 2.5, "'CX'", "'CX'", 40},
        {"kilos shipped", 1, "P", 180.5, 10, 10, 200, 0, "NULL", "'KG'", 1805},
        {"kilos ordered", 0, "P", 0, 25.5, 0, 10, 0, "NULL", "'KG'", 255},
    };
    auto n = [](double v) { return std::to_string(v); };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Scalar("SELECT KORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(" + n(c.expedido) + ", '" +
                                c.tipo + "', " + n(c.peso) + ", " + n(c.unitario) + ", " + n(c.expedida) + ", " +
                                n(c.quantidade) + ", " + n(c.pesoMedio) + ", " + c.unidadePeso + ", " +
                                c.unidadeMedida + ", 1, 1058, NULL, NULL, 2) FROM DUAL")
                             .AsFloat(),
                         c.valor)
            << c.nome;
    // A 5860 company's order in its first foreign currency keeps the
    // table's currency and every decimal, as the item form does; any other
    // index rounds to the places asked for.
    Exec("INSERT INTO KORVA_FIN.INDICE_VALOR (CODIGO_INDICE, DATA, VALOR) VALUES (7, TRUNC(SYSDATE), 7300)");
    const char* item = "SELECT KORVA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(0, 'P', 0, 3.1234, 0, 10.5, 0, NULL, 'KG', 1, "
                       "5860, ";
    EXPECT_NEAR(Scalar(std::string(item) + "7, 7, 2) FROM DUAL").AsFloat(), 32.7957, 1e-9);
    EXPECT_DOUBLE_EQ(Scalar(std::string(item) + "8, 7, 2) FROM DUAL").AsFloat(), 32.80);
}

// The order list's count of items sold below the table with no release
// that covers them: a release covers the days from its date to its last
// day, or its one day without a last day.
TEST_F(PkgPedido, ItemsAwaitingAReleaseOnTheOrdersDay) {
    Exec("INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (5, 1, 60)");
    Exec("INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
         "CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO) "
         "VALUES (1, 1, 7, 3, 5, 1, 50, DATE '2026-03-02')");
    struct Caso {
        const char* emissao;
        const char* ultimo;  // the release's last day
        int aguardando;
    } casos[] = {
        {"2026-03-02", "NULL", 0}, {"2026-03-01", "NULL", 1}, {"2026-03-03", "NULL", 1},
        {"2026-03-06", "DATE '2026-03-10'", 0}, {"2026-03-11", "DATE '2026-03-10'", 1},
    };
    for (const Caso& c : casos) {
        Exec(std::string("UPDATE KORVA_VEN.LIBERACAO_PRECO SET DATA_VENCIMENTO_FINAL = ") + c.ultimo);
        EXPECT_EQ(Scalar(std::string("SELECT KORVA_VEN.PKG_ITEM_PEDIDO.AGUARDANDO_LIBERACAO_PRECO(1, 5, 1, 7, 0, DATE '") +
                         c.emissao + "', 0, 3, 0, 0, 0) FROM DUAL")
                      .AsInteger(),
                  c.aguardando)
            << c.emissao << " " << c.ultimo;
    }
}

}  // namespace
