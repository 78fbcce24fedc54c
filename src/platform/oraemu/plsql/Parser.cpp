/*
 * Turns the text of a block into a Program by recursive descent over its tokens. Parse copies and
 * tokenizes the text, then a Parser fills in the tree: blocks hold statement lists, and compound
 * statements hold further lists or blocks. Expressions and SQL are not analysed here; they are
 * kept as spans of token indexes, found by scanning to the token that must follow them. The
 * methods share one position, pos_, and those that look ahead by moving it put it back. The first
 * construct outside the accepted grammar throws ORA-06550, so no partial tree is returned.
 */
#include <algorithm>
#include <functional>

#include "oraemu/Decimal.h"
#include "oraemu/Engine.h"
#include "oraemu/plsql/Ast.h"

namespace oraemu::plsql {

namespace {

// Each parse method expects pos_ on the first token of its construct and leaves it just after the
// last one. Scans differ: they stop on the token that ended them, which the caller must step over.
class Parser {
public:
    // Keeps references, so the program must outlive the parser and its token list must be filled
    // already; the list may not be empty, as the index limits use size() - 1.
    explicit Parser(Program& prog) : p_(prog), t_(prog.Toks) {}

    void ParseProgram() {
        ParseBlockInto(p_.Root, /*topLevel=*/true);
        while (Cur().IsSym(";") || Cur().IsSym("/")) Next();
        // Any run of ";" and "/" may follow the block, but nothing else, so a second block in the
        // same text is refused.
        if (Cur().Kind != Tok::End) Unsupported(pos_, "text after the end of the block");
    }

private:
    Program& p_;
    const std::vector<Token>& t_;
    size_t pos_ = 0;

    int depth_ = 0;  // statement lists open around the current token

    // The tokens end with an End token that nothing steps past.
    const Token& Cur() const { return t_[pos_]; }
    // Looking past the end yields the End token, so lookahead needs no bounds check and loops that
    // test for End terminate.
    const Token& At(size_t i) const { return t_[std::min(i, t_.size() - 1)]; }
    void Next(size_t n = 1) { pos_ = std::min(pos_ + n, t_.size() - 1); }

    // Nested blocks, IFs and loops cost stack when parsed and when run:
    // beyond this depth the block is refused.
    static constexpr int kMaxDepth = 128;
    struct Nesting {
        int& Depth;
        Nesting(int& d, const Token& at) : Depth(d) {
            // The count is raised before the test: the 128th open list passes and the 129th
            // throws. It is lowered by hand first, because the destructor does not run for an
            // object whose constructor threw.
            if (++Depth > kMaxDepth) {
                --Depth;
                throw EOracleError(6550, "line " + std::to_string(at.Line) + ", column " + std::to_string(at.Column) +
                                             ":\nPLS-00123: program too large (blocks and statements nested deeper than " +
                                             std::to_string(kMaxDepth) + " levels)");
            }
        }
        ~Nesting() { --Depth; }
    };
    // A whole number of the block text (an error code, a size); `what`
    // names it in the error for one no integer holds.
    int64_t Whole(std::string_view what) {
        // The lexer makes a minus sign a symbol of its own, so a signed value fails here unless
        // the caller has taken the sign first.
        if (Cur().Kind != Tok::Number) Unsupported(pos_, "expected " + std::string(what));
        std::optional<int64_t> v = ParseInt64(Cur().Upper);
        if (!v) Unsupported(pos_, std::string(what) + " out of range");
        Next();
        return *v;
    }

    // Quotes the source from token i up to the end of its statement.
    std::string Quote(size_t i) const {
        // Stops before the ";" or at the end of the text. If token i is itself the ";", e stays
        // equal to i and that token alone is quoted.
        size_t e = i;
        while (At(e).Kind != Tok::End && !At(e).IsSym(";")) ++e;
        size_t b = At(i).Begin;
        size_t end = e > i ? At(e - 1).End : At(i).End;
        std::string s = p_.Text.substr(b, std::max(end, b) - b);
        for (auto& c : s)
            if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        // 117 bytes and three dots keep a long quote at 120.
        if (s.size() > 120) s = s.substr(0, 117) + "...";
        return s;
    }

