/*
 * Turns clicks, keys and values set in code into changes of a control's state, and runs the
 * handlers that announce them. A user action comes in through Click, KeyDown, DefaultKeyPress or
 * UserSelect and goes on to the same setters that code calls. Setting an item index in code is
 * silent, while a new check box state, or checking a radio button, runs DoClick. State is stored
 * before a handler runs, so the handler reads the new value. The lists can be changed directly by
 * code, so item indexes and the memo's text are checked against them when read.
 */
#include "vcl/StdCtrls.h"
#include "rtl/Messages.h"

#include <algorithm>

#include "rtl/Strings.h"
#include "vcl/Forms.h"

namespace vcl {

TLabel::TLabel(TComponent* AOwner) : TGraphicControl(AOwner) {}

void TLabel::Notification(TComponent* c, TOperation op) {
    Inherited::Notification(c, op);
    // The label does not own FocusControl; without this the pointer would outlive the control
    // being removed.
    if (op == opRemove && c == FocusControl) FocusControl = nullptr;
}

// ---- edits ------------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop = true;
    Color = clWindow;
}

// A change of text drops the selection and puts the caret at the start, before OnChange runs. Code
// that wants the caret elsewhere must set it after SetText.
void TCustomEdit::TextChanged() {
    allSelected_ = false;
    caret_ = 0;
    if (OnChange) OnChange(this);
}

// Clamped to 0..length: in "abc", 10 becomes 3 and -1 becomes 0. It also drops the selection, so
// the start has to be set before the length.
void TCustomEdit::SetSelStart(int pos) {
    const int n = rtl::Length(GetText());
    caret_ = pos < 0 ? 0 : pos > n ? n : pos;
    allSelected_ = false;
}

int TCustomEdit::SelLength() const { return allSelected_ ? rtl::Length(GetText()) : 0; }

void TCustomEdit::SetSelLength(int len) {
    const int n = rtl::Length(GetText());
    // A part of the text cannot be selected: with "abc" and the caret at 0, a length of 3 or more
    // selects all and 2 selects nothing. Empty text is never selected this way.
    allSelected_ = caret_ == 0 && n > 0 && len >= n;
}

void TCustomEdit::DoEnter() {
    // Set ahead of the inherited step, so whatever that runs finds the selection in place and can
    // still change it.
    if (AutoSelect) allSelected_ = true;
    Inherited::DoEnter();
}

// Works at the end of the text, wherever caret_ stands, and changes nothing itself. With MaxLength
// 3, typing x into "abc" returns "abc", but "x" when everything is selected, as the old text no
// longer counts towards the limit.
std::string TCustomEdit::TypedText(char32_t key) const {
    std::string s = allSelected_ ? std::string() : GetText();
    if (key == 8) {
        if (!allSelected_) {
            int n = rtl::Length(s);
            if (n > 0) s = rtl::Copy(s, 1, n - 1);
        }
        return s;
    }
    std::string ch = rtl::CharToUtf8(key);
    if (CharCase == ecUpperCase) ch = rtl::AnsiUpperCase(ch);
    else if (CharCase == ecLowerCase) ch = rtl::AnsiLowerCase(ch);
    if (MaxLength > 0 && rtl::Length(s) >= MaxLength) return s;
    return s + ch;
}

void TCustomEdit::DefaultKeyPress(char32_t key) {
    if (ReadOnly || (key < 32 && key != 8)) return;
    std::string s = TypedText(key);
    // Cleared only now, because TypedText has just read it to decide whether the old text is
    // replaced.
    allSelected_ = false;
    Modified = true;
    SetText(std::move(s));
    // Comes last, since TextChanged has moved the caret to 0. The text is read again because an
    // OnChange handler may have replaced it.
    caret_ = rtl::Length(GetText());
}

// With AutoSelect off, entering the memo does not select its text, so the first character typed
// does not replace everything.
TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner) { AutoSelect = false; }

