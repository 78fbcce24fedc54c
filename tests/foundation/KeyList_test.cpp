// Key lists of KORVA.CLAUSULA_IN, tagged SQL blocks, SQL text substitution and masked secrets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "support/ErpFixture.h"
#include "support/OutraEstacao.h"

using namespace U_KORVA;

namespace {

class KeyList : public testsupport::ErpTest {};

TEST_F(KeyList, ValuesGoToTheColumnOfTheirType) {
    const rtl::TDateTime dia = rtl::EncodeDateTime(2026, 3, 2, 14, 30, 0, 0);
    InsereClausulaIn(14, 1234);
    InsereClausulaIn(14, 15.25);
    InsereClausulaIn(14, rtl::Variant(dia));
    InsereClausulaIn(14, "ABC");

    auto rows = Rows("SELECT NUMERO, CARACTER, DATA FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14 ORDER BY ROWID");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0][0].AsInteger(), 1234);
    EXPECT_TRUE(rows[0][1].IsNull());
    EXPECT_TRUE(rows[1][0].IsNumeric());
    EXPECT_EQ(rows[1][0].AsFloat(), 15.25);
    EXPECT_TRUE(rows[2][0].IsNull());
    EXPECT_EQ(rows[2][2].Type(), rtl::VarType::DateTime);
    EXPECT_DOUBLE_EQ(rows[2][2].AsDateTime().Value, dia.Value);
    EXPECT_EQ(rows[3][1].AsString(), "ABC");
    EXPECT_TRUE(rows[3][2].IsNull());

    // What the consumers run against the list.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM DUAL WHERE 1234 IN (SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 14)")
                  .AsInteger(),
              1);
}

TEST_F(KeyList, UnsupportedTypesRaiseBeforeWriting) {
    for (const rtl::Variant& v : {rtl::Null, rtl::Unassigned, rtl::Variant(true), rtl::Variant(rtl::Bytes{1})}) {
        try {
            InsereClausulaIn(3, v);
            ADD_FAILURE() << rtl::VarTypeName(v.Type());
        } catch (const rtl::Exception& e) {
            EXPECT_EQ(e.Message(), "Tipo de dado inválido!");
        }
    }
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN").AsInteger(), 0);
}

TEST_F(KeyList, ClearingTouchesOnlyItsKeyAndStaysInTheCallersTransaction) {
    InsereClausulaIn(0, 1);
    InsereClausulaIn(19, 2);
    erp.Database().StartTransaction();
    LimpaClausulaIn(0);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0").AsInteger(), 0);
    EXPECT_TRUE(erp.Database().InTransaction());
    erp.Database().Rollback();
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN").AsInteger(), 2);
}

// Two clerks on one database: each sees and clears only its own lists, which
// outlive its commits and go with its session.
TEST_F(KeyList, EachSessionKeepsItsOwnListsThroughItsCommits) {
    testsupport::OutraEstacao outra(erp.Engine());
    auto contaOutra = [&](const char* onde) {
        return outra.Conexao().Execute(std::string("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN") + onde).Rows[0][0].AsInteger();
    };
    erp.Database().StartTransaction();
    InsereClausulaIn(21, 21101);
    InsereClausulaIn(21, 21102);
    erp.Database().Commit();
    outra.Conexao().Execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (21, 74001)");
    outra.Conexao().Execute("COMMIT");
    EXPECT_EQ(contaOutra(" WHERE CHAVE = 21"), 1);
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN WHERE CHAVE = 21 AND NUMERO = 74001").AsInteger(), 0);

    // the other clerk clearing its key leaves this session's list
    outra.Conexao().Execute("DELETE KORVA.CLAUSULA_IN WHERE CHAVE = 21");
    outra.Conexao().Execute("COMMIT");
    auto rows = Rows("SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 21 ORDER BY NUMERO");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0].AsInteger(), 21101);
    EXPECT_EQ(rows[1][0].AsInteger(), 21102);

    // a new session starts with no lists
    outra.Conexao().Execute("INSERT INTO KORVA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (6501, 1)");
    testsupport::OutraEstacao nova(erp.Engine());
    EXPECT_EQ(nova.Conexao().Execute("SELECT COUNT(*) FROM KORVA.CLAUSULA_IN").Rows[0][0].AsInteger(), 0);
}

class TaggedBlocks : public testsupport::ErpTest {
protected:
    db::TQuery q{nullptr};
    void SetUp() override { q.SetDatabaseName("Data_Base"); }
    std::vector<std::string> Names() {
        std::vector<std::string> n;
        for (int i = 0; i < q.ParamCount(); ++i) n.push_back(q.Params().Items(i).Name);
        return n;
    }
};

