// The rows read on Open are kept packed, decoded on each read; a record
// that is edited, deleted or cached becomes a record of its own. These
// tests hold the values and the records' identity across both forms.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "DbFixture.h"

namespace {

// Same type and the same value, strings and bytes octet for octet.
::testing::AssertionResult Same(const rtl::Variant& a, const rtl::Variant& b) {
    bool same = a.Type() == b.Type() &&
                (a.Type() == rtl::VarType::String || a.Type() == rtl::VarType::Bytes ? a.Payload() == b.Payload()
                                                                                      : a == b);
    if (same) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << rtl::VarTypeName(a.Type()) << " '" << rtl::VarToStr(a) << "' vs "
                                         << rtl::VarTypeName(b.Type()) << " '" << rtl::VarToStr(b) << "'";
}

// "CODIGO:NOME" of every visible record, in order.
std::string Rows(db::TDataSet& q) {
    std::string out;
    for (q.First(); !q.Eof(); q.Next())
        out += (out.empty() ? "" : " ") + q.FieldByName("CODIGO").AsString() + ":" + q.FieldByName("NOME").AsString();
    return out;
}

// Puts record `recNo` (0: the current one) in edit state with a new NOME.
void EditName(db::TDataSet& q, int recNo, const std::string& name) {
    if (recNo) q.SetRecNo(recNo);
    q.Edit();
    q.FieldByName("NOME").SetAsString(name);
}

}  // namespace

