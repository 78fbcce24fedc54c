// The engine: connection, session, statement cache, binding, result typing,
// Oracle error texts, sequences, the routine registry and the schema loader.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <new>
#include <set>
#include <sstream>
#include <type_traits>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "oraemu/EngineImpl.h"
#include "oraemu/Plsql.h"
#include "rtl/Strings.h"

namespace oraemu {

namespace {

std::string Upper(std::string_view s) { return rtl::UpperCase(s); }

std::string Fmt05(int code) {
    char buf[16];
    snprintf(buf, sizeof buf, "%05d", code);
    return buf;
}

// ---- routine registry ---------------------------------------------------------
struct Registry {
    std::mutex Mutex;
    std::map<std::string, Routine> Routines;
    std::atomic<uint64_t> Version{1};  // read on every statement, without the lock
};
Registry& TheRegistry() {
    static Registry r;
    return r;
}

const char* const kMetaDdl[] = {
    "CREATE TABLE IF NOT EXISTS \"ORAEMU$SEQUENCES\" (NAME TEXT PRIMARY KEY, VALUE INTEGER NOT NULL, "
    "INCREMENT INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS \"ORAEMU$CONSTRAINTS\" (TABLE_NAME TEXT NOT NULL, CONSTRAINT_NAME TEXT NOT NULL, "
    "COLUMNS TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS \"ORAEMU$VIEW_DATES\" (VIEW_NAME TEXT NOT NULL, COLUMN_NAME TEXT NOT NULL)",
    // global temporary tables: the definition is the database's, the rows each session's own
    "CREATE TABLE IF NOT EXISTS \"ORAEMU$TEMP_TABLES\" (NAME TEXT PRIMARY KEY, DDL TEXT NOT NULL, "
    "ON_COMMIT TEXT NOT NULL)",
    // database users: a salted, stretched hash of the password, never the password
    "CREATE TABLE IF NOT EXISTS \"ORAEMU$USERS\" (NAME TEXT PRIMARY KEY, USER_ID INTEGER NOT NULL, "
    "SALT TEXT NOT NULL, HASH TEXT NOT NULL)",
    // row triggers: their definitions, each body as it runs (Triggers.cpp)
    "CREATE TABLE IF NOT EXISTS \"ORAEMU$TRIGGERS\" (NAME TEXT PRIMARY KEY, TABLE_NAME TEXT NOT NULL, "
    "TIMING TEXT NOT NULL, EVENTS TEXT NOT NULL, UPDATE_COLUMNS TEXT NOT NULL, BODY TEXT NOT NULL, "
    "NEW_REFS TEXT NOT NULL, OLD_REFS TEXT NOT NULL)",
    // the dictionary's column list, read from the schema as it stands
    "CREATE VIEW IF NOT EXISTS \"SYS.ALL_TAB_COLUMNS\" AS SELECT SUBSTR(M.NAME, 1, INSTR(M.NAME, '.') - 1) AS OWNER, "
    "SUBSTR(M.NAME, INSTR(M.NAME, '.') + 1) AS TABLE_NAME, UPPER(P.NAME) AS COLUMN_NAME "
    "FROM sqlite_master M JOIN pragma_table_info(M.NAME) P "
    "WHERE M.TYPE IN ('table', 'view') AND INSTR(M.NAME, '.') > 0 AND M.NAME NOT LIKE 'SYS.%'",
    // the dictionary's users: those CREATE USER made
    "CREATE VIEW IF NOT EXISTS \"SYS.ALL_USERS\" AS SELECT NAME AS USERNAME, USER_ID FROM \"ORAEMU$USERS\"",
};

// ---- result typing --------------------------------------------------------------
ColPlan PlanFromDecl(const std::string& name, const std::string& declIn, ExprType type) {
    ColPlan p;
    p.Info.Name = name;
    std::string decl = Upper(declIn);
    auto args = [&](int& a, int& b) {
        a = b = 0;
        size_t l = decl.find('(');
        if (l == std::string::npos) return false;
        sscanf(decl.c_str() + l + 1, "%d,%d", &a, &b);
        return true;
    };
    int a = 0, b = 0;
    if (type == ExprType::Date || decl == "DATE" || decl.rfind("TIMESTAMP", 0) == 0) {
        p.Info.Type = ColType::DateTime;
        p.Kind = NumKind::Date;
        p.Decided = true;
    } else if (decl.rfind("NUMBER", 0) == 0) {
        p.Decided = true;
        if (args(a, b)) {
            p.Info.Precision = a;
            p.Info.Scale = b;
            p.Info.Type = b > 0 ? ColType::Float : ColType::Integer;
            p.Kind = b > 0 ? NumKind::Float : NumKind::Int;
        } else {
            p.Info.Type = ColType::Float;
            p.Kind = NumKind::Auto;
        }
    } else if (decl == "FLOAT") {
        p.Decided = true;
        p.Info.Type = ColType::Float;
        p.Kind = NumKind::Float;
    } else if (decl.rfind("VARCHAR", 0) == 0 || decl.rfind("CHAR", 0) == 0 || decl.rfind("NVARCHAR", 0) == 0) {
        p.Decided = true;
        p.Info.Type = ColType::String;
        if (args(a, b)) p.Info.Size = a;
    } else if (decl == "CLOB") {
        p.Decided = true;
        p.Info.Type = ColType::Clob;
    } else if (decl == "BLOB" || decl.rfind("RAW", 0) == 0) {
        p.Decided = true;
        p.Info.Type = ColType::Blob;
    } else if (type == ExprType::Number) {
        p.Kind = NumKind::Auto;
    } else if (type == ExprType::String) {
        p.Info.Type = ColType::String;
        p.Decided = true;
    }
    return p;
}

[[gnu::always_inline]] inline RawValue ReadRaw(sqlite3_stmt* s, int i, NumKind kind) {
    RawValue r;
    ReadRawTo(s, i, kind, r);
    return r;
}

// A cell's value read by ReadRawTo, as a Variant.
[[gnu::always_inline]] inline rtl::Variant MakeValue(const RawValue& r) {
    switch (r.Type) {
        case rtl::VarType::Integer: return rtl::Variant(static_cast<long long>(int64_t(r.Word)));
        case rtl::VarType::Double: return rtl::Variant(std::bit_cast<double>(r.Word));
        case rtl::VarType::DateTime: return rtl::Variant(rtl::TDateTime(std::bit_cast<double>(r.Word)));
        case rtl::VarType::String: return rtl::Variant(r.Bytes);
        case rtl::VarType::Bytes: {
            const auto* p = reinterpret_cast<const uint8_t*>(r.Bytes.data());
            return rtl::Variant(rtl::Bytes(p, p + r.Bytes.size()));
        }
        default: return rtl::Null;
    }
}

[[gnu::always_inline]] inline rtl::Variant ReadValue(sqlite3_stmt* s, int i, NumKind kind) {
    return MakeValue(ReadRaw(s, i, kind));
}

// `v` made anew holding the value (rather than assigned over what it held).
[[gnu::always_inline]] inline void PlaceValue(rtl::Variant& v, const RawValue& r) {
    v.~Variant();
    try {
        ::new (&v) rtl::Variant(MakeValue(r));
    } catch (...) {
        ::new (&v) rtl::Variant();
        throw;
    }
}

// The same for a row read again and again, whose cells mostly hold the
// same types as last time: a number or a Null is set over whatever the cell
// held (over a number, in place), a text or bytes made anew.
// Returns the length of a text or bytes placed (0 for anything else).
[[gnu::always_inline]] inline size_t ReadValueInto(sqlite3_stmt* s, int i, NumKind kind, rtl::Variant& v) {
    RawValue r;
    ReadRawTo(s, i, kind, r);
    switch (r.Type) {
        case rtl::VarType::Integer: v.SetInteger(int64_t(r.Word)); return 0;
        case rtl::VarType::Double: v.SetFloat(std::bit_cast<double>(r.Word)); return 0;
        case rtl::VarType::DateTime: v.SetDateTime(std::bit_cast<double>(r.Word)); return 0;
        case rtl::VarType::Null: v.SetNull(); return 0;
        default: break;
    }
    PlaceValue(v, r);
    return r.Bytes.size();
}

// What RowReader notes of the values of an untyped column.
constexpr uint8_t kSeenInt = 1, kSeenFloat = 2, kSeenText = 4, kSeenBlob = 8;

[[gnu::always_inline]] inline void NoteSeen(uint8_t& seen, rtl::VarType t) {
    switch (t) {
        case rtl::VarType::Integer: seen |= kSeenInt; break;
        case rtl::VarType::Double: seen |= kSeenFloat; break;
        case rtl::VarType::String: seen |= kSeenText; break;
        case rtl::VarType::Bytes: seen |= kSeenBlob; break;
        default: break;
    }
}

// A text or bytes bound from the value's own characters (SQLite copies
// them), without a copy made first; out of line, so that a statement's
// numbers bind in a few lines of code.
[[gnu::noinline]] void BindPayload(sqlite3_stmt* s, int i, const rtl::Variant& v) {
    const std::string_view b = v.Payload();
    // '' is NULL in Oracle, bound or written
    if (b.empty()) sqlite3_bind_null(s, i);
    else if (v.Type() == rtl::VarType::String) sqlite3_bind_text(s, i, b.data(), int(b.size()), SQLITE_TRANSIENT);
    else sqlite3_bind_blob(s, i, b.data(), int(b.size()), SQLITE_TRANSIENT);
}

[[gnu::always_inline]] inline void BindVariant(sqlite3_stmt* s, int i, const rtl::Variant& v) {
    switch (v.Type()) {
        case rtl::VarType::Empty:
        case rtl::VarType::Null:
            sqlite3_bind_null(s, i);
            break;
        case rtl::VarType::Integer:
            sqlite3_bind_int64(s, i, v.AsInteger());
            break;
        case rtl::VarType::Boolean:
            sqlite3_bind_int64(s, i, v.AsBoolean() ? 1 : 0);
            break;
        case rtl::VarType::Double:
        case rtl::VarType::DateTime:
            sqlite3_bind_double(s, i, v.AsFloat());
            break;
        case rtl::VarType::String:
        case rtl::VarType::Bytes:
            BindPayload(s, i, v);
            break;
    }
}

// `sql` with every ora_to_number(?N) of a lone bind, outside literals,
// quoted names and comments, written ?N, and the N marked in `wrapped`
// (sized to the binds); "" when there is none.
std::string BareBinds(const std::string& sql, std::vector<uint8_t>& wrapped) {
    static constexpr std::string_view kCall = "ora_to_number(?";
    auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$'; };
    std::string out;
    size_t copied = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char c = sql[i];
        if (c == '\'' || c == '"') {  // a doubled quote closes and opens again: the same
            size_t end = sql.find(c, i + 1);
            if (end == std::string::npos) return {};
            i = end;
            continue;
        }
        if (c == '-' && i + 1 < sql.size() && sql[i + 1] == '-') {
            size_t end = sql.find('\n', i);
            if (end == std::string::npos) break;
            i = end;
            continue;
        }
        if (c == '/' && i + 1 < sql.size() && sql[i + 1] == '*') {
            size_t end = sql.find("*/", i + 2);
            if (end == std::string::npos) break;
            i = end + 1;
            continue;
        }
        if (c != 'o' || (i > 0 && word(sql[i - 1])) || sql.compare(i, kCall.size(), kCall) != 0) continue;
        const size_t digits = i + kCall.size();
        size_t close = digits;
        size_t n = 0;
        while (close < sql.size() && std::isdigit(static_cast<unsigned char>(sql[close])) && n <= wrapped.size())
            n = n * 10 + size_t(sql[close++] - '0');
        if (close == digits || close >= sql.size() || sql[close] != ')' || n == 0 || n > wrapped.size()) continue;
        out.append(sql, copied, i - copied);
        out.append(sql, digits - 1, close - digits + 1);  // "?N"
        copied = close + 1;
        wrapped[n - 1] = 1;
        i = close;
    }
    if (copied == 0) return {};
    out.append(sql, copied);
    return out;
}

// Whether two statements name their result columns alike.
bool SameColumns(sqlite3_stmt* a, sqlite3_stmt* b) {
    const int n = sqlite3_column_count(a);
    if (n != sqlite3_column_count(b)) return false;
    for (int i = 0; i < n; ++i) {
        const char* x = sqlite3_column_name(a, i);
        const char* y = sqlite3_column_name(b, i);
        if (!x || !y || std::strcmp(x, y) != 0) return false;
    }
    return true;
}

// Whether ora_to_number gives the bound value back as it is: a number, a
// date's day number, a Boolean's 0 or 1, a Null (an empty text is bound as one).
[[gnu::always_inline]] inline bool BindsAsNumber(const rtl::Variant& v) {
    switch (v.Type()) {
        case rtl::VarType::String: return v.Payload().empty();
        case rtl::VarType::Bytes: return false;
        default: return true;
    }
}

// Whether a bind's name (with or without its colon, in any case) is `key`
// (upper-cased, without the colon).
[[gnu::always_inline]] inline bool SameParam(std::string_view name, const std::string& key) {
    if (!name.empty() && name[0] == ':') name.remove_prefix(1);
    if (name.size() != key.size()) return false;
    // mostly written as declared: the bytes alike need no upper-casing (the
    // key is upper-cased), and a name this short is compared in place
    size_t i = 0;
    while (i < name.size() && name[i] == key[i]) ++i;
    for (; i < name.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(name[i])) != static_cast<unsigned char>(key[i])) return false;
    return true;
}


}  // namespace

