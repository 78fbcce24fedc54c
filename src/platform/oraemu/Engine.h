#pragma once
// The embedded Oracle engine: SQLite underneath, Oracle semantics on top.
// One Engine is one database connection with one session.
#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/Variant.h"

struct sqlite3;
struct sqlite3_stmt;

namespace oraemu {

// An Oracle error: Message() is the text Oracle prints ("ORA-00001: unique
// constraint (KORVA.PK_X) violated"), Code() the number (1, 1400, 20001...).
class EOracleError : public rtl::Exception {
public:
    EOracleError(int code, std::string text);  // message becomes "ORA-%05d: text"
    int Code() const noexcept { return code_; }
    const char* ClassName() const noexcept override { return "EOracleError"; }

private:
    int code_;
};

enum class ColType { Unknown, Integer, Float, String, DateTime, Blob, Clob };

struct ColumnInfo {
    std::string Name;  // as Oracle reports it: unquoted names upper-cased
    ColType Type = ColType::Unknown;
    int Size = 0;       // VARCHAR2(n)/CHAR(n)
    int Precision = 0;  // NUMBER(p,s)
    int Scale = 0;
};

// A bind parameter, named without the colon (matched case-insensitively).
// Output parameters are written back by blocks and RETURNING ... INTO.
struct Param {
    std::string Name;
    rtl::Variant Value;
    bool Output = false;
};
using Params = std::vector<Param>;

// The columns of a result. A statement run again returns the same columns,
// so results share one list with the statement; a change copies it first.
class ColumnList {
public:
    ColumnList() = default;
    ColumnList(std::vector<ColumnInfo> v) : p_(std::make_shared<std::vector<ColumnInfo>>(std::move(v))) {}
    ColumnList(std::initializer_list<ColumnInfo> v) : ColumnList(std::vector<ColumnInfo>(v)) {}

    const std::vector<ColumnInfo>& Items() const { return p_ ? *p_ : None(); }
    operator const std::vector<ColumnInfo>&() const { return Items(); }
    size_t size() const { return p_ ? p_->size() : 0; }
    bool empty() const { return size() == 0; }
    const ColumnInfo& operator[](size_t i) const { return (*p_)[i]; }
    std::vector<ColumnInfo>::const_iterator begin() const { return Items().begin(); }
    std::vector<ColumnInfo>::const_iterator end() const { return Items().end(); }

    // The column to change, in a list of this result's own.
    ColumnInfo& Edit(size_t i) { return Own()[i]; }
    void push_back(ColumnInfo c) { Own().push_back(std::move(c)); }
    void clear() { p_.reset(); }

private:
    friend struct ResultRows;
    static const std::vector<ColumnInfo>& None();
    std::vector<ColumnInfo>& Own();
    std::shared_ptr<std::vector<ColumnInfo>> p_;
};

struct ExecResult {
    ColumnList Columns;                             // empty for statements without rows
    std::vector<std::vector<rtl::Variant>> Rows;    // dates as VarType::DateTime
    int64_t RowsAffected = 0;
    bool HasResultSet = false;