    // Reports at token i, which callers often choose as the start of the construct rather than the
    // place where parsing stopped. A missing THEN, for instance, is reported with the text from
    // the start of the condition.
    [[noreturn]] void Unsupported(size_t i, std::string_view what) const {
        const Token& tk = At(i);
        std::string q = tk.Kind == Tok::End ? "end of input" : "\"" + Quote(i) + "\"";
        ThrowParseError(tk.Line, tk.Column, std::string(what) + ": " + q);
    }

    // For mandatory words; Accept is the optional counterpart, which leaves pos_ alone when the
    // word is absent.
    void Expect(std::string_view word) {
        if (!Cur().Is(word)) Unsupported(pos_, "expected " + std::string(word));
        Next();
    }
    void ExpectSym(std::string_view sym) {
        if (!Cur().IsSym(sym)) Unsupported(pos_, "expected \"" + std::string(sym) + "\"");
        Next();
    }
    bool Accept(std::string_view word) {
        if (!Cur().Is(word)) return false;
        Next();
        return true;
    }
    // Takes any identifier, keywords included, so callers must test for the keywords that may
    // stand here before calling it. The result is upper-cased unless the name was quoted.
    std::string Name() {
        if (Cur().Kind != Tok::Ident) Unsupported(pos_, "expected a name");
        std::string n = Cur().Upper;
        Next();
        return n;
    }

    // Scans an expression from pos_ to the first token at nesting depth 0
    // for which stop() holds; CASE ... END pairs nest like parentheses.
    Span ScanUntil(const std::function<bool(const Token&)>& stop, std::string_view what) {
        size_t b = pos_;
        int depth = 0;
        for (;; Next()) {
            const Token& tk = Cur();
            // Reported from the start of the expression, since the end of the text says little
            // about where the terminator was left out.
            if (tk.Kind == Tok::End) Unsupported(b, "expected " + std::string(what));
            // Tested before the depth changes, so a ")" can be the stop token: in "f(a), b)" the
            // first ")" only closes f( and the second one ends the scan.
            if (depth == 0 && stop(tk)) break;
            // CASE raises the depth so that its own THEN, WHEN and END are not taken for those of
            // the enclosing statement, as in IF CASE WHEN a THEN 1 END = 1 THEN.
            if (tk.IsSym("(") || tk.Is("CASE")) ++depth;
            else if (tk.IsSym(")") || (tk.Is("END") && depth > 0)) --depth;
            if (depth < 0) Unsupported(b, "unbalanced parentheses");
        }
        // Empty expressions are refused here, so callers need no check of their own.
        if (pos_ == b) Unsupported(b, "missing expression");
        // The span is half open: the stop token is neither part of it nor consumed.
        return {b, pos_};
    }
    Span ScanToWord(std::string_view word) {
        return ScanUntil([&](const Token& tk) { return tk.Is(word); }, word);
    }
    Span ScanToSemicolon() {
        return ScanUntil([](const Token& tk) { return tk.IsSym(";"); }, "\";\"");
    }

    // Used for the root and for nested blocks. Only the root may end at the end of the text
    // without a ";", so "BEGIN NULL; END" is accepted as a whole program but not inside another
    // block.
    void ParseBlockInto(Block& b, bool topLevel) {
        if (Accept("DECLARE")) ParseDecls(b);
        Expect("BEGIN");
        b.Body = ParseStmts();
        if (b.Body.empty()) Unsupported(pos_, "a block needs at least one statement");
        if (Accept("EXCEPTION")) {
            if (!Cur().Is("WHEN")) Unsupported(pos_, "expected WHEN");
            while (Accept("WHEN")) {
                Handler h;
                // One handler can list several exceptions: WHEN a OR b THEN gives two names and
                // one body.
                h.Names.push_back(Name());
                while (Accept("OR")) h.Names.push_back(Name());
                Expect("THEN");
                h.Body = ParseStmts();
                if (h.Body.empty()) Unsupported(pos_, "a handler needs at least one statement");
                b.Handlers.push_back(std::move(h));
            }
        }
        Expect("END");
        // END is not taken as a label, so when a nested block lacks its ";" the error points at
        // the END that follows.
        if (Cur().Kind == Tok::Ident && !Cur().Is("END")) Next();  // END label
        if (topLevel && Cur().Kind == Tok::End) return;
        ExpectSym(";");
    }