// ---- EOracleError -------------------------------------------------------------------
EOracleError::EOracleError(int code, std::string text)
    : rtl::Exception("ORA-" + Fmt05(code) + ": " + text), code_(code) {}

// ---- registry ----------------------------------------------------------------------
void RegisterRoutine(std::string_view qualifiedName, RoutineKind kind, RoutineFn fn, RoutineType returns) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.Mutex);
    std::string key = Upper(qualifiedName);
    Routine& slot = r.Routines[key];
    slot.Name = key;
    slot.Kind = kind;
    slot.Fn = std::move(fn);
    slot.Returns = returns;
    ++r.Version;
}

void RegisterPipelined(std::string_view qualifiedName, std::vector<PipeColumn> columns, size_t argCount,
                       PipelinedFn fn) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.Mutex);
    std::string key = Upper(qualifiedName);
    Routine& slot = r.Routines[key];
    slot.Name = key;
    slot.Kind = RoutineKind::Pipelined;
    slot.Fn = nullptr;
    for (auto& c : columns) c.Name = Upper(c.Name);
    slot.Columns = std::move(columns);
    slot.ArgCount = argCount;
    slot.Rows = std::move(fn);
    slot.Id = ++r.Version;
}

const Routine* FindRoutine(std::string_view qualifiedName) {
    Registry& r = TheRegistry();
    std::lock_guard<std::mutex> lock(r.Mutex);
    auto it = r.Routines.find(Upper(qualifiedName));
    return it == r.Routines.end() ? nullptr : &it->second;
}

uint64_t RoutineRegistryVersion() {
    return TheRegistry().Version.load(std::memory_order_acquire);
}

[[noreturn]] void ThrowSqliteError(Engine::Impl& m, int rc, const Translation& tr);

// ---- sessions of this process, by database file ------------------------------------
namespace {

struct SessionRegistry {
    std::mutex M;
    std::multimap<std::string, Engine::Impl*> ByFile;
    // sessions in a transaction, so that a write by itself looks no further when none is
    std::atomic<int> InTransaction{0};
};

// The engine is linked into both the host program and the module, and a
// session one copy opened is used by the other: the list is the process's
// one, kept where both copies find it, in SQLite's own list of file systems
// under a name nothing opens a file with. It is never freed, as the copy
// that made it may be unloaded while the other runs.
struct SharedSessions {
    sqlite3_vfs Vfs;  // first: the address SQLite hands back
    SessionRegistry* Registry;
    char Name[24];
};
static_assert(std::is_standard_layout_v<SharedSessions>);

SessionRegistry& TheSessions() {
    static SessionRegistry* const shared = [] {
        sqlite3_initialize();
        sqlite3_mutex* lock = sqlite3_mutex_alloc(SQLITE_MUTEX_STATIC_APP1);
        sqlite3_mutex_enter(lock);
        sqlite3_vfs* found = sqlite3_vfs_find("oraemu-sessions");
        if (!found) {
            auto* made = new SharedSessions{*sqlite3_vfs_find(nullptr), new SessionRegistry, "oraemu-sessions"};
            made->Vfs.zName = made->Name;
            made->Vfs.pNext = nullptr;
            sqlite3_vfs_register(&made->Vfs, 0);
            found = &made->Vfs;
        }
        sqlite3_mutex_leave(lock);
        return reinterpret_cast<SharedSessions*>(found)->Registry;
    }();
    return *shared;
}

void Enrol(Engine::Impl& m) {
    if (m.File.empty()) return;
    SessionRegistry& all = TheSessions();
    std::lock_guard<std::mutex> lock(all.M);
    all.ByFile.emplace(m.File, &m);
}

void Withdraw(Engine::Impl& m) {
    if (m.File.empty()) return;
    SessionRegistry& all = TheSessions();
    std::lock_guard<std::mutex> lock(all.M);
    auto [from, to] = all.ByFile.equal_range(m.File);
    for (auto it = from; it != to; ++it)
        if (it->second == &m) {
            all.ByFile.erase(it);
            break;
        }
    if (m.TxOpen.load(std::memory_order_relaxed)) all.InTransaction.fetch_sub(1, std::memory_order_relaxed);
}

void MarkTransaction(Engine::Impl& m, bool open) {
    if (m.InTx == open) return;
    m.InTx = open;
    if (m.File.empty()) return;
    if (open) m.TxThread.store(std::this_thread::get_id(), std::memory_order_relaxed);
    m.TxOpen.store(open, std::memory_order_release);
    TheSessions().InTransaction.fetch_add(open ? 1 : -1, std::memory_order_relaxed);
}

}  // namespace

Engine::Impl* Engine::Impl::WriteHolder() {
    SessionRegistry& all = TheSessions();
    if (InTx || File.empty() || all.InTransaction.load(std::memory_order_relaxed) == 0) return nullptr;
    const std::thread::id me = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(all.M);
    auto [from, to] = all.ByFile.equal_range(File);
    for (auto it = from; it != to; ++it) {
        Impl& other = *it->second;
        // Its flags are only ever changed by this thread while it holds the transaction.
        if (&other != this && other.TxOpen.load(std::memory_order_acquire) &&
            other.TxThread.load(std::memory_order_relaxed) == me)
            // explicit locks hold the whole file here; another user's text may mean other tables
            return other.HoldsLocks || other.Sess.User != Sess.User ? nullptr : &other;
    }
    return nullptr;
}

namespace {

// The writer's session stands in for the holder's while its statement runs.
struct SessionSwap {
    Engine::Impl& M;
    Session& Sess;
    std::map<std::string, int64_t>& CurrVal;
    SessionSwap(Engine::Impl& m, Session& sess, std::map<std::string, int64_t>& currVal)
        : M(m), Sess(sess), CurrVal(currVal) {
        std::swap(M.Sess, Sess);
        std::swap(M.CurrVal, CurrVal);
    }
    ~SessionSwap() {
        std::swap(M.Sess, Sess);
        std::swap(M.CurrVal, CurrVal);
    }
};

const char* const kBorrowedSavepoint = "\"ORAEMU$BORROWED\"";

}  // namespace

ExecResult Engine::Impl::RunBorrowed(Session& sess, std::map<std::string, int64_t>& currVal, std::string_view sql,
                                     Params& params, RowSink* sink) {
    Borrowed kept{std::string(sql), params, {}, {}};
    ExecResult res;
    Exec(std::string("SAVEPOINT ") + kBorrowedSavepoint);
    struct Lending {
        Impl& M;
        explicit Lending(Impl& m) : M(m) {
            ++M.Borrowing;
            M.BorrowedUndone = false;
        }
        ~Lending() { --M.Borrowing; }
    };
    try {
        Lending lent(*this);
        SessionSwap as(*this, sess, currVal);
        res = Self->Run(sql, params, sink);
    } catch (...) {
        // a failed statement leaves the holder's transaction as it was
        try {
            Exec(std::string("ROLLBACK TO ") + kBorrowedSavepoint);
            Exec(std::string("RELEASE ") + kBorrowedSavepoint);
        } catch (...) {
        }
        throw;
    }
    Exec(std::string("RELEASE ") + kBorrowedSavepoint);
    if (BorrowedUndone) return res;
    kept.Sess = sess;
    kept.CurrVal = currVal;
    BorrowedWrites.push_back(std::move(kept));
    return res;
}

void Engine::Impl::ReplayBorrowed(size_t from) {
    if (from >= BorrowedWrites.size()) return;
    std::vector<Borrowed> again(std::make_move_iterator(BorrowedWrites.begin() + std::ptrdiff_t(from)),
                                std::make_move_iterator(BorrowedWrites.end()));
    BorrowedWrites.resize(from);
    for (auto& w : again) {
        // Each ran once against this database; one that no longer can (what
        // it relied on went with the rollback) is lost, as the rollback
        // cannot fail for it.
        try {
            if (InTx) {
                RunBorrowed(w.Sess, w.CurrVal, w.Sql, w.Binds, nullptr);
            } else {
                SessionSwap as(*this, w.Sess, w.CurrVal);
                Self->Run(w.Sql, w.Binds, nullptr);
            }
        } catch (...) {
        }
    }
}

// ---- Impl ---------------------------------------------------------------------------
Engine::Impl::~Impl() {
    Withdraw(*this);
    Last = nullptr;
    Cache.clear();
    LastStep = nullptr;
    SequenceSteps.clear();
    Own.Clear();
    if (Db) sqlite3_close_v2(Db);
}

