#pragma once
// The rows a dataset reads on Open, kept column by column: one 8-byte word
// per value (the number, the date, or where a text's or blob's bytes lie),
// Nulls in a bitmap, and the type of every row only in a column whose
// values are not all of one type. A value is read by decoding it into a
// buffer the store keeps for each field, so that nothing is allocated per
// value or per row.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/Variant.h"

namespace oraemu {
struct RawValue;
}

namespace db {

class RowStore {
    struct Column;

public:
    // A value as the store keeps it.
    struct Cell {
        rtl::VarType Type = rtl::VarType::Empty;
        uint64_t Word = 0;
        // a String's characters or the octets of Bytes
        std::string_view Text() const { return TextOf(Word); }
    };

    // Starts an empty store of `columns` columns, of which those with
    // kept[c] hold values; `slots` maps each field slot to the column it
    // reads (-1: none, e.g. a calculated field).
    void Reset(const std::vector<bool>& kept, std::vector<int> slots);
    void Clear();
    RowStore() = default;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore() { GiveBack(); }
    // Appends a row: the value of every kept column c is row[c].
    void Add(const rtl::Variant* row);
    // The same from the values as the engine's row holds them.
    void Add(const oraemu::RawValue* row);
    // Add's body for such values, for a reader that has their type at hand
    // and takes them in line, one call less a row.
    template <class Raw>
    [[gnu::always_inline]] void AddRaw(const Raw* row) {
        AddRow([row](size_t at) -> const Raw& { return row[at]; }, [this](const Raw& v) { return RawTypeAndWord(v); });
    }
    // The same read in line from the cursor's row (oraemu::Cells, in
    // oraemu/RowRead.h), with no copy of the row between: each kept column c
    // at its place c, read the way the type its values have had so far is
    // read (one compare and the getter), and the general way only for a
    // value of another type (the first, a Null, a change of type), after
    // which the column's way is chosen again.
    template <class Cells>
    [[gnu::always_inline]] void AddCells(const Cells& cells) {
        size_t r = rows_;
        if (r == room_) Grow();
        const size_t at = r & (kPage - 1);
        // one column kept at least (KeepsInPlace): no test before the first
        Kept* const last = kept_.data() + kept_.size();
        Kept* kp = kept_.data();
        do {
            Kept& k = *kp;
            const auto cell = cells.At(int(k.At));
            uint64_t w;
            if (Cells::Word(k.How, cell, w, [this](std::string_view s) { return pool_.Put(s); })) [[likely]] {
                k.Page[at] = w;
                continue;
            }
            const auto [t, word] = RawTypeAndWord(cells.Read(int(k.At), cell));
            k.Page[at] = word;
            // the row's number read again: kept across the cursor's calls
            // it would cost a spill and a reload every row
            if (uint8_t(t) != k.Col->Kind) k.Col->Note(t, rows_);
            k.How = k.Col->Kind < kMixed ? cells.HowFor(int(k.At), rtl::VarType(k.Col->Kind)) : 0;
        } while (++kp != last);
        ++rows_;
    }
    // Whether the kept columns are just those c with places[c] == c (the
    // rest -1), one at least, so that AddCells finds each where the
    // reader's row has it.
    bool KeepsInPlace(const std::vector<int>& places) const {
        size_t n = 0;
        for (size_t c = 0; c < places.size(); ++c) {
            if (places[c] < 0) continue;
            if (size_t(places[c]) != c || n >= kept_.size() || kept_[n].At != c) return false;
            ++n;
        }
        return n > 0 && n == kept_.size();
    }
    size_t Rows() const { return rows_; }

