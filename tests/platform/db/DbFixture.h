/*
 * Gives each test a new in-memory engine and the same four customers, reached by queries through
 * the database name rather than a pointer. Query returns a query not yet opened, so a test can add
 * fields, handlers or parameters first. DbError turns a raised error into a text that can be
 * compared.
 */
#pragma once
// An in-memory engine with a customer table, attached to "Data_Base".
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "db/db.h"
#include "oraemu/Engine.h"
#include "rtl/DateTime.h"

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        conn = db::EngineConnection::Open(":memory:", "KORVA");
        database = std::make_unique<db::TDatabase>("Data_Base");
        database->SetName("Database1");
        database->SetHandle(conn);
        Exec("CREATE TABLE CLIENTE (CODIGO NUMBER(10) PRIMARY KEY, NOME VARCHAR2(40) NOT NULL, "
             "CIDADE VARCHAR2(30), LIMITE NUMBER(12,2), CADASTRO DATE)");
        // The gaps are used by the tests: LIMITE is NULL in row 2, CADASTRO in rows 3 and 4, and
        // two names differ in the case of "mercado".
        Exec("INSERT INTO CLIENTE VALUES (1, 'Açougue Central', 'Chapecó', 1500.5, TO_DATE('01/02/2023','DD/MM/YYYY'))");
        Exec("INSERT INTO CLIENTE VALUES (2, 'Frigorífico Sul', 'Lages', NULL, TO_DATE('15/03/2023','DD/MM/YYYY'))");
        Exec("INSERT INTO CLIENTE VALUES (3, 'Mercado Bom Preço', 'Chapecó', 320, NULL)");
        Exec("INSERT INTO CLIENTE VALUES (4, 'mercado da vila', 'Xanxerê', 80.25, NULL)");
    }

    void Exec(const std::string& sql) { conn->Engine().Execute(sql); }

    rtl::Variant Scalar(const std::string& sql) {
        auto r = conn->Engine().Execute(sql);
        // No row and a NULL value both give Null, so a caller cannot tell them apart.
        return r.Rows.empty() ? rtl::Null : r.Rows[0][0];
    }

    std::unique_ptr<db::TQuery> Query(const std::string& sql, const std::string& name = "Q_Teste") {
        auto q = std::make_unique<db::TQuery>();
        q->SetName(name);
        // Spelled unlike "Data_Base" above: the lookup ignores case.
        q->SetDatabaseName("data_base");
        q->SQL().SetText(sql);
        return q;
    }

    // A lookup field UF of `q`, the state of its CIDADE in `cidades`.
    static db::TStringField& AddUfLookup(db::TDataSet& q, db::TDataSet& cidades) {
        auto& uf = q.AddField<db::TStringField>("UF", db::fkLookup);
        uf.LookupDataSet = &cidades;
        uf.KeyFields = "CIDADE";
        uf.LookupKeyFields = "CIDADE";
        uf.LookupResultField = "UF";
        return uf;
    }

    std::shared_ptr<db::EngineConnection> conn;
    std::unique_ptr<db::TDatabase> database;
};

// Runs `f` and returns the message of the EDatabaseError it raises.
template <class F>
std::string DbError(F&& f) {
    // Other exception types pass through and fail the test.
    try {
        f();
    } catch (const db::EDatabaseError& e) {
        return e.Message();
    }
    return "<no EDatabaseError>";
}