// Every kind of value a column can hold, also mixed in one column, reads
// back as the engine gives it: browsing (straight from the store), in the
// edit buffer (decoded), and through a row view.
TEST_F(DbTest, StoredValuesReadBackAsTheEngineGivesThem) {
    Exec("CREATE TABLE MISTO (ID NUMBER(5), N NUMBER(10), T VARCHAR2(4000), D DATE, B BLOB)");
    Exec("INSERT INTO MISTO (ID, N, T, D) VALUES (1, 7, 'curto', TO_DATE('05/01/2024 13:45','DD/MM/YYYY HH24:MI'))");
    Exec("INSERT INTO MISTO (ID, N, T) VALUES (2, NULL, NULL)");
    Exec("INSERT INTO MISTO (ID, N, T) VALUES (3, 0, 'dezesseis letras')");
    Exec("INSERT INTO MISTO (ID, N) VALUES (4, -9000000000)");
    Exec("INSERT INTO MISTO (ID, N) VALUES (5, 1)");
    Exec("INSERT INTO MISTO (ID) VALUES (6)");
    // what the engine would not write: a fraction in a whole-number column,
    // an empty text beside Nulls, blobs, texts past one and two length bytes
    const char* raw[] = {
        "UPDATE \"KORVA.MISTO\" SET T = '' WHERE ID = 2",
        "UPDATE \"KORVA.MISTO\" SET N = 2.75 WHERE ID = 3",
        "UPDATE \"KORVA.MISTO\" SET B = X'00FF1000' WHERE ID = 1",
        "UPDATE \"KORVA.MISTO\" SET B = X'' WHERE ID = 3",
        "UPDATE \"KORVA.MISTO\" SET T = printf('%.300c', 'x') || 'fim' WHERE ID = 4",
        "UPDATE \"KORVA.MISTO\" SET T = printf('%.20000c', 'y') || 'ç' WHERE ID = 5",
    };
    for (const char* sql : raw)
        ASSERT_EQ(sqlite3_exec(conn->Engine().Handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    const std::string sql =
        "select ID, N, T, D, B, N * 2 DOBRO, CASE WHEN ID < 3 THEN ID ELSE ID / 4 END FRACAO, "
        "CASE WHEN ID = 2 THEN NULL ELSE ID END INTEIRO from MISTO order by ID";
    oraemu::ExecResult want = conn->Engine().Execute(sql);
    ASSERT_EQ(want.Rows.size(), 6u);
    // the cases the table is for, as the engine reads them
    ASSERT_EQ(want.Rows[1][2].Type(), rtl::VarType::String);  // '' beside the Null of row 6
    ASSERT_EQ(want.Rows[5][2].Type(), rtl::VarType::Null);
    ASSERT_EQ(want.Rows[2][1].Type(), rtl::VarType::Double);  // a fraction among whole numbers
    ASSERT_EQ(want.Rows[0][3].Type(), rtl::VarType::DateTime);
    ASSERT_EQ(want.Rows[2][4].Type(), rtl::VarType::Bytes);

    auto q = Query(sql);
    q->SetCachedUpdates(true);
    q->Open();
    ASSERT_EQ(size_t(q->FieldCount()), want.Rows[0].size());
    EXPECT_EQ(q->FieldByName("N").DataType(), db::ftFloat);
    for (size_t r = 0; r < want.Rows.size(); ++r) {
        q->SetRecNo(int(r) + 1);
        for (int c = 0; c < q->FieldCount(); ++c) {
            db::TField& f = q->Fields(c);
            rtl::Variant w = want.Rows[r][size_t(c)];
            if (w.IsEmpty()) w = rtl::Null;
            std::string at = f.FieldName() + " of row " + std::to_string(r + 1);
            EXPECT_TRUE(Same(f.Value(), w)) << at;
            std::string text = f.AsString(), display = f.DisplayText();
            double number = w.IsNumeric() ? f.AsFloat() : 0;
            int64_t whole = w.Type() == rtl::VarType::Integer ? f.AsInteger() : 0;
            {
                auto view = q->ViewRow(int(r));
                EXPECT_TRUE(Same(f.Value(), w)) << at << " in a row view";
            }
            q->Edit();
            EXPECT_TRUE(Same(f.Value(), w)) << at << " in the edit buffer";
            EXPECT_EQ(f.AsString(), text) << at;
            EXPECT_EQ(f.DisplayText(), display) << at;
            if (w.IsNumeric()) {
                EXPECT_EQ(f.AsFloat(), number) << at;
            }
            if (w.Type() == rtl::VarType::Integer) {
                EXPECT_EQ(f.AsInteger(), whole) << at;
            }
            q->Cancel();
        }
    }
    EXPECT_FALSE(q->UpdatesPending());

    // a copy taken before the cursor moves keeps its value
    q->First();
    rtl::Variant t1 = q->FieldByName("T").Value(), b1 = q->FieldByName("B").Value();
    std::string long1;
    q->SetRecNo(5);
    long1 = q->FieldByName("T").AsString();
    q->First();
    EXPECT_EQ(long1.size(), 20000u + std::string("ç").size());
    q->Next();
    EXPECT_TRUE(Same(t1, rtl::Variant("curto")));
    EXPECT_TRUE(Same(b1, rtl::Variant(rtl::Bytes{0x00, 0xFF, 0x10, 0x00})));
    EXPECT_EQ(long1.substr(19990), std::string(10, 'y') + "ç");
}

// A loaded record changed, deleted or restored by the cache ends as it
// should, in its place, with the other records untouched.
TEST_F(DbTest, TouchedStoredRecordsKeepTheirPlaceAndOldValues) {
    const std::string all = "1:Açougue Central 2:Frigorífico Sul 3:Mercado Bom Preço 4:mercado da vila";
    struct Case {
        const char* Name;
        std::function<void(db::TDataSet&)> Steps;
        std::string Rows;
        bool Pending;
    } cases[] = {
        {"edited then cancelled",
         [](db::TDataSet& q) {
             EditName(q, 2, "Outro");
             q.Cancel();
         },
         all, false},
        {"posted to the cache then reverted",
         [](db::TDataSet& q) {
             EditName(q, 2, "Outro");
             q.Post();
             EXPECT_EQ(q.FieldByName("NOME").OldValue().AsString(), "Frigorífico Sul");
             EXPECT_EQ(q.UpdateStatus(), db::usModified);
             q.RevertRecord();
         },
         all, false},
        {"posted twice then every update cancelled",
         [](db::TDataSet& q) {
             for (int n : {3, 3, 1}) {
                 q.SetRecNo(n);
                 EditName(q, 0, q.FieldByName("NOME").AsString() + "+");
                 q.Post();
             }
             EXPECT_EQ(q.FieldByName("NOME").AsString(), "Açougue Central+");
             EXPECT_EQ(q.FieldByName("NOME").OldValue().AsString(), "Açougue Central");
             q.CancelUpdates();
         },
         all, false},
        {"deleted then cancelled back into its place",
         [](db::TDataSet& q) {
             q.SetRecNo(2);
             q.Delete();
             q.SetRecNo(2);
             q.Delete();
             EXPECT_EQ(Rows(q), "1:Açougue Central 4:mercado da vila");
             q.CancelUpdates();
         },
         all, false},
        {"edited, posted, then deleted",
         [](db::TDataSet& q) {
             EditName(q, 3, "Outro");
             q.Post();
             q.Delete();
         },
         "1:Açougue Central 2:Frigorífico Sul 4:mercado da vila", true},
        {"posted while filtered",
         [](db::TDataSet& q) {
             q.SetFilter("CIDADE = 'Chapecó'");
             q.SetFiltered(true);
             q.Last();
             EditName(q, 0, "Mercado Novo");
             q.Post();
             EXPECT_EQ(Rows(q), "1:Açougue Central 3:Mercado Novo");
             q.SetFiltered(false);
         },
         "1:Açougue Central 2:Frigorífico Sul 3:Mercado Novo 4:mercado da vila", true},
    };
    for (const Case& c : cases) {
        auto q = Query("select CODIGO, NOME, CIDADE from CLIENTE order by CODIGO");
        q->SetCachedUpdates(true);
        q->Open();
        c.Steps(*q);
        EXPECT_EQ(Rows(*q), c.Rows) << c.Name;
        EXPECT_EQ(q->UpdatesPending(), c.Pending) << c.Name;
    }
}

// A bookmark taken on a loaded record finds it after the record becomes
// one of its own, across filters, and bookmarks keep their order.
TEST_F(DbTest, BookmarksFindStoredAndTouchedRecordsAcrossFilters) {
    auto q = Query("select CODIGO, NOME, CIDADE from CLIENTE order by CODIGO");
    q->SetCachedUpdates(true);
    q->Open();
    std::vector<db::TBookmark> marks;
    for (q->First(); !q->Eof(); q->Next()) marks.push_back(q->GetBookmark());
    EditName(*q, 3, "Mercado Novo");
    q->Post();  // record 3 is one of its own now, record 1 stays in the store
    struct Case {
        const char* Filter;  // "" for none
        std::vector<int> Visible;  // codes of the records the filter keeps
    } cases[] = {
        {"", {1, 2, 3, 4}},
        {"CIDADE = 'Chapecó'", {1, 3}},
        {"NOME = 'Mercado Novo'", {3}},
        {"CODIGO > 1", {2, 3, 4}},
    };
    for (const Case& c : cases) {
        q->SetFilter(c.Filter);
        q->SetFiltered(*c.Filter != 0);
        for (int code = 1; code <= 4; ++code) {
            const db::TBookmark& b = marks[size_t(code - 1)];
            bool visible = std::find(c.Visible.begin(), c.Visible.end(), code) != c.Visible.end();
            ASSERT_EQ(q->BookmarkValid(b), visible) << c.Filter << " code " << code;
            if (!visible) continue;
            q->GotoBookmark(b);
            EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), code) << c.Filter;
            EXPECT_TRUE(q->GetBookmark() == b) << c.Filter;
        }
        for (size_t a = 0; a + 1 < c.Visible.size(); ++a)
            EXPECT_LT(q->CompareBookmarks(marks[size_t(c.Visible[a] - 1)], marks[size_t(c.Visible[a + 1] - 1)]), 0)
                << c.Filter;
    }
    q->SetFiltered(false);
    q->CancelUpdates();
    q->GotoBookmark(marks[2]);
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Mercado Bom Preço");
}