// Lines can change without telling the memo, so it is compared with the copy taken at the last
// match. While they are equal the stored text stands, with any final break; otherwise it is
// rebuilt from Lines.
std::string TCustomMemo::GetText() const {
    if (!(Lines == synced_)) {
        std::string t = Lines.Text();
        // Lines end with a break each; the memo's text has none after the last.
        const std::string& lb = Lines.LineBreak;
        // Takes off one break only: the lines "a" and "" join as "a", break, break and keep one.
        // The size test keeps the unsigned subtraction from wrapping when the text is shorter than
        // a break.
        if (t.size() >= lb.size() && t.compare(t.size() - lb.size(), lb.size(), lb) == 0)
            t.resize(t.size() - lb.size());
        memoText_ = std::move(t);
        synced_ = Lines;
    }
    return memoText_;
}

void TCustomMemo::SetTextValue(std::string s) {
    if (s == GetText()) return;
    memoText_ = s;
    Lines.SetText(s);
    // The snapshot must follow Lines.SetText and precede TextChanged; otherwise a GetText in
    // OnChange would rebuild the text and lose a final break.
    synced_ = Lines;
    TextChanged();
}

bool TCustomMemo::WantsKey(Word key, TShiftState) const {
    return (key == VK_RETURN && WantReturns) || (key == VK_TAB && WantTabs);
}

void TCustomMemo::DefaultKeyPress(char32_t key) {
    if (ReadOnly) return;
    if (key == 13) {
        if (!WantReturns) return;
        std::string s = allSelected_ ? std::string() : GetText();
        // The break is CR LF: two characters of the limit.
        if (MaxLength > 0 && rtl::Length(s) + 2 > MaxLength) return;
        allSelected_ = false;
        Modified = true;
        SetText(s + "\r\n");
        caret_ = rtl::Length(GetText());
        return;
    }
    TCustomEdit::DefaultKeyPress(key);
}

// ---- buttons ------------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) { TabStop = true; }

void TCustomButton::DoClick() {
    if (TCustomForm* f = GetParentForm(this)) {
        // The result goes to the form before the inherited click, so a handler run there can still
        // overwrite it. A button with mrNone leaves the form's result as it is.
        if (ModalResult != mrNone) f->SetModalResult(ModalResult);
    }
    Inherited::DoClick();
}

void TCustomButton::DefaultKeyPress(char32_t key) {
    if (key == U' ') Click();
}

void TSpeedButton::SetDown(bool v) {
    if (GroupIndex == 0) v = false;
    if (v == down_) return;
    if (v && Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* b = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
            // Writes the field directly: going through SetDown would walk the group again for each
            // button.
            if (b && b != this && b->GroupIndex == GroupIndex) b->down_ = false;
        }
    }
    down_ = v;
}

void TSpeedButton::Click() {
    if (!Enabled()) return;
    PostFocusedEdit(this);
    if (GroupIndex != 0) {
        // A grouped button that is down stays down on a second click unless AllowAllUp is set;
        // DoClick runs in both cases.
        if (!down_) SetDown(true);
        else if (AllowAllUp) SetDown(false);
    }
    DoClick();
}

void TCustomCheckBox::SetState(TCheckBoxState s) {
    // Setting the present state runs no handler, which also ends the recursion when a click
    // handler sets the same state again.
    if (s == state_) return;
    state_ = s;
    DoClick();
}

void TCustomCheckBox::Click() {
    if (Enabled()) Toggle();
}

void TCustomCheckBox::Toggle() {
    // The cycle is unchecked, checked, grayed, unchecked; without AllowGrayed, checked goes
    // straight back to unchecked.
    if (state_ == cbUnchecked) SetState(cbChecked);
    else if (state_ == cbChecked && AllowGrayed) SetState(cbGrayed);
    else SetState(cbUnchecked);
}

void TCustomCheckBox::DefaultKeyPress(char32_t key) {
    if (key == U' ') Click();
}

void TRadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    if (v && Parent()) {
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* r = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
            // The others are unchecked without a DoClick, so one choice announces itself once,
            // from the button that became checked.
            if (r && r != this) r->checked_ = false;
        }
    }
    if (v) DoClick();
}

void TRadioButton::Click() {
    if (Enabled()) SetChecked(true);
}

// ---- combo and list boxes -------------------------------------------------------

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop = true;
    Color = clWindow;
}

int TCustomComboBox::ItemIndex() const {
    // Items may have shrunk since the index was stored; an index past the end reads as no item.
    return itemIndex_ >= 0 && itemIndex_ < Items.Count() ? itemIndex_ : -1;
}

