/*
 * Runs a parsed program against the engine by walking its statement tree. RunTop sets the step and
 * time budget, checks the called routines, opens a transaction or savepoint guard (a trigger gets
 * none) and enters the root block. Blocks, loops and cursors push frames that name lookups search
 * from the innermost outwards. Simple values are worked out here; other expressions and SQL are
 * rendered back to text, with variables turned into binds appended to the caller's, and sent to
 * the engine. A failure inside a statement becomes a PlError that climbs the blocks until a
 * handler matches, and RunTop turns what is left into an EOracleError. Run, RunStatement and
 * RunTrigger are the ways in.
 */
#include "oraemu/plsql/Interpreter.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "oraemu/Formats.h"
#include "rtl/CNumbers.h"
#include "rtl/Strings.h"

namespace oraemu::plsql {

namespace {

using rtl::Variant;

// Type Any takes a value of whatever type, and Size 0 means no length limit. Constant is checked
// by AssignTo alone, so code that owns the variable, such as the FOR loop that advances its index,
// writes Value directly.
struct Var {
    VarKind Type = VarKind::Any;
    int Size = 0;
    bool Constant = false;
    bool NotNull = false;
    Variant Value = rtl::Null;
};

// One row of a query loop. Cols and Vals run in parallel, and Find indexes Vals by the position it
// finds in Cols, so Vals must never be shorter than Cols while the loop body runs; ForRows pads it
// for that reason. Names are compared exactly, so both sides have to be upper-cased, and the first
// of two equal column names wins.
struct Record {
    std::vector<std::string> Cols;
    std::vector<Variant> Vals;
    Variant* Find(const std::string& col) {
        for (size_t i = 0; i < Cols.size(); ++i)
            if (Cols[i] == col) return &Vals[i];
        return nullptr;
    }
};

// The names one scope declares. The Decl pointers in Cursors point into the program's tree, so the
// program has to outlive the run. A cursor stays unrendered here: its query is rendered when a
// loop opens it.
struct Frame {
    std::map<std::string, Var> Vars;
    std::map<std::string, Record> Records;
    std::map<std::string, const Decl*> Cursors;
    std::map<std::string, int> Exceptions;  // declared exception -> bound error (0: none)
};

// An exception on its way up the blocks.
struct PlError {
    // Kept positive, without the minus sign of SQLCODE: ORA-20001 is 20001 here, and SqlCode puts
    // the sign back. Handlers, EXCEPTION_INIT numbers and the predefined names are compared in
    // this form.
    int Code = 0;          // Oracle error number; 0 for a user-defined exception
    std::string Message;   // "ORA-01403: no data found"
    std::string UserName;  // the declared exception RAISE named
    int Line = 0;
    std::exception_ptr Foreign;  // a routine's non-Oracle exception, rethrown as it was
};

// Borrows EOracleError to build the message, so an error raised by the block reads like one from
// the engine, with the same ORA prefix that StripOraPrefix later removes.
PlError MakeError(int code, const std::string& text) {
    PlError e;
    e.Code = code;
    e.Message = EOracleError(code, text).Message();
    return e;
}

// The text of an Oracle message without its "ORA-nnnnn: " prefix.
std::string StripOraPrefix(const std::string& message) {
    // The prefix is "ORA-" (4 characters), five digits (up to offset 9) and ": " (offsets 9 and
    // 10), so the text starts at 11. It has to go before the message is put into a new
    // EOracleError, which adds a prefix itself.
    if (message.size() > 11 && message.compare(0, 4, "ORA-") == 0 && message.compare(9, 2, ": ") == 0)
        return message.substr(11);
    return message;
}

// Handler and RAISE names that need no declaration, with the positive error number each one stands
// for. Both Matches and Raise look here before they ask the frames.
const std::map<std::string, int>& Predefined() {
    static const std::map<std::string, int> m = {
        {"NO_DATA_FOUND", 1403},   {"TOO_MANY_ROWS", 1422},     {"DUP_VAL_ON_INDEX", 1},
        {"ZERO_DIVIDE", 1476},     {"VALUE_ERROR", 6502},       {"INVALID_NUMBER", 1722},
        {"INVALID_CURSOR", 1001},  {"CURSOR_ALREADY_OPEN", 6511}, {"PROGRAM_ERROR", 6501},
        {"STORAGE_ERROR", 6500},   {"TIMEOUT_ON_RESOURCE", 51}, {"CASE_NOT_FOUND", 6592},
    };
    return m;
}

std::string PredefinedText(int code) {
    switch (code) {
        case 1403: return "no data found";
        case 1422: return "exact fetch returns more than requested number of rows";
        case 1: return "unique constraint (.) violated";
        case 1476: return "divisor is equal to zero";
        case 6502: return "PL/SQL: numeric or value error";
        case 1722: return "invalid number";
        default: return "";
    }
}

// How a statement ended. Next goes on to the following statement; the others end the statement
// list at once. Loop absorbs Exit and Continue, while Return passes through it. Blocks hand the
// value on unchanged, so an EXIT in a nested block leaves the loop around that block.
enum class Flow { Next, Exit, Continue, Return };
// Where rendered text will stand. The engine has no boolean literals to select, so TRUE becomes 1
// as a value but (1=1) as a condition, and a BOOLEAN variable in a condition becomes a comparison
// with 1.
enum class Ctx { Value, Cond };

// Equality that never converts: a value of another type counts as changed.
bool Same(const Variant& a, const Variant& b) {
    if (a.Type() != b.Type()) return false;
    return a == b;
}

// Counts UTF-8 characters by skipping continuation bytes, those of the form 10xxxxxx. The two
// bytes C3 A9 count as one, so a VARCHAR2(1) can hold that letter.
size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Binds collected while rendering one statement: the caller's first, then
// one per variable reference.
struct RenderState {
    // The caller's parameters have to stay at the front in their own order, because Exec copies
    // changed values back by index.
    Params Binds;
    std::map<std::string, std::string> VarBinds;  // variable -> bind name
    Span Statement;                               // where referenced tables are looked for
    // Replaces tokens at i (MERGE source and target references): appends the
    // text and returns the tokens consumed, or 0.
    std::function<size_t(size_t i, std::string& out)> Hook;
};

class Interp {
public:
    Interp(Engine& e, const Program& p, Params& params) : eng_(e), prog_(p), t_(p.Toks), params_(params) {}

    // `statement`: the program is one SQL statement run for the engine (a
    // MERGE): its errors carry no PL/SQL line, and the rows it touched are
    // returned.
    int64_t RunTop(bool statement = false) {
        // A budget of zero steps or zero milliseconds means no limit, so the deadline is set only
        // when there is a time to measure.
        budget_ = eng_.GetBlockBudget();
        if (budget_.Time.count() > 0) deadline_ = std::chrono::steady_clock::now() + budget_.Time;
        // Comes before the guard, so a block that calls an unknown routine fails with no
        // transaction or savepoint opened and nothing to undo.
        CheckRoutines(prog_.Root);
        // A trigger leaves here and guard_ stays null. That is why EndTransaction has to test
        // trigger_ before it touches guard_.
        if (!trigger_.empty()) return RunTrigger();
        Guard guard(eng_);
        guard_ = &guard;
        try {
            RunBlock(prog_.Root);
        } catch (const PlError& e) {
            // The undo comes before the error is translated and thrown, so the caller sees the
            // error with the block's uncommitted work already gone.
            guard.Undo();
            if (e.Foreign) std::rethrow_exception(e.Foreign);
            if (statement) throw EOracleError(e.Code, StripOraPrefix(e.Message));
            std::string at = "\nORA-06512: at line " + std::to_string(e.Line);
            if (e.Code == 0) throw EOracleError(6510, "PL/SQL: unhandled user-defined exception" + at);
            throw EOracleError(e.Code, StripOraPrefix(e.Message) + at);
        } catch (...) {
            // Catches what is not a PlError, for example an EOracleError from the root block's
            // declarations, which no RunStmt surrounds, or an EAbort. It leaves as it is, with no
            // ORA-06512 line added.
            guard.Undo();
            throw;
        }
        guard.Done();
        return haveRowCount_ ? rowCount_ : 0;
    }

private:
    Engine& eng_;
    const Program& prog_;
    const std::vector<Token>& t_;
    Params& params_;
    // A deque, because loops keep references to a record or index variable inside their frame
    // while the body pushes and pops further frames. Adding or removing at the end of a deque
    // leaves references to the other elements valid; a vector could move them.
    std::deque<Frame> frames_;
    // The exceptions whose handlers are running, innermost last. SQLCODE, SQLERRM and a bare RAISE
    // read the last one, and when a nested handler ends the outer exception is current again.
    std::vector<PlError> handling_;
    int64_t rowCount_ = 0;
    // False until the first SQL statement completes. Until then SQL%ROWCOUNT is NULL, and both
    // SQL%FOUND and SQL%NOTFOUND come out false, standing in for Oracle's NULL.
    bool haveRowCount_ = false;
    // Column names by table name, kept for the whole run. An entry without a set records that the
    // name could not be queried, so a select-list column or alias taken for a table is tried only
    // once.
    std::map<std::string, std::optional<std::set<std::string>>> tableCols_;

