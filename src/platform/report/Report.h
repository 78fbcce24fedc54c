#pragma once
// Banded reports: a report holds page settings and bands; elements sit on
// bands; generation walks the data pipeline and lays the bands out into
// pages (report/Page.h), which render to PDF and PNG (report/Render.h).
// Positions and sizes are screen units: pixels at 96 dots per inch.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "report/Page.h"
#include "report/Pipeline.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"
#include "vcl/Classes.h"
#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace db {
class TDataSet;
}

namespace rpt {

class TBand;
class TCustomReport;
class TGenerator;

// A report's stored description (JSON): page, pipelines by name, bands,
// elements and groups. Event handlers are bound in code after loading, by
// finding the components by name.
class TTemplate {
public:
    explicit TTemplate(TCustomReport& report) : report_(report) {}
    std::string FileName;
    // The database row holding the template: NameField = DatabaseName.
    std::string DatabaseName;
    struct {
        db::TDataSet* DataSet = nullptr;
        std::string NameField = "NAME";
        std::string TemplateField = "TEMPLATE";
    } DatabaseSettings;

    std::string SaveToText() const;
    // Replaces the report's bands, elements and groups.
    void LoadFromText(std::string_view json);
    void LoadFromFile();
    void SaveToFile() const;
    // EReportError when no row has the name.
    void LoadFromDatabase();
    // Writes the row of the name, adding it when there is none.
    void SaveToDatabase();
    // An empty report: no bands, default page.
    void New();

private:
    TCustomReport& report_;
};

// A pipeline by name or user name among the report's and its owner's
// components: how templates and the designer bind their data.
TPipeline* FindPipeline(TCustomReport& r, const std::string& name);

class EReportError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EReportError"; }
};

constexpr double MmToUnits(double mm) { return mm * 96.0 / 25.4; }
constexpr double UnitsToMm(double u) { return u * 25.4 / 96.0; }

enum TPrinterOrientation { poPortrait, poLandscape };

struct TPageSettings {
    // The paper as it is in portrait; Width() and Height() turn it.
    double PaperWidth = MmToUnits(210);
    double PaperHeight = MmToUnits(297);
    TPrinterOrientation Orientation = poPortrait;
    double MarginLeft = MmToUnits(10), MarginTop = MmToUnits(10);
    double MarginRight = MmToUnits(10), MarginBottom = MmToUnits(10);

    double Width() const { return Orientation == poPortrait ? PaperWidth : PaperHeight; }
    double Height() const { return Orientation == poPortrait ? PaperHeight : PaperWidth; }
    double PrintableWidth() const { return Width() - MarginLeft - MarginRight; }
    void SetMargins(double units) { MarginLeft = MarginTop = MarginRight = MarginBottom = units; }
};

// ---- elements ------------------------------------------------------------

class TElement : public vcl::TComponent {
    VCL_CLASS(TElement, vcl::TComponent)
public:
    explicit TElement(vcl::TComponent* AOwner);
    ~TElement() override;

    TBand* Band() const { return band_; }
    void SetBand(TBand* band);  // appends the element to the band
    // Drawn over (last) or under (first) the band's other elements.
    void BringToFront();
    void SendToBack();
    double Left = 0, Top = 0, Width = 100, Height = 17;
    bool Visible = true;
    // Grows down to the band's bottom when the band stretches (frames and
    // column rules beside a stretching memo).
    bool StretchWithParent = false;

    // Height the element needs on the band as it prints now (memos stretch).
    virtual double PrintHeight(TGenerator& gen) const { return Height; }
    // Adds the element's page items at the band's position.
    virtual void Emit(TGenerator& gen, double bandTop, TPage& page) const = 0;

protected:
    // An item of the kind covering the element's box on a band at bandTop.
    TPageItem BoxItem(TItemKind kind, double bandTop) const;

private:
    friend class TBand;
    TBand* band_ = nullptr;
};

