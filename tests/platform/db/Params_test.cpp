/*
 * Checks how SQL text becomes a list of parameters, how their values reach the engine and come
 * back, and what the error messages say. ParseSQL is tested alone first; the other tests go
 * through queries and a stored procedure on the fixture's data. Messages are compared word for
 * word in most cases, including the component's name in front.
 */
#include <gtest/gtest.h>

#include "DbFixture.h"
#include "rtl/Messages.h"

using db::ParseSQL;

TEST(ParseSQL, NamesLiteralsCommentsAndDoubleColons) {
    struct Case {
        const char* sql;
        std::vector<std::string> names;
        const char* text;
    };
    // A colon inside quotes, quoted identifiers or comments starts no parameter, nor does the one
    // in ":=". Outside quotes "::" stands for one plain colon, so 10::30 becomes 10:30, while
    // inside a literal it stays double. Names that differ only in case count once, in their first
    // spelling: ":a, :A" gives "a".
    const Case cases[] = {
        {"select * from t where a = :a and b = :B", {"a", "B"}, "select * from t where a = :a and b = :B"},
        {"select ':x' from t where c = :c", {"c"}, "select ':x' from t where c = :c"},
        {"select 'it''s :no' a from t where d = :d", {"d"}, "select 'it''s :no' a from t where d = :d"},
        {"select 1 -- :skip\n from t where e = :e", {"e"}, "select 1 -- :skip\n from t where e = :e"},
        {"select /* :skip */ 1 from t where f = :f /*PRG# 4405*/", {"f"}, "select /* :skip */ 1 from t where f = :f /*PRG# 4405*/"},
        {"select to_char(d, 'HH24::MI') x, '10::30' from t", {}, "select to_char(d, 'HH24::MI') x, '10::30' from t"},
        {"select 10::30 from t", {}, "select 10:30 from t"},
        {"begin :r := f(:a, :A); x := 1; end;", {"r", "a"}, "begin :r := f(:a, :A); x := 1; end;"},
        {"select \"A:B\" from t where g = :1", {"1"}, "select \"A:B\" from t where g = :1"},
    };
    for (const auto& c : cases) {
        auto p = ParseSQL(c.sql);
        EXPECT_EQ(p.Names, c.names) << c.sql;
        EXPECT_EQ(p.Text, c.text) << c.sql;
    }
}

TEST_F(DbTest, ParamsFollowTheSqlTextAndKeepValuesByName) {
    auto q = Query("select NOME from CLIENTE where CODIGO = :codigo");
    // The parameter exists as soon as the text is set, before any Open, and is found without
    // regard to case.
    q->ParamByName("CODIGO").SetAsInteger(2);
    q->Open();
    EXPECT_EQ(q->FieldByName("nome").AsString(), "Frigorífico Sul");

    // Re-opened with a new value.
    q->Close();
    q->ParamByName("codigo").SetAsInteger(3);
    q->Open();
    EXPECT_EQ(q->FieldByName("NOME").AsString(), "Mercado Bom Preço");

    // Changing the text closes the query; a parameter that keeps its name keeps its value.
    q->SQL().Add("and CIDADE = :cidade");
    EXPECT_FALSE(q->Active());
    ASSERT_EQ(q->ParamCount(), 2);
    EXPECT_EQ(q->ParamByName("codigo").AsInteger(), 3);
    q->ParamByName("cidade").SetAsString("Chapecó");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 1);

    // Parameters follow the text: once it has no placeholder, the two old ones are gone and none
    // has to be given a value.
    q->SQL().Clear();
    q->SQL().Add("select count(*) N from CLIENTE");
    EXPECT_EQ(q->ParamCount(), 0);
    q->Open();
    EXPECT_EQ(q->Fields(0).AsInteger(), 4);
}

