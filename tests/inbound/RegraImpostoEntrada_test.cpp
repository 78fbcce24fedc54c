// The automatic inbound tax rules: the switch and the three lookups over
// rule rows, level by level.
#include <gtest/gtest.h>

#include <string>

#include "inbound/taxrules/U_RegraImpostoEntrada.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

using namespace U_RegraImpostoEntrada;

namespace {

// The day lies inside, on the edge of, or outside the windows tried below. It carries no time of
// day, so a rule that starts at 18:30 on 2 March begins later than this value by the clock.
const rtl::TDateTime kEntrada = rtl::EncodeDate(2026, 3, 2);

// Position 0 holds the rule id on a hit and 0 on a miss, so a lookup that finds nothing shows up
// as a plain id mismatch. The bounds-checked at() turns an empty answer into an exception.
double Id(const TRetornaRegra& r) { return r.at(0).AsFloat(); }

// Seeds rule rows directly in the tables and asks the lookups which one wins. The tests remove a
// winner to bring the next level to light, so the rows left behind at any moment are part of what
// a check proves.
class RegraImpostoEntrada : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("INSERT INTO KORVA_MAT.CATEGORIA_NOTA_ENTRADA (SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO) "
             "VALUES (10, 'COMPRA PARA INDUSTRIALIZACAO')");
    }
    // An ICMS rule of category 10 from SP to MT; 0 leaves a key unset.
    void RegraICMS(int id, int n, int e, int c, int categoria = 10, const char* origem = "SP",
                   const char* extra = "") {
        // An unset key is stored as NULL, not as 0. A rule whose key is literally 0 can't be built
        // with this helper.
        auto chave = [](int v) { return v == 0 ? std::string("NULL") : std::to_string(v); };
        // Destination, operation code, CST and rate are the same for the rows made here, so the
        // keys, and the window when one is given, decide which rule wins.
        Exec("INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_ICMS (ID_PARAMETRO_IMP_ENT_ICMS, SEQUENCIAL_CATEGORIA_ENTRADA, "
             "UF_ORIGEM, UF_DESTINO, NATUREZA_ESTABELECIMENTO, ENQUADRAMENTO_ESTABELECIMENTO, "
             "ID_CLASSIFICACAO_FISCAL, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA) VALUES (" +
             std::to_string(id) + ", " + std::to_string(categoria) + ", '" + origem + "', 'MT', " + chave(n) + ", " +
             chave(e) + ", " + chave(c) + ", 1102, '000', 12)");
        // extra is a SET list applied to the row just inserted, found by its id. With an empty
        // string the UPDATE would have nothing between SET and WHERE, so it is skipped.
        if (*extra)
            Exec(std::string("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET ") + extra +
                 " WHERE ID_PARAMETRO_IMP_ENT_ICMS = " + std::to_string(id));
    }
    // Category and states stay fixed at 10, SP and MT. A rule stored with another category or
    // origin is therefore out of reach of this helper, which the decoy rules rely on.
    TRetornaRegra ICMS(int n, int e, int c, rtl::TDateTime data = kEntrada) {
        return BuscaRegraImpostoEntradaICMS(10, "SP", "MT", n, e, c, data);
    }
    // Deletes by id so that one rule leaves and the others keep competing.
    void Apaga(const char* tabela, const char* chave, int id) {
        Exec(std::string("DELETE FROM KORVA_FIS.") + tabela + " WHERE " + chave + " = " + std::to_string(id));
    }
};