TEST_F(TaggedBlocks, RemovingAndActivatingRoundTripsTheText) {
    q.SQL().Add("SELECT * FROM KORVA.CLAUSULA_IN WHERE CHAVE = :CHAVE");
    q.SQL().Add("/*CRITERIO-U(I)*/ AND NUMERO = :NUMERO");
    q.SQL().Add(" AND TO_CHAR(DATA, 'HH24:MI') <> '00:00' /*CRITERIO-U(F)*/");
    q.SQL().Add("/*CRITERIO-00(I)*/ AND CARACTER = :CARACTER /*CRITERIO-00(F)*/");
    const std::string original = q.SQL().Text();
    EXPECT_EQ(Names(), (std::vector<std::string>{"CHAVE", "NUMERO", "CARACTER"}));

    AtivaBlocoSQL(q, {"CRITERIO-U"}, false);
    EXPECT_EQ(q.SQL()[1], "/*CRITERIO-U(R) AND NUMERO = ::NUMERO");
    EXPECT_EQ(q.SQL()[2], " AND TO_CHAR(DATA, 'HH24::MI') <> '00::00' CRITERIO-U(R)*/");
    EXPECT_EQ(q.SQL()[3], "/*CRITERIO-00(I)*/ AND CARACTER = :CARACTER /*CRITERIO-00(F)*/");
    EXPECT_EQ(Names(), (std::vector<std::string>{"CHAVE", "CARACTER"}));

    AtivaBlocoSQL(q, {"CRITERIO-U"}, false);  // already removed: unchanged
    AtivaBlocoSQL(q, {"CRITERIO-21"}, true);  // a tag that is not there
    AtivaBlocoSQL(q, {"CRITERIO-U"}, true);
    EXPECT_EQ(q.SQL().Text(), original);

    // The removed query still runs.
    AtivaBlocoSQL(q, {"CRITERIO-U", "CRITERIO-00"}, false);
    q.ParamByName("CHAVE").SetAsInteger(1);
    EXPECT_NO_THROW(q.Open());
}

TEST_F(TaggedBlocks, EveryBlockOfTheTagSwitchesAndOtherTagsStay) {
    q.SQL().Add("SELECT 1 FROM DUAL WHERE 1 = 1");
    q.SQL().Add("/*CRITERIO-U(R) AND A = ::A CRITERIO-U(R)*/");
    q.SQL().Add("/*CRITERIO-21(R) AND C = ::C CRITERIO-21(R)*/");
    q.SQL().Add("/*CRITERIO-U(R) AND B = ::B CRITERIO-U(R)*/");
    AtivaBlocoSQL(q, {"CRITERIO-U"}, true);
    EXPECT_EQ(q.SQL()[1], "/*CRITERIO-U(I)*/ AND A = :A /*CRITERIO-U(F)*/");
    EXPECT_EQ(q.SQL()[2], "/*CRITERIO-21(R) AND C = ::C CRITERIO-21(R)*/");
    EXPECT_EQ(q.SQL()[3], "/*CRITERIO-U(I)*/ AND B = :B /*CRITERIO-U(F)*/");
    EXPECT_EQ(Names(), (std::vector<std::string>{"A", "B"}));
}

TEST_F(TaggedBlocks, MalformedBlocksAreLeftAlone) {
    const std::string texto = "SELECT 1 FROM DUAL /*T(F)*/ WHERE 1 = 1 /*T(I)*/ AND X = :X";
    q.SQL().Add(texto);
    AtivaBlocoSQL(q, {"T"}, false);  // the only opening marker has no closing one after it
    ASSERT_EQ(q.SQL().Count(), 1);
    EXPECT_EQ(q.SQL()[0], texto);
}

TEST(SubstituiTextoTest, ReplacesLeftToRightWithoutRescanning) {
    EXPECT_EQ(SubstituiTexto("banana", "a", "aa"), "baanaanaa");
    EXPECT_EQ(SubstituiTexto("aaa", "aa", "a"), "aa");
    EXPECT_EQ(SubstituiTexto("texto", "", "x"), "texto");
    EXPECT_EQ(SubstituiTexto("texto", "z", "x"), "texto");
    EXPECT_EQ(SubstituiTexto("", "a", "b"), "");
}

TEST(SubstituiTextoTest, ASecretIsMaskedOnceWhereverItIs) {
    EXPECT_EQ(OcultaSegredo("senha ** e ***", "**"), "senha ******** e *********");
    EXPECT_EQ(OcultaSegredo("********", "*"), std::string(64, '*'));
    EXPECT_EQ(OcultaSegredo("abcabc-abc", "abc"), "****************-********");
    EXPECT_EQ(OcultaSegredo("sem segredo", ""), "sem segredo");
}

TEST(SubstituiTextoTest, SqlMarkersAreReplacedLineByLine) {
    db::TQuery q(nullptr);
    q.SQL().Add("SELECT * FROM T WHERE 1 = 1 /*FILTRO*/");
    q.SQL().Add("AND 2 = 2 /*FILTRO*/ /*FIL");
    q.SQL().Add("TRO*/");
    SubstituiTextoSQL(q, "/*FILTRO*/", "AND X = :X");
    EXPECT_EQ(q.SQL()[0], "SELECT * FROM T WHERE 1 = 1 AND X = :X");
    EXPECT_EQ(q.SQL()[1], "AND 2 = 2 AND X = :X /*FIL");
    EXPECT_EQ(q.SQL()[2], "TRO*/");
    EXPECT_NE(q.Params().FindParam("X"), nullptr);
}

}  // namespace
