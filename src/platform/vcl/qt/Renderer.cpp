#include "vcl/qt/Renderer.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QShortcutEvent>
#include <QVBoxLayout>
#include <cstdio>

#include "vcl/Forms.h"
#include "vcl/Menus.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "rtl/Strings.h"
#include "vcl/qt/Convert.h"

namespace vcl::qt {

namespace {
// A form's window: closing asks the model, resizing tells it.
class FormWindow : public QWidget {
public:
    FormWindow(Renderer& r, FormPeer& p) : r_(r), p_(p) {}

protected:
    void closeEvent(QCloseEvent* e) override {
        e->ignore();
        if (!r_.Syncing()) r_.UserClose(p_.Form());
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        // Any size the window gets outside our own syncing is the user's
        // (or the window manager's): the model follows it.
        if (!r_.Syncing() && isVisible()) p_.UserResized(width(), height());
    }

private:
    Renderer& r_;
    FormPeer& p_;
};

// What a user action through Qt may throw must stop here: Qt's event
// delivery cannot unwind.
template <class F>
void Guarded(F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vcl_qt: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "vcl_qt: unknown exception in a user action\n");
    }
}

bool Printable(const QString& t) { return t.size() == 1 ? t[0].isPrint() : (t.size() == 2 && t[0].isHighSurrogate()); }

bool FixedBorder(const TCustomForm& f) {
    return f.BorderStyle == bsDialog || f.BorderStyle == bsSingle || f.BorderStyle == bsToolWindow;
}

// A maximised window fills the screen; a fixed border cannot be maximised.
bool Maximised(const TCustomForm& f) { return f.WindowState() == wsMaximized && !FixedBorder(f); }
}  // namespace

// ---- FormPeer -------------------------------------------------------------------

FormPeer::FormPeer(Renderer& r, TCustomForm* f) : Peer(r, f) {
    auto* w = new FormWindow(r, *this);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    auto* lay = new QVBoxLayout(w);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    client_ = new QWidget(w);
    lay->addWidget(client_);
    Init(w);
    r.Register(client_, this);
}

FormPeer::~FormPeer() {
    if (client_) r_.Unregister(client_);
}

TCustomForm* FormPeer::Form() const { return static_cast<TCustomForm*>(control_); }

Rect FormPeer::ClientRect() const {
    QRect cr = client_->rect();
    return {0, 0, cr.width(), cr.height()};
}

