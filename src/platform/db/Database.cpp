/*
 * Keeps one connection for the datasets registered on a database and ties their open state and
 * cached updates to it. The connection is either attached by SetHandle or made by OpenSession,
 * through the installed factory or else the embedded engine; Conn opens it on first need. Close
 * and the destructor close the registered datasets, while Commit and Rollback act on the
 * connection first and then tell those datasets. RunAsUnit builds on the transaction and savepoint
 * calls to undo a failed step. Constructed databases enter a process-wide registry that Find
 * searches.
 */
#include "db/Database.h"

#include <algorithm>

#include "db/DataSet.h"
#include "rtl/Messages.h"
#include "rtl/Strings.h"

namespace db {

namespace {

// A function-local static is built on first use, so a database constructed during static
// initialization already finds the list in place.
std::vector<TDatabase*>& Registry() {
    static std::vector<TDatabase*> r;
    return r;
}

ConnectionFactory& Factory() {
    static ConnectionFactory f;
    return f;
}

// `beside`, when given, opens the session with its own code.
std::shared_ptr<Connection> OpenEmbedded(const rtl::TStringList& params, Connection* beside) {
    std::string path = rtl::Trim(params.Values("SERVER NAME"));
    std::string user = rtl::Trim(params.Values("USER NAME"));
    // A connection given a password is a login the engine checks; without one
    // it is the trusted open of the process that owns the session.
    std::string password;
    const bool login = params.IndexOfName("PASSWORD") >= 0;
    if (login) {
        // Cut at the first '=', so "PASSWORD=a=b" yields "a=b". The password is not trimmed,
        // unlike the path and the user name, since blanks may belong to it.
        std::string line = params[params.IndexOfName("PASSWORD")];
        password = line.substr(line.find('=') + 1);
    }
    // A null result from NewSession is no failure here: the embedded engine's own session is
    // opened instead.
    if (beside)
        if (auto c = beside->NewSession(path, user, login ? &password : nullptr)) return c;
    return EngineConnection::Session(path, user, login ? &password : nullptr);
}

}  // namespace

TDatabase::TDatabase(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) { Registry().push_back(this); }

TDatabase::TDatabase(std::string databaseName) : TDatabase(static_cast<rtl::TComponent*>(nullptr)) { databaseName_ = std::move(databaseName); }

TDatabase::~TDatabase() {
    // An exception must not leave a destructor, so a dataset's failure to close is dropped here
    // and the registry entry is still removed.
    try {
        CloseDataSets();
    } catch (...) {
    }
    auto& r = Registry();
    r.erase(std::remove(r.begin(), r.end(), this), r.end());
}

void TDatabase::SetDatabaseName(std::string name) {
    if (Connected()) DatabaseError(rtl::msg::DatabaseOpen(), Name());
    databaseName_ = std::move(name);
}

TDatabase* TDatabase::Find(std::string_view databaseName) {
    // With duplicate names the database constructed first wins.
    for (TDatabase* d : Registry())
        if (rtl::SameText(d->databaseName_, databaseName)) return d;
    return nullptr;
}

void TDatabase::SetConnectionFactory(ConnectionFactory factory) { Factory() = std::move(factory); }

void TDatabase::SetHandle(std::shared_ptr<Connection> handle) {
    if (handle == conn_) return;
    // An own connection goes through Close, with its datasets and events; an attached one is
    // merely let go.
    if (conn_ && !attached_) Close();
    conn_ = std::move(handle);
    attached_ = conn_ != nullptr;
}

void TDatabase::Open() { OpenSession(nullptr); }

void TDatabase::OpenBeside(TDatabase& principal) {
    OpenSession(principal.Connected() ? principal.conn_.get() : nullptr);
}

void TDatabase::OpenSession(Connection* beside) {
    if (Connected()) return;
    if (BeforeConnect) BeforeConnect(*this);
    // An installed factory takes precedence, and `beside` then plays no part.
    conn_ = Factory() ? Factory()(params_) : OpenEmbedded(params_, beside);
    if (!conn_) DatabaseError(rtl::msg::CannotConnect(databaseName_), Name());
    attached_ = false;
    if (AfterConnect) {
        try {
            AfterConnect(*this);
        } catch (...) {
            // A failing AfterConnect leaves the database disconnected, so the next Open starts
            // from the beginning.
            conn_.reset();
            throw;
        }
    }
}

void TDatabase::Close() {
    if (!Connected()) return;
    if (BeforeDisconnect) BeforeDisconnect(*this);
    // The datasets close while the connection still exists; only then is it released.
    CloseDataSets();
    conn_.reset();
    attached_ = false;
    if (AfterDisconnect) AfterDisconnect(*this);
}

Connection& TDatabase::Conn() {
    if (!conn_) Open();
    return *conn_;
}

bool TDatabase::InTransaction() const { return conn_ && conn_->InTransaction(); }

void TDatabase::StartTransaction() { Conn().StartTransaction(); }

void TDatabase::Commit() {
    if (!conn_) DatabaseError(rtl::msg::DatabaseNotConnected(databaseName_), Name());
    conn_->Commit();
    // Reached only when the commit succeeded; if it throws, the datasets still hold what a
    // rollback has to restore.
    for (TDataSet* ds : dataSets_) ds->ForgetCommittedUpdates();
}

void TDatabase::Rollback() {
    if (!conn_) DatabaseError(rtl::msg::DatabaseNotConnected(databaseName_), Name());
    conn_->Rollback();
    for (TDataSet* ds : dataSets_) ds->RestoreCommittedUpdates();
}

void TDatabase::Savepoint(const std::string& name) { RunSavepointStatement("SAVEPOINT ", name); }

void TDatabase::RollbackTo(const std::string& name) { RunSavepointStatement("ROLLBACK TO SAVEPOINT ", name); }

void TDatabase::RunSavepointStatement(const char* verb, const std::string& name) {
    // the name goes into the statement's text: only a plain name may
    if (!IsPlainName(name)) DatabaseError(rtl::msg::InvalidSavepoint(name), Name());
    Conn().Prepare(verb + name)->Execute();
}

void TDatabase::ReleaseCommittedUpdates() {
    // With two holders the count goes 2, 1, 0 and the datasets forget at 0. A release without a
    // holder changes nothing.
    if (keepCommitted_ > 0 && --keepCommitted_ == 0)
        for (TDataSet* ds : dataSets_) ds->ForgetCommittedUpdates();
}

void TDatabase::CloseDataSets() {
    while (!dataSets_.empty()) {
        // The list is read afresh on each turn, because Close may unregister the dataset itself.
        TDataSet* ds = dataSets_.back();
        ds->Close();
        UnregisterDataSet(ds);  // in case Close did not
    }
}

void TDatabase::RegisterDataSet(TDataSet* ds) {
    if (std::find(dataSets_.begin(), dataSets_.end(), ds) == dataSets_.end()) dataSets_.push_back(ds);
}

void TDatabase::UnregisterDataSet(TDataSet* ds) {
    dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), ds), dataSets_.end());
}

void RunAsUnit(TDatabase& base, const std::string& mark, const std::function<void()>& step) {
    // Decided before anything starts: afterwards a transaction is open in both cases and could not
    // be told apart from the caller's.
    const bool own = !base.InTransaction();
    if (own) base.StartTransaction();
    try {
        // Inside the try, so that a rejected mark name also rolls back the transaction just
        // started.
        base.Savepoint(mark);
        step();
        if (own) base.Commit();
    } catch (...) {
        try {
            // The step may have ended an own transaction itself, hence the test before Rollback.
            if (!own)
                base.RollbackTo(mark);
            else if (base.InTransaction())
                base.Rollback();
        } catch (...) {
            // The step's own failure is the one to report.
        }
        throw;
    }
}

void RunCommittingUnlessForCaller(TDatabase& base, bool forCaller, const std::string& mark,
                                  const std::function<void(bool commit)>& step) {
    if (forCaller)
        RunAsUnit(base, mark, [&] { step(false); });
    else
        step(true);
}

}  // namespace db
