#pragma once
// Data-aware standard controls: the field data link and the edits, memos,
// texts, check boxes, combo boxes, radio groups, date edits and lookup combo
// boxes that show and edit one field of a data source's dataset.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "db/DataSource.h"
#include "vcl/ComCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

namespace vcl {

// Binds a control to one field of a data source's dataset. The control hears
// of it through the callbacks: OnDataChange reloads the control from the
// field (scrolling, a change of the field, Cancel), OnUpdateData writes the
// control's pending edit into the field.
class TFieldDataLink : public db::TDataLink {
public:
    TFieldDataLink() = default;
    const std::string& FieldName() const { return fieldName_; }
    void SetFieldName(std::string name);
    // The bound field while the link is active (nullptr when none or absent).
    db::TField* Field() const { return field_; }

    // The field can be written: the link active, the control, the link, the
    // field and the dataset not read-only, a data field.
    bool CanModify() const;
    // Puts the dataset into edit when the field can be written and the data
    // source allows it (AutoEdit); true when it is in edit or insert after.
    bool Edit();
    bool Modified() const { return modified_; }
    void MarkModified() { modified_ = true; }
    // Drops the pending edit and reloads the control from the field.
    void Reset();
    // Writes the pending edit into the field now (nothing when none).
    void PostEdit();

    std::function<void()> OnDataChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;
    std::function<bool()> ControlReadOnly;

protected:
    void ActiveChanged() override;
    void DataSetChanged() override;
    void LayoutChanged() override;
    void RecordChanged(db::TField* field) override;
    void UpdateData() override;

private:
    void BindField();
    std::string fieldName_;
    db::TField* field_ = nullptr;
    bool modified_ = false;
};

// The DataSource and DataField of a data-aware control (the DataBinding of
// the DevExpress editors).
class TFieldBinding {
public:
    db::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(db::TDataSource* ds) { link_.SetDataSource(ds); }
    const std::string& DataField() const { return link_.FieldName(); }
    void SetDataField(std::string name) { link_.SetFieldName(std::move(name)); }
    db::TField* Field() const { return link_.Field(); }
    TFieldDataLink& DataLink() { return link_; }

protected:
    TFieldDataLink link_;
};

// Edits and memos over a field: focused they edit the field's Text, else
// they show its DisplayText; typing puts the dataset into edit (or is refused
// when the field cannot be written); leaving, or the dataset's Post, writes
// the edited text into the field. Escape drops the edit.
template <class Base>
class TDBTextControl : public Base, public TFieldBinding {
public:
    explicit TDBTextControl(TComponent* AOwner);

    void DefaultKeyPress(char32_t key) override;
    bool BeginNativeTyping(char32_t key) override;
    void UpdateRecord() override;
    void DoEnter() override;
    void DoExit() override;

protected:
    void TextChanged() override;
    // Whether a key may change the text: false for a key that edits while
    // the field cannot be written (the dataset goes into edit otherwise).
    bool MayType(char32_t key);
    // The text shown for the field, and the write of an edited text.
    virtual std::string FieldText(const db::TField& f, bool focused) const;
    virtual void WriteField(db::TField& f, const std::string& text);
    // The characters a text field takes: its size.
    virtual int FieldMaxLength(const db::TField& f) const { return f.Size(); }
    void LoadFromField();
    bool loading_ = false;
    bool focused_ = false;
    int fieldMaxLength_ = 0;  // the MaxLength the field gave; 0 before
};

extern template class TDBTextControl<TCustomEdit>;
extern template class TDBTextControl<TCustomMemo>;

class TDBEdit : public TDBTextControl<TCustomEdit> {
    VCL_CLASS(TDBEdit, TCustomEdit)
public:
    using TDBTextControl::TDBTextControl;
    // With a mask the field shows through it and keeps what the mask stores
    // of the typed text (without its literals when they are not saved). A
    // field with an EditMask of its own imposes it instead.
    std::string EditMask;
    // After OnKeyPress, a typed character the field cannot hold is dropped:
    // a numeric field takes digits and a sign, a decimal one its decimal
    // separator too. Pasted text still meets the field's own conversion.
    void KeyPress(char32_t& key) override;

protected:
    std::string FieldText(const db::TField& f, bool focused) const override;
    void WriteField(db::TField& f, const std::string& text) override;
    // Through a mask, the mask's positions: a key shown with its
    // separators is longer than the digits the field keeps.
    int FieldMaxLength(const db::TField& f) const override;

private:
    const std::string& MaskFor(const db::TField& f) const;
};

class TDBMemo : public TDBTextControl<TCustomMemo> {
    VCL_CLASS(TDBMemo, TCustomMemo)
public:
    using TDBTextControl::TDBTextControl;

protected:
    std::string FieldText(const db::TField& f, bool focused) const override;
};

// The log memo of the point-of-sale screens; its lines keep the colour and
// style they were added in.
class TRxDBRichEdit : public TDBTextControl<TCustomMemo>, public TLineAttributes {
    VCL_CLASS(TRxDBRichEdit, TCustomMemo)
public:
    using TDBTextControl::TDBTextControl;
    void AppendLine(std::string text) { Append(Lines, std::move(text)); }
    TTextAttributes LineAttributes(int i) const { return At(Lines, i); }

protected:
    std::string FieldText(const db::TField& f, bool focused) const override;
};

// A date typed in the short date format, or as its digits alone as the
// date mask takes them; shown in DisplayFormat when set; blank is Null.
class TDBDateEdit : public TDBTextControl<TCustomEdit> {
    VCL_CLASS(TDBDateEdit, TCustomEdit)
public:
    using TDBTextControl::TDBTextControl;
    std::string DisplayFormat;
    // NullDate-free: 0 when blank.
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime d);

protected:
    std::string FieldText(const db::TField& f, bool focused) const override;
    void WriteField(db::TField& f, const std::string& text) override;
};

