#pragma once
// The database component: a named connection that datasets find by name.
// It either attaches a shared connection (the host's handle: attaching
// never connects, detaching or freeing never closes it) or opens one of its
// own from Params and then runs AfterConnect.
#include "rtl/Classes.h"
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/Connection.h"
#include "rtl/StringList.h"

namespace db {

class TDataSet;
class TDatabase;

using TDatabaseNotifyEvent = std::function<void(TDatabase&)>;
// Opens a connection from the database's parameter lines.
using ConnectionFactory = std::function<std::shared_ptr<Connection>(const rtl::TStringList& params)>;

class TDatabase : public rtl::TComponent {
    VCL_CLASS(TDatabase, rtl::TComponent)
public:
    explicit TDatabase(rtl::TComponent* AOwner = nullptr);
    explicit TDatabase(std::string databaseName);
    ~TDatabase();
    TDatabase(const TDatabase&) = delete;
    TDatabase& operator=(const TDatabase&) = delete;

    // The name datasets use ("Data_Base"), case-insensitive.
    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name);
    rtl::TStringList& Params() { return params_; }
    const rtl::TStringList& Params() const { return params_; }

    // The attached or own connection (nullptr when disconnected).
    const std::shared_ptr<Connection>& Handle() const { return conn_; }
    // Attaches a shared connection (nullptr detaches). AfterConnect does not
    // run: the session is the attacher's.
    void SetHandle(std::shared_ptr<Connection> handle);

    bool Connected() const { return conn_ != nullptr; }
    void SetConnected(bool v) { v ? Open() : Close(); }
    void Open();   // own connection from Params, then AfterConnect
    // Open, the session opened by the code of `principal`'s connection (the
    // host's, when the host handed it over) where that driver opens one.
    void OpenBeside(TDatabase& principal);
    void Close();  // closes the datasets; lets go of the connection
    // The connection, opening it first when needed.
    Connection& Conn();

    bool InTransaction() const;
    void StartTransaction();
    // Both end the transaction for the open datasets too: what they kept of
    // their committed cached updates is forgotten, respectively pending again.
    void Commit();
    void Rollback();
    // A mark inside the open transaction that RollbackTo undoes back to,
    // keeping the transaction and what came before it: a step inside a
    // caller's transaction undoes only itself. The open datasets are left as
    // they are. `name` is an identifier.
    void Savepoint(const std::string& name);
    void RollbackTo(const std::string& name);
    // Held (nested calls count) by a save that its rollback must undo whole:
    // meanwhile the open datasets keep what CommitUpdates clears inside the
    // transaction (TDataSet::RestoreCommittedUpdates). The last release
    // forgets whatever is still kept.
    void KeepCommittedUpdates() { ++keepCommitted_; }
    void ReleaseCommittedUpdates();
    bool KeepsCommittedUpdates() const { return keepCommitted_ > 0; }

    void CloseDataSets();
    int DataSetCount() const { return int(dataSets_.size()); }
    TDataSet* DataSets(int i) const { return dataSets_.at(size_t(i)); }

    bool LoginPrompt = false;
    std::string DriverName = "ORACLE";
    std::string SessionName = "Default";
    TDatabaseNotifyEvent BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;

    // Registry of databases by DatabaseName (nullptr when none).
    static TDatabase* Find(std::string_view databaseName);
    // Replaces how Open makes a connection. The default opens the embedded
    // engine: "SERVER NAME" is the database file (":memory:" when absent)
    // and "USER NAME" the session user; with a "PASSWORD" line (also an
    // empty one) the pair must match a user of the database, else ORA-01017.
    static void SetConnectionFactory(ConnectionFactory factory);

    // Called by datasets when they open and close.
    void RegisterDataSet(TDataSet* ds);
    void UnregisterDataSet(TDataSet* ds);

private:
    void OpenSession(Connection* beside);
    void RunSavepointStatement(const char* verb, const std::string& name);

    std::string name_, databaseName_;
    rtl::TStringList params_;
    std::shared_ptr<Connection> conn_;
    bool attached_ = false;
    std::vector<TDataSet*> dataSets_;
    int keepCommitted_ = 0;
};

// Runs `step` as one unit of work on `base`: in a transaction of its own,
// committed when the step ends, when none is open; inside the caller's open
// transaction behind the savepoint `mark` (an identifier), so that a failure
// undoes only the step and the caller's earlier work stays for the caller to
// commit. A failure undoes the step and is raised again.
void RunAsUnit(TDatabase& base, const std::string& mark, const std::function<void()>& step);

// A step whose statement commits its own work, unless a caller's open
// transaction is to decide on it (`forCaller`): then it runs committing
// nothing, as a unit of that transaction behind the savepoint `mark`.
// `step` is told whether it commits.
void RunCommittingUnlessForCaller(TDatabase& base, bool forCaller, const std::string& mark,
                                  const std::function<void(bool commit)>& step);

}  // namespace db
