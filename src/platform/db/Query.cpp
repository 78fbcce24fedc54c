/*
 * Runs SQL on a database found by name, loads result rows and writes edited rows back. A TQuery
 * parses its text on demand into parameters and driver text, binds them by name and then either
 * loads rows or only counts those affected. Edited rows are written by a statement built in
 * ApplyRecordDefault or by the texts of a TUpdateSQL, and both demand exactly one affected row. A
 * stored procedure becomes a PL/SQL block that uses the same bind, run and write-back steps.
 */
#include "db/Query.h"
#include "rtl/Messages.h"

#include <cctype>

#include "db/DataSource.h"
#include "rtl/Strings.h"

namespace db {

namespace {

TDatabase& DatabaseOf(const std::string& databaseName, const std::string& owner) {
    TDatabase* d = TDatabase::Find(databaseName);
    if (!d) DatabaseError(rtl::msg::DatabaseNotFound(databaseName), owner);
    return *d;
}

// Prepares and binds every parameter by name.
std::unique_ptr<Statement> BoundStatement(Connection& conn, std::string_view sql, TParams& params, std::string_view owner) {
    auto st = conn.Prepare(sql);
    for (int i = 0; i < params.Count(); ++i) {
        TParam& p = params.Items(i);
        // A Null set with Clear counts as bound and passes; only an input that was never given a
        // value is refused. An output without a value is bound as Null.
        if (!p.IsOutput() && !p.Bound()) DatabaseError(rtl::msg::ParamWithoutValue(p.Name), owner);
        st->Bind(p.Name, p.Bound() ? p.Value() : rtl::Null, p.IsOutput());
    }
    return st;
}

// The output values of a statement that ran, written back.
void WriteOutputs(Statement& st, TParams& params) {
    for (int i = 0; i < params.Count(); ++i) {
        TParam& p = params.Items(i);
        if (p.IsOutput()) {
            rtl::Variant v = st.OutValue(p.Name);
            TFieldType keep = p.DataType;
            // An unassigned result is stored as Null, which leaves the parameter bound.
            p.SetValue(v.IsEmpty() ? rtl::Null : v);
            if (keep != ftUnknown) p.DataType = keep;
        }
    }
}

// Binds every parameter by name, runs, and writes output values back.
std::unique_ptr<Statement> Execute(Connection& conn, std::string_view sql, TParams& params, std::string_view owner) {
    auto st = BoundStatement(conn, sql, params, owner);
    st->Execute();
    WriteOutputs(*st, params);
    return st;
}

// The single table of "SELECT ... FROM table [alias] [WHERE|ORDER|GROUP ...]";
// "" for joins, sub-queries and lists of tables.
std::string SingleTable(std::string_view sql) {
    // "SELECT * FROM CLIENTES C WHERE ID = :ID" gives "CLIENTES". The words are compared in upper
    // case, so the table name comes back in upper case too.
    ParsedSQL p = ParseSQL(sql);  // literal/comment-aware scan is reused for the tokens
    std::string up = rtl::UpperCase(p.Text);
    // Blank out literals and comments so that words inside them do not count.
    std::string s = up;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\'') {
            // Finds the closing quote; a doubled quote is stepped over as a pair and does not end
            // the literal.
            size_t j = i + 1;
            while (j < s.size() && !(s[j] == '\'' && (j + 1 >= s.size() || s[j + 1] != '\''))) j += s[j] == '\'' ? 2 : 1;
            for (size_t k = i; k <= j && k < s.size(); ++k) s[k] = ' ';
            i = j;
        } else if (s.compare(i, 2, "/*") == 0) {
            size_t j = s.find("*/", i + 2);
            j = j == std::string::npos ? s.size() : j + 2;
            for (size_t k = i; k < j; ++k) s[k] = ' ';
            i = j;
        } else if (s.compare(i, 2, "--") == 0) {
            size_t j = s.find('\n', i);
            j = j == std::string::npos ? s.size() : j;
            for (size_t k = i; k < j; ++k) s[k] = ' ';
            i = j;
        }
    }
    std::vector<std::string> words;
    std::string w;
    int depth = 0;
    std::vector<int> depthOf;
    auto flush = [&] {
        if (!w.empty()) {
            words.push_back(w);
            depthOf.push_back(depth);
            w.clear();
        }
    };
    for (char c : s) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '$' || c == '#' || c == '"') {
            w.push_back(c);
        } else {
            flush();
            // The word before a bracket is flushed at the old depth, then the depth changes before
            // the bracket is stored: "(" carries the inner depth and ")" the outer one.
            if (c == '(') ++depth;
            if (c == ')') --depth;
            if (c == ',' || c == '(' || c == ')') {
                words.push_back(std::string(1, c));
                depthOf.push_back(depth);
            }
        }
    }
    flush();
    for (size_t i = 0; i < words.size(); ++i) {
        // Only a FROM outside brackets counts, so in "SELECT EXTRACT(YEAR FROM D) FROM T" the
        // first one is passed over.
        if (depthOf[i] != 0 || words[i] != "FROM") continue;
        if (i + 1 >= words.size() || words[i + 1] == "(") return {};
        std::string table = words[i + 1];
        size_t j = i + 2;
        // Any word not listed here is taken for an alias. In "FROM A LEFT JOIN B" that is LEFT,
        // and the JOIN after it still rules the text out.
        if (j < words.size() && words[j] != "WHERE" && words[j] != "ORDER" && words[j] != "GROUP" &&
            words[j] != "FOR" && words[j] != "," && words[j] != "JOIN")
            ++j;  // alias
        if (j < words.size() && (words[j] == "," || words[j] == "JOIN" || words[j] == "INNER" ||
                                 words[j] == "LEFT" || words[j] == "RIGHT" || words[j] == "FULL" ||
                                 words[j] == "CROSS" || words[j] == "NATURAL"))
            return {};
        // Set operators outside brackets combine several selects, so there is no single table to
        // write to.
        for (size_t k = j; k < words.size(); ++k)
            if (depthOf[k] == 0 && (words[k] == "UNION" || words[k] == "INTERSECT" || words[k] == "MINUS")) return {};
        return table;
    }
    return {};
}

}  // namespace

