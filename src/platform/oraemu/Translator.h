#pragma once
// Oracle SQL text in, SQLite text out: the tokenizer, the statement
// translator and the script splitter behind Engine. The PL/SQL interpreter
// reads its blocks with a tokenizer of its own (plsql/Lexer.h).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace oraemu {

// Equality of a name with a word the code spells out: inlined, a size test
// and a few byte compares, without a library call. Asked of nearly every
// token by every parser level.
[[gnu::always_inline]] inline bool SameChars(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// ---- tokens -----------------------------------------------------------------
enum class TokKind {
    Ident,   // unquoted identifier or keyword; Text upper-cased
    QIdent,  // "quoted identifier"; Text as written, without the quotes
    String,  // 'literal'; Text unescaped
    Number,  // 12, 1.5, .5, 1e3
    Param,   // :name or :1; Text upper-cased, without the colon
    Op,      // punctuation and operators: ( ) , . ; + - * / || = <> != ^= < > <= >= => := :: @ %
    End
};

struct Token {
    TokKind Kind = TokKind::End;
    // A view into the Tokens it belongs to (or into the statement): valid as
    // long as they are.
    std::string_view Text;
    size_t Pos = 0;  // offset of the token's first character in the source
    size_t End = 0;  // offset just past it
    [[gnu::always_inline]] bool Is(std::string_view word) const { return Kind == TokKind::Ident && SameChars(Text, word); }
    [[gnu::always_inline]] bool IsOp(std::string_view op) const { return Kind == TokKind::Op && SameChars(Text, op); }
};

// The tokens of one statement, read once. No token owns a string: names are
// views into one copy of the statement, upper-cased, numbers, operators and
// literals views into the statement itself, and only a literal that doubles
// its quote is unescaped, into a side store. The statement text must outlive
// the tokens; they are neither copied nor moved, so no view dangles.
// Comments and hints are dropped. A token that cannot be read (an
// unterminated literal or comment) raises ORA-01756 / ORA-00911. The list
// ends with an End token.
class Tokens {
public:
    explicit Tokens(std::string_view sql);
    Tokens(const Tokens&) = delete;
    Tokens& operator=(const Tokens&) = delete;
    const Token& operator[](size_t i) const { return toks_[i]; }
    size_t size() const { return toks_.size(); }

private:
    // a copy of the statement whose names and parameters have their ASCII
    // letters upper-cased, NUL-terminated and followed by sixteen more bytes
    // (read past a name); made without the zero fill a string's resize
    // would do first
    std::unique_ptr<char[]> upper_;
    std::string unescaped_;  // literals with doubled quotes, read; never reallocated
    std::vector<Token> toks_;
};

// Splits a script into statements: ';' ends a statement, a line holding only
// '/' ends a PL/SQL block (BEGIN/DECLARE/CREATE ... PROCEDURE|FUNCTION|
// PACKAGE|TRIGGER) or the statement before it. Blank statements are dropped.
std::vector<std::string> SplitScript(std::string_view script);

// ---- what the translator asks of the database ------------------------------
enum class ExprType { Unknown, Number, String, Date };

struct ColumnDef {
    std::string Name;      // upper-cased
    std::string DeclType;  // the Oracle type as declared: "NUMBER(15,2)", "DATE"
};

// A pipelined function as a FROM source: the table-valued function that
// gives its rows, its columns and how many arguments it takes.
struct PipelinedSource {
    std::string Module;
    std::vector<ColumnDef> Cols;
    size_t ArgCount = 0;
};

class SchemaInfo {
public:
    virtual ~SchemaInfo() = default;
    // The stored name of a table or view ("KORVA.CLIENTE", "DUAL"), or
    // nullopt when none answers to the reference. `name` is upper-cased and
    // already schema-qualified when the statement qualified it; `db` is the
    // attached database of a link ("" for the session's own).
    virtual std::optional<std::string> ResolveTable(std::string_view name, std::string_view db) = 0;
    // Columns in table order; empty when unknown. Shared with the schema
    // cache, so a translation does not copy them and keeps them after a DDL.
    using ColumnDefs = std::shared_ptr<const std::vector<ColumnDef>>;
    virtual ColumnDefs Columns(std::string_view storedName, std::string_view db) = 0;
    virtual bool IsRoutine(const std::string& qualifiedName) = 0;
    // What a function returns, when its registration says.
    virtual ExprType RoutineType(const std::string& qualifiedName) = 0;
    // The attached database a database link reaches ("MASTER"), or nullopt
    // when the link is not configured.
    virtual std::optional<std::string> LinkDatabase(const std::string& link) = 0;
    // A registered pipelined function, ready to be read as a table.
    virtual std::optional<PipelinedSource> Pipelined(const std::string& qualifiedName) = 0;
    virtual std::string CurrentSchema() = 0;
};

// ---- translations -----------------------------------------------------------
enum class StmtKind {
    Query,           // rows
    Dml,             // INSERT/UPDATE/DELETE (rows only with RETURNING)
    Ddl,             // schema change: translation caches are dropped
    NoOp,            // accepted and ignored (COMMENT ON, SET ROLE, ...)
    LockTable,       // LOCK TABLE: LockWaitMs
    Commit,
    Rollback,
    Savepoint,       // Sql holds the SQLite statement
    RollbackTo,      // Sql holds the SQLite statement
    CreateSequence,  // Object, Start, Increment
    DropSequence,    // Object
    AlterSession,    // Object = parameter name, Value = its text
    Merge,           // run through the PL/SQL interpreter's MERGE
    AlterColumns,    // Object = stored table; Changes: the table is rebuilt
    CreateUser,      // Object = user name, Value = password
    AlterUser,       // Object = user name, Value = the new password
    DropUser,        // Object = user name
    CreateTrigger,   // Trigger
    DropTrigger      // Object = trigger name
};

// CREATE [OR REPLACE] TRIGGER: a row trigger as written; its body stays the
// PL/SQL text, which the engine prepares and runs.
struct TriggerDef {
    std::string Name;   // "KORVA_FIN.TRG_X"
    std::string Table;  // stored name of the table
    bool Before = false;
    bool OrReplace = false;
    std::string Events;                       // 'I', 'U', 'D', each once
    std::vector<std::string> UpdateColumns;   // UPDATE OF
    std::string NewAlias = "NEW", OldAlias = "OLD";
    std::string When;  // the WHEN condition's text, without its parentheses
    std::string Body;  // DECLARE/BEGIN ... END;
};

struct OutColumn {
    std::string Name;      // as Oracle reports it
    ExprType Type = ExprType::Unknown;
    std::string DeclType;  // the Oracle type when the column is a table column
    std::string Literal;   // the item's SQL when it is a literal (12.5, 'AB')
    int Size = 0;          // an expression's text: the characters its values hold at most
};

struct Translation {
    StmtKind Kind = StmtKind::Query;
    std::vector<std::string> Before;  // run first (DROP VIEW IF EXISTS ...)
    std::vector<std::string> After;   // run when the statement succeeded
    std::string Sql;                  // the SQLite statement
    std::vector<std::string> Params;  // bind names, upper-cased; ?N is Params[N-1]
    std::vector<OutColumn> Columns;   // queries and RETURNING
    std::vector<std::string> ReturningInto;  // output bind names of RETURNING ... INTO
    // The RETURNING values read again for one row, when the statement's own
    // row was written by a trigger: "SELECT ... WHERE rowid = ?n", n one past
    // the statement's binds.
    std::string ReturningSelect;
    bool IsUpdate = false;            // for ORA-01407 instead of ORA-01400
    // SELECT ... FOR UPDATE takes the database's write lock first; LockWaitMs
    // is how long it (or LOCK TABLE) waits for it: -1 the session's wait.
    bool TakesLock = false;
    int LockWaitMs = -1;
    // Constraints the statement declares: (stored table, constraint name, columns).
    struct Constraint {
        std::string Table, Name;
        std::vector<std::string> Columns;
    };
    std::vector<Constraint> Constraints;
    std::vector<std::pair<std::string, std::string>> ViewDateColumns;  // (view, column)
    // ALTER TABLE ... MODIFY, and ADD of a mandatory column without a default
    struct ColumnChange {
        std::string Column;
        std::string Decl;  // the new Oracle type; empty keeps it
        bool SetDefault = false;
        std::string Default;  // SQLite text of the new default; empty: none
        int Nullable = 0;     // 1 NOT NULL, -1 NULL, 0 as it is
        bool Add = false;     // a new column (Decl given)
    };
    std::vector<ColumnChange> Changes;
    // CREATE GLOBAL TEMPORARY TABLE: Value is "DELETE" or "PRESERVE" (ON COMMIT ... ROWS)
    bool Temporary = false;
    std::string Object;
    std::string Value;
    // CREATE INDEX: the indexed table's stored name (a temporary table's
    // indexes are each session's too)
    std::string IndexedTable;
    std::shared_ptr<const TriggerDef> Trigger;
    int64_t Start = 1;
    int64_t Increment = 1;
    // The binds (by ?N, sized to Params when any) compared with a text: Oracle
    // compares a number bound there with the text read as a number, which
    // the translation with those binds named as numbers does.
    std::vector<uint8_t> TextBinds;
    std::string Source;  // the Oracle text, when there are such binds
};

// Translates one statement (without the trailing ';'). Raises EOracleError:
// ORA-03001 quoting the construct for what this engine does not support,
// ORA-009xx for malformed text, ORA-00904 for an unknown function.
// `numberBinds` (by ?N) names binds that hold numbers: where one of them is
// compared with a text, the text is read as a number.
Translation TranslateStatement(std::string_view oracleSql, SchemaInfo& schema,
                               const std::vector<uint8_t>* numberBinds = nullptr);

// Quotes an identifier for SQLite: "KORVA.CLIENTE".
std::string QuoteIdent(std::string_view name);
// Quotes each part of a dotted name: "KORVA"."CLIENTE"."NOME", as Oracle's
// messages name a column.
std::string QuotePath(std::string_view dotted);
// Quotes text with `quote`, doubling it inside: QuoteText("it's", '\'') is 'it''s'.
std::string QuoteText(std::string_view text, char quote);
// The same, appended to `out`.
void AppendQuoted(std::string& out, std::string_view text, char quote);
// The same into any string type (the translator's own strings among them).
template <class S>
void AppendQuotedTo(S& out, std::string_view text, char quote) {
    // a short name or literal without the quote, as nearly all are: one append
    if (text.size() <= 62 && text.find(quote) == std::string_view::npos) {
        char buf[64];
        buf[0] = quote;
        std::char_traits<char>::copy(buf + 1, text.data(), text.size());
        buf[text.size() + 1] = quote;
        out.append(buf, text.size() + 2);
        return;
    }
    out += quote;
    // otherwise the runs between quotes are copied whole
    for (size_t b = 0;;) {
        size_t q = text.find(quote, b);
        if (q == std::string_view::npos) {
            out.append(text.data() + b, text.size() - b);
            break;
        }
        out.append(text.data() + b, q + 1 - b);
        out += quote;
        b = q + 1;
    }
    out += quote;
}
// "KORVA"."CLIENTE"."NOME" appended to `out`.
template <class S>
void AppendQuotedPathTo(S& out, std::string_view dotted) {
    for (size_t b = 0;;) {
        size_t e = dotted.find('.', b);
        AppendQuotedTo(out, dotted.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b), '"');
        if (e == std::string_view::npos) break;
        out += '.';
        b = e + 1;
    }
}

}  // namespace oraemu
