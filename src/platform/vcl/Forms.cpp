/*
 * Runs the life of a form: creation, showing, focus, keys, closing and destruction, plus the
 * application loop around it. User actions enter through Dispatch, which runs a handler, reports
 * its error and then calls ProcessMessages to close a finished modal form, poll inputs, fire
 * timers and free released forms. The screen holds the shared lists of forms and the active one,
 * and the application holds the modal stack, the timers and the handler depth. Handlers may
 * destroy the form or control they run on, so code that goes on after one tests a TAliveToken
 * taken beforehand.
 */
#include "vcl/Forms.h"
#include "rtl/Messages.h"

#include <algorithm>

#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace vcl {

namespace {
TScreen& ScreenInstance() {
    // Never freed: forms may outlive static destruction order.
    static TScreen* s = new TScreen();
    return *s;
}

// Removes every element equal to x and does nothing when there is none, so callers need not check
// membership first.
template <class T>
void Erase(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Runs a handler during teardown, where nothing may be thrown on.
void Quietly(TObject* sender, const std::function<void()>& fn) {
    try {
        fn();
    } catch (...) {
        try {
            Application->HandleException(sender);
        } catch (...) {
        }
    }
}
}  // namespace

TScreen* ScreenRef::operator->() const { return &ScreenInstance(); }
ScreenRef::operator TScreen*() const { return &ScreenInstance(); }

// ---- TCustomForm --------------------------------------------------------------

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
    // The base setter is named because this class's override carries the show and hide sequences,
    // and a form under construction is not ready for their handlers.
    TControl::SetVisible(false);
    ScreenInstance().forms_.push_back(this);
}

TCustomForm::~TCustomForm() {
    if (!Destroying()) {
        // Deleted without Free: the derived parts are gone, so no handler of
        // theirs may run.
        OnDestroy = nullptr;
        OnHide = nullptr;
        OnDeactivate = nullptr;
        Teardown();
    }
}

TForm::TForm(TComponent* AOwner) : TCustomForm(AOwner) {}

namespace {
// Second phase of creation: Loaded on the components, then the creation
// handler, whose error is shown while the object stays created.
void FinishCreation(TComponent* self, const TNotifyEvent& onCreate) {
    // The components are listed before the first Loaded runs, so one that a Loaded adds does not
    // disturb the walk; it gets no Loaded from here.
    std::vector<TComponent*> list;
    for (int i = 0; i < self->ComponentCount(); ++i) list.push_back(self->Components(i));
    for (TComponent* c : list) c->Loaded();
    if (!onCreate) return;
    try {
        onCreate(self);
    } catch (...) {
        Application->HandleException(self);
    }
}
}  // namespace

void TCustomForm::AfterConstruction() { FinishCreation(this, OnCreate); }

// OnDestroy runs first, while the form is still registered and its components exist. Only then is
// the form hidden and taken out of the screen's lists, the modal stack and the main form
// reference, so that no later search finds it. The base teardown comes last.
void TCustomForm::BeforeDestruction() {
    if (OnDestroy) Quietly(this, [this] { OnDestroy(this); });
    SilentHide();
    TScreen& s = ScreenInstance();
    Erase(s.forms_, this);
    Erase(s.activation_, this);
    TApplication& app = TApplication::Instance();
    Erase(app.modal_, this);
    if (app.mainForm_ == this) app.mainForm_ = nullptr;
    app.Driver().FormDestroyed(*this);
    active_ = nullptr;
    Inherited::BeforeDestruction();
}

void TCustomForm::Notification(TComponent* c, TOperation op) {
    Inherited::Notification(c, op);
    // The form only refers to its menu, so the reference is dropped when that component goes;
    // IsShortCutFor would otherwise follow a dangling pointer.
    if (op == opRemove && c == Menu) Menu = nullptr;
}

void TCustomForm::TextChanged() {}

// Forgets the focus when the removed control holds it or contains the control that does. No exit
// handler runs, and clearing focusEntered_ keeps the next FocusControl from treating the lost
// control as one to exit.
void TCustomForm::ControlRemoved(TControl* c) {
    if (c == this) return;
    if (active_ && (active_ == c || (dynamic_cast<TWinControl*>(c) &&
                                     static_cast<TWinControl*>(c)->ContainsControl(active_)))) {
        active_ = nullptr;
        focusEntered_ = false;
    }
}

