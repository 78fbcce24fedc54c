#pragma once
// The driver interface between the datasets and a database engine, and the
// driver over the embedded Oracle engine. A Connection is the "host handle":
// it is shared (std::shared_ptr) between the host and any number of
// TDatabase objects; attaching or detaching a TDatabase never opens or
// closes it, and the connection closes when its last owner lets it go.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/Common.h"
#include "rtl/Variant.h"

namespace oraemu {
class Engine;
struct RawValue;
}

namespace db {

class RowStore;

struct ColumnDesc {
    std::string Name;
    TFieldType DataType = ftUnknown;  // ftUnknown: the dataset infers it from the values
    int Size = 0;
    int Precision = 0;
    int Scale = 0;
};

// Where a query's rows go as they are read (Statement::Open).
class RowTarget {
public:
    virtual ~RowTarget() = default;
    // Before the first row, with the columns as known then (a column typed
    // by its values is ftUnknown until Columns() after Open): for each column
    // its place in a row, -1 for a column not kept.
    virtual std::vector<int> Begin(const std::vector<ColumnDesc>& columns) = 0;
    // Where the next row's values go: one value per place, every place to
    // be written (it holds what the row before left there).
    virtual rtl::Variant* NewRow() = 0;
    // A target that keeps its rows in a store may have them added there
    // as the engine holds them, one value per place, instead of through
    // NewRow's Variants (nullptr: NewRow only).
    virtual RowStore* RawStore() { return nullptr; }
};

// Writes a fetched row into a target's places: column c into
// out[slots[c]], Unassigned for a column the row lacks.
void WriteRow(rtl::Variant* out, const std::vector<int>& slots, std::vector<rtl::Variant>& row);

// One prepared statement: bind by name, execute, then fetch the rows.
class Statement {
public:
    virtual ~Statement() = default;
    // Names are matched case-insensitively, without the colon.
    virtual void Bind(const std::string& name, const rtl::Variant& value, bool output = false) = 0;
    virtual void Execute() = 0;
    virtual bool HasResultSet() const = 0;
    virtual const std::vector<ColumnDesc>& Columns() const = 0;
    virtual size_t RowCountHint() const { return 0; }
    // Moves the next row into `row`; false after the last one.
    virtual bool Fetch(std::vector<rtl::Variant>& row) = 0;
    virtual int64_t RowsAffected() const = 0;
    // Value of an output bind after Execute (Unassigned when unknown).
    virtual rtl::Variant OutValue(const std::string& name) const = 0;
    // Execute, with a query's rows written into `target` as they come
    // (Fetch then has none); the default fetches them one by one.
    virtual void Open(RowTarget& target);
};

class Connection {
public:
    virtual ~Connection() = default;
    virtual std::unique_ptr<Statement> Prepare(std::string_view sql) = 0;
    virtual void StartTransaction() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual bool InTransaction() const = 0;
    // Message of the last failed call ("" after a success).
    virtual std::string LastError() const = 0;
    // Primary-key columns of a table, upper-cased; empty when unknown.
    virtual std::vector<std::string> PrimaryKey(std::string_view table) { return {}; }
    virtual const char* DriverName() const = 0;
    // What a further connection names as "SERVER NAME" to reach the same
    // database ("" when the driver cannot tell).
    virtual std::string ServerName() const { return {}; }
    // A further session on `path`, opened by the code that opened this one:
    // a host that carries its own engine (with the database's stored
    // routines) opens the second sessions of a module it loads, too. A null
    // password is the trusted open; nullptr when the driver opens none.
    virtual std::shared_ptr<Connection> NewSession(const std::string& /*path*/, const std::string& /*user*/,
                                                   const std::string* /*password*/) {
        return nullptr;
    }
};

// The embedded-engine driver. Engine errors (oraemu::EOracleError) pass
// through unchanged so that their ORA- text reaches the error translation.
class EngineConnection : public Connection {
public:
    explicit EngineConnection(std::unique_ptr<oraemu::Engine> engine);  // owns the engine
    explicit EngineConnection(oraemu::Engine& engine);                  // borrows it
    ~EngineConnection() override;

    // Opens an engine on `path` (a file or ":memory:") for `user`.
    static std::shared_ptr<EngineConnection> Open(const std::string& path, const std::string& user);
    // A login with a password, checked by the engine (ORA-01017 when wrong).
    static std::shared_ptr<EngineConnection> Logon(const std::string& path, const std::string& user,
                                                   const std::string& password);

    oraemu::Engine& Engine() { return *engine_; }

    std::unique_ptr<Statement> Prepare(std::string_view sql) override;
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override;
    std::string LastError() const override { return lastError_; }
    std::vector<std::string> PrimaryKey(std::string_view table) override;
    const char* DriverName() const override { return "ORAEMU"; }
    std::string ServerName() const override;
    std::shared_ptr<Connection> NewSession(const std::string& path, const std::string& user,
                                           const std::string* password) override;
    // Open or Logon, as NewSession opens them.
    static std::shared_ptr<EngineConnection> Session(const std::string& path, const std::string& user,
                                                     const std::string* password);

    void SetLastError(std::string e) { lastError_ = std::move(e); }

private:
    template <class F>
    void Guard(F&& f);
    std::unique_ptr<oraemu::Engine> owned_;
    oraemu::Engine* engine_;
    std::string lastError_;
};

}  // namespace db