void FormPeer::PrepareShow() {
    TCustomForm* f = Form();
    auto* w = widget_.data();
    w->setWindowModality(f->Modal() ? Qt::ApplicationModal : Qt::NonModal);
    // The designed sizes first: anchored controls follow changes from them.
    f->Realign();
    SyncProps();
    int menuH = menuBar_ ? menuBar_->sizeHint().height() : 0;
    int cw = f->ClientWidth > 0 ? f->ClientWidth : f->Width > 0 ? f->Width - f->FrameWidth() : 0;
    int ch = f->ClientHeight > 0 ? f->ClientHeight : f->Height > 0 ? f->Height - f->FrameHeight() : 0;
    // The client size is the one this window gave the model when it last
    // opened; a width or height the form set in code since then (a screen
    // that grows for the tabs of its record) is the size it opens with.
    if (openedW_ > 0 && f->Width != openedW_ && f->ClientWidth == openedCW_) cw = f->Width - f->FrameWidth();
    if (openedH_ > 0 && f->Height != openedH_ && f->ClientHeight == openedCH_)
        ch = f->Height - menuH - f->FrameHeight();
    if (cw <= 0 || ch <= 0) {
        Size n = NaturalSize(*f, r_.Measurer());
        if (cw <= 0) cw = n.w;
        if (ch <= 0) ch = n.h;
    }
    appliedW_ = f->Width;
    appliedH_ = f->Height;
    bool fixed = FixedBorder(*f);
    QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                    : QRect(0, 0, 1024, 768);
    bool maximized = Maximised(*f);
    if (maximized) {
        // Without a window manager nobody else gives the window the screen.
        cw = screen.width();
        ch = screen.height() - menuH;
    }
    if (!maximized) {
        Size fit = FitToDesktop({cw, ch + menuH}, !fixed, {screen.x(), screen.y(), screen.width(), screen.height()});
        cw = fit.w;
        ch = fit.h - menuH;
    }
    if (fixed) w->setFixedSize(cw, ch + menuH);
    else {
        // The form's constraints, or a minimum that keeps its controls
        // usable (a window dragged to nothing shows nothing).
        const auto& k = f->Constraints;
        int minW = k.MinWidth > 0 ? std::max(k.MinWidth - f->FrameWidth(), 0) : std::min(cw, 400);
        int minH = k.MinHeight > 0 ? std::max(k.MinHeight - f->FrameHeight(), 0) : std::min(ch + menuH, 300);
        w->setMinimumSize(minW, minH);
        w->setMaximumSize(k.MaxWidth > 0 ? k.MaxWidth - f->FrameWidth() : QWIDGETSIZE_MAX,
                          k.MaxHeight > 0 ? k.MaxHeight - f->FrameHeight() : QWIDGETSIZE_MAX);
        w->resize(cw, ch + menuH);
    }
    client_->resize(cw, ch);
    // The model sees the size the window opens with.
    f->ClientWidth = cw;
    f->ClientHeight = ch;
    f->Width = cw + f->FrameWidth();
    f->Height = ch + menuH + f->FrameHeight();
    openedW_ = f->Width;
    openedH_ = f->Height;
    openedCW_ = cw;
    openedCH_ = ch;
    f->Realign();
    Qt::WindowFlags flags = Qt::Window;
    if (f->BorderStyle == bsNone) flags |= Qt::FramelessWindowHint;
    else if (f->BorderStyle == bsDialog || f->BorderStyle == bsToolWindow || f->BorderStyle == bsSizeToolWin)
        flags |= Qt::Dialog;
    if (f->FormStyle == fsStayOnTop) flags |= Qt::WindowStaysOnTopHint;
    if (w->windowFlags() != flags) w->setWindowFlags(flags);
    QRect around = screen;
    if (f->Position == poMainFormCenter || f->Position == poOwnerFormCenter)
        if (QWidget* a = r_.ActiveWindow(); a && a != w) around = a->frameGeometry();
    bool center = f->Position != poDesigned || (f->Left == 0 && f->Top == 0);
    QSize size = w->size();
    if (maximized) w->move(screen.topLeft());
    else if (center) {
        Point at = CentredOnDesktop({around.x(), around.y(), around.width(), around.height()},
                                    {size.width(), size.height()},
                                    {screen.x(), screen.y(), screen.width(), screen.height()});
        w->move(at.x, at.y);
    }
    else w->move(f->Left, f->Top);
}

bool FormPeer::UserResized(int w, int h) {
    TCustomForm* f = Form();
    if (!Live()) return false;
    int menuH = menuBar_ ? menuBar_->height() : 0;
    int nw = w + f->FrameWidth();
    int nh = h + f->FrameHeight();
    if (nw == f->Width && nh == f->Height) return false;
    r_.Act([f, nw, nh, w, h, menuH] {
        f->Width = nw;
        f->Height = nh;
        f->ClientWidth = w;
        f->ClientHeight = h - menuH;
        // Aligned controls take their new places before OnResize reads them.
        f->Realign();
        if (f->OnResize) f->OnResize(f);
    });
    appliedW_ = nw;
    appliedH_ = nh;
    return true;
}

void FormPeer::SyncProps() {
    TCustomForm* f = Form();
    QString title = PlainText(f->Caption());
    if (widget_->windowTitle() != title) widget_->setWindowTitle(title);
    SyncMenu();
    // Sizes changed in code after the window was sized.
    if (widget_->isVisible() && (f->Width != appliedW_ || f->Height != appliedH_) && f->Width > 0 &&
        f->Height > 0) {
        if (Maximised(*f)) {
            // A maximised window keeps the screen: a size set in code (a
            // screen fitting its height to its panels) would shrink it under
            // the window behind, which nobody gives back without a window
            // manager. The form reads the size it really has, as it did
            // when the window opened.
            f->Width = appliedW_ = widget_->width() + f->FrameWidth();
            f->Height = appliedH_ = widget_->height() + f->FrameHeight();
            return;
        }
        appliedW_ = f->Width;
        appliedH_ = f->Height;
        int menuH = menuBar_ ? menuBar_->height() : 0;
        if (widget_->minimumSize() == widget_->maximumSize())
            widget_->setFixedSize(f->Width - f->FrameWidth(), f->Height - f->FrameHeight() + menuH);
        else widget_->resize(f->Width - f->FrameWidth(), f->Height - f->FrameHeight() + menuH);
    }
}

