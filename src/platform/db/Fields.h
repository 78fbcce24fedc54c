#pragma once
// Fields of a dataset: typed access to the current record's values.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/Common.h"
#include "db/RowStore.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

namespace db {

class TDataSet;
class TField;

using TFieldNotifyEvent = std::function<void(TField&)>;
// text is filled in by the handler; displayText tells DisplayText from Text.
using TFieldGetTextEvent = std::function<void(TField&, std::string& text, bool displayText)>;
using TFieldSetTextEvent = std::function<void(TField&, const std::string& text)>;

// A field's edit mask (vcl edit-mask syntax): the one a grid's in-place
// editor and a bound edit show and type through; the field keeps what the
// mask stores. Set on an open dataset, it reaches the controls bound to the
// field as a change of the field does, so an edit bound before the mask
// was set shows and types through the new one.
class TFieldEditMask {
public:
    explicit TFieldEditMask(TField& field) : field_(field) {}
    TFieldEditMask(const TFieldEditMask&) = delete;
    TFieldEditMask& operator=(const TFieldEditMask& other) { return *this = other.mask_; }
    TFieldEditMask& operator=(std::string mask);
    operator const std::string&() const { return mask_; }
    const std::string& Value() const { return mask_; }
    bool empty() const { return mask_.empty(); }
    void clear() { *this = std::string(); }
    friend bool operator==(const TFieldEditMask& a, std::string_view b) { return a.mask_ == b; }

private:
    TField& field_;
    std::string mask_;
};

class TField {
public:
    explicit TField(TFieldType type, int size = 0);
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name) { fieldName_ = std::move(name); }
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    TFieldType DataType() const { return dataType_; }
    TFieldKind FieldKind = fkData;
    int Size() const { return size_; }
    void SetSize(int s) { size_ = s; }
    std::string DisplayLabel() const { return displayLabel_.empty() ? fieldName_ : displayLabel_; }
    void SetDisplayLabel(std::string s) { displayLabel_ = std::move(s); }
    TDataSet* DataSet() const { return dataSet_; }
    int Index() const;      // position in the dataset's Fields
    int FieldNo() const { return slot_ + 1; }
    bool Calculated() const { return FieldKind == fkCalculated || FieldKind == fkInternalCalc; }
    bool Lookup() const { return FieldKind == fkLookup; }
    bool IsBlob() const { return dataType_ == ftMemo || dataType_ == ftBlob; }

    // Options.
    bool Required = false;
    bool ReadOnly = false;
    bool Visible = true;
    int DisplayWidth = 0;
    bool InKey = false;  // part of the key of generated update SQL
    TFieldEditMask EditMask{*this};
    // Lookup fields: KeyFields of this dataset match LookupKeyFields of
    // LookupDataSet; the value is LookupResultField there.
    TDataSet* LookupDataSet = nullptr;
    std::string KeyFields;
    std::string LookupKeyFields;
    std::string LookupResultField;

    TFieldNotifyEvent OnChange;
    TFieldNotifyEvent OnValidate;
    TFieldGetTextEvent OnGetText;
    TFieldSetTextEvent OnSetText;

    // Values. Reading a Null gives "", 0, false or 0 as in the VCL; writing
    // needs the dataset in edit or insert state (or a calculated field
    // during OnCalcFields).
    rtl::Variant Value() const;
    void SetValue(const rtl::Variant& v);
    rtl::Variant AsVariant() const { return Value(); }
    void SetAsVariant(const rtl::Variant& v) { SetValue(v); }
    // The typed reads of a browsed row of a column whose every row holds
    // the read's type take its word in line, with one compare for the row
    // and the type; every other case goes to the reads apart.
    std::string AsString() const {
        const size_t row = BrowsedRow();
        if (row < textRows_) [[likely]]
            return std::string(RowStore::TextOf(RowStore::WordIn(pages_, row)));
        return StringOf(row);
    }
    virtual void SetAsString(std::string_view v);
    int64_t AsInteger() const {
        const size_t row = BrowsedRow();
        if (row < integerRows_) [[likely]]
            return int64_t(RowStore::WordIn(pages_, row));
        return IntegerOf(row);
    }
    virtual void SetAsInteger(int64_t v);
    double AsFloat() const {
        const size_t row = BrowsedRow();
        if (row < floatRows_) [[likely]]
            return std::bit_cast<double>(RowStore::WordIn(pages_, row));
        if (row < integerRows_) return double(int64_t(RowStore::WordIn(pages_, row)));
        return FloatOf(row);
    }
    virtual void SetAsFloat(double v);
    double AsCurrency() const { return AsFloat(); }
    void SetAsCurrency(double v) { SetAsFloat(v); }
    bool AsBoolean() const;
    virtual void SetAsBoolean(bool v);
    rtl::TDateTime AsDateTime() const;
    virtual void SetAsDateTime(rtl::TDateTime v);
    rtl::Bytes AsBytes() const;
    bool IsNull() const;
    void Clear() { SetValue(rtl::Null); }
    rtl::Variant OldValue() const;  // value before the pending change
    rtl::Variant NewValue() const { return Value(); }

    // Text shown by controls (OnGetText, else the formatted value) and the
    // text an editor edits; SetText runs OnSetText, else clears the field for
    // an empty text or assigns AsString.
    std::string DisplayText() const;
    std::string Text() const;
    void SetText(const std::string& text);

    void FocusControl() {}