class TTextElement : public TElement {
    VCL_CLASS(TTextElement, TElement)
public:
    explicit TTextElement(vcl::TComponent* AOwner);
    vcl::TFont Font;
    vcl::TAlignment Alignment = vcl::taLeftJustify;
    bool Transparent = true;
    vcl::TColor Color = vcl::clWhite;  // background when not transparent
    bool WordWrap = false;
    bool AutoSize = false;
    // Character height in pixels down to which a single line too wide for
    // its box prints in a smaller font, so that it stays whole inside the
    // box; 0 keeps the font (what does not fit is cut at the box), except
    // that a right-aligned line shrinks down to kMenorAlturaDireita.
    int ShrinkToHeight = 0;
    static constexpr int kMenorAlturaDireita = 6;

    // The text as it prints on the current record.
    virtual std::string PrintText(TGenerator& gen) const = 0;
    void Emit(TGenerator& gen, double bandTop, TPage& page) const override;

protected:
    TPageItem TextItem(const std::string& text, double bandTop) const;
    // Whether its line breaks hold although it does not wrap.
    virtual bool KeepsLines() const { return false; }
};

class TLabelElement : public TTextElement {
    VCL_CLASS(TLabelElement, TTextElement)
public:
    using TTextElement::TTextElement;
    std::string Caption() const { return caption_; }
    void SetCaption(std::string s) { caption_ = std::move(s); }
    std::string PrintText(TGenerator&) const override { return caption_; }

private:
    std::string caption_;
};

// Binding of an element to a pipeline field; no pipeline: the report's.
struct TDataBinding {
    TPipeline* DataPipeline = nullptr;
    std::string DataField;
    std::string DisplayFormat;  // FormatFloat mask for numbers, FormatDateTime for dates
    std::string Text(TGenerator& gen) const;
};

class TDataTextElement : public TTextElement {
    VCL_CLASS(TDataTextElement, TTextElement)
public:
    using TTextElement::TTextElement;
    TDataBinding Data;
    std::string PrintText(TGenerator& gen) const override { return Data.Text(gen); }
};

// Multi-line text that makes its band grow when Stretch is set; bound to a
// field when Data.DataField is set.
class TMemoElement : public TTextElement {
    VCL_CLASS(TMemoElement, TTextElement)
public:
    explicit TMemoElement(vcl::TComponent* AOwner);
    rtl::TStringList Lines;
    bool Stretch = true;
    // A box that keeps its height (no Stretch) sets its lines in columns
    // side by side, as many as its widest line leaves room for, when it
    // cannot hold them one under the other; should even that not do, its
    // last place reads "… +n", n the lines left out.
    bool Columns = false;
    TDataBinding Data;
    // Lines a column and columns the Columns mode sets these lines in (one
    // column when they fit one under the other); fewer places than lines
    // means the last place reads "… +n".
    std::pair<size_t, size_t> ColumnGrid(const std::vector<std::string>& lines) const;
    std::string PrintText(TGenerator& gen) const override;
    double PrintHeight(TGenerator& gen) const override;
    void Emit(TGenerator& gen, double bandTop, TPage& page) const override;

protected:
    // Its rows stay rows: without wrapping, one line each.
    bool KeepsLines() const override { return !WordWrap; }
};

class TImageElement : public TElement {
    VCL_CLASS(TImageElement, TElement)
public:
    using TElement::TElement;
    vcl::TPicture Picture;  // PNG or JPEG bytes (or a file name)
    bool Stretch = false;
    bool Center = false;
    bool MaintainAspectRatio = false;
    TDataBinding Data;  // a blob field with the picture, when set
    void Emit(TGenerator& gen, double bandTop, TPage& page) const override;
};

enum TBarcodeType { bcCode128, bcQRCode };

