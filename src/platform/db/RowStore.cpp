#include "db/RowStore.h"

#include <algorithm>
#include <cstring>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "oraemu/Engine.h"

namespace db {

namespace {

// The big buffers of a closed store (whole pages of rows, whole blocks of
// texts), kept by the thread for its next open: otherwise malloc hands them
// back to the system at every close, and a screen that opens the same query
// again faults each page in anew. Bounded, and freed when the thread ends.
constexpr size_t kSpareBytes = size_t(4) << 20;  // kept by a thread at most
thread_local size_t tSpareBytes = 0;

template <class T, size_t N>
class Spares {
public:
    static constexpr size_t kBytes = N * sizeof(T);

    static std::unique_ptr<T[]> Take() {
        T* p = list_.Head;
        if (!p) return std::make_unique_for_overwrite<T[]>(N);
        Spared(p, false);
        std::memcpy(&list_.Head, p, sizeof(T*));
        tSpareBytes -= kBytes;
        return std::unique_ptr<T[]>(p);
    }
    // Keeps b if there is room; frees it otherwise.
    static void Give(std::unique_ptr<T[]> b) {
        if (list_.Closed || tSpareBytes + kBytes > kSpareBytes) return;
        (void)&closer_;  // so that the thread's end frees them
        T* p = b.release();
        std::memcpy(p, &list_.Head, sizeof(T*));
        Spared(p, true);
        list_.Head = p;
        tSpareBytes += kBytes;
    }

private:
    static_assert(kBytes >= sizeof(T*));
    // Under the address checker a spare buffer is out of bounds beyond its
    // link until it is taken again, so a cell read after its store closed is
    // still caught.
    static void Spared([[maybe_unused]] T* p, [[maybe_unused]] bool spare) {
#if defined(__SANITIZE_ADDRESS__)
        char* from = reinterpret_cast<char*>(p) + sizeof(T*);
        if (spare) __asan_poison_memory_region(from, kBytes - sizeof(T*));
        else __asan_unpoison_memory_region(from, kBytes - sizeof(T*));
#endif
    }
    // Trivially destroyed, so it can still be asked after the thread's own
    // objects are gone (a store that a later destructor closes).
    struct List {
        T* Head;
        bool Closed;
    };
    struct Closer {
        ~Closer() {
            while (list_.Head) {
                T* p = list_.Head;
                Spared(p, false);
                std::memcpy(&list_.Head, p, sizeof(T*));
                delete[] p;
            }
            tSpareBytes = 0;
            list_ = {nullptr, true};
        }
    };
    static thread_local List list_;
    static thread_local Closer closer_;
};
template <class T, size_t N>
thread_local typename Spares<T, N>::List Spares<T, N>::list_{};
template <class T, size_t N>
thread_local typename Spares<T, N>::Closer Spares<T, N>::closer_;

}  // namespace

using PageSpares = Spares<uint64_t, size_t(1) << 12>;

void RowStore::Reset(const std::vector<bool>& kept, std::vector<int> slots) {
    Clear();
    cols_.resize(kept.size());
    for (size_t c = 0; c < kept.size(); ++c)
        if (kept[c]) kept_.push_back({&cols_[c], c, nullptr});
    for (int c : slots) slotCol_.push_back(c >= 0 && size_t(c) < kept.size() && kept[size_t(c)] ? &cols_[size_t(c)] : nullptr);
    out_.resize(slotCol_.size());
}

void RowStore::GiveBack() {
    static_assert(PageSpares::kBytes == kPage * sizeof(uint64_t));
    // below kPage rows, the first page is smaller: nothing to keep
    if (room_ >= kPage)
        for (Kept& k : kept_)
            for (auto& page : k.Col->Pages) PageSpares::Give(std::move(page));
    pool_.Clear();
}

void RowStore::Clear() {
    GiveBack();
    cols_.clear();
    kept_.clear();
    slotCol_.clear();
    out_.clear();
    rows_ = room_ = 0;
}

void RowStore::Grow() {
    if (room_ > 0 && room_ < kPage) {
        size_t n = std::min(kPage, room_ * 2);
        for (Kept& k : kept_) {
            auto fresh = n == kPage ? PageSpares::Take() : std::make_unique_for_overwrite<uint64_t[]>(n);
            std::copy(k.Col->Pages[0].get(), k.Col->Pages[0].get() + rows_, fresh.get());
            k.Col->Pages[0] = std::move(fresh);
            k.Page = k.Col->Pages[0].get();
        }
        room_ = n;
        return;
    }
    size_t n = room_ == 0 ? 16 : kPage;
    for (Kept& k : kept_) {
        k.Col->Pages.push_back(n == kPage ? PageSpares::Take() : std::make_unique_for_overwrite<uint64_t[]>(n));
        k.Page = k.Col->Pages.back().get();
    }
    room_ += n;
}

void RowStore::Add(const rtl::Variant* row) {
    AddRow([row](size_t at) -> const rtl::Variant& { return row[at]; }, [this](const rtl::Variant& v) {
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

using BlockSpares = Spares<char, size_t(64) << 10>;

void RowStore::Pool::Clear() {
    static_assert(BlockSpares::kBytes == kBlock);
    for (size_t i = kWhole; i < blocks_.size(); ++i) BlockSpares::Give(std::move(blocks_[i]));
    blocks_.clear();
    large_.clear();
    at_ = nullptr;
    left_ = 0;
    next_ = kFirst;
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
        large_.push_back(std::make_unique_for_overwrite<char[]>(need));
        p = large_.back().get();
    } else {
        size_t n = std::max(next_, need);
        blocks_.push_back(blocks_.size() >= kWhole ? BlockSpares::Take() : std::make_unique_for_overwrite<char[]>(n));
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
