// ICMS base and value of inbound items and the tax lookups, on seeded rows.
#include <gtest/gtest.h>

#include <string>

#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"

using namespace U_KORVA;

namespace {

// The inputs of CalculaBaseICMS a case sets; the rest stay as below.
struct Item {
    double Aliquota = 12, Reducao = 0, Base = 0;
    double DescontosNota = 0, Valor = 1000, TotalNota = 1000, DespesasNota = 0, Frete = 0, IPI = 0;
    double TipoTributacao = 1, Ajusta = 0, Recalcula = 0, CalculaValor = 1;
    double Nota = 1, ItemSeq = 1, SemDesconto = 0, OutraSituacao = 0, Diferimento = 0, DescontoItem = 0;
    double Modalidade = 0, Pauta = 0, ValorTotal = 0, Origem = kBaseGuardada;
    // Outputs.
    double DescontoRateio = -1, AcrescimoRateio = -1, ICMS = -1;

    Item& Calcula() {
        CalculaBaseICMS(Aliquota, Reducao, Base, DescontosNota, Valor, TotalNota, DespesasNota, Frete, IPI,
                        TipoTributacao, Ajusta, DescontoRateio, AcrescimoRateio, ICMS, Recalcula, CalculaValor, Nota,
                        ItemSeq, SemDesconto, OutraSituacao, Diferimento, DescontoItem, Modalidade, Pauta, ValorTotal,
                        Origem);
        return *this;
    }
};

class TaxLookups : public testsupport::ErpTest {};

TEST_F(TaxLookups, CalculaBaseICMSCases) {
    struct Caso {
        const char* Nome;
        Item Entrada;
        double Base, ICMS, DescontoRateio, AcrescimoRateio, Aliquota, Reducao;
    };
    auto caso = [](auto ajuste) {
        Item i;
        ajuste(i);
        return i;
    };
    const Caso casos[] = {
        {"no discounts or expenses", Item{}, 1000, 120, 0, 0, 12, 0},
        {"base present, no recompute", caso([](Item& i) { i.Base = 500; }), 500, 60, 0, 0, 12, 0},
        {"base present, recompute", caso([](Item& i) { i.Base = 500, i.Recalcula = 1; }), 1000, 120, 0, 0, 12, 0},
        {"list price 0 uses the item value", caso([](Item& i) { i.Modalidade = 1; }), 1000, 120, 0, 0, 12, 0},
        {"list price", caso([](Item& i) { i.Modalidade = 1, i.Pauta = 2000; }), 2000, 240, 0, 0, 12, 0},
        {"shares and reduction",
         caso([](Item& i) { i.TotalNota = 2000, i.DescontosNota = 100, i.DespesasNota = 50, i.Reducao = 10; }),
         877.5, 105.3, 50, 25, 12, 10},
        {"discount left out of the base",
         caso([](Item& i) {
             i.TotalNota = 2000, i.DescontosNota = 100, i.DespesasNota = 50, i.Reducao = 10, i.SemDesconto = 1;
         }),
         922.5, 110.7, 50, 25, 12, 10},
        // The item's own discount stays out of the base unless discounts are
        // kept out of the taxes; the shares still go by the gross value.
        {"item discount", caso([](Item& i) { i.Valor = 900, i.DescontoItem = 100; }), 900, 108, 0, 0, 12, 0},
        {"item discount kept in the taxes", caso([](Item& i) { i.Valor = 900, i.DescontoItem = 100, i.SemDesconto = 1; }),
         1000, 120, 0, 0, 12, 0},
        {"item discount, freight and IPI", caso([](Item& i) { i.Valor = 900, i.DescontoItem = 100, i.Frete = 30, i.IPI = 20; }),
         950, 114, 0, 0, 12, 0},
        {"item discount, expenses by the gross value",
         caso([](Item& i) { i.Valor = 900, i.DescontoItem = 100, i.TotalNota = 2000, i.DespesasNota = 100; }), 950, 114,
         0, 50, 12, 0},
        {"deferral", caso([](Item& i) { i.Diferimento = 50; }), 1000, 60, 0, 0, 12, 0},
        {"other tax type", caso([](Item& i) { i.TipoTributacao = 2, i.Reducao = 10; }), 1000, 0, 0, 0, 0, 0},
        {"other situation", caso([](Item& i) { i.TipoTributacao = 2, i.OutraSituacao = 1, i.Base = 800, i.Aliquota = 10, i.Diferimento = 50; }),
         800, 40, 0, 0, 10, 0},
        {"no value asked", caso([](Item& i) { i.CalculaValor = 0; }), 1000, -1, 0, 0, 12, 0},
        // Only a taxed item needs a value above 0 for its base to be rebuilt.
        {"taxed item without value keeps its base",
         caso([](Item& i) { i.Valor = 0, i.Base = 500, i.Recalcula = 1; }), 500, 60, 0, 0, 12, 0},
        {"untaxed item without value gets base 0",
         caso([](Item& i) { i.TipoTributacao = 2, i.Valor = 0, i.Base = 500, i.Recalcula = 1; }), 0, 0, 0, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        Item i = c.Entrada;
        i.Calcula();
        EXPECT_DOUBLE_EQ(i.Base, c.Base) << c.Nome;
        EXPECT_NEAR(i.ICMS, c.ICMS, 1e-9) << c.Nome;
        EXPECT_DOUBLE_EQ(i.DescontoRateio, c.DescontoRateio) << c.Nome;
        EXPECT_DOUBLE_EQ(i.AcrescimoRateio, c.AcrescimoRateio) << c.Nome;
        EXPECT_DOUBLE_EQ(i.Aliquota, c.Aliquota) << c.Nome;
        EXPECT_DOUBLE_EQ(i.Reducao, c.Reducao) << c.Nome;
    }
}

TEST_F(TaxLookups, HalfCentsRoundAsDecimalsWhateverTheRoad) {
    // Each exact answer ends in a half cent; worked by hand in decimal, ties
    // go to the even cent. In binary 0.615 is 0.61499..., 0.015 is 0.01499...
    struct Caso {
        const char* Nome;
        Item Entrada;
        double Base, ICMS, DescontoRateio, AcrescimoRateio;
    };
    auto caso = [](auto ajuste) {
        Item i;
        ajuste(i);
        return i;
    };
    const Caso casos[] = {
        // 61.50 of 100.00 takes 61.5 % of a discount of 1.00: 0.615 -> 0.62.
        {"discount share 0.615", caso([](Item& i) { i.Valor = 61.5, i.TotalNota = 100, i.DescontosNota = 1; }),
         60.88, 7.31, 0.62, 0},
        // and of expenses of 1.00: 0.615 -> 0.62; base 62.12, ICMS 7.4544 -> 7.45.
        {"expense share 0.615", caso([](Item& i) { i.Valor = 61.5, i.TotalNota = 100, i.DespesasNota = 1; }),
         62.12, 7.45, 0, 0.62},
        // 0.125 of a discount goes to the even cent: 0.12.
        {"discount share 0.125", caso([](Item& i) { i.Valor = 250, i.TotalNota = 1000, i.DescontosNota = 0.5; }),
         249.88, 29.99, 0.12, 0},
        // A reduction of 61.5 % on 1.00: 0.615 -> 0.62, base 0.38.
        {"reduction 0.615", caso([](Item& i) { i.Valor = 1, i.TotalNota = 1, i.Reducao = 61.5; }), 0.38, 0.05, 0, 0},
        // ICMS of 3 % on 20.50: 0.615 -> 0.62.
        {"ICMS 0.615", caso([](Item& i) { i.Valor = 20.5, i.TotalNota = 20.5, i.Aliquota = 3; }), 20.5, 0.62, 0, 0},
        // 5 % of 0.30 reduces by 0.015 -> 0.02 whether the 0.30 is the item
        // alone or item 0.10 and IPI 0.20 (0.1 + 0.2 is 0.30000000000000004 in binary).
        {"0.30 as one value", caso([](Item& i) { i.Valor = 0.3, i.TotalNota = 0.3, i.Reducao = 5; }), 0.28, 0.03, 0, 0},
        {"0.30 as value and IPI",
         caso([](Item& i) { i.Valor = 0.1, i.TotalNota = 0.1, i.IPI = 0.2, i.Reducao = 5; }), 0.28, 0.03, 0, 0},
        // Deferral of a third is kept exact: 12.00 less 33.3333 % is 8.000004.
        {"deferral", caso([](Item& i) { i.Valor = 100, i.Diferimento = 33.3333; }), 100, 8.000004, 0, 0},
    };
    for (const Caso& c : casos) {
        Item i = c.Entrada;
        i.Calcula();
        EXPECT_EQ(i.Base, c.Base) << c.Nome;
        EXPECT_EQ(i.ICMS, c.ICMS) << c.Nome;
        EXPECT_EQ(i.DescontoRateio, c.DescontoRateio) << c.Nome;
        EXPECT_EQ(i.AcrescimoRateio, c.AcrescimoRateio) << c.Nome;
    }
}

TEST_F(TaxLookups, TheLargestItemGivesBackTheExtraCent) {
    // Items of 2.06, 2.05 and 2.05 share a discount of 0.50: each share
    // rounds to 0.17, one cent too many, which the largest gives back.
    for (int i = 1; i <= 3; ++i)
        Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, "
             "DESCONTO_NOTA) VALUES (" + std::to_string(i) + ", 9, " + (i == 1 ? "2.06" : "2.05") + ", 0.17)");
    auto item = [](double seq, double valor, double desconto) {
        Item i;
        i.Nota = 9, i.ItemSeq = seq, i.Valor = i.ValorTotal = valor, i.TotalNota = 6.16, i.DescontosNota = desconto,
        i.Ajusta = 1;
        return i.Calcula();
    };
    // 2.06 * 0.50 / 6.16 = 0.16720... -> 0.17, others 0.17 + 0.17: 0.51, one cent too many.
    EXPECT_EQ(item(1, 2.06, 0.5).DescontoRateio, 0.16);
    EXPECT_EQ(item(2, 2.05, 0.5).DescontoRateio, 0.17);
}

TEST_F(TaxLookups, TaxIncludedInThePriceForCountry5860) {
    Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA, MOEDA_NACIONAL) VALUES (5860, 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_INDICE) VALUES (1, 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_INDICE) VALUES (2, 7)");
    Item nacional;
    nacional.Aliquota = 10;
    nacional.Valor = nacional.TotalNota = 1100;
    nacional.Calcula();
    EXPECT_DOUBLE_EQ(nacional.ICMS, 100);
    EXPECT_DOUBLE_EQ(nacional.Base, 1000);