void TCustomComboBox::SetItemIndex(int index) {
    if (index < -1 || index >= Items.Count()) index = -1;
    itemIndex_ = index;
    text_ = index >= 0 ? Items[index] : std::string();
}

void TCustomComboBox::Clear() {
    Items.Clear();
    itemIndex_ = -1;
    text_.clear();
}

std::string TCustomComboBox::GetText() const {
    if (!HasEditPart()) return ItemIndex() >= 0 ? Items[ItemIndex()] : std::string();
    return text_;
}

void TCustomComboBox::SetTextValue(std::string s) {
    if (!HasEditPart()) {
        // A pick-only box can show only its items: a text not in the list leaves nothing chosen.
        SetItemIndex(Items.IndexOf(s));
        return;
    }
    itemIndex_ = Items.IndexOf(s);
    text_ = std::move(s);
}

TCanvasOps TCustomComboBox::DrawItem(int index, const TRect& rect, TOwnerDrawState state) {
    Canvas.Clear();
    Canvas.Brush.Color = Color;
    Canvas.Font = Font;
    if (state.Contains(odSelected)) {
        Canvas.Brush.Color = clHighlight;
        Canvas.Font.Color = clHighlightText;
    }
    if (index < 0 || index >= Items.Count()) return {};
    if (OnDrawItem && OwnerDrawn()) {
        OnDrawItem(this, index, rect, state);
    } else {
        Canvas.FillRect(rect);
        Canvas.TextOut(rect.Left + 2, rect.Top, Items[index]);
    }
    // The operations are taken before the canvas is cleared, so each call returns the drawing of
    // one item alone.
    TCanvasOps ops = Canvas.Operations();
    Canvas.Clear();
    return ops;
}

void TCustomComboBox::SetDroppedDown(bool v) {
    if (v == droppedDown_) return;
    droppedDown_ = v;
    if (v && OnDropDown) OnDropDown(this);
    else if (!v && OnCloseUp) OnCloseUp(this);
}

void TCustomComboBox::ChooseItem(int index) {
    // A click handler may destroy the box; the token tells whether its members may still be
    // touched.
    TAliveToken alive = Alive();
    SetItemIndex(index);
    DoClick();
    if (!alive) return;
    if (OnSelect) OnSelect(this);
    else if (OnChange) OnChange(this);
}

void TCustomComboBox::UserSelect(int index) {
    if (index < 0 || index >= Items.Count()) return;
    if (!CanChoose()) {
        SetDroppedDown(false);  // the list shuts on a refused pick too
        return;
    }
    TAliveToken alive = Alive();
    // Does nothing when the list is already open. An OnDropDown handler may change Items here, and
    // SetItemIndex then checks the index against the new count.
    SetDroppedDown(true);
    if (!alive) return;
    // The list closes before the choice is announced; the item is already
    // the current one when OnCloseUp runs.
    SetItemIndex(index);
    SetDroppedDown(false);
    if (!alive) return;
    // An OnCloseUp that put another item back has the last word, as in the
    // VCL: the choice announced is the item now current.
    ChooseItem(itemIndex_);
}

void TCustomComboBox::KeyDown(Word& key, TShiftState shift) {
    Inherited::KeyDown(key, shift);
    // A key of 0 has been consumed already; the branches below set it to 0 for the same reason.
    if (key == 0) return;
    bool alt = shift.Contains(ssAlt);
    if ((key == VK_DOWN && alt) || (key == VK_UP && alt && droppedDown_) || key == VK_F4) {
        key = 0;
        SetDroppedDown(!droppedDown_);
        return;
    }
    if (droppedDown_ && (key == VK_RETURN || key == VK_ESCAPE)) {
        key = 0;
        SetDroppedDown(false);
        return;
    }
    if (alt || shift.Contains(ssCtrl) || Items.Count() == 0) return;
    // In a box with an edit part, Home, End and the page keys move the caret.
    if (HasEditPart() && key != VK_UP && key != VK_DOWN) return;
    int n = Items.Count();
    int at = ItemIndex();
    int to = at;
    switch (key) {
        case VK_DOWN: to = at + 1; break;
        case VK_UP: to = at < 0 ? 0 : at - 1; break;
        case VK_HOME: to = 0; break;
        case VK_END: to = n - 1; break;
        // A page is one item less than the list shows, and at least 1: with 20 items and
        // DropDownCount 8, Page Down goes from 5 to 12, and from 15 to 22, clamped to 19.
        case VK_NEXT: to = at + std::max(DropDownCount - 1, 1); break;
        case VK_PRIOR: to = at - std::max(DropDownCount - 1, 1); break;
        default: return;
    }
    key = 0;
    // The clamp needs n of at least 1, which the return on an empty list above ensures.
    to = std::clamp(to, 0, n - 1);
    if (to != at && CanChoose()) ChooseItem(to);
}