class TDBText : public TGraphicControl, public TFieldBinding {
    VCL_CLASS(TDBText, TGraphicControl)
public:
    explicit TDBText(TComponent* AOwner) : TGraphicControl(AOwner) {}
    bool AutoSize = false;
    bool WordWrap = false;
    bool Transparent = false;
    TAlignment Alignment = taLeftJustify;

protected:
    std::string GetText() const override;  // the field's DisplayText
};

// Checked when the field holds one of the ';'-separated ValueChecked texts
// (true for a Boolean field), unchecked for ValueUnchecked, grayed for Null
// or any other value. A user's toggle writes the field at once.
class TDBCheckBox : public TCustomCheckBox, public TFieldBinding {
    VCL_CLASS(TDBCheckBox, TCustomCheckBox)
public:
    explicit TDBCheckBox(TComponent* AOwner);
    bool ReadOnly = false;
    std::string ValueChecked = "True";
    std::string ValueUnchecked = "False";
    void UpdateRecord() override { link_.PostEdit(); }

protected:
    void Toggle() override;

private:
    TCheckBoxState FieldState() const;
    void WriteState(TCheckBoxState s);
    std::optional<TCheckBoxState> pending_;
};

class TDBComboBox : public TCustomComboBox, public TFieldBinding {
    VCL_CLASS(TDBComboBox, TCustomComboBox)
public:
    explicit TDBComboBox(TComponent* AOwner);
    bool ReadOnly = false;
    void DefaultKeyPress(char32_t key) override;
    bool BeginNativeTyping(char32_t key) override;
    void UpdateRecord() override { link_.PostEdit(); }

protected:
    bool CanChoose() override { return CanEdit(); }
    void ChooseItem(int index) override;

private:
    bool CanEdit() { return !ReadOnly && link_.Edit(); }
};

// The field holds Values[i] (Items[i] when Values has no entry i) of the
// checked item; a user's pick writes the field at once.
class TDBRadioGroup : public TCustomRadioGroup, public TFieldBinding {
    VCL_CLASS(TDBRadioGroup, TCustomRadioGroup)
public:
    explicit TDBRadioGroup(TComponent* AOwner);
    rtl::TStringList Values;
    bool ReadOnly = false;
    // The value of the checked item ("" when none).
    std::string Value() const;
    void UserSelect(int index) override;
    void UpdateRecord() override { link_.PostEdit(); }

private:
    std::string ValueOf(int index) const;
    int pending_ = -1;
};

// ---- lookup lists --------------------------------------------------------------

struct TLookupRow {
    rtl::Variant Key;
    std::string Text;
    std::vector<std::string> Columns;  // the text of every list field, in order
};

// The rows of a list dataset: key and list texts of each, in order, read
// without moving its cursor. `listField` may name several fields with ';';
// the text is that of the one at `listFieldIndex`.
std::vector<TLookupRow> LookupRows(db::TDataSet* list, std::string_view keyField,
                                   std::string_view listField, int listFieldIndex = 0);
// The list text of the row whose key is `key` ("" when none).
std::string LookupText(db::TDataSet* list, std::string_view keyField, std::string_view listField,
                       int listFieldIndex, const rtl::Variant& key);
// Incremental search: the first row whose text starts with `prefix`
// (case-insensitive), -1 when none.
int LookupFindPrefix(const std::vector<TLookupRow>& rows, std::string_view prefix);
// A key typed into a lookup combo: extends (or, with Backspace, shortens)
// the search text; the row its text now starts, or -1 to leave the choice.
int LookupSearchKey(std::string& search, char32_t key, const std::vector<TLookupRow>& rows);

// A list of the rows of ListSource: picking one sets KeyValue to its
// KeyField value and, when bound, writes it into DataField at once; the text
// shown is the ListField of the row with KeyValue. Typing searches the list.
class TDBLookupComboBox : public TCustomControl, public IUserItems, public TFieldBinding {
    VCL_CLASS(TDBLookupComboBox, TCustomControl)
public:
    explicit TDBLookupComboBox(TComponent* AOwner);
    db::TDataSource* ListSource() const { return listSource_; }
    void SetListSource(db::TDataSource* ds);
    std::string KeyField;
    std::string ListField;
    int ListFieldIndex = 0;
    int DropDownRows = 7;
    bool ReadOnly = false;
    TNotifyEvent OnCloseUp;
    TNotifyEvent OnDropDown;

    rtl::Variant KeyValue() const;
    // In code: selects the key (the list dataset moves to it), runs no handler.
    void SetKeyValue(const rtl::Variant& v);
    std::vector<TLookupRow> ListRows() const;

    int UserItemCount() const override { return int(ListRows().size()); }
    std::string UserItemText(int index) const override;
    void UserSelect(int index) override;
    void DefaultKeyPress(char32_t key) override;
    void DoExit() override;
    void UpdateRecord() override { link_.PostEdit(); }
    bool FocusOnClick() const override { return true; }

protected:
    std::string GetText() const override;
    void Notification(TComponent* c, TOperation op) override;

private:
    db::TDataSet* ListDataSet() const { return listSource_ ? listSource_->DataSet() : nullptr; }
    void LocateList(const rtl::Variant& key);
    void PickRow(int index, bool closeUp);
    db::TDataSource* listSource_ = nullptr;
    rtl::Variant keyValue_ = rtl::Null;
    std::string search_;
};

}  // namespace vcl