    // Whole units in the national currency, cents in another.
    Item a;
    a.Aliquota = 10;
    a.Valor = a.TotalNota = 1000.4;
    a.Calcula();
    EXPECT_DOUBLE_EQ(a.ICMS, 91);
    EXPECT_DOUBLE_EQ(a.Base, 909);
    Item b = Item{};
    b.Aliquota = 10;
    b.Valor = b.TotalNota = 1000.4;
    b.Nota = 2;
    b.Calcula();
    EXPECT_DOUBLE_EQ(b.ICMS, 90.95);
    EXPECT_NEAR(b.Base, 909.45, 1e-9);
}

// The tax inside the price is taken out once: the base and value a pass
// leaves, fed back as the item screen keeps them, come out the same however
// many passes follow.
TEST_F(TaxLookups, TaxIncludedInThePriceIsTakenOutOnce) {
    Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA, MOEDA_NACIONAL) VALUES (5860, 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_INDICE) VALUES (1, 1)");
    Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_INDICE) VALUES (2, 7)");
    struct Caso {
        const char* Nome;
        double Nota, Valor, Aliquota, Diferimento, Base, Origem, ICMS;
        double BaseDepois, ICMSDepois;
    };
    const Caso casos[] = {
        {"national currency", 1, 7500, 12, 0, 0, kBaseGuardada, 0, 6696, 804},
        {"another currency", 2, 7500, 12, 0, 0, kBaseGuardada, 0, 6696.43, 803.57},
        {"rate 0", 1, 7500, 0, 0, 0, kBaseGuardada, 0, 7500, 0},
        {"deferred by half", 1, 7500, 12, 50, 0, kBaseGuardada, 0, 6696, 402},
        // 4471 * 12 % is 537, but 5007 holds 536
        {"a net that rate % of rounds the other way", 1, 5007, 12, 0, 0, kBaseGuardada, 0, 4471, 536},
        {"the item's amount kept from before it held the tax", 1, 7500, 12, 0, 7500, kBaseGuardada, 900, 6696, 804},
        {"an amount typed with the tax inside", 1, 1000, 12, 0, 5007, kBaseComImposto, 0, 4471, 536},
        {"a net base typed by hand", 1, 1000, 12, 0, 5000, kBaseDigitada, 0, 5000, 600},
        {"a net base typed by hand equal to the item's amount", 1, 5000, 12, 0, 5000, kBaseDigitada, 0, 5000, 600},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        Item i;
        i.Nota = c.Nota, i.Valor = i.TotalNota = c.Valor, i.Aliquota = c.Aliquota, i.Diferimento = c.Diferimento;
        i.Base = c.Base, i.Origem = c.Origem, i.ICMS = c.ICMS;
        for (int passo = 0; passo < 5; ++passo) {
            SCOPED_TRACE(passo);
            i.Calcula();
            EXPECT_NEAR(i.Base, c.BaseDepois, 1e-9);
            EXPECT_NEAR(i.ICMS, c.ICMSDepois, 1e-9);
            // what the first pass took in stays typed in; later passes keep it
            if (i.Origem == kBaseComImposto) i.Origem = kBaseDigitada;
        }
    }
}

