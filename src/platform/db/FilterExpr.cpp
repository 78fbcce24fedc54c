#include "db/FilterExpr.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <vector>

#include "db/Fields.h"
#include "rtl/Messages.h"
#include "rtl/Strings.h"

namespace db {

namespace {

enum class Tok { End, Ident, String, Number, LParen, RParen, Comma, Op };

struct Token {
    Tok kind = Tok::End;
    std::string text;
};

class Lexer {
public:
    explicit Lexer(std::string_view s) : s_(s) { Advance(); }
    const Token& Peek() const { return tok_; }
    Token Take() {
        Token t = tok_;
        Advance();
        return t;
    }
    [[noreturn]] void Fail(std::string_view why) const {
        DatabaseError(rtl::msg::InvalidFilter(s_, why));
    }

private:
    void Advance() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
        tok_ = Token{};
        if (pos_ >= s_.size()) return;
        char c = s_[pos_];
        if (c == '\'' || c == '"') {
            std::string v;
            size_t i = pos_ + 1;
            for (;;) {
                if (i >= s_.size()) Fail("unterminated text");
                if (s_[i] == c) {
                    if (i + 1 < s_.size() && s_[i + 1] == c) {
                        v.push_back(c);
                        i += 2;
                        continue;
                    }
                    break;
                }
                v.push_back(s_[i++]);
            }
            pos_ = i + 1;
            tok_ = {Tok::String, std::move(v)};
        } else if (c == '[') {
            size_t e = s_.find(']', pos_);
            if (e == std::string_view::npos) Fail("unterminated field name");
            tok_ = {Tok::Ident, std::string(s_.substr(pos_ + 1, e - pos_ - 1))};
            pos_ = e + 1;
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && pos_ + 1 < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_ + 1])))) {
            size_t i = pos_;
            while (i < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[i])) || s_[i] == '.')) ++i;
            tok_ = {Tok::Number, std::string(s_.substr(pos_, i - pos_))};
            pos_ = i;
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' || static_cast<unsigned char>(c) >= 0x80) {
            size_t i = pos_;
            while (i < s_.size() && (std::isalnum(static_cast<unsigned char>(s_[i])) || s_[i] == '_' || s_[i] == '.' ||
                                     static_cast<unsigned char>(s_[i]) >= 0x80))
                ++i;
            tok_ = {Tok::Ident, std::string(s_.substr(pos_, i - pos_))};
            pos_ = i;
        } else if (c == '(' || c == ')' || c == ',') {
            tok_ = {c == '(' ? Tok::LParen : c == ')' ? Tok::RParen : Tok::Comma, std::string(1, c)};
            ++pos_;
        } else if (c == '<' || c == '>' || c == '=' || c == '!') {
            std::string op(1, c);
            if (pos_ + 1 < s_.size() && (s_[pos_ + 1] == '=' || (c == '<' && s_[pos_ + 1] == '>'))) op.push_back(s_[pos_ + 1]);
            if (op == "!") Fail("unexpected '!'");
            pos_ += op.size();
            tok_ = {Tok::Op, op == "!=" ? "<>" : op};
        } else {
            Fail(std::string("unexpected '") + c + "'");
        }
    }
    std::string_view s_;
    size_t pos_ = 0;
    Token tok_;
};

struct Operand {
    TField* field = nullptr;
    rtl::Variant literal;
    rtl::Variant Value() const { return field ? field->Value() : literal; }
};

bool IsText(const rtl::Variant& v) { return v.Type() == rtl::VarType::String; }

std::string Fold(const std::string& s, bool ci) { return ci ? rtl::AnsiUpperCase(s) : s; }

}  // namespace

int CompareValues(const rtl::Variant& a, const rtl::Variant& b, bool ci) {
    const bool nullA = a.IsNullOrEmpty(), nullB = b.IsNullOrEmpty();
    if (nullA || nullB) return nullA == nullB ? 0 : nullA ? -1 : 1;
    bool numA = a.IsNumeric() || a.Type() == rtl::VarType::DateTime || a.Type() == rtl::VarType::Boolean;
    bool numB = b.IsNumeric() || b.Type() == rtl::VarType::DateTime || b.Type() == rtl::VarType::Boolean;
    if (numA && numB) {
        double x = a.AsFloat(), y = b.AsFloat();
        return x < y ? -1 : x > y ? 1 : 0;
    }
    std::string x = rtl::VarToStr(a), y = rtl::VarToStr(b);
    int c = ci ? rtl::AnsiCompareText(x, y) : rtl::CompareStr(x, y);
    return c < 0 ? -1 : c > 0 ? 1 : 0;
}

