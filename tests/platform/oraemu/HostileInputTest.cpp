// Statements and blocks that once crashed the engine, hung it or escaped as
// foreign exceptions (found by the fuzz harnesses in fuzz/): each must give
// its Oracle error, or run, and never take the process down.
#include <gtest/gtest.h>

#include "OraTest.h"
#include "oraemu/Engine.h"

using namespace oraemu;
using oratest::Case;

namespace {

// Runs malformed, oversized and deeply nested SQL through the engine and compares what comes back,
// a result or an error, with the text expected. Most tests fill a table of statement and expected
// text and hand it to the shared checker with the fixture's engine; the nesting test builds its
// statements at run time and has its own loop. Entries of a table share one engine and run in
// order, so a later entry can rely on a sequence or on rows left by an earlier one.
class OraHostile : public oratest::EngineTest {
protected:
    OraHostile() : EngineTest("CREATE TABLE KORVA.T (C NUMBER(10));") {}
};

std::string Repeat(const std::string& s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// The inner text ends up inside exactly depth pairs of parentheses: Nested(2) gives ((1)).
std::string Nested(int depth, const std::string& inner = "1") {
    return Repeat("(", depth) + inner + Repeat(")", depth);
}

const char* const kTooDeep = "ORA-03001: unimplemented feature: expressions or queries nested deeper than 128 levels";
// Stops before the column number, which differs with the place where each block goes too deep. The
// rest of the message is therefore looked for separately in the nesting test.
const char* const kBlockTooDeep = "ORA-06550: line 1, column ";

TEST_F(OraHostile, StatementsCutShortOrOutOfRangeGiveOracleErrors) {
    // Order matters for the sequences. S3 starts one below the largest signed 64-bit value, so it
    // gives 9223372036854775806, then 9223372036854775807, and the third draw must report overflow
    // instead of wrapping. S4 does the same downwards, reaching -9223372036854775808 first. The
    // ROWNUM bounds also exceed 64 bits, yet the comparison must still hold for the first row, so
    // DUAL returns its X.
    const Case cases[] = {
        {"DROP", "ORA-00950: invalid DROP option"},
        {"DROP TABLE", "ORA-00904"},
        {"ALTER SESSION SET NLS_DATE_FORMAT =", "ORA-00922: missing or invalid option"},
        {"ALTER", "ORA-03001"},
        {"CREATE TABLE T (C NUMBER(", "ORA-00907: missing right parenthesis"},
        {"CREATE TABLE T (C NUMBER(1,", "ORA-00907: missing right parenthesis"},
        {"CREATE TABLE T (C NUMBER(X))", "ORA-02017: integer value required"},
        {"CREATE TABLE T (C NUMBER(39))", "ORA-01727: numeric precision specifier is out of range (1 to 38)"},
        {"CREATE TABLE T (C NUMBER(99999999999999999999))", "ORA-01727"},
        {"CREATE TABLE T (C NUMBER(5,200))", "ORA-01728: numeric scale specifier is out of range (-84 to 127)"},
        {"CREATE TABLE T (C VARCHAR2(99999999999))", "ORA-00910: specified length too long for its datatype"},
        {"CREATE TABLE T (C VARCHAR2(0))", "ORA-01723: zero-length columns are not allowed"},
        {"CREATE TABLE T (C CHAR(2001))", "ORA-00910"},
        {"CREATE TABLE KORVA.OK (A NUMBER(15,-2), B VARCHAR2(4000 CHAR), C NUMBER(*,2), D TIMESTAMP(6))", ""},
        {"SELECT * FROM DUAL WHERE ROWNUM < 99999999999999999999", "X"},
        {"SELECT * FROM DUAL WHERE ROWNUM <= 99999999999999999999", "X"},
        {"CREATE SEQUENCE KORVA.S1 START WITH 99999999999999999999", "ORA-01426: numeric overflow"},
        {"CREATE SEQUENCE KORVA.S1 START WITH 1.5", "ORA-04001"},
        {"CREATE SEQUENCE KORVA.S1 START WITH -9223372036854775807 INCREMENT BY 9223372036854775807",
         "ORA-01426: numeric overflow"},
        {"CREATE SEQUENCE KORVA.S2 START WITH 1 MAXVALUE 9999999999999999999999999999 NOCACHE", ""},
        {"CREATE SEQUENCE KORVA.S3 START WITH 9223372036854775806", ""},
        {"SELECT KORVA.S3.NEXTVAL FROM DUAL", "9223372036854775806"},
        {"SELECT KORVA.S3.NEXTVAL FROM DUAL", "9223372036854775807"},
        {"SELECT KORVA.S3.NEXTVAL FROM DUAL", "ORA-01426: numeric overflow"},
        {"CREATE SEQUENCE KORVA.S4 START WITH -9223372036854775807 INCREMENT BY -1", ""},
        {"SELECT KORVA.S4.NEXTVAL FROM DUAL", "-9223372036854775807"},
        {"SELECT KORVA.S4.NEXTVAL FROM DUAL", "-9223372036854775808"},
        {"SELECT KORVA.S4.NEXTVAL FROM DUAL", "ORA-01426: numeric overflow"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraHostile, NestingIsRefusedBeforeTheStackRunsOut) {
    std::string deepest = "SELECT " + Nested(90) + " FROM DUAL";
    // 127 blocks around 90 parentheses make 217 levels together, more than 128, and the block must
    // still run: blocks and the expression inside them are not counted against one shared limit.
    std::string deepBlock = Repeat("BEGIN ", 127) + ":R := " + Nested(90) + ";" + Repeat(" END;", 127);
    // The pairs hold std::string because these statements are concatenated here; pointers into
    // those temporaries would dangle by the time the loop reads them.
    const std::string cases[][2] = {
        {"SELECT " + Nested(1500) + " FROM DUAL", kTooDeep},
        {"SELECT 1 FROM DUAL WHERE " + Repeat("NOT ", 50000) + "1 = 1", kTooDeep},
        {"SELECT " + Repeat("- ", 50000) + "1 FROM DUAL", kTooDeep},
        {"SELECT " + Repeat("ABS(", 1000) + "1" + Repeat(")", 1000) + " FROM DUAL", kTooDeep},
        {"SELECT * FROM " + Repeat("(SELECT * FROM ", 1000) + "DUAL" + Repeat(")", 1000), kTooDeep},
        {Repeat("BEGIN ", 7500) + "NULL;" + Repeat(" END;", 7500), kBlockTooDeep},
        {"BEGIN " + Repeat("IF 1 = 1 THEN ", 700) + "NULL;" + Repeat(" END IF;", 700) + " END;", kBlockTooDeep},
        {"BEGIN " + Repeat("FOR I IN 1 .. 1 LOOP ", 700) + "NULL;" + Repeat(" END LOOP;", 700) + " END;",
         kBlockTooDeep},
        {"BEGIN " + Repeat("<<", 1), "ORA-06550"},
        // the deepest that is allowed runs, the innermost expression included
        {deepest, "1"},
        {deepBlock, ""},
    };
    for (const auto& c : cases) {
        // The trace keeps just the first 60 characters, since the NOT case alone has 200000
        // characters of repeated text.
        SCOPED_TRACE(c[0].substr(0, 60));
        // Bound afresh for each case, so no value carries over, although deepBlock is the one
        // statement that names :R.
        Params p{{"R", rtl::Null, true}};
        try {
            ExecResult r = db->Execute(c[0], p);
            EXPECT_EQ(oratest::Exact(r), c[1]);
        } catch (const EOracleError& e) {
            // The message is cut to the length of the expected text, so a bare code such as
            // ORA-06550 matches whatever follows it.
            EXPECT_EQ(e.Message().substr(0, c[1].size()), c[1]) << e.Message();
            // Compares the text, not the pointer. The unfinished label case expects the shorter
            // ORA-06550 and so skips the PLS-00123 check.
            if (c[1] == kBlockTooDeep) {
                EXPECT_NE(e.Message().find("PLS-00123: program too large"), std::string::npos);
            }
        }
    }
}

TEST_F(OraHostile, FunctionArgumentsAndResultsHeldToOracleLimits) {
    // Several entries sit on either side of a limit. RPAD to 32767 passes and to 32768 fails;
    // 20000 accented letters fail as well, because the limit counts bytes and each takes two in
    // UTF-8. A SUBSTR length of 9e18 still fits in 64 bits and is accepted, while 1e19 is refused.
    // From January 2024 to December 9999 is 7975 * 12 + 11 = 95711 months, the furthest ADD_MONTHS
    // can go from that date.
    const Case cases[] = {
        {"SELECT LPAD('x', 400000000) FROM DUAL", "ORA-06502: PL/SQL: numeric or value error"},
        {"SELECT LENGTH(RPAD('x', 32767, 'ab')) FROM DUAL", "32767"},
        {"SELECT RPAD('x', 32768) FROM DUAL", "ORA-06502"},
        {"SELECT LENGTH(LPAD('ç', 20000, 'ã')) FROM DUAL", "ORA-06502"},
        {"SELECT REPLACE(RPAD('a', 30000, 'a'), 'a', 'bb') FROM DUAL", "ORA-06502"},
        {"SELECT RPAD('a', 32767, 'a') || 'b' FROM DUAL", "ORA-01489: result of string concatenation is too long"},
        {"SELECT SUBSTR('abc', 1e19) FROM DUAL", "ORA-01428: argument '"},
        {"SELECT SUBSTR('abc', 1, 9e18) FROM DUAL", "abc"},
        {"SELECT SUBSTR('abc', -9e18) FROM DUAL", "NULL"},
        {"SELECT SUBSTR('abc', 1e999) FROM DUAL", "ORA-01428: argument 'Inf' is out of range"},
        {"SELECT INSTR('abc', 'b', 1, 1e300) FROM DUAL", "ORA-01428"},
        {"SELECT INSTR('abc', 'b', -9223372036854775807) FROM DUAL", "0"},
        {"SELECT RPAD('x', 1e19) FROM DUAL", "ORA-01428"},
        {"SELECT CHR(1e20) FROM DUAL", "ORA-01428"},
        {"SELECT ROUND(1.5, 1e19) FROM DUAL", "ORA-01428"},
        {"SELECT TRUNC(1.5, -1e19) FROM DUAL", "ORA-01428"},
        {"SELECT ADD_MONTHS(SYSDATE, 1e19) FROM DUAL", "ORA-01428"},
        {"SELECT ADD_MONTHS(SYSDATE, 9223372036854775807) FROM DUAL", "ORA-01841"},
        {"SELECT ADD_MONTHS(SYSDATE, -9223372036854775807) FROM DUAL", "ORA-01841"},
        {"SELECT ADD_MONTHS(DATE '9999-12-31', 1) FROM DUAL", "ORA-01841"},
        {"SELECT ADD_MONTHS(DATE '0001-01-31', -1) FROM DUAL", "ORA-01841"},
        {"SELECT TO_CHAR(ADD_MONTHS(DATE '2024-01-31', 95711), 'DD/MM/YYYY') FROM DUAL", "31/12/9999"},
        {"SELECT TO_CHAR(SYSDATE + 1e300, 'DDD') FROM DUAL", "ORA-01841"},
        {"SELECT SYSDATE + 1e300 FROM DUAL", "ORA-01841"},
        {"SELECT DATE '99999999999-01-01' FROM DUAL", "ORA-01861"},
        {"SELECT LAST_DAY(SYSDATE - 1e10) FROM DUAL", "ORA-01841"},
    };
    oratest::Check(*db, cases);
}

TEST_F(OraHostile, BlocksConvertNumbersAndLoopBoundsWithoutOverflow) {
    // The loop ending at 2147483647 must finish without its counter wrapping past the 32-bit
    // maximum. Rows inserted by the loops stay in KORVA.T: the reverse loop leaves two negative
    // ones, which is why the later count filters on 1 to 3 to see just the rows from the text
    // bounds.
    const Case cases[] = {
        {"DECLARE V VARCHAR2(99999999999); BEGIN NULL; END;", "ORA-06550"},
        {"DECLARE V VARCHAR2(40000); BEGIN NULL; END;", "ORA-06550"},
        {"DECLARE E EXCEPTION; PRAGMA EXCEPTION_INIT(E, -99999999999); BEGIN NULL; END;", "ORA-06550"},
        {"DECLARE E EXCEPTION; PRAGMA EXCEPTION_INIT(E, -20001); BEGIN NULL; END;", ""},
        {"BEGIN FOR I IN REVERSE -2147483648 .. -2147483647 LOOP INSERT INTO KORVA.T VALUES (I); END LOOP; END;", ""},
        {"SELECT COUNT(*), MIN(C) FROM KORVA.T", "2|-2147483648"},
        {"BEGIN FOR I IN 2147483646 .. 2147483647 LOOP NULL; END LOOP; END;", ""},
        {"BEGIN FOR I IN REVERSE -9223372036854775808 .. 0 LOOP NULL; END LOOP; END;", "ORA-01426"},
        {"BEGIN FOR I IN 1 .. 1e300 LOOP NULL; END LOOP; END;", "ORA-01426"},
        {"DECLARE N NUMBER; BEGIN N := 1e999; END;", "ORA-01426"},
        {"DECLARE N INTEGER; BEGIN N := 1e30; END;", ""},
        // text read as a number or a condition by the block itself
        {"BEGIN FOR I IN 2 .. 'J' LOOP NULL; END LOOP; END;", "ORA-06502: PL/SQL: numeric or value error"},
        {"BEGIN FOR I IN '1' .. '3' LOOP INSERT INTO KORVA.T VALUES (I); END LOOP; END;", ""},
        {"SELECT COUNT(*) FROM KORVA.T WHERE C BETWEEN 1 AND 3", "3"},
        {"DECLARE S VARCHAR2(3) := 'abc'; BEGIN IF S THEN NULL; END IF; END;", "ORA-06502"},
        {"DECLARE S VARCHAR2(3) := 'abc'; BEGIN IF NOT S THEN NULL; END IF; END;", "ORA-06502"},
        {"BEGIN RAISE_APPLICATION_ERROR('x', 'y'); END;", "ORA-06502"},
        {"BEGIN RAISE_APPLICATION_ERROR(-1e300, 'y'); END;", "ORA-21000"},
    };
    oratest::Check(*db, cases);
    // the errors are Oracle's, so a handler sees them
    Params p{{"R", rtl::Null, true}};
    db->Execute("DECLARE V VARCHAR2(10); BEGIN V := LPAD('x', 400000000); EXCEPTION WHEN OTHERS THEN :R := SQLCODE; END;",
                p);
    // SQLCODE is the error number with a minus sign, so ORA-06502 arrives in :R as -6502.
    EXPECT_EQ(rtl::VarToStr(p[0].Value), "-6502");
}

TEST_F(OraHostile, ARunawayBlockStopsAtItsBudget) {
    const char* const stopped = "ORA-00040: active time limit exceeded - call aborted";
    // The zero time sets no time limit here, otherwise the 100-turn loop below could not finish;
    // the 1000 alone stops the endless loops.
    db->SetBlockBudget({1000, std::chrono::milliseconds(0)});
    // The last entry also shows that each block gets a fresh budget: it runs to its end after four
    // blocks have used theirs up.
    const Case steps[] = {
        {"BEGIN LOOP NULL; END LOOP; END;", stopped},
        {"BEGIN LOOP END LOOP; END;", stopped},
        {"BEGIN WHILE 1 = 1 LOOP NULL; END LOOP; END;", stopped},
        // a handler catches it but cannot go on
        {"BEGIN LOOP BEGIN NULL; EXCEPTION WHEN OTHERS THEN NULL; END; END LOOP; EXCEPTION WHEN OTHERS THEN NULL; END;",
         stopped},
        {"BEGIN FOR I IN 1 .. 100 LOOP NULL; END LOOP; END;", ""},
    };
    oratest::Check(*db, steps);
    // Now the time alone has to stop the loop, with the other limit at zero.
    db->SetBlockBudget({0, std::chrono::milliseconds(50)});
    const Case time[] = {{"BEGIN LOOP NULL; END LOOP; END;", stopped}};
    oratest::Check(*db, time);
    EXPECT_EQ(db->GetBlockBudget().Time.count(), 50);
    // The budget belongs to one engine: another one opened afterwards still has the default of 60
    // seconds, not the 50 milliseconds set above.
    EXPECT_EQ(Engine::Open(":memory:", "x")->GetBlockBudget().Time, std::chrono::seconds(60));
}

}  // namespace