void TCustomForm::SetWindowState(TWindowState s) {
    if (s == windowState_) return;
    windowState_ = s;
    if (OnResize) OnResize(this);
}

bool TCustomForm::Active() const { return ScreenInstance().active_ == this; }

bool TCustomForm::AcceptsInput() const {
    // disabledByModal_ is a count because modal forms nest: a form visible below two of them
    // stands at 2 and accepts input again only after both have ended.
    return Visible() && Enabled() && disabledByModal_ == 0;
}

// ---- focus ------------------------------------------------------------------

void TCustomForm::SetActiveControl(TWinControl* c) {
    if (c == this) c = nullptr;
    if (c && GetParentForm(c) != this) throw EInvalidOperation("Invalid property value");
    // A hidden form accepts a control that cannot take the focus yet. FocusFirst tests it again
    // when the form shows and looks for another if it still cannot.
    if (c && Visible() && !c->CanFocus())
        throw EInvalidOperation(rtl::msg::CannotFocus());
    FocusControl(c);
}

// Moves the focus in two walks: exits from the old control outwards, then enters inwards to the
// new one, both leaving out the parents the two share. Going from an edit in panel A to one in
// panel B exits the edit, then A, and enters B, then the other edit; within one panel, the panel
// gets neither event. An exception from posting the text or from an exit reaches the caller.
bool TCustomForm::FocusControl(TWinControl* to) {
    if (to == this) to = nullptr;
    // Without a visible form there are no events: the control is only recorded, and focusEntered_
    // stays false so that its enter runs on showing.
    if (!Visible()) {
        active_ = to;
        focusEntered_ = false;
        return true;
    }
    if (to == active_ && (focusEntered_ || !to)) return true;
    // A control that was recorded but never entered gets no exit.
    TWinControl* from = focusEntered_ ? active_ : nullptr;
    TAliveToken toAlive = to ? to->Alive() : TAliveToken();
    // Each move that gets past its exits raises focusGen_. A value that differs after a handler
    // means the handler made a move of its own, and this one gives way to it.
    unsigned gen = focusGen_;
    TAliveToken fromAlive = from ? from->Alive() : TAliveToken();
    if (from) {
        // The edited text is posted first; an error keeps the focus here.
        from->UpdateRecord();
        std::vector<std::pair<TWinControl*, TAliveToken>> chain;
        for (TWinControl* c = from; c && c != this && !(to && c->ContainsControl(to)); c = c->Parent())
            chain.emplace_back(c, c->Alive());
        // As the VCL does, the focus leaves a control before its exit runs,
        // so that a handler moving the focus on does not exit it again; a
        // refusal (an exception) keeps the focus where it was.
        for (auto& [c, alive] : chain) {
            if (alive) {
                TWinControl* parent = c->Parent();
                // The focus rests on the parent meanwhile, or on nothing when the parent is the
                // form itself.
                active_ = parent && parent != this ? parent : nullptr;
                // Puts back the previous pair on every way out, exceptions included, so a move
                // nested in an exit handler does not wipe out the state of the outer one.
                struct Saindo {
                    TCustomForm& f;
                    bool exiting;
                    TWinControl* to;
                    ~Saindo() { f.exiting_ = exiting, f.exitingTo_ = to; }
                } saindo{*this, exiting_, exitingTo_};
                exiting_ = true;
                exitingTo_ = to;
                try {
                    c->DoExit();
                } catch (...) {
                    // The old control gets the focus back only if no handler has completed another
                    // move and the control still exists.
                    if (focusGen_ == gen && fromAlive) active_ = from;
                    throw;
                }
            }
            if (focusGen_ != gen) return false;  // a handler moved the focus itself
        }
    }
    // An exit handler destroyed the target, so the focus returns to the old control if that one is
    // still there.
    if (to && !toAlive) {
        if (from && fromAlive) active_ = from;
        return false;
    }
    active_ = to;
    focusEntered_ = true;
    // The new number is kept for the enter walk, where a further change again means that a handler
    // moved the focus.
    gen = ++focusGen_;
    if (!to) return true;
    std::vector<std::pair<TWinControl*, TAliveToken>> path;
    for (TWinControl* c = to; c && c != this && !(from && c->ContainsControl(from)); c = c->Parent())
        path.emplace_back(c, c->Alive());
    // Collected from the target outwards, but containers are entered before what they hold.
    std::reverse(path.begin(), path.end());
    for (auto& [c, alive] : path) {
        if (alive) c->DoEnter();
        if (focusGen_ != gen) return false;
    }
    // The last enter handler may have destroyed the target too.
    return bool(toAlive);
}

