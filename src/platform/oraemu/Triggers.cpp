// Row triggers. CREATE TRIGGER keeps the trigger in the catalogue with its
// body made ready for the PL/SQL interpreter, and gives the table SQLite
// triggers (one per timing and event) that hand the row's OLD and NEW values
// to ora_trigger, which runs the table's triggers of that timing and event
// in name order, inside the statement. A BEFORE trigger that changes :NEW
// has the row written here as it left it, and the statement skips its own
// (RAISE(IGNORE)); an error stops the statement (RAISE(ABORT)), whose
// changes SQLite then undoes, and reaches the caller as the trigger raised it.
#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <sstream>

#include "oraemu/EngineImpl.h"
#include "oraemu/Plsql.h"
#include "oraemu/plsql/Ast.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace oraemu {

namespace {

constexpr const char* kPrefix = "ORAEMU$TRG$";
constexpr size_t kChunk = 100;  // values per call: SQLite takes at most 127 arguments

std::string Joined(const std::vector<std::string>& items) {
    std::string r;
    for (const auto& i : items) r += (r.empty() ? "" : ",") + i;
    return r;
}

std::vector<std::string> Split(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    std::string item;
    while (std::getline(ss, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

std::string SqlText(const std::string& s) { return QuoteText(s, '\''); }

[[noreturn]] void BadBind(const plsql::Token& tk, const std::string& what) {
    throw EOracleError(6550, "line " + std::to_string(tk.Line) + ", column " + std::to_string(tk.Column) +
                                 ":\nPLS-00049: bad bind variable '" + what + "'");
}

// The text with the row's references made binds: :NEW.X (and, in a WHEN
// condition, NEW.X) becomes :NEW$X, INSERTING and its kin a test of the
// event. Every column named must be the table's.
std::string Rewrite(const std::string& text, const TriggerDef& def, const SchemaInfo::ColumnDefs& cols,
                    bool when, std::vector<std::string>& newRefs, std::vector<std::string>& oldRefs) {
    const std::vector<plsql::Token> toks = plsql::Tokenize(text);
    auto known = [&](const std::string& c) {
        return std::any_of(cols->begin(), cols->end(), [&](const ColumnDef& d) { return d.Name == c; });
    };
    auto note = [](std::vector<std::string>& refs, const std::string& c) {
        if (std::find(refs.begin(), refs.end(), c) == refs.end()) refs.push_back(c);
    };
    std::string out;
    size_t last = 0;
    for (size_t i = 0; i < toks.size(); ++i) {
        const plsql::Token& tk = toks[i];
        const bool row = (tk.Kind == plsql::Tok::Bind || (when && tk.Kind == plsql::Tok::Ident && !tk.Quoted)) &&
                         (tk.Upper == def.NewAlias || tk.Upper == def.OldAlias) && i + 2 < toks.size() &&
                         toks[i + 1].IsSym(".") && toks[i + 2].Kind == plsql::Tok::Ident &&
                         (i == 0 || !toks[i - 1].IsSym("."));
        if (row) {
            const bool isNew = tk.Upper == def.NewAlias;
            const std::string& col = toks[i + 2].Upper;
            if (!known(col)) BadBind(tk, (isNew ? "NEW." : "OLD.") + col);
            note(isNew ? newRefs : oldRefs, col);
            out.append(text, last, tk.Begin - last);
            out += std::string(":") + (isNew ? "NEW$" : "OLD$") + col;
            last = toks[i + 2].End;
            i += 2;
            continue;
        }
        if (tk.Kind == plsql::Tok::Ident && !tk.Quoted && (i == 0 || !toks[i - 1].IsSym(".")) &&
            (tk.Upper == "INSERTING" || tk.Upper == "UPDATING" || tk.Upper == "DELETING")) {
            if (i + 1 < toks.size() && toks[i + 1].IsSym("("))
                throw EOracleError(3001, "unimplemented feature: " + tk.Upper + "(column) in a trigger");
            out.append(text, last, tk.Begin - last);
            out += std::string("(:ORAEMU$EVENT = '") + tk.Upper[0] + "')";
            last = tk.End;
        }
    }
    out.append(text, last, std::string::npos);
    return out;
}

// The SQLite triggers of one table, in the order they are made: one per
// timing and event its triggers have, then a marker per UPDATE OF trigger,
// which SQLite fires before them (the newest first) for the columns a
// statement sets.
std::vector<std::pair<std::string, std::string>> SqliteTriggers(
    const std::string& table, const std::vector<Engine::Impl::TriggerInfo>& list, const SchemaInfo::ColumnDefs& cols) {
    std::vector<std::pair<std::string, std::string>> out;
    // The values of the row handed to the engine: all of them, or only the
    // columns the bodies name (at their places in the row).
    auto values = [&](const char* row, int kind, const std::set<std::string>* only = nullptr) {
        std::string s;
        if (only) {
            for (size_t c = 0; c < cols->size(); ++c)
                if (only->count((*cols)[c].Name))
                    s += "SELECT ora_trigger_row(" + std::to_string(kind) + ", " + std::to_string(c) + ", " + row +
                         "." + QuoteIdent((*cols)[c].Name) + "); ";
            return s;
        }
        for (size_t b = 0; b < cols->size(); b += kChunk) {
            s += "SELECT ora_trigger_row(" + std::to_string(kind) + ", " + std::to_string(b);
            for (size_t c = b; c < std::min(cols->size(), b + kChunk); ++c)
                s += std::string(", ") + row + "." + QuoteIdent((*cols)[c].Name);
            s += "); ";
        }
        return s;
    };
    for (char timing : {'B', 'A'}) {
        for (char event : {'I', 'U', 'D'}) {
            if (std::none_of(list.begin(), list.end(), [&](const Engine::Impl::TriggerInfo& t) {
                    return t.Before == (timing == 'B') && t.Events.find(event) != std::string::npos;
                }))
                continue;
            const std::string name = kPrefix + table + "$" + timing + event;
            std::string sql = "CREATE TRIGGER " + QuoteIdent(name) + (timing == 'B' ? " BEFORE " : " AFTER ") +
                              (event == 'I' ? "INSERT" : event == 'U' ? "UPDATE" : "DELETE") + " ON " +
                              QuoteIdent(table) + " FOR EACH ROW BEGIN ";
            // A BEFORE trigger's NEW row may be written again whole, and its
            // OLD row tells which columns that write sets; an AFTER
            // trigger's bodies read no more than the columns they name.
            std::set<std::string> oldRefs, newRefs;
            for (const auto& t : list)
                if (t.Before == (timing == 'B') && t.Events.find(event) != std::string::npos) {
                    oldRefs.insert(t.OldRefs.begin(), t.OldRefs.end());
                    newRefs.insert(t.NewRefs.begin(), t.NewRefs.end());
                }
            const bool after = timing == 'A';
            if (event != 'I') sql += values("OLD", 0, after ? &oldRefs : nullptr);
            if (event != 'D') sql += values("NEW", 1, after ? &newRefs : nullptr);
            sql += "SELECT CASE ora_trigger(" + SqlText(table) + ", '" + timing + "', '" + event + "', " +
                   (event == 'I' ? "NEW" : "OLD") +
                   ".rowid) WHEN 1 THEN RAISE(IGNORE) WHEN 2 THEN RAISE(ABORT, 'oraemu trigger') END; END";
            out.push_back({name, sql});
        }
    }
    int marker = 0;
    for (const auto& t : list) {
        if (t.UpdateColumns.empty() || t.Events.find('U') == std::string::npos) continue;
        std::string of;
        for (const auto& c : t.UpdateColumns) of += (of.empty() ? "" : ", ") + QuoteIdent(c);
        const std::string name = kPrefix + table + "$M" + std::to_string(++marker);
        out.push_back({name, "CREATE TRIGGER " + QuoteIdent(name) + " BEFORE UPDATE OF " + of + " ON " +
                                 QuoteIdent(table) + " FOR EACH ROW BEGIN SELECT ora_trigger_mark(" + SqlText(table) +
                                 ", " + SqlText(t.Name) + ", OLD.rowid); END"});
    }
    return out;
}

bool IsDateDecl(const std::string& decl) { return decl == "DATE" || decl.rfind("TIMESTAMP", 0) == 0; }

// Equality that never converts (Null and Unassigned alike).
bool SameValue(const rtl::Variant& a, const rtl::Variant& b) {
    if (a.IsNullOrEmpty() || b.IsNullOrEmpty()) return a.IsNullOrEmpty() && b.IsNullOrEmpty();
    return a.Type() == b.Type() && a == b;
}

// ---- the functions the SQLite triggers call ---------------------------------------
Engine::Impl& ImplOfTrigger(sqlite3_context* c) { return *static_cast<Engine::Impl*>(sqlite3_user_data(c)); }

std::string ValueText(sqlite3_value* v) {
    const unsigned char* p = sqlite3_value_text(v);
    return p ? std::string(reinterpret_cast<const char*>(p), size_t(sqlite3_value_bytes(v))) : std::string();
}

void TriggerRowFn(sqlite3_context* c, int n, sqlite3_value** v) {
    Engine::Impl& m = ImplOfTrigger(c);
    std::vector<rtl::Variant>& row = m.TriggerRows[sqlite3_value_int(v[0]) ? 1 : 0];
    const size_t at = size_t(sqlite3_value_int64(v[1]));
    if (row.size() < at + size_t(n - 2)) row.resize(at + size_t(n - 2));
    for (int i = 2; i < n; ++i) row[at + size_t(i - 2)] = ToVariant(v[i]);
    sqlite3_result_null(c);
}

void TriggerMarkFn(sqlite3_context* c, int, sqlite3_value** v) {
    ImplOfTrigger(c).TriggerMarks[{ValueText(v[0]), sqlite3_value_int64(v[2])}].insert(ValueText(v[1]));
    sqlite3_result_null(c);
}

void TriggerFn(sqlite3_context* c, int, sqlite3_value** v) {
    Engine::Impl& m = ImplOfTrigger(c);
    try {
        const std::string timing = ValueText(v[1]), event = ValueText(v[2]);
        sqlite3_result_int(c, m.FireTriggers(ValueText(v[0]), timing[0], event[0], sqlite3_value_int64(v[3])));
    } catch (...) {
        m.Pending = std::current_exception();
        sqlite3_result_int(c, 2);
    }
}

}  // namespace

void RegisterTriggerFunctions(Engine::Impl& impl) {
    sqlite3_create_function_v2(impl.Db, "ora_trigger_row", -1, SQLITE_UTF8, &impl, TriggerRowFn, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(impl.Db, "ora_trigger_mark", 3, SQLITE_UTF8, &impl, TriggerMarkFn, nullptr, nullptr,
                               nullptr);
    sqlite3_create_function_v2(impl.Db, "ora_trigger", 4, SQLITE_UTF8, &impl, TriggerFn, nullptr, nullptr, nullptr);
}

// ---- the catalogue ---------------------------------------------------------------------
void Engine::Impl::CreateTrigger(const TriggerDef& def) {
    const auto cols = Columns(def.Table, "");
    TriggerInfo t;
    t.Name = def.Name;
    t.Table = def.Table;
    t.Before = def.Before;
    t.Events = def.Events;
    t.UpdateColumns = def.UpdateColumns;
    std::string body = Rewrite(def.Body, def, cols, false, t.NewRefs, t.OldRefs);
    if (!def.When.empty()) {
        // the guard on the body's first line, so that its lines keep their numbers
        const std::string cond = Rewrite(def.When, def, cols, true, t.NewRefs, t.OldRefs);
        body = "BEGIN IF (" + cond + ") THEN " + body + "\nEND IF; END;";
    }
    plsql::Parse(body);  // compiled now, as Oracle compiles a trigger when it is created
    t.Body = body;
    Stmt exists(Db, "SELECT 1 FROM \"ORAEMU$TRIGGERS\" WHERE NAME = ?1");
    exists.Bind(1, t.Name);
    if (exists.Step() && !def.OrReplace) throw EOracleError(955, "name is already used by an existing object");
    Stmt put(Db, "INSERT OR REPLACE INTO \"ORAEMU$TRIGGERS\" (NAME, TABLE_NAME, TIMING, EVENTS, UPDATE_COLUMNS, BODY, "
                 "NEW_REFS, OLD_REFS) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)");
    put.Bind(1, t.Name).Bind(2, t.Table).Bind(3, std::string(t.Before ? "BEFORE" : "AFTER")).Bind(4, t.Events);
    put.Bind(5, Joined(t.UpdateColumns)).Bind(6, t.Body).Bind(7, Joined(t.NewRefs)).Bind(8, Joined(t.OldRefs));
    put.Step();
    HasTriggers = true;
    RefreshTriggers();
}

void Engine::Impl::DropTrigger(const std::string& name) {
    Stmt del(Db, "DELETE FROM \"ORAEMU$TRIGGERS\" WHERE NAME = ?1");
    del.Bind(1, name);
    del.Step();
    if (sqlite3_changes(Db) == 0) throw EOracleError(4080, "trigger '" + name + "' does not exist");
    RefreshTriggers();
}

const std::vector<Engine::Impl::TriggerInfo>& Engine::Impl::TriggersOf(const std::string& table) {
    if (!TriggersByTable) {
        TriggersByTable.emplace();
        Stmt s(Db, "SELECT NAME, TABLE_NAME, TIMING, EVENTS, UPDATE_COLUMNS, BODY, NEW_REFS, OLD_REFS "
                   "FROM \"ORAEMU$TRIGGERS\" ORDER BY NAME");
        while (s.Step()) {
            TriggerInfo t;
            t.Name = s.Text(0);
            t.Table = s.Text(1);
            t.Before = s.Text(2) == "BEFORE";
            t.Events = s.Text(3);
            t.UpdateColumns = Split(s.Text(4));
            t.Body = s.Text(5);
            t.NewRefs = Split(s.Text(6));
            t.OldRefs = Split(s.Text(7));
            (*TriggersByTable)[t.Table].push_back(std::move(t));
        }
    }
    static const std::vector<TriggerInfo> none;
    auto it = TriggersByTable->find(table);
    return it == TriggersByTable->end() ? none : it->second;
}

void Engine::Impl::RefreshTriggers() {
    TriggersByTable.reset();
    // a dropped table's triggers go with it
    // (a temporary table's definition stays while its session copies come and go)
    Exec("DELETE FROM \"ORAEMU$TRIGGERS\" WHERE TABLE_NAME NOT IN (SELECT name FROM sqlite_master WHERE type = 'table' "
         "UNION SELECT NAME FROM \"ORAEMU$TEMP_TABLES\")");
    std::map<std::string, std::string> have;  // SQLite trigger -> its text
    {
        // a temporary table's triggers live in the session's temporary schema
        Stmt s(Db, "SELECT name, sql FROM sqlite_master WHERE type = 'trigger' AND substr(name, 1, 11) = 'ORAEMU$TRG$' "
                   "UNION ALL SELECT name, sql FROM sqlite_temp_master WHERE type = 'trigger' "
                   "AND substr(name, 1, 11) = 'ORAEMU$TRG$'");
        while (s.Step()) have[s.Text(0)] = s.Text(1);
    }
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> wanted;
    {
        std::map<std::string, std::vector<TriggerInfo>> all = [&] {
            TriggersOf("");
            return *TriggersByTable;
        }();
        for (const auto& [table, list] : all) wanted[table] = SqliteTriggers(table, list, Columns(table, ""));
    }
    // A table whose triggers differ in any way gets all of them anew, so
    // that the markers stay newer than the triggers they serve.
    std::set<std::string> redo;
    for (const auto& [name, sql] : have) {
        std::string table = name.substr(std::strlen(kPrefix));
        table.resize(table.rfind('$'));
        redo.insert(table);
    }
    for (const auto& [table, list] : wanted) {
        size_t same = 0;
        for (const auto& [name, sql] : list)
            if (auto it = have.find(name); it != have.end() && it->second == sql) ++same;
        size_t existing = 0;
        for (const auto& [name, sql] : have)
            if (name.compare(0, std::strlen(kPrefix) + table.size() + 1, kPrefix + table + "$") == 0) ++existing;
        if (same == list.size() && existing == list.size()) redo.erase(table);
        else redo.insert(table);
    }
    for (const std::string& table : redo) {
        for (const auto& [name, sql] : have)
            if (name.compare(0, std::strlen(kPrefix) + table.size() + 1, kPrefix + table + "$") == 0)
                Exec("DROP TRIGGER IF EXISTS " + QuoteIdent(name));
        if (auto it = wanted.find(table); it != wanted.end())
            for (const auto& [name, sql] : it->second) Exec(sql);
    }
    HasTriggers = !wanted.empty();
}

void Engine::Impl::CreateTempTableTriggers() {
    std::set<std::string> temporarias;
    {
        Stmt t(Db, "SELECT NAME FROM \"ORAEMU$TEMP_TABLES\"");
        while (t.Step()) temporarias.insert(t.Text(0));
    }
    if (temporarias.empty()) return;
    TriggersOf("");
    const std::map<std::string, std::vector<TriggerInfo>> all = *TriggersByTable;
    for (const auto& [table, list] : all)
        if (temporarias.count(table))
            for (const auto& [name, sql] : SqliteTriggers(table, list, Columns(table, ""))) Exec(sql);
}

// ---- firing ----------------------------------------------------------------------------
int Engine::Impl::FireTriggers(const std::string& table, char timing, char event, int64_t rowid) {
    std::vector<rtl::Variant> oldRow = std::move(TriggerRows[0]), newRow = std::move(TriggerRows[1]);
    TriggerRows[0].clear();
    TriggerRows[1].clear();
    std::set<std::string> marks;
    if (event == 'U') {
        auto it = TriggerMarks.find({table, rowid});
        if (it != TriggerMarks.end()) {
            marks = it->second;
            if (timing == 'A') TriggerMarks.erase(it);
        }
    }
    // the row the engine writes for a BEFORE trigger has been through them
    if (timing == 'B')
        for (const auto& [t, d] : RedoSkips)
            if (t == table && d == RunDepth) return 0;
    const auto cols = Columns(table, "");
    auto index = [&](const std::string& c) {
        for (size_t i = 0; i < cols->size(); ++i)
            if ((*cols)[i].Name == c) return i;
        return cols->size();
    };
    auto typed = [&](const std::vector<rtl::Variant>& row, size_t i) -> rtl::Variant {
        if (i >= row.size()) return rtl::Null;
        const rtl::Variant& v = row[i];
        if (v.IsNumeric() && IsDateDecl((*cols)[i].DeclType)) return rtl::Variant(rtl::TDateTime(v.AsFloat()));
        return v;
    };
    bool changed = false;
    // copied: a body's DDL may read the catalogue again
    const std::vector<TriggerInfo> list = TriggersOf(table);
    for (const TriggerInfo& t : list) {
        if (t.Before != (timing == 'B') || t.Events.find(event) == std::string::npos) continue;
        if (event == 'U' && !t.UpdateColumns.empty() && !marks.count(t.Name)) continue;
        Params p;
        p.push_back({"ORAEMU$EVENT", rtl::Variant(std::string(1, event))});
        for (const auto& c : t.NewRefs) p.push_back({"NEW$" + c, event == 'D' ? rtl::Null : typed(newRow, index(c))});
        for (const auto& c : t.OldRefs) p.push_back({"OLD$" + c, event == 'I' ? rtl::Null : typed(oldRow, index(c))});
        const Params given = p;
        plsql::RunTriggerBody(*Self, t.Body, p, t.Name);
        for (size_t k = 1; k <= t.NewRefs.size(); ++k) {
            if (SameValue(p[k].Value, given[k].Value)) continue;
            if (timing == 'A' || event == 'D')
                throw EOracleError(4084, "cannot change NEW values for this trigger type");
            const size_t i = index(t.NewRefs[k - 1]);
            if (i < newRow.size()) newRow[i] = p[k].Value;
            changed = true;
        }
    }
    if (!changed) return 0;
    RedoRow(table, event, rowid, oldRow, newRow, std::move(marks));
    return 1;
}

void Engine::Impl::RedoRow(const std::string& table, char event, int64_t rowid, const std::vector<rtl::Variant>& oldRow,
                           const std::vector<rtl::Variant>& newRow, std::set<std::string> marks) {
    const auto cols = Columns(table, "");
    Params p;
    std::string sql;
    if (event == 'I') {
        const size_t n = std::min(cols->size(), newRow.size());
        RedoInsert& redo = RedoInserts[table];
        if (redo.Cols != cols || redo.Count != n) {
            std::string names, values;
            redo.Names.clear();
            for (size_t i = 0; i < n; ++i) {
                names += (names.empty() ? "" : ", ") + QuoteIdent((*cols)[i].Name);
                values += (values.empty() ? ":ORAEMU$V" : ", :ORAEMU$V") + std::to_string(i);
                redo.Names.push_back("ORAEMU$V" + std::to_string(i));
            }
            redo.Sql = "INSERT INTO " + table + " (" + names + ") VALUES (" + values + ")";
            redo.Cols = cols;
            redo.Count = n;
        }
        p.reserve(n);
        for (size_t i = 0; i < n; ++i) p.push_back({redo.Names[i], newRow[i]});
        sql = redo.Sql;  // a copy: the write may fire triggers that fill this cache again
    } else {
        std::string sets;
        for (size_t i = 0; i < cols->size() && i < newRow.size(); ++i) {
            if (i < oldRow.size() && SameValue(newRow[i], oldRow[i])) continue;
            sets += (sets.empty() ? "" : ", ") + QuoteIdent((*cols)[i].Name) + " = :ORAEMU$V" + std::to_string(i);
            p.push_back({"ORAEMU$V" + std::to_string(i), newRow[i]});
        }
        if (sets.empty()) sets = QuoteIdent(cols->front().Name) + " = " + QuoteIdent(cols->front().Name);
        sql = "UPDATE " + table + " SET " + sets + " WHERE ROWID = :ORAEMU$ROWID";
        p.push_back({"ORAEMU$ROWID", rtl::Variant(static_cast<long long>(rowid))});
        // the write's AFTER UPDATE OF triggers answer to the statement's columns too
        if (!marks.empty()) TriggerMarks[{table, rowid}].insert(marks.begin(), marks.end());
    }
    RedoSkips.push_back({table, RunDepth + 1});
    try {
        Self->Execute(sql, p);
    } catch (...) {
        RedoSkips.pop_back();
        throw;
    }
    RedoSkips.pop_back();
    if (Redone.size() <= size_t(RunDepth)) {
        Redone.resize(size_t(RunDepth) + 1);
        RedoneRowid.resize(size_t(RunDepth) + 1);
    }
    ++Redone[size_t(RunDepth)];
    RedoneRowid[size_t(RunDepth)] = event == 'I' ? sqlite3_last_insert_rowid(Db) : rowid;
}

}  // namespace oraemu
