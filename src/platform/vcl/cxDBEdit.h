#pragma once
// DevExpress data-aware editors: the editors of cxControls bound through a
// DataBinding to one field. The value follows the field; typing puts the
// dataset into edit (or is refused when the field cannot be written) and
// the value is written into the field when the editor is left or the
// dataset posts. Check boxes and lookup combo boxes write at once.
#include <string>
#include <vector>

#include "vcl/DBCtrls.h"
#include "vcl/cxControls.h"

namespace vcl {

using TcxDBEditDataBinding = TFieldBinding;

template <class Base>
class TcxDBEditOf : public Base {
public:
    explicit TcxDBEditOf(TComponent* AOwner);
    TcxDBEditDataBinding DataBinding;
    void DefaultKeyPress(char32_t key) override;
    bool BeginNativeTyping(char32_t key) override;
    void UpdateRecord() override;

protected:
    void EditValueChanged() override;
    // Whether a key may change the text (see TDBTextControl::MayType).
    bool MayType(char32_t key);
    // The value read from the field and the write of the value into it.
    virtual rtl::Variant FieldValue(const db::TField& f) const { return f.Value(); }
    virtual void WriteField(db::TField& f) { f.SetValue(this->value_); }
    // Whether a change of value is written into the field at once.
    virtual bool ImmediatePost() const { return false; }
    bool CanEdit() { return !this->ReadOnly() && DataBinding.DataLink().Edit(); }
    void LoadFromField();
    bool loading_ = false;
};

class TcxDBTextEdit : public TcxDBEditOf<TcxCustomTextEdit> {
    VCL_CLASS(TcxDBTextEdit, TcxCustomTextEdit)
public:
    using TcxDBEditOf::TcxDBEditOf;
};

class TcxDBMaskEdit : public TcxDBEditOf<TcxCustomTextEdit> {
    VCL_CLASS(TcxDBMaskEdit, TcxCustomTextEdit)
public:
    using TcxDBEditOf::TcxDBEditOf;
    std::string EditMask;
};

class TcxDBButtonEdit : public TcxDBEditOf<TcxCustomButtonEdit> {
    VCL_CLASS(TcxDBButtonEdit, TcxCustomButtonEdit)
public:
    using TcxDBEditOf::TcxDBEditOf;
};

class TcxDBCurrencyEdit : public TcxDBEditOf<TcxCustomCurrencyEdit> {
    VCL_CLASS(TcxDBCurrencyEdit, TcxCustomCurrencyEdit)
public:
    using TcxDBEditOf::TcxDBEditOf;
};

class TcxDBSpinEdit : public TcxDBEditOf<TcxCustomSpinEdit> {
    VCL_CLASS(TcxDBSpinEdit, TcxCustomSpinEdit)
public:
    using TcxDBEditOf::TcxDBEditOf;
};

struct TcxCalcEditProperties : TcxCustomEditProperties {
    std::string DisplayFormat;  // empty: the number as FloatToStr gives it
    int Precision = 15;
};

// A number editor with a calculator drop-down.
class TcxCustomCalcEdit : public TcxEditWith<TcxCalcEditProperties> {
    VCL_CLASS(TcxCustomCalcEdit, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
    double Value() const { return this->value_.IsNullOrEmpty() ? 0.0 : this->value_.AsFloat(); }
    void SetValue(double v) { SetEditValue(v); }

protected:
    std::string ValueToText(const rtl::Variant& v) const override;
    rtl::Variant TextToValue(const std::string& s) const override { return cxTextToNumber(s); }
};

class TcxCalcEdit : public TcxCustomCalcEdit {
    VCL_CLASS(TcxCalcEdit, TcxCustomCalcEdit)
public:
    using TcxCustomCalcEdit::TcxCustomCalcEdit;
};

class TcxDBCalcEdit : public TcxDBEditOf<TcxCustomCalcEdit> {
    VCL_CLASS(TcxDBCalcEdit, TcxCustomCalcEdit)
public:
    using TcxDBEditOf::TcxDBEditOf;

protected:
    // Without a display format of its own the editor shows the value in
    // the bound field's, as its neighbouring data edits do.
    std::string ValueToText(const rtl::Variant& v) const override;
};

class TcxDBDateEdit : public TcxDBEditOf<TcxCustomDateEdit> {
    VCL_CLASS(TcxDBDateEdit, TcxCustomDateEdit)
public:
    using TcxDBEditOf::TcxDBEditOf;

protected:
    void WriteField(db::TField& f) override;
};

class TcxDBMemo : public TcxDBEditOf<TcxCustomMemo> {
    VCL_CLASS(TcxDBMemo, TcxCustomMemo)
public:
    using TcxDBEditOf::TcxDBEditOf;

protected:
    rtl::Variant FieldValue(const db::TField& f) const override;
};

// Checked when the field holds Properties.ValueChecked.
class TcxDBCheckBox : public TcxDBEditOf<TcxCustomCheckBox> {
    VCL_CLASS(TcxDBCheckBox, TcxCustomCheckBox)
public:
    using TcxDBEditOf::TcxDBEditOf;
    void Click() override;

protected:
    bool ImmediatePost() const override { return true; }
};

// A column of a lookup combo's drop-down: the list field it shows and the
// caption of its header.
struct TcxLookupComboBoxColumn {
    std::string FieldName;
    std::string Caption;
};

struct TcxLookupComboBoxProperties : TcxCustomEditProperties {
    db::TDataSource* ListSource = nullptr;
    std::string KeyFieldNames;
    std::string ListFieldNames;  // ';'-separated; ListFieldIndex names the text
    // The drop-down's columns; when given they, not ListFieldNames, name the
    // list fields.
    std::vector<TcxLookupComboBoxColumn> ListColumns;
    int ListFieldIndex = 0;
    // The list fields, ';'-separated.
    std::string ListFields() const;
    // The captions of the drop-down's header, one a column; empty (the list
    // shows no header) when no column has a caption.
    std::vector<std::string> ListHeader() const;
    TcxEditDropDownListStyle DropDownListStyle = lsFixedList;
    int DropDownRows = 8;
    // The drop-down's width in pixels; 0 keeps the box's own. A sizeable
    // drop-down can be widened by the user with its grip.
    int DropDownWidth = 0;
    bool DropDownSizeable = false;
    TNotifyEvent OnCloseUp;
};

// The value is the key of a row of Properties.ListSource; the text is that
// row's list field. Typing searches the list.
class TcxCustomLookupComboBox : public TcxEditWith<TcxLookupComboBoxProperties>, public IUserItems {
    VCL_CLASS(TcxCustomLookupComboBox, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
    std::vector<TLookupRow> ListRows() const;
    int UserItemCount() const override { return int(ListRows().size()); }
    std::string UserItemText(int index) const override;
    void UserSelect(int index) override;
    void DefaultKeyPress(char32_t key) override;
    void DoExit() override;
    // Set to open the list; the headless controls only keep the flag.
    bool DroppedDown = false;

protected:
    std::string ValueToText(const rtl::Variant& v) const override;
    rtl::Variant TextToValue(const std::string& s) const override;
    db::TDataSet* ListDataSet() const {
        return Properties.ListSource ? Properties.ListSource->DataSet() : nullptr;
    }

private:
    std::string search_;
};

class TcxLookupComboBox : public TcxCustomLookupComboBox {
    VCL_CLASS(TcxLookupComboBox, TcxCustomLookupComboBox)
public:
    using TcxCustomLookupComboBox::TcxCustomLookupComboBox;
};

class TcxDBLookupComboBox : public TcxDBEditOf<TcxCustomLookupComboBox> {
    VCL_CLASS(TcxDBLookupComboBox, TcxCustomLookupComboBox)
public:
    using TcxDBEditOf::TcxDBEditOf;
    void UserSelect(int index) override;

protected:
    bool ImmediatePost() const override { return true; }
};

// A picture shown from a blob field (the credit-analysis services' logos):
// Properties.GraphicClassName names the picture kind the field holds
// ("TJPEGImage"). The picture follows the field; a null field shows
// nothing, and bytes that are not of that kind raise EInvalidGraphic when
// the record is shown.
struct TcxImageProperties {
    std::string GraphicClassName = "TJPEGImage";
    bool Stretch = false;
    bool ReadOnly = true;
};

class TcxDBImage : public TGraphicControl {
    VCL_CLASS(TcxDBImage, TGraphicControl)
public:
    explicit TcxDBImage(TComponent* AOwner);
    TcxDBEditDataBinding DataBinding;
    TcxImageProperties Properties;
    const TPicture& Picture() const { return picture_; }

private:
    void LoadFromField();
    TPicture picture_;
};

}  // namespace vcl
