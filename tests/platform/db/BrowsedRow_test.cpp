// A browsed row of the store is read by the typed reads straight from the
// dataset's browsed-row index. After every change of state, of the current
// record, of the order or of the record pointed at (and inside the events
// those changes run), each typed read must give what the general read
// (Value) gives: a stale index would show another row's value.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>
#include <vector>

#include "DbFixture.h"
#include "rtl/Strings.h"

namespace {

// Every field's typed reads against its Value; "" when they agree, else
// what differed.
std::string Disagreements(db::TDataSet& ds) {
    // A closed dataset has no current record to compare, so it counts as agreeing. The call made
    // after Close relies on this.
    if (!ds.Active()) return "";
    std::string out;
    for (int i = 0; i < ds.FieldCount(); ++i) {
        db::TField& f = ds.Fields(i);
        // The general read is taken first and kept in a local, so every typed read below is
        // measured against the same value, even where a field is asked several times.
        const rtl::Variant v = ds.FieldByName(f.FieldName()).Value();
        // A mismatch is added to the text and the loop goes on, so one failure message lists every
        // field that differs, not just the first.
        auto differ = [&](const std::string& read, const std::string& want) {
            if (read != want) out += " " + f.FieldName() + ": '" + read + "' against '" + want + "';";
        };
        // For a Null or empty value the typed reads must fall back to "" and 0. The number is not
        // asked of string fields, so an empty text is checked only as text.
        if (v.IsNullOrEmpty()) {
            differ(f.AsString(), "");
            if (f.DataType() != db::ftString) differ(std::to_string(f.AsFloat()), std::to_string(0.0));
            continue;
        }
        // The branch follows the type the value itself holds, not the field's DataType, because
        // one column may hold different types from row to row. Numbers are compared as
        // std::to_string writes them, with six decimals: 2.5 becomes "2.500000", and a difference
        // smaller than that goes unseen.
        switch (v.Type()) {
            case rtl::VarType::String: differ(f.AsString(), v.AsString()); break;
            case rtl::VarType::Integer:
                differ(std::to_string(f.AsInteger()), std::to_string(v.AsInteger()));
                differ(std::to_string(f.AsFloat()), std::to_string(double(v.AsInteger())));
                break;
            case rtl::VarType::Double:
                differ(std::to_string(f.AsFloat()), std::to_string(v.AsFloat()));
                differ(std::to_string(f.AsInteger()), std::to_string(v.AsInteger()));
                differ(f.AsString(), rtl::FloatToStr(v.AsFloat()));
                break;
            // A date is also read as a plain number, which must be the same Value that AsDateTime
            // carries. The text form is not compared here.
            case rtl::VarType::DateTime:
                differ(std::to_string(f.AsDateTime().Value), std::to_string(v.AsDateTime().Value));
                differ(std::to_string(f.AsFloat()), std::to_string(v.AsDateTime().Value));
                differ(std::to_string(f.AsInteger()), std::to_string(v.AsInteger()));
                break;
            default: differ(f.AsString(), rtl::VarToStr(v));
        }
    }
    return out;
}

// "CODIGO:NOME" of the current record as the typed reads give it.
std::string Current(db::TDataSet& ds) {
    // "-" means no record at all. A freshly inserted record is not empty in this sense: both
    // fields read as "", so it gives ":". The steps use the two forms to tell these states apart.
    if (ds.IsEmpty()) return "-";
    return ds.FieldByName("CODIGO").AsString() + ":" + ds.FieldByName("NOME").AsString();
}

// A query ordered on its fields, as the memory tables order theirs.
struct SortedQuery : db::TQuery {
    using TDataSet::SetSortKeys;
    using TDataSet::TSortKey;
};

// The cast is valid only for an object that really was created as a SortedQuery, as the test's own
// query is. Passing a query made by the fixture's Query helper would be undefined behaviour. An
// empty list of keys takes the sorting away.
void SortOn(db::TQuery& q, std::vector<SortedQuery::TSortKey> keys) {
    static_cast<SortedQuery&>(q).SetSortKeys(std::move(keys));
}

}  // namespace