    // The value converted to this field's storage type; EDatabaseError
    // naming the field when it cannot be.
    virtual rtl::Variant Convert(const rtl::Variant& v) const;

protected:
    virtual std::string GetText(bool displayText) const;
    [[noreturn]] void ConvertError(const rtl::Variant& v, std::string_view why) const;
    inline const rtl::Variant& Raw() const;  // read where the hot accessors are

private:
    // The typed reads of a value that is not a word of a column all of the
    // read's type: the browsed row's cell (kNoRow: none), else the value;
    // apart, so that the common read saves no registers.
    std::string StringOf(size_t row) const;
    int64_t IntegerOf(size_t row) const;
    double FloatOf(size_t row) const;
    std::string StringOfValue() const;
    int64_t IntegerOfValue() const;
    double FloatOfValue() const;

    // The store's row the dataset browses, read by the field bound to a
    // column of the store (kNoRow in every other case: see
    // TDataSet::PlainRow); debug builds check it against the dataset's state.
    static constexpr size_t kNoRow = SIZE_MAX;
    [[gnu::always_inline]] size_t BrowsedRow() const {
#ifndef NDEBUG
        CheckBrowsedRow();
#endif
        return *browsed_;
    }
    void CheckBrowsedRow() const;

private:
    friend class TDataSet;
    inline static const size_t kUnbound = kNoRow;
    TFieldType dataType_;
    int size_;
    std::string fieldName_, name_, displayLabel_;
    TDataSet* dataSet_ = nullptr;
    int slot_ = -1;  // index in the record buffer
    // the row store's column of the slot while the dataset is open on one
    // (nullptr: none), for the typed reads of its rows
    RowStore::ColumnRef storeCol_ = nullptr;
    // the dataset's browsed row while storeCol_ is set, else kUnbound
    const size_t* browsed_ = &kUnbound;
    // The rows a typed read takes straight from the column's pages: all of
    // the store's when every row of the column holds the read's type (no
    // Null), none otherwise; set with storeCol_, from the store as loaded
    // (it does not change until the next load, which drops the binding).
    RowStore::Pages pages_ = nullptr;
    size_t textRows_ = 0, integerRows_ = 0, floatRows_ = 0;
    void BindPlainReads(size_t rows);
    // what a column's plan and the store's rows give them (nothing for no column)
    static void PlainReadsOf(RowStore::ColumnRef column, size_t rows, RowStore::Pages& pages, size_t& text,
                             size_t& integer, size_t& floating);
};

class TStringField : public TField {
public:
    explicit TStringField(int size = 20) : TField(ftString, size) {}
    rtl::Variant Convert(const rtl::Variant& v) const override;

protected:
    // The display text goes through the edit mask, as grids show it; the
    // edit text and AsString stay the stored value.
    std::string GetText(bool displayText) const override;
};

class TNumericField : public TField {
public:
    using TField::TField;
    std::string DisplayFormat;  // FormatFloat mask
    std::string EditFormat;
};

class TIntegerField : public TNumericField {
public:
    TIntegerField() : TNumericField(ftInteger) {}
    rtl::Variant Convert(const rtl::Variant& v) const override;

protected:
    explicit TIntegerField(TFieldType t) : TNumericField(t) {}
    std::string GetText(bool displayText) const override;
};

class TSmallintField : public TIntegerField {
public:
    TSmallintField() : TIntegerField(ftSmallint) {}
};

class TLargeintField : public TIntegerField {
public:
    TLargeintField() : TIntegerField(ftLargeint) {}
};

class TFloatField : public TNumericField {
public:
    TFloatField() : TNumericField(ftFloat) {}
    bool Currency = false;
    int Precision = 15;
    rtl::Variant Convert(const rtl::Variant& v) const override;

protected:
    explicit TFloatField(TFieldType t) : TNumericField(t) {}
    std::string GetText(bool displayText) const override;
};

class TCurrencyField : public TFloatField {
public:
    TCurrencyField() : TFloatField(ftCurrency) { Currency = true; }
};

class TBooleanField : public TField {
public:
    TBooleanField() : TField(ftBoolean) {}
    std::string DisplayValues = "True;False";
    rtl::Variant Convert(const rtl::Variant& v) const override;

protected:
    std::string GetText(bool displayText) const override;
};

class TDateTimeField : public TField {
public:
    TDateTimeField() : TField(ftDateTime) {}
    std::string DisplayFormat;  // FormatDateTime mask; "" gives date and time ("c")
    rtl::Variant Convert(const rtl::Variant& v) const override;

protected:
    explicit TDateTimeField(TFieldType t) : TField(t) {}
    std::string GetText(bool displayText) const override;
};

class TDateField : public TDateTimeField {
public:
    TDateField() : TDateTimeField(ftDate) {}
};

class TTimeField : public TDateTimeField {
public:
    TTimeField() : TDateTimeField(ftTime) {}
};

class TBlobField : public TField {
public:
    TBlobField() : TField(ftBlob) {}
    rtl::Variant Convert(const rtl::Variant& v) const override;

protected:
    explicit TBlobField(TFieldType t) : TField(t) {}
    std::string GetText(bool displayText) const override;
};

class TMemoField : public TBlobField {
public:
    TMemoField() : TBlobField(ftMemo) {}
    rtl::Variant Convert(const rtl::Variant& v) const override;
};

// A field of the class the VCL makes for `type`.
std::unique_ptr<TField> CreateField(TFieldType type, int size = 0);

// Field definitions of a memory dataset (and the column list of a query).
struct TFieldDef {
    std::string Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    bool Required = false;
};

class TFieldDefs {
public:
    int Count() const { return int(items_.size()); }
    const TFieldDef& Items(int i) const { return items_.at(size_t(i)); }
    TFieldDef& Add(std::string name, TFieldType type, int size = 0, bool required = false);
    int IndexOf(std::string_view name) const;  // case-insensitive, -1 when absent
    void Clear() { items_.clear(); }

private:
    std::vector<TFieldDef> items_;
};

}  // namespace db