TEST_F(TaxLookups, MissingCentOfTheApportionmentGoesToTheLargestItem) {
    // 1000.50 + 999.75 + 999.75 with a discount of 1.00: each share rounds to 0.33.
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, DESCONTO_NOTA) "
         "VALUES (1, 9, 1000.50, 0.33)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, DESCONTO_NOTA) "
         "VALUES (2, 9, 999.75, 0.33)");
    Exec("INSERT INTO KORVA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL, DESCONTO_NOTA) "
         "VALUES (3, 9, 999.75, 0.33)");
    auto item = [](double seq, double valor, double total) {
        Item i;
        i.Nota = 9, i.ItemSeq = seq, i.Valor = valor, i.ValorTotal = total, i.TotalNota = 3000, i.DescontosNota = 1,
        i.Ajusta = 1;
        return i.Calcula();
    };
    EXPECT_DOUBLE_EQ(item(1, 1000.50, 1000.50).DescontoRateio, 0.34);
    EXPECT_DOUBLE_EQ(item(2, 999.75, 999.75).DescontoRateio, 0.33);
    // The item is ranked by the total it has while edited: the stored
    // 1000.50 cut to 900.00 is no longer the largest and keeps its own share,
    // while 999.75 raised to 1001.00 takes the remainder.
    EXPECT_DOUBLE_EQ(item(1, 900, 900).DescontoRateio, 0.3);
    EXPECT_DOUBLE_EQ(item(2, 1001, 1001).DescontoRateio, 0.34);

    // Without discounts and expenses nothing is corrected.
    Item sem;
    sem.Nota = 9, sem.ItemSeq = 1, sem.Ajusta = 1, sem.TotalNota = 3000;
    sem.Calcula();
    EXPECT_EQ(sem.DescontoRateio, 0);
    EXPECT_EQ(sem.AcrescimoRateio, 0);
}