namespace {
void MenuShape(TMenuItem* root, std::vector<std::string>& out) {
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* m = root->Items(i);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%p|%d%d%d|%u|%d|", static_cast<void*>(m), m->Enabled(), m->Visible(),
                      m->Checked(), unsigned(m->ShortCut), m->Count());
        out.push_back(buf + m->Caption());
        MenuShape(m, out);
    }
}
}  // namespace

void FormPeer::SyncMenu() {
    TCustomForm* f = Form();
    std::vector<std::string> shape;
    if (f->Menu) MenuShape(f->Menu->Items(), shape);
    if (shape == menuShape_ || QApplication::activePopupWidget()) return;
    menuShape_ = shape;
    auto* lay = static_cast<QVBoxLayout*>(widget_->layout());
    if (menuBar_) {
        lay->setMenuBar(nullptr);
        menuBar_->hide();
        menuBar_->deleteLater();
        menuBar_ = nullptr;
    }
    if (!f->Menu) return;
    auto* bar = new QMenuBar(widget_);
    TMenuItem* root = f->Menu->Items();
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* m = root->Items(i);
        if (!m->Visible() || m->IsLine()) continue;
        if (m->Count() > 0) {
            QMenu* sub = bar->addMenu(Q(m->Caption()));
            sub->setEnabled(m->Enabled());
            r_.FillMenu(sub, m);
        } else {
            // A top-level item without sub-items clicks itself.
            QAction* a = bar->addAction(Q(m->Caption()));
            a->setEnabled(m->Enabled());
            TAliveToken alive = m->Alive();
            QObject::connect(a, &QAction::triggered, a, [this, m, alive] {
                if (alive) r_.UserClickMenu(m);
            });
        }
    }
    lay->setMenuBar(bar);
    menuBar_ = bar;
}

// ---- Renderer -----------------------------------------------------------------

Renderer::Renderer() {
    measure_ = [this](const TControl& c) { return Measure(c); };
    // What the model fits to its texts (a grid's best fit) fits them in the
    // fonts drawn here.
    SetScreenTextMeasure([this](const TControl* c, const std::string& text) { return TextWidth(c, text); });
    qApp->installEventFilter(this);
    tick_.setInterval(25);
    QObject::connect(&tick_, &QTimer::timeout, this, [this] { Tick(); });
    tick_.start();
    clock_.start();
}

Renderer::~Renderer() {
    SetScreenTextMeasure(nullptr);
    qApp->removeEventFilter(this);
    tick_.stop();
    forms_.clear();
    if (overrideCursor_) QApplication::restoreOverrideCursor();
}

Renderer::NestedLoop::NestedLoop(Renderer& r) : r(r), busy(r.busy_), pass(r.passThrough_) {
    r.busy_ = 0;
    r.passThrough_ = false;
}

Renderer::NestedLoop::~NestedLoop() {
    r.busy_ = busy;
    r.passThrough_ = pass;
}

FormPeer* Renderer::FindForm(const TCustomForm* f) const {
    auto it = forms_.find(f);
    return it == forms_.end() || !it->second->Live() ? nullptr : it->second.get();
}

Peer* Renderer::FindPeer(const TControl* c) const {
    for (auto& [f, p] : forms_)
        if (Peer* found = p->Find(c)) return found;
    return nullptr;
}

QWidget* Renderer::ActiveWindow() const {
    if (FormPeer* p = FindForm(Screen->ActiveForm()); p && p->Window()->isVisible()) return p->Window();
    return QApplication::activeWindow();
}

Peer* Renderer::PeerOf(QObject* o) const {
    for (; o; o = o->parent()) {
        if (!o->isWidgetType()) continue;
        auto* w = static_cast<QWidget*>(o);
        if (Peer* p = peers_.value(w, nullptr)) return p->Live() ? p : nullptr;
        // A dialog parented to a form's window is no part of the form.
        if (w->isWindow()) return nullptr;
    }
    return nullptr;
}

