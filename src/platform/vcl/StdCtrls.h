#pragma once
// Labels, edits, memos, buttons, check boxes, radio buttons, combo and list
// boxes, group boxes.
#include "rtl/StringList.h"
#include "vcl/Controls.h"

namespace vcl {

class TLabel : public TGraphicControl {
    VCL_CLASS(TLabel, TGraphicControl)
public:
    explicit TLabel(TComponent* AOwner);
    bool AutoSize = true;
    bool WordWrap = false;
    bool Transparent = false;
    bool ShowAccelChar = true;
    TAlignment Alignment = taLeftJustify;
    TTextLayout Layout = tlTop;
    TWinControl* FocusControl = nullptr;

protected:
    void Notification(TComponent* c, TOperation op) override;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
    VCL_CLASS(TCustomEdit, TWinControl)
public:
    explicit TCustomEdit(TComponent* AOwner);
    bool ReadOnly = false;
    int MaxLength = 0;  // characters; 0 = no limit
    TEditCharCase CharCase = ecNormal;
    char32_t PasswordChar = 0;
    bool AutoSelect = true;
    bool Modified = false;
    TBorderStyle BorderStyle = bsSingle;  // bsNone: no frame
    TNotifyEvent OnChange;

    void Clear() { SetText(""); }
    void SelectAll() {
        allSelected_ = true;
        caret_ = 0;
        ++selectAllCount_;
    }
    // How many times the whole text was selected by code: the screen's
    // widget selects it again each time, since a click into it has left
    // only a caret where the model still has everything selected.
    unsigned SelectAllCount() const { return selectAllCount_; }
    // The caret, in characters from the start: text set in code leaves it
    // at the start, typing after the last character.
    virtual int SelStart() const { return caret_; }
    virtual void SetSelStart(int pos);
    // The characters selected from SelStart: all of the text or none.
    virtual int SelLength() const;
    virtual void SetSelLength(int len);
    // The edit types its characters itself (DefaultKeyPress), at its own
    // caret and selection: a screen's widget hands it the keys and the
    // caret the user moves, and shows the caret it keeps.
    virtual bool TypesItself() const { return false; }
    // What the edit shows on the screen: its text, or what a box that draws
    // itself while it does not have the focus draws.
    virtual std::string ShownText() const { return GetText(); }
    bool AllSelected() const { return allSelected_; }
    void DoEnter() override;
    void DefaultKeyPress(char32_t key) override;
    bool FocusOnClick() const override { return true; }

protected:
    void TextChanged() override;
    // Text after a typed character: replaces a full selection, Backspace
    // deletes the last character; honours CharCase and MaxLength.
    std::string TypedText(char32_t key) const;
    bool allSelected_ = false;
    int caret_ = 0;

private:
    unsigned selectAllCount_ = 0;
};

class TEdit : public TCustomEdit {
    VCL_CLASS(TEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
};

class TMaskEdit : public TCustomEdit {
    VCL_CLASS(TMaskEdit, TCustomEdit)
public:
    using TCustomEdit::TCustomEdit;
    std::string EditMask;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// Memo text is its lines joined by CR LF; a text set or typed is kept as it
// is (a final line break included) until the lines are changed in code.
class TCustomMemo : public TCustomEdit {
    VCL_CLASS(TCustomMemo, TCustomEdit)
public:
    explicit TCustomMemo(TComponent* AOwner);
    rtl::TStringList Lines;
    TAlignment Alignment = taLeftJustify;
    bool WantReturns = true;
    bool WantTabs = false;
    bool WordWrap = true;
    TScrollStyle ScrollBars = ssNone;
    void DefaultKeyPress(char32_t key) override;
    bool WantsKey(Word key, TShiftState shift) const override;

protected:
    std::string GetText() const override;
    void SetTextValue(std::string s) override;

private:
    mutable std::string memoText_;
    mutable rtl::TStringList synced_;  // Lines as memoText_ last matched them
};

class TMemo : public TCustomMemo {
    VCL_CLASS(TMemo, TCustomMemo)
public:
    using TCustomMemo::TCustomMemo;
};

class TButtonControl : public TWinControl {
    VCL_CLASS(TButtonControl, TWinControl)
public:
    explicit TButtonControl(TComponent* AOwner);
};

// Push buttons: a click sets the form's ModalResult to the button's, Enter
// clicks the Default button, Escape the Cancel button.
class TCustomButton : public TButtonControl {
    VCL_CLASS(TCustomButton, TButtonControl)
public:
    using TButtonControl::TButtonControl;
    bool Default = false;
    bool Cancel = false;
    TModalResult ModalResult = mrNone;
    void DefaultKeyPress(char32_t key) override;

protected:
    void DoClick() override;
};

class TButton : public TCustomButton {
    VCL_CLASS(TButton, TCustomButton)
public:
    using TCustomButton::TCustomButton;
};

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry,
                   bkIgnore, bkAll };

class TBitBtn : public TButton {
    VCL_CLASS(TBitBtn, TButton)
public:
    using TButton::TButton;
    TBitmap Glyph;
    TBitBtnKind Kind = bkCustom;
    TButtonLayout Layout = blGlyphLeft;
    int NumGlyphs = 1;
    int Spacing = 4;
    int Margin = -1;
};

// A glyph the platform draws in the desktop's own look, for a button that
// has no picture of its own: the page moves of a viewer.
enum TStandardGlyph { sgNone, sgFirst, sgPrior, sgNext, sgLast };

class TSpeedButton : public TGraphicControl {
    VCL_CLASS(TSpeedButton, TGraphicControl)
public:
    using TGraphicControl::TGraphicControl;
    bool Flat = false;
    TBitmap Glyph;
    TStandardGlyph StandardGlyph = sgNone;  // drawn while Glyph is empty
    TButtonLayout Layout = blGlyphLeft;
    int NumGlyphs = 1;
    int Spacing = 4;
    int Margin = -1;
    bool Transparent = true;
    int GroupIndex = 0;
    bool AllowAllUp = false;
    bool Down() const { return down_; }
    void SetDown(bool v);  // releases the other buttons of its group
    void Click() override;

private:
    bool down_ = false;
};

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

class TCustomCheckBox : public TButtonControl {
    VCL_CLASS(TCustomCheckBox, TButtonControl)
public:
    using TButtonControl::TButtonControl;
    bool AllowGrayed = false;
    TAlignment Alignment = taRightJustify;
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool v) { SetState(v ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    // A change of state runs OnClick, in code as for the user.
    void SetState(TCheckBoxState s);
    void Click() override;  // toggles
    void DefaultKeyPress(char32_t key) override;

protected:
    // The user's toggle; a data-aware box refuses it when it cannot edit.
    virtual void Toggle();

private:
    TCheckBoxState state_ = cbUnchecked;
};

class TCheckBox : public TCustomCheckBox {
    VCL_CLASS(TCheckBox, TCustomCheckBox)
public:
    using TCustomCheckBox::TCustomCheckBox;
};

class TRadioButton : public TButtonControl {
    VCL_CLASS(TRadioButton, TButtonControl)
public:
    using TButtonControl::TButtonControl;
    bool Checked() const { return checked_; }
    // Checking one unchecks the radio buttons of the same parent.
    void SetChecked(bool v);
    void Click() override;

private:
    bool checked_ = false;
};

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed,
                      csOwnerDrawVariable };

// How a list item is being drawn: highlighted, with the focus.
enum TOwnerDrawStateItem { odSelected, odFocused };
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, const TRect& Rect, TOwnerDrawState State)>;

class TCustomComboBox : public TWinControl, public IUserItems {
    VCL_CLASS(TCustomComboBox, TWinControl)
public:
    explicit TCustomComboBox(TComponent* AOwner);
    rtl::TStringList Items;  // strings with objects
    TComboBoxStyle Style = csDropDown;
    int DropDownCount = 8;
    int MaxLength = 0;
    TEditCharCase CharCase = ecNormal;
    bool Sorted = false;
    TNotifyEvent OnChange;
    TNotifyEvent OnSelect;
    TNotifyEvent OnDropDown;
    TNotifyEvent OnCloseUp;
    // Draws an item of an owner-drawn box (csOwnerDrawFixed,
    // csOwnerDrawVariable) on Canvas.
    TDrawItemEvent OnDrawItem;
    TCanvas Canvas;