    // ---- the run's budget ---------------------------------------------------
    // Every statement and every turn of a loop is a step. A block that runs
    // past its steps or its time stops with ORA-00040; a handler that catches
    // it cannot go on, as its own statements are steps past the budget too.
    BlockBudget budget_;
    uint64_t steps_ = 0;
    std::chrono::steady_clock::time_point deadline_;
    // A loop statement costs one step, and each turn costs one more besides the statements in its
    // body. Ten turns over a single NULL statement make 1 + 10 * 2 = 21 steps. Counting the turns
    // also bounds a loop whose body is empty.
    void Tick() {
        ++steps_;
        if (budget_.Steps > 0 && steps_ > budget_.Steps)
            throw EOracleError(40, "active time limit exceeded - call aborted (the block ran past its " +
                                       std::to_string(budget_.Steps) + " steps)");
        if (budget_.Time.count() > 0 && std::chrono::steady_clock::now() > deadline_)
            throw EOracleError(40, "active time limit exceeded - call aborted (the block ran past its " +
                                       std::to_string(budget_.Time.count()) + " ms)");
    }

    // ---- statement-level atomicity ------------------------------------------
    // The block is one statement to the caller: on an unhandled exception
    // what it did since its start is undone, except what it committed.
    class Guard {
    public:
        // Whether the caller has a transaction must be read before Begin runs, since Begin may
        // start one. The answer decides the rest: with a caller's transaction the block works
        // inside a savepoint, otherwise it owns the transaction and ends it itself.
        explicit Guard(Engine& e) : e_(e), callerTxn_(e.InTransaction()) { Begin(); }
        // A transaction that holds a lock the block took stays open for the
        // caller's COMMIT or ROLLBACK.
        void Done() {
            if (callerTxn_) Exec("RELEASE " + sp_);
            else if (e_.InTransaction() && !e_.HoldsLocks()) e_.Commit();
        }
        void Undo() noexcept {
            try {
                if (callerTxn_) {
                    // In SQLite, ROLLBACK TO undoes the changes but leaves the savepoint open. The
                    // RELEASE after it closes the savepoint, so the caller's transaction goes on
                    // as it was before the block.
                    Exec("ROLLBACK TO " + sp_);
                    Exec("RELEASE " + sp_);
                } else if (e_.InTransaction()) {
                    e_.Rollback();
                }
            } catch (...) {  // the original error matters more than a failed undo
            }
        }
        // COMMIT / ROLLBACK inside the block: the caller's transaction (if
        // any) ends with it, as on Oracle; the rest of the block is guarded anew.
        void Commit() {
            // callerTxn_ keeps its value after this. If the caller had a transaction, Begin opens
            // a new one with a new savepoint, and Done leaves that transaction open, so the caller
            // still finds one to end. A later failure undoes only the work since this point.
            if (e_.InTransaction()) e_.Commit();
            Begin();
        }
        void Rollback() {
            if (e_.InTransaction()) e_.Rollback();
            Begin();
        }

    private:
        Engine& e_;
        bool callerTxn_;
        std::string sp_;
        void Begin() {
            if (!e_.InTransaction()) e_.StartTransaction();
            if (callerTxn_) {
                // The counter is shared by all runs, so each savepoint gets its own name. SQLite
                // resolves a name to the most recent savepoint that bears it, and a block run from
                // within another must not release or roll back the outer one's.
                static std::atomic<int> counter{0};
                sp_ = "PLSQL_BLOCK_" + std::to_string(++counter);
                Exec("SAVEPOINT " + sp_);
            }
        }
        void Exec(const std::string& sql) {
            char* err = nullptr;
            if (sqlite3_exec(e_.Handle(), sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
                // The text belongs to SQLite and is copied before it is freed. sqlite3_free
                // accepts null, so the case without a message needs no branch.
                std::string msg = err ? err : "savepoint failed";
                sqlite3_free(err);
                if (sql.rfind("SAVEPOINT", 0) == 0) throw EOracleError(1086, msg);
            }
        }
    };
    Guard* guard_ = nullptr;

    // ---- a trigger's body ---------------------------------------------------
    // It runs inside the statement that fired it: no transaction or savepoint
    // of its own (the statement's own rollback undoes it), no COMMIT or
    // ROLLBACK, and its errors name the trigger.
    std::string trigger_;
    int64_t RunTrigger() {
        try {
            RunBlock(prog_.Root);
        } catch (const PlError& e) {
            if (e.Foreign) std::rethrow_exception(e.Foreign);
            const std::string at = "\nORA-06512: at \"" + trigger_ + "\", line " + std::to_string(e.Line) +
                                   "\nORA-04088: error during execution of trigger '" + trigger_ + "'";
            if (e.Code == 0) throw EOracleError(6510, "PL/SQL: unhandled user-defined exception" + at);
            throw EOracleError(e.Code, StripOraPrefix(e.Message) + at);
        }
        return 0;
    }
    // The single path for COMMIT and ROLLBACK. The guard does the work rather than the engine
    // directly, because the rest of the block needs a fresh transaction, and possibly a fresh
    // savepoint, to be undone to.
    void EndTransaction(bool commit) {
        if (!trigger_.empty())
            throw EOracleError(4092, std::string("cannot ") + (commit ? "COMMIT" : "ROLLBACK") + " in a trigger");
        if (commit) guard_->Commit();
        else guard_->Rollback();
    }

public:
    void SetTrigger(std::string name) { trigger_ = std::move(name); }

private:

    // ---- names ----------------------------------------------------------------
    Var* FindVar(const std::string& n) {
        // Innermost frame first, so a nested declaration hides an outer one of the same name. The
        // match is exact, so callers pass the upper-cased name. The pointer is good only while the
        // frame that holds the variable is on the stack.
        for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
            auto v = it->Vars.find(n);
            if (v != it->Vars.end()) return &v->second;
        }
        return nullptr;
    }
    Record* FindRecord(const std::string& n) {
        for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
            auto v = it->Records.find(n);
            if (v != it->Records.end()) return &v->second;
        }
        return nullptr;
    }
    const Decl* FindCursor(const std::string& n) {
        for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
            auto v = it->Cursors.find(n);
            if (v != it->Cursors.end()) return v->second;
        }
        return nullptr;
    }
    // nullopt: not a declared exception; else its bound error number (0: none).
    std::optional<int> FindException(const std::string& n) {
        for (auto it = frames_.rbegin(); it != frames_.rend(); ++it) {
            auto v = it->Exceptions.find(n);
            if (v != it->Exceptions.end()) return v->second;
        }
        return std::nullopt;
    }
    // Caller's parameters match in any case, unlike the frame lookups, since their names come from
    // outside the parsed text.
    Param* FindParam(const std::string& n) {
        for (auto& p : params_)
            if (rtl::SameText(p.Name, n)) return &p;
        return nullptr;
    }
    Param& RequireParam(const std::string& n) {
        Param* p = FindParam(n);
        if (!p) throw EOracleError(1008, "not all variables bound");
        return *p;
    }

    // Does not return, which is why callers use the pointer they have just tested without another
    // check.
    [[noreturn]] void Undeclared(const Token& tk, const std::string& name) {
        throw EOracleError(6550, "line " + std::to_string(tk.Line) + ", column " +
                                     std::to_string(tk.Column) + ":\nPLS-00201: identifier '" + name +
                                     "' must be declared");
    }

    // Cuts the original text from the first token to the last, keeping the spacing between them.
    // The end test comes first because an empty span has no last token.
    std::string TextOf(Span s) const {
        if (s.Empty()) return "";
        return prog_.Text.substr(t_[s.B].Begin, t_[s.E - 1].End - t_[s.B].Begin);
    }

