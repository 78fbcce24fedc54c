#include "rtl/Variant.h"
#include "rtl/Messages.h"

#include <cmath>

#include "rtl/Exception.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

namespace rtl {

namespace {

[[noreturn]] void CannotConvert(VarType from, const char* to) {
    throw EVariantError(std::string("Could not convert variant of type (") + VarTypeName(from) + ") into type (" +
                        to + ")");
}

double NumberOf(const Variant& v, bool& ok) {
    ok = true;
    switch (v.Type()) {
        case VarType::Empty: return 0;
        case VarType::Integer: return double(v.AsInteger());
        case VarType::Double:
        case VarType::DateTime: return v.AsFloat();
        case VarType::Boolean: return v.AsBoolean() ? -1 : 0;
        case VarType::String: {
            double d;
            ok = TryStrToFloat(v.AsString(), d);
            return ok ? d : 0;
        }
        default: ok = false; return 0;
    }
}

}  // namespace

Variant Variant::Null() {
    Variant v;
    v.type_ = VarType::Null;
    return v;
}

std::string Variant::StringOf() const {
    switch (type_) {
        case VarType::Empty: return {};
        case VarType::Null: CannotConvert(type_, "String");
        case VarType::Integer: return IntToStr(std::get<int64_t>(data_));
        case VarType::Double: return FloatToStr(std::get<double>(data_));
        case VarType::Boolean: return std::get<bool>(data_) ? "True" : "False";
        case VarType::String: return std::get<std::string>(data_);
        case VarType::DateTime: return DateTimeToStr(std::get<double>(data_));
        case VarType::Bytes: {
            const Bytes& b = std::get<Bytes>(data_);
            return std::string(b.begin(), b.end());
        }
    }
    return {};
}

int64_t Variant::IntegerOf() const {
    switch (type_) {
        case VarType::Empty: return 0;
        case VarType::Integer: return std::get<int64_t>(data_);
        case VarType::Double:
        case VarType::DateTime: return Round(std::get<double>(data_));
        case VarType::Boolean: return std::get<bool>(data_) ? -1 : 0;
        case VarType::String: {
            const std::string& s = std::get<std::string>(data_);
            int64_t i;
            if (TryStrToInt64(s, i)) return i;
            double d;
            if (TryStrToFloat(s, d)) return Round(d);
            throw EConvertError(msg::InvalidInteger(s));
        }
        default: CannotConvert(type_, "Integer");
    }
}

double Variant::FloatOf() const {
    switch (type_) {
        case VarType::Empty: return 0;
        case VarType::Integer: return double(std::get<int64_t>(data_));
        case VarType::Double:
        case VarType::DateTime: return std::get<double>(data_);
        case VarType::Boolean: return std::get<bool>(data_) ? -1 : 0;
        case VarType::String: return StrToFloat(std::get<std::string>(data_));
        default: CannotConvert(type_, "Double");
    }
}

bool Variant::AsBoolean() const {
    switch (type_) {
        case VarType::Empty: return false;
        case VarType::Integer: return std::get<int64_t>(data_) != 0;
        case VarType::Double:
        case VarType::DateTime: return std::get<double>(data_) != 0;
        case VarType::Boolean: return std::get<bool>(data_);
        case VarType::String: return StrToBool(std::get<std::string>(data_));
        default: CannotConvert(type_, "Boolean");
    }
}

TDateTime Variant::AsDateTime() const {
    switch (type_) {
        case VarType::Empty: return 0.0;
        case VarType::Integer: return double(std::get<int64_t>(data_));
        case VarType::Double:
        case VarType::DateTime: return std::get<double>(data_);
        case VarType::String: return StrToDateTime(std::get<std::string>(data_));
        default: CannotConvert(type_, "Date");
    }
}

Bytes Variant::AsBytes() const {
    switch (type_) {
        case VarType::Empty: return {};
        case VarType::Bytes: return std::get<Bytes>(data_);
        case VarType::String: {
            const std::string& s = std::get<std::string>(data_);
            return Bytes(s.begin(), s.end());
        }
        default: CannotConvert(type_, "Bytes");
    }
}

bool Variant::operator==(const Variant& o) const {
    if (type_ == VarType::Null || o.type_ == VarType::Null) return type_ == o.type_;
    if (type_ == VarType::Empty && o.type_ == VarType::Empty) return true;
    const bool textA = type_ == VarType::String || type_ == VarType::Bytes;
    const bool textB = o.type_ == VarType::String || o.type_ == VarType::Bytes;
    if (textA && textB) return AsString() == o.AsString();
    if ((textA && o.type_ == VarType::Empty) || (textB && type_ == VarType::Empty))
        return AsString() == o.AsString();
    if (type_ == VarType::Integer && o.type_ == VarType::Integer)
        return std::get<int64_t>(data_) == std::get<int64_t>(o.data_);
    bool okA, okB;
    const double a = NumberOf(*this, okA), b = NumberOf(o, okB);
    if (okA && okB) return a == b;
    // A text that is not a number against a number: compare as text.
    return VarToStr(*this) == VarToStr(o);
}

std::string VarToStr(const Variant& v) { return v.IsNullOrEmpty() ? std::string() : v.AsString(); }

std::string VarToStrDef(const Variant& v, std::string_view def) {
    return v.IsNullOrEmpty() ? std::string(def) : v.AsString();
}

bool VarIsNull(const Variant& v) { return v.IsNull(); }
bool VarIsEmpty(const Variant& v) { return v.IsEmpty(); }
bool VarIsClear(const Variant& v) { return v.IsNullOrEmpty(); }

Variant NullIf(const Variant& v) {
    if (v.IsNullOrEmpty()) return Variant::Null();
    if (v.Type() == VarType::String && v.AsString().empty()) return Variant::Null();
    return v;
}

const char* VarTypeName(VarType t) {
    switch (t) {
        case VarType::Empty: return "Empty";
        case VarType::Null: return "Null";
        case VarType::Integer: return "Integer";
        case VarType::Double: return "Double";
        case VarType::Boolean: return "Boolean";
        case VarType::String: return "String";
        case VarType::DateTime: return "Date";
        case VarType::Bytes: return "Bytes";
    }
    return "Unknown";
}

}  // namespace rtl
