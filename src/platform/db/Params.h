#pragma once
// Named parameters of queries, stored procedures and update objects.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/Common.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace db {

class TParam {
public:
    TParam() = default;
    TParam(std::string name, TFieldType type = ftUnknown, TParamType paramType = ptInput)
        : Name(std::move(name)), DataType(type), ParamType(paramType) {}

    std::string Name;
    TFieldType DataType = ftUnknown;
    TParamType ParamType = ptInput;

    const rtl::Variant& Value() const { return value_; }
    void SetValue(const rtl::Variant& v);  // keeps DataType, or takes it from the value
    rtl::Variant AsVariant() const { return value_; }
    void SetAsVariant(const rtl::Variant& v) { SetValue(v); }

    // Getters as the VCL's: Null reads as "", 0, false.
    std::string AsString() const;
    int64_t AsInteger() const;
    double AsFloat() const;
    double AsCurrency() const { return AsFloat(); }
    bool AsBoolean() const;
    rtl::TDateTime AsDateTime() const;
    rtl::Bytes AsBlob() const;
    void SetAsString(std::string_view v);
    void SetAsInteger(int64_t v);
    void SetAsFloat(double v);
    void SetAsCurrency(double v);
    void SetAsBoolean(bool v);
    void SetAsDateTime(rtl::TDateTime v);
    void SetAsDate(rtl::TDateTime v);
    void SetAsBlob(rtl::Bytes v);
    void SetAsMemo(std::string_view v);

    bool IsNull() const { return value_.IsNullOrEmpty(); }
    bool Bound() const { return !value_.IsEmpty(); }
    void Clear() { value_ = rtl::Null; }  // a bound Null
    bool IsOutput() const { return ParamType == ptOutput || ParamType == ptInputOutput || ParamType == ptResult; }

private:
    rtl::Variant value_;
};

class TParams {
public:
    TParams() = default;
    TParams(const TParams& o) { Assign(o); }
    TParams& operator=(const TParams& o) {
        if (this != &o) Assign(o);
        return *this;
    }

    int Count() const { return int(items_.size()); }
    TParam& Items(int i);
    TParam& operator[](int i) { return Items(i); }
    const TParam& Items(int i) const;
    TParam* FindParam(std::string_view name);  // case-insensitive
    const TParam* FindParam(std::string_view name) const;
    // Raises "Parameter 'X' not found" (prefixed with the owner's name).
    TParam& ParamByName(std::string_view name);
    TParam& CreateParam(TFieldType type, std::string name, TParamType paramType = ptInput);
    void Clear() { items_.clear(); }
    void Assign(const TParams& o);
    // Copies the values of same-named parameters of `o`.
    void AssignValues(const TParams& o);

    std::string OwnerName;  // names the query in error messages

private:
    std::vector<std::unique_ptr<TParam>> items_;
};

// The parameters of an SQL text, in order of first appearance (one per
// distinct name, case-insensitively), and the text to send to the driver:
// "::" becomes a literal ':'; colons inside string literals, quoted names
// and comments are text; ":=" is PL/SQL assignment.
struct ParsedSQL {
    std::string Text;
    std::vector<std::string> Names;
};
ParsedSQL ParseSQL(std::string_view sql);

}  // namespace db