// Each case is a script of steps run on a fresh query. After every step the current record is
// compared with the expected text and all fields are compared with their general reads, so a wrong
// row and a wrong value on the right row are both caught.
TEST_F(DbTest, TypedReadsFollowTheBrowsedRowThroughEveryChange) {
    // The cities are created before the loop opens its transactions, so the rollback at the end of
    // a case leaves them in place for the next one.
    Exec("CREATE TABLE UF_CIDADE (CIDADE VARCHAR2(30), UF VARCHAR2(2))");
    Exec("INSERT INTO UF_CIDADE VALUES ('Chapecó', 'SC')");
    Exec("INSERT INTO UF_CIDADE VALUES ('Lages', 'SC')");
    using Step = std::function<void(db::TQuery&)>;
    // A case describes both how the query is set up and what is done to it. The list is built once
    // and used in both passes, so a step must not leave anything behind in the variables it
    // captures.
    struct Case {
        const char* Name;
        const char* Sql;  // nullptr: every customer with the five columns
        bool Cached = true;
        bool Calculated = false;  // a calculated field and a lookup field beside the data ones
        std::vector<std::pair<Step, std::string>> Steps;  // each step and the current record after it
    };
    // Builds a step that jumps to a record number. Record numbers count from 1: recNo(3) on the
    // ordered customers lands on CODIGO 3.
    auto recNo = [](int n) { return [n](db::TQuery& q) { q.SetRecNo(n); }; };
    // The step stops with the dataset still in edit state, so the checks after it see the unposted
    // name. The step that follows decides between Post and Cancel.
    auto setName = [](const char* name) {
        return [name](db::TQuery& q) {
            q.Edit();
            q.FieldByName("NOME").SetAsString(name);
        };
    };
    // what the scroll events set by a case saw: "B" before a move, "A"
    // after it, each with the current record's code
    std::string scrolls;
    // The letter belongs to the handler, not to the event it is assigned to: a "B" handler copied
    // into AfterScroll still writes "B", but with the code of the record arrived at. The log is
    // captured by reference and is declared outside the loop, so it outlives every query that
    // holds a handler.
    auto logScroll = [&scrolls](const char* which) {
        return [&scrolls, which](db::TDataSet& ds) { scrolls += which + ds.FieldByName("CODIGO").AsString() + " "; };
    };
    // The log is emptied after each comparison, so a call speaks only for the moves made since the
    // previous one. An expected "" proves that no logging handler ran.
    auto scrolled = [&scrolls](const std::string& want) {
        EXPECT_EQ(scrolls, want);
        scrolls.clear();
    };
    // A case without its own Sql opens on record 1 of four customers ordered by CODIGO, so at the
    // start the record number and the code are the same. The steps of a case build on each other:
    // moving or removing one changes what the later ones expect.
    std::vector<Case> cases = {
        // Next's short way runs no event: a scroll event set, copied or
        // cleared while browsing must be run from the next move on, and
        // one cleared no more
        {"scroll events set, copied and cleared while browsing",
         nullptr,
         true,
         false,
         {{[&](db::TQuery& q) {
               // In the pass with events this also takes off the checking handler given before
               // Open, so from here both passes start from the same handlers.
               q.AfterScroll = nullptr;
               q.Next();
               scrolled("");
               EXPECT_FALSE(q.Bof());
           },
           "2:Frigorífico Sul"},
          {[&](db::TQuery& q) {
               // The move goes from 2 to 3 and the handler logs "A3", since AfterScroll already
               // sees the record arrived at.
               q.AfterScroll = logScroll("A");
               q.Next();
               scrolled("A3 ");
           },
           "3:Mercado Bom Preço"},
          {[&](db::TQuery& q) {
               // From 3 to 4 the log is "B3 A4": BeforeScroll still sees the record being left,
               // and its entry comes first.
               q.BeforeScroll = logScroll("B");
               q.Next();
               scrolled("B3 A4 ");
               EXPECT_FALSE(q.Eof());
           },
           "4:mercado da vila"},
          {[&](db::TQuery& q) {
               // With only BeforeScroll left, First logs the 4 it leaves and Next the 1 it leaves,
               // so no entry names record 2, where the step ends.
               q.AfterScroll = nullptr;
               q.First();
               q.Next();
               scrolled("B4 B1 ");
           },
           "2:Frigorífico Sul"},
          {[&](db::TQuery& q) {
               // The first Next, from 2 to 3, runs with both events empty and logs nothing. The
               // second runs the copied handler after the move from 3 to 4, hence "B4" and not
               // "B3".
               db::TScrollEvent saved = q.BeforeScroll;
               q.BeforeScroll = nullptr;
               q.Next();
               scrolled("");
               q.AfterScroll = saved;
               q.Next();
               scrolled("B4 ");
           },
           "4:mercado da vila"},
          {[&](db::TQuery& q) {
               // The same handler moves back to the event before the move, so Prior from 4 to 3
               // logs 4. Once both events are empty, the walk shows when Eof turns: it is still
               // false on record 4 and becomes true only when a further Next finds nothing.
               q.BeforeScroll = q.AfterScroll;
               q.AfterScroll = nullptr;
               q.Prior();
               scrolled("B4 ");
               q.BeforeScroll = nullptr;
               q.First();
               q.Next();
               q.Next();
               EXPECT_FALSE(q.Eof());
               q.Next();
               EXPECT_FALSE(q.Eof());
               q.Next();
               EXPECT_TRUE(q.Eof());
               scrolled("");
           },
           "4:mercado da vila"},
          {[&](db::TQuery& q) {
               // The handler is set after First, so that move is not logged. Two steps give "A2
               // A3"; the step to 4 and the one past the end come after it is cleared and add
               // nothing.
               q.First();
               q.AfterScroll = logScroll("A");
               q.Next();
               q.Next();
               q.AfterScroll = nullptr;
               q.Next();
               q.Next();
               EXPECT_TRUE(q.Eof());
               scrolled("A2 A3 ");
           },
           "4:mercado da vila"},
          // a move from the last record elsewhere leaves Eof false, so the
          // next step is taken
          {[&](db::TQuery& q) {
               // Last followed by Locate must leave record 2 as an ordinary position in the
               // middle. If Eof stayed true, the Next after it could stop at 2 instead of reaching
               // 3.
               q.Last();
               EXPECT_TRUE(q.Locate("CODIGO", rtl::Variant(2)));
               EXPECT_FALSE(q.Eof());
               q.Next();
           },
           "3:Mercado Bom Preço"},
          {[&](db::TQuery& q) {
               // The bookmark of record 4 is kept while the walk runs past the end, jumps to 1 by
               // Locate and steps to 2. Going back to it must find 4 again, whatever Eof was in
               // between.
               q.Last();
               db::TBookmark b = q.GetBookmark();
               q.First();
               q.Next();
               q.Next();
               q.Next();
               q.Next();
               EXPECT_TRUE(q.Eof());
               EXPECT_TRUE(q.Locate("CODIGO", rtl::Variant(1)));
               q.Next();
               EXPECT_FALSE(q.Eof());
               q.GotoBookmark(b);
               scrolled("");
           },
           "4:mercado da vila"}}},
        {"moves",
         nullptr,
         true,
         false,
         {{[](db::TQuery& q) { q.Next(); }, "2:Frigorífico Sul"},
          {[](db::TQuery& q) { q.Last(); }, "4:mercado da vila"},
          {[](db::TQuery& q) { q.Next(); }, "4:mercado da vila"},
          {[](db::TQuery& q) { q.Prior(); }, "3:Mercado Bom Preço"},
          {[](db::TQuery& q) { q.MoveBy(-5); }, "1:Açougue Central"},
          {[](db::TQuery& q) { q.Prior(); }, "1:Açougue Central"},
          {recNo(3), "3:Mercado Bom Preço"},
          {[](db::TQuery& q) { q.MoveBy(1); }, "4:mercado da vila"},
          {[](db::TQuery& q) { q.First(); }, "1:Açougue Central"}}},
        {"edit then cancel and post",
         nullptr,
         true,
         false,
         {{recNo(2), "2:Frigorífico Sul"},
          {setName("Outro"), "2:Outro"},
          {[](db::TQuery& q) { q.Cancel(); }, "2:Frigorífico Sul"},
          {setName("Outro"), "2:Outro"},
          {[](db::TQuery& q) { q.Post(); }, "2:Outro"},
          {[](db::TQuery& q) { q.Next(); }, "3:Mercado Bom Preço"},
          {[](db::TQuery& q) { q.Prior(); }, "2:Outro"},
          {[](db::TQuery& q) { q.RevertRecord(); }, "2:Frigorífico Sul"},
          {[](db::TQuery& q) { q.Next(); }, "3:Mercado Bom Preço"}}},
        {"insert and append",
         nullptr,
         true,
         false,
         {{recNo(2), "2:Frigorífico Sul"},
          {[](db::TQuery& q) { q.Insert(); }, ":"},
          {[](db::TQuery& q) {
               // Insert puts the new record in front of the current one, so the order becomes 1,
               // 9, 2, 3, 4 and the Next after Post returns to 2. This is also why the closing
               // MoveBy(2) from record 1 passes 9 and stops at 2, not at 3.
               q.FieldByName("CODIGO").SetAsInteger(9);
               q.FieldByName("NOME").SetAsString("Novo");
           },
           "9:Novo"},
          {[](db::TQuery& q) { q.Post(); }, "9:Novo"},
          {[](db::TQuery& q) { q.Next(); }, "2:Frigorífico Sul"},
          {[](db::TQuery& q) { q.Append(); }, ":"},
          {[](db::TQuery& q) { q.Cancel(); }, "2:Frigorífico Sul"},
          {[](db::TQuery& q) { q.AppendRecord({rtl::Variant(7), rtl::Variant("Fim")}); }, "7:Fim"},
          {[](db::TQuery& q) { q.First(); }, "1:Açougue Central"},
          {[](db::TQuery& q) { q.MoveBy(2); }, "2:Frigorífico Sul"}}},
        {"filter, locate, lookup and bookmarks",
         nullptr,
         true,
         false,
         {{[](db::TQuery& q) {
               // The filter keeps customers 1 and 3, so one Next goes from 1 to 3 across a hidden
               // row. Row numbers among the visible records and in the store then differ, which an
               // index must not mix up.
               q.SetFilter("CIDADE = 'Chapecó'");
               q.SetFiltered(true);
           },
           "1:Açougue Central"},
          {[](db::TQuery& q) { q.Next(); }, "3:Mercado Bom Preço"},
          {setName("Bom Preço"), "3:Bom Preço"},
          {[](db::TQuery& q) { q.Post(); }, "3:Bom Preço"},
          {[](db::TQuery& q) { q.First(); }, "1:Açougue Central"},
          {[](db::TQuery& q) { q.SetFiltered(false); }, "1:Açougue Central"},
          {[](db::TQuery& q) { EXPECT_TRUE(q.Locate("CODIGO", rtl::Variant(4))); }, "4:mercado da vila"},
          {[](db::TQuery& q) { EXPECT_EQ(q.Lookup("CODIGO", rtl::Variant(2), "NOME").AsString(), "Frigorífico Sul"); },
           "4:mercado da vila"},
          {[](db::TQuery& q) {
               // First moves the current record away, so the bookmark has real work to do in
               // coming back to 4.
               db::TBookmark b = q.GetBookmark();
               q.First();
               q.GotoBookmark(b);
           },
           "4:mercado da vila"},
          {[](db::TQuery& q) {
               // The filter text and the handler apply together: the text leaves 2, 3 and 4, the
               // handler refuses 3, and browsing sees 2 and then 4. Refilter comes last because
               // the handler is assigned after filtering was already switched on.
               q.SetFilter("CODIGO > 1");
               q.SetFiltered(true);
               // While filtering, the dataset points at the candidate row, not at the one being
               // browsed. The decision itself uses a typed read, so a stale index would also let
               // the wrong customers through.
               q.OnFilterRecord = [](db::TDataSet& ds, bool& accept) {
                   EXPECT_EQ(Disagreements(ds), "") << "while filtering";
                   accept = ds.FieldByName("CODIGO").AsInteger() != 3;
               };
               q.Refilter();
           },
           "2:Frigorífico Sul"},
          {[](db::TQuery& q) { q.Next(); }, "4:mercado da vila"},
          {[](db::TQuery& q) {
               // Taking the filter off is expected to land on record 1 although 4 was current.
               q.OnFilterRecord = nullptr;
               q.SetFiltered(false);
           },
           "1:Açougue Central"}}},
        {"calculated and lookup fields, controls disabled, row views",
         nullptr,
         true,
         true,
         {{[](db::TQuery& q) { q.Next(); }, "2:Frigorífico Sul"},
          {[](db::TQuery& q) {
               // Controls stay disabled when the step ends, so the checks after it, the calculated
               // label among them, run in that state. The next step moves once more before
               // enabling them.
               q.DisableControls();
               q.Next();
           },
           "3:Mercado Bom Preço"},
          {[](db::TQuery& q) {
               q.Next();
               q.EnableControls();
           },
           "4:mercado da vila"},
          {[](db::TQuery& q) {
               // The view keeps the dataset on another row for as long as the object lives, so it
               // has to be held in a variable. Rows count from 0 here: ViewRow(0) shows customer
               // 1. When the step ends the view goes and record 4 is current again, as the
               // expected text checks.
               auto view = q.ViewRow(0);
               EXPECT_EQ(Current(q), "1:Açougue Central");
               EXPECT_EQ(Disagreements(q), "") << "in a row view";
           },
           "4:mercado da vila"},
          {setName("Vila"), "4:Vila"},
          {[](db::TQuery& q) { q.Post(); }, "4:Vila"},
          {[](db::TQuery& q) { q.Prior(); }, "3:Mercado Bom Preço"}}},
        {"cached updates applied", nullptr, true, false,
         {{setName("Novo Nome"), "1:Novo Nome"},
          {[](db::TQuery& q) { q.Post(); }, "1:Novo Nome"},
          {[](db::TQuery& q) {
               // The changed record is 1 while the browsed one is 4, after Last. The handler must
               // be shown record 1, and once the updates are applied the current record must be 4
               // again.
               q.OnUpdateRecord = [](db::TDataSet& ds, db::TUpdateKind, db::TUpdateAction& action) {
                   EXPECT_EQ(Disagreements(ds), "") << "while applying";
                   EXPECT_EQ(Current(ds), "1:Novo Nome");
                   action = db::uaApplied;
               };
               q.Last();
               q.ApplyUpdates();
               q.CommitUpdates();
           },
           "4:mercado da vila"},
          {[](db::TQuery& q) { q.First(); }, "1:Novo Nome"}}},
        {"sorted and sorted no more",
         nullptr,
         true,
         false,
         {{recNo(2), "2:Frigorífico Sul"},
          {[](db::TQuery& q) { SortOn(q, {{"NOME", true, true}}); }, "2:Frigorífico Sul"},
          {[](db::TQuery& q) { q.First(); }, "4:mercado da vila"},
          {setName("B"), "4:B"},
          {[](db::TQuery& q) { q.Post(); }, "4:B"},
          {[](db::TQuery& q) { q.Last(); }, "1:Açougue Central"},
          {[](db::TQuery& q) { q.Prior(); }, "4:B"},
          {[](db::TQuery& q) { SortOn(q, {}); }, "4:B"},
          {[](db::TQuery& q) { q.First(); }, "3:Mercado Bom Preço"},
          {[](db::TQuery& q) { q.Next(); }, "2:Frigorífico Sul"}}},
        {"close and open again",
         nullptr,
         true,
         false,
         {{recNo(3), "3:Mercado Bom Preço"},
          {[](db::TQuery& q) {
               // The new query gives two columns instead of five and the rows 4 and 3 in falling
               // order, so nothing remembered about the earlier columns or rows fits it any more.
               q.Close();
               q.SQL().SetText("select CODIGO, NOME from CLIENTE where CODIGO > 2 order by CODIGO desc");
               q.Open();
           },
           "4:mercado da vila"},
          {[](db::TQuery& q) { q.Next(); }, "3:Mercado Bom Preço"},
          {[](db::TQuery& q) { q.Next(); }, "3:Mercado Bom Preço"}}},
        {"an empty result",
         "select CODIGO, NOME, LIMITE from CLIENTE where CODIGO < 0",
         true,
         false,
         {{[](db::TQuery& q) { q.Next(); }, "-"},
          {[](db::TQuery& q) { q.Last(); }, "-"},
          {[](db::TQuery& q) { q.Append(); }, ":"},
          {[](db::TQuery& q) {
               // The record is added to a result without rows, so after Post it is both first and
               // last, and First must stay on it.
               q.FieldByName("CODIGO").SetAsInteger(5);
               q.FieldByName("NOME").SetAsString("Só");
               q.Post();
           },
           "5:Só"},
          {[](db::TQuery& q) { q.First(); }, "5:Só"}}},
        {"delete, cached and written through",
         nullptr,
         true,
         false,
         {{recNo(2), "2:Frigorífico Sul"},
          {[](db::TQuery& q) { q.Delete(); }, "3:Mercado Bom Preço"},
          {[](db::TQuery& q) { q.Last(); }, "4:mercado da vila"},
          {[](db::TQuery& q) { q.Delete(); }, "3:Mercado Bom Preço"},
          {[](db::TQuery& q) { q.CancelUpdates(); }, "2:Frigorífico Sul"},
          {[](db::TQuery& q) { q.Next(); }, "3:Mercado Bom Preço"},
          {[](db::TQuery& q) {
               // The cached deletions were cancelled before, so all four customers are back. With
               // caching off, deleting 1 and renaming 2 go to the database, and the later Refresh
               // must still give "2:Sul". Last finding 4 shows that its cancelled deletion never
               // reached the table.
               q.SetCachedUpdates(false);
               q.RequestLive = true;
               q.First();
               q.Delete();
           },
           "2:Frigorífico Sul"},
          {setName("Sul"), "2:Sul"},
          {[](db::TQuery& q) { q.Post(); }, "2:Sul"},
          {[](db::TQuery& q) { q.Refresh(); }, "2:Sul"},
          {[](db::TQuery& q) { q.Last(); }, "4:mercado da vila"}}},
        // a column whose every row holds one type is read without a
        // per-row type: a Null or another type, from a refresh, an edit or
        // an insert, must send its reads the general way
        {"a column's kind of values changed by a refresh, an edit and an insert",
         nullptr,
         true,
         false,
         {{recNo(3), "3:Mercado Bom Preço"},
          {[this](db::TQuery& q) {
               // The table is changed behind the open query, so the rows differ only once Refresh
               // reads them again. CIDADE gains a Null in row 3, while LIMITE gets a number in
               // every row and CADASTRO loses its Nulls.
               Exec("UPDATE CLIENTE SET CIDADE = NULL WHERE CODIGO = 3");
               Exec("UPDATE CLIENTE SET LIMITE = CODIGO * 100");
               Exec("UPDATE CLIENTE SET CADASTRO = TO_DATE('01/06/2024','DD/MM/YYYY') WHERE CADASTRO IS NULL");
               q.Refresh();
           },
           "1:Açougue Central"},
          {recNo(3), "3:Mercado Bom Preço"},
          {[](db::TQuery& q) {
               // LIMITE was set to CODIGO * 100, so row 3 must read 300.
               EXPECT_TRUE(q.FieldByName("CIDADE").IsNull());
               EXPECT_EQ(q.FieldByName("LIMITE").AsFloat(), 300.0);
           },
           "3:Mercado Bom Preço"},
          {[](db::TQuery& q) {
               // One edit breaks three columns at once: a Null among the names, a fraction among
               // whole limits and a Null among the dates. The current record then reads "3:"
               // because a Null name gives "".
               q.Edit();
               q.FieldByName("NOME").SetValue(rtl::Null);
               q.FieldByName("LIMITE").SetAsFloat(2.5);
               q.FieldByName("CADASTRO").SetValue(rtl::Null);
               q.Post();
           },
           "3:"},
          {[](db::TQuery& q) { q.Next(); }, "4:mercado da vila"},
          {[](db::TQuery& q) {
               // The record is left and entered again, so 2.5 is read from the posted row while
               // browsing, not from the edit.
               q.Prior();
               EXPECT_EQ(q.FieldByName("LIMITE").AsFloat(), 2.5);
           },
           "3:"},
          {[](db::TQuery& q) {
               // A number is set on the text column and NOME is left without a value, hence "8:".
               // The record goes in front of 3, so the next step returns there.
               q.Insert();
               q.FieldByName("CODIGO").SetAsInteger(8);
               q.FieldByName("CIDADE").SetAsInteger(5);
               q.Post();
           },
           "8:"},
          {[](db::TQuery& q) { q.Next(); }, "3:"},
          {[this](db::TQuery& q) {
               // Pending changes are dropped before the rows are read again, which also removes
               // record 8. CIDADE then holds one text in every row and LIMITE only Nulls, so both
               // columns change kind once more.
               q.CancelUpdates();
               Exec("UPDATE CLIENTE SET CIDADE = 'Lages', LIMITE = NULL");
               q.Refresh();
           },
           "1:Açougue Central"},
          {[](db::TQuery& q) { q.Last(); }, "4:mercado da vila"}}},
    };
    // once with handlers on the events (every move then runs them) and once
    // without any, where a step forward takes its short way
    for (bool events : {true, false}) {
        for (Case& c : cases) {
            SCOPED_TRACE(std::string(c.Name) + (events ? ", with events" : ", without events"));
            // what a case writes to the database goes when it ends
            conn->StartTransaction();
            // The lookup query is opened first and declared before the query that refers to it.
            // Locals are destroyed in reverse order, so it is still there when the other goes.
            auto cidades = Query("select CIDADE, UF from UF_CIDADE", "Q_Cidade");
            cidades->Open();
            // It must be created as a SortedQuery, since SortOn casts to that type.
            auto q = std::make_unique<SortedQuery>();
            q->SetName("Q_Teste");
            q->SetDatabaseName("data_base");
            q->SQL().SetText(c.Sql ? c.Sql : "select CODIGO, NOME, CIDADE, LIMITE, CADASTRO from CLIENTE order by CODIGO");
            q->SetCachedUpdates(c.Cached);
            if (c.Calculated) {
                // The fields are added by hand before Open, because ROTULO and the lookup field
                // have no column in the select that could bring them in.
                q->AddField<db::TIntegerField>("CODIGO");
                q->AddField<db::TStringField>("NOME");
                q->AddField<db::TStringField>("CIDADE");
                q->AddField<db::TFloatField>("LIMITE");
                q->AddField<db::TDateTimeField>("CADASTRO");
                q->AddField<db::TStringField>("ROTULO", db::fkCalculated);
                AddUfLookup(*q, *cidades);
                // The label joins code and name with a slash, so record 2 gives "2/Frigorífico
                // Sul". It is built from typed reads and would carry another row's values if they
                // were stale.
                q->OnCalcFields = [](db::TDataSet& ds) {
                    EXPECT_EQ(Disagreements(ds), "") << "while calculating";
                    ds.FieldByName("ROTULO").SetAsString(ds.FieldByName("CODIGO").AsString() + "/" +
                                                         ds.FieldByName("NOME").AsString());
                };
            }
            // inside every event a change runs, the reads agree too
            std::string inEvents;
            // Builds a handler that collects differences under the event's name instead of failing
            // on the spot. They are compared once after the last step, so one message shows every
            // event that went wrong.
            auto check = [&inEvents](const char* event) {
                return [&inEvents, event](db::TDataSet& ds) {
                    if (std::string d = Disagreements(ds); !d.empty()) inEvents += std::string(event) + ":" + d + " ";
                };
            };
            if (events) {
                q->AfterScroll = check("AfterScroll");
                q->BeforePost = check("BeforePost");
                q->AfterPost = check("AfterPost");
                q->AfterCancel = check("AfterCancel");
                q->AfterDelete = check("AfterDelete");
                q->AfterEdit = check("AfterEdit");
                q->AfterInsert = check("AfterInsert");
                q->AfterOpen = check("AfterOpen");
            }
            q->Open();
            EXPECT_EQ(Disagreements(*q), "") << "opened";
            for (size_t i = 0; i < c.Steps.size(); ++i) {
                // A failed expectation does not stop the loop. Later steps start from where the
                // earlier ones ended, so the first step reported is the one to look at.
                c.Steps[i].first(*q);
                EXPECT_EQ(Current(*q), c.Steps[i].second) << "step " << i;
                EXPECT_EQ(Disagreements(*q), "") << "step " << i;
                // Eof only past the last record (Next's short way leans on it)
                if (q->State() == db::dsBrowse && !q->IsEmpty() && q->Eof()) {
                    EXPECT_EQ(q->RecNo(), q->RecordCount()) << "Eof before the last record, step " << i;
                }
                // The label is checked only on a browsed record. An empty dataset must stay out
                // for another reason too: its "-" has no colon, and the replacement below would
                // index past the text.
                if (c.Calculated && !q->IsEmpty() && q->State() == db::dsBrowse) {
                    std::string rotulo = Current(*q);
                    // The first colon is the separator, since the code before it is all digits, so
                    // a colon inside a name would be left alone.
                    rotulo[rotulo.find(':')] = '/';
                    EXPECT_EQ(q->FieldByName("ROTULO").AsString(), rotulo) << "step " << i;
                }
            }
            EXPECT_EQ(inEvents, "");
            q->Close();
            EXPECT_EQ(Disagreements(*q), "") << "closed";
            conn->Rollback();
        }
    }
}