namespace {

bool Like(std::u32string_view s, std::u32string_view p) {
    // Iterative wildcard match with backtracking on the last '%'.
    size_t i = 0, j = 0, star = std::u32string_view::npos, mark = 0;
    while (i < s.size()) {
        if (j < p.size() && (p[j] == U'_' || p[j] == s[i])) {
            ++i;
            ++j;
        } else if (j < p.size() && p[j] == U'%') {
            star = j++;
            mark = i;
        } else if (star != std::u32string_view::npos) {
            j = star + 1;
            i = ++mark;
        } else {
            return false;
        }
    }
    while (j < p.size() && p[j] == U'%') ++j;
    return j == p.size();
}

class Node : public FilterExpr {};

// NOT of one operand, or AND / OR of all of them: a chain of a thousand
// ANDs is one node, not a thousand levels to evaluate and free.
class Logic : public Node {
public:
    Logic(char op, std::vector<std::unique_ptr<FilterExpr>> operands) : op_(op), ops_(std::move(operands)) {}
    bool Eval(TFilterOptions o) const override {
        if (op_ == 'N') return !ops_[0]->Eval(o);
        for (const auto& e : ops_)
            if (e->Eval(o) != (op_ == 'A')) return op_ != 'A';
        return op_ == 'A';
    }

private:
    char op_;
    std::vector<std::unique_ptr<FilterExpr>> ops_;
};

std::unique_ptr<FilterExpr> Negated(std::unique_ptr<FilterExpr> e) {
    std::vector<std::unique_ptr<FilterExpr>> one;
    one.push_back(std::move(e));
    return std::make_unique<Logic>('N', std::move(one));
}

class Compare : public Node {
public:
    Compare(std::string op, Operand l, Operand r) : op_(std::move(op)), l_(std::move(l)), r_(std::move(r)) {}
    bool Eval(TFilterOptions o) const override {
        rtl::Variant a = l_.Value(), b = r_.Value();
        bool ci = (o & foCaseInsensitive) != 0;
        if (op_ == "IS NULL") return a.IsNullOrEmpty();
        if (op_ == "IS NOT NULL") return !a.IsNullOrEmpty();
        if (a.IsNullOrEmpty() || b.IsNullOrEmpty()) return false;
        if (op_ == "LIKE")
            return Like(rtl::ToU32(Fold(rtl::VarToStr(a), ci)), rtl::ToU32(Fold(rtl::VarToStr(b), ci)));
        if (op_ == "=" && !(o & foNoPartialCompare) && IsText(b) && !r_.field) {
            std::string pat = b.AsString();
            if (!pat.empty() && pat.back() == '*') {
                pat.pop_back();
                return rtl::Pos(Fold(pat, ci), Fold(rtl::VarToStr(a), ci)) == 1 || pat.empty();
            }
        }
        int c = CompareValues(a, b, ci);
        if (op_ == "=") return c == 0;
        if (op_ == "<>") return c != 0;
        if (op_ == "<") return c < 0;
        if (op_ == "<=") return c <= 0;
        if (op_ == ">") return c > 0;
        return c >= 0;  // ">="
    }

private:
    std::string op_;
    Operand l_, r_;
};

class InList : public Node {
public:
    InList(Operand l, std::vector<Operand> items) : l_(std::move(l)), items_(std::move(items)) {}
    bool Eval(TFilterOptions o) const override {
        rtl::Variant a = l_.Value();
        if (a.IsNullOrEmpty()) return false;
        for (const auto& it : items_) {
            rtl::Variant b = it.Value();
            if (!b.IsNullOrEmpty() && CompareValues(a, b, (o & foCaseInsensitive) != 0) == 0) return true;
        }
        return false;
    }

private:
    Operand l_;
    std::vector<Operand> items_;
};

class Parser {
public:
    Parser(std::string_view text, const FilterExpr::Resolver& resolve) : lex_(text), resolve_(resolve) {}