void TCustomForm::FocusFirst() {
    if (focusEntered_) return;
    TWinControl* c = active_;
    if (!c || !c->CanFocus()) c = FindNextControl(nullptr, true, true, false);
    // Cleared before the move, so a form with nothing to focus ends with no active control instead
    // of one that cannot take the focus.
    active_ = nullptr;
    if (c) FocusControl(c);
}

// ---- show, hide, close ----------------------------------------------------------

void TCustomForm::DoShow() {
    if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
    if (OnHide) OnHide(this);
}

void TCustomForm::Show() {
    SetVisible(true);
    // SetVisible does nothing on a form already visible; this call is what brings such a form to
    // the front.
    if (Visible()) Activate();
}

void TCustomForm::Hide() { SetVisible(false); }

void TCustomForm::SetVisible(bool v) {
    // showing_ makes a Show or Hide called from the handlers of a running one a no-op: a Hide
    // inside OnShow is ignored.
    if (v == Visible() || showing_) return;
    TAliveToken alive = Alive();
    showing_ = true;
    struct Reset {
        TCustomForm* f;
        TAliveToken& alive;
        ~Reset() {
            // The token is tested because a handler may have destroyed the form, and its flag with
            // it.
            if (alive) f->showing_ = false;
        }
    } reset{this, alive};
    if (v) {
        TControl::SetVisible(true);
        DoShow();
        if (!alive) return;
        Application->Driver().FormShown(*this);
        Activate();
        if (!alive) return;
        FocusFirst();
    } else {
        TControl::SetVisible(false);
        // active_ is kept while the entered mark goes, so the next showing focuses the same
        // control and runs its enter again.
        focusEntered_ = false;
        DoHide();
        if (!alive) return;
        Application->Driver().FormHidden(*this);
        TScreen& s = ScreenInstance();
        if (s.active_ == this) {
            s.active_ = nullptr;
            Deactivate();
            if (!alive) return;
            for (auto it = s.activation_.rbegin(); it != s.activation_.rend(); ++it)
                if (*it != this && (*it)->Visible()) {
                    (*it)->Activate();
                    // Activate reorders activation_ and so invalidates the iterator; the loop must
                    // end here.
                    break;
                }
        }
    }
}

// Hides without OnHide or OnDeactivate, for destruction and for the end of ShowModal. The most
// recently activated form still visible takes over, and an error in its OnActivate is reported
// without stopping the caller.
void TCustomForm::SilentHide() {
    TScreen& s = ScreenInstance();
    bool wasActive = s.active_ == this;
    if (Visible()) {
        TControl::SetVisible(false);
        Application->Driver().FormHidden(*this);
    }
    if (wasActive) {
        s.active_ = nullptr;
        for (auto it = s.activation_.rbegin(); it != s.activation_.rend(); ++it)
            if (*it != this && (*it)->Visible()) {
                TCustomForm* next = *it;
                Quietly(next, [next] { next->Activate(); });
                break;
            }
    }
}

void TCustomForm::Activate() {
    TScreen& s = ScreenInstance();
    if (s.active_ == this) return;
    TCustomForm* prev = s.active_;
    // The new form is recorded before the old one's OnDeactivate runs, so that handler already
    // sees it as active.
    s.active_ = this;
    Erase(s.activation_, this);
    // Erasing and appending keeps each form in the list once, most recent last: activating A in A,
    // B, C gives B, C, A.
    s.activation_.push_back(this);
    TAliveToken alive = Alive();
    if (prev) prev->Deactivate();
    if (alive && OnActivate) OnActivate(this);
}

void TCustomForm::Deactivate() {
    if (OnDeactivate) OnDeactivate(this);
}

bool TCustomForm::CloseQuery() {
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    return canClose;
}

void TCustomForm::DoClose(TCloseAction& action) {
    if (OnClose) OnClose(this, action);
}