// Two fields of one column, and calculated and lookup fields, beside the
// stored values: each keeps its own value, on every row and in a row view.
TEST_F(DbTest, CalculatedLookupAndTwinFieldsBesideStoredValues) {
    auto cidades = Query("select 'Chapecó' CIDADE, 'SC' UF from DUAL union all select 'Lages', 'SC' from DUAL", "Q_Cidade");
    cidades->Open();
    auto q = Query("select CODIGO, NOME, CIDADE, LIMITE from CLIENTE order by CODIGO");
    q->SetCachedUpdates(true);
    auto& codigo = q->AddField<db::TIntegerField>("CODIGO");
    auto& nome = q->AddField<db::TStringField>("NOME");
    auto& apelido = q->AddField<db::TStringField>("NOME");
    q->AddField<db::TStringField>("CIDADE");
    auto& limite = q->AddField<db::TFloatField>("LIMITE");
    auto& rotulo = q->AddField<db::TStringField>("ROTULO", db::fkCalculated);
    auto& uf = AddUfLookup(*q, *cidades);
    int calcs = 0;
    q->OnCalcFields = [&](db::TDataSet& ds) {
        ++calcs;
        ds.FieldByName("ROTULO").SetAsString(codigo.AsString() + "/" + nome.AsString() + "/" + limite.AsString());
    };
    q->Open();
    const char* rotulos[] = {"1/Açougue Central/1500,5", "2/Frigorífico Sul/", "3/Mercado Bom Preço/320",
                             "4/mercado da vila/80,25"};
    const char* ufs[] = {"SC", "SC", "SC", ""};
    for (int i = 0; i < 4; ++i) {
        q->SetRecNo(i + 1);
        EXPECT_EQ(rotulo.AsString(), rotulos[i]);
        EXPECT_EQ(uf.AsString(), ufs[i]);
        EXPECT_EQ(apelido.AsString(), nome.AsString());
        int other = (i + 2) % 4;  // a row view of another row, as a grid paints it
        {
            auto view = q->ViewRow(other);
            EXPECT_EQ(rotulo.AsString(), rotulos[other]);
            EXPECT_EQ(uf.AsString(), ufs[other]);
        }
        EXPECT_EQ(rotulo.AsString(), rotulos[i]) << "after the view";
    }
    EXPECT_GT(calcs, 0);
    // one of the two fields changed: the other keeps the loaded value
    q->SetRecNo(2);
    q->Edit();
    nome.SetAsString("Frigorífico Norte");
    EXPECT_EQ(rotulo.AsString(), "2/Frigorífico Norte/");
    q->Post();
    EXPECT_EQ(nome.AsString(), "Frigorífico Norte");
    EXPECT_EQ(apelido.AsString(), "Frigorífico Sul");
    EXPECT_EQ(rotulo.AsString(), "2/Frigorífico Norte/");
    EXPECT_TRUE(q->Locate("ROTULO", rtl::Variant("4/mercado da vila/80,25")));
    EXPECT_EQ(q->RecNo(), 4);
    q->SetFilter("UF = 'SC'");
    q->SetFiltered(true);
    EXPECT_EQ(q->RecordCount(), 3);
    q->SetFiltered(false);
    q->CancelUpdates();
    q->SetRecNo(2);
    EXPECT_EQ(nome.AsString(), "Frigorífico Sul");
    EXPECT_EQ(rotulo.AsString(), "2/Frigorífico Sul/");
}