    // Every routine a block calls must exist before anything runs, as Oracle
    // compiles the block first.
    void CheckRoutines(const Block& b) {
        // Walks branches, ELSE, loop bodies, nested blocks and handlers, so a bad call is reported
        // even where it would not be reached. It looks at call statements only; functions inside
        // expressions are resolved when the expression is evaluated.
        std::function<void(const std::vector<Stmt>&)> walk = [&](const std::vector<Stmt>& list) {
            for (const auto& s : list) {
                if (s.Kind == StmtKind::Call) {
                    const Routine* r = Lookup(s);
                    if (!r) Undeclared(t_[s.All.B], s.Name);
                    if (r->Kind != RoutineKind::Procedure)
                        throw EOracleError(6550, "line " + std::to_string(s.Line) + ", column " +
                                                     std::to_string(s.Column) + ":\nPLS-00221: '" + s.Name +
                                                     "' is not a procedure or is undefined");
                }
                for (const auto& br : s.Branches) walk(br);
                walk(s.Else);
                walk(s.Body);
                if (s.Inner) CheckRoutines(*s.Inner);
            }
        };
        walk(b.Body);
        for (const auto& h : b.Handlers) walk(h.Body);
    }

    // With a link, the routine registered for that link is preferred and the plain name is the
    // fallback: A.B over MASTER looks for A.B@MASTER, then for A.B.
    const Routine* Lookup(const Stmt& s) {
        if (!s.Link.empty())
            if (const Routine* r = FindRoutine(s.Name + "@" + s.Link)) return r;
        return FindRoutine(s.Name);
    }

    // ---- rendering SQL for the engine ---------------------------------------
    std::string NewBind(RenderState& st, Variant v, bool output = false) {
        if (v.Type() == rtl::VarType::Boolean) v = Variant(v.AsBoolean() ? 1 : 0);
        if (v.IsEmpty()) v = rtl::Null;
        // Numbered by position in the whole list. With two caller parameters the first variable
        // becomes PLSQL_V3, and since the list only grows while a statement is rendered, no two
        // generated names are equal.
        std::string name = "PLSQL_V" + std::to_string(st.Binds.size() + 1);
        st.Binds.push_back({name, std::move(v), output});
        return ":" + name;
    }

    // One bind per variable and state, however often the statement names it. RunSql depends on
    // this: it finds a RETURNING target's value through the variable's entry in VarBinds.
    std::string BindVar(RenderState& st, const std::string& name, const Var& v, bool output) {
        auto it = st.VarBinds.find(name);
        if (it != st.VarBinds.end()) return it->second;
        std::string b = NewBind(st, v.Value, output);
        st.VarBinds[name] = b;
        return b;
    }

    // Columns of the tables and views the statement names, so that a column
    // wins over a variable of the same name, as in Oracle.
    const std::set<std::string>& ColumnsOf(RenderState& st, std::set<std::string>& cache, bool& done) {
        if (done) return cache;
        done = true;
        for (size_t i = st.Statement.B; i < st.Statement.E; ++i) {
            const Token& tk = t_[i];
            // The first token cannot be a table name, and skipping it also makes the look at the
            // token before it valid.
            if (tk.Kind != Tok::Ident || i == st.Statement.B) continue;
            const Token& prev = t_[i - 1];
            // A comma may separate tables or select items, so both are tried. In SELECT A, B FROM
            // T the names B and T are probed; B normally turns out not to be a table and adds
            // nothing.
            if (!(prev.Is("FROM") || prev.Is("JOIN") || prev.Is("UPDATE") || prev.Is("INTO") ||
                  prev.Is("USING") || prev.IsSym(",")))
                continue;
            size_t j = i;
            std::string name = tk.Quoted ? "\"" + tk.Upper + "\"" : tk.Upper;
            while (j + 2 < st.Statement.E && t_[j + 1].IsSym(".") && t_[j + 2].Kind == Tok::Ident) {
                j += 2;
                name += "." + t_[j].Upper;
            }
            if (j + 2 < st.Statement.E && t_[j + 1].IsSym("@") && t_[j + 2].Kind == Tok::Ident) {
                j += 2;
                name += "@" + t_[j].Upper;
            }
            auto& cols = TableColumns(name);
            if (cols) cache.insert(cols->begin(), cols->end());
        }
        return cache;
    }

    const std::optional<std::set<std::string>>& TableColumns(const std::string& name) {
        auto it = tableCols_.find(name);
        if (it != tableCols_.end()) return it->second;
        std::optional<std::set<std::string>> cols;
        try {
            // WHERE 1 = 0 yields the column list without reading a row, and works for views as
            // well as tables.
            auto r = eng_.Execute("SELECT * FROM " + name + " WHERE 1 = 0");
            cols.emplace();
            for (const auto& c : r.Columns) cols->insert(rtl::UpperCase(c.Name));
        } catch (const EOracleError&) {  // not a table: a column or an alias
        }
        return tableCols_[name] = std::move(cols);
    }

    std::string Render(Span s, Ctx ctx, RenderState& st, const std::vector<Span>& outputs = {}) {
        std::string out;
        std::set<std::string> colCache;
        bool colsDone = false;
        // Inside VALUES (...) no column is in scope: a name there is a variable.
        std::vector<Span> valueLists;
        for (size_t i = st.Statement.B; i + 1 < st.Statement.E; ++i) {
            if (!t_[i].Is("VALUES") || !t_[i + 1].IsSym("(")) continue;
            // Finds the closing parenthesis that pairs with the one after VALUES. In INSERT INTO T
            // (A) VALUES (A) the first A is left as the column, while the second falls inside the
            // list and is bound as the variable A.
            size_t j = i + 1;
            for (int depth = 0; j < st.Statement.E; ++j) {
                if (t_[j].IsSym("(")) ++depth;
                if (t_[j].IsSym(")") && --depth == 0) break;
            }
            valueLists.push_back({i + 1, j});
        }
        auto isColumn = [&](size_t i) {
            for (const auto& v : valueLists)
                if (i >= v.B && i < v.E) return false;
            return ColumnsOf(st, colCache, colsDone).count(t_[i].Upper) > 0;
        };
        auto isOutput = [&](size_t i) {
            for (const auto& o : outputs)
                if (i >= o.B && i < o.E) return true;
            return false;
        };
        auto boolText = [&](bool b) {
            if (ctx == Ctx::Cond) return std::string(b ? "(1=1)" : "(1=0)");
            return std::string(b ? "1" : "0");
        };
        size_t prevEnd = s.Empty() ? 0 : t_[s.B].Begin;
        for (size_t i = s.B; i < s.E;) {
            const Token& tk = t_[i];
            // Copies whatever lies between the previous token and this one, so spacing and
            // comments survive. After a replacement of several tokens prevEnd is the end of the
            // last one consumed, which keeps the replaced text from being copied too.
            out.append(prog_.Text, prevEnd, tk.Begin - prevEnd);
            size_t used = 0;
            // The hook goes first, so that MERGE can claim its alias-qualified names before they
            // are looked up as records or variables.
            if (st.Hook) used = st.Hook(i, out);
            if (used == 0) used = RenderToken(i, s, ctx, st, out, isColumn, isOutput, boolText);
            if (used == 0) {
                out.append(prog_.Text, tk.Begin, tk.End - tk.Begin);
                used = 1;
            }
            i += used;
            prevEnd = t_[i - 1].End;
        }
        return out;
    }