TEST_F(RegraImpostoEntrada, SwitchAndStartDateFromConfiguration) {
    // No configuration row: off, no start date.
    EXPECT_FALSE(ImpostoEntradaAutomaticoAtivo());
    // Without a row the start date comes back as a Null variant, not as a zero date that could
    // pass for a real day.
    EXPECT_TRUE(InicioImpostoEntradaAutomatico().IsNull());
    // A row whose start date is null is a separate case from no row, and gives the same answers.
    Exec("INSERT INTO KORVA.CONFIG_KORVA (IMPRIME_DUPLICATA) VALUES (NULL)");
    EXPECT_FALSE(ImpostoEntradaAutomaticoAtivo());
    EXPECT_TRUE(InicioImpostoEntradaAutomatico().IsNull());
    // The start date is itself the switch.
    Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = TO_DATE('01/02/2026', 'DD/MM/YYYY')");
    EXPECT_TRUE(ImpostoEntradaAutomaticoAtivo());
    rtl::Variant inicio = InicioImpostoEntradaAutomatico();
    // The type is asserted first, so the conversion below runs only on a real date.
    ASSERT_EQ(inicio.Type(), rtl::VarType::DateTime);
    // The text 01/02/2026 was read as DD/MM, so it means 1 February, not 2 January.
    EXPECT_EQ(inicio.AsDateTime().Value, rtl::EncodeDate(2026, 2, 1).Value);
    // Clearing the date switches the rules off again, so the answer follows the stored value and
    // isn't kept from the earlier call.
    Exec("UPDATE KORVA.CONFIG_KORVA SET INICIO_IMPOSTO_ENTRADA_AUTO = NULL");
    EXPECT_FALSE(ImpostoEntradaAutomaticoAtivo());
}

// A key set in a rule must equal its argument and an unset key accepts it. The order runs N+E+C,
// N+E, N+C, E+C, N alone, C alone, E alone, then no key.
TEST_F(RegraImpostoEntrada, ICMSEachPriorityWinsInTurn) {
    // Arguments N 1, E 2, C 100. Rule k is the one of priority k.
    RegraICMS(1, 1, 2, 100);
    RegraICMS(2, 1, 2, 0);
    RegraICMS(3, 1, 0, 100);
    RegraICMS(4, 0, 2, 100);
    RegraICMS(5, 1, 0, 0);
    RegraICMS(6, 0, 0, 100);
    RegraICMS(7, 0, 2, 0);
    RegraICMS(8, 0, 0, 0);
    // Never fitting: a key set to another value, another category, another
    // pair of states.
    RegraICMS(90, 3, 0, 0);
    RegraICMS(91, 0, 0, 200);
    RegraICMS(92, 0, 5, 0);
    RegraICMS(93, 0, 0, 0, 11);
    RegraICMS(94, 0, 0, 0, 10, "PR");
    // Deleting the winner leaves the lower priorities. At k = 3 rules 3 to 8 are still stored and
    // 3 must win, so a wrong order fails at the exact level concerned.
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(Id(ICMS(1, 2, 100)), k) << "priority " << k;
        Apaga("PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_ICMS", k);
    }
    // The five rules that never fit are still in the table, so this miss shows that they are
    // rejected, not that the table is empty.
    const TRetornaRegra nada = ICMS(1, 2, 100);
    // A miss is one Integer element of value 0, not an empty answer. The size tells it apart from
    // a hit, which has one element per position.
    ASSERT_EQ(nada.size(), 1u);
    EXPECT_EQ(nada[0].Type(), rtl::VarType::Integer);
    EXPECT_EQ(nada[0].AsInteger(), 0);
    EXPECT_FALSE(RegraLocalizada(nada));
}

// Both rules set two keys, so the number of set keys can't decide. Rule 4 is stored first, so
// taking the first row inserted would answer 4 instead of 3.
TEST_F(RegraImpostoEntrada, ICMSNatureAndClassificationOverFramingAndClassification) {
    RegraICMS(4, 0, 2, 100);
    RegraICMS(3, 1, 0, 100);
    EXPECT_EQ(Id(ICMS(1, 2, 100)), 3);
}

// The argument 0 stands for an absent value. It fits a rule that leaves the key NULL and must not
// act as a wildcard over rules that set it.
TEST_F(RegraImpostoEntrada, ICMSArgumentZeroNeverMatchesASetKey) {
    RegraICMS(1, 1, 2, 100);
    RegraICMS(3, 1, 0, 100);
    RegraICMS(6, 0, 0, 100);
    RegraICMS(2, 1, 2, 0);
    RegraICMS(8, 0, 0, 0);
    // An item without classification: only the levels that leave it unset.
    EXPECT_EQ(Id(ICMS(1, 2, 0)), 2);
    Apaga("PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_ICMS", 2);
    // Rules 1, 3 and 6 are still stored, but they ask for classification 100. Rule 8, which sets
    // no key, is all that fits.
    EXPECT_EQ(Id(ICMS(1, 2, 0)), 8);
    // A nature of 0 does not meet a rule whose nature is set.
    RegraICMS(20, 1, 0, 0);
    EXPECT_EQ(Id(ICMS(0, 0, 0)), 8);
}

