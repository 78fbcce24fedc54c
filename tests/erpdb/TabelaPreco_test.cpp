// KORVA_VEN.PKG_TABELA_PRECO's stand-ins as the order items read them: the
// price row of a product in a table, with the release, agreement, promotion,
// campaign and base table that apply to the sale, and the table unit price.
#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "rtl/DateTime.h"
#include "support/ErpFixture.h"

namespace {

// Seeds a small price catalogue, asks the table function for the row of one sale and compares its
// columns with prices worked out by hand. A test describes the sale as a Venda, whose defaults fit
// the seeded table, customer, agent and condition; Linha binds it to this query and returns the
// row as a map. Tests that need other data change the seeded rows by SQL before asking again, so
// the order of statements inside a test matters. The last two tests go round the query: one joins
// the function to order items, the other calls the scalar unit price.
const char* const kPpl =
    "SELECT PPL.* "
    "  FROM TABLE(KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:SEQ_TABELA_PRECO, :SEQ_PRODUTO, :CODIGO_EMPRESA, "
    ":CODIGO_CLIENTE, :SEQ_CONDICAO_PAGAMENTO, :DATA, :SEQUENCIAL_LINHA, :SEQUENCIAL_REGIAO_VENDA, "
    ":CODIGO_REPRESENTANTE, :SEQ_ESPECIE_COBRANCA, :ID_SECAO_COMERCIAL, :PESO, :QUANTIDADE_PREVISTA, "
    ":SEQUENCIAL_ITEM_PEDIDO, :ID_CAMPANHA_FIFO)) PPL";

// The sale a price row is asked for: table 5, customer 7, agent 3, condition
// 2, on the fixture's day.
struct Venda {
    // The cases fill these with designated initializers, which C++ accepts only in declaration
    // order, so reordering the fields breaks them. With peso and quantidade at 0 the minimum of
    // release 1 is not reached, and item and campanha at 0 match neither release 2 nor campaign 4.
    double tabela = 5, produto = 70, cliente = 7, condicao = 2, representante = 3, peso = 0, quantidade = 0,
           item = 0, campanha = 0;
    // The expectations need this day to be 2 March 2026: release 1 holds on that day alone, and
    // campaign 4 ends on it.
    rtl::TDateTime data = testsupport::FixedNow();
};

// GoogleTest runs SetUp before each test, so the seed below is the common starting point, and
// Linha is the one place that knows the parameters of the query.
class TabelaPreco : public testsupport::ErpTest {
protected:
    void SetUp() override {
        // Product 70 has floors, a maximum, a promotion and a base price of its own; 71 costs 12
        // under any condition and 11.5 under condition 2; 72 is barred from sale. Release 1 asks
        // for a minimum of 100, while release 2 belongs to item 44 and asks for none. Customer 7
        // has 10% off under any condition, customer 8 has 3% under condition 2 only. Several tests
        // compute from these numbers, so changing one moves expectations elsewhere.
        erp.Script(R"(
            INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, SEQUENCIAL_TABELA_BASE)
                VALUES (5, 'T-05', 9);
            INSERT INTO KORVA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA) VALUES (9, 'BASE-09');
            INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, PRECO_MINIMO,
                PRECO_MINIMO_TABELA, PRECO_MAXIMO, PRECO_PROMOCAO, DATA_INICIO_PROMOCAO, DATA_FIM_PROMOCAO)
                VALUES (5, 70, 25, 22.5, 23, 30, 21, DATE '2026-03-01', DATE '2026-03-05');
            INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (5, 71, 12);
            INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO, VENDA_LIBERADA)
                VALUES (5, 72, 8, 0);
            INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO,
                SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (5, 71, 11.5, 2);
            INSERT INTO KORVA_VEN.ITEM_PRECO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO) VALUES (9, 70, 24);
            INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE,
                CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO,
                PESO_MINIMO_LIBERACAO) VALUES (1, 1, 7, 3, 5, 70, 20.5, DATE '2026-03-02', 100);
            INSERT INTO KORVA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_EMPRESA, CODIGO_CLIENTE,
                CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_PRODUTO, PRECO_LIBERADO, DATA_VENCIMENTO,
                DATA_VENCIMENTO_FINAL, SEQUENCIAL_ITEM_PEDIDO)
                VALUES (2, 1, 7, 3, 5, 70, 19.9, DATE '2026-03-01', DATE '2026-03-10', 44);
            INSERT INTO KORVA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, DESCONTO_INSTRUCAO)
                VALUES (1, 7, 10);
            INSERT INTO KORVA_VEN.CONDICAO_DESCONTO (ID_CONDICAO_DESCONTO, CODIGO_CLIENTE, SEQUENCIAL_CONDICAO_PAGAMENTO,
                DESCONTO_INSTRUCAO) VALUES (2, 8, 2, 3);
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO (ID_CAMPANHA_FIFO, CODIGO_EMPRESA, DESCRICAO, DATA_VIGENCIA_INICIAL,
                DATA_VIGENCIA_FINAL) VALUES (4, 1, 'Queima de estoque', DATE '2026-02-20', DATE '2026-03-02');
            INSERT INTO KORVA_VEN.CAMPANHA_FIFO_ITEM (ID_CAMPANHA_FIFO, SEQUENCIAL_PRODUTO, PRECO_FIFO)
                VALUES (4, 70, 18.75);
        )");
    }

    // The one price row of the sale by column name; empty without a row.
    std::map<std::string, rtl::Variant> Linha(const Venda& v) {
        // The names must match the fifteen placeholders of kPpl. The company is fixed at 1, the
        // one the seeded releases and campaign belong to, and the parameters fixed at 0 concern
        // columns the seed leaves unset.
        oraemu::Params p{{"SEQ_TABELA_PRECO", v.tabela, false},     {"SEQ_PRODUTO", v.produto, false},
                         {"CODIGO_EMPRESA", 1.0, false},            {"CODIGO_CLIENTE", v.cliente, false},
                         {"SEQ_CONDICAO_PAGAMENTO", v.condicao, false}, {"DATA", rtl::Variant(v.data), false},
                         {"SEQUENCIAL_LINHA", 0.0, false},          {"SEQUENCIAL_REGIAO_VENDA", 0.0, false},
                         {"CODIGO_REPRESENTANTE", v.representante, false}, {"SEQ_ESPECIE_COBRANCA", 0.0, false},
                         {"ID_SECAO_COMERCIAL", 0.0, false},        {"PESO", v.peso, false},
                         {"QUANTIDADE_PREVISTA", v.quantidade, false}, {"SEQUENCIAL_ITEM_PEDIDO", v.item, false},
                         {"ID_CAMPANHA_FIFO", v.campanha, false}};
        oraemu::ExecResult r = erp.Engine().Execute(kPpl, p);
        std::map<std::string, rtl::Variant> linha;
        // Two seeded rows fit product 71 under condition 2, so this catches a function that
        // returns both instead of choosing one. It is an EXPECT because the ASSERT macros return
        // void and cannot be used in a function that returns a map.
        EXPECT_LE(r.Rows.size(), 1u);
        if (r.Rows.empty()) return linha;
        // Tests read the map with operator[], which adds a default Variant for an unknown name, so
        // they must spell the columns exactly as the function returns them.
        for (size_t i = 0; i < r.Columns.size(); ++i) linha[r.Columns[i].Name] = r.Rows[0][i];
        return linha;
    }
};

