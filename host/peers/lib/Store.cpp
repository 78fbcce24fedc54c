#include "Store.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

#include "rtl/CNumbers.h"

namespace peer {

namespace {

struct StmtDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Stmt = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

[[noreturn]] void Fail(sqlite3* db, std::string_view what) {
    throw std::runtime_error("store: " + std::string(what) + ": " + sqlite3_errmsg(db));
}

Stmt Prepare(sqlite3* db, std::string_view sql, const Value* first, const Value* last) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) Fail(db, sql);
    Stmt stmt(raw);
    int i = 1;
    for (const Value* p = first; p != last; ++p) {
        const Value& v = *p;
        int rc = SQLITE_OK;
        if (std::holds_alternative<std::nullptr_t>(v))
            rc = sqlite3_bind_null(raw, i);
        else if (auto* n = std::get_if<std::int64_t>(&v))
            rc = sqlite3_bind_int64(raw, i, *n);
        else if (auto* d = std::get_if<double>(&v))
            rc = sqlite3_bind_double(raw, i, *d);
        else {
            const auto& s = std::get<std::string>(v);
            rc = sqlite3_bind_text(raw, i, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) Fail(db, "bind");
        ++i;
    }
    return stmt;
}

const Value kNull = nullptr;

}  // namespace

const Value& Row::operator[](std::string_view name) const {
    for (size_t i = 0; i < Names.size(); ++i)
        if (Names[i] == name) return Values[i];
    return kNull;
}

std::string Row::Text(std::string_view name) const {
    const Value& v = (*this)[name];
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    if (auto* n = std::get_if<std::int64_t>(&v)) return std::to_string(*n);
    if (auto* d = std::get_if<double>(&v)) return rtl::CFixed(*d, 6);
    return {};
}

std::int64_t Row::Int(std::string_view name) const {
    const Value& v = (*this)[name];
    if (auto* n = std::get_if<std::int64_t>(&v)) return *n;
    if (auto* d = std::get_if<double>(&v)) return static_cast<std::int64_t>(*d);
    return 0;
}

double Row::Real(std::string_view name) const {
    const Value& v = (*this)[name];
    if (auto* d = std::get_if<double>(&v)) return *d;
    if (auto* n = std::get_if<std::int64_t>(&v)) return static_cast<double>(*n);
    return 0;
}

bool Row::IsNull(std::string_view name) const { return std::holds_alternative<std::nullptr_t>((*this)[name]); }

Store::Store(const std::string& path) {
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw std::runtime_error("store: cannot open " + path + ": " + msg);
    }
    sqlite3_busy_timeout(db_, 2000);
}

Store::~Store() { sqlite3_close(db_); }

void Store::Script(std::string_view sql) {
    std::string text(sql);
    char* err = nullptr;
    if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "error";
        sqlite3_free(err);
        throw std::runtime_error("store: " + msg);
    }
}

std::vector<Row> Store::Query(std::string_view sql, std::initializer_list<Value> params) {
    return Query(sql, std::vector<Value>(params));
}

std::vector<Row> Store::Query(std::string_view sql, const std::vector<Value>& params) {
    Stmt stmt = Prepare(db_, sql, params.data(), params.data() + params.size());
    std::vector<Row> rows;
    int cols = sqlite3_column_count(stmt.get());
    std::vector<std::string> names;
    for (int c = 0; c < cols; ++c) names.emplace_back(sqlite3_column_name(stmt.get(), c));
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        Row row;
        row.Names = names;
        for (int c = 0; c < cols; ++c) {
            switch (sqlite3_column_type(stmt.get(), c)) {
                case SQLITE_INTEGER: row.Values.emplace_back(std::int64_t{sqlite3_column_int64(stmt.get(), c)}); break;
                case SQLITE_FLOAT: row.Values.emplace_back(sqlite3_column_double(stmt.get(), c)); break;
                case SQLITE_NULL: row.Values.emplace_back(nullptr); break;
                default: {
                    auto* p = reinterpret_cast<const char*>(sqlite3_column_blob(stmt.get(), c));
                    row.Values.emplace_back(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(stmt.get(), c))));
                }
            }
        }
        rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) Fail(db_, sql);
    return rows;
}

int Store::Run(std::string_view sql, std::initializer_list<Value> params) {
    Stmt stmt = Prepare(db_, sql, params.begin(), params.end());
    int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) Fail(db_, sql);
    return sqlite3_changes(db_);
}

std::int64_t Store::LastId() const { return sqlite3_last_insert_rowid(db_); }

}  // namespace peer
