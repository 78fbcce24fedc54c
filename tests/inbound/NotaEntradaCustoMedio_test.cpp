// The average unit cost of an inbound item: its own cost net of the credited
// taxes with its share of the invoice's discounts and expenses, and the
// costs of the complement invoices of the same goods.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/ErpFixture.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/taxrules/U_NotaEntradaCustoMedio.h"
#include "rtl/Strings.h"

namespace {

using oraemu::Decimal;

class CustoMedio : public testsupport::ErpTest {
protected:
    using Campos = std::map<std::string, std::string>;
    // A record of the given columns (numbers or quoted texts), in edit.
    static std::unique_ptr<db::TQuery> Registro(const Campos& c) {
        std::string sql = "SELECT ";
        for (const auto& [k, v] : c) sql += v + " " + k + ", ";
        sql += "0 X FROM DUAL";
        auto q = std::make_unique<db::TQuery>(nullptr);
        q->SetDatabaseName("Data_Base");
        q->SQL().Add(sql);
        q->SetCachedUpdates(true);
        q->Open();
        q->Edit();
        return q;
    }
    // An item of 10 units at 1000.00 on an invoice of 1000.00 of supplier 300.
    static Campos Item(Campos mais = {}) {
        Campos c{{"QUANTIDADE_UND", "10"}, {"VALOR_MERCADORIA", "1000"}, {"VALOR_DESCONTO_ITEM", "0"},
                 {"VALOR_FRETE", "0"}, {"IPI", "0"}, {"VALOR_IPI", "0"}, {"CREDITA_IPI", "0"}, {"ICMS", "0"},
                 {"REDUCAO_ICMS", "0"}, {"CREDITA_ICMS", "0"}, {"VALOR_PIS_NFE", "0"}, {"CREDITA_PIS", "0"},
                 {"VALOR_COFINS_NFE", "0"}, {"CREDITA_COFINS", "0"}, {"VALOR_ICMS_ST", "0"},
                 {"VALOR_ICMS_ST_RETIDO", "0"}, {"CREDITA_ICMS_ST", "0"}, {"VALOR_DIFERENCIAL_ALIQUOTA", "0"},
                 {"BASE_DIFERENCIAL_ALIQUOTA", "0"}, {"DIFERENCIAL_ALIQUOTA", "0"}, {"ALIQUOTA_ESTADO_ORIGEM", "0"},
                 {"ALIQUOTA_ICMS_INTERNO", "0"}, {"BASE_CALCULO_ICMS", "0"}, {"FORMA_CALCULO_DIFAL", "'U'"},
                 {"LIBERA_BASE_DIF_ALIQUOTA", "0"}, {"CODIGO_MATERIAL", "7001"},
                 {"CODIGO_SITUACAO_TRIBUTARIA", "'090'"}, {"CODIGO_NATUREZA_OPERACAO", "1102"},
                 {"ID_CLASSIFICACAO_FISCAL", "0"}, {"VALOR_UNITARIO", "0"}, {"VALOR_BASE_CIAP_BEM", "0"},
                 {"VALOR_BASE_DEPRECIACAO_BEM", "0"}, {"CODIGO_EMPRESA", "0"}, {"TOTAL_PRODUTOS_NOTA", "0"},
                 {"DESCONTOS_NOTA", "0"}, {"DESPESAS_ACESSORIAS_NOTA", "0"}, {"FRETE_NOTA", "0"},
                 {"VALOR_ICMS_NFE", "0"}, {"ICMS_DIFERIDO", "0"}};
        for (const auto& [k, v] : mais) c[k] = v;
        return c;
    }
    static Campos Nota(Campos mais = {}) {
        Campos c{{"SEQUENCIAL_NOTA_ENTRADA", "0"}, {"CODIGO_EMPRESA", "1"}, {"SEQUENCIAL_CATEGORIA_ENTRADA", "10"},
                 {"CODIGO_CLIENTE", "NULL"}, {"CODIGO_FORNECEDOR", "300"}, {"TOTAL_PRODUTOS", "1000"},
                 {"DESCONTOS", "0"}, {"DESPESAS_ACESSORIAS", "0"}, {"FRETE", "0"},
                 {"NATUREZA_ESTABELECIMENTO", "0"}, {"ENQUADRAMENTO", "0"}, {"DATA_ENTRADA", "SYSDATE"},
                 {"UF_EMPRESA", "'SP'"}, {"UF_CLIENTE_FORNECEDOR", "'SP'"}};
        for (const auto& [k, v] : mais) c[k] = v;
        return c;
    }
    void SetUp() override {
        erp.Script(
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO) "
            "VALUES (10, 'COMPRA', 0);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO, "
            "CONTROLE_PATRIMONIAL) VALUES (11, 'ATIVO', 0, 1);"
            "INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, DEVOLUCAO) "
            "VALUES (12, 'DEVOLUCAO', 1)");
    }
    static std::string Unitario(db::TQuery& i) { return rtl::FormatFloat("0.0000", i.FieldByName("VALOR_UNITARIO").AsFloat()); }
};

