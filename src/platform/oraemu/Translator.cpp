// The statement translator: a recursive-descent parser over the Oracle
// tokens that writes the SQLite statement as it goes, keeping enough of the
// query's shape (FROM items, WHERE conjuncts, expression types) for the
// rewrites SQLite needs: (+) outer joins, ROWNUM, dates, '' as NULL.
#include <algorithm>
#include <array>
#include <cctype>
#include <deque>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ctime>
#include <list>
#include <map>
#include <set>
#include <span>
#include <unordered_map>
#include <utility>

#include "oraemu/Decimal.h"
#include "oraemu/Engine.h"
#include "oraemu/Translator.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace oraemu {

namespace {

using namespace std::string_view_literals;

// A translation's working strings come from one arena: a statement is
// rewritten through thousands of short pieces, which the arena hands out by
// moving a pointer and takes back when the last one handed out is freed,
// where the heap would search its lists. It is the first member of the
// parser, so every piece dies before it. Each piece is headed by the arena
// it came from (none when no translation was running: then the heap's), so
// a piece freed under an inner translation goes back where it came from.
// Under the address sanitizer every piece comes from the heap, so that a
// piece used after it is freed is caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kArenaPieces = false;
#else
constexpr bool kArenaPieces = true;
#endif
class Arena {
public:
    Arena() : outer_(current_) { current_ = this; }
    Arena(const Arena&) = delete;
    Arena& operator=(const Arena&) = delete;
    ~Arena() {
        current_ = outer_;
        for (char* b : blocks_) ::operator delete(b);
    }
    [[gnu::always_inline]] static void* Allocate(size_t n) {
        Arena* a = kArenaPieces ? current_ : nullptr;
        n = Rounded(n + sizeof(Header));
        Header* h;
        if (a && size_t(a->end_ - a->top_) >= n) {
            h = reinterpret_cast<Header*>(a->top_);
            a->top_ += n;
        } else {
            h = static_cast<Header*>(a ? a->NewBlock(n) : ::operator new(n));
        }
        h->Owner = a;
        return h + 1;
    }
    static void Free(void* p, size_t n) {
        Header* h = static_cast<Header*>(p) - 1;
        if (!h->Owner) return ::operator delete(h);
        // the piece handed out last gives its room back
        char* c = reinterpret_cast<char*>(h);
        if (c + Rounded(n + sizeof(Header)) == h->Owner->top_) h->Owner->top_ = c;
    }

private:
    struct alignas(16) Header {
        Arena* Owner;
    };
    static size_t Rounded(size_t n) { return (n + sizeof(Header) - 1) & ~(sizeof(Header) - 1); }
    // The current block is full: each new one twice the last, so a long
    // statement takes a few.
    [[gnu::noinline]] void* NewBlock(size_t n) {
        blockSize_ = std::max(n, blockSize_ * 2);
        top_ = static_cast<char*>(::operator new(blockSize_));
        end_ = top_ + blockSize_;
        blocks_.push_back(top_);
        void* p = top_;
        top_ += n;
        return p;
    }
    static thread_local Arena* current_;
    Arena* outer_;
    std::vector<char*> blocks_;
    size_t blockSize_ = size_t(32) << 10;
    char* top_ = nullptr;
    char* end_ = nullptr;
};
thread_local Arena* Arena::current_ = nullptr;

template <class T>
struct ArenaAllocator {
    using value_type = T;
    using is_always_equal = std::true_type;
    ArenaAllocator() = default;
    template <class U>
    ArenaAllocator(const ArenaAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(Arena::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { Arena::Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ArenaAllocator<U>&) const { return true; }
};

// The translator's own strings and lists; what leaves it is copied into
// std::string and std::vector.
using Str = std::basic_string<char, std::char_traits<char>, ArenaAllocator<char>>;
template <class T>
using Vec = std::vector<T, ArenaAllocator<T>>;
template <class T>
using Set = std::set<T, std::less<>, ArenaAllocator<T>>;
template <class K, class V>
using Map = std::map<K, V, std::less<>, ArenaAllocator<std::pair<const K, V>>>;
std::string Std(std::string_view s) { return std::string(s); }
Str Num(int64_t v) {
    char buf[24];
    return Str(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

Str QuotedText(std::string_view text, char quote) {
    Str r;
    r.reserve(text.size() + 2);
    AppendQuotedTo(r, text, quote);
    return r;
}
Str Quoted(std::string_view name) { return QuotedText(name, '"'); }
Str QuotedPath(std::string_view dotted) {
    Str r;
    AppendQuotedPathTo(r, dotted);
    return r;
}

[[noreturn]] void Unsupported(std::string_view what) {
    throw EOracleError(3001, "unimplemented feature: " + std::string(what));
}
[[noreturn]] void Syntax(int code, std::string_view text) { throw EOracleError(code, std::string(text)); }

// The words that cannot name a column or an alias, sorted for a binary
// search: every name token of a statement is looked up here.
bool IsReserved(std::string_view word) {
    static constexpr std::string_view words[] = {
        "ALL", "AND", "AS", "ASC", "BETWEEN", "BY", "CONNECT", "CROSS", "DELETE", "DESC", "DISTINCT", "ELSE",
        "END", "ESCAPE", "EXCEPT", "EXISTS", "FETCH", "FOR", "FROM", "FULL", "GROUP", "HAVING", "IN",
        "INNER", "INSERT", "INTERSECT", "INTO", "IS", "JOIN", "LEFT", "LIKE", "LOG", "MINUS", "MODEL",
        "NATURAL", "NOT", "NULL", "NULLS", "OFFSET", "ON", "OR", "ORDER", "OUTER", "PIVOT", "PRIOR",
        "RETURN", "RETURNING", "RIGHT", "SELECT", "SET", "START", "THEN", "UNION", "UNIQUE", "UNPIVOT",
        "UPDATE", "USING", "VALUES", "WHEN", "WHERE", "WINDOW", "WITH"};
    // the lengths the words of each first letter have: most names are
    // settled by this, without a compare
    static constexpr auto lengths = [] {
        std::array<uint16_t, 26> m{};
        for (std::string_view w : words) m[w[0] - 'A'] |= uint16_t(1u << w.size());
        return m;
    }();
    // where each first letter's words begin in the sorted list
    static constexpr auto firsts = [] {
        std::array<uint8_t, 27> f{};
        size_t k = 0;
        for (int l = 0; l < 26; ++l) {
            f[l] = uint8_t(k);
            while (k < std::size(words) && words[k][0] == 'A' + l) ++k;
        }
        f[26] = uint8_t(k);
        return f;
    }();
    static_assert(firsts[26] == std::size(words), "the words are grouped by their first letter");
    if (word.size() < 2 || word.size() > 9 || word[0] < 'A' || word[0] > 'Z') return false;
    const int l = word[0] - 'A';
    if (!(lengths[l] >> word.size() & 1u)) return false;
    // the few words of that letter, compared inline
    for (size_t k = firsts[l]; k < firsts[l + 1]; ++k)
        if (SameChars(word, words[k])) return true;
    return false;
}

// Two names of `n` bytes compared without a library call: a name is short,
// and the call costs more than the compare. Up to 32 bytes by words that
// overlap where the length is not a multiple of theirs.
[[gnu::always_inline]] inline bool SameBytes(const char* a, const char* b, size_t n) {
    auto word = [](const char* p) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    };
    if (n >= 8) {
        if (n > 32) return std::memcmp(a, b, n) == 0;
        uint64_t d = (word(a) ^ word(b)) | (word(a + n - 8) ^ word(b + n - 8));
        if (n > 16) d |= (word(a + 8) ^ word(b + 8)) | (word(a + n - 16) ^ word(b + n - 16));
        return d == 0;
    }
    if (n >= 4) {
        uint32_t x, y, z, w;
        std::memcpy(&x, a, 4);
        std::memcpy(&y, b, 4);
        std::memcpy(&z, a + n - 4, 4);
        std::memcpy(&w, b + n - 4, 4);
        return ((x ^ y) | (z ^ w)) == 0;
    }
    for (size_t i = 0; i < n; ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// A few views into the statement's tokens, held inline: a name has one to
// three parts and a condition references one or two aliases, so reading
// them allocates nothing; a longer list moves to the heap.
class Views {
public:
    Views() = default;
    explicit Views(std::string_view first) { push_back(first); }
    // inlined where it is called: a name's parts are pushed one by one
    [[gnu::always_inline]] void push_back(std::string_view v) {
        if (n_ < kInline) {
            inline_[n_++] = v;
            return;
        }
        PushMore(v);
    }
    // Adds `v` unless it is there already: a set for the few aliases a
    // condition names.
    void insert(std::string_view v) {
        for (const std::string_view& x : *this)
            if (x.size() == v.size() && SameBytes(x.data(), v.data(), v.size())) return;
        push_back(v);
    }
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    const std::string_view* begin() const { return n_ <= kInline ? inline_ : more_.data(); }
    const std::string_view* end() const { return begin() + n_; }
    const std::string_view& operator[](size_t i) const { return begin()[i]; }
    const std::string_view& back() const { return begin()[n_ - 1]; }

private:
    [[gnu::noinline]] void PushMore(std::string_view v) {
        if (n_ == kInline) more_.assign(inline_, inline_ + kInline);
        more_.push_back(v);
        ++n_;
    }
    static constexpr size_t kInline = 4;
    std::string_view inline_[kInline];
    Vec<std::string_view> more_;
    size_t n_ = 0;
};

// A dotted name as written: views into the statement's tokens.
using Path = Views;

// A translated expression and what the rewrites need to know of it.
// What only a rollup key or a ROWNUM bound needs of an expression: held
// apart, made when first asked, so that the many other expressions move and
// die light.
struct ExprRare {
    Str Key;          // what a rollup level knows the expression by, once rewrapped
    Str RownumBound;  // ROWNUM compared with this
    // NVL(a, b) of two plain columns: a and b, so that an equality can reach
    // an index on either (SQLite cannot look an index up by the call)
    Str NvlFirst, NvlSecond;
    // TRUNC(d) of a plain date column: d, so that a period compared with the
    // day can search an index on d
    Str TruncDateOf;
    // date a - date b: a and b, so that the days times or over a number are
    // reckoned from the seconds apart
    Str DaysLater, DaysEarlier;
};
class Rare {
public:
    Rare() = default;
    Rare(const Rare& o) : p_(o.p_ ? std::make_unique<ExprRare>(*o.p_) : nullptr) {}
    Rare(Rare&&) noexcept = default;
    Rare& operator=(const Rare& o) {
        if (this != &o) p_ = o.p_ ? std::make_unique<ExprRare>(*o.p_) : nullptr;
        return *this;
    }
    Rare& operator=(Rare&&) noexcept = default;
    ExprRare& Get() {
        if (!p_) p_ = std::make_unique<ExprRare>();
        return *p_;
    }
    ExprRare* Find() const { return p_.get(); }

private:
    std::unique_ptr<ExprRare> p_;
};

struct Expr {
    Str Sql;
    ExprType Type = ExprType::Unknown;
    // An expression's: the size every one of its values fits (see Fit), as a
    // column's declared type stands for its values; a write leaves out its
    // check by it, and a text column of a query's result is described by it.
    uint32_t Fits = 0;
    // Views, not copies: the declared type lives in a column list the
    // translation holds, the name in the statement's tokens.
    std::string_view Decl;        // declared type: a plain column's, or a CAST's target
    std::string_view ColumnName;  // set when a plain column reference
    ExprType Shown = ExprType::Unknown;  // a plain column reference's Col::Shown
    // What a rollup key is known by (KeyOf): "ALIAS.COLUMN" for a column of a
    // FROM item, the SQL of a function call, else the rare Key. Neither of
    // the first two is copied until the SQL or the name changes.
    std::string_view KeyAlias;    // the column's FROM item, when ColumnKey
    bool ColumnKey = false;
    bool KeyIsSql = false;
    bool IsRownum = false;     // the bare pseudo-column
    bool UsesRownum = false;   // anywhere inside
    // ROWNUM inside, reached on every evaluation (no CASE, NVL, AND/OR or the
    // like on its way), so that one count per row can stand for it
    bool RownumOnEveryRow = false;
    bool IsParam = false;
    bool IsConcat = false;     // Sql is an ora_concat( call still open for more operands
    // ROWNUM compared with a bound: "ROWNUM <= x" (the bound in the rare part)
    std::string_view RownumOp;
    Rare X;
};

// The pieces concatenated into a string sized once: the translation is
// built of many such short joins, and a chain of + grows its result step by
// step.
// Inlined where it is called, so that a literal's length is known there.
// The string is made at its full length and the pieces copied into it, a
// literal piece by a copy of known size, without a call per piece.
template <class... Parts>
[[gnu::always_inline]] inline Str Cat(const Parts&... parts) {
    const std::string_view views[] = {std::string_view(parts)...};
    size_t n = 0;
    for (std::string_view v : views) n += v.size();
    Str r(n, '\0');
    char* p = r.data();
    for (std::string_view v : views) {
        std::char_traits<char>::copy(p, v.data(), v.size());
        p += v.size();
    }
    return r;
}

// "ALIAS"."COLUMN" in one allocation, with room for the " AS "COLUMN" a
// select list puts after it.
Str QuotedRef(std::string_view alias, std::string_view col) {
    Str r;
    r.reserve(alias.size() + 2 * col.size() + 12);
    // names without a quote, as nearly all are: put together on the stack
    // and appended at once
    if (alias.size() + col.size() <= 120 && alias.find('"') == std::string_view::npos &&
        col.find('"') == std::string_view::npos) {
        char buf[128];
        char* p = buf;
        *p++ = '"';
        p = std::copy(alias.begin(), alias.end(), p);
        *p++ = '"';
        *p++ = '.';
        *p++ = '"';
        p = std::copy(col.begin(), col.end(), p);
        *p++ = '"';
        r.append(buf, size_t(p - buf));
        return r;
    }
    AppendQuotedTo(r, alias, '"');
    r += '.';
    AppendQuotedTo(r, col, '"');
    return r;
}

// What a rollup level knows an expression by.
Str KeyOf(const Expr& e) {
    if (e.ColumnKey) return Cat(e.KeyAlias, ".", e.ColumnName);
    if (e.KeyIsSql) return e.Sql;
    return e.X.Find() ? e.X.Find()->Key : Str();
}

// The expression's SQL replaced by a wrapping of it (its column name goes
// after): the key it had is kept as it was.
void Rewrap(Expr& e, Str sql) {
    if (e.ColumnKey || e.KeyIsSql) {
        Str key = KeyOf(e);
        e.X.Get().Key = std::move(key);
        e.ColumnKey = e.KeyIsSql = false;
    }
    e.Sql = std::move(sql);
}

// = <> != ^= < > <= >=, asked after every operand of a condition.
bool IsComparison(const Token& t) {
    if (t.Kind != TokKind::Op) return false;
    std::string_view x = t.Text;
    if (x.size() == 1) return x[0] == '=' || x[0] == '<' || x[0] == '>';
    return x.size() == 2 && ((x[1] == '=' && (x[0] == '!' || x[0] == '^' || x[0] == '<' || x[0] == '>')) ||
                             (x[0] == '<' && x[1] == '>'));
}

// The (a,b) of "NUMBER(15,2)" or "VARCHAR2(40)"; false when there is none.
bool DeclArgs(const std::string& decl, int& a, int& b) {
    a = b = 0;
    size_t l = decl.find('(');
    if (l == Str::npos) return false;
    return sscanf(decl.c_str() + l + 1, "%d,%d", &a, &b) >= 1;
}

ExprType TypeOfDecl(std::string_view d);

// A number written in digits ("12", "0.50") or a quoted text without a quote
// inside ('AB'): the literals whose put is decided by their text.
bool IsLiteralSql(std::string_view s) {
    if (s.size() >= 2 && s.front() == '\'' && s.back() == '\'')
        return s.substr(1, s.size() - 2).find('\'') == std::string_view::npos;
    // a number begins with a digit: any other text is told at once, without
    // a search of it
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    size_t dot = s.find('.');
    auto digits = [](std::string_view d) {
        return !d.empty() && std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    return dot == std::string_view::npos ? digits(s) : digits(s.substr(0, dot)) && digits(s.substr(dot + 1));
}

// DeclArgs of a declared type as the translation writes it, "(p)" or "(p,s)",
// read without a copy; any other form as DeclArgs reads it.
bool SizeArgs(std::string_view decl, int& a, int& b) {
    const size_t l = decl.find('(');
    const char* at = l == std::string_view::npos ? nullptr : decl.data() + l + 1;
    const char* end = decl.data() + decl.size();
    if (!at || at == end || *at < '0' || *at > '9') return DeclArgs(std::string(decl), a, b);
    a = b = 0;
    at = std::from_chars(at, end, a).ptr;
    if (at != end && *at == ',') {
        if (at + 1 == end || at[1] < '0' || at[1] > '9') return DeclArgs(std::string(decl), a, b);
        std::from_chars(at + 1, end, b);
    }
    return true;
}

// NUMBER(p,s) or NUMBER(p) with 0 <= s <= p; VARCHAR2(n), CHAR(n) and the
// like: their sizes. False for any other type.
bool NumberSize(std::string_view decl, int& p, int& s) {
    if (!decl.starts_with("NUMBER("sv)) return false;
    return SizeArgs(decl, p, s) && p > 0 && s >= 0 && s <= p;
}
bool TextSize(std::string_view decl, int& n) {
    int unused = 0;
    const bool sized = decl.starts_with("VARCHAR2("sv) || decl.starts_with("VARCHAR("sv) || decl.starts_with("CHAR("sv) ||
                       decl.starts_with("NVARCHAR2("sv) || decl.starts_with("NCHAR("sv);
    if (!sized) return false;
    return SizeArgs(decl, n, unused) && n > 0;
}

// A number literal's integer digits (no leading zeros) and decimals; false
// beyond 15 digits, where the double SQLite reads may not be the number.
bool LiteralDigits(std::string_view literal, int& whole, int& decimals) {
    const size_t dot = literal.find('.');
    std::string_view w = literal.substr(0, dot);
    while (w.size() > 1 && w.front() == '0') w.remove_prefix(1);
    whole = int(w.size());
    decimals = dot == std::string_view::npos ? 0 : int(literal.size() - dot - 1);
    return whole + decimals <= 15;
}

// A size that values fit, packed in a word (0: none known): NUMBER with
// `whole` integer digits and `scale` decimals, or text of at most `size`
// characters (a literal's counted by its bytes, which are no fewer).
namespace Fit {
constexpr uint32_t kNumber = 1u << 30, kText = 2u << 30, kKind = 3u << 30;
// A column of a compound query whose terms differ: what its first term
// declares does not hold for the others' values, so a write checks it.
constexpr uint32_t kUnknown = kKind;
inline uint32_t Number(int whole, int scale) {
    return whole < 0 || scale < 0 || whole > 255 || scale > 255 ? 0 : kNumber | uint32_t(whole) << 8 | uint32_t(scale);
}
inline uint32_t Text(int size) { return size <= 0 || size >= (1 << 30) ? 0 : kText | uint32_t(size); }
inline bool IsNumber(uint32_t f) { return (f & kKind) == kNumber; }
inline bool IsText(uint32_t f) { return (f & kKind) == kText; }
inline int Whole(uint32_t f) { return int(f >> 8 & 0xff); }
inline int Scale(uint32_t f) { return int(f & 0xff); }
inline int Size(uint32_t f) { return int(f & ~kKind); }
// A declared NUMBER(p,s) or sized text type's; 0 for any other type.
inline uint32_t OfDecl(std::string_view decl) {
    int p = 0, s = 0;
    if (NumberSize(decl, p, s)) return Number(p - s, s);
    return TextSize(decl, p) ? Text(p) : 0;
}
}  // namespace Fit

// Whether a value written into a column of type `decl` comes out of the
// column's put as it went in, so that the put can be left out: a literal
// within the column's size and scale (as ora_put_number and ora_put_text
// hand such a value back), or a plain column whose declared type fits
// within this one (the values it holds were held to that type when they
// were written).
bool PassesUnchanged(std::string_view decl, const Expr& e, std::string_view literal) {
    int p = 0, s = 0, n = 0;
    const bool number = NumberSize(decl, p, s), text = !number && TextSize(decl, n);
    if (!number && !text) return false;
    if (e.Fits == Fit::kUnknown) return false;
    if (IsLiteralSql(literal)) {
        if (text) return literal.front() == '\'' && literal.size() - 2 <= size_t(n);
        if (literal.front() == '\'') return false;
        int whole = 0, decimals = 0;
        return LiteralDigits(literal, whole, decimals) && decimals <= s && whole <= p - s;
    }
    const uint32_t held = e.Decl.empty() ? e.Fits : Fit::OfDecl(e.Decl);
    if (number) return Fit::IsNumber(held) && Fit::Scale(held) <= s && Fit::Whole(held) <= p - s;
    return Fit::IsText(held) && Fit::Size(held) <= n;
}

// The size that every value of NVL(a, b) or of a CASE fits, from its
// possible values: a plain column's declared NUMBER(p,s) or sized text type,
// a literal's own size and scale, NULL fitting any. Nothing (0) when one of
// them has no such size or numbers and texts mix; then a write of the
// expression keeps its put.
class FitDecl {
public:
    void Add(const Expr& e) {
        const std::string_view s(e.Sql);
        if (failed_ || s == "NULL"sv || s == "''"sv) return;  // Oracle's '' is NULL
        if (e.Fits == Fit::kUnknown) {
            failed_ = true;
            return;
        }
        uint32_t f = 0;
        int whole = 0, decimals = 0;
        if (!s.empty() && (s.front() == '\'' || (s.front() >= '0' && s.front() <= '9')) && IsLiteralSql(s)) {
            if (s.front() == '\'') f = Fit::Text(int(s.size()) - 2);
            else if (LiteralDigits(s, whole, decimals)) f = Fit::Number(whole, decimals);
        } else {
            f = e.Decl.empty() ? e.Fits : Fit::OfDecl(e.Decl);
        }
        if (!f || (fit_ && Fit::IsNumber(f) != Fit::IsNumber(fit_))) {
            failed_ = true;
            return;
        }
        if (!fit_) fit_ = f;
        else if (Fit::IsNumber(f))
            fit_ = Fit::Number(std::max(Fit::Whole(f), Fit::Whole(fit_)), std::max(Fit::Scale(f), Fit::Scale(fit_)));
        else
            fit_ = Fit::Text(std::max(Fit::Size(f), Fit::Size(fit_)));
    }
    uint32_t Fits() const { return failed_ ? 0 : fit_; }

private:
    uint32_t fit_ = 0;
    bool failed_ = false;
};

// The characters a text value of `e` holds at most (Fit::Text), 0 when not
// known: a literal's, a plain column's declared size, an expression's fit.
uint32_t TextFit(const Expr& e) {
    const std::string_view s(e.Sql);
    if (!s.empty() && s.front() == '\'' && IsLiteralSql(s)) return Fit::Text(int(s.size()) - 2);
    const uint32_t f = e.Decl.empty() ? e.Fits : Fit::OfDecl(e.Decl);
    return Fit::IsText(f) ? f : 0;
}

// A positive whole number written as a literal, else 0.
int LiteralCount(const Expr& e) {
    const std::string_view s(e.Sql);
    if (s.empty() || s.size() > 9 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    return std::atoi(std::string(s).c_str());
}

// The most characters TO_CHAR gives a date with the literal model `model`
// (its quotes included): each element of the model gives no more characters
// than it is written with (DD, MM, YYYY, HH24, MI, SS and the like, the
// separators themselves); 0 for any other element (MONTH, DAY, FM...).
uint32_t DateModelFit(std::string_view model) {
    if (model.size() < 3 || model.front() != '\'' || model.back() != '\'') return 0;
    std::string m(model.substr(1, model.size() - 2));
    for (char& c : m) c = char(std::toupper(static_cast<unsigned char>(c)));
    static const std::string_view elements[] = {"YYYY", "RRRR", "HH24", "HH12", "YY", "RR", "DD",
                                                "MM",   "HH",   "MI",   "SS",   "D"};
    for (size_t i = 0; i < m.size();) {
        if (std::string_view(" /-:.,;").find(m[i]) != std::string_view::npos) {
            ++i;
            continue;
        }
        size_t taken = 0;
        for (std::string_view el : elements)
            if (std::string_view(m).substr(i, el.size()) == el) {
                taken = el.size();
                break;
            }
        // MON, MONTH, DAY, DY, AM/PM and the rest may be longer than written
        if (!taken || std::string_view(m).substr(i, 3) == "MON"sv || std::string_view(m).substr(i, 2) == "DY"sv ||
            std::string_view(m).substr(i, 3) == "DAY"sv)
            return 0;
        i += taken;
    }
    return Fit::Text(int(m.size()));
}

// "KORVA"."CLIENTE"."NOME", as Oracle names a column in its messages.
Str ColumnPath(const Str& stored, const Str& col) { return QuotedPath(stored + "." + col); }

// Asked of every column a query reads: one pass for CHAR/CLOB, then the
// prefixes.
ExprType TypeOfDecl(std::string_view d) {
    if (d.empty()) return ExprType::Unknown;
    if (d.starts_with("DATE"sv) || d.starts_with("TIMESTAMP"sv)) return ExprType::Date;
    for (size_t i = 0; i + 4 <= d.size(); ++i)
        if (d[i] == 'C' && ((d[i + 1] == 'H' && d[i + 2] == 'A' && d[i + 3] == 'R') ||
                            (d[i + 1] == 'L' && d[i + 2] == 'O' && d[i + 3] == 'B')))
            return ExprType::String;
    if (d.starts_with("LONG"sv)) return ExprType::String;
    if (d.starts_with("NUMBER"sv) || d.starts_with("INT"sv) || d.starts_with("FLOAT"sv) || d.starts_with("NUMERIC"sv) ||
        d.starts_with("DECIMAL"sv))
        return ExprType::Number;
    return ExprType::Unknown;
}

// A column of a source as the translation reads it: views into a column
// list that lives as long as the translation (the schema's, which the
// parser holds, or one it made for a nested query), so that columns pass
// from a source to the query reading it and on outwards without a copy.
struct Col {
    std::string_view Name;  // upper-cased
    std::string_view Decl;  // the Oracle type as declared; "DATE" for a date of a query
    ExprType Type = ExprType::Unknown;  // what Decl gives
    uint32_t Fits = 0;  // a query's column: the size its values fit (Expr::Fits)
    // A query's column: the type of its values (a numeric expression's
    // NUMBER), which the rows read over it are described by; Type stays what
    // Decl gives, so that the query reading it types its expressions as before.
    ExprType Shown = ExprType::Unknown;
};
using ColSpan = std::span<const Col>;
// Column lists at least this long are looked up by an index (ColIndex); a
// shorter one is read faster than a name is hashed.
constexpr size_t kIndexedCols = 24;

// Names of one table share their prefixes (CODIGO_..., VALOR_...): the last
// character tells most of them apart before a full compare.
[[gnu::always_inline]] inline bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || (a.back() == b.back() && SameBytes(a.data(), b.data(), a.size())));
}

// The places of a column list's names, so that a name is found in a step or
// two instead of by reading the list: a source can have a hundred columns,
// and a query asks for many of them. A name written twice is found at its
// first place, as a read of the list finds it.
class ColIndex {
public:
    explicit ColIndex(ColSpan cols) {
        if (cols.size() >= 0x8000) return;  // read as a list
        size_t n = 16;
        while (n < 2 * cols.size()) n *= 2;
        slots_.assign(n, 0);
        for (size_t i = 0; i < cols.size(); ++i) {
            size_t at = Hash(cols[i].Name) & (n - 1);
            while (slots_[at]) at = (at + 1) & (n - 1);
            slots_[at] = uint16_t(i + 1);
        }
    }
    // nullptr when not there; `cols` is the list it was made of
    const Col* Find(ColSpan cols, std::string_view name) const {
        if (slots_.empty()) return Scan(cols, name);
        const size_t mask = slots_.size() - 1;
        for (size_t at = Hash(name) & mask; slots_[at]; at = (at + 1) & mask) {
            const Col& c = cols[slots_[at] - 1];
            if (c.Name.size() == name.size() && SameBytes(c.Name.data(), name.data(), name.size())) return &c;
        }
        return nullptr;
    }
    static const Col* Scan(ColSpan cols, std::string_view name) {
        for (const Col& c : cols)
            if (SameName(c.Name, name)) return &c;
        return nullptr;
    }

private:
    // the length and four of its characters (both ends and the middle): a
    // few instructions, and they tell a table's names apart
    static size_t Hash(std::string_view n) {
        if (n.empty()) return 0;
        const uint32_t ends = uint32_t(uint8_t(n[0])) << 24 | uint32_t(uint8_t(n[n.size() / 2])) << 16 |
                              uint32_t(uint8_t(n[n.size() - 2 < n.size() ? n.size() - 2 : 0])) << 8 | uint8_t(n.back());
        return size_t((ends ^ uint32_t(n.size()) * 0x9E3779B1u) * 0x85EBCA77u) >> 7;
    }
    std::vector<uint16_t> slots_;
};

// A query's text with the text of each nested query of its FROM left out
// where it stands: each is written into its place once, when the
// statement's text is put together, instead of being copied into every
// query around it.
struct SqlText {
    struct Hole {
        size_t At;            // offset in Text
        const SqlText* Part;  // held by the parser until the translation ends
    };
    Str Text;
    Vec<Hole> Holes;
    size_t Size() const {
        size_t n = Text.size();
        for (const Hole& h : Holes) n += h.Part->Size();
        return n;
    }
    template <class S>
    void AppendTo(S& out) const {
        size_t at = 0;
        for (const Hole& h : Holes) {
            out.append(Text.data() + at, h.At - at);
            h.Part->AppendTo(out);
            at = h.At;
        }
        out.append(Text.data() + at, Text.size() - at);
    }
    // The whole text; this one is left empty.
    Str TakeFlat() {
        if (Holes.empty()) return std::move(Text);
        Str r;
        r.reserve(Size());
        AppendTo(r);
        return r;
    }
    Str Flat() const {
        Str r;
        r.reserve(Size());
        AppendTo(r);
        return r;
    }
    // `before` put in front of the text and `after` behind it.
    void Wrap(std::string_view before, std::string_view after) {
        if (!before.empty()) {
            Text.insert(0, before.data(), before.size());
            for (Hole& h : Holes) h.At += before.size();
        }
        Text += after;
    }
    void Append(SqlText&& o) {
        for (const Hole& h : o.Holes) Holes.push_back({Text.size() + h.At, h.Part});
        Text += o.Text;
    }
};

struct FromItem {
    std::string_view Alias;  // upper-cased (or as quoted): a view into the tokens
    Str Source;  // "S.T", MASTER."S.T"; empty for a query
    bool Subquery = false;  // a query, written in parentheses
    const SqlText* Query = nullptr;  // its text
    Str Stored;  // the stored name of a table or view ("KORVA.CLIENTE")
    ColSpan ColList;
    const ColIndex* Index = nullptr;  // ColList's, when it has one
    ColSpan Cols() const { return ColList; }
    bool ColsKnown = false;
    bool IsDual = false;
    // a query that gives two columns one name: Oracle refuses to read it
    // through * or by that name (ORA-00918)
    bool Doubled = false;
};

// Whether a query's columns give one name twice.
bool HasDoubledName(ColSpan cols) {
    if (cols.size() < 2) return false;
    Vec<std::string_view> names;
    names.reserve(cols.size());
    for (const Col& c : cols) names.push_back(c.Name);
    std::sort(names.begin(), names.end());
    return std::adjacent_find(names.begin(), names.end()) != names.end();
}

// A read of `col` of `it` that Oracle finds ambiguous.
void RefuseDoubled(const FromItem& it, std::string_view col) {
    if (!it.Doubled) return;
    size_t n = 0;
    for (const Col& c : it.Cols())
        if (SameName(c.Name, col) && ++n > 1) Syntax(918, "column ambiguously defined");
}

// A FROM clause's text with each subquery's text left in its item until
// the query is written out: a nested query is copied once per level, not
// into its group, into FROM and again into the SELECT.
struct FromText {
    struct Hole {
        size_t At;    // offset in Text
        size_t Item;  // index into Scope::Items
    };
    Str Text;
    Vec<Hole> Holes;
    bool Empty() const { return Text.empty() && Holes.empty(); }
    void Append(const FromText& o) {
        for (const Hole& h : o.Holes) Holes.push_back({Text.size() + h.At, h.Item});
        Text += o.Text;
    }
    // Each item's query stays a hole of `out` too.
    void AppendTo(SqlText& out, const Vec<FromItem>& items) const {
        size_t at = 0;
        for (const Hole& h : Holes) {
            out.Text.append(Text, at, h.At - at);
            out.Holes.push_back({out.Text.size(), items[h.Item].Query});
            at = h.At;
        }
        out.Text.append(Text, at, Str::npos);
    }
};

// One comma-separated element of a FROM list: an item and any ANSI joins on it.
struct FromGroup {
    Vec<size_t> Items;  // indexes into Scope::Items
    FromText Sql;       // rendered
    bool Outer = false;         // becomes a LEFT JOIN through (+)
    Vec<Str> On;
    Views Deps;                 // aliases its ON conditions reference
};

struct Scope {
    Vec<FromItem> Items;
    bool HasAggregate = false;
};

// What one WHERE conjunct referenced.
struct Capture {
    Views Outer;  // aliases marked with (+)
    Views Refs;   // aliases referenced
    bool Subquery = false;  // a scalar subquery in the predicate
};

// A query's output column: its heading, type, declared type and literal
// text; the views live as long as the translation.
struct QueryCol {
    std::string_view Name;
    ExprType Type = ExprType::Unknown;
    // Type is what DeclType gives (a source's column passed on as it is),
    // so that a query reading this one need not work it out again
    bool TypeOfDecl = false;
    std::string_view DeclType;
    std::string_view Literal;
    uint32_t Fits = 0;  // see Expr::Fits
};

// A source's column passed on as it is by a query reading it (its "*"):
// described by the type of its values, typed by its declared type.
QueryCol Passed(const Col& c) {
    if (c.Type == ExprType::Unknown && c.Shown != ExprType::Unknown) return {c.Name, c.Shown, false, c.Decl, {}, c.Fits};
    return {c.Name, c.Type, true, c.Decl, {}, c.Fits};
}

// The declared type a source made of a query gives its column.
std::string_view DeclOf(const QueryCol& c) {
    if (!c.DeclType.empty()) return c.DeclType;
    return c.Type == ExprType::Date ? "DATE"sv : std::string_view();
}

struct QueryOut {
    Str Sql;       // the whole text, unless the query was asked for in pieces
    SqlText Text;  // the text in pieces, when asked for
    Vec<QueryCol> Cols;
    bool Simple = true;     // a single SELECT with no ORDER BY / LIMIT
    bool Compound = false;  // several SELECTs joined by UNION ALL (a ROLLUP)
    bool Ordered = false;   // a ROLLUP that sorted itself by its ORDER BY
};

Str StripSpacesUpper(std::string_view text) {
    // Oracle's heading of an unnamed expression: the text upper-cased
    // without blanks, quoted parts as written.
    Str r;
    char q = 0;
    for (char c : text) {
        if (q) {
            r += c;
            if (c == q) q = 0;
            continue;
        }
        if (c == '\'' || c == '"') {
            q = c;
            r += c;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        r += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return r;
}

Str SqlString(std::string_view s) { return QuotedText(s, '\''); }

// The local offset from UTC as Oracle shows a session's time zone ("-03:00").
std::string SessionTimeZone() {
    std::time_t agora = std::time(nullptr);
    std::tm local{};
    localtime_r(&agora, &local);
    char z[8] = {};
    std::strftime(z, sizeof z, "%z", &local);
    const std::string s = z;
    return s.size() == 5 ? s.substr(0, 3) + ":" + s.substr(3) : "+00:00";
}


// "%.17g" as the C locale writes it: snprintf would follow the process's
// locale, and a ',' there splits the literal in two.
Str DoubleLiteral(double v) {
    char buf[32];
    Str s(buf, std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 17).ptr);
    if (s.find_first_of(".eE") == Str::npos) s += ".0"sv;
    return s;
}

// ROWNUM as the translation first writes it; once the statement is read it
// becomes a window's row number, or the cheaper count of the rows as they
// come where that gives the same numbers (SetRownum).
constexpr std::string_view kRownumMark = "ORAEMU$ROWNUM()";

// Every kRownumMark of `sql` outside quotes replaced by `by`.
void ReplaceRownumMark(std::string& sql, std::string_view by) {
    std::string out;
    size_t from = 0;
    char quote = 0;
    for (size_t i = 0; i < sql.size(); ++i) {
        const char ch = sql[i];
        if (quote) {
            if (ch == quote) quote = 0;  // a doubled quote closes and opens again
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
        } else if (ch == kRownumMark[0] && sql.compare(i, kRownumMark.size(), kRownumMark) == 0) {
            out.append(sql, from, i - from);
            out += by;
            i += kRownumMark.size() - 1;
            from = i + 1;
        }
    }
    if (from == 0) return;
    out.append(sql, from, std::string::npos);
    sql = std::move(out);
}

// The schema's column lists seen as columns with their types, made once
// per list and kept while the list lives: the same tables come back in
// statement after statement. Per thread, as translations run.
struct ViewedList {
    std::weak_ptr<const std::vector<ColumnDef>> Of;
    std::vector<Col> Cols;
    std::optional<ColIndex> Index;
};
std::unordered_map<const void*, ViewedList>& ViewedLists() {
    thread_local std::unordered_map<const void*, ViewedList> lists;
    return lists;
}

class Parser {
public:
    Parser(std::string_view src, SchemaInfo& schema, Translation& tr, const std::vector<uint8_t>* numberBinds)
        : src_(src), t_(src), schema_(schema), tr_(tr), numberBinds_(numberBinds) {}

    void Statement();
    // ROWNUM's final form in every text of the translation: a count of the
    // rows as they come when the statement's only ROWNUM stands in the
    // select list of its own query (a SELECT or the rows of an INSERT),
    // reached on every row, and that query neither groups nor is a source
    // of another (where SQLite could move or repeat the count); else the
    // window's row number, which numbers the same rows in any place.
    void SetRownum() {
        if (rownumRefs_ == 0) return;  // no mark was written
        const std::string_view by = rownumCounts_ && rownumRefs_ == 1 ? "ora_rownum(0)"sv : "ROW_NUMBER() OVER ()"sv;
        ReplaceRownumMark(tr_.Sql, by);
        ReplaceRownumMark(tr_.ReturningSelect, by);
        for (auto& s : tr_.Before) ReplaceRownumMark(s, by);
        for (auto& s : tr_.After) ReplaceRownumMark(s, by);
    }

private:
    Arena arena_;  // first: every string below is freed before it
    std::string_view src_;
    const Tokens t_;
    const size_t last_ = t_.size() - 1;  // the End token
    size_t p_ = 0;
    SchemaInfo& schema_;
    Translation& tr_;
    const std::vector<uint8_t>* numberBinds_;  // see TranslateStatement
    Map<Str, int> paramIndex_;
    std::deque<Scope, ArenaAllocator<Scope>> scopes_;  // a deque: references to outer scopes survive nested queries
    std::map<Str, ColSpan> ctes_;
    Capture* capture_ = nullptr;
    int rownumRefs_ = 0;                  // ROWNUM references so far
    bool rownumMainNext_ = false;         // the next query read is the statement's own
    bool rownumCounts_ = false;           // its ROWNUM may be counted (SetRownum)
    int windows_ = 0;                     // analytic functions so far
    const Scope* renameScope_ = nullptr;  // its columns are read from the numbered rows "ORAEMU$R"
    Set<Str> nulled_;        // rollup keys that the level being rendered rolls up
    int aggDepth_ = 0;                    // inside an aggregate's arguments
    std::deque<Str> declStore_;   // declared types of CASTs and headings made here, which views see
    // Lists whose elements stay where they are, and which take no memory
    // until the statement needs them, as most do not.
    template <class T>
    using Stable = std::list<T, ArenaAllocator<T>>;
    Stable<Vec<Col>> colLists_;      // the column lists this translation made
    Stable<SqlText> queryTexts_;     // the texts of the queries in FROM, written out last
    Stable<ColIndex> colIndexes_;    // of the long column lists this translation made
    Vec<SchemaInfo::ColumnDefs> heldDefs_;  // the schema's lists that column views see

    // A text the translation's views can see until it ends.
    std::string_view Keep(Str s) { return declStore_.emplace_back(std::move(s)); }
    // A list of the schema's seen as columns, and its index; it is held
    // while the translation runs.
    struct IndexedCols {
        ColSpan Cols;
        const ColIndex* Index = nullptr;
    };
    IndexedCols Viewed(SchemaInfo::ColumnDefs defs);

    int depth_ = 0;                       // expressions and queries open around the current token
    int caseTest_ = 0;                    // inside a CASE's WHEN test of the current query

    // The same value each time it is evaluated on a row: no sequence,
    // ROWNUM, routine, trigger, random value or query inside (a name in a
    // literal only makes this refuse).
    static bool Repeatable(const Expr& e) {
        if (e.UsesRownum) return false;
        const std::string_view sql(e.Sql);
        for (std::string_view word : {"ora_nextval("sv, "ora_currval("sv, "ora_rownum("sv, "ora_call"sv, "ora_trigger"sv,
                                      "random"sv, "SELECT"sv, "ROW_NUMBER"sv, "ORAEMU$ROWNUM"sv})
            if (sql.find(word) != std::string_view::npos) return false;
        return true;
    }

    // ---- token helpers ----
    // The token list ends with an End token that nothing steps past, so a
    // statement cut short reads End wherever it stops.
    const Token& Cur() const { return t_[p_]; }
    void Next(size_t n = 1) { p_ = std::min(p_ + n, last_); }
    // Each nested expression or query costs stack: beyond this depth the
    // statement is refused before the stack runs out.
    static constexpr int kMaxDepth = 128;
    struct Nesting {
        int& Depth;
        // inlined at every level; the refusal is put together out of line
        [[gnu::always_inline]] explicit Nesting(int& d) : Depth(d) {
            if (++Depth > kMaxDepth) TooDeep();
        }
        ~Nesting() { --Depth; }
        [[gnu::noinline, noreturn]] void TooDeep() {
            --Depth;
            Unsupported("expressions or queries nested deeper than " + Num(kMaxDepth) + " levels");
        }
    };
    // The text of a token the statement must have here; `code` and `text`
    // give the error when the statement ends first.
    Str TakeText(int code, const char* text) {
        if (Cur().Kind == TokKind::End) Syntax(code, text);
        Str s(Cur().Text);
        Next();
        return s;
    }
    const Token& Peek(size_t k = 1) const { return t_[std::min(p_ + k, last_)]; }
    bool AtEnd() const { return Cur().Kind == TokKind::End || (Cur().IsOp(";") && Peek().Kind == TokKind::End); }
    // Asked at every step of the parse, with a word known where it is asked:
    // inlined, the compare is a few instructions.
    [[gnu::always_inline]] bool Is(std::string_view w) const { return Cur().Is(w); }
    [[gnu::always_inline]] bool IsOp(std::string_view o) const { return Cur().IsOp(o); }
    [[gnu::always_inline]] bool Accept(std::string_view w) {
        if (Is(w)) {
            Next();
            return true;
        }
        return false;
    }
    [[gnu::always_inline]] bool AcceptOp(std::string_view o) {
        if (IsOp(o)) {
            Next();
            return true;
        }
        return false;
    }
    void Expect(std::string_view w) {
        if (!Accept(w)) Syntax(w == "FROM"sv ? 923 : 933, w == "FROM"sv ? "FROM keyword not found where expected"
                                                                    : "SQL command not properly ended");
    }
    void ExpectOp(std::string_view o) {
        if (!AcceptOp(o)) {
            if (o == ")") Syntax(907, "missing right parenthesis");
            if (o == "(") Syntax(906, "missing left parenthesis");
            if (o == ",") Syntax(917, "missing comma");
            Syntax(936, "missing expression");
        }
    }
    bool IsNameToken(const Token& t) const {
        return t.Kind == TokKind::QIdent || (t.Kind == TokKind::Ident && !IsReserved(t.Text));
    }
    // A name: a view into the tokens, valid for the whole translation.
    // (inlined where it is called; the error is put together out of line)
    [[gnu::always_inline]] std::string_view Name() {
        const Token& t = Cur();
        if (t.Kind == TokKind::QIdent || t.Kind == TokKind::Ident) {
            Next();
            return t.Text;
        }
        NotAName(t);
    }
    [[gnu::noinline, noreturn]] static void NotAName(const Token& t) {
        Syntax(904, Cat("\"", t.Text, "\": invalid identifier"));
    }
    // Reads schema.name (one to three parts).
    Path NameChain() {
        Path parts{Name()};
        while (IsOp(".") && (Peek().Kind == TokKind::Ident || Peek().Kind == TokKind::QIdent)) {
            Next();
            parts.push_back(Name());
        }
        return parts;
    }
    template <class Strings>
    static size_t JoinedSize(const Strings& v, size_t sep) {
        size_t n = v.empty() ? 0 : sep * (v.size() - 1);
        for (const auto& x : v) n += x.size();
        return n;
    }
    template <class Strings>
    static void AppendJoined(Str& out, const Strings& v, std::string_view sep) {
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += sep;
            out += v[i];
        }
    }
    template <class Strings>
    static Str Join(const Strings& v, std::string_view sep) {
        size_t n = v.empty() ? 0 : sep.size() * (v.size() - 1);
        for (const auto& x : v) n += x.size();
        Str r;
        r.reserve(n);
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) r += sep;
            r += v[i];
        }
        return r;
    }
    Str SourceText(size_t fromTok, size_t toTok) const {
        if (toTok <= fromTok) return "";
        return Str(src_.substr(t_[fromTok].Pos, t_[toTok - 1].End - t_[fromTok].Pos));
    }
    Str Bind(std::string_view name) {
        auto it = paramIndex_.find(name);
        if (it == paramIndex_.end()) {
            tr_.Params.emplace_back(name);
            it = paramIndex_.emplace(name, int(tr_.Params.size())).first;
        }
        return "?" + Num(it->second);
    }
    void SkipToEndOfStatement() {
        while (!AtEnd()) Next();
    }
    void ExpectEnd() {
        AcceptOp(";");
        if (Cur().Kind != TokKind::End) {
            if (Is("CONNECT") || Is("START")) Unsupported("CONNECT BY");
            if (Is("MODEL")) Unsupported("MODEL");
            if (Is("PIVOT") || Is("UNPIVOT")) Unsupported(Cur().Text);
            Syntax(933, "SQL command not properly ended");
        }
    }

    // ---- tables ----
    Str StoredName(const Path& parts) {
        Str n = Join(parts, ".");
        if (parts.size() == 1 && !schema_.CurrentSchema().empty()) return Cat(schema_.CurrentSchema(), ".", n);
        return n;
    }
    // The table a DDL statement names. Without a schema it is the session
    // user's own: unlike a read or a write, DDL follows no synonym to the one
    // schema that holds the name, so another user's table of that name is
    // neither dropped, emptied nor altered by it.
    Path OwnTable(Path parts) {
        if (parts.size() != 1 || IsOp("@")) return parts;
        std::string schema = schema_.CurrentSchema();
        if (schema.empty()) return parts;
        Path own{Keep(Cat(schema))};
        own.push_back(parts[0]);
        return own;
    }
    // A table reference in FROM / DML: resolves it and renders its source.
    FromItem TableItem(const Path& parts) {
        FromItem it;
        Str db;  // the attached database of a link
        if (AcceptOp("@")) {
            Str link(Name());
            while (AcceptOp(".")) link += Cat(".", Name());
            auto attached = schema_.LinkDatabase(Std(link));
            if (!attached) Syntax(2019, "connection description for remote database not found");
            db = *attached;
        }
        bool master = !db.empty();
        if (parts.size() > 2) Syntax(933, "SQL command not properly ended");
        Str name = parts.size() == 1 ? Str(parts[0]) : Cat(parts[0], ".", parts[1]);
        it.Alias = parts.back();
        if (!master && parts.size() == 1 && SameChars(name, "DUAL"sv)) {
            it.IsDual = true;
            it.Source = "(SELECT 'X' AS \"DUMMY\")";
            static const Col dummy[] = {{"DUMMY", "VARCHAR2(1)", TypeOfDecl("VARCHAR2(1)"), {}}};
            it.ColList = dummy;
            it.ColsKnown = true;
            return it;
        }
        if (!master && parts.size() == 1 && ctes_.count(name)) {
            it.Source = Quoted(name);
            it.ColList = ctes_[name];
            it.ColsKnown = true;
            it.Doubled = HasDoubledName(it.ColList);
            return it;
        }
        // a table named again in the statement is not looked up again
        for (const ResolvedTable& r : resolved_)
            if (SameName(r.Name, name) && SameName(r.Db, db)) {
                it.Source = r.Source;
                it.Stored = r.Stored;
                it.ColList = r.Cols;
                it.Index = r.Index;
                it.ColsKnown = r.Found && !it.Cols().empty();
                return it;
            }
        auto stored = schema_.ResolveTable(name, db);
        std::string s = stored ? std::move(*stored) : Std(name);
        it.Source = (master ? Quoted(db) + "." : "") + Quoted(s);
        it.Stored = s;
        if (stored) {
            const IndexedCols cols = Viewed(schema_.Columns(s, db));
            it.ColList = cols.Cols;
            it.Index = cols.Index;
            it.ColsKnown = !it.Cols().empty();
        }
        resolved_.push_back({name, db, stored.has_value(), it.Source, it.Stored, it.ColList, it.Index});
        return it;
    }
    // The tables this statement has named, as they were resolved.
    struct ResolvedTable {
        Str Name, Db;
        bool Found = false;
        Str Source, Stored;
        ColSpan Cols;
        const ColIndex* Index = nullptr;
    };
    Vec<ResolvedTable> resolved_;

    // ---- column lookup ----
    const FromItem* FindAlias(std::string_view alias) const {
        for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s)
            for (const auto& it : s->Items)
                if (SameName(it.Alias, alias)) return &it;
        return nullptr;
    }
    // The item of the innermost scope that has `col`, or nullptr.
    const FromItem* FindColumnOwner(std::string_view col, const Col** def) const {
        for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s)
            for (const auto& it : s->Items)
                if (const Col* c = FindCol(it, col)) {
                    *def = c;
                    return &it;
                }
        return nullptr;
    }
    static const Col* FindCol(const FromItem& it, std::string_view col) {
        return it.Index ? it.Index->Find(it.ColList, col) : ColIndex::Scan(it.ColList, col);
    }
    static bool InScope(const Scope& sc, const FromItem* it) {
        for (const auto& x : sc.Items)
            if (&x == it) return true;
        return false;
    }
    // A column of the FROM items when they are read from the numbered rows.
    static Str RenamedColumn(const FromItem& it, std::string_view col) {
        return "\"ORAEMU$R\"." + Quoted(it.Alias.empty() ? Str(col) : Cat(it.Alias, ".", col));
    }
    // A column reference as the current rendering needs it: renamed, or NULL
    // when the rollup level rolls it up.
    void Placed(Expr& e, const FromItem* owner) {
        if (owner) {
            e.KeyAlias = owner->Alias;
            e.ColumnKey = true;
        }
        if (owner && renameScope_ && InScope(*renameScope_, owner)) e.Sql = RenamedColumn(*owner, e.ColumnName);
        if (aggDepth_ == 0 && !nulled_.empty()) {
            Str key = KeyOf(e);
            if (nulled_.count(key.empty() ? e.Sql : key)) e.Sql = "NULL";
        }
    }

    // ---- expressions ----
    Expr Cond() { return Or(); }
    // Every operand passes through all the levels below: a level is named
    // as a template argument, not a pointer, and one called from a single
    // place is compiled into it (always_inline), so that an operand costs
    // fewer calls.
    template <Expr (Parser::*Next)()>
    Expr Logical(std::string_view word);
    [[gnu::always_inline]] Expr Or();
    [[gnu::always_inline]] Expr And();
    Expr Not();
    [[gnu::always_inline]] Expr Predicate();
    [[gnu::always_inline]] Expr Additive();
    [[gnu::always_inline]] Expr Multiplicative();
    Expr Unary();
    Expr Primary();
    Expr Identifier();
    // Each returns one named result, built in place in the caller's.
    Expr Column(std::string_view last, const Col* def, const FromItem* owner);
    Expr QualifiedColumn(std::string_view alias, std::string_view last, const FromItem* owner);
    [[gnu::always_inline]] Expr Comparisons();
    Expr Function(const Path& parts);
    Expr FunctionCall(const Path& parts);
    Expr RemoteCall(const Path& parts);  // pkg.fn@link(args)
    Str Over();
    Vec<Expr> Args();
    void Close(Expr& e);  // closes an open concat
    // An operand parsed and closed, returned without a move.
    template <Expr (Parser::*Level)()>
    Expr Closed() {
        Expr e = (this->*Level)();
        Close(e);
        return e;
    }

    static Expr Make(Str sql, ExprType type) {
        Expr e;
        e.Sql = std::move(sql);
        e.Type = type;
        return e;
    }
    // The expression's text appended as it is (`keep`) or as the argument of
    // the call `fn` opens.
    static void PutCall(Str& out, const Expr& e, bool keep, std::string_view fn, std::string_view close = ")") {
        if (keep) {
            out += e.Sql;
            return;
        }
        out += fn;
        out += e.Sql;
        out += close;
    }
    // Wraps a value compared with or stored into a date.
    static Str AsDate(const Expr& e) {
        Str r;
        PutDate(r, e);
        return r;
    }
    static void PutDate(Str& out, const Expr& e) {
        PutCall(out, e, e.Type == ExprType::Date || e.Type == ExprType::Number, "ora_date_in(");
    }
    static void CoerceDates(Expr& l, Expr& r) {
        if (l.Type == ExprType::Date && r.Type != ExprType::Date) r.Sql = AsDate(r);
        else if (r.Type == ExprType::Date && l.Type != ExprType::Date) l.Sql = AsDate(l);
    }
    // The value as a number, as Oracle converts it (ORA-01722 when it is not one).
    static Str AsNumber(const Expr& e) {
        Str r;
        PutNumber(r, e);
        return r;
    }
    static void PutNumber(Str& out, const Expr& e) {
        PutCall(out, e, e.Type == ExprType::Number || e.Type == ExprType::Date || e.Sql == "NULL", "ora_to_number(");
    }
    // The value as text: a number or a date in Oracle's text of it.
    static Str AsText(const Expr& e) {
        Str r;
        PutText(r, e);
        return r;
    }
    static void PutText(Str& out, const Expr& e) {
        PutCall(out, e, e.Type != ExprType::Date && e.Type != ExprType::Number, "ora_to_char(",
                e.Type == ExprType::Date ? ", NULL, NULL, 1)" : ")");
    }
    // A date read as text by a text function: its text in the session's
    // date format, as Oracle converts it (a number's text the function
    // makes itself, in the session's numeric characters).
    static void DateAsText(Expr& e) {
        if (e.Type != ExprType::Date) return;
        e.Sql = AsText(e);
        e.Type = ExprType::String;
    }
    // The part of an operand that Coerce reads and rewrites: a copy of it
    // without the rest of the expression's baggage.
    static Expr Operand(const Expr& e) {
        Expr o = Make(e.Sql, e.Type);
        o.IsParam = e.IsParam;
        return o;
    }
    // A date minus a date: the days between them, by their seconds.
    static Expr Days(const Str& later, const Str& earlier) {
        Expr e = Make(Cat("ora_days(", later, ", ", earlier, ")"), ExprType::Number);
        e.X.Get().DaysLater = later;
        e.X.Get().DaysEarlier = earlier;
        return e;
    }
    // The dates of a date minus a date when `e` is that difference alone
    // (in parentheses or not), else null.
    static const ExprRare* DaysApart(const Expr& e) {
        const ExprRare* x = e.X.Find();
        if (!x || x->DaysLater.empty()) return nullptr;
        std::string_view sql = e.Sql;
        while (sql.size() > 2 && sql.front() == '(' && sql.back() == ')') sql = sql.substr(1, sql.size() - 2);
        const Str call = Cat("ora_days(", x->DaysLater, ", ", x->DaysEarlier, ")");
        return sql == std::string_view(call) ? x : nullptr;
    }
    // The days between two dates times (or over) `k`, from their seconds.
    static Str DaysBy(const ExprRare& d, const Str& k, bool over) {
        return Cat("ora_days(", d.DaysLater, ", ", d.DaysEarlier, ", ", k, over ? ", 1)" : ", 0)");
    }
    // Whether `bind` is a bound value compared with the text `text`, marked
    // in TextBinds, that this translation takes as a number: then Oracle
    // reads the text as a number, as it reads one compared with a number
    // written in the statement.
    bool NumberBindMeetsText(const Expr& bind, const Expr& text) {
        if (!bind.IsParam || text.Type != ExprType::String) return false;
        size_t n = 0;  // the bind's ?N
        std::from_chars(bind.Sql.data() + 1, bind.Sql.data() + bind.Sql.size(), n);
        if (n == 0 || n > tr_.Params.size()) return false;
        if (tr_.TextBinds.size() < n) tr_.TextBinds.resize(n, 0);
        tr_.TextBinds[n - 1] = 1;
        return numberBinds_ && n <= numberBinds_->size() && (*numberBinds_)[n - 1];
    }
    // What Oracle converts before comparing two values: text compared with a
    // date is read as a date, text (or a bound value) compared with a number
    // is read as a number, in either order.
    void Coerce(Expr& l, Expr& r) {
        CoerceDates(l, r);
        auto convertible = [](const Expr& e) { return e.Type == ExprType::String || e.IsParam; };
        if (l.Type == ExprType::Number && convertible(r)) r.Sql = AsNumber(r);
        else if (r.Type == ExprType::Number && convertible(l)) l.Sql = AsNumber(l);
        else if (NumberBindMeetsText(l, r)) r.Sql = AsNumber(r);
        else if (NumberBindMeetsText(r, l)) l.Sql = AsNumber(l);
    }
    // Coerce with the left operand read only, as a comparison's left side
    // is met again by the next operand: true when the left operand is the one
    // converted, its new text in `left`.
    bool CoerceLeft(const Expr& l, Expr& r, Str& left) {
        if (l.Type == ExprType::Date && r.Type != ExprType::Date) {
            r.Sql = AsDate(r);
            return false;
        }
        if (r.Type == ExprType::Date && l.Type != ExprType::Date) {
            if (l.Type == ExprType::Number) return false;  // AsDate keeps it
            left = AsDate(l);
            return true;
        }
        auto convertible = [](const Expr& e) { return e.Type == ExprType::String || e.IsParam; };
        if (l.Type == ExprType::Number && convertible(r)) {
            r.Sql = AsNumber(r);
            return false;
        }
        if (r.Type == ExprType::Number && convertible(l)) {
            left = AsNumber(l);
            return left != l.Sql;
        }
        if (NumberBindMeetsText(l, r)) {
            r.Sql = AsNumber(r);
            return false;
        }
        if (NumberBindMeetsText(r, l)) {
            left = AsNumber(l);
            return true;
        }
        return false;
    }
    // Oracle's name of a type in ORA-00932.
    static const char* TypeName(ExprType t) {
        return t == ExprType::Number ? "NUMBER" : t == ExprType::Date ? "DATE" : "CHAR";
    }
    // The branches of a CASE must agree on their type (ORA-00932).
    static void SameFamily(ExprType& first, const Expr& e) {
        if (e.Type == ExprType::Unknown) return;
        if (first == ExprType::Unknown) first = e.Type;
        else if (first != e.Type)
            Syntax(932, Str("inconsistent datatypes: expected ") + TypeName(first) + " got " +
                            TypeName(e.Type));
    }
    // literal: the SQL of the literal e stands for (a row of a query), if any
    Str Put(const FromItem& it, const Str& col, const Expr& e, std::string_view literal = {});
    void CheckColumn(const FromItem& it, const Path& ref);

    // ---- queries ----
    // `pieces`: the text is left in Text, its nested queries not yet
    // written into it, for a caller that places it whole (a FROM item, the
    // statement); otherwise Sql holds it.
    QueryOut Query(bool pieces = false);
    QueryOut QueryTerm(Str* limit, bool* hasOrder);
    QueryOut SelectCore(Str* limit);
    void FromClause(Vec<FromGroup>& groups);
    FromItem FromItemRef();
    Str OrderBy();
    Vec<std::pair<Expr, Str>> OrderItems();  // each with " DESC NULLS FIRST" and the like
    void ForUpdate();
    void CreateTrigger(bool orReplace);
    int LockWait();
    void LockTable();
    Str With();

    // ---- statements ----
    void Select();
    void Insert();
    void Update();
    void Delete();
    void Returning();
    void FinishDml(Str sql, const char* verb);
    void Create();
    void CreateTable(bool temporary);
    void CreateView(bool orReplace);
    void CreateIndex(bool unique);
    void CreateSequence();
    void UserStatement(StmtKind kind);
    void Drop();
    void Alter();
    Str ColumnType(Str* decl);
    void AddConstraint(std::string_view table, std::string_view name, const Vec<Str>& cols) {
        tr_.Constraints.push_back({Std(table), Std(name), std::vector<std::string>(cols.begin(), cols.end())});
    }
    Vec<Str> ColumnList();
};

// ---------------------------------------------------------------------------
// expressions

void Parser::Close(Expr& e) {
    if (e.IsConcat) {
        e.Sql += ')';
        e.IsConcat = false;
    }
}

// One level of AND/OR: `next` parses the operands.
template <Expr (Parser::*Next)()>
Expr Parser::Logical(std::string_view word) {
    Expr l = (this->*Next)();
    while (Accept(word)) {
        Expr r = (this->*Next)();
        bool rn = l.UsesRownum || r.UsesRownum;
        l = Make(Cat("(", l.Sql, " ", word, " ", r.Sql, ")"), ExprType::Number);
        l.UsesRownum = rn;
    }
    return l;
}

inline Expr Parser::Or() { return Logical<&Parser::And>("OR"); }
inline Expr Parser::And() { return Logical<&Parser::Not>("AND"); }

Expr Parser::Not() {
    if (Accept("NOT")) {
        Nesting n(depth_);
        Expr e = Not();
        bool rn = e.UsesRownum;
        e = Make(Cat("(NOT ", e.Sql, ")"), ExprType::Number);
        e.UsesRownum = rn;
        return e;
    }
    return Predicate();
}

inline Expr Parser::Predicate() {
    if (Is("EXISTS") && Peek().IsOp("(")) {
        Next();
        Next();
        QueryOut q = Query();
        ExpectOp(")");
        return Make(Cat("EXISTS (", q.Sql, ")"), ExprType::Number);
    }
    return Comparisons();
}

// An operand and the comparisons, IS [NOT] NULL, LIKE, BETWEEN and IN that
// follow it.
inline Expr Parser::Comparisons() {
    Expr l = Closed<&Parser::Additive>();
    for (;;) {
        const Token& c = Cur();
        if (IsComparison(c)) {
            // a view into the token or a literal: RownumOp keeps it past this loop
            std::string_view op = SameChars(c.Text, "!="sv) || SameChars(c.Text, "^="sv) ? "<>"sv : c.Text;
            Next();
            if (Is("ANY") || Is("ALL") || Is("SOME")) Unsupported(Cat(Cur().Text, " comparison"));
            Expr r = Closed<&Parser::Additive>();
            Str left;
            const bool converted = CoerceLeft(l, r, left);
            const ExprRare* nvl = l.X.Find();
            Expr e;
            if (op == "=" && !converted && nvl && !nvl->NvlFirst.empty() && (!r.ColumnName.empty() || r.IsParam)) {
                // NVL(a, b) = x as the same three-valued test written so that
                // each side can search an index on a or on b, instead of
                // computing the call for every row of the table
                e = Make(Cat("((", nvl->NvlFirst, " IS NOT NULL AND ", nvl->NvlFirst, " = ", r.Sql, ") OR (",
                             nvl->NvlFirst, " IS NULL AND ", nvl->NvlSecond, " = ", r.Sql, "))"),
                         ExprType::Number);
            } else {
                e = Make(Cat("(", converted ? left : l.Sql, " ", op, " ", r.Sql, ")"), ExprType::Number);
            }
            e.UsesRownum = l.UsesRownum || r.UsesRownum;
            if (l.IsRownum && !r.UsesRownum) {
                e.RownumOp = op;
                e.X.Get().RownumBound = r.Sql;
            } else if (r.IsRownum && !l.UsesRownum) {
                static const std::map<std::string_view, std::string_view> flip = {
                    {"=", "="}, {"<", ">"}, {">", "<"}, {"<=", ">="}, {">=", "<="}, {"<>", "<>"}};
                e.RownumOp = flip.at(op);
                e.X.Get().RownumBound = l.Sql;
            }
            l = std::move(e);
            continue;
        }
        if (Is("IS")) {
            Next();
            bool neg = Accept("NOT");
            Expect("NULL");
            bool rn = l.UsesRownum;
            l = Make(Cat("(", l.Sql, neg ? " IS NOT NULL)" : " IS NULL)"), ExprType::Number);
            l.UsesRownum = rn;
            continue;
        }
        bool neg = false;
        size_t save = p_;
        if (Is("NOT") && (Peek().Is("LIKE") || Peek().Is("BETWEEN") || Peek().Is("IN"))) {
            neg = true;
            Next();
        }
        if (Accept("LIKE")) {
            Expr r = Closed<&Parser::Additive>();
            Str s = Cat("(", AsText(l), neg ? " NOT LIKE " : " LIKE ", r.Sql);
            if (Accept("ESCAPE")) s += " ESCAPE " + Closed<&Parser::Additive>().Sql;
            s += ')';
            l = Make(std::move(s), ExprType::Number);
            continue;
        }
        if (Accept("BETWEEN")) {
            Expr a = Closed<&Parser::Additive>();
            Expect("AND");
            Expr b = Closed<&Parser::Additive>();
            Expr la = Operand(l), lb = Operand(l);
            Coerce(la, a);
            Coerce(lb, b);
            const ExprRare* day = l.X.Find();
            const bool byDay = !neg && day && !day->TruncDateOf.empty() && la.Sql == l.Sql && lb.Sql == l.Sql &&
                               l.Type == ExprType::Date;
            const Str column = byDay ? day->TruncDateOf : Str();
            if (la.Sql != l.Sql || lb.Sql != l.Sql) l.Sql = la.Sql != l.Sql ? la.Sql : lb.Sql;
            Str between = Cat("(", l.Sql, neg ? " NOT BETWEEN " : " BETWEEN ", a.Sql, " AND ", b.Sql, ")");
            if (byDay) {
                // TRUNC(d) BETWEEN a AND b also bounds d itself (from the first
                // whole day at or after a to the end of b's day): the range an
                // index on d serves, implied by the test, which stays as it is
                const Str from = Cat("ora_trunc(", a.Sql, ", NULL, 1)"), to = Cat("ora_trunc(", b.Sql, ", NULL, 1)");
                between = Cat("(", column, " >= ", from, " + (CASE WHEN ", from, " = ", a.Sql, " THEN 0 ELSE 1 END) AND ",
                              column, " < ", to, " + 1 AND ", between, ")");
            }
            l = Make(std::move(between), ExprType::Number);
            continue;
        }
        if (Accept("IN")) {
            ExpectOp("(");
            Str inner;
            if (Is("SELECT") || Is("WITH")) {
                inner = Query().Sql;
                ExpectOp(")");
            } else {
                Str left, converted;
                Vec<Str> values;
                bool literals = true;
                do {
                    const Token& v = Cur();
                    // ('' is Oracle's NULL, which no CASE branch would match)
                    literals = literals && ((v.Kind == TokKind::String && !v.Text.empty()) || v.Kind == TokKind::Number) &&
                               (Peek().IsOp(",") || Peek().IsOp(")"));
                    Expr e = Closed<&Parser::Additive>();
                    if (CoerceLeft(l, e, converted)) left = std::move(converted);
                    values.push_back(std::move(e.Sql));
                } while (AcceptOp(","));
                if (!left.empty()) l.Sql = std::move(left);
                ExpectOp(")");
                // SQLite builds a temporary index for every run of a
                // statement with a list of three or more constants; in a
                // CASE's test, where no index of a table can serve the list,
                // the same comparisons in place give the same 1, 0 or NULL
                // (the value repeated only to tell NULL from no match)
                if (caseTest_ > 0 && literals && values.size() >= 3 && Repeatable(l)) {
                    Str c = Cat(neg ? "(NOT CASE " : "(CASE ", l.Sql);
                    for (const Str& v : values) c += Cat(" WHEN ", v, " THEN 1");
                    c += Cat(" ELSE CASE WHEN ", l.Sql, " IS NULL THEN NULL ELSE 0 END END)");
                    l = Make(std::move(c), ExprType::Number);
                    continue;
                }
                for (size_t i = 0; i < values.size(); ++i) {
                    if (i) inner += ", "sv;
                    inner += values[i];
                }
            }
            l = Make(Cat("(", l.Sql, neg ? " NOT IN (" : " IN (", inner, "))"), ExprType::Number);
            continue;
        }
        p_ = save;
        break;
    }
    return l;
}

inline Expr Parser::Additive() {
    Expr l = Multiplicative();
    for (;;) {
        if (IsOp("||")) {
            Next();
            Expr r = Closed<&Parser::Multiplicative>();
            auto arg = [](const Expr& e) {
                return e.Type == ExprType::Date ? "ora_to_char(" + e.Sql + ", NULL, NULL, 1)" : e.Sql;
            };
            if (!l.IsConcat) {
                Str first = Cat("ora_concat(", arg(l));
                bool rn = l.UsesRownum, every = l.RownumOnEveryRow;
                const uint32_t fit = TextFit(l);
                l = Expr();
                l.IsConcat = true;
                l.UsesRownum = rn;
                l.RownumOnEveryRow = every;
                l.Sql = std::move(first);
                l.Fits = fit;
            }
            // the sizes of the pieces added up, while every piece has one
            const uint32_t piece = TextFit(r);
            l.Fits = l.Fits && piece ? Fit::Text(Fit::Size(l.Fits) + Fit::Size(piece)) : 0;
            l.Sql += ", "sv;
            l.Sql += arg(r);
            l.UsesRownum = l.UsesRownum || r.UsesRownum;
            l.RownumOnEveryRow = l.RownumOnEveryRow || r.RownumOnEveryRow;
            l.Type = ExprType::String;
            continue;
        }
        if (IsOp("+") || IsOp("-")) {
            Str op(Cur().Text);
            Next();
            Close(l);
            Expr r = Closed<&Parser::Multiplicative>();
            ExprType t = ExprType::Number;
            if (SameChars(op, "+"sv) && (l.Type == ExprType::Date || r.Type == ExprType::Date)) t = ExprType::Date;
            if (SameChars(op, "-"sv) && l.Type == ExprType::Date && r.Type != ExprType::Date) t = ExprType::Date;
            bool dates = l.Type == ExprType::Date || r.Type == ExprType::Date;
            bool rn = l.UsesRownum || r.UsesRownum, every = l.RownumOnEveryRow || r.RownumOnEveryRow;
            // dates are day serials and move by days, to the whole second
            // (8/24 of a day is a binary hair off 8 hours), which whole days
            // written in the statement keep; two dates are apart by their
            // seconds; numbers add in decimal
            auto days = [](const Expr& e) {
                return e.Type == ExprType::Number && !e.Sql.empty() &&
                       std::all_of(e.Sql.begin(), e.Sql.end(), [](char ch) { return ch >= '0' && ch <= '9'; });
            };
            const bool snap = t == ExprType::Date && !days(l) && !days(r);
            const bool between = t == ExprType::Number && l.Type == ExprType::Date && r.Type == ExprType::Date;
            l = between ? Days(l.Sql, r.Sql)
                        : Make(snap    ? Cat("ora_date_in(", l.Sql, " ", op, " ", r.Sql, ")")
                               : dates ? Cat("(", l.Sql, " ", op, " ", r.Sql, ")")
                                       : Cat(SameChars(op, "+"sv) ? "ora_add(" : "ora_sub(", l.Sql, ", ", r.Sql, ")"),
                               t);
            l.UsesRownum = rn;
            l.RownumOnEveryRow = every;
            continue;
        }
        return l;
    }
}

inline Expr Parser::Multiplicative() {
    Expr l = Unary();
    while (IsOp("*") || IsOp("/")) {
        bool div = Cur().Text == "/";
        Next();
        Expr r = Unary();
        bool rn = l.UsesRownum || r.UsesRownum, every = l.RownumOnEveryRow || r.RownumOnEveryRow;
        // decimal arithmetic: 5/2 is 2.5, 1.1 * 1.1 is 1.21, and by zero is an
        // error; the days between two dates by their seconds, an hour times
        // 24 being 1 where the day's binary fraction gave 0.9999999999999999
        if (const ExprRare* d = DaysApart(l)) {
            l = Make(DaysBy(*d, r.Sql, div), ExprType::Number);
        } else if (const ExprRare* e = div ? nullptr : DaysApart(r)) {
            l = Make(DaysBy(*e, l.Sql, false), ExprType::Number);
        } else {
            l = Make(Cat(div ? "ora_div(" : "ora_mul(", l.Sql, ", ", r.Sql, ")"), ExprType::Number);
        }
        l.UsesRownum = rn;
        l.RownumOnEveryRow = every;
    }
    return l;
}

Expr Parser::Unary() {
    if (IsOp("-") || IsOp("+")) {
        Nesting n(depth_);
        Str op(Cur().Text);
        Next();
        Expr e = Unary();
        // the days between two dates negated are those the other way round
        if (const ExprRare* d = SameChars(op, "-"sv) ? DaysApart(e) : nullptr) {
            Expr back = Days(d->DaysEarlier, d->DaysLater);
            back.UsesRownum = e.UsesRownum;
            back.RownumOnEveryRow = e.RownumOnEveryRow;
            return back;
        }
        // a text operand converts as Oracle converts it (ORA-01722 when not a number)
        Rewrap(e, e.Type == ExprType::String ? Cat("ora_sub(0, ", e.Sql, ")") : Cat("(", op, e.Sql, ")"));
        e.ColumnName = {};
        e.IsRownum = false;
        if (e.Type != ExprType::Date) e.Type = ExprType::Number;
        return e;
    }
    if (Is("PRIOR")) Unsupported("CONNECT BY");
    return Primary();
}

Expr Parser::Primary() {
    Nesting n(depth_);
    const Token& c = Cur();
    switch (c.Kind) {
        case TokKind::Number:
            Next();
            return Make(c.Text[0] == '.' ? Cat("0", c.Text) : Str(c.Text), ExprType::Number);
        case TokKind::String:
            Next();
            // '' is NULL in Oracle
            if (c.Text.empty()) return Make("NULL", ExprType::Unknown);
            {
                Expr e = Make(SqlString(c.Text), ExprType::String);
                e.Fits = TextFit(e);
                return e;
            }
        case TokKind::Param: {
            Next();
            Expr e = Make(Bind(c.Text), ExprType::Unknown);
            e.IsParam = true;
            return e;
        }
        case TokKind::Op:
            if (SameChars(c.Text, "("sv)) {
                Next();
                if (Is("SELECT") || Is("WITH")) {
                    Capture* predicate = capture_;
                    QueryOut q = Query();
                    ExpectOp(")");
                    if (predicate) predicate->Subquery = true;
                    return Make(Cat("(", q.Sql, ")"), q.Cols.size() == 1 ? q.Cols[0].Type : ExprType::Unknown);
                }
                Vec<Expr> items;
                do items.push_back(Cond());
                while (AcceptOp(","));
                ExpectOp(")");
                if (items.size() == 1) {
                    Expr e = std::move(items[0]);
                    Rewrap(e, Cat("(", e.Sql, ")"));
                    e.ColumnName = {};
                    e.IsRownum = false;
                    return e;
                }
                Vec<Str> s;
                for (auto& e : items) s.push_back(e.Sql);
                return Make("(" + Join(s, ", ") + ")", ExprType::Unknown);
            }
            if (SameChars(c.Text, ":"sv)) Syntax(911, "invalid character");
            Syntax(936, "missing expression");
        case TokKind::Ident:
        case TokKind::QIdent:
            return Identifier();
        case TokKind::End:
            Syntax(936, "missing expression");
    }
    Syntax(936, "missing expression");
}

Expr Parser::Identifier() {
    const Token& c = Cur();
    if (c.Kind == TokKind::Ident) {
        if (SameChars(c.Text, "NULL"sv)) {
            Next();
            return Make("NULL", ExprType::Unknown);
        }
        if (SameChars(c.Text, "CASE"sv)) {
            Next();
            Str s = "CASE";
            ExprType type = ExprType::Unknown;
            std::optional<Expr> subject;
            if (!Is("WHEN")) subject = Closed<&Parser::Additive>();
            Vec<Str> whens;
            FitDecl fit;  // the type every branch's value fits
            Str subjectSql = subject ? subject->Sql : "";
            while (Accept("WHEN")) {
                ++caseTest_;
                Expr w = Closed<&Parser::Cond>();
                --caseTest_;
                if (Str converted; subject && CoerceLeft(*subject, w, converted))
                    subjectSql = std::move(converted);
                Expect("THEN");
                Expr r = Closed<&Parser::Cond>();
                SameFamily(type, r);
                fit.Add(r);
                whens.push_back(Cat(" WHEN ", w.Sql, " THEN ", r.Sql));
            }
            Str elseSql;
            if (Accept("ELSE")) {
                Expr r = Closed<&Parser::Cond>();
                SameFamily(type, r);
                fit.Add(r);
                elseSql = std::move(r.Sql);
            }
            Expect("END");
            // sized once: the branches can hold whole queries
            s.reserve(JoinedSize(whens, 0) + subjectSql.size() + elseSql.size() + 16);
            if (subject) {
                s += ' ';
                s += subjectSql;
            }
            for (auto& w : whens) s += w;
            if (!elseSql.empty()) {
                s += " ELSE "sv;
                s += elseSql;
            }
            s += " END"sv;
            Expr e = Make(std::move(s), type);
            e.Fits = fit.Fits();
            return e;
        }
        if ((SameChars(c.Text, "DATE"sv) || SameChars(c.Text, "TIMESTAMP"sv)) && Peek().Kind == TokKind::String) {
            Next();
            Str lit(Cur().Text);
            Next();
            // no part of a date is longer than nine digits, so every part fits an int
            size_t run = 0;
            for (char ch : lit)
                if ((run = std::isdigit(static_cast<unsigned char>(ch)) ? run + 1 : 0) > 9)
                    Syntax(1861, "literal does not match format string");
            int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
            int n = sscanf(lit.c_str(), "%d-%d-%d %d:%d:%d", &y, &mo, &d, &h, &mi, &se);
            if (n < 3) Syntax(1861, "literal does not match format string");
            // the same checks, in the same order, as a date read with a model
            if (y == 0 || y < -4712 || y > 9999)
                Syntax(1841, "(full) year must be between -4713 and +9999, and not be 0");
            if (mo < 1 || mo > 12) Syntax(1843, "not a valid month");
            if (d < 1 || d > 31) Syntax(1847, "day of month must be between 1 and last day of month");
            rtl::TDateTime dt;
            if (!rtl::TryEncodeDate(y, mo, d, dt)) Syntax(1839, "date not valid for month specified");
            if (h < 0 || h > 23) Syntax(1850, "hour must be between 0 and 23");
            if (mi < 0 || mi > 59) Syntax(1851, "minutes must be between 0 and 59");
            if (se < 0 || se > 59) Syntax(1852, "seconds must be between 0 and 59");
            double v = dt.Value + (h * 3600 + mi * 60 + se) / 86400.0;
            return Make(DoubleLiteral(v), ExprType::Date);
        }
        if (SameChars(c.Text, "INTERVAL"sv) && Peek().Kind == TokKind::String) Unsupported("INTERVAL");
        if (SameChars(c.Text, "EXISTS"sv)) Syntax(936, "missing expression");
        if (IsReserved(c.Text) && !SameChars(c.Text, "LOG"sv)) Syntax(936, "missing expression");
    }
    size_t start = p_;
    Path parts{Name()};
    bool star = false;
    while (IsOp(".")) {
        if (Peek().IsOp("*")) {
            Next(2);
            star = true;
            break;
        }
        if (Peek().Kind != TokKind::Ident && Peek().Kind != TokKind::QIdent) break;
        Next();
        parts.push_back(Name());
    }
    if (star) {
        if (parts.size() > 1) Syntax(936, "missing expression");
        return Make(Quoted(parts[0]) + ".*", ExprType::Unknown);
    }
    if (IsOp("(") && !(Peek().IsOp("+") && Peek(2).IsOp(")"))) return Function(parts);
    if (parts.size() >= 2 && IsOp("@") && parts.back() != "NEXTVAL" && parts.back() != "CURRVAL")
        return RemoteCall(parts);
    (void)start;
    std::string_view last = parts.back();
    // asked only of a name no FROM item answers to
    auto full = [&] { return Join(parts, "."); };

    if (parts.size() >= 2 && (SameChars(last, "NEXTVAL"sv) || SameChars(last, "CURRVAL"sv))) {
        Vec<Str> seq(parts.begin(), parts.end() - 1);
        Str name = Join(seq, ".");
        // SEQ.NEXTVAL@LINK: the sequence of the linked database.
        if (AcceptOp("@")) name += Cat("@", Name());
        return Make(Str(SameChars(last, "NEXTVAL"sv) ? "ora_nextval(" : "ora_currval(") + SqlString(name) +
                        ")",
                    ExprType::Number);
    }
    if (parts.size() == 1) {
        const Col* def = nullptr;
        // a quoted name is looked up as it is spelt, as Oracle matches it
        const FromItem* owner = FindColumnOwner(last, &def);
        if (!owner && c.Kind == TokKind::Ident) {
            if (SameChars(last, "ROWNUM"sv)) {
                ++rownumRefs_;
                Expr e = Make(renameScope_ ? "\"ORAEMU$R\".\"ORAEMU$ROWNUM\"" : Str(kRownumMark), ExprType::Number);
                e.IsRownum = e.UsesRownum = true;
                e.RownumOnEveryRow = !renameScope_;
                return e;
            }
            if (SameChars(last, "SYSDATE"sv) || SameChars(last, "SYSTIMESTAMP"sv) || SameChars(last, "CURRENT_DATE"sv) ||
                SameChars(last, "CURRENT_TIMESTAMP"sv) || SameChars(last, "LOCALTIMESTAMP"sv))
                return Make("ora_sysdate()", ExprType::Date);
            if (SameChars(last, "USER"sv)) return Make("ora_user()", ExprType::String);
            // The session's time zone is the machine's local offset, as "-03:00".
            if (SameChars(last, "SESSIONTIMEZONE"sv)) return Make(SqlString(SessionTimeZone()), ExprType::String);
            if (SameChars(last, "UID"sv)) return Make("ora_uid()", ExprType::Number);
            if (SameChars(last, "ROWID"sv)) return Make("rowid", ExprType::Unknown);
            if (SameChars(last, "LEVEL"sv)) Unsupported("CONNECT BY");
            if (const std::string f = Std(full()); schema_.IsRoutine(f))
                return Make("ora_call(" + SqlString(f) + ")", schema_.RoutineType(f));
        }
        return Column(last, def, owner);
    }
    // alias.column, or a routine, or schema.table.column
    const FromItem* owner = FindAlias(parts[parts.size() - 2]);
    if (!(parts.size() == 2 && owner)) {
        const std::string f = Std(full());
        if (schema_.IsRoutine(f)) return Make("ora_call(" + SqlString(f) + ")", schema_.RoutineType(f));
        if (parts.size() > 3) Syntax(904, "\"" + f + "\": invalid identifier");
    }
    return QualifiedColumn(parts[parts.size() - 2], last, owner);
}

// A column named alone: `def` and `owner` are what the scopes found for it.
Parser::IndexedCols Parser::Viewed(SchemaInfo::ColumnDefs defs) {
    if (!defs || defs->empty()) return {};
    auto& lists = ViewedLists();
    auto [at, fresh] = lists.try_emplace(defs.get());
    ViewedList& v = at->second;
    // an entry of a list that has died, whose place a new list now holds
    if (!fresh && (v.Of.owner_before(defs) || defs.owner_before(v.Of))) fresh = true;
    if (fresh) {
        v.Of = defs;
        v.Cols.clear();
        v.Cols.reserve(defs->size());
        for (const ColumnDef& d : *defs) v.Cols.push_back({d.Name, d.DeclType, TypeOfDecl(d.DeclType), {}});
        v.Index.reset();
        if (v.Cols.size() >= kIndexedCols) v.Index.emplace(v.Cols);
        // the lists of dropped or changed tables go now and then (this
        // entry stays, and so does `v`)
        if (lists.size() > 4096)
            std::erase_if(lists, [&](const auto& e) { return e.first != defs.get() && e.second.Of.expired(); });
    }
    heldDefs_.push_back(std::move(defs));
    return {v.Cols, v.Index ? &*v.Index : nullptr};
}

Expr Parser::Column(std::string_view last, const Col* def, const FromItem* owner) {
    if (owner) RefuseDoubled(*owner, last);
    Expr e = Make(Quoted(last), def ? def->Type : ExprType::Unknown);
    e.ColumnName = last;
    if (def) {
        e.Decl = def->Decl;
        e.Fits = def->Fits;
        e.Shown = def->Shown;
    }
    Placed(e, owner);
    if (capture_ && owner) capture_->Refs.insert(owner->Alias);
    if (IsOp("(") && Peek().IsOp("+")) {
        Next(3);
        if (!capture_) Syntax(1719, "outer join operator (+) not allowed in operand of OR or IN");
        if (!owner) Unsupported(Cat("(+) on a column of unknown table: ", last));
        capture_->Outer.insert(owner->Alias);
    }
    return e;
}

// alias.column; `owner` is the FROM item the alias names, if any.
Expr Parser::QualifiedColumn(std::string_view alias, std::string_view last, const FromItem* owner) {
    Expr e = Make(QuotedRef(alias, last), ExprType::Unknown);
    e.ColumnName = last;
    if (owner) {
        RefuseDoubled(*owner, last);
        if (const Col* def = FindCol(*owner, last)) {
            e.Type = def->Type;
            e.Decl = def->Decl;
            e.Fits = def->Fits;
            e.Shown = def->Shown;
        }
    }
    Placed(e, owner);
    if (capture_) capture_->Refs.insert(alias);
    if (IsOp("(") && Peek().IsOp("+")) {
        Next(3);
        if (!capture_) Syntax(1719, "outer join operator (+) not allowed in operand of OR or IN");
        capture_->Outer.insert(alias);
    }
    return e;
}

Vec<Expr> Parser::Args() {
    Vec<Expr> args;
    ExpectOp("(");
    if (AcceptOp(")")) return args;
    args.reserve(4);
    do {
        if (Cur().Kind == TokKind::Ident && Peek().IsOp("=>")) Unsupported("named arguments in SQL");
        args.push_back(Closed<&Parser::Cond>());
    } while (AcceptOp(","));
    ExpectOp(")");
    return args;
}

// A stored function of the linked database: it runs there, on that
// database's own session, as a call through an Oracle database link does.
Expr Parser::RemoteCall(const Path& parts) {
    ExpectOp("@");
    Str link(Name());
    while (AcceptOp(".")) link += Cat(".", Name());
    if (!schema_.LinkDatabase(Std(link))) Syntax(2019, "connection description for remote database not found");
    const std::string full = Std(Join(parts, "."));
    if (!schema_.IsRoutine(full)) Syntax(904, "\"" + full + "\": invalid identifier");
    Vec<Expr> a;
    if (IsOp("(")) a = Args();
    Str sql = "ora_call_link(" + SqlString(link) + ", " + SqlString(full);
    for (const Expr& e : a) sql += ", " + e.Sql;
    return Make(sql + ")", schema_.RoutineType(full));
}

Str Parser::Over() {
    ExpectOp("(");
    ++windows_;
    Str s = "OVER (";
    if (Accept("PARTITION")) {
        Expect("BY");
        Vec<Str> items;
        do items.push_back(Closed<&Parser::Additive>().Sql);
        while (AcceptOp(","));
        s += "PARTITION BY " + Join(items, ", ");
    }
    if (Is("ORDER")) s += (s.size() > 6 ? " " : "") + OrderBy();
    if (Is("ROWS") || Is("RANGE")) {
        size_t b = p_;
        int depth = 0;
        while (!AtEnd() && !(depth == 0 && IsOp(")"))) {
            if (IsOp("(")) ++depth;
            if (IsOp(")")) --depth;
            Next();
        }
        s += " " + SourceText(b, p_);
    }
    ExpectOp(")");
    return s + ")";
}

// A function call; a rollup key that is one (TRUNC(d)) is NULL on the levels
// that roll it up.
Expr Parser::Function(const Path& parts) {
    Expr e = FunctionCall(parts);
    if (ExprRare* r = e.X.Find()) r->Key.clear();
    e.ColumnKey = false;
    e.KeyIsSql = true;
    if (aggDepth_ == 0 && !nulled_.empty() && nulled_.count(e.Sql)) Rewrap(e, "NULL");
    return e;
}

Expr Parser::FunctionCall(const Path& parts) {
    std::string_view name = parts.back();
    bool qualified = parts.size() > 1;
    auto argsSql = [](const Vec<Expr>& a, size_t from = 0) {
        size_t n = 0;
        for (size_t i = from; i < a.size(); ++i) n += a[i].Sql.size() + 2;
        Str r;
        r.reserve(n);
        for (size_t i = from; i < a.size(); ++i) {
            if (i > from) r += ", "sv;
            r += a[i].Sql;
        }
        return r;
    };
    auto needArgs = [&](const Vec<Expr>& a, size_t lo, size_t hi) {
        if (a.size() < lo) Syntax(938, "not enough arguments for function");
        if (a.size() > hi) Syntax(939, "too many arguments for function");
    };
    auto firstKnown = [](const Vec<Expr>& a, size_t from, size_t step) {
        for (size_t i = from; i < a.size(); i += step)
            if (a[i].Type != ExprType::Unknown) return a[i].Type;
        return ExprType::Unknown;
    };

    if (!qualified) {
        // aggregates and analytics
        static constexpr std::string_view aggs[] = {"COUNT", "SUM", "AVG", "MIN", "MAX"};
        static constexpr std::string_view windows[] = {"ROW_NUMBER", "RANK",       "DENSE_RANK", "LAG",
                                                       "LEAD",       "FIRST_VALUE", "LAST_VALUE", "NTILE"};
        // compared inline, as every function name of the statement is
        auto among = [&](const auto& words) {
            return std::any_of(std::begin(words), std::end(words), [&](std::string_view w) { return SameChars(name, w); });
        };
        if (among(aggs) || among(windows)) {
            ExpectOp("(");
            Str inner;
            ExprType type = ExprType::Number;
            if (SameChars(name, "COUNT"sv) && AcceptOp("*")) {
                inner = "*";
            } else if (!IsOp(")")) {
                if (Accept("DISTINCT") || Accept("UNIQUE")) inner = "DISTINCT ";
                else Accept("ALL");
                bool first = true;
                do {
                    ++aggDepth_;
                    Expr e = Closed<&Parser::Cond>();
                    --aggDepth_;
                    if ((SameChars(name, "MIN"sv) || SameChars(name, "MAX"sv) || SameChars(name, "FIRST_VALUE"sv) || SameChars(name, "LAST_VALUE"sv) ||
                         SameChars(name, "LAG"sv) || SameChars(name, "LEAD"sv)) &&
                        first)
                        type = e.Type;
                    if (!first) inner += ", "sv;
                    inner += e.Sql;
                    first = false;
                } while (AcceptOp(","));
            }
            ExpectOp(")");
            bool distinct = inner.rfind("DISTINCT ", 0) == 0;
            // sums and averages are exact decimals
            Str s = Cat(SameChars(name, "SUM"sv) ? "ora_sum"sv : SameChars(name, "AVG"sv) ? "ora_avg"sv : name, "(", inner, ")");
            if (Is("KEEP") || Is("WITHIN")) Unsupported(Cat(name, " ", Cur().Text));
            if (Is("OVER") && distinct) {
                if (!SameChars(name, "COUNT"sv)) Unsupported(Cat(name, "(DISTINCT ...) OVER"));
                s = "ora_count_distinct(" + inner.substr(9) + ")";
            }
            if (Accept("OVER")) s += " " + Over();
            else if (among(windows)) Syntax(30484, "missing OVER clause for this analytic function");
            else if (!scopes_.empty()) scopes_.back().HasAggregate = true;
            return Make(std::move(s), type);
        }
        if (SameChars(name, "WM_CONCAT"sv)) {
            // the values joined by commas, numbers in Oracle's text of them
            ExpectOp("(");
            bool distinct = Accept("DISTINCT") || Accept("UNIQUE");
            if (!distinct) Accept("ALL");
            ++aggDepth_;
            Expr e = Closed<&Parser::Cond>();
            --aggDepth_;
            ExpectOp(")");
            Str s = distinct ? "group_concat(DISTINCT " + AsText(e) + ")" : "group_concat(" + AsText(e) + ", ',')";
            if (Accept("OVER")) {
                if (distinct) Unsupported("WM_CONCAT(DISTINCT ...) OVER");
                s += " " + Over();
            } else if (!scopes_.empty()) {
                scopes_.back().HasAggregate = true;
            }
            return Make(s, ExprType::String);
        }
        if (SameChars(name, "GROUPING"sv)) {
            // 1 on the rollup levels that roll the key up
            ExpectOp("(");
            ++aggDepth_;
            Expr e = Closed<&Parser::Cond>();
            --aggDepth_;
            ExpectOp(")");
            Str key = KeyOf(e);
            return Make(nulled_.count(key.empty() ? e.Sql : key) ? "1" : "0", ExprType::Number);
        }
        if (SameChars(name, "TRIM"sv)) {
            ExpectOp("(");
            Str mode = "'BOTH'";
            if (Accept("LEADING")) mode = "'LEADING'";
            else if (Accept("TRAILING")) mode = "'TRAILING'";
            else Accept("BOTH");
            Str set = "' '";
            Expr first;
            bool haveFirst = false;
            if (!Is("FROM")) {
                first = Closed<&Parser::Additive>();
                haveFirst = true;
            }
            Expr src;
            if (Accept("FROM")) {
                if (haveFirst) set = first.Sql;
                src = Closed<&Parser::Additive>();
            } else {
                if (!haveFirst) Syntax(936, "missing expression");
                src = std::move(first);
            }
            ExpectOp(")");
            DateAsText(src);
            Expr e = Make("ora_trim(" + src.Sql + ", " + set + ", " + mode + ")", ExprType::String);
            e.Fits = TextFit(src);
            return e;
        }
        if (SameChars(name, "EXTRACT"sv)) {
            ExpectOp("(");
            Str field(Name());
            Expect("FROM");
            Expr d = Closed<&Parser::Additive>();
            ExpectOp(")");
            return Make("ora_extract(" + SqlString(field) + ", " + d.Sql + ")", ExprType::Number);
        }
        if (SameChars(name, "CAST"sv)) {
            ExpectOp("(");
            Expr e = Closed<&Parser::Cond>();
            Expect("AS");
            Str decl;
            ColumnType(&decl);
            ExpectOp(")");
            ExprType t = TypeOfDecl(decl);
            if (t == ExprType::Date) return Make(AsDate(e), t);
            Str v;
            int p = 0, sc = 0;
            if (t == ExprType::Number) {
                // The value is rounded to the declared scale and refused
                // beyond its precision, as a column of that type holds it.
                v = "ora_to_number(" + e.Sql + ")";
                if (NumberSize(decl, p, sc)) v = "ora_put_number(" + v + ", " + Num(p) + ", " + Num(sc) + ", NULL)";
            } else if (t == ExprType::String) {
                // A text longer than the declared length is cut to it, as
                // Oracle's CAST cuts it; without a length nothing is cut.
                v = "ora_to_char(" + e.Sql + ")";
                if (!TextSize(decl, p)) return Make(std::move(v), t);
                v = "ora_substr(" + v + ", 1, " + Num(p) + ")";
            } else {
                return e;
            }
            // the column takes the declared type: its precision and scale,
            // or its length
            Expr c = Make(std::move(v), t);
            c.Decl = declStore_.emplace_back(std::move(decl));
            return c;
        }
        Vec<Expr> a = Args();
        if (SameChars(name, "NVL"sv)) {
            // the second value takes the type of the first
            needArgs(a, 2, 2);
            Str alt = a[1].Sql;
            if (a[0].Type == ExprType::Number) alt = AsNumber(a[1]);
            else if (a[0].Type == ExprType::String) alt = AsText(a[1]);
            else if (a[0].Type == ExprType::Date) alt = AsDate(a[1]);
            Expr e = Make(Cat("coalesce(", a[0].Sql, ", ", alt, ")"), firstKnown(a, 0, 1));
            if (!a[0].ColumnName.empty() && !a[1].ColumnName.empty() && alt == a[1].Sql) {
                e.X.Get().NvlFirst = a[0].Sql;
                e.X.Get().NvlSecond = a[1].Sql;
            }
            // the type both values fit, when the second is not converted
            if (alt == a[1].Sql) {
                FitDecl fit;
                fit.Add(a[0]);
                fit.Add(a[1]);
                e.Fits = fit.Fits();
            }
            return e;
        }
        if (SameChars(name, "NVL2"sv)) {
            needArgs(a, 3, 3);
            return Make("(CASE WHEN " + a[0].Sql + " IS NOT NULL THEN " + a[1].Sql + " ELSE " + a[2].Sql + " END)",
                        firstKnown(a, 1, 1));
        }
        if (SameChars(name, "DECODE"sv)) {
            needArgs(a, 3, 255);
            // NULL matches NULL in DECODE: IS is SQLite's null-safe equality.
            // Oracle compares in the type of the first search value and
            // returns in the type of the first result (text when it is NULL).
            ExprType searchType = a[1].Type, resultType = a[2].Type;
            if (resultType == ExprType::Unknown && a[2].Sql == "NULL") resultType = ExprType::String;
            // the operands appended converted, without a copy of those that are not
            Str s;
            auto putSearch = [&](const Expr& e) {
                if (searchType == ExprType::Number) PutNumber(s, e);
                else if (searchType == ExprType::String) PutText(s, e);
                else if (searchType == ExprType::Date) PutDate(s, e);
                else s += e.Sql;
            };
            auto putResult = [&](const Expr& e) {
                if (resultType == ExprType::Number && e.Type == ExprType::String) PutNumber(s, e);
                else if (resultType == ExprType::String) PutText(s, e);
                else if (resultType == ExprType::Date && e.Type == ExprType::String) PutDate(s, e);
                else s += e.Sql;
            };
            size_t size = 16 + (a.size() / 2) * (a[0].Sql.size() + 40);
            for (const Expr& e : a) size += e.Sql.size();
            s.reserve(size);
            putSearch(a[0]);
            const Str subject = std::move(s);
            s.clear();
            s.reserve(size);
            s += "(CASE"sv;
            size_t i = 1;
            for (; i + 1 < a.size(); i += 2) {
                s += " WHEN "sv;
                s += subject;
                s += " IS "sv;
                putSearch(a[i]);
                s += " THEN "sv;
                putResult(a[i + 1]);
            }
            FitDecl fit;
            for (size_t k = 2; k < a.size(); k += 2) fit.Add(a[k]);
            if (i < a.size()) {
                s += " ELSE "sv;
                putResult(a[i]);
                fit.Add(a[i]);
            }
            s += " END)"sv;
            Expr e = Make(std::move(s), resultType);
            e.Fits = fit.Fits();
            return e;
        }
        if (SameChars(name, "COALESCE"sv)) {
            needArgs(a, 1, 255);
            if (a.size() == 1) return a[0];
            Expr e = Make("coalesce(" + argsSql(a) + ")", firstKnown(a, 0, 1));
            FitDecl fit;
            for (const Expr& x : a) fit.Add(x);
            e.Fits = fit.Fits();
            return e;
        }
        if (SameChars(name, "NULLIF"sv)) {
            needArgs(a, 2, 2);
            return Make("nullif(" + argsSql(a) + ")", a[0].Type);
        }
        if (SameChars(name, "CONCAT"sv)) {
            needArgs(a, 2, 2);
            return Make("ora_concat(" + argsSql(a) + ")", ExprType::String);
        }
        if (SameChars(name, "TO_CHAR"sv)) {
            needArgs(a, 1, 3);
            int kind = a[0].Type == ExprType::Date ? 1 : a[0].Type == ExprType::Number ? 2 : 0;
            if (a.size() > 1) kind |= 8;  // a format was given (and may be NULL)
            Expr e = Make(Cat("ora_to_char(", a[0].Sql, ", ", a.size() > 1 ? std::string_view(a[1].Sql) : "NULL"sv, ", ",
                              a.size() > 2 ? std::string_view(a[2].Sql) : "NULL"sv, ", ", Num(kind), ")"),
                          ExprType::String);
            // a date by a model of fixed-width elements: the model's length
            if (a.size() > 1 && a[0].Type == ExprType::Date) e.Fits = DateModelFit(a[1].Sql);
            else if (a.size() == 1 && a[0].Type == ExprType::String) e.Fits = TextFit(a[0]);
            return e;
        }
        if (SameChars(name, "TRUNC"sv) || SameChars(name, "ROUND"sv)) {
            needArgs(a, 1, 2);
            int kind = a[0].Type == ExprType::Date ? 1 : a[0].Type == ExprType::Number ? 2 : 0;
            if (a.size() > 1) kind |= 8;  // a second argument was written (and may be NULL)
            Expr e = Make(Cat(SameChars(name, "TRUNC"sv) ? "ora_trunc(" : "ora_round(", a[0].Sql, ", ",
                              a.size() > 1 ? std::string_view(a[1].Sql) : "NULL"sv, ", ", Num(kind), ")"),
                          a[0].Type == ExprType::Date ? ExprType::Date : ExprType::Number);
            if (SameChars(name, "TRUNC"sv) && a.size() == 1 && a[0].Type == ExprType::Date && !a[0].ColumnName.empty())
                e.X.Get().TruncDateOf = a[0].Sql;
            return e;
        }
        if (SameChars(name, "GREATEST"sv) || SameChars(name, "LEAST"sv)) {
            needArgs(a, 1, 255);
            Vec<Expr>& b = a;
            ExprType t = firstKnown(a, 0, 1);
            if (t == ExprType::Date)
                for (auto& e : b) e.Sql = AsDate(e);
            return Make("ora_" + Str(SameChars(name, "GREATEST"sv) ? "greatest(" : "least(") + argsSql(b) + ")", t);
        }
        struct Fn {
            std::string_view Name;
            size_t Lo, Hi;
            ExprType Type;
            unsigned TextArgs = 0;  // bit i: argument i is read as text
        };
        static const Fn fns[] = {
            {"TO_DATE", 1, 3, ExprType::Date},          {"TO_NUMBER", 1, 3, ExprType::Number},
            {"SUBSTR", 2, 3, ExprType::String, 0b1},    {"INSTR", 2, 4, ExprType::Number, 0b11},
            {"LENGTH", 1, 1, ExprType::Number, 0b1},    {"UPPER", 1, 1, ExprType::String, 0b1},
            {"LOWER", 1, 1, ExprType::String, 0b1},     {"INITCAP", 1, 1, ExprType::String, 0b1},
            {"LPAD", 2, 3, ExprType::String, 0b101},    {"RPAD", 2, 3, ExprType::String, 0b101},
            {"LTRIM", 1, 2, ExprType::String, 0b11},    {"RTRIM", 1, 2, ExprType::String, 0b11},
            {"REPLACE", 2, 3, ExprType::String, 0b111}, {"TRANSLATE", 3, 3, ExprType::String, 0b111},
            {"CHR", 1, 1, ExprType::String},            {"ASCII", 1, 1, ExprType::Number, 0b1},
            {"ADD_MONTHS", 2, 2, ExprType::Date},       {"LAST_DAY", 1, 1, ExprType::Date},
            {"MONTHS_BETWEEN", 2, 2, ExprType::Number}, {"NEXT_DAY", 2, 2, ExprType::Date},
            {"MOD", 2, 2, ExprType::Number},            {"ABS", 1, 1, ExprType::Number},
            {"CEIL", 1, 1, ExprType::Number},           {"FLOOR", 1, 1, ExprType::Number},
            {"POWER", 2, 2, ExprType::Number},          {"SIGN", 1, 1, ExprType::Number},
            {"SQRT", 1, 1, ExprType::Number},           {"EXP", 1, 1, ExprType::Number},
            {"LN", 1, 1, ExprType::Number},             {"TO_CLOB", 1, 1, ExprType::String, 0b1},
            {"TO_NCHAR", 1, 1, ExprType::String, 0b1},  {"LENGTHB", 1, 1, ExprType::Number, 0b1},
            {"HEXTORAW", 1, 1, ExprType::Unknown},      {"SYS_CONTEXT", 2, 3, ExprType::String},
        };
        for (const Fn& f : fns) {
            if (name == f.Name) {
                needArgs(a, f.Lo, f.Hi);
                Vec<Expr>& b = a;
                for (size_t i = 0; i < b.size(); ++i)
                    if (f.TextArgs >> i & 1) DateAsText(b[i]);
                if (SameChars(name, "ADD_MONTHS"sv) || SameChars(name, "LAST_DAY"sv) || SameChars(name, "NEXT_DAY"sv)) b[0].Sql = AsDate(b[0]);
                if (SameChars(name, "MONTHS_BETWEEN"sv)) b[0].Sql = AsDate(b[0]), b[1].Sql = AsDate(b[1]);
                Str lower;
                for (char ch : name) lower += char(std::tolower(static_cast<unsigned char>(ch)));
                if (SameChars(name, "TO_CLOB"sv) || SameChars(name, "TO_NCHAR"sv)) lower = "to_char";
                Expr e = Make(Cat("ora_", lower, "(", argsSql(b), ")"), f.Type);
                // the size of a text as Oracle describes it: a part of the
                // text no longer than the part asked for, a changed case or
                // trimmed ends no longer than the text
                if (SameChars(name, "SUBSTR"sv)) {
                    const uint32_t whole = TextFit(b[0]);
                    const int n = b.size() > 2 ? LiteralCount(b[2]) : 0;
                    if (b.size() == 2) e.Fits = whole;
                    else if (n) e.Fits = whole ? Fit::Text(std::min(n, Fit::Size(whole))) : Fit::Text(n);
                } else if (SameChars(name, "UPPER"sv) || SameChars(name, "LOWER"sv) || SameChars(name, "INITCAP"sv) ||
                           SameChars(name, "LTRIM"sv) || SameChars(name, "RTRIM"sv)) {
                    e.Fits = TextFit(b[0]);
                } else if (SameChars(name, "CHR"sv)) {
                    e.Fits = Fit::Text(1);
                }
                return e;
            }
        }
        if (name.rfind("REGEXP_", 0) == 0 || SameChars(name, "LISTAGG"sv) || SameChars(name, "XMLAGG"sv) || SameChars(name, "SYS_CONNECT_BY_PATH"sv))
            Unsupported(name);
        if (schema_.IsRoutine(Std(name))) {
            return Make("ora_call(" + SqlString(name) + (a.empty() ? "" : ", " + argsSql(a)) + ")",
                        schema_.RoutineType(Std(name)));
        }
        Syntax(904, Cat("\"", name, "\": invalid identifier"));
    }
    Vec<Expr> a = Args();
    const std::string full = Std(Join(parts, "."));
    // The length of a large object: bytes of a BLOB, characters of a CLOB.
    if (parts.size() == 2 && SameChars(parts[0], "DBMS_LOB"sv) && SameChars(parts[1], "GETLENGTH"sv)) {
        needArgs(a, 1, 1);
        return Make("length(" + a[0].Sql + ")", ExprType::Number);
    }
    if (schema_.IsRoutine(full))
        return Make("ora_call(" + SqlString(full) + (a.empty() ? "" : ", " + argsSql(a)) + ")",
                    schema_.RoutineType(full));
    Str quoted;
    for (size_t i = 0; i < parts.size(); ++i) quoted += Cat(i ? "." : "", "\"", parts[i], "\"");
    Syntax(904, quoted + ": invalid identifier");
}

// ---------------------------------------------------------------------------
// queries

Str Parser::OrderBy() {
    Vec<Str> items;
    for (auto& [e, suffix] : OrderItems()) items.push_back(e.Sql + suffix);
    return "ORDER BY " + Join(items, ", ");
}

Vec<std::pair<Expr, Str>> Parser::OrderItems() {
    Expect("ORDER");
    Accept("SIBLINGS");
    Expect("BY");
    Vec<std::pair<Expr, Str>> items;
    do {
        Expr e = Closed<&Parser::Cond>();
        bool desc = false;
        if (Accept("DESC")) desc = true;
        else Accept("ASC");
        Str nulls;
        if (Accept("NULLS")) {
            if (Accept("FIRST")) nulls = " NULLS FIRST";
            else {
                Expect("LAST");
                nulls = " NULLS LAST";
            }
        } else {
            // Oracle sorts NULLs as the highest value
            nulls = desc ? " NULLS FIRST" : " NULLS LAST";
        }
        items.push_back({e, (desc ? " DESC" : "") + nulls});
    } while (AcceptOp(","));
    return items;
}

// FOR UPDATE [OF ...] [NOWAIT | WAIT n | SKIP LOCKED]: the query takes the
// database's write lock, which this engine holds for every row (SKIP LOCKED
// waits like the plain clause: no row is ever locked apart).
void Parser::ForUpdate() {
    if (!Is("FOR")) return;
    Next();
    Expect("UPDATE");
    if (Accept("OF")) {
        do NameChain();
        while (AcceptOp(","));
    }
    tr_.TakesLock = true;
    if (Accept("SKIP")) Expect("LOCKED");
    else tr_.LockWaitMs = LockWait();
}

// NOWAIT (0), WAIT n (n seconds) or nothing (-1: the session's lock wait).
int Parser::LockWait() {
    if (Accept("NOWAIT")) return 0;
    if (!Accept("WAIT")) return -1;
    if (Cur().Kind != TokKind::Number) Syntax(30005, "missing or invalid WAIT interval");
    std::optional<int64_t> seconds = ParseInt64(Cur().Text);
    if (!seconds || *seconds < 0 || *seconds > 2147483) Syntax(30005, "missing or invalid WAIT interval");
    Next();
    return int(*seconds * 1000);
}

// LOCK TABLE t [, t ...] IN <mode> MODE [NOWAIT | WAIT n]: every mode takes
// the database's write lock, held until the transaction ends.
void Parser::LockTable() {
    Expect("LOCK");
    Expect("TABLE");
    do {
        FromItem it = TableItem(NameChain());
        if (!it.ColsKnown) Syntax(942, "table or view does not exist");
    } while (AcceptOp(","));
    Expect("IN");
    int words = 0;
    while (!Is("MODE") && Cur().Kind == TokKind::Ident && words < 3) {
        Next();
        ++words;
    }
    if (words == 0) Syntax(1737, "valid modes: [ROW] SHARE, [[SHARE] ROW] EXCLUSIVE, SHARE UPDATE");
    Expect("MODE");
    tr_.LockWaitMs = LockWait();
    ExpectEnd();
    tr_.Kind = StmtKind::LockTable;
}

Str Parser::With() {
    // WITH name [(cols)] AS (query), ...
    Vec<Str> defs;
    do {
        Str name(Name());
        Vec<Str> cols;
        if (IsOp("(")) cols = ColumnList();
        Expect("AS");
        ExpectOp("(");
        QueryOut q = Query();
        ExpectOp(")");
        Vec<Col>& cd = colLists_.emplace_back();
        for (size_t i = 0; i < q.Cols.size(); ++i)
            cd.push_back({i < cols.size() ? Keep(cols[i]) : q.Cols[i].Name, DeclOf(q.Cols[i]),
                          q.Cols[i].TypeOfDecl ? q.Cols[i].Type : TypeOfDecl(DeclOf(q.Cols[i])), q.Cols[i].Fits,
                          q.Cols[i].Type});
        ctes_[name] = cd;
        Str colList;
        if (!cols.empty()) {
            Vec<Str> qc;
            for (auto& c : cols) qc.push_back(Quoted(c));
            colList = "(" + Join(qc, ", ") + ")";
        }
        defs.push_back(Quoted(name) + colList + " AS (" + q.Sql + ")");
    } while (AcceptOp(","));
    return "WITH " + Join(defs, ", ") + " ";
}

QueryOut Parser::QueryTerm(Str* limit, bool* hasOrder) {
    if (IsOp("(")) {
        Next();
        QueryOut q = Query(true);
        ExpectOp(")");
        *hasOrder = !q.Simple;
        return q;
    }
    QueryOut q = SelectCore(limit);
    *hasOrder = q.Ordered;
    return q;
}

QueryOut Parser::Query(bool pieces) {
    Nesting n(depth_);
    // a query's own conditions are not its enclosing CASE's test
    struct Restore {
        int& Value;
        int Saved;
        ~Restore() { Value = Saved; }
    } caseTest{caseTest_, std::exchange(caseTest_, 0)};
    Str with;
    if (Accept("WITH")) {
        // a named query is a source of the main one
        rownumMainNext_ = false;
        with = With();
    }
    struct Term {
        QueryOut Q;
        Str Limit;
        bool Complex = false;
        Str Op;
    };
    Vec<Term> terms;
    {
        Term t;
        t.Q = QueryTerm(&t.Limit, &t.Complex);
        terms.push_back(std::move(t));
    }
    for (;;) {
        Str op;
        if (Accept("UNION")) op = Accept("ALL") ? "UNION ALL" : "UNION";
        else if (Accept("INTERSECT")) op = "INTERSECT";
        else if (Accept("MINUS") || Accept("EXCEPT")) op = "EXCEPT";
        else break;
        Term t;
        t.Op = op;
        t.Q = QueryTerm(&t.Limit, &t.Complex);
        terms.push_back(std::move(t));
    }
    Str order;
    if (Is("ORDER")) order = OrderBy();
    ForUpdate();
    if (Is("OFFSET") || Is("FETCH")) Unsupported(Cat(Cur().Text, " clause"));
    // the terms must agree on each column's type family (ORA-01790); a bare
    // NULL or a bind fits any
    Vec<ExprType> types(terms[0].Q.Cols.size(), ExprType::Unknown);
    if (terms.size() > 1) {
        for (const Term& t : terms)
            for (size_t i = 0; i < types.size() && i < t.Q.Cols.size(); ++i) {
                const ExprType e = t.Q.Cols[i].Type;
                if (e == ExprType::Unknown) continue;
                if (types[i] == ExprType::Unknown) types[i] = e;
                else if (types[i] != e) Syntax(1790, "expression must have same datatype as corresponding expression");
            }
    }
    QueryOut out;
    out.Cols = std::move(terms[0].Q.Cols);
    // a column the first term leaves a bare NULL takes the type of the first
    // term that gives one, as Oracle's does: dates stay dates
    for (size_t i = 0; i < out.Cols.size() && i < types.size(); ++i)
        if (out.Cols[i].Type == ExprType::Unknown) out.Cols[i].Type = types[i];
    // a column's declared type, literal and fit are its first term's: where
    // another term's differ, they do not describe the values written from it
    for (size_t j = 1; j < terms.size(); ++j) {
        const Vec<QueryCol>& other = terms[j].Q.Cols;
        for (size_t i = 0; i < out.Cols.size(); ++i) {
            QueryCol& c = out.Cols[i];
            if (i >= other.size() || other[i].DeclType != c.DeclType || other[i].Literal != c.Literal ||
                other[i].Fits != c.Fits)
                c.Fits = Fit::kUnknown;
        }
    }
    if (terms.size() == 1) {
        Term& t = terms[0];
        SqlText& sql = out.Text;
        sql = std::move(t.Q.Text);
        if (t.Complex && (!order.empty() || !t.Limit.empty())) sql.Wrap("SELECT * FROM (", ")");
        if (!order.empty()) {
            sql.Text += ' ';
            sql.Text += order;
        }
        if (!t.Limit.empty()) sql.Text += " LIMIT " + t.Limit;
        sql.Wrap(with, "");
        out.Simple = !t.Complex && order.empty() && t.Limit.empty();
    } else {
        SqlText& sql = out.Text;
        for (auto& t : terms) {
            SqlText s = std::move(t.Q.Text);
            if (!t.Limit.empty()) s.Text += " LIMIT " + t.Limit;
            if (t.Complex || !t.Limit.empty() || t.Q.Compound) s.Wrap("SELECT * FROM (", ")");
            if (!t.Op.empty()) sql.Text += " " + t.Op + " ";
            sql.Append(std::move(s));
        }
        if (!order.empty()) sql.Text += " " + order;
        sql.Wrap(with, "");
        out.Simple = false;
    }
    if (!pieces) out.Sql = out.Text.TakeFlat();
    return out;
}

FromItem Parser::FromItemRef() {
    FromItem it;
    if (IsOp("(")) {
        if (!(Peek().Is("SELECT") || Peek().Is("WITH"))) Unsupported("parenthesized join");
        Next();
        QueryOut q = Query(true);
        ExpectOp(")");
        it.Query = &queryTexts_.emplace_back(std::move(q.Text));  // parenthesized where it is written
        it.Subquery = true;
        Vec<Col>& cols = colLists_.emplace_back();
        cols.reserve(q.Cols.size());
        for (auto& c : q.Cols)
            cols.push_back({c.Name, DeclOf(c), c.TypeOfDecl ? c.Type : TypeOfDecl(DeclOf(c)), c.Fits, c.Type});
        it.ColsKnown = !cols.empty();
        it.ColList = cols;
        it.Doubled = HasDoubledName(it.ColList);
        if (cols.size() >= kIndexedCols) it.Index = &colIndexes_.emplace_back(it.ColList);
        it.Alias = "";
    } else {
        if (Is("TABLE") && Peek().IsOp("(")) {
            // TABLE(PKG.F(args)): the rows of a pipelined function
            Next(2);
            if (Is("CAST") || Cur().Kind != TokKind::Ident) Unsupported("TABLE() over a collection");
            Path parts = NameChain();
            Str name = Join(parts, ".");
            auto src = schema_.Pipelined(Std(name));
            if (!src) Syntax(904, QuotedPath(name) + ": invalid identifier");
            Vec<Expr> args;
            if (IsOp("(")) args = Args();
            if (args.size() > src->ArgCount)
                Syntax(6553, Cat("PLS-306: wrong number or types of arguments in call to '", parts.back(), "'"));
            ExpectOp(")");
            Vec<Str> a;
            for (auto& e : args) a.push_back(e.Sql);
            it.Source = Quoted(src->Module) + "(" + Join(a, ", ") + ")";
            const IndexedCols cols = Viewed(std::make_shared<const std::vector<ColumnDef>>(std::move(src->Cols)));
            it.ColList = cols.Cols;
            it.Index = cols.Index;
            it.ColsKnown = true;
        } else {
            if (Is("LATERAL") && Peek().IsOp("(")) Unsupported("LATERAL()");
            it = TableItem(NameChain());
        }
    }
    Accept("AS");
    if (IsNameToken(Cur()) && !Is("PARTITION") && !Is("SAMPLE")) it.Alias = Name();
    if (Is("PIVOT") || Is("UNPIVOT")) Unsupported(Cur().Text);
    return it;
}

void Parser::FromClause(Vec<FromGroup>& groups) {
    // a query's text stays in its item (a source can be a long query)
    auto render = [this](FromText& text, size_t item) {
        const FromItem& it = scopes_.back().Items[item];
        Str& out = text.Text;
        const size_t source = it.Subquery ? 0 : it.Source.size();
        // grown by doubling, not to the byte: the joins append after it
        if (size_t need = out.size() + source + it.Alias.size() + 8; need > out.capacity())
            out.reserve(std::max(need, 2 * out.capacity()));
        if (it.Subquery) {
            out += '(';
            text.Holes.push_back({out.size(), item});
            out += ')';
        } else {
            out += it.Source;
        }
        if (it.Alias.empty()) return;
        out += " AS "sv;
        AppendQuotedTo(out, it.Alias, '"');
    };
    do {
        FromGroup g;
        scopes_.back().Items.push_back(FromItemRef());
        g.Items.push_back(scopes_.back().Items.size() - 1);
        render(g.Sql, g.Items.back());
        for (;;) {
            Str jt;
            if (Is("NATURAL")) Unsupported("NATURAL JOIN");
            if (Accept("JOIN")) jt = "JOIN";
            else if (Is("INNER") && Peek().Is("JOIN")) Next(2), jt = "JOIN";
            else if (Is("CROSS") && Peek().Is("JOIN")) Next(2), jt = "CROSS JOIN";
            else if (Is("LEFT") || Is("RIGHT") || Is("FULL")) {
                jt = Cat(Cur().Text, " JOIN");
                Next();
                Accept("OUTER");
                Expect("JOIN");
            } else
                break;
            scopes_.back().Items.push_back(FromItemRef());
            g.Items.push_back(scopes_.back().Items.size() - 1);
            g.Sql.Text += ' ';
            g.Sql.Text += jt;
            g.Sql.Text += ' ';
            render(g.Sql, g.Items.back());
            if (jt == "CROSS JOIN") continue;
            if (Accept("ON")) {
                g.Sql.Text += " ON "sv;
                g.Sql.Text += Cond().Sql;
            } else if (Accept("USING")) {
                Vec<Str> cols;
                for (auto& c : ColumnList()) cols.push_back(Quoted(c));
                g.Sql.Text += " USING (" + Join(cols, ", ") + ")";
            } else {
                Syntax(905, "missing keyword");
            }
        }
        groups.push_back(std::move(g));
    } while (AcceptOp(","));
}

QueryOut Parser::SelectCore(Str* limit) {
    Expect("SELECT");
    const bool mainQuery = std::exchange(rownumMainNext_, false);
    int everyRowItems = 0;  // select items whose ROWNUM is reached on every row
    bool distinct = false;
    if (Accept("DISTINCT") || Accept("UNIQUE")) distinct = true;
    else Accept("ALL");
    size_t listStart = p_;
    size_t listCommas = 0;  // the select list's items, less one, for sizing its lists
    {
        int depth = 0;
        while (!AtEnd()) {
            if (IsOp("(")) ++depth;
            else if (depth == 0 && IsOp(",")) ++listCommas;
            else if (IsOp(")")) {
                if (depth == 0) break;
                --depth;
            } else if (depth == 0 && Is("FROM"))
                break;
            else if (depth == 0 && Is("INTO"))
                Unsupported("SELECT INTO outside PL/SQL");
            Next();
        }
    }
    if (!Is("FROM")) Syntax(923, "FROM keyword not found where expected");
    Next();
    scopes_.emplace_back();
    Vec<FromGroup> groups;
    FromClause(groups);

    Vec<Str> where;
    Str rownumLimit;
    struct OuterCond {
        std::string_view Alias;
        Str Sql;
        Views Deps;
    };
    Vec<OuterCond> outer;
    if (Accept("WHERE")) {
        Vec<std::pair<Expr, Capture>> conj;
        for (;;) {
            Capture cap;
            Capture* saved = capture_;
            capture_ = &cap;
            Expr e = Not();
            capture_ = saved;
            conj.emplace_back(std::move(e), std::move(cap));
            if (Accept("AND")) continue;
            if (Is("OR")) {
                Vec<Str> parts;
                for (auto& [e2, c2] : conj) {
                    if (!c2.Outer.empty()) Syntax(1719, "outer join operator (+) not allowed in operand of OR or IN");
                    if (e2.UsesRownum) Unsupported("ROWNUM inside OR");
                    parts.push_back(e2.Sql);
                }
                Next();
                Expr rest = Or();
                if (rest.UsesRownum) Unsupported("ROWNUM inside OR");
                Expr all = Make("((" + Join(parts, " AND ") + ") OR " + rest.Sql + ")", ExprType::Number);
                conj.clear();
                conj.emplace_back(std::move(all), Capture());
            }
            break;
        }
        for (auto& [e, cap] : conj) {
            if (!e.RownumOp.empty()) {
                if (!rownumLimit.empty()) Unsupported("several ROWNUM conditions");
                const Str& b = e.X.Get().RownumBound;
                bool lit = !b.empty() && std::all_of(b.begin(), b.end(), ::isdigit);
                if (e.RownumOp == "=")
                    rownumLimit = lit ? (b == "1" ? "1" : "0") : "(CASE WHEN " + b + " = 1 THEN 1 ELSE 0 END)";
                else if (e.RownumOp == "<=")
                    // a bound beyond 64 bits limits nothing
                    rownumLimit = lit ? (ParseInt64(b) ? b : "-1") : "max(0, CAST(" + b + " AS INTEGER))";
                else if (e.RownumOp == "<" || e.RownumOp == "<>")
                    rownumLimit = lit ? (ParseInt64(b) ? Num(std::max<int64_t>(0, *ParseInt64(b) - 1)) : "-1")
                                      : "max(0, CAST(ora_ceil(" + b + ") AS INTEGER) - 1)";
                else if (e.RownumOp == ">")
                    rownumLimit = "(CASE WHEN " + b + " < 1 THEN -1 ELSE 0 END)";
                else
                    rownumLimit = "(CASE WHEN " + b + " <= 1 THEN -1 ELSE 0 END)";
                continue;
            }
            if (e.UsesRownum) Unsupported("ROWNUM in this condition");
            if (!cap.Outer.empty()) {
                if (cap.Outer.size() > 1) Syntax(1468, "a predicate may reference only one outer-joined table");
                if (cap.Subquery) Syntax(1799, "a column may not be outer-joined to a subquery");
                OuterCond oc;
                oc.Alias = *cap.Outer.begin();
                oc.Sql = e.Sql;
                for (auto& r : cap.Refs)
                    if (r != oc.Alias) oc.Deps.insert(r);
                outer.push_back(std::move(oc));
                continue;
            }
            where.push_back(e.Sql);
        }
    }
    if (Is("CONNECT") || Is("START")) Unsupported("CONNECT BY");
    Scope& sc = scopes_.back();
    int rownumBefore = rownumRefs_;

    // GROUP BY [items,] [ROLLUP (items)] and HAVING: parsed again for each
    // way the query is rendered (rows renumbered, rollup levels)
    size_t tailStart = p_;
    Vec<Str> groupBy;
    Vec<Expr> rollup;
    Str having;
    auto parseTail = [&] {
        p_ = tailStart;
        groupBy.clear();
        rollup.clear();
        having.clear();
        if (Accept("GROUP")) {
            Expect("BY");
            do {
                if (Is("ROLLUP") && Peek().IsOp("(")) {
                    if (!rollup.empty()) Unsupported("several ROLLUP lists");
                    Next(2);
                    do rollup.push_back(Closed<&Parser::Cond>());
                    while (AcceptOp(","));
                    ExpectOp(")");
                    continue;
                }
                if ((Is("CUBE") || Is("GROUPING")) && (Peek().IsOp("(") || Peek().Is("SETS")))
                    Unsupported(Cat("GROUP BY ", Cur().Text));
                groupBy.push_back(Closed<&Parser::Cond>().Sql);
            } while (AcceptOp(","));
        }
        if (Accept("HAVING")) having = Cond().Sql;
        if (Is("CONNECT") || Is("START")) Unsupported("CONNECT BY");
    };
    parseTail();
    size_t endPos = p_;

    // the select list, now that the FROM scope is known
    QueryOut out;
    Vec<Str> items;
    bool colsKnown = true;
    auto columnRef = [&](const FromItem& it, std::string_view col) {
        if (renameScope_ == &sc) return RenamedColumn(it, col);
        return it.Alias.empty() ? Quoted(col) : QuotedRef(it.Alias, col);
    };
    auto expand = [&](const FromItem& it) {
        if (it.Doubled) Syntax(918, "column ambiguously defined");
        if (!it.ColsKnown) {
            colsKnown = false;
            items.push_back(it.Alias.empty() ? "*" : Quoted(it.Alias) + ".*");
            return;
        }
        // The columns written as one item of the list, which is only ever
        // joined with ", ", unless a ROLLUP's ORDER BY reads the items by
        // their places: a source can give a hundred columns.
        const bool oneItem = rollup.empty();
        out.Cols.reserve(out.Cols.size() + it.Cols().size());
        // "ALIAS". quoted once for all its columns
        Str prefix;
        if (!it.Alias.empty()) {
            AppendQuotedTo(prefix, it.Alias, '"');
            prefix += '.';
        }
        Str merged;
        if (oneItem) {
            // names without a quote, as nearly all are: the item is made at
            // its length and written straight into
            size_t n = 0;
            bool plain = renameScope_ != &sc;
            for (auto& c : it.Cols()) {
                n += prefix.size() + 2 * c.Name.size() + 10;
                plain = plain && c.Name.find('"') == std::string::npos;
            }
            if (plain && n > 0) {
                merged.assign(n - 2, '\0');
                char* p = merged.data();
                auto put = [&p](std::string_view v) {
                    std::char_traits<char>::copy(p, v.data(), v.size());
                    p += v.size();
                };
                for (auto& c : it.Cols()) {
                    if (p != merged.data()) put(", "sv);
                    put(prefix);
                    put("\""sv);
                    put(c.Name);
                    put("\" AS \""sv);
                    put(c.Name);
                    put("\""sv);
                    out.Cols.push_back(Passed(c));
                }
                items.push_back(std::move(merged));
                return;
            }
            merged.reserve(n);
        } else {
            items.reserve(items.size() + it.Cols().size());
        }
        for (auto& c : it.Cols()) {
            // "ALIAS"."COL" AS "COL", the name quoted once
            Str single;
            Str& item = oneItem ? merged : single;
            if (oneItem && !merged.empty()) merged += ", "sv;
            if (renameScope_ == &sc) {
                item += RenamedColumn(it, c.Name);
                item += " AS "sv;
                AppendQuotedTo(item, c.Name, '"');
            } else if (prefix.size() + 2 * c.Name.size() <= 240 && c.Name.find('"') == std::string::npos) {
                // a name without a quote, as nearly all are: put together on
                // the stack and appended at once
                char buf[256];
                char* p = std::copy(prefix.begin(), prefix.end(), buf);
                *p++ = '"';
                p = std::copy(c.Name.begin(), c.Name.end(), p);
                p = std::copy_n("\" AS \"", 6, p);
                p = std::copy(c.Name.begin(), c.Name.end(), p);
                *p++ = '"';
                item.append(buf, size_t(p - buf));
            } else {
                item.reserve(item.size() + prefix.size() + 2 * c.Name.size() + 13);
                item += prefix;
                const size_t name = item.size();
                AppendQuotedTo(item, c.Name, '"');
                const size_t quoted = item.size() - name;
                item += " AS "sv;
                item.append(item, name, quoted);
            }
            if (!oneItem) items.push_back(std::move(single));
            out.Cols.push_back(Passed(c));
        }
        if (oneItem && !merged.empty()) items.push_back(std::move(merged));
    };
    auto parseList = [&] {
        p_ = listStart;
        out = QueryOut();
        items.clear();
        items.reserve(listCommas + 1);
        out.Cols.reserve(listCommas + 1);
        colsKnown = true;
        everyRowItems = 0;
        do {
            if (IsOp("*")) {
                Next();
                bool before = colsKnown;
                size_t n = items.size();
                for (auto& it : sc.Items) expand(it);
                if (!colsKnown && before) {
                    // one source of unknown shape: let SQLite expand the whole list
                    items.resize(n);
                    items.push_back("*");
                }
                continue;
            }
            if ((Cur().Kind == TokKind::Ident || Cur().Kind == TokKind::QIdent) && Peek().IsOp(".") &&
                Peek(2).IsOp("*") && FindAlias(Cur().Text)) {
                const FromItem* it = FindAlias(Cur().Text);
                Next(3);
                expand(*it);
                continue;
            }
            size_t b = p_;
            Expr e = Closed<&Parser::Cond>();
            if (e.RownumOnEveryRow) ++everyRowItems;
            size_t eEnd = p_;
            std::string_view alias;
            if (Accept("AS")) alias = Name();
            else if (IsNameToken(Cur())) alias = Name();
            // the heading, made once, where the column list keeps it
            const std::string_view name = !alias.empty()         ? alias
                                          : !e.ColumnName.empty() ? e.ColumnName
                                                                  : Keep(StripSpacesUpper(SourceText(b, eEnd)));
            // the item is the expression's own text with its name after it
            const std::string_view literal = IsLiteralSql(e.Sql) ? Keep(e.Sql) : std::string_view();
            if (name.size() <= 120 && name.find('"') == std::string_view::npos) {
                // a heading without a quote, as nearly all are: " AS "NAME""
                // put together on the stack and appended at once
                char buf[128];
                std::char_traits<char>::copy(buf, " AS \"", 5);
                std::char_traits<char>::copy(buf + 5, name.data(), name.size());
                buf[5 + name.size()] = '"';
                e.Sql.append(buf, name.size() + 6);
            } else {
                e.Sql.reserve(e.Sql.size() + name.size() + 6);
                e.Sql += " AS "sv;
                AppendQuotedTo(e.Sql, name, '"');
            }
            items.push_back(std::move(e.Sql));
            out.Cols.push_back({name, e.Type == ExprType::Unknown && !e.ColumnName.empty() ? e.Shown : e.Type, false,
                                e.Decl, literal, e.Fits});
        } while (AcceptOp(","));
        if (!Is("FROM")) Syntax(923, "FROM keyword not found where expected");
        if (!colsKnown) out.Cols.clear();
    };
    const int windowsBefore = windows_;
    parseList();
    // an analytic function sorts the rows before the select list is computed
    const bool windowed = windows_ > windowsBefore;
    bool rownumInGroups = rownumRefs_ > rownumBefore && (sc.HasAggregate || !groupBy.empty() || !rollup.empty());
    p_ = endPos;
    // FROM: (+) conditions turn their tables into LEFT JOINs
    Map<std::string_view, size_t> groupOf;
    for (size_t g = 0; g < groups.size(); ++g)
        for (size_t i : groups[g].Items) groupOf[sc.Items[i].Alias] = g;
    for (auto& oc : outer) {
        auto it = groupOf.find(oc.Alias);
        if (it == groupOf.end()) Syntax(904, Cat("\"", oc.Alias, "\": invalid identifier"));
        FromGroup& g = groups[it->second];
        if (g.Items.size() > 1) Unsupported("(+) together with ANSI joins");
        g.Outer = true;
        g.On.push_back(oc.Sql);
        for (auto& d : oc.Deps) g.Deps.insert(d);
    }
    FromText from;
    Set<std::string_view> emitted;
    for (auto& g : groups)
        if (!g.Outer) {
            // a group's text is not read again once it is in FROM
            if (from.Empty()) {
                from = std::move(g.Sql);
            } else {
                from.Text += ", "sv;
                from.Append(g.Sql);
            }
            for (size_t i : g.Items) emitted.emplace(sc.Items[i].Alias);
        }
    Vec<bool> done(groups.size(), false);
    for (size_t left = std::count_if(groups.begin(), groups.end(), [](auto& g) { return g.Outer; }); left > 0; --left) {
        size_t pick = groups.size();
        for (size_t g = 0; g < groups.size() && pick == groups.size(); ++g) {
            if (!groups[g].Outer || done[g]) continue;
            bool ready = std::all_of(groups[g].Deps.begin(), groups[g].Deps.end(), [&](std::string_view d) {
                return emitted.count(d) || !groupOf.count(d);
            });
            if (ready) pick = g;
        }
        if (pick == groups.size())
            for (size_t g = 0; g < groups.size(); ++g)
                if (groups[g].Outer && !done[g]) {
                    pick = g;
                    break;
                }
        done[pick] = true;
        FromGroup& g = groups[pick];
        if (from.Empty()) from.Text = "(SELECT 1) AS \"ORAEMU$ANCHOR\"";
        from.Text += " LEFT JOIN "sv;
        from.Append(g.Sql);
        from.Text += " ON "sv;
        AppendJoined(from.Text, g.On, " AND ");
        for (size_t i : g.Items) emitted.emplace(sc.Items[i].Alias);
    }

    if (!rownumLimit.empty() && (sc.HasAggregate || distinct || !groupBy.empty())) {
        // ROWNUM counts rows before grouping: limit the rows of the source
        if (groups.size() != 1 || groups[0].Items.size() != 1)
            Unsupported("ROWNUM with grouping over a join");
        const FromItem& it = sc.Items[groups[0].Items[0]];
        Str alias(it.Alias.empty() ? "ORAEMU$SRC"sv : it.Alias);
        from.Holes.clear();
        from.Text = "(SELECT * FROM " + (it.Subquery ? Cat("(", it.Query->Flat(), ")") : it.Source) + " AS " + Quoted(alias) +
               (where.empty() ? "" : " WHERE " + Join(where, " AND ")) + " LIMIT " + rownumLimit + ") AS " +
               Quoted(alias);
        where.clear();
        rownumLimit.clear();
    }
    if (rownumInGroups) {
        // Oracle numbers the rows before it groups them: the rows of FROM and
        // WHERE are numbered in a source of their own, which the grouping reads
        Vec<Str> cols;
        for (const auto& it : sc.Items) {
            if (!it.ColsKnown) Unsupported("ROWNUM with grouping over a source of unknown columns");
            for (const auto& c : it.Cols())
                cols.push_back(columnRef(it, c.Name) + " AS " + Quoted(it.Alias.empty() ? Str(c.Name) : Cat(it.Alias, ".", c.Name)));
        }
        cols.push_back("ROW_NUMBER() OVER () AS \"ORAEMU$ROWNUM\"");
        FromText numbered;
        numbered.Text = "(SELECT " + Join(cols, ", ") + " FROM ";
        numbered.Append(from);
        numbered.Text += (where.empty() ? "" : " WHERE " + Join(where, " AND ")) + ") AS \"ORAEMU$R\"";
        from = std::move(numbered);
        where.clear();
        renameScope_ = &sc;
        parseTail();
        parseList();
        p_ = endPos;
    }
    auto render = [&](const Vec<Str>& keys) {
        // sized once: the select list holds its scalar queries' text, FROM
        // leaves its queries' text out
        SqlText text;
        Str& sql = text.Text;
        // (with room for an ORDER BY or LIMIT that the query puts after it)
        sql.reserve(168 + JoinedSize(items, 2) + from.Text.size() + JoinedSize(where, 5) + JoinedSize(keys, 2) +
                    having.size());
        sql += distinct ? "SELECT DISTINCT " : "SELECT ";
        AppendJoined(sql, items, ", ");
        sql += " FROM "sv;
        from.AppendTo(text, sc.Items);
        if (!where.empty()) {
            sql += " WHERE "sv;
            AppendJoined(sql, where, " AND ");
        }
        if (!keys.empty()) {
            sql += " GROUP BY "sv;
            AppendJoined(sql, keys, ", ");
        }
        if (!having.empty()) {
            sql += " HAVING "sv;
            sql += having;
        }
        return text;
    };
    SqlText text;
    Str sql;
    // a ROLLUP's ORDER BY is read on each level, as hidden sort columns
    Vec<Str> sortSuffix;
    size_t orderStart = 0;
    auto sortColumns = [&] {
        if (!orderStart) return;
        p_ = orderStart;
        auto order = OrderItems();
        for (size_t k = 0; k < order.size(); ++k) {
            const Expr& e = order[k].first;
            Str v = e.Sql;
            // a position or an output column's name stands for that column
            if (std::all_of(v.begin(), v.end(), ::isdigit) && !v.empty()) {
                std::optional<int64_t> pos = ParseInt64(v);
                if (!pos || *pos < 1 || size_t(*pos) > items.size()) Syntax(1785, "ORDER BY item must be the number of a SELECT-list expression");
                v = items[size_t(*pos) - 1].substr(0, items[size_t(*pos) - 1].rfind(" AS "));
            } else if (!e.ColumnName.empty() && KeyOf(e).empty()) {
                for (size_t c = 0; c < out.Cols.size(); ++c)
                    if (out.Cols[c].Name == e.ColumnName) v = items[c].substr(0, items[c].rfind(" AS "));
            }
            items.push_back(v + " AS \"ORAEMU$SORT" + Num(k + 1) + "\"");
            if (sortSuffix.size() < order.size()) sortSuffix.push_back(order[k].second);
        }
    };
    if (rollup.empty()) {
        text = render(groupBy);
    } else {
        if (Is("ORDER")) {
            orderStart = p_;
            sortColumns();
            endPos = p_;
            p_ = orderStart;
            parseList();
            p_ = endPos;
        }
        // ROLLUP (a, b): the groups of (a, b), then of (a), then the grand
        // total, with the rolled-up values NULL in each
        Vec<Expr> keysOfRollup = rollup;
        for (size_t level = keysOfRollup.size() + 1; level-- > 0;) {
            nulled_.clear();
            for (size_t k = level; k < keysOfRollup.size(); ++k) nulled_.insert(KeyOf(keysOfRollup[k]));
            if (level < keysOfRollup.size()) {
                parseTail();
                parseList();
            }
            sortColumns();
            p_ = endPos;
            Vec<Str> keys = groupBy;
            for (size_t k = 0; k < level; ++k) keys.push_back(keysOfRollup[k].Sql);
            sql += (sql.empty() ? "" : " UNION ALL ") + render(keys).Flat();
        }
        nulled_.clear();
        // the first level's list describes the columns
        parseTail();
        parseList();
        p_ = endPos;
        out.Compound = true;
        if (!sortSuffix.empty()) {
            Vec<Str> visible, keys;
            for (size_t c = 0; c < out.Cols.size(); ++c) visible.push_back("\"ORAEMU$ROLLUP\"." + Quoted(out.Cols[c].Name));
            for (size_t k = 0; k < sortSuffix.size(); ++k)
                keys.push_back("\"ORAEMU$SORT" + Num(k + 1) + "\"" + sortSuffix[k]);
            sql = "SELECT " + Join(visible, ", ") + " FROM (" + sql + ") AS \"ORAEMU$ROLLUP\" ORDER BY " + Join(keys, ", ");
            out.Compound = false;
            out.Ordered = true;
        }
        text.Text = std::move(sql);
    }
    if (mainQuery && rollup.empty() && !rownumInGroups && !windowed && everyRowItems == 1 &&
        rownumRefs_ - rownumBefore == 1)
        rownumCounts_ = true;
    renameScope_ = nullptr;
    scopes_.pop_back();
    *limit = rownumLimit;
    out.Text = std::move(text);
    out.Simple = rownumLimit.empty() && !out.Ordered;
    return out;
}

// ---------------------------------------------------------------------------
// statements

Vec<Str> Parser::ColumnList() {
    Vec<Str> cols;
    ExpectOp("(");
    do cols.emplace_back(NameChain().back());
    while (AcceptOp(","));
    ExpectOp(")");
    return cols;
}

void Parser::Select() {
    rownumMainNext_ = true;
    QueryOut q = Query(true);
    ExpectEnd();
    tr_.Kind = StmtKind::Query;
    // the statement's text written once, each nested query into its place
    tr_.Sql.reserve(q.Text.Size());
    q.Text.AppendTo(tr_.Sql);
    tr_.Columns.reserve(q.Cols.size());
    for (const QueryCol& c : q.Cols)
        tr_.Columns.push_back({Std(c.Name), c.Type, Std(c.DeclType), Std(c.Literal),
                               c.DeclType.empty() && Fit::IsText(c.Fits) ? Fit::Size(c.Fits) : 0});
}

void Parser::Returning() {
    if (!(Accept("RETURNING") || Accept("RETURN"))) return;
    Vec<Str> exprs;
    do {
        size_t b = p_;
        Expr e = Closed<&Parser::Cond>();
        exprs.push_back(e.Sql);
        Str name = !e.ColumnName.empty() ? Str(e.ColumnName) : StripSpacesUpper(SourceText(b, p_));
        tr_.Columns.push_back({Std(name), e.Type, Std(e.Decl), {}});
    } while (AcceptOp(","));
    Expect("INTO");
    do {
        if (Cur().Kind != TokKind::Param) Unsupported("RETURNING INTO a non-bind target");
        tr_.ReturningInto.emplace_back(Cur().Text);
        Next();
    } while (AcceptOp(","));
    if (tr_.ReturningInto.size() != exprs.size()) Syntax(913, "too many values");
    tr_.Sql += " RETURNING " + Join(exprs, ", ");
    const FromItem& target = scopes_.back().Items.front();
    tr_.ReturningSelect = Std("SELECT " + Join(exprs, ", ") + " FROM " + target.Source + " AS " + Quoted(target.Alias) +
                              " WHERE rowid = ?" + Num(int64_t(tr_.Params.size()) + 1));
}

void Parser::Insert() {
    Expect("INSERT");
    if (Is("ALL") || Is("FIRST")) Unsupported("multi-table INSERT");
    Expect("INTO");
    FromItem it = TableItem(NameChain());
    if (IsNameToken(Cur())) it.Alias = Name();
    Vec<Str> cols;
    bool explicitCols = false;
    if (IsOp("(") && !(Peek().Is("SELECT") || Peek().Is("WITH"))) {
        size_t at = p_;
        cols = ColumnList();
        explicitCols = true;
        // a column the table lacks is Oracle's invalid identifier
        p_ = at + 1;
        do CheckColumn(it, NameChain());
        while (AcceptOp(","));
        ExpectOp(")");
    } else {
        for (auto& c : it.Cols()) cols.emplace_back(c.Name);
    }
    Str sql = "INSERT INTO " + it.Source;
    if (explicitCols) {
        Vec<Str> q;
        for (auto& c : cols) q.push_back(Quoted(c));
        sql += " (" + Join(q, ", ") + ")";
    }
    if (Accept("VALUES")) {
        ExpectOp("(");
        Vec<Str> vals;
        do {
            Expr e = Closed<&Parser::Cond>();
            vals.push_back(vals.size() < cols.size() ? Put(it, cols[vals.size()], e) : e.Sql);
        } while (AcceptOp(","));
        ExpectOp(")");
        if (!cols.empty() && vals.size() > cols.size()) Syntax(913, "too many values");
        if (!cols.empty() && vals.size() < cols.size()) Syntax(947, "not enough values");
        sql += " VALUES (" + Join(vals, ", ") + ")";
    } else if (Is("SELECT") || Is("WITH") || IsOp("(")) {
        rownumMainNext_ = true;
        QueryOut q = Query();
        if (!q.Cols.empty() && !cols.empty()) {
            if (q.Cols.size() > cols.size()) Syntax(913, "too many values");
            if (q.Cols.size() < cols.size()) Syntax(947, "not enough values");
        }
        // the rows pass through the columns' types: the query becomes a
        // named source whose values are held to them one by one
        Vec<Str> names, puts;
        bool typed = false;
        for (size_t i = 0; i < cols.size(); ++i) {
            Expr v = Make(Quoted("C" + Num(i + 1)), ExprType::Unknown);
            std::string_view literal;
            if (i < q.Cols.size()) {
                v.Type = q.Cols[i].Type;
                v.Decl = q.Cols[i].DeclType;
                v.Fits = q.Cols[i].Fits;
                literal = q.Cols[i].Literal;
            }
            names.push_back(v.Sql);
            puts.push_back(Put(it, cols[i], v, literal));
            typed = typed || puts.back() != v.Sql;
        }
        if (typed && !cols.empty())
            sql = "WITH \"ORAEMU$ROWS\" (" + Join(names, ", ") + ") AS (" + q.Sql + ") " + sql + " SELECT " +
                  Join(puts, ", ") + " FROM \"ORAEMU$ROWS\"";
        else
            sql += " " + q.Sql;
    } else {
        Syntax(926, "missing VALUES keyword");
    }
    tr_.Sql = sql;
    scopes_.emplace_back();
    scopes_.back().Items.push_back(it);
    Returning();
    scopes_.pop_back();
    ExpectEnd();
    tr_.Kind = StmtKind::Dml;
}

void Parser::Update() {
    Expect("UPDATE");
    FromItem it = TableItem(NameChain());
    if (IsNameToken(Cur()) && !Is("SET")) it.Alias = Name();
    scopes_.emplace_back();
    scopes_.back().Items.push_back(it);
    Expect("SET");
    Vec<Str> sets;
    do {
        if (IsOp("(")) {
            size_t at = p_;
            Vec<Str> cols = ColumnList();
            p_ = at + 1;
            do CheckColumn(it, NameChain());
            while (AcceptOp(","));
            ExpectOp(")");
            ExpectOp("=");
            ExpectOp("(");
            QueryOut q = Query();
            ExpectOp(")");
            if (!q.Cols.empty() && q.Cols.size() != cols.size())
                Syntax(q.Cols.size() > cols.size() ? 913 : 947, q.Cols.size() > cols.size() ? "too many values"
                                                                                          : "not enough values");
            Vec<Str> qc, puts;
            std::set<Str> names;
            bool typed = false;
            for (size_t i = 0; i < cols.size(); ++i) {
                qc.push_back(Quoted(cols[i]));
                if (i >= q.Cols.size()) continue;
                names.emplace(q.Cols[i].Name);
                Expr v = Make("\"ORAEMU$SET\"." + Quoted(q.Cols[i].Name), q.Cols[i].Type);
                v.Decl = q.Cols[i].DeclType;
                v.Fits = q.Cols[i].Fits;
                puts.push_back(Put(it, cols[i], v, q.Cols[i].Literal));
                typed = typed || puts.back() != v.Sql;
            }
            Str src = q.Sql;
            // the selected values pass through the columns' types
            if (typed && puts.size() == cols.size() && names.size() == cols.size())
                src = "SELECT " + Join(puts, ", ") + " FROM (" + q.Sql + ") AS \"ORAEMU$SET\"";
            sets.push_back("(" + Join(qc, ", ") + ") = (" + src + ")");
            continue;
        }
        Path ref = NameChain();
        CheckColumn(it, ref);
        Str col(ref.back());
        ExpectOp("=");
        Expr e = Closed<&Parser::Cond>();
        sets.push_back(Quoted(col) + " = " + Put(it, col, e));
    } while (AcceptOp(","));
    FinishDml("UPDATE " + it.Source + " AS " + Quoted(it.Alias) + " SET " + Join(sets, ", "), "UPDATE");
    tr_.IsUpdate = true;
}

// A value written into a table column, held to the column's declared type as
// Oracle holds it: NUMBER(p,s) rounds to its scale and refuses more integer
// digits than p - s (ORA-01438), VARCHAR2(n) and CHAR(n) refuse a text of
// more than n characters (ORA-12899), DATE keeps a value's whole second and
// reads text in the session's date format, and text written into a number is
// converted (ORA-01722).
Str Parser::Put(const FromItem& it, const Str& col, const Expr& e, std::string_view literal) {
    const Col* d = FindCol(it, col);
    if (!d || e.Sql == "NULL") return e.Sql;
    ExprType t = d->Type;
    // to the whole second, as Oracle's DATE holds it (a date-time bound with
    // its milliseconds, alone or within an expression); a column read is one
    if (t == ExprType::Date)
        return e.Type == ExprType::Date && !e.ColumnName.empty() ? e.Sql : Cat("ora_date_in(", e.Sql, ")");
    // what the put would give back as it is, known from the statement's text
    if (PassesUnchanged(d->Decl, e, literal.empty() ? std::string_view(e.Sql) : literal)) return e.Sql;
    int a = 0, b = 0;
    bool sized = DeclArgs(Std(d->Decl), a, b);
    Str path = SqlString(ColumnPath(it.Stored, col));
    if (t == ExprType::Number) {
        if (!sized && e.Type == ExprType::Number) return e.Sql;
        return "ora_put_number(" + e.Sql + ", " + Num(sized ? a : 0) + ", " + Num(b) + ", " +
               path + ")";
    }
    if (t == ExprType::String && sized) {
        Str v = e.Type == ExprType::Date ? "ora_to_char(" + e.Sql + ", NULL, NULL, 1)" : e.Sql;
        return "ora_put_text(" + v + ", " + Num(a) + ", " + path + ")";
    }
    return e.Sql;
}

// A column a statement writes must be one of the table's: ORA-00904 names it
// as written ("X" or "T"."X").
void Parser::CheckColumn(const FromItem& it, const Path& ref) {
    if (!it.ColsKnown || FindCol(it, ref.back())) return;
    Str quoted;
    for (size_t i = 0; i < ref.size(); ++i) quoted += Cat(i ? "." : "", "\"", ref[i], "\"");
    Syntax(904, quoted + ": invalid identifier");
}

// WHERE, RETURNING and the end of an UPDATE or DELETE whose target scope is open.
void Parser::FinishDml(Str sql, const char* verb) {
    if (Accept("WHERE")) {
        Expr w = Cond();
        if (w.UsesRownum) Unsupported(Str("ROWNUM in ") + verb);
        sql += " WHERE " + w.Sql;
    }
    tr_.Sql = sql;
    Returning();
    scopes_.pop_back();
    ExpectEnd();
    tr_.Kind = StmtKind::Dml;
}

void Parser::Delete() {
    Expect("DELETE");
    Accept("FROM");
    FromItem it = TableItem(NameChain());
    if (IsNameToken(Cur())) it.Alias = Name();
    scopes_.emplace_back();
    scopes_.back().Items.push_back(it);
    FinishDml("DELETE FROM " + it.Source + " AS " + Quoted(it.Alias), "DELETE");
}

Str Parser::ColumnType(Str* decl) {
    Str t(Name());
    // A size, precision or scale: a whole number within what Oracle allows
    // for the type, with Oracle's error for one outside it.
    struct Range {
        int64_t Lo, Hi;
        int Code;
        const char* Text;
    };
    auto whole = [&](const Range& r) -> Str {
        if (Cur().Kind == TokKind::End) Syntax(907, "missing right parenthesis");
        bool neg = r.Lo < 0 && AcceptOp("-");
        if (Cur().Kind != TokKind::Number) Syntax(2017, "integer value required");
        std::optional<int64_t> v = ParseInt64(Cur().Text);
        if (!v && Cur().Text.find_first_not_of("0123456789") != Str::npos)
            Syntax(2017, "integer value required");
        Next();
        if (!v || (neg ? -*v : *v) < r.Lo || (neg ? -*v : *v) > r.Hi) {
            if (v && *v == 0 && r.Lo == 1 && r.Code == 910) Syntax(1723, "zero-length columns are not allowed");
            Syntax(r.Code, r.Text);
        }
        return Num(neg ? -*v : *v);
    };
    static const Range kPrecision{1, 38, 1727, "numeric precision specifier is out of range (1 to 38)"};
    static const Range kScale{-84, 127, 1728, "numeric scale specifier is out of range (-84 to 127)"};
    static const Range kFloat{1, 126, 1724, "floating point precision is out of range (1 to 126)"};
    static const Range kVarchar{1, 32767, 910, "specified length too long for its datatype"};
    static const Range kChar{1, 2000, 910, "specified length too long for its datatype"};
    static const Range kFraction{0, 9, 30088, "datetime/interval precision is out of range"};
    auto size = [&](const Range& first, const Range* scale) -> Str {
        if (!AcceptOp("(")) return "";
        Str s;
        if (AcceptOp("*")) s = "38";
        else s = whole(first);
        if (scale && AcceptOp(",")) s += "," + whole(*scale);
        Accept("BYTE");
        Accept("CHAR");
        ExpectOp(")");
        return "(" + s + ")";
    };
    if (t == "NUMBER" || t == "NUMERIC" || t == "DECIMAL") *decl = "NUMBER" + size(kPrecision, &kScale);
    else if (t == "INTEGER" || t == "INT" || t == "SMALLINT") *decl = "NUMBER(38)";
    else if (t == "FLOAT" || t == "REAL" || t == "BINARY_DOUBLE" || t == "BINARY_FLOAT") {
        size(kFloat, nullptr);
        *decl = "FLOAT";
    } else if (t == "DOUBLE") {
        Accept("PRECISION");
        *decl = "FLOAT";
    } else if (t == "VARCHAR2" || t == "VARCHAR" || t == "NVARCHAR2") *decl = "VARCHAR2" + size(kVarchar, nullptr);
    else if (t == "CHAR" || t == "NCHAR") {
        Str s = size(kChar, nullptr);
        *decl = "CHAR" + (s.empty() ? "(1)" : s);
    } else if (t == "DATE") *decl = "DATE";
    else if (t == "TIMESTAMP") {
        size(kFraction, nullptr);
        if (Accept("WITH")) {
            Accept("LOCAL");
            Expect("TIME");
            Expect("ZONE");
        }
        *decl = "TIMESTAMP";
    } else if (t == "CLOB" || t == "NCLOB") *decl = "CLOB";
    else if (t == "BLOB") *decl = "BLOB";
    else if (t == "LONG") *decl = Accept("RAW") ? "BLOB" : "CLOB";
    else if (t == "RAW") *decl = "RAW" + size(kVarchar, nullptr);
    else Unsupported("data type " + t);
    return *decl;
}

void Parser::CreateTable(bool temporary) {
    Expect("TABLE");
    Str table = StoredName(NameChain());
    if (temporary) {
        tr_.Temporary = true;
        tr_.Object = table;
        tr_.Value = "DELETE";  // Oracle's default: the rows last until the transaction ends
    }
    if (Accept("AS")) {
        if (temporary) Unsupported("CREATE GLOBAL TEMPORARY TABLE ... AS SELECT");
        tr_.Sql = "CREATE TABLE " + Quoted(table) + " AS " + Query().Sql;
        tr_.Kind = StmtKind::Ddl;
        ExpectEnd();
        return;
    }
    Str schemaPrefix = table.find('.') != Str::npos ? table.substr(0, table.find('.') + 1) : "";
    int unnamed = 0;
    auto constraintName = [&](const Str& given) {
        if (!given.empty()) return schemaPrefix + given;
        // Oracle names unnamed constraints SYS_Cnnnnnn
        unsigned h = 2166136261u;
        for (char c : table) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        char buf[32];
        snprintf(buf, sizeof buf, "SYS_C%06u", (h % 900000u) + 100000u + unsigned(unnamed++));
        return schemaPrefix + buf;
    };
    ExpectOp("(");
    Vec<Str> defs, tail;
    std::set<Str> pkCols;
    Vec<Str> colNames;
    std::map<Str, Str> colDecl;
    do {
        Str cname;
        if (Accept("CONSTRAINT")) cname = Name();
        if (Is("PRIMARY") || Is("UNIQUE")) {
            bool pk = Accept("PRIMARY");
            if (pk) Expect("KEY");
            else Expect("UNIQUE");
            Vec<Str> cols = ColumnList();
            Vec<Str> q;
            for (auto& c : cols) {
                q.push_back(Quoted(c));
                if (pk) pkCols.insert(c);
            }
            Str n = constraintName(cname);
            AddConstraint(table, n, cols);
            tail.push_back(Str(pk ? "PRIMARY KEY" : "UNIQUE") + " (" + Join(q, ", ") + ")");
            while (Is("USING") || Is("ENABLE") || Is("DISABLE") || Is("DEFERRABLE") || Is("INITIALLY")) {
                if (Accept("USING")) {
                    Expect("INDEX");
                    if (IsNameToken(Cur()) && !Is("ENABLE")) Name();
                } else
                    Next();
            }
            continue;
        }
        if (Accept("FOREIGN")) {
            // referential integrity is the ERP's; this engine does not enforce it
            Expect("KEY");
            ColumnList();
            Expect("REFERENCES");
            NameChain();
            if (IsOp("(")) ColumnList();
            while (Is("ON") || Is("ENABLE") || Is("DISABLE") || Is("DEFERRABLE") || Is("INITIALLY")) {
                if (Accept("ON")) {
                    Expect("DELETE");
                    if (!Accept("CASCADE")) {
                        Expect("SET");
                        Expect("NULL");
                    }
                } else
                    Next();
            }
            continue;
        }
        if (Accept("CHECK")) {
            ExpectOp("(");
            Str c = Cond().Sql;
            ExpectOp(")");
            tail.push_back("CONSTRAINT " + Quoted(constraintName(cname)) + " CHECK (" + c + ")");
            continue;
        }
        if (!cname.empty()) Syntax(904, "\"" + cname + "\": invalid identifier");
        Str col(Name());
        Str decl;
        ColumnType(&decl);
        Str def = Quoted(col) + " " + decl;
        colNames.push_back(col);
        colDecl[col] = decl;
        for (;;) {
            Str ccname;
            if (Accept("CONSTRAINT")) ccname = Name();
            if (Accept("DEFAULT")) {
                def += " DEFAULT (" + Closed<&Parser::Additive>().Sql + ")";
            } else if (Is("NOT") && Peek().Is("NULL")) {
                Next(2);
                def += " NOT NULL"sv;
            } else if (Accept("NULL")) {
            } else if (Accept("PRIMARY")) {
                Expect("KEY");
                pkCols.insert(col);
                AddConstraint(table, constraintName(ccname), {col});
                tail.push_back("PRIMARY KEY (" + Quoted(col) + ")");
            } else if (Accept("UNIQUE")) {
                AddConstraint(table, constraintName(ccname), {col});
                def += " UNIQUE"sv;
            } else if (Accept("REFERENCES")) {
                NameChain();
                if (IsOp("(")) ColumnList();
                if (Accept("ON")) {
                    Expect("DELETE");
                    if (!Accept("CASCADE")) {
                        Expect("SET");
                        Expect("NULL");
                    }
                }
            } else if (Accept("CHECK")) {
                ExpectOp("(");
                Str c = Cond().Sql;
                ExpectOp(")");
                def += " CONSTRAINT " + Quoted(constraintName(ccname)) + " CHECK (" + c + ")";
            } else if (Accept("ENABLE") || Accept("DISABLE")) {
            } else {
                if (!ccname.empty()) Syntax(902, "invalid datatype");
                break;
            }
        }
        defs.push_back(def);
    } while (AcceptOp(","));
    ExpectOp(")");
    // storage and tablespace clauses mean nothing here; ON COMMIT does
    while (!AtEnd()) {
        if (temporary && Accept("ON")) {
            Expect("COMMIT");
            if (Accept("PRESERVE")) tr_.Value = "PRESERVE";
            else Expect("DELETE");
            Expect("ROWS");
            continue;
        }
        Next();
    }
    for (auto& d : defs) {
        // primary key columns may not be NULL in Oracle
        for (auto& pk : pkCols)
            if (d.rfind(Quoted(pk) + " ", 0) == 0 && d.find(" NOT NULL") == Str::npos) d += " NOT NULL"sv;
    }
    for (auto& t : tail) defs.push_back(t);
    tr_.Sql = "CREATE TABLE " + Quoted(table) + " (" + Join(defs, ", ") + ")";
    tr_.Kind = StmtKind::Ddl;
}

void Parser::CreateView(bool orReplace) {
    Expect("VIEW");
    Str view = StoredName(NameChain());
    Vec<Str> cols;
    if (IsOp("(")) cols = ColumnList();
    Expect("AS");
    QueryOut q = Query();
    if (Accept("WITH")) {
        if (Accept("READ")) Expect("ONLY");
        else {
            Expect("CHECK");
            Expect("OPTION");
        }
        if (Accept("CONSTRAINT")) Name();
    }
    ExpectEnd();
    if (orReplace) tr_.Before.emplace_back("DROP VIEW IF EXISTS " + Quoted(view));
    // the date columns of the view it replaces go with it
    tr_.Before.emplace_back("DELETE FROM \"ORAEMU$VIEW_DATES\" WHERE VIEW_NAME = " + SqlString(view));
    Str colList;
    if (!cols.empty()) {
        Vec<Str> qc;
        for (auto& c : cols) qc.push_back(Quoted(c));
        colList = " (" + Join(qc, ", ") + ")";
    }
    for (size_t i = 0; i < q.Cols.size(); ++i)
        if (q.Cols[i].Type == ExprType::Date && q.Cols[i].DeclType.empty())
            tr_.ViewDateColumns.push_back({Std(view), i < cols.size() ? Std(cols[i]) : Std(q.Cols[i].Name)});
    tr_.Sql = "CREATE VIEW " + Quoted(view) + colList + " AS " + q.Sql;
    tr_.Kind = StmtKind::Ddl;
}

void Parser::CreateIndex(bool unique) {
    Expect("INDEX");
    Str index = StoredName(NameChain());
    Expect("ON");
    FromItem it = TableItem(NameChain());
    scopes_.emplace_back();
    scopes_.back().Items.push_back(it);
    ExpectOp("(");
    Vec<Str> parts, cols;
    do {
        Expr e = Closed<&Parser::Additive>();
        if (!e.ColumnName.empty()) cols.emplace_back(e.ColumnName);
        Str s = e.Sql;
        if (Accept("DESC")) s += " DESC"sv;
        else Accept("ASC");
        parts.push_back(s);
    } while (AcceptOp(","));
    ExpectOp(")");
    scopes_.pop_back();
    SkipToEndOfStatement();
    Str table = it.Source;
    Str stored = table.size() > 2 ? table.substr(1, table.size() - 2) : table;
    if (unique && cols.size() == parts.size()) AddConstraint(stored, index, cols);
    tr_.IndexedTable = stored;
    tr_.Sql = Str("CREATE ") + (unique ? "UNIQUE " : "") + "INDEX " + Quoted(index) + " ON " + table +
              " (" + Join(parts, ", ") + ")";
    tr_.Kind = StmtKind::Ddl;
}

void Parser::CreateSequence() {
    Expect("SEQUENCE");
    tr_.Object = StoredName(NameChain());
    bool startGiven = false;
    auto number = [&]() {
        bool neg = AcceptOp("-");
        if (Cur().Kind != TokKind::Number) Syntax(1722, "invalid number");
        std::optional<int64_t> v = ParseInt64(Cur().Text);
        if (!v) {
            if (Cur().Text.find_first_not_of("0123456789") != Str::npos)
                Syntax(4001, "sequence parameter must be an integer");
            Syntax(1426, "numeric overflow");
        }
        Next();
        return neg ? -*v : *v;
    };
    int64_t minValue = 1;
    bool minGiven = false;
    while (!AtEnd()) {
        if (Accept("START")) {
            Expect("WITH");
            tr_.Start = number();
            startGiven = true;
        } else if (Accept("INCREMENT")) {
            Expect("BY");
            tr_.Increment = number();
            if (tr_.Increment == 0) Syntax(4002, "INCREMENT must be a non-zero integer");
        } else if (Accept("MINVALUE")) {
            minValue = number();
            minGiven = true;
        } else if (Accept("MAXVALUE") || Accept("CACHE")) {
            // not enforced: Oracle's customary 28-digit MAXVALUE must still read
            AcceptOp("-");
            if (Cur().Kind != TokKind::Number) Syntax(1722, "invalid number");
            Next();
        } else if (Accept("NOMINVALUE") || Accept("NOMAXVALUE") || Accept("NOCACHE") || Accept("NOCYCLE") ||
                   Accept("CYCLE") || Accept("ORDER") || Accept("NOORDER")) {
        } else {
            Syntax(933, "SQL command not properly ended");
        }
    }
    if (!startGiven && minGiven && tr_.Increment > 0) tr_.Start = minValue;
    ExpectEnd();
    tr_.Kind = StmtKind::CreateSequence;
}

// CREATE USER name IDENTIFIED BY password, ALTER USER name IDENTIFIED BY
// password, DROP USER name [CASCADE]. An unquoted password keeps the case it
// was written in, as Oracle's case-sensitive passwords do.
void Parser::UserStatement(StmtKind kind) {
    Expect("USER");
    if (Cur().Kind != TokKind::Ident && Cur().Kind != TokKind::QIdent) Syntax(1935, "missing user or role name");
    // Sessions name their user in upper case, so a quoted name is kept so too.
    tr_.Object = rtl::UpperCase(Cur().Text);
    ++p_;
    if (kind == StmtKind::DropUser) {
        Accept("CASCADE");
        ExpectEnd();
        tr_.Kind = kind;
        return;
    }
    Expect("IDENTIFIED");
    Expect("BY");
    const Token& pw = Cur();
    if (pw.Kind == TokKind::QIdent)
        tr_.Value = pw.Text;
    else if (pw.Kind == TokKind::Ident || pw.Kind == TokKind::Number)
        tr_.Value = Str(src_.substr(pw.Pos, pw.End - pw.Pos));
    else
        Syntax(988, "missing or invalid password(s)");
    ++p_;
    // tablespace, quota and profile clauses have no meaning here
    SkipToEndOfStatement();
    tr_.Kind = kind;
}

void Parser::Create() {
    Expect("CREATE");
    bool orReplace = false;
    if (Accept("OR")) {
        Expect("REPLACE");
        orReplace = true;
    }
    Accept("FORCE");
    Accept("NOFORCE");
    if (Is("GLOBAL")) {
        Next();
        Expect("TEMPORARY");
        return CreateTable(true);
    }
    if (Is("TABLE")) return CreateTable(false);
    if (Is("VIEW")) return CreateView(orReplace);
    if (Accept("UNIQUE")) return CreateIndex(true);
    if (Accept("BITMAP")) return CreateIndex(false);
    if (Is("INDEX")) return CreateIndex(false);
    if (Is("SEQUENCE")) return CreateSequence();
    if (Is("USER")) return UserStatement(StmtKind::CreateUser);
    if (Is("TRIGGER")) return CreateTrigger(orReplace);
    if (Accept("PUBLIC") || Is("SYNONYM")) Unsupported("CREATE SYNONYM");
    Unsupported(Cat("CREATE ", Cur().Text));
}

// CREATE [OR REPLACE] TRIGGER name BEFORE|AFTER INSERT OR UPDATE [OF c, ...]
// OR DELETE ON table [REFERENCING OLD AS o NEW AS n] FOR EACH ROW
// [WHEN (condition)] block: row triggers of a table of this database.
void Parser::CreateTrigger(bool orReplace) {
    Expect("TRIGGER");
    auto def = std::make_shared<TriggerDef>();
    def->OrReplace = orReplace;
    def->Name = Std(StoredName(NameChain()));
    if (Is("INSTEAD")) Unsupported("INSTEAD OF triggers");
    if (Accept("BEFORE")) def->Before = true;
    else if (!Accept("AFTER")) Syntax(4079, "invalid trigger specification");
    do {
        char event = Accept("INSERT") ? 'I' : Accept("DELETE") ? 'D' : Accept("UPDATE") ? 'U' : 0;
        if (!event) Syntax(4079, "invalid trigger specification");
        if (def->Events.find(event) == std::string::npos) def->Events += event;
        if (event == 'U' && Accept("OF")) {
            do def->UpdateColumns.emplace_back(Std(Name()));
            while (AcceptOp(","));
        }
    } while (Accept("OR"));
    Expect("ON");
    FromItem it = TableItem(NameChain());
    if (!it.ColsKnown || it.IsDual || it.Source.find("\".\"") != Str::npos)
        Syntax(942, "table or view does not exist");
    for (const std::string& c : def->UpdateColumns)
        if (!FindCol(it, c)) Syntax(904, Cat("\"", c, "\": invalid identifier"));
    def->Table = Std(it.Stored);
    if (Accept("REFERENCING")) {
        for (;;) {
            bool isNew = Accept("NEW");
            if (!isNew && !Accept("OLD")) break;
            Accept("AS");
            (isNew ? def->NewAlias : def->OldAlias) = Std(Name());
        }
        if (Is("PARENT")) Unsupported("REFERENCING PARENT");
    }
    if (!Accept("FOR")) Unsupported("statement-level triggers");
    Expect("EACH");
    Expect("ROW");
    Accept("ENABLE");
    if (Is("DISABLE") || Is("FOLLOWS") || Is("PRECEDES") || Is("COMPOUND")) Unsupported(Cat("triggers with ", Cur().Text));
    if (Accept("WHEN")) {
        ExpectOp("(");
        size_t b = p_;
        for (int depth = 1;; Next()) {
            if (Cur().Kind == TokKind::End) Syntax(907, "missing right parenthesis");
            if (IsOp("(")) ++depth;
            if (IsOp(")") && --depth == 0) break;
        }
        if (p_ == b) Syntax(936, "missing expression");
        def->When = Std(SourceText(b, p_));
        Next();
    }
    if (!(Is("BEGIN") || Is("DECLARE"))) {
        if (Cur().Kind == TokKind::End) Syntax(4079, "invalid trigger specification");
        Unsupported(Cat("a trigger body starting with ", Cur().Text));
    }
    def->Body = std::string(src_.substr(Cur().Pos));
    tr_.Object = def->Name;
    tr_.Trigger = std::move(def);
    tr_.Kind = StmtKind::CreateTrigger;
}

void Parser::Drop() {
    Expect("DROP");
    if (Is("USER")) return UserStatement(StmtKind::DropUser);
    Str what = TakeText(950, "invalid DROP option");
    Path parts = NameChain();
    if (what == "SEQUENCE" || what == "TRIGGER") {
        tr_.Object = StoredName(parts);
        ExpectEnd();
        tr_.Kind = what == "SEQUENCE" ? StmtKind::DropSequence : StmtKind::DropTrigger;
        return;
    }
    if (what != "TABLE" && what != "VIEW" && what != "INDEX") Unsupported("DROP " + what);
    Str name = StoredName(parts);
    if (what != "INDEX")
        if (auto r = schema_.ResolveTable(Std(Join(OwnTable(parts), ".")), "")) name = *r;
    if (Accept("CASCADE")) Expect("CONSTRAINTS");
    Accept("PURGE");
    ExpectEnd();
    tr_.Sql = "DROP " + what + " " + Quoted(name);
    if (what == "VIEW") tr_.After.emplace_back("DELETE FROM \"ORAEMU$VIEW_DATES\" WHERE VIEW_NAME = " + SqlString(name));
    if (what == "TABLE") tr_.After.emplace_back("DELETE FROM \"ORAEMU$TEMP_TABLES\" WHERE NAME = " + SqlString(name));
    tr_.Object = name;
    tr_.Kind = StmtKind::Ddl;
}

void Parser::Alter() {
    Expect("ALTER");
    if (Accept("SESSION")) {
        Expect("SET");
        tr_.Object = Name();
        ExpectOp("=");
        tr_.Value = TakeText(922, "missing or invalid option");
        SkipToEndOfStatement();
        tr_.Kind = StmtKind::AlterSession;
        return;
    }
    if (Is("USER")) return UserStatement(StmtKind::AlterUser);
    if (!Accept("TABLE")) Unsupported(Cat("ALTER ", Cur().Text));
    FromItem it = TableItem(OwnTable(NameChain()));
    if (!it.ColsKnown) Syntax(942, "table or view does not exist");
    Str stored = it.Stored;
    if (Accept("MODIFY")) {
        // MODIFY (col [type] [DEFAULT x] [NULL | NOT NULL], ...) or one column
        bool paren = AcceptOp("(");
        do {
            Translation::ColumnChange ch;
            ch.Column = Name();
            if (!FindCol(it, ch.Column)) Syntax(904, "\"" + ch.Column + "\": invalid identifier");
            if (!Is("DEFAULT") && !Is("NULL") && !Is("NOT") && !Is("CONSTRAINT") && !IsOp(",") && !IsOp(")") &&
                !AtEnd())
            {
                Str decl;
                ColumnType(&decl);
                ch.Decl = decl;
            }
            for (;;) {
                if (Accept("DEFAULT")) {
                    ch.SetDefault = true;
                    Expr d = Closed<&Parser::Additive>();
                    ch.Default = d.Sql == "NULL" ? "" : d.Sql;
                } else if (Is("NOT") && Peek().Is("NULL")) {
                    Next(2);
                    ch.Nullable = 1;
                } else if (Accept("NULL")) {
                    ch.Nullable = -1;
                } else if (Accept("CONSTRAINT")) {
                    Name();
                } else {
                    break;
                }
            }
            tr_.Changes.push_back(ch);
        } while (paren && AcceptOp(","));
        if (paren) ExpectOp(")");
        ExpectEnd();
        tr_.Object = stored;
        tr_.Kind = StmtKind::AlterColumns;
        return;
    }
    if (!Accept("ADD")) Unsupported(Cat("ALTER TABLE ", Cur().Text));
    if (Accept("CONSTRAINT")) {
        Str cname(Name());
        Str schemaPrefix = stored.find('.') != Str::npos ? stored.substr(0, stored.find('.') + 1) : "";
        if (Accept("PRIMARY")) Expect("KEY");
        else if (!Accept("UNIQUE")) Unsupported(Cat("ALTER TABLE ADD CONSTRAINT ", Cur().Text));
        Vec<Str> cols = ColumnList();
        Vec<Str> q;
        for (auto& c : cols) q.push_back(Quoted(c));
        SkipToEndOfStatement();
        AddConstraint(stored, schemaPrefix + cname, cols);
        tr_.Sql = "CREATE UNIQUE INDEX " + Quoted(schemaPrefix + cname) + " ON " + it.Source + " (" + Join(q, ", ") + ")";
        tr_.Kind = StmtKind::Ddl;
        return;
    }
    bool paren = AcceptOp("(");
    Vec<Str> stmts;
    bool mandatory = false;  // a NOT NULL column without a default: the table is rebuilt
    do {
        Translation::ColumnChange ch;
        ch.Add = true;
        Str col(Name());
        if (FindCol(it, col)) Syntax(1430, "column being added already exists in table");
        ch.Column = col;
        Str decl;
        ColumnType(&decl);
        ch.Decl = decl;
        Str def = Quoted(col) + " " + decl;
        bool hasDefault = false, notNull = false;
        for (;;) {
            if (Accept("DEFAULT")) {
                Expr d = Closed<&Parser::Additive>();
                def += " DEFAULT (" + d.Sql + ")";
                hasDefault = d.Sql != "NULL";
                ch.SetDefault = true;
                ch.Default = hasDefault ? d.Sql : "";
            } else if (Is("NOT") && Peek().Is("NULL")) {
                Next(2);
                def += " NOT NULL"sv;
                notNull = true;
                ch.Nullable = 1;
            } else if (Accept("NULL")) {
            } else if (Accept("CONSTRAINT")) {
                Name();
            } else if (Is("PRIMARY") || Is("UNIQUE") || Is("CHECK") || Is("REFERENCES")) {
                Unsupported(Cat("ALTER TABLE ADD of a column with a ", Cur().Text, " constraint"));
            } else {
                break;
            }
        }
        mandatory = mandatory || (notNull && !hasDefault);
        tr_.Changes.push_back(ch);
        stmts.push_back("ALTER TABLE " + it.Source + " ADD COLUMN " + def);
    } while (paren && AcceptOp(","));
    if (paren) ExpectOp(")");
    ExpectEnd();
    if (mandatory) {
        tr_.Object = stored;
        tr_.Kind = StmtKind::AlterColumns;
        return;
    }
    tr_.Changes.clear();
    tr_.Sql = stmts.back();
    stmts.pop_back();
    tr_.Before.assign(stmts.begin(), stmts.end());
    tr_.Kind = StmtKind::Ddl;
}

void Parser::Statement() {
    if (Is("SELECT") || Is("WITH") || IsOp("(")) return Select();
    if (Is("INSERT")) return Insert();
    if (Is("UPDATE")) return Update();
    if (Is("DELETE")) return Delete();
    if (Is("CREATE")) return Create();
    if (Is("DROP")) return Drop();
    if (Is("ALTER")) return Alter();
    if (Is("MERGE")) {
        SkipToEndOfStatement();
        tr_.Kind = StmtKind::Merge;
        return;
    }
    if (Accept("TRUNCATE")) {
        Expect("TABLE");
        FromItem it = TableItem(OwnTable(NameChain()));
        SkipToEndOfStatement();
        tr_.Sql = "DELETE FROM " + it.Source;
        tr_.Kind = StmtKind::Dml;
        return;
    }
    if (Is("LOCK")) return LockTable();
    if (Is("COMMENT") || Is("SET")) {
        // COMMENT ON and SET ROLE mean nothing to this engine
        SkipToEndOfStatement();
        tr_.Kind = StmtKind::NoOp;
        return;
    }
    if (Accept("COMMIT")) {
        Accept("WORK");
        ExpectEnd();
        tr_.Kind = StmtKind::Commit;
        return;
    }
    if (Accept("ROLLBACK")) {
        Accept("WORK");
        if (Accept("TO")) {
            Accept("SAVEPOINT");
            tr_.Sql = "ROLLBACK TO " + Quoted(Name());
            tr_.Kind = StmtKind::RollbackTo;
        } else {
            tr_.Kind = StmtKind::Rollback;
        }
        ExpectEnd();
        return;
    }
    if (Accept("SAVEPOINT")) {
        tr_.Sql = "SAVEPOINT " + Quoted(Name());
        ExpectEnd();
        tr_.Kind = StmtKind::Savepoint;
        return;
    }
    if (Cur().Kind == TokKind::End) Syntax(900, "invalid SQL statement");
    Syntax(900, "invalid SQL statement");
}

}  // namespace

Translation TranslateStatement(std::string_view oracleSql, SchemaInfo& schema,
                               const std::vector<uint8_t>* numberBinds) {
    Translation tr;
    Parser p(oracleSql, schema, tr, numberBinds);
    p.Statement();
    p.SetRownum();
    // what the engine translates again when some of those binds hold numbers
    if (!tr.TextBinds.empty()) {
        tr.TextBinds.resize(tr.Params.size(), 0);
        tr.Source = oracleSql;
    }
    return tr;
}

}  // namespace oraemu
