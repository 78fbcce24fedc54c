#include "ErpFixture.h"

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>

#include <sqlite3.h>

#include <unistd.h>

#include "db/Connection.h"
#include "db/Database.h"
#include "erpdb/ErpDb.h"
#include "rtl/Strings.h"
#include "vcl/ScriptedUi.h"

namespace testsupport {

rtl::TDateTime FixedNow() { return rtl::EncodeDateTime(2026, 3, 2, 10, 0, 0, 0); }

namespace {

// The databases of a connection and their schemas' versions: a statement of
// DDL, a session table made or a database attached changes it.
std::string SchemaState(sqlite3* db) {
    std::string state;
    std::vector<std::string> names;
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA database_list", -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW) names.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(list, 1)));
    sqlite3_finalize(list);
    for (const auto& name : names) {
        sqlite3_stmt* version = nullptr;
        const std::string pragma = "PRAGMA \"" + name + "\".schema_version";
        sqlite3_prepare_v2(db, pragma.c_str(), -1, &version, nullptr);
        state += name + '=' + (sqlite3_step(version) == SQLITE_ROW ? std::to_string(sqlite3_column_int64(version, 0)) : "?") + ';';
        sqlite3_finalize(version);
    }
    return state;
}

// What the demo script's result depends on besides the database it starts
// from and the routines it calls: the session and the clock (SYSDATE).
struct DemoState {
    std::string User;
    int64_t UserId = 0, Empresa = 0;
    bool ReplicationMode = false;
    std::map<std::string, rtl::Variant> Vars;
    rtl::TDateTime Now = 0;

    static DemoState Of(oraemu::Engine& engine) {
        const oraemu::Session& s = engine.GetSession();
        return {s.User, s.UserId, s.Empresa, s.ReplicationMode, s.Vars, rtl::Now()};
    }
    bool operator==(const DemoState& o) const {
        if (User != o.User || UserId != o.UserId || Empresa != o.Empresa || ReplicationMode != o.ReplicationMode ||
            Now != o.Now || Vars.size() != o.Vars.size())
            return false;
        for (auto a = Vars.begin(), b = o.Vars.begin(); a != Vars.end(); ++a, ++b) {
            if (a->first != b->first || a->second.Type() != b->second.Type()) return false;
            if (!a->second.IsNullOrEmpty() && !(a->second == b->second)) return false;
        }
        return true;
    }
};

struct DemoCopy {
    DemoState From;
    std::unique_ptr<oraemu::Engine> Engine;
};

// A few states at most: a program's tests load the demo as one user or two.
std::mutex demoMutex;
std::deque<DemoCopy> demoCopies;
constexpr size_t kDemoCopies = 3;

const std::string& DemoText() {
    static const std::string text = DemoScript();
    return text;
}

}  // namespace

ErpDatabase::ErpDatabase(const std::string& user, const std::string& path) {
    rtl::FixClock(FixedNow());
    inMemory_ = path == ":memory:";
    connection_ = std::make_shared<db::EngineConnection>(erpdb::CopyDatabase(path, user));
    SetEmpresa(1);
    // The module's own routines, registered again by the copy above: one a
    // test registers later shows in the registry's counter.
    routinesAtStart_ = oraemu::RoutineRegistryVersion();
    changesAtStart_ = sqlite3_total_changes64(Engine().Handle());
    schemaAtStart_ = SchemaState(Engine().Handle());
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

bool ErpDatabase::Untouched() {
    sqlite3* db = Engine().Handle();
    if (Engine().InTransaction() || !Engine().GetSession().Packages.empty()) return false;
    if (oraemu::RoutineRegistryVersion() != routinesAtStart_) return false;
    if (sqlite3_total_changes64(db) != changesAtStart_ || SchemaState(db) != schemaAtStart_) return false;
    // a cursor still open would read a database the copy replaced
    for (sqlite3_stmt* s = sqlite3_next_stmt(db, nullptr); s; s = sqlite3_next_stmt(db, s))
        if (sqlite3_stmt_busy(s)) return false;
    return true;
}

void ErpDatabase::LoadDemo() {
    if (!Untouched()) {
        Script(DemoText());
        return;
    }
    const DemoState before = DemoState::Of(Engine());
    std::lock_guard<std::mutex> lock(demoMutex);
    for (const DemoCopy& copy : demoCopies)
        if (copy.From == before) {
            Engine().CopyFrom(*copy.Engine);
            return;
        }
    Script(DemoText());
    // Under the running clock, or with routines the script registered, the
    // next load would not give this result.
    if (rtl::Now() != before.Now || oraemu::RoutineRegistryVersion() != routinesAtStart_ || Engine().InTransaction())
        return;
    // SQLite's backup of a database file in WAL mode gives a copy in memory
    // that cannot be read: copies are made from databases in memory only.
    if (!inMemory_) return;
    if (demoCopies.size() == kDemoCopies) demoCopies.pop_front();
    demoCopies.push_back({before, oraemu::Engine::OpenCopy(Engine(), ":memory:", before.User)});
}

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
