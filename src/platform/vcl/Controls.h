#pragma once
// TControl and TWinControl: parent chain, common properties, focus and keys.
#include <functional>
#include <string>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "vcl/Keys.h"
#include "vcl/UiTypes.h"

namespace vcl {

class TWinControl;
class TCustomForm;
class TPopupMenu;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
enum TAnchorKind { akLeft, akTop, akRight, akBottom };
using TAnchors = TSet<TAnchorKind>;
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };
enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };

using TKeyEvent = std::function<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = std::function<void(TObject* Sender, char32_t& Key)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

class TControl : public TComponent {
    VCL_CLASS(TControl, TComponent)
public:
    explicit TControl(TComponent* AOwner);

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    void SetParentComponent(TComponent* parent) override;

    // Caption and Text are one window text, as in the VCL.
    std::string Caption() const { return GetText(); }
    void SetCaption(std::string s) { SetTextValue(std::move(s)); }
    std::string Text() const { return GetText(); }
    void SetText(std::string s) { SetTextValue(std::move(s)); }

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool v) { enabled_ = v; }
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v) { visible_ = v; }
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible (or enabled) here and in every parent.
    bool Showing() const;
    bool EnabledChain() const;

    std::string Hint;
    bool ShowHint = false;
    bool ParentShowHint = true;
    TColor Color = clBtnFace;
    bool ParentColor = false;
    TFont Font;
    bool ParentFont = true;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    TAlign Align = alNone;
    TAnchors Anchors{akLeft, akTop};
    TCursor Cursor = crDefault;
    TPopupMenu* PopupMenu = nullptr;
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int left);
    void SetTop(int top);
    // Whether the form gave the control a position of its own (SetBounds,
    // SetLeft, SetTop): a control designed at the origin is placed there,
    // one never positioned is arranged by the renderer.
    bool Placed() const { return placed_; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;

    // What a user's click runs; nothing on a disabled control.
    virtual void Click();
    virtual void DblClick();
    void MouseDown(TMouseButton b, TShiftState s, int x, int y);
    void MouseUp(TMouseButton b, TShiftState s, int x, int y);
    // Whether a mouse click moves the focus to this control first.
    virtual bool FocusOnClick() const { return false; }

    bool GetTextProp(std::string_view prop, std::string& out) const override;
    bool SetTextProp(std::string_view prop, const std::string& value) override;

protected:
    virtual std::string GetText() const { return text_; }
    virtual void SetTextValue(std::string s);
    virtual void TextChanged() {}
    virtual void DoClick();  // runs OnClick
    void Notification(TComponent* c, TOperation op) override;
    void BeforeDestruction() override;
    std::string text_;

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    bool enabled_ = true;
    bool visible_ = true;
    bool placed_ = false;
};

// A control that never takes the focus (labels, speed buttons, shapes).
class TGraphicControl : public TControl {
    VCL_CLASS(TGraphicControl, TControl)
public:
    using TControl::TControl;
};

class TWinControl : public TControl {
    VCL_CLASS(TWinControl, TControl)
public:
    explicit TWinControl(TComponent* AOwner);
    ~TWinControl() override { Teardown(); }

    int ControlCount() const { return int(controls_.size()); }
    TControl* Controls(int index) const;

    bool TabStop = false;
    int TabOrder() const;
    void SetTabOrder(int order);
    // Win controls below this one in tab order, depth first.
    void GetTabOrderList(std::vector<TWinControl*>& out) const;
    TWinControl* FindNextControl(TWinControl* current, bool goForward, bool checkTabStop,
                                 bool checkParent) const;
    void SelectNext(TWinControl* current, bool goForward, bool checkTabStop);

    // Visible and enabled up the parent chain, the form included.
    virtual bool CanFocus() const;
    // Moves the focus here (EInvalidOperation when it cannot take it).
    virtual void SetFocus();
    bool Focused() const;
    bool ContainsControl(const TControl* c) const;

    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Focus hooks, run by the form's focus move. The focused control gets
    // UpdateRecord first (an editor posts its edited text there, a data-aware
    // one to its field; an exception keeps the focus), then DoExit on it and
    // on each container left; DoEnter on each container entered and on the
    // new control.
    virtual void UpdateRecord() {}
    virtual void DoEnter();
    virtual void DoExit();