void TCustomForm::Close() {
    // A modal form only gets its result set here. ProcessMessages sees it and runs CloseModal,
    // which asks CloseQuery.
    if (modal_ && !modalDone_) {
        modalResult_ = mrCancel;
        return;
    }
    TAliveToken alive = Alive();
    if (!CloseQuery() || !alive) return;
    TCloseAction action = FormStyle == fsMDIChild ? caMinimize : caHide;
    DoClose(action);
    if (!alive) return;
    switch (action) {
        case caHide: Hide(); break;
        case caMinimize: SetWindowState(wsMinimized); break;
        case caFree: Release(); break;
        case caNone: break;
    }
}

// Asks whether the modal form may close and answers through modalResult_: left as set, the close
// goes on; reset to mrNone, the form stays open. A refused query, an OnClose choosing caNone and
// an exception all count as a refusal. Hiding is left to ProcessMessages.
void TCustomForm::CloseModal() {
    TAliveToken alive = Alive();
    try {
        TCloseAction action = caNone;
        if (CloseQuery()) {
            action = caHide;
            if (alive) DoClose(action);
        }
        if (!alive) return;
        if (action == caNone) modalResult_ = mrNone;
        else if (action == caFree) Release();
    } catch (...) {
        if (alive) modalResult_ = mrNone;
        Application->HandleException(this);
    }
}

TModalResult TCustomForm::ShowModal() {
    if (Visible() || modal_) throw EInvalidOperation("Cannot make a visible window modal");
    if (!Enabled()) throw EInvalidOperation("Cannot make a disabled window modal");
    TApplication& app = TApplication::Instance();
    TScreen& s = ScreenInstance();
    TAliveToken alive = Alive();
    std::vector<std::pair<TCustomForm*, TAliveToken>> disabled;
    // Only forms visible now are disabled, so one shown later from within the modal form accepts
    // input. The list remembers which were counted, as finish must lower exactly those.
    for (TCustomForm* f : s.forms_)
        if (f != this && f->Visible()) {
            ++f->disabledByModal_;
            disabled.emplace_back(f, f->Alive());
        }
    TCursor savedCursor = s.Cursor();
    s.SetCursor(crDefault);
    modal_ = true;
    modalDone_ = false;
    modalResult_ = mrNone;
    app.modal_.push_back(this);
    // While the depth is above 0 ProcessMessages frees no released form, so one closed with caFree
    // still exists when its result is read below.
    ++app.depth_;
    auto finish = [&] {
        --app.depth_;
        Erase(app.modal_, this);
        for (auto& [f, a] : disabled)
            if (a) --f->disabledByModal_;
        s.SetCursor(savedCursor);
        if (alive) {
            modal_ = false;
            // Still visible when an exception ended the loop or the driver returned without a
            // completed close.
            if (Visible()) SilentHide();
        }
    };
    try {
        Show();
        if (alive && !modalDone_) app.Driver().RunModal(*this);
        // Completes a close whose result was set but not yet acted on when the driver returned.
        if (alive && !modalDone_) app.ProcessMessages();
    } catch (...) {
        finish();
        throw;
    }
    // A form destroyed during its own loop has no result to read and counts as cancelled.
    TModalResult result = alive ? modalResult_ : mrCancel;
    finish();
    // At the outermost level this frees the forms released during the loop.
    if (app.depth_ == 0) app.ProcessMessages();
    return result;
}

void TCustomForm::Release() {
    if (released_) return;
    // Guards the queue: a second Release adds nothing.
    released_ = true;
    Application->QueueRelease(this);
}

// ---- keys -------------------------------------------------------------------

TWinControl* TCustomForm::KeyTarget() { return active_ ? active_ : this; }

bool TCustomForm::IsShortCut(TShortCut sc) { return IsShortCutFor(KeyTarget(), sc); }

bool TCustomForm::IsShortCutFor(TWinControl* target, TShortCut sc) {
    if (sc == scNone) return false;
    // The walk starts at the target and goes up through its parents to the form, so the innermost
    // popup menu that knows the shortcut takes it; the form's menu comes last.
    for (TControl* c = target; c; c = c->Parent())
        if (c->PopupMenu && c->PopupMenu->IsShortCut(sc)) return true;
    return Menu && Menu->IsShortCut(sc);
}

