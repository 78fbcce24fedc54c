#pragma once
// One generation run of a report: the page being filled, the vertical
// position, text measurement and the items whose text waits for the page
// count.
#include <string>
#include <vector>

#include "report/Page.h"

namespace rpt {

class TCustomReport;
class TBand;
class TElement;
class TMemoElement;
class TPipeline;
class TSystemDataElement;

class TGenerator {
public:
    explicit TGenerator(TCustomReport& report);
    std::vector<TPage> Run();

    TCustomReport& Report() const { return report_; }
    TPipeline* DefaultPipeline() const;
    int PageNo() const { return int(pages_.size()); }
    double Now() const { return now_; }
    // Height of `text` laid out at `width` in `font`.
    double TextHeight(const std::string& text, const vcl::TFont& font, double width, bool wordWrap,
                      bool keepLines = false) const;
    double TextWidth(const std::string& text, const vcl::TFont& font) const;
    // The share of an element's text printing on this page while a band
    // too tall for a page goes on over several; null otherwise.
    const std::string* TextPart(const TElement* e) const { return e == partOf_ ? &partText_ : nullptr; }
    // The item's text is set once the page count is known.
    void AwaitPageCount(const TSystemDataElement* e, size_t itemIndex);

private:
    void StartPage();
    void FinishPage();
    void PrintBand(TBand* band);
    void PrintSubDetails(TBand* master);
    void PrintWithSubDetails(TBand* band);
    bool PrintIfVisible(TBand* band, double& height);
    double FooterTop() const;
    double BandHeight(TBand* band);
    void EmitBand(TBand* band, double height);
    bool PrintAcrossPages(TBand* band, double height);

    TCustomReport& report_;
    std::vector<TPage> pages_;
    double y_ = 0;
    double bodyTop_ = 0;
    double now_ = 0;
    bool pageOpen_ = false;
    const TElement* partOf_ = nullptr;
    std::string partText_;
    struct Await {
        const TSystemDataElement* element;
        size_t page, item;
    };
    std::vector<Await> awaits_;
};

}  // namespace rpt
