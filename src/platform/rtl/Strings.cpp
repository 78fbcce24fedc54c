// Character-counting string routines over UTF-8.
#include "rtl/Strings.h"

#include <algorithm>
#include <vector>

#include "rtl/detail/Internal.h"

namespace rtl {

using detail::CharLen;
using detail::DecodeAt;
using detail::SkipChars;

namespace {

// Code points with bad bytes kept apart (0xDC80 + byte) so that a round trip
// through this form gives back the original bytes.
std::u32string Decode32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        bool ok;
        size_t n = DecodeAt(s, i, cp, ok);
        out.push_back(ok ? cp : char32_t(0xDC00 + static_cast<unsigned char>(s[i])));
        i += n;
    }
    return out;
}

void Encode32(std::string& out, char32_t c) {
    if (c >= 0xDC80 && c <= 0xDCFF)
        out.push_back(char(c - 0xDC00));
    else
        detail::AppendUtf8(out, c);
}

std::string Encode32(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) Encode32(out, c);
    return out;
}

char32_t FoldChar(char32_t c) { return detail::LowerChar(c); }

// True when [p, p + len) starts and ends on character boundaries of s.
bool OnBoundaries(std::string_view s, size_t start, size_t p, size_t len, size_t& scan) {
    while (scan < p) scan += CharLen(s, scan);
    if (scan != p) return false;
    size_t e = p;
    while (e < p + len) e += CharLen(s, e);
    return e == p + len;
}

// Byte offset of the first match of sub at or after byte `from` (a
// character boundary), or npos.
size_t FindChars(std::string_view s, std::string_view sub, size_t from) {
    if (sub.empty()) return std::string_view::npos;
    size_t scan = from;
    for (size_t p = s.find(sub, from); p != std::string_view::npos; p = s.find(sub, p + 1)) {
        if (OnBoundaries(s, from, p, sub.size(), scan)) return p;
    }
    return std::string_view::npos;
}

int CompareLinguistic(std::string_view a, std::string_view b, bool caseSensitive) {
    const std::u32string x = Decode32(a), y = Decode32(b);
    const size_t n = std::min(x.size(), y.size());
    // Letters first, then accents, then (when asked) case, lower before upper.
    for (size_t i = 0; i < n; ++i) {
        const char32_t p = detail::BaseChar(x[i]), q = detail::BaseChar(y[i]);
        if (p != q) return p < q ? -1 : 1;
    }
    if (x.size() != y.size()) return x.size() < y.size() ? -1 : 1;
    for (size_t i = 0; i < n; ++i) {
        const char32_t p = FoldChar(x[i]), q = FoldChar(y[i]);
        if (p != q) return p < q ? -1 : 1;
    }
    if (caseSensitive) {
        for (size_t i = 0; i < n; ++i) {
            if (x[i] != y[i]) return x[i] == FoldChar(x[i]) ? -1 : 1;
        }
    }
    return 0;
}

}  // namespace

// ---- characters -------------------------------------------------------------

std::u32string ToU32(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        char32_t cp;
        bool ok;
        i += DecodeAt(s, i, cp, ok);
        out.push_back(cp);
    }
    return out;
}

std::string FromU32(std::u32string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char32_t c : s) detail::AppendUtf8(out, c);
    return out;
}

std::string CharToUtf8(char32_t c) {
    std::string out;
    detail::AppendUtf8(out, c);
    return out;
}

int Length(std::string_view s) { return detail::CountChars(s, s.size()); }

std::string CharAt(std::string_view s, int index) {
    if (index < 1) return {};
    const size_t b = SkipChars(s, 0, index - 1);
    if (b >= s.size()) return {};
    return std::string(s.substr(b, CharLen(s, b)));
}

// ---- copy, search, edit -------------------------------------------------------

std::string Copy(std::string_view s, int index, int count) {
    if (count <= 0) return {};
    if (index < 1) index = 1;
    const size_t b = SkipChars(s, 0, index - 1);
    const size_t e = SkipChars(s, b, count);
    return std::string(s.substr(b, e - b));
}

std::string Copy(std::string_view s, int index) {
    if (index < 1) index = 1;
    return std::string(s.substr(SkipChars(s, 0, index - 1)));
}

int Pos(std::string_view sub, std::string_view s) { return PosEx(sub, s, 1); }

int PosEx(std::string_view sub, std::string_view s, int offset) {
    if (offset < 1 || sub.empty()) return 0;
    const size_t from = SkipChars(s, 0, offset - 1);
    if (from >= s.size()) return 0;
    const size_t p = FindChars(s, sub, from);
    if (p == std::string_view::npos) return 0;
    return detail::CountChars(s, p) + 1;
}