// ---- TQuery ------------------------------------------------------------------

TQuery::TQuery(rtl::TComponent* AOwner) : TDataSet(AOwner) {
    sql_.OnChange = [this] { SQLChanged(); };
}

// Passes the master dataset's events on to the detail query. The query owns the link, so the
// reference can't outlive it.
class TQuery::MasterLink : public TDataLink {
public:
    explicit MasterLink(TQuery& detail) : detail_(detail) {}

protected:
    void ActiveChanged() override { detail_.MasterChanged(); }
    // Scrolls land here too; a field's own change does not move the record.
    void DataSetChanged() override { detail_.MasterChanged(); }

private:
    TQuery& detail_;
};

TQuery::~TQuery() {
    // The link goes first so that no master event reaches a query that is being destroyed.
    master_.reset();
    try {
        // Close has to run here: in the base destructor this class's InternalClose would no longer
        // be reached. A destructor must not let an exception out, hence the empty catch.
        Close();
    } catch (...) {
    }
    // InternalClose clears openedOn_, so this acts only when closing failed before that point; the
    // database would otherwise keep a pointer to a dead query.
    if (openedOn_) openedOn_->UnregisterDataSet(this);
}

TDataSource* TQuery::DataSource() const { return master_ ? master_->DataSource() : nullptr; }

void TQuery::SetDataSource(TDataSource* ds) {
    if (!ds) {
        master_.reset();
        return;
    }
    if (!master_) master_ = std::make_unique<MasterLink>(*this);
    master_->SetDataSource(ds);
}

void TQuery::MasterChanged() {
    const TDataSet* m = master_ ? master_->DataSet() : nullptr;
    // A closed query stays closed when the master moves. The flag stops events raised during the
    // reopening from starting another one.
    if (!Active() || reopening_ || !m || !m->Active()) return;
    reopening_ = true;
    try {
        Close();
        Open();
    } catch (...) {
        // The flag is cleared on failure too, or later master moves would be ignored for good.
        reopening_ = false;
        throw;
    }
    reopening_ = false;
}