TEST_F(CustoMedio, TruncaDuasCasasCutsTowardsZeroKeepingStoredHundredths) {
    for (auto [v, r] : {std::pair{"0.29", ".29"}, {"0.28999999", ".29"}, {"12.3456", "12.34"}, {"-1.239", "-1.23"},
                        {"7", "7"}}) {
        EXPECT_EQ(U_NotaEntradaCustoMedio::TruncaDuasCasas(*Decimal::Parse(v)).Text(), r) << v;
    }
}

// One invoice, no complements: the item's own cost over its own quantity.
TEST_F(CustoMedio, TheItemsCostNetOfItsCreditsAndItsShareOfTheInvoice) {
    struct Caso {
        const char* nome;
        Campos item, nota;
        const char* unitario;
    };
    const Caso casos[] = {
        {"IPI credited", {{"IPI", "10"}, {"VALOR_IPI", "100"}, {"CREDITA_IPI", "1"}}, {}, "100.0000"},
        {"ICMS 12 credited", {{"ICMS", "12"}, {"CREDITA_ICMS", "1"}}, {}, "88.0000"},
        // a full reduction leaves no base: the credit on the unreduced amount
        {"reduction 100", {{"ICMS", "12"}, {"REDUCAO_ICMS", "100"}, {"CREDITA_ICMS", "1"}}, {}, "88.0000"},
        {"reduction 50", {{"ICMS", "12"}, {"REDUCAO_ICMS", "50"}, {"CREDITA_ICMS", "1"}}, {}, "94.0000"},
        // only the ICMS charged is credited: a deferred part is none
        {"deferred 100", {{"ICMS", "12"}, {"ICMS_DIFERIDO", "100"}, {"CREDITA_ICMS", "1"}}, {}, "100.0000"},
        {"deferred 33.33", {{"ICMS", "12"}, {"ICMS_DIFERIDO", "33.33"}, {"CREDITA_ICMS", "1"}}, {}, "92.0000"},
        // 1000 of 3000: a share of 33.33 %, 9.999 of the 30.00 discount and
        // 29.997 of the 90.00 expenses, each rounded to the cent
        {"shares", {}, {{"TOTAL_PRODUTOS", "3000"}, {"DESCONTOS", "30"}, {"DESPESAS_ACESSORIAS", "90"}}, "102.0000"},
        {"products total 0", {}, {{"TOTAL_PRODUTOS", "0"}, {"DESCONTOS", "30"}, {"DESPESAS_ACESSORIAS", "90"}},
         "100.0000"},
        {"PIS, COFINS, own freight, ST",
         {{"VALOR_PIS_NFE", "16.5"}, {"CREDITA_PIS", "1"}, {"VALOR_COFINS_NFE", "76"}, {"CREDITA_COFINS", "1"},
          {"VALOR_FRETE", "20.005"}, {"VALOR_ICMS_ST", "33.33"}, {"CREDITA_ICMS_ST", "1"}},
         {},
         "96.0840"},
        {"retained ST without ST", {{"VALOR_ICMS_ST_RETIDO", "10"}, {"CREDITA_ICMS_ST", "1"}}, {}, "101.0000"},
        // a fuel's ICMS column is a rate per litre: the credit is the ICMS
        // value the item carries, in every monophasic situation
        {"monophasic 015",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "'015'"}, {"ICMS", "1.122"}, {"VALOR_ICMS_NFE", "96.492"},
          {"CREDITA_ICMS", "1"}},
         {},
         "90.3510"},
        {"monophasic 061 carries none",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "'061'"}, {"ICMS", "0"}, {"VALOR_ICMS_NFE", "0"}, {"CREDITA_ICMS", "1"}},
         {},
         "100.0000"},
        {"monophasic not credited",
         {{"CODIGO_SITUACAO_TRIBUTARIA", "'015'"}, {"ICMS", "1.122"}, {"VALOR_ICMS_NFE", "96.49"}},
         {},
         "100.0000"},
        {"quantity 0 divides as 1", {{"QUANTIDADE_UND", "0"}}, {}, "1000.0000"},
    };
    for (const Caso& c : casos) {
        auto i = Registro(Item(c.item));
        auto n = Registro(Nota(c.nota));
        U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*i, *n);
        EXPECT_EQ(rtl::StringReplace(Unitario(*i), ",", ".", rtl::rfReplaceAll), c.unitario) << c.nome;
        // The item takes the invoice's totals.
        EXPECT_EQ(i->FieldByName("TOTAL_PRODUTOS_NOTA").AsFloat(), n->FieldByName("TOTAL_PRODUTOS").AsFloat());
    }
    // Not in edit: untouched.
    auto i = Registro(Item({{"IPI", "10"}, {"VALOR_IPI", "100"}}));
    i->Post();
    auto n = Registro(Nota());
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*i, *n);
    EXPECT_EQ(i->FieldByName("VALOR_UNITARIO").AsFloat(), 0);
}