TEST_F(DbTest, BadInputNamesTheQueryFieldOrParameter) {
    auto q = Query("select * from CLIENTE where CODIGO = :codigo", "Q_Cliente");
    EXPECT_EQ(DbError([&] { q->ParamByName("NADA"); }), "Q_Cliente: Parâmetro 'NADA' não encontrado");
    // A parameter never set is an error, not a silent Null that would only return no rows.
    EXPECT_EQ(DbError([&] { q->Open(); }), "Q_Cliente: Sem valor para o parâmetro 'codigo'");
    EXPECT_EQ(DbError([&] { q->Post(); }), "Q_Cliente: " + rtl::msg::DataSetClosed());
    EXPECT_EQ(DbError([&] { q->Next(); }), "Q_Cliente: " + rtl::msg::DataSetClosed());
    q->ParamByName("codigo").SetAsInteger(1);
    q->Open();
    EXPECT_EQ(DbError([&] { q->FieldByName("XPTO"); }), "Q_Cliente: Campo 'XPTO' não encontrado");
    EXPECT_EQ(DbError([&] { q->FieldByName("NOME").SetAsString("x"); }), "Q_Cliente: " + rtl::msg::NotEditing());
    // The query is open but has no cached updates, so it cannot be edited.
    EXPECT_EQ(DbError([&] { q->Edit(); }), "Q_Cliente: " + rtl::msg::DataSetReadOnly());

    // A persistent field without a result column, and one of the wrong type.
    auto p = Query("select CODIGO, NOME from CLIENTE", "Q_P");
    // A persistent field must find its column when the query opens; if not, Open fails and the
    // query stays closed.
    p->AddField<db::TStringField>("CIDADE");
    EXPECT_EQ(DbError([&] { p->Open(); }), "Q_P: Campo 'CIDADE' não encontrado");
    EXPECT_FALSE(p->Active());
    auto t = Query("select CODIGO, NOME from CLIENTE", "Q_T");
    t->AddField<db::TDateTimeField>("NOME");
    EXPECT_EQ(DbError([&] { t->Open(); }), "Q_T: Tipo incompatível para o campo 'NOME', esperado: DateTime encontrado: String");
    // An expression's column whose rows hold no value (none, or all null)
    // takes the field's type; a value of another type still refuses it.
    for (const char* sql : {"select CODIGO * 2 DOBRO from CLIENTE where CODIGO < 0",
                            "select case when CODIGO < 0 then CODIGO end DOBRO from CLIENTE"}) {
        auto e = Query(sql, "Q_E");
        e->AddField<db::TFloatField>("DOBRO");
        e->Open();
        EXPECT_TRUE(e->FieldByName("DOBRO").IsNull()) << sql;
    }
    // Here the rows do hold texts, so the float field is refused, unlike the two empty columns
    // above.
    auto v = Query("select 'x' || NOME DOBRO from CLIENTE", "Q_V");
    v->AddField<db::TFloatField>("DOBRO");
    EXPECT_EQ(DbError([&] { v->Open(); }), "Q_V: Tipo incompatível para o campo 'DOBRO', esperado: Float encontrado: String");

    // A value that does not convert names the field.
    auto c = Query("select CODIGO, LIMITE from CLIENTE", "Q_C");
    c->SetCachedUpdates(true);
    c->Open();
    c->Edit();
    // Only the part naming the field is compared, not the whole message.
    EXPECT_NE(DbError([&] { c->FieldByName("CODIGO").SetAsString("abc"); }).find("campo 'CODIGO'"), std::string::npos);

    auto none = Query("select 1 from DUAL");
    none->SetDatabaseName("OUTRA");
    EXPECT_EQ(DbError([&] { none->Open(); }), "Q_Teste: Banco de dados 'OUTRA' não encontrado");
}

TEST_F(DbTest, EngineErrorsKeepTheirOracleText) {
    auto q = Query("insert into CLIENTE (CODIGO, NOME) values (:c, :n)");
    // Code 1 is already in the table, so the insert breaks the primary key.
    q->ParamByName("c").SetAsInteger(1);
    q->ParamByName("n").SetAsString("dup");
    try {
        q->ExecSQL();
        FAIL() << "no error";
    } catch (const oraemu::EOracleError& e) {
        EXPECT_EQ(e.Message().rfind("ORA-00001", 0), 0u) << e.Message();
    }
    EXPECT_FALSE(conn->LastError().empty());
    // The same query works again after the failure. Only the code is replaced; the name set
    // earlier is still there.
    q->ParamByName("c").SetAsInteger(9);
    q->ExecSQL();
    EXPECT_EQ(q->RowsAffected(), 1);
}

TEST_F(DbTest, OutputParametersOfABlockAndAStoredProcedure) {
    auto q = Query("BEGIN :total := :a * 2; END;");
    q->ParamByName("a").SetAsInteger(21);
    // An output parameter needs no value before the call; ExecSQL fills it, here with 21 * 2 = 42.
    q->ParamByName("total").ParamType = db::ptOutput;
    q->ExecSQL();
    EXPECT_EQ(q->ParamByName("total").AsInteger(), 42);

    oraemu::RegisterRoutine("KORVA.PKG_TESTE_DB.DOBRA", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                // Arguments come by position, from 0: the routine reads the first
                                // and writes its double into the second, which the caller gets
                                // back in its output parameter.
                                args.at(1).Value = rtl::Variant(args.at(0).Value.AsInteger() * 2);
                                return rtl::Variant();
                            });
    db::TStoredProc sp;
    sp.SetName("SP_Dobra");
    sp.DatabaseName = "Data_Base";
    sp.StoredProcName = "KORVA.PKG_TESTE_DB.DOBRA";
    sp.Params().CreateParam(db::ftInteger, "valor", db::ptInput).SetAsInteger(5);
    sp.Params().CreateParam(db::ftInteger, "resultado", db::ptOutput);
    // The call is built from the parameter list in the order of creation, so that order must match
    // the routine's arguments.
    EXPECT_EQ(sp.CallText(), "BEGIN KORVA.PKG_TESTE_DB.DOBRA(:valor, :resultado); END;");
    sp.ExecProc();
    EXPECT_EQ(sp.ParamByName("RESULTADO").AsInteger(), 10);
    sp.Params().Items(0).Clear();
    // A new parameter made from a name alone holds no value, so ExecProc refuses it as a query
    // does.
    sp.Params().Items(0) = db::TParam("valor");
    EXPECT_EQ(DbError([&] { sp.ExecProc(); }), "SP_Dobra: Sem valor para o parâmetro 'valor'");
}
