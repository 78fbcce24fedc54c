#pragma once
// How the engine reads a result's values: the column plans and the one
// reading of a cell that every form of a row shares, in line here for a
// reader that copies the values at once (a dataset's store).
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "oraemu/Engine.h"
#include "oraemu/Formats.h"

namespace oraemu {

// How the values of a result column are read: its Oracle description and
// the kind of number it holds.
enum class NumKind { None, Date, Int, Float, Auto };
struct ColPlan {
    ColumnInfo Info;
    NumKind Kind = NumKind::None;
    bool Decided = false;  // type fixed by a declaration
};

// Whether a number SQLite holds as a fraction comes back whole (as Oracle's
// whole numbers do).
[[gnu::always_inline]] inline bool ReadsWhole(double v) { return v == std::floor(v) && std::fabs(v) < 9.0e15; }

// The connection is opened without SQLite's per-call locking (one thread at a
// time), so the column's value is read through one call for the column and
// plain reads of the value, not a locked call per question.
// A cell's value (`type` its SQLite type) typed as Oracle's would be (dates
// as DateTime, whole numbers whole), unmade and written into `r` in place
// (the field its type does not use keeps what it held): the one reading
// every form of a row shares.
[[gnu::always_inline]] inline void ReadCellTo(sqlite3_value* cell, int type, NumKind kind, RawValue& r) {
    auto number = [&](double v, rtl::VarType t) {
        r.Type = t;
        r.Word = std::bit_cast<uint64_t>(v);
    };
    switch (type) {
        case SQLITE_NULL:
            r.Type = rtl::VarType::Null, r.Word = 0;
            break;
        case SQLITE_INTEGER: {
            int64_t v = sqlite3_value_int64(cell);
            if (kind == NumKind::Date) number(CheckedDate(double(v)), rtl::VarType::DateTime);
            else if (kind == NumKind::Float) number(double(v), rtl::VarType::Double);
            else r.Type = rtl::VarType::Integer, r.Word = uint64_t(v);
            break;
        }
        case SQLITE_FLOAT: {
            double v = sqlite3_value_double(cell);
            if (kind == NumKind::Date) number(CheckedDate(v), rtl::VarType::DateTime);
            // Oracle numbers that are whole come back whole
            else if (kind != NumKind::Float && ReadsWhole(v))
                r.Type = rtl::VarType::Integer, r.Word = uint64_t(static_cast<int64_t>(v));
            else number(v, rtl::VarType::Double);
            break;
        }
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_value_blob(cell));
            r.Type = rtl::VarType::Bytes;
            r.Bytes = std::string_view(p, size_t(sqlite3_value_bytes(cell)));
            break;
        }
        default: {
            // the text first, then its length (the order SQLite documents)
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(cell));
            r.Type = rtl::VarType::String;
            r.Bytes = std::string_view(p, size_t(sqlite3_value_bytes(cell)));
        }
    }
}

[[gnu::always_inline]] inline void ReadRawTo(sqlite3_stmt* s, int i, NumKind kind, RawValue& r) {
    sqlite3_value* cell = sqlite3_column_value(s, i);
    ReadCellTo(cell, sqlite3_value_type(cell), kind, r);
}

[[gnu::always_inline]] inline RawValue RowReader::Raw(int c) const {
    RawValue v;
    const ColPlan& p = plans_[c];
    ReadRawTo(st_, c, p.Kind, v);
    if (!p.Decided) [[unlikely]]
        Note(c, v.Type);
    return v;
}

inline bool RowReader::Typed(int c) const { return plans_[c].Decided; }

inline bool RowReader::Next() const {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) [[likely]]
        return true;
    if (rc != SQLITE_DONE) Fail(rc);
    return false;
}