void TQuery::ParamsFromMaster() {
    TDataSet* m = master_ ? master_->DataSet() : nullptr;
    if (!m || !m->Active()) return;
    const bool onRecord = !m->IsEmpty();
    for (int i = 0; i < params_.Count(); ++i) {
        TParam& p = params_[i];
        if (p.IsOutput()) continue;
        // An empty master gives Null, not the value of the last record. Parameters that match no
        // master field keep what the caller set.
        if (TField* f = m->FindField(p.Name)) p.SetValue(onRecord ? f->Value() : rtl::Variant::Null());
    }
}

void TQuery::SetDatabaseName(std::string name) {
    if (Active()) DatabaseError(rtl::msg::DataSetOpen(), Name());
    databaseName_ = std::move(name);
}

TDatabase* TQuery::Database() const { return TDatabase::Find(databaseName_); }

// The open rows belong to the old text, so the query closes. Parsing waits for EnsureParsed, so
// adding lines one by one does not parse each time.
void TQuery::SQLChanged() {
    Close();
    dirty_ = true;
    prepared_ = false;
}

void TQuery::EnsureParsed() {
    // Set even when nothing is parsed again, since the component may have been renamed in the
    // meantime.
    params_.OwnerName = Name();
    if (!dirty_) return;
    std::string text = sql_.Text();
    // With ParamCheck off, colons are left alone and the existing parameters stay as they are.
    if (!ParamCheck) {
        parsedText_ = std::move(text);
        dirty_ = false;
        return;
    }
    ParsedSQL p = ParseSQL(text);
    TParams fresh;
    fresh.OwnerName = Name();
    for (auto& n : p.Names) fresh.CreateParam(ftUnknown, n, ptInput);
    // Values survive an edit of the text by name: going from ":A, :B" to ":B, :C" keeps B's value,
    // drops A and leaves C unbound.
    fresh.AssignValues(params_);
    params_ = fresh;
    parsedText_ = std::move(p.Text);
    dirty_ = false;
}

TParams& TQuery::Params() {
    EnsureParsed();
    return params_;
}

void TQuery::Prepare() {
    EnsureParsed();
    // Called only for its error when the database is unknown; no statement is prepared with the
    // driver at this point.
    DatabaseOf(databaseName_, Name());
    prepared_ = true;
}

void TQuery::InternalOpen() {
    EnsureParsed();
    // Must come after the parsing, which creates the parameters, and before the binding, which
    // reads them.
    ParamsFromMaster();
    if (rtl::Trim(parsedText_).empty()) DatabaseError(rtl::msg::NoSqlStatement(), Name());
    TDatabase& d = DatabaseOf(databaseName_, Name());
    auto st = BoundStatement(d.Conn(), parsedText_, params_, Name());
    LoadRows(*st, [&](Statement& ran) {
        // Outputs are stored before the result set is tested, so they are kept even when the open
        // then fails for lack of one.
        WriteOutputs(ran, params_);
        if (!ran.HasResultSet()) DatabaseError(rtl::msg::CursorFailed(), Name());
    });
    rowsAffected_ = -1;
    // Remembering the database lets InternalClose unregister from the same one without looking the
    // name up again.
    openedOn_ = &d;
    d.RegisterDataSet(this);
}

void TQuery::InternalClose() {
    if (openedOn_) openedOn_->UnregisterDataSet(this);
    openedOn_ = nullptr;
}

void TQuery::ExecSQL() {
    EnsureParsed();
    if (Active()) Close();
    if (rtl::Trim(parsedText_).empty()) DatabaseError(rtl::msg::NoSqlStatement(), Name());
    TDatabase& d = DatabaseOf(databaseName_, Name());
    auto st = Execute(d.Conn(), parsedText_, params_, Name());
    rowsAffected_ = st->RowsAffected();
}

void TQuery::Refresh() {
    // Without this test, refreshing a closed query would open it.
    CheckActive();
    CheckBrowseMode();
    Close();
    Open();
}

bool TQuery::CanModify() const { return CachedUpdates() || RequestLive || UpdateObject() != nullptr; }

Connection* TQuery::UpdateConnection() {
    TDatabase* d = Database();
    return d ? &d->Conn() : nullptr;
}