namespace {

uint64_t NewSchemaGen() {
    static std::atomic<uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

// Translations of every session, by schema number, registry version, user
// and text: each test's database is a copy of one schema, and translating a
// screen's statements again for every copy cost more than running them.
struct SharedTranslations {
    std::mutex M;
    std::unordered_map<std::string, std::shared_ptr<const Translation>> Map;
};

SharedTranslations& TheSharedTranslations() {
    static SharedTranslations t;
    return t;
}

}  // namespace

Translation Engine::Impl::SharedTranslation(std::string_view sql) {
    // another session on this database may have changed its schema
    auto version = [&](const char* db) {
        Stmt v(Db, Own, std::string("PRAGMA ") + db + ".schema_version");
        return v.Step() ? v.Int(0) : 0;
    };
    std::string key = std::to_string(SchemaGen) + '|' + std::to_string(RoutineRegistryVersion()) + '|' +
                      std::to_string(version("main")) + '|' + std::to_string(version("temp")) + '|' + Sess.User + '|';
    key.append(sql);
    SharedTranslations& shared = TheSharedTranslations();
    {
        std::lock_guard<std::mutex> lock(shared.M);
        if (auto it = shared.Map.find(key); it != shared.Map.end()) return *it->second;
    }
    auto tr = std::make_shared<const Translation>(TranslateStatement(sql, *this));
    if (tr->Kind == StmtKind::Query || tr->Kind == StmtKind::Dml || tr->Kind == StmtKind::Merge) {
        std::lock_guard<std::mutex> lock(shared.M);
        if (shared.Map.size() >= 50000) shared.Map.clear();
        shared.Map.emplace(std::move(key), tr);
    }
    return *tr;
}

void Engine::Impl::DropCaches(bool schema) {
    if (schema) SchemaGen = NewSchemaGen();
    Last = nullptr;
    LastText = {};
    RecentTexts.fill({});
    // statements in use keep their own entry alive through the caller
    for (auto it = Cache.begin(); it != Cache.end();) {
        if (it->second->Busy) ++it;
        else it = Cache.erase(it);
    }
    Tables.clear();
    Cols.clear();
    ConstraintsByCols.reset();
    Sequences.clear();
    LastStep = nullptr;
    SequenceSteps.clear();
    if (schema) Own.Clear();
}

Nls Engine::Impl::CurrentNls() const {
    // Read for every number or date a function converts: the names are made
    // once, not for each lookup.
    static const std::string kDateFormat = "NLS_DATE_FORMAT", kNumeric = "NLS_NUMERIC_CHARACTERS",
                             kCurrency = "NLS_CURRENCY", kLanguage = "NLS_DATE_LANGUAGE";
    Nls n;
    auto var = [&](const std::string& name) -> std::string {
        auto it = Sess.Vars.find(name);
        return it == Sess.Vars.end() || it->second.IsNullOrEmpty() ? "" : rtl::VarToStr(it->second);
    };
    std::string f = var(kDateFormat);
    if (!f.empty()) n.DateFormat = f;
    std::string nc = var(kNumeric);
    if (nc.size() >= 2) {
        n.Decimal = nc[0];
        n.Group = nc[1];
    }
    std::string moeda = var(kCurrency);
    if (!moeda.empty()) n.Currency = moeda;
    std::string lang = var(kLanguage);
    n.Portuguese = !lang.empty() && Upper(lang).find("PORTUGUESE") != std::string::npos;
    return n;
}

void Engine::Impl::CreateTempTables() {
    Stmt s(Db, "SELECT NAME, DDL, ON_COMMIT FROM \"ORAEMU$TEMP_TABLES\"");
    std::vector<std::pair<std::string, std::string>> defs;
    while (s.Step()) {
        defs.push_back({s.Text(0), s.Text(1)});
        if (s.Text(2) == "DELETE") TempDeleteRows.insert(s.Text(0));
    }
    for (auto& [name, ddl] : defs) Exec(ddl);
}

void Engine::Impl::ClearTempRows() {
    for (const auto& t : TempDeleteRows) Exec("DELETE FROM temp." + QuoteIdent(t));
}

void Engine::Impl::RethrowPending() {
    if (!Pending) return;
    auto p = Pending;
    Pending = nullptr;
    std::rethrow_exception(p);
}

void Engine::Impl::Exec(const std::string& sql) {
    int rc = sqlite3_exec(Db, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        RethrowPending();
        ThrowSqliteError(*this, rc, Translation());
    }
}

// "SCHEMA.SEQ@LINK" names a sequence of a linked database; the catalogue
// of sequences is then that database's.
std::string Engine::Impl::SequenceCatalogue(std::string& name) {
    const size_t at = name.find('@');
    if (at == std::string::npos) return "\"ORAEMU$SEQUENCES\"";
    const std::string link = name.substr(at + 1);
    name.resize(at);
    auto db = LinkDatabase(link);
    if (!db) throw EOracleError(2019, "connection description for remote database not found");
    return QuoteIdent(*db) + ".\"ORAEMU$SEQUENCES\"";
}

std::string Engine::Impl::ResolveSequence(const std::string& nameIn) {
    std::string key = Sess.User + '|' + nameIn;
    if (auto it = Sequences.find(key); it != Sequences.end()) return it->second;
    std::string name = Upper(nameIn);
    const size_t at = name.find('@');
    const std::string suffix = at == std::string::npos ? std::string() : name.substr(at);
    const std::string catalogue = SequenceCatalogue(name);
    auto exists = [&](const std::string& n) {
        Stmt s(Db, Own, "SELECT 1 FROM " + catalogue + " WHERE NAME = ?1");
        s.Bind(1, n);
        return s.Step();
    };
    auto found = [&](std::string stored) { return Sequences[key] = std::move(stored); };
    if (exists(name)) return found(name + suffix);
    if (name.find('.') == std::string::npos) {
        if (!Sess.User.empty() && exists(Sess.User + "." + name)) return found(Sess.User + "." + name + suffix);
        Stmt s(Db, Own, "SELECT NAME FROM " + catalogue + " WHERE NAME LIKE '%.' || ?1");
        s.Bind(1, name);
        std::vector<std::string> named;
        while (s.Step()) named.push_back(s.Text(0));
        if (named.size() == 1) return found(named[0] + suffix);
    }
    throw EOracleError(2289, "sequence does not exist");
}

int64_t Engine::Impl::NextVal(std::string_view name) {
    SequenceStep* step = LastStep;
    if (!step || LastStepName != name || LastStepUser != Sess.User) {
        const std::string written(name);
        const std::string seq = ResolveSequence(written);
        auto [slot, fresh] = SequenceSteps.try_emplace(seq);
        step = &slot->second;
        if (fresh) {
            step->Stored = seq;
            const std::string catalogue = SequenceCatalogue(step->Stored);
            step->Read = "SELECT VALUE, INCREMENT, rowid FROM " + catalogue + " WHERE NAME = ?1";
            // by the row read last, found without the names' index (its name
            // checked still: a sequence made again may hold another row).
            // The step is the one read and the sum was checked for overflow
            // before, so VALUE + INCREMENT is the next value; only the value
            // expected is bound per value (rowid and step when read again).
            step->Write = "UPDATE " + catalogue +
                          " SET VALUE = VALUE + INCREMENT WHERE rowid = ?3 AND VALUE = ?2 AND INCREMENT = ?4"
                          " AND NAME = ?1";
            step->Key = &slot->first;
        }
        if (!step->WriteStmt) {
            step->WriteStmt.reset(Stmt::Prepare(Db, step->Write));
            // the name is bound once; the statement is reset, never cleared
            sqlite3_bind_text(step->WriteStmt.get(), 1, step->Stored.data(), int(step->Stored.size()), SQLITE_STATIC);
            step->Known = false;  // its row and step are bound when read
        }
        LastStep = step;
        LastStepName = written;
        LastStepUser = Sess.User;
    }
    SequenceStep& st = *step;
    // Write only over the value and step read (or last written here, most
    // often still the current ones): another session's step in between, or
    // an ALTER, leaves nothing changed and the value is read again. Cheaper
    // than UPDATE ... RETURNING, which SQLite buffers in a table of its own.
    for (;;) {
        int64_t next = 0;
        if (!st.Known || __builtin_add_overflow(st.Value, st.Increment, &next)) {
            st.Known = false;
            Stmt s(Db, Own, st.Read);
            s.Bind(1, st.Stored);
            if (!s.Step()) {
                // another session may have dropped the sequence since it was looked up
                Sequences.erase(Sess.User + '|' + std::string(name));
                LastStep = nullptr;
                const std::string key = *st.Key;
                SequenceSteps.erase(key);
                throw EOracleError(2289, "sequence does not exist");
            }
            st.Value = s.Int(0);
            st.Increment = s.Int(1);
            st.Row = s.Int(2);
            st.Known = true;
            // a step past 64 bits is refused, not turned into a float by SQLite
            if (__builtin_add_overflow(st.Value, st.Increment, &next)) throw EOracleError(1426, "numeric overflow");
            sqlite3_bind_int64(st.WriteStmt.get(), 3, st.Row);
            sqlite3_bind_int64(st.WriteStmt.get(), 4, st.Increment);
        }
        sqlite3_stmt* up = st.WriteStmt.get();
        sqlite3_bind_int64(up, 2, st.Value);
        const int rc = sqlite3_step(up);
        sqlite3_reset(up);
        if (rc != SQLITE_DONE)
            throw EOracleError(600, "internal error code, arguments: [oraemu], [" + std::string(sqlite3_errmsg(Db)) + "]");
        if (sqlite3_changes(Db) == 0) {
            st.Known = false;
            continue;
        }
        st.Value = next;
        if (!st.Current) st.Current = &CurrVal[*st.Key];
        *st.Current = next;
        return next;
    }
}

int64_t Engine::Impl::CurrValOf(const std::string& name) {
    std::string seq = ResolveSequence(name);
    auto it = CurrVal.find(seq);
    if (it == CurrVal.end()) {
        std::string plain = seq.substr(0, seq.find('@'));
        throw EOracleError(8002, "sequence " + plain.substr(plain.find('.') + 1) + ".CURRVAL is not yet defined in this session");
    }
    return it->second;
}

std::optional<std::string> Engine::Impl::ResolveTable(std::string_view name, std::string_view db) {
    auto slot = Tables.find(db);
    if (slot == Tables.end()) {
        slot = Tables.try_emplace(std::string(db)).first;
        auto load = [&](const std::string& catalogue) {
            Stmt s(Db, "SELECT name FROM " + catalogue + " WHERE type IN ('table', 'view')");
            while (s.Step()) {
                std::string n = s.Text(0);
                slot->second[Upper(n)] = n;
            }
        };
        load(db.empty() ? "sqlite_master" : QuoteIdent(db) + ".sqlite_master");
        if (db.empty()) load("sqlite_temp_master");  // the session's temporary tables
    }
    auto& t = slot->second;
    // the translator hands names over upper-cased already: folded only
    // when one is not (a quoted name), without a copy otherwise
    const bool folded = std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    const std::string copy = folded ? std::string() : Upper(name);
    const std::string_view up = folded ? name : std::string_view(copy);
    if (auto it = t.find(up); it != t.end()) return it->second;
    if (up.find('.') == std::string_view::npos) {
        if (!Sess.User.empty())
            if (auto it = t.find(Sess.User + "." + std::string(up)); it != t.end()) return it->second;
        // an unqualified name that one schema owns (as a public synonym would)
        std::optional<std::string> found;
        const std::string suffix = "." + std::string(up);
        for (auto& [key, stored] : t) {
            if (key.size() > suffix.size() && key.compare(key.size() - suffix.size(), suffix.size(), suffix) == 0) {
                if (found) return std::nullopt;
                found = stored;
            }
        }
        return found;
    }
    return std::nullopt;
}

SchemaInfo::ColumnDefs Engine::Impl::Columns(std::string_view stored, std::string_view db) {
    auto slot = Cols.find(db);
    if (slot == Cols.end()) slot = Cols.try_emplace(std::string(db)).first;
    auto& cache = slot->second;
    auto it = cache.find(stored);
    if (it != cache.end()) return it->second;
    auto list = std::make_shared<std::vector<ColumnDef>>();
    auto& cols = *list;
    {
        Stmt s(Db, "PRAGMA " + (db.empty() ? std::string() : QuoteIdent(db) + ".") + "table_info(" +
                       QuoteIdent(stored) + ")");
        while (s.Step()) cols.push_back({Upper(s.Text(1)), Upper(s.Text(2))});
    }
    if (db.empty()) {
        Stmt s(Db, "SELECT COLUMN_NAME FROM \"ORAEMU$VIEW_DATES\" WHERE VIEW_NAME = ?1");
        s.Bind(1, std::string(stored));
        while (s.Step()) {
            std::string c = s.Text(0);
            for (auto& cd : cols)
                if (cd.Name == c && cd.DeclType.empty()) cd.DeclType = "DATE";
        }
    }
    return cache.insert_or_assign(std::string(stored), std::move(list)).first->second;
}

namespace {

// What a translation learns of a routine: whether it is there, its kind and
// what it returns.
std::string RoutineSignature(const Routine* r) {
    if (!r) return "-";
    return std::to_string(int(r->Kind)) + ":" + std::to_string(int(r->Returns));
}

}  // namespace

const Routine* Engine::Impl::LookUpRoutine(const std::string& qualifiedName) {
    const Routine* r = FindRoutine(qualifiedName);
    RoutineLookups[Upper(qualifiedName)] = RoutineSignature(r);
    if (r && r->Kind == RoutineKind::Pipelined) PipelinedLookedUp = true;
    return r;
}

bool Engine::Impl::IsRoutine(const std::string& qualifiedName) {
    const Routine* r = LookUpRoutine(qualifiedName);
    return r && r->Kind == RoutineKind::Function;
}

ExprType Engine::Impl::RoutineType(const std::string& qualifiedName) {
    const Routine* r = LookUpRoutine(qualifiedName);
    if (!r) return ExprType::Unknown;
    switch (r->Returns) {
        case RoutineType::Number: return ExprType::Number;
        case RoutineType::String: return ExprType::String;
        case RoutineType::Date: return ExprType::Date;
        default: return ExprType::Unknown;
    }
}

std::optional<PipelinedSource> Engine::Impl::Pipelined(const std::string& qualifiedName) {
    const Routine* r = LookUpRoutine(qualifiedName);
    if (!r || r->Kind != RoutineKind::Pipelined) return std::nullopt;
    PipelinedSource src;
    src.Module = "ora_pipe_" + std::to_string(r->Id);
    if (PipeModules.insert(r->Id).second) RegisterPipeModule(*this, *r, src.Module);
    for (const auto& c : r->Columns) src.Cols.push_back({c.Name, Upper(c.Type)});
    src.ArgCount = r->ArgCount;
    return src;
}

std::optional<std::string> Engine::Impl::LinkDatabase(const std::string& link) {
    if (auto it = Links.find(link); it != Links.end()) return it->second;
    // A link not attached yet: the setting FAT_DBLINK_<LINK> names its file.
    std::string var = "FAT_DBLINK_";
    for (char c : link) var += std::isalnum(static_cast<unsigned char>(c)) ? char(std::toupper(c)) : '_';
    const char* path = std::getenv(var.c_str());
    if (!path || !*path) return std::nullopt;
    AttachLink(link, path);
    return Links[link];
}

void Engine::Impl::AttachLink(const std::string& linkIn, const std::string& path) {
    std::string link = Upper(linkIn);
    std::string db;
    for (char c : link) db += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    if (link != "MASTER") db = "LINK_" + db;
    if (Links.count(link)) Exec("DETACH DATABASE " + QuoteIdent(db));
    Links.erase(link);
    {
        // An attached file inherits the main database's VFS: under a shared
        // in-memory database it must name the ordinary one.
        std::string nome = path;
        if (Server.find("vfs=memdb") != std::string::npos && path != ":memory:" && path.rfind("file:", 0) != 0) {
            nome = "file:";
            for (char c : path) {
                if (c == '?' || c == '#' || c == '%') {
                    char buf[4];
                    std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
                    nome += buf;
                } else {
                    nome += c;
                }
            }
            nome += std::string("?vfs=") + sqlite3_vfs_find(nullptr)->zName;
        }
        Stmt s(Db, "ATTACH DATABASE ?1 AS " + QuoteIdent(db));
        s.Bind(1, nome);
        s.Step();
    }
    Links[link] = db;
    LinkPaths[link] = path;
    LinkSessions.erase(link);
    if (path != ":memory:") Exec("PRAGMA " + QuoteIdent(db) + ".journal_mode = WAL");
    DropCaches();
}

Engine& Engine::Impl::LinkSession(const std::string& linkIn) {
    const std::string link = Upper(linkIn);
    if (auto it = LinkSessions.find(link); it != LinkSessions.end()) return *it->second;
    if (!LinkDatabase(link)) throw EOracleError(2019, "connection description for remote database not found");
    const std::string& path = LinkPaths[link];
    // A private in-memory database cannot be reached from another connection.
    if (path == ":memory:") throw EOracleError(2019, "connection description for remote database not found");
    auto remote = Engine::Open(path, Sess.User);
    remote->GetSession().Empresa = Sess.Empresa;
    return *(LinkSessions[link] = std::move(remote));
}

// ---- errors -------------------------------------------------------------------------
[[noreturn]] void ThrowSqliteError(Engine::Impl& m, int rc, const Translation& tr) {
    std::string msg = sqlite3_errmsg(m.Db);
    int ext = sqlite3_extended_errcode(m.Db);
    auto after = [&](const char* prefix) -> std::optional<std::string> {
        size_t n = std::strlen(prefix);
        if (msg.compare(0, n, prefix) == 0) return msg.substr(n);
        return std::nullopt;
    };
    if (ext == SQLITE_CONSTRAINT_UNIQUE || ext == SQLITE_CONSTRAINT_PRIMARYKEY) {
        std::string table, cols;
        if (auto rest = after("UNIQUE constraint failed: ")) {
            std::stringstream ss(*rest);
            std::string item;
            while (std::getline(ss, item, ',')) {
                item = rtl::Trim(item);
                size_t dot = item.rfind('.');
                if (dot == std::string::npos) continue;
                table = item.substr(0, dot);
                cols += (cols.empty() ? "" : ",") + Upper(item.substr(dot + 1));
            }
            if (rest->rfind("index '", 0) == 0) table = rest->substr(7, rest->size() - 8);
        }
        std::string name;
        {
            Stmt s(m.Db, "SELECT CONSTRAINT_NAME FROM \"ORAEMU$CONSTRAINTS\" WHERE (TABLE_NAME = ?1 AND COLUMNS = ?2) "
                         "OR CONSTRAINT_NAME = ?1");
            s.Bind(1, table).Bind(2, cols);
            if (s.Step()) name = s.Text(0);
        }
        if (name.empty()) {
            std::string schema = table.find('.') != std::string::npos ? table.substr(0, table.find('.') + 1) : "";
            name = schema + "SYS_C00" + std::to_string(1000 + (std::hash<std::string>()(table + cols) % 9000));
        }
        throw EOracleError(1, "unique constraint (" + name + ") violated");
    }
    if (ext == SQLITE_CONSTRAINT_NOTNULL) {
        std::string col = after("NOT NULL constraint failed: ").value_or("");
        if (tr.IsUpdate) throw EOracleError(1407, "cannot update (" + QuotePath(col) + ") to NULL");
        throw EOracleError(1400, "cannot insert NULL into (" + QuotePath(col) + ")");
    }
    if (ext == SQLITE_CONSTRAINT_CHECK) {
        throw EOracleError(2290, "check constraint (" + after("CHECK constraint failed: ").value_or("") + ") violated");
    }
    if (after("no such table: ") || after("no such view: ")) throw EOracleError(942, "table or view does not exist");
    if (auto c = after("no such column: ")) throw EOracleError(904, QuotePath(Upper(*c)) + ": invalid identifier");
    if (auto c = after("no such function: ")) throw EOracleError(904, "\"" + Upper(*c) + "\": invalid identifier");
    if (after("ambiguous column name: ")) throw EOracleError(918, "column ambiguously defined");
    if (msg.find("already exists") != std::string::npos)
        throw EOracleError(955, "name is already used by an existing object");
    if (after("no such index: ")) throw EOracleError(1418, "specified index does not exist");
    if (msg.find("do not have the same number of result columns") != std::string::npos)
        throw EOracleError(1789, "query block has incorrect number of result columns");
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw EOracleError(54, "resource busy and acquire with NOWAIT specified or timeout expired");
    if (rc == SQLITE_MISMATCH) throw EOracleError(932, "inconsistent datatypes");
    if (msg.find("misuse of window function") != std::string::npos)
        throw EOracleError(30483, "window  functions are not allowed here");
    if (msg.find("misuse of aggregate") != std::string::npos || msg.find("aggregate functions are not allowed") != std::string::npos ||
        msg.find("misuse of aliased aggregate") != std::string::npos)
        throw EOracleError(934, "group function is not allowed here");
    if (msg.find("has no column named") != std::string::npos) {
        std::string col = Upper(msg.substr(msg.rfind(' ') + 1));
        throw EOracleError(904, "\"" + col + "\": invalid identifier");
    }
    {
        // "table T has 2 columns but 3 values were supplied", "table T has 2 values for 3 columns"
        int a = 0, b = 0;
        size_t has = msg.find(" has ");
        if (has != std::string::npos) {
            if (sscanf(msg.c_str() + has, " has %d columns but %d values", &a, &b) == 2) {
                if (b > a) throw EOracleError(913, "too many values");
                throw EOracleError(947, "not enough values");
            }
            if (sscanf(msg.c_str() + has, " has %d values for %d columns", &b, &a) == 2) {
                if (b > a) throw EOracleError(913, "too many values");
                throw EOracleError(947, "not enough values");
            }
        }
    }
    if (msg.find("cannot modify") != std::string::npos && msg.find("view") != std::string::npos)
        throw EOracleError(1732, "data manipulation operation not legal on this view");
    if (rc == SQLITE_READONLY) throw EOracleError(16000, "database or pluggable database open for read-only access");
    if (msg.find("syntax error") != std::string::npos) throw EOracleError(900, "invalid SQL statement");
    // what this engine cannot run: named, never passed off as an internal error
    throw EOracleError(3001, "unimplemented feature: " + msg);
}


// ---- users ------------------------------------------------------------------------
namespace {

constexpr int kHashIterations = 20000;

std::string Hex(const unsigned char* p, size_t n) {
    static const char* d = "0123456789abcdef";
    std::string out;
    out.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        out += d[p[i] >> 4];
        out += d[p[i] & 15];
    }
    return out;
}

std::string PasswordHash(const std::string& password, const std::string& salt) {
    unsigned char out[32];
    if (PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), reinterpret_cast<const unsigned char*>(salt.data()),
                          int(salt.size()), kHashIterations, EVP_sha256(), sizeof out, out) != 1)
        throw EOracleError(600, "internal error code, arguments: [oraemu], [password hash]");
    return Hex(out, sizeof out);
}

