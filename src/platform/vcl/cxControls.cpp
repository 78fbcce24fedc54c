/*
 * Runs the value editors, the grouped push buttons and the layout tree. An editor holds a
 * committed value and, while the user types, a separate text. Keystrokes change only the text;
 * posting it, on exit or on request, parses it with TextToValue and passes the result to
 * SetEditValue, which stores it and runs the change handlers. The number and date editors mainly
 * supply their own conversions between text and value. In a layout tree, the visible and enabled
 * flags of groups pass down to the attached controls, and an item must already be under its layout
 * control for SetControl to move the control there.
 */
#include "vcl/cxControls.h"
#include "rtl/Messages.h"

#include <cmath>

#include <algorithm>

#include "rtl/Strings.h"
#include "vcl/Forms.h"
#include "vcl/MaskUtils.h"

namespace vcl {

// ---- editors ----------------------------------------------------------------

TcxCustomEdit::TcxCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop = true;
    Color = clWindow;
}

// Leaves typing_ alone: GetText returns editText_ while it is set, so PostEditValue, SetTextValue
// and UserPickDate clear it first.
void TcxCustomEdit::SetEditValue(const rtl::Variant& v) {
    // A change of type alone counts as a change, even if the two values compare equal.
    if (v.Type() == value_.Type() && v == value_) return;
    value_ = v;
    EditValueChanged();
    // OnChange may free the editor, and p refers to a block inside it, so the token is tested
    // before p is read again.
    TAliveToken alive = Alive();
    TcxCustomEditProperties& p = BaseProperties();
    if (p.OnChange) p.OnChange(this);
    if (alive && p.OnEditValueChanged) p.OnEditValueChanged(this);
}

std::string TcxCustomEdit::ValueToText(const rtl::Variant& v) const { return rtl::VarToStr(v); }

rtl::Variant TcxCustomEdit::TextToValue(const std::string& s) const {
    return s.empty() ? rtl::Null : rtl::Variant(s);
}

void TcxCustomEdit::SetEditText(std::string s) {
    if (!typing_) {
        typing_ = true;
        editText_ = GetText();
    }
    if (s == editText_) return;
    editText_ = std::move(s);
    // The new text is already stored, so a handler that reads the text sees it; value_ keeps the
    // old value until the post.
    if (BaseProperties().OnChange) BaseProperties().OnChange(this);
}

// Control characters other than Backspace (8) are dropped. With "12" shown and all of it selected,
// 7 gives "7" and Backspace gives ""; without the selection they give "127" and "1".
void TcxCustomEdit::DefaultKeyPress(char32_t key) {
    if (ReadOnly() || (key < 32 && key != 8)) return;
    std::string s = selectAll_ ? std::string() : GetText();
    selectAll_ = false;
    if (key == 8) {
        int n = rtl::Length(s);
        if (n > 0) s = rtl::Copy(s, 1, n - 1);
    } else {
        s += rtl::CharToUtf8(key);
    }
    SetEditText(std::move(s));
}

void TcxCustomEdit::PostEditValue() {
    if (!typing_) return;
    rtl::Variant v;
    try {
        v = TextToValue(editText_);
    } catch (...) {
        // Refused: the error goes on to the caller, and the focus stays.
        if (!KeepsRefusedText()) {
            // With typing_ off the box shows value_ again, and selectAll_ makes the next key
            // replace it. An editor that keeps its refused text stays in typing mode, so the next
            // post parses that text again.
            typing_ = false;
            selectAll_ = true;
            ++selectAllCount_;
        }
        throw;
    }
    // Cleared before the value is set, so that change handlers see the text of the new value and
    // not the typed one.
    typing_ = false;
    SetEditValue(v);
}

void TcxCustomEdit::DoEnter() {
    selectAll_ = true;
    Inherited::DoEnter();
}

// A refused text throws out of PostEditValue, so the inherited exit does not run.
void TcxCustomEdit::DoExit() {
    PostEditValue();
    Inherited::DoExit();
}

