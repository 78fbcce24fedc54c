#include "vcl/qt/Peers.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <qdrawutil.h>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSizeGrip>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStyleOptionButton>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QAbstractItemView>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QWindow>
#include <QHeaderView>
#include <algorithm>
#include <functional>
#include <cmath>
#include <optional>
#include <utility>

#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"
#include "vcl/cxDBEdit.h"
#include "vcl/cxGrid.h"
#include "vcl/DBGrids.h"
#include "vcl/qt/Convert.h"
#include "vcl/qt/Renderer.h"

#include "rtl/Strings.h"

namespace vcl::qt {

// ---- Peer -----------------------------------------------------------------------

Peer::Peer(Renderer& r, TControl* c) : r_(r), control_(c), alive_(c->Alive()) {}

Peer::~Peer() {
    children_.clear();
    for (auto& c : conns_) QObject::disconnect(c);
    if (widget_) {
        r_.Unregister(widget_);
        widget_->hide();
        // Qt keeps the window it last activated by a plain pointer and uses it
        // when the next window is activated; the events of that activation
        // reach the model, whose pumping deletes this widget then. Releasing
        // the native window now makes Qt forget it; the widget itself must
        // wait, as this may run inside one of its own events.
        if (QWindow* w = widget_->isWindow() ? widget_->windowHandle() : nullptr) w->destroy();
        widget_->deleteLater();
    }
}

void Peer::Init(QWidget* w) {
    widget_ = w;
    w->setObjectName(Q(control_->Name()));
    r_.Register(w, this);
}

bool Peer::Syncing() const { return r_.Syncing(); }

bool ResizeWatcher::eventFilter(QObject* o, QEvent* e) {
    if (o == parent() && (e->type() == QEvent::Resize || (moves_ && e->type() == QEvent::Move))) fn_();
    return false;
}

Peer* Peer::Find(const TControl* c) {
    if (control_ == c && Live()) return this;
    for (auto& k : children_)
        if (Peer* p = k->Find(c)) return p;
    return nullptr;
}

namespace {
// Whether the control draws with its own font. VCL turns ParentFont off as
// soon as a font property is changed; here the font is a plain value, so a
// font that differs from the default counts as the control's own too.
bool OwnFont(const TControl* c) { return !c->ParentFont || !c->Parent() || !(c->Font == TFont()); }

const TFont* EffectiveFont(const TControl* c) {
    for (; c; c = c->Parent())
        if (OwnFont(c)) return &c->Font;
    return nullptr;
}

// A caption's line breaks are kept without word wrap, as VCL draws them:
// its width is that of its widest line.
int WidestLine(const QFontMetrics& fm, const QString& text) {
    int w = 0;
    for (const QString& line : text.split(QChar('\n'))) w = std::max(w, fm.horizontalAdvance(line));
    return w;
}
}  // namespace

void Peer::SyncCommon() {
    QWidget* w = widget_;
    if (OwnsVisibility() && w->isHidden() == control_->Visible()) w->setVisible(control_->Visible());
    // Qt disables the children of a disabled widget itself; compare the
    // widget's own state.
    if (w->testAttribute(Qt::WA_ForceDisabled) == control_->Enabled()) w->setEnabled(control_->Enabled());
    QString tip = ShowsHint(control_) ? ShortHint(control_->Hint) : QString();
    if (tip != tip_) {
        tip_ = tip;
        w->setToolTip(tip);
    }
    bool ownFont = OwnFont(control_);
    if (ownFont && (!fontSet_ || !(font_ == control_->Font))) {
        font_ = control_->Font;
        fontSet_ = true;
        w->setFont(ToQFont(font_));
    }
    TColor fc = ownFont ? control_->Font.Color : clDefault;
    TColor bg = control_->ParentColor ? clDefault : control_->Color;
    const bool edit = dynamic_cast<TCustomEdit*>(control_) != nullptr;
    if (edit && bg == clWindow) bg = clDefault;
    // An edit in another system colour (clBtnFace, clMenu) is a locked field
    // and shows as one; elsewhere those colours are the style's own.
    const bool ownColour = !IsStyleColor(bg) || (edit && bg != clDefault && bg != clNone);
    if (fc != fontColor_ || bg != color_) {
        fontColor_ = fc;
        color_ = bg;
        QPalette pal = w->palette();
        if (!IsStyleColor(fc)) {
            // The font's colour is the enabled look only: a disabled
            // control is greyed in the style's colour, as Windows draws it.
            const QPalette estilo = QApplication::palette(w);
            for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                for (auto g : {QPalette::Active, QPalette::Inactive}) pal.setColor(g, role, ToQColor(fc));
                pal.setColor(QPalette::Disabled, role, estilo.color(QPalette::Disabled, role));
            }
        }
        const QPalette::ColorRole fundo = FillsBase() ? QPalette::Base : QPalette::Window;
        if (ownColour) {
            pal.setColor(fundo, ToQColor(bg));
            if (!FillsBase()) w->setAutoFillBackground(true);
        } else if (edit) {
            // Back to the style's colour (a field unlocked again).
            const QPalette estilo = QApplication::palette(w);
            for (auto g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
                pal.setBrush(g, fundo, estilo.brush(g, fundo));
        }
        w->setPalette(pal);
    }
    if (control_->Cursor != cursor_) {
        cursor_ = control_->Cursor;
        if (cursor_ == crDefault) w->unsetCursor();
        else w->setCursor(ToCursorShape(cursor_));
    }
}

void Peer::SyncProps() {}

Rect Peer::ClientRect() const {
    QWidget* host = ChildHost();
    if (!host) return {};
    QRect cr = host->contentsRect();
    return {cr.x(), cr.y(), cr.width(), cr.height()};
}

std::vector<TControl*> Peer::ChildControls() const {
    std::vector<TControl*> out;
    if (!ChildHost()) return out;
    if (auto* w = dynamic_cast<TWinControl*>(control_))
        for (int i = 0; i < w->ControlCount(); ++i) out.push_back(w->Controls(i));
    return out;
}

void Peer::Adopt(Peer& child) {
    child.widget_->setParent(ChildHost());
    if (child.OwnsVisibility()) child.widget_->setVisible(child.control_->Visible());
}

void Peer::Layout() {
    QWidget* host = ChildHost();
    auto* w = dynamic_cast<TWinControl*>(control_);
    if (!host || !w) return;
    Place(ArrangeChildren(*w, ClientRect(), r_.Measurer()));
}

void Peer::Place(const std::vector<Placement>& places) {
    for (const Placement& p : places) {
        for (auto& k : children_)
            if (k->control_ == p.control && k->widget_) {
                QRect g(p.rect.x, p.rect.y, std::max(p.rect.w, 0), std::max(p.rect.h, 0));
                if (k->widget_->geometry() != g) {
                    k->widget_->setGeometry(g);
                    // A container laid out its children (in its own sync,
                    // before this) in its former size, and its resize
                    // event comes while syncing, when it is not handled:
                    // its children follow the new size now.
                    if (k->Live() && k->ChildHost()) k->Layout();
                }
                break;
            }
    }
}

void Peer::SyncTree() {
    if (!Live()) return;
    SyncCommon();
    SyncProps();
    if (!Live()) return;
    if (ChildHost()) {
        std::vector<TControl*> kids = ChildControls();
        // Freed or moved controls lose their peers; new ones get one, in
        // the model's order.
        std::erase_if(children_, [&](const std::unique_ptr<Peer>& p) {
            return !p->Live() || std::find(kids.begin(), kids.end(), p->control_) == kids.end();
        });
        std::vector<std::unique_ptr<Peer>> ordered;
        for (TControl* c : kids) {
            auto it = std::find_if(children_.begin(), children_.end(),
                                   [&](auto& p) { return p->control_ == c; });
            if (it != children_.end()) {
                ordered.push_back(std::move(*it));
                children_.erase(it);
                continue;
            }
            std::unique_ptr<Peer> p = MakePeer(r_, c);
            p->parent_ = this;
            Adopt(*p);
            ordered.push_back(std::move(p));
        }
        children_ = std::move(ordered);
        for (auto& k : children_) k->SyncTree();
        Layout();
    }
}

// ---- measuring ------------------------------------------------------------------

int Renderer::TextWidth(const TControl* c, const std::string& text) const {
    const TFont* f = c ? EffectiveFont(c) : nullptr;
    return QFontMetrics(f ? ToQFont(*f) : QFont()).horizontalAdvance(Q(text));
}

Size Renderer::Measure(const TControl& c) const {
    const TFont* f = EffectiveFont(&c);
    QFontMetrics fm(f ? ToQFont(*f) : QFont());
    int lineH = fm.height();
    auto textW = [&](const std::string& s) { return fm.horizontalAdvance(StripAccel(s)); };
    std::string caption = c.Caption();
    if (dynamic_cast<const TLabel*>(&c) || dynamic_cast<const TcxLabel*>(&c)) {
        const QString t = LabelShowsAccel(&c) ? StripAccel(caption) : PlainText(caption);
        return {std::max(WidestLine(fm, t), 8), lineH * int(t.count(QChar('\n')) + 1) + 2};
    }
    if (dynamic_cast<const TDBText*>(&c)) return {121, lineH + 2};
    if (dynamic_cast<const TDBGrid*>(&c) || dynamic_cast<const TcxGrid*>(&c)) return {400, 180};
    if (dynamic_cast<const TDBLookupComboBox*>(&c) || dynamic_cast<const TcxCustomLookupComboBox*>(&c))
        return {145, std::max(23, lineH + 9)};
    if (std::string_view(c.ClassName()) == "TppViewer") return {400, 300};
    if (dynamic_cast<const TCustomMemo*>(&c) || dynamic_cast<const TcxCustomMemo*>(&c) ||
        dynamic_cast<const TcxRichEdit*>(&c))
        return {185, 89};
    if (auto* cb = dynamic_cast<const TcxCustomCheckBox*>(&c))
        return {textW(cb->Properties.Caption) + 26, std::max(19, lineH + 4)};
    if (dynamic_cast<const TCustomEdit*>(&c) || dynamic_cast<const TcxCustomEdit*>(&c) ||
        dynamic_cast<const TDateTimePicker*>(&c))
        return {dynamic_cast<const TDateTimePicker*>(&c) ? 186 : 121, std::max(23, lineH + 9)};
    if (auto* cb = dynamic_cast<const TCustomComboBox*>(&c)) {
        // Room for the longest item beside the arrow.
        int w = 0;
        for (int i = 0; i < cb->Items.Count(); ++i) w = std::max(w, textW(cb->Items[i]));
        return {std::max(145, w + 34), std::max(23, lineH + 9)};
    }
    if (dynamic_cast<const TCustomButton*>(&c)) return {std::max(75, textW(caption) + 24), std::max(25, lineH + 10)};
    if (auto* sb = dynamic_cast<const TSpeedButton*>(&c)) {
        int w = caption.empty() ? 23 : textW(caption) + 16;
        if (!sb->Glyph.Empty() && !caption.empty()) w += 20;
        return {w, 22};
    }
    if (dynamic_cast<const TToolButton*>(&c)) {
        auto* bar = dynamic_cast<const TToolBar*>(c.Parent());
        int w = bar ? bar->ButtonWidth : 23;
        if (bar && bar->ShowCaptions && !caption.empty()) w = std::max(w, textW(caption) + 12);
        return {w, bar ? bar->ButtonHeight : 22};
    }
    if (dynamic_cast<const TCustomCheckBox*>(&c) || dynamic_cast<const TRadioButton*>(&c))
        return {textW(caption) + 26, std::max(19, lineH + 4)};
    if (dynamic_cast<const TListBox*>(&c)) return {121, 97};
    if (dynamic_cast<const TListView*>(&c)) return {250, 150};
    if (auto* rg = dynamic_cast<const TCustomRadioGroup*>(&c)) {
        int cols = std::max(1, rg->Columns);
        int n = rg->Items.Count();
        int rows = (n + cols - 1) / cols;
        int itemW = 0;
        for (int i = 0; i < n; ++i) itemW = std::max(itemW, textW(rg->Items[i]) + 30);
        return {std::max({185, itemW * cols + 16, textW(caption) + 24}), 26 + std::max(rows, 1) * (lineH + 8)};
    }
    if (dynamic_cast<const TGroupBox*>(&c) || dynamic_cast<const TcxGroupBox*>(&c)) return {185, 105};
    if (dynamic_cast<const TCustomPageControl*>(&c)) return {289, 193};
    if (auto* im = dynamic_cast<const TImage*>(&c)) {
        QPixmap pm = ToPixmap(im->Picture);
        return pm.isNull() ? Size{105, 105} : Size{pm.width(), pm.height()};
    }
    if (dynamic_cast<const TStatusBar*>(&c)) return {200, std::max(19, lineH + 8)};
    if (auto* tb = dynamic_cast<const TToolBar*>(&c)) return {200, tb->ButtonHeight + 6};
    if (dynamic_cast<const TProgressBar*>(&c)) return {150, 20};
    if (dynamic_cast<const TBevel*>(&c)) return {50, 50};
    if (dynamic_cast<const TShape*>(&c)) return {65, 65};
    if (dynamic_cast<const TSplitter*>(&c)) return {3, 3};
    if (dynamic_cast<const TCustomForm*>(&c)) return {320, 200};
    if (dynamic_cast<const TPanel*>(&c)) return {185, 41};
    if (dynamic_cast<const TWinControl*>(&c)) return {185, 41};
    return {65, std::max(17, lineH + 2)};
}

namespace {

// ---- widgets with painting of their own -------------------------------------------

// A panel: its bevels as a frame and its caption drawn in the middle, under
// the child controls.
class PanelWidget : public QFrame {
public:
    using QFrame::QFrame;
    QString caption;
    Qt::Alignment align = Qt::AlignCenter;

protected:
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        if (caption.isEmpty()) return;
        QPainter p(this);
        p.drawText(contentsRect().adjusted(4, 0, -4, 0), int(align | Qt::AlignVCenter) | Qt::TextShowMnemonic, caption);
    }
};

class ShapeWidget : public QWidget {
public:
    using QWidget::QWidget;
    TShapeType shape = stRectangle;
    QColor brush = Qt::white;
    QColor pen = Qt::black;
    int penWidth = 1;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(pen, penWidth));
        p.setBrush(brush);
        QRect r = rect().adjusted(penWidth / 2, penWidth / 2, -(penWidth + 1) / 2, -(penWidth + 1) / 2);
        if (shape == stSquare || shape == stRoundSquare || shape == stCircle) {
            int s = std::min(r.width(), r.height());
            r = QRect(r.x() + (r.width() - s) / 2, r.y() + (r.height() - s) / 2, s, s);
        }
        switch (shape) {
            case stEllipse:
            case stCircle: p.drawEllipse(r); break;
            case stRoundRect:
            case stRoundSquare: p.drawRoundedRect(r, 8, 8); break;
            default: p.drawRect(r); break;
        }
    }
};