void Renderer::FormShown(TCustomForm& f) {
    auto& slot = forms_[&f];
    if (slot && !slot->Live()) slot.reset();
    if (!slot) slot = std::make_unique<FormPeer>(*this, &f);
    FormPeer* p = slot.get();
    ++syncing_;
    p->PrepareShow();
    p->SyncTree();
    --syncing_;
    QWidget* w = p->Window();
    switch (f.WindowState()) {
        case wsMaximized: w->showMaximized(); break;
        case wsMinimized: w->showMinimized(); break;
        default: w->show(); break;
    }
    w->raise();
    w->activateWindow();
    // A maximised form hears of the size it opened with.
    if (f.WindowState() == wsMaximized && f.OnResize) {
        TCustomForm* fp = &f;
        Act([fp] { if (fp->OnResize) fp->OnResize(fp); });
    }
}

void Renderer::FormHidden(TCustomForm& f) {
    if (FormPeer* p = FindForm(&f)) {
        ++syncing_;
        p->Window()->hide();
        --syncing_;
    }
}

void Renderer::FormDestroyed(TCustomForm& f) {
    // Out of the map first, and as a sync: hiding its widgets moves Qt's
    // focus, which must not reach the model from a dying form.
    auto node = forms_.extract(&f);
    const bool shown = !node.empty();
    ++syncing_;
    node = {};
    --syncing_;
    // The style caches what it draws under each widget's own palette, and
    // every coloured widget has a palette of its own: the pixmaps of a
    // closed screen's widgets would stay until the cache's 10 MB limit, so
    // a session opening screens all day keeps growing. Dropped with the
    // form; the open windows draw theirs again on the next paint.
    if (shown) QPixmapCache::clear();
}

void Renderer::SyncAll() {
    if (syncing_) return;
    ++syncing_;
    ++syncs_;
    std::vector<FormPeer*> list;
    for (auto it = forms_.begin(); it != forms_.end();) {
        if (!it->second->Live()) {
            auto node = forms_.extract(it++);
            node = {};
        } else {
            list.push_back((it++)->second.get());
        }
    }
    for (FormPeer* p : list)
        if (p->Window()->isVisible()) p->SyncTree();
    SyncFocus();
    --syncing_;
}

void Renderer::SyncFocus() {
    TCustomForm* af = Screen->ActiveForm();
    FormPeer* fp = FindForm(af);
    if (!fp || !fp->Window()->isVisible() || QApplication::activePopupWidget()) return;
    TWinControl* ac = af->ActiveControl();
    Peer* p = ac ? fp->Find(ac) : nullptr;
    QWidget* target = p ? p->Widget() : nullptr;
    if (!target || !target->isVisible() || target->focusPolicy() == Qt::NoFocus) return;
    QWidget* fw = fp->Window()->focusWidget();
    // A part of the control's own widget (a combo's line edit) keeps the
    // focus; a child control's widget inside it (a field on a page, the
    // page control focused) gives it up.
    if (fw != target && !(target->isAncestorOf(fw) && PeerOf(fw) == p)) target->setFocus(Qt::TabFocusReason);
}

// ---- user actions ---------------------------------------------------------------

void Renderer::Act(const std::function<void()>& fn) {
    ++busy_;
    ++acts_;
    Guarded([&] { actor_.Act(fn); });
    --busy_;
    SyncAll();
}

void Renderer::UserClick(TControl* c) {
    ++busy_;
    ++acts_;
    Guarded([&] { actor_.Click(c); });
    --busy_;
    SyncAll();
}

void Renderer::UserSelect(TControl* c, int index) {
    ++busy_;
    ++acts_;
    Guarded([&] { actor_.Select(c, index); });
    --busy_;
    SyncAll();
}

void Renderer::UserFocus(TWinControl* c) {
    ++busy_;
    ++acts_;
    Guarded([&] { actor_.Focus(c); });
    --busy_;
    SyncAll();
}

void Renderer::UserSelectPage(TControl* pageControl, TControl* page) {
    auto* pc = dynamic_cast<TCustomPageControl*>(pageControl);
    auto* sheet = dynamic_cast<TCustomTabSheet*>(page);
    if (!pc || !sheet) return;
    ++busy_;
    ++acts_;
    Guarded([&] { actor_.SelectPage(pc, sheet); });
    --busy_;
    SyncAll();
}

