// A statement run again comes from the engine's cache with what it worked
// out the first time (its columns, where its binds are): every run must
// still answer for its own binds and keep the results it gave before.
#include <gtest/gtest.h>

#include <thread>

#include "OraTest.h"
#include "oraemu/Engine.h"

using namespace oraemu;
using oratest::Exact;

namespace {

struct CachedStatement : ::testing::Test {
    std::unique_ptr<Engine> db = Engine::Open(":memory:", "korva");
};

// A column typed by its values takes each run's type, and a result already
// returned keeps the type it was given.
TEST_F(CachedStatement, UntypedColumnIsTypedPerRunAndEarlierResultsKeepTheirs) {
    const char* sql = "SELECT :V v, 1 um FROM DUAL";
    Params p = {{"V", 5}};
    ExecResult whole = db->Execute(sql, p);
    p[0].Value = "texto";
    ExecResult text = db->Execute(sql, p);
    p[0].Value = 7;
    ExecResult again = db->Execute(sql, p);
    EXPECT_EQ(whole.Columns[0].Type, ColType::Integer);
    EXPECT_EQ(text.Columns[0].Type, ColType::String);
    EXPECT_EQ(again.Columns[0].Type, ColType::Integer);
    for (const ExecResult* r : {&whole, &text, &again}) {
        ASSERT_EQ(r->Columns.size(), 2u);
        EXPECT_EQ(r->Columns[0].Name, "V");
        EXPECT_EQ(r->Columns[1].Name, "UM");
    }
    EXPECT_EQ(Exact(whole) + ";" + Exact(text) + ";" + Exact(again), "5|1;texto|1;7|1");

    // a copy changed is a copy: the result it came from stays as it was
    ExecResult copy = again;
    copy.Columns.Edit(0).Name = "OUTRO";
    copy.Columns.push_back({"MAIS", ColType::String});
    EXPECT_EQ(again.Columns[0].Name, "V");
    EXPECT_EQ(again.Columns.size(), 2u);
    EXPECT_EQ(db->Execute(sql, p).Columns[0].Name, "V");
}

// Binds are matched by name on every run, whatever their order or case, and
// a bind that goes missing is still an error.
TEST_F(CachedStatement, BindsAreMatchedByNameOnEveryRun) {
    const char* sql = "SELECT :A - :B d FROM DUAL";
    struct Run {
        Params Binds;
        const char* Expected;
    } runs[] = {
        {{{"A", 10}, {"B", 3}}, "7"},
        {{{"B", 3}, {"A", 10}}, "7"},
        {{{"X", 0}, {":b", 1}, {"a", 4}}, "3"},
        {{{"A", 2}, {"B", 5}}, "-3"},
    };
    for (auto& r : runs) EXPECT_EQ(Exact(db->Execute(sql, r.Binds)), r.Expected);
    Params missing = {{"A", 1}};
    try {
        db->Execute(sql, missing);
        ADD_FAILURE() << "ran without :B";
    } catch (const EOracleError& e) {
        EXPECT_EQ(e.Message(), "ORA-01008: not all variables bound");
    }
    EXPECT_EQ(Exact(db->Execute(sql, runs[0].Binds)), "7");
}

// Results freed one after another leave their buffers to the next: each
// result still holds exactly its own rows and columns, whatever shape the
// one before had, and a result kept alive is never written into.
TEST_F(CachedStatement, ResultsOfAnyShapeOneAfterAnother) {
    db->Execute("CREATE TABLE T (ID NUMBER(5), NOME VARCHAR2(20))");
    for (int i = 1; i <= 20; ++i) {
        Params p = {{"I", i}};
        db->Execute("INSERT INTO T VALUES (:I, 'n' || :I)", p);
    }
    struct Case {
        const char* Sql;
        const char* Expected;
    } cases[] = {
        {"SELECT ID, NOME FROM T WHERE ID <= 3 ORDER BY ID", "1|n1;2|n2;3|n3"},
        {"SELECT 7, 'a', 'b', NULL, 8 FROM DUAL", "7|a|b|NULL|8"},
        {"SELECT ID FROM T WHERE ID > 100", ""},
        {"SELECT COUNT(*) FROM (SELECT ID FROM T)", "20"},
        {"SELECT NOME FROM T WHERE ID IN (19, 20) ORDER BY ID", "n19;n20"},
    };
    ExecResult kept = db->Execute(cases[0].Sql);
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) EXPECT_EQ(Exact(db->Execute(c.Sql)), c.Expected) << c.Sql;
    // more rows than are kept for reuse, then a small result again
    EXPECT_EQ(db->Execute("SELECT ID, NOME FROM T").Rows.size(), 20u);
    EXPECT_EQ(Exact(db->Execute(cases[1].Sql)), cases[1].Expected);
    Params out = {{"N", rtl::Variant()}};
    EXPECT_EQ(db->Execute("UPDATE T SET NOME = 'z' WHERE ID = 2 RETURNING NOME INTO :N", out).RowsAffected, 1);
    EXPECT_EQ(rtl::VarToStr(out[0].Value), "z");
    EXPECT_EQ(Exact(kept), "1|n1;2|n2;3|n3");
}