    void ParseDecls(Block& b) {
        // The loop cannot run past the end of the text: on the End token, Name throws because it
        // is not an identifier.
        while (!Cur().Is("BEGIN")) {
            Decl d;
            d.Line = Cur().Line;
            if (Accept("PRAGMA")) {
                Expect("EXCEPTION_INIT");
                ExpectSym("(");
                d.Kind = DeclKind::ExceptionInit;
                d.Name = Name();
                ExpectSym(",");
                bool neg = false;
                if (Cur().IsSym("-")) {
                    neg = true;
                    Next();
                }
                // Oracle's error numbers run to -1 000 000 (PLS-00701 beyond)
                size_t at = pos_;
                int64_t code = Whole("an error number");
                // The sign was taken off above, so this limits both directions, and the value fits
                // the int it is stored in.
                if (code > 1000000) Unsupported(at, "illegal ORACLE error number " + std::string(neg ? "-" : "") +
                                                        std::to_string(code) + " for PRAGMA EXCEPTION_INIT");
                d.Code = int(neg ? -code : code);
                ExpectSym(")");
            } else if (Accept("CURSOR")) {
                d.Kind = DeclKind::Cursor;
                d.Name = Name();
                if (Cur().IsSym("(")) {
                    Next();
                    for (;;) {
                        // Parameters need at least one name, since "()" fails in Name. Only the
                        // names are kept, and a default value is refused because "," or ")" must
                        // follow the type.
                        d.Params.push_back(Name());
                        Accept("IN");
                        ParseType(d);  // types of cursor parameters are not enforced
                        if (Cur().IsSym(",")) {
                            Next();
                            continue;
                        }
                        ExpectSym(")");
                        break;
                    }
                    // ParseType wrote each parameter's type into this same declaration, so the
                    // last one would otherwise remain as the cursor's own type.
                    d.Type = VarKind::Any;
                }
                Expect("IS");
                if (!Cur().Is("SELECT") && !Cur().Is("WITH")) Unsupported(pos_, "expected a query");
                // The query is kept up to, but not including, the ";", which the shared ExpectSym
                // below consumes.
                d.Query = ScanToSemicolon();
            } else {
                d.Name = Name();
                if (Accept("EXCEPTION")) {
                    d.Kind = DeclKind::Exception;
                } else {
                    // The order is fixed: CONSTANT, type, NOT NULL, then the initial value. A word
                    // out of place fails at the ";" expected below.
                    d.Constant = Accept("CONSTANT");
                    ParseType(d);
                    if (Accept("NOT")) {
                        Expect("NULL");
                        d.NotNull = true;
                    }
                    if (Cur().Kind == Tok::Assign || Cur().Is("DEFAULT")) {
                        Next();
                        d.Default = ScanToSemicolon();
                    }
                }
            }
            ExpectSym(";");
            b.Decls.push_back(std::move(d));
        }
    }

