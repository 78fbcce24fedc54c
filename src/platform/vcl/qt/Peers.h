#pragma once
// A peer per control: the Qt widget that shows it. Peers read the model on
// every sync (changing the widget only where it differs) and hand what the
// user does back to the model through the renderer, as ScriptedUi would.
#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/qt/Layout.h"

class QPainter;
class QPixmap;

namespace vcl::qt {

class Renderer;

class Peer {
public:
    Peer(Renderer& r, TControl* c);
    virtual ~Peer();
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    TControl* Control() const { return control_; }
    bool Live() const { return bool(alive_) && widget_; }
    QWidget* Widget() const { return widget_; }
    Peer* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Peer>>& Children() const { return children_; }

    // Reads the model: own properties, then the children (peers made for new
    // controls, dropped for freed or moved ones), their places, recursively.
    void SyncTree();
    // The widget types its text itself (keys reach it after the handlers).
    virtual bool NativeTyping() const { return false; }
    // Clicks reach the model through a signal of the widget (buttons, boxes)
    // rather than the generic mouse handling.
    virtual bool ClicksBySignal() const { return false; }
    // Double clicks reach the model through the peer itself.
    virtual bool OwnDblClick() const { return false; }
    // The peer of `c` here or below.
    Peer* Find(const TControl* c);

protected:
    friend class Renderer;
    // Called once by the maker with the widget it built.
    void Init(QWidget* w);
    virtual void SyncProps();
    // Where child peers live (nullptr: the control has no child peers).
    virtual QWidget* ChildHost() const { return nullptr; }
    virtual Rect ClientRect() const;
    virtual std::vector<TControl*> ChildControls() const;
    virtual void Adopt(Peer& child);
    virtual void Layout();
    // Gives the child peers' widgets their places.
    void Place(const std::vector<Placement>& places);
    // Whether the peer shows the control's Visible itself (tab sheets are
    // shown by their tab widget).
    virtual bool OwnsVisibility() const { return true; }
    // Colour role the control's Color fills.
    virtual bool FillsBase() const { return false; }

    template <class Sender, class Signal, class F>
    void Connect(Sender* s, Signal sig, F&& fn) {
        conns_.push_back(QObject::connect(s, sig, s, std::forward<F>(fn)));
    }
    // The model's text as the widget shows it, with an alive check.
    bool Syncing() const;

    Renderer& r_;
    TControl* control_;
    TAliveToken alive_;
    QPointer<QWidget> widget_;
    Peer* parent_ = nullptr;
    std::vector<std::unique_ptr<Peer>> children_;
    std::vector<QMetaObject::Connection> conns_;

private:
    void SyncCommon();
    TFont font_;
    bool fontSet_ = false;
    TColor color_ = clDefault;
    TColor fontColor_ = clDefault;
    TCursor cursor_ = crDefault;
    QString tip_;
};

// Runs `fn` after each resize of the widget it watches (its parent). A peer
// whose widget outlives it deletes its watcher first.
class ResizeWatcher : public QObject {
public:
    // `moves`: a move of the widget within its parent calls `fn` too.
    ResizeWatcher(QWidget* w, std::function<void()> fn, bool moves = false)
        : QObject(w), fn_(std::move(fn)), moves_(moves) {
        w->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::function<void()> fn_;
    bool moves_ = false;
};

// A peer for any control, chosen by its class.
std::unique_ptr<Peer> MakePeer(Renderer& r, TControl* c);
// Whether a label's "&" marks its accelerator letter (else it shows as it
// stands).
bool LabelShowsAccel(const TControl* c);
// The box a label's accelerator moves the focus to (its FocusControl, the
// label showing its "&"); nullptr for any other control.
TWinControl* LabelFocusControl(const TControl* c);
// Whether a control's accelerator moves the focus rather than clicking: a
// label with its box, a group box (its first control in tab order, a radio
// group its own choice).
bool FocusesOnAccelerator(const TControl* c);
// Where it moves the focus; nullptr when nothing there can take it.
TWinControl* AcceleratorFocus(const TControl* c);
// The peers of the data grids and of the report viewer (nullptr for other
// controls).
std::unique_ptr<Peer> MakeGridPeer(Renderer& r, TControl* c);
std::unique_ptr<Peer> MakeViewerPeer(Renderer& r, TControl* c);

// The form of `base` in which `text` fits `room`, as a caption is fitted:
// condensed, then smaller as well, down to a floor; measured as drawn (see
// DrawnWidth). False (and `out` untouched) when not even that fits.
bool FitFont(const QFont& base, const QString& text, int room, QFont& out);
// The whole pixels `text` (its widest line) takes when drawn in `font`, as
// the item views measure it before they elide it.
int DrawnWidth(const QFont& font, const QString& text);
// A model colour on a widget: the system colours as the style's roles.
QColor CellColor(TColor c, const QPalette& pal);
// A text that a model canvas drew: in `base` with the text's styles and in
// `color`, its top left corner at the op's; a stretched one spans the op's
// width.
void PaintCanvasText(QPainter& p, const TCanvasOp& op, QFont base, const QColor& color);
// What a model canvas drew, in order: texts in `font`, the system colours
// as `pal` has them, images from `pixmaps` (by op; a missing one is left
// out). A fill of exactly `bounds` (when given) covers `shown` from its top
// left corner: the model's rectangle of a cell or item that may be larger
// on screen.
void PaintCanvasOps(QPainter& p, const TCanvasOps& ops, const std::vector<QPixmap>& pixmaps, const QFont& font,
                    const QPalette& pal, const TRect* bounds = nullptr, QSize shown = {});

}  // namespace vcl::qt