TEST_F(RegraImpostoEntrada, ICMSValidityWindowByDayInclusive) {
    // Janela goes to RegraICMS as its SET list, so a case may move either end of the window or
    // both. Vale tells whether the rule must then be found.
    struct Caso {
        const char* Nome;
        const char* Janela;
        bool Vale;
    };
    // The first case separates days from clock times: 18:30 is after the entry's midnight, yet the
    // rule counts because both fall on 2 March. A NULL end leaves that side open.
    const Caso casos[] = {
        {"starts on the entry day, late in the day", "DATA_INICIAL = TO_DATE('02/03/2026 18:30', 'DD/MM/YYYY HH24:MI')",
         true},
        {"starts the day after", "DATA_INICIAL = TO_DATE('03/03/2026', 'DD/MM/YYYY')", false},
        {"ended yesterday", "DATA_FINAL = TO_DATE('01/03/2026', 'DD/MM/YYYY')", false},
        {"ends on the entry day, early", "DATA_FINAL = TO_DATE('02/03/2026 00:10', 'DD/MM/YYYY HH24:MI')", true},
        {"open on both sides", "DATA_INICIAL = NULL, DATA_FINAL = NULL", true},
        {"closed window around the day",
         "DATA_INICIAL = TO_DATE('01/01/2026', 'DD/MM/YYYY'), DATA_FINAL = TO_DATE('31/12/2026', 'DD/MM/YYYY')", true},
    };
    // Id 8 is reused in each round, so the delete at the end is needed. A valid rule left over
    // would make a later case that expects no rule fail.
    for (const Caso& c : casos) {
        RegraICMS(8, 0, 0, 0, 10, "SP", c.Janela);
        EXPECT_EQ(RegraLocalizada(ICMS(0, 0, 0)), c.Vale) << c.Nome;
        Apaga("PARAMETRO_IMP_ENT_ICMS", "ID_PARAMETRO_IMP_ENT_ICMS", 8);
    }
    // The entry's time of day plays no part.
    RegraICMS(8, 0, 0, 0, 10, "SP", "DATA_FINAL = TO_DATE('02/03/2026', 'DD/MM/YYYY')");
    // The window ends at 00:00 on 2 March and the entry is at 23:59 that day. Compared by the
    // clock the rule would be over; compared by day it still holds.
    EXPECT_TRUE(RegraLocalizada(ICMS(0, 0, 0, rtl::EncodeDateTime(2026, 3, 2, 23, 59, 0, 0))));
}