// A bind compared with a NUMBER is converted as a text would be on every
// run, whatever the earlier runs bound: a number, a Null, a text of digits,
// a text that is no number (ORA-01722 at that run, the next one answers
// again), and a literal or name that spells the conversion stays as it is.
TEST_F(CachedStatement, NumberBindsAnswerAlikeWhateverEachRunBinds) {
    db->Execute("CREATE TABLE N (ID NUMBER(5), VALOR NUMBER(12,2), NOME VARCHAR2(30))");
    db->Execute("INSERT INTO N VALUES (1, 10.5, 'um')");
    db->Execute("INSERT INTO N VALUES (2, 20, 'dois')");
    db->Execute("INSERT INTO N VALUES (3, NULL, 'tres')");
    const char* sql =
        "SELECT ID, NOME, 'ora_to_number(:X)' L, \"ora_to_number(?1)\".X Q, VALOR + :V S "
        "FROM N, (SELECT 1 X FROM DUAL) \"ora_to_number(?1)\" WHERE ID = :X /* it's ora_to_number(?1) */ ORDER BY ID";
    struct Run {
        rtl::Variant X, V;
        const char* Expected;  // rows, or the start of the error
    } runs[] = {
        {1, 1, "1|um|ora_to_number(:X)|1|11.5f"},
        {2, 0.25, "2|dois|ora_to_number(:X)|1|20.25f"},
        {"3", 1, "3|tres|ora_to_number(:X)|1|NULL"},
        {2, "1,5", "ORA-01722"},
        {"x2", 1, "ORA-01722"},
        {rtl::Null, 1, ""},
        {"", 1, ""},
        {2.0, true, "2|dois|ora_to_number(:X)|1|21"},
        {rtl::TDateTime(1.0), 1, "1|um|ora_to_number(:X)|1|11.5f"},
        {1, 2, "1|um|ora_to_number(:X)|1|12.5f"},
    };
    for (int round = 0; round < 2; ++round)
        for (const Run& r : runs) {
            SCOPED_TRACE(std::string(r.Expected) + " " + rtl::VarToStr(r.X) + " " + rtl::VarToStr(r.V));
            Params p = {{"X", r.X}, {"V", r.V}};
            std::string got;
            try {
                got = Exact(db->Execute(sql, p));
            } catch (const EOracleError& e) {
                got = e.Message().substr(0, 9);
            }
            EXPECT_EQ(got, r.Expected);
        }
}