// The default sale is checked first, then the product, the condition and the base table are
// varied. The UPDATE stands last because it cuts the link to table 9 that the earlier checks need.
TEST_F(TabelaPreco, PriceRowOfTheItemInTheTable) {
    auto l = Linha({});
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(l["VENDA_LIBERADA"].AsInteger(), 1);
    EXPECT_DOUBLE_EQ(l["PRECO_TABELA"].AsFloat(), 25);
    // The two floors are separate columns of the item: 23 is stored in PRECO_MINIMO_TABELA and
    // 22.5 in PRECO_MINIMO.
    EXPECT_DOUBLE_EQ(l["PRECO_MINIMO_TABELA"].AsFloat(), 23);
    EXPECT_DOUBLE_EQ(l["PRECO_MINIMO"].AsFloat(), 22.5);
    EXPECT_DOUBLE_EQ(l["PRECO_MAXIMO"].AsFloat(), 30);
    // The promotion runs from 1 to 5 March, so the fixture's day falls inside it.
    EXPECT_DOUBLE_EQ(l["PRECO_PROMOCAO"].AsFloat(), 21);
    EXPECT_DOUBLE_EQ(l["PRECO_ACORDO"].AsFloat(), 22.5);  // 10% off the table price for customer 7
    EXPECT_DOUBLE_EQ(l["PRECO_LIBERADO"].AsFloat(), 0);   // the release starts at 100 kg
    // Campaign 4 covers this product and day, but its price applies only when the sale names the
    // campaign.
    EXPECT_DOUBLE_EQ(l["PRECO_FIFO"].AsFloat(), 0);
    // Table 5 names table 9 as its base, and the price of 24 further down is table 9's own row for
    // product 70.
    EXPECT_EQ(l["TABELA_PRECO_BASE"].AsInteger(), 9);
    EXPECT_EQ(l["NUMERO_TABELA_BASE"].AsString(), "BASE-09");
    EXPECT_EQ(l["SEQUENCIAL_PRODUTO_BASE"].AsInteger(), 70);
    EXPECT_DOUBLE_EQ(l["PRECO_BASE"].AsFloat(), 24);

    // A product the table does not hold has no row; one barred from sale has.
    EXPECT_TRUE(Linha({.produto = 99}).empty());
    EXPECT_EQ(Linha({.produto = 72})["VENDA_LIBERADA"].AsInteger(), 0);
    // Without own floors the floors are the price; the base table lacks it.
    auto sem = Linha({.produto = 71, .condicao = 8});
    // Condition 8 has no price row for product 71, so the row for any condition is taken, and its
    // price of 12 stands in for both floors.
    EXPECT_DOUBLE_EQ(sem["PRECO_MINIMO"].AsFloat(), 12);
    EXPECT_DOUBLE_EQ(sem["PRECO_MINIMO_TABELA"].AsFloat(), 12);
    EXPECT_DOUBLE_EQ(sem["PRECO_MAXIMO"].AsFloat(), 0);
    // Table 9 holds product 70 only, so the base product is null while the base price reads as 0.
    EXPECT_TRUE(sem["SEQUENCIAL_PRODUTO_BASE"].IsNull());
    EXPECT_DOUBLE_EQ(sem["PRECO_BASE"].AsFloat(), 0);
    // The condition's own price comes before the one for any condition.
    EXPECT_DOUBLE_EQ(Linha({.produto = 71})["PRECO_TABELA"].AsFloat(), 11.5);
    // A table without base table reports 0 and no base columns.
    Exec("UPDATE KORVA_VEN.TABELA_PRECO SET SEQUENCIAL_TABELA_BASE = NULL WHERE SEQUENCIAL_TABELA_PRECO = 5");
    auto semBase = Linha({});
    EXPECT_EQ(semBase["TABELA_PRECO_BASE"].AsInteger(), 0);
    EXPECT_TRUE(semBase["NUMERO_TABELA_BASE"].IsNull());
    EXPECT_TRUE(semBase["SEQUENCIAL_PRODUTO_BASE"].IsNull());
}

