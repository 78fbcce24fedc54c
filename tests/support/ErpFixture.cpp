#include "ErpFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "db/Connection.h"
#include "db/Database.h"
#include "erpdb/ErpDb.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace testsupport {

rtl::TDateTime FixedNow() { return rtl::EncodeDateTime(2026, 3, 2, 10, 0, 0, 0); }

ErpDatabase::ErpDatabase(const std::string& user, const std::string& path) {
    rtl::FixClock(FixedNow());
    connection_ = std::make_shared<db::EngineConnection>(erpdb::CopyDatabase(path, user));
    SetEmpresa(1);
    // Attached as the host's handle: the session above is the one queries see.
    database_ = std::make_unique<db::TDatabase>("Data_Base");
    database_->SetHandle(connection_);
    ui_ = std::make_unique<vcl::ScriptedUi>();
}

ErpDatabase::~ErpDatabase() {
    ui_.reset();
    database_.reset();
    connection_.reset();
    rtl::SetClock({});
}

oraemu::Engine& ErpDatabase::Engine() { return connection_->Engine(); }

db::TDatabase& ErpDatabase::Database() { return *database_; }

vcl::ScriptedUi& ErpDatabase::Ui() { return *ui_; }

void ErpDatabase::Exec(std::string_view sql) { Engine().Execute(sql); }

void ErpDatabase::Exec(std::string_view sql, oraemu::Params params) { Engine().Execute(sql, params); }

void ErpDatabase::Script(std::string_view script) { Engine().ExecuteScript(script); }

rtl::Variant ErpDatabase::Scalar(std::string_view sql, oraemu::Params params) {
    auto r = Engine().Execute(sql, params);
    if (r.Rows.empty() || r.Rows[0].empty()) return rtl::Null;
    return r.Rows[0][0];
}

RowSet ErpDatabase::Rows(std::string_view sql, oraemu::Params params) {
    return Engine().Execute(sql, params).Rows;
}

// Oracle reports unquoted user names upper-cased, as the connection does.
void ErpDatabase::SetUser(const std::string& user) { Engine().GetSession().User = rtl::UpperCase(user); }

void ErpDatabase::SetEmpresa(int64_t empresa) { Engine().GetSession().Empresa = empresa; }

void ErpDatabase::SetRights(bool noInsert, bool noUpdate, bool noDelete) {
    auto& vars = Engine().GetSession().Vars;
    vars["NO_INSERT"] = noInsert ? 1 : 0;
    vars["NO_UPDATE"] = noUpdate ? 1 : 0;
    vars["NO_DELETE"] = noDelete ? 1 : 0;
}

void ErpTest::TearDown() {
    for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
}

}  // namespace testsupport

namespace testsupport {

void ApagaBancoMaster(const std::string& caminho) {
    std::error_code ec;
    for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(caminho + s, ec);
}

std::string CriaBancoMaster(const std::string& nome) {
    const std::string caminho =
        (std::filesystem::temp_directory_path() / (nome + "_master_" + std::to_string(::getpid()) + ".db")).string();
    ApagaBancoMaster(caminho);
    erpdb::OpenDatabase(caminho, "KORVA");
    return caminho;
}

std::string DemoScript() {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(FAT_DEMO_DIR))
        if (e.path().extension() == ".sql") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::stringstream sql;
    for (const auto& f : files) {
        std::ifstream in(f, std::ios::binary);
        sql << in.rdbuf() << "\n";
    }
    return sql.str();
}

}  // namespace testsupport
