#pragma once
// The parsed form of an anonymous block. SQL statements and expressions stay
// token ranges of the block text; the interpreter renders them for the engine
// when they run, with the variables of the moment bound.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "oraemu/plsql/Lexer.h"

namespace oraemu::plsql {

// Tokens [B, E) of the program.
struct Span {
    size_t B = 0;
    size_t E = 0;
    bool Empty() const { return B >= E; }
};

enum class VarKind { Any, Number, Integer, String, Date, Boolean };

enum class DeclKind { Variable, Cursor, Exception, ExceptionInit };

struct Decl {
    DeclKind Kind = DeclKind::Variable;
    std::string Name;
    int Line = 0;
    // Variable
    VarKind Type = VarKind::Any;
    int Size = 0;  // VARCHAR2(n)/CHAR(n): characters
    bool Constant = false;
    bool NotNull = false;
    Span Default;  // empty: NULL
    // Cursor: parameter names (types are not checked) and the query.
    std::vector<std::string> Params;
    Span Query;
    // ExceptionInit: the error number bound to Name.
    int Code = 0;
};

struct Block;

enum class StmtKind {
    Null,
    Assign,      // Target := Expr
    If,
    Loop,        // LOOP ... END LOOP
    While,
    ForRange,    // FOR i IN [REVERSE] lo..hi
    ForQuery,    // FOR rec IN (SELECT ...)
    ForCursor,   // FOR rec IN cursor[(args)]
    Exit,        // EXIT [WHEN cond]
    Continue,
    Return,
    Sql,         // INSERT / UPDATE / DELETE / LOCK TABLE: sent to the engine
    SelectInto,
    Call,        // a registered routine
    RaiseAppError,
    Raise,       // RAISE [name]
    Commit,
    Rollback,
    Block,
    Merge,
};

struct CallArg {
    std::string Name;  // named (=>) argument, upper-cased
    Span Expr;
};

struct MergeParts {
    Span Target;  // table name tokens (with @link)
    std::string TargetAlias;
    Span Source;  // the query inside the parentheses, or the table name
    bool SourceIsQuery = false;
    std::string SourceAlias;
    Span On;
    bool HasUpdate = false;
    Span SetList, UpdateWhere, DeleteWhere;
    bool HasInsert = false;
    Span InsertCols, InsertValues, InsertWhere;
};

struct Stmt {
    StmtKind Kind = StmtKind::Null;
    int Line = 0;
    int Column = 0;
    Span All;  // the whole statement, for error messages

    Span Target;  // Assign: a variable, rec.field or :bind
    Span Expr;    // Assign: value; If/While/Exit: condition; SQL text; query

    // If: one condition and body per IF/ELSIF branch, then Else.
    std::vector<Span> Conds;
    std::vector<std::vector<Stmt>> Branches;
    std::vector<Stmt> Else;

    // Loops
    std::string Var;  // loop index or record
    bool Reverse = false;
    Span Lo, Hi;
    std::string Cursor;
    std::vector<Span> CursorArgs;
    std::vector<Stmt> Body;

    // SelectInto: the INTO clause to leave out and its targets. Sql: the
    // targets of RETURNING ... INTO.
    Span Into;
    std::vector<Span> IntoTargets;

    // Call / RaiseAppError
    std::string Name;  // qualified routine name, upper-cased ("A.B.C" or "A.B@MASTER")
    std::string Link;  // database link ("MASTER"), empty when none
    std::vector<CallArg> Args;

    // Raise: the exception name; empty re-raises the one being handled.
    std::string Exception;

    std::shared_ptr<Block> Inner;
    std::shared_ptr<MergeParts> Merge;
};

struct Handler {
    std::vector<std::string> Names;  // upper-cased; "OTHERS"
    std::vector<Stmt> Body;
};

struct Block {
    std::vector<Decl> Decls;
    std::vector<Stmt> Body;
    std::vector<Handler> Handlers;
};

struct Program {
    std::string Text;
    std::vector<Token> Toks;
    Block Root;
};

// Parses a whole anonymous block; throws EOracleError (ORA-06550) quoting the
// text it cannot parse.
std::shared_ptr<const Program> Parse(std::string_view text);

}  // namespace oraemu::plsql