std::string TcxButtonEditProperties::ButtonHint(int index) const {
    return index >= 0 && index < ButtonCount() ? Buttons[size_t(index)].Hint : std::string();
}

void TcxHintStyleController::ShowHint(int X, int Y, const std::string& ACaption, const std::string& AHint) {
    shown_ = true;
    caption_ = ACaption;
    hint_ = AHint;
    x_ = X;
    y_ = Y;
    Application->Driver().ShowHint(ACaption, AHint, X, Y);
}

// Does nothing unless this controller has a hint up, so freeing an idle one does not reach the
// driver.
void TcxHintStyleController::HideHint() {
    if (!shown_) return;
    shown_ = false;
    caption_.clear();
    hint_.clear();
    Application->Driver().HideHint();
}

void TcxHintStyleController::BeforeDestruction() {
    HideHint();
    Inherited::BeforeDestruction();
}

// ReadOnly does not block the buttons; only a disabled editor or an index out of range does.
void TcxCustomButtonEdit::ButtonClick(int index) {
    if (!Enabled() || index < 0 || index >= Properties.ButtonCount()) return;
    if (Properties.OnButtonClick) Properties.OnButtonClick(this, index);
}

// An empty editor reads as 0 here; EditValue tells Null from a real zero.
double TcxCustomCurrencyEdit::Value() const {
    return value_.IsNullOrEmpty() ? 0.0 : value_.AsFloat();
}

std::string cxNumberToText(const std::string& displayFormat, const rtl::Variant& v) {
    if (v.IsNullOrEmpty()) return "";
    return rtl::FormatFloat(displayFormat, v.AsFloat());
}

// Blank text returns Null before the limits apply, so it is never raised to minValue. Once either
// limit is non-zero both count, and std::clamp needs minValue not above maxValue: with 0 and 100,
// "150" gives 100.
rtl::Variant cxTextToNumber(const std::string& s, double minValue, double maxValue) {
    const std::string t = rtl::Trim(s);
    if (t.empty()) return rtl::Null;
    double d = 0;
    if (!rtl::TryStrToFloatGrouped(t, d)) throw rtl::EConvertError(rtl::msg::InvalidFloat(s));
    if (minValue != 0 || maxValue != 0) d = std::clamp(d, minValue, maxValue);
    return d;
}

std::string TcxCustomCurrencyEdit::ValueToText(const rtl::Variant& v) const {
    return cxNumberToText(Properties.DisplayFormat, v);
}

rtl::Variant TcxCustomCurrencyEdit::TextToValue(const std::string& s) const {
    return cxTextToNumber(s, Properties.MinValue, Properties.MaxValue);
}

double TcxCustomSpinEdit::Value() const { return value_.IsNullOrEmpty() ? 0.0 : value_.AsFloat(); }

void TcxCustomSpinEdit::SetValue(double v) {
    if (Properties.MinValue != 0 || Properties.MaxValue != 0) v = std::clamp(v, Properties.MinValue, Properties.MaxValue);
    // llround takes halves away from zero: 2.5 becomes 3 and -2.5 becomes -3. TextToValue stores
    // int64_t too, so typing and stepping to the same number give the same type, which
    // SetEditValue compares.
    if (Properties.ValueType == vtInt) SetEditValue(rtl::Variant(int64_t(std::llround(v))));
    else SetEditValue(rtl::Variant(v));
}

std::string TcxCustomSpinEdit::ValueToText(const rtl::Variant& v) const {
    if (v.IsNullOrEmpty()) return "";
    if (Properties.ValueType == vtInt) return rtl::IntToStr(int64_t(std::llround(v.AsFloat())));
    return rtl::FloatToStr(v.AsFloat());
}