namespace {
// Searches depth first in child order and returns the first match that is showing and enabled, so
// a hidden or disabled default button leaves its place to another one.
TCustomButton* FindDialogButton(TWinControl* root, bool isDefault) {
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* c = root->Controls(i);
        if (auto* b = dynamic_cast<TCustomButton*>(c)) {
            if ((isDefault ? b->Default : b->Cancel) && b->Showing() && b->EnabledChain()) return b;
        }
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TCustomButton* b = FindDialogButton(w, isDefault)) return b;
    }
    return nullptr;
}
}  // namespace

// Offers the key in a fixed order: an Escape the control wants, menu shortcuts, the parents'
// ChildKey, dialog keys, key handlers, the typed character and key up. A stage that takes the key
// ends the dispatch, so a handler setting it to 0 on the way down also prevents the key up.
void TCustomForm::DispatchKey(Word key, TShiftState shift) {
    TWinControl* target = KeyTarget();
    TAliveToken alive = Alive();
    TAliveToken targetAlive = target->Alive();
    // Escape goes to the focused control first while it has a use for it
    // (an open list, a cell being edited); only one that reaches the form
    // runs the menus' shortcuts and the form's own keys.
    if (key == VK_ESCAPE && target != this && target->WantsKey(key, shift)) {
        Word k = key;
        target->KeyDown(k, shift);
        if (!alive || !targetAlive || k == 0) return;
        char32_t c = 27;
        target->KeyPress(c);
        if (!targetAlive) return;
        if (c && !Application->Driver().NativeKey(*target, 0, {}, c)) target->DefaultKeyPress(c);
        if (!targetAlive) return;
        Word up = key;
        target->KeyUp(up, shift);
        return;
    }
    if (IsShortCutFor(target, ShortCut(key, shift))) return;
    if (!alive || !targetAlive) return;
    if (target != this && !target->WantsKey(key, shift)) {
        Word k = key;
        for (TWinControl* p = target->Parent(); p && p != this; p = p->Parent())
            if (p->ChildKey(k, shift, target)) return;
    }
    bool plain = !shift.Contains(ssCtrl) && !shift.Contains(ssAlt);
    // A control that wants the key keeps it from the dialog handling; with Ctrl or Alt held, Tab,
    // Enter and Escape are not dialog keys either.
    if (plain && !target->WantsKey(key, shift)) {
        if (key == VK_TAB) {
            SelectNext(target == this ? nullptr : target, !shift.Contains(ssShift), true);
            return;
        }
        if (key == VK_RETURN || key == VK_ESCAPE) {
            TCustomButton* b = nullptr;
            // A focused button takes Enter before the default button does. Escape looks for the
            // cancel button whatever has the focus.
            if (key == VK_RETURN) b = dynamic_cast<TCustomButton*>(target);
            if (!b) b = FindDialogButton(this, key == VK_RETURN);
            if (b) {
                b->Click();
                return;
            }
        }
    }
    // A function key a handler takes (F3 pressing a lookup, say) acts on the
    // record as a button does: the focused box's text is posted first, so
    // the handler reads what the box shows. A refused text stops the key.
    const bool previewed = KeyPreview || target == this;
    // Covers the 24 codes from VK_F1, F1 to F24, and only when some OnKeyDown could act on the
    // key.
    if (key >= VK_F1 && key < VK_F1 + 24 && target != this &&
        ((previewed && OnKeyDown) || target->OnKeyDown)) {
        PostFocusedEdit(this);
        if (!alive || !targetAlive) return;
    }
    // Handlers may change this copy; key keeps the original for the key up.
    Word k = key;
    if (previewed) {
        KeyDown(k, shift);
        if (!alive || k == 0) return;
    }
    if (target != this) {
        target->KeyDown(k, shift);
        if (!alive || !targetAlive || k == 0) return;
    }
    char32_t ch = KeyToChar(k, shift);
    // A tab character reaches only a control that wants Tab.
    if (ch == 9 && !target->WantsKey(VK_TAB, shift)) ch = 0;
    // Keys without a character go to the driver here. A character goes through DispatchCharTo,
    // which lets the OnKeyPress handlers change or drop it before the driver sees it.
    if (!ch && target != this) Application->Driver().NativeKey(*target, k, shift, 0);
    if (!alive || !targetAlive) return;
    if (ch) {
        DispatchCharTo(target, ch);
        if (!alive || !targetAlive) return;
    }
    Word up = key;
    if (KeyPreview || target == this) {
        KeyUp(up, shift);
        if (!alive || up == 0) return;
    }
    if (target != this && targetAlive) target->KeyUp(up, shift);
}

