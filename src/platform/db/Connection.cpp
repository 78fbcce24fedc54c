/*
 * Runs SQL on the embedded engine and hands the rows over by one of two routes. Execute keeps the
 * whole result in the statement, and Fetch moves its rows out one by one; Open gives the engine a
 * sink that writes into the target's store or through its NewRow. Both routes pass through Run,
 * which drops the previous result and records the outcome as the connection's last error. A
 * statement holds a plain reference to its connection, so the connection has to outlive it.
 * Transaction calls do the same error bookkeeping in Guard.
 */
#include "db/Connection.h"

#include <algorithm>

#include "db/RowStore.h"
#include "oraemu/Engine.h"
#include "oraemu/RowRead.h"
#include "rtl/Strings.h"

namespace db {

namespace {

TFieldType MapType(oraemu::ColType t) {
    switch (t) {
        case oraemu::ColType::Integer: return ftInteger;
        case oraemu::ColType::Float: return ftFloat;
        case oraemu::ColType::String: return ftString;
        case oraemu::ColType::DateTime: return ftDateTime;
        case oraemu::ColType::Blob: return ftBlob;
        case oraemu::ColType::Clob: return ftMemo;
        case oraemu::ColType::Unknown: break;
    }
    return ftUnknown;
}

ColumnDesc Describe(const oraemu::ColumnInfo& c) { return ColumnDesc{c.Name, MapType(c.Type), c.Size, c.Precision, c.Scale}; }

class EngineStatement : public Statement {
public:
    EngineStatement(EngineConnection& conn, std::string sql) : conn_(conn), sql_(std::move(sql)) {}

    void Bind(const std::string& name, const rtl::Variant& value, bool output) override {
        // Binding a name again replaces its value: "id" and then "ID" leave one parameter, under
        // the first spelling.
        for (auto& p : params_)
            if (rtl::SameText(p.Name, name)) {
                p.Value = value;
                p.Output = output;
                return;
            }
        params_.push_back(oraemu::Param{name, value, output});
    }

    void Execute() override {
        Run([&] { return conn_.Engine().Execute(sql_, params_); });
    }

    void Open(RowTarget& target) override {
        // the engine's rows go straight into the target's storage
        struct Sink : oraemu::RowSink {
            RowTarget& T;
            // For each result column its place in the row, -1 for one not kept.
            std::vector<int> Slots;
            RowStore* Store = nullptr;          // where the rows go as the engine holds them, if anywhere
            std::vector<oraemu::RawValue> Raw;  // the row's values on their way there
            explicit Sink(RowTarget& t) : T(t) {}
            void Begin(const std::vector<oraemu::ColumnInfo>& columns) override {
                std::vector<ColumnDesc> desc;
                desc.reserve(columns.size());
                for (const auto& c : columns) desc.push_back(Describe(c));
                Slots = T.Begin(desc);
                Store = T.RawStore();
                if (!Store) return;
                // Raw needs a value for each place up to the highest one used: slots {0, -1, 2}
                // give three. With no column kept it stays empty, and Row then writes through
                // NewRow.
                int places = 0;
                for (int at : Slots) places = std::max(places, at + 1);
                Raw.assign(size_t(places), oraemu::RawValue());
                // each column kept at its own place: read in line into the store
                Direct = Slots.size() == columns.size() && Store->KeepsInPlace(Slots);
            }
            void Row(const oraemu::RowReader& row) override {
                if (Raw.empty()) return row.ReadInto(T.NewRow(), Slots.data());
                row.ReadRawInto(Raw.data(), Slots.data());
                Store->AddRaw(Raw.data());
            }
            void Rows(const oraemu::RowReader& rows) override {
                // Direct adding needs each column at its own place in the store; otherwise the
                // batch is left to the base class.
                if (Raw.empty() || !Direct) return RowSink::Rows(rows);
                // a column typed by its values that no field reads is still
                // read, for the type the result gives it
                std::vector<int> typing;
                for (int c = 0; c < rows.Count(); ++c)
                    if (Slots[size_t(c)] < 0 && !rows.Typed(c)) typing.push_back(c);
                const oraemu::Cells cells(rows);
                // the store and whether any column is read for its type in
                // locals: read through the sink and the list, GCC loaded
                // them again every row
                RowStore& store = *Store;
                const bool typed = !typing.empty();
                while (cells.Next()) {
                    store.AddCells(cells);
                    if (typed) [[unlikely]]
                        for (int c : typing) (void)rows.Raw(c);
                }
            }
            bool Direct = false;
        } sink(target);
        Run([&] { return conn_.Engine().Execute(sql_, params_, sink); });
    }

    bool HasResultSet() const override { return result_.HasResultSet; }
    const std::vector<ColumnDesc>& Columns() const override { return columns_; }
    size_t RowCountHint() const override { return result_.Rows.size(); }

    bool Fetch(std::vector<rtl::Variant>& row) override {
        if (next_ >= result_.Rows.size()) return false;
        // The row is moved out, so a result can be read through once; running the statement again
        // is the way back to its start.
        row = std::move(result_.Rows[next_++]);
        return true;
    }

    int64_t RowsAffected() const override { return result_.RowsAffected; }

    rtl::Variant OutValue(const std::string& name) const override {
        // The Output flag is not looked at, so an input bind answers with its value too.
        for (const auto& p : params_)
            if (rtl::SameText(p.Name, name)) return p.Value;
        return {};
    }

private:
    template <class F>
    void Run(F&& run) {
        // Cleared before the run, so a failed one does not leave the rows or columns of the run
        // before.
        result_ = oraemu::ExecResult{};
        next_ = 0;
        columns_.clear();
        try {
            result_ = run();
            conn_.SetLastError({});
        } catch (const rtl::Exception& e) {
            conn_.SetLastError(e.Message());
            throw;
        }
        columns_.reserve(result_.Columns.size());
        for (const auto& c : result_.Columns) columns_.push_back(Describe(c));
    }

