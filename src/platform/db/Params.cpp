/*
 * Keeps named parameters with their values and finds the parameter markers in an SQL text.
 * ParseSQL makes one pass that copies the text and collects names, while TParams holds the
 * parameters and looks them up without regard to case. AssignValues joins the two: it carries
 * earlier values into a list built from newly parsed names.
 */
#include "db/Params.h"
#include "rtl/Messages.h"

#include <cctype>

#include "rtl/Strings.h"

namespace db {

namespace {

bool IsNameChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up count as name characters, so an accented letter in UTF-8 does not cut a
    // name short.
    return std::isalnum(u) || c == '_' || c == '$' || c == '#' || u >= 0x80;
}

}  // namespace

void TParam::SetValue(const rtl::Variant& v) {
    value_ = v;
    // A type that was declared survives a value of another type; only an unknown one is filled in.
    if (DataType == ftUnknown) DataType = FieldTypeOf(v.Type());
}

std::string TParam::AsString() const { return rtl::VarToStr(value_); }
// IsNull covers both a Null and a value never set, so these getters return their zero value in
// either case.
int64_t TParam::AsInteger() const { return IsNull() ? 0 : value_.AsInteger(); }
double TParam::AsFloat() const { return IsNull() ? 0.0 : value_.AsFloat(); }
bool TParam::AsBoolean() const { return IsNull() ? false : value_.AsBoolean(); }
rtl::TDateTime TParam::AsDateTime() const { return IsNull() ? rtl::TDateTime(0) : value_.AsDateTime(); }
rtl::Bytes TParam::AsBlob() const { return IsNull() ? rtl::Bytes{} : value_.AsBytes(); }

// Unlike SetValue, the typed setters replace DataType whatever it was before.
void TParam::SetAsString(std::string_view v) {
    DataType = ftString;
    value_ = rtl::Variant(v);
}
void TParam::SetAsInteger(int64_t v) {
    DataType = ftInteger;
    value_ = rtl::Variant(static_cast<long long>(v));
}
void TParam::SetAsFloat(double v) {
    DataType = ftFloat;
    value_ = rtl::Variant(v);
}
void TParam::SetAsCurrency(double v) {
    DataType = ftCurrency;
    value_ = rtl::Variant(v);
}
void TParam::SetAsBoolean(bool v) {
    DataType = ftBoolean;
    value_ = rtl::Variant(v);
}
void TParam::SetAsDateTime(rtl::TDateTime v) {
    DataType = ftDateTime;
    value_ = rtl::Variant(v);
}
void TParam::SetAsDate(rtl::TDateTime v) {
    // The value is held just as SetAsDateTime holds it; only DataType tells a date from a date and
    // time.
    DataType = ftDate;
    value_ = rtl::Variant(v);
}
void TParam::SetAsBlob(rtl::Bytes v) {
    DataType = ftBlob;
    value_ = rtl::Variant(std::move(v));
}
void TParam::SetAsMemo(std::string_view v) {
    DataType = ftMemo;
    value_ = rtl::Variant(v);
}

TParam& TParams::Items(int i) {
    if (i < 0 || i >= Count()) DatabaseError(rtl::msg::ListIndex(i), OwnerName);
    return *items_[size_t(i)];
}

const TParam& TParams::Items(int i) const { return const_cast<TParams*>(this)->Items(i); }

TParam* TParams::FindParam(std::string_view name) {
    // If two parameters share a name, the first one is found; CreateParam does not test for
    // duplicates.
    for (auto& p : items_)
        if (rtl::SameText(p->Name, name)) return p.get();
    return nullptr;
}

const TParam* TParams::FindParam(std::string_view name) const {
    return const_cast<TParams*>(this)->FindParam(name);
}

TParam& TParams::ParamByName(std::string_view name) {
    if (auto* p = FindParam(name)) return *p;
    // DatabaseError raises and does not come back, so no return is needed after it.
    DatabaseError(rtl::msg::ParamNotFound(name), OwnerName);
}

TParam& TParams::CreateParam(TFieldType type, std::string name, TParamType paramType) {
    // Each parameter has its own allocation, so a reference handed out stays valid while the list
    // grows.
    items_.push_back(std::make_unique<TParam>(std::move(name), type, paramType));
    return *items_.back();
}

void TParams::Assign(const TParams& o) {
    // The list is emptied before `o` is read, so `o` must be another object; operator= tests for
    // that. The parameters are copied, not shared.
    items_.clear();
    for (const auto& p : o.items_) items_.push_back(std::make_unique<TParam>(*p));
    OwnerName = o.OwnerName;
}

void TParams::AssignValues(const TParams& o) {
    for (auto& p : items_)
        if (const TParam* src = o.FindParam(p->Name)) {
            // The copy brings type and direction along with the value, so this list's own spelling
            // of the name is put back afterwards.
            std::string keep = p->Name;
            *p = *src;
            p->Name = std::move(keep);
        }
}

// "select :A, ':x', :a" gives the single name A: the quoted marker is text and the second one
// differs only in case. Markers stay in the text, since statements are bound by name.
ParsedSQL ParseSQL(std::string_view sql) {
    ParsedSQL out;
    out.Text.reserve(sql.size());
    auto addName = [&](std::string name) {
        for (const auto& n : out.Names)
            if (rtl::SameText(n, name)) return;
        out.Names.push_back(std::move(name));
    };
    size_t i = 0, n = sql.size();
    while (i < n) {
        char c = sql[i];
        if (c == '\'' || c == '"') {  // literal or quoted name, doubled quote escapes
            size_t j = i + 1;
            while (j < n) {
                if (sql[j] == c) {
                    // A doubled quote does not end the literal, so in 'it''s :x' the colon is
                    // still inside it.
                    if (j + 1 < n && sql[j + 1] == c) {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // A literal that is never closed runs to the end of the text.
            j = j < n ? j + 1 : n;
            out.Text.append(sql.substr(i, j - i));
            i = j;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            // The line break is not part of the comment's copy; the next turn of the loop takes
            // it.
            size_t j = sql.find('\n', i);
            j = j == std::string_view::npos ? n : j;
            out.Text.append(sql.substr(i, j - i));
            i = j;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            size_t j = sql.find("*/", i + 2);
            j = j == std::string_view::npos ? n : j + 2;
            out.Text.append(sql.substr(i, j - i));
            i = j;
        } else if (c == ':') {
            if (i + 1 < n && sql[i + 1] == ':') {
                out.Text.push_back(':');
                i += 2;
            } else if (i + 1 < n && sql[i + 1] == '"') {
                // In :"name" the quotes only delimit: the name is collected without them and the
                // text keeps them. With no closing quote the rest is copied as it is and the scan
                // ends.
                size_t j = sql.find('"', i + 2);
                if (j == std::string_view::npos) {
                    out.Text.append(sql.substr(i));
                    break;
                }
                addName(std::string(sql.substr(i + 2, j - i - 2)));
                out.Text.append(sql.substr(i, j + 1 - i));
                i = j + 1;
            } else {
                size_t j = i + 1;
                while (j < n && IsNameChar(sql[j])) ++j;
                // In ":=" no name character follows, so just the colon is copied and no parameter
                // is made.
                if (j > i + 1) addName(std::string(sql.substr(i + 1, j - i - 1)));
                out.Text.append(sql.substr(i, j - i));
                i = j;
            }
        } else {
            out.Text.push_back(c);
            ++i;
        }
    }
    return out;
}

}  // namespace db
