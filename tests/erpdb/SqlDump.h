#pragma once
// A database read straight through SQLite, as text, for tests that compare
// two databases.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "oraemu/Engine.h"

namespace erpdbtest {

// The rows of each query, as text ("|" between values), after the query.
inline std::string Dump(oraemu::Engine& e, const std::vector<std::string>& queries) {
    std::string out;
    auto rows = [](void* to, int n, char** values, char**) {
        auto& s = *static_cast<std::string*>(to);
        for (int i = 0; i < n; ++i) s += std::string(values[i] ? values[i] : "NULL") + (i + 1 < n ? "|" : "\n");
        return 0;
    };
    for (const std::string& sql : queries) {
        out += sql + "\n";
        char* err = nullptr;
        if (sqlite3_exec(e.Handle(), sql.c_str(), rows, &out, &err) != SQLITE_OK) ADD_FAILURE() << err;
        sqlite3_free(err);
    }
    return out;
}

}  // namespace erpdbtest
