#pragma once
// The state behind QtUi: the form windows and their peers, the routing of
// Qt's input events into the model, timers and the cursor.
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "vcl/ScriptedUi.h"
#include "vcl/qt/Layout.h"
#include "vcl/qt/Peers.h"

class QKeyEvent;
class QMenu;

namespace vcl {
class TMenuItem;
class TPopupMenu;
}

class QShortcutEvent;

namespace vcl::qt {

class FormPeer;

class Renderer : public QObject {
public:
    Renderer();
    ~Renderer() override;

    // ---- forms ---------------------------------------------------------------
    void FormShown(TCustomForm& f);
    void FormHidden(TCustomForm& f);
    void FormDestroyed(TCustomForm& f);
    FormPeer* FindForm(const TCustomForm* f) const;
    Peer* FindPeer(const TControl* c) const;
    QWidget* ActiveWindow() const;
    void SyncAll();
    bool Syncing() const { return syncing_ > 0; }
    // How many of the user's actions ran so far: what a screen draws from
    // its own state may have changed after each.
    uint64_t Acts() const { return acts_; }
    // How many times the screen was read from the model.
    uint64_t Syncs() const { return syncs_; }

    // ---- widgets to peers --------------------------------------------------------
    void Register(QWidget* w, Peer* p) { peers_.insert(w, p); }
    void Unregister(QWidget* w) { peers_.remove(w); }
    // The peer of a widget or of the nearest registered widget above it.
    Peer* PeerOf(QObject* o) const;

    // ---- the user's actions, as ScriptedUi delivers them --------------------------
    void Act(const std::function<void()>& fn);
    void UserClick(TControl* c);
    void UserSelect(TControl* c, int index);
    void UserFocus(TWinControl* c);
    void UserSelectPage(TControl* pageControl, TControl* page);
    void UserClickMenu(TMenuItem* item);
    void UserClose(TCustomForm* f);
    // The user edited the text of a control in its widget.
    void UserText(TControl* c, const std::string& text);
    // Any other action, through the helpers ScriptedUi acts with.
    void User(const std::function<void(ScriptedUi&)>& fn);

    // ---- keys ----------------------------------------------------------------
    bool NativeKey(TWinControl& target, Word key, TShiftState shift, char32_t ch);

    // ---- menus ----------------------------------------------------------------
    // Fills `menu` with the items below `root`, each clicking its model item.
    void FillMenu(QMenu* menu, TMenuItem* root);
    void ShowPopupMenu(TPopupMenu& menu, int x, int y);

    // ---- modal loops, timers, cursor ------------------------------------------------
    void RunModal(TCustomForm& form);
    void ProcessEvents();
    void SetCursor(TCursor c);
    void SetRealTimeTimers(bool on);
    // A nested loop (dialog) runs: timers wait, keys are not ours.
    struct NestedLoop {
        explicit NestedLoop(Renderer& r);
        ~NestedLoop();
        Renderer& r;
        int busy;
        bool pass;
    };

    // The size a control wants when it has none.
    Size Measure(const TControl& c) const;
    // The width of `text` in the font the control's widget draws in.
    int TextWidth(const TControl* c, const std::string& text) const;
    const MeasureFn& Measurer() const { return measure_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    struct KeyInFlight {
        QKeyEvent* event = nullptr;
        QWidget* widget = nullptr;
        Peer* peer = nullptr;
        TCustomForm* form = nullptr;
        Word vk = 0;
        bool charDone = false;
    };
    bool HandleKey(QWidget* w, QKeyEvent* e);
    bool HandleMouse(QWidget* w, QEvent* e);
    bool HandleContextMenu(QWidget* w, QEvent* e);
    bool HandleAccelerator(QWidget* w, QShortcutEvent* e);
    // The handlers of a typed character may have changed the control's text
    // (a prefix put before it): its widget shows that before it takes the
    // character, or it would type into its old text and hand that back over
    // the handlers'. Done before a data-aware box starts its edit, whose
    // reload of the field the typed text replaces. A key that moves (an
    // arrow in a grid) reaches the widget where it stood: the model has
    // already moved on it.
    void SyncKeyTarget();
    void Forward(QKeyEvent& e);
    void Tick();
    void SyncFocus();

    ScriptedUi actor_{false};
    std::map<const TCustomForm*, std::unique_ptr<FormPeer>> forms_;
    QHash<QWidget*, Peer*> peers_;
    MeasureFn measure_;
    KeyInFlight key_;
    bool passThrough_ = false;
    int busy_ = 0;
    uint64_t acts_ = 0;
    uint64_t syncs_ = 0;
    int syncing_ = 0;
    bool inProcessEvents_ = false;
    bool realTime_ = true;
    bool overrideCursor_ = false;
    QTimer tick_;
    QElapsedTimer clock_;
};

// The peer of a form: its window with the menu bar and the client area.
class FormPeer : public Peer {
public:
    FormPeer(Renderer& r, TCustomForm* f);
    ~FormPeer() override;
    TCustomForm* Form() const;
    QWidget* Window() const { return Widget(); }
    // Size and place the window for showing.
    void PrepareShow();
    bool UserResized(int w, int h);

protected:
    void SyncProps() override;
    QWidget* ChildHost() const override { return client_; }
    Rect ClientRect() const override;
    bool OwnsVisibility() const override { return false; }

private:
    void SyncMenu();
    QPointer<QWidget> client_;
    QPointer<QWidget> menuBar_;
    std::vector<std::pair<TMenuItem*, TAliveToken>> menuItems_;
    std::vector<std::string> menuShape_;
    int appliedW_ = -1;
    int appliedH_ = -1;
    // The window's and its client's sizes when it last opened.
    int openedW_ = 0;
    int openedH_ = 0;
    int openedCW_ = 0;
    int openedCH_ = 0;
};

}  // namespace vcl::qt
