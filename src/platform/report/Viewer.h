#pragma once
// The report viewer: pages of a report at a zoom, the current page, the
// scroll position over it, and printing and export of the pages.
#include <string>

#include "vcl/Controls.h"

namespace rpt {

class TCustomReport;

enum TZoomSetting { zsWholePage, zsPageWidth, zs100Percent, zsPercentage };

class TppViewer : public vcl::TCustomControl {
    VCL_CLASS(TppViewer, vcl::TCustomControl)
public:
    explicit TppViewer(vcl::TComponent* AOwner);

    TCustomReport* Report() const { return report_; }
    void SetReport(TCustomReport* r);  // back to the first page
    // Generates every page of the report (the page count is then known).
    void PrintToDevices();

    int AbsolutePageNo() const { return page_; }  // 1-based, 0 without pages
    int PageCount() const;
    void FirstPage() { GotoPage(1); }
    void PriorPage() { GotoPage(page_ - 1); }
    void NextPage() { GotoPage(page_ + 1); }
    void LastPage() { GotoPage(PageCount()); }
    // Moves to the page, clamped to the pages there are.
    void GotoPage(int page);

    TZoomSetting ZoomSetting() const { return zoom_; }
    void SetZoomSetting(TZoomSetting z);
    int ZoomPercentage() const { return percent_; }
    void SetZoomPercentage(int percent);  // and the setting to zsPercentage
    // The scale the page is shown at (1 = 100 %), from the setting, the
    // control's size and the dead space around the page.
    double Scale() const;
    int DeadSpace = 30;
    vcl::TColor PageColor = vcl::clWindow;

    // Scroll positions in pixels over the zoomed page and its dead space.
    int VertPosition() const { return vpos_; }
    int HorzPosition() const { return hpos_; }
    void SetVertPosition(int p);
    void SetHorzPosition(int p);
    int VertRange() const;  // the largest position
    int HorzRange() const;
    int ScrollStep = 20;    // one step of a scroll bar
    void ScrollVert(int steps) { SetVertPosition(vpos_ + steps * ScrollStep); }
    void ScrollHorz(int steps) { SetHorzPosition(hpos_ + steps * ScrollStep); }
    bool AtTop() const { return vpos_ <= 0; }
    bool AtBottom() const { return vpos_ >= VertRange(); }
    void ScrollToTop() { SetVertPosition(0); }
    void ScrollToBottom() { SetVertPosition(VertRange()); }
    // The focused viewer scrolls by its keys: the arrows a step, Page Up and
    // Page Down a view's height.
    void KeyDown(vcl::Word& key, vcl::TShiftState shift) override;

    std::string Status() const { return status_; }
    vcl::TNotifyEvent OnPageChange;
    vcl::TNotifyEvent OnStatusChange;

    // The print dialog (printer, copies, page range), then the pages.
    bool Print();
    void ExportToPdf(const std::string& fileName);
    // The current page as seen (zoomed, without scrolling) into a PNG.
    void RenderCurrentPage(const std::string& pngFile) const;

private:
    void SetStatus(std::string s);
    void Changed(bool pageChanged);
    TCustomReport* report_ = nullptr;
    int page_ = 0;
    TZoomSetting zoom_ = zsPageWidth;
    int percent_ = 100;
    int vpos_ = 0, hpos_ = 0;
    std::string status_;
};

}  // namespace rpt