std::string NewSalt() {
    unsigned char raw[16];
    if (RAND_bytes(raw, sizeof raw) != 1) throw EOracleError(600, "internal error code, arguments: [oraemu], [salt]");
    return Hex(raw, sizeof raw);
}

EOracleError LogonDenied() { return EOracleError(1017, "invalid username/password; logon denied"); }

// A fresh name for each in-memory database, so that a second connection of
// this process can open it (the memdb VFS shares names beginning with "/").
std::string SharedMemoryName() {
    static std::atomic<uint64_t> next{0};
    return "file:/oraemu-mem-" + std::to_string(uint64_t(::getpid())) + "-" + std::to_string(++next) + "?vfs=memdb";
}

}  // namespace

void RowReader::Note(int c, rtl::VarType t) const { NoteSeen(seen_[c], t); }

struct RowReader::Run {
    Engine::Impl& M;
    const Translation& Tr;
};

void RowReader::Fail(int rc) const {
    run_->M.RethrowPending();
    ThrowSqliteError(run_->M, rc, run_->Tr);
}

void RowSink::Rows(const RowReader& rows) {
    while (rows.Next()) Row(rows);
}

void RowReader::ReadInto(rtl::Variant* out, const int* slots) const {
    for (int c = 0; c < count_; ++c) {
        const ColPlan& p = plans_[c];
        int slot = slots ? slots[c] : c;
        if (slot < 0) {
            if (!p.Decided) Note(c, ReadRaw(st_, c, p.Kind).Type);
            continue;
        }
        rtl::Variant& place = out[slot];
        PlaceValue(place, ReadRaw(st_, c, p.Kind));
        if (!p.Decided) Note(c, place.Type());
    }
}

void RowReader::ReadRawInto(RawValue* out, const int* slots) const {
    RawValue unplaced;
    for (int c = 0; c < count_; ++c) {
        const ColPlan& p = plans_[c];
        RawValue& v = slots[c] >= 0 ? out[slots[c]] : unplaced;
        ReadRawTo(st_, c, p.Kind, v);
        if (!p.Decided) Note(c, v.Type);
    }
}

