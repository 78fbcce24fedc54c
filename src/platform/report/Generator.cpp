#include "report/Generator.h"

#include <algorithm>

#include "report/Render.h"
#include "report/Report.h"
#include "rtl/DateTime.h"

namespace rpt {

TGenerator::TGenerator(TCustomReport& report) : report_(report) {}

TPipeline* TGenerator::DefaultPipeline() const { return report_.DataPipeline; }

double TGenerator::TextHeight(const std::string& text, const vcl::TFont& font, double width, bool wordWrap,
                              bool keepLines) const {
    return MeasureTextHeight(text, font, width, wordWrap, keepLines);
}

double TGenerator::TextWidth(const std::string& text, const vcl::TFont& font) const {
    return MeasureTextWidth(text, font);
}

void TGenerator::AwaitPageCount(const TSystemDataElement* e, size_t itemIndex) {
    awaits_.push_back({e, pages_.size() - 1, itemIndex});
}

double TGenerator::FooterTop() const {
    const TPageSettings& p = report_.Page;
    double bottom = p.Height() - p.MarginBottom;
    if (TBand* f = report_.FindBand(btPageFooter); f && f->Visible) bottom -= f->Height;
    return bottom;
}

double TGenerator::BandHeight(TBand* band) {
    double h = band->Height;
    for (int i = 0; i < band->ElementCount(); ++i) {
        TElement* e = band->Elements(i);
        if (e->Visible) h = std::max(h, e->Top + e->PrintHeight(*this));
    }
    return h;
}

void TGenerator::EmitBand(TBand* band, double height) {
    TPage& page = pages_.back();
    const double left = report_.Page.MarginLeft;
    const double width = report_.Page.PrintableWidth();
    if (band->Color != vcl::clNone) page.Items.push_back(FilledRect(left, y_, width, height, band->Color));
    size_t first = page.Items.size();
    for (int i = 0; i < band->ElementCount(); ++i) {
        TElement* e = band->Elements(i);
        if (!e->Visible) continue;
        size_t from = page.Items.size();
        e->Emit(*this, y_, page);
        // Frames and column rules grow with the band; a horizontal rule keeps
        // its distance from the band's bottom (a closing line under the rows).
        if (e->StretchWithParent) {
            for (size_t k = from; k < page.Items.size(); ++k) {
                if (page.Items[k].Kind != TItemKind::Line || page.Items[k].W == 0)
                    page.Items[k].H = std::max(page.Items[k].H, height - e->Top);
                else if (page.Items[k].H == 0)
                    page.Items[k].Y += std::max(0.0, height - band->Height);
            }
        }
    }
    // Elements are placed relative to the printable area.
    for (size_t i = first; i < page.Items.size(); ++i) page.Items[i].X += left;
    auto frame = [&](double x1, double y1, double x2, double y2) {
        TPageItem ln;
        ln.Kind = TItemKind::Line;
        ln.X = x1;
        ln.Y = y1;
        ln.W = x2 - x1;
        ln.H = y2 - y1;
        ln.PenColor = band->FrameColor;
        page.Items.push_back(ln);
    };
    if (band->FrameTop) frame(left, y_, left + width, y_);
    if (band->FrameBottom) frame(left, y_ + height, left + width, y_ + height);
    if (band->FrameLeft) frame(left, y_, left, y_ + height);
    if (band->FrameRight) frame(left + width, y_, left + width, y_ + height);
}

// Runs BeforePrint and tells whether the band prints, with its height.
bool TGenerator::PrintIfVisible(TBand* band, double& height) {
    // The event runs for hidden bands too: it is where they are shown again.
    if (!band || !band->Enabled) return false;
    if (band->BeforePrint) band->BeforePrint(band);
    if (!band->Visible) return false;
    height = BandHeight(band);
    return true;
}

void TGenerator::StartPage() {
    const TPageSettings& ps = report_.Page;
    TPage page;
    page.Width = ps.Width();
    page.Height = ps.Height();
    page.PageNo = int(pages_.size()) + 1;
    pages_.push_back(std::move(page));
    pageOpen_ = true;
    y_ = ps.MarginTop;
    for (int i = 0; i < report_.BandCount(); ++i) report_.Bands(i)->Count = 0;
    double h = 0;
    if (TBand* b = report_.FindBand(btPageHeader); PrintIfVisible(b, h)) {
        EmitBand(b, h);
        y_ += h;
        if (b->AfterPrint) b->AfterPrint(b);
    }
    if (pages_.size() == 1)
        if (TBand* b = report_.FindBand(btTitle); PrintIfVisible(b, h)) {
            EmitBand(b, h);
            y_ += h;
            if (b->AfterPrint) b->AfterPrint(b);
        }
    if (TBand* b = report_.FindBand(btColumnHeader); PrintIfVisible(b, h)) {
        EmitBand(b, h);
        y_ += h;
        if (b->AfterPrint) b->AfterPrint(b);
    }
    bodyTop_ = y_;
}

void TGenerator::FinishPage() {
    if (!pageOpen_) return;
    double h = 0;
    if (TBand* b = report_.FindBand(btPageFooter); PrintIfVisible(b, h)) {
        y_ = report_.Page.Height() - report_.Page.MarginBottom - b->Height;
        EmitBand(b, h);
        if (b->AfterPrint) b->AfterPrint(b);
    }
    pageOpen_ = false;
}

void TGenerator::PrintBand(TBand* band) {
    double h = 0;
    if (!PrintIfVisible(band, h)) return;
    // A band that does not fit goes to the next page, unless it is already
    // the first body band there (it is then cut at the footer).
    if (y_ + h > FooterTop() + 0.01 && y_ > bodyTop_ + 0.01) {
        FinishPage();
        StartPage();
    }
    if (y_ + h > FooterTop() + 0.01 && PrintAcrossPages(band, h)) {
        if (band->AfterPrint) band->AfterPrint(band);
        return;
    }
    EmitBand(band, h);
    y_ += h;
    ++band->Count;
    if (band->AfterPrint) band->AfterPrint(band);
}

// A band made taller than a page by a stretching memo goes on over as many
// pages as its memo's lines need: the band prints with the lines that fit,
// the memo alone carries on at the top of the next pages. Lines are never
// split. False when no memo makes the band that tall.
bool TGenerator::PrintAcrossPages(TBand* band, double height) {
    const TMemoElement* memo = nullptr;
    for (int i = 0; i < band->ElementCount(); ++i) {
        auto* m = dynamic_cast<const TMemoElement*>(band->Elements(i));
        if (m && m->Visible && m->Stretch && m->Top + m->PrintHeight(*this) >= height - 0.01) memo = m;
    }
    if (!memo) return false;
    std::vector<std::string> lines(1);
    for (char c : memo->PrintText(*this))
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    std::vector<double> heights;
    for (const std::string& l : lines) heights.push_back(TextHeight(l, memo->Font, memo->Width, memo->WordWrap));
    const double left = report_.Page.MarginLeft;
    size_t i = 0;
    for (bool first = true; i < lines.size(); first = false) {
        if (!first) {
            FinishPage();
            StartPage();
        }
        const double top = first ? y_ : y_ - memo->Top;
        // At least one line a page, however tall, so that the run ends.
        double used = heights[i];
        size_t j = i + 1;
        while (j < lines.size() && top + memo->Top + used + heights[j] <= FooterTop() + 0.01) used += heights[j++];
        partText_.clear();
        for (size_t k = i; k < j; ++k) partText_ += (k > i ? "\n" : "") + lines[k];
        partOf_ = memo;
        if (first) {
            EmitBand(band, std::max(std::min(height, FooterTop() - y_), memo->Top + used));
        } else {
            TPage& page = pages_.back();
            size_t from = page.Items.size();
            memo->Emit(*this, top, page);
            for (size_t k = from; k < page.Items.size(); ++k) page.Items[k].X += left;
        }
        partOf_ = nullptr;
        y_ = top + memo->Top + used;
        // The band has printed on this page: page footers can tell.
        ++band->Count;
        i = j;
    }
    return true;
}

void TGenerator::PrintSubDetails(TBand* master) {
    if (!master) return;
    for (int i = 0; i < report_.BandCount(); ++i)
        if (TBand* b = report_.Bands(i); b->BandType() == btSubDetail && b->Master == master) {
            if (!b->DataPipeline) {
                PrintBand(b);
                continue;
            }
            TPipeline* p = b->DataPipeline;
            p->Open();
            for (p->First(); !p->Eof(); p->Next()) PrintBand(b);
        }
}

void TGenerator::PrintWithSubDetails(TBand* band) {
    PrintBand(band);
    PrintSubDetails(band);
}

std::vector<TPage> TGenerator::Run() {
    now_ = rtl::Now().Value;
    if (report_.BeforePrint) report_.BeforePrint(&report_);
    TPipeline* pipe = report_.DataPipeline;
    std::vector<TGroup*> groups;
    for (int i = 0; i < report_.GroupCount(); ++i) groups.push_back(report_.Groups(i));
    // The first page's header and title print with the first record current.
    if (pipe) {
        pipe->Open();
        pipe->First();
    }
    StartPage();
    PrintSubDetails(report_.FindBand(btTitle));
    TBand* detail = report_.FindBand(btDetail);
    if (pipe) {
        auto key = [&](TGroup* g) {
            TPipeline* p = g->DataPipeline ? g->DataPipeline : pipe;
            return p->FieldText(g->BreakName);
        };
        std::vector<std::string> keys;
        if (!pipe->Eof()) {
            for (TGroup* g : groups) {
                keys.push_back(key(g));
                PrintWithSubDetails(g->HeaderBand);
            }
        }
        while (!pipe->Eof()) {
            PrintWithSubDetails(detail);
            pipe->Next();
            bool end = pipe->Eof();
            size_t level = groups.size();
            if (end)
                level = 0;
            else
                for (size_t i = 0; i < groups.size(); ++i)
                    if (key(groups[i]) != keys[i]) {
                        level = i;
                        break;
                    }
            if (level == groups.size()) continue;
            // Footers print with the group's last record current.
            if (!end) pipe->Prior();
            for (size_t i = groups.size(); i-- > level;) PrintWithSubDetails(groups[i]->FooterBand);
            if (end) break;
            pipe->Next();
            for (size_t i = level; i < groups.size(); ++i) {
                keys[i] = key(groups[i]);
                if (groups[i]->NewPage) {
                    FinishPage();
                    StartPage();
                }
                PrintWithSubDetails(groups[i]->HeaderBand);
            }
        }
    } else {
        PrintWithSubDetails(detail);
    }
    PrintWithSubDetails(report_.FindBand(btSummary));
    FinishPage();
    int count = int(pages_.size());
    for (const Await& a : awaits_)
        pages_[a.page].Items[a.item].Text = a.element->ValueText(int(a.page) + 1, count, now_);
    if (report_.AfterPrint) report_.AfterPrint(&report_);
    return std::move(pages_);
}

}  // namespace rpt
