#include "rtl/StringList.h"
#include "rtl/Messages.h"

#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace rtl {

namespace {

[[noreturn]] void IndexError(int index) {
    throw EListError(msg::ListIndex(index));
}
[[noreturn]] void SortedError() { throw EListError(msg::SortedList()); }

// Reads a quoted item at s[i] (s[i] == quote); doubled quotes stand for one.
// Stops after the closing quote, or at the end when there is none.
std::string ExtractQuoted(std::string_view s, size_t& i, char quote) {
    std::string out;
    ++i;
    while (i < s.size()) {
        if (s[i] == quote) {
            if (i + 1 < s.size() && s[i + 1] == quote) {
                out.push_back(quote);
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        out.push_back(s[i++]);
    }
    return out;
}

bool IsBlank(char c) { return c != '\0' && static_cast<unsigned char>(c) <= ' '; }

// Items that hold the quote, the delimiter or (unless strict) a blank are
// quoted; a lone empty item is written as two quotes so that it survives.
std::string JoinDelimited(const TStringList& list, char delim, char quoteChar, bool strict) {
    if (list.Count() == 1 && list[0].empty()) return std::string(2, quoteChar);
    std::string out;
    for (int n = 0; n < list.Count(); ++n) {
        const std::string& s = list[n];
        bool quote = false;
        for (char c : s) {
            if (c == '\0' || c == quoteChar || c == delim || (!strict && IsBlank(c))) {
                quote = true;
                break;
            }
        }
        if (n > 0) out.push_back(delim);
        out += quote ? AnsiQuotedStr(s, quoteChar) : s;
    }
    return out;
}

}  // namespace

TStringList::TStringList(std::initializer_list<std::string> lines) {
    for (const auto& l : lines) Add(l);
}

const std::string& TStringList::Strings(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return items_[size_t(index)].s;
}

void TStringList::SetStrings(int index, std::string s) {
    if (sorted_) SortedError();
    if (index < 0 || index >= Count()) IndexError(index);
    items_[size_t(index)].s = std::move(s);
    Changed();
}

void* TStringList::Objects(int index) const {
    if (index < 0 || index >= Count()) IndexError(index);
    return items_[size_t(index)].obj;
}

void TStringList::SetObjects(int index, void* obj) {
    if (index < 0 || index >= Count()) IndexError(index);
    items_[size_t(index)].obj = obj;
    Changed();
}

int TStringList::Add(std::string s) { return AddObject(std::move(s), nullptr); }

int TStringList::AddObject(std::string s, void* obj) {
    int index;
    if (sorted_) {
        index = InsertSorted(Item{std::move(s), obj});
    } else {
        items_.push_back(Item{std::move(s), obj});
        index = Count() - 1;
    }
    Changed();
    return index;
}

int TStringList::InsertSorted(Item item) {
    int index;
    if (Find(item.s, index)) {
        if (Duplicates == TDuplicates::dupIgnore) return index;
        if (Duplicates == TDuplicates::dupError) throw EListError(msg::ListDuplicates());
    }
    items_.insert(items_.begin() + index, std::move(item));
    return index;
}

void TStringList::AddStrings(const TStringList& other) {
    const std::vector<Item> copy = other.items_;  // other may be *this
    for (const auto& it : copy) AddObject(it.s, it.obj);
}

void TStringList::Insert(int index, std::string s) {
    if (sorted_) SortedError();
    if (index < 0 || index > Count()) IndexError(index);
    items_.insert(items_.begin() + index, Item{std::move(s), nullptr});
    Changed();
}

void TStringList::Delete(int index) {
    if (index < 0 || index >= Count()) IndexError(index);
    items_.erase(items_.begin() + index);
    Changed();
}

void TStringList::Clear() {
    if (items_.empty()) return;
    items_.clear();
    Changed();
}

void TStringList::Exchange(int a, int b) {
    if (a < 0 || a >= Count()) IndexError(a);
    if (b < 0 || b >= Count()) IndexError(b);
    std::swap(items_[size_t(a)], items_[size_t(b)]);
    Changed();
}

void TStringList::Move(int from, int to) {
    if (from == to) return;
    if (sorted_) SortedError();
    if (from < 0 || from >= Count()) IndexError(from);
    if (to < 0 || to >= Count()) IndexError(to);
    Item it = std::move(items_[size_t(from)]);
    items_.erase(items_.begin() + from);
    items_.insert(items_.begin() + to, std::move(it));
    Changed();
}

void TStringList::Assign(const TStringList& other) {
    if (&other == this) return;
    Delimiter = other.Delimiter;
    QuoteChar = other.QuoteChar;
    NameValueSeparator = other.NameValueSeparator;
    StrictDelimiter = other.StrictDelimiter;
    LineBreak = other.LineBreak;
    items_ = other.items_;
    // The target keeps its own ordering rules; a sorted target sorts what came in.
    if (sorted_) {
        sorted_ = false;
        Sort();
        sorted_ = true;
    }
    Changed();
}

int TStringList::Compare(std::string_view a, std::string_view b) const {
    return CaseSensitive ? AnsiCompareStr(a, b) : AnsiCompareText(a, b);
}

int TStringList::IndexOf(std::string_view s) const {
    if (sorted_) {
        int index;
        return Find(s, index) ? index : -1;
    }
    for (int i = 0; i < Count(); ++i)
        if (Compare(items_[size_t(i)].s, s) == 0) return i;
    return -1;
}

int TStringList::IndexOfName(std::string_view name) const {
    for (int i = 0; i < Count(); ++i) {
        const std::string& s = items_[size_t(i)].s;
        const size_t p = s.find(NameValueSeparator);
        if (p != std::string::npos && Compare(std::string_view(s).substr(0, p), name) == 0) return i;
    }
    return -1;
}

bool TStringList::Find(std::string_view s, int& index) const {
    bool found = false;
    int l = 0, h = Count() - 1;
    while (l <= h) {
        const int i = (l + h) / 2;
        const int c = Compare(items_[size_t(i)].s, s);
        if (c < 0) {
            l = i + 1;
        } else {
            h = i - 1;
            if (c == 0) {
                found = true;
                if (Duplicates != TDuplicates::dupAccept) l = i;
            }
        }
    }
    index = l;
    return found;
}

void TStringList::SetSorted(bool v) {
    if (v == sorted_) return;
    if (v) Sort();
    sorted_ = v;
}

void TStringList::Sort() {
    if (sorted_ || Count() < 2) return;
    CustomSort([](const TStringList& list, int a, int b) {
        return list.Compare(list.items_[size_t(a)].s, list.items_[size_t(b)].s);
    });
}

void TStringList::CustomSort(int (*compare)(const TStringList&, int, int)) {
    if (sorted_ || Count() < 2) return;
    // Delphi's quicksort, exchanging in place so that the comparer always
    // sees the list as it stands.
    auto quick = [&](auto&& self, int l, int r) -> void {
        int i;
        do {
            i = l;
            int j = r, p = (l + r) / 2;
            do {
                while (compare(*this, i, p) < 0) ++i;
                while (compare(*this, j, p) > 0) --j;
                if (i <= j) {
                    if (i != j) std::swap(items_[size_t(i)], items_[size_t(j)]);
                    if (p == i)
                        p = j;
                    else if (p == j)
                        p = i;
                    ++i;
                    --j;
                }
            } while (i <= j);
            if (l < j) self(self, l, j);
            l = i;
        } while (i < r);
    };
    quick(quick, 0, Count() - 1);
    Changed();
}

std::string TStringList::Text() const {
    std::string out;
    for (const auto& it : items_) {
        out += it.s;
        out += LineBreak;
    }
    return out;
}

void TStringList::SetText(std::string_view text) {
    items_.clear();
    size_t i = 0;
    while (i < text.size()) {
        const size_t start = i;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        std::string line(text.substr(start, i - start));
        if (sorted_)
            InsertSorted(Item{std::move(line), nullptr});
        else
            items_.push_back(Item{std::move(line), nullptr});
        if (i < text.size() && text[i] == '\r') ++i;
        if (i < text.size() && text[i] == '\n') ++i;
    }
    Changed();
}

std::string TStringList::DelimitedText() const { return JoinDelimited(*this, Delimiter, QuoteChar, StrictDelimiter); }

void TStringList::SetDelimitedText(std::string_view text) {
    items_.clear();
    auto add = [this](std::string s) {
        if (sorted_)
            InsertSorted(Item{std::move(s), nullptr});
        else
            items_.push_back(Item{std::move(s), nullptr});
    };
    size_t i = 0;
    auto skipBlanks = [&] {
        if (!StrictDelimiter)
            while (i < text.size() && IsBlank(text[i])) ++i;
    };
    skipBlanks();
    while (i < text.size()) {
        if (text[i] == QuoteChar) {
            add(ExtractQuoted(text, i, QuoteChar));
        } else {
            const size_t start = i;
            while (i < text.size() && text[i] != Delimiter && (StrictDelimiter || !IsBlank(text[i]))) ++i;
            add(std::string(text.substr(start, i - start)));
        }
        skipBlanks();
        if (i < text.size() && text[i] == Delimiter) {
            if (i + 1 == text.size()) add(std::string());
            ++i;
            skipBlanks();
        }
    }
    Changed();
}

std::string TStringList::CommaText() const { return JoinDelimited(*this, ',', '"', false); }

void TStringList::SetCommaText(std::string_view text) {
    const char d = Delimiter, q = QuoteChar;
    const bool strict = StrictDelimiter;
    Delimiter = ',', QuoteChar = '"', StrictDelimiter = false;
    try {
        SetDelimitedText(text);
    } catch (...) {
        Delimiter = d, QuoteChar = q, StrictDelimiter = strict;
        throw;
    }
    Delimiter = d, QuoteChar = q, StrictDelimiter = strict;
}

std::string TStringList::Names(int index) const {
    const std::string& s = Strings(index);
    const size_t p = s.find(NameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(0, p);
}

std::string TStringList::Values(std::string_view name) const {
    const int i = IndexOfName(name);
    return i < 0 ? std::string() : ValueFromIndex(i);
}

void TStringList::SetValues(std::string_view name, std::string_view value) {
    int i = IndexOfName(name);
    if (!value.empty()) {
        std::string line = std::string(name) + NameValueSeparator + std::string(value);
        if (i < 0) {
            Add(std::move(line));
        } else if (sorted_) {
            Delete(i);
            Add(std::move(line));
        } else {
            SetStrings(i, std::move(line));
        }
    } else if (i >= 0) {
        Delete(i);
    }
}

std::string TStringList::ValueFromIndex(int index) const {
    if (index < 0) return {};
    const std::string& s = Strings(index);
    const size_t p = s.find(NameValueSeparator);
    return p == std::string::npos ? std::string() : s.substr(p + 1);
}

void TStringList::SetValueFromIndex(int index, std::string_view value) {
    if (!value.empty()) {
        if (index < 0) index = Add(std::string());
        std::string line = Names(index) + NameValueSeparator + std::string(value);
        if (sorted_) {
            Delete(index);
            Add(std::move(line));
        } else {
            SetStrings(index, std::move(line));
        }
    } else if (index >= 0) {
        Delete(index);
    }
}

void TStringList::LoadFromFile(const std::string& path) {
    std::string data = ReadFileText(path);
    if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
    SetText(data);
}

void TStringList::SaveToFile(const std::string& path) const { WriteFileText(path, Text()); }

bool TStringList::operator==(const TStringList& o) const {
    if (Count() != o.Count()) return false;
    for (int i = 0; i < Count(); ++i)
        if (items_[size_t(i)].s != o.items_[size_t(i)].s) return false;
    return true;
}

}  // namespace rtl
