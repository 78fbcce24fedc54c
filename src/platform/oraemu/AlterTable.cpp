// ALTER TABLE ... MODIFY and the ADD of a mandatory column: SQLite cannot
// change a column in place, so the table is rebuilt with the new column
// definitions, after the checks Oracle makes on the rows it holds.
#include <cctype>
#include <cstring>

#include "oraemu/EngineImpl.h"

namespace oraemu {

namespace {

// Calls f(i, depth) for each character of s[from, to) outside quotes, the
// depth of parentheses before it; stops when f returns false.
template <class F>
void Scan(const std::string& s, size_t from, size_t to, F f) {
    int depth = 0;
    char quote = 0;
    for (size_t i = from; i < to; ++i) {
        char c = s[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (!f(i, depth)) return;
        if (c == '(') ++depth;
        if (c == ')') --depth;
    }
}

// The top-level, comma-separated parts of the text between the outermost
// parentheses of a CREATE TABLE, and what stands after them.
struct TableText {
    std::string Tail;
    std::vector<std::string> Parts;
};

TableText SplitCreate(const std::string& sql) {
    TableText t;
    size_t open = sql.find('(');
    size_t close = sql.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open)
        throw EOracleError(3001, "unimplemented feature: ALTER TABLE of a table this engine did not create");
    t.Tail = sql.substr(close + 1);
    size_t start = open + 1;
    Scan(sql, open + 1, close, [&](size_t i, int depth) {
        if (sql[i] == ',' && depth == 0) {
            t.Parts.push_back(sql.substr(start, i - start));
            start = i + 1;
        }
        return true;
    });
    t.Parts.push_back(sql.substr(start, close - start));
    for (auto& p : t.Parts) {
        size_t b = p.find_first_not_of(' ');
        p = b == std::string::npos ? "" : p.substr(b);
    }
    return t;
}

// Removes " DEFAULT (...)" (balanced) from a column definition.
std::string WithoutDefault(const std::string& def) {
    size_t at = def.find(" DEFAULT (");
    if (at == std::string::npos) return def;
    size_t end = def.size();
    Scan(def, at + std::strlen(" DEFAULT "), def.size(), [&](size_t i, int depth) {
        if (def[i] == ')' && depth == 1) {
            end = i + 1;
            return false;
        }
        return true;
    });
    return def.substr(0, at) + def.substr(end);
}

std::string Family(const std::string& decl) {
    std::string d = decl.substr(0, decl.find('('));
    if (d == "NUMBER" || d == "FLOAT") return "NUMBER";
    if (d == "VARCHAR2" || d == "CHAR") return "CHAR";
    return d;
}

void Args(const std::string& decl, int& a, int& b) {
    a = b = 0;
    size_t l = decl.find('(');
    if (l != std::string::npos) sscanf(decl.c_str() + l + 1, "%d,%d", &a, &b);
}

}  // namespace

void Engine::Impl::AlterColumns(const Translation& tr) {
    const std::string& table = tr.Object;
    std::string sql;
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(Db, "SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?1", -1, &s, nullptr);
        sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(s) == SQLITE_ROW) sql = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    if (sql.empty()) throw EOracleError(942, "table or view does not exist");
    auto scalar = [&](const std::string& q) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(Db, q.c_str(), -1, &s, nullptr) != SQLITE_OK) {
            sqlite3_finalize(s);
            throw EOracleError(3001, "unimplemented feature: " + std::string(sqlite3_errmsg(Db)));
        }
        int64_t v = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : 0;
        sqlite3_finalize(s);
        return v;
    };
    std::string quoted = QuoteIdent(table);
    std::string owner = table.substr(0, table.find('.'));
    TableText t = SplitCreate(sql);
    bool empty = scalar("SELECT COUNT(*) FROM " + quoted) == 0;
    for (const auto& ch : tr.Changes) {
        std::string col = QuoteIdent(ch.Column);
        if (ch.Add) {
            if (!empty) throw EOracleError(1758, "table must be empty to add mandatory (NOT NULL) column");
            std::string def = col + " " + ch.Decl;
            if (!ch.Default.empty()) def += " DEFAULT (" + ch.Default + ")";
            if (ch.Nullable > 0) def += " NOT NULL";
            // new columns go after the other columns, before the table's constraints
            size_t at = 0;
            while (at < t.Parts.size() && t.Parts[at].rfind("\"", 0) == 0) ++at;
            t.Parts.insert(t.Parts.begin() + long(at), def);
            continue;
        }
        std::string* part = nullptr;
        for (auto& p : t.Parts)
            if (p.rfind(col + " ", 0) == 0) part = &p;
        if (!part) throw EOracleError(904, col + ": invalid identifier");
        std::string rest = part->substr(col.size() + 1);
        size_t typeEnd = rest.find(' ');
        std::string decl = rest.substr(0, typeEnd);
        std::string after = typeEnd == std::string::npos ? "" : rest.substr(typeEnd);
        if (!ch.Decl.empty() && ch.Decl != decl) {
            bool hasValues = scalar("SELECT COUNT(*) FROM " + quoted + " WHERE " + col + " IS NOT NULL") > 0;
            if (hasValues) {
                if (Family(ch.Decl) != Family(decl))
                    throw EOracleError(1439, "column to be modified must be empty to change datatype");
                int oa, ob, na, nb;
                Args(decl, oa, ob);
                Args(ch.Decl, na, nb);
                if (Family(decl) == "NUMBER" && (oa == 0 ? na != 0 : (na != 0 && (na - nb < oa - ob || nb < ob))))
                    throw EOracleError(1440, "column to be modified must be empty to decrease precision or scale");
                if (Family(decl) == "CHAR" && na < oa &&
                    scalar("SELECT COUNT(*) FROM " + quoted + " WHERE length(" + col + ") > " + std::to_string(na)) > 0)
                    throw EOracleError(1441, "cannot decrease column length because some value is too big");
            }
            decl = ch.Decl;
        }
        if (ch.SetDefault) {
            after = WithoutDefault(after);
            if (!ch.Default.empty()) after = " DEFAULT (" + ch.Default + ")" + after;
        }
        bool notNull = after.find(" NOT NULL") != std::string::npos;
        if (ch.Nullable > 0) {
            if (notNull) throw EOracleError(1442, "column to be modified to NOT NULL is already NOT NULL");
            if (scalar("SELECT COUNT(*) FROM " + quoted + " WHERE " + col + " IS NULL") > 0)
                throw EOracleError(2296, "cannot enable (" + owner + ".) - null values found");
            after += " NOT NULL";
        } else if (ch.Nullable < 0) {
            if (!notNull) throw EOracleError(1451, "column to be modified to NULL cannot be modified to NULL");
            after.erase(after.find(" NOT NULL"), std::strlen(" NOT NULL"));
        }
        *part = col + " " + decl + after;
    }

    // the rebuild: a new table with the rows, under the old name, with the indexes again
    std::vector<std::string> indexes;
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(Db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ?1 AND sql IS NOT NULL",
                           -1, &s, nullptr);
        sqlite3_bind_text(s, 1, table.c_str(), -1, SQLITE_TRANSIENT);
        while (sqlite3_step(s) == SQLITE_ROW) indexes.push_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)));
        sqlite3_finalize(s);
    }
    std::string columns;
    {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(Db, ("PRAGMA table_info(" + quoted + ")").c_str(), -1, &s, nullptr);
        while (sqlite3_step(s) == SQLITE_ROW)
            columns += (columns.empty() ? "" : ", ") + QuoteIdent(reinterpret_cast<const char*>(sqlite3_column_text(s, 1)));
        sqlite3_finalize(s);
    }
    std::string parts;
    for (const auto& p : t.Parts) parts += (parts.empty() ? "" : ", ") + p;
    const char* temp = "\"ORAEMU$REBUILD\"";
    Exec("SAVEPOINT ORAEMU_ALTER");
    try {
        Exec("CREATE TABLE " + std::string(temp) + " (" + parts + ")" + t.Tail);
        Exec("INSERT INTO " + std::string(temp) + " (" + columns + ") SELECT " + columns + " FROM " + quoted);
        Exec("DROP TABLE " + quoted);
        // legacy renaming: the views that name the table are left as they are
        Exec("PRAGMA legacy_alter_table = ON");
        Exec("ALTER TABLE " + std::string(temp) + " RENAME TO " + quoted);
        Exec("PRAGMA legacy_alter_table = OFF");
        for (const auto& ix : indexes) Exec(ix);
        Exec("RELEASE ORAEMU_ALTER");
    } catch (...) {
        try {
            Exec("PRAGMA legacy_alter_table = OFF");
            Exec("ROLLBACK TO ORAEMU_ALTER");
            Exec("RELEASE ORAEMU_ALTER");
        } catch (...) {  // the original error matters more
        }
        throw;
    }
}

}  // namespace oraemu