void TQuery::ApplyRecordDefault(TUpdateKind kind) {
    // A row can be written without an update object only if RequestLive is set and the select
    // names one plain table.
    std::string table = RequestLive ? SingleTable(sql_.Text()) : std::string();
    if (table.empty()) DatabaseError(rtl::msg::DataSetReadOnly(), Name());
    TDatabase& d = DatabaseOf(databaseName_, Name());
    std::vector<TField*> data;
    for (int i = 0; i < FieldCount(); ++i) {
        TField& f = Fields(i);
        // Field names go into the SQL unquoted, so only those IsPlainName accepts take part.
        if (f.FieldKind == fkData && IsPlainName(f.FieldName())) data.push_back(&f);
    }
    // Key: fields marked InKey, else the table's primary key, else every
    // column that can be compared.
    std::vector<TField*> keys;
    for (TField* f : data)
        if (f->InKey) keys.push_back(f);
    if (keys.empty())
        for (const auto& col : d.Conn().PrimaryKey(table))
            for (TField* f : data)
                if (rtl::SameText(f->FieldName(), col)) keys.push_back(f);
    if (keys.empty())
        for (TField* f : data)
            if (!f->IsBlob()) keys.push_back(f);

    TParams ps;
    ps.OwnerName = Name();
    // Each call also adds the old values to `ps`, so it may run only once per statement. Old
    // values are used so that the row is found even when a key column was edited.
    auto where = [&] {
        std::string w;
        for (size_t i = 0; i < keys.size(); ++i) {
            w += i ? " AND " : " WHERE ";
            rtl::Variant old = keys[i]->OldValue();
            if (old.IsNull()) {
                // In SQL "= NULL" matches no row. With ID 7 and an old NAME of Null the result is
                // " WHERE ID = :OLD_0 AND NAME IS NULL".
                w += keys[i]->FieldName() + " IS NULL";
            } else {
                std::string pn = "OLD_" + rtl::IntToStr(int64_t(i));
                w += keys[i]->FieldName() + " = :" + pn;
                ps.CreateParam(keys[i]->DataType(), pn).SetValue(old);
            }
        }
        return w;
    };
    std::string sql;
    if (kind == ukInsert) {
        std::string cols, vals;
        for (size_t i = 0; i < data.size(); ++i) {
            // Null columns are left out of the insert, which lets the table's own defaults apply.
            if (data[i]->IsNull()) continue;
            std::string pn = "NEW_" + rtl::IntToStr(int64_t(i));
            cols += (cols.empty() ? "" : ", ") + data[i]->FieldName();
            vals += (vals.empty() ? ":" : ", :") + pn;
            ps.CreateParam(data[i]->DataType(), pn).SetValue(data[i]->Value());
        }
        if (cols.empty()) DatabaseError(rtl::msg::UpdateFailed(), Name());
        sql = "INSERT INTO " + table + " (" + cols + ") VALUES (" + vals + ")";
    } else if (kind == ukModify) {
        std::string sets;
        for (size_t i = 0; i < data.size(); ++i) {
            // Only changed columns are set, so an update does not overwrite the others with the
            // values read earlier.
            if (data[i]->Value() == data[i]->OldValue()) continue;
            std::string pn = "NEW_" + rtl::IntToStr(int64_t(i));
            sets += (sets.empty() ? "" : ", ") + data[i]->FieldName() + " = :" + pn;
            ps.CreateParam(data[i]->DataType(), pn).SetValue(data[i]->Value());
        }
        if (sets.empty()) return;  // nothing changed
        sql = "UPDATE " + table + " SET " + sets + where();
    } else {
        sql = "DELETE FROM " + table + where();
    }
    auto st = Execute(d.Conn(), sql, ps, Name());
    // No row found by the old values means it was changed or deleted since it was read; an insert
    // has no such case. Any other count but one is a plain failure.
    if (st->RowsAffected() == 0 && kind != ukInsert) DatabaseError(rtl::msg::RecordChangedByAnotherUser(), Name());
    if (st->RowsAffected() != 1) DatabaseError(rtl::msg::UpdateFailed(), Name());
}

// ---- TUpdateSQL --------------------------------------------------------------

