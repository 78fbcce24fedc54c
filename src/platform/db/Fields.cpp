/*
 * Reads, converts and formats the values of dataset fields. The values stay in the dataset:
 * general reads go through Raw to its variant, while StringOf, IntegerOf and FloatOf first try the
 * stored cell of a browsed row and fall back to the general read. The setters, from typed values
 * or text, meet in SetValue, which hands the value to the dataset. The Convert overrides produce
 * the form a field type stores, and the GetText overrides produce its text for display or for
 * editing. CreateField maps a field type to its class.
 */
#include "db/Fields.h"
#include "rtl/Messages.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "db/DataSet.h"
#include "db/MaskUtils.h"
#include "rtl/Strings.h"

namespace db {

TField::TField(TFieldType type, int size) : dataType_(type), size_(size) {}

TFieldEditMask& TFieldEditMask::operator=(std::string mask) {
    if (mask == mask_) return *this;
    mask_ = std::move(mask);
    TDataSet* ds = field_.DataSet();
    // A new mask changes the shown text but not the value, so an active dataset announces a field
    // change to make the controls read the text again.
    if (ds && ds->Active()) ds->DataEvent(deFieldChange, &field_);
    return *this;
}
TField::~TField() = default;

// Finds the field by address in the dataset's current order, so the result follows a reordering;
// it is -1 for a field without a dataset.
int TField::Index() const {
    if (!dataSet_) return -1;
    for (int i = 0; i < dataSet_->FieldCount(); ++i)
        if (&dataSet_->Fields(i) == this) return i;
    return -1;
}

namespace {
// Kept out of line and marked cold so that Raw, which is inlined into the reads, carries just a
// test and a call on its failing path.
[[noreturn, gnu::noinline, gnu::cold]] void NoDataSet(const std::string& fieldName) {
    DatabaseError(rtl::msg::FieldWithoutDataSet(fieldName));
}
}  // namespace

// Every typed read goes through here: kept in line, without a call of its own.
inline const rtl::Variant& TField::Raw() const {
    if (!dataSet_) [[unlikely]]
        NoDataSet(fieldName_);
    return dataSet_->FieldRaw(*this);
}

// Consistency check on the cached shortcuts: it works out the browsed row and the plain-read
// limits again from the dataset and the column, and aborts the process with a message on stderr
// when a cached value differs.
void TField::CheckBrowsedRow() const {
    // A field without a dataset or a store column has no browsed row, which kNoRow stands for.
    const size_t plain = dataSet_ && storeCol_ ? dataSet_->PlainRow() : kNoRow;
    if (*browsed_ != plain) {
        std::fprintf(stderr, "field '%s': browsed row %zu where the dataset's state gives %zu\n", fieldName_.c_str(),
                     *browsed_, plain);
        std::abort();
    }
    // the plain reads as the column's plan and the store's rows give them
    const size_t rows = storeCol_ && dataSet_ ? dataSet_->StoredRows() : 0;
    RowStore::Pages pages = nullptr;
    size_t text = 0, integer = 0, floating = 0;
    PlainReadsOf(storeCol_, rows, pages, text, integer, floating);
    if (pages == pages_ && text == textRows_ && integer == integerRows_ && floating == floatRows_) return;
    std::fprintf(stderr, "field '%s': plain reads of %zu/%zu/%zu rows where the column's plan gives %zu/%zu/%zu\n",
                 fieldName_.c_str(), textRows_, integerRows_, floatRows_, text, integer, floating);
    std::abort();
}

// Gives the number of rows that may be read directly as text, integer or floating point. At most
// one count is non-zero: an Integer column of 500 rows gives 0/500/0. Without a column the pages
// are null and the counts are 0, which leaves the general reads.
void TField::PlainReadsOf(RowStore::ColumnRef column, size_t rows, RowStore::Pages& pages, size_t& text,
                          size_t& integer, size_t& floating) {
    const rtl::VarType t = column ? RowStore::PlainType(column) : rtl::VarType::Null;
    pages = column ? RowStore::PagesOf(column) : nullptr;
    text = t == rtl::VarType::String ? rows : 0;
    integer = t == rtl::VarType::Integer ? rows : 0;
    // Double and DateTime share a count because the cells of both hold the bits of a double, as
    // FloatOf reads them.
    floating = t == rtl::VarType::Double || t == rtl::VarType::DateTime ? rows : 0;
}

void TField::BindPlainReads(size_t rows) {
    // The limits are a snapshot for `rows` rows. They have to be bound again when the row count or
    // the column changes, or CheckBrowsedRow finds them out of step.
    PlainReadsOf(storeCol_, rows, pages_, textRows_, integerRows_, floatRows_);
}

// A browsed row's cell of a column with Nulls or of mixed types, or of
// another type than the read's; the value's general read otherwise.
[[gnu::noinline]] std::string TField::StringOf(size_t row) const {
    if (row != kNoRow)
        if (const RowStore::Cell c = RowStore::At(storeCol_, row); c.Type == rtl::VarType::String)
            return std::string(c.Text());
    return StringOfValue();
}

[[gnu::noinline]] int64_t TField::IntegerOf(size_t row) const {
    if (row != kNoRow)
        if (const RowStore::Cell c = RowStore::At(storeCol_, row); c.Type == rtl::VarType::Integer)
            return int64_t(c.Word);
    return IntegerOfValue();
}

[[gnu::noinline]] double TField::FloatOf(size_t row) const {
    if (row != kNoRow) {
        const RowStore::Cell c = RowStore::At(storeCol_, row);
        // Here the word is the bit pattern of a double, so it is reinterpreted and not converted.
        if (c.Type == rtl::VarType::Double || c.Type == rtl::VarType::DateTime) return std::bit_cast<double>(c.Word);
        // An integer cell is converted by value: a stored 7 reads as 7.0.
        if (c.Type == rtl::VarType::Integer) return double(int64_t(c.Word));
    }
    return FloatOfValue();
}

rtl::Variant TField::Value() const {
    const rtl::Variant& v = Raw();
    // An unassigned variant is reported as Null, so callers have one blank value to test for.
    return v.IsEmpty() ? rtl::Null : v;
}

void TField::SetValue(const rtl::Variant& v) {
    if (!dataSet_) DatabaseError(rtl::msg::FieldWithoutDataSet(fieldName_));
    dataSet_->SetFieldValue(*this, v);
}

bool TField::IsNull() const { return Raw().IsNullOrEmpty(); }

rtl::Variant TField::OldValue() const {
    // Without a dataset the old value is simply Null, whereas SetValue raises an error.
    if (!dataSet_) return rtl::Null;
    return dataSet_->FieldOldValue(*this);
}

void TField::ConvertError(const rtl::Variant& v, std::string_view why) const {
    // The message names the field by its display label and carries the reason of the failed
    // conversion; the value itself is not put into it.
    DatabaseError(rtl::msg::InvalidFieldValue(DisplayLabel(), why));
}

rtl::Variant TField::Convert(const rtl::Variant& v) const {
    return v.IsEmpty() ? rtl::Null : v;
}

[[gnu::noinline]] std::string TField::StringOfValue() const {
    const rtl::Variant& v = Raw();
    // Null reads as empty text. Dates, floats and Booleans are formatted here explicitly;
    // TStringField::Convert uses the same forms when it stores such values.
    if (v.IsNullOrEmpty()) return {};
    if (v.Type() == rtl::VarType::DateTime) return rtl::DateTimeToStr(v.AsDateTime());
    if (v.Type() == rtl::VarType::Double) return rtl::FloatToStr(v.AsFloat());
    if (v.Type() == rtl::VarType::Boolean) return v.AsBoolean() ? "True" : "False";
    return v.AsString();
}

void TField::SetAsString(std::string_view v) { SetValue(rtl::Variant(v)); }

[[gnu::noinline]] int64_t TField::IntegerOfValue() const {
    const rtl::Variant& v = Raw();
    // Null reads as 0, so a caller that must tell the two apart has to ask IsNull first. The
    // float, Boolean and date reads treat Null likewise, with 0.0, false and date zero.
    if (v.IsNullOrEmpty()) return 0;
    try {
        return v.AsInteger();
    } catch (const rtl::Exception& e) {
        // The plain conversion error does not know the field, so it is raised again as a database
        // error that does.
        ConvertError(v, e.Message());
    }
}

void TField::SetAsInteger(int64_t v) { SetValue(rtl::Variant(static_cast<long long>(v))); }

[[gnu::noinline]] double TField::FloatOfValue() const {
    const rtl::Variant& v = Raw();
    if (v.IsNullOrEmpty()) return 0.0;
    try {
        // Text is trimmed before parsing, so a stored " 2 " still reads as 2.
        if (v.Type() == rtl::VarType::String) return rtl::StrToFloat(rtl::Trim(v.AsString()));
        return v.AsFloat();
    } catch (const rtl::Exception& e) {
        ConvertError(v, e.Message());
    }
}

void TField::SetAsFloat(double v) { SetValue(rtl::Variant(v)); }

bool TField::AsBoolean() const {
    const rtl::Variant& v = Raw();
    if (v.IsNullOrEmpty()) return false;
    try {
        return v.AsBoolean();
    } catch (const rtl::Exception& e) {
        ConvertError(v, e.Message());
    }
}

void TField::SetAsBoolean(bool v) { SetValue(rtl::Variant(v)); }

rtl::TDateTime TField::AsDateTime() const {
    const rtl::Variant& v = Raw();
    if (v.IsNullOrEmpty()) return rtl::TDateTime(0);
    try {
        return v.AsDateTime();
    } catch (const rtl::Exception& e) {
        ConvertError(v, e.Message());
    }
}

void TField::SetAsDateTime(rtl::TDateTime v) { SetValue(rtl::Variant(v)); }

rtl::Bytes TField::AsBytes() const {
    const rtl::Variant& v = Raw();
    if (v.IsNullOrEmpty()) return {};
    return v.AsBytes();
}

std::string TField::GetText(bool) const { return AsString(); }

std::string TField::DisplayText() const {
    // A handler replaces GetText entirely: if it leaves the string alone, the display text is
    // empty. The last argument tells it whether the text is for display (true) or for editing
    // (false, from Text).
    if (OnGetText) {
        std::string t;
        OnGetText(const_cast<TField&>(*this), t, true);
        return t;
    }
    return GetText(true);
}

std::string TField::Text() const {
    if (OnGetText) {
        std::string t;
        OnGetText(const_cast<TField&>(*this), t, false);
        return t;
    }
    return GetText(false);
}

void TField::SetText(const std::string& text) {
    // The handler takes over the whole assignment, including empty text; nothing is stored unless
    // it does so itself.
    if (OnSetText) {
        OnSetText(*this, text);
        return;
    }
    if (text.empty())
        Clear();
    else
        SetAsString(text);
}

// ---- typed fields -------------------------------------------------------

// Converts a value for storage: text (trimmed; blank is Null) through
// `fromText`, anything else through `fromValue`; failures name the field.
template <class FromText, class FromValue>
rtl::Variant ConvertValue(const TField& f, const rtl::Variant& v, FromText fromText, FromValue fromValue,
                          void (TField::*fail)(const rtl::Variant&, std::string_view) const) {
    if (v.IsNullOrEmpty()) return rtl::Null;
    try {
        if (v.Type() == rtl::VarType::String) {
            std::string t = rtl::Trim(v.AsString());
            // Trimming comes before the blank test, so a text of nothing but spaces becomes Null
            // and does not reach the parser.
            if (t.empty()) return rtl::Null;
            return fromText(t);
        }
        return fromValue(v);
    } catch (const EDatabaseError&) {
        // Passed on unchanged, ahead of the general handler, so that a database error is not
        // wrapped in a second message.
        throw;
    } catch (const rtl::Exception& e) {
        (f.*fail)(v, e.Message());
    }
    return rtl::Null;
}

// An empty text is a blank field, as the database keeps '' (null), not a
// value beside it: the screens' "is not null" checks, the filter and the
// generated inserts take it as the null it is stored as.
rtl::Variant TStringField::Convert(const rtl::Variant& v) const {
    if (v.IsNullOrEmpty()) return rtl::Null;
    std::string s;
    switch (v.Type()) {
        case rtl::VarType::DateTime: s = rtl::DateTimeToStr(v.AsDateTime()); break;
        case rtl::VarType::Double: s = rtl::FloatToStr(v.AsFloat()); break;
        case rtl::VarType::Boolean: s = v.AsBoolean() ? "True" : "False"; break;
        default: s = v.AsString();
    }
    // The text is tested untrimmed: a string of spaces is kept as a value here, unlike in the
    // numeric and date fields.
    if (s.empty()) return rtl::Null;
    return rtl::Variant(std::move(s));
}

std::string TStringField::GetText(bool displayText) const {
    // The mask shapes the displayed text only; for editing the caller gets the stored text.
    if (displayText && !EditMask.empty()) return FormatMaskText(EditMask, AsString());
    return AsString();
}

rtl::Variant TIntegerField::Convert(const rtl::Variant& v) const {
    return ConvertValue(
        *this, v, [](const std::string& t) { return rtl::Variant(static_cast<long long>(rtl::StrToInt64(t))); },
        [](const rtl::Variant& x) { return rtl::Variant(static_cast<long long>(x.AsInteger())); }, &TIntegerField::ConvertError);
}

std::string TIntegerField::GetText(bool displayText) const {
    const rtl::Variant& v = Raw();
    if (v.IsNullOrEmpty()) return {};
    const std::string& fmt = displayText ? DisplayFormat : EditFormat;
    // An integer field can meet a Double in its raw value. One with a fraction, such as 2.5, is
    // shown with it instead of going through AsInteger; 3.0 takes the integer path below.
    if (v.Type() == rtl::VarType::Double && std::floor(v.AsFloat()) != v.AsFloat())
        return fmt.empty() ? rtl::FloatToStr(v.AsFloat()) : rtl::FormatFloat(fmt, v.AsFloat());
    if (!fmt.empty()) return rtl::FormatFloat(fmt, double(AsInteger()));
    return rtl::IntToStr(AsInteger());
}

rtl::Variant TFloatField::Convert(const rtl::Variant& v) const {
    return ConvertValue(
        *this, v, [](const std::string& t) { return rtl::Variant(rtl::StrToFloatGrouped(t)); },
        [](const rtl::Variant& x) { return rtl::Variant(x.AsFloat()); }, &TFloatField::ConvertError);
}

std::string TFloatField::GetText(bool displayText) const {
    const rtl::Variant& v = Raw();
    if (v.IsNullOrEmpty()) return {};
    double d = AsFloat();
    // Without an EditFormat the DisplayFormat serves for editing too, whereas TIntegerField then
    // edits plain digits.
    const std::string& fmt = displayText || EditFormat.empty() ? DisplayFormat : EditFormat;
    if (!fmt.empty()) return rtl::FormatFloat(fmt, d);
    // The Currency form applies to display alone and only when no format is set, so editing starts
    // from a plain number.
    if (displayText && Currency) return rtl::FloatToStrF(d, rtl::TFloatFormat::ffCurrency, Precision, rtl::FormatSettings.CurrencyDecimals);
    return rtl::FloatToStr(d);
}

rtl::Variant TBooleanField::Convert(const rtl::Variant& v) const {
    if (v.IsNullOrEmpty()) return rtl::Null;
    if (v.Type() == rtl::VarType::String) {
        std::string s = rtl::Trim(v.AsString());
        if (s.empty()) return rtl::Null;
        // With "Yes;No" the true text is "Yes" and the false text "No". Without a semicolon the
        // whole string is the true text and the false text is empty.
        auto semi = DisplayValues.find(';');
        std::string t = DisplayValues.substr(0, semi);
        std::string f = semi == std::string::npos ? std::string() : DisplayValues.substr(semi + 1);
        // A leading part is enough, in either case: for "Yes;No", "y" gives true and "n" false.
        // The true text is tried first, so an input that begins both texts means true.
        if (rtl::SameText(s, t) || (!s.empty() && !t.empty() && rtl::SameText(s, t.substr(0, s.size()))))
            return rtl::Variant(true);
        if (rtl::SameText(s, f) || (!s.empty() && !f.empty() && rtl::SameText(s, f.substr(0, s.size()))))
            return rtl::Variant(false);
        bool b;
        // Input that matches neither display text may still be a Boolean word that StrToBool
        // knows.
        try {
            b = rtl::StrToBool(s);
        } catch (const rtl::Exception& e) {
            ConvertError(v, e.Message());
        }
        return rtl::Variant(b);
    }
    try {
        return rtl::Variant(v.AsBoolean());
    } catch (const rtl::Exception& e) {
        ConvertError(v, e.Message());
    }
}

std::string TBooleanField::GetText(bool) const {
    const rtl::Variant& v = Raw();
    if (v.IsNullOrEmpty()) return {};
    auto semi = DisplayValues.find(';');
    if (AsBoolean()) return DisplayValues.substr(0, semi);
    // When DisplayValues has no false text, false is shown as empty text, the same as Null.
    return semi == std::string::npos ? std::string() : DisplayValues.substr(semi + 1);
}

rtl::Variant TDateTimeField::Convert(const rtl::Variant& v) const {
    return ConvertValue(
        *this, v, [](const std::string& t) { return rtl::Variant(rtl::StrToDateTime(t)); },
        [](const rtl::Variant& x) { return rtl::Variant(x.AsDateTime()); }, &TDateTimeField::ConvertError);
}

std::string TDateTimeField::GetText(bool displayText) const {
    const rtl::Variant& v = Raw();
    if (v.IsNullOrEmpty()) return {};
    rtl::TDateTime d = AsDateTime();
    // DisplayFormat is left out of the editing text, which uses the default of the field's type;
    // the same default serves display when no format is set.
    std::string fmt = displayText ? DisplayFormat : std::string();
    if (fmt.empty()) {
        switch (DataType()) {
            case ftDate: fmt = "ddddd"; break;
            case ftTime: fmt = "tt"; break;
            default: fmt = "c";
        }
    }
    return rtl::FormatDateTime(fmt, d);
}

rtl::Variant TBlobField::Convert(const rtl::Variant& v) const {
    if (v.IsNullOrEmpty()) return rtl::Null;
    if (v.Type() == rtl::VarType::Bytes) return v;
    std::string s = v.AsString();
    // Other values are stored as the bytes of their text. An empty text becomes a zero-length
    // value here, where a memo field turns it into Null.
    return rtl::Variant(rtl::Bytes(s.begin(), s.end()));
}

std::string TBlobField::GetText(bool displayText) const {
    if (!displayText) return AsString();
    bool empty = IsNull();
    // Grids and labels get a marker instead of the content; lower case means the field is Null,
    // upper case that it holds a value.
    return DataType() == ftMemo ? (empty ? "(memo)" : "(MEMO)") : (empty ? "(blob)" : "(BLOB)");
}

// Blank as a string field's.
rtl::Variant TMemoField::Convert(const rtl::Variant& v) const {
    if (v.IsNullOrEmpty()) return rtl::Null;
    std::string s;
    if (v.Type() == rtl::VarType::Bytes) {
        rtl::Bytes b = v.AsBytes();
        // Bytes are taken over one for one as characters, with no change of encoding.
        s.assign(b.begin(), b.end());
    } else {
        s = v.AsString();
    }
    if (s.empty()) return rtl::Null;
    return rtl::Variant(std::move(s));
}

std::unique_ptr<TField> CreateField(TFieldType type, int size) {
    std::unique_ptr<TField> f;
    switch (type) {
        case ftSmallint: f = std::make_unique<TSmallintField>(); break;
        case ftInteger: f = std::make_unique<TIntegerField>(); break;
        case ftLargeint: f = std::make_unique<TLargeintField>(); break;
        case ftBoolean: f = std::make_unique<TBooleanField>(); break;
        case ftFloat: f = std::make_unique<TFloatField>(); break;
        case ftCurrency: f = std::make_unique<TCurrencyField>(); break;
        case ftDate: f = std::make_unique<TDateField>(); break;
        case ftTime: f = std::make_unique<TTimeField>(); break;
        case ftDateTime: f = std::make_unique<TDateTimeField>(); break;
        case ftMemo: f = std::make_unique<TMemoField>(); break;
        case ftBlob: f = std::make_unique<TBlobField>(); break;
        case ftVariant: f = std::make_unique<TField>(ftVariant); break;
        // Types without a case of their own become string fields, 20 long when no size is given:
        // size 0 gives 20, size 50 gives 50.
        default: f = std::make_unique<TStringField>(size > 0 ? size : 20);
    }
    // A positive size is set whatever the class; zero or less leaves the size the constructor
    // chose.
    if (size > 0) f->SetSize(size);
    return f;
}

TFieldDef& TFieldDefs::Add(std::string name, TFieldType type, int size, bool required) {
    // Names are not checked for duplicates; IndexOf returns the first match.
    items_.push_back(TFieldDef{std::move(name), type, size, required});
    return items_.back();
}

int TFieldDefs::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (rtl::SameText(items_[i].Name, name)) return int(i);
    return -1;
}

}  // namespace db