void Delete(std::string& s, int index, int count) {
    if (index < 1 || count <= 0) return;
    const size_t b = SkipChars(s, 0, index - 1);
    if (b >= s.size()) return;
    const size_t e = SkipChars(s, b, count);
    s.erase(b, e - b);
}

void Insert(std::string_view sub, std::string& s, int index) {
    if (index < 1) index = 1;
    s.insert(SkipChars(s, 0, index - 1), sub);
}

std::string LeftStr(std::string_view s, int count) { return Copy(s, 1, count); }

std::string RightStr(std::string_view s, int count) {
    if (count <= 0) return {};
    const int len = Length(s);
    if (count >= len) return std::string(s);
    return Copy(s, len - count + 1);
}

std::string MidStr(std::string_view s, int start, int count) { return Copy(s, start, count); }

std::string StringOfChar(std::string_view ch, int count) { return DupeString(ch, count); }

std::string DupeString(std::string_view s, int count) {
    std::string out;
    if (count <= 0) return out;
    out.reserve(s.size() * size_t(count));
    for (int i = 0; i < count; ++i) out.append(s);
    return out;
}

std::string ReverseString(std::string_view s) {
    std::u32string u = Decode32(s);
    std::reverse(u.begin(), u.end());
    return Encode32(u);
}

std::string Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

std::string TrimLeft(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && static_cast<unsigned char>(s[i]) <= ' ') ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s) {
    size_t n = s.size();
    while (n > 0 && static_cast<unsigned char>(s[n - 1]) <= ' ') --n;
    return std::string(s.substr(0, n));
}

std::string UpperCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = char(c - 32);
    return out;
}

std::string LowerCase(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c + 32);
    return out;
}

std::string AnsiUpperCase(std::string_view s) { return detail::MapChars(s, detail::UpperChar); }
std::string AnsiLowerCase(std::string_view s) { return detail::MapChars(s, detail::LowerChar); }