// A fixed asset of a category under patrimonial control renews its base
// when the cost changes; a cost of 0 leaves it.
TEST_F(CustoMedio, TheDepreciationBaseFollowsAChangedPositiveCost) {
    auto i = Registro(Item({{"VALOR_BASE_CIAP_BEM", "12.5"}, {"VALOR_BASE_DEPRECIACAO_BEM", "40"}}));
    auto n = Registro(Nota({{"SEQUENCIAL_CATEGORIA_ENTRADA", "11"}}));
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*i, *n);
    EXPECT_DOUBLE_EQ(i->FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(), 87.5);
    // The same cost again keeps the stored base.
    i->FieldByName("VALOR_BASE_DEPRECIACAO_BEM").SetAsFloat(50);
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*i, *n);
    EXPECT_DOUBLE_EQ(i->FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(), 50);
    // Also for a cost that does not divide evenly.
    auto t = Registro(Item({{"QUANTIDADE_UND", "3"}, {"VALOR_BASE_DEPRECIACAO_BEM", "40"}}));
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*t, *n);
    EXPECT_NE(t->FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(), 40);
    t->FieldByName("VALOR_BASE_DEPRECIACAO_BEM").SetAsFloat(50);
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*t, *n);
    EXPECT_DOUBLE_EQ(t->FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(), 50);
    auto z = Registro(Item({{"VALOR_MERCADORIA", "0"}, {"VALOR_BASE_DEPRECIACAO_BEM", "40"}}));
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*z, *n);
    EXPECT_DOUBLE_EQ(z->FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(), 40);
    // Not under patrimonial control: no base.
    auto o = Registro(Item());
    auto m = Registro(Nota());
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*o, *m);
    EXPECT_DOUBLE_EQ(o->FieldByName("VALOR_BASE_DEPRECIACAO_BEM").AsFloat(), 0);
}

// The chain: invoice 100 (number 500) of supplier 300, price complement 101
// with the material, complement 102 of 101 without it, and a complement of
// another supplier; a return invoice's chain goes by its customer.
TEST_F(CustoMedio, ComplementInvoicesOfTheSamePartnerAddTheirCosts) {
    erp.Script(
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, TOTAL_PRODUTOS) VALUES (100, 1, 500, '1', 10, 300, 1000);"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, TOTAL_PRODUTOS) "
        "VALUES (101, 1, 501, '1', 10, 300, 500, '1', 200);"
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "QUANTIDADE_UND, VALOR_MERCADORIA) VALUES (1011, 101, 7001, 0, 200);"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, TOTAL_PRODUTOS) "
        "VALUES (102, 1, 502, '1', 10, 300, 501, '1', 50);"
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "QUANTIDADE_UND, VALOR_MERCADORIA) VALUES (1021, 102, 7002, 5, 50);"
        "INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, TOTAL_PRODUTOS) "
        "VALUES (103, 1, 503, '1', 10, 320, 500, '1', 70);"
        "INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
        "QUANTIDADE_UND, VALOR_MERCADORIA) VALUES (1031, 103, 7001, 4, 70)");
    // From the origin: 1000 + 200 over the origin's 10 units; the price
    // complement's quantity 0 divides nothing.
    auto i = Registro(Item());
    auto n = Registro(Nota({{"SEQUENCIAL_NOTA_ENTRADA", "100"}}));
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*i, *n);
    EXPECT_DOUBLE_EQ(i->FieldByName("VALOR_UNITARIO").AsFloat(), 120);
    // From the complement the walk goes back to the origin first.
    Exec("UPDATE KORVA_MAT.ITEM_ENTRADA SET QUANTIDADE_UND = 10 WHERE SEQUENCIAL_ITEM_ENTRADA = 1011");
    auto c = Registro(Item({{"VALOR_MERCADORIA", "200"}, {"QUANTIDADE_UND", "10"}}));
    auto cn = Registro(Nota({{"SEQUENCIAL_NOTA_ENTRADA", "101"}, {"TOTAL_PRODUTOS", "200"}}));
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE_UND, VALOR_MERCADORIA) VALUES (1001, 100, 7001, 10, 1000)");
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*c, *cn);
    EXPECT_DOUBLE_EQ(c->FieldByName("VALOR_UNITARIO").AsFloat(), 120);
    // A chain that closes on itself ends where it met an invoice again.
    Exec("UPDATE KORVA_MAT.NOTA_ENTRADA SET NOTA_COMPLEMENTO = 502, SERIE_COMPLEMENTO = '1' "
         "WHERE SEQUENCIAL_NOTA_ENTRADA = 100");
    auto k = Registro(Item());
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*k, *n);
    EXPECT_GT(k->FieldByName("VALOR_UNITARIO").AsFloat(), 0);
    // A return invoice: its customer is the partner.
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
         "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, "
         "TOTAL_PRODUTOS) VALUES (201, 1, 801, '2', 12, NULL, 77, 800, '2', 100)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, "
         "QUANTIDADE_UND, VALOR_MERCADORIA) VALUES (2011, 201, 7001, 5, 100)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
         "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, CODIGO_CLIENTE, TOTAL_PRODUTOS) "
         "VALUES (200, 1, 800, '2', 12, 300, 77, 1000)");
    auto d = Registro(Item());
    auto dn = Registro(Nota({{"SEQUENCIAL_NOTA_ENTRADA", "200"}, {"SEQUENCIAL_CATEGORIA_ENTRADA", "12"},
                             {"CODIGO_CLIENTE", "77"}}));
    U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*d, *dn);
    EXPECT_DOUBLE_EQ(d->FieldByName("VALOR_UNITARIO").AsFloat(), 110);  // 1000 + 100 over the first 10
}

