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

// The connection is opened without SQLite's per-call locking (one thread at a
// time), so the column's value is read through one call for the column and
// plain reads of the value, not a locked call per question.
// A cell's value typed as Oracle's would be (dates as DateTime, whole
// numbers whole), unmade and written into `r` in place (the field its type
// does not use keeps what it held): the one reading both forms share.
[[gnu::always_inline]] inline void ReadRawTo(sqlite3_stmt* s, int i, NumKind kind, RawValue& r) {
    sqlite3_value* cell = sqlite3_column_value(s, i);
    auto number = [&](double v, rtl::VarType t) {
        r.Type = t;
        r.Word = std::bit_cast<uint64_t>(v);
    };
    switch (sqlite3_value_type(cell)) {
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
            else if (kind != NumKind::Float && v == std::floor(v) && std::fabs(v) < 9.0e15)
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

}  // namespace oraemu