// A row read again is written over the values the run before left in it:
// each run holds exactly its own values and types, whatever a cell held
// before (a Null, a short or a long text, a whole or a fractional number,
// a date, bytes), and a result kept alive keeps its own.
TEST_F(CachedStatement, EachRunHoldsItsOwnValuesWhateverTheRunBeforeHeld) {
    db->Execute("CREATE TABLE V (ID NUMBER(5), TXT VARCHAR2(200), NUM NUMBER, DT DATE, BIN RAW(100))");
    auto bytes = [](size_t n, uint8_t first) {
        rtl::Bytes b(n);
        for (size_t i = 0; i < n; ++i) b[i] = uint8_t(first + i);
        return b;
    };
    const rtl::Variant rows[][4] = {
        {rtl::Null, rtl::Null, rtl::Null, rtl::Null},
        {"curto", 42, rtl::TDateTime(46376.0), bytes(2, 1)},
        {std::string(100, 'x'), 2.5, rtl::Null, bytes(80, 7)},
        {"dezesseis letras", -7, rtl::TDateTime(46376.75), rtl::Null},
    };
    for (int id = 0; id < 4; ++id) {
        Params p = {{"I", id}, {"T", rows[id][0]}, {"N", rows[id][1]}, {"D", rows[id][2]}, {"B", rows[id][3]}};
        db->Execute("INSERT INTO V VALUES (:I, :T, :N, :D, :B)", p);
    }
    const char* sql = "SELECT TXT, NUM, DT, BIN FROM V WHERE ID = :ID";
    ExecResult kept;
    for (int id : {0, 1, 2, 3, 1, 0, 2, 2, 3, 0, 3, 1}) {
        SCOPED_TRACE(id);
        Params p = {{"ID", id}};
        ExecResult r = db->Execute(sql, p);
        ASSERT_EQ(r.Rows.size(), 1u);
        ASSERT_EQ(r.Rows[0].size(), 4u);
        for (size_t c = 0; c < 4; ++c) {
            const rtl::Variant& got = r.Rows[0][c];
            EXPECT_EQ(got.Type(), rows[id][c].Type()) << c;
            EXPECT_EQ(Exact(got), Exact(rows[id][c])) << c;
            EXPECT_EQ(got.Payload(), rows[id][c].Payload()) << c;
        }
        if (id == 2 && kept.Rows.empty()) kept = std::move(r);
    }
    ASSERT_EQ(kept.Rows.size(), 1u);
    EXPECT_EQ(kept.Rows[0][0].Payload(), std::string(100, 'x'));
    EXPECT_EQ(Exact(kept.Rows[0][1]), "2.5f");
    EXPECT_EQ(kept.Rows[0][3].Payload().size(), 80u);
}

// A text or bytes bound run after run finds the rows holding exactly those
// characters or octets, a short or a long one; an empty one is a Null, as
// in Oracle, and finds none.
TEST_F(CachedStatement, TextAndBytesBindsFindTheirRowsOnEveryRun) {
    db->Execute("CREATE TABLE BV (ID NUMBER(5), TXT VARCHAR2(200), BIN RAW(100))");
    const std::string longText(150, 'y');
    rtl::Bytes shortBytes = {1, 2}, longBytes(80, 9);
    Params rows[] = {
        {{"I", 1}, {"T", "um"}, {"B", shortBytes}},
        {{"I", 2}, {"T", longText}, {"B", longBytes}},
        {{"I", 3}, {"T", rtl::Null}, {"B", rtl::Null}},
    };
    for (Params& p : rows) db->Execute("INSERT INTO BV VALUES (:I, :T, :B)", p);
    struct Run {
        rtl::Variant Value;
        const char* Expected;
    };
    const Run texts[] = {{"um", "1"}, {longText, "2"}, {"", ""}, {"umm", ""}, {rtl::Null, ""}, {"um", "1"}};
    const Run bytes[] = {{shortBytes, "1"}, {longBytes, "2"}, {rtl::Bytes{}, ""}, {rtl::Bytes{1}, ""}, {shortBytes, "1"}};
    for (int round = 0; round < 3; ++round) {
        for (const Run& r : texts) {
            SCOPED_TRACE(rtl::VarToStr(r.Value).substr(0, 10));
            Params p = {{"T", r.Value}};
            EXPECT_EQ(Exact(db->Execute("SELECT ID FROM BV WHERE TXT = :T", p)), r.Expected);
        }
        for (const Run& r : bytes) {
            SCOPED_TRACE(r.Value.Payload().size());
            Params p = {{"B", r.Value}};
            EXPECT_EQ(Exact(db->Execute("SELECT ID FROM BV WHERE BIN = :B", p)), r.Expected);
        }
    }
}