void TCustomForm::DispatchChar(char32_t ch) { DispatchCharTo(KeyTarget(), ch); }

void TCustomForm::DispatchCharTo(TWinControl* target, char32_t ch) {
    TAliveToken alive = Alive();
    TAliveToken targetAlive = target->Alive();
    // Handed on by reference: each handler may replace the character for those after it, or set it
    // to 0 to end the dispatch.
    char32_t c = ch;
    if (KeyPreview || target == this) {
        KeyPress(c);
        if (!alive || c == 0) return;
    }
    if (target == this) return;
    target->KeyPress(c);
    if (!targetAlive || c == 0) return;
    // True means the driver has dealt with the character, and the control's own reaction is left
    // out.
    if (Application->Driver().NativeKey(*target, 0, {}, c)) return;
    target->DefaultKeyPress(c);
}

// ---- TDataModule --------------------------------------------------------------

void TDataModule::AfterConstruction() { FinishCreation(this, OnCreate); }

void TDataModule::BeforeDestruction() {
    if (OnDestroy) Quietly(this, [this] { OnDestroy(this); });
    Inherited::BeforeDestruction();
}

// ---- TScreen ------------------------------------------------------------------

TCustomForm* TScreen::Forms(int index) const {
    if (index < 0 || index >= FormCount())
        throw EComponentError(rtl::msg::ListIndex(index));
    return forms_[size_t(index)];
}

// Goes through the form's accessor, so during an exit handler this is the control about to receive
// the focus.
TWinControl* TScreen::ActiveControl() const { return active_ ? active_->ActiveControl() : nullptr; }

void TScreen::SetCursor(TCursor c) {
    if (c == cursor_) return;
    cursor_ = c;
    Application->Driver().CursorChanged(c);
}

TCustomForm* TScreen::FindForm(std::string_view name) const {
    // With equal names the form created first is found.
    for (TCustomForm* f : forms_)
        if (detail::SameName(f->Name(), name)) return f;
    return nullptr;
}

// ---- TApplication -------------------------------------------------------------

TApplication::TApplication() : TComponent(nullptr) {
    // Problems the platform works around (an unreadable settings file) reach
    // the person at the screen as a warning.
    rtl::SetProblemReporter([](const std::string& text) { MessageDlg(text, mtWarning, TMsgDlgButtons{mbOK}); });
}

void TApplication::AddInputSource(const void* owner, std::function<bool()> poll) {
    // An owner has one source at most: adding again replaces its poll.
    RemoveInputSource(owner);
    inputs_.emplace_back(owner, std::move(poll));
}

void TApplication::RemoveInputSource(const void* owner) {
    for (auto& [o, fn] : inputs_)
        if (o == owner) o = nullptr;  // erased after a poll that may be running it
    // During a poll the entry is only marked, since erasing would shift the indices PollInputs is
    // walking; PollInputs erases it at the end. A null owner is that mark and cannot identify a
    // source.
    if (!polling_) std::erase_if(inputs_, [](const auto& e) { return e.first == nullptr; });
}

TApplication::~TApplication() = default;

TApplication& TApplication::Instance() {
    // Never freed: the global forms it owns go with the process.
    static TApplication* app = new TApplication();
    return *app;
}

UiDriver& TApplication::Driver() {
    if (driver_) return *driver_;
    if (!fallback_) fallback_ = std::make_unique<ScriptedUi>(false);
    return *fallback_;
}

// Null goes back to the fallback driver.
void TApplication::SetDriver(UiDriver* d) { driver_ = d; }

void TApplication::Dispatch(const std::function<void()>& fn) {
    RunHandler(fn);
    // Runs at the depth the caller had, so a nested Dispatch may close a modal form and fire
    // timers but leaves released forms to the outermost one.
    ProcessMessages();
}

void TApplication::RunHandler(const std::function<void()>& fn) {
    ++depth_;
    try {
        fn();
    } catch (...) {
        try {
            // Still inside the raised depth, so no form is freed while the error is being shown.
            // What HandleException lets through goes on to the caller after the depth is restored.
            HandleException(nullptr);
        } catch (...) {
            --depth_;
            throw;
        }
    }
    --depth_;
}