// One query opened on one statement after another, with the fields it makes
// and with fields of its own: every typed read takes the open's own columns
// (reordered, of mixed types, with Nulls, none), and a step forward runs the
// scroll events and counts for the controls alike with or without handlers.
TEST_F(DbTest, TypedReadsAndStepsFollowEachOpenOfOneQuery) {
    struct Case {
        const char* sql;
        const char* want;  // per row: CODIGO, NOME and LIMITE in cents
    } const cases[] = {
        {"select CODIGO, NOME, LIMITE from CLIENTE order by CODIGO",
         "1 Açougue Central 150050;2 Frigorífico Sul 0;3 Mercado Bom Preço 32000;4 mercado da vila 8025"},
        {"select LIMITE, NOME, CODIGO from CLIENTE where CODIGO > 2 order by CODIGO desc",
         "4 mercado da vila 8025;3 Mercado Bom Preço 32000"},
        {"select CIDADE NOME, CODIGO, CODIGO / 2 LIMITE from CLIENTE order by CODIGO",
         "1 Chapecó 50;2 Lages 100;3 Chapecó 150;4 Xanxerê 200"},
        {"select NOME, CODIGO, LIMITE from CLIENTE where 1 = 0", ""},
    };
    auto q = Query(cases[0].sql);
    auto walk = [&] {
        std::string out;
        for (q->First(); !q->Eof(); q->Next())
            out += std::string(out.empty() ? "" : ";") + std::to_string(q->FieldByName("CODIGO").AsInteger()) + " " +
                   q->FieldByName("NOME").AsString() + " " +
                   std::to_string(std::llround(q->FieldByName("LIMITE").AsFloat() * 100));
        return out;
    };
    for (bool declared : {false, true}) {
        if (declared) {
            q->Close();
            q->AddField<db::TIntegerField>("CODIGO");
            q->AddField<db::TStringField>("NOME");
            q->AddField<db::TFloatField>("LIMITE");
        }
        for (const Case& c : cases) {
            q->SQL().SetText(c.sql);
            q->Open();
            EXPECT_EQ(walk(), c.want) << c.sql << (declared ? " (declared fields)" : "");
        }
    }

    q->SQL().SetText(cases[0].sql);
    q->Open();
    for (bool handlers : {false, true}) {
        int before = 0, after = 0;
        if (handlers) {
            q->BeforeScroll = [&](db::TDataSet&) { ++before; };
            q->AfterScroll = [&](db::TDataSet&) { ++after; };
        }
        q->First();
        const uint64_t events = q->DataEventCount();
        int steps = 0;
        for (; !q->Eof(); ++steps) q->Next();
        q->Next();  // past the end: nothing moves, nothing is told
        EXPECT_EQ(steps, 4);
        EXPECT_EQ(q->RecNo(), 4);
        EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 4);
        EXPECT_EQ(q->DataEventCount() - events, 4u) << (handlers ? "with handlers" : "without");
        EXPECT_EQ(before, handlers ? 5 : 0);
        EXPECT_EQ(after, handlers ? 5 : 0);
    }
}