    template <class IsCol, class IsOut, class BoolText>
    size_t RenderToken(size_t i, Span s, Ctx ctx, RenderState& st, std::string& out, IsCol& isColumn,
                       IsOut& isOutput, BoolText& boolText) {
        const Token& tk = t_[i];
        if (tk.Kind != Tok::Ident || tk.Quoted) return 0;
        // A name after a dot or a percent sign belongs to what stands before it. Without this test
        // the column in T.ID would be replaced when a variable ID exists.
        if (i > s.B && (t_[i - 1].IsSym(".") || t_[i - 1].IsSym("%"))) return 0;
        // Beyond the span the program's last token stands in, so looking ahead never leaves the
        // token list.
        const Token& next = i + 1 < s.E ? t_[i + 1] : t_.back();
        const Token& next2 = i + 2 < s.E ? t_[i + 2] : t_.back();
        if (tk.Upper == "SQL" && next.IsSym("%") && next2.Kind == Tok::Ident) {
            if (next2.Upper == "ROWCOUNT") out += NewBind(st, haveRowCount_ ? Variant(rowCount_) : rtl::Null);
            else if (next2.Upper == "FOUND") out += boolText(haveRowCount_ && rowCount_ > 0);
            else if (next2.Upper == "NOTFOUND") out += boolText(haveRowCount_ && rowCount_ == 0);
            else if (next2.Upper == "ISOPEN") out += boolText(false);
            else return 0;
            return 3;
        }
        if ((tk.Upper == "SQLCODE" || tk.Upper == "SQLERRM") && !next.IsSym("(") && !FindVar(tk.Upper)) {
            out += NewBind(st, tk.Upper == "SQLCODE" ? SqlCode() : Variant(SqlErrm()));
            return 1;
        }
        if (next.IsSym(".") && next2.Kind == Tok::Ident) {
            Record* rec = FindRecord(tk.Upper);
            if (!rec) return 0;
            Variant* v = rec->Find(next2.Upper);
            if (!v) Undeclared(next2, tk.Upper + "." + next2.Upper);
            out += NewBind(st, *v);
            return 3;
        }
        // A name followed by a parenthesis is a function or type and stays as text, even if a
        // variable has that name.
        if (next.IsSym("(")) return 0;
        if (Var* v = FindVar(tk.Upper)) {
            // Asked only once the name is known to be a variable, because the answer may cost a
            // query for each candidate table. Names that are no variable never trigger it.
            if (isColumn(i)) return 0;
            std::string b = BindVar(st, tk.Upper, *v, isOutput(i));
            if (v->Type == VarKind::Boolean && ctx == Ctx::Cond) out += "(" + b + " = 1)";
            else out += b;
            return 1;
        }
        if (tk.Upper == "TRUE" || tk.Upper == "FALSE") {
            out += boolText(tk.Upper == "TRUE");
            return 1;
        }
        return 0;
    }

    ExecResult Exec(const std::string& sql, RenderState& st) {
        // The size before the call separates the binds sent from those the engine adds. Anything
        // past it is new to the caller and is appended to its list.
        size_t ours = st.Binds.size();
        auto r = eng_.Execute(sql, st.Binds);
        // The caller's binds come first: RETURNING ... INTO may have set them,
        // or added ones the caller did not pass (after ours).
        for (size_t i = 0; i < params_.size() && i < st.Binds.size(); ++i)
            if (!Same(st.Binds[i].Value, params_[i].Value)) {
                params_[i].Value = st.Binds[i].Value;
                params_[i].Output = params_[i].Output || st.Binds[i].Output;
            }
        for (size_t i = ours; i < st.Binds.size(); ++i) params_.push_back(st.Binds[i]);
        return r;
    }

    // Copies the caller's parameters as they are now, so values set by earlier statements are
    // seen. The statement span is given apart from the span being rendered, because column lookup
    // needs the FROM list even when only a part is rendered.
    RenderState NewState(Span statement) {
        RenderState st;
        st.Binds = params_;
        st.Statement = statement;
        return st;
    }

    // ---- values ---------------------------------------------------------------
    Variant SqlCode() const {
        if (handling_.empty()) return Variant(0);
        const PlError& e = handling_.back();
        if (e.Foreign) return Variant(-20000);
        if (e.Code == 0) return Variant(1);
        if (e.Code == 1403) return Variant(100);
        return Variant(-e.Code);
    }
    std::string SqlErrm() const {
        if (handling_.empty()) return "ORA-0000: normal, successful completion";
        const PlError& e = handling_.back();
        return e.Code == 0 && !e.Foreign ? "User-Defined Exception" : e.Message;
    }

    // Oracle treats an empty string as NULL, so the two are made one before a value is stored or
    // compared.
    static Variant Normalize(Variant v) {
        if (v.IsEmpty()) return rtl::Null;
        if (v.Type() == rtl::VarType::String && v.AsString().empty()) return rtl::Null;
        return v;
    }

    // Answers what can be known without asking the engine: literals, binds, variables and record
    // fields. nullopt means that the engine has to evaluate it, which differs from a NULL variant,
    // a finished answer.
    std::optional<Variant> Simple(Span s) {
        if (s.E - s.B == 1) {
            const Token& tk = t_[s.B];
            switch (tk.Kind) {
                case Tok::Number: {
                    // Up to 17 digits always fit a 64-bit integer. Longer numbers, and those with
                    // a point or exponent, become doubles; one too large for a double, such as
                    // 1e400, comes out infinite and raises ORA-01426.
                    if (tk.Upper.find_first_of(".eE") == std::string::npos && tk.Upper.size() < 18)
                        return Variant(static_cast<long long>(std::stoll(tk.Upper)));
                    double d = rtl::CStrtod(tk.Upper);
                    if (!std::isfinite(d)) throw EOracleError(1426, "numeric overflow");
                    return Variant(d);
                }
                case Tok::String: return Normalize(Variant(tk.Upper));
                case Tok::Bind: return Normalize(RequireParam(tk.Upper).Value);
                case Tok::Ident:
                    if (tk.Quoted) return std::nullopt;
                    if (Var* v = FindVar(tk.Upper)) return v->Value;
                    if (tk.Upper == "NULL") return Variant(rtl::Null);
                    if (tk.Upper == "TRUE" || tk.Upper == "FALSE") return Variant(tk.Upper == "TRUE");
                    if (tk.Upper == "SQLCODE") return SqlCode();
                    if (tk.Upper == "SQLERRM") return Variant(SqlErrm());
                    return std::nullopt;
                default: return std::nullopt;
            }
        }
        if (s.E - s.B == 3 && t_[s.B].Kind == Tok::Ident && t_[s.B + 1].IsSym(".") &&
            t_[s.B + 2].Kind == Tok::Ident)
            if (Record* rec = FindRecord(t_[s.B].Upper)) {
                Variant* v = rec->Find(t_[s.B + 2].Upper);
                if (!v) Undeclared(t_[s.B + 2], t_[s.B].Upper + "." + t_[s.B + 2].Upper);
                return *v;
            }
        return std::nullopt;
    }

    // A registered function called alone ("PKG.F(:a, v)"): called directly,
    // so that its OUT arguments reach the variables.
    std::optional<Variant> DirectCall(Span s) {
        size_t i = s.B;
        if (t_[i].Kind != Tok::Ident) return std::nullopt;
        std::string name = t_[i].Upper;
        ++i;
        while (i + 1 < s.E && t_[i].IsSym(".") && t_[i + 1].Kind == Tok::Ident) {
            name += "." + t_[i + 1].Upper;
            i += 2;
        }
        // Only dotted names are tried. A plain NVL(A, 0) is left to the engine.
        if (name.find('.') == std::string::npos) return std::nullopt;
        std::vector<CallArg> args;
        if (i < s.E) {
            if (!t_[i].IsSym("(") || !t_[s.E - 1].IsSym(")")) return std::nullopt;
            // That the span begins and ends with parentheses does not prove one call. In PKG.F(A)
            // + PKG.G(B) the part between them closes a parenthesis it never opened, SplitArgs
            // returns false, and the whole expression goes to the engine.
            if (!SplitArgs({i + 1, s.E - 1}, args)) return std::nullopt;
        }
        const Routine* r = FindRoutine(name);
        if (!r || r->Kind != RoutineKind::Function) return std::nullopt;
        return Call(*r, args);
    }

    // Splits "a, b => c" at depth 0; false when the parentheses do not pair.
    bool SplitArgs(Span s, std::vector<CallArg>& out) {
        if (s.Empty()) return true;
        int depth = 0;
        size_t b = s.B;
        // Runs one step past the last token so that the final argument is closed like the others.
        // For 1, N => G(2, 3) the comma inside G is at depth 1 and is passed over, giving the
        // argument 1 and an argument named N holding G(2, 3). An empty argument, as in A,,B, makes
        // the result false.
        for (size_t i = s.B; i <= s.E; ++i) {
            if (i < s.E) {
                if (t_[i].IsSym("(")) ++depth;
                if (t_[i].IsSym(")")) --depth;
                if (depth < 0) return false;
                if (!(depth == 0 && t_[i].IsSym(","))) continue;
            }
            if (depth != 0 || i == b) return false;
            CallArg a;
            if (i - b > 2 && t_[b].Kind == Tok::Ident && t_[b + 1].Kind == Tok::Arrow) {
                a.Name = t_[b].Upper;
                b += 2;
            }
            a.Expr = {b, i};
            out.push_back(a);
            b = i + 1;
        }
        return true;
    }