    ExecResult() = default;
    ExecResult(const ExecResult&) = default;
    ExecResult(ExecResult&&) noexcept = default;
    ExecResult& operator=(const ExecResult&) = default;
    ExecResult& operator=(ExecResult&&) noexcept = default;
    // The buffers of a result of a few rows are kept for the next result of
    // this thread, so that a statement run again and again asks for no memory.
    ~ExecResult();

private:
    friend struct ResultRows;
    // The rows as the engine read them (where they begin and end), when none
    // holds a value too long to keep: handed on without a look at each value
    // while they are still those.
    const void* readAs_ = nullptr;
    const void* readEnd_ = nullptr;
};

struct ColPlan;

// A column's value as a row holds it, without making a Variant of it: its
// type, its number (an Integer's value, the bits of a Double's or a
// DateTime's) or the bytes of a String or Bytes, which stay valid only
// until the row is left.
struct RawValue {
    rtl::VarType Type = rtl::VarType::Null;
    uint64_t Word = 0;
    std::string_view Bytes;
};

// The row a query stands on, read straight from the engine's cursor: valid
// only inside RowSink::Row.
class RowReader {
public:
    int Count() const { return count_; }
    // Writes the value of every column c with slots[c] >= 0 into
    // out[slots[c]], typed as Execute types it (dates as DateTime).
    void ReadInto(rtl::Variant* out, const int* slots) const;
    // The same values, typed the same, unmade: for a reader that copies
    // them at once (a dataset's store) and would only take a Variant apart.
    void ReadRawInto(RawValue* out, const int* slots) const;
    // In line where oraemu/RowRead.h is included, for a sink that reads
    // every row in one call (RowSink::Rows) and copies the values at once:
    // steps to the next row, false after the last (a failing step throws
    // as Execute does);
    bool Next() const;
    // column c's value as ReadRawInto reads it;
    RawValue Raw(int c) const;
    // whether column c's type is declared rather than told by its values.
    bool Typed(int c) const;

private:
    friend class Engine;
    friend class Cells;  // a store's own read of the cells (oraemu/RowRead.h)
    struct Run;  // the statement being run, whose faults Next reports
    [[noreturn]] void Fail(int rc) const;
    void Note(int column, rtl::VarType type) const;
    RowReader(sqlite3_stmt* st, const ColPlan* plans, int count, uint8_t* seen, const Run* run)
        : st_(st), plans_(plans), count_(count), seen_(seen), run_(run) {}
    sqlite3_stmt* st_;
    const ColPlan* plans_;
    int count_;
    uint8_t* seen_;  // the kinds of value met in columns without a declared type
    const Run* run_;
};

// Takes a query's rows as they are read, instead of ExecResult::Rows.
class RowSink {
public:
    virtual ~RowSink() = default;
    // Before the first row; a column typed by its values is Unknown here and
    // has its type in the ExecResult.
    virtual void Begin(const std::vector<ColumnInfo>& columns) = 0;
    virtual void Row(const RowReader& row) = 0;
    // Every row, stepped by the reader: a sink that reads them in line
    // takes them all in one call instead of one a row.
    virtual void Rows(const RowReader& rows);
};

// Session state the stored-routine stand-ins read and write.
struct Session {
    std::string User;     // upper-cased connection user name
    int64_t UserId = 0;   // the user's number (UID); 0 for a user never created
    int64_t Empresa = 1;  // current company (PKG_KORVA.SET_EMPRESA)
    bool ReplicationMode = false;
    std::map<std::string, rtl::Variant> Vars;  // free store for routine stand-ins
    // What the stand-ins of stored packages keep between calls, as a PL/SQL
    // package keeps its variables for the session (a rollback leaves it).
    std::map<std::string, std::any> Packages;
};

// How far one PL/SQL block may run: a block past its steps (statements and
// turns of loops) or its wall time stops with ORA-00040, so that a loop
// without an exit cannot hold the caller for good. Zero means no limit.
struct BlockBudget {
    uint64_t Steps = 0;
    std::chrono::milliseconds Time{60000};
};

class Engine {
public:
    // path is a file name or ":memory:"; user becomes the session's USER.
    // This is the trusted open of the process that owns the session (the
    // host's hand-over): no password is asked.
    static std::unique_ptr<Engine> Open(const std::string& path, const std::string& user);
    // A login: the pair must match a user created with CREATE USER ...
    // IDENTIFIED BY; anything else is ORA-01017, which tells nothing of
    // whether the user exists.
    static std::unique_ptr<Engine> Logon(const std::string& path, const std::string& user,
                                         const std::string& password);
    // A new connection at `path` (a file or ":memory:") holding a copy of
    // `source`'s database (SQLite's backup; a database already at `path` is
    // replaced), in the state the statements that
    // built `source` would have left it in: the engine's catalogue is read
    // from the copy and the session's state is `source`'s, with `user` as
    // USER. `source` must not be in a transaction.
    static std::unique_ptr<Engine> OpenCopy(Engine& source, const std::string& path, const std::string& user);
    // The same on this open connection: its database is replaced by a copy
    // of `source`'s and its session takes `source`'s state, keeping its own
    // USER. Statements it kept prepared are dropped; neither connection may
    // be in a transaction.
    void CopyFrom(Engine& source);
    // Whether every routine the translations on this connection looked up is
    // found alike in the registry now (same kind and result type) and none
    // was a pipelined function (whose table is the connection's own): then
    // statements run again would translate alike, and a copy (OpenCopy)
    // behaves as a database built anew.
    bool RoutineLookupsCurrent() const;
    // The path another connection of this process opens to reach the same
    // database: the file, or the shared name of an in-memory database.
    const std::string& ServerName() const;
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Runs one Oracle statement: a query, DML, DDL or an anonymous PL/SQL
    // block (BEGIN/DECLARE ...). Parameters are bound by name; output
    // parameters are written back into `params`.
    ExecResult Execute(std::string_view sql, Params& params);
    ExecResult Execute(std::string_view sql);
    // The same; a query hands its rows to `sink` and leaves Rows empty.
    ExecResult Execute(std::string_view sql, Params& params, RowSink& sink);