    std::unique_ptr<FilterExpr> Parse() {
        auto e = Or();
        if (lex_.Peek().kind != Tok::End) lex_.Fail("unexpected '" + lex_.Peek().text + "'");
        return e;
    }

private:
    bool Keyword(std::string_view kw) {
        if (lex_.Peek().kind == Tok::Ident && rtl::SameText(lex_.Peek().text, kw)) {
            lex_.Take();
            return true;
        }
        return false;
    }
    // Parentheses and NOT nest by recursion: deeper than this the text is
    // refused before the stack runs out.
    static constexpr int kMaxDepth = 128;
    struct Nesting {
        Parser& P;
        explicit Nesting(Parser& p) : P(p) {
            if (++P.depth_ > kMaxDepth) P.lex_.Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        }
        ~Nesting() { --P.depth_; }
    };
    std::unique_ptr<FilterExpr> Or() { return Chain('O', "OR", &Parser::And); }
    std::unique_ptr<FilterExpr> And() { return Chain('A', "AND", &Parser::Not); }
    std::unique_ptr<FilterExpr> Chain(char op, std::string_view word, std::unique_ptr<FilterExpr> (Parser::*next)()) {
        auto first = (this->*next)();
        if (!(lex_.Peek().kind == Tok::Ident && rtl::SameText(lex_.Peek().text, word))) return first;
        std::vector<std::unique_ptr<FilterExpr>> ops;
        ops.push_back(std::move(first));
        while (Keyword(word)) ops.push_back((this->*next)());
        return std::make_unique<Logic>(op, std::move(ops));
    }
    std::unique_ptr<FilterExpr> Not() {
        Nesting n(*this);
        if (Keyword("NOT")) return Negated(Not());
        if (lex_.Peek().kind == Tok::LParen) {
            lex_.Take();
            auto e = Or();
            if (lex_.Take().kind != Tok::RParen) lex_.Fail("missing ')'");
            return e;
        }
        return Comparison();
    }
    double ReadFloat(const std::string& text) {
        double v = 0;
        if (!rtl::TryStrToFloat(text, v, rtl::InvariantFormatSettings()) || !std::isfinite(v))
            lex_.Fail("invalid number '" + text + "'");
        return v;
    }
    Operand Value() {
        Token t = lex_.Take();
        Operand o;
        switch (t.kind) {
            case Tok::String: o.literal = rtl::Variant(t.text); break;
            case Tok::Number: {
                // whole numbers that fit 64 bits stay whole; longer ones are read as floats
                if (t.text.find('.') != t.text.rfind('.')) lex_.Fail("invalid number '" + t.text + "'");
                long long whole = 0;
                auto r = std::from_chars(t.text.data(), t.text.data() + t.text.size(), whole);
                if (r.ec == std::errc() && r.ptr == t.text.data() + t.text.size())
                    o.literal = rtl::Variant(whole);
                else
                    o.literal = rtl::Variant(ReadFloat(t.text));
                break;
            }
            case Tok::Ident:
                if (rtl::SameText(t.text, "NULL")) {
                    o.literal = rtl::Null;
                    break;
                }
                o.field = resolve_(t.text);
                if (!o.field) DatabaseError(rtl::msg::FieldNotFound(t.text));
                break;
            default: lex_.Fail("value expected");
        }
        return o;
    }
    // A literal compared with a field takes the field's type (dates typed
    // as text, numbers typed as text), when it converts.
    static void Coerce(const Operand& f, Operand& lit) {
        if (!f.field || lit.field || lit.literal.IsNullOrEmpty() || f.field->DataType() == ftString ||
            f.field->DataType() == ftMemo)
            return;
        try {
            lit.literal = f.field->Convert(lit.literal);
        } catch (const rtl::Exception&) {
        }
    }
    std::unique_ptr<FilterExpr> Comparison() {
        Operand l = Value();
        if (Keyword("IS")) {
            bool neg = Keyword("NOT");
            if (!Keyword("NULL")) lex_.Fail("NULL expected");
            return std::make_unique<Compare>(neg ? "IS NOT NULL" : "IS NULL", std::move(l), Operand{});
        }
        bool neg = Keyword("NOT");
        if (Keyword("LIKE")) {
            Operand r = Value();
            auto e = std::make_unique<Compare>("LIKE", std::move(l), std::move(r));
            return neg ? Negated(std::move(e)) : std::unique_ptr<FilterExpr>(std::move(e));
        }
        if (Keyword("IN")) {
            if (lex_.Take().kind != Tok::LParen) lex_.Fail("'(' expected");
            std::vector<Operand> items;
            for (;;) {
                items.push_back(Value());
                Coerce(l, items.back());
                Token t = lex_.Take();
                if (t.kind == Tok::RParen) break;
                if (t.kind != Tok::Comma) lex_.Fail("',' expected");
            }
            auto e = std::make_unique<InList>(std::move(l), std::move(items));
            return neg ? Negated(std::move(e)) : std::unique_ptr<FilterExpr>(std::move(e));
        }
        if (neg) lex_.Fail("LIKE or IN expected after NOT");
        if (lex_.Peek().kind != Tok::Op) lex_.Fail("comparison expected");
        std::string op = lex_.Take().text;
        Operand r = Value();
        Coerce(l, r);
        Coerce(r, l);
        return std::make_unique<Compare>(op, std::move(l), std::move(r));
    }

    Lexer lex_;
    const FilterExpr::Resolver& resolve_;
    int depth_ = 0;
};

}  // namespace

std::unique_ptr<FilterExpr> FilterExpr::Parse(std::string_view text, const Resolver& resolve) {
    return Parser(text, resolve).Parse();
}

}  // namespace db
