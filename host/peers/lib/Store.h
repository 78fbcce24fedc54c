#pragma once
// A peer's own state: one small SQLite database (a file, or ":memory:"), so
// that a later call sees what an earlier one created. The service serialises
// its handlers, so the store takes no lock of its own.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

namespace peer {

using Value = std::variant<std::nullptr_t, std::int64_t, double, std::string>;

struct Row {
    std::vector<std::string> Names;
    std::vector<Value> Values;
    const Value& operator[](std::string_view name) const;
    std::string Text(std::string_view name) const;  // "" for NULL
    std::int64_t Int(std::string_view name) const;  // 0 for NULL
    double Real(std::string_view name) const;
    bool IsNull(std::string_view name) const;
};

class Store {
public:
    explicit Store(const std::string& path);
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void Script(std::string_view sql);  // several statements, no parameters
    // One statement with ?-parameters; returns its rows.
    std::vector<Row> Query(std::string_view sql, std::initializer_list<Value> params = {});
    // The same with parameters a caller collected (a filter of several terms).
    std::vector<Row> Query(std::string_view sql, const std::vector<Value>& params);
    // One statement with ?-parameters; returns the rows it changed.
    int Run(std::string_view sql, std::initializer_list<Value> params = {});
    std::int64_t LastId() const;

private:
    sqlite3* db_ = nullptr;
};

}  // namespace peer
