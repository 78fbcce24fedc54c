#pragma once
// The ERP fixture every database test stands on: a fresh in-memory ERP
// database (schema and stored-routine stand-ins), the database "Data_Base"
// attached to it, the session's user and company, a fixed clock and the
// scripted user interface that answers dialogs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "oraemu/Engine.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace db {
class EngineConnection;
class TDatabase;
}  // namespace db
namespace vcl {
class ScriptedUi;
}

namespace testsupport {

using RowSet = std::vector<std::vector<rtl::Variant>>;

// The fixed "now" of every test: 2026-03-02 10:00:00 (a Monday).
rtl::TDateTime FixedNow();

class ErpDatabase {
public:
    // `user` is the session's USER; the company is 1. `path` names a database
    // file instead of memory, for tests where a second session reads while
    // the first one holds a transaction (as confirmation logins do).
    explicit ErpDatabase(const std::string& user = "KORVA", const std::string& path = ":memory:");
    ~ErpDatabase();
    ErpDatabase(const ErpDatabase&) = delete;
    ErpDatabase& operator=(const ErpDatabase&) = delete;

    oraemu::Engine& Engine();
    std::shared_ptr<db::EngineConnection> Connection() const { return connection_; }
    db::TDatabase& Database();  // "Data_Base", attached to Connection()
    vcl::ScriptedUi& Ui();      // installed as the application's driver

    // Seeding and reading back. Exec runs one statement or PL/SQL block;
    // errors propagate, so a test can expect them.
    void Exec(std::string_view sql);
    void Exec(std::string_view sql, oraemu::Params params);
    void Script(std::string_view script);  // ';'-separated statements, '/'-ended blocks
    // Script(DemoScript()). When nothing has been run on the database since
    // it was made, the program's copy of the demo made in the same session
    // state (user, company, session variables, clock, routines) is copied in
    // instead of running the script again.
    void LoadDemo();
    rtl::Variant Scalar(std::string_view sql, oraemu::Params params = {});  // Null when no row
    RowSet Rows(std::string_view sql, oraemu::Params params = {});

    // Session state as the host would have set it.
    void SetUser(const std::string& user);  // upper-cased, as USER reports it
    void SetEmpresa(int64_t empresa);
    // The user's rights on edit screens (true denies).
    void SetRights(bool noInsert, bool noUpdate, bool noDelete);

private:
    bool Untouched();

    std::shared_ptr<db::EngineConnection> connection_;
    bool inMemory_ = true;
    uint64_t routinesAtStart_ = 0;
    int64_t changesAtStart_ = 0;
    std::string schemaAtStart_;
    std::unique_ptr<db::TDatabase> database_;
    std::unique_ptr<vcl::ScriptedUi> ui_;
};

// The demo data: every src/erpdb/demo/*.sql in name order, joined, as
// scripts/demo loads them.
std::string DemoScript();

// A head-office database file of this process (what the link MASTER
// reaches), made with the schema: `nome` keeps one suite's file apart from
// another's. ApagaBancoMaster removes it with SQLite's side files.
std::string CriaBancoMaster(const std::string& nome);
void ApagaBancoMaster(const std::string& caminho);

// GoogleTest fixture over one ErpDatabase.
class ErpTest : public ::testing::Test {
protected:
    ErpDatabase erp;

    // A dialog nobody scripted fails the test even when a handler swallowed it.
    void TearDown() override;

    void Exec(std::string_view sql) { erp.Exec(sql); }
    void Exec(std::string_view sql, oraemu::Params params) { erp.Exec(sql, std::move(params)); }
    rtl::Variant Scalar(std::string_view sql, oraemu::Params params = {}) {
        return erp.Scalar(sql, std::move(params));
    }
    RowSet Rows(std::string_view sql, oraemu::Params params = {}) { return erp.Rows(sql, std::move(params)); }
};

}  // namespace testsupport
