// The Oracle SQL tokenizer and the script splitter.
#include <array>
#include <cstdint>
#include <cctype>
#include <cstring>
#include <memory>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "oraemu/Engine.h"
#include "oraemu/Translator.h"

namespace oraemu {

namespace {

// Character classes by table: the tokenizer asks them of every character.
// kPlain: an operator character that can begin nothing else (no comment,
// number, parameter or two-dot range), read as an operator at once.
enum : unsigned char { kStart = 1, kIdent = 2, kSpace = 4, kOp = 8, kPlain = 16 };
constexpr auto kClass = [] {
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) {
        bool alpha = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        bool digit = c >= '0' && c <= '9';
        if (alpha || c >= 0x80) t[c] |= kStart;
        if (alpha || digit || c == '_' || c == '$' || c == '#' || c >= 0x80) t[c] |= kIdent;
        if (c == ' ' || (c >= '\t' && c <= '\r')) t[c] |= kSpace;  // as isspace in the C locale
        if (c && std::string_view("(),.;+-*/=<>@%:|!^[]{}?&").find(char(c)) != std::string_view::npos) t[c] |= kOp;
        if (c && std::string_view("(),;+*=<>@%|!^[]{}?&").find(char(c)) != std::string_view::npos) t[c] |= kPlain;
    }
    return t;
}();
bool IsIdentStart(unsigned char c) { return kClass[c] & kStart; }
bool IsIdentChar(unsigned char c) { return kClass[c] & kIdent; }

// ASCII only: the bytes of a UTF-8 name stay as written.
constexpr auto kUpper = [] {
    std::array<char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : char(c);
    return t;
}();
char AsciiUpper(char c) { return kUpper[static_cast<unsigned char>(c)]; }

// The statement copied sixteen bytes at a time: a long statement's copy is
// a few hundred steps.
void CopyInto(char* out, std::string_view s) {
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= s.size(); i += 16)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(s.data() + i)));
#endif
    std::memcpy(out + i, s.data() + i, s.size() - i);
}

// Where the name starting at `i` ends, its letters upper-cased in place as
// it is read: sixteen bytes at a time, so that a name takes a step or two.
// The buffer holds sixteen readable bytes past its terminating NUL. The
// bytes read past the name are upper-cased too: that changes no
// character's class, and only names and parameters are seen in this copy
// (a parameter is upper-cased where it is read). Only ASCII letters change:
// the bytes of a UTF-8 name stay as written.
size_t NameEnd(char* u, size_t i) {
#if defined(__SSE2__)
    for (;;) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(u + i));
        const __m128i lower =
            _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('a' - 1)), _mm_cmplt_epi8(v, _mm_set1_epi8('z' + 1)));
        // written back only when it changes: a name read next overlaps the
        // store, which the processor would wait for
        if (_mm_movemask_epi8(lower)) {
            v = _mm_xor_si128(v, _mm_and_si128(lower, _mm_set1_epi8(0x20)));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(u + i), v);
        }
        // a byte of a name: A-Z, 0-9, _ $ # or one of 0x80 and above (its sign bit)
        const __m128i letter =
            _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(char(128 - 'A'))), _mm_set1_epi8(char(-128 + 26)));
        const __m128i digit =
            _mm_cmplt_epi8(_mm_add_epi8(v, _mm_set1_epi8(char(128 - '0'))), _mm_set1_epi8(char(-128 + 10)));
        const __m128i sign = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('_')),
                                          _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('$')),
                                                       _mm_cmpeq_epi8(v, _mm_set1_epi8('#'))));
        const unsigned in = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(letter, digit), sign))) |
                            unsigned(_mm_movemask_epi8(v));
        if (in != 0xFFFFu) return i + unsigned(__builtin_ctz(~in));
        i += 16;
    }
#else
    while (kClass[static_cast<unsigned char>(u[i])] & kIdent) {
        u[i] = AsciiUpper(u[i]);
        ++i;
    }
    return i;
#endif
}

std::string AsciiUpper(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = AsciiUpper(c);
    return r;
}

// Where the comment at `i` ends; `i` itself when none starts there. The
// positions go in and out by value: the tokenizer's position then stays in
// a register instead of being stored and read back around every token.
size_t CommentEnd(std::string_view s, size_t i) {
    if (s.compare(i, 2, "--") == 0) {
        while (i < s.size() && s[i] != '\n') ++i;
        return i;
    }
    if (s.compare(i, 2, "/*") == 0) {
        size_t e = s.find("*/", i + 2);
        if (e == std::string_view::npos) throw EOracleError(1742, "comment not terminated properly");
        return e + 2;
    }
    return i;
}

