#pragma once
// Delphi Variant: Null, Empty (unassigned), integer, double, boolean, string,
// date-time or bytes, with Delphi-like conversions.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "rtl/DateTime.h"

namespace rtl {

enum class VarType { Empty, Null, Integer, Double, Boolean, String, DateTime, Bytes };

using Bytes = std::vector<uint8_t>;

class Variant {
public:
    Variant() = default;  // Empty (Unassigned)
    Variant(int v) : type_(VarType::Integer), data_(int64_t(v)) {}
    Variant(long v) : type_(VarType::Integer), data_(int64_t(v)) {}
    Variant(long long v) : type_(VarType::Integer), data_(int64_t(v)) {}
    Variant(unsigned v) : type_(VarType::Integer), data_(int64_t(v)) {}
    Variant(unsigned long v) : type_(VarType::Integer), data_(int64_t(v)) {}
    Variant(unsigned long long v) : type_(VarType::Integer), data_(int64_t(v)) {}
    Variant(double v) : type_(VarType::Double), data_(v) {}
    Variant(bool v) : type_(VarType::Boolean), data_(v) {}
    Variant(const char* v) : type_(VarType::String), data_(std::string(v)) {}
    Variant(std::string v) : type_(VarType::String), data_(std::move(v)) {}
    Variant(std::string_view v) : type_(VarType::String), data_(std::in_place_type<std::string>, v) {}
    Variant(TDateTime v) : type_(VarType::DateTime), data_(v.Value) {}
    Variant(Bytes v) : type_(VarType::Bytes), data_(std::move(v)) {}

    static Variant Null();

    VarType Type() const { return type_; }
    bool IsNull() const { return type_ == VarType::Null; }
    bool IsEmpty() const { return type_ == VarType::Empty; }
    bool IsNullOrEmpty() const { return type_ == VarType::Null || type_ == VarType::Empty; }
    bool IsNumeric() const { return type_ == VarType::Integer || type_ == VarType::Double; }

    // Conversions as Delphi's: Null/Empty to string gives "" only through
    // VarToStr; these raise EVariantError for Null and EConvertError for
    // text that is not a number or date.
    // The value of the type itself is read in place; the others convert.
    std::string AsString() const {
        const std::string* s = std::get_if<std::string>(&data_);
        return s && type_ == VarType::String ? *s : StringOf();
    }
    int64_t AsInteger() const {  // doubles are rounded (ties to even)
        const int64_t* i = std::get_if<int64_t>(&data_);
        return i && type_ == VarType::Integer ? *i : IntegerOf();
    }
    double AsFloat() const {
        const double* d = std::get_if<double>(&data_);
        return d && (type_ == VarType::Double || type_ == VarType::DateTime) ? *d : FloatOf();
    }
    bool AsBoolean() const;
    TDateTime AsDateTime() const;
    Bytes AsBytes() const;

    // Delphi's variant comparison: Null equals only Null; numbers compare by
    // value across integer/double/date; strings case-sensitively.
    bool operator==(const Variant& o) const;
    bool operator!=(const Variant& o) const { return !(*this == o); }

    // Setting a value in place, for a buffer read again and again: a string
    // or bytes already held keep their storage.
    void SetEmpty() { type_ = VarType::Empty, data_.emplace<std::monostate>(); }
    void SetNull() { type_ = VarType::Null, data_.emplace<std::monostate>(); }
    void SetInteger(int64_t v) { type_ = VarType::Integer, data_ = v; }
    void SetFloat(double v) { type_ = VarType::Double, data_ = v; }
    void SetDateTime(double v) { type_ = VarType::DateTime, data_ = v; }
    void SetBoolean(bool v) { type_ = VarType::Boolean, data_ = v; }
    void SetString(std::string_view v) {
        if (auto* s = std::get_if<std::string>(&data_)) s->assign(v);
        else data_.emplace<std::string>(v);
        type_ = VarType::String;
    }
    void SetBytes(std::string_view v) {
        auto* p = reinterpret_cast<const uint8_t*>(v.data());
        if (auto* b = std::get_if<Bytes>(&data_)) b->assign(p, p + v.size());
        else data_.emplace<Bytes>(p, p + v.size());
        type_ = VarType::Bytes;
    }
    // The characters of a String or the octets of Bytes, in place ("" for
    // any other type); valid while the value is unchanged.
    std::string_view Payload() const {
        if (const auto* s = std::get_if<std::string>(&data_)) return *s;
        if (const auto* b = std::get_if<Bytes>(&data_))
            return {reinterpret_cast<const char*>(b->data()), b->size()};
        return {};
    }

private:
    std::string StringOf() const;
    int64_t IntegerOf() const;
    double FloatOf() const;
    VarType type_ = VarType::Empty;
    std::variant<std::monostate, int64_t, double, bool, std::string, Bytes> data_;
};

inline const Variant Null = Variant::Null();
inline const Variant Unassigned = Variant();

std::string VarToStr(const Variant& v);                    // "" for Null/Empty
std::string VarToStrDef(const Variant& v, std::string_view def);
bool VarIsNull(const Variant& v);   // Null only, as Delphi
bool VarIsEmpty(const Variant& v);  // Unassigned only
bool VarIsClear(const Variant& v);  // Null or Unassigned
Variant NullIf(const Variant& v);
const char* VarTypeName(VarType t);                        // "Null", "Integer", ...

}  // namespace rtl
