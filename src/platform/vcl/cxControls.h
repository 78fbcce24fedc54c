#pragma once
// DevExpress editors and containers: classes of their own (a routine that
// looks for a TButton finds no TcxButton) over the same control model. The
// editors keep an EditValue and a Properties block; a change of value runs
// Properties.OnChange and Properties.OnEditValueChanged.
#include <functional>
#include <string>
#include <vector>

#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "rtl/Variant.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"

namespace vcl {

// Runs before a typed value is posted: the handler may change DisplayValue;
// Error refuses the value, whose editor then stays open with ErrorText shown.
using TcxEditValidateEvent =
    std::function<void(TObject* Sender, rtl::Variant& DisplayValue, std::string& ErrorText, bool& Error)>;

struct TcxCustomEditProperties {
    virtual ~TcxCustomEditProperties() = default;
    bool ReadOnly = false;
    TNotifyEvent OnChange;
    TNotifyEvent OnEditValueChanged;
    TcxEditValidateEvent OnValidate;
};

// A value refused by its OnValidate handler; the message is the ErrorText.
class EcxEditValidationError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

class TcxCustomEdit : public TWinControl {
    VCL_CLASS(TcxCustomEdit, TWinControl)
public:
    explicit TcxCustomEdit(TComponent* AOwner);
    const rtl::Variant& EditValue() const { return value_; }
    void SetEditValue(const rtl::Variant& v);
    bool FocusOnClick() const override { return true; }
    // Typing edits a text that becomes the value when the editor is left
    // (or PostEditValue is called); Properties.OnChange runs per keystroke.
    // A text that stands for no value is refused there with its error.
    void DefaultKeyPress(char32_t key) override;
    void PostEditValue();
    bool Editing() const { return typing_; }
    void UpdateRecord() override { PostEditValue(); }
    void DoEnter() override;
    void DoExit() override;
    // How many times a refused text gave way to the value, all of it
    // selected: the screen's widget selects it too, so that the next keys
    // type over it rather than at its caret.
    unsigned SelectAllCount() const { return selectAllCount_; }
    bool AllSelected() const { return selectAll_; }
    bool ReadOnly() const { return BaseProperties().ReadOnly; }
    // The text a native widget typed at its caret: the text being typed,
    // as DefaultKeyPress would have left it.
    void SetTypedText(std::string s) {
        selectAll_ = false;
        SetEditText(std::move(s));
    }

protected:
    virtual TcxCustomEditProperties& BaseProperties() = 0;
    const TcxCustomEditProperties& BaseProperties() const {
        return const_cast<TcxCustomEdit*>(this)->BaseProperties();
    }
    // Text shown for a value, and the value typed text stands for.
    virtual std::string ValueToText(const rtl::Variant& v) const;
    virtual rtl::Variant TextToValue(const std::string& s) const;
    std::string GetText() const override { return typing_ ? editText_ : ValueToText(value_); }
    void SetTextValue(std::string s) override {
        typing_ = false;
        SetEditValue(TextToValue(s));
    }
    // Changes the text being typed, running Properties.OnChange.
    void SetEditText(std::string s);
    // Runs when the value has changed, before the change handlers.
    virtual void EditValueChanged() {}
    // A refused text stays in the box to be corrected; false: the box shows
    // its value again, whole, so that the next key types anew.
    virtual bool KeepsRefusedText() const { return true; }
    rtl::Variant value_ = rtl::Null;
    std::string editText_;  // while typing
    bool typing_ = false;
    bool selectAll_ = false;

private:
    unsigned selectAllCount_ = 0;
};

// Gives an editor its own Properties block.
template <class Props>
class TcxEditWith : public TcxCustomEdit {
public:
    using TcxCustomEdit::TcxCustomEdit;
    Props Properties;

protected:
    TcxCustomEditProperties& BaseProperties() override { return Properties; }
};

struct TcxTextEditProperties : TcxCustomEditProperties {
    int MaxLength = 0;
    TEditCharCase CharCase = ecNormal;
    char32_t PasswordChar = 0;
    TAlignment Alignment = taLeftJustify;
};

class TcxCustomTextEdit : public TcxEditWith<TcxTextEditProperties> {
    VCL_CLASS(TcxCustomTextEdit, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
};

class TcxTextEdit : public TcxCustomTextEdit {
    VCL_CLASS(TcxTextEdit, TcxCustomTextEdit)
public:
    using TcxCustomTextEdit::TcxCustomTextEdit;
};

// A masked text editor of a grid column (vcl/MaskUtils.h).
struct TcxMaskEditProperties : TcxTextEditProperties {
    std::string EditMask;
};

class TcxMaskEdit : public TcxEditWith<TcxTextEditProperties> {
    VCL_CLASS(TcxMaskEdit, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
    std::string EditMask;
};

using TcxEditButtonClickEvent = std::function<void(TObject* Sender, int AButtonIndex)>;
// One button of a button editor; its hint shows while the mouse rests on it.
struct TcxEditButton {
    std::string Hint;
};
struct TcxButtonEditProperties : TcxTextEditProperties {
    std::vector<TcxEditButton> Buttons = std::vector<TcxEditButton>(1);
    int ButtonCount() const { return int(Buttons.size()); }
    // The hint of button `index`; "" when there is no such button.
    std::string ButtonHint(int index) const;
    TcxEditButtonClickEvent OnButtonClick;
};

// An edit repository and its items: editor properties a grid column takes
// for some of its rows (its OnGetProperties hands them out).
// Shows a hint in code at a point, apart from the controls' own hints:
// one at a time, until hidden or replaced; freeing it hides its hint.
class TcxHintStyleController : public TComponent {
    VCL_CLASS(TcxHintStyleController, TComponent)
public:
    using TComponent::TComponent;
    void ShowHint(int X, int Y, const std::string& ACaption, const std::string& AHint);
    void HideHint();
    bool HintShown() const { return shown_; }
    const std::string& HintCaption() const { return caption_; }
    const std::string& HintText() const { return hint_; }
    int HintX() const { return x_; }
    int HintY() const { return y_; }

protected:
    void BeforeDestruction() override;

private:
    bool shown_ = false;
    std::string caption_, hint_;
    int x_ = 0, y_ = 0;
};

class TcxEditRepository : public TComponent {
    VCL_CLASS(TcxEditRepository, TComponent)
public:
    using TComponent::TComponent;
};

class TcxEditRepositoryItem : public TComponent {
    VCL_CLASS(TcxEditRepositoryItem, TComponent)
public:
    using TComponent::TComponent;
    virtual TcxCustomEditProperties& BaseProperties() = 0;
};

class TcxEditRepositoryButtonItem : public TcxEditRepositoryItem {
    VCL_CLASS(TcxEditRepositoryButtonItem, TcxEditRepositoryItem)
public:
    using TcxEditRepositoryItem::TcxEditRepositoryItem;
    TcxButtonEditProperties Properties;
    TcxCustomEditProperties& BaseProperties() override { return Properties; }
};

class TcxCustomButtonEdit : public TcxEditWith<TcxButtonEditProperties> {
    VCL_CLASS(TcxCustomButtonEdit, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
    // As the user's click on one of its buttons.
    void ButtonClick(int index);
};

class TcxButtonEdit : public TcxCustomButtonEdit {
    VCL_CLASS(TcxButtonEdit, TcxCustomButtonEdit)
public:
    using TcxCustomButtonEdit::TcxCustomButtonEdit;
};

struct TcxCurrencyEditProperties : TcxCustomEditProperties {
    std::string DisplayFormat = ",0.00";
    int DecimalPlaces = 2;
    double MinValue = 0;
    double MaxValue = 0;  // both 0: no limits
};

// A number's text in a display format ("" for Null), and the number a typed
// text stands for (Null when blank; EConvertError when it is none), kept
// within [minValue, maxValue] unless both are 0.
std::string cxNumberToText(const std::string& displayFormat, const rtl::Variant& v);
rtl::Variant cxTextToNumber(const std::string& s, double minValue = 0, double maxValue = 0);

// The value is a number (Null when empty); the text is it in DisplayFormat.
class TcxCustomCurrencyEdit : public TcxEditWith<TcxCurrencyEditProperties> {
    VCL_CLASS(TcxCustomCurrencyEdit, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
    double Value() const;
    void SetValue(double v) { SetEditValue(v); }

protected:
    std::string ValueToText(const rtl::Variant& v) const override;
    rtl::Variant TextToValue(const std::string& s) const override;
};

class TcxCurrencyEdit : public TcxCustomCurrencyEdit {
    VCL_CLASS(TcxCurrencyEdit, TcxCustomCurrencyEdit)
public:
    using TcxCustomCurrencyEdit::TcxCustomCurrencyEdit;
};

// A spin edit: a whole number (or, with ValueType vtFloat, any number),
// Up and Down step it by Increment within MinValue..MaxValue (both 0: no
// limits).
enum TcxSpinEditValueType { vtInt, vtFloat };
struct TcxSpinEditProperties : TcxCustomEditProperties {
    double MinValue = 0;
    double MaxValue = 0;
    double Increment = 1;
    TcxSpinEditValueType ValueType = vtInt;
};

class TcxCustomSpinEdit : public TcxEditWith<TcxSpinEditProperties> {
    VCL_CLASS(TcxCustomSpinEdit, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
    double Value() const;
    void SetValue(double v);
    bool WantsKey(Word key, TShiftState shift) const override;
    void KeyDown(Word& key, TShiftState shift) override;

protected:
    std::string ValueToText(const rtl::Variant& v) const override;
    rtl::Variant TextToValue(const std::string& s) const override;
};

class TcxSpinEdit : public TcxCustomSpinEdit {
    VCL_CLASS(TcxSpinEdit, TcxCustomSpinEdit)
public:
    using TcxCustomSpinEdit::TcxCustomSpinEdit;
};

enum TcxDateEditKind { ckDate, ckDateTime };
struct TcxDateEditProperties : TcxCustomEditProperties {
    TcxDateEditKind Kind = ckDate;
    std::string DisplayFormat;  // empty: the short date format
    bool SaveTime = true;
    // The drop-down calendar closed: after a pick (the day already the
    // value) or left without one.
    TNotifyEvent OnCloseUp;
};

constexpr double NullDate = -700000;

// A date's text by the properties ("" for Null) and the date a text stands for
// (for a date, also its digits alone in the short date format's order).
std::string cxDateToText(const TcxDateEditProperties& p, const rtl::Variant& v);
rtl::Variant cxTextToDate(const TcxDateEditProperties& p, const std::string& s);

// The value is a date (Null when empty; Date() then gives NullDate).
class TcxCustomDateEdit : public TcxEditWith<TcxDateEditProperties> {
    VCL_CLASS(TcxCustomDateEdit, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime d);
    // As the user's pick of a day in the drop-down calendar: the text being
    // typed is dropped, the day becomes the value (keeping the time of day
    // when the time is saved; the change handlers run when it differs),
    // then the calendar closes (Properties.OnCloseUp). False, with nothing
    // done, when the editor is read-only or disabled: it opens no calendar.
    bool UserPickDate(rtl::TDateTime day);
    // The calendar opened and closed without a pick (Escape, a click
    // elsewhere): only Properties.OnCloseUp runs.
    bool UserCloseUp();

protected:
    std::string ValueToText(const rtl::Variant& v) const override;
    rtl::Variant TextToValue(const std::string& s) const override;
    // Others read the date from the box: it never shows one not in force.
    bool KeepsRefusedText() const override { return false; }
};

class TcxDateEdit : public TcxCustomDateEdit {
    VCL_CLASS(TcxDateEdit, TcxCustomDateEdit)
public:
    using TcxCustomDateEdit::TcxCustomDateEdit;
};

struct TcxCheckBoxProperties : TcxCustomEditProperties {
    std::string Caption;
    rtl::Variant ValueChecked = true;
    rtl::Variant ValueUnchecked = false;
    // The texts a grid cell shows for the two states; empty: the value's text.
    std::string DisplayChecked;
    std::string DisplayUnchecked;
    bool AllowGrayed = false;
    // In a grid cell: a toggle posts the record at once.
    bool ImmediatePost = false;
};

class TcxCustomCheckBox : public TcxEditWith<TcxCheckBoxProperties> {
    VCL_CLASS(TcxCustomCheckBox, TcxCustomEdit)
public:
    explicit TcxCustomCheckBox(TComponent* AOwner);
    // The width follows the caption in its font.
    bool AutoSize = true;
    bool Checked() const;
    void SetChecked(bool v);
    void Click() override;  // toggles, then OnClick
    void DefaultKeyPress(char32_t key) override;
    bool GetTextProp(std::string_view prop, std::string& out) const override;
    bool SetTextProp(std::string_view prop, const std::string& value) override;
};

class TcxCheckBox : public TcxCustomCheckBox {
    VCL_CLASS(TcxCheckBox, TcxCustomCheckBox)
public:
    using TcxCustomCheckBox::TcxCustomCheckBox;
};

enum TcxEditDropDownListStyle { lsEditList, lsEditFixedList, lsFixedList };
struct TcxComboBoxProperties : TcxTextEditProperties {
    rtl::TStringList Items;
    TcxEditDropDownListStyle DropDownListStyle = lsEditList;
    int DropDownRows = 8;
};

class TcxComboBox : public TcxEditWith<TcxComboBoxProperties>, public IUserItems {
    VCL_CLASS(TcxComboBox, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
    int ItemIndex() const;
    void SetItemIndex(int index);  // in code: runs the change handlers too
    int UserItemCount() const override { return Properties.Items.Count(); }
    std::string UserItemText(int index) const override { return Properties.Items[index]; }
    void UserSelect(int index) override { SetItemIndex(index); }
    void DefaultKeyPress(char32_t key) override;
};

struct TcxMemoProperties : TcxCustomEditProperties {
    bool WantReturns = true;
    bool WantTabs = false;
    bool WordWrap = true;
    // The editor's length limit in characters (0: none) and its scroll bars.
    int MaxLength = 0;
    TScrollStyle ScrollBars = ssNone;
};

class TcxCustomMemo : public TcxEditWith<TcxMemoProperties> {
    VCL_CLASS(TcxCustomMemo, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
    bool WantsKey(Word key, TShiftState) const override {
        return (key == VK_RETURN && Properties.WantReturns) || (key == VK_TAB && Properties.WantTabs);
    }
    void DefaultKeyPress(char32_t key) override;
};

class TcxMemo : public TcxCustomMemo {
    VCL_CLASS(TcxMemo, TcxCustomMemo)
public:
    using TcxCustomMemo::TcxCustomMemo;
};

class TcxRichEdit : public TcxEditWith<TcxMemoProperties> {
    VCL_CLASS(TcxRichEdit, TcxCustomEdit)
public:
    using TcxEditWith::TcxEditWith;
    bool WantsKey(Word key, TShiftState) const override {
        return key == VK_RETURN && Properties.WantReturns;
    }
    void DefaultKeyPress(char32_t key) override;
};

struct TcxLabelProperties {
    TAlignment Alignment = taLeftJustify;
    bool WordWrap = false;
    bool ShowAccelChar = true;
};

class TcxLabel : public TWinControl {
    VCL_CLASS(TcxLabel, TWinControl)
public:
    using TWinControl::TWinControl;
    TcxLabelProperties Properties;
    bool AutoSize = true;
    bool Transparent = false;
    TWinControl* FocusControl = nullptr;
    bool CanFocus() const override { return false; }
};

struct TcxSpeedButtonOptions {
    bool CanBeFocused = true;
    bool Flat = false;
    int GroupIndex = 0;
    bool Down = false;
    bool AllowAllUp = false;
};
struct TcxButtonOptionsImage {
    TBitmap Glyph;
    TButtonLayout Layout = blGlyphLeft;
    int Spacing = 4;
    int ImageIndex = -1;
};

class TcxButton : public TCustomButton {
    VCL_CLASS(TcxButton, TCustomButton)
public:
    using TCustomButton::TCustomButton;
    TcxSpeedButtonOptions SpeedButtonOptions;
    TcxButtonOptionsImage OptionsImage;
    bool FocusOnClick() const override { return SpeedButtonOptions.CanBeFocused && TabStop; }
    void Click() override;
};

class TcxGroupBox : public TCustomControl {
    VCL_CLASS(TcxGroupBox, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    bool PanelStyleActive = false;
    bool Transparent = false;
};

class TcxPageControl : public TCustomPageControl {
    VCL_CLASS(TcxPageControl, TCustomPageControl)
public:
    using TCustomPageControl::TCustomPageControl;
    TImageList* Images = nullptr;
    bool HideTabs = false;
};

class TcxTabSheet : public TCustomTabSheet {
    VCL_CLASS(TcxTabSheet, TCustomTabSheet)
public:
    using TCustomTabSheet::TCustomTabSheet;
};

// Layout control: groups and items arrange controls; hiding a group or an
// item hides the controls in it.
class TdxLayoutGroup;
class TdxCustomLayoutItem : public TComponent {
    VCL_CLASS(TdxCustomLayoutItem, TComponent)
public:
    using TComponent::TComponent;
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string s) { caption_ = std::move(s); }
    bool Visible() const { return visible_; }
    void SetVisible(bool v);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    TdxLayoutGroup* Parent() const { return parent_; }
    void SetParentGroup(TdxLayoutGroup* g);
    void SetParentComponent(TComponent* parent) override;
    bool GetTextProp(std::string_view prop, std::string& out) const override;
    bool SetTextProp(std::string_view prop, const std::string& value) override;
    bool ShowingChain() const;
    bool EnabledChain() const;
    virtual void Update() {}

protected:
    void BeforeDestruction() override;

private:
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    TdxLayoutGroup* parent_ = nullptr;
};

enum TdxLayoutDirection { ldVertical, ldHorizontal, ldTabbed };

class TdxLayoutGroup : public TdxCustomLayoutItem {
    VCL_CLASS(TdxLayoutGroup, TdxCustomLayoutItem)
public:
    using TdxCustomLayoutItem::TdxCustomLayoutItem;
    TdxLayoutDirection LayoutDirection = ldVertical;
    bool ShowBorder = true;
    int Count() const { return int(items_.size()); }
    TdxCustomLayoutItem* Items(int index) const { return items_.at(size_t(index)); }
    void Update() override;

private:
    friend class TdxCustomLayoutItem;
    std::vector<TdxCustomLayoutItem*> items_;
};

class TdxLayoutItem : public TdxCustomLayoutItem {
    VCL_CLASS(TdxLayoutItem, TdxCustomLayoutItem)
public:
    using TdxCustomLayoutItem::TdxCustomLayoutItem;
    TControl* Control() const { return control_; }
    void SetControl(TControl* c);
    void Update() override;

protected:
    void Notification(TComponent* c, TOperation op) override;

private:
    TControl* control_ = nullptr;
};

class TdxLayoutControl : public TCustomControl {
    VCL_CLASS(TdxLayoutControl, TCustomControl)
public:
    explicit TdxLayoutControl(TComponent* AOwner);
    TdxLayoutGroup* Items() const { return root_; }

private:
    TdxLayoutGroup* root_;
};

}  // namespace vcl