void TApplication::HandleException(TObject* Sender) {
    std::exception_ptr ep = std::current_exception();
    if (!ep) return;
    auto report = [&](const rtl::Exception& e) {
        if (!OnException) {
            ShowException(e);
            return;
        }
        try {
            // The handler may fail as well: its EAbort is dropped and any other rtl::Exception is
            // shown instead of the first error.
            OnException(Sender, e);
        } catch (const rtl::EAbort&) {
        } catch (const rtl::Exception& e2) {
            ShowException(e2);
        }
    };
    try {
        // Thrown again to sort it by type. EAbort is caught ahead of the general rtl::Exception,
        // so a silent abort is not reported.
        std::rethrow_exception(ep);
    } catch (const EUnscriptedDialog&) {
        throw;
    } catch (const rtl::EAbort&) {
    } catch (const rtl::Exception& e) {
        report(e);
    } catch (const std::exception& e) {
        report(rtl::Exception(e.what()));
    }
}

void TApplication::ShowException(const rtl::Exception& e) {
    std::string msg = e.Message();
    // Adds a full stop after any character sorting above '.', such as a letter, a digit or '?';
    // "Not found" becomes "Not found." while "Stop!" stays. The unsigned cast makes the bytes of
    // accented UTF-8 letters count as high values, not negative ones.
    if (!msg.empty() && static_cast<unsigned char>(msg.back()) > '.') msg += '.';
    MessageRequest req;
    req.kind = DialogKind::Exception;
    req.type = mtError;
    req.caption = Title;
    req.text = msg;
    req.results = {mrOk};
    req.defaultResult = mrOk;
    Driver().MessageDialog(req);
}

void TApplication::ProcessMessages() {
    Driver().ProcessEvents();
    if (TCustomForm* top = TopModal(); top && !top->modalDone_) {
        // Terminate ends modal forms from the top down, each as if cancelled; its CloseQuery can
        // still refuse.
        if (terminated_ && top->modalResult_ == mrNone) top->modalResult_ = mrCancel;
        if (top->modalResult_ != mrNone) {
            TAliveToken alive = top->Alive();
            top->CloseModal();
            // CloseModal resets the result on a refusal, so a result still set means the close was
            // granted.
            if (alive && top->modalResult_ != mrNone) {
                top->modalDone_ = true;
                try {
                    top->Hide();
                } catch (...) {
                    HandleException(top);
                }
            }
        }
    }
    PollInputs();
    FireDueTimers();
    if (depth_ == 0) FreeReleased();
}

bool TApplication::PollInputs() {
    // ProcessMessages, called below after a delivery, comes back here; the flag stops a source
    // from being polled inside its own poll.
    if (polling_ || inputs_.empty()) return false;
    polling_ = true;
    bool delivered = false;
    // Walks by index and reads the size each time, because a poll may add a source; the new one is
    // reached in the same pass.
    for (size_t i = 0; i < inputs_.size(); ++i) {
        if (!inputs_[i].first) continue;
        auto poll = inputs_[i].second;  // a copy: the source may remove itself
        // A poll that threw has shown its error: the messages run after it.
        bool got = true;
        RunHandler([&] { got = poll(); });
        // A quiet port leaves the screens as they stand: reading them all
        // again on every poll kept an open reader's screen busy.
        if (got) {
            delivered = true;
            ProcessMessages();
        }
    }
    polling_ = false;
    std::erase_if(inputs_, [](const auto& e) { return e.first == nullptr; });
    return delivered;
}

void TApplication::QueueRelease(TCustomForm* f) {
    released_.push_back(f);
    releasedAlive_.push_back(f->Alive());
}

void TApplication::FreeReleased() {
    // Freeing runs OnDestroy, which may release further forms. They land in the emptied queue and
    // the loop takes them next.
    while (!released_.empty()) {
        auto forms = std::move(released_);
        auto alive = std::move(releasedAlive_);
        released_.clear();
        releasedAlive_.clear();
        for (size_t i = 0; i < forms.size(); ++i)
            if (alive[i]) forms[i]->Free();
    }
}

