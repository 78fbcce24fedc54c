#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>

#include "net/Remotable.h"

namespace net {

const std::string& EnumTypeInfo::NameOf(int value) const {
    if (value < 0 || static_cast<size_t>(value) >= values.size())
        throw ESOAPDomConvertError("Value " + std::to_string(value) + " is out of the range of " + name);
    return values[static_cast<size_t>(value)];
}

int EnumTypeInfo::ValueOf(std::string_view n) const {
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == n) return static_cast<int>(i);
    return -1;
}

const MemberInfo* ClassTypeInfo::FindMember(std::string_view n) const {
    for (const auto& m : members)
        if (m.name == n) return &m;
    return nullptr;
}

bool AlwaysSet(const TRemotable&) { return true; }

std::vector<MemberInfo> DescribeMembers(const MemberDecl* table) {
    std::vector<MemberInfo> members;
    for (const MemberDecl* d = table; d->name; ++d) {
        MemberInfo& m = members.emplace_back();
        m.name = d->name;
        m.type = &d->type();
        m.optional = d->optional;
        m.readsNil = d->readsNil;
        m.flags = d->flags;
        m.isSet = d->isSet;
        m.write = d->write;
        m.read = d->read;
    }
    return members;
}

std::vector<MemberInfo> DescribeMembers(const ClassTypeInfo* base, const MemberDecl* table,
                                        const ClassTypeInfo& owner) {
    std::vector<MemberInfo> members;
    if (base) members = base->members;
    for (MemberInfo& m : DescribeMembers(table)) {
        m.owner = &owner;
        members.push_back(std::move(m));
    }
    return members;
}

const ScalarTypeInfo& XSType(std::string_view xsdName) {
    static const std::map<std::string, ScalarTypeInfo, std::less<>> types = [] {
        std::map<std::string, ScalarTypeInfo, std::less<>> m;
        for (const char* n : {"string", "int", "long", "short", "unsignedByte", "boolean", "double", "decimal", "dateTime", "anyType"})
            m.emplace(std::piecewise_construct, std::forward_as_tuple(n), std::forward_as_tuple(n));
        return m;
    }();
    auto it = types.find(xsdName);
    if (it == types.end()) throw ESOAPDomConvertError("Unknown XML Schema type " + std::string(xsdName));
    return it->second;
}

namespace {

std::string_view Strip(std::string_view s) {
    // XML Schema collapses the white space around the lexical form.
    auto ws = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && ws(s.front())) s.remove_prefix(1);
    while (!s.empty() && ws(s.back())) s.remove_suffix(1);
    return s;
}

[[noreturn]] void Bad(std::string_view what, std::string_view s) {
    throw rtl::EConvertError("'" + std::string(s) + "' is not a valid " + std::string(what));
}

}  // namespace

std::string FormatXS(int64_t v) { return std::to_string(v); }
std::string FormatXS(bool v) { return v ? "true" : "false"; }

std::string FormatXS(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

int64_t ParseXSInteger(std::string_view s, int64_t lo, int64_t hi) {
    std::string_view t = Strip(s);
    std::string_view digits = t;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    int64_t v = 0;
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size() || v < lo || v > hi)
        Bad("integer", s);
    return v;
}

bool ParseXSBoolean(std::string_view s) {
    std::string_view t = Strip(s);
    if (t == "true" || t == "1") return true;
    if (t == "false" || t == "0") return false;
    Bad("boolean", s);
}

double ParseXSDouble(std::string_view s) {
    std::string_view t = Strip(s);
    if (t == "INF") return HUGE_VAL;
    if (t == "-INF") return -HUGE_VAL;
    if (t == "NaN") return std::nan("");
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    double v = 0;
    auto r = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || r.ec != std::errc() || r.ptr != t.data() + t.size()) Bad("double", s);
    return v;
}

// ---- TXSDecimal -------------------------------------------------------------
void TXSDecimal::SetAsBcd(std::string_view decimal) {
    std::string_view t = Strip(decimal);
    std::string out;
    size_t i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) {
        if (t[i] == '-') out += '-';
        ++i;
    }
    bool digits = false, point = false;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (c >= '0' && c <= '9') {
            out += c;
            digits = true;
        } else if ((c == '.' || c == ',') && !point) {
            out += '.';
            point = true;
        } else {
            Bad("decimal", decimal);
        }
    }
    if (!digits) Bad("decimal", decimal);
    if (out.front() == '.' || (out.size() > 1 && out[0] == '-' && out[1] == '.')) out.insert(out.find('.'), "0");
    if (out.back() == '.') out.pop_back();
    text_ = std::move(out);
}

void TXSDecimal::SetAsBcd(double value) {
    if (!std::isfinite(value)) Bad("decimal", FormatXS(value));
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
    text_.assign(buf, r.ptr);
}

double TXSDecimal::AsDouble() const { return ParseXSDouble(text_); }

// ---- TXSDateTime ------------------------------------------------------------
std::string TXSDateTime::NativeToXS() const {
    int y, mo, d, h, mi, s, ms;
    rtl::DecodeDateTime(value_, y, mo, d, h, mi, s, ms);
    char buf[48];
    if (ms)
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
    else
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf + zone_;
}

void TXSDateTime::XSToNative(std::string_view text) {
    std::string_view t = Strip(text);
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
    auto num = [&](size_t pos, size_t len, int& out) {
        if (pos + len > t.size()) Bad("dateTime", text);
        auto r = std::from_chars(t.data() + pos, t.data() + pos + len, out);
        if (r.ec != std::errc() || r.ptr != t.data() + pos + len) Bad("dateTime", text);
    };
    // yyyy-mm-ddThh:nn:ss[.fff...][Z|(+|-)hh:mm]
    if (t.size() < 19 || t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':' || t[16] != ':')
        Bad("dateTime", text);
    num(0, 4, y);
    num(5, 2, mo);
    num(8, 2, d);
    num(11, 2, h);
    num(14, 2, mi);
    num(17, 2, s);
    size_t p = 19;
    if (p < t.size() && t[p] == '.') {
        size_t b = ++p;
        while (p < t.size() && t[p] >= '0' && t[p] <= '9') ++p;
        if (p == b) Bad("dateTime", text);
        std::string frac(t.substr(b, p - b));
        frac.resize(3, '0');
        ms = std::stoi(frac);
    }
    std::string zone(t.substr(p));
    if (!zone.empty() && zone != "Z" &&
        !(zone.size() == 6 && (zone[0] == '+' || zone[0] == '-') && zone[3] == ':'))
        Bad("dateTime", text);
    rtl::TDateTime dt;
    rtl::TDateTime tm;
    if (!rtl::TryEncodeDate(y, mo, d, dt) || !rtl::TryEncodeTime(h == 24 ? 0 : h, mi, s, ms, tm)) Bad("dateTime", text);
    value_ = dt.Value + (h == 24 ? 1.0 : tm.Value);
    zone_ = std::move(zone);
}

}  // namespace net