// The caller reads the answer by position, so a column added or moved in the lookup shifts what it
// takes as rate, CST or credit flag. This test fixes the layout.
TEST_F(RegraImpostoEntrada, ICMSPositionsOfTheAnswer) {
    // The six rates and percentages all differ, so two positions swapped by mistake would give a
    // wrong number and not pass unnoticed.
    RegraICMS(7, 0, 0, 0, 10, "SP",
              "CODIGO_SITUACAO_TRIBUTARIA = '015', ALIQUOTA = 1.2571, MOTIVO_REDUCAO_AD_REM = 1, "
              "ALIQUOTA_AD_REM_ICMS_RET_ANT = 0.9456, ALIQUOTA_DESTINO = 40, PERC_ST_MVA = 35, "
              "CREDITA_ICMS = 1, FORMATO_ICMS_ST_RETIDO = 2, ALIQUOTA_ORIGEM = 12, ALIQUOTA_ICMS_INTERNO = 17");
    TRetornaRegra r = ICMS(0, 0, 0);
    // The size is asserted before any indexing, because a miss has one element and the reads below
    // would run past its end.
    ASSERT_EQ(r.size(), size_t(icmsPosicoes));
    EXPECT_EQ(r.size(), 32u);
    EXPECT_EQ(r[icmsId].AsFloat(), 7);
    EXPECT_EQ(r[icmsCategoria].AsFloat(), 10);
    EXPECT_EQ(r[icmsUFOrigem].AsString(), "SP");
    EXPECT_EQ(r[icmsUFDestino].AsString(), "MT");
    // A key the rule leaves unset comes back Null, not 0, so the caller can tell it from a stored
    // value.
    EXPECT_TRUE(r[icmsNatureza].IsNull());
    EXPECT_EQ(r[icmsCFOP].AsFloat(), 1102);
    EXPECT_EQ(r[icmsCST].AsString(), "015");
    EXPECT_DOUBLE_EQ(r[icmsAliquota].AsFloat(), 1.2571);
    EXPECT_DOUBLE_EQ(r[icmsPercSTMVA].AsFloat(), 35);
    EXPECT_TRUE(r[icmsAliquotaDiferimento].IsNull());
    EXPECT_EQ(r[icmsCreditaICMS].AsFloat(), 1);
    EXPECT_EQ(r[icmsFormatoICMSSTRetido].AsFloat(), 2);
    EXPECT_EQ(r[icmsAliquotaOrigem].AsFloat(), 12);
    EXPECT_EQ(r[icmsAliquotaICMSInterno].AsFloat(), 17);
    // The last four positions are read by plain number, so reordering the constants alone can't
    // hide a change in the layout.
    EXPECT_EQ(r[28].AsFloat(), 1);  // MOTREDADREM
    EXPECT_DOUBLE_EQ(r[29].AsFloat(), 1.2571);  // ADREMICMSRETEN: the rate, for CST 015
    EXPECT_DOUBLE_EQ(r[30].AsFloat(), 0.9456);  // ADREMICMSRET
    EXPECT_EQ(r[31].AsFloat(), 40);  // PERCENTUAL_DESTINO
    // Any other CST: position 29 is 0.
    Exec("UPDATE KORVA_FIS.PARAMETRO_IMP_ENT_ICMS SET CODIGO_SITUACAO_TRIBUTARIA = '061'");
    r = ICMS(0, 0, 0);
    EXPECT_EQ(r[icmsAdRemICMSReten].AsFloat(), 0);
    // The rate itself stays in its own position. Only the copy at position 29 depends on the CST.
    EXPECT_DOUBLE_EQ(r[icmsAliquota].AsFloat(), 1.2571);
}

// Level 1 needs classification and supplier, level 2 the classification, and level 3 takes rules
// without one. Rule 90 names the right supplier but classification 200, and stays stored to the
// end without winning.
TEST_F(RegraImpostoEntrada, IPILevels) {
    auto regra = [&](int id, int c, int entidade) {
        auto chave = [](int v) { return v == 0 ? std::string("NULL") : std::to_string(v); };
        Exec("INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA, "
             "ID_CLASSIFICACAO_FISCAL, ID_ENTIDADE, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA, CREDITA_IPI, DEBITA_IPI) "
             "VALUES (" + std::to_string(id) + ", 10, " + chave(c) + ", " + chave(entidade) + ", '00', 5, 1, 0)");
    };
    regra(21, 100, 500);
    regra(22, 100, 600);  // another supplier
    regra(23, 0, 700);
    regra(90, 200, 500);  // another classification
    TRetornaRegra r = BuscaRegraImpostoEntradaIPI(10, 100, 500, kEntrada);
    ASSERT_EQ(r.size(), size_t(ipiPosicoes));
    // The literal size guards the layout apart from the constant, which would move together with
    // an edited list of positions.
    EXPECT_EQ(r.size(), 14u);
    EXPECT_EQ(Id(r), 21);
    EXPECT_EQ(r[ipiEntidade].AsFloat(), 500);
    EXPECT_EQ(r[ipiCST].AsString(), "00");
    EXPECT_EQ(r[ipiAliquota].AsFloat(), 5);
    EXPECT_EQ(r[ipiCreditaIPI].AsFloat(), 1);
    EXPECT_EQ(r[ipiDebitaIPI].AsFloat(), 0);
    Apaga("PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_IPI", 21);
    // Level 2 takes any supplier.
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaIPI(10, 100, 500, kEntrada)), 22);
    Apaga("PARAMETRO_IMP_ENT_IPI", "ID_PARAMETRO_IMP_ENT_IPI", 22);
    // Rule 23 is stored for entity 700 and still answers for 500, so the supplier isn't compared
    // at the last level.
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaIPI(10, 100, 500, kEntrada)), 23);
    // Without classification only level 3 fits.
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaIPI(10, 0, 0, kEntrada)), 23);
    // Rules 23 and 90 still exist, but under category 10. The category must match even at the
    // loosest level.
    EXPECT_FALSE(RegraLocalizada(BuscaRegraImpostoEntradaIPI(11, 100, 500, kEntrada)));
}