// A row that fails as the open reads it stops the open with the engine's
// own error, with the fields the query makes and with fields of its own
// that leave columns unread (an expression typed by its values among them);
// the same query then opens on a sound statement and reads its rows.
TEST_F(DbTest, ARowFailingAsTheOpenReadsItStopsTheOpenWithTheEnginesError) {
    const std::string failing =
        "select CODIGO, NOME, CASE WHEN CODIGO < 3 THEN CODIGO ELSE TO_NUMBER(NOME) END N, CODIGO / 2 METADE "
        "from CLIENTE order by CODIGO";
    const std::string sound =
        "select CODIGO, NOME, CASE WHEN CODIGO < 3 THEN CODIGO ELSE 0.5 END N, CODIGO / 2 METADE "
        "from CLIENTE order by CODIGO";
    auto q = Query(failing);
    for (bool declared : {false, true}) {
        if (declared) {
            q->AddField<db::TIntegerField>("CODIGO");
            q->AddField<db::TStringField>("NOME");
        }
        q->SQL().SetText(failing);
        int code = 0;
        try {
            q->Open();
        } catch (const oraemu::EOracleError& e) {
            code = e.Code();
        }
        EXPECT_EQ(code, 1722) << (declared ? "declared fields" : "the query's fields");
        EXPECT_FALSE(q->Active());
        q->SQL().SetText(sound);
        q->Open();
        std::string out;
        for (q->First(); !q->Eof(); q->Next())
            out += (out.empty() ? "" : ";") + std::to_string(q->FieldByName("CODIGO").AsInteger()) + " " +
                   q->FieldByName("NOME").AsString() +
                   (declared ? "" : " " + q->FieldByName("N").AsString() + " " + q->FieldByName("METADE").AsString());
        EXPECT_EQ(out, declared ? "1 Açougue Central;2 Frigorífico Sul;3 Mercado Bom Preço;4 mercado da vila"
                                : "1 Açougue Central 1 0,5;2 Frigorífico Sul 2 1;3 Mercado Bom Preço 0,5 1,5;"
                                  "4 mercado da vila 0,5 2")
            << (declared ? "declared fields" : "the query's fields");
        q->Close();
    }
}

// A closed store's pages and text blocks serve the thread's next open: each
// open reads its own values only (none left from the one before, nor the
// spare list's links), with a large text among them, on the thread that
// made the spares and on one that ends with its spares still kept.
TEST_F(DbTest, EachOpenReadsItsOwnRowsWhereAnEarlierOneKeptItsMemory) {
    constexpr int kRows = 9000;  // over two pages of rows and many blocks of texts
    Exec("CREATE TABLE LOTE (ID NUMBER(10), NOME VARCHAR2(20000), PESO NUMBER(12,2))");
    conn->Engine().StartTransaction();
    auto name = [](int i) { return i == 4500 ? std::string(20000, 'x') : "Lote de carcaça " + std::to_string(i); };
    for (int i = 0; i < kRows; ++i) {
        oraemu::Params p = {{"I", i}, {"N", name(i)}, {"P", i % 700 + 0.5}};
        conn->Engine().Execute("INSERT INTO LOTE VALUES (:I, :N, :P)", p);
    }
    conn->Engine().Commit();
    struct Case {
        const char* sql;
        int first, step, factor;  // the i of row r is first + r * step; its ID is i * factor
        const char* suffix;
        int rows;
    } const cases[] = {
        {"select ID, NOME, PESO from LOTE order by ID", 0, 1, 1, "", kRows},
        {"select ID * 3 ID, NOME || '/b' NOME, PESO from LOTE order by ID desc", kRows - 1, -1, 3, "/b", kRows},
        {"select ID, NOME, PESO from LOTE where ID < 5000 order by ID", 0, 1, 1, "", 5000},
    };
    auto q = Query(cases[0].sql);
    auto check = [&](db::TQuery& q, const Case& c) {
        int rows = 0, wrong = 0;
        for (q.First(); !q.Eof(); q.Next(), ++rows) {
            int i = c.first + rows * c.step;
            if (q.FieldByName("ID").AsInteger() != int64_t(i) * c.factor ||
                q.FieldByName("NOME").AsString() != name(i) + c.suffix || q.FieldByName("PESO").AsFloat() != i % 700 + 0.5)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0) << c.sql;
        return rows;
    };
    for (int round = 0; round < 2; ++round)
        for (const Case& c : cases) {
            q->SQL().SetText(c.sql);
            q->Open();
            EXPECT_EQ(check(*q, c), c.rows) << c.sql;
            q->Close();
        }
    std::thread([&] {
        for (const Case& c : cases) {
            auto t = Query(c.sql);
            t->Open();
            EXPECT_EQ(check(*t, c), c.rows) << c.sql;
        }  // the thread ends with the last store's memory kept: freed there
    }).join();
}