    void ParseType(Decl& d) {
        // Kept so that an unknown type is quoted from its first part, not from where the dotted
        // name ended.
        size_t b = pos_;
        std::string ty = Name();
        while (Cur().IsSym(".")) {  // schema.table.column%TYPE
            Next();
            ty += "." + Name();
        }
        if (Cur().IsSym("%")) {
            Next();
            if (!Accept("TYPE")) Unsupported(b, "unsupported declaration");
            // The column is not looked up here; the variable simply accepts any kind of value.
            // Other attributes, such as %ROWTYPE, are refused.
            d.Type = VarKind::Any;
            return;
        }
        static const std::pair<const char*, VarKind> kinds[] = {
            {"NUMBER", VarKind::Number},       {"FLOAT", VarKind::Number},
            {"REAL", VarKind::Number},         {"DECIMAL", VarKind::Number},
            {"NUMERIC", VarKind::Number},      {"INTEGER", VarKind::Integer},
            {"INT", VarKind::Integer},         {"SMALLINT", VarKind::Integer},
            {"PLS_INTEGER", VarKind::Integer}, {"BINARY_INTEGER", VarKind::Integer},
            {"VARCHAR2", VarKind::String},     {"VARCHAR", VarKind::String},
            {"NVARCHAR2", VarKind::String},    {"CHAR", VarKind::String},
            {"NCHAR", VarKind::String},        {"CLOB", VarKind::String},
            {"LONG", VarKind::String},         {"DATE", VarKind::Date},
            {"TIMESTAMP", VarKind::Date},      {"BOOLEAN", VarKind::Boolean},
        };
        auto it = std::find_if(std::begin(kinds), std::end(kinds),
                               [&](const auto& k) { return ty == k.first; });
        // The whole dotted name must equal an entry, so a qualified type without %TYPE ends here.
        if (it == std::end(kinds)) Unsupported(b, "unsupported type");
        d.Type = it->second;
        if (Cur().IsSym("(")) {
            Next();
            size_t at = pos_;
            int64_t n = Whole("a size");
            if (d.Type == VarKind::String && (n < 1 || n > 32767))
                Unsupported(at, "string length constraints must be in range (1 .. 32767)");
            // Only strings keep their size. For NUMBER(10,2) the precision and scale are read and
            // dropped, so the tree holds no limit for them.
            if (d.Type == VarKind::String) d.Size = int(n);
            if (Cur().IsSym(",")) {
                Next();
                if (Cur().Kind != Tok::Number) Unsupported(pos_, "expected a scale");
                Next();
            }
            // The unit in VARCHAR2(10 CHAR) is accepted but not recorded.
            if (Cur().Is("CHAR") || Cur().Is("BYTE")) Next();
            ExpectSym(")");
        }
    }

    // These words close a list without being consumed; the caller decides whether the one found is
    // allowed. WHEN is among them because it starts the next handler, and End stops the loop on
    // truncated text.
    static bool EndsList(const Token& tk) {
        return tk.Kind == Tok::End || tk.Is("END") || tk.Is("ELSE") || tk.Is("ELSIF") ||
               tk.Is("EXCEPTION") || tk.Is("WHEN");
    }

    std::vector<Stmt> ParseStmts() {
        // Every nested body, branch and handler passes through here, so this one guard bounds the
        // recursion of the whole parser. It counts open lists, so a long flat list costs one
        // level.
        Nesting n(depth_, Cur());
        std::vector<Stmt> out;
        while (!EndsList(Cur())) {
            if (Cur().IsSym("<<")) {  // <<label>>
                // Steps over "<<" and the label's name. Labels are dropped, which is why EXIT and
                // CONTINUE refuse to name one.
                Next(2);
                ExpectSym(">>");
                continue;
            }
            out.push_back(ParseStmt());
        }
        return out;
    }

    // Takes the ";" as well, so All covers the full statement with its terminator.
    void EndStmt(Stmt& s) {
        ExpectSym(";");
        s.All.E = pos_;
    }

    // Shared by the three loop forms, which differ only in what stands before LOOP.
    void ParseLoopBody(Stmt& s) {
        Expect("LOOP");
        s.Body = ParseStmts();
        Expect("END");
        Expect("LOOP");
        if (Cur().Kind == Tok::Ident) Next();  // END LOOP label
    }

