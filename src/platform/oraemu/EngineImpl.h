#pragma once
// Engine internals shared by the engine and its SQL functions.
#include <sqlite3.h>

#include <array>
#include <atomic>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "oraemu/Engine.h"
#include "oraemu/Formats.h"
#include "oraemu/RowRead.h"
#include "oraemu/Translator.h"

namespace oraemu {

// The statements the engine runs itself over and over (sequences, catalogue
// lookups), prepared once per connection; each is reset after its use.
struct OwnStatements {
    struct Entry {
        sqlite3_stmt* S = nullptr;
        bool Busy = false;
    };
    std::unordered_map<std::string, Entry> Map;
    OwnStatements() = default;
    OwnStatements(const OwnStatements&) = delete;
    OwnStatements& operator=(const OwnStatements&) = delete;
    ~OwnStatements() { Clear(); }
    // Finalizes those not in use (an attached database went, or its schema changed).
    void Clear() {
        for (auto it = Map.begin(); it != Map.end();) {
            if (it->second.Busy) {
                ++it;
                continue;
            }
            sqlite3_finalize(it->second.S);
            it = Map.erase(it);
        }
    }
};

// A statement of the engine's own: prepared for one use, or taken from the
// connection's OwnStatements and given back reset.
struct Stmt {
    sqlite3_stmt* S = nullptr;
    OwnStatements::Entry* Reused = nullptr;
    Stmt(sqlite3* db, const std::string& sql) { S = Prepare(db, sql); }
    Stmt(sqlite3* db, OwnStatements& own, const std::string& sql) {
        auto [it, fresh] = own.Map.try_emplace(sql);
        if (!fresh && it->second.Busy) {  // re-entered while in use: a copy of its own
            S = Prepare(db, sql);
            return;
        }
        if (fresh) {
            try {
                it->second.S = Prepare(db, sql);
            } catch (...) {
                own.Map.erase(it);
                throw;
            }
        }
        Reused = &it->second;
        Reused->Busy = true;
        S = Reused->S;
    }
    ~Stmt() {
        if (!Reused) {
            sqlite3_finalize(S);
            return;
        }
        sqlite3_reset(S);
        sqlite3_clear_bindings(S);
        Reused->Busy = false;
    }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    static sqlite3_stmt* Prepare(sqlite3* db, const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            throw EOracleError(600, "internal error code, arguments: [oraemu], [" + std::string(sqlite3_errmsg(db)) + "]");
        }
        return s;
    }
    Stmt& Bind(int i, const std::string& v) {
        sqlite3_bind_text(S, i, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Stmt& Bind(int i, int64_t v) {
        sqlite3_bind_int64(S, i, v);
        return *this;
    }
    bool Step() {
        int rc = sqlite3_step(S);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw EOracleError(600, "internal error code, arguments: [oraemu], [" +
                                    std::string(sqlite3_errmsg(sqlite3_db_handle(S))) + "]");
    }
    std::string Text(int i) {
        const unsigned char* p = sqlite3_column_text(S, i);
        return p ? reinterpret_cast<const char*>(p) : "";
    }
    int64_t Int(int i) { return sqlite3_column_int64(S, i); }
};

struct Engine::Impl : SchemaInfo {
    Engine* Self = nullptr;
    sqlite3* Db = nullptr;
    std::string Server;  // what another connection opens to reach this database
    Session Sess;
    BlockBudget Budget;
    bool InTx = false;
    // The transaction was opened or kept by LOCK TABLE or SELECT ... FOR
    // UPDATE: it holds the database's write lock until COMMIT or ROLLBACK.
    bool HoldsLocks = false;
    int LockWaitMs = 10000;  // how long a session waits for the write lock
    // Takes the write lock for the transaction, opening one when there is
    // none; waitMs -1 waits LockWaitMs. ORA-00054 when it stays taken.
    void TakeLock(int waitMs);
    // The database file as SQLite names it (absolute), "" for a private
    // in-memory one: how sessions of this process find each other.
    std::string File;
    // Whether a transaction is open and on which thread, for other threads' sessions to read.
    std::atomic<bool> TxOpen{false};
    std::atomic<std::thread::id> TxThread{};
    // A session of this process that writes by itself (no transaction of
    // its own) while another session of the same thread holds the file's
    // write lock in a plain transaction would wait for a lock only its own
    // thread can free. On Oracle its statement commits by itself beside the
    // other's transaction (an own connection's log row while the host's
    // save is open); here it runs inside that transaction, in its own
    // session and savepoint, and is kept so that a rollback of the
    // transaction writes it again by itself: it outlives the rollback as it
    // would on Oracle. It becomes visible to others at the holder's end.
    struct Borrowed {
        std::string Sql;
        Params Binds;
        Session Sess;
        std::map<std::string, int64_t> CurrVal;
    };
    std::vector<Borrowed> BorrowedWrites;
    std::map<std::string, size_t> SavepointMarks;  // savepoint -> borrowed writes before it
    // While another session's statement runs here: its COMMIT keeps what it
    // did for the transaction's end, its ROLLBACK undoes it alone.
    int Borrowing = 0;
    bool BorrowedUndone = false;
    // The other session of this thread that holds this file's write lock in
    // a transaction without explicit locks, when there is one.
    Impl* WriteHolder();
    ExecResult RunBorrowed(Session& sess, std::map<std::string, int64_t>& currVal, std::string_view sql,
                           Params& params, RowSink* sink);
    // Every statement but a query run again (Run's short way); `found`: Run
    // found the text's cache entry, and made it the last one run.
    ExecResult RunEntry(std::string_view sql, Params& params, RowSink* sink, bool found);
    // After a rollback (to `from` onwards): the borrowed writes run again.
    void ReplayBorrowed(size_t from);
    std::map<std::string, std::string> Links;  // link name -> attached database
    // Routines called through a link run on a connection of their own to the
    // linked database, opened on the first such call.
    std::map<std::string, std::string> LinkPaths;  // link name -> its database file
    std::map<std::string, std::unique_ptr<Engine>> LinkSessions;
    Engine& LinkSession(const std::string& link);
    // An error raised inside a SQL function, rethrown when the step fails.
    std::exception_ptr Pending;
    std::map<std::string, int64_t> CurrVal;  // per-session CURRVAL
    // The engine's own statements, finalized by ~Impl before the connection closes.
    OwnStatements Own;
    // Sequence names as written (with the session's user) -> the stored name,
    // dropped with the schema caches.
    std::map<std::string, std::string> Sequences;
    // Per resolved sequence: its statements' text and the value and step this
    // session last wrote, tried as the current ones by the next NEXTVAL (the
    // write checks both, so a guess gone stale only costs the read).
    struct SequenceStep {
        std::string Stored, Read, Write;
        int64_t Value = 0, Increment = 0, Row = 0;  // Row: its rowid in the catalogue
        bool Known = false;
        // the write, prepared once for the sequence (never run re-entered:
        // it fires nothing), and the session's CURRVAL it sets
        std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> WriteStmt{nullptr, sqlite3_finalize};
        const std::string* Key = nullptr;  // its key in SequenceSteps (and CurrVal)
        int64_t* Current = nullptr;        // set by its first value
    };
    std::unordered_map<std::string, SequenceStep> SequenceSteps;
    // The sequence the last NEXTVAL named, as written and for which user: a
    // run of values of one sequence (an INSERT ... SELECT) looks nothing up.
    // Null whenever SequenceSteps or CurrVal lose an entry.
    SequenceStep* LastStep = nullptr;
    std::string LastStepName, LastStepUser;

    struct Cached {
        // What a statement run again reads first, together at the front (a
        // lookup run over and over finds them in a cache line or two).
        sqlite3_stmt* Stmt = nullptr;
        bool Busy = false;
        bool Planned = false;
        // a query planned, taking no lock, with every column typed by its
        // declaration: run again the short way
        bool Again = false;
        bool Untyped = false;  // some column is typed by its values
        std::vector<size_t> BindAt;  // where in the caller's list each bind was found last time
        std::vector<NumKind> Kinds;  // Plans[i].Kind side by side, for the short way (made by its first run)
        oraemu::ColumnList Typed;  // the columns of the last result, shared with the next one when they match
        // The same statement with every ora_to_number(?N) of a lone bind
        // written ?N: the function gives a number or a Null back as it came,
        // so when those binds hold one, this form returns the same rows
        // without a function call per run (a text still goes through the
        // function, and fails there as before). Text: there are such binds
        // (marked in Wrapped), and the form is prepared when the statement
        // runs again with numbers in them.
        enum class BareState : uint8_t { Unknown, None, Text, Ready } Bare = BareState::Unknown;
        bool MeetsText = false;  // Tr.TextBinds has binds, read beside Bare (set with it)
        sqlite3_stmt* BareStmt = nullptr;
        std::vector<uint8_t> Wrapped;
        // The statement translated again for runs where binds compared with
        // a text (Tr.TextBinds) hold numbers, which Oracle compares with
        // the text read as a number: one form per set of such binds (by ?N),
        // made the first time that set is met.
        struct NumberForm {
            std::vector<uint8_t> Numbers;
            sqlite3_stmt* Stmt = nullptr;
        };
        std::vector<NumberForm> NumberForms;
        Translation Tr;
        std::vector<ColPlan> Plans;  // the result columns, once worked out
        std::vector<ColumnInfo> Described;  // their descriptions, before the rows type the untyped ones
        ~Cached() {
            sqlite3_finalize(Stmt);
            sqlite3_finalize(BareStmt);
            for (const NumberForm& f : NumberForms) sqlite3_finalize(f.Stmt);
        }
    };
    // looked up by the caller's text without a copy of it
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::unique_ptr<Cached>, TextHash, std::equal_to<>> Cache;
    // the entry last run, found again by comparing its text instead of hashing
    Cached* Last = nullptr;
    std::string_view LastText;  // the key inside Cache
    uint64_t RegistrySeen = 0;  // beside them: every statement reads the three
    // Entries found lately, by where the caller's text lies: a statement a
    // routine runs from a constant of its own is found without hashing it
    // (the text is compared all the same: a buffer may hold another one
    // later). Emptied with Last.
    struct Recent {
        const char* Data = nullptr;
        Cached* Entry = nullptr;
        std::string_view Key;  // the key inside Cache
    };
    std::array<Recent, 64> RecentTexts{};
    static size_t RecentSlot(std::string_view sql) {
        return ((reinterpret_cast<uintptr_t>(sql.data()) >> 3) ^ sql.size()) & 63;
    }

    // schema knowledge per attached database ("" the main one), dropped on DDL
    // (hashed and looked up by view: every table a statement names is asked for)
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    template <class V>
    using ByName = std::unordered_map<std::string, V, NameHash, std::equal_to<>>;
    std::map<std::string, ByName<std::string>, std::less<>> Tables;  // upper name -> stored name
    std::map<std::string, ByName<SchemaInfo::ColumnDefs>, std::less<>> Cols;
    std::optional<std::map<std::string, std::string>> ConstraintsByCols;  // "TABLE|A,B" -> name

    ~Impl() override;

    // `schema` false: only the statements go (the schema is as it was).
    void DropCaches(bool schema = true);
    // The translation of `sql`, taken from a session on the same schema
    // when one made it already.
    Translation SharedTranslation(std::string_view sql);
    // Sessions with the same number see the same schema (copies of one
    // database, until either changes it), so they may share translations.
    uint64_t SchemaGen = 0;
    uint64_t CopyGen = 0, CopyGenOf = 0;  // the number this database's copies get, and for which SchemaGen
    // Global temporary tables whose rows go at commit (ON COMMIT DELETE ROWS).
    std::set<std::string> TempDeleteRows;
    void CreateTempTables();  // the session's copies of the stored definitions
    void ClearTempRows();
    void AlterColumns(const Translation& tr);  // ALTER TABLE ... MODIFY: the table rebuilt
    Nls CurrentNls() const;
    int64_t NextVal(std::string_view name);
    int64_t CurrValOf(const std::string& name);
    std::string ResolveSequence(const std::string& name);
    std::string SequenceCatalogue(std::string& name);
    void Exec(const std::string& sql);  // runs SQLite text, mapping errors
    void RethrowPending();             // a SQL function's error, when there is one

    // SchemaInfo
    std::optional<std::string> ResolveTable(std::string_view name, std::string_view db) override;
    SchemaInfo::ColumnDefs Columns(std::string_view storedName, std::string_view db) override;
    bool IsRoutine(const std::string& qualifiedName) override;
    ExprType RoutineType(const std::string& qualifiedName) override;
    std::optional<std::string> LinkDatabase(const std::string& link) override;
    std::optional<PipelinedSource> Pipelined(const std::string& qualifiedName) override;
    std::set<uint64_t> PipeModules;  // pipelined functions with a module on this connection
    // What the registry answered to each routine name translations looked
    // up ('-' unknown, else its kind and result type), and whether one was
    // a pipelined function.
    std::map<std::string, std::string> RoutineLookups;
    bool PipelinedLookedUp = false;
    const Routine* LookUpRoutine(const std::string& qualifiedName);
    void ReadCatalogue();  // what the engine keeps beside the tables: temporary tables, the user's number
    void AttachLink(const std::string& link, const std::string& path);
    std::string CurrentSchema() override { return Sess.User; }

    // ---- row triggers (Triggers.cpp) --------------------------------------------
    // A trigger of the catalogue, its body ready to run: :NEW.X and :OLD.X
    // are the binds NEW$X and OLD$X, the event predicates read ORAEMU$EVENT,
    // and a WHEN condition guards the body.
    struct TriggerInfo {
        std::string Name, Table;
        bool Before = false;
        std::string Events;
        std::vector<std::string> UpdateColumns;
        std::string Body;
        std::vector<std::string> NewRefs, OldRefs;  // the columns the body names
    };
    bool HasTriggers = false;
    std::optional<std::map<std::string, std::vector<TriggerInfo>>> TriggersByTable;  // read on first firing
    // The OLD and NEW values of the row being fired on, handed over in parts.
    std::vector<rtl::Variant> TriggerRows[2];
    // The UPDATE OF triggers whose columns the statement sets, per table and row.
    std::map<std::pair<std::string, int64_t>, std::set<std::string>> TriggerMarks;
    // How deep statements run inside statements (triggers, routines, blocks).
    int RunDepth = 0;
    // Rows a BEFORE trigger changed, which the engine wrote in place of the
    // statement's own (that the statement skips), per depth: their count and
    // the last one's rowid.
    std::vector<int64_t> Redone, RedoneRowid;
    int64_t RedoneAt(int depth) const { return size_t(depth) < Redone.size() ? Redone[size_t(depth)] : 0; }
    // While such a row is written: its table and depth, whose BEFORE triggers ran already.
    std::vector<std::pair<std::string, int>> RedoSkips;
    // The INSERT such a row is written by, per table: made once for the
    // table's columns as they are (other columns make it anew).
    struct RedoInsert {
        SchemaInfo::ColumnDefs Cols;
        size_t Count = 0;
        std::string Sql;
        std::vector<std::string> Names;
    };
    std::map<std::string, RedoInsert> RedoInserts;
    void CreateTrigger(const TriggerDef& def);
    void DropTrigger(const std::string& name);
    // The SQLite triggers that fire the catalogue's, made again for tables
    // whose columns changed; a dropped table's triggers go with it.
    void RefreshTriggers();
    // The SQLite triggers of the session's temporary tables, made with them.
    void CreateTempTableTriggers();
    // What the SQLite trigger of (table, 'B'|'A', 'I'|'U'|'D') runs: 1 when
    // the row was written here and the statement must skip it.
    int FireTriggers(const std::string& table, char timing, char event, int64_t rowid);
    const std::vector<TriggerInfo>& TriggersOf(const std::string& table);
    void RedoRow(const std::string& table, char event, int64_t rowid, const std::vector<rtl::Variant>& oldRow,
                 const std::vector<rtl::Variant>& newRow, std::set<std::string> marks);
};

// Registers the functions the SQLite triggers call.
void RegisterTriggerFunctions(Engine::Impl& impl);

// A SQLite value as a Variant, and a Variant as a function's result ('' and
// empty bytes are NULL).
rtl::Variant ToVariant(sqlite3_value* v);
void ResultVariant(sqlite3_context* c, const rtl::Variant& r);

// Registers the Oracle functions on the connection.
void RegisterFunctions(Engine::Impl& impl);
// Makes a pipelined function readable as the table-valued function `module`.
void RegisterPipeModule(Engine::Impl& impl, const Routine& routine, const std::string& module);

}  // namespace oraemu