// Classification outranks framing, and framing outranks the supplier: rule 32, with framing 1 and
// no entity, beats rule 33, with entity 500 and no framing.
TEST_F(RegraImpostoEntrada, PisCofinsLevels) {
    auto regra = [&](int id, int c, int e, int entidade) {
        // Here a negative number marks NULL, unlike in the ICMS and IPI helpers, where 0 does.
        auto chave = [](int v) { return v < 0 ? std::string("NULL") : std::to_string(v); };
        Exec("INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
             "SEQUENCIAL_CATEGORIA_ENTRADA, ID_CLASSIFICACAO_FISCAL, ENQUADRAMENTO_ESTABELECIMENTO, ID_ENTIDADE, "
             "CODIGO_BASE_CREDITO, CODIGO_TIPO_CREDITO, CODIGO_SITUACAO_TRIBUTARIA, ALIQUOTA_PIS, ALIQUOTA_COFINS, "
             "CREDITA_PIS, CREDITA_COFINS) VALUES (" + std::to_string(id) + ", 10, " + chave(c) + ", " + chave(e) +
             ", " + chave(entidade) + ", 1, 1, '50', 1.65, 7.6, 1, 1)");
    };
    // -1 leaves a key null. Arguments: classification 100, framing 1, entity 500.
    regra(31, 100, 1, 500);
    regra(32, 100, 1, -1);
    regra(33, 100, -1, 500);
    regra(34, 100, 2, 600);
    regra(35, -1, 3, 900);
    regra(90, 200, 1, 500);
    // Once 31 to 33 are gone, rule 34 wins with framing 2 and entity 600 against arguments 1 and
    // 500, since only the classification counts there. Rule 35 then wins with no classification,
    // whatever its other keys.
    for (int id : {31, 32, 33, 34, 35}) {
        EXPECT_EQ(Id(BuscaRegraImpostoEntradaPisCofins(10, 100, 1, 500, kEntrada)), id);
        Apaga("PARAMETRO_IMP_ENT_PISCOFINS", "ID_PARAMETRO_IMP_ENT_PISCOFINS", id);
    }
    // Rule 90 is still stored and agrees on framing and entity, but its classification 200 keeps
    // it out at every level.
    EXPECT_FALSE(RegraLocalizada(BuscaRegraImpostoEntradaPisCofins(10, 100, 1, 500, kEntrada)));

    // A rule that leaves the framing unset meets a framing of 0 at level 2,
    // or at level 1 when the entity argument is 0 too.
    regra(36, 100, -1, -1);
    // Rule 38 would fit as the last resort, so the answers below show that 36 wins by its
    // classification and not for want of a rival.
    regra(38, -1, -1, -1);
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaPisCofins(10, 100, 0, 500, kEntrada)), 36);
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaPisCofins(10, 100, 0, 0, kEntrada)), 36);
    TRetornaRegra r = BuscaRegraImpostoEntradaPisCofins(10, 100, 0, 0, kEntrada);
    ASSERT_EQ(r.size(), size_t(pcPosicoes));
    EXPECT_EQ(r.size(), 19u);
    EXPECT_EQ(r[pcCST].AsString(), "50");
    EXPECT_DOUBLE_EQ(r[pcAliquotaPis].AsFloat(), 1.65);
    EXPECT_DOUBLE_EQ(r[pcAliquotaCofins].AsFloat(), 7.6);
    EXPECT_EQ(r[pcCreditaCofins].AsFloat(), 1);
}

