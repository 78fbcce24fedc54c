#include "report/Viewer.h"

#include <algorithm>
#include <cmath>

#include "report/Render.h"
#include "report/Report.h"
#include "rtl/Strings.h"
#include "vcl/Keys.h"

namespace rpt {

TppViewer::TppViewer(vcl::TComponent* AOwner) : vcl::TCustomControl(AOwner) {
    Width = 800;
    Height = 600;
    TabStop = true;
}

void TppViewer::SetReport(TCustomReport* r) {
    report_ = r;
    page_ = 0;
    vpos_ = hpos_ = 0;
    if (r)
        PrintToDevices();
    else
        Changed(true);
}

void TppViewer::PrintToDevices() {
    if (!report_) return;
    report_->Generate();
    page_ = PageCount() ? std::clamp(page_, 1, PageCount()) : 0;
    // Generation may have changed the page (orientation in an event).
    Changed(true);
}

int TppViewer::PageCount() const { return report_ ? report_->PageCount() : 0; }

void TppViewer::GotoPage(int page) {
    int n = PageCount();
    int target = n ? std::clamp(page, 1, n) : 0;
    bool changed = target != page_;
    page_ = target;
    Changed(changed);
}

void TppViewer::SetZoomSetting(TZoomSetting z) {
    zoom_ = z;
    Changed(false);
}

void TppViewer::SetZoomPercentage(int percent) {
    percent_ = std::clamp(percent, 1, 1000);
    zoom_ = zsPercentage;
    Changed(false);
}

double TppViewer::Scale() const {
    double pw = report_ ? report_->Page.Width() : 794, ph = report_ ? report_->Page.Height() : 1123;
    double aw = std::max(1, Width - 2 * DeadSpace), ah = std::max(1, Height - 2 * DeadSpace);
    switch (zoom_) {
        case zsWholePage: return std::min(aw / pw, ah / ph);
        case zsPageWidth: return aw / pw;
        case zs100Percent: return 1.0;
        case zsPercentage: return percent_ / 100.0;
    }
    return 1.0;
}

namespace {
// Pixels a length takes at a scale. A fitted scale is the room over the
// page, and the product's rounding error must not round up to one pixel
// more than the room (a scroll bar for nothing).
int Zoomed(double units, double scale) { return int(std::ceil(units * scale - 1e-6)); }
}  // namespace

int TppViewer::VertRange() const {
    double ph = report_ ? report_->Page.Height() : 0;
    return std::max(0, Zoomed(ph, Scale()) + 2 * DeadSpace - Height);
}

int TppViewer::HorzRange() const {
    double pw = report_ ? report_->Page.Width() : 0;
    return std::max(0, Zoomed(pw, Scale()) + 2 * DeadSpace - Width);
}

void TppViewer::SetVertPosition(int p) { vpos_ = std::clamp(p, 0, VertRange()); }
void TppViewer::SetHorzPosition(int p) { hpos_ = std::clamp(p, 0, HorzRange()); }

void TppViewer::KeyDown(vcl::Word& key, vcl::TShiftState shift) {
    TCustomControl::KeyDown(key, shift);
    if (shift.Contains(vcl::ssCtrl) || shift.Contains(vcl::ssAlt)) return;
    switch (key) {
        case vcl::VK_UP: ScrollVert(-1); break;
        case vcl::VK_DOWN: ScrollVert(1); break;
        case vcl::VK_LEFT: ScrollHorz(-1); break;
        case vcl::VK_RIGHT: ScrollHorz(1); break;
        case vcl::VK_PRIOR: SetVertPosition(vpos_ - Height); break;
        case vcl::VK_NEXT: SetVertPosition(vpos_ + Height); break;
        default: return;
    }
    key = 0;
}

void TppViewer::SetStatus(std::string s) {
    if (s == status_) return;
    status_ = std::move(s);
    if (OnStatusChange) OnStatusChange(this);
}

void TppViewer::Changed(bool pageChanged) {
    // A new zoom keeps the positions inside the new ranges.
    vpos_ = std::clamp(vpos_, 0, VertRange());
    hpos_ = std::clamp(hpos_, 0, HorzRange());
    SetStatus(page_ ? "Página " + rtl::IntToStr(page_) + " de " + rtl::IntToStr(PageCount()) : "");
    if (pageChanged && OnPageChange) OnPageChange(this);
}

bool TppViewer::Print() { return report_ && report_->PrintWithDialog(); }

void TppViewer::ExportToPdf(const std::string& fileName) {
    if (report_) report_->ExportToPdf(fileName);
}

void TppViewer::RenderCurrentPage(const std::string& pngFile) const {
    if (!report_ || !page_) return;
    RenderPng(report_->Pages().at(size_t(page_ - 1)), pngFile, Scale());
}

}  // namespace rpt