// A paint box: what its owner drew on the model's canvas, replayed.
class PaintBoxWidget : public QWidget {
public:
    using QWidget::QWidget;
    TCanvasOps ops;
    std::vector<QPixmap> pixmaps;  // of the image ops, by index
    QFont font;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        PaintCanvasOps(p, ops, pixmaps, font, palette());
    }
};

// ---- peers ---------------------------------------------------------------------

class ContainerPeer : public Peer {
public:
    ContainerPeer(Renderer& r, TControl* c) : Peer(r, c) {}

protected:
    QWidget* ChildHost() const override { return widget_; }
};

class PanelPeer : public ContainerPeer {
public:
    PanelPeer(Renderer& r, TPanel* c) : ContainerPeer(r, c) { Init(new PanelWidget()); }

protected:
    void SyncProps() override {
        auto* p = static_cast<TPanel*>(control_);
        auto* w = static_cast<PanelWidget*>(widget_.data());
        int style = QFrame::NoFrame;
        if (p->BorderStyle == bsSingle) style = QFrame::Box | QFrame::Plain;
        else if (p->BevelOuter == bvRaised) style = QFrame::Panel | QFrame::Raised;
        else if (p->BevelOuter == bvLowered) style = QFrame::Panel | QFrame::Sunken;
        if (w->frameStyle() != style) w->setFrameStyle(style);
        QString cap = MnemonicText(p->Caption());
        Qt::Alignment al = HAlign(p->Alignment);
        if (w->caption != cap || w->align != al) {
            w->caption = cap;
            w->align = al;
            w->update();
        }
    }
};

// A group box framed as the VCL draws it: the etched line through the
// middle of the caption. Its children's Top counts from the box's own top,
// so the style's frame, drawn under a caption row of its own, would run
// through a row designed just under the caption. The box is opaque, as a
// window of its own: a box placed over its neighbours (a credit box over a
// header's bevelled rows) shows its own face, not their lines.
class GroupBoxWidget : public QGroupBox {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().brush(backgroundRole()));
        const QFontMetrics fm = fontMetrics();
        const int lineY = fm.height() / 2;
        qDrawShadeRect(&p, QRect(0, lineY, width(), height() - lineY), palette(), true, 1, 0);
        if (title().isEmpty()) return;
        const int flags = Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic;
        const int textW = fm.size(flags, title()).width();
        QRect caption(8, 0, std::min(textW + 4, std::max(width() - 16, 0)), fm.height());
        p.fillRect(caption, palette().brush(backgroundRole()));
        style()->drawItemText(&p, caption, flags, palette(), isEnabled(), title(), QPalette::WindowText);
    }
};

class GroupBoxPeer : public ContainerPeer {
public:
    GroupBoxPeer(Renderer& r, TControl* c) : ContainerPeer(r, c) { Init(new GroupBoxWidget()); }

protected:
    void SyncProps() override {
        auto* g = static_cast<QGroupBox*>(widget_.data());
        QString t = MnemonicText(control_->Caption());
        if (g->title() != t) g->setTitle(t);
    }
    Rect ClientRect() const override {
        QRect cr = widget_->contentsRect();
        int top = std::max(cr.y(), widget_->fontMetrics().height() + 4);
        return {cr.x() + 2, top, cr.width() - 4, cr.bottom() - top - 1};
    }
};

class PlainContainerPeer : public ContainerPeer {
public:
    PlainContainerPeer(Renderer& r, TControl* c) : ContainerPeer(r, c) {
        Init(new QFrame());
    }
};

class ToolBarPeer : public ContainerPeer {
public:
    ToolBarPeer(Renderer& r, TToolBar* c) : ContainerPeer(r, c) {
        auto* f = new QFrame();
        f->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
        Init(f);
    }
};

// A container that scrolls what it holds when that needs more room than it
// shows: its aligned controls fill what shows, or the whole content when
// that is larger.
class ScrollAreaPeer : public Peer {
public:
    ScrollAreaPeer(Renderer& r, TControl* c, QFrame::Shape frame) : Peer(r, c) {
        auto* area = new QScrollArea();
        area->setFrameShape(frame);
        area->setFrameShadow(QFrame::Sunken);
        area->setWidgetResizable(false);
        content_ = new QWidget();
        area->setWidget(content_);
        Init(area);
        // The area is sized from outside (a tab widget sizes its pages by
        // itself, the window is resized): the content follows the new area.
        watcher_ = new ResizeWatcher(area->viewport(), [this] {
            if (Live()) Layout();
        });
    }
    // The widget goes later than the peer: nothing may call back here.
    ~ScrollAreaPeer() override { delete watcher_.data(); }

protected:
    QWidget* ChildHost() const override { return content_; }
    Rect ClientRect() const override {
        QSize v = static_cast<QScrollArea*>(widget_.data())->maximumViewportSize();
        return {0, 0, v.width(), v.height()};
    }
    void Layout() override {
        auto* w = dynamic_cast<TWinControl*>(control_);
        if (!w || !content_) return;
        Rect view = ClientRect();
        std::vector<Placement> places = ArrangeChildren(*w, view, r_.Measurer());
        Size extent{0, 0};
        for (const Placement& p : places) {
            if (p.control->Align != alNone && p.control->Align != alCustom) continue;
            extent.w = std::max(extent.w, p.rect.Right());
            extent.h = std::max(extent.h, p.rect.Bottom());
        }
        // A scroll bar shown takes its width from the other direction.
        const int bar = widget_->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        Rect need = view;
        if (extent.h > view.h) need.w -= bar;
        if (extent.w > view.w) need.h -= bar;
        need.w = std::max(need.w, extent.w);
        need.h = std::max(need.h, extent.h);
        if (!(need == view)) places = ArrangeChildren(*w, need, r_.Measurer());
        if (content_->size() != QSize(need.w, need.h)) content_->resize(need.w, need.h);
        Place(places);
    }

private:
    QPointer<QWidget> content_;
    QPointer<ResizeWatcher> watcher_;
};

// A tab sheet scrolls what it was designed to hold when this system's fonts
// or the window leave it less room than its controls need.
class TabSheetPeer : public ScrollAreaPeer {
public:
    TabSheetPeer(Renderer& r, TControl* c) : ScrollAreaPeer(r, c, QFrame::NoFrame) {}

protected:
    bool OwnsVisibility() const override { return false; }
};

class ScrollBoxPeer : public ScrollAreaPeer {
public:
    ScrollBoxPeer(Renderer& r, TScrollBox* c)
        : ScrollAreaPeer(r, c, c->BorderStyle == bsSingle ? QFrame::StyledPanel : QFrame::NoFrame) {}
};

class PageControlPeer : public Peer {
public:
    bool ClicksBySignal() const override { return true; }
    PageControlPeer(Renderer& r, TCustomPageControl* c) : Peer(r, c) {
        auto* t = new QTabWidget();
        Init(t);
        Connect(t, &QTabWidget::currentChanged, [this](int i) {
            if (Syncing() || !Live() || i < 0 || size_t(i) >= children_.size()) return;
            r_.UserSelectPage(control_, children_[size_t(i)]->Control());
        });
    }

protected:
    QWidget* ChildHost() const override { return widget_; }
    std::vector<TControl*> ChildControls() const override {
        std::vector<TControl*> out;
        auto* pc = static_cast<TCustomPageControl*>(control_);
        for (int i = 0; i < pc->PageCount(); ++i) out.push_back(pc->Pages(i));
        return out;
    }
    void Adopt(Peer& child) override {
        auto* t = static_cast<QTabWidget*>(widget_.data());
        QSignalBlocker block(t);
        t->addTab(child.Widget(), Q(child.Control()->Caption()));
    }
    void Layout() override {
        auto* t = static_cast<QTabWidget*>(widget_.data());
        auto* pc = static_cast<TCustomPageControl*>(control_);
        QSignalBlocker block(t);
        // Pages keep the model's order; the tab widget follows it.
        for (size_t i = 0; i < children_.size(); ++i) {
            QWidget* pw = children_[i]->Widget();
            int at = t->indexOf(pw);
            if (at != int(i)) {
                if (at >= 0) t->removeTab(at);
                t->insertTab(int(i), pw, QString());
            }
            auto* sheet = static_cast<TCustomTabSheet*>(children_[i]->Control());
            QString cap = Q(sheet->Caption());
            if (t->tabText(int(i)) != cap) t->setTabText(int(i), cap);
            if (t->isTabVisible(int(i)) != sheet->TabVisible()) t->setTabVisible(int(i), sheet->TabVisible());
            if (t->isTabEnabled(int(i)) != sheet->Enabled()) t->setTabEnabled(int(i), sheet->Enabled());
        }
        int want = pc->ActivePageIndex();
        if (want >= 0 && t->currentIndex() != want) t->setCurrentIndex(want);
        bool hide = false;
        if (auto* cx = dynamic_cast<TcxPageControl*>(pc)) hide = cx->HideTabs;
        if (t->tabBar()->isHidden() != hide) t->tabBar()->setHidden(hide);
    }
};