// Each case changes a few facts of the default sale and checks one price column together with the
// negotiated minimum. An expected 0 means that the seed holds such a price but this sale does not
// qualify for it.
TEST_F(TabelaPreco, ReleasedAgreedPromotionalAndCampaignPricesApplyOnlyToTheirSale) {
    // The days sit around the seeded periods: the 1st is before release 1 and opens release 2, the
    // 3rd is after release 1 and the campaign, the 6th is the day after the promotion ends, and
    // the 11th is the day after release 2 ends.
    const rtl::TDateTime dia1 = rtl::EncodeDate(2026, 3, 1), dia3 = rtl::EncodeDate(2026, 3, 3),
                         dia6 = rtl::EncodeDate(2026, 3, 6), dia11 = rtl::EncodeDate(2026, 3, 11);
    struct Caso {
        const char* nome;
        Venda venda;
        const char* coluna;
        double esperado;
        // It is 100 only where release 1 supplies the price. Release 2 has no minimum, so its
        // cases expect 0 here even though they find a released price.
        double peso;  // PESO_MINIMO_NEGOCIADO
    } casos[] = {
        {"release reached by the weight", {.peso = 120}, "PRECO_LIBERADO", 20.5, 100},
        {"release reached by the expected quantity", {.quantidade = 100}, "PRECO_LIBERADO", 20.5, 100},
        {"release below its minimum quantity", {.quantidade = 99.9}, "PRECO_LIBERADO", 0, 0},
        // release 1 holds on its one day, release 2 from the 1st to the 10th
        {"release before its day", {.peso = 120, .data = dia1}, "PRECO_LIBERADO", 0, 0},
        {"release after its one day", {.peso = 120, .data = dia3}, "PRECO_LIBERADO", 0, 0},
        {"release on its first day", {.item = 44, .data = dia1}, "PRECO_LIBERADO", 19.9, 0},
        {"release up to its last day", {.item = 44, .data = dia6}, "PRECO_LIBERADO", 19.9, 0},
        {"release after its last day", {.item = 44, .data = dia11}, "PRECO_LIBERADO", 0, 0},
        {"release of another customer", {.cliente = 8, .peso = 120}, "PRECO_LIBERADO", 0, 0},
        {"release of another agent", {.representante = 4, .peso = 120}, "PRECO_LIBERADO", 0, 0},
        {"release tied to the item comes first", {.peso = 120, .item = 44}, "PRECO_LIBERADO", 19.9, 0},
        {"release tied to another item", {.item = 45}, "PRECO_LIBERADO", 0, 0},
        {"agreement of another customer's condition", {.cliente = 8}, "PRECO_ACORDO", 24.25, 0},
        {"agreement of no condition of the sale", {.cliente = 8, .condicao = 3}, "PRECO_ACORDO", 0, 0},
        {"promotion after its end", {.data = dia6}, "PRECO_PROMOCAO", 0, 0},
        {"campaign in force", {.campanha = 4}, "PRECO_FIFO", 18.75, 0},
        {"campaign over", {.campanha = 4, .data = dia3}, "PRECO_FIFO", 0, 0},
        {"campaign without the product", {.produto = 71, .campanha = 4}, "PRECO_FIFO", 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        auto l = Linha(c.venda);
        // A missing row ends the whole test, so the cases after it do not run.
        ASSERT_FALSE(l.empty());
        // For customer 8 the 3% agreement gives 25 * 0.97 = 24.25 under condition 2; under
        // condition 3 no agreement fits and the column is 0.
        EXPECT_DOUBLE_EQ(l[c.coluna].AsFloat(), c.esperado);
        EXPECT_DOUBLE_EQ(l["PESO_MINIMO_NEGOCIADO"].AsFloat(), c.peso);
    }
}

// The table's price formula of the price release: the condition's increase
// and discount limit, the item's own discount and the quantity bands reach
// the table price and both floors alike.
TEST_F(TabelaPreco, PricesOfTheSalesConditionAndQuantity) {
    // Makes table 5 price by quantity and gives product 70 two bands. A quantity of 10, equal to
    // FAIXA1, still takes the first band's 0; 30 takes the second band's -1, and so does a weight
    // of 60, although it is past FAIXA2.
    const char* const porQuantidade =
        "UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 1 WHERE SEQUENCIAL_TABELA_PRECO = 5;"
        "UPDATE KORVA_VEN.ITEM_PRECO SET FAIXA1 = 10, FAIXA2 = 50, VLR_DESCONTO_FAIXA = 0, VLR_DESCONTO_FAIXA2 = -1"
        " WHERE SEQUENCIAL_PRODUTO = 70;";
    struct Caso {
        const char* nome;
        // Run as a script, so every statement ends in a semicolon and two preparations can be
        // joined by plain concatenation.
        std::string preparo;
        Venda venda;
        // Worked out from 25, 23 and 22.5. A 1.5% increase gives 25.375, 23.345 and 22.8375,
        // rounded to two places as 25.38, 23.35 and 22.84. A 4% limit gives 24, 22.08 and 21.6,
        // and precision 1 turns the middle one into 22.1.
        double tabela, minimoTabela, minimo;
    } casos[] = {
        {"increase of the condition, to its precision",
         "INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
         " ACRESCIMO, PRECISAO) VALUES (5, 2, 1.5, 2);",
         {}, 25.38, 23.35, 22.84},
        {"discount limit of the condition",
         "INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
         " LIMITE_DESCONTO, PRECISAO) VALUES (5, 2, 4, 1);",
         {}, 24, 22.1, 21.6},
        {"another condition's increase",
         "INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
         " ACRESCIMO, PRECISAO) VALUES (5, 3, 5, 2);",
         {}, 25, 23, 22.5},
        {"first quantity band", porQuantidade, {.quantidade = 10}, 25, 23, 22.5},
        {"second band by the expected quantity", porQuantidade, {.quantidade = 30}, 24, 22, 21.5},
        {"second band by the weight", porQuantidade, {.peso = 60}, 24, 22, 21.5},
        {"own discount before the band",
         std::string(porQuantidade) + "UPDATE KORVA_VEN.ITEM_PRECO SET PERMITE_DESCONTO = 1, DESCONTO = 10;",
         {.quantidade = 5}, 22.5, 20.7, 20.25},
        {"discount allowed without its percent",
         std::string(porQuantidade) + "UPDATE KORVA_VEN.ITEM_PRECO SET PERMITE_DESCONTO = 1, DESCONTO = NULL;",
         {.quantidade = 5}, 25, 23, 22.5},
        {"own discount left out of a table not by quantity",
         "UPDATE KORVA_VEN.ITEM_PRECO SET PERMITE_DESCONTO = 1, DESCONTO = 10;", {}, 25, 23, 22.5},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        erp.Script(c.preparo);
        auto l = Linha(c.venda);
        ASSERT_FALSE(l.empty());
        // These prices are products and roundings in floating point, so they are compared within a
        // tolerance.
        EXPECT_NEAR(l["PRECO_TABELA"].AsFloat(), c.tabela, 1e-9);
        EXPECT_NEAR(l["PRECO_MINIMO_TABELA"].AsFloat(), c.minimoTabela, 1e-9);
        // The item's own 10% discount also lowers this floor, from 22.5 to 20.25; at a quantity of
        // 5 the first band then adds 0.
        EXPECT_NEAR(l["PRECO_MINIMO"].AsFloat(), c.minimo, 1e-9);
        // Customer 7's 10% comes off the table price after the condition, discount and band have
        // changed it, rounded to four places: 25.38 becomes 22.842.
        EXPECT_NEAR(l["PRECO_ACORDO"].AsFloat(), std::round(c.tabela * 0.9 * 10000) / 10000, 1e-9);
        // Puts the seed back before the next case. Otherwise the second case would add another row
        // for table 5 and condition 2 beside the first, and the bands and discounts would leak
        // into later cases and the check after the loop.
        erp.Script(R"(
            DELETE FROM KORVA_VEN.TABELA_PRECO_CONDICAO;
            UPDATE KORVA_VEN.TABELA_PRECO SET VARIACAO_UNIDADE_VENDIDA = 0;
            UPDATE KORVA_VEN.ITEM_PRECO SET PERMITE_DESCONTO = NULL, DESCONTO = NULL, FAIXA1 = NULL, FAIXA2 = NULL,
                VLR_DESCONTO_FAIXA = NULL, VLR_DESCONTO_FAIXA2 = NULL;
        )");
    }
    // a release below the floor the condition raised is still the floor
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
         " ACRESCIMO, PRECISAO) VALUES (5, 2, 1.5, 2)");
    // The increase lifts the floor from 22.5 to 22.84, yet release 2, tied to item 44 and open on
    // 1 March, brings it down to 19.9.
    EXPECT_DOUBLE_EQ(Linha({.item = 44, .data = rtl::EncodeDate(2026, 3, 1)})["PRECO_MINIMO"].AsFloat(), 19.9);
}