// ---- ExecResult -----------------------------------------------------------------------
namespace {

// The sanitizers' builds keep none, so that every freed row is checked.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepRows = false;
#else
constexpr bool kKeepRows = true;
#endif
// the rows of a larger result are freed; a screen's list of a truck's
// orders is kept
constexpr size_t kRowsKept = 64, kWideRowsKept = 16;
constexpr size_t kValuesKept = 512, kTextKept = 64;

struct SpareRows {
    std::vector<std::vector<rtl::Variant>> Rows;  // each row with its capacity
    // The column list the rows' result had: the next result of the same
    // statement takes it on without counting a share more and one less.
    ColumnList Columns;
    ~SpareRows();
};
// Plain, so that it is still readable while the thread's objects go.
thread_local bool tlsSpareGone = false;
thread_local SpareRows tlsSpare;
// The thread's object once a query of the thread reached it, null before
// and after it: plain, so that finding it asks no look at whether the
// object is made yet.
thread_local SpareRows* tlsSpareAt = nullptr;
SpareRows::~SpareRows() {
    tlsSpareGone = true;
    tlsSpareAt = nullptr;
}

// The thread's spare, made by its first query; null once the thread's
// objects went.
[[gnu::noinline, gnu::cold]] SpareRows* FirstSpare() {
    if (tlsSpareGone) return nullptr;
    return tlsSpareAt = &tlsSpare;
}

[[gnu::always_inline]] inline SpareRows* Spare() {
    SpareRows* spare = tlsSpareAt;
    if (!spare) [[unlikely]]
        spare = FirstSpare();
    return spare;
}

// The buffers a result left, into the empty rows of a query about to read its own.
[[gnu::always_inline]] inline void TakeSpareRows(std::vector<std::vector<rtl::Variant>>& rows) {
    if (!kKeepRows) return;
    if (SpareRows* spare = Spare()) rows.swap(spare->Rows);
}

}  // namespace

struct ResultRows {
    // The rows a result left (as TakeSpareRows), and `columns` as the
    // result's: the share the result before held when it had these.
    [[gnu::always_inline]] static void TakeSpare(ExecResult& res, const ColumnList& columns) {
        SpareRows* at = kKeepRows ? Spare() : nullptr;  // the thread's object looked up once
        if (!at) [[unlikely]] {
            res.Columns = columns;
            return;
        }
        SpareRows& spare = *at;
        res.Rows.swap(spare.Rows);
        if (spare.Columns.p_ == columns.p_) res.Columns.p_.swap(spare.Columns.p_);
        else res.Columns = columns;
    }
    // The result's rows and columns left for the next query of the thread
    // (whatever column list the spare held goes). Moved rather than
    // swapped: the result's own members are then seen empty, and their
    // destructors leave no code on this way.
    [[gnu::always_inline]] static void Leave(ExecResult& res, SpareRows& spare) {
        spare.Rows = std::move(res.Rows);
        spare.Columns.p_ = std::move(res.Columns.p_);
    }
    static void LeaveWalked(ExecResult& res, SpareRows& spare);
    // Marks a result's rows as read by the engine: each value at most
    // kTextKept long and at most kValuesKept of them.
    [[gnu::always_inline]] static void MarkRead(ExecResult& res, size_t values, size_t longest) {
        if (longest <= kTextKept && values <= kValuesKept) {
            res.readAs_ = res.Rows.data();
            res.readEnd_ = res.Rows.data() + res.Rows.size();
        }
    }
};

// A result whose rows its reader changed: the values a next query must
// not keep go before the rows are left to it. Out of the destructor, which
// mostly hands on rows as the engine read them, so that its own code stays
// a few lines.
[[gnu::noinline, gnu::cold]] void ResultRows::LeaveWalked(ExecResult& res, SpareRows& spare) {
    // The next query writes its values into these in place, so a few values
    // stay as they are; a long text or bytes is let go, not kept for it.
    size_t values = 0;
    for (auto& row : res.Rows) {
        values += row.size();
        for (rtl::Variant& v : row)
            if (v.Payload().size() > kTextKept) v.SetEmpty();
    }
    if (values > kValuesKept) {
        // a wide result leaves no more emptied rows than a lookup's few, so
        // the memory a thread holds stays what it was before lists were kept
        if (res.Rows.size() > kWideRowsKept) res.Rows.resize(kWideRowsKept);
        for (auto& row : res.Rows) row.clear();
    }
    Leave(res, spare);
}

[[gnu::hot]] ExecResult::~ExecResult() {
    if (!kKeepRows || Rows.empty() || Rows.size() > kRowsKept) return;
    SpareRows* at = Spare();
    if (!at || !at->Rows.empty()) return;
    SpareRows& spare = *at;
    // rows still as the engine read them hold nothing to let go (see MarkRead)
    if (Rows.data() == readAs_ && Rows.data() + Rows.size() == readEnd_) [[likely]]
        ResultRows::Leave(*this, spare);
    else
        ResultRows::LeaveWalked(*this, spare);
}

// ---- ColumnList ---------------------------------------------------------------------
const std::vector<ColumnInfo>& ColumnList::None() {
    static const std::vector<ColumnInfo> none;
    return none;
}

std::vector<ColumnInfo>& ColumnList::Own() {
    if (!p_) p_ = std::make_shared<std::vector<ColumnInfo>>();
    else if (p_.use_count() > 1) p_ = std::make_shared<std::vector<ColumnInfo>>(*p_);
    return *p_;
}

// ---- Engine ---------------------------------------------------------------------------
Engine::Engine(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->Self = this; }
Engine::~Engine() {
    // the writes other sessions made inside this transaction outlive it
    if (impl_ && impl_->InTx && !impl_->BorrowedWrites.empty()) {
        try {
            Rollback();
        } catch (...) {
        }
    }
}