// The form of `base` in which `text` (each of its lines) fits `room`:
// condensed first, then smaller as well, down to the shares of its own
// stretch and size below which the letters run together. False (and `out` untouched) when not
// even that fits. `measure` says how wide a text is in a font: a label is
// fitted as it sized itself, in whole advances.
int RoundedWidth(const QFont& f, const QString& text) { return WidestLine(QFontMetrics(f), text); }
bool Condensed(const QFont& base, const QString& text, int room, QFont& out,
               int (*measure)(const QFont&, const QString&) = RoundedWidth) {
    constexpr int kMinStretchShare = 75;
    constexpr int kMinSizeShare = 80;
    const bool pixels = base.pixelSize() > 0;
    const double size = pixels ? base.pixelSize() : base.pointSizeF();
    const double step = pixels ? 1 : 0.5;
    const int natural = base.stretch() > 0 ? base.stretch() : int(QFont::Unstretched);
    const int minStretch = natural * kMinStretchShare / 100;
    for (double s = size; s * 100 >= size * kMinSizeShare; s -= step) {
        QFont f = base;
        if (pixels) f.setPixelSize(int(s));
        else f.setPointSizeF(s);
        f.setStretch(natural);
        const int need = measure(f, text);
        if (need <= room) {
            out = f;
            return true;
        }
        // From the stretch the widths scale to, down (rounding, and fonts
        // whose engine ignores the stretch).
        for (int st = std::min(natural - 1, room * natural / need + 1); st >= minStretch; --st) {
            f.setStretch(st);
            if (measure(f, text) <= room) {
                out = f;
                return true;
            }
        }
    }
    return false;
}

// Keeps a widget's text (each of its lines) within the room it was given:
// in the font it was given while that fits, condensed (see Condensed) beyond that,
// and with the whole text as its tool tip (unless it has a hint of its own)
// when not even that fits. Its neighbours keep their places either way.
class TextFit {
public:
    // Whether the text fits in the font it now has.
    bool Apply(QWidget& w, const QString& text, int room) {
        if (busy_) return fits_;
        busy_ = true;
        // Measured in the font as it was given (a font set anew replaces
        // the fitted one), as the layout measured it.
        if (!applied_ || w.font() != *applied_) natural_ = w.font();
        QFont f = natural_;
        fits_ = text.isEmpty() || room <= 0 || Condensed(natural_, text, room, f);
        applied_ = f;
        if (w.font() != f) w.setFont(f);
        const QString tip = fits_ ? QString() : text;
        if ((w.toolTip().isEmpty() || w.toolTip() == ownTip_) && w.toolTip() != tip) w.setToolTip(tip);
        ownTip_ = tip;
        busy_ = false;
        return fits_;
    }

private:
    bool busy_ = false;
    bool fits_ = true;
    QFont natural_;
    std::optional<QFont> applied_;
    QString ownTip_;
};

// A widget whose text is fitted to its room again whenever its size or
// font changes.
template <class W>
class Refits : public W {
public:
    using W::W;
    virtual void Fit() = 0;

protected:
    void resizeEvent(QResizeEvent* e) override {
        W::resizeEvent(e);
        Fit();
    }
    void changeEvent(QEvent* e) override {
        W::changeEvent(e);
        if (e->type() == QEvent::FontChange) Fit();
    }
};

// A caption without word wrap: its lines fitted to its room, each line too
// wide for it elided. A caption showing its accelerator underlines the
// letter with or without a buddy: QLabel itself does only with one.
class FitLabel : public Refits<QLabel> {
public:
    using Refits::Refits;
    // Whether the text is in the form MnemonicText gives, else literal.
    void SetMnemonic(bool on) {
        if (mnemonic_ == on) return;
        mnemonic_ = on;
        update();
    }
    QString ShownText() const { return mnemonic_ ? WithoutMnemonic(text()) : text(); }
    void Fit() override {
        const int room = contentsRect().width() - 2 * margin();
        const bool wasElided = elided_;
        elided_ = !fit_.Apply(*this, wordWrap() ? QString() : ShownText(), room);
        KeepAccentsInside();
        if (elided_ != wasElided) update();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        if (wordWrap() && PaintCondensedLines()) return;
        const bool qtDrawsIt = buddy() || !mnemonic_ || !text().contains(QChar('&'));
        if (!elided_ && qtDrawsIt) {
            QLabel::paintEvent(e);
            return;
        }
        QPainter p(this);
        QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const int mnemonic = mnemonic_ ? int(Qt::TextShowMnemonic) : 0;
        int flags = int(alignment()) | mnemonic;
        QString shown = text();
        if (wordWrap()) {
            flags |= Qt::TextWordWrap;
        } else if (elided_) {
            QStringList lines = text().split(QChar('\n'));
            for (QString& line : lines)
                line = fontMetrics().elidedText(line, Qt::ElideRight, r.width(), mnemonic);
            shown = lines.join(QChar('\n'));
        }
        style()->drawItemText(&p, r, flags, palette(), isEnabled(), shown, foregroundRole());
    }

private:
    // Wrapped lines a little taller than the room (a screen laid out for a
    // font of 13-pixel lines, two lines in 26) are drawn condensed to it,
    // the last line whole instead of cut at the bottom edge. Far taller
    // text is left to the label, as it is no near miss of a font.
    bool PaintCondensedLines() {
        const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        const int flags = int(alignment()) | Qt::TextWordWrap | (mnemonic_ ? int(Qt::TextShowMnemonic) : 0);
        const int need = fontMetrics().boundingRect(QRect(0, 0, r.width(), 1 << 20), flags, text()).height();
        if (r.height() < 2 || need <= r.height() || need * 4 > r.height() * 5) return false;
        QPainter p(this);
        p.translate(r.topLeft());
        // A row to spare: the descenders' antialiasing stays inside too.
        p.scale(1.0, double(r.height() - 1) / need);
        style()->drawItemText(&p, QRect(0, 0, r.width(), need), flags, palette(), isEnabled(), text(),
                              foregroundRole());
        return true;
    }
    // The accents of capitals (Á, Ã) rise above the font's ascent: a caption
    // drawn from its top would lose them to the edge. It moves down by that
    // much while its height leaves room for it.
    void KeepAccentsInside() {
        int over = 0;
        if (alignment() & Qt::AlignTop) {
            const QFontMetrics fm(font());
            const QString first = ShownText().section(QChar('\n'), 0, 0);
            if (!first.isEmpty()) over = std::max(0, -fm.tightBoundingRect(first).top() - fm.ascent());
            const int lines = int(text().count(QChar('\n'))) + 1;
            if (height() - 2 * margin() < lines * fm.height() + over) over = 0;
        }
        if (contentsMargins().top() != over) setContentsMargins(0, over, 0, 0);
    }
    TextFit fit_;
    bool elided_ = false;
    bool mnemonic_ = false;
};

// A check box whose caption is wider than the room beside its box: fitted
// to it, so that it ends clear of the control next to it.
class FitCheck : public Refits<QCheckBox> {
public:
    using Refits::Refits;
    void Fit() override {
        QStyleOptionButton o;
        initStyleOption(&o);
        // Measured as it shows: the accelerator's '&' takes no room.
        fit_.Apply(*this, WithoutMnemonic(text()), style()->subElementRect(QStyle::SE_CheckBoxContents, &o, this).width());
    }

private:
    TextFit fit_;
};

class LabelPeer : public Peer {
public:
    LabelPeer(Renderer& r, TControl* c) : Peer(r, c) {
        auto* l = new FitLabel();
        l->setTextFormat(Qt::PlainText);
        Init(l);
    }

protected:
    void SyncProps() override {
        auto* l = static_cast<QLabel*>(widget_.data());
        TAlignment a = taLeftJustify;
        TTextLayout layout = tlTop;
        bool wrap = false;
        if (auto* m = dynamic_cast<TLabel*>(control_)) {
            a = m->Alignment;
            layout = m->Layout;
            wrap = m->WordWrap;
        } else if (auto* x = dynamic_cast<TcxLabel*>(control_)) {
            a = x->Properties.Alignment;
            wrap = x->Properties.WordWrap;
        }
        QString t;
        QWidget* buddy = nullptr;
        bool mnemonic = false;
        if (auto* d = dynamic_cast<TDBText*>(control_)) {
            // The field's display text, as it stands.
            a = d->Alignment;
            wrap = d->WordWrap;
            t = PlainText(d->Text());
        } else {
            // The letter is underlined with or without a box; a label tied to
            // its box hands the accelerator to the renderer, which focuses it.
            if (TWinControl* box = LabelFocusControl(control_))
                if (Peer* p = r_.FindPeer(box)) buddy = p->Widget();
            mnemonic = LabelShowsAccel(control_);
            t = mnemonic ? MnemonicText(control_->Caption()) : PlainText(control_->Caption());
        }
        static_cast<FitLabel*>(l)->SetMnemonic(mnemonic);
        if (l->buddy() != buddy) l->setBuddy(buddy);
        if (l->text() != t) l->setText(t);
        Qt::Alignment v = layout == tlCenter ? Qt::AlignVCenter : layout == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
        Qt::Alignment al = HAlign(a) | v;
        if (l->alignment() != al) l->setAlignment(al);
        if (l->wordWrap() != wrap) l->setWordWrap(wrap);
        static_cast<FitLabel*>(l)->Fit();
    }
};