// Each column is read the way its values so far go, and a value of another
// kind anywhere in the rows takes the general read and is kept as the
// engine gives it: Nulls first and then values, values and then Nulls, a
// fraction or a text after thousands of whole numbers, a text past 127
// bytes after short ones, a money column holding whole and fractional
// amounts, dates, blobs, and the types of the columns typed by their values.
TEST_F(DbTest, EveryValueReadsBackWhereAColumnsKindOfValueChangesAfterManyRows) {
    constexpr int kRows = 6000;  // past a page of rows
    Exec("CREATE TABLE CORTE (ID NUMBER(10), N NUMBER(10), NOME VARCHAR2(4000), VALOR NUMBER(12,2), "
         "ABATE DATE, FOTO BLOB, PESO NUMBER)");
    conn->Engine().StartTransaction();
    for (int i = 0; i < kRows; ++i) {
        oraemu::Params p = {
            {"I", i},
            {"N", i == 4000 || i == 4001 || i > 5990 ? rtl::Null : rtl::Variant(i * 7)},
            {"T", i == 2000 ? std::string(200, 'c') + "ção" : "Peça " + std::to_string(i)},
            {"V", i % 2 ? rtl::Variant(i + 0.5) : rtl::Variant(i)},
            {"D", i < 10 ? rtl::Null : rtl::Variant(rtl::TDateTime(45000 + i % 365 + 0.25))},
            {"B", i % 3 ? rtl::Variant(rtl::Bytes{uint8_t(i), 0x00, 0xFF}) : rtl::Null},
            {"P", i == 4500 ? rtl::Variant(12.75) : rtl::Variant(i % 50)},
        };
        conn->Engine().Execute("INSERT INTO CORTE VALUES (:I, :N, :T, :V, :D, :B, :P)", p);
    }
    conn->Engine().Commit();
    // what the engine would not write: a text in the blob column
    ASSERT_EQ(sqlite3_exec(conn->Engine().Handle(), "UPDATE \"KORVA.CORTE\" SET FOTO = 'texto' WHERE ID = 5000",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    const std::string sql =
        "select ID, N, NOME, VALOR, ABATE, FOTO, PESO, "
        "CASE WHEN ID < 100 THEN NULL ELSE ID END INTEIRO, "
        "CASE WHEN ID < 100 THEN NULL WHEN ID = 3001 THEN ID / 4 ELSE ID END FRACAO, "
        "ID * 1.5 MEIO, ID / 3000 TERCO from CORTE order by ID";
    oraemu::ExecResult want = conn->Engine().Execute(sql);
    ASSERT_EQ(want.Rows.size(), size_t(kRows));
    // the cases the rows are for, as the engine reads them
    ASSERT_EQ(want.Rows[2000][2].Payload().size(), 200u + std::string("ção").size());
    ASSERT_EQ(want.Rows[1][3].Type(), rtl::VarType::Double);
    ASSERT_EQ(want.Rows[5000][5].Type(), rtl::VarType::String);
    ASSERT_EQ(want.Rows[4500][6].Type(), rtl::VarType::Double);
    ASSERT_EQ(want.Rows[3001][8].Type(), rtl::VarType::Double);
    ASSERT_EQ(want.Rows[2][9].Type(), rtl::VarType::Integer);
    ASSERT_EQ(want.Rows[3][9].Type(), rtl::VarType::Double);

    auto q = Query(sql);
    for (bool declared : {false, true}) {
        if (declared) {  // fields of its own that leave columns typed by their values unread
            q->AddField<db::TIntegerField>("ID");
            q->AddField<db::TStringField>("NOME");
            q->AddField<db::TFloatField>("VALOR");
        }
        q->Open();
        int rows = 0, wrong = 0;
        for (q->First(); !q->Eof(); q->Next(), ++rows)
            for (int c = 0; c < q->FieldCount(); ++c) {
                db::TField& f = q->Fields(c);
                size_t col = declared ? std::vector<size_t>{0, 2, 3}[size_t(c)] : size_t(c);
                rtl::Variant w = want.Rows[size_t(rows)][col];
                if (w.IsEmpty()) w = rtl::Null;
                if (!Same(f.Value(), w) && wrong++ < 5)
                    ADD_FAILURE() << f.FieldName() << " of row " << rows << ": " << Same(f.Value(), w).message();
            }
        EXPECT_EQ(rows, kRows);
        EXPECT_EQ(wrong, 0) << (declared ? "declared fields" : "the query's fields");
        // every field typed as the engine types its column
        for (int c = 0; !declared && c < q->FieldCount(); ++c) {
            oraemu::ColType t = want.Columns[size_t(c)].Type;
            db::TFieldType ft = t == oraemu::ColType::Integer    ? db::ftInteger
                              : t == oraemu::ColType::Float      ? db::ftFloat
                              : t == oraemu::ColType::String     ? db::ftString
                              : t == oraemu::ColType::DateTime   ? db::ftDateTime
                              : t == oraemu::ColType::Blob       ? db::ftBlob
                                                                 : db::ftUnknown;
            EXPECT_EQ(q->Fields(c).DataType(), ft) << q->Fields(c).FieldName();
        }
        q->Close();
    }
}

// Texts of every length the open's store puts its own way (8 to 16 bytes in
// line, the others apart, long ones with a longer length), among thousands
// of short ones that fill its blocks: empty, with NUL bytes, at each side of
// those lengths; in a column that holds Nulls first and, after many rows,
// a value of another type. Each reads back octet for octet as the engine
// gives it.
TEST_F(DbTest, TextsOfEveryLengthReadBackAmongManyShortOnes) {
    constexpr int kRows = 9000;  // past two pages and many text blocks
    Exec("CREATE TABLE ROTULO (ID NUMBER(10), NOME VARCHAR2(4000), CODIGO VARCHAR2(40))");
    // the rows that are not "Peça <id>", and what the engine gives for them
    // (SQL, as the engine would not write an empty text, a NUL byte or
    // bytes into a text column)
    struct Case {
        int Row;
        const char* Value;  // SQL for NOME
        size_t Bytes;       // its length
    };
    const std::vector<Case> cases = {
        {3, "''", 0},
        {100, "'x'", 1},
        {101, "'1234567'", 7},
        {102, "'12345678'", 8},
        {103, "'123456789012345'", 15},
        {104, "'1234567890123456'", 16},
        {105, "'12345678901234567'", 17},
        {106, "printf('%.127c', 'a')", 127},
        {107, "printf('%.128c', 'b')", 128},
        {108, "printf('%.200c', 'c')", 200},
        {109, "'ab' || char(0) || 'cd'", 5},
        {110, "char(0) || 'abcdefghij' || char(0)", 12},
        {4000, "'12345678901234ç'", 16},
        {4001, "''", 0},
        {8000, "x'00ff41'", 3},  // bytes: the column's values mixed from here on
        {8001, "'Peça depois de um número'", 26},
        {8002, "'Peça 8002'", 10},
    };
    conn->Engine().StartTransaction();
    for (int i = 0; i < kRows; ++i) {
        oraemu::Params p = {{"I", i},
                            {"N", i < 3 ? rtl::Null : rtl::Variant("Peça " + std::to_string(i))},
                            {"C", i < 50 ? rtl::Null : rtl::Variant("C" + std::to_string(i % 97))}};
        conn->Engine().Execute("INSERT INTO ROTULO VALUES (:I, :N, :C)", p);
    }
    conn->Engine().Commit();
    for (const Case& c : cases)
        ASSERT_EQ(sqlite3_exec(conn->Engine().Handle(),
                               ("UPDATE \"KORVA.ROTULO\" SET NOME = " + std::string(c.Value) +
                                " WHERE ID = " + std::to_string(c.Row))
                                   .c_str(),
                               nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << c.Value;
    const std::string sql = "select ID, NOME, CODIGO from ROTULO order by ID";
    oraemu::ExecResult want = conn->Engine().Execute(sql);
    ASSERT_EQ(want.Rows.size(), size_t(kRows));
    for (const Case& c : cases) {
        const rtl::Variant& v = want.Rows[size_t(c.Row)][1];
        EXPECT_EQ(v.Type(), c.Row == 8000 ? rtl::VarType::Bytes : rtl::VarType::String) << c.Value;
        EXPECT_EQ(v.Payload().size(), c.Bytes) << c.Value;
    }
    ASSERT_TRUE(want.Rows[2][1].IsNull() || want.Rows[2][1].IsEmpty());
    ASSERT_EQ(want.Rows[109][1].Payload(), std::string("ab\0cd", 5));

    auto q = Query(sql);
    for (int open = 0; open < 2; ++open) {  // the second open on the first one's kept blocks
        q->Open();
        int rows = 0, wrong = 0;
        for (q->First(); !q->Eof(); q->Next(), ++rows)
            for (int c = 0; c < q->FieldCount(); ++c) {
                rtl::Variant w = want.Rows[size_t(rows)][size_t(c)];
                if (w.IsEmpty()) w = rtl::Null;
                if (!Same(q->Fields(c).Value(), w) && wrong++ < 5)
                    ADD_FAILURE() << q->Fields(c).FieldName() << " of row " << rows << ": "
                                  << Same(q->Fields(c).Value(), w).message();
            }
        EXPECT_EQ(rows, kRows);
        EXPECT_EQ(wrong, 0);
        q->Close();
    }
}

// Texts of each length at both sides of those a store keeps its own ways
// (with a NUL byte, with a two-byte character across 15 and 16 bytes) among
// each other: in a column with no Null (each read takes the plain way), one
// whose Nulls come first, one whose texts turn to bytes and one whose texts
// turn to numbers after many rows. Every value reads back octet for octet
// as the engine gives it, through AsString and Value, after edits that make
// a short text long and short again, and after a refresh that changes them.
TEST_F(DbTest, TextsOfEveryLengthReadBackThroughEveryReadEditAndRefresh) {
    constexpr int kRows = 9000;  // past two pages
    Exec("CREATE TABLE SIGLA (ID NUMBER(10), CURTO VARCHAR2(400), DEPOIS VARCHAR2(400), VIRA VARCHAR2(400), "
         "NUMERO NUMBER(12,2))");
    // SQL of the texts each column cycles through (the engine writes no
    // empty text and no NUL byte itself), and their lengths
    struct Text {
        const char* Sql;
        size_t Bytes;
    };
    const std::vector<Text> texts = {
        {"''", 0},
        {"'x'", 1},
        {"'1234567'", 7},
        {"'12345678'", 8},
        {"'123456789012345'", 15},
        {"'12345678901234ç'", 16},
        {"'1234567890123ç'", 15},
        {"'1234567890123456'", 16},
        {"'12345678901234567'", 17},
        {"printf('%.200c', 'c')", 200},
        {"'ab' || char(0) || 'cd'", 5},
        {"char(0) || 'abcdefghijklm' || char(0)", 15},
        {"'Peça ' || ID", 0},  // 6 to 9 bytes
    };
    const std::string n = std::to_string(texts.size());
    std::string cycle = "CASE ID % " + n;
    for (size_t i = 0; i < texts.size(); ++i) cycle += " WHEN " + std::to_string(i) + " THEN " + texts[i].Sql;
    cycle += " END";
    conn->Engine().StartTransaction();
    for (int i = 0; i < kRows; ++i) {
        oraemu::Params p = {{"I", i}};
        conn->Engine().Execute("INSERT INTO SIGLA (ID) VALUES (:I)", p);
    }
    conn->Engine().Commit();
    auto exec = [&](const std::string& sql) {
        ASSERT_EQ(sqlite3_exec(conn->Engine().Handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    };
    // CURTO: a text in every row; DEPOIS: Nulls in the first 700 rows;
    // VIRA: texts, then bytes from row 6 000 on; NUMERO: texts, then
    // numbers (whole and fractions) from row 7 000 on
    exec("UPDATE \"KORVA.SIGLA\" SET CURTO = " + cycle + ", DEPOIS = CASE WHEN ID < 700 THEN NULL ELSE " + cycle +
         " END, VIRA = CASE WHEN ID < 6000 THEN " + cycle + " ELSE x'00ff41' END, " +
         "NUMERO = CASE WHEN ID < 7000 THEN 'n' || " + cycle + " ELSE ID * 1.5 END");
    const std::string sql = "select ID, CURTO, DEPOIS, VIRA, NUMERO from SIGLA order by ID";
    {
        oraemu::ExecResult want = conn->Engine().Execute(sql);
        for (size_t i = 0; i + 1 < texts.size(); ++i) {
            const rtl::Variant& v = want.Rows[i][1];
            ASSERT_EQ(v.Type(), rtl::VarType::String) << texts[i].Sql;
            EXPECT_EQ(v.Payload().size(), texts[i].Bytes) << texts[i].Sql;
        }
        ASSERT_EQ(want.Rows[11][1].Payload(), std::string("\0abcdefghijklm\0", 15));
        ASSERT_TRUE(want.Rows[699][2].IsNull());
        ASSERT_EQ(want.Rows[6001][3].Type(), rtl::VarType::Bytes);
        ASSERT_EQ(want.Rows[5999][4].Type(), rtl::VarType::String);
        ASSERT_EQ(want.Rows[7001][4].Type(), rtl::VarType::Double);
    }
    auto q = Query(sql);
    q->SetCachedUpdates(true);
    // every row's every field against the engine's own result
    auto check = [&](const std::string& when) {
        SCOPED_TRACE(when);
        oraemu::ExecResult want = conn->Engine().Execute(sql);
        int rows = 0, wrong = 0;
        for (q->First(); !q->Eof(); q->Next(), ++rows)
            for (int c = 0; c < q->FieldCount(); ++c) {
                db::TField& f = q->Fields(c);
                rtl::Variant w = want.Rows[size_t(rows)][size_t(c)];
                if (w.IsEmpty()) w = rtl::Null;
                const bool same = Same(f.Value(), w) &&
                                  (w.Type() != rtl::VarType::String || f.AsString() == w.Payload());
                if (!same && wrong++ < 5)
                    ADD_FAILURE() << f.FieldName() << " of row " << rows << ": " << Same(f.Value(), w).message()
                                  << " (AsString " << f.AsString().size() << " bytes)";
            }
        EXPECT_EQ(rows, kRows);
        EXPECT_EQ(wrong, 0);
    };
    q->Open();
    check("opened");
    // a short text edited long and short again, a long one short
    const std::string longer(300, 'L');
    for (const auto& [row, value] : std::vector<std::pair<int, std::string>>{
             {4, longer}, {4, "curto"}, {9, "de novo curto"}, {8000, longer}, {8000, ""}}) {
        q->SetRecNo(row + 1);
        q->Edit();
        q->FieldByName("CURTO").SetAsString(value);
        q->Post();
        EXPECT_EQ(q->FieldByName("CURTO").AsString(), value) << row;
        q->Next();
        q->Prior();
        EXPECT_EQ(q->FieldByName("CURTO").AsString(), value) << row;
    }
    q->CancelUpdates();
    check("edits cancelled");
    // the table changed under the open dataset: a refresh reads it again
    exec("UPDATE \"KORVA.SIGLA\" SET CURTO = CASE WHEN ID % 3 = 0 THEN printf('%.20c', 'r') ELSE 'r' || ID END, "
         "DEPOIS = NULL WHERE ID >= 4500");
    q->Refresh();
    check("refreshed");
    q->Close();
}