// A list of a truck's orders (more rows than a lookup's few) read again
// into the rows the list before left: each run holds exactly its own rows,
// values and types, whatever the run before bound or how many rows it had,
// a column typed by its values takes each run's type, and a list kept alive
// keeps its own; a wide list read between them leaves them right too.
TEST_F(CachedStatement, ListsReadAgainHoldTheirOwnRowsWhateverTheListBeforeHeld) {
    db->Execute("CREATE TABLE P (ID NUMBER(5), NOME VARCHAR2(80), VALOR NUMBER(12,2))");
    auto nome = [](int i) { return i % 3 ? "cliente " + std::to_string(i) : std::string(70, char('a' + i % 26)); };
    for (int i = 1; i <= 70; ++i) {
        Params p = {{"I", i}, {"N", nome(i)}, {"V", i % 4 ? rtl::Variant(i * 1.25) : rtl::Null}};
        db->Execute("INSERT INTO P VALUES (:I, :N, :V)", p);
    }
    const char* sql =
        "SELECT ID, NOME, VALOR, :X x, DECODE(MOD(ID, 2), 0, 'par', NULL) paridade FROM P WHERE ID <= :N ORDER BY ID";
    struct Run {
        int N;
        rtl::Variant X;
        ColType XType;
    } runs[] = {
        {30, 5, ColType::Integer},        {30, "texto", ColType::String}, {64, 2.5, ColType::Float},
        {30, rtl::Null, ColType::Unknown}, {1, 7, ColType::Integer},      {65, "de novo", ColType::String},
        {30, 9, ColType::Integer},         {0, 3, ColType::Unknown},      {30, -1.5, ColType::Float},
    };
    auto valor = [](int i) { return i % 4 ? Exact(rtl::Variant(i * 1.25)) : std::string("NULL"); };
    // a wide list between them (more values than are kept in place)
    const char* wide = "SELECT ID, NOME, VALOR, ID, NOME, VALOR, ID, NOME, VALOR, ID, NOME, VALOR, ID FROM P "
                       "WHERE ID <= 40 ORDER BY ID";
    std::string wideExpected;
    for (int i = 1; i <= 40; ++i) {
        const std::string three = std::to_string(i) + "|" + nome(i) + "|" + valor(i) + "|";
        wideExpected += (i > 1 ? ";" : "") + three + three + three + three + std::to_string(i);
    }
    ExecResult kept;
    for (const Run& r : runs) {
        SCOPED_TRACE(std::to_string(r.N) + " " + Exact(r.X));
        Params p = {{"X", r.X}, {"N", r.N}};
        ExecResult got = db->Execute(sql, p);
        std::string expected;
        for (int i = 1; i <= r.N; ++i)
            expected += (i > 1 ? ";" : "") + std::to_string(i) + "|" + nome(i) + "|" + valor(i) + "|" + Exact(r.X) +
                        "|" + (i % 2 ? "NULL" : "par");
        EXPECT_EQ(Exact(got), expected);
        if (r.N == 30) {
            EXPECT_EQ(Exact(db->Execute(wide)), wideExpected);
        }
        ASSERT_EQ(got.Columns.size(), 5u);
        EXPECT_EQ(got.Columns[3].Type, r.XType);
        for (const auto& row : got.Rows) {
            ASSERT_EQ(row.size(), 5u);
            EXPECT_EQ(row[3].Type(), r.X.Type());
        }
        if (r.N == 64 && kept.Rows.empty()) kept = std::move(got);
    }
    ASSERT_EQ(kept.Rows.size(), 64u);
    EXPECT_EQ(kept.Rows[62][1].Payload(), nome(63));
    EXPECT_EQ(Exact(kept.Rows[63][3]), "2.5f");
    EXPECT_EQ(kept.Columns[3].Type, ColType::Float);
}