class EditPeer : public Peer {
public:
    EditPeer(Renderer& r, TControl* c) : Peer(r, c) {
        auto* e = new QLineEdit();
        Init(e);
        Connect(e, &QLineEdit::textEdited, [this](const QString& s) {
            if (Syncing() || !Live()) return;
            typing_ = true;
            r_.UserText(control_, S(s));
            typing_ = false;
        });
        // A box that types itself types at its own caret: the one the user
        // puts (a click, the arrow keys, a drag) is handed to it.
        Connect(e, &QLineEdit::cursorPositionChanged, [this](int, int) { HandCaret(); });
        Connect(e, &QLineEdit::selectionChanged, [this] { HandCaret(); });
        if (auto* be = dynamic_cast<TcxCustomButtonEdit*>(c)) {
            QAction* a = e->addAction(e->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                      QLineEdit::TrailingPosition);
            Connect(a, &QAction::triggered, [this, be] {
                if (Live()) r_.Act([be] { be->ButtonClick(0); });
            });
        }
    }
    // Characters go in at Qt's caret; the model gets the edited text (a
    // DevExpress editor's as the text being typed, until it posts). A box
    // that types itself takes them through its own rules.
    bool NativeTyping() const override { return !SelfTyping(); }

protected:
    bool FillsBase() const override { return true; }
    void SyncProps() override {
        auto* e = static_cast<QLineEdit*>(widget_.data());
        const auto* shown = dynamic_cast<TCustomEdit*>(control_);
        QString t = Q(shown ? shown->ShownText() : control_->Text());
        if (e->text() != t) {
            e->setText(t);
            // A text put by the program shows from the caret it left: the
            // start, where every text set puts it (the first digits in sight
            // when the box is too narrow), or where it moved it since (after
            // a prefix it put before a typed digit). The text the clerk is
            // typing keeps Qt's caret and scrolling; a box that types itself
            // shows its own caret below.
            if (!typing_ && !SelfTyping()) {
                const auto* ed = dynamic_cast<TCustomEdit*>(control_);
                e->setCursorPosition(QtOffset(control_->Text(), ed ? ed->SelStart() : 0));
            }
        }
        // Typing then replaces the text, as it does in the model; after the
        // caret put at the start above, so that the selection stands.
        unsigned selects = selectAllSeen_;
        bool all = false;
        if (auto* m = dynamic_cast<TCustomEdit*>(control_)) selects = m->SelectAllCount(), all = m->AllSelected();
        else if (auto* x = dynamic_cast<TcxCustomEdit*>(control_)) selects = x->SelectAllCount(), all = x->AllSelected();
        if (selects != selectAllSeen_) {
            selectAllSeen_ = selects;
            if (all) e->selectAll();
        }
        if (TCustomEdit* own = SelfTyping()) ShowCaret(*e, *own);
        bool ro = false;
        int max = 32767;
        bool password = false;
        TAlignment a = taLeftJustify;
        if (auto* m = dynamic_cast<TCustomEdit*>(control_)) {
            ro = m->ReadOnly;
            // A data-aware edit whose field cannot be written takes no text
            // from the widget either (a paste from its context menu).
            if (auto* b = dynamic_cast<TFieldBinding*>(control_)) ro = ro || !b->DataLink().CanModify();
            if (m->MaxLength > 0) max = m->MaxLength;
            password = m->PasswordChar != 0;
        } else if (auto* x = dynamic_cast<TcxCustomEdit*>(control_)) {
            ro = x->ReadOnly();
            if (auto* te = dynamic_cast<TcxCustomTextEdit*>(control_)) {
                if (te->Properties.MaxLength > 0) max = te->Properties.MaxLength;
                password = te->Properties.PasswordChar != 0;
                a = te->Properties.Alignment;
            }
            if (dynamic_cast<TcxCustomCurrencyEdit*>(control_)) a = taRightJustify;
        }
        if (e->isReadOnly() != ro) e->setReadOnly(ro);
        if (auto* m = dynamic_cast<TCustomEdit*>(control_); m && e->hasFrame() != (m->BorderStyle != bsNone))
            e->setFrame(m->BorderStyle != bsNone);
        if (e->maxLength() != max) e->setMaxLength(max);
        auto mode = password ? QLineEdit::Password : QLineEdit::Normal;
        if (e->echoMode() != mode) e->setEchoMode(mode);
        Qt::Alignment al = HAlign(a) | Qt::AlignVCenter;
        if (e->alignment() != al) e->setAlignment(al);
    }

private:
    TCustomEdit* SelfTyping() const {
        auto* ed = dynamic_cast<TCustomEdit*>(control_);
        return ed && ed->TypesItself() ? ed : nullptr;
    }
    // Model offsets are characters, Qt's UTF-16 units.
    static int QtOffset(const std::string& text, int chars) {
        return chars > 0 ? int(Q(rtl::Copy(text, 1, chars)).size()) : 0;
    }
    static int ModelOffset(const QString& text, int units) { return int(text.left(units).toUcs4().size()); }
    // The widget's selection, or its caret as an empty one.
    static std::pair<int, int> Selection(const QLineEdit& e) {
        if (!e.hasSelectedText()) return {e.cursorPosition(), e.cursorPosition()};
        return {e.selectionStart(), e.selectionEnd()};
    }
    // The caret and selection the box keeps, in the widget.
    static void ShowCaret(QLineEdit& e, const TCustomEdit& ed) {
        const std::string text = ed.Text();
        if (e.text() != Q(text)) return;
        int from = 0, to = int(e.text().size());
        if (!ed.AllSelected()) {
            from = QtOffset(text, ed.SelStart());
            to = QtOffset(text, ed.SelStart() + ed.SelLength());
        }
        if (Selection(e) == std::pair(from, to)) return;
        if (to > from) e.setSelection(from, to - from);
        else e.setCursorPosition(from);
    }
    // The widget's caret and selection, handed to a box that types itself.
    void HandCaret() {
        if (Syncing() || !Live()) return;
        TCustomEdit* own = SelfTyping();
        auto* e = static_cast<QLineEdit*>(widget_.data());
        if (!own || e->text() != Q(own->Text())) return;
        const QString t = e->text();
        const auto [from, to] = Selection(*e);
        own->SetSelStart(ModelOffset(t, from));
        own->SetSelLength(ModelOffset(t, to) - ModelOffset(t, from));
    }

    unsigned selectAllSeen_ = 0;
    bool typing_ = false;  // the model is taking the clerk's keystrokes
};

// Memo text is CR LF between lines in the model, LF in the widget.
std::string ToModelLines(const QString& s) {
    std::string out;
    for (char ch : S(s)) {
        if (ch == '\n') out += "\r\n";
        else out += ch;
    }
    return out;
}

// A memo's length as the model counts it: characters, a line break as its
// CR LF (two), as the classic memo counts them against its MaxLength.
int ModelLength(const QString& s) { return rtl::Length(ToModelLines(s)); }

// A memo that takes no more than its limit (0: none): a key that would
// pass it is refused, a paste or drop takes the part of its text that fits.
class LimitedMemo : public QPlainTextEdit {
public:
    int limit = 0;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if (limit > 0 && !isReadOnly()) {
            QString in = e->text();
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) in = QStringLiteral("\n");
            const bool inserts = !in.isEmpty() && !(e->modifiers() & Qt::ControlModifier) &&
                                 std::all_of(in.begin(), in.end(), [](QChar ch) { return ch.isPrint() || ch == '\n' || ch == '\t'; });
            if (inserts && ModelLength(in) > Room()) {
                e->accept();
                return;
            }
        }
        QPlainTextEdit::keyPressEvent(e);
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (limit <= 0 || !source->hasText()) return QPlainTextEdit::insertFromMimeData(source);
        QString t = source->text();
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QChar('\r'), QChar('\n'));
        const int room = Room();
        qsizetype end = 0;
        for (int used = 0; end < t.size();) {
            // A pair of surrogates is one character.
            const qsizetype step = t[end].isHighSurrogate() && end + 1 < t.size() ? 2 : 1;
            used += t[end] == QChar('\n') ? 2 : 1;
            if (used > room) break;
            end += step;
        }
        t.truncate(end);
        if (!t.isEmpty()) textCursor().insertText(t);
    }

private:
    // What may still go in, the selection (which typing replaces) given back.
    int Room() const {
        const QString sel = textCursor().selectedText().replace(QChar::ParagraphSeparator, QChar('\n'));
        return limit - ModelLength(toPlainText()) + ModelLength(sel);
    }
};

class MemoPeer : public Peer {
public:
    MemoPeer(Renderer& r, TControl* c) : Peer(r, c) {
        auto* e = new LimitedMemo();
        Init(e);
        Connect(e, &QPlainTextEdit::textChanged, [this, e] {
            if (!Syncing() && Live() && !applying_) r_.UserText(control_, ToModelLines(e->toPlainText()));
        });
    }
    bool NativeTyping() const override { return true; }

protected:
    bool FillsBase() const override { return true; }
    void SyncProps() override {
        auto* e = static_cast<QPlainTextEdit*>(widget_.data());
        QString t = PlainText(control_->Text());
        if (const QString antes = e->toPlainText(); antes != t) {
            applying_ = true;
            e->setPlainText(t);
            if (auto* re = dynamic_cast<TRichEdit*>(control_))
                ColourLines(e, *re, re->Lines);
            else if (auto* rx = dynamic_cast<TRxDBRichEdit*>(control_))
                ColourLines(e, *rx, rx->Lines);
            // Lines added below what is shown keep the last in sight, as a log
            // follows its entries; a text set anew shows from the model's caret
            // (the start for text set in code: a form's preview from its top).
            if (!antes.isEmpty() && t.startsWith(antes)) {
                e->moveCursor(QTextCursor::End);
            } else {
                const auto* ed = dynamic_cast<TCustomEdit*>(control_);
                const int caret = ed ? ed->SelStart() : 0;
                QTextCursor c = e->textCursor();
                c.setPosition(std::min(int(PlainText(rtl::Copy(control_->Text(), 1, caret)).size()),
                                       int(t.size())));
                e->setTextCursor(c);
            }
            e->ensureCursorVisible();
            applying_ = false;
        }
        bool ro = false;
        bool wrap = true;
        int max = 0;
        TScrollStyle sc = ssNone;
        if (auto* m = dynamic_cast<TCustomMemo*>(control_)) {
            ro = m->ReadOnly;
            wrap = m->WordWrap;
            max = m->MaxLength;
            sc = m->ScrollBars;
            int frame = m->BorderStyle == bsNone ? int(QFrame::NoFrame) : int(QFrame::StyledPanel | QFrame::Sunken);
            if (e->frameStyle() != frame) e->setFrameStyle(frame);
        } else if (auto* x = dynamic_cast<TcxCustomMemo*>(control_)) {
            ro = x->ReadOnly();
            wrap = x->Properties.WordWrap;
            max = x->Properties.MaxLength;
            sc = ssVertical;
        } else if (auto* rx = dynamic_cast<TcxRichEdit*>(control_)) {
            ro = rx->ReadOnly();
            max = rx->Properties.MaxLength;
        } else if (auto* cx = dynamic_cast<TcxCustomEdit*>(control_)) {
            ro = cx->ReadOnly();
        }
        static_cast<LimitedMemo*>(e)->limit = std::max(max, 0);
        if (e->isReadOnly() != ro) e->setReadOnly(ro);
        auto mode = wrap ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap;
        if (e->lineWrapMode() != mode) e->setLineWrapMode(mode);
        auto v = sc == ssVertical || sc == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
        auto h = sc == ssHorizontal || sc == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
        if (e->verticalScrollBarPolicy() != v) e->setVerticalScrollBarPolicy(v);
        if (e->horizontalScrollBarPolicy() != h) e->setHorizontalScrollBarPolicy(h);
    }

private:
    // Each line of a rich edit in the colour and style it was added with. A
    // line holding breaks of its own (an error text over two lines) shows as
    // several blocks, all of them in that line's colour, so that the lines
    // after it keep theirs.
    static void ColourLines(QPlainTextEdit* e, const TLineAttributes& re, const rtl::TStringList& lines) {
        const std::string& lb = lines.LineBreak;
        QTextBlock b = e->document()->begin();
        for (int i = 0; i < lines.Count() && b.isValid(); ++i) {
            TTextAttributes a = re.At(lines, i);
            QTextCharFormat f;
            f.setForeground(ToQColor(a.Color));
            if (a.Style.Contains(fsBold)) f.setFontWeight(QFont::Bold);
            // The line with its break, as the memo's text joins it, ends one
            // block per break it makes.
            const int blocks = std::max(1, int(PlainText(lines[i] + lb).count(QChar('\n'))));
            for (int k = 0; k < blocks && b.isValid(); ++k, b = b.next()) {
                QTextCursor cur(b);
                cur.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
                cur.setCharFormat(f);
            }
        }
    }
    bool applying_ = false;
};