    // Key handling: OnKeyDown / OnKeyPress / OnKeyUp, then the control's own
    // reaction to a character that no handler swallowed.
    virtual void KeyDown(Word& key, TShiftState shift);
    virtual void KeyUp(Word& key, TShiftState shift);
    virtual void KeyPress(char32_t& key);
    virtual void DefaultKeyPress(char32_t key) {}
    // A driver whose widget types characters at its own caret asks this
    // before it does so instead of DefaultKeyPress; false leaves the key to
    // DefaultKeyPress. Data-aware editors put their dataset into edit here.
    virtual bool BeginNativeTyping(char32_t key) { return true; }
    // Dialog keys (Tab, Enter, Escape, arrows) that the control takes itself
    // instead of the form (a memo with WantReturns takes Enter).
    virtual bool WantsKey(Word key, TShiftState shift) const { return false; }
    // A key about to reach `from` (this control or one inside it), offered
    // to it and then to each container up the chain before the control
    // reacts: a container that moves between records (a control grid)
    // takes its keys here. True when taken.
    virtual bool ChildKey(Word& key, TShiftState shift, TWinControl* from) { return false; }

    bool FocusOnClick() const override { return TabStop; }

    // The VCL's alignment, in the model: aligned children take their edge
    // of the client area (alTop by Top, alLeft by Left, ..., alClient what
    // is left), anchored ones follow a change of its size (akRight keeps
    // the distance to the right edge, with akLeft too the control grows);
    // then the same inside each child. A renderer runs it on the form when
    // the window's size changes, before OnResize, as Windows does.
    void Realign();
    // The visible children that take edge `a`, in the order the VCL places
    // them (alTop by Top, alBottom from the lowest, alLeft by Left, ...).
    std::vector<TControl*> AlignedChildren(TAlign a) const;
    // The client area, in the control's own coordinates.
    virtual TRect ClientArea() const { return TRect{0, 0, Width, Height}; }

protected:
    // The edge a child takes (a page control's sheets fill it).
    virtual TAlign ChildAlign(const TControl* c) const { return c->Align; }
    // Whether a hidden child is placed too (a page control's sheets are).
    virtual bool PlacesHidden(const TControl*) const { return false; }
    // Children join and leave through these; containers with pages override.
    virtual void InsertControl(TControl* c);
    virtual void RemoveControl(TControl* c);
    void BeforeDestruction() override;

private:
    friend class TControl;
    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    int alignW_ = -1;  // the client size the children were last placed in
    int alignH_ = -1;
};

class TCustomControl : public TWinControl {
    VCL_CLASS(TCustomControl, TWinControl)
public:
    using TWinControl::TWinControl;
};

// Controls whose user picks one of a list of items (combo and list boxes,
// radio groups) offer it to drivers through this interface.
class IUserItems {
public:
    virtual ~IUserItems() = default;
    virtual int UserItemCount() const = 0;
    virtual std::string UserItemText(int index) const = 0;
    // As the user's choice: the handlers a user's pick runs, run.
    virtual void UserSelect(int index) = 0;
};

// The form a control sits on (nullptr when none).
TCustomForm* GetParentForm(const TControl* c);
// Posts the text being edited in the focused control of c's form, as
// leaving it would: a button or menu item that takes no focus runs this
// before its click, so that the click reads what the box shows. A refused
// text raises (its message is the error) and the click does not run.
void PostFocusedEdit(const TControl* c);
// Whether the control's hint shows when the pointer rests on it: its own
// ShowHint, or its parent's while ParentShowHint is on; the application's
// ShowHint switches all hints off.
bool ShowsHint(const TControl* c);

// Image lists keep their images for a renderer and draw them on canvases.
class TImageList : public TComponent {
    VCL_CLASS(TImageList, TComponent)
public:
    using TComponent::TComponent;
    int Width = 16;
    int Height = 16;
    std::vector<TPicture> Images;
    int Count() const { return int(Images.size()); }
    int Add(TPicture p) { Images.push_back(std::move(p)); return Count() - 1; }
    // Image `index` at (x, y), at the list's size; nothing for an index the
    // list does not have.
    void Draw(TCanvas* canvas, int x, int y, int index) const {
        if (canvas && index >= 0 && index < Count()) canvas->Draw(x, y, Images[size_t(index)], Width, Height);
    }
};

// The width `text` takes on screen in the font the control is drawn in
// (nullptr: the default font). A renderer drawing in fonts of its own
// installs its measure, and removes it (nullptr) when it goes; without one,
// the canvas's measure of the control's font stands, the same in every test.
using TScreenTextMeasure = std::function<int(const TControl* control, const std::string& text)>;
void SetScreenTextMeasure(TScreenTextMeasure measure);
int ScreenTextWidth(const TControl* control, const std::string& text);

}  // namespace vcl