    bool IsLvalue(Span s) {
        if (s.E - s.B == 1)
            return t_[s.B].Kind == Tok::Bind || (t_[s.B].Kind == Tok::Ident && FindVar(t_[s.B].Upper));
        return s.E - s.B == 3 && t_[s.B].Kind == Tok::Ident && t_[s.B + 1].IsSym(".") &&
               FindRecord(t_[s.B].Upper) != nullptr;
    }

    Variant Call(const Routine& r, const std::vector<CallArg>& args) {
        RoutineArgs ra;
        std::vector<bool> lv;
        for (const auto& a : args) {
            RoutineArg x;
            x.Name = a.Name;
            x.Value = Eval(a.Expr);
            // A target that can be assigned is offered as OUT whatever the routine does with it;
            // literals and larger expressions are not.
            x.IsOut = IsLvalue(a.Expr);
            lv.push_back(x.IsOut);
            ra.push_back(std::move(x));
        }
        std::vector<Variant> before;
        for (const auto& x : ra) before.push_back(x.Value);
        Variant result = r.Fn(eng_, ra);
        // Only values the routine changed are written back. This lets a constant or a loop index
        // be passed as an input, since assigning to it, even the same value, would raise
        // PLS-00363. If the routine throws, nothing is written.
        for (size_t i = 0; i < ra.size() && i < args.size(); ++i)
            if (lv[i] && !Same(ra[i].Value, before[i])) AssignTo(args[i].Expr, ra[i].Value);
        return result;
    }

    // Goes from cheap to costly: a simple value, a negative number, a registered function, and at
    // last a SELECT from DUAL. The direct call must come before the SELECT, because binds in a
    // query could not carry the function's OUT arguments back to the variables.
    Variant Eval(Span s) {
        if (auto v = Simple(s)) return *v;
        if (s.E - s.B == 2 && t_[s.B].IsSym("-") && t_[s.B + 1].Kind == Tok::Number) {
            // A number token never yields nullopt from Simple, so the result can be dereferenced.
            // An integer stays an integer after the sign: -5 does not become -5.0.
            Variant v = *Simple({s.B + 1, s.E});
            if (v.Type() == rtl::VarType::Integer) return Variant(static_cast<long long>(-v.AsInteger()));
            return Variant(-v.AsFloat());
        }
        if (auto v = DirectCall(s)) return *v;
        RenderState st = NewState(s);
        std::string sql = "SELECT " + Render(s, Ctx::Value, st) + " FROM DUAL";
        auto r = Exec(sql, st);
        if (r.Rows.empty() || r.Rows[0].empty()) return rtl::Null;
        return Normalize(r.Rows[0][0]);
    }

    // A BOOLEAN target takes a condition ("OK := N > 1"), which SQL cannot
    // select as a value.
    Variant ValueFor(Span target, Span expr) {
        if (target.E - target.B == 1 && t_[target.B].Kind == Tok::Ident)
            if (Var* v = FindVar(t_[target.B].Upper); v && v->Type == VarKind::Boolean) return Variant(EvalCond(expr));
        return Eval(expr);
    }

    // The block's own reads of a value as a condition or a number: text that
    // does not convert is Oracle's ORA-06502, not rtl's conversion error.
    static bool BooleanOf(const Variant& v) {
        try {
            return v.AsBoolean();
        } catch (const rtl::EConvertError&) {
            throw EOracleError(6502, "PL/SQL: numeric or value error");
        }
    }
    // Text is converted by the engine's TO_NUMBER, so the block reads a number the way its SQL
    // does. Other types convert directly.
    double NumberOf(const Variant& v) {
        if (v.Type() == rtl::VarType::String)
            return Convert("TO_NUMBER", v, "character to number conversion error").AsFloat();
        try {
            return v.AsFloat();
        } catch (const rtl::EConvertError&) {
            throw EOracleError(6502, "PL/SQL: numeric or value error");
        }
    }

    // NULL counts as false, which is how IF, WHILE and EXIT WHEN treat an unknown condition.
    bool Truth(const Variant& v) {
        if (v.IsNullOrEmpty()) return false;
        return BooleanOf(v);
    }

    bool EvalCond(Span s) {
        size_t n = s.E - s.B;
        if (n == 1 || (n == 3 && !t_[s.B].Is("SQL"))) {
            if (auto v = Simple(s)) return Truth(*v);
        }
        if (n == 2 && t_[s.B].Is("NOT")) {
            // NOT of a NULL is still unknown, so it is false here too. Negating Truth would make
            // it true.
            if (auto v = Simple({s.B + 1, s.E})) return !v->IsNullOrEmpty() && !BooleanOf(*v);
        }
        if (n == 3 && t_[s.B].Is("SQL") && t_[s.B + 1].IsSym("%")) {
            // The counter is private to the block and the engine does not know it, so these
            // attributes are answered here.
            if (t_[s.B + 2].Is("FOUND")) return haveRowCount_ && rowCount_ > 0;
            if (t_[s.B + 2].Is("NOTFOUND")) return haveRowCount_ && rowCount_ == 0;
        }
        if ((n == 3 || n == 4) && t_[s.B + 1].Is("IS") && t_[s.E - 1].Is("NULL") &&
            (n == 3 || t_[s.B + 2].Is("NOT"))) {
            // For X IS NULL, n is 3 and the result is whether X is null; for X IS NOT NULL, n is
            // 4, the left side is false and the result is turned round. A null X gives true in the
            // first case and false in the second.
            if (auto v = Simple({s.B, s.B + 1})) return (n == 3) == v->IsNullOrEmpty();
        }
        RenderState st = NewState(s);
        // The row comes back only if the condition is true. False and unknown both give no row,
        // which keeps the rule that NULL does not satisfy a condition.
        std::string sql = "SELECT 1 FROM DUAL WHERE " + Render(s, Ctx::Cond, st);
        return !Exec(sql, st).Rows.empty();
    }

    Variant Convert(const char* fn, const Variant& v, const char* what) {
        try {
            // A bind list of its own, so the conversion neither sees nor alters the caller's
            // parameters.
            Params p{{"V", v, false}};
            auto r = eng_.Execute(std::string("SELECT ") + fn + "(:V) FROM DUAL", p);
            return r.Rows.empty() ? rtl::Null : Normalize(r.Rows[0][0]);
        } catch (const EOracleError&) {
            throw EOracleError(6502, std::string("PL/SQL: numeric or value error: ") + what);
        }
    }

    // Brings a value to the variable's declared type or raises ORA-06502. NULL is settled first,
    // after empty text has become NULL, so an empty string fails on a NOT NULL variable and the
    // cases below never meet a NULL.
    Variant Coerce(const Var& v, Variant x) {
        x = Normalize(std::move(x));
        if (x.IsNull()) {
            if (v.NotNull) throw EOracleError(6502, "PL/SQL: numeric or value error");
            return x;
        }
        using rtl::VarType;
        VarType t = x.Type();
        switch (v.Type) {
            case VarKind::Any: return x;
            case VarKind::Boolean:
                if (t == VarType::Boolean) return x;
                if (x.IsNumeric()) return Variant(x.AsFloat() != 0);
                throw EOracleError(6502, "PL/SQL: numeric or value error");
            case VarKind::Number:
            case VarKind::Integer: {
                if (t == VarType::String) x = Convert("TO_NUMBER", x, "character to number conversion error");
                else if (t == VarType::Boolean) throw EOracleError(6502, "PL/SQL: numeric or value error");
                else if (t == VarType::DateTime) x = Variant(x.AsFloat());
                // Tests the type of x rather than t, because a string or date has been converted
                // by now. '12.5' for an integer variable becomes the double 12.5 and is rounded
                // away from zero to 13.
                if (v.Type == VarKind::Integer && x.Type() == VarType::Double) {
                    double d = std::round(x.AsFloat());
                    // Converting a double of 2^63 or more to a 64-bit integer is undefined in C++,
                    // so such a value stays a double.
                    x = std::fabs(d) < 0x1p63 ? Variant(static_cast<long long>(d)) : Variant(d);
                }
                return x;
            }
            case VarKind::Date:
                if (t == VarType::DateTime) return x;
                if (x.IsNumeric()) return Variant(rtl::TDateTime(x.AsFloat()));
                if (t == VarType::String) {
                    Variant d = Convert("TO_DATE", x, "character to date conversion error");
                    return d.IsNull() || d.Type() == VarType::DateTime ? d : Variant(rtl::TDateTime(d.AsFloat()));
                }
                throw EOracleError(6502, "PL/SQL: numeric or value error");
            case VarKind::String: {
                if (t == VarType::Boolean) throw EOracleError(6502, "PL/SQL: numeric or value error");
                if (t != VarType::String && t != VarType::Bytes) x = Convert("TO_CHAR", x, "");
                // Text that is too long is an error, never cut short. The length counts
                // characters, so accented letters do not use up extra room.
                if (v.Size > 0 && x.Type() == VarType::String && CharCount(x.AsString()) > size_t(v.Size))
                    throw EOracleError(6502, "PL/SQL: numeric or value error: character string buffer too small");
                return x;
            }
        }
        return x;
    }