bool TCustomComboBox::WantsKey(Word key, TShiftState) const {
    return droppedDown_ && (key == VK_RETURN || key == VK_ESCAPE || key == VK_UP || key == VK_DOWN);
}

void TCustomComboBox::DoExit() {
    // Leaving closes the list, as a click elsewhere does.
    SetDroppedDown(false);
    Inherited::DoExit();
}

void TCustomComboBox::DefaultKeyPress(char32_t key) {
    if (!HasEditPart()) {
        // Picks the next item starting with the typed letter.
        std::string ch = rtl::AnsiUpperCase(rtl::CharToUtf8(key));
        int n = Items.Count();
        for (int step = 1; step <= n; ++step) {
            // Starts after the current item and wraps round to it last: with 5 items and item 1
            // current, the order is 2, 3, 4, 0, 1. With none current it starts at 0.
            int i = (ItemIndex() + step + n) % n;
            if (rtl::AnsiUpperCase(rtl::Copy(Items[i], 1, 1)) == ch) {
                if (CanChoose()) ChooseItem(i);
                return;
            }
        }
        return;
    }
    if (key < 32 && key != 8) return;
    std::string s = text_;
    if (key == 8) {
        int n = rtl::Length(s);
        if (n > 0) s = rtl::Copy(s, 1, n - 1);
    } else {
        std::string ch = rtl::CharToUtf8(key);
        if (CharCase == ecUpperCase) ch = rtl::AnsiUpperCase(ch);
        else if (CharCase == ecLowerCase) ch = rtl::AnsiLowerCase(ch);
        if (MaxLength == 0 || rtl::Length(s) < MaxLength) s += ch;
    }
    // Also looks the new text up in Items, so typing an item's whole text makes it current. No
    // handler runs in there, hence the OnChange call that follows.
    SetTextValue(std::move(s));
    if (OnChange) OnChange(this);
}

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner) {
    TabStop = true;
    Color = clWindow;
}

int TListBox::ItemIndex() const {
    return itemIndex_ >= 0 && itemIndex_ < Items.Count() ? itemIndex_ : -1;
}

void TListBox::SetItemIndex(int index) {
    if (index < -1 || index >= Items.Count()) index = -1;
    itemIndex_ = index;
    // With MultiSelect the earlier picks stay and the new one joins them.
    if (!MultiSelect) selected_.clear();
    if (index >= 0 && !Selected(index)) selected_.push_back(index);
}

bool TListBox::Selected(int index) const {
    for (int i : selected_)
        if (i == index) return index < Items.Count();
    return false;
}

void TListBox::SetSelected(int index, bool v) {
    if (index < 0 || index >= Items.Count()) throw EInvalidOperation(rtl::msg::ListIndex(index));
    if (!MultiSelect) {
        SetItemIndex(v ? index : -1);
        return;
    }
    // Erasing first keeps an index from being stored twice, which SelCount would count twice.
    std::erase(selected_, index);
    if (v) selected_.push_back(index);
}

int TListBox::SelCount() const {
    int n = 0;
    for (int i : selected_)
        if (i < Items.Count()) ++n;
    return n;
}

void TListBox::Clear() {
    Items.Clear();
    itemIndex_ = -1;
    selected_.clear();
}

void TListBox::UserSelect(int index) {
    if (index < 0 || index >= Items.Count()) return;
    // SetItemIndex is silent, so the click is announced here, even when the item was already
    // current.
    SetItemIndex(index);
    DoClick();
}

}  // namespace vcl