    // Chooses the statement by its first word. The keyword tests must come before the general
    // identifier branch, which would read such a word as the name of a call or a variable. Each
    // branch stops before the ";" and EndStmt takes it.
    Stmt ParseStmt() {
        Stmt s;
        const Token& first = Cur();
        s.Line = first.Line;
        s.Column = first.Column;
        s.All.B = pos_;
        if (first.Is("BEGIN") || first.Is("DECLARE")) {
            s.Kind = StmtKind::Block;
            s.Inner = std::make_shared<Block>();
            ParseBlockInto(*s.Inner, false);
            s.All.E = pos_;
            // Returns early because ParseBlockInto has already consumed the ";"; EndStmt would
            // demand a second one.
            return s;
        }
        if (Accept("NULL")) {
            s.Kind = StmtKind::Null;
        } else if (Accept("IF")) {
            s.Kind = StmtKind::If;
            do {
                // Conds and Branches grow in step, so condition n belongs to branch n: IF a THEN
                // x; ELSIF b THEN y; END IF gives two of each. ELSE has no condition and is stored
                // apart.
                s.Conds.push_back(ScanToWord("THEN"));
                Next();
                s.Branches.push_back(ParseStmts());
            } while (Accept("ELSIF"));
            if (Accept("ELSE")) s.Else = ParseStmts();
            Expect("END");
            Expect("IF");
        } else if (Cur().Is("LOOP")) {
            s.Kind = StmtKind::Loop;
            ParseLoopBody(s);
        } else if (Accept("WHILE")) {
            s.Kind = StmtKind::While;
            s.Expr = ScanToWord("LOOP");
            ParseLoopBody(s);
        } else if (Accept("FOR")) {
            ParseFor(s);
        } else if (Cur().Is("EXIT") || Cur().Is("CONTINUE")) {
            s.Kind = Cur().Is("EXIT") ? StmtKind::Exit : StmtKind::Continue;
            Next();
            if (Cur().Kind == Tok::Ident && !Cur().Is("WHEN")) Unsupported(s.All.B, "loop labels");
            // Without WHEN, Expr keeps its initial value.
            if (Accept("WHEN")) s.Expr = ScanToSemicolon();
        } else if (Accept("RETURN")) {
            // No value is accepted: anything between RETURN and ";" fails in EndStmt.
            s.Kind = StmtKind::Return;
        } else if (Accept("RAISE")) {
            s.Kind = StmtKind::Raise;
            // A bare RAISE leaves the name empty. For a qualified one, each pass of the loop
            // overwrites the name, so only the last part is kept.
            if (Cur().Kind == Tok::Ident) {
                s.Exception = Name();
                while (Cur().IsSym(".")) {  // STANDARD.NO_DATA_FOUND
                    Next();
                    s.Exception = Name();
                }
            }
        } else if (Cur().Is("COMMIT") || Cur().Is("ROLLBACK")) {
            s.Kind = Cur().Is("COMMIT") ? StmtKind::Commit : StmtKind::Rollback;
            Next();
            Accept("WORK");
            // Refuses every longer form, so ROLLBACK TO a savepoint is an error instead of being
            // taken for a full rollback.
            if (!Cur().IsSym(";")) Unsupported(s.All.B, "unsupported statement");
        } else if (Cur().Is("SELECT") || Cur().Is("WITH")) {
            ParseSelectInto(s);
        } else if (Cur().Is("INSERT") || Cur().Is("UPDATE") || Cur().Is("DELETE") ||
                   (Cur().Is("LOCK") && At(pos_ + 1).Is("TABLE"))) {
            s.Kind = StmtKind::Sql;
            s.Expr = ScanToSemicolon();
            FindReturningInto(s);
        } else if (Cur().Is("MERGE")) {
            ParseMerge(s);
        } else if (Cur().Kind == Tok::Bind && At(pos_ + 1).Kind == Tok::Assign) {
            // A bind can only be assigned to, so both tokens are checked before this branch is
            // taken; a bind on its own falls through to the error below.
            s.Kind = StmtKind::Assign;
            s.Target = {pos_, pos_ + 1};
            Next(2);
            s.Expr = ScanToSemicolon();
        } else if (Cur().Kind == Tok::Ident) {
            ParseCallOrAssign(s);
        } else {
            Unsupported(pos_, "unsupported statement");
        }
        EndStmt(s);
        return s;
    }