    bool Holds(int slot) const { return size_t(slot) < slotCol_.size() && slotCol_[size_t(slot)]; }
    // The value of `slot` in row `row`, in the slot's buffer: valid until
    // the next read of the same slot.
    const rtl::Variant& Read(size_t row, int slot) const {
        rtl::Variant& out = out_[size_t(slot)];
        ReadInto(row, slot, out);
        return out;
    }
    void ReadInto(size_t row, int slot, rtl::Variant& out) const {
        Cell c = At(row, slot);
        switch (c.Type) {
            case rtl::VarType::Integer: out.SetInteger(int64_t(c.Word)); break;
            case rtl::VarType::Double: out.SetFloat(std::bit_cast<double>(c.Word)); break;
            case rtl::VarType::String: out.SetString(c.Text()); break;
            default: ReadOther(c, out);
        }
    }
    // The value of `slot` (one the store holds) in row `row`, undecoded.
    [[gnu::always_inline]] Cell At(size_t row, int slot) const { return CellIn(*slotCol_[size_t(slot)], row); }
    // The column `slot` reads, for a field to keep and read its cells
    // without finding it again (nullptr: none); valid until Reset or Clear.
    using ColumnRef = const Column*;
    ColumnRef ColumnOf(int slot) const { return size_t(slot) < slotCol_.size() ? slotCol_[size_t(slot)] : nullptr; }
    [[gnu::always_inline]] static Cell At(ColumnRef column, size_t row) { return CellIn(*column, row); }
    // A column whose every row holds one type (no Null, not mixed) is read
    // with no per-row type: PlainType gives that type (Null for any other
    // column), and a row's word is found from the column's pages alone.
    // The pages stay where they are until Reset or Clear.
    using Pages = const std::unique_ptr<uint64_t[]>*;
    static rtl::VarType PlainType(ColumnRef column) {
        return column->Fixed != kNone ? rtl::VarType(column->Fixed) : rtl::VarType::Null;
    }
    static Pages PagesOf(ColumnRef column) { return column->Pages.data(); }
    [[gnu::always_inline]] static uint64_t WordIn(Pages pages, size_t row) {
        return pages[row >> kShift][row & (kPage - 1)];
    }
    // A text's characters from its word: the one decoding of a stored text.
    [[gnu::always_inline]] static std::string_view TextOf(uint64_t word) {
        return TextAt(reinterpret_cast<const char*>(uintptr_t(word)));
    }

    // What the values of a column tell its type: the type of its first
    // value that is neither Null nor Unassigned (Empty when none), and
    // whether any value is a fraction.
    rtl::VarType FirstType(size_t column) const { return cols_[column].First; }
    bool AnyDouble(size_t column) const { return cols_[column].AnyDouble; }

private:
    // Rows in pages of 4096 that never move; the first page grows until it
    // is whole, so that a small result stays small.
    static constexpr size_t kShift = 12, kPage = size_t(1) << kShift;
    static constexpr uint8_t kNone = 0xFF, kMixed = 0xFE;
    struct Column {
        uint8_t Kind = kNone;   // the type of every value not Null; kMixed when they differ
        uint8_t Fixed = kNone;  // the type of every row, while none is Null and the column not mixed
        rtl::VarType First = rtl::VarType::Empty;
        bool AnyDouble = false;
        std::vector<std::unique_ptr<uint64_t[]>> Pages;  // one word per row
        std::vector<uint64_t> Nulls;  // one bit per row, while not mixed; empty when none is Null
        std::vector<uint8_t> Types;   // every row's type, once mixed
        // in line in every typed read: a call there would have the read save registers
        [[gnu::always_inline]] bool IsNull(size_t row) const {
            size_t w = row >> 6;
            return w < Nulls.size() && (Nulls[w] >> (row & 63)) & 1;
        }
        [[gnu::always_inline]] uint8_t TypeAt(size_t row) const {
            if (Kind == kMixed) return Types[row];
            if (Kind == kNone || IsNull(row)) return uint8_t(rtl::VarType::Null);
            return Kind;
        }
        void Note(rtl::VarType t, size_t row);
    };
    // The characters of texts and blobs: each a length and its bytes, in
    // blocks that never move.
    class Pool {
    public:
        [[gnu::always_inline]] const char* Put(std::string_view s) {
            size_t n = s.size();
            if (n >= 0x80 || n >= left_) return PutInNewPlace(s);
            char* p = at_;
            *p = char(n);
            // 8 to 16 bytes (a code, a short name): two moves in line
            if (n - 8 <= 8) [[likely]] {
                uint64_t a, b;
                std::memcpy(&a, s.data(), 8);
                std::memcpy(&b, s.data() + n - 8, 8);
                std::memcpy(p + 1, &a, 8);
                std::memcpy(p + 1 + n - 8, &b, 8);
            } else CopyShort(p + 1, s.data(), n);
            at_ += n + 1;
            left_ -= n + 1;
            return p;
        }
        void Clear();