rtl::Variant TcxCustomSpinEdit::TextToValue(const std::string& s) const {
    rtl::Variant v = cxTextToNumber(s, Properties.MinValue, Properties.MaxValue);
    if (v.IsNullOrEmpty() || Properties.ValueType == vtFloat) return v;
    return rtl::Variant(int64_t(std::llround(v.AsFloat())));
}

bool TcxCustomSpinEdit::WantsKey(Word key, TShiftState shift) const {
    return key == VK_UP || key == VK_DOWN || TcxEditWith::WantsKey(key, shift);
}

void TcxCustomSpinEdit::KeyDown(Word& key, TShiftState shift) {
    if ((key == VK_UP || key == VK_DOWN) && !ReadOnly() && Enabled()) {
        // Posts first so the step starts from the typed number: with value 5, "8" typed and
        // Increment 1, Up gives 9, not 6. A refused text throws here and nothing is stepped.
        PostEditValue();
        SetValue(Value() + (key == VK_UP ? Properties.Increment : -Properties.Increment));
        // Marks the key as handled.
        key = 0;
        return;
    }
    TcxEditWith::KeyDown(key, shift);
}

rtl::TDateTime TcxCustomDateEdit::Date() const {
    return value_.IsNullOrEmpty() ? rtl::TDateTime(NullDate) : value_.AsDateTime();
}

// NullDate is stored as Null, the reverse of Date(). Without SaveTime the time of day is cut off.
void TcxCustomDateEdit::SetDate(rtl::TDateTime d) {
    if (d.Value == NullDate) SetEditValue(rtl::Null);
    else SetEditValue(Properties.SaveTime ? d : rtl::DateOf(d));
}

bool TcxCustomDateEdit::UserPickDate(rtl::TDateTime day) {
    if (ReadOnly() || !Enabled()) return false;
    TAliveToken alive = Alive();
    typing_ = false;
    // The time is the fraction of a day: with value 45000.75, picking day 45010 gives 45010.75, or
    // 45010 when SaveTime is off. An empty editor contributes no time.
    double time = value_.IsNullOrEmpty() ? 0 : value_.AsDateTime().Value - rtl::DateOf(value_.AsDateTime()).Value;
    SetDate(rtl::TDateTime(rtl::DateOf(day).Value + (Properties.SaveTime ? time : 0)));
    // The change handlers run inside SetDate and may free the editor, hence the test before
    // Properties is read.
    if (alive && Properties.OnCloseUp) Properties.OnCloseUp(this);
    return true;
}

bool TcxCustomDateEdit::UserCloseUp() {
    if (ReadOnly() || !Enabled()) return false;
    if (Properties.OnCloseUp) Properties.OnCloseUp(this);
    return true;
}

// A DisplayFormat takes precedence over Kind; without one, ckDate leaves out any time the value
// carries.
std::string cxDateToText(const TcxDateEditProperties& p, const rtl::Variant& v) {
    if (v.IsNullOrEmpty()) return "";
    rtl::TDateTime d = v.AsDateTime();
    if (!p.DisplayFormat.empty()) return rtl::FormatDateTime(p.DisplayFormat, d);
    return p.Kind == ckDateTime ? rtl::DateTimeToStr(d) : rtl::DateToStr(d);
}


rtl::Variant cxTextToDate(const TcxDateEditProperties& p, const std::string& s) {
    std::string t = rtl::Trim(s);
    if (t.empty()) return rtl::Null;
    if (p.Kind == ckDateTime) return rtl::Variant(rtl::StrToDateTime(t));
    return rtl::Variant(TypedDate(t));
}

std::string TcxCustomDateEdit::ValueToText(const rtl::Variant& v) const { return cxDateToText(Properties, v); }

rtl::Variant TcxCustomDateEdit::TextToValue(const std::string& s) const { return cxTextToDate(Properties, s); }

// Assigns value_ directly, so no change handler runs during construction.
TcxCustomCheckBox::TcxCustomCheckBox(TComponent* AOwner) : TcxEditWith(AOwner) { value_ = Properties.ValueUnchecked; }