// Here the function takes its product and item from the joined order row instead of from binds, so
// it has to be evaluated for each item.
TEST_F(TabelaPreco, PriceRowJoinsTheOrderItemsItPrices) {
    // Table 5 has a price for product 70 but none for product 99, so only the first item can find
    // a row.
    erp.Script(R"(
        INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE)
            VALUES (1, 1, 70, 10);
        INSERT INTO KORVA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE)
            VALUES (2, 1, 99, 10);
    )");
    // one price row per item the table holds; none for the other
    auto r = erp.Rows("SELECT I.SEQUENCIAL_ITEM_PEDIDO, PPL.PRECO_MINIMO FROM KORVA_VEN.ITEM_PEDIDO I, "
                      "TABLE(KORVA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(5, I.SEQUENCIAL_PRODUTO, 1, 7, 2, SYSDATE, "
                      "0, 0, 3, 0, 0, 0, 0, I.SEQUENCIAL_ITEM_PEDIDO, 0)) PPL ORDER BY 1");
    // Stops the test before r[0] is read when there is no row; two rows would mean that the
    // unpriced item was kept as in an outer join.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0][0].AsInteger(), 1);
    // Item 1 is not the item of release 2, and with weight and quantity at 0 release 1 is not
    // reached, so the item's own floor stands.
    EXPECT_DOUBLE_EQ(r[0][1].AsFloat(), 22.5);
}