// Where the quoted literal or identifier that starts at `i` ends: just past
// its closing quote.
size_t QuotedEnd(std::string_view s, size_t i) {
    char q = s[i++];
    for (;;) {
        if (i >= s.size()) {
            if (q == '\'') throw EOracleError(1756, "quoted string not properly terminated");
            throw EOracleError(1740, "missing double quote in identifier");
        }
        if (s[i] == q) {
            if (q == '\'' && i + 1 < s.size() && s[i + 1] == '\'') {
                i += 2;
                continue;
            }
            return i + 1;
        }
        ++i;
    }
}

}  // namespace

Tokens::Tokens(std::string_view s) {
    // one copy of the statement, whose names are upper-cased as they are
    // read: every name is a view into it. Its terminating NUL, which no
    // class holds, ends the scans of names and blanks without a bounds test;
    // the sixteen bytes after it are there for the last name's read.
    upper_ = std::make_unique_for_overwrite<char[]>(s.size() + 17);
    char* const w = upper_.get();
    CopyInto(w, s);
    std::memset(w + s.size(), 0, 17);
    const unsigned char* u = reinterpret_cast<const unsigned char*>(w);
    auto upperRange = [&](size_t b, size_t e) {
        for (size_t k = b; k < e; ++k) w[k] = AsciiUpper(w[k]);
        return std::string_view(w + b, e - b);
    };
    // The text of the literal s[begin, end) without its quotes: a view into
    // the statement unless it doubles a quote, which is read into the side
    // store (reserved once at the statement's length, so earlier views stay).
    auto literal = [&](size_t begin, size_t end) -> std::string_view {
        std::string_view raw = s.substr(begin + 1, end - begin - 2);
        if (raw.find('\'') == std::string_view::npos) return raw;
        if (unescaped_.capacity() < s.size()) unescaped_.reserve(s.size());
        size_t at = unescaped_.size();
        for (size_t k = 0; k < raw.size(); ++k) {
            unescaped_ += raw[k];
            if (raw[k] == '\'') ++k;
        }
        return std::string_view(unescaped_).substr(at);
    };
    toks_.reserve(s.size() / 6 + 2);  // about one token per six characters of SQL
    size_t i = 0;
    // an operator at `i`, of one or two characters
    auto readOp = [&](Token& t, unsigned char c) __attribute__((always_inline)) {
        t.Kind = TokKind::Op;
        size_t len = 1;
        if (i + 1 < s.size()) {
            char d = s[i + 1];
            switch (c) {
                case '|': len = d == '|' ? 2 : 1; break;
                case '<': len = d == '>' || d == '=' ? 2 : 1; break;
                case '!':
                case '^':
                case '>':
                case ':': len = d == '=' ? 2 : 1; break;
                case '=': len = d == '>' ? 2 : 1; break;
                case '.': len = d == '.' ? 2 : 1; break;
                default: break;
            }
        }
        if (!(kClass[c] & kOp)) throw EOracleError(911, "invalid character");
        t.Text = std::string_view(s.data() + i, len);
        i += len;
    };
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        const unsigned char cls = kClass[c];
        if (cls & kSpace) {
            ++i;
            // most tokens are parted by one blank
            if (!(kClass[u[i]] & kSpace)) continue;
            // indentation runs eight blanks at a time
            static constexpr uint64_t kBlanks = 0x2020202020202020ull;
            for (uint64_t w; i + 8 <= s.size() && (std::memcpy(&w, u + i, 8), w == kBlanks);) i += 8;
            while (kClass[u[i]] & kSpace) ++i;
            continue;
        }
        if (c == '-' || c == '/') {
            if (const size_t e = CommentEnd(s, i); e != i) {
                i = e;
                continue;
            }
        }
        Token t;  // put together here and pushed once: its slot in the list is written once
        t.Pos = i;
        // names first, then the operators that begin nothing else: most tokens are
        if (cls & kPlain) {
            readOp(t, c);
        } else if ((cls & kStart) && !((c == 'N' || c == 'n') && u[i + 1] == '\'')) {
            i = NameEnd(w, i);
            t.Kind = TokKind::Ident;
            t.Text = std::string_view(w + t.Pos, i - t.Pos);
        } else if (c == '\'') {
            i = QuotedEnd(s, i);
            t.Kind = TokKind::String;
            t.Text = literal(t.Pos, i);
        } else if (c == '"') {
            i = QuotedEnd(s, i);
            t.Kind = TokKind::QIdent;
            t.Text = s.substr(t.Pos + 1, i - t.Pos - 2);
        } else if ((c == 'N' || c == 'n') && i + 1 < s.size() && s[i + 1] == '\'') {
            ++i;  // N'...' national literal: same text here
            size_t start = i;
            i = QuotedEnd(s, i);
            t.Kind = TokKind::String;
            t.Text = literal(start, i);
        } else if (std::isdigit(c) || (c == '.' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1])))) {
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            if (i < s.size() && s[i] == '.' && !(i + 1 < s.size() && s[i + 1] == '.')) {
                ++i;
                while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
            }
            if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
                size_t k = i + 1;
                if (k < s.size() && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < s.size() && std::isdigit(static_cast<unsigned char>(s[k]))) {
                    i = k;
                    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i;
                }
            }
            t.Kind = TokKind::Number;
            t.Text = s.substr(t.Pos, i - t.Pos);
        } else if (c == ':' && i + 1 < s.size() && s[i + 1] == ':') {
            i += 2;  // '::' is a literal colon
            t.Kind = TokKind::Op;
            t.Text = ":";
        } else if (c == ':' && i + 1 < s.size() &&
                   (IsIdentChar(static_cast<unsigned char>(s[i + 1])) || s[i + 1] == '"')) {
            ++i;
            t.Kind = TokKind::Param;
            size_t start = i;
            if (s[i] == '"') {
                i = QuotedEnd(s, i);
                t.Text = upperRange(start + 1, i - 1);
            } else {
                while (i < s.size() && IsIdentChar(static_cast<unsigned char>(s[i]))) ++i;
                t.Text = upperRange(start, i);
            }
        } else {
            // the two-character operators: || <> != ^= <= >= => := ..
            readOp(t, c);
        }
        t.End = i;
        toks_.push_back(t);
    }
    Token& end = toks_.emplace_back();
    end.Pos = end.End = s.size();
}