QIcon KindIcon(QStyle* st, TBitBtnKind k) {
    switch (k) {
        case bkOK: return st->standardIcon(QStyle::SP_DialogOkButton);
        case bkCancel: return st->standardIcon(QStyle::SP_DialogCancelButton);
        case bkHelp: return st->standardIcon(QStyle::SP_DialogHelpButton);
        case bkYes: return st->standardIcon(QStyle::SP_DialogYesButton);
        case bkNo: return st->standardIcon(QStyle::SP_DialogNoButton);
        case bkClose: return st->standardIcon(QStyle::SP_DialogCloseButton);
        case bkAbort: return st->standardIcon(QStyle::SP_BrowserStop);
        case bkRetry: return st->standardIcon(QStyle::SP_BrowserReload);
        case bkIgnore: return st->standardIcon(QStyle::SP_DialogDiscardButton);
        case bkAll: return st->standardIcon(QStyle::SP_DialogApplyButton);
        default: return {};
    }
}

class ButtonPeer : public Peer {
public:
    ButtonPeer(Renderer& r, TCustomButton* c) : Peer(r, c) {
        auto* b = new QPushButton();
        b->setAutoDefault(false);
        Init(b);
        Connect(b, &QPushButton::clicked, [this] {
            if (Live()) r_.UserClick(control_);
        });
    }
    bool ClicksBySignal() const override { return true; }

protected:
    void SyncProps() override {
        auto* b = static_cast<QPushButton*>(widget_.data());
        auto* m = static_cast<TCustomButton*>(control_);
        QString t = Q(m->Caption());
        if (b->text() != t) b->setText(t);
        if (b->isDefault() != m->Default) b->setDefault(m->Default);
        const TPicture* glyph = nullptr;
        int glyphs = 1;
        TBitBtnKind kind = bkCustom;
        if (auto* bb = dynamic_cast<TBitBtn*>(m)) {
            glyph = &bb->Glyph;
            glyphs = bb->NumGlyphs;
            kind = bb->Kind;
        } else if (auto* cx = dynamic_cast<TcxButton*>(m)) {
            glyph = &cx->OptionsImage.Glyph;
        }
        if (glyph && (glyph->Data != glyphData_ || kind != kind_ || !iconSet_)) {
            glyphData_ = glyph->Data;
            kind_ = kind;
            iconSet_ = true;
            QPixmap pm = ToPixmap(*glyph, glyphs);
            b->setIcon(pm.isNull() ? KindIcon(b->style(), kind) : QIcon(pm));
        }
    }

private:
    std::vector<uint8_t> glyphData_;
    TBitBtnKind kind_ = bkCustom;
    bool iconSet_ = false;
};

Qt::ToolButtonStyle ButtonStyle(TButtonLayout l, bool hasText, bool hasIcon) {
    if (!hasIcon) return Qt::ToolButtonTextOnly;
    if (!hasText) return Qt::ToolButtonIconOnly;
    return l == blGlyphTop || l == blGlyphBottom ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon;
}

class SpeedButtonPeer : public Peer {
public:
    SpeedButtonPeer(Renderer& r, TControl* c) : Peer(r, c) {
        auto* b = new QToolButton();
        b->setFocusPolicy(Qt::NoFocus);
        Init(b);
        Connect(b, &QToolButton::clicked, [this] {
            if (Live()) r_.UserClick(control_);
        });
    }
    bool ClicksBySignal() const override { return true; }

protected:
    void SyncProps() override {
        auto* b = static_cast<QToolButton*>(widget_.data());
        QString t = Q(control_->Caption());
        bool flat = false;
        bool checkable = false;
        bool down = false;
        QPixmap pm;
        TButtonLayout layout = blGlyphLeft;
        const std::vector<uint8_t>* data = nullptr;
        if (auto* sb = dynamic_cast<TSpeedButton*>(control_)) {
            flat = sb->Flat;
            checkable = sb->GroupIndex != 0;
            down = sb->Down();
            layout = sb->Layout;
            data = &sb->Glyph.Data;
            if (sb->Glyph.Empty() && sb->StandardGlyph != sgNone) {
                if (!iconSet_ || standardGlyph_ != sb->StandardGlyph) {
                    standardGlyph_ = sb->StandardGlyph;
                    iconSet_ = true;
                    b->setIcon(StandardIcon(*b, sb->StandardGlyph));
                }
                data = nullptr;
            } else {
                if (standardGlyph_ != sgNone) {
                    standardGlyph_ = sgNone;
                    iconSet_ = false;
                }
                if (sb->Glyph.Data != glyphData_ || !iconSet_) pm = ToPixmap(sb->Glyph, sb->NumGlyphs);
            }
        } else if (auto* tb = dynamic_cast<TToolButton*>(control_)) {
            auto* bar = dynamic_cast<TToolBar*>(tb->Parent());
            flat = !bar || bar->Flat;
            checkable = tb->Style == tbsCheck;
            down = tb->Down;
            if (bar && !bar->ShowCaptions) t.clear();
            layout = bar && bar->List ? blGlyphLeft : blGlyphTop;
            if (!iconSet_ || imageIndex_ != tb->ImageIndex) {
                imageIndex_ = tb->ImageIndex;
                if (bar && bar->Images && tb->ImageIndex >= 0 && tb->ImageIndex < bar->Images->Count())
                    pm = ToPixmap(bar->Images->Images[size_t(tb->ImageIndex)]);
                iconSet_ = true;
                b->setIcon(QIcon(pm));
            }
        }
        if (data && (*data != glyphData_ || !iconSet_)) {
            glyphData_ = *data;
            iconSet_ = true;
            b->setIcon(QIcon(pm));
        }
        if (b->text() != t) b->setText(t);
        if (b->autoRaise() != flat) b->setAutoRaise(flat);
        if (b->isCheckable() != checkable) b->setCheckable(checkable);
        if (checkable && b->isChecked() != down) b->setChecked(down);
        auto st = ButtonStyle(layout, !t.isEmpty(), !b->icon().isNull());
        if (b->toolButtonStyle() != st) b->setToolButtonStyle(st);
    }

private:
    static QIcon StandardIcon(const QWidget& w, TStandardGlyph g) {
        switch (g) {
            case sgFirst: return w.style()->standardIcon(QStyle::SP_MediaSkipBackward, nullptr, &w);
            case sgPrior: return w.style()->standardIcon(QStyle::SP_MediaSeekBackward, nullptr, &w);
            case sgNext: return w.style()->standardIcon(QStyle::SP_MediaSeekForward, nullptr, &w);
            case sgLast: return w.style()->standardIcon(QStyle::SP_MediaSkipForward, nullptr, &w);
            default: return {};
        }
    }
    std::vector<uint8_t> glyphData_;
    TStandardGlyph standardGlyph_ = sgNone;
    int imageIndex_ = -2;
    bool iconSet_ = false;
};

class SeparatorPeer : public Peer {
public:
    SeparatorPeer(Renderer& r, TControl* c) : Peer(r, c) {
        auto* f = new QFrame();
        f->setFrameStyle(QFrame::VLine | QFrame::Sunken);
        Init(f);
    }
};

class CheckPeer : public Peer {
public:
    CheckPeer(Renderer& r, TControl* c) : Peer(r, c) {
        auto* b = new FitCheck();
        Init(b);
        Connect(b, &QCheckBox::clicked, [this] {
            if (Live()) r_.UserClick(control_);
        });
    }
    bool ClicksBySignal() const override { return true; }

protected:
    void SyncProps() override {
        auto* b = static_cast<QCheckBox*>(widget_.data());
        Qt::CheckState st = Qt::Unchecked;
        QString t;
        bool tri = false;
        if (auto* m = dynamic_cast<TCustomCheckBox*>(control_)) {
            st = m->State() == cbChecked ? Qt::Checked : m->State() == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
            t = Q(m->Caption());
            tri = m->AllowGrayed;
        } else if (auto* x = dynamic_cast<TcxCustomCheckBox*>(control_)) {
            st = x->EditValue().IsNullOrEmpty() && x->Properties.AllowGrayed ? Qt::PartiallyChecked
                 : x->Checked()                                              ? Qt::Checked
                                                                             : Qt::Unchecked;
            t = Q(x->Properties.Caption);
            tri = x->Properties.AllowGrayed;
        }
        QSignalBlocker block(b);
        if (b->isTristate() != tri) b->setTristate(tri);
        if (b->checkState() != st) b->setCheckState(st);
        if (b->text() != t) b->setText(t);
        static_cast<FitCheck*>(b)->Fit();
    }
};

class RadioPeer : public Peer {
public:
    RadioPeer(Renderer& r, TRadioButton* c) : Peer(r, c) {
        auto* b = new QRadioButton();
        b->setAutoExclusive(false);  // the model unchecks the others
        Init(b);
        Connect(b, &QRadioButton::clicked, [this] {
            if (Live()) r_.UserClick(control_);
        });
    }
    bool ClicksBySignal() const override { return true; }

protected:
    void SyncProps() override {
        auto* b = static_cast<QRadioButton*>(widget_.data());
        auto* m = static_cast<TRadioButton*>(control_);
        QSignalBlocker block(b);
        if (b->isChecked() != m->Checked()) b->setChecked(m->Checked());
        QString t = Q(m->Caption());
        if (b->text() != t) b->setText(t);
    }
};

// A combo box's items and current item as the model has them.
void ShowItems(QComboBox* b, const QStringList& texts, int index) {
    QStringList shown;
    for (int i = 0; i < b->count(); ++i) shown << b->itemText(i);
    if (shown != texts) {
        b->clear();
        b->addItems(texts);
    }
    if (b->currentIndex() != index) b->setCurrentIndex(index);
}

QStringList ItemTexts(IUserItems* items) {
    QStringList out;
    for (int i = 0; i < items->UserItemCount(); ++i) out << Q(items->UserItemText(i));
    return out;
}

// A combo box that tells when its list opens and closes. Its list drops
// down at least as wide as its longest item, however narrow the box is
// drawn: an item cut in the middle cannot be told from its neighbours.
class ComboWidget : public QComboBox {
public:
    std::function<void()> onShow;
    std::function<void()> onHide;
    void showPopup() override {
        if (onShow) onShow();
        FitListToItems();
        QComboBox::showPopup();
    }
    void FitListToItems() {
        auto* lista = qobject_cast<QListView*>(view());
        if (!lista) return;  // a captioned table sizes its own columns
        int w = lista->sizeHintForColumn(modelColumn());
        if (w <= 0) return;
        w += 2 * lista->frameWidth();
        if (count() > maxVisibleItems()) w += lista->verticalScrollBar()->sizeHint().width();
        if (lista->minimumWidth() != w) lista->setMinimumWidth(w);
    }
    void hidePopup() override {
        QComboBox::hidePopup();
        if (onHide) onHide();
    }
};

