#include "db/RowStore.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "oraemu/Engine.h"

namespace db {

void RowStore::Reset(const std::vector<bool>& kept, std::vector<int> slots) {
    Clear();
    cols_.resize(kept.size());
    for (size_t c = 0; c < kept.size(); ++c)
        if (kept[c]) kept_.push_back({&cols_[c], c, nullptr});
    for (int c : slots) slotCol_.push_back(c >= 0 && size_t(c) < kept.size() && kept[size_t(c)] ? &cols_[size_t(c)] : nullptr);
    out_.resize(slotCol_.size());
}

void RowStore::Clear() {
    cols_.clear();
    kept_.clear();
    slotCol_.clear();
    out_.clear();
    pool_.Clear();
    rows_ = room_ = 0;
}

void RowStore::Grow() {
    if (room_ > 0 && room_ < kPage) {
        size_t n = std::min(kPage, room_ * 2);
        for (Kept& k : kept_) {
            auto fresh = std::make_unique_for_overwrite<uint64_t[]>(n);
            std::copy(k.Col->Pages[0].get(), k.Col->Pages[0].get() + rows_, fresh.get());
            k.Col->Pages[0] = std::move(fresh);
            k.Page = k.Col->Pages[0].get();
        }
        room_ = n;
        return;
    }
    size_t n = room_ == 0 ? 16 : kPage;
    for (Kept& k : kept_) {
        k.Col->Pages.push_back(std::make_unique_for_overwrite<uint64_t[]>(n));
        k.Page = k.Col->Pages.back().get();
    }
    room_ += n;
}

void RowStore::Add(const rtl::Variant* row) {
    AddRow(row, [this](const rtl::Variant& v) {
        rtl::VarType t = v.Type();
        uint64_t w = 0;
        switch (t) {
            case rtl::VarType::Integer: w = uint64_t(v.AsInteger()); break;
            case rtl::VarType::Double:
            case rtl::VarType::DateTime: w = std::bit_cast<uint64_t>(v.AsFloat()); break;
            case rtl::VarType::Boolean: w = v.AsBoolean(); break;
            case rtl::VarType::String:
            case rtl::VarType::Bytes: w = reinterpret_cast<uintptr_t>(pool_.Put(v.Payload())); break;
            case rtl::VarType::Null:
            case rtl::VarType::Empty: break;
        }
        return std::pair{t, w};
    });
}

void RowStore::Add(const oraemu::RawValue* row) { AddRaw(row); }

// A value not of the column's one type: the column's first, a Null, or
// one of another type (an integer column holding a fraction, an
// expression), from which on every row's type is kept.
void RowStore::Column::Note(rtl::VarType t, size_t row) {
    bool value = t != rtl::VarType::Null && t != rtl::VarType::Empty;
    if (value && First == rtl::VarType::Empty) First = t;
    if (t == rtl::VarType::Double) AnyDouble = true;
    if (Kind == kMixed) {
        Types.push_back(uint8_t(t));
    } else if (t == rtl::VarType::Null) {
        size_t w = row >> 6;
        if (Nulls.size() <= w) Nulls.resize(w + 1);
        Nulls[w] |= uint64_t(1) << (row & 63);
        Fixed = kNone;
    } else if (Kind == kNone && value) {
        Kind = uint8_t(t);
        if (Nulls.empty()) Fixed = Kind;
    } else {
        for (size_t r = 0; r < row; ++r) Types.push_back(TypeAt(r));
        Types.push_back(uint8_t(t));
        Kind = kMixed;
        Fixed = kNone;
        Nulls = {};
    }
}

void RowStore::ReadOther(Cell c, rtl::Variant& out) {
    switch (c.Type) {
        case rtl::VarType::DateTime: out.SetDateTime(std::bit_cast<double>(c.Word)); break;
        case rtl::VarType::Boolean: out.SetBoolean(c.Word != 0); break;
        case rtl::VarType::String: out.SetString(c.Text()); break;
        case rtl::VarType::Bytes: out.SetBytes(c.Text()); break;
        case rtl::VarType::Null: out.SetNull(); break;
        case rtl::VarType::Empty: out.SetEmpty(); break;
        case rtl::VarType::Integer: out.SetInteger(int64_t(c.Word)); break;
        case rtl::VarType::Double: out.SetFloat(std::bit_cast<double>(c.Word)); break;
    }
}

const char* RowStore::Pool::PutInNewPlace(std::string_view s) {
    size_t h = 1;
    for (uint64_t n = s.size(); n >= 0x80; n >>= 7) ++h;
    size_t need = h + s.size();
    char* p;
    if (need <= left_) {
        p = at_;
        at_ += need;
        left_ -= need;
    } else if (need > kBlock / 4) {
        // a large value has a block of its own, the current one stays open
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(need));
        p = blocks_.back().get();
    } else {
        size_t n = std::max(next_, need);
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(n));
        next_ = std::min(kBlock, next_ * 2);
        p = blocks_.back().get();
        at_ = p + need;
        left_ = n - need;
    }
    char* q = p;
    for (uint64_t n = s.size();; n >>= 7) {
        *q++ = char((n & 0x7F) | (n >= 0x80 ? 0x80 : 0));
        if (n < 0x80) break;
    }
    if (!s.empty()) std::memcpy(q, s.data(), s.size());
    return p;
}

std::string_view RowStore::LongTextAt(const char* p) {
    uint64_t n = 0;
    for (int shift = 0;; shift += 7) {
        auto b = uint8_t(*p++);
        n |= uint64_t(b & 0x7F) << shift;
        if (!(b & 0x80)) break;
    }
    return {p, size_t(n)};
}

}  // namespace db