void Renderer::UserClickMenu(TMenuItem* item) {
    ++busy_;
    ++acts_;
    Guarded([&] { actor_.ClickMenu(item); });
    --busy_;
    SyncAll();
}

void Renderer::UserClose(TCustomForm* f) {
    ++busy_;
    ++acts_;
    Guarded([&] { actor_.CloseForm(f); });
    --busy_;
    SyncAll();
}

void Renderer::User(const std::function<void(ScriptedUi&)>& fn) {
    ++busy_;
    ++acts_;
    Guarded([&] { fn(actor_); });
    --busy_;
    SyncAll();
}

void Renderer::UserText(TControl* c, const std::string& text) {
    Act([c, text] {
        if (auto* x = dynamic_cast<TcxCustomEdit*>(c)) {
            if (x->Text() != text) x->SetTypedText(text);
        } else if (auto* e = dynamic_cast<TCustomEdit*>(c)) {
            if (e->Text() == text) return;
            e->Modified = true;
            e->SetText(text);
        } else if (auto* cb = dynamic_cast<TCustomComboBox*>(c)) {
            if (cb->Text() == text) return;
            cb->SetText(text);
            if (cb->OnChange) cb->OnChange(cb);
        } else if (c->Text() != text) {
            c->SetText(text);
        }
    });
}

// ---- keys --------------------------------------------------------------------

bool Renderer::HandleKey(QWidget* w, QKeyEvent* e) {
    FormPeer* fp = dynamic_cast<FormPeer*>(PeerOf(w->window()));
    if (!fp) return false;
    TCustomForm* f = fp->Form();
    if (!f->AcceptsInput()) return true;
    int k = e->key();
    if (k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta ||
        k == Qt::Key_AltGr || k == Qt::Key_CapsLock || k == Qt::Key_NumLock)
        return false;
    Peer* p = PeerOf(w);
    // The model's focus follows Qt's before the key reaches it.
    if (p && p != fp) {
        auto* wc = dynamic_cast<TWinControl*>(p->Control());
        if (wc && f->ActiveControl() != wc && wc->CanFocus()) UserFocus(wc);
        if (!fp->Live() || !p->Live()) return true;
    }
    Word vk = KeyOf(*e);
    TShiftState shift = ShiftOf(e->modifiers());
    QString text = e->text();
    bool plainText = Printable(text) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!vk && !plainText) return false;  // dead keys, input methods: the widget's
    if (vk && plainText) {
        // Caps Lock gives the other case than the Shift key says: the
        // letter reaches the model as typed.
        char32_t typed = text.toUcs4().value(0);
        char32_t fromKey = KeyToChar(vk, shift);
        if (typed != fromKey && QChar::toLower(typed) == QChar::toLower(fromKey)) {
            if (shift.Contains(ssShift)) shift.Exclude(ssShift);
            else shift.Include(ssShift);
        }
    }
    KeyInFlight saved = key_;
    key_ = {e, w, p, f, vk, false};
    ++busy_;
    ++acts_;
    TAliveToken alive = f->Alive();
    if (vk) {
        Guarded([&] { actor_.Press(f, vk, shift); });
    } else {
        char32_t ch = text.toUcs4().value(0);
        Guarded([&] { actor_.Act([f, ch] { f->DispatchChar(ch); }); });
    }
    --busy_;
    key_ = saved;
    SyncAll();
    return true;
}

void Renderer::SyncKeyTarget() {
    if (!key_.peer || !key_.peer->Live()) return;
    ++syncing_;
    key_.peer->SyncProps();
    --syncing_;
}

void Renderer::Forward(QKeyEvent& e) {
    QWidget* target = key_.widget;
    if (!target) return;
    bool saved = passThrough_;
    passThrough_ = true;
    QCoreApplication::sendEvent(target, &e);
    passThrough_ = saved;
}

