#pragma once
// Tokens of an anonymous block. Every token keeps its byte range in the block
// text, so embedded SQL is handed to the engine as the text it was written as,
// with only variable references replaced.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace oraemu::plsql {

enum class Tok {
    Ident,     // Upper: upper-cased name (quoted identifiers keep their case)
    Number,
    String,    // Upper: the literal's value, quotes removed
    Bind,      // ":name" / ":1"; Upper: the name without the colon, upper-cased
    Colon2,    // "::", the escaped literal colon
    Assign,    // ":=" (also "::=", the escaped form)
    Arrow,     // "=>"
    Range,     // ".."
    Symbol,    // any other operator or punctuation; Upper holds it
    End,       // end of text
};

struct Token {
    Tok Kind = Tok::End;
    std::string Upper;
    size_t Begin = 0;  // byte range in the block text
    size_t End = 0;
    int Line = 1;
    int Column = 1;
    bool Quoted = false;  // "quoted identifier"

    bool Is(std::string_view word) const { return (Kind == Tok::Ident && !Quoted) && Upper == word; }
    bool IsSym(std::string_view sym) const { return Kind == Tok::Symbol && Upper == sym; }
};

// Splits the text into tokens (comments and blanks dropped); the last token
// is Tok::End. Throws EOracleError for an unterminated literal or comment.
std::vector<Token> Tokenize(std::string_view text);

// The compile error Oracle gives for a block it cannot parse (ORA-06550),
// quoting the text at fault.
[[noreturn]] void ThrowParseError(int line, int column, std::string_view detail);

}  // namespace oraemu::plsql