    // Only csDropDown and csSimple have a part to type in; the owner-drawn
    // styles are pick-only lists, as csDropDownList.
    bool HasEditPart() const { return Style == csDropDown || Style == csSimple; }
    bool OwnerDrawn() const { return Style == csOwnerDrawFixed || Style == csOwnerDrawVariable; }
    // What an item of the list looks like within `rect`: the canvas's brush
    // and font are the box's (the highlight's when selected), then an
    // owner-drawn box's OnDrawItem draws it; without one the item's text is
    // written on the filled rectangle.
    TCanvasOps DrawItem(int index, const TRect& rect, TOwnerDrawState state);

    int ItemIndex() const;
    // In code: selects and shows the item, runs no handler.
    void SetItemIndex(int index);
    void Clear();
    void DefaultKeyPress(char32_t key) override;
    bool FocusOnClick() const override { return true; }
    // The list open: opening runs OnDropDown, closing OnCloseUp, as the
    // user's Alt+Down, F4, Enter or Escape do.
    bool DroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool v);
    // Arrows choose items (Home, End and the page keys too without an edit
    // part); Alt+Down and F4 open the list, Enter and Escape close it while
    // it is open.
    void KeyDown(Word& key, TShiftState shift) override;
    bool WantsKey(Word key, TShiftState shift) const override;
    void DoExit() override;