    // Runs a script of ';'-separated statements and '/'-terminated blocks.
    void ExecuteScript(std::string_view script);

    // Explicit transactions (outside one, every statement commits by itself).
    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;
    // Whether the transaction holds locks that LOCK TABLE or SELECT ... FOR
    // UPDATE took: it stays open until COMMIT or ROLLBACK, as on Oracle.
    bool HoldsLocks() const;
    // How long a statement waits for another session's write lock before it
    // fails with ORA-00054 (10 s unless set).
    void SetLockWait(std::chrono::milliseconds wait);

    Session& GetSession();

    // The budget of every block this connection runs from now on.
    void SetBlockBudget(const BlockBudget& budget);
    const BlockBudget& GetBlockBudget() const;

    // Attaches a further database that `table@LINK` references name; a link
    // that is not attached is looked up in the setting FAT_DBLINK_<LINK> (the
    // database file) when a statement first names it, and is ORA-02019 when
    // that is not set either.
    void AttachLink(const std::string& link, const std::string& path);
    void AttachMaster(const std::string& path);  // AttachLink("MASTER", path)

    // Translation only, for tests and diagnostics.
    std::string Translate(std::string_view oracleSql);
    // The statements this connection keeps prepared (the texts it was given),
    // for diagnostics such as reading their plans.
    std::vector<std::string> PreparedStatements() const;

    sqlite3* Handle() const;

    struct Impl;

private:
    explicit Engine(std::unique_ptr<Impl> impl);
    ExecResult Run(std::string_view sql, Params& params, RowSink* sink);
    std::unique_ptr<Impl> impl_;
};

// Creates the tables, views and sequences of every *.sql file of a folder
// (Oracle DDL), in name order.
void LoadSchemaFolder(Engine& engine, const std::string& folder);

// ---- stored routines -------------------------------------------------------
// C++ stand-ins of the ERP's stored packages and functions, registered by
// qualified name ("KORVA.PKG_KORVA.SET_EMPRESA"), case-insensitive.
struct RoutineArg {
    std::string Name;    // set for named (=>) arguments
    rtl::Variant Value;  // IN value; the routine writes OUT values here
    bool IsOut = false;
};
using RoutineArgs = std::vector<RoutineArg>;
// A function returns its value; a procedure returns Unassigned.
using RoutineFn = std::function<rtl::Variant(Engine&, RoutineArgs&)>;

enum class RoutineKind { Function, Procedure, Pipelined };
// What a function returns, so that SQL types its column: a date comes back
// as a date, not as its day number.
enum class RoutineType { Any, Number, String, Date };

void RegisterRoutine(std::string_view qualifiedName, RoutineKind kind, RoutineFn fn,
                     RoutineType returns = RoutineType::Any);
// Pipelined functions: read in FROM as TABLE(PKG.F(args)), they return rows
// with named columns of Oracle types ("NUMBER(15,4)", "VARCHAR2(60)", "DATE").
struct PipeColumn {
    std::string Name;
    std::string Type;
};
using PipeRows = std::vector<std::vector<rtl::Variant>>;
using PipelinedFn = std::function<PipeRows(Engine&, RoutineArgs&)>;
void RegisterPipelined(std::string_view qualifiedName, std::vector<PipeColumn> columns, size_t argCount,
                       PipelinedFn fn);

struct Routine {
    std::string Name;
    RoutineKind Kind;
    RoutineFn Fn;
    RoutineType Returns = RoutineType::Any;
    // Pipelined functions
    std::vector<PipeColumn> Columns;
    size_t ArgCount = 0;
    PipelinedFn Rows;
    uint64_t Id = 0;  // a new one for every registration
};
const Routine* FindRoutine(std::string_view qualifiedName);  // nullptr when unknown
// The registry's change counter: it moves with every routine registered, so
// translations that named routines are redone, and a caller can tell whether
// the routines are the ones of an earlier moment.
uint64_t RoutineRegistryVersion();

}  // namespace oraemu