    // Writes a value to a variable, rec.field or :bind.
    void AssignTo(Span target, const Variant& value) {
        const Token& tk = t_[target.B];
        if (tk.Kind == Tok::Bind) {
            // Binds and record fields have no declared type here, so they take the value without
            // Coerce. Only variables are converted and checked for length, NOT NULL and constancy.
            RequireParam(tk.Upper).Value = Normalize(value);
            return;
        }
        if (target.E - target.B == 3) {
            Record* rec = FindRecord(tk.Upper);
            if (!rec) Undeclared(tk, tk.Upper + "." + t_[target.B + 2].Upper);
            Variant* f = rec->Find(t_[target.B + 2].Upper);
            if (!f) Undeclared(t_[target.B + 2], tk.Upper + "." + t_[target.B + 2].Upper);
            *f = Normalize(value);
            return;
        }
        Var* v = FindVar(tk.Upper);
        if (!v) Undeclared(tk, tk.Upper);
        if (v->Constant)
            throw EOracleError(6550, "line " + std::to_string(tk.Line) + ", column " + std::to_string(tk.Column) +
                                         ":\nPLS-00363: expression '" + tk.Upper +
                                         "' cannot be used as an assignment target");
        v->Value = Coerce(*v, value);
    }

    // ---- blocks and statements ----------------------------------------------
    struct FrameScope {
        std::deque<Frame>& f;
        explicit FrameScope(std::deque<Frame>& fr) : f(fr) { f.emplace_back(); }
        // Runs on exceptions as well, so a failing block or loop cannot leave its names behind for
        // the code that handles the error.
        ~FrameScope() { f.pop_back(); }
        Frame& Top() { return f.back(); }
    };

    void Declare(const std::vector<Decl>& decls) {
        for (const auto& d : decls) {
            Frame& fr = frames_.back();
            switch (d.Kind) {
                case DeclKind::Variable: {
                    Var v;
                    v.Type = d.Type;
                    v.Size = d.Size;
                    // Set before the default is coerced, so that a default which evaluates to NULL
                    // is refused.
                    v.NotNull = d.NotNull;
                    if (!d.Default.Empty())
                        v.Value = Coerce(v, d.Type == VarKind::Boolean ? Variant(EvalCond(d.Default)) : Eval(d.Default));
                    else if (d.NotNull) throw EOracleError(6502, "PL/SQL: numeric or value error");
                    v.Constant = d.Constant;
                    // Entered after the default has been evaluated. In an inner block, N NUMBER :=
                    // N + 1 therefore reads the outer N, and a declaration can use only those
                    // before it.
                    frames_.back().Vars[d.Name] = std::move(v);
                    break;
                }
                case DeclKind::Cursor: fr.Cursors[d.Name] = &d; break;
                case DeclKind::Exception: fr.Exceptions.emplace(d.Name, 0); break;
                case DeclKind::ExceptionInit: {
                    // The sign is dropped to match PlError's codes: -20001 is stored as 20001. 100
                    // is the other number for no data found and becomes 1403, the code the error
                    // actually carries.
                    int code = d.Code < 0 ? -d.Code : d.Code;
                    if (code == 100) code = 1403;
                    fr.Exceptions[d.Name] = code;
                    break;
                }
            }
        }
    }

    bool Matches(const Handler& h, const PlError& e) {
        for (const auto& n : h.Names) {
            if (n == "OTHERS") return true;
            // A routine's own exception has no Oracle number and no declared name, so only OTHERS
            // can catch it.
            if (e.Foreign) continue;
            auto p = Predefined().find(n);
            if (p != Predefined().end()) {
                if (p->second == e.Code) return true;
                continue;
            }
            auto code = FindException(n);
            if (!code) continue;
            // An exception bound to a number matches by that number, wherever the error came from.
            // One without a number matches only a RAISE of the same name, where the code is 0.
            if (*code != 0 ? *code == e.Code : (e.Code == 0 && e.UserName == n)) return true;
        }
        return false;
    }

    Flow RunBlock(const Block& b) {
        // Lives outside the try, so the block's variables are still there when its handlers run.
        FrameScope scope(frames_);
        Declare(b.Decls);  // errors here belong to the enclosing block
        try {
            return RunStmts(b.Body);
        } catch (const PlError& e) {
            for (const auto& h : b.Handlers) {
                if (!Matches(h, e)) continue;
                handling_.push_back(e);
                struct Pop {
                    std::vector<PlError>& v;
                    // Tied to the scope, so the exception stops being the current one whether the
                    // handler ends normally, returns or raises. An error raised in the handler
                    // leaves this block; its sibling handlers do not see it.
                    ~Pop() { v.pop_back(); }
                } pop{handling_};
                return RunStmts(h.Body);
            }
            throw;
        }
    }

    Flow RunStmts(const std::vector<Stmt>& list) {
        for (const auto& s : list) {
            Flow f = RunStmt(s);
            if (f != Flow::Next) return f;
        }
        return Flow::Next;
    }

    // The place where errors get their line. An EOracleError or other runtime exception from the
    // statement becomes a PlError with the statement's line, while one that is already a PlError
    // passes unchanged, so the line reported is that of the innermost failing statement and not of
    // the loop or block around it.
    Flow RunStmt(const Stmt& s) {
        try {
            Tick();
            return Dispatch(s);
        } catch (const PlError&) {
            throw;
        } catch (const EOracleError& e) {
            PlError pe;
            pe.Code = e.Code();
            pe.Message = e.Message();
            pe.Line = s.Line;
            // Passed on unwrapped, ahead of the general case. Since RunBlock catches only PlError,
            // no handler, not even OTHERS, can hold up an abort.
            throw pe;
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const rtl::Exception& e) {
            PlError pe;
            pe.Message = e.Message();
            pe.Line = s.Line;
            // Keeps the exception object itself, so that RunTop can rethrow it with its own type
            // if no handler takes it.
            pe.Foreign = std::current_exception();
            throw pe;
        }
    }

    // more both tests and advances: it is called before each turn and prepares that turn's index
    // or record. CONTINUE thus needs no case of its own, as the next call moves the loop on.
    Flow Loop(const std::vector<Stmt>& body, const std::function<bool()>& more) {
        while (more()) {
            Tick();
            Flow f = RunStmts(body);
            if (f == Flow::Exit) break;
            if (f == Flow::Return) return f;
        }
        return Flow::Next;
    }

    Flow ForRows(const Stmt& s, const std::string& sql, RenderState& st) {
        // The whole result is fetched before the first turn, so the body may change the same
        // tables without affecting which rows the loop visits.
        ExecResult r = Exec(sql, st);
        FrameScope scope(frames_);
        Record& rec = scope.Top().Records[s.Var];
        for (const auto& c : r.Columns) rec.Cols.push_back(rtl::UpperCase(c.Name));
        size_t i = 0;
        return Loop(s.Body, [&] {
            if (i >= r.Rows.size()) return false;
            rec.Vals.clear();
            for (const auto& v : r.Rows[i]) rec.Vals.push_back(Normalize(v));
            // A row with fewer values than columns is filled with NULL, which keeps Record::Find
            // within bounds.
            rec.Vals.resize(rec.Cols.size(), rtl::Null);
            ++i;
            return true;
        });
    }