bool Renderer::NativeKey(TWinControl& target, Word key, TShiftState shift, char32_t ch) {
    if (!key_.event || !key_.peer || key_.peer->Control() != &target || !key_.peer->Live()) return false;
    QKeyEvent* e = key_.event;
    if (ch == 0) {
        if (key != key_.vk) return false;
        QString text = e->text();
        bool plain = Printable(text) && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (plain && !key_.charDone) {
            // The keyboard layout gives a character the virtual key does not
            // (Shift+2 is '@'): it is typed as that character.
            key_.charDone = true;
            char32_t c = text.toUcs4().value(0);
            key_.form->DispatchChar(c);
            return true;
        }
        QKeyEvent copy(e->type(), e->key(), e->modifiers(), e->nativeScanCode(), e->nativeVirtualKey(),
                       e->nativeModifiers(), e->text(), e->isAutoRepeat(), ushort(e->count()));
        Forward(copy);
        return true;
    }
    if (!key_.peer->NativeTyping()) return false;
    key_.charDone = true;
    SyncKeyTarget();
    // The model may refuse the key (a data-aware editor whose field cannot
    // be written) or take it itself (Escape drops a data-aware edit).
    if (!target.BeginNativeTyping(ch)) return false;
    QString text = e->text();
    char32_t typed = text.toUcs4().value(0);
    char32_t fromKey = KeyToChar(key_.vk, shift);
    // The character the handlers left; the layout's own when they left the
    // one the key stands for.
    char32_t c = (ch == fromKey && Printable(text)) ? typed : ch;
    if (auto* ed = dynamic_cast<TCustomEdit*>(&target); ed && c >= 32) {
        std::string u = rtl::CharToUtf8(c);
        if (ed->CharCase == ecUpperCase) c = rtl::ToU32(rtl::AnsiUpperCase(u)).front();
        else if (ed->CharCase == ecLowerCase) c = rtl::ToU32(rtl::AnsiLowerCase(u)).front();
    }
    int qkey = 0;
    QString qtext;
    switch (c) {
        case 8: qkey = Qt::Key_Backspace; break;
        case 9: qkey = Qt::Key_Tab; qtext = QStringLiteral("\t"); break;
        case 13: qkey = Qt::Key_Return; qtext = QStringLiteral("\r"); break;
        case 27: return true;
        default: qtext = QString::fromUcs4(&c, 1); break;
    }
    if (c < 32 && qkey == 0) return true;
    QKeyEvent synth(QEvent::KeyPress, qkey, Qt::NoModifier, qtext);
    Forward(synth);
    return true;
}

// ---- menus --------------------------------------------------------------------

void Renderer::FillMenu(QMenu* menu, TMenuItem* root) {
    for (int i = 0; i < root->Count(); ++i) {
        TMenuItem* m = root->Items(i);
        if (!m->Visible()) continue;
        if (m->IsLine()) {
            menu->addSeparator();
            continue;
        }
        if (m->Count() > 0) {
            QMenu* sub = menu->addMenu(Q(m->Caption()));
            sub->setEnabled(m->Enabled());
            FillMenu(sub, m);
            continue;
        }
        QString text = Q(m->Caption());
        // The shortcut is shown only; pressing it goes through the form's
        // key dispatch like any other key.
        if (m->ShortCut != scNone) text += QChar('\t') + ShortCutText(m->ShortCut);
        QAction* a = menu->addAction(text);
        a->setEnabled(m->Enabled());
        if (m->AutoCheck || m->RadioItem || m->Checked()) {
            a->setCheckable(true);
            a->setChecked(m->Checked());
        }
        if (!m->Hint.empty()) a->setStatusTip(ShortHint(m->Hint));
        TAliveToken alive = m->Alive();
        QObject::connect(a, &QAction::triggered, a, [this, m, alive] {
            if (alive) UserClickMenu(m);
        });
    }
}

void Renderer::ShowPopupMenu(TPopupMenu& menu, int x, int y) {
    QMenu q;
    FillMenu(&q, menu.Items());
    if (q.isEmpty()) return;
    q.exec(QPoint(x, y));
}

// ---- loops, timers, cursor ------------------------------------------------------