TEST_F(TaxLookups, OperationNatureAndMonophasicLookups) {
    Exec("INSERT INTO KORVA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, TIPO_NATUREZA, OPERACAO_ST_DIEF, "
         "OPERACAO_ST_DIEF_SEM) VALUES (1102, 'DE', 'C1', 'S1')");
    EXPECT_EQ(RetornaOperacaoSTDIEF("'DE','FE'", 1102, 0).AsString(), "S1");
    EXPECT_EQ(RetornaOperacaoSTDIEF("'DE','FE'", 1102, 15.5).AsString(), "C1");
    EXPECT_TRUE(RetornaOperacaoSTDIEF("'FE'", 1102, 1).IsNull());

    Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, TRIBUTACAO_MONOFASICA) "
         "SELECT '002', 1 FROM DUAL UNION ALL SELECT '115', 1 FROM DUAL UNION ALL SELECT '053', 1 FROM DUAL "
         "UNION ALL SELECT '61', 1 FROM DUAL UNION ALL SELECT '010', 1 FROM DUAL UNION ALL SELECT '0AB', 1 FROM DUAL "
         "UNION ALL SELECT '202', 0 FROM DUAL UNION ALL SELECT '302', NULL FROM DUAL");
    const std::pair<const char*, bool> casos[] = {{"002", true},  {"115", true},  {"053", true},
                                                  {"61", false},  {"010", false}, {"0AB", false},
                                                  {"202", false}, {"302", false}, {"999", false}};
    for (auto [codigo, esperado] : casos) EXPECT_EQ(SituacaoTributariaMonofasica(codigo), esperado) << codigo;
}