    // Tells three loops apart: a query in parentheses, a numeric range and a named cursor with
    // optional arguments. The first is known from two tokens, the others need a look ahead.
    void ParseFor(Stmt& s) {
        s.Var = Name();
        Expect("IN");
        s.Reverse = Accept("REVERSE");
        if (Cur().IsSym("(") && (At(pos_ + 1).Is("SELECT") || At(pos_ + 1).Is("WITH"))) {
            s.Kind = StmtKind::ForQuery;
            Next();
            // The opening parenthesis has been stepped over, so the scan ends at its partner, and
            // the span holds the query without either.
            s.Expr = ScanUntil([](const Token& tk) { return tk.IsSym(")"); }, "\")\"");
            Next();
            if (s.Reverse) Unsupported(s.All.B, "REVERSE over a query");
        } else {
            // A numeric range has ".." before LOOP; otherwise it is a cursor.
            size_t save = pos_;
            bool range = false;
            int depth = 0;
            // Reads ahead by index, leaving pos_ alone. In "1..10 LOOP" the Range token is met
            // first; in "c(1) LOOP" the LOOP is, so c is a cursor. Stopping at LOOP keeps a range
            // inside the body from being mistaken for this one.
            for (size_t i = pos_; At(i).Kind != Tok::End; ++i) {
                if (At(i).IsSym("(")) ++depth;
                if (At(i).IsSym(")")) --depth;
                if (depth == 0 && At(i).Is("LOOP")) break;
                if (At(i).Kind == Tok::Range) {
                    range = true;
                    break;
                }
            }
            pos_ = save;
            if (range) {
                s.Kind = StmtKind::ForRange;
                // For 1..10 the lower bound is the span of 1 and the upper that of 10. Each bound
                // may be any expression, but not an empty one.
                s.Lo = ScanUntil([](const Token& tk) { return tk.Kind == Tok::Range; }, "\"..\"");
                Next();
                s.Hi = ScanToWord("LOOP");
            } else {
                s.Kind = StmtKind::ForCursor;
                s.Cursor = Name();
                if (Cur().IsSym("(")) {
                    Next();
                    for (;;) {
                        // Parentheses, once opened, need at least one argument: "c()" fails as a
                        // missing expression, unlike a procedure call.
                        s.CursorArgs.push_back(ScanUntil(
                            [](const Token& tk) { return tk.IsSym(",") || tk.IsSym(")"); }, "\")\""));
                        if (Cur().IsSym(",")) {
                            Next();
                            continue;
                        }
                        Next();
                        break;
                    }
                }
            }
        }
        ParseLoopBody(s);
    }

    // Lvalues: name, rec.field or :bind.
    std::vector<Span> ParseTargets() {
        std::vector<Span> out;
        // Reads at least one target; a comma demands another. A name takes at most one field, so a
        // second dot is left for the caller to refuse.
        for (;;) {
            size_t b = pos_;
            if (Cur().Kind == Tok::Bind) {
                Next();
            } else {
                Name();
                if (Cur().IsSym(".")) {
                    Next();
                    Name();
                }
            }
            out.push_back({b, pos_});
            if (!Cur().IsSym(",")) break;
            Next();
        }
        return out;
    }

    // Finds the INTO first, reads its targets, then goes back and scans the statement as a whole.
    // Expr therefore still contains the INTO clause, and Into marks the tokens from INTO through
    // the last target.
    void ParseSelectInto(Stmt& s) {
        s.Kind = StmtKind::SelectInto;
        size_t b = pos_;
        int depth = 0;
        size_t into = 0;
        for (size_t i = pos_; !At(i).IsSym(";") && At(i).Kind != Tok::End; ++i) {
            // Only an INTO outside parentheses counts, so subqueries are passed over.
            if (At(i).IsSym("(")) ++depth;
            if (At(i).IsSym(")")) --depth;
            if (depth == 0 && At(i).Is("INTO")) {
                into = i;
                break;
            }
            if (depth == 0 && At(i).Is("BULK")) Unsupported(b, "BULK COLLECT");
        }
        // Zero can mean "not found" because the scan starts on SELECT or WITH, so an INTO sits at
        // index 1 or later.
        if (into == 0) Unsupported(b, "PLS-00428: an INTO clause is expected in this SELECT statement");
        pos_ = into + 1;
        s.IntoTargets = ParseTargets();
        s.Into = {into, pos_};
        pos_ = b;
        s.Expr = ScanToSemicolon();
    }

