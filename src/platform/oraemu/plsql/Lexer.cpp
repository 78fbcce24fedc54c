/*
 * Cuts block text into tokens in one left-to-right pass and builds the error raised for text that
 * cannot be read. Each turn of the loop in Tokenize drops a blank or a comment, or picks a kind of
 * token from its first character and finds where it ends. The position, the line number and the
 * start of the line move together, so tokens and errors can report where they stand.
 */
#include "oraemu/plsql/Lexer.h"

#include <cctype>

#include "oraemu/Engine.h"

namespace oraemu::plsql {

namespace {

bool IsIdentStart(char c) {
    // Bytes >= 0x80 belong to UTF-8 letters (accented names).
    return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

// Digits, _, $ and # may continue a name but not start one: "a_1" is one token, while "_a" gives
// the symbol "_" and then a name.
bool IsIdentChar(char c) {
    return IsIdentStart(c) || std::isdigit(static_cast<unsigned char>(c)) || c == '_' || c == '$' ||
           c == '#';
}

std::string Upper(std::string_view s) {
    std::string r(s);
    // The cast matters: std::toupper is undefined for a negative char, which bytes from 0x80 up
    // can be.
    for (auto& c : r) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

}  // namespace

void ThrowParseError(int line, int column, std::string_view detail) {
    throw EOracleError(6550, "line " + std::to_string(line) + ", column " + std::to_string(column) +
                                 ":\nPLS-00103: " + std::string(detail));
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    int line = 1;
    size_t lineStart = 0;
    // Moves i forward and counts the newlines it passes, so comments and literals that span lines
    // keep later positions right.
    auto advanceTo = [&](size_t to) {
        for (; i < to && i < s.size(); ++i)
            if (s[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
    };
    while (i < s.size()) {
        char c = s[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            advanceTo(i + 1);
            continue;
        }
        if (c == '-' && i + 1 < s.size() && s[i + 1] == '-') {
            // Stops at the newline, not after it; the blank branch then steps over it and counts
            // the line.
            size_t e = s.find('\n', i);
            advanceTo(e == std::string_view::npos ? s.size() : e);
            continue;
        }
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            size_t e = s.find("*/", i + 2);
            if (e == std::string_view::npos)
                ThrowParseError(line, int(i - lineStart) + 1, "unterminated comment");
            advanceTo(e + 2);
            continue;
        }
        Token t;
        t.Begin = i;
        t.Line = line;
        // Columns count bytes from 1, taken before the token is consumed, so a literal over
        // several lines reports its start.
        t.Column = int(i - lineStart) + 1;
        size_t j = i;
        if (IsIdentStart(c)) {
            while (j < s.size() && IsIdentChar(s[j])) ++j;
            // N'...' national literals read as plain strings.
            if (j == i + 1 && (c == 'n' || c == 'N') && j < s.size() && s[j] == '\'') {
                ++i;
                t.Begin = i;
                continue;  // the string branch takes it from the quote
            }
            t.Kind = Tok::Ident;
            t.Upper = Upper(s.substr(i, j - i));
        } else if (c == '"') {
            size_t e = s.find('"', i + 1);
            if (e == std::string_view::npos)
                ThrowParseError(line, t.Column, "unterminated quoted identifier");
            t.Kind = Tok::Ident;
            // Token::Is fails for quoted names, so "end" in quotes can name something without
            // ending a block.
            t.Quoted = true;
            t.Upper = std::string(s.substr(i + 1, e - i - 1));
            j = e + 1;
        } else if (c == '\'') {
            std::string v;
            j = i + 1;
            for (;;) {
                if (j >= s.size()) ThrowParseError(line, t.Column, "unterminated string literal");
                if (s[j] == '\'') {
                    // A doubled quote stands for one: 'it''s' yields it's, and '''' yields a
                    // single quote.
                    if (j + 1 < s.size() && s[j + 1] == '\'') {
                        v += '\'';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                v += s[j++];
            }
            t.Kind = Tok::String;
            t.Upper = std::move(v);
        } else if (std::isdigit(static_cast<unsigned char>(c)) ||
                   (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            // "1..10" is a range, not the number "1."
            if (j < s.size() && s[j] == '.' && !(j + 1 < s.size() && s[j + 1] == '.')) {
                ++j;
                while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            }
            if (j < s.size() && (s[j] == 'e' || s[j] == 'E')) {
                // The exponent is taken only if a digit follows: "2e-3" is one number, but "2em"
                // gives 2 and the name EM.
                size_t k = j + 1;
                if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
                    j = k;
                    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
                }
            }
            t.Kind = Tok::Number;
            t.Upper = std::string(s.substr(i, j - i));
        } else if (c == ':') {
            // Longest form first; testing "::" earlier would leave a stray "=" behind.
            if (s.substr(i, 3) == "::=") {
                t.Kind = Tok::Assign;
                j = i + 3;
            } else if (s.substr(i, 2) == "::") {
                t.Kind = Tok::Colon2;
                j = i + 2;
            } else if (s.substr(i, 2) == ":=") {
                t.Kind = Tok::Assign;
                j = i + 2;
            } else if (i + 1 < s.size() && (IsIdentChar(s[i + 1]))) {
                // Digits count as name characters here, so ":1" is a bind named 1.
                j = i + 1;
                while (j < s.size() && IsIdentChar(s[j])) ++j;
                t.Kind = Tok::Bind;
                t.Upper = Upper(s.substr(i + 1, j - i - 1));
            } else {
                t.Kind = Tok::Symbol;
                t.Upper = ":";
                j = i + 1;
            }
        } else {
            // A character that matches no pair becomes a symbol of one byte; refusing it is left
            // to the parser.
            static const char* const two[] = {"=>", "..", "||", "<=", ">=", "<>", "!=", "^=", "**", "<<", ">>"};
            t.Kind = Tok::Symbol;
            j = i + 1;
            for (const char* op : two)
                if (s.substr(i, 2) == op) {
                    j = i + 2;
                    break;
                }
            t.Upper = std::string(s.substr(i, j - i));
            if (t.Upper == "=>") t.Kind = Tok::Arrow;
            if (t.Upper == "..") t.Kind = Tok::Range;
        }
        t.End = j;
        advanceTo(j);
        out.push_back(std::move(t));
    }
    // The closing token has an empty range at the end of the text, and makes the list non-empty
    // even for empty input.
    Token end;
    end.Kind = Tok::End;
    end.Begin = end.End = s.size();
    end.Line = line;
    end.Column = int(s.size() - lineStart) + 1;
    out.push_back(end);
    return out;
}

}  // namespace oraemu::plsql