    int UserItemCount() const override { return Items.Count(); }
    std::string UserItemText(int index) const override { return Items[index]; }
    // A pick in the open list, as with the mouse: OnDropDown (when the
    // list was closed), the item chosen, OnCloseUp, OnClick, then OnSelect
    // (OnChange when no OnSelect).
    void UserSelect(int index) override;

protected:
    std::string GetText() const override;
    void SetTextValue(std::string s) override;
    // The chosen item as the user's: OnClick, then OnSelect or OnChange.
    virtual void ChooseItem(int index);
    // Whether the user's choice may change the item (a data-aware box
    // whose field cannot be written refuses it).
    virtual bool CanChoose() { return true; }

private:
    int itemIndex_ = -1;
    bool droppedDown_ = false;
};

class TComboBox : public TCustomComboBox {
    VCL_CLASS(TComboBox, TCustomComboBox)
public:
    using TCustomComboBox::TCustomComboBox;
};

class TListBox : public TWinControl, public IUserItems {
    VCL_CLASS(TListBox, TWinControl)
public:
    explicit TListBox(TComponent* AOwner);
    rtl::TStringList Items;
    bool MultiSelect = false;
    bool Sorted = false;
    int ItemIndex() const;
    void SetItemIndex(int index);
    bool Selected(int index) const;
    void SetSelected(int index, bool v);
    int SelCount() const;
    void Clear();

    int UserItemCount() const override { return Items.Count(); }
    std::string UserItemText(int index) const override { return Items[index]; }
    void UserSelect(int index) override;  // selects, then OnClick

private:
    int itemIndex_ = -1;
    std::vector<int> selected_;
};

class TGroupBox : public TCustomControl {
    VCL_CLASS(TGroupBox, TCustomControl)
public:
    using TCustomControl::TCustomControl;
    // Under the caption, inside the frame.
    TRect ClientArea() const override { return TRect{2, 16, Width - 2, Height - 2}; }
};

}  // namespace vcl