bool TcxCustomCheckBox::Checked() const { return value_ == Properties.ValueChecked; }

void TcxCustomCheckBox::SetChecked(bool v) {
    SetEditValue(v ? Properties.ValueChecked : Properties.ValueUnchecked);
}

// A read-only box keeps its state but still runs its click handler.
void TcxCustomCheckBox::Click() {
    if (!Enabled()) return;
    if (!ReadOnly()) SetChecked(!Checked());
    DoClick();
}

void TcxCustomCheckBox::DefaultKeyPress(char32_t key) {
    if (key == U' ') Click();
}

bool TcxCustomCheckBox::GetTextProp(std::string_view prop, std::string& out) const {
    if (!detail::SameName(prop, "Caption")) return Inherited::GetTextProp(prop, out);
    out = Properties.Caption;
    return true;
}

bool TcxCustomCheckBox::SetTextProp(std::string_view prop, const std::string& value) {
    if (!detail::SameName(prop, "Caption")) return Inherited::SetTextProp(prop, value);
    Properties.Caption = value;
    return true;
}

// Looks up the text in the box, so it follows what is being typed as well as the posted value.
int TcxComboBox::ItemIndex() const { return Properties.Items.IndexOf(GetText()); }

// An index outside the list, such as -1, clears the value to Null.
void TcxComboBox::SetItemIndex(int index) {
    if (index < 0 || index >= Properties.Items.Count()) SetEditValue(rtl::Null);
    else SetEditValue(rtl::Variant(Properties.Items[index]));
}

void TcxComboBox::DefaultKeyPress(char32_t key) {
    if (Properties.DropDownListStyle == lsEditList) {
        TcxCustomEdit::DefaultKeyPress(key);
        return;
    }
    std::string ch = rtl::AnsiUpperCase(rtl::CharToUtf8(key));
    int n = Properties.Items.Count();
    for (int step = 1; step <= n; ++step) {
        // The search starts after the current item and wraps, so repeating a letter cycles through
        // its matches. With Red, Rose, Blue and Red current, R tries (0+1+3)%3 = 1 and picks Rose;
        // R again tries 2, then 0, and returns to Red. An empty list never enters the loop, so n
        // is not 0 here.
        int i = (ItemIndex() + step + n) % n;
        if (rtl::AnsiUpperCase(rtl::Copy(Properties.Items[i], 1, 1)) == ch) {
            SetItemIndex(i);
            return;
        }
    }
}

void TcxCustomMemo::DefaultKeyPress(char32_t key) {
    // Enter is below 32, so the base method would drop it; the line break is added here.
    if (key == 13) {
        if (Properties.WantReturns && !ReadOnly()) SetEditText(GetText() + "\r\n");
        return;
    }
    TcxCustomEdit::DefaultKeyPress(key);
}

void TcxRichEdit::DefaultKeyPress(char32_t key) {
    if (key == 13) {
        if (Properties.WantReturns && !ReadOnly()) SetEditText(GetText() + "\r\n");
        return;
    }
    TcxCustomEdit::DefaultKeyPress(key);
}

// Group 0 is a plain button. Otherwise clicking B while A is down puts B down and releases A,
// among buttons of the same parent with the same GroupIndex. Clicking B again raises it only with
// AllowAllUp. The states are settled before the click handler runs.
void TcxButton::Click() {
    if (!Enabled()) return;
    TcxSpeedButtonOptions& o = SpeedButtonOptions;
    if (o.GroupIndex != 0) {
        if (!o.Down) {
            o.Down = true;
            if (Parent())
                for (int i = 0; i < Parent()->ControlCount(); ++i) {
                    auto* b = dynamic_cast<TcxButton*>(Parent()->Controls(i));
                    if (b && b != this && b->SpeedButtonOptions.GroupIndex == o.GroupIndex)
                        b->SpeedButtonOptions.Down = false;
                }
        } else if (o.AllowAllUp) {
            o.Down = false;
        }
    }
    DoClick();
}