// The cursor's cells as a store that copies them at once reads them: each
// column by a read chosen for the type its values have had so far (the
// store's), which is then one compare of the cell's SQLite type and its
// getter; a value of any other type takes the general read (Read), after
// which the store chooses again.
class Cells {
public:
    explicit Cells(const RowReader& r) : r_(r) {}
    struct Cell {
        sqlite3_value* V;
        int Type;
    };
    // How column c's values of type `type` are read straight (0: none).
    using How = uint8_t;
    How HowFor(int c, rtl::VarType type) const {
        NumKind k = r_.plans_[c].Kind;
        switch (type) {
            case rtl::VarType::Integer: return k == NumKind::Date || k == NumKind::Float ? 0 : kInt;
            case rtl::VarType::Double: return k == NumKind::Float ? kFloat : k == NumKind::Date ? 0 : kFraction;
            case rtl::VarType::DateTime: return k == NumKind::Date ? kDate : 0;
            case rtl::VarType::String: return kText;
            case rtl::VarType::Bytes: return kBlob;
            default: return 0;
        }
    }
    bool Next() const { return r_.Next(); }
    [[gnu::always_inline]] Cell At(int c) const {
        sqlite3_value* v = sqlite3_column_value(r_.st_, c);
        return {v, sqlite3_value_type(v)};
    }
    // The word of `cell` read as `how` reads it (a text's or blob's bytes
    // put by `put`, which gives where they lie); false when its type needs
    // the general read.
    template <class Put>
    [[gnu::always_inline]] static bool Word(How how, Cell cell, uint64_t& w, Put put) {
        // no lambdas capturing by reference here: GCC then builds their
        // closures on the stack for every value
        // the usual reads first, in compares rather than a jump table
        if (how == kInt) [[likely]] {
            if (cell.Type == SQLITE_INTEGER) [[likely]] {
                w = uint64_t(sqlite3_value_int64(cell.V));
                return true;
            }
            if (cell.Type != SQLITE_FLOAT) return false;
            double v = sqlite3_value_double(cell.V);
            if (!ReadsWhole(v)) return false;
            w = uint64_t(static_cast<int64_t>(v));
            return true;
        }
        if (how == kText) [[likely]] {
            if (cell.Type != SQLITE_TEXT) return false;
            w = Bytes(cell, sqlite3_value_text(cell.V), put);
            return true;
        }
        if (how == kFloat) [[likely]] {
            if (cell.Type == SQLITE_FLOAT) [[likely]]
                w = std::bit_cast<uint64_t>(sqlite3_value_double(cell.V));
            else if (cell.Type == SQLITE_INTEGER) w = std::bit_cast<uint64_t>(double(sqlite3_value_int64(cell.V)));
            else return false;
            return true;
        }
        switch (how) {
            case kFraction: {
                if (cell.Type != SQLITE_FLOAT) return false;
                double v = sqlite3_value_double(cell.V);
                if (ReadsWhole(v)) return false;
                w = std::bit_cast<uint64_t>(v);
                return true;
            }
            case kDate:
                if (cell.Type == SQLITE_FLOAT) w = std::bit_cast<uint64_t>(CheckedDate(sqlite3_value_double(cell.V)));
                else if (cell.Type == SQLITE_INTEGER)
                    w = std::bit_cast<uint64_t>(CheckedDate(double(sqlite3_value_int64(cell.V))));
                else return false;
                return true;
            case kBlob:
                if (cell.Type != SQLITE_BLOB) return false;
                w = Bytes(cell, sqlite3_value_blob(cell.V), put);
                return true;
            default: return false;
        }
    }
    // `cell` of column c read as RowReader::Raw reads it.
    RawValue Read(int c, Cell cell) const {
        RawValue v;
        const ColPlan& p = r_.plans_[c];
        ReadCellTo(cell.V, cell.Type, p.Kind, v);
        if (!p.Decided) r_.Note(c, v.Type);
        return v;
    }

private:
    // a text's or blob's bytes (at p) put by `put`, as the word of where they lie
    template <class Put>
    [[gnu::always_inline]] static uint64_t Bytes(Cell cell, const void* p, Put& put) {
        return uint64_t(reinterpret_cast<uintptr_t>(
            put(std::string_view(static_cast<const char*>(p), size_t(sqlite3_value_bytes(cell.V))))));
    }
    static constexpr How kInt = 1, kFloat = 2, kFraction = 3, kDate = 4, kText = 5, kBlob = 6;
    const RowReader& r_;
};

}  // namespace oraemu
