/*
 * Drives the dataset layer through its public calls against the four CLIENTE rows that the fixture
 * loads, and checks state, events and values after each step. Queries cover navigation, field
 * types, editing, searching and filtering. Memory tables cover copying and sorting, and data
 * sources with links cover what controls are told. Handlers and fields are set up before Open, so
 * what opening itself does is checked too. The expected counts and codes come straight from the
 * fixture's rows, so a changed row there changes results here.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DbFixture.h"
#include "rtl/Messages.h"

TEST_F(DbTest, NavigationAndDefaultFieldTypes) {
    auto q = Query("select * from CLIENTE order by CODIGO");
    std::vector<std::string> events;
    // Both handlers are set before Open, so the list also records opening itself; the last check
    // on it needs AfterOpen to come before the first AfterScroll.
    q->AfterOpen = [&](db::TDataSet&) { events.push_back("open"); };
    q->AfterScroll = [&](db::TDataSet&) { events.push_back("scroll"); };
    q->Open();
    EXPECT_EQ(q->RecordCount(), 4);
    EXPECT_TRUE(q->Bof());
    EXPECT_EQ(q->RecNo(), 1);
    EXPECT_NE(dynamic_cast<db::TStringField*>(&q->FieldByName("NOME")), nullptr);
    EXPECT_NE(dynamic_cast<db::TDateTimeField*>(&q->FieldByName("CADASTRO")), nullptr);
    int n = 0;
    // Next on the last row sets Eof but does not leave the row, so RecNo is still 4 after the
    // loop.
    for (q->First(); !q->Eof(); q->Next()) ++n;
    EXPECT_EQ(n, 4);
    EXPECT_EQ(q->RecNo(), 4);
    // MoveBy returns the distance really moved: from row 4 only three rows lie before it, so -10
    // gives -3 and sets Bof.
    EXPECT_EQ(q->MoveBy(-10), -3);
    EXPECT_TRUE(q->Bof());
    // RecNo counts from 1. Row 3 has a NULL CADASTRO in the fixture, and a Null field reads as an
    // empty text.
    q->SetRecNo(3);
    EXPECT_EQ(q->FieldByName("codigo").AsInteger(), 3);
    EXPECT_TRUE(q->FieldByName("CADASTRO").IsNull());
    EXPECT_EQ(q->FieldByName("CADASTRO").AsString(), "");
    EXPECT_EQ(events.front(), "open");

    // With no rows both ends are true at once and RecNo is 0, a number no real row has. Delete
    // raises an error instead of doing nothing.
    auto empty = Query("select * from CLIENTE where 1 = 0");
    empty->Open();
    EXPECT_TRUE(empty->IsEmpty());
    EXPECT_TRUE(empty->Eof() && empty->Bof());
    EXPECT_EQ(empty->RecNo(), 0);
    EXPECT_EQ(DbError([&] { empty->Delete(); }), "Q_Teste: " + rtl::msg::DataSetEmpty());
}

// A whole-number column holding a fraction (written past the engine) opens
// as a float field, so that no value loses its cents; otherwise it stays an
// integer field.
TEST_F(DbTest, IntegerColumnWithFractionsOpensAsFloat) {
    Exec("CREATE TABLE VALORES (ID NUMBER(5), N NUMBER(10))");
    struct Case {
        const char* Values;  // N of rows 1, 2, 3, written straight into the table
        db::TFieldType Type;
        // Null rows add 0 to the sum, as AsFloat of a Null is 0.
        double Sum;
    } cases[] = {
        {"1, 2, 3", db::ftInteger, 6},
        {"1, 2.5, 3", db::ftFloat, 6.5},
        {"NULL, NULL, 0.25", db::ftFloat, 0.25},
        {"NULL, NULL, NULL", db::ftInteger, 0},
    };
    for (const Case& c : cases) {
        Exec("DELETE FROM VALORES");
        sqlite3* h = conn->Engine().Handle();
        std::string values = c.Values;
        // Cuts one value off the front per row: "1, 2.5, 3" gives "1", then " 2.5", then " 3". The
        // last piece has no comma, so the rest becomes empty.
        for (int id = 1; id <= 3; ++id) {
            size_t comma = values.find(',');
            std::string v = values.substr(0, comma);
            values = comma == std::string::npos ? "" : values.substr(comma + 1);
            // In SQLite the table's name is one quoted identifier with the schema and a dot inside
            // it, not a table in an attached database.
            std::string sql = "INSERT INTO \"KORVA.VALORES\" VALUES (" + std::to_string(id) + ", " + v + ")";
            ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        }
        auto q = Query("select ID, N from VALORES order by ID");
        q->Open();
        // The type has to come from all the rows: in the third case the first two are NULL and
        // only the last, 0.25, makes the column a float.
        EXPECT_EQ(q->FieldByName("N").DataType(), c.Type) << c.Values;
        double sum = 0;
        for (q->First(); !q->Eof(); q->Next()) sum += q->FieldByName("N").AsFloat();
        EXPECT_DOUBLE_EQ(sum, c.Sum) << c.Values;
    }
}

TEST_F(DbTest, DisplayFormatsTextEventsAndValidation) {
    auto q = Query("select CODIGO, NOME, LIMITE, CADASTRO from CLIENTE order by CODIGO");
    // Cached updates let this query be edited; without them Edit raises the read-only error.
    q->SetCachedUpdates(true);
    auto& codigo = q->AddField<db::TFloatField>("CODIGO");
    auto& nome = q->AddField<db::TStringField>("NOME");
    auto& limite = q->AddField<db::TFloatField>("LIMITE");
    auto& cadastro = q->AddField<db::TDateTimeField>("CADASTRO");
    // The pattern is written with a comma for groups and a point for decimals, yet the text comes
    // out with the local signs: 1500.5 shows as "1.500,50".
    limite.DisplayFormat = "###,##0.00";
    cadastro.DisplayFormat = "dd/mm/yyyy";
    nome.Required = true;
    nome.SetDisplayLabel("Nome");
    // One handler serves both texts: display is true for DisplayText, giving "#1", and false for
    // Text, giving the "1" that an editor starts from.
    codigo.OnGetText = [](db::TField& f, std::string& t, bool display) {
        t = display ? "#" + f.AsString() : f.AsString();
    };
    // Validation runs before the value is kept. Throwing here leaves 1500.5 in the field, and
    // OnChange is not called, so the counter stays 0.
    limite.OnValidate = [](db::TField& f) {
        if (f.AsFloat() < 0) throw db::EDatabaseError("Limite negativo");
    };
    int changes = 0;
    limite.OnChange = [&](db::TField&) { ++changes; };
    q->Open();
    EXPECT_EQ(limite.DisplayText(), "1.500,50");
    EXPECT_EQ(cadastro.DisplayText(), "01/02/2023");
    EXPECT_EQ(codigo.DisplayText(), "#1");
    EXPECT_EQ(codigo.Text(), "1");

    q->Edit();
    EXPECT_THROW(limite.SetAsFloat(-1), db::EDatabaseError);
    EXPECT_DOUBLE_EQ(limite.AsFloat(), 1500.5);  // the rejected value is not kept
    EXPECT_EQ(changes, 0);
    limite.SetText("2000,75");
    EXPECT_DOUBLE_EQ(limite.AsFloat(), 2000.75);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(q->Modified());
    // Post checks required fields before it leaves the edit state, so the user can still correct
    // the row. The message carries the display label "Nome", not the column name, and has no
    // dataset prefix.
    nome.Clear();
    EXPECT_EQ(DbError([&] { q->Post(); }), rtl::msg::FieldRequired("Nome"));
    EXPECT_EQ(q->State(), db::dsEdit);
    nome.SetAsString("Outro");
    q->Post();
    EXPECT_EQ(q->State(), db::dsBrowse);
}

// A decimal field shown through a grouping format takes back the text it
// shows, thousands separators and all; a separator anywhere but between
// groups of three whole digits still makes the text no number.
TEST_F(DbTest, DecimalFieldTakesBackItsGroupedText) {
    // Runs the same checks on both decimal field classes, which must read text alike.
    for (const bool currency : {false, true}) {
        SCOPED_TRACE(currency ? "currency" : "float");
        auto q = Query("select CODIGO, LIMITE from CLIENTE where CODIGO = 1");
        q->SetCachedUpdates(true);
        db::TFloatField& limite = currency ? q->AddField<db::TCurrencyField>("LIMITE")
                                           : q->AddField<db::TFloatField>("LIMITE");
        limite.DisplayFormat = "#,0.00";
        q->Open();
        q->Edit();
        limite.SetAsFloat(1234.5);
        ASSERT_EQ(limite.Text(), "1.234,50");
        // Edits the shown text as a user would: "1.234,50" becomes "1.234,60" and must read as
        // 1234.6, so the point counts as a group sign and the comma as the decimal sign.
        limite.SetText(rtl::StringReplace(limite.Text(), "50", "60", rtl::rfReplaceAll));
        EXPECT_DOUBLE_EQ(limite.AsFloat(), 1234.6);
        limite.SetAsFloat(-1234567.8);
        limite.SetText(limite.Text());
        EXPECT_DOUBLE_EQ(limite.AsFloat(), -1234567.8);

        // Group signs are optional, and outer blanks and a leading plus are accepted. "1.234"
        // means one thousand two hundred and thirty-four, not a fraction.
        const struct {
            const char* text;
            double value;
        } taken[] = {{"1.234", 1234}, {" 12.345,6 ", 12345.6}, {"+1.000.000", 1000000}, {"1234,5", 1234.5}};
        for (const auto& c : taken) {
            limite.SetText(c.text);
            EXPECT_DOUBLE_EQ(limite.AsFloat(), c.value) << c.text;
        }
        // None of the bad texts could be read as 7, so finding 7 afterwards proves that a refused
        // text left the old value alone. "12.34,5" fails for a group of two digits, "1.2345" for
        // one of four, and "1.234,5.6" for a point after the comma.
        limite.SetAsFloat(7);
        for (const char* bad : {"1,2,3", "abc", "12.34,5", "1.2345", "1234.567", ".234", "1..234", "1.234.", "12,3.4",
                                "1.234,5.6", "-.123"}) {
            EXPECT_THROW(limite.SetText(bad), db::EDatabaseError) << bad;
            EXPECT_DOUBLE_EQ(limite.AsFloat(), 7) << bad;
        }
        q->Cancel();
    }
}

// A text field shows its value through its edit mask, as a grid draws it;
// the value kept and the text its editor edits stay the stored one.
TEST_F(DbTest, TextFieldShowsItsValueThroughItsEditMask) {
    // A mask has three parts split by semicolons: the pattern, a flag for literals kept in the
    // stored text, and the blank character. The fourth case has flag 1 but a stored text without
    // the blank, and the blank is still put in: "ABC1D23" shows as "ABC 1D23".
    struct Case {
        const char *Mask, *Stored, *Shown;
    };
    const Case cases[] = {
        {"99-9999-99.999.999/9999-99-99-999-999999999-999999999-9;0;_", "35260212345678000195550010000840011840000000",
         "35-2602-12.345.678/0001-95-55-001-000084001-184000000-0"},
        {"00.000.000/0000-00;0;_", "12345678000190", "12.345.678/0001-90"},
        {"0000000 0;0;_", "76543210", "7654321 0"},
        {"LLL 0A00;1;_", "ABC1D23", "ABC 1D23"},
        {"00.000.000/0000-00;0;_", "", ""},  // no value, no punctuation
        {"", "AB-12", "AB-12"},
    };
    db::TFDMemTable mem;
    mem.FieldDefs().Add("CHAVE", db::ftString, 60);
    mem.CreateDataSet();
    db::TField& chave = mem.FieldByName("CHAVE");
    for (const Case& c : cases) {
        // The mask changes while the table is open, and the same field object is used for each
        // row. After Post the appended row is current, so the checks read the value just stored.
        chave.EditMask = c.Mask;
        mem.Append();
        chave.SetAsString(c.Stored);
        mem.Post();
        EXPECT_EQ(chave.DisplayText(), c.Shown) << c.Mask;
        EXPECT_EQ(chave.AsString(), c.Stored) << c.Mask;
        EXPECT_EQ(chave.Text(), c.Stored) << c.Mask;
    }
}

TEST_F(DbTest, CalculatedAndLookupFields) {
    // Holds only two of the three cities in CLIENTE. Xanxerê is left out so that the last
    // customer's lookup finds nothing.
    auto cidades = Query("select 'Chapecó' CIDADE, 'SC' UF from DUAL union all select 'Lages', 'SC' from DUAL", "Q_Cidade");
    cidades->Open();
    auto q = Query("select CODIGO, NOME, CIDADE, LIMITE from CLIENTE order by CODIGO");
    q->AddField<db::TFloatField>("CODIGO");
    q->AddField<db::TStringField>("NOME");
    q->AddField<db::TStringField>("CIDADE");
    q->AddField<db::TFloatField>("LIMITE");
    auto& dobro = q->AddField<db::TFloatField>("DOBRO", db::fkCalculated);
    auto& uf = q->AddField<db::TStringField>("UF", db::fkLookup);
    // The lookup field is given a bare pointer and does not own the dataset. Being declared before
    // q, cidades is destroyed after it.
    uf.LookupDataSet = cidades.get();
    uf.KeyFields = "CIDADE";
    uf.LookupKeyFields = "CIDADE";
    uf.LookupResultField = "UF";
    // While this event runs only calculated fields can be written, so DOBRO takes its value and a
    // write to the data field NOME raises an error. The event runs for more than one row, so the
    // check inside it repeats.
    q->OnCalcFields = [](db::TDataSet& ds) {
        ds.FieldByName("DOBRO").SetAsFloat(ds.FieldByName("LIMITE").AsFloat() * 2);
        EXPECT_THROW(ds.FieldByName("NOME").SetAsString("x"), db::EDatabaseError);
    };
    q->Open();
    EXPECT_DOUBLE_EQ(dobro.AsFloat(), 3001);
    EXPECT_EQ(uf.AsString(), "SC");
    q->Last();
    EXPECT_TRUE(uf.IsNull());  // Xanxerê is not in the lookup table
    EXPECT_DOUBLE_EQ(dobro.AsFloat(), 160.5);
    // A calculated field can be searched although no column holds it: 640 is twice the LIMITE of
    // 320 on row 3.
    EXPECT_TRUE(q->Locate("DOBRO", 640));
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 3);
}

TEST_F(DbTest, LocateLookupAndBookmarks) {
    auto q = Query("select CODIGO, NOME, CIDADE from CLIENTE order by CODIGO");
    q->Open();
    struct Case {
        const char* fields;
        // One key for each name in fields, in the same order; names are split by semicolons.
        std::vector<rtl::Variant> keys;
        db::TLocateOptions opts;
        int code;  // 0: not found
    };
    // Without options the whole text must match, case included, so "frigorífico sul" finds
    // nothing. With both options "MERCADO DA" passes over "Mercado Bom Preço" and stops at row 4.
    // The text "4" finds the number 4, so keys are compared by value across types.
    const Case cases[] = {
        {"NOME", {rtl::Variant("Frigorífico Sul")}, 0, 2},
        {"NOME", {rtl::Variant("frigorífico sul")}, 0, 0},
        {"NOME", {rtl::Variant("MERCADO DA")}, db::loCaseInsensitive | db::loPartialKey, 4},
        {"NOME", {rtl::Variant("Mercado")}, db::loPartialKey, 3},
        {"CIDADE;CODIGO", {rtl::Variant("Chapecó"), rtl::Variant(3)}, 0, 3},
        {"CODIGO", {rtl::Variant("4")}, 0, 4},
        {"CODIGO", {rtl::Variant(99)}, 0, 0},
    };
    for (const auto& c : cases) {
        // Puts the cursor back, so no case depends on where the one before it stopped.
        q->First();
        bool found = q->Locate(c.fields, c.keys, c.opts);
        EXPECT_EQ(found, c.code != 0) << c.fields;
        if (found) {
            EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), c.code) << c.fields;
        }
    }
    q->First();
    EXPECT_EQ(q->Lookup("CODIGO", 2, "CIDADE").AsString(), "Lages");
    EXPECT_TRUE(q->Lookup("CODIGO", 77, "CIDADE").IsNull());
    EXPECT_EQ(q->RecNo(), 1);  // Lookup does not move

    // A bookmark names a record, not a position. Under the filter only codes 1 and 3 remain, so
    // the marked record has RecNo 2; with the filter off it is 3 again and the bookmark still
    // holds.
    q->SetRecNo(3);
    db::TBookmark b = q->GetBookmark();
    q->First();
    q->SetFilter("CIDADE = 'Chapecó'");
    q->SetFiltered(true);
    q->GotoBookmark(b);
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 3);
    EXPECT_EQ(q->RecNo(), 2);
    q->SetFiltered(false);
    EXPECT_TRUE(q->BookmarkValid(b));
    q->GotoBookmark(b);
    EXPECT_EQ(q->RecNo(), 3);
}

TEST_F(DbTest, FilterExpressionsAndOnFilterRecord) {
    auto q = Query("select * from CLIENTE order by CODIGO");
    q->Open();
    struct Case {
        const char* filter;
        db::TFilterOptions opts;
        int count;
    };
    // A trailing star matches a prefix unless foNoPartialCompare makes it an ordinary character.
    // NOT binds tighter than AND: codes 3 and 4 pass, where a NOT over the whole would pass three
    // rows. Dates are read day first: from 1 March on only row 2 passes, while a month-first
    // reading would let row 1 in as well.
    const Case cases[] = {
        {"CIDADE = 'Chapecó'", 0, 2},
        {"CIDADE = 'Chapecó' AND LIMITE > 1000", 0, 1},
        {"CIDADE = 'Lages' OR LIMITE < 100", 0, 2},
        {"NOME = 'Mercado*'", 0, 1},
        {"NOME = 'mercado*'", db::foCaseInsensitive, 2},
        {"NOME = 'Mercado*'", db::foNoPartialCompare, 0},
        {"LIMITE IS NULL", 0, 1},
        {"NOT (LIMITE IS NULL) AND CODIGO <> 1", 0, 2},
        {"CODIGO IN (1, 3, 9)", 0, 2},
        {"NOME LIKE '%Sul'", 0, 1},
        {"CADASTRO >= '01/03/2023'", 0, 1},
        {"[CODIGO] >= 2 and codigo <= 3", 0, 2},
    };
    for (const auto& c : cases) {
        q->SetFilterOptions(c.opts);
        q->SetFilter(c.filter);
        q->SetFiltered(true);
        EXPECT_EQ(q->RecordCount(), c.count) << c.filter;
        q->SetFiltered(false);
    }
    // An unknown field is an error, not a condition that is merely false. The block holds both
    // calls, so the test does not fix which of them raises it.
    EXPECT_THROW({
        q->SetFilter("NADA = 1");
        q->SetFiltered(true);
    }, db::EDatabaseError);
    q->SetFiltered(false);
    // Clears the text filter so that the handler alone decides. It lets codes 2 and 4 through, and
    // the cursor stands on the first of them.
    q->SetFilter("");
    q->OnFilterRecord = [](db::TDataSet& ds, bool& accept) { accept = ds.FieldByName("CODIGO").AsInteger() % 2 == 0; };
    q->SetFiltered(true);
    EXPECT_EQ(q->RecordCount(), 2);
    EXPECT_EQ(q->FieldByName("CODIGO").AsInteger(), 2);
}

namespace {

// Turns each notification into a word in a list, so a test can compare both which calls came and
// their order.
struct RecordingLink : db::TDataLink {
    std::vector<std::string> log;
    void ActiveChanged() override { log.push_back(Active() ? "active" : "inactive"); }
    void DataSetChanged() override { log.push_back("changed"); }
    // A null field means the whole record changed and is logged as a bare "record:".
    void RecordChanged(db::TField* f) override { log.push_back("record:" + (f ? f->FieldName() : std::string())); }
    void EditingChanged() override { log.push_back(Editing() ? "editing" : "browsing"); }
    void UpdateData() override { log.push_back("update"); }
};

}  // namespace

TEST_F(DbTest, DataSourceLinksAutoEditAndDisableControls) {
    auto q = Query("select CODIGO, NOME from CLIENTE order by CODIGO");
    q->SetCachedUpdates(true);
    db::TDataSource ds(q.get());
    RecordingLink link;
    // The link is attached while the query is still closed, which makes "active" the first entry
    // in the log.
    link.SetDataSource(&ds);
    int stateChanges = 0;
    ds.OnStateChange = [&](db::TDataSource&) { ++stateChanges; };
    q->Open();
    EXPECT_TRUE(link.Active());

    // A control's edit goes through the data source: AutoEdit starts editing.
    EXPECT_TRUE(link.Edit());
    EXPECT_EQ(q->State(), db::dsEdit);
    q->FieldByName("NOME").SetAsString("Via controle");
    q->Post();
    // The order matters: "update" comes before "browsing", so a control can hand over its pending
    // text while the row is still being edited. The "changed" at the end tells controls to read
    // the posted row again.
    EXPECT_EQ(link.log, (std::vector<std::string>{"active", "editing", "record:", "record:NOME", "update",
                                                   "browsing", "changed"}));
    ds.AutoEdit = false;
    EXPECT_FALSE(link.Edit());
    EXPECT_EQ(q->State(), db::dsBrowse);

    link.log.clear();
    // Disabling is counted. After two calls the first EnableControls stays silent; the second
    // sends one "changed" in place of a notice for each row passed by the loop.
    q->DisableControls();
    q->DisableControls();
    for (q->First(); !q->Eof(); q->Next()) {
    }
    q->EnableControls();
    EXPECT_TRUE(link.log.empty());
    q->EnableControls();
    EXPECT_EQ(link.log, std::vector<std::string>{"changed"});
    EXPECT_EQ(ds.State(), db::dsBrowse);
    // Opening, starting the edit and posting give at least three changes; the test sets only this
    // lower bound.
    EXPECT_GE(stateChanges, 3);

    // Destroying the query must clear the pointer in the source and make the link inactive, or
    // both would refer to freed memory.
    q.reset();  // the source and the link outlive the dataset
    EXPECT_EQ(ds.DataSet(), nullptr);
    EXPECT_FALSE(link.Active());
}

// A detail query linked to its master's source takes the parameters named
// as the master's fields from the current record and follows it.
TEST_F(DbTest, DetailQueryFollowsItsMastersRecord) {
    auto master = Query("select CODIGO, CIDADE from CLIENTE order by CODIGO", "Q_Mestre");
    db::TDataSource ds(master.get());
    auto detail = Query("select NOME from CLIENTE where CIDADE = :CIDADE and CODIGO <> :CODIGO order by CODIGO", "Q_Det");
    // Neither parameter is set by hand. Both get their values through this link when the detail
    // opens; an unset parameter would make Open raise an error.
    detail->SetDataSource(&ds);
    // Walks the detail from its first row and joins the names, so one comparison covers which rows
    // there are and their order. An empty result gives an empty text.
    auto nomes = [&] {
        std::string r;
        for (detail->First(); !detail->Eof(); detail->Next()) r += detail->FieldByName("NOME").AsString() + ";";
        return r;
    };
    master->Open();
    detail->Open();
    // The master is on code 1 in Chapecó. The detail shows the other customers of that city, which
    // is only code 3.
    EXPECT_EQ(nomes(), "Mercado Bom Preço;");
    master->Next();  // Lages: nobody else
    EXPECT_EQ(nomes(), "");
    master->Next();
    EXPECT_EQ(nomes(), "Açougue Central;");
    EXPECT_EQ(detail->ParamByName("CODIGO").AsInteger(), 3);
    // A closed master leaves the detail as it was; reopened, it leads again.
    master->Close();
    EXPECT_EQ(nomes(), "Açougue Central;");
    master->Open();
    EXPECT_EQ(nomes(), "Mercado Bom Preço;");
    // An empty master gives Null parameters.
    master->Close();
    // With Null in both parameters the comparisons in the detail's WHERE are never true, so it
    // returns no rows.
    master->SQL().SetText("select CODIGO, CIDADE from CLIENTE where CODIGO < 0");
    master->Open();
    EXPECT_TRUE(detail->ParamByName("CIDADE").IsNull());
    EXPECT_EQ(nomes(), "");
    // A closed detail is not opened by its master's moves.
    detail->Close();
    master->Last();
    EXPECT_FALSE(detail->Active());
    detail->SetDataSource(nullptr);
    EXPECT_EQ(detail->DataSource(), nullptr);
}

TEST_F(DbTest, MemoryTableCopiesAndEmpties) {
    db::TFDMemTable mem;
    mem.SetName("Q_RomaneioTMP");
    // With no field definitions there is nothing to open, hence the error. CreateDataSet below
    // both builds the table from FieldDefs and opens it.
    EXPECT_EQ(DbError([&] { mem.Open(); }), "Q_RomaneioTMP: Faltam o provedor ou o pacote de dados");
    mem.FieldDefs().Add("CODIGO", db::ftInteger);
    mem.FieldDefs().Add("NOME", db::ftString, 40);
    mem.FieldDefs().Add("SELECIONA", db::ftInteger);
    mem.CreateDataSet();
    EXPECT_TRUE(mem.IsEmpty());
    // Runs when a row is begun, before the caller fills it, so a value set here is a default: the
    // row with code 1 never sets SELECIONA and still reads 0.
    mem.OnNewRecord = [&](db::TDataSet& d) { d.FieldByName("SELECIONA").SetAsInteger(0); };
    mem.Append();
    mem.FieldByName("CODIGO").SetAsInteger(2);
    mem.FieldByName("NOME").SetAsString("B");
    mem.Post();
    mem.Insert();  // before the current row: no index, insertion order stays
    mem.FieldByName("CODIGO").SetAsInteger(1);
    mem.Post();
    mem.First();
    EXPECT_EQ(mem.FieldByName("CODIGO").AsInteger(), 1);
    EXPECT_EQ(mem.FieldByName("SELECIONA").AsInteger(), 0);

    auto q = Query("select CODIGO, NOME, CIDADE from CLIENTE order by CODIGO");
    q->Open();
    q->SetRecNo(2);
    // Only fields found on both sides are filled: CIDADE has no place in the memory table and
    // SELECIONA no source. The source's cursor must come back to row 2 after the copy has read all
    // its rows.
    mem.CopyDataSet(*q, db::coRestart);  // replaces the rows, fields by name
    EXPECT_EQ(mem.RecordCount(), 4);
    EXPECT_EQ(q->RecNo(), 2);
    mem.Last();
    EXPECT_EQ(mem.FieldByName("NOME").AsString(), "mercado da vila");

    db::TClientDataSet copy;
    // The target has no fields of its own; coStructure takes the three of the source first, so the
    // rows have somewhere to go.
    copy.CopyDataSet(*q, db::coStructure | db::coRestart);
    EXPECT_EQ(copy.FieldCount(), 3);
    EXPECT_EQ(copy.RecordCount(), 4);
    // Empties the rows but keeps the structure, so a later Close and Open works without
    // definitions being added or CreateDataSet being called again.
    mem.EmptyDataSet();
    EXPECT_TRUE(mem.IsEmpty());
    mem.Close();
    mem.Open();
    EXPECT_TRUE(mem.IsEmpty());

    // A persistent field dropped before the table opens: gone, the others
    // keep their places; an open table refuses.
    db::TRxMemoryData curta;
    curta.SetName("RxCurta");
    for (const char* c : {"A", "B", "C"}) curta.AddField<db::TStringField>(c);
    curta.AddField<db::TStringField>("D", db::fkCalculated);
    // Names match without regard to case, a calculated field can go as well, and a name that is
    // not there is ignored.
    for (const char* c : {"b", "D", "nenhum"}) curta.RemoveField(c);
    curta.CreateDataSet();
    ASSERT_EQ(curta.FieldCount(), 2);
    // Writes C before A and reads both back: if removing B had left the places wrong, one value
    // would land in the other's field.
    curta.Append();
    curta.FieldByName("C").SetAsString("c");
    curta.FieldByName("A").SetAsString("a");
    curta.Post();
    EXPECT_EQ(curta.FieldByName("A").AsString() + curta.FieldByName("C").AsString(), "ac");
    EXPECT_EQ(curta.FindField("B"), nullptr);
    EXPECT_EQ(DbError([&] { curta.RemoveField("A"); }),
              "RxCurta: Não é possível executar esta operação com o conjunto de dados aberto");
}

// A memory table sorted on several fields keeps its order as rows are added,
// changed and copied in: Nulls first when ascending, texts without case
// unless told, equal rows in the order they came, a filter over the order.
TEST_F(DbTest, MemoryTableSortedOnFieldsKeepsItsOrder) {
    db::TRxMemoryData mem;
    mem.SetName("RxMemoryData");
    mem.FieldDefs().Add("ProdutoPara", db::ftString, 20);
    mem.FieldDefs().Add("Item", db::ftInteger);
    mem.FieldDefs().Add("Valor", db::ftFloat);
    mem.CreateDataSet();
    // A Null argument leaves its field unset, and a field not set in a new row is Null.
    auto add = [&](const rtl::Variant& produto, int item, const rtl::Variant& valor) {
        mem.Append();
        if (!produto.IsNull()) mem.FieldByName("ProdutoPara").SetValue(produto);
        mem.FieldByName("Item").SetAsInteger(item);
        if (!valor.IsNull()) mem.FieldByName("Valor").SetValue(valor);
        mem.Post();
    };
    add(rtl::Variant("b"), 1, rtl::Variant(5.0));
    add(rtl::Null, 2, rtl::Variant(1.0));
    add(rtl::Variant("A"), 3, rtl::Variant(2.5));
    add(rtl::Variant("a"), 4, rtl::Null);
    add(rtl::Variant("B"), 5, rtl::Variant(5.0));
    // Lists the Item values in the table's present order. The bookmark puts the cursor back, as
    // later checks depend on which row is current.
    auto items = [&] {
        std::string r;
        mem.DisableControls();
        auto mark = mem.GetBookmark();
        for (mem.First(); !mem.Eof(); mem.Next()) r += (r.empty() ? "" : " ") + mem.FieldByName("Item").AsString();
        mem.GotoBookmark(mark);
        mem.EnableControls();
        return r;
    };
    struct Case {
        // Fields are split by semicolons, and each may carry its own direction, ":A" or ":D".
        const char* Fields;
        bool CaseInsensitive, Descending;
        const char* Items;
    } cases[] = {
        {"ProdutoPara", true, false, "2 3 4 1 5"},            // Null first, "a" = "A", equal rows as they came
        {"ProdutoPara", false, false, "2 3 5 4 1"},           // with case: capitals before small letters
        {"ProdutoPara", true, true, "1 5 3 4 2"},             // descending: Null last
        {"Valor:D;ProdutoPara", true, false, "1 5 3 2 4"},    // a direction per field
        {"ProdutoPara:A;Valor:D", true, false, "2 3 4 1 5"},
        {"Item:D", true, false, "5 4 3 2 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fields);
        // Each sort starts from the order the last one left, yet ties follow the order in which
        // rows were added: the second case leaves 5 before 1, and the third still gives 1 before
        // 5.
        mem.SortOnFields(c.Fields, c.CaseInsensitive, c.Descending);
        EXPECT_EQ(items(), c.Items);
    }

    mem.SortOnFields("ProdutoPara;Item");
    mem.Locate("Item", rtl::Variant(2));
    // The order is now 2 4 3 5 1, the equal "A" and "a" being parted by Item downwards. The steps
    // below build on it.
    mem.SortOnFields("ProdutoPara;Item:D");
    EXPECT_EQ(mem.FieldByName("Item").AsInteger(), 2);  // the current row stays current
    // a changed key moves the row, and it stays the current one
    mem.Edit();
    mem.FieldByName("ProdutoPara").SetAsString("c");
    mem.Post();
    EXPECT_EQ(mem.FieldByName("Item").AsInteger(), 2);
    EXPECT_EQ(mem.RecNo(), 5);
    EXPECT_EQ(items(), "4 3 5 1 2");
    add(rtl::Variant("a"), 6, rtl::Null);  // an inserted row goes to its place...
    EXPECT_EQ(mem.RecNo(), 1);
    mem.Last();
    // Begun at the last row, but "AA" comes after the three "a" rows and before "B", which makes
    // it row 4.
    mem.Insert();  // ...wherever it was begun
    mem.FieldByName("ProdutoPara").SetAsString("AA");
    mem.FieldByName("Item").SetAsInteger(7);
    mem.Post();
    EXPECT_EQ(items(), "6 4 3 7 5 1 2");
    mem.Edit();
    mem.FieldByName("Valor").SetAsFloat(9);  // another field: the row keeps its place
    mem.Post();
    EXPECT_EQ(mem.RecNo(), 4);

    mem.SetFilter("Item <> 5");
    mem.SetFiltered(true);
    EXPECT_EQ(items(), "6 4 3 7 1 2");
    // The key changes while item 5 is hidden. The row must move to the end of the filtered view
    // and also have its right place among all rows once the filter is off.
    mem.Locate("Item", rtl::Variant(4));
    mem.Edit();
    mem.FieldByName("ProdutoPara").SetAsString("z");
    mem.Post();
    EXPECT_EQ(items(), "6 3 7 1 2 4");
    mem.SetFiltered(false);
    EXPECT_EQ(items(), "6 3 7 5 1 2 4");

    // rows copied in take their places; no fields ends the ordering
    auto q = Query("select NOME as \"ProdutoPara\", CODIGO as \"Item\" from CLIENTE order by CODIGO");
    q->Open();
    mem.CopyDataSet(*q, db::coRestart);
    EXPECT_EQ(items(), "1 2 3 4");  // Açougue, Frigorífico, Mercado, mercado
    mem.SortOnFields();
    // Under the old ordering "0" would come first; landing at the end shows that new rows are
    // simply appended again.
    add(rtl::Variant("0"), 9, rtl::Null);
    EXPECT_EQ(items(), "1 2 3 4 9");
    // A wrong field or direction raises an error that names it, and the rows stay as they were.
    EXPECT_EQ(DbError([&] { mem.SortOnFields("NaoHa"); }), "RxMemoryData: Campo 'NaoHa' não encontrado");
    EXPECT_EQ(DbError([&] { mem.SortOnFields("Item:X"); }), "RxMemoryData: Direção de ordenação inválida em 'Item:X'");
    EXPECT_EQ(items(), "1 2 3 4 9");
}

// Forms own their queries and data sources, find them by name and test their
// class names; the owner frees them, closing an open query first.
TEST_F(DbTest, DataComponentsAreOwnedNamedAndFreed) {
    auto owner = std::make_unique<rtl::TComponent>(nullptr);
    // Created with plain new and never deleted here, because the owner passed to each constructor
    // frees it.
    auto* q = new db::TQuery(owner.get());
    q->SetName("Q_Pessoa");
    q->SetDatabaseName("Data_Base");
    q->SQL().Add("select 1 N from dual");
    auto* src = new db::TDataSource(owner.get());
    src->SetName("DS_Pessoa");
    src->SetDataSet(q);
    auto* mem = new db::TClientDataSet(owner.get());
    mem->SetName("CDS_Itens");
    q->Open();

    // The name is found without regard to case.
    EXPECT_EQ(owner->FindComponent("q_pessoa"), q);
    EXPECT_STREQ(q->ClassName(), "TQuery");
    EXPECT_TRUE(q->InheritsFrom("TDataSet"));
    EXPECT_STREQ(mem->ClassName(), "TClientDataSet");
    EXPECT_TRUE(mem->InheritsFrom("TMemTable"));
    EXPECT_EQ(owner->ComponentCount(), 3);
    // The query is still open and the data source still refers to it, so freeing them must leave
    // no dead pointer between the two.
    owner.reset();  // ASan reports any double free or leak here
}