    EngineConnection& conn_;
    std::string sql_;
    oraemu::Params params_;
    oraemu::ExecResult result_;
    std::vector<ColumnDesc> columns_;
    size_t next_ = 0;
};

}  // namespace

// The route for a driver that does not stream. One row vector serves the whole loop: WriteRow
// moves its values into the target before the next Fetch refills it.
void Statement::Open(RowTarget& target) {
    Execute();
    if (!HasResultSet()) return;
    std::vector<int> slots = target.Begin(Columns());
    std::vector<rtl::Variant> row;
    while (Fetch(row)) WriteRow(target.NewRow(), slots, row);
}

void WriteRow(rtl::Variant* out, const std::vector<int>& slots, std::vector<rtl::Variant>& row) {
    // A short row still fills its places: slots {0, 1, 2} with two values set place 2 to
    // Unassigned, which wipes what the row before left there.
    for (size_t c = 0; c < slots.size(); ++c)
        if (slots[c] >= 0) out[slots[c]] = c < row.size() ? std::move(row[c]) : rtl::Variant();
}

// Members are initialised in declaration order, so owned_ has to stay declared before engine_,
// which reads the pointer from it.
EngineConnection::EngineConnection(std::unique_ptr<oraemu::Engine> engine)
    : owned_(std::move(engine)), engine_(owned_.get()) {}

// owned_ stays empty here, so the caller has to keep the engine alive as long as the connection.
EngineConnection::EngineConnection(oraemu::Engine& engine) : engine_(&engine) {}

// Defined here, where Engine is a complete type, because the unique_ptr has to delete one.
EngineConnection::~EngineConnection() = default;

std::shared_ptr<EngineConnection> EngineConnection::Open(const std::string& path, const std::string& user) {
    return std::make_shared<EngineConnection>(oraemu::Engine::Open(path, user));
}

std::shared_ptr<EngineConnection> EngineConnection::Logon(const std::string& path, const std::string& user,
                                                         const std::string& password) {
    return std::make_shared<EngineConnection>(oraemu::Engine::Logon(path, user, password));
}

std::string EngineConnection::ServerName() const { return engine_->ServerName(); }

std::shared_ptr<EngineConnection> EngineConnection::Session(const std::string& path, const std::string& user,
                                                            const std::string* password) {
    // The pointer decides, not the text: an empty password is still a login, while a null one
    // opens without. An empty path means the in-memory database only on the second way.
    if (password) return Logon(path, user, *password);
    return Open(path.empty() ? ":memory:" : path, user);
}

std::shared_ptr<Connection> EngineConnection::NewSession(const std::string& path, const std::string& user,
                                                         const std::string* password) {
    return Session(path, user, password);
}

std::unique_ptr<Statement> EngineConnection::Prepare(std::string_view sql) {
    return std::make_unique<EngineStatement>(*this, std::string(sql));
}

template <class F>
void EngineConnection::Guard(F&& f) {
    try {
        f();
        // Reached only when the call did not throw, so a success wipes the message of an earlier
        // failure.
        lastError_.clear();
    } catch (const rtl::Exception& e) {
        lastError_ = e.Message();
        throw;
    }
}

void EngineConnection::StartTransaction() {
    Guard([&] { engine_->StartTransaction(); });
}
void EngineConnection::Commit() {
    Guard([&] { engine_->Commit(); });
}
void EngineConnection::Rollback() {
    Guard([&] { engine_->Rollback(); });
}
bool EngineConnection::InTransaction() const { return engine_->InTransaction(); }

std::vector<std::string> EngineConnection::PrimaryKey(std::string_view table) {
    // Read from the Oracle dictionary; an engine without it gives no key and
    // the caller falls back to matching every column.
    std::string owner, name(table);
    // "hr.emp" gives owner HR and table EMP; without a dot the owner stays empty and is not part
    // of the query.
    if (auto dot = name.find('.'); dot != std::string::npos) {
        owner = rtl::UpperCase(name.substr(0, dot));
        name = name.substr(dot + 1);
    }
    name = rtl::UpperCase(name);
    std::vector<std::string> cols;
    try {
        oraemu::Params ps{{"T", rtl::Variant(name), false}};
        std::string sql =
            "SELECT CC.COLUMN_NAME FROM ALL_CONSTRAINTS C, ALL_CONS_COLUMNS CC "
            "WHERE C.CONSTRAINT_TYPE = 'P' AND C.TABLE_NAME = :T "
            "AND CC.OWNER = C.OWNER AND CC.CONSTRAINT_NAME = C.CONSTRAINT_NAME";
        if (!owner.empty()) {
            sql += " AND C.OWNER = :O";
            ps.push_back({"O", rtl::Variant(owner), false});
        }
        // Keeps the columns of a composite key in the order the key declares them.
        sql += " ORDER BY CC.POSITION";
        // The engine is called directly, not through a statement, so a failure here leaves
        // lastError_ as it was.
        auto r = engine_->Execute(sql, ps);
        for (const auto& row : r.Rows)
            if (!row.empty()) cols.push_back(rtl::UpperCase(rtl::VarToStr(row[0])));
    } catch (const rtl::Exception&) {
        cols.clear();
    }
    return cols;
}

}  // namespace db