// A bar code drawn as filled rectangles, so that it stays sharp in PDF and
// print: Code 128 (each character set where it is shortest, digits in pairs
// by set C) spread over the box, or a QR code (error correction level M)
// square and centred in it. The text is Text, or the bound field's.
class TBarcodeElement : public TElement {
    VCL_CLASS(TBarcodeElement, TElement)
public:
    using TElement::TElement;
    TBarcodeType BarType = bcCode128;
    std::string Text;
    TDataBinding Data;
    vcl::TColor Color = vcl::clBlack;
    std::string PrintText(TGenerator& gen) const;
    // EReportError when the text cannot be encoded in the symbology.
    void Emit(TGenerator& gen, double bandTop, TPage& page) const override;
};

enum TLinePosition { lpTop, lpBottom, lpLeft, lpRight };

class TLineElement : public TElement {
    VCL_CLASS(TLineElement, TElement)
public:
    explicit TLineElement(vcl::TComponent* AOwner);
    TLinePosition Position = lpTop;
    double Weight = 1;
    vcl::TColor Color = vcl::clBlack;
    void Emit(TGenerator& gen, double bandTop, TPage& page) const override;
};

enum TShapeType { stRectangle, stRoundRect, stEllipse, stHorLine, stVertLine };

class TShapeElement : public TElement {
    VCL_CLASS(TShapeElement, TElement)
public:
    using TElement::TElement;
    TShapeType Shape = stRectangle;
    vcl::TColor PenColor = vcl::clBlack;
    double PenWidth = 1;
    TPenStyle PenStyle = psSolid;
    vcl::TColor BrushColor = vcl::clNone;  // clNone: not filled
    void Emit(TGenerator& gen, double bandTop, TPage& page) const override;
};

enum TSystemVarType { svDate, svTime, svDateTime, svPageNo, svPageCount, svPageNoDesc, svPrintDateTime };

// Date, time, page number, page count, "Página n de m".
class TSystemDataElement : public TTextElement {
    VCL_CLASS(TSystemDataElement, TTextElement)
public:
    using TTextElement::TTextElement;
    TSystemVarType VarType = svDate;
    std::string DisplayFormat;  // FormatDateTime mask for dates and times
    std::string Text;           // printed before the value
    std::string PrintText(TGenerator& gen) const override;
    void Emit(TGenerator& gen, double bandTop, TPage& page) const override;
    std::string ValueText(int pageNo, int pageCount, double now) const;
};

// ---- bands and groups ---------------------------------------------------

// A sub-detail band prints right after its Master band (a title, detail,
// group header or footer, or summary band), in the order the sub-details
// were made, also when the master is switched off.
enum TBandType { btTitle, btPageHeader, btColumnHeader, btDetail, btGroupHeader, btGroupFooter, btSummary,
                 btPageFooter, btSubDetail };

class TBand : public vcl::TComponent {
    VCL_CLASS(TBand, vcl::TComponent)
public:
    explicit TBand(vcl::TComponent* AOwner, TBandType type = btDetail);
    ~TBand() override;

    TCustomReport* Report() const { return report_; }
    void SetReport(TCustomReport* r);
    TBandType BandType() const { return type_; }
    void SetBandType(TBandType t) { type_ = t; }
    double Height = 20;
    bool Visible = true;
    // A band switched off is left out without its events.
    bool Enabled = true;
    TBand* Master = nullptr;          // of a sub-detail band
    // Of a sub-detail band: printed once per record of it (opened first
    // when inactive); none: once per printing of its master.
    TPipeline* DataPipeline = nullptr;
    vcl::TColor Color = vcl::clNone;  // background; clNone: none
    // Frame drawn around the band, as the list report's bands are.
    bool FrameTop = false, FrameBottom = false, FrameLeft = false, FrameRight = false;
    vcl::TColor FrameColor = vcl::clBlack;
    vcl::TNotifyEvent BeforePrint;
    vcl::TNotifyEvent AfterPrint;
    // How many times the band printed on the current page so far (read in
    // its BeforePrint: the ones before this one).
    int Count = 0;