// Fires the earliest due timer and searches again from scratch, since its handler may add, stop or
// destroy timers. With equal due times the first in timers_ goes first.
void TApplication::FireDueTimers() {
    for (;;) {
        TTimer* next = nullptr;
        for (TTimer* t : timers_)
            if (t->due_ >= 0 && t->due_ <= clock_ && (!next || t->due_ < next->due_)) next = t;
        if (!next) return;
        // Counted from the due time, not from the clock, so the rhythm does not drift: due at 1000
        // with interval 1000 and the clock at 2500, it fires twice and is next due at 3000.
        next->due_ += next->interval_;
        if (next->OnTimer) Dispatch([next] { next->OnTimer(next); });
    }
}

void TApplication::AdvanceTimers(int64_t ms) {
    int64_t target = clock_ + std::max<int64_t>(ms, 0);
    for (;;) {
        TTimer* next = nullptr;
        for (TTimer* t : timers_)
            if (t->due_ >= 0 && t->due_ <= target && (!next || t->due_ < next->due_)) next = t;
        if (!next) break;
        // The clock steps to each due time, so a handler reads the moment its timer fell due: from
        // 0, advancing 2500 with an interval of 1000 fires at 1000 and 2000 and ends at 2500. It
        // is never set back for a timer already overdue.
        clock_ = std::max(clock_, next->due_);
        // Re-armed before it runs: the handler may stop or restart it.
        next->due_ += next->interval_;
        if (next->OnTimer) Dispatch([next] { next->OnTimer(next); });
    }
    clock_ = target;
    ProcessMessages();
}

bool TApplication::AdvanceClockIfIdle(int64_t ms) {
    // Inside a handler released forms cannot be freed anyway, so there they do not count as
    // pending work.
    if (depth_ == 0 && !released_.empty()) return false;
    if (TCustomForm* top = TopModal();
        top && !top->modalDone_ && (terminated_ || top->modalResult_ != mrNone))
        return false;
    int64_t target = clock_ + std::max<int64_t>(ms, 0);
    for (TTimer* t : timers_)
        if (t->due_ >= 0 && t->due_ <= target) return false;
    // Polled last, because polling can run handlers while the tests above change nothing. After a
    // delivery the clock stays where it was.
    if (PollInputs()) return false;
    clock_ = target;
    return true;
}

int TApplication::MessageBox(std::string_view text, std::string_view caption, int flags) {
    MessageRequest req;
    req.kind = DialogKind::MessageBox;
    req.caption = std::string(caption);
    req.text = std::string(text);
    switch (flags & 0xF) {
        case MB_OKCANCEL: req.results = {mrOk, mrCancel}; break;
        case MB_ABORTRETRYIGNORE: req.results = {mrAbort, mrRetry, mrIgnore}; break;
        case MB_YESNOCANCEL: req.results = {mrYes, mrNo, mrCancel}; break;
        case MB_YESNO: req.results = {mrYes, mrNo}; break;
        case MB_RETRYCANCEL: req.results = {mrRetry, mrCancel}; break;
        default: req.results = {mrOk}; break;
    }
    switch (flags & 0xF0) {
        case MB_ICONERROR: req.type = mtError; break;
        case MB_ICONQUESTION: req.type = mtConfirmation; break;
        case MB_ICONWARNING: req.type = mtWarning; break;
        case MB_ICONINFORMATION: req.type = mtInformation; break;
        default: req.type = mtCustom; break;
    }
    // Bits 8 to 11 hold the default button's index, cut to the last button: with MB_YESNO, 0x100
    // gives mrNo, and 0x300 gives mrNo as well.
    size_t def = size_t((flags >> 8) & 0xF);
    req.defaultResult = req.results[std::min(def, req.results.size() - 1)];
    return Driver().MessageDialog(req);
}

void TApplication::Reset() {
    // Owned components go first; FreeReleased then skips the queued forms that went with them and
    // frees the rest.
    DestroyComponents();
    FreeReleased();
    modal_.clear();
    terminated_ = false;
    OnException = nullptr;
    clock_ = 0;
    depth_ = 0;
    mainForm_ = nullptr;
    Title = "Faturamento";
    // Timers outside the application's ownership are still listed. They restart after the clock is
    // back at 0, so their due times count from there.
    for (TTimer* t : timers_) t->Restart();
    ScreenInstance().cursor_ = crDefault;
}

}  // namespace vcl