    private:
        // n < 0x80 bytes: the usual short text in a few moves of its first and
        // last words, without a call of memcpy
        static void CopyShort(char* to, const char* from, size_t n) {
            auto two = [&]<class W>(W) {
                W a, b;
                std::memcpy(&a, from, sizeof(W));
                std::memcpy(&b, from + n - sizeof(W), sizeof(W));
                std::memcpy(to, &a, sizeof(W));
                std::memcpy(to + n - sizeof(W), &b, sizeof(W));
            };
            if (n > 16) std::memcpy(to, from, n);
            else if (n >= 8) two(uint64_t());
            else if (n >= 4) two(uint32_t());
            else if (n) {
                to[0] = from[0];
                to[n / 2] = from[n / 2];
                to[n - 1] = from[n - 1];
            }
        }
        const char* PutInNewPlace(std::string_view s);  // a long one, or one past the block's end
        static constexpr size_t kFirst = 256, kBlock = size_t(64) << 10;
        // blocks_[i] holds min(kFirst << i, kBlock) bytes or more: from
        // kWhole on, kBlock each; a large value's block is in large_
        static constexpr size_t kWhole = std::countr_zero(kBlock / kFirst);
        std::vector<std::unique_ptr<char[]>> blocks_, large_;
        char* at_ = nullptr;
        size_t left_ = 0, next_ = kFirst;
    };
    // A text's length: seven bits a byte, the high bit set on all but the last.
    static std::string_view TextAt(const char* p) {
        auto b = uint8_t(*p);
        if (b < 0x80) [[likely]]
            return {p + 1, b};
        return LongTextAt(p);
    }
    static std::string_view LongTextAt(const char* p);
    [[gnu::always_inline]] static Cell CellIn(const Column& c, size_t row) {
        uint8_t t = c.Fixed != kNone ? c.Fixed : c.TypeAt(row);
        return Cell{rtl::VarType(t), c.Pages[row >> kShift][row & (kPage - 1)]};
    }
    static void ReadOther(Cell c, rtl::Variant& out);
    void Grow();
    void GiveBack();  // the whole pages to the thread's spares
    template <class Raw>
    [[gnu::always_inline]] std::pair<rtl::VarType, uint64_t> RawTypeAndWord(const Raw& v) {
        const bool text = v.Type == rtl::VarType::String || v.Type == rtl::VarType::Bytes;
        return {v.Type, text ? uint64_t(reinterpret_cast<uintptr_t>(pool_.Put(v.Bytes))) : v.Word};
    }
    // Appends a row: typeAndWord(valueAt(c)) gives kept column c's type and word.
    template <class ValueAt, class TypeAndWord>
    [[gnu::always_inline]] void AddRow(ValueAt valueAt, TypeAndWord typeAndWord) {
        size_t r = rows_;
        if (r == room_) Grow();
        for (const Kept& k : kept_) {
            const auto [t, w] = typeAndWord(valueAt(k.At));
            k.Page[r & (kPage - 1)] = w;
            if (uint8_t(t) != k.Col->Kind) k.Col->Note(t, r);
        }
        ++rows_;
    }

    std::vector<Column> cols_;
    struct Kept {
        Column* Col;
        size_t At;  // its place in a row
        uint64_t* Page = nullptr;  // the column's last page, where rows are added
        uint8_t How = 0;           // AddCells' read of its values (0: the general one)
    };
    std::vector<Kept> kept_;
    std::vector<const Column*> slotCol_;
    mutable std::vector<rtl::Variant> out_;
    Pool pool_;
    size_t rows_ = 0, room_ = 0;
};

}  // namespace db