std::unique_ptr<Engine> Engine::Open(const std::string& path, const std::string& user) {
    // SQLite's count of the memory it holds takes a process-wide lock on
    // every allocation and nothing here reads it: off, when this process
    // has not used SQLite yet (afterwards the call changes nothing)
    static const bool counted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) != SQLITE_OK;
    (void)counted;
    auto impl = std::make_unique<Impl>();
    bool memory = path == ":memory:" || path.empty();
    impl->Server = memory ? SharedMemoryName() : path;
    // one session is used by one thread at a time: no per-call locking of the connection
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (impl->Server.rfind("file:", 0) == 0) flags |= SQLITE_OPEN_URI;
    int rc = sqlite3_open_v2(impl->Server.c_str(), &impl->Db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string msg = impl->Db ? sqlite3_errmsg(impl->Db) : "out of memory";
        throw EOracleError(12154, "TNS:could not resolve the connect identifier specified (" + path + ": " + msg + ")");
    }
    sqlite3_extended_result_codes(impl->Db, 1);
    // A double-quoted name that matches nothing must be an error, not a string.
    sqlite3_db_config(impl->Db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(impl->Db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_busy_timeout(impl->Db, impl->LockWaitMs);
    impl->Sess.User = rtl::UpperCase(user);
    RegisterFunctions(*impl);
    impl->Exec("PRAGMA case_sensitive_like = ON");
    // The work tables a statement makes (a materialised subquery, a window's
    // rows, an IN list, DISTINCT) live in memory: a temporary file's pager
    // costs several times the rows of a small note. Set before the session's
    // temporary tables are made, as changing it drops them. Sorts still
    // spill to disk when large.
    impl->Exec("PRAGMA temp_store = MEMORY");
    bool inMemory = memory || impl->Server.find("vfs=memdb") != std::string::npos ||
                    impl->Server.find("mode=memory") != std::string::npos;
    impl->Exec(inMemory ? "PRAGMA journal_mode = MEMORY" : "PRAGMA journal_mode = WAL");
    // An in-memory database's pages already lie in memory, but SQLite still
    // reads each through its page cache (2 MB by default): a walk over a
    // larger table copied every page in again. The cache grows only with the
    // pages read, so at most as far as the database itself.
    if (inMemory) impl->Exec("PRAGMA cache_size = -262144");
    for (const char* ddl : kMetaDdl) impl->Exec(ddl);
    impl->ReadCatalogue();
    impl->SchemaGen = NewSchemaGen();
    const char* file = sqlite3_db_filename(impl->Db, "main");
    impl->File = file ? file : "";
    Enrol(*impl);
    return std::unique_ptr<Engine>(new Engine(std::move(impl)));
}

void Engine::Impl::ReadCatalogue() {
    CreateTempTables();
    {
        Stmt t(Db, "SELECT 1 FROM \"ORAEMU$TRIGGERS\" LIMIT 1");
        HasTriggers = t.Step();
        TriggersByTable.reset();
    }
    // the session's copies of the temporary tables get their triggers too
    if (HasTriggers) CreateTempTableTriggers();
    Sess.UserId = 0;
    Stmt id(Db, "SELECT USER_ID FROM \"ORAEMU$USERS\" WHERE NAME = ?1");
    id.Bind(1, Sess.User);
    if (id.Step()) Sess.UserId = id.Int(0);
}

std::unique_ptr<Engine> Engine::OpenCopy(Engine& source, const std::string& path, const std::string& user) {
    if (source.impl_->InTx) throw EOracleError(600, "internal error code, arguments: [oraemu], [copy inside a transaction]");
    auto engine = Open(path, user);
    engine->CopyFrom(source);
    return engine;
}

void Engine::CopyFrom(Engine& source) {
    Impl& from = *source.impl_;
    Impl& m = *impl_;
    if (from.InTx || m.InTx) throw EOracleError(600, "internal error code, arguments: [oraemu], [copy inside a transaction]");
    {
        // the session copies of a database that the copy replaces
        std::vector<std::string> temps;
        Stmt t(m.Db, "SELECT name FROM sqlite_temp_master WHERE type = 'table'");
        while (t.Step()) temps.push_back(t.Text(0));
        for (const auto& name : temps) m.Exec("DROP TABLE temp." + QuoteIdent(name));
        m.TempDeleteRows.clear();
    }
    auto fail = [](sqlite3* db) {
        throw EOracleError(600, "internal error code, arguments: [oraemu], [" + std::string(sqlite3_errmsg(db)) + "]");
    };
    auto journal = [](sqlite3* db) {
        Stmt j(db, "PRAGMA main.journal_mode");
        return j.Step() ? j.Text(0) : std::string();
    };
    // The backup copies the first page's header as it is, and a database in
    // memory whose header says WAL cannot be read again: such a source is
    // copied through a snapshot of it marked as a rollback-journal database.
    sqlite3* copied = from.Db;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> snapshot(nullptr, sqlite3_close);
    if (journal(from.Db) == "wal" && journal(m.Db) != "wal") {
        sqlite3_int64 size = 0;
        unsigned char* bytes = sqlite3_serialize(from.Db, "main", &size, 0);
        if (!bytes) fail(from.Db);
        bytes[18] = bytes[19] = 1;  // the file format's read and write versions: rollback journal
        sqlite3* scratch = nullptr;
        const int opened = sqlite3_open_v2(":memory:", &scratch, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        snapshot.reset(scratch);
        if (opened != SQLITE_OK) {
            sqlite3_free(bytes);
            fail(scratch);  // a null connection reads "out of memory"
        }
        if (sqlite3_deserialize(scratch, "main", bytes, size, size,
                                SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK)
            fail(scratch);
        copied = scratch;
    }
    sqlite3_backup* b = sqlite3_backup_init(m.Db, "main", copied, "main");
    if (!b) fail(m.Db);
    int rc = sqlite3_backup_step(b, -1);
    int done = sqlite3_backup_finish(b);
    if (rc != SQLITE_DONE || done != SQLITE_OK) fail(m.Db);
    // What was read of the empty database before the copy is stale now.
    m.DropCaches();
    m.ReadCatalogue();
    const std::string name = m.Sess.User;
    const int64_t id = m.Sess.UserId;
    m.Sess = from.Sess;
    m.Sess.User = name;
    m.Sess.UserId = id;
    m.LastStep = nullptr;
    m.SequenceSteps.clear();  // their CURRVAL entries go with the map replaced
    m.CurrVal = from.CurrVal;
    m.RoutineLookups = from.RoutineLookups;
    m.PipelinedLookedUp = from.PipelinedLookedUp;
    // Copies of one state of a database share their translations (not with
    // the source, whose session tables may differ from a fresh session's).
    if (!from.CopyGen || from.CopyGenOf != from.SchemaGen) {
        from.CopyGen = NewSchemaGen();
        from.CopyGenOf = from.SchemaGen;
    }
    m.SchemaGen = from.CopyGen;
    m.RegistrySeen = from.RegistrySeen;
}

bool Engine::RoutineLookupsCurrent() const {
    if (impl_->PipelinedLookedUp) return false;
    for (const auto& [name, signature] : impl_->RoutineLookups)
        if (RoutineSignature(FindRoutine(name)) != signature) return false;
    return true;
}

std::unique_ptr<Engine> Engine::Logon(const std::string& path, const std::string& user, const std::string& password) {
    if (path.empty() || path == ":memory:") throw LogonDenied();  // a new empty database has no users
    // A login never creates a database: an unknown file is a server that is not there.
    std::error_code ec;
    if (path.rfind("file:", 0) != 0 && !std::filesystem::exists(path, ec))
        throw EOracleError(12154, "TNS:could not resolve the connect identifier specified");
    auto engine = Open(path, user);
    Impl& m = *engine->impl_;
    Stmt q(m.Db, "SELECT SALT, HASH FROM \"ORAEMU$USERS\" WHERE NAME = ?1");
    q.Bind(1, m.Sess.User);
    // the same work whether or not the user exists, so timing tells nothing either
    std::string salt = q.Step() ? q.Text(0) : std::string(32, '0');
    std::string stored = m.Sess.UserId ? q.Text(1) : std::string();
    std::string given = PasswordHash(password, salt);
    if (stored.empty() || password.empty() || stored.size() != given.size() ||
        CRYPTO_memcmp(stored.data(), given.data(), given.size()) != 0)
        throw LogonDenied();
    return engine;
}

const std::string& Engine::ServerName() const { return impl_->Server; }

Session& Engine::GetSession() { return impl_->Sess; }

void Engine::SetBlockBudget(const BlockBudget& budget) { impl_->Budget = budget; }
const BlockBudget& Engine::GetBlockBudget() const { return impl_->Budget; }
sqlite3* Engine::Handle() const { return impl_->Db; }
bool Engine::InTransaction() const { return impl_->InTx; }
bool Engine::HoldsLocks() const { return impl_->HoldsLocks; }

void Engine::SetLockWait(std::chrono::milliseconds wait) {
    impl_->LockWaitMs = int(std::clamp<int64_t>(wait.count(), 0, 2147483647));
    sqlite3_busy_timeout(impl_->Db, impl_->LockWaitMs);
}

void Engine::Impl::TakeLock(int waitMs) {
    // Every transaction begins with the write lock (BEGIN IMMEDIATE): a lock
    // asked inside one is held already; outside one it opens one, as
    // Oracle's locks open the transaction they last for.
    if (!InTx) {
        if (waitMs >= 0) sqlite3_busy_timeout(Db, waitMs);
        try {
            Self->StartTransaction();
        } catch (...) {
            sqlite3_busy_timeout(Db, LockWaitMs);
            throw;
        }
        sqlite3_busy_timeout(Db, LockWaitMs);
    }
    HoldsLocks = true;
}

void Engine::StartTransaction() {
    if (impl_->InTx) return;  // Oracle has one transaction at a time; a second start joins it
    // IMMEDIATE takes the write lock now, so that two processes never
    // deadlock upgrading their locks later.
    impl_->Exec("BEGIN IMMEDIATE");
    MarkTransaction(*impl_, true);
}

void Engine::Commit() {
    if (!impl_->InTx || impl_->Borrowing) return;
    impl_->Exec("COMMIT");
    MarkTransaction(*impl_, false);
    impl_->HoldsLocks = false;
    impl_->BorrowedWrites.clear();
    impl_->SavepointMarks.clear();
    impl_->ClearTempRows();
}

void Engine::Rollback() {
    if (!impl_->InTx) return;
    if (impl_->Borrowing) {
        impl_->Exec(std::string("ROLLBACK TO ") + kBorrowedSavepoint);
        impl_->BorrowedUndone = true;
        return;
    }
    // Writes that outlive the rollback may hold numbers drawn in it: those
    // numbers stay drawn, as Oracle's sequences never go back.
    std::vector<std::pair<std::string, int64_t>> drawn;
    if (!impl_->BorrowedWrites.empty()) {
        Stmt q(impl_->Db, "SELECT NAME, VALUE FROM \"ORAEMU$SEQUENCES\"");
        while (q.Step()) drawn.emplace_back(q.Text(0), q.Int(1));
    }
    impl_->Exec("ROLLBACK");
    MarkTransaction(*impl_, false);
    impl_->HoldsLocks = false;
    impl_->SavepointMarks.clear();
    if (!drawn.empty()) {
        try {
            Stmt upd(impl_->Db, "UPDATE \"ORAEMU$SEQUENCES\" SET VALUE = ?2 WHERE NAME = ?1 AND VALUE <> ?2");
            for (const auto& [name, value] : drawn) {
                upd.Bind(1, name).Bind(2, value);
                upd.Step();
                sqlite3_reset(upd.S);
            }
        } catch (...) {  // the rollback itself stands
        }
    }
    impl_->ReplayBorrowed(0);
}

void Engine::AttachMaster(const std::string& path) { impl_->AttachLink("MASTER", path); }

void Engine::AttachLink(const std::string& link, const std::string& path) { impl_->AttachLink(link, path); }

std::vector<std::string> Engine::PreparedStatements() const {
    std::vector<std::string> texts;
    texts.reserve(impl_->Cache.size());
    for (const auto& entry : impl_->Cache) texts.push_back(entry.first);
    return texts;
}

std::string Engine::Translate(std::string_view oracleSql) { return TranslateStatement(oracleSql, *impl_).Sql; }

ExecResult Engine::Execute(std::string_view sql) {
    Params none;
    return Execute(sql, none);
}

void Engine::ExecuteScript(std::string_view script) {
    for (const std::string& st : SplitScript(script)) Execute(st);
}


namespace {

struct DepthGuard {
    int& D;
    explicit DepthGuard(int& d) : D(++d) {}
    ~DepthGuard() { --D; }
};

// Keeps the entry's statement marked in use while it runs, and reset after.
struct BusyGuard {
    Engine::Impl::Cached* E;
    sqlite3_stmt* S;
    ~BusyGuard() {
        // every parameter is bound again before the next run
        sqlite3_reset(S);
        E->Busy = false;
    }
};

// The place of the bind `name` in the caller's list, looked for when it is
// not where it was last time.
[[gnu::noinline, gnu::cold]] size_t FindBind(const Params& params, const std::string& name) {
    for (size_t k = 0; k < params.size(); ++k)
        if (SameParam(params[k].Name, name)) return k;
    throw EOracleError(1008, "not all variables bound");
}

// The places of the statement's binds, made by its first run.
[[gnu::noinline]] void SizeBinds(Engine::Impl::Cached& e) { e.BindAt.assign(e.Tr.Params.size(), 0); }

// Where in the caller's list each of the statement's binds is.
[[gnu::always_inline]] inline void MatchBinds(Engine::Impl::Cached& e, const Params& params) {
    const std::vector<std::string>& names = e.Tr.Params;
    // callers pass their binds in the same order run after run: the place a
    // name was found last time is tried first
    if (e.BindAt.size() != names.size()) [[unlikely]]
        SizeBinds(e);
    size_t* at = e.BindAt.data();
    for (size_t i = 0; i < names.size(); ++i)
        if (at[i] >= params.size() || !SameParam(params[at[i]].Name, names[i])) [[unlikely]]
            at[i] = FindBind(params, names[i]);
}

// Which binds go through ora_to_number (see Cached::BareStmt), worked out on the first run.
[[gnu::noinline]] void FindWrapped(Engine::Impl::Cached& e) {
    using BareState = Engine::Impl::Cached::BareState;
    e.Wrapped.assign(e.Tr.Params.size(), 0);
    e.Bare = BareState::None;
    e.MeetsText = !e.Tr.TextBinds.empty();
    if (!BareBinds(e.Tr.Sql, e.Wrapped).empty()) e.Bare = BareState::Text;
}

// The form without ora_to_number prepared, when the statement runs again
// with numbers in those binds: one run alone does not pay a second prepare.
[[gnu::noinline]] void PrepareBare(Engine::Impl& m, Engine::Impl::Cached& e) {
    using BareState = Engine::Impl::Cached::BareState;
    e.Bare = BareState::None;
    std::vector<uint8_t> wrapped(e.Tr.Params.size(), 0);
    const std::string bare = BareBinds(e.Tr.Sql, wrapped);
    sqlite3_stmt* b = nullptr;
    if (sqlite3_prepare_v3(m.Db, bare.c_str(), int(bare.size()), SQLITE_PREPARE_PERSISTENT, &b, nullptr) ==
            SQLITE_OK &&
        SameColumns(b, e.Stmt)) {
        e.BareStmt = b;
        e.Bare = BareState::Ready;
    } else {
        sqlite3_finalize(b);
    }
}

// Whether a bound value is a number that Oracle compares with a text by
// reading the text as a number.
[[gnu::always_inline]] inline bool NumberMeetingText(const rtl::Variant& v) {
    return v.Type() == rtl::VarType::Integer || v.Type() == rtl::VarType::Double;
}

// The form for binds compared with a text that hold numbers (see
// Cached::NumberForms), or `st` when none of them does.
[[gnu::noinline]] sqlite3_stmt* NumberFormFor(Engine::Impl& m, Engine::Impl::Cached& e, const Params& params,
                                              sqlite3_stmt* st) {
    const std::vector<uint8_t>& text = e.Tr.TextBinds;
    const size_t* at = e.BindAt.data();
    auto number = [&](size_t i) -> uint8_t { return text[i] && NumberMeetingText(params[at[i]].Value); };
    bool any = false;
    for (size_t i = 0; i < text.size() && !any; ++i) any = number(i);
    if (!any) return st;
    for (const Engine::Impl::Cached::NumberForm& f : e.NumberForms) {
        bool same = true;
        for (size_t i = 0; i < text.size() && same; ++i) same = f.Numbers[i] == number(i);
        if (same) return f.Stmt;
    }
    Engine::Impl::Cached::NumberForm f;
    f.Numbers.resize(text.size());
    for (size_t i = 0; i < text.size(); ++i) f.Numbers[i] = number(i);
    const Translation tr = TranslateStatement(e.Tr.Source, m, &f.Numbers);
    if (sqlite3_prepare_v3(m.Db, tr.Sql.c_str(), int(tr.Sql.size()), SQLITE_PREPARE_PERSISTENT, &f.Stmt, nullptr) !=
        SQLITE_OK) {
        m.RethrowPending();
        ThrowSqliteError(m, sqlite3_errcode(m.Db), e.Tr);
    }
    if (tr.Params != e.Tr.Params || !SameColumns(f.Stmt, e.Stmt)) {
        sqlite3_finalize(f.Stmt);
        throw EOracleError(600, "internal error code, arguments: [oraemu], [number binds]");
    }
    e.NumberForms.push_back(std::move(f));
    return e.NumberForms.back().Stmt;
}

// The prepared form to run with these binds (see Cached::BareStmt and
// Cached::NumberForms), bound.
[[gnu::always_inline]] inline sqlite3_stmt* BindStmt(Engine::Impl& m, Engine::Impl::Cached& e, const Params& params) {
    using BareState = Engine::Impl::Cached::BareState;
    if (e.Bare == BareState::Unknown) [[unlikely]]
        FindWrapped(e);
    sqlite3_stmt* st = e.Stmt;
    const size_t n = e.Tr.Params.size();
    const size_t* at = e.BindAt.data();
    if (e.Bare != BareState::None) {
        bool numbers = true;
        for (size_t i = 0; i < n && numbers; ++i)
            numbers = !e.Wrapped[i] || BindsAsNumber(params[at[i]].Value);
        if (numbers && e.Bare == BareState::Text && e.Planned) [[unlikely]]
            PrepareBare(m, e);
        if (numbers && e.Bare == BareState::Ready) st = e.BareStmt;
    }
    if (e.MeetsText) [[unlikely]]
        st = NumberFormFor(m, e, params, st);
    for (size_t i = 0; i < n; ++i) BindVariant(st, int(i + 1), params[at[i]].Value);
    return st;
}

// A row more than the rows an earlier result left, and a row fitted to
// this result's columns: out of line, since a statement run again mostly
// finds its rows as its last run left them.
[[gnu::noinline, gnu::cold]] void AddRow(std::vector<std::vector<rtl::Variant>>& rows) { rows.emplace_back(); }
[[gnu::noinline, gnu::cold]] void FitRow(std::vector<rtl::Variant>& row, size_t ncol) { row.resize(ncol); }

// The row a query's result reads next: one an earlier result left, or a new one.
[[gnu::always_inline]] inline std::vector<rtl::Variant>& NextRow(std::vector<std::vector<rtl::Variant>>& rows,
                                                                 size_t& used, size_t ncol) {
    // (the ends compared, not the sizes: no division by a row's or a cell's size)
    if (rows.begin() + std::ptrdiff_t(used) == rows.end()) [[unlikely]]
        AddRow(rows);
    std::vector<rtl::Variant>& row = rows[used++];
    if (row.begin() + std::ptrdiff_t(ncol) != row.end()) [[unlikely]]
        FitRow(row, ncol);
    return row;
}

// The rows an earlier result left beyond this one's.
[[gnu::noinline, gnu::cold]] void DropRowsFrom(std::vector<std::vector<rtl::Variant>>& rows, size_t used) {
    rows.erase(rows.begin() + std::ptrdiff_t(used), rows.end());
}

// The plans' kinds side by side, made by the second run of a statement (a
// query has a column at least): one run alone asks no memory for them.
[[gnu::noinline]] void KindsOf(Engine::Impl::Cached& e) {
    e.Kinds.reserve(e.Plans.size());
    for (const ColPlan& p : e.Plans) e.Kinds.push_back(p.Kind);
}

// A query run again whose columns are typed by their declarations (a
// routine's lookups, the stand-ins' queries): the short way, without the
// kinds of statement, sinks and typing by values that RunEntry handles.
[[gnu::noinline, gnu::hot]] ExecResult RunAgain(Engine::Impl& m, Engine::Impl::Cached& e, Params& params) {
    ExecResult res;  // the one result returned, made in the caller's place
    DepthGuard depth(m.RunDepth);
    MatchBinds(e, params);
    sqlite3_stmt* st = BindStmt(m, e, params);
    BusyGuard guard{&e, st};
    e.Busy = true;
    std::vector<std::vector<rtl::Variant>>& rows = res.Rows;  // read in place
    ResultRows::TakeSpare(res, e.Typed);
    if (m.Pending) m.Pending = nullptr;
    if (e.Kinds.empty()) [[unlikely]]
        KindsOf(e);
    const NumKind* kinds = e.Kinds.data();
    const size_t ncol = e.Kinds.size();
    size_t used = 0, longest = 0;  // the lengths or'ed: at least the longest
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) {
            if (rc == SQLITE_DONE) break;
            m.RethrowPending();
            ThrowSqliteError(m, rc, e.Tr);
        }
        rtl::Variant* row = NextRow(rows, used, ncol).data();
        for (size_t c = 0; c < ncol; ++c) longest |= ReadValueInto(st, int(c), kinds[c], row[c]);
    }
    // the rows the last result had beyond this one's go (mostly none)
    if (rows.begin() + std::ptrdiff_t(used) != rows.end()) [[unlikely]]
        DropRowsFrom(rows, used);
    ResultRows::MarkRead(res, used * ncol, longest);
    res.HasResultSet = true;
    return res;
}

// The entry of a text other than the last one run, made the last one; null
// when the text is not cached. Out of Run, which mostly runs the last text
// again, so that Run's own frame stays small.
[[gnu::noinline]] Engine::Impl::Cached* FindEntry(Engine::Impl& m, std::string_view sql) {
    Engine::Impl::Recent& recent = m.RecentTexts[Engine::Impl::RecentSlot(sql)];
    if (recent.Data == sql.data() && recent.Key == sql) {
        m.Last = recent.Entry;
        m.LastText = recent.Key;
        return recent.Entry;
    }
    auto it = m.Cache.find(sql);
    if (it == m.Cache.end()) return nullptr;
    m.Last = it->second.get();
    m.LastText = it->first;
    recent = {sql.data(), m.Last, it->first};
    return m.Last;
}

[[gnu::noinline, gnu::cold]] void RegistryMoved(Engine::Impl& m, uint64_t version) {
    m.DropCaches(false);  // translations are kept by registry version
    m.RegistrySeen = version;
}

}  // namespace

[[gnu::always_inline]] inline ExecResult Engine::Run(std::string_view sql, Params& params, RowSink* sink) {
    Impl& m = *impl_;
    // the counter itself, found once: this runs before every statement
    static const std::atomic<uint64_t>& registryVersion = TheRegistry().Version;
    uint64_t version = registryVersion.load(std::memory_order_acquire);
    if (version != m.RegistrySeen) [[unlikely]]
        RegistryMoved(m, version);
    // A text in the cache was a statement, never a block: the block test
    // only runs for texts seen for the first time.
    Impl::Cached* hit = m.Last;
    if (!hit || m.LastText.size() != sql.size() || std::memcmp(m.LastText.data(), sql.data(), sql.size()) != 0)
        hit = FindEntry(m, sql);
    if (hit && hit->Again && !hit->Busy && !sink) [[likely]]
        return RunAgain(m, *hit, params);
    return m.RunEntry(sql, params, sink, hit != nullptr);
}

// Run's body in each (the first is what a statement run again comes through)
[[gnu::hot]] ExecResult Engine::Execute(std::string_view sql, Params& params) { return Run(sql, params, nullptr); }

ExecResult Engine::Execute(std::string_view sql, Params& params, RowSink& sink) { return Run(sql, params, &sink); }

ExecResult Engine::Impl::RunEntry(std::string_view sql, Params& params, RowSink* sink, bool found) {
    Engine& self = *Self;
    Impl& m = *this;
    ExecResult res;  // the one result returned, made in the caller's place
    DepthGuard depth(m.RunDepth);
    Impl::Cached* hit = found ? m.Last : nullptr;  // Run found the text's entry and made it the last one
    if (!hit && plsql::IsBlock(sql)) {
        if (Impl* holder = m.WriteHolder()) {
            // through `res`, so that every way out returns the caller's own object
            res = holder->RunBorrowed(m.Sess, m.CurrVal, sql, params, sink);
            return res;
        }
        plsql::RunBlock(self, sql, params);
        return res;
    }
    Impl::Cached* entry = nullptr;
    std::unique_ptr<Impl::Cached> own;
    auto prepare = [&](Impl::Cached& c) {
        if (c.Tr.Kind != StmtKind::Query && c.Tr.Kind != StmtKind::Dml) return;
        if (sqlite3_prepare_v3(m.Db, c.Tr.Sql.c_str(), int(c.Tr.Sql.size()), SQLITE_PREPARE_PERSISTENT, &c.Stmt,
                               nullptr) != SQLITE_OK) {
            m.RethrowPending();
            ThrowSqliteError(m, sqlite3_errcode(m.Db), c.Tr);
        }
    };
    if (hit) {
        entry = hit;
        if (entry->Busy) {
            // re-entered from a routine while this statement runs: use a copy
            own = std::make_unique<Impl::Cached>();
            own->Tr = entry->Tr;
            prepare(*own);
            entry = own.get();
        }
    } else {
        own = std::make_unique<Impl::Cached>();
        own->Tr = m.SharedTranslation(sql);
        prepare(*own);
        bool cacheable =
            own->Tr.Kind == StmtKind::Query || own->Tr.Kind == StmtKind::Dml || own->Tr.Kind == StmtKind::Merge;
        if (cacheable) {
            if (m.Cache.size() >= 4096) m.DropCaches(false);
            entry = own.get();
            auto stored = m.Cache.insert_or_assign(std::string(sql), std::move(own)).first;
            m.Last = entry;
            m.LastText = stored->first;
            m.RecentTexts[Impl::RecentSlot(sql)] = {sql.data(), entry, stored->first};
        } else {
            entry = own.get();
        }
    }
    const Translation& tr = entry->Tr;
    if (tr.Kind == StmtKind::Dml || tr.Kind == StmtKind::Merge)
        if (Impl* holder = m.WriteHolder()) {
            res = holder->RunBorrowed(m.Sess, m.CurrVal, sql, params, sink);
            return res;
        }
    switch (tr.Kind) {
        case StmtKind::NoOp:
            return res;
        case StmtKind::LockTable:
            m.TakeLock(tr.LockWaitMs);
            return res;
        case StmtKind::Commit:
            self.Commit();
            return res;
        case StmtKind::Rollback:
            self.Rollback();
            return res;
        case StmtKind::Savepoint:
            self.StartTransaction();
            m.Exec(tr.Sql);
            m.SavepointMarks[tr.Sql.substr(10)] = m.BorrowedWrites.size();
            return res;
        case StmtKind::RollbackTo: {
            if (!m.InTx) throw EOracleError(1086, "savepoint '" + tr.Sql.substr(12) + "' never established in this session or is invalid");
            m.Exec(tr.Sql);
            auto mark = m.SavepointMarks.find(tr.Sql.substr(12));
            if (mark != m.SavepointMarks.end()) m.ReplayBorrowed(mark->second);
            return res;
        }
        case StmtKind::AlterSession:
            m.Sess.Vars[tr.Object] = rtl::Variant(tr.Value);
            return res;
        case StmtKind::Merge:
            res.RowsAffected = plsql::RunMerge(self, sql, params);
            if (!m.InTx) m.ClearTempRows();
            return res;
        case StmtKind::AlterColumns:
            m.AlterColumns(tr);
            m.DropCaches();
            if (m.HasTriggers) m.RefreshTriggers();
            return res;
        case StmtKind::CreateTrigger:
            m.CreateTrigger(*tr.Trigger);
            return res;
        case StmtKind::DropTrigger:
            m.DropTrigger(tr.Object);
            return res;
        case StmtKind::CreateSequence: {
            Stmt chk(m.Db, "SELECT 1 FROM \"ORAEMU$SEQUENCES\" WHERE NAME = ?1");
            chk.Bind(1, tr.Object);
            if (chk.Step()) throw EOracleError(955, "name is already used by an existing object");
            // the sequence keeps the value before its first: START WITH less one step
            int64_t before = 0;
            if (__builtin_sub_overflow(tr.Start, tr.Increment, &before)) throw EOracleError(1426, "numeric overflow");
            Stmt ins(m.Db, "INSERT INTO \"ORAEMU$SEQUENCES\" (NAME, VALUE, INCREMENT) VALUES (?1, ?2, ?3)");
            ins.Bind(1, tr.Object).Bind(2, before).Bind(3, tr.Increment);
            ins.Step();
            m.Sequences.clear();  // an unqualified name may now mean the new one
            m.LastStep = nullptr;
            m.SequenceSteps.clear();
            return res;
        }
        case StmtKind::CreateUser: {
            Stmt chk(m.Db, "SELECT 1 FROM \"ORAEMU$USERS\" WHERE NAME = ?1");
            chk.Bind(1, tr.Object);
            if (chk.Step())
                throw EOracleError(1920, "user name '" + tr.Object + "' conflicts with another user or role name");
            Stmt next(m.Db, "SELECT COALESCE(MAX(USER_ID), 99) + 1 FROM \"ORAEMU$USERS\"");
            next.Step();
            int64_t id = next.Int(0);
            std::string salt = NewSalt();
            Stmt ins(m.Db, "INSERT INTO \"ORAEMU$USERS\" (NAME, USER_ID, SALT, HASH) VALUES (?1, ?2, ?3, ?4)");
            ins.Bind(1, tr.Object).Bind(2, id).Bind(3, salt).Bind(4, PasswordHash(tr.Value, salt));
            ins.Step();
            if (tr.Object == m.Sess.User) m.Sess.UserId = id;
            return res;
        }
        case StmtKind::AlterUser: {
            std::string salt = NewSalt();
            Stmt upd(m.Db, "UPDATE \"ORAEMU$USERS\" SET SALT = ?2, HASH = ?3 WHERE NAME = ?1");
            upd.Bind(1, tr.Object).Bind(2, salt).Bind(3, PasswordHash(tr.Value, salt));
            upd.Step();
            if (sqlite3_changes(m.Db) == 0) throw EOracleError(1918, "user '" + tr.Object + "' does not exist");
            return res;
        }
        case StmtKind::DropUser: {
            Stmt del(m.Db, "DELETE FROM \"ORAEMU$USERS\" WHERE NAME = ?1");
            del.Bind(1, tr.Object);
            del.Step();
            if (sqlite3_changes(m.Db) == 0) throw EOracleError(1918, "user '" + tr.Object + "' does not exist");
            if (tr.Object == m.Sess.User) m.Sess.UserId = 0;
            return res;
        }
        case StmtKind::DropSequence: {
            Stmt del(m.Db, "DELETE FROM \"ORAEMU$SEQUENCES\" WHERE NAME = ?1");
            del.Bind(1, tr.Object);
            del.Step();
            if (sqlite3_changes(m.Db) == 0) throw EOracleError(2289, "sequence does not exist");
            m.LastStep = nullptr;
            m.SequenceSteps.clear();  // before the CURRVAL their steps point at
            m.CurrVal.erase(tr.Object);
            m.Sequences.clear();
            return res;
        }
        case StmtKind::Ddl: {
            auto run = [&](const std::string& s) {
                char* err = nullptr;
                int rc = sqlite3_exec(m.Db, s.c_str(), nullptr, nullptr, &err);
                sqlite3_free(err);
                if (rc != SQLITE_OK) {
                    m.RethrowPending();
                    ThrowSqliteError(m, rc, tr);
                }
            };
            for (const auto& b : tr.Before) run(b);
            if (tr.Temporary) {
                Stmt chk(m.Db, "SELECT 1 FROM sqlite_master WHERE name = ?1 UNION ALL "
                               "SELECT 1 FROM \"ORAEMU$TEMP_TABLES\" WHERE NAME = ?1");
                chk.Bind(1, tr.Object);
                if (chk.Step()) throw EOracleError(955, "name is already used by an existing object");
                std::string ddl = "CREATE TEMP TABLE IF NOT EXISTS" + tr.Sql.substr(std::strlen("CREATE TABLE"));
                Stmt ins(m.Db, "INSERT INTO \"ORAEMU$TEMP_TABLES\" (NAME, DDL, ON_COMMIT) VALUES (?1, ?2, ?3)");
                ins.Bind(1, tr.Object).Bind(2, ddl).Bind(3, tr.Value);
                ins.Step();
                run(ddl);
                if (tr.Value == "DELETE") m.TempDeleteRows.insert(tr.Object);
            } else if (!tr.IndexedTable.empty() && [&] {
                           Stmt chk(m.Db, "SELECT 1 FROM \"ORAEMU$TEMP_TABLES\" WHERE NAME = ?1");
                           chk.Bind(1, tr.IndexedTable);
                           return chk.Step();
                       }()) {
                // a temporary table is made anew in every session from its
                // stored definition, so its indexes are stored with it
                std::string ddl = tr.Sql;
                ddl.insert(ddl.find("INDEX ") + std::strlen("INDEX "), "IF NOT EXISTS ");
                run(ddl);
                Stmt upd(m.Db, "UPDATE \"ORAEMU$TEMP_TABLES\" SET DDL = DDL || ';' || ?1 WHERE NAME = ?2");
                upd.Bind(1, ddl).Bind(2, tr.IndexedTable);
                upd.Step();
            } else {
                run(tr.Sql);
            }
            for (const auto& a : tr.After) run(a);
            if (tr.Sql.rfind("DROP TABLE ", 0) == 0) m.TempDeleteRows.erase(tr.Object);
            for (const auto& c : tr.Constraints) {
                std::string cols;
                for (const auto& col : c.Columns) cols += (cols.empty() ? "" : ",") + col;
                Stmt ins(m.Db, "INSERT INTO \"ORAEMU$CONSTRAINTS\" (TABLE_NAME, CONSTRAINT_NAME, COLUMNS) VALUES (?1, ?2, ?3)");
                ins.Bind(1, c.Table).Bind(2, c.Name).Bind(3, cols);
                ins.Step();
            }
            for (const auto& [view, col] : tr.ViewDateColumns) {
                Stmt ins(m.Db, "INSERT INTO \"ORAEMU$VIEW_DATES\" (VIEW_NAME, COLUMN_NAME) VALUES (?1, ?2)");
                ins.Bind(1, view).Bind(2, col);
                ins.Step();
            }
            m.DropCaches();
            // a table's triggers follow its columns, and go with it
            if (m.HasTriggers) m.RefreshTriggers();
            return res;
        }
        case StmtKind::Query:
        case StmtKind::Dml:
            break;
    }

    if (tr.TakesLock) m.TakeLock(tr.LockWaitMs);
    MatchBinds(*entry, params);
    sqlite3_stmt* st = BindStmt(m, *entry, params);
    BusyGuard guard{entry, st};
    entry->Busy = true;

    int ncol = entry->Planned ? int(entry->Plans.size()) : sqlite3_column_count(st);
    if (!entry->Planned) {
        // the columns' types, worked out once per prepared statement
        entry->Plans.reserve(size_t(ncol));
        for (int i = 0; i < ncol; ++i) {
            const char* nm = sqlite3_column_name(st, i);
            std::string name = nm ? nm : "";
            if (int(tr.Columns.size()) == ncol) {
                const OutColumn& out = tr.Columns[size_t(i)];
                entry->Plans.push_back(PlanFromDecl(name, out.DeclType, out.Type));
                // an expression's size is known only for text (Oracle's
                // hold 4000 at most), also where its type did not come
                // through a query over it
                ColPlan& plan = entry->Plans.back();
                if (out.Size > 0 && plan.Info.Size == 0 && (plan.Info.Type == ColType::String || !plan.Decided)) {
                    plan.Info.Type = ColType::String;
                    plan.Decided = true;
                    plan.Info.Size = std::min(out.Size, 4000);
                }
            } else {
                const char* decl = sqlite3_column_decltype(st, i);
                entry->Plans.push_back(PlanFromDecl(Upper(name), decl ? decl : "", ExprType::Unknown));
            }
        }
        entry->Planned = true;
        entry->Described.reserve(entry->Plans.size());
        for (const auto& p : entry->Plans) entry->Described.push_back(p.Info);
        entry->Typed = entry->Described;
        entry->Untyped = std::any_of(entry->Plans.begin(), entry->Plans.end(), [](const ColPlan& p) { return !p.Decided; });
        entry->Again = tr.Kind == StmtKind::Query && !tr.TakesLock && !entry->Untyped;
    }
    const std::vector<ColPlan>& plans = entry->Plans;
    // the kinds of value met per column, for the columns typed by their values
    uint8_t seenSmall[32] = {};
    std::vector<uint8_t> seenLarge;
    uint8_t* seen = seenSmall;
    if (ncol > 32) {
        seenLarge.assign(size_t(ncol), 0);
        seen = seenLarge.data();
    }
    if (sink && tr.Kind == StmtKind::Query) {
        sink->Begin(entry->Described);
    } else {
        sink = nullptr;
    }
    const RowReader::Run run{m, tr};
    RowReader reader(st, plans.data(), ncol, seen, &run);
    // a query's rows go into the buffers an earlier result left, when there
    // are some (DML keeps them for the next query)
    std::vector<std::vector<rtl::Variant>>& rows = res.Rows;  // read in place
    if (!sink && tr.Kind == StmtKind::Query) TakeSpareRows(rows);
    size_t used = 0, longest = 0;  // the lengths or'ed: at least the longest
    if (m.Pending) m.Pending = nullptr;
    const int64_t redoneBefore = m.RedoneAt(depth.D);
    // a sink steps and reads every row itself, in one call
    if (sink) sink->Rows(reader);
    while (!sink) {
        int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) {
            m.RethrowPending();
            ThrowSqliteError(m, rc, tr);
        }
        // as the reader reads, but a number over a number of its type in place
        // (the plans through a pointer of their own, not reloaded per cell)
        rtl::Variant* row = NextRow(rows, used, size_t(ncol)).data();
        const ColPlan* plan = plans.data();
        for (int c = 0; c < ncol; ++c) {
            longest |= ReadValueInto(st, c, plan[c].Kind, row[c]);
            if (!plan[c].Decided) NoteSeen(seen[c], row[c].Type());
        }
    }
    rows.resize(used);
    if (tr.Kind == StmtKind::Dml) {
        // rows a trigger rewrote were skipped by the statement and written by the trigger
        const int64_t redone = m.RedoneAt(depth.D) - redoneBefore;
        res.RowsAffected = sqlite3_changes64(m.Db) + redone;
        if (redone > 0 && rows.empty() && !tr.ReturningInto.empty()) {
            Stmt again(m.Db, tr.ReturningSelect);
            for (size_t i = 0; i < tr.Params.size(); ++i)
                BindVariant(again.S, int(i + 1), params[entry->BindAt[i]].Value);
            again.Bind(int(tr.Params.size() + 1), m.RedoneRowid[size_t(depth.D)]);
            if (again.Step()) {
                rows.emplace_back();
                for (int c = 0; c < ncol; ++c) rows.back().push_back(ReadValue(again.S, c, plans[size_t(c)].Kind));
            }
        }
        if (!m.InTx && !m.TempDeleteRows.empty()) m.ClearTempRows();  // the statement committed by itself
        if (!tr.ReturningInto.empty()) {
            for (size_t k = 0; k < tr.ReturningInto.size(); ++k) {
                rtl::Variant v = rows.empty() ? rtl::Null : rows.back()[k];
                bool set = false;
                for (Param& p : params)
                    if (SameParam(p.Name, tr.ReturningInto[k])) {
                        p.Value = v;
                        p.Output = true;
                        set = true;
                    }
                if (!set) params.push_back({tr.ReturningInto[k], v, true});
            }
        }
        rows.clear();  // what RETURNING read went into its binds only
        return res;
    }
    ResultRows::MarkRead(res, used * size_t(ncol), longest);
    res.HasResultSet = true;
    res.Columns = entry->Typed;
    bool retyped = false;
    for (int i = 0; entry->Untyped && i < ncol; ++i) {
        const ColPlan& p = plans[size_t(i)];
        if (p.Decided) continue;
        // columns without a declared type take the type of their values; a
        // numeric expression stays a NUMBER of any scale, so that a page of
        // whole values does not make an amount field integral
        uint8_t k = seen[i];
        ColType t = k & kSeenText    ? ColType::String
                  : k & kSeenBlob  ? ColType::Blob
                  : k & kSeenFloat ? ColType::Float
                  : p.Kind == NumKind::Auto ? ColType::Float
                  : k & kSeenInt   ? ColType::Integer
                                   : ColType::Unknown;
        if (res.Columns[size_t(i)].Type != t) {
            res.Columns.Edit(size_t(i)).Type = t;
            retyped = true;
        }
    }
    if (retyped) entry->Typed = res.Columns;
    return res;
}

// ---- schema loader ----------------------------------------------------------------------
void LoadSchemaFolder(Engine& engine, const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec)) {
        if (!e.is_regular_file()) continue;
        if (Upper(e.path().extension().string()) == ".SQL") files.push_back(e.path());
    }
    if (ec) throw rtl::EInOutError("Cannot read schema folder " + folder + ": " + ec.message());
    std::sort(files.begin(), files.end());
    bool own = !engine.InTransaction();
    if (own) engine.StartTransaction();
    try {
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            try {
                engine.ExecuteScript(ss.str());
            } catch (const EOracleError& e) {
                std::string text = e.Message().substr(std::min<size_t>(e.Message().size(), 11));
                throw EOracleError(e.Code(), text + " (loading " + f.filename().string() + ")");
            }
        }
    } catch (...) {
        if (own) engine.Rollback();
        throw;
    }
    if (own) engine.Commit();
}

}  // namespace oraemu