    Flow Dispatch(const Stmt& s) {
        switch (s.Kind) {
            case StmtKind::Null: return Flow::Next;
            case StmtKind::Assign: AssignTo(s.Target, ValueFor(s.Target, s.Expr)); return Flow::Next;
            case StmtKind::If:
                for (size_t i = 0; i < s.Conds.size(); ++i)
                    if (EvalCond(s.Conds[i])) return RunStmts(s.Branches[i]);
                return RunStmts(s.Else);
            case StmtKind::Loop: return Loop(s.Body, [] { return true; });
            case StmtKind::While: return Loop(s.Body, [&] { return EvalCond(s.Expr); });
            case StmtKind::ForRange: {
                // Evaluated once and before the loop's frame exists, so a bound that names a
                // variable with the same name as the index reads the outer one, and changes made
                // in the body do not move the limits.
                Variant lo = Eval(s.Lo), hi = Eval(s.Hi);
                if (lo.IsNullOrEmpty() || hi.IsNullOrEmpty())
                    throw EOracleError(6502, "PL/SQL: numeric or value error");
                // the bounds are PLS_INTEGERs, so the index never overflows
                auto bound = [this](const Variant& x) {
                    double d = std::round(NumberOf(x));
                    // Written as a negated range so that NaN, which fails every comparison, is
                    // refused too. The test has to precede the cast.
                    if (!(d >= -2147483648.0 && d <= 2147483647.0)) throw EOracleError(1426, "numeric overflow");
                    return int64_t(d);
                };
                int64_t a = bound(lo), b = bound(hi);
                FrameScope scope(frames_);
                Var& v = scope.Top().Vars[s.Var];
                v.Type = VarKind::Integer;
                // An assignment in the body is refused by AssignTo; the loop itself writes Value
                // directly.
                v.Constant = true;
                int64_t i = s.Reverse ? b : a;
                bool first = true;
                return Loop(s.Body, [&] {
                    // Advances at the start of each turn but the first. REVERSE 1..3 gives 3, 2,
                    // 1, and with 3..1 the first test already fails, so the body never runs in
                    // either direction.
                    if (!first) i += s.Reverse ? -1 : 1;
                    first = false;
                    if (s.Reverse ? i < a : i > b) return false;
                    v.Value = Variant(static_cast<long long>(i));
                    return true;
                });
            }
            case StmtKind::ForQuery: {
                RenderState st = NewState(s.Expr);
                std::string sql = Render(s.Expr, Ctx::Value, st);
                return ForRows(s, sql, st);
            }
            case StmtKind::ForCursor: {
                const Decl* c = FindCursor(s.Cursor);
                // In FOR rec IN cursor the cursor name is the fourth token, so the error points at
                // it.
                if (!c) Undeclared(t_[s.All.B + 3], s.Cursor);
                if (s.CursorArgs.size() > c->Params.size())
                    throw EOracleError(6550, "PLS-00306: wrong number or types of arguments in call to '" +
                                                 s.Cursor + "'");
                std::vector<Variant> args;
                // Evaluated before the parameter frame is pushed, so an argument that shares a
                // name with a parameter still means the caller's variable. Parameters without an
                // argument are NULL.
                for (const auto& a : s.CursorArgs) args.push_back(Eval(a));
                FrameScope scope(frames_);
                for (size_t i = 0; i < c->Params.size(); ++i)
                    scope.Top().Vars[c->Params[i]].Value = i < args.size() ? Normalize(args[i]) : rtl::Null;
                RenderState st = NewState(c->Query);
                std::string sql = Render(c->Query, Ctx::Value, st);
                return ForRows(s, sql, st);
            }
            case StmtKind::Exit:
            case StmtKind::Continue:
                if (!s.Expr.Empty() && !EvalCond(s.Expr)) return Flow::Next;
                return s.Kind == StmtKind::Exit ? Flow::Exit : Flow::Continue;
            case StmtKind::Return: return Flow::Return;
            case StmtKind::Sql: RunSql(s); return Flow::Next;
            case StmtKind::SelectInto: RunSelectInto(s); return Flow::Next;
            case StmtKind::Call: {
                const Routine* r = Lookup(s);
                if (!r) Undeclared(t_[s.All.B], s.Name);
                Call(*r, s.Args);
                return Flow::Next;
            }
            case StmtKind::RaiseAppError: RaiseAppError(s); return Flow::Next;
            case StmtKind::Raise: Raise(s); return Flow::Next;
            case StmtKind::Commit: EndTransaction(true); return Flow::Next;
            case StmtKind::Rollback: EndTransaction(false); return Flow::Next;
            case StmtKind::Block: return RunBlock(*s.Inner);
            case StmtKind::Merge: RunMerge(s); return Flow::Next;
        }
        return Flow::Next;
    }

    void SetRowCount(int64_t n) {
        rowCount_ = n;
        haveRowCount_ = true;
    }

    void RunSql(const Stmt& s) {
        RenderState st = NewState(s.Expr);
        std::string sql = Render(s.Expr, Ctx::Value, st, s.IntoTargets);
        auto r = Exec(sql, st);
        // The count comes from the statement just run, before any RETURNING target is assigned, so
        // a failing assignment leaves it set.
        SetRowCount(r.RowsAffected);
        // RETURNING ... INTO a variable: its bind came back with the value.
        for (const auto& target : s.IntoTargets) {
            const Token& tk = t_[target.B];
            // Only plain variables need this step. A :bind target is one of the caller's
            // parameters, and Exec has already copied its value back.
            if (tk.Kind != Tok::Ident || target.E - target.B != 1) continue;
            auto b = st.VarBinds.find(tk.Upper);
            if (b == st.VarBinds.end()) continue;
            for (const auto& p : st.Binds)
                if (":" + p.Name == b->second) AssignTo(target, p.Value);
        }
    }

    void RunSelectInto(const Stmt& s) {
        // Both halves share one state that covers the whole statement. The select list can
        // therefore be checked against the tables in the FROM that follows INTO, and a variable
        // used in both halves keeps a single bind.
        RenderState st = NewState(s.Expr);
        // Render the text around the INTO clause.
        std::string sql = Render({s.Expr.B, s.Into.B}, Ctx::Value, st) + " " +
                          Render({s.Into.E, s.Expr.E}, Ctx::Value, st);
        auto r = Exec(sql, st);
        if (r.Rows.empty()) throw EOracleError(1403, "no data found");
        if (r.Rows.size() > 1) throw EOracleError(1422, "exact fetch returns more than requested number of rows");
        const auto& row = r.Rows[0];
        if (row.size() < s.IntoTargets.size()) throw EOracleError(947, "not enough values");
        if (row.size() > s.IntoTargets.size()) throw EOracleError(913, "too many values");
        // All checks on rows and columns come before this, so a query with no row, several rows or
        // the wrong number of columns leaves the targets untouched.
        for (size_t i = 0; i < row.size(); ++i) AssignTo(s.IntoTargets[i], row[i]);
        SetRowCount(1);
    }

    void RaiseAppError(const Stmt& s) {
        if (s.Args.size() < 2 || s.Args.size() > 3)
            throw EOracleError(6550, "line " + std::to_string(s.Line) + ", column " + std::to_string(s.Column) +
                                         ":\nPLS-00306: wrong number or types of arguments in call to "
                                         "'RAISE_APPLICATION_ERROR'");
        Variant code = Eval(s.Args[0].Expr);
        Variant text = Eval(s.Args[1].Expr);
        double d = code.IsNullOrEmpty() ? 0 : std::trunc(NumberOf(code));
        // The range is checked on the double, before it is cast. A NULL code was taken as 0 and
        // fails here. -20000.7 is cut to -20000 and passes.
        if (!(d >= -20999 && d <= -20000))
            throw EOracleError(21000, "error number argument to raise_application_error of " +
                                          NumberToText(d, Nls()) + " is out of range");
        int64_t c = int64_t(d);
        // The sign is turned for PlError: -20001 is stored as 20001, and SQLCODE in a handler
        // reads -20001 again.
        PlError e = MakeError(int(-c), rtl::VarToStr(text));
        e.Line = s.Line;
        throw e;
    }

    void Raise(const Stmt& s) {
        if (s.Exception.empty()) {
            if (handling_.empty())
                throw EOracleError(6550, "line " + std::to_string(s.Line) + ", column " + std::to_string(s.Column) +
                                             ":\nPLS-00367: a RAISE statement with no exception name must be "
                                             "inside an exception handler");
            // A copy, so the exception on the stack keeps its own line while the re-raised one
            // reports the line of this RAISE. Foreign is copied too, so a routine's own exception
            // still comes out as it was.
            PlError e = handling_.back();
            e.Line = s.Line;
            throw e;
        }
        PlError e;
        auto p = Predefined().find(s.Exception);
        if (p != Predefined().end()) {
            e = MakeError(p->second, PredefinedText(p->second));
        } else {
            auto code = FindException(s.Exception);
            if (!code) Undeclared(t_[s.All.B + 1], s.Exception);
            if (*code != 0) {
                e = MakeError(*code, "");
            } else {
                e.UserName = s.Exception;
                e.Message = "User-Defined Exception";
            }
        }
        e.Line = s.Line;
        throw e;
    }