// ---- layout control ---------------------------------------------------------------

void TdxCustomLayoutItem::SetVisible(bool v) {
    visible_ = v;
    Update();
}

void TdxCustomLayoutItem::SetEnabled(bool v) {
    enabled_ = v;
    Update();
}

void TdxCustomLayoutItem::SetParentGroup(TdxLayoutGroup* g) {
    if (g == parent_) return;
    // Walks up from the new parent before anything is changed, so a refused move leaves the tree
    // as it was. A loop would make the upward walks in ShowingChain and EnabledChain endless.
    for (TdxCustomLayoutItem* p = g; p; p = p->parent_)
        if (p == this) throw EInvalidOperation("A layout group cannot contain itself");
    if (parent_) std::erase(parent_->items_, this);
    parent_ = g;
    if (g) g->items_.push_back(this);
    // The new ancestors may hide or disable what the old ones did not.
    Update();
}

// A layout control stands for its root group; other kinds of parent are ignored.
void TdxCustomLayoutItem::SetParentComponent(TComponent* parent) {
    if (auto* lc = dynamic_cast<TdxLayoutControl*>(parent)) SetParentGroup(lc->Items());
    else if (auto* g = dynamic_cast<TdxLayoutGroup*>(parent)) SetParentGroup(g);
}

bool TdxCustomLayoutItem::GetTextProp(std::string_view prop, std::string& out) const {
    if (!detail::SameName(prop, "Caption")) return false;
    out = caption_;
    return true;
}

bool TdxCustomLayoutItem::SetTextProp(std::string_view prop, const std::string& value) {
    if (!detail::SameName(prop, "Caption")) return false;
    caption_ = value;
    return true;
}

bool TdxCustomLayoutItem::ShowingChain() const {
    for (const TdxCustomLayoutItem* i = this; i; i = i->parent_)
        if (!i->visible_) return false;
    return true;
}

bool TdxCustomLayoutItem::EnabledChain() const {
    for (const TdxCustomLayoutItem* i = this; i; i = i->parent_)
        if (!i->enabled_) return false;
    return true;
}

void TdxCustomLayoutItem::BeforeDestruction() {
    Inherited::BeforeDestruction();
    // Leaves the group's list, so that a later Update does not call a destroyed item.
    if (parent_) std::erase(parent_->items_, this);
    parent_ = nullptr;
}

void TdxLayoutGroup::Update() {
    for (TdxCustomLayoutItem* i : items_) i->Update();
}

void TdxLayoutItem::SetControl(TControl* c) {
    if (c == control_) return;
    if (control_) RemoveFreeNotification(control_);
    control_ = c;
    if (!c) return;
    // Asks to be told when the control is destroyed, so that Notification can clear control_.
    FreeNotification(c);
    TdxCustomLayoutItem* root = this;
    while (root->Parent()) root = root->Parent();
    if (auto* lc = dynamic_cast<TdxLayoutControl*>(root->Owner())) {
        // The control moves only when the topmost group is the root of a layout control. Moving
        // the item under one later runs Update, which does not change the control's parent.
        if (lc->Items() == root && c->Parent() != lc) c->SetParent(lc);
    }
    Update();
}

// Overwrites the control's own Visible and Enabled, so values set directly on the control last
// only until the next update.
void TdxLayoutItem::Update() {
    if (!control_) return;
    control_->SetVisible(ShowingChain());
    control_->SetEnabled(EnabledChain());
}

void TdxLayoutItem::Notification(TComponent* c, TOperation op) {
    Inherited::Notification(c, op);
    if (op == opRemove && c == control_) control_ = nullptr;
}

// The root group has this control as its Owner, which is how SetControl finds the layout control
// from the top of the tree.
TdxLayoutControl::TdxLayoutControl(TComponent* AOwner)
    : TCustomControl(AOwner), root_(new TdxLayoutGroup(this)) {}

}  // namespace vcl
