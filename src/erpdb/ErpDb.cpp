#include "erpdb/ErpDb.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <mutex>

#include "erpdb/routines/Routines.h"
#include "oraemu/Engine.h"
#include "oraemu/Translator.h"
#include "rtl/Strings.h"

namespace erpdb {

namespace {

// Where the text at `i` continues after blanks and comments.
size_t SkipBlank(std::string_view t, size_t i) {
    while (i < t.size()) {
        if (std::isspace(static_cast<unsigned char>(t[i]))) {
            ++i;
        } else if (t.compare(i, 2, "--") == 0) {
            i = t.find('\n', i);
            if (i == std::string_view::npos) return t.size();
        } else if (t.compare(i, 2, "/*") == 0) {
            i = t.find("*/", i + 2);
            if (i == std::string_view::npos) return t.size();
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

// The unquoted word at `i` upper-cased (letters, digits, _, $, # and the
// dot of a qualified name), and `i` moved past it.
std::string Word(std::string_view t, size_t& i) {
    i = SkipBlank(t, i);
    size_t b = i;
    while (i < t.size() && (std::isalnum(static_cast<unsigned char>(t[i])) || std::strchr("_$#.", t[i]))) ++i;
    return rtl::UpperCase(std::string(t.substr(b, i - b)));
}

// Tables and sequences come first, then the files that only alter a table
// (columns another subject adds), then the views over all of them, then
// the tables' triggers, which see every column.
int Phase(std::string_view text) {
    size_t i = 0;
    std::string w = Word(text, i);
    if (w == "ALTER") return 1;
    if (w != "CREATE") return 0;
    w = Word(text, i);
    if (w == "OR") {
        if (Word(text, i) != "REPLACE") return 0;
        w = Word(text, i);
    }
    if (w == "FORCE") w = Word(text, i);
    return w == "VIEW" ? 2 : w == "TRIGGER" ? 3 : 0;
}

// Walks the parenthesised list whose '(' is at `open`, skipping literals,
// quoted names and comments; `item` sees where each of its top-level items
// starts. Returns the position of its ')', npos when it is not closed.
template <class F>
size_t WalkList(std::string_view t, size_t open, F&& item) {
    int depth = 0;
    for (size_t i = open; i < t.size(); ++i) {
        char c = t[i];
        if (c == '\'' || c == '"') {
            i = t.find(c, i + 1);
            if (i == std::string_view::npos) return i;
        } else if (t.compare(i, 2, "--") == 0 || t.compare(i, 2, "/*") == 0) {
            i = SkipBlank(t, i) - 1;
        } else if (c == '(') {
            if (++depth == 1) item(i + 1);
        } else if (c == ')') {
            if (--depth == 0) return i;
        } else if (c == ',' && depth == 1) {
            item(i + 1);
        }
    }
    return std::string_view::npos;
}

size_t Closing(std::string_view t, size_t open) {
    return WalkList(t, open, [](size_t) {});
}

// Whether an item of a table's list is a constraint, after which SQLite
// takes no further column.
bool HasTableConstraint(std::string_view t, size_t open) {
    bool found = false;
    WalkList(t, open, [&](size_t i) {
        std::string w = Word(t, i);
        found |= w == "CONSTRAINT" || w == "PRIMARY" || w == "UNIQUE" || w == "FOREIGN" || w == "CHECK";
    });
    return found;
}

struct Statement {
    std::string Text;
    const SchemaFile* File;
    int Phase;
    std::string Adds;  // files whose columns were added to this CREATE TABLE
    bool Folded = false;
};

// Every statement of the schema files. Each ALTER TABLE ... ADD (...) of a
// table that a file creates is folded into that CREATE TABLE, in the order
// the statements would run, so the columns keep their places: SQLite reads
// its whole schema again after every column it adds, which made building
// the schema cost seconds more than the tables themselves.
std::vector<Statement> SchemaStatements(const std::vector<SchemaFile>& files) {
    std::vector<Statement> out;
    std::map<std::string, size_t> creates;  // table -> its CREATE TABLE in out
    for (const SchemaFile& file : files) {
        const int phase = Phase(file.Text);
        for (std::string& st : oraemu::SplitScript(file.Text)) {
            std::string_view t = st;
            size_t i = 0;
            std::string w1 = Word(t, i), w2 = Word(t, i), name = Word(t, i);
            if (w1 == "CREATE" && w2 == "TABLE" && !name.empty()) {
                size_t open = SkipBlank(t, i);
                size_t close = open < t.size() && t[open] == '(' ? Closing(t, open) : std::string_view::npos;
                if (close != std::string_view::npos && !HasTableConstraint(t, open))
                    creates.emplace(name, out.size());
            }
            out.push_back({std::move(st), &file, phase, {}});
        }
    }
    for (int phase = 0; phase <= 1; ++phase) {
        for (size_t s = 0; s < out.size(); ++s) {
            Statement& alter = out[s];
            if (alter.Phase != phase) continue;
            std::string_view t = alter.Text;
            size_t i = 0;
            std::string w1 = Word(t, i), w2 = Word(t, i), name = Word(t, i);
            if (w1 != "ALTER" || w2 != "TABLE") continue;
            auto it = creates.find(name);
            // a table made after the ALTER would run (a failure kept as it is)
            if (it == creates.end() || (out[it->second].Phase == phase && it->second > s)) continue;
            size_t open = Word(t, i) == "ADD" ? SkipBlank(t, i) : std::string_view::npos;
            size_t close = open < t.size() && t[open] == '(' ? Closing(t, open) : std::string_view::npos;
            if (close == std::string_view::npos || SkipBlank(t, close + 1) != t.size()) {
                // what this ALTER does comes before any later column
                creates.erase(it);
                continue;
            }
            Statement& create = out[it->second];
            size_t end = Closing(create.Text, create.Text.find('('));
            create.Text.insert(end, ",\n" + std::string(t.substr(open + 1, close - open - 1)) + "\n");
            if (create.File != alter.File && create.Adds.find(alter.File->Name) == std::string::npos)
                create.Adds += (create.Adds.empty() ? "" : ", ") + std::string(alter.File->Name);
            alter.Folded = true;
        }
    }
    return out;
}

}  // namespace

void CreateSchema(oraemu::Engine& engine) { CreateSchema(engine, SchemaFiles()); }

void CreateSchema(oraemu::Engine& engine, const std::vector<SchemaFile>& files) {
    const std::vector<Statement> statements = SchemaStatements(files);
    for (int phase = 0; phase <= 3; ++phase) {
        for (const Statement& st : statements) {
            if (st.Phase != phase || st.Folded) continue;
            try {
                engine.Execute(st.Text);
            } catch (const oraemu::EOracleError& e) {
                // Keep the Oracle code so callers can still tell errors apart.
                std::string text = e.Message();
                if (text.rfind("ORA-", 0) == 0 && text.size() > 11 && text[9] == ':') text.erase(0, 11);
                std::string where(st.File->Name);
                if (!st.Adds.empty()) where += " (with the columns of " + st.Adds + ")";
                throw oraemu::EOracleError(e.Code(), where + ": " + text);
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
