// The report viewer on screen: the current page as the report library
// renders it, at the viewer's zoom, placed by its scroll positions over the
// dead space around the page. The wheel and the scroll bars scroll the
// model; paging and zoom are the model's (the preview form's buttons and
// keys).
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryFile>
#include <QWheelEvent>
#include <cmath>
#include <functional>

#include "report/Report.h"
#include "report/Viewer.h"
#include "vcl/qt/Convert.h"
#include "vcl/qt/Renderer.h"

namespace vcl::qt {

namespace {

class PageWidget : public QWidget {
public:
    QImage page;
    QPoint origin;
    QColor paper = Qt::white;
    std::function<void(int steps)> onWheel;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0x80, 0x80, 0x80));
        if (page.isNull()) return;
        QRect r(origin, page.size());
        p.fillRect(r.translated(3, 3), QColor(0x40, 0x40, 0x40));
        p.fillRect(r, paper);
        p.drawImage(origin, page);
    }
    void wheelEvent(QWheelEvent* e) override {
        int steps = -e->angleDelta().y() / 40;
        if (steps && onWheel) onWheel(steps);
        e->accept();
    }
};

class ViewerPeer : public Peer {
public:
    ViewerPeer(Renderer& r, rpt::TppViewer* v) : Peer(r, v) {
        auto* w = new PageWidget();
        w->onWheel = [this](int steps) {
            if (!Live() || Syncing()) return;
            auto* m = static_cast<rpt::TppViewer*>(control_);
            r_.Act([m, steps] { m->ScrollVert(steps); });
        };
        vert_ = new QScrollBar(Qt::Vertical, w);
        horz_ = new QScrollBar(Qt::Horizontal, w);
        for (QScrollBar* bar : {vert_, horz_}) {
            bar->hide();
            bar->setFocusPolicy(Qt::NoFocus);
            bool vertical = bar == vert_;
            QObject::connect(bar, &QScrollBar::valueChanged, bar, [this, vertical](int pos) {
                if (!Live() || Syncing() || placing_) return;
                auto* m = static_cast<rpt::TppViewer*>(control_);
                r_.Act([m, vertical, pos] { vertical ? m->SetVertPosition(pos) : m->SetHorzPosition(pos); });
            });
        }
        Init(w);
        // The layout places the widget after its props were read, and a
        // window resized or maximized gives it a new size with no sync to
        // follow: the page is fitted again on each of its sizes.
        watcher_ = new ResizeWatcher(w, [this] {
            if (Live()) Fit();
        });
    }
    // The widget goes later than the peer: nothing may call back here.
    ~ViewerPeer() override { delete watcher_.data(); }

protected:
    void SyncProps() override { Fit(); }

private:
    // The model takes the room the widget has (its zoom and scroll ranges
    // follow it), then the page is drawn at the scale that gives.
    void Fit() {
        auto* w = static_cast<PageWidget*>(widget_.data());
        auto* v = static_cast<rpt::TppViewer*>(control_);
        // An aligned viewer zooms to the room the layout gives it, as the
        // model's size says.
        if (v->Align != alNone && w->width() > 0 && w->height() > 0 &&
            (v->Width != w->width() || v->Height != w->height())) {
            v->Width = w->width();
            v->Height = w->height();
            v->SetVertPosition(v->VertPosition());
            v->SetHorzPosition(v->HorzPosition());
        }
        Key key{v->Report(), v->AbsolutePageNo(), v->PageCount(), v->Scale()};
        if (!(key == shown_)) {
            shown_ = key;
            w->page = Render(*v);
        }
        w->paper = IsStyleColor(v->PageColor) ? QColor(Qt::white) : ToQColor(v->PageColor);
        int x = v->DeadSpace - v->HorzPosition();
        // A page narrower than the room stands in the middle.
        if (!w->page.isNull() && w->page.width() + 2 * v->DeadSpace < w->width())
            x = (w->width() - w->page.width()) / 2;
        QPoint origin(x, v->DeadSpace - v->VertPosition());
        if (origin != w->origin) w->origin = origin;
        PlaceBars(*v, *w);
        w->update();
    }

    // A bar for each direction the page is larger than the room. They lie
    // over the dead space around the page at its right and bottom edges, so
    // the page keeps all the room its zoom was fitted to.
    void PlaceBars(const rpt::TppViewer& v, QWidget& w) {
        placing_ = true;
        const int vr = v.VertRange(), hr = v.HorzRange();
        const int thick = vert_->sizeHint().width();
        const int across = horz_->sizeHint().height();
        auto place = [](QScrollBar* bar, int range, int pos, int page, int step, QRect at) {
            bar->setVisible(range > 0);
            if (range <= 0) return;
            bar->setRange(0, range);
            bar->setPageStep(std::max(page, 1));
            bar->setSingleStep(step);
            bar->setValue(pos);
            bar->setGeometry(at);
        };
        const int corner = hr > 0 ? across : 0;
        place(vert_, vr, v.VertPosition(), v.Height, v.ScrollStep,
              QRect(w.width() - thick, 0, thick, w.height() - corner));
        place(horz_, hr, v.HorzPosition(), v.Width, v.ScrollStep,
              QRect(0, w.height() - across, w.width() - (vr > 0 ? thick : 0), across));
        placing_ = false;
    }

    struct Key {
        const rpt::TCustomReport* report = nullptr;
        int page = -1;
        int pages = -1;
        double scale = 0;
        bool operator==(const Key&) const = default;
    };

    static QImage Render(const rpt::TppViewer& v) {
        if (!v.Report() || v.AbsolutePageNo() <= 0) return {};
        QTemporaryFile file(QDir::tempPath() + QStringLiteral("/fat-page-XXXXXX.png"));
        if (!file.open()) return {};
        file.close();
        try {
            v.RenderCurrentPage(S(file.fileName()));
        } catch (...) {
            return {};
        }
        return QImage(file.fileName());
    }

    Key shown_;
    QPointer<ResizeWatcher> watcher_;
    QScrollBar* vert_ = nullptr;
    QScrollBar* horz_ = nullptr;
    bool placing_ = false;
};

}  // namespace

std::unique_ptr<Peer> MakeViewerPeer(Renderer& r, TControl* c) {
    if (auto* v = dynamic_cast<rpt::TppViewer*>(c)) return std::make_unique<ViewerPeer>(r, v);
    return nullptr;
}

}  // namespace vcl::qt