// A combo box whose picks go to the model's items. A standard combo box
// of the model hears of its list opening and closing too: a pick runs the
// events in the model's order, a list closed without a pick its OnCloseUp.
class ItemsComboPeer : public Peer {
public:
    ItemsComboPeer(Renderer& r, TControl* c) : Peer(r, c) {
        auto* b = new ComboWidget();
        Init(b);
        Connect(b, &QComboBox::activated, [this](int i) {
            if (!Live() || Syncing()) return;
            picking_ = true;
            r_.UserSelect(control_, i);
            picking_ = false;
        });
        auto* m = dynamic_cast<TCustomComboBox*>(c);
        if (!m) return;
        b->onShow = [this, m] {
            modelDropped_ = true;  // opened here: nothing to show for the model
            if (Live() && !Syncing() && !m->DroppedDown()) r_.Act([m] { m->SetDroppedDown(true); });
        };
        b->onHide = [this, m] {
            if (Syncing() || !Live()) return;
            // A pick announces itself right after the list hides; a list
            // left without one closes in the model when that did not come.
            TAliveToken alive = m->Alive();
            QTimer::singleShot(0, widget_, [this, m, alive] {
                if (alive && Live() && !picking_ && m->DroppedDown()) r_.Act([m] { m->SetDroppedDown(false); });
            });
        };
    }
    ~ItemsComboPeer() override {
        if (auto* b = static_cast<ComboWidget*>(widget_.data())) {
            b->onShow = nullptr;
            b->onHide = nullptr;
        }
    }
    bool ClicksBySignal() const override { return true; }

protected:
    bool FillsBase() const override { return true; }
    bool modelDropped_ = false;  // the model's list as last seen
    bool picking_ = false;       // a pick in the list is reaching the model
    // The list open or closed as the model has it (Alt+Down, F4, Escape).
    void SyncDropDown() {
        auto* m = dynamic_cast<TCustomComboBox*>(control_);
        auto* b = static_cast<QComboBox*>(widget_.data());
        if (!m || !b->isVisible()) return;
        // Only a change in the model opens or shuts the widget's list: while
        // a pick made in the list is on its way the model is still open.
        bool dropped = m->DroppedDown();
        bool changed = dropped != modelDropped_;
        modelDropped_ = dropped;
        if (!changed) return;
        if (dropped && !PopupShown(b)) b->showPopup();
        else if (!dropped && PopupShown(b)) b->hidePopup();
    }
    static bool PopupShown(QComboBox* b) {
        QWidget* popup = b->view() ? b->view()->window() : nullptr;
        return popup && popup != b->window() && popup->isVisible();
    }
};

// The list of an owner-drawn box: each item as the model drew it, plain
// or highlighted, in the row's place.
class DrawnItemsDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    struct Item {
        TCanvasOps plain, selected;
        bool operator==(const Item&) const = default;
    };
    std::vector<Item> items;
    TRect bounds;

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int i = index.row();
        if (i < 0 || size_t(i) >= items.size()) {
            QStyledItemDelegate::paint(p, option, index);
            return;
        }
        const Item& item = items[size_t(i)];
        p->save();
        p->setClipRect(option.rect);
        p->translate(option.rect.topLeft());
        PaintCanvasOps(*p, option.state.testFlag(QStyle::State_Selected) ? item.selected : item.plain, {},
                       option.font, option.palette, &bounds, option.rect.size());
        p->restore();
    }
};

class ComboPeer : public ItemsComboPeer {
public:
    using ItemsComboPeer::ItemsComboPeer;
    bool NativeTyping() const override {
        auto* m = dynamic_cast<TCustomComboBox*>(control_);
        return m && m->HasEditPart();
    }

protected:
    void SyncProps() override {
        auto* b = static_cast<QComboBox*>(widget_.data());
        auto* items = dynamic_cast<IUserItems*>(control_);
        bool editable = true;
        int index = -1;
        if (auto* m = dynamic_cast<TCustomComboBox*>(control_)) {
            editable = m->HasEditPart();
            index = m->ItemIndex();
        } else if (auto* x = dynamic_cast<TcxComboBox*>(control_)) {
            editable = x->Properties.DropDownListStyle == lsEditList;
            index = x->ItemIndex();
        }
        QSignalBlocker block(b);
        if (b->isEditable() != editable) {
            b->setEditable(editable);
            if (editable) {
                Connect(b->lineEdit(), &QLineEdit::textEdited, [this](const QString& s) {
                    if (!Syncing() && Live()) r_.UserText(control_, S(s));
                });
            }
        }
        const QString antes = editable ? b->currentText() : QString();
        ShowItems(b, ItemTexts(items), index);
        if (editable) {
            QString t = Q(control_->Text());
            if (b->currentText() != t) b->setEditText(t);
            // A text the program puts there reads from its first letter,
            // not its tail, however narrow the box; while the user edits
            // (typing, completion) the caret stays his.
            if (antes == shown_ && b->currentText() != antes) b->lineEdit()->setCursorPosition(0);
            shown_ = b->currentText();
        }
        SyncDrawnItems(b);
        SyncDropDown();
    }

private:
    // An owner-drawn box's list paints what its OnDrawItem draws; any other
    // keeps the style's own items.
    void SyncDrawnItems(QComboBox* b) {
        auto* m = dynamic_cast<TCustomComboBox*>(control_);
        const bool drawn = m && m->OwnerDrawn();
        if (!drawn) {
            if (drawn_) {
                b->setItemDelegate(plain_ ? plain_.data() : new QStyledItemDelegate(b));
                drawn_->deleteLater();
                drawn_.clear();
            }
            return;
        }
        if (!drawn_) {
            plain_ = b->itemDelegate();
            drawn_ = new DrawnItemsDelegate(b);
            b->setItemDelegate(drawn_);
        }
        // An item's rectangle is a row of the list as the style lays it out.
        const int row = b->count() > 0 ? b->view()->sizeHintForRow(0) : 0;
        const TRect bounds{0, 0, m->Width, row > 0 ? row : QFontMetrics(b->font()).height()};
        std::vector<DrawnItemsDelegate::Item> items;
        for (int i = 0; i < m->Items.Count(); ++i)
            items.push_back({m->DrawItem(i, bounds, {}), m->DrawItem(i, bounds, {odSelected, odFocused})});
        if (items == drawn_->items && bounds == drawn_->bounds) return;
        drawn_->items = std::move(items);
        drawn_->bounds = bounds;
        b->view()->viewport()->update();
    }

    QString shown_;  // the edit's text as the last sync left it
    QPointer<DrawnItemsDelegate> drawn_;
    QPointer<QAbstractItemDelegate> plain_;  // the style's, while ours draws
};

// The lookup combo boxes: the list dataset's rows, the one whose key the
// control holds shown; picking a row and typed searches go to the model.
class LookupPeer : public ItemsComboPeer {
public:
    using ItemsComboPeer::ItemsComboPeer;

protected:
    void SyncProps() override {
        auto* b = static_cast<QComboBox*>(widget_.data());
        std::vector<TLookupRow> rows;
        rtl::Variant key;
        std::vector<std::string> header;
        int column = 0;
        if (auto* m = dynamic_cast<TDBLookupComboBox*>(control_)) {
            rows = m->ListRows();
            key = m->KeyValue();
        } else if (auto* x = dynamic_cast<TcxCustomLookupComboBox*>(control_)) {
            rows = x->ListRows();
            key = x->EditValue();
            header = x->Properties.ListHeader();
            column = x->Properties.ListFieldIndex;
        }
        QStringList texts;
        int index = -1;
        for (size_t i = 0; i < rows.size(); ++i) {
            texts << PlainText(rows[i].Text);
            if (index < 0 && !key.IsNullOrEmpty() && rows[i].Key == key) index = int(i);
        }
        QSignalBlocker block(b);
        // A pick the model refuses (read-only) is undone here.
        if (header.empty()) ShowItems(b, texts, index);
        else ShowColumns(b, rows, header, column, index);
        if (auto* x = dynamic_cast<TcxCustomLookupComboBox*>(control_)) DropDownSize(b, x->Properties);
    }

private:
    // The popup is never narrower than the box; a sizeable one carries a grip
    // in its bottom corner that resizes the popup window.
    static void DropDownSize(QComboBox* b, const TcxLookupComboBoxProperties& p) {
        if (b->view()->minimumWidth() != p.DropDownWidth) b->view()->setMinimumWidth(p.DropDownWidth);
        QWidget* popup = b->view()->parentWidget();
        auto* caixa = popup ? qobject_cast<QBoxLayout*>(popup->layout()) : nullptr;
        if (!caixa) return;
        QSizeGrip* grip = popup->findChild<QSizeGrip*>(QString(), Qt::FindDirectChildrenOnly);
        if (p.DropDownSizeable && !grip) caixa->addWidget(new QSizeGrip(popup), 0, Qt::AlignRight | Qt::AlignBottom);
        if (grip) grip->setVisible(p.DropDownSizeable);
    }
    // A list whose columns have captions drops down as a table under their
    // header; the box shows the text column.
    static void ShowColumns(QComboBox* b, const std::vector<TLookupRow>& rows, const std::vector<std::string>& header,
                            int column, int index) {
        if (!qobject_cast<QTreeView*>(b->view())) {
            auto* view = new QTreeView();
            view->setRootIsDecorated(false);
            view->setUniformRowHeights(true);
            view->setSelectionBehavior(QAbstractItemView::SelectRows);
            b->setView(view);
        }
        auto* model = qobject_cast<QStandardItemModel*>(b->model());
        if (!model) return;
        const int n = int(header.size());
        auto cell = [&](size_t r, int c) {
            const std::vector<std::string>& cols = rows[r].Columns;
            return size_t(c) < cols.size() ? PlainText(cols[size_t(c)]) : QString();
        };
        bool same = model->rowCount() == int(rows.size()) && model->columnCount() == n;
        for (int c = 0; same && c < n; ++c) {
            QStandardItem* h = model->horizontalHeaderItem(c);
            same = h && h->text() == Q(header[size_t(c)]);
        }
        for (size_t r = 0; same && r < rows.size(); ++r)
            for (int c = 0; same && c < n; ++c) same = model->item(int(r), c) && model->item(int(r), c)->text() == cell(r, c);
        if (!same) {
            model->clear();
            model->setColumnCount(n);
            QStringList labels;
            for (const std::string& h : header) labels << Q(h);
            model->setHorizontalHeaderLabels(labels);
            for (size_t r = 0; r < rows.size(); ++r) {
                QList<QStandardItem*> items;
                for (int c = 0; c < n; ++c) items << new QStandardItem(cell(r, c));
                model->appendRow(items);
            }
        }
        const int shown = column >= 0 && column < n ? column : 0;
        if (b->modelColumn() != shown) b->setModelColumn(shown);
        if (b->currentIndex() != index) b->setCurrentIndex(index);
    }
};

class ListBoxPeer : public Peer {
public:
    bool ClicksBySignal() const override { return true; }
    ListBoxPeer(Renderer& r, TListBox* c) : Peer(r, c) {
        auto* l = new QListWidget();
        Init(l);
        Connect(l, &QListWidget::currentRowChanged, [this](int i) {
            if (Live() && !Syncing() && i >= 0) r_.UserSelect(control_, i);
        });
    }

protected:
    bool FillsBase() const override { return true; }
    void SyncProps() override {
        auto* l = static_cast<QListWidget*>(widget_.data());
        auto* m = static_cast<TListBox*>(control_);
        QSignalBlocker block(l);
        auto mode = m->MultiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
        if (l->selectionMode() != mode) l->setSelectionMode(mode);
        QStringList texts = ItemTexts(m);
        bool same = l->count() == texts.size();
        for (int i = 0; same && i < l->count(); ++i) same = l->item(i)->text() == texts[i];
        if (!same) {
            l->clear();
            l->addItems(texts);
        }
        if (l->currentRow() != m->ItemIndex()) l->setCurrentRow(m->ItemIndex());
        for (int i = 0; i < l->count(); ++i)
            if (l->item(i)->isSelected() != m->Selected(i)) l->item(i)->setSelected(m->Selected(i));
    }
};