// Texts of every length around the string's own room (15 bytes) and the
// store's in-line copies (8 to 16 bytes), NUL bytes and multibyte characters
// at those edges, beside longer texts, read whole and nothing more.
TEST_F(DbTest, TypedReadsGiveTextsOfEveryLengthWhole) {
    Exec("CREATE TABLE TEXTO (ID NUMBER(10), T VARCHAR2(4000))");
    // The position of a text in this list is also its ID in the table, so the ordered query
    // returns the rows in the same order.
    std::vector<std::string> want;
    for (size_t n : {0, 1, 2, 3, 4, 5, 7, 8, 9, 12, 15, 16, 17, 31, 127, 128, 200}) {
        std::string t;
        // The letters run from a to z and start over: 31 characters end in "abcde". A cut or
        // shifted copy therefore shows in the comparison, which a run of one letter would hide in
        // part.
        for (size_t i = 0; i < n; ++i) t += char('a' + i % 26);
        want.push_back(t);
    }
    // The length is given because a string built from the bare literal would end at the first NUL
    // and hold only "a". The next text, eight NULs and an "x", would come out empty that way.
    want.push_back(std::string("a\0b", 3));
    want.push_back(std::string("\0\0\0\0\0\0\0\0x", 9));
    want.push_back("açúcar");           // 8 bytes
    want.push_back("Peça de ção");      // 14 bytes
    want.push_back("Peça de maçã");     // 15 bytes, the last character two
    want.push_back("Peça de maçãs");    // 16 bytes
    want.push_back("Peça de açúcar");   // 17 bytes
    sqlite3* h = conn->Engine().Handle();
    sqlite3_stmt* st = nullptr;
    // bound as the bytes they are (the engine writes no empty text or NUL byte)
    ASSERT_EQ(sqlite3_prepare_v2(h, "INSERT INTO \"KORVA.TEXTO\" VALUES (?, ?)", -1, &st, nullptr), SQLITE_OK);
    // The statement is prepared once and reset after each row, so only the two values change.
    // Parameters count from 1, while the IDs start at 0.
    for (size_t i = 0; i < want.size(); ++i) {
        sqlite3_bind_int64(st, 1, int64_t(i));
        // The explicit size stores the bytes after a NUL too, and an empty text is bound as a text
        // of length 0, not as NULL. SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(st, 2, want[i].data(), int(want[i].size()), SQLITE_TRANSIENT);
        ASSERT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    auto q = Query("select ID, T from TEXTO order by ID");
    q->Open();
    // The field is fetched once and read on every row, so its reads have to follow the dataset as
    // it moves.
    db::TField& t = q->FieldByName("T");
    size_t row = 0;
    for (q->First(); !q->Eof(); q->Next(), ++row) {
        // This ends the test if there are more rows than texts, before want[row] would be read out
        // of range.
        ASSERT_LT(row, want.size());
        EXPECT_EQ(t.AsString(), want[row]) << "row " << row;
        // The sizes are compared separately because a text cut at a NUL byte can look the same
        // when printed; the two numbers make the loss plain.
        EXPECT_EQ(t.AsString().size(), want[row].size()) << "row " << row;
        EXPECT_EQ(t.AsString(), t.Value().AsString()) << "row " << row;
    }
    // The loop would also pass if it stopped early, so the count must show that every text was
    // read.
    EXPECT_EQ(row, want.size());
}