// The chain's cost is spread over the units of its earliest invoice that
// has them: invoices 400, 401, 402 (numbers 900, 901, 902), each
// complementing the one before, every one with the material; the item
// record is the row of the invoice being costed.
TEST_F(CustoMedio, TheChainsCostIsSpreadOverItsFirstInvoicesUnits) {
    struct Linha {
        const char* quantidade;
        const char* valor;
    };
    struct Caso {
        const char* nome;
        std::vector<Linha> cadeia;
        size_t custeada;
        double unitario;
    };
    const Caso casos[] = {
        {"price-only complement, from the origin", {{"10", "1000"}, {"0", "200"}}, 0, 120},
        {"price-only complement, from the complement", {{"10", "1000"}, {"0", "200"}}, 1, 120},
        {"complement with units, from the origin", {{"10", "1000"}, {"5", "200"}}, 0, 120},
        {"complement with units, from the complement", {{"10", "1000"}, {"5", "200"}}, 1, 120},
        {"no complement", {{"10", "1000"}}, 0, 100},
        {"first invoice without units", {{"0", "1000"}, {"8", "200"}, {"0", "40"}}, 0, 155},
        {"first invoice without units, from the last", {{"0", "1000"}, {"8", "200"}, {"0", "40"}}, 2, 155},
        {"no units anywhere", {{"0", "1000"}, {"0", "200"}}, 1, 1200},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        Exec("DELETE FROM KORVA_MAT.ITEM_ENTRADA");
        Exec("DELETE FROM KORVA_MAT.NOTA_ENTRADA");
        for (size_t k = 0; k < c.cadeia.size(); ++k) {
            const std::string seq = std::to_string(400 + k), numero = std::to_string(900 + k);
            Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, "
                 "SEQUENCIAL_CATEGORIA_ENTRADA, CODIGO_FORNECEDOR, NOTA_COMPLEMENTO, SERIE_COMPLEMENTO, "
                 "TOTAL_PRODUTOS) VALUES (" + seq + ", 1, " + numero + ", '1', 10, 300, " +
                 (k ? std::to_string(900 + k - 1) + ", '1'" : std::string("NULL, NULL")) + ", " +
                 c.cadeia[k].valor + ")");
            Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, "
                 "CODIGO_MATERIAL, QUANTIDADE_UND, VALOR_MERCADORIA) VALUES (" + seq + "1, " + seq + ", 7001, " +
                 c.cadeia[k].quantidade + ", " + c.cadeia[k].valor + ")");
        }
        const Linha& l = c.cadeia[c.custeada];
        auto i = Registro(Item({{"QUANTIDADE_UND", l.quantidade}, {"VALOR_MERCADORIA", l.valor}}));
        auto n = Registro(Nota({{"SEQUENCIAL_NOTA_ENTRADA", std::to_string(400 + c.custeada)},
                                {"TOTAL_PRODUTOS", l.valor}}));
        U_NotaEntradaCustoMedio::AtualizaCustoMedioUnitario(*i, *n);
        EXPECT_DOUBLE_EQ(i->FieldByName("VALOR_UNITARIO").AsFloat(), c.unitario);
    }
}

}  // namespace