// A lookup whose statement fails must look to the caller like one that found nothing: same single
// element, no exception and no dialog.
TEST_F(RegraImpostoEntrada, AFailingStatementIsARuleNotFound) {
    RegraICMS(8, 0, 0, 0);
    Exec("INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_IPI (ID_PARAMETRO_IMP_ENT_IPI, SEQUENCIAL_CATEGORIA_ENTRADA) "
         "VALUES (1, 10)");
    Exec("INSERT INTO KORVA_FIS.PARAMETRO_IMP_ENT_PISCOFINS (ID_PARAMETRO_IMP_ENT_PISCOFINS, "
         "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (1, 10)");
    // Shows that the ICMS rule is found while its table exists, so the miss afterwards comes from
    // the dropped table.
    ASSERT_TRUE(RegraLocalizada(ICMS(0, 0, 0)));
    for (const char* t : {"PARAMETRO_IMP_ENT_ICMS", "PARAMETRO_IMP_ENT_IPI", "PARAMETRO_IMP_ENT_PISCOFINS"})
        Exec(std::string("DROP TABLE KORVA_FIS.") + t);
    // The three lookups run while the list is built, after the drops, and the list lives until the
    // loop ends, so the references stay valid.
    for (const TRetornaRegra& r : {ICMS(0, 0, 0), BuscaRegraImpostoEntradaIPI(10, 0, 0, kEntrada),
                                   BuscaRegraImpostoEntradaPisCofins(10, 0, 0, 0, kEntrada)}) {
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].AsInteger(), 0);
    }
    // The failure is swallowed quietly: nothing was shown to the user.
    EXPECT_TRUE(erp.Ui().Log().empty());
}

}  // namespace

namespace {

// The demo's rules answer as its README walk says.
class RegrasDemonstracao : public testsupport::ErpTest {
protected:
    // Loads the demo data in place of hand-made rows, so the ids checked below belong to that data
    // and must change with it.
    void SetUp() override { erp.LoadDemo(); }
};

TEST_F(RegrasDemonstracao, CategoryRulesOfTheDemo) {
    EXPECT_TRUE(ImpostoEntradaAutomaticoAtivo());
    // The demo's start date must lie before the entry day used here.
    EXPECT_LT(InicioImpostoEntradaAutomatico().AsDateTime().Value, kEntrada.Value);
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaICMS(84001, "SP", "SP", 2, 1, 7101, kEntrada)), 84103);
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaICMS(84001, "SP", "SP", 1, 0, 7101, kEntrada)), 84102);
    // Same states and nature as the call above, but without a classification: the answer drops
    // from 84102 to 84101.
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaICMS(84001, "SP", "SP", 1, 0, 0, kEntrada)), 84101);
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaICMS(84001, "MT", "SP", 0, 0, 7101, kEntrada)), 84104);
    // No demo rule covers origin PR for this category, so even the loosest level finds nothing.
    EXPECT_FALSE(RegraLocalizada(BuscaRegraImpostoEntradaICMS(84001, "PR", "SP", 0, 0, 7101, kEntrada)));
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaIPI(84001, 7101, 64201, kEntrada)), 84201);
    // Another supplier gets the same rule as the call above. With classification 0, the next call
    // moves to 84202.
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaIPI(84001, 7101, 7900, kEntrada)), 84201);
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaIPI(84001, 0, 64201, kEntrada)), 84202);
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaPisCofins(84001, 7101, 0, 64201, kEntrada)), 84301);
    EXPECT_EQ(Id(BuscaRegraImpostoEntradaPisCofins(84001, 0, 0, 64201, kEntrada)), 84302);
}

}  // namespace
