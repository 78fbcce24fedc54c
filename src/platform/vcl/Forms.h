#pragma once
// Forms, data modules, the application and the screen.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/UiDriver.h"

namespace vcl {

class TMainMenu;
class TTimer;
class TApplication;

enum TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
using TBorderIcons = TSet<TBorderIcon>;
enum TPosition { poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter,
                 poDesktopCenter, poMainFormCenter, poOwnerFormCenter };
enum TWindowState { wsNormal, wsMinimized, wsMaximized };
enum TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
enum TCloseAction { caNone, caHide, caFree, caMinimize };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
    VCL_CLASS(TCustomForm, TWinControl)
public:
    explicit TCustomForm(TComponent* AOwner);
    ~TCustomForm() override;

    TBorderStyle BorderStyle = bsSizeable;
    TBorderIcons BorderIcons{biSystemMenu, biMinimize, biMaximize};
    TPosition Position = poDesigned;
    TFormStyle FormStyle = fsNormal;
    bool KeyPreview = false;
    TMainMenu* Menu = nullptr;
    int ClientWidth = 0;
    int ClientHeight = 0;
    // The smallest (and largest) size the user may give the window; 0 is
    // no limit.
    struct TSizeConstraints {
        int MinWidth = 0;
        int MinHeight = 0;
        int MaxWidth = 0;
        int MaxHeight = 0;
    } Constraints;
    // The rough outer frame that Width and Height include around the client
    // area; a borderless window has none.
    int FrameWidth() const { return BorderStyle == bsNone ? 0 : 16; }
    int FrameHeight() const { return BorderStyle == bsNone ? 0 : 39; }
    TRect ClientArea() const override {
        return TRect{0, 0, ClientWidth > 0 ? ClientWidth : std::max(Width - FrameWidth(), 0),
                     ClientHeight > 0 ? ClientHeight : std::max(Height - FrameHeight(), 0)};
    }
    bool Scaled = true;
    bool AutoScroll = false;

    TWindowState WindowState() const { return windowState_; }
    void SetWindowState(TWindowState s);  // runs OnResize

    // While a control's exit runs, the control receiving the focus (as in
    // the VCL, where an exit handler asks who comes next).
    TWinControl* ActiveControl() const { return exiting_ ? exitingTo_ : active_; }
    // Moves the focus when the form shows (exits and enters run); before
    // that only records the control to focus first.
    void SetActiveControl(TWinControl* c);
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }

    // Show: OnShow, activation (OnDeactivate of the old active form, then
    // OnActivate), focus to ActiveControl or the first control (OnEnter).
    void Show();
    void Hide();
    void SetVisible(bool v) override;
    TModalResult ShowModal();
    bool Modal() const { return modal_; }
    bool ModalDone() const { return modalDone_; }
    // Non-modal: OnCloseQuery, OnClose and its action. Modal: ModalResult
    // becomes mrCancel and the modal loop closes.
    void Close();
    virtual bool CloseQuery();
    // Freed once the current handler has returned.
    void Release();
    void BringToFront() { Activate(); }
    bool Active() const;
    bool Released() const { return released_; }
    bool RenamesOnConflict() const override { return true; }

    // Keys as the user presses them on the focused control: menu shortcuts
    // of the control's and its parents' popup menus and of the form's menu,
    // dialog keys (Tab, Enter on the default button, Escape on the cancel
    // button), OnKeyDown / OnKeyPress / OnKeyUp of the form first when
    // KeyPreview, then of the control. Setting the key to 0 swallows it.
    void DispatchKey(Word key, TShiftState shift = {});
    // A typed character (OnKeyPress of the form when KeyPreview, then of the
    // control, then the control's own reaction).
    void DispatchChar(char32_t ch);
    bool IsShortCut(TShortCut sc);

    // Whether a person can reach the form now (not behind a modal form).
    bool AcceptsInput() const;

    // The focus move. Returns false when a handler removed the target.
    bool FocusControl(TWinControl* c);

    void AfterConstruction();  // Loaded on the components, then OnCreate

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TNotifyEvent OnShow;
    TNotifyEvent OnHide;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnResize;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    // The window was moved (dragged by the user or placed by the system).
    TNotifyEvent OnMove;
    void MoveTo(int left, int top) {
        Left = left;
        Top = top;
        if (OnMove) OnMove(this);
    }

protected:
    void BeforeDestruction() override;
    void Notification(TComponent* c, TOperation op) override;
    void TextChanged() override;
    virtual void DoClose(TCloseAction& action);
    virtual void DoShow();
    virtual void DoHide();

private:
    friend class TApplication;
    friend class TScreen;
    friend class TControl;
    friend class TWinControl;
    void Activate();
    void Deactivate();
    void CloseModal();
    void FocusFirst();
    void ControlRemoved(TControl* c);
    bool IsShortCutFor(TWinControl* target, TShortCut sc);
    void DispatchCharTo(TWinControl* target, char32_t ch);
    TWinControl* KeyTarget();
    void SilentHide();
    TWinControl* active_ = nullptr;
    bool focusEntered_ = false;  // active_ has had its enter events
    bool exiting_ = false;       // exit handlers are running ...
    TWinControl* exitingTo_ = nullptr;  // ... on the way to this control
    unsigned focusGen_ = 0;
    TModalResult modalResult_ = mrNone;
    TWindowState windowState_ = wsNormal;
    bool modal_ = false;
    bool modalDone_ = false;
    bool released_ = false;
    bool showing_ = false;  // inside Show / Hide
    int disabledByModal_ = 0;
};

class TForm : public TCustomForm {
    VCL_CLASS(TForm, TCustomForm)
public:
    explicit TForm(TComponent* AOwner);
};