int CompareStr(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

namespace {
unsigned char MaiusculaAscii(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u >= 'a' && u <= 'z' ? static_cast<unsigned char>(u - 32) : u;
}
}  // namespace

// Byte by byte, as UpperCase of both and CompareStr would, without building
// the two copies: field lookups by name run it for every field.
int CompareText(std::string_view a, std::string_view b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const unsigned char x = MaiusculaAscii(a[i]), y = MaiusculaAscii(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
bool SameText(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareText(a, b) == 0; }
int AnsiCompareText(std::string_view a, std::string_view b) { return CompareLinguistic(a, b, false); }
bool AnsiSameText(std::string_view a, std::string_view b) { return AnsiCompareText(a, b) == 0; }
int AnsiCompareStr(std::string_view a, std::string_view b) { return CompareLinguistic(a, b, true); }
bool AnsiSameStr(std::string_view a, std::string_view b) { return a == b; }

bool StartsText(std::string_view sub, std::string_view s) {
    const std::u32string x = Decode32(sub), y = Decode32(s);
    if (x.size() > y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (FoldChar(x[i]) != FoldChar(y[i])) return false;
    return true;
}

bool EndsText(std::string_view sub, std::string_view s) {
    const std::u32string x = Decode32(sub), y = Decode32(s);
    if (x.size() > y.size()) return false;
    const size_t off = y.size() - x.size();
    for (size_t i = 0; i < x.size(); ++i)
        if (FoldChar(x[i]) != FoldChar(y[off + i])) return false;
    return true;
}

bool ContainsText(std::string_view s, std::string_view sub) {
    return sub.empty() || StringReplace(s, sub, "", rfIgnoreCase).size() != s.size();
}

namespace {

// Knuth-Morris-Pratt: offers each match of pat in hay, left to right, to
// `accept`, which answers 1 (kept: the search goes on after it), 0 (not a
// match after all: the search goes on as if it had not ended) or -1 (stop).
// Linear in hay and pat whatever the texts, where a plain search is
// quadratic on patterns like "aaab" in "aaaa...".
template <class Seq, class Accept>
void EachAcceptedMatch(const Seq& hay, const Seq& pat, Accept accept) {
    const size_t m = pat.size();
    std::vector<size_t> borda(m, 0);
    for (size_t i = 1, k = 0; i < m; ++i) {
        while (k > 0 && pat[i] != pat[k]) k = borda[k - 1];
        if (pat[i] == pat[k]) ++k;
        borda[i] = k;
    }
    for (size_t i = 0, k = 0; i < hay.size(); ++i) {
        while (k > 0 && hay[i] != pat[k]) k = borda[k - 1];
        if (hay[i] == pat[k]) ++k;
        if (k == m) {
            // accept: 1 keep and go on after it, 0 skip it, -1 stop
            const int r = accept(i + 1 - m);
            if (r < 0) return;
            k = r > 0 ? 0 : borda[m - 1];
        }
    }
}

}  // namespace

std::string StringReplace(std::string_view s, std::string_view oldPattern, std::string_view newPattern,
                          unsigned flags) {
    if (oldPattern.empty()) return std::string(s);
    const bool all = (flags & rfReplaceAll) != 0;
    std::string out;
    out.reserve(s.size());
    if (!(flags & rfIgnoreCase)) {
        // Byte matches that start and end on character boundaries are the
        // character matches (bad bytes count as characters of their own).
        size_t copiado = 0, inicio = 0, fim = 0;
        EachAcceptedMatch(s, oldPattern, [&](size_t p) {
            while (inicio < p) inicio += CharLen(s, inicio);
            if (inicio != p) return 0;
            if (fim < p) fim = p;
            while (fim < p + oldPattern.size()) fim += CharLen(s, fim);
            if (fim != p + oldPattern.size()) return 0;
            out.append(s.substr(copiado, p - copiado));
            out.append(newPattern);
            copiado = inicio = fim;
            return all ? 1 : -1;
        });
        out.append(s.substr(copiado));
        return out;
    }
    const std::u32string src = Decode32(s);
    std::u32string pat = Decode32(oldPattern);
    std::u32string hay = src;
    for (char32_t& c : hay) c = FoldChar(c);
    for (char32_t& c : pat) c = FoldChar(c);
    size_t i = 0;
    EachAcceptedMatch(hay, pat, [&](size_t p) {
        for (; i < p; ++i) Encode32(out, src[i]);
        out.append(newPattern);
        i = p + pat.size();
        return all ? 1 : -1;
    });
    for (; i < src.size(); ++i) Encode32(out, src[i]);
    return out;
}

std::string QuotedStr(std::string_view s) { return AnsiQuotedStr(s, '\''); }

std::string AnsiQuotedStr(std::string_view s, char quote) {
    std::string out;
    out.reserve(s.size() + 2);
    out.push_back(quote);
    for (char c : s) {
        if (c == quote) out.push_back(quote);
        out.push_back(c);
    }
    out.push_back(quote);
    return out;
}

std::string AnsiDequotedStr(std::string_view s, char quote) {
    if (s.size() < 2 || s.front() != quote || s.back() != quote) return std::string(s);
    std::string out;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        if (s[i] == quote) {
            if (i + 2 < s.size() && s[i + 1] == quote) {
                out.push_back(quote);
                ++i;
                continue;
            }
            return std::string(s);  // a lone quote inside: not one quoted string
        }
        out.push_back(s[i]);
    }
    return out;
}

std::string PadLeft(std::string_view s, int width, std::string_view fill) {
    const int missing = width - Length(s);
    if (missing <= 0 || fill.empty()) return std::string(s);
    return DupeString(fill, missing) + std::string(s);
}

std::string PadRight(std::string_view s, int width, std::string_view fill) {
    const int missing = width - Length(s);
    if (missing <= 0 || fill.empty()) return std::string(s);
    return std::string(s) + DupeString(fill, missing);
}

bool IsDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<std::string> WrapTextLines(std::string_view Line, int MaxCol) {
    const std::u32string s = ToU32(Line);
    const size_t n = s.size();
    const size_t largura = MaxCol < 1 ? 1 : size_t(MaxCol);
    auto branco = [](char32_t c) { return c == U' ' || c == U'\t'; };
    std::vector<std::string> linhas;
    size_t inicio = 0;
    while (inicio < n) {
        // The line from `inicio`: the last break outside quotes, and where
        // it must end.
        size_t quebra = std::u32string::npos;
        char32_t aspa = 0;
        size_t i = inicio;
        for (; i < n; ++i) {
            if (i - inicio >= largura && aspa == 0 && quebra != std::u32string::npos) break;
            const char32_t c = s[i];
            if (aspa == 0 && branco(c))
                quebra = i;
            else if (c == U'\'' || c == U'"')
                aspa = aspa == c ? 0 : (aspa == 0 ? c : aspa);
        }
        if (i >= n) {
            linhas.push_back(FromU32(s.substr(inicio)));
            break;
        }
        linhas.push_back(FromU32(s.substr(inicio, quebra - inicio + 1)));
        inicio = quebra + 1;
        while (inicio < n && branco(s[inicio])) ++inicio;
    }
    return linhas;
}

std::string WrapText(std::string_view Line, std::string_view BreakStr, int MaxCol) {
    std::string r;
    for (const std::string& l : WrapTextLines(Line, MaxCol)) {
        if (!r.empty()) r += BreakStr;
        r += l;
    }
    return r;
}

}  // namespace rtl