    int ElementCount() const { return int(elements_.size()); }
    TElement* Elements(int i) const { return elements_.at(size_t(i)); }
    void RemoveElement(TElement* e);
    // Right edge of the rightmost element (0 when none).
    double ElementsRight() const;

private:
    friend class TElement;
    friend class TCustomReport;
    TCustomReport* report_ = nullptr;
    TBandType type_;
    std::vector<TElement*> elements_;
};

// A break on a field: header before the first record of each value and
// footer after its last.
class TGroup : public vcl::TComponent {
    VCL_CLASS(TGroup, vcl::TComponent)
public:
    explicit TGroup(vcl::TComponent* AOwner);
    ~TGroup() override;
    TCustomReport* Report() const { return report_; }
    void SetReport(TCustomReport* r);
    std::string BreakName;
    TPipeline* DataPipeline = nullptr;
    TBand* HeaderBand = nullptr;
    TBand* FooterBand = nullptr;
    bool NewPage = false;

private:
    friend class TCustomReport;
    TCustomReport* report_ = nullptr;
};

// ---- the report ---------------------------------------------------------

class TCustomReport : public vcl::TComponent {
    VCL_CLASS(TCustomReport, vcl::TComponent)
public:
    explicit TCustomReport(vcl::TComponent* AOwner);
    ~TCustomReport() override;

    TPageSettings Page;
    TPipeline* DataPipeline = nullptr;
    // A dataset bound straight to the report (as list reports do): it is
    // walked through a pipeline of the report's own, made on first use.
    db::TDataSet* DataSet() const;
    void SetDataSet(db::TDataSet* ds);
    vcl::TFont Font;  // default of new text elements
    std::string Title;
    std::string PrinterName;  // "" : the system's default printer
    // Where Print sends the pages: "Screen" (the preview), "Printer" or
    // "PDF" (the file TextFileName).
    std::string DeviceType = "Screen";
    bool ShowPrintDialog = true;
    std::string TextFileName;
    vcl::TNotifyEvent BeforePrint;
    vcl::TNotifyEvent AfterPrint;
    TTemplate Template{*this};

    int BandCount() const { return int(bands_.size()); }
    TBand* Bands(int i) const { return bands_.at(size_t(i)); }
    TBand* FindBand(TBandType t) const;  // the first of that type
    // A band of the type owned by the report, made when there is none.
    TBand* Band(TBandType t);
    int GroupCount() const { return int(groups_.size()); }
    TGroup* Groups(int i) const { return groups_.at(size_t(i)); }

    // Generates the pages anew (BeforePrint, bands' events, page numbers).
    void Generate();
    const std::vector<TPage>& Pages();  // generating when not yet done
    int PageCount() { return int(Pages().size()); }
    void Reset() { generated_ = false; pages_.clear(); }

    // Output of the generated pages; pages from..to, 1-based, 0 for all.
    void ExportToPdf(const std::string& fileName, int fromPage = 0, int toPage = 0);
    void ExportToPng(int page, const std::string& fileName, double scale = 1.0);
    // One page (1-based) as PNG bytes; black and white alone when Monochrome.
    std::vector<uint8_t> PageAsPng(int page, double scale = 1.0, bool Monochrome = false);
    // The print dialog through the driver, then the pages to the printer
    // through the print system, or to the PDF file the dialog chose instead.
    // False when the dialog was cancelled.
    bool PrintWithDialog();
    // Straight to PrinterName without a dialog.
    void PrintToPrinter(const std::string& printer, int copies = 1, int fromPage = 0, int toPage = 0);
    // The built-in preview window (modal).
    void Preview();
    // Generates and sends the pages to DeviceType.
    void Print();

private:
    friend class TBand;
    friend class TGroup;
    std::vector<TBand*> bands_;
    std::vector<TGroup*> groups_;
    std::vector<TPage> pages_;
    bool generated_ = false;
    TDBPipeline* ownPipeline_ = nullptr;
};

}  // namespace rpt