// A container of non-visual components with creation and destruction
// handlers.
class TDataModule : public TComponent {
    VCL_CLASS(TDataModule, TComponent)
public:
    using TComponent::TComponent;
    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    void AfterConstruction();

protected:
    void BeforeDestruction() override;
};

// Two-phase creation: the constructor builds the components (as a form
// resource would), then Loaded and OnCreate run, so a base's creation
// handler sees the descendant's components. With `ref`, the reference is
// set before OnCreate, as Application.CreateForm does.
template <class T, class... A>
T* CreateForm(TComponent* owner, A&&... args) {
    T* f = new T(owner, std::forward<A>(args)...);
    f->AfterConstruction();
    return f;
}
template <class T>
T* CreateForm(TComponent* owner, T*& ref) {
    T* f = new T(owner);
    ref = f;
    f->AfterConstruction();
    return f;
}

class TScreen {
public:
    // The desktop's size in pixels (the host sets it from its display).
    int Width = 1366;
    int Height = 768;
    int FormCount() const { return int(forms_.size()); }
    TCustomForm* Forms(int index) const;  // creation order
    TCustomForm* ActiveForm() const { return active_; }
    TWinControl* ActiveControl() const;
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c);  // crHourGlass while working
    TCustomForm* FindForm(std::string_view name) const;

private:
    friend class TCustomForm;
    friend class TApplication;
    std::vector<TCustomForm*> forms_;
    std::vector<TCustomForm*> activation_;  // most recent last
    TCustomForm* active_ = nullptr;
    TCursor cursor_ = crDefault;
};

using TExceptionEvent = std::function<void(TObject* Sender, const rtl::Exception& E)>;

class TApplication : public TComponent {
    VCL_CLASS(TApplication, TComponent)
public:
    TApplication();
    ~TApplication() override;
    static TApplication& Instance();

    std::string Title = "Faturamento";
    std::string HelpFile;
    bool ShowHint = true;
    TCustomForm* MainForm() const { return mainForm_; }
    void SetMainForm(TCustomForm* f) { mainForm_ = f; }
    TExceptionEvent OnException;

    // The driver; a headless one answering only one-button dialogs is used
    // until another is installed. The caller keeps ownership.
    UiDriver& Driver();
    void SetDriver(UiDriver* d);
    UiDriver* InstalledDriver() const { return driver_; }

    // Runs `fn` as the handling of one user action: an exception reaches
    // HandleException (EAbort silently), and once the outermost action has
    // returned the released forms are freed.
    void Dispatch(const std::function<void()>& fn);
    // Inside a catch: EAbort is dropped, other errors go to OnException or
    // ShowException; EUnscriptedDialog propagates.
    void HandleException(TObject* Sender);
    void ShowException(const rtl::Exception& e);

    // Closes a modal form whose ModalResult is set, fires due timers and,
    // outside every handler, frees the released forms.
    void ProcessMessages();
    void Terminate() { terminated_ = true; }
    bool Terminated() const { return terminated_; }
    int MessageBox(std::string_view text, std::string_view caption, int flags = MB_OK);

    // Input that arrives outside the user's actions (a serial port): each
    // source is polled by ProcessMessages, before the timers, delivers what
    // it read as a user action would and says whether it delivered anything
    // (only then do the messages run after it, as after a handler). A source
    // goes with its owner when the owner removes it.
    void AddInputSource(const void* owner, std::function<bool()> poll);
    void RemoveInputSource(const void* owner);

    // The virtual clock of the timers, in ms.
    int64_t TickCount() const { return clock_; }
    void AdvanceTimers(int64_t ms);
    // Moves the clock on by `ms` and says so when that would run nothing:
    // no timer falls due, no input source delivers when polled (they are
    // polled here), no modal form to close and no released form to free.
    // Otherwise leaves everything (the clock too) to AdvanceTimers.
    bool AdvanceClockIfIdle(int64_t ms);
    int ModalLevel() const { return int(modal_.size()); }
    TCustomForm* TopModal() const { return modal_.empty() ? nullptr : modal_.back(); }
    int HandlerDepth() const { return depth_; }

    // Back to a fresh state for the next test: owned components freed,
    // queues emptied, handlers cleared, clock at 0.
    void Reset();

private:
    friend class TCustomForm;
    friend class TTimer;
    void QueueRelease(TCustomForm* f);
    void FreeReleased();
    void FireDueTimers();
    // A handler with the depth and the exception handling of Dispatch,
    // without the messages after it.
    void RunHandler(const std::function<void()>& fn);
    // Polls the input sources; whether any delivered.
    bool PollInputs();
    std::unique_ptr<UiDriver> fallback_;
    UiDriver* driver_ = nullptr;
    TCustomForm* mainForm_ = nullptr;
    std::vector<TAliveToken> releasedAlive_;
    std::vector<TCustomForm*> released_;
    std::vector<TCustomForm*> modal_;
    std::vector<TTimer*> timers_;
    std::vector<std::pair<const void*, std::function<bool()>>> inputs_;
    bool polling_ = false;
    int64_t clock_ = 0;
    int depth_ = 0;
    bool terminated_ = false;
};

// `Application->...` and `Screen->...` as in Delphi; the objects are made on
// first use, so they are safe from static initialisers.
struct ApplicationRef {
    TApplication* operator->() const { return &TApplication::Instance(); }
    operator TApplication*() const { return &TApplication::Instance(); }  // NOLINT
};
struct ScreenRef {
    TScreen* operator->() const;
    operator TScreen*() const;  // NOLINT
};
inline constexpr ApplicationRef Application{};
inline constexpr ScreenRef Screen{};

}  // namespace vcl