    // MERGE runs as its steps. As in Oracle, which target rows each source
    // row matches is settled before anything changes: then the matched rows
    // are updated (and the DELETE WHERE applies to them) and the unmatched
    // source rows inserted. A target row matched by two source rows is
    // ORA-30926; a column of the ON condition cannot be updated (ORA-38104).
    void RunMerge(const Stmt& s) {
        const MergeParts& m = *s.Merge;
        // Looks only at the tokens, so a forbidden SET list fails before the source is read or a
        // row changed.
        CheckMergeSet(m);
        RenderState src = NewState(s.Expr);
        std::string srcSql = Render(m.Source, Ctx::Value, src);
        if (!m.SourceIsQuery)
            srcSql = rtl::SameText(srcSql, "DUAL") ? "SELECT 'X' DUMMY FROM DUAL" : "SELECT * FROM " + srcSql;
        ExecResult rows = Exec(srcSql, src);
        std::vector<std::string> cols;
        for (const auto& c : rows.Columns) cols.push_back(rtl::UpperCase(c.Name));
        std::string target = TextOf(m.Target);
        // one render state per source row: its columns become binds
        auto stateFor = [&](const std::vector<Variant>& row) {
            // On the heap, because the hook holds a pointer to its own state; moving the state
            // would leave the pointer at the old place. The hook also refers to the source row, so
            // rows must outlive the state.
            auto st = std::make_unique<RenderState>(NewState(s.Expr));
            RenderState* raw = st.get();
            st->Hook = [this, raw, &m, &cols, &row](size_t i, std::string& out) -> size_t {
                const Token& tk = t_[i];
                if (tk.Kind != Tok::Ident || i + 1 >= t_.size() || !t_[i + 1].IsSym(".")) return 0;
                if (i > 0 && t_[i - 1].IsSym(".")) return 0;
                // Drops the alias and the dot, as the statements below name the table without an
                // alias. With aliases T and S, no caller binds and a source ID of 7, T.ID = S.ID
                // becomes ID = :PLSQL_V1 with 7 bound.
                if (!m.TargetAlias.empty() && tk.Upper == m.TargetAlias) return 2;  // the target's own columns
                if (!m.SourceAlias.empty() && tk.Upper == m.SourceAlias && t_[i + 2].Kind == Tok::Ident) {
                    for (size_t c = 0; c < cols.size(); ++c)
                        if (cols[c] == t_[i + 2].Upper) {
                            out += NewBind(*raw, c < row.size() ? Normalize(row[c]) : rtl::Null);
                            return 3;
                        }
                    throw EOracleError(904, "\"" + tk.Upper + "\".\"" + t_[i + 2].Upper + "\": invalid identifier");
                }
                return 0;
            };
            return st;
        };
        std::vector<std::vector<int64_t>> matches(rows.Rows.size());
        std::set<int64_t> claimed;
        for (size_t r = 0; r < rows.Rows.size(); ++r) {
            auto st = stateFor(rows.Rows[r]);
            std::string on = "(" + Render(m.On, Ctx::Cond, *st) + ")";
            for (const auto& hit : Exec("SELECT rowid FROM " + target + " WHERE " + on, *st).Rows) {
                int64_t id = hit[0].AsInteger();
                matches[r].push_back(id);
                // insert reports false for a rowid already taken. If two source rows both match
                // rowid 5, the second one raises the error, and as this is the matching pass no
                // row has been changed yet. Without an update clause repeated matches are harmless
                // and allowed.
                if (m.HasUpdate && !claimed.insert(id).second)
                    throw EOracleError(30926, "unable to get a stable set of rows in the source tables");
            }
        }
        int64_t merged = 0;
        for (size_t r = 0; r < rows.Rows.size(); ++r) {
            auto st = stateFor(rows.Rows[r]);
            if (!matches[r].empty()) {
                // A matched source row is finished here even without an update clause; it must not
                // reach the insert.
                if (!m.HasUpdate) continue;
                std::string ids;
                for (int64_t id : matches[r]) ids += (ids.empty() ? "" : ", ") + std::to_string(id);
                std::string where = "rowid IN (" + ids + ")";
                if (!m.UpdateWhere.Empty()) where += " AND (" + Render(m.UpdateWhere, Ctx::Cond, *st) + ")";
                if (!m.DeleteWhere.Empty()) {
                    // the rows the update reaches, before it changes them
                    auto reached = Exec("SELECT rowid FROM " + target + " WHERE " + where, *st);
                    merged += Exec("UPDATE " + target + " SET " + Render(m.SetList, Ctx::Value, *st) + " WHERE " + where,
                                   *st)
                                  .RowsAffected;
                    std::string hit;
                    for (const auto& h : reached.Rows) hit += (hit.empty() ? "" : ", ") + std::to_string(h[0].AsInteger());
                    if (!hit.empty())
                        Exec("DELETE FROM " + target + " WHERE rowid IN (" + hit + ") AND (" +
                                 Render(m.DeleteWhere, Ctx::Cond, *st) + ")",
                             *st);
                } else {
                    merged += Exec("UPDATE " + target + " SET " + Render(m.SetList, Ctx::Value, *st) + " WHERE " + where,
                                   *st)
                                  .RowsAffected;
                }
            } else if (m.HasInsert) {
                if (!m.InsertWhere.Empty()) {
                    // The condition concerns the source row alone, whose columns are binds by now,
                    // so DUAL is enough to test it.
                    auto ok = Exec("SELECT 1 FROM DUAL WHERE " + Render(m.InsertWhere, Ctx::Cond, *st), *st);
                    if (ok.Rows.empty()) continue;
                }
                std::string sql = "INSERT INTO " + target;
                if (!m.InsertCols.Empty()) sql += " (" + Render(m.InsertCols, Ctx::Value, *st) + ")";
                sql += " VALUES (" + Render(m.InsertValues, Ctx::Value, *st) + ")";
                merged += Exec(sql, *st).RowsAffected;
            }
        }
        // Set once for the whole MERGE, as the sum of updated and inserted rows; RunStatement
        // returns this number.
        SetRowCount(merged);
    }

    // ORA-38104 when the SET list writes a column that the ON condition reads.
    void CheckMergeSet(const MergeParts& m) {
        std::set<std::string> onCols;
        for (size_t i = m.On.B; i < m.On.E; ++i) {
            const Token& tk = t_[i];
            if (tk.Kind != Tok::Ident) continue;
            bool qualified = i > m.On.B && t_[i - 1].IsSym(".");
            // For T.ID = S.CODE only ID is collected. A name after another alias is skipped, and
            // the next test skips the aliases themselves. The check against B + 2 keeps the look
            // back inside the condition.
            if (qualified && (i < m.On.B + 2 || t_[i - 2].Upper != m.TargetAlias)) continue;
            if (!qualified && i + 1 < m.On.E && t_[i + 1].IsSym(".")) continue;
            onCols.insert(tk.Upper);
        }
        int depth = 0;
        for (size_t i = m.SetList.B; i < m.SetList.E; ++i) {
            const Token& tk = t_[i];
            if (tk.IsSym("(")) ++depth;
            if (tk.IsSym(")")) --depth;
            // An equals sign outside parentheses is taken as an assignment and the token before it
            // as its column. In T.QTY = NVL(S.QTY, 0) that is QTY; signs within parentheses belong
            // to expressions.
            if (depth != 0 || !tk.IsSym("=") || i == m.SetList.B) continue;
            const Token& col = t_[i - 1];
            if (col.Kind == Tok::Ident && onCols.count(col.Upper)) {
                std::string alias = m.TargetAlias.empty() ? TextOf(m.Target) : m.TargetAlias;
                throw EOracleError(38104, "Columns referenced in the ON Clause cannot be updated: \"" + alias +
                                              "\".\"" + col.Upper + "\"");
            }
        }
    }

};

}  // namespace

// params goes in and out: values assigned to binds are left in it, and binds the engine added are
// appended.
void Run(Engine& engine, const Program& program, Params& params) {
    Interp(engine, program, params).RunTop();
}

int64_t RunStatement(Engine& engine, const Program& program, Params& params) {
    return Interp(engine, program, params).RunTop(true);
}

void RunTrigger(Engine& engine, const Program& program, Params& params, const std::string& trigger) {
    Interp in(engine, program, params);
    // Must come before RunTop, which chooses between a guarded block and a trigger body by whether
    // a name is set. With an empty name the program would run as an ordinary block.
    in.SetTrigger(trigger);
    in.RunTop();
}

}  // namespace oraemu::plsql