void Renderer::RunModal(TCustomForm& form) {
    TAliveToken alive = form.Alive();
    // The action that opens the dialog has not returned: the windows behind
    // it show now what it did so far, not what they showed before it.
    SyncAll();
    NestedLoop nested(*this);
    KeyInFlight saved = key_;
    key_ = {};
    while (alive && !form.ModalDone()) {
        if (form.ModalResult() != mrNone || Application->Terminated() || !form.Visible()) {
            // Hidden in code or asked to close: the model closes it.
            if (form.ModalResult() == mrNone) form.SetModalResult(mrCancel);
            Guarded([] { Application->ProcessMessages(); });
            if (!alive || form.ModalDone()) break;
            if (!form.Visible()) break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    key_ = saved;
}

void Renderer::ProcessEvents() {
    if (inProcessEvents_ || syncing_) return;
    inProcessEvents_ = true;
    SyncAll();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    inProcessEvents_ = false;
}

void Renderer::Tick() {
    if (busy_ || syncing_ || inProcessEvents_) return;
    if (!realTime_) {
        clock_.restart();
        SyncAll();
        return;
    }
    int64_t ms = clock_.restart();
    // A tick that runs nothing leaves the screen as it stands: reading every
    // control of a large form again each tick kept the loop too busy to take
    // the user's clicks and keys. Seeing whether it is idle polls the open
    // ports, whose handlers run as the timers' do.
    ++busy_;
    Guarded([ms] {
        if (!Application->AdvanceClockIfIdle(ms)) Application->AdvanceTimers(ms);
    });
    --busy_;
}

void Renderer::SetRealTimeTimers(bool on) {
    realTime_ = on;
    clock_.restart();
}

void Renderer::SetCursor(TCursor c) {
    if (c == crDefault) {
        if (overrideCursor_) QApplication::restoreOverrideCursor();
        overrideCursor_ = false;
        return;
    }
    if (overrideCursor_) QApplication::changeOverrideCursor(ToCursorShape(c));
    else QApplication::setOverrideCursor(ToCursorShape(c));
    overrideCursor_ = true;
    // Shown now, before the work that asked for it.
    if (!inProcessEvents_) {
        inProcessEvents_ = true;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        inProcessEvents_ = false;
    }
}

// ---- events -------------------------------------------------------------------

bool Renderer::eventFilter(QObject* o, QEvent* e) {
    if (!o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    switch (e->type()) {
        case QEvent::KeyPress:
            if (passThrough_) return false;
            return HandleKey(w, static_cast<QKeyEvent*>(e));
        case QEvent::KeyRelease:
            // The model's key-up ran with the press.
            if (passThrough_) return false;
            return dynamic_cast<FormPeer*>(PeerOf(w->window())) != nullptr;
        case QEvent::FocusIn: {
            if (syncing_ || busy_) return false;
            Peer* p = PeerOf(w);
            auto* wc = p ? dynamic_cast<TWinControl*>(p->Control()) : nullptr;
            if (!wc || dynamic_cast<FormPeer*>(p)) return false;
            TCustomForm* f = GetParentForm(wc);
            if (static_cast<QFocusEvent*>(e)->reason() == Qt::ActiveWindowFocusReason) {
                // A window coming up gives the focus to the first widget
                // of its chain, or back to its last: Qt's choice, not the
                // user's. The field the form focused while showing keeps it.
                ++syncing_;
                SyncFocus();
                --syncing_;
                // Moved on: the widget Qt picked must not take this focus-in
                // after its focus-out, or it keeps a blinking caret.
                return QApplication::focusWidget() != w;
            }
            if (f && f->ActiveControl() != wc) UserFocus(wc);
            return false;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: return HandleMouse(w, e);
        case QEvent::ContextMenu: return HandleContextMenu(w, e);
        case QEvent::Shortcut: return HandleAccelerator(w, static_cast<QShortcutEvent*>(e));
        case QEvent::Resize:
            if (Peer* p = peers_.value(w, nullptr); p && p->Live() && p->ChildHost() == w && !syncing_) {
                ++syncing_;
                p->Layout();
                --syncing_;
            }
            return false;
        case QEvent::WindowActivate: {
            auto* fp = dynamic_cast<FormPeer*>(peers_.value(w, nullptr));
            if (!fp || !fp->Live() || syncing_ || busy_) return false;
            TCustomForm* f = fp->Form();
            if (Screen->ActiveForm() != f && f->Visible() && f->AcceptsInput())
                Act([f] { f->BringToFront(); });
            return false;
        }
        default: return false;
    }
}

bool Renderer::HandleMouse(QWidget* w, QEvent* e) {
    if (busy_ && e->type() != QEvent::MouseButtonRelease) return false;
    Peer* p = PeerOf(w);
    if (!p || !dynamic_cast<FormPeer*>(PeerOf(w->window()))) return false;
    auto* me = static_cast<QMouseEvent*>(e);
    TControl* c = p->Control();
    QPoint at = p->Widget()->mapFromGlobal(me->globalPosition().toPoint());
    TMouseButton b = me->button() == Qt::RightButton ? mbRight : me->button() == Qt::MiddleButton ? mbMiddle : mbLeft;
    TShiftState s = MouseShiftOf(me->modifiers(), me->buttons());
    TAliveToken alive = c->Alive();
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            if (c->OnMouseDown) Act([c, b, s, at] { c->MouseDown(b, s, at.x(), at.y()); });
            break;
        case QEvent::MouseButtonRelease:
            if (c->OnMouseUp) Act([c, b, s, at] { c->MouseUp(b, s, at.x(), at.y()); });
            if (alive && b == mbLeft && !p->ClicksBySignal() && p->Live() && p->Widget()->rect().contains(at))
                UserClick(c);
            break;
        case QEvent::MouseButtonDblClick:
            if (c->OnDblClick && !p->OwnDblClick()) {
                ++busy_;
                ++acts_;
                Guarded([&] { actor_.DblClick(c); });
                --busy_;
                SyncAll();
            }
            break;
        default: break;
    }
    return false;
}

namespace {

// What an accelerator letter acts on: the first control of the form, in
// the order of its containers, that shows the letter and can take it; a
// label or a group box with nothing to focus passes the letter on.
TControl* FirstWithAccelerator(TWinControl* root, const QKeySequence& key) {
    for (int i = 0; i < root->ControlCount(); ++i) {
        TControl* c = root->Controls(i);
        auto* sheet = dynamic_cast<TCustomTabSheet*>(c);
        // A page's tab shows while the page is hidden behind another.
        if (!(c->Visible() || (sheet && sheet->TabVisible())) || !c->Enabled()) continue;
        const bool acts = dynamic_cast<TButtonControl*>(c) || dynamic_cast<TSpeedButton*>(c) ||
                          dynamic_cast<TToolButton*>(c) || (sheet && sheet->TabVisible()) ||
                          AcceleratorFocus(c);
        if (acts && QKeySequence::mnemonic(Q(c->Caption())) == key) return c;
        if (!c->Visible()) continue;
        if (auto* w = dynamic_cast<TWinControl*>(c))
            if (TControl* found = FirstWithAccelerator(w, key)) return found;
    }
    return nullptr;
}

}  // namespace

// Qt clicks a button whose letter is its own. A label's letter focuses its
// box through the model, a group box's its first control (not Qt's choice
// of a child widget). A letter two controls of the window share, which
// Qt would take for none, goes to the first of them, as the menus' shortcuts
// go to the first item that has them.
bool Renderer::HandleAccelerator(QWidget* w, QShortcutEvent* e) {
    Peer* p = PeerOf(w);
    auto* fp = dynamic_cast<FormPeer*>(PeerOf(w->window()));
    if (!p || !fp || busy_) return false;
    TCustomForm* f = fp->Form();
    if (!f->AcceptsInput()) return true;
    TControl* c = p->Control();
    if (e->isAmbiguous()) c = FirstWithAccelerator(f, e->key());
    else if (!FocusesOnAccelerator(c)) return false;
    if (!c) return false;
    if (FocusesOnAccelerator(c)) {
        if (TWinControl* box = AcceleratorFocus(c)) UserFocus(box);
    } else if (auto* sheet = dynamic_cast<TCustomTabSheet*>(c)) {
        UserSelectPage(sheet->PageControl(), sheet);
    } else {
        UserClick(c);
    }
    return true;
}

bool Renderer::HandleContextMenu(QWidget* w, QEvent* e) {
    Peer* p = PeerOf(w);
    if (!p || busy_) return false;
    TControl* ctl = p->Control();
    TPopupMenu* pm = nullptr;
    for (TControl* c = ctl; c && !pm; c = c->Parent()) pm = c->PopupMenu;
    if (!pm || !pm->AutoPopup) return false;
    QPoint g = static_cast<QContextMenuEvent*>(e)->globalPos();
    Act([pm, ctl, g] {
        pm->PopupComponent = ctl;
        pm->Popup(g.x(), g.y());
    });
    return true;
}

}  // namespace vcl::qt