// A result of a statement run again is its reader's whatever it does with
// it: kept, copied, moved, changed in place, dropped on another thread, or
// read after the engine closed; the statement's next runs answer as before
// and another statement never gets its columns.
TEST_F(CachedStatement, ResultsStayTheirReadersWhereverTheyGo) {
    db->Execute("CREATE TABLE C (ID NUMBER(5), NOME VARCHAR2(200), VALOR NUMBER(12,2))");
    auto nome = [](int i) { return i % 5 ? "nome " + std::to_string(i) : std::string(150, char('a' + i % 26)); };
    for (int i = 1; i <= 12; ++i) {
        Params p = {{"I", i}, {"N", nome(i)}, {"V", i * 2.5}};
        db->Execute("INSERT INTO C VALUES (:I, :N, :V)", p);
    }
    const char* byId = "SELECT ID, NOME FROM C WHERE ID = :I";
    const char* upTo = "SELECT NOME, VALOR, ID FROM C WHERE ID <= :I ORDER BY ID";
    auto one = [&](int i) { return std::to_string(i) + "|" + nome(i); };
    auto upToText = [&](int n) {
        std::string s;
        for (int i = 1; i <= n; ++i) s += (i > 1 ? ";" : "") + nome(i) + "|" + Exact(rtl::Variant(i * 2.5)) + "|" + std::to_string(i);
        return s;
    };
    auto names = [](const ExecResult& r) {
        std::string s;
        for (const auto& c : r.Columns) s += c.Name + " ";
        return s;
    };
    struct Kept {
        ExecResult Result;
        std::string Rows, Names;
    };
    std::vector<Kept> kept;
    Params p = {{"I", 0}};
    for (int run = 0; run < 36; ++run) {
        SCOPED_TRACE(run);
        const int i = 1 + run % 12;
        p[0].Value = i;
        ExecResult a = db->Execute(byId, p);
        ASSERT_EQ(Exact(a), one(i));
        ASSERT_EQ(names(a), "ID NOME ");
        EXPECT_EQ(a.Columns[0].Type, ColType::Integer);
        EXPECT_EQ(a.Columns[1].Type, ColType::String);
        ExecResult b = db->Execute(upTo, p);
        ASSERT_EQ(Exact(b), upToText(i));
        ASSERT_EQ(names(b), "NOME VALOR ID ");
        EXPECT_EQ(b.Columns[1].Type, ColType::Float);
        switch (run % 6) {
            case 0:  // kept as it came
                kept.push_back({std::move(a), one(i), "ID NOME "});
                break;
            case 1: {  // a copy kept, the result itself dropped
                ExecResult copy = b;
                kept.push_back({std::move(copy), upToText(i), "NOME VALOR ID "});
                break;
            }
            case 2:  // changed in place by its reader, then dropped
                a.Rows[0][1] = std::string(300, 'z');
                a.Rows[0].emplace_back(42);
                a.Rows.emplace_back(1, rtl::Variant("mais"));
                a.Columns.Edit(0).Name = "OUTRO";
                b.Rows.clear();
                break;
            case 3: {  // read and dropped by another thread
                std::string seen;
                std::thread t([r = std::move(b), &seen, &names] { seen = Exact(r) + "/" + names(r); });
                t.join();
                EXPECT_EQ(seen, upToText(i) + "/NOME VALOR ID ");
                break;
            }
            case 4: {  // moved on, and the one moved from used again
                ExecResult moved = std::move(a);
                a.Rows.emplace_back(1, rtl::Variant(std::string(100, 'x')));
                kept.push_back({std::move(moved), one(i), "ID NOME "});
                break;
            }
            default:
                break;
        }
    }
    db.reset();  // every kept result outlives the engine
    ASSERT_EQ(kept.size(), 18u);
    for (const Kept& k : kept) {
        EXPECT_EQ(Exact(k.Result), k.Rows);
        EXPECT_EQ(names(k.Result), k.Names);
    }
}

}  // namespace

namespace {

std::string ColumnNames(Engine& e, const char* sql) {
    std::string names;
    for (const auto& c : e.Execute(sql).Columns) names += c.Name + " ";
    return names;
}

// Copies of one database take each other's translations, until one changes
// its schema; a user's own tables resolve for that user.
TEST(SharedTranslations, CopiesShareUntilOneChangesItsSchema) {
    auto source = Engine::Open(":memory:", "korva");
    source->Execute("CREATE TABLE KORVA.ITEM (ID NUMBER, NOME VARCHAR2(10))");
    source->Execute("CREATE TABLE OUTRO.ITEM (CODIGO NUMBER)");
    auto a = Engine::OpenCopy(*source, ":memory:", "korva");
    auto b = Engine::OpenCopy(*source, ":memory:", "korva");
    auto c = Engine::OpenCopy(*source, ":memory:", "outro");
    const char* star = "SELECT * FROM ITEM";
    EXPECT_EQ(ColumnNames(*a, star), "ID NOME ");
    EXPECT_EQ(ColumnNames(*c, star), "CODIGO ");  // the same text, another user's table
    a->Execute("ALTER TABLE KORVA.ITEM ADD (PRECO NUMBER)");
    EXPECT_EQ(ColumnNames(*a, star), "ID NOME PRECO ");
    EXPECT_EQ(ColumnNames(*b, star), "ID NOME ");
    // a copy made after the change sees it; one of the old state does not
    auto d = Engine::OpenCopy(*a, ":memory:", "korva");
    EXPECT_EQ(ColumnNames(*d, star), "ID NOME PRECO ");
    auto e = Engine::OpenCopy(*source, ":memory:", "korva");
    EXPECT_EQ(ColumnNames(*e, star), "ID NOME ");
    // the source changed after its copies were made
    source->Execute("ALTER TABLE KORVA.ITEM ADD (PESO NUMBER)");
    EXPECT_EQ(ColumnNames(*source, star), "ID NOME PESO ");
    EXPECT_EQ(ColumnNames(*b, star), "ID NOME ");
}

}  // namespace
