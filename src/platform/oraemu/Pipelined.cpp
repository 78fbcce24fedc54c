// Pipelined functions as SQLite table-valued functions: one eponymous
// virtual table per registered function, its columns those the registration
// names, its arguments hidden columns that the call's arguments constrain.
#include <memory>
#include <string>

#include "oraemu/EngineImpl.h"

namespace oraemu {

namespace {

struct PipeModule {
    Engine::Impl* Impl;
    std::string Name;  // the routine's qualified name
    size_t Columns;    // visible columns; the arguments follow
    size_t Args;
};

struct PipeTable {
    sqlite3_vtab Base;
    PipeModule* Module;
};

struct PipeCursor {
    sqlite3_vtab_cursor Base;
    PipeRows Rows;
    RoutineArgs Args;
    size_t Row = 0;
};

int Connect(sqlite3* db, void* aux, int, const char* const*, sqlite3_vtab** out, char**) {
    auto* m = static_cast<PipeModule*>(aux);
    const Routine* r = FindRoutine(m->Name);
    if (!r || r->Kind != RoutineKind::Pipelined) return SQLITE_ERROR;
    std::string ddl = "CREATE TABLE x(";
    for (size_t i = 0; i < r->Columns.size(); ++i)
        ddl += (i ? ", " : "") + QuoteIdent(r->Columns[i].Name) + " " + r->Columns[i].Type;
    for (size_t i = 0; i < m->Args; ++i)
        ddl += std::string(r->Columns.empty() && i == 0 ? "" : ", ") + "\"ORAEMU$ARG" + std::to_string(i + 1) + "\" HIDDEN";
    ddl += ")";
    int rc = sqlite3_declare_vtab(db, ddl.c_str());
    if (rc != SQLITE_OK) return rc;
    auto* t = new PipeTable();
    t->Module = m;
    *out = &t->Base;
    return SQLITE_OK;
}

int Disconnect(sqlite3_vtab* vt) {
    delete reinterpret_cast<PipeTable*>(vt);
    return SQLITE_OK;
}

// Every argument the call gives is an equality on its hidden column: they
// all go to the filter, in order; idxNum tells which were given.
int BestIndex(sqlite3_vtab* vt, sqlite3_index_info* info) {
    PipeModule* m = reinterpret_cast<PipeTable*>(vt)->Module;
    int given = 0, next = 1;
    for (size_t arg = 0; arg < m->Args; ++arg) {
        for (int i = 0; i < info->nConstraint; ++i) {
            const auto& c = info->aConstraint[i];
            if (size_t(c.iColumn) != m->Columns + arg || c.op != SQLITE_INDEX_CONSTRAINT_EQ) continue;
            if (!c.usable) return SQLITE_CONSTRAINT;  // wait for the rows the argument depends on
            info->aConstraintUsage[i].argvIndex = next++;
            info->aConstraintUsage[i].omit = 1;
            given |= 1 << arg;
            break;
        }
    }
    info->idxNum = given;
    info->estimatedCost = 10;
    info->estimatedRows = 10;
    return SQLITE_OK;
}

int Open(sqlite3_vtab*, sqlite3_vtab_cursor** out) {
    auto* c = new PipeCursor();
    *out = &c->Base;
    return SQLITE_OK;
}

int Close(sqlite3_vtab_cursor* cur) {
    delete reinterpret_cast<PipeCursor*>(cur);
    return SQLITE_OK;
}

int Filter(sqlite3_vtab_cursor* cur, int given, const char*, int argc, sqlite3_value** argv) {
    auto* c = reinterpret_cast<PipeCursor*>(cur);
    PipeModule* m = reinterpret_cast<PipeTable*>(cur->pVtab)->Module;
    c->Rows.clear();
    c->Row = 0;
    c->Args.clear();
    int k = 0;
    for (size_t arg = 0; arg < m->Args; ++arg)
        c->Args.push_back({"", (given & (1 << arg)) && k < argc ? ToVariant(argv[k++]) : rtl::Null, false});
    try {
        const Routine* r = FindRoutine(m->Name);
        if (!r || r->Kind != RoutineKind::Pipelined)
            throw EOracleError(904, "\"" + m->Name + "\": invalid identifier");
        RoutineArgs args = c->Args;
        c->Rows = r->Rows(*m->Impl->Self, args);
    } catch (...) {
        m->Impl->Pending = std::current_exception();
        sqlite3_free(cur->pVtab->zErrMsg);
        cur->pVtab->zErrMsg = sqlite3_mprintf("pipelined function failed");
        return SQLITE_ERROR;
    }
    return SQLITE_OK;
}

int Next(sqlite3_vtab_cursor* cur) {
    ++reinterpret_cast<PipeCursor*>(cur)->Row;
    return SQLITE_OK;
}

int Eof(sqlite3_vtab_cursor* cur) {
    auto* c = reinterpret_cast<PipeCursor*>(cur);
    return c->Row >= c->Rows.size();
}

int Column(sqlite3_vtab_cursor* cur, sqlite3_context* ctx, int col) {
    auto* c = reinterpret_cast<PipeCursor*>(cur);
    PipeModule* m = reinterpret_cast<PipeTable*>(cur->pVtab)->Module;
    if (size_t(col) >= m->Columns) {
        size_t arg = size_t(col) - m->Columns;
        ResultVariant(ctx, arg < c->Args.size() ? c->Args[arg].Value : rtl::Null);
        return SQLITE_OK;
    }
    const auto& row = c->Rows[c->Row];
    ResultVariant(ctx, size_t(col) < row.size() ? row[size_t(col)] : rtl::Null);
    return SQLITE_OK;
}

int RowId(sqlite3_vtab_cursor* cur, sqlite3_int64* id) {
    *id = sqlite3_int64(reinterpret_cast<PipeCursor*>(cur)->Row + 1);
    return SQLITE_OK;
}

const sqlite3_module kModule = {
    /* iVersion */ 0, /* xCreate: eponymous only */ nullptr, Connect, BestIndex, Disconnect, /* xDestroy */ nullptr,
    Open, Close, Filter, Next, Eof, Column, RowId,
    /* xUpdate */ nullptr, /* xBegin */ nullptr, /* xSync */ nullptr, /* xCommit */ nullptr,
    /* xRollback */ nullptr, /* xFindFunction */ nullptr, /* xRename */ nullptr, /* xSavepoint */ nullptr,
    /* xRelease */ nullptr, /* xRollbackTo */ nullptr, /* xShadowName */ nullptr};

}  // namespace

void RegisterPipeModule(Engine::Impl& impl, const Routine& routine, const std::string& module) {
    if (routine.ArgCount > 30)
        throw EOracleError(3001, "unimplemented feature: a pipelined function of more than 30 arguments");
    auto* m = new PipeModule{&impl, routine.Name, routine.Columns.size(), routine.ArgCount};
    sqlite3_create_module_v2(impl.Db, module.c_str(), &kModule, m,
                             [](void* p) { delete static_cast<PipeModule*>(p); });
}

}  // namespace oraemu