    // Looks inside the span already scanned for RETURNING or RETURN outside parentheses, then for
    // the INTO after it. Statements without the clause keep an empty target list. The INTO of
    // INSERT INTO is not confused with it, as it stands before that word.
    void FindReturningInto(Stmt& s) {
        int depth = 0;
        for (size_t i = s.Expr.B; i < s.Expr.E; ++i) {
            if (At(i).IsSym("(")) ++depth;
            if (At(i).IsSym(")")) --depth;
            if (depth != 0 || !(At(i).Is("RETURNING") || At(i).Is("RETURN"))) continue;
            for (size_t j = i + 1; j < s.Expr.E; ++j) {
                if (!At(j).Is("INTO")) continue;
                size_t save = pos_;
                pos_ = j + 1;
                s.IntoTargets = ParseTargets();
                // The targets must run up to the end of the statement, so that nothing after them
                // is silently ignored.
                if (pos_ != s.Expr.E) Unsupported(j, "unsupported RETURNING clause");
                // pos_ was borrowed to read the targets and must return to the ";" for EndStmt.
                pos_ = save;
                return;
            }
        }
    }

    // name[.name...][@link] followed by := (assignment), ( (call) or ; (call).
    void ParseCallOrAssign(Stmt& s) {
        size_t b = pos_;
        std::string name = Name();
        int parts = 1;
        while (Cur().IsSym(".")) {
            Next();
            name += "." + Name();
            ++parts;
        }
        if (Cur().Kind == Tok::Assign) {
            // A variable or a record field can be assigned: "a" and "r.f" pass, "a.b.c" does not.
            if (parts > 2) Unsupported(b, "unsupported assignment target");
            s.Kind = StmtKind::Assign;
            s.Target = {b, pos_};
            Next();
            s.Expr = ScanToSemicolon();
            return;
        }
        if (Cur().IsSym("@")) {
            Next();
            s.Link = Name();
        }
        // Matches only the bare name; a qualified one is treated as an ordinary call.
        s.Kind = name == "RAISE_APPLICATION_ERROR" ? StmtKind::RaiseAppError : StmtKind::Call;
        s.Name = name;
        if (Cur().IsSym("(")) {
            Next();
            // "p()" and plain "p" both give a call without arguments; this test is needed because
            // ScanUntil refuses an empty expression.
            if (Cur().IsSym(")")) {
                Next();
                return;
            }
            for (;;) {
                CallArg a;
                // Two tokens are needed to recognise "name => value"; otherwise the identifier
                // belongs to the expression and the argument has no name.
                if (Cur().Kind == Tok::Ident && At(pos_ + 1).Kind == Tok::Arrow) {
                    a.Name = Name();
                    Next();
                }
                a.Expr = ScanUntil([](const Token& tk) { return tk.IsSym(",") || tk.IsSym(")"); },
                                   "\")\"");
                s.Args.push_back(std::move(a));
                if (Cur().IsSym(",")) {
                    Next();
                    continue;
                }
                Next();
                break;
            }
        }
        // Catches statements that start with a word not handled above and merely look like a name,
        // and quotes them from that word.
        if (!Cur().IsSym(";")) Unsupported(b, "unsupported statement");
    }

    // schema.table[@link]
    Span TableName() {
        size_t b = pos_;
        Name();
        while (Cur().IsSym(".")) {
            Next();
            Name();
        }
        if (Cur().IsSym("@")) {
            Next();
            Name();
        }
        return {b, pos_};
    }

