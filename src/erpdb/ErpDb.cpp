#include "erpdb/ErpDb.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>

#include "erpdb/routines/Routines.h"
#include "oraemu/Engine.h"
#include "rtl/Strings.h"

namespace erpdb {

namespace {

// Tables and sequences come first, then the files that only alter a table
// (columns another subject adds), then the views over all of them.
int Phase(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (std::isspace(static_cast<unsigned char>(text[i]))) {
            ++i;
        } else if (text.compare(i, 2, "--") == 0) {
            i = text.find('\n', i);
            if (i == std::string_view::npos) return 0;
        } else {
            break;
        }
    }
    auto word = [&](std::string_view w) {
        return text.size() - i >= w.size() && rtl::UpperCase(text.substr(i, w.size())) == w;
    };
    if (word("ALTER")) return 1;
    if (word("CREATE OR REPLACE VIEW") || word("CREATE VIEW") || word("CREATE FORCE VIEW")) return 2;
    return 0;
}

}  // namespace

void CreateSchema(oraemu::Engine& engine) {
    const auto& files = SchemaFiles();
    for (int phase = 0; phase <= 2; ++phase) {
        for (const SchemaFile& file : files) {
            if (Phase(file.Text) != phase) continue;
            try {
                engine.ExecuteScript(file.Text);
            } catch (const oraemu::EOracleError& e) {
                // Keep the Oracle code so callers can still tell errors apart.
                std::string text = e.Message();
                if (text.rfind("ORA-", 0) == 0 && text.size() > 11 && text[9] == ':') text.erase(0, 11);
                throw oraemu::EOracleError(e.Code(), std::string(file.Name) + ": " + text);
            }
        }
    }
}

void RegisterRoutines() { routines::RegisterAll(); }

namespace {

// The schema built once per process and user, in memory, for the databases
// a process makes many of (each test makes its own).
struct SchemaTemplates {
    std::mutex Mutex;
    std::map<std::string, std::unique_ptr<oraemu::Engine>> ByUser;
};

SchemaTemplates& Templates() {
    static SchemaTemplates t;
    return t;
}

// Whether the process holds a build of the schema for `user` that a copy
// may be made from.
bool TemplateCurrent(const std::string& user) {
    SchemaTemplates& t = Templates();
    std::lock_guard<std::mutex> lock(t.Mutex);
    auto it = t.ByUser.find(rtl::UpperCase(user));
    return it != t.ByUser.end() && it->second && it->second->RoutineLookupsCurrent();
}

}  // namespace

std::unique_ptr<oraemu::Engine> CreateDatabase(const std::string& path, const std::string& user) {
    // A file is copied too when the process built the schema already (a
    // test making head-office files): building it again costs seconds.
    // One that has not builds the file in place rather than build twice.
    if (path == ":memory:") return CopyDatabase(path, user);
    RegisterRoutines();
    if (TemplateCurrent(user)) return CopyDatabase(path, user);
    auto engine = oraemu::Engine::Open(path, user);
    CreateSchema(*engine);
    return engine;
}

std::unique_ptr<oraemu::Engine> CopyDatabase(const std::string& path, const std::string& user) {
    RegisterRoutines();
    SchemaTemplates& t = Templates();
    std::lock_guard<std::mutex> lock(t.Mutex);
    // Unqualified names in the DDL would resolve to the user's schema.
    auto& built = t.ByUser[rtl::UpperCase(user)];
    // A view translated against routines registered differently since would
    // not be the view a new build makes.
    if (!built || !built->RoutineLookupsCurrent()) {
        built.reset();
        auto fresh = oraemu::Engine::Open(":memory:", user);
        CreateSchema(*fresh);
        built = std::move(fresh);
    }
    return oraemu::Engine::OpenCopy(*built, path, user);
}

namespace {

std::unique_ptr<oraemu::Engine> AbreOuCria(const std::string& path, const std::string& user) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path == ":memory:") return CreateDatabase(path, user);
    if (fs::exists(path, ec)) {
        RegisterRoutines();
        return oraemu::Engine::Open(path, user);
    }
    try {
        return CreateDatabase(path, user);
    } catch (...) {
        // A half-created database would pass for a complete one next time.
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path + suffix, ec);
        throw;
    }
}

}  // namespace

std::unique_ptr<oraemu::Engine> OpenDatabase(const std::string& path, const std::string& user) {
    auto engine = AbreOuCria(path, user);
    if (const char* master = std::getenv("FAT_DBLINK_MASTER"); master && *master && path != master)
        AttachMaster(*engine, master);
    return engine;
}

void AttachMaster(oraemu::Engine& engine, const std::string& path) {
    AbreOuCria(path, engine.GetSession().User);
    engine.AttachMaster(path);
}

}  // namespace erpdb