// A list view in report style: one column per model column, the caption
// and then the sub-items of each row.
class ListViewPeer : public Peer {
public:
    bool ClicksBySignal() const override { return true; }
    ListViewPeer(Renderer& r, TListView* c) : Peer(r, c) {
        auto* t = new QTreeWidget();
        t->setRootIsDecorated(false);
        t->setSelectionMode(QAbstractItemView::SingleSelection);
        t->setAllColumnsShowFocus(true);
        Init(t);
        Connect(t, &QTreeWidget::itemClicked, [this, t](QTreeWidgetItem* it, int) {
            if (Live() && !Syncing() && it) r_.UserSelect(control_, t->indexOfTopLevelItem(it));
        });
        Connect(t, &QTreeWidget::itemDoubleClicked, [this, t](QTreeWidgetItem* it, int) {
            if (!Live() || Syncing() || !it) return;
            const int i = t->indexOfTopLevelItem(it);
            TControl* c = control_;
            r_.User([c, i](ScriptedUi& ui) {
                ui.Select(c, i);
                ui.DblClick(c);
            });
        });
    }

protected:
    bool FillsBase() const override { return true; }
    void SyncProps() override {
        auto* t = static_cast<QTreeWidget*>(widget_.data());
        auto* m = static_cast<TListView*>(control_);
        QSignalBlocker block(t);
        const int colunas = std::max(1, int(m->Columns.size()));
        QStringList titulos;
        for (const TListColumn& c : m->Columns) titulos << Q(c.Caption);
        if (t->columnCount() != colunas || (!titulos.isEmpty() && t->headerItem()->text(0) != titulos[0])) {
            t->setColumnCount(colunas);
            if (!titulos.isEmpty()) t->setHeaderLabels(titulos);
            for (int i = 0; i < int(m->Columns.size()); ++i) t->setColumnWidth(i, m->Columns[size_t(i)].Width);
        }
        t->header()->setVisible(m->ViewStyle == vsReport);
        while (t->topLevelItemCount() > m->Items.Count()) delete t->takeTopLevelItem(t->topLevelItemCount() - 1);
        for (int i = 0; i < m->Items.Count(); ++i) {
            QTreeWidgetItem* it = t->topLevelItem(i);
            if (!it) it = new QTreeWidgetItem(t);
            const TListItem* item = m->Items[i];
            for (int c = 0; c < colunas; ++c) {
                const QString texto = c == 0 ? Q(item->Caption)
                                             : (c - 1 < item->SubItems.Count() ? Q(item->SubItems[c - 1]) : QString());
                if (it->text(c) != texto) it->setText(c, texto);
            }
        }
        QTreeWidgetItem* atual = m->ItemIndex() >= 0 ? t->topLevelItem(m->ItemIndex()) : nullptr;
        if (t->currentItem() != atual) t->setCurrentItem(atual);
        if (!atual) t->clearSelection();
    }
};

class RadioGroupPeer : public Peer {
public:
    bool ClicksBySignal() const override { return true; }
    RadioGroupPeer(Renderer& r, TCustomRadioGroup* c) : Peer(r, c) {
        auto* g = new QGroupBox();
        group_ = new QButtonGroup(g);
        // The buttons sit in the frame below the caption with little room
        // around them, as a designed group of one row (40 pixels) shows them.
        auto* grid = new QGridLayout(g);
        grid->setContentsMargins(6, 0, 6, 0);
        grid->setVerticalSpacing(0);
        Init(g);
        Connect(group_, &QButtonGroup::idClicked, [this](int id) {
            if (Live() && !Syncing()) r_.UserSelect(control_, id);
        });
    }

protected:
    void SyncProps() override {
        auto* g = static_cast<QGroupBox*>(widget_.data());
        auto* m = static_cast<TCustomRadioGroup*>(control_);
        QString t = MnemonicText(m->Caption());
        if (g->title() != t) g->setTitle(t);
        QStringList texts = ItemTexts(m);
        int cols = std::max(1, m->Columns);
        if (texts != shown_ || cols != cols_) {
            g->setFocusProxy(nullptr);
            for (QAbstractButton* b : group_->buttons()) {
                group_->removeButton(b);
                delete b;
            }
            auto* grid = static_cast<QGridLayout*>(g->layout());
            int rows = (int(texts.size()) + cols - 1) / cols;
            for (int i = 0; i < texts.size(); ++i) {
                auto* b = new QRadioButton(texts[i], g);
                group_->addButton(b, i);
                grid->addWidget(b, i % std::max(rows, 1), i / std::max(rows, 1));
            }
            shown_ = texts;
            cols_ = cols;
        }
        QSignalBlocker block(group_);
        int index = m->ItemIndex();
        for (QAbstractButton* b : group_->buttons()) {
            QSignalBlocker bb(b);
            bool want = group_->id(b) == index;
            if (b->isEnabled() != m->ItemEnabled(group_->id(b))) b->setEnabled(m->ItemEnabled(group_->id(b)));
            if (b->isChecked() != want) {
                group_->setExclusive(false);
                b->setChecked(want);
                group_->setExclusive(true);
            }
        }
        // The focus sits on the checked button (the first enabled one when
        // none is), where the arrow keys move it with the choice.
        QAbstractButton* foco = group_->button(index);
        for (int i = 0; !foco && i < int(texts.size()); ++i)
            if (m->ItemEnabled(i)) foco = group_->button(i);
        if (g->focusProxy() != foco) {
            const bool dentro = g->isAncestorOf(QApplication::focusWidget()) || g->hasFocus();
            g->setFocusProxy(foco);
            if (foco && dentro && QApplication::focusWidget() != foco) foco->setFocus(Qt::OtherFocusReason);
        }
    }

private:
    QButtonGroup* group_;
    QStringList shown_;
    int cols_ = 0;
};

class ProgressPeer : public Peer {
public:
    ProgressPeer(Renderer& r, TProgressBar* c) : Peer(r, c) { Init(new QProgressBar()); }

protected:
    void SyncProps() override {
        auto* p = static_cast<QProgressBar*>(widget_.data());
        auto* m = static_cast<TProgressBar*>(control_);
        if (p->minimum() != m->Min || p->maximum() != m->Max) p->setRange(m->Min, std::max(m->Min, m->Max));
        if (p->value() != m->Position()) p->setValue(m->Position());
    }
};

class StatusBarPeer : public Peer {
public:
    StatusBarPeer(Renderer& r, TStatusBar* c) : Peer(r, c) {
        auto* f = new QFrame();
        auto* lay = new QHBoxLayout(f);
        lay->setContentsMargins(2, 1, 2, 1);
        lay->setSpacing(2);
        Init(f);
    }

protected:
    void SyncProps() override {
        auto* m = static_cast<TStatusBar*>(control_);
        auto* lay = static_cast<QHBoxLayout*>(widget_->layout());
        size_t n = m->SimplePanel ? 1 : std::max<size_t>(m->Panels.size(), 1);
        if (labels_.size() != n) {
            for (QLabel* l : labels_) delete l;
            labels_.clear();
            for (size_t i = 0; i < n; ++i) {
                auto* l = new QLabel(widget_);
                l->setTextFormat(Qt::PlainText);
                l->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
                lay->addWidget(l, i + 1 == n ? 1 : 0);
                labels_.push_back(l);
            }
        }
        for (size_t i = 0; i < n; ++i) {
            QLabel* l = labels_[i];
            QString t;
            int width = -1;
            Qt::Alignment al = Qt::AlignLeft;
            if (m->SimplePanel) t = PlainText(m->SimpleText);
            else if (i < m->Panels.size()) {
                t = PlainText(m->Panels[i].Text);
                width = m->Panels[i].Width;
                al = HAlign(m->Panels[i].Alignment);
            }
            if (l->text() != t) l->setText(t);
            if (l->alignment() != (al | Qt::AlignVCenter)) l->setAlignment(al | Qt::AlignVCenter);
            if (i + 1 < n && width >= 0 && l->width() != width) l->setFixedWidth(width);
        }
    }

private:
    std::vector<QLabel*> labels_;
};

class ImagePeer : public Peer {
public:
    ImagePeer(Renderer& r, TImage* c) : Peer(r, c) { Init(new QLabel()); }

protected:
    void SyncProps() override {
        auto* l = static_cast<QLabel*>(widget_.data());
        auto* m = static_cast<TImage*>(control_);
        if (m->Picture.Data != data_ || m->Picture.FileName != file_) {
            data_ = m->Picture.Data;
            file_ = m->Picture.FileName;
            l->setPixmap(ToPixmap(m->Picture));
        }
        if (l->hasScaledContents() != m->Stretch) l->setScaledContents(m->Stretch);
        Qt::Alignment al = m->Center ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignTop;
        if (l->alignment() != al) l->setAlignment(al);
    }

private:
    std::vector<uint8_t> data_;
    std::string file_;
};

class BevelPeer : public Peer {
public:
    BevelPeer(Renderer& r, TControl* c) : Peer(r, c) { Init(new QFrame()); }

protected:
    void SyncProps() override {
        auto* f = static_cast<QFrame*>(widget_.data());
        int style = QFrame::NoFrame;
        int shadow = QFrame::Sunken;
        if (auto* b = dynamic_cast<TBevel*>(control_)) {
            shadow = b->Style == bsRaised ? QFrame::Raised : QFrame::Sunken;
            switch (b->Shape) {
                case bsBox:
                case bsFrame: style = QFrame::Box; break;
                case bsTopLine:
                case bsBottomLine: style = QFrame::HLine; break;
                case bsLeftLine:
                case bsRightLine: style = QFrame::VLine; break;
                case bsSpacer: style = QFrame::NoFrame; break;
            }
        } else {
            // A splitter: a bar across its edge.
            style = control_->Align == alTop || control_->Align == alBottom ? QFrame::HLine : QFrame::VLine;
            shadow = QFrame::Raised;
        }
        if (f->frameStyle() != (style | shadow)) f->setFrameStyle(style | shadow);
    }
};

class ShapePeer : public Peer {
public:
    ShapePeer(Renderer& r, TShape* c) : Peer(r, c) { Init(new ShapeWidget()); }

protected:
    void SyncProps() override {
        auto* w = static_cast<ShapeWidget*>(widget_.data());
        auto* m = static_cast<TShape*>(control_);
        QColor b = ToQColor(m->BrushColor);
        QColor p = ToQColor(m->PenColor);
        if (w->shape != m->Shape || w->brush != b || w->pen != p || w->penWidth != m->PenWidth) {
            w->shape = m->Shape;
            w->brush = b;
            w->pen = p;
            w->penWidth = m->PenWidth;
            w->update();
        }
    }
};

// Days since 30 Dec 1899, as the model keeps dates.
QDateTime ToQDateTime(rtl::TDateTime d) {
    double days = std::floor(d.Value);
    double frac = d.Value - days;
    QDate date = QDate(1899, 12, 30).addDays(qint64(days));
    return QDateTime(date, QTime(0, 0).addMSecs(int(std::lround(frac * 86400000.0))));
}

rtl::TDateTime FromQDateTime(const QDateTime& q) {
    double days = double(QDate(1899, 12, 30).daysTo(q.date()));
    return rtl::TDateTime(days + q.time().msecsSinceStartOfDay() / 86400000.0);
}

class DateTimePeer : public Peer {
public:
    DateTimePeer(Renderer& r, TDateTimePicker* c) : Peer(r, c) {
        auto* e = new QDateTimeEdit();
        e->setCalendarPopup(c->Kind == dtkDate);
        e->setDisplayFormat(c->Kind == dtkTime ? QStringLiteral("HH:mm:ss") : QStringLiteral("dd/MM/yyyy"));
        Init(e);
        Connect(e, &QDateTimeEdit::dateTimeChanged, [this](const QDateTime& q) {
            if (Syncing() || !Live()) return;
            auto* m = static_cast<TDateTimePicker*>(control_);
            rtl::TDateTime v = FromQDateTime(q);
            r_.Act([m, v] { m->SetDateTime(v); });
        });
    }
    bool NativeTyping() const override { return true; }

protected:
    void SyncProps() override {
        auto* e = static_cast<QDateTimeEdit*>(widget_.data());
        auto* m = static_cast<TDateTimePicker*>(control_);
        QDateTime want = ToQDateTime(m->DateTime());
        QSignalBlocker block(e);
        if (e->dateTime() != want) e->setDateTime(want);
    }
};