TEST_F(TaxLookups, ProductTaxUnitAndFuelData) {
    Exec("INSERT INTO KORVA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, UNIDADE_TRIBUTAVEL) VALUES (5, 'LT')");
    Exec("INSERT INTO KORVA_MAT.MATERIAL (CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, CODIGO_PRODUTO_ANP) VALUES ('DIESEL', 'LT', '820101034')");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA, ID_CLASSIFICACAO_FISCAL) "
         "VALUES (10, 'DIESEL', 'LT', 5)");
    Exec("INSERT INTO KORVA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, CODIGO_UNIDADE_MEDIDA) VALUES (11, 'SAL', 'KG')");
    Exec("INSERT INTO KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, INICIO_VIGENCIA, FIM_VIGENCIA, "
         "ADREM_ICMS, INDICE_MISTURA) VALUES ('820101034', DATE '2026-01-01', DATE '2026-02-28', 1.0635, 12)");
    Exec("INSERT INTO KORVA_FIS.COMBUSTIVEIS_TRIB_MONOFASIC (CODIGO_PRODUTO_ANP, INICIO_VIGENCIA, FIM_VIGENCIA, "
         "ADREM_ICMS, INDICE_MISTURA) VALUES ('820101034', DATE '2026-03-01', NULL, 1.12, 14)");

    EXPECT_EQ(RetornaUnidadeTributavel(10), "LT");
    EXPECT_EQ(RetornaUnidadeTributavel(11), "");
    EXPECT_EQ(ProdutoTributacaoMonofasica("P", 10), 1);
    EXPECT_EQ(ProdutoTributacaoMonofasica("P", 11), 0);

    double adRem = -1, mistura = -1;
    RetornaDadosCombustivelANP(adRem, mistura, "DIESEL", rtl::EncodeDateTime(2026, 2, 28, 18, 30, 0, 0));
    EXPECT_DOUBLE_EQ(adRem, 1.0635);
    EXPECT_DOUBLE_EQ(mistura, 12);
    RetornaDadosCombustivelANP(adRem, mistura, "DIESEL", rtl::EncodeDate(2027, 5, 1));
    EXPECT_DOUBLE_EQ(adRem, 1.12);
    RetornaDadosCombustivelANP(adRem, mistura, "DIESEL", rtl::EncodeDate(2025, 12, 31));
    EXPECT_EQ(adRem, 0);
    EXPECT_EQ(mistura, 0);
}

}  // namespace