TUpdateSQL::TUpdateSQL(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {
    for (auto& q : queries_) q = nullptr;
    for (size_t k = 0; k < 3; ++k)
        sql_[k].OnChange = [this, k] {
            // Keeps a query that already exists in step with its text; one not yet created takes
            // the text in Query.
            if (queries_[k]) queries_[k]->SQL().Assign(sql_[k]);
        };
}

TUpdateSQL::~TUpdateSQL() {
    // The dataset must not keep a pointer to this object after it is gone.
    if (dataSet_ && dataSet_->UpdateObject() == this) dataSet_->SetUpdateObject(nullptr);
}

void TUpdateSQL::SetDataSet(TDataSet* ds) {
    if (dataSet_ == ds) return;
    TDataSet* old = dataSet_;
    dataSet_ = ds;
    // The old dataset is detached only if it still points here; it may have been given another
    // update object by then.
    if (old && old->UpdateObject() == this) old->SetUpdateObject(nullptr);
}

TQuery& TUpdateSQL::Query(TUpdateKind kind) {
    auto& q = queries_[kind];
    // Each kind's query is made on first use and carries this component's name, so its errors name
    // the update object.
    if (!q) {
        q = std::make_unique<TQuery>();
        q->SetName(Name());
        q->SQL().Assign(sql_[kind]);
    }
    if (auto* owner = dynamic_cast<TQuery*>(dataSet_)) {
        // Compared on each call, so a change of database on the dataset is followed later on.
        if (!rtl::SameText(q->DatabaseName(), owner->DatabaseName())) q->SetDatabaseName(owner->DatabaseName());
    }
    return *q;
}

void TUpdateSQL::SetParams(TUpdateKind kind) {
    if (!dataSet_) DatabaseError(rtl::msg::UpdateWithoutDataSet(), Name());
    TParams& ps = Query(kind).Params();
    for (int i = 0; i < ps.Count(); ++i) {
        TParam& p = ps.Items(i);
        // "OLD_ID" takes the old value of ID and "ID" the current one. A name of just "OLD_" has
        // nothing after the prefix and is looked up whole.
        bool old = p.Name.size() > 4 && rtl::SameText(p.Name.substr(0, 4), "OLD_");
        TField* f = dataSet_->FindField(old ? std::string_view(p.Name).substr(4) : std::string_view(p.Name));
        if (!f && !old) continue;  // left to the caller (OnUpdateRecord)
        // An OLD_ parameter must have its field; this second lookup is there to raise the error
        // for a missing one.
        if (!f) f = &dataSet_->FieldByName(p.Name.substr(4));
        // Set before the value, so that a Null still carries the field's type.
        p.DataType = f->DataType();
        p.SetValue(old ? f->OldValue() : f->Value());
    }
}

void TUpdateSQL::ExecSQL(TUpdateKind kind) {
    // Separate from SetParams, so a caller can fill the parameters that match no field before the
    // statement runs.
    TQuery& q = Query(kind);
    if (rtl::Trim(q.SQL().Text()).empty()) DatabaseError(rtl::msg::NoSqlStatement(), Name());
    q.ExecSQL();
    if (q.RowsAffected() == 0 && kind != ukInsert) DatabaseError(rtl::msg::RecordChangedByAnotherUser(), Name());
    if (q.RowsAffected() != 1) DatabaseError(rtl::msg::UpdateFailed(), Name());
}

void TUpdateSQL::Apply(TUpdateKind kind) {
    SetParams(kind);
    ExecSQL(kind);
}

// ---- TStoredProc -------------------------------------------------------------

std::string TStoredProc::CallText() const {
    // Builds, for example, "BEGIN :R := F(:A, :B); END;". Arguments are passed by position, so the
    // order of the parameters must be that of the procedure.
    std::string args, result;
    for (int i = 0; i < params_.Count(); ++i) {
        const TParam& p = params_.Items(i);
        if (p.ParamType == ptResult) {
            // The function result goes in front of the call and not among the arguments.
            result = ":" + p.Name + " := ";
            continue;
        }
        args += (args.empty() ? ":" : ", :") + p.Name;
    }
    std::string call = StoredProcName;
    // Without arguments the brackets are left out altogether: "BEGIN P; END;".
    if (!args.empty()) call += "(" + args + ")";
    return "BEGIN " + result + call + "; END;";
}

void TStoredProc::ExecProc() {
    if (rtl::Trim(StoredProcName).empty()) DatabaseError(rtl::msg::NoStoredProcName(), Name());
    params_.OwnerName = Name();
    TDatabase& d = DatabaseOf(DatabaseName, Name());
    // Output and result values are written back into params_, where the caller reads them.
    Execute(d.Conn(), CallText(), params_, Name());
}

}  // namespace db