// The drop-down calendar of a date editor; it tells when it has hidden.
class CalendarPopup : public QCalendarWidget {
public:
    explicit CalendarPopup(QWidget* parent) : QCalendarWidget(parent) {
        setWindowFlags(Qt::Popup);
        setGridVisible(true);
        // Month and day names as the clerks read them.
        setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
        setFirstDayOfWeek(Qt::Sunday);
    }
    std::function<void()> onHide;

protected:
    void hideEvent(QHideEvent* e) override {
        QCalendarWidget::hideEvent(e);
        if (onHide) onHide();
    }
};

// A DevExpress date editor: its text typed as any editor's, and the arrow
// at its right end dropping a calendar down. A day clicked (or Enter on
// it) is the user's pick; the calendar closed otherwise is a close-up
// without one.
class DateEditPeer : public EditPeer {
public:
    DateEditPeer(Renderer& r, TcxCustomDateEdit* c) : EditPeer(r, c), m_(c) {
        auto* e = static_cast<QLineEdit*>(widget_.data());
        QAction* a = e->addAction(e->style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        a->setObjectName(QStringLiteral("dropDown"));
        Connect(a, &QAction::triggered, [this] { DropDown(); });
    }
    ~DateEditPeer() override {
        if (popup_) popup_->onHide = nullptr;
    }

private:
    void DropDown() {
        auto* e = static_cast<QLineEdit*>(widget_.data());
        if (!Live() || m_->ReadOnly() || !m_->Enabled()) return;
        if (!popup_) {
            auto* cal = new CalendarPopup(e);
            popup_ = cal;
            auto pick = [this, cal](QDate d) {
                picked_ = d;
                cal->hide();
            };
            Connect(cal, &QCalendarWidget::clicked, pick);
            Connect(cal, &QCalendarWidget::activated, pick);
            cal->onHide = [this] { Closed(); };
        }
        rtl::TDateTime v = m_->Date();
        QDate shown = v.Value == NullDate ? QDate::currentDate() : ToQDateTime(v).date();
        picked_ = QDate();
        popup_->setSelectedDate(shown);
        popup_->move(e->mapToGlobal(QPoint(0, e->height())));
        popup_->show();
        popup_->setFocus();
    }
    void Closed() {
        if (!Live()) return;
        auto* m = m_;
        if (picked_.isValid()) {
            rtl::TDateTime day = FromQDateTime(QDateTime(picked_, QTime(0, 0)));
            picked_ = QDate();
            r_.Act([m, day] { m->UserPickDate(day); });
        } else {
            r_.Act([m] { m->UserCloseUp(); });
        }
    }
    TcxCustomDateEdit* m_;
    QPointer<CalendarPopup> popup_;  // a child of the edit, gone with it
    QDate picked_;
};

class PaintBoxPeer : public Peer {
public:
    PaintBoxPeer(Renderer& r, TPaintBox* c) : Peer(r, c) { Init(new PaintBoxWidget()); }

protected:
    void SyncProps() override {
        auto* w = static_cast<PaintBoxWidget*>(widget_.data());
        auto* m = static_cast<TPaintBox*>(control_);
        const QFont f = ToQFont(m->Font);
        if (m->Canvas.Operations() == w->ops && f == w->font) return;
        w->ops = m->Canvas.Operations();
        w->font = f;
        w->pixmaps.assign(w->ops.size(), QPixmap());
        for (size_t k = 0; k < w->ops.size(); ++k)
            if (w->ops[k].Kind == TCanvasOpKind::Image) w->pixmaps[k] = ToPixmap(w->ops[k].Picture);
        w->update();
    }
};

class GenericPeer : public Peer {
public:
    GenericPeer(Renderer& r, TControl* c) : Peer(r, c) { Init(new QWidget()); }
};

}  // namespace

bool FitFont(const QFont& base, const QString& text, int room, QFont& out) {
    return Condensed(base, text, room, out, DrawnWidth);
}

int DrawnWidth(const QFont& font, const QString& text) {
    // Laid out in fractions of a pixel: the rounded sum of whole advances
    // can be a pixel short, and the views then cut the text.
    const QFontMetricsF fm(font);
    qreal w = 0;
    for (const QString& line : text.split(QChar('\n'))) w = std::max(w, fm.horizontalAdvance(line));
    return int(std::ceil(w));
}

bool LabelShowsAccel(const TControl* c) {
    if (auto* l = dynamic_cast<const TLabel*>(c)) return l->ShowAccelChar;
    if (auto* l = dynamic_cast<const TcxLabel*>(c)) return l->Properties.ShowAccelChar;
    return false;
}

TWinControl* LabelFocusControl(const TControl* c) {
    if (dynamic_cast<const TDBText*>(c) || !LabelShowsAccel(c)) return nullptr;
    if (auto* l = dynamic_cast<const TLabel*>(c)) return l->FocusControl;
    if (auto* l = dynamic_cast<const TcxLabel*>(c)) return l->FocusControl;
    return nullptr;
}

bool FocusesOnAccelerator(const TControl* c) {
    return LabelFocusControl(c) || dynamic_cast<const TGroupBox*>(c) || dynamic_cast<const TcxGroupBox*>(c) ||
           dynamic_cast<const TCustomRadioGroup*>(c);
}

TWinControl* AcceleratorFocus(const TControl* c) {
    TWinControl* target = nullptr;
    if (TWinControl* box = LabelFocusControl(c)) target = box;
    else if (auto* rg = dynamic_cast<const TCustomRadioGroup*>(c)) target = const_cast<TCustomRadioGroup*>(rg);
    else if (FocusesOnAccelerator(c)) {
        // As a group box selects its first control: one that stops the Tab
        // key, else any that can take the focus.
        auto* g = static_cast<const TWinControl*>(c);
        target = g->FindNextControl(nullptr, true, true, false);
        if (!target) target = g->FindNextControl(nullptr, true, false, false);
    }
    return target && target->CanFocus() ? target : nullptr;
}

std::unique_ptr<Peer> MakePeer(Renderer& r, TControl* c) {
    std::unique_ptr<Peer> p = MakeGridPeer(r, c);
    if (!p) p = MakeViewerPeer(r, c);
    if (p) {
    } else if (auto* x = dynamic_cast<TLabel*>(c)) p = std::make_unique<LabelPeer>(r, x);
    else if (dynamic_cast<TDBText*>(c)) p = std::make_unique<LabelPeer>(r, c);
    else if (dynamic_cast<TDBLookupComboBox*>(c) || dynamic_cast<TcxCustomLookupComboBox*>(c))
        p = std::make_unique<LookupPeer>(r, c);
    else if (auto* x = dynamic_cast<TcxLabel*>(c)) p = std::make_unique<LabelPeer>(r, x);
    else if (dynamic_cast<TCustomMemo*>(c) || dynamic_cast<TcxCustomMemo*>(c) || dynamic_cast<TcxRichEdit*>(c))
        p = std::make_unique<MemoPeer>(r, c);
    else if (dynamic_cast<TcxCustomCheckBox*>(c)) p = std::make_unique<CheckPeer>(r, c);
    else if (dynamic_cast<TcxComboBox*>(c)) p = std::make_unique<ComboPeer>(r, c);
    else if (auto* x = dynamic_cast<TcxCustomDateEdit*>(c)) p = std::make_unique<DateEditPeer>(r, x);
    else if (dynamic_cast<TCustomEdit*>(c) || dynamic_cast<TcxCustomEdit*>(c)) p = std::make_unique<EditPeer>(r, c);
    else if (auto* x = dynamic_cast<TCustomButton*>(c)) p = std::make_unique<ButtonPeer>(r, x);
    else if (dynamic_cast<TSpeedButton*>(c)) p = std::make_unique<SpeedButtonPeer>(r, c);
    else if (auto* x = dynamic_cast<TToolButton*>(c)) {
        if (x->Style == tbsSeparator || x->Style == tbsDivider) p = std::make_unique<SeparatorPeer>(r, c);
        else p = std::make_unique<SpeedButtonPeer>(r, c);
    } else if (dynamic_cast<TCustomCheckBox*>(c)) p = std::make_unique<CheckPeer>(r, c);
    else if (auto* x = dynamic_cast<TRadioButton*>(c)) p = std::make_unique<RadioPeer>(r, x);
    else if (dynamic_cast<TCustomComboBox*>(c)) p = std::make_unique<ComboPeer>(r, c);
    else if (auto* x = dynamic_cast<TListBox*>(c)) p = std::make_unique<ListBoxPeer>(r, x);
    else if (auto* x = dynamic_cast<TListView*>(c)) p = std::make_unique<ListViewPeer>(r, x);
    else if (auto* x = dynamic_cast<TCustomRadioGroup*>(c)) p = std::make_unique<RadioGroupPeer>(r, x);
    else if (auto* x = dynamic_cast<TCustomPageControl*>(c)) p = std::make_unique<PageControlPeer>(r, x);
    else if (dynamic_cast<TCustomTabSheet*>(c)) p = std::make_unique<TabSheetPeer>(r, c);
    else if (dynamic_cast<TGroupBox*>(c) || dynamic_cast<TcxGroupBox*>(c)) p = std::make_unique<GroupBoxPeer>(r, c);
    else if (auto* x = dynamic_cast<TPanel*>(c)) p = std::make_unique<PanelPeer>(r, x);
    else if (auto* x = dynamic_cast<TToolBar*>(c)) p = std::make_unique<ToolBarPeer>(r, x);
    else if (auto* x = dynamic_cast<TStatusBar*>(c)) p = std::make_unique<StatusBarPeer>(r, x);
    else if (auto* x = dynamic_cast<TProgressBar*>(c)) p = std::make_unique<ProgressPeer>(r, x);
    else if (auto* x = dynamic_cast<TDateTimePicker*>(c)) p = std::make_unique<DateTimePeer>(r, x);
    else if (auto* x = dynamic_cast<TImage*>(c)) p = std::make_unique<ImagePeer>(r, x);
    else if (dynamic_cast<TBevel*>(c) || dynamic_cast<TSplitter*>(c)) p = std::make_unique<BevelPeer>(r, c);
    else if (auto* x = dynamic_cast<TShape*>(c)) p = std::make_unique<ShapePeer>(r, x);
    else if (auto* x = dynamic_cast<TPaintBox*>(c)) p = std::make_unique<PaintBoxPeer>(r, x);
    else if (auto* x = dynamic_cast<TScrollBox*>(c)) p = std::make_unique<ScrollBoxPeer>(r, x);
    else if (dynamic_cast<TWinControl*>(c)) p = std::make_unique<PlainContainerPeer>(r, c);
    else p = std::make_unique<GenericPeer>(r, c);
    QWidget* w = p->Widget();
    auto* wc = dynamic_cast<TWinControl*>(c);
    bool focusable = wc && c->FocusOnClick() && !dynamic_cast<TcxLabel*>(c);
    if (!focusable) w->setFocusPolicy(Qt::NoFocus);
    else if (w->focusPolicy() == Qt::NoFocus) w->setFocusPolicy(Qt::StrongFocus);
    w->setContextMenuPolicy(Qt::DefaultContextMenu);
    return p;
}

}  // namespace vcl::qt