namespace {

std::string TrimCopy(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

// True when the statement text starting at `start` opens a PL/SQL unit,
// which ends only at a '/' line.
bool OpensBlock(std::string_view s) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < s.size() && words.size() < 6) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (std::isspace(c)) {
            ++i;
            continue;
        }
        if (const size_t e = CommentEnd(s, i); e != i) {
            i = e;
            continue;
        }
        if (!IsIdentStart(c)) break;
        size_t b = i;
        while (i < s.size() && IsIdentChar(static_cast<unsigned char>(s[i]))) ++i;
        words.push_back(AsciiUpper(s.substr(b, i - b)));
    }
    if (words.empty()) return false;
    if (words[0] == "BEGIN" || words[0] == "DECLARE") return true;
    if (words[0] != "CREATE") return false;
    for (size_t k = 1; k < words.size(); ++k) {
        const std::string& w = words[k];
        if (w == "PROCEDURE" || w == "FUNCTION" || w == "PACKAGE" || w == "TRIGGER" || w == "TYPE")
            return true;
        if (w != "OR" && w != "REPLACE" && w != "EDITIONABLE" && w != "NONEDITIONABLE") return false;
    }
    return false;
}

}  // namespace

std::vector<std::string> SplitScript(std::string_view s) {
    std::vector<std::string> out;
    size_t stmtStart = 0;
    size_t i = 0;
    bool inBlock = false;
    bool decided = false;
    auto flush = [&](size_t end) {
        // leading comments go: a block must start with its keyword
        size_t b = stmtStart;
        for (;;) {
            while (b < end && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
            if (const size_t e = b < end ? CommentEnd(s, b) : b; e != b) {
                b = e;
                continue;
            }
            break;
        }
        std::string st = TrimCopy(s.substr(std::min(b, end), end - std::min(b, end)));
        if (!st.empty()) out.push_back(std::move(st));
        decided = false;
        inBlock = false;
    };
    auto atLineStart = [&](size_t p) {
        size_t k = p;
        while (k > 0 && (s[k - 1] == ' ' || s[k - 1] == '\t')) --k;
        return k == 0 || s[k - 1] == '\n';
    };
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (!decided && !std::isspace(c)) {
            if (CommentEnd(s, i) == i) {
                inBlock = OpensBlock(s.substr(i));
                decided = true;
            }
        }
        if (c == '/' && atLineStart(i)) {
            size_t k = i + 1;
            while (k < s.size() && (s[k] == ' ' || s[k] == '\t' || s[k] == '\r')) ++k;
            if (k >= s.size() || s[k] == '\n') {
                flush(i);
                i = k;
                stmtStart = i;
                continue;
            }
        }
        if (const size_t e = CommentEnd(s, i); e != i) {
            i = e;
            continue;
        }
        if (c == '\'' || c == '"') {
            i = QuotedEnd(s, i);
            continue;
        }
        if (c == ';' && !inBlock) {
            flush(i);
            stmtStart = ++i;
            continue;
        }
        ++i;
    }
    flush(s.size());
    return out;
}

void AppendQuoted(std::string& out, std::string_view text, char quote) { AppendQuotedTo(out, text, quote); }

std::string QuoteText(std::string_view text, char quote) {
    std::string r;
    r.reserve(text.size() + 2);
    AppendQuoted(r, text, quote);
    return r;
}

std::string QuoteIdent(std::string_view name) { return QuoteText(name, '"'); }

std::string QuotePath(std::string_view dotted) {
    std::string r;
    AppendQuotedPathTo(r, dotted);
    return r;
}

}  // namespace oraemu