    // MERGE INTO t [a] USING (query)|table [b] ON (cond)
    //   [WHEN MATCHED THEN UPDATE SET ... [WHERE ...] [DELETE WHERE ...]]
    //   [WHEN NOT MATCHED THEN INSERT [(cols)] VALUES (...) [WHERE ...]]
    void ParseMerge(Stmt& s) {
        s.Kind = StmtKind::Merge;
        auto m = std::make_shared<MergeParts>();
        size_t b = pos_;
        Expect("MERGE");
        Expect("INTO");
        m->Target = TableName();
        // The alias is optional, so the keyword that must follow is tested first; Name would
        // accept USING as an alias.
        if (!Cur().Is("USING")) m->TargetAlias = Name();
        Expect("USING");
        if (Cur().IsSym("(")) {
            Next();
            m->SourceIsQuery = true;
            // The parentheses are left out of the span, as they are for the condition, the column
            // list and the values below.
            m->Source = ScanUntil([](const Token& tk) { return tk.IsSym(")"); }, "\")\"");
            Next();
        } else {
            m->Source = TableName();
        }
        if (!Cur().Is("ON")) m->SourceAlias = Name();
        Expect("ON");
        ExpectSym("(");
        m->On = ScanUntil([](const Token& tk) { return tk.IsSym(")"); }, "\")\"");
        Next();
        // A WHEN inside CASE ... END does not end a clause, because ScanUntil asks only at depth
        // 0.
        auto clauseEnd = [](const Token& tk) { return tk.IsSym(";") || tk.Is("WHEN"); };
        while (Accept("WHEN")) {
            if (Accept("MATCHED")) {
                Expect("THEN");
                Expect("UPDATE");
                Expect("SET");
                m->HasUpdate = true;
                // Runs up to the first WHERE, DELETE, WHEN or ";" outside parentheses and CASE, so
                // a WHERE within a subquery stays in the list.
                m->SetList = ScanUntil(
                    [&](const Token& tk) { return clauseEnd(tk) || tk.Is("WHERE") || tk.Is("DELETE"); },
                    "\";\"");
                if (Accept("WHERE"))
                    m->UpdateWhere = ScanUntil(
                        [&](const Token& tk) { return clauseEnd(tk) || tk.Is("DELETE"); }, "\";\"");
                if (Accept("DELETE")) {
                    Expect("WHERE");
                    // Read only after an UPDATE, and after its WHERE if there is one; the reverse
                    // order is refused.
                    m->DeleteWhere = ScanUntil(clauseEnd, "\";\"");
                }
            } else if (Accept("NOT")) {
                Expect("MATCHED");
                Expect("THEN");
                Expect("INSERT");
                // The flags tell which branches exist, as the column list and both WHERE spans may
                // be absent from a valid statement.
                m->HasInsert = true;
                if (Cur().IsSym("(")) {
                    Next();
                    m->InsertCols = ScanUntil([](const Token& tk) { return tk.IsSym(")"); }, "\")\"");
                    Next();
                }
                Expect("VALUES");
                ExpectSym("(");
                m->InsertValues = ScanUntil([](const Token& tk) { return tk.IsSym(")"); }, "\")\"");
                Next();
                if (Accept("WHERE")) m->InsertWhere = ScanUntil(clauseEnd, "\";\"");
            } else {
                Unsupported(pos_, "unsupported MERGE clause");
            }
        }
        if (!m->HasUpdate && !m->HasInsert) Unsupported(b, "MERGE without WHEN clauses");
        // Covers MERGE up to, but not including, the ";".
        s.Expr = {b, pos_};
        s.Merge = std::move(m);
    }
};

}  // namespace

std::shared_ptr<const Program> Parse(std::string_view text) {
    auto prog = std::make_shared<Program>();
    // The copy frees the result from the caller's buffer. It must be made before tokenizing,
    // because tokens hold byte offsets into this text, and it must not change afterwards.
    prog->Text = std::string(text);
    prog->Toks = Tokenize(prog->Text);
    // An error leaves by exception and the half-built program is released with its pointer; on
    // success callers get it as const.
    Parser(*prog).ParseProgram();
    return prog;
}

}  // namespace oraemu::plsql