TEST_F(TabelaPreco, TableUnitPriceOfTheProduct) {
    const char* sql =
        "SELECT KORVA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(:SEQUENCIAL_TABELA_PRECO, :SEQUENCIAL_PRODUTO, "
        ":SEQUENCIAL_LINHA, :SEQUENCIAL_CONDICAO_PAGAMENTO, :CODIGO_CLIENTE, :SEQUENCIAL_REGIAO_VENDA) V FROM DUAL";
    // Only the product and the condition vary; the table is 5 and the customer is 7 throughout.
    auto valor = [&](double produto, double condicao) {
        return Scalar(sql, {{"SEQUENCIAL_TABELA_PRECO", 5.0, false}, {"SEQUENCIAL_PRODUTO", produto, false},
                            {"SEQUENCIAL_LINHA", 0.0, false}, {"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao, false},
                            {"CODIGO_CLIENTE", 7.0, false}, {"SEQUENCIAL_REGIAO_VENDA", 0.0, false}})
            .AsFloat();
    };
    // The full 25, although customer 7 has a 10% agreement: this function returns the table price
    // before any agreement.
    EXPECT_DOUBLE_EQ(valor(70, 2), 25);
    EXPECT_DOUBLE_EQ(valor(71, 2), 11.5);
    // Condition 3 has no row of its own for product 71, so the price for any condition applies.
    EXPECT_DOUBLE_EQ(valor(71, 3), 12);
    // Where the table function returns no row for an unlisted product, the scalar function returns
    // 0.
    EXPECT_DOUBLE_EQ(valor(99, 2), 0);
    // the condition's increase, as the table sells it
    Exec("INSERT INTO KORVA_VEN.TABELA_PRECO_CONDICAO (SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,"
         " ACRESCIMO, PRECISAO) VALUES (5, 2, 1.5, 2)");
    // The same rounding as in the price row: 25 * 1.015 = 25.375, which becomes 25.38. Condition 3
    // in the next check has no increase and keeps 25.
    EXPECT_DOUBLE_EQ(valor(70, 2), 25.38);
    EXPECT_DOUBLE_EQ(valor(70, 3), 25);
    // Leaving out the last four arguments must raise an Oracle error rather than price the product
    // with assumed values.
    EXPECT_THROW(Scalar("SELECT KORVA_VEN.PKG_TABELA_PRECO.VALOR_UNITARIO_TABELA(5, 70) FROM DUAL"),
                 oraemu::EOracleError);
}

}  // namespace
