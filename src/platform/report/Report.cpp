#include "report/Report.h"

#include <algorithm>
#include <cmath>

#include "report/Generator.h"
#include "report/Render.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace rpt {

namespace {
template <class T>
void Erase(std::vector<T*>& v, T* x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}
}  // namespace

// ---- elements ------------------------------------------------------------

TElement::TElement(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {}
TElement::~TElement() {
    if (band_) band_->RemoveElement(this);
}

void TElement::SetBand(TBand* band) {
    if (band_ == band) return;
    if (band_) band_->RemoveElement(this);
    band_ = band;
    if (band) band->elements_.push_back(this);
}

void TElement::BringToFront() {
    if (!band_) return;
    auto& v = band_->elements_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.push_back(this);
}

void TElement::SendToBack() {
    if (!band_) return;
    auto& v = band_->elements_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    v.insert(v.begin(), this);
}

TPageItem TElement::BoxItem(TItemKind kind, double bandTop) const {
    TPageItem it;
    it.Kind = kind;
    it.X = Left;
    it.Y = bandTop + Top;
    it.W = Width;
    it.H = Height;
    return it;
}

TTextElement::TTextElement(vcl::TComponent* AOwner) : TElement(AOwner) {
    Font.Name = "Arial";
    Font.Color = vcl::clBlack;
    Font.SetHeight(-13);
}

TPageItem TTextElement::TextItem(const std::string& text, double bandTop) const {
    TPageItem it = BoxItem(TItemKind::Text, bandTop);
    it.Text = text;
    it.Font = Font;
    // A right-aligned line too wide for its box would lose its start (an
    // amount its leading digits): it shrinks even where the element sets
    // no floor of its own.
    const int menor = ShrinkToHeight > 0 ? ShrinkToHeight : Alignment == vcl::taRightJustify ? kMenorAlturaDireita : 0;
    if (menor > 0 && !WordWrap) {
        const int floor = -menor;
        for (int h = Font.Height(); h < floor && MeasureTextWidth(text, it.Font, KeepsLines()) > Width; ++h)
            it.Font.SetHeight(h + 1);
    }
    it.Alignment = Alignment;
    it.WordWrap = WordWrap;
    it.KeepLines = KeepsLines();
    if (it.KeepLines) it.LinePitch = MeasureTextHeight("Xg", Font, 0, false);
    it.BackColor = Transparent ? vcl::clNone : Color;
    return it;
}

void TTextElement::Emit(TGenerator& gen, double bandTop, TPage& page) const {
    page.Items.push_back(TextItem(PrintText(gen), bandTop));
}

std::string TDataBinding::Text(TGenerator& gen) const {
    TPipeline* p = DataPipeline ? DataPipeline : gen.DefaultPipeline();
    if (!p || DataField.empty() || p->IsEmpty()) return "";
    if (DisplayFormat.empty()) return p->FieldText(DataField);
    rtl::Variant v = p->FieldValue(DataField);
    if (v.IsNullOrEmpty()) return "";
    if (v.IsNumeric()) return rtl::FormatFloat(DisplayFormat, v.AsFloat());
    if (v.Type() == rtl::VarType::DateTime) return rtl::FormatDateTime(DisplayFormat, v.AsDateTime());
    return p->FieldText(DataField);
}

TMemoElement::TMemoElement(vcl::TComponent* AOwner) : TTextElement(AOwner) { WordWrap = true; }

std::string TMemoElement::PrintText(TGenerator& gen) const {
    if (const std::string* part = gen.TextPart(this)) return *part;
    if (!Data.DataField.empty()) return Data.Text(gen);
    std::string out;
    for (int i = 0; i < Lines.Count(); ++i) out += (i ? "\n" : "") + Lines[i];
    return out;
}

double TMemoElement::PrintHeight(TGenerator& gen) const {
    if (!Stretch) return Height;
    return std::max(Height, gen.TextHeight(PrintText(gen), Font, Width, WordWrap, KeepsLines()));
}

namespace {
std::string LeftOut(size_t n) { return "… +" + std::to_string(n); }
}  // namespace

std::pair<size_t, size_t> TMemoElement::ColumnGrid(const std::vector<std::string>& lines) const {
    const double lineHeight = MeasureTextHeight("Ag", Font, 0, false);
    const size_t rows = size_t(std::max(1.0, std::floor((Height + 0.01) / lineHeight)));
    if (lines.size() <= rows) return {rows, 1};
    constexpr double kColumnGap = 12;
    double widest = 0;
    for (const std::string& l : lines) widest = std::max(widest, MeasureTextWidth(l, Font));
    const size_t needed = (lines.size() + rows - 1) / rows;
    auto columns = [&] {
        return std::clamp(size_t(std::floor((Width + kColumnGap) / (widest + kColumnGap))), size_t(1), needed);
    };
    // The place that counts the lines left out must hold its count too.
    if (lines.size() > rows * columns()) widest = std::max(widest, MeasureTextWidth(LeftOut(lines.size()), Font));
    return {rows, columns()};
}

void TMemoElement::Emit(TGenerator& gen, double bandTop, TPage& page) const {
    const std::string text = PrintText(gen);
    std::vector<std::string> lines(1);
    for (char c : text)
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    const auto [rows, columns] = Columns && !Stretch ? ColumnGrid(lines) : std::pair<size_t, size_t>{lines.size(), 1};
    if (lines.size() <= rows) {
        TPageItem it = TextItem(text, bandTop);
        it.H = PrintHeight(gen);
        page.Items.push_back(std::move(it));
        return;
    }
    if (lines.size() > rows * columns) {
        const size_t leftOut = lines.size() - (rows * columns - 1);
        lines.resize(rows * columns - 1);
        lines.push_back(LeftOut(leftOut));
    }
    // Down each column, then the next one.
    const double columnWidth = Width / double(columns);
    for (size_t c = 0; c * rows < lines.size(); ++c) {
        std::string column;
        for (size_t i = c * rows; i < std::min(lines.size(), (c + 1) * rows); ++i)
            column += (i > c * rows ? "\n" : "") + lines[i];
        TPageItem it = TextItem(column, bandTop);
        it.X += columnWidth * double(c);
        it.W = columnWidth;
        it.H = Height;
        page.Items.push_back(std::move(it));
    }
}

void TImageElement::Emit(TGenerator& gen, double bandTop, TPage& page) const {
    TPageItem it = BoxItem(TItemKind::Image, bandTop);
    it.Stretch = Stretch;
    it.Center = Center;
    it.KeepAspect = MaintainAspectRatio;
    if (!Data.DataField.empty()) {
        TPipeline* p = Data.DataPipeline ? Data.DataPipeline : gen.DefaultPipeline();
        rtl::Variant v = p && !p->IsEmpty() ? p->FieldValue(Data.DataField) : rtl::Null;
        if (v.Type() == rtl::VarType::Bytes) {
            it.Image = std::make_shared<std::vector<uint8_t>>(v.AsBytes());
        } else if (v.Type() == rtl::VarType::String) {
            std::string s = v.AsString();
            it.Image = std::make_shared<std::vector<uint8_t>>(s.begin(), s.end());
        }
    } else if (!Picture.Data.empty()) {
        it.Image = std::make_shared<std::vector<uint8_t>>(Picture.Data);
    } else if (!Picture.FileName.empty()) {
        vcl::TPicture pic;
        try {
            pic.LoadFromFile(Picture.FileName);
            it.Image = std::make_shared<std::vector<uint8_t>>(std::move(pic.Data));
        } catch (const rtl::Exception&) {
            // a missing picture leaves the image empty
        }
    }
    if (it.Image) page.Items.push_back(std::move(it));
}

TLineElement::TLineElement(vcl::TComponent* AOwner) : TElement(AOwner) { Height = 1; }

void TLineElement::Emit(TGenerator&, double bandTop, TPage& page) const {
    TPageItem it;
    it.Kind = TItemKind::Line;
    it.PenColor = Color;
    it.PenWidth = Weight;
    double y = bandTop + Top;
    switch (Position) {
        case lpTop: it.X = Left; it.Y = y; it.W = Width; break;
        case lpBottom: it.X = Left; it.Y = y + Height; it.W = Width; break;
        case lpLeft: it.X = Left; it.Y = y; it.H = Height; break;
        case lpRight: it.X = Left + Width; it.Y = y; it.H = Height; break;
    }
    page.Items.push_back(it);
}

void TShapeElement::Emit(TGenerator&, double bandTop, TPage& page) const {
    TPageItem it = BoxItem(TItemKind::Rect, bandTop);
    it.PenColor = PenColor;
    it.PenWidth = PenWidth;
    it.PenStyle = PenStyle;
    it.BrushColor = BrushColor;
    switch (Shape) {
        case stRectangle: it.Kind = TItemKind::Rect; break;
        case stRoundRect: it.Kind = TItemKind::RoundRect; break;
        case stEllipse: it.Kind = TItemKind::Ellipse; break;
        case stHorLine:
            it.Kind = TItemKind::Line;
            it.Y += Height / 2;
            it.H = 0;
            break;
        case stVertLine:
            it.Kind = TItemKind::Line;
            it.X += Width / 2;
            it.W = 0;
            break;
    }
    page.Items.push_back(it);
}

std::string TSystemDataElement::ValueText(int pageNo, int pageCount, double now) const {
    rtl::TDateTime t(now);
    switch (VarType) {
        case svDate: return Text + rtl::FormatDateTime(DisplayFormat.empty() ? "dd/mm/yyyy" : DisplayFormat, t);
        case svTime: return Text + rtl::FormatDateTime(DisplayFormat.empty() ? "hh:nn:ss" : DisplayFormat, t);
        case svDateTime:
        case svPrintDateTime:
            return Text + rtl::FormatDateTime(DisplayFormat.empty() ? "dd/mm/yyyy hh:nn:ss" : DisplayFormat, t);
        case svPageNo: return Text + rtl::IntToStr(pageNo);
        case svPageCount: return Text + rtl::IntToStr(pageCount);
        case svPageNoDesc: return Text + "Página " + rtl::IntToStr(pageNo) + " de " + rtl::IntToStr(pageCount);
    }
    return Text;
}

std::string TSystemDataElement::PrintText(TGenerator& gen) const {
    return ValueText(gen.PageNo(), 0, gen.Now());
}

void TSystemDataElement::Emit(TGenerator& gen, double bandTop, TPage& page) const {
    TTextElement::Emit(gen, bandTop, page);
    if (VarType == svPageCount || VarType == svPageNoDesc) gen.AwaitPageCount(this, page.Items.size() - 1);
}

// ---- bands and groups ---------------------------------------------------

TBand::TBand(vcl::TComponent* AOwner, TBandType type) : vcl::TComponent(AOwner), type_(type) {}

TBand::~TBand() {
    for (TElement* e : elements_) e->band_ = nullptr;
    if (report_) Erase(report_->bands_, this);
}

void TBand::SetReport(TCustomReport* r) {
    if (report_ == r) return;
    if (report_) Erase(report_->bands_, this);
    report_ = r;
    if (r) r->bands_.push_back(this);
}

void TBand::RemoveElement(TElement* e) {
    Erase(elements_, e);
    if (e->band_ == this) e->band_ = nullptr;
}

double TBand::ElementsRight() const {
    double r = 0;
    for (TElement* e : elements_) r = std::max(r, e->Left + e->Width);
    return r;
}

TGroup::TGroup(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {}
TGroup::~TGroup() {
    if (report_) Erase(report_->groups_, this);
}
void TGroup::SetReport(TCustomReport* r) {
    if (report_ == r) return;
    if (report_) Erase(report_->groups_, this);
    report_ = r;
    if (r) r->groups_.push_back(this);
}

// ---- the report ---------------------------------------------------------

TCustomReport::TCustomReport(vcl::TComponent* AOwner) : vcl::TComponent(AOwner) {
    Font.Name = "Arial";
    Font.Color = vcl::clBlack;
    Font.SetHeight(-13);
}

TCustomReport::~TCustomReport() {
    for (TBand* b : bands_) b->report_ = nullptr;
    for (TGroup* g : groups_) g->report_ = nullptr;
}

db::TDataSet* TCustomReport::DataSet() const {
    auto* p = dynamic_cast<TDBPipeline*>(DataPipeline);
    return p ? p->DataSet() : nullptr;
}

void TCustomReport::SetDataSet(db::TDataSet* ds) {
    if (!ownPipeline_) ownPipeline_ = new TDBPipeline(this);
    ownPipeline_->SetDataSet(ds);
    DataPipeline = ds ? ownPipeline_ : nullptr;
    Reset();
}

TBand* TCustomReport::FindBand(TBandType t) const {
    for (TBand* b : bands_)
        if (b->BandType() == t) return b;
    return nullptr;
}

TBand* TCustomReport::Band(TBandType t) {
    if (TBand* b = FindBand(t)) return b;
    TBand* b = new TBand(this, t);
    b->SetReport(this);
    return b;
}

void TCustomReport::Generate() {
    TGenerator gen(*this);
    pages_ = gen.Run();
    generated_ = true;
}

const std::vector<TPage>& TCustomReport::Pages() {
    if (!generated_) Generate();
    return pages_;
}

void TCustomReport::ExportToPdf(const std::string& fileName, int fromPage, int toPage) {
    RenderPdf(Pages(), fileName, fromPage, toPage);
}

void TCustomReport::ExportToPng(int page, const std::string& fileName, double scale) {
    RenderPng(Pages().at(size_t(page - 1)), fileName, scale);
}

std::vector<uint8_t> TCustomReport::PageAsPng(int page, double scale, bool Monochrome) {
    return RenderPngData(Pages().at(size_t(page - 1)), scale, Monochrome);
}

}  // namespace rpt
