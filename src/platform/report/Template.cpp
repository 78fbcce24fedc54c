#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "db/DataSet.h"
#include "report/Report.h"
#include "report/Roles.h"
#include "rtl/Base64.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace rpt {

// A pipeline by name or user name among the report's and its owner's
// components.
TPipeline* FindPipeline(TCustomReport& r, const std::string& name) {
    if (name.empty()) return nullptr;
    for (vcl::TComponent* scope : {static_cast<vcl::TComponent*>(&r), r.Owner()}) {
        if (!scope) continue;
        for (int i = 0; i < scope->ComponentCount(); ++i)
            if (auto* p = dynamic_cast<TPipeline*>(scope->Components(i)))
                if (rtl::SameText(p->Name(), name) || rtl::SameText(p->UserName, name)) return p;
    }
    return nullptr;
}


using nlohmann::json;

namespace {

const char* const kBandTypes[] = {"title", "pageHeader", "columnHeader", "detail", "groupHeader",
                                  "groupFooter", "summary", "pageFooter", "subDetail"};
const char* const kAlign[] = {"left", "right", "center"};
const char* const kLinePos[] = {"top", "bottom", "left", "right"};
const char* const kShapes[] = {"rectangle", "roundRect", "ellipse", "horLine", "vertLine"};
const char* const kBarTypes[] = {"code128", "qrCode"};
const char* const kSysVars[] = {"date", "time", "dateTime", "pageNo", "pageCount", "pageNoDesc", "printDateTime"};

template <size_t N>
int IndexOf(const char* const (&names)[N], const std::string& s, int def) {
    for (size_t i = 0; i < N; ++i)
        if (s == names[i]) return int(i);
    return def;
}

json FontJson(const vcl::TFont& f) {
    json styles = json::array();
    if (f.Style.Contains(vcl::fsBold)) styles.push_back("bold");
    if (f.Style.Contains(vcl::fsItalic)) styles.push_back("italic");
    if (f.Style.Contains(vcl::fsUnderline)) styles.push_back("underline");
    if (f.Style.Contains(vcl::fsStrikeOut)) styles.push_back("strikeOut");
    return {{"name", f.Name}, {"height", f.Height()}, {"color", f.Color}, {"style", styles}};
}

void FontFrom(const json& j, vcl::TFont& f) {
    f.Name = j.value("name", f.Name);
    f.SetHeight(j.value("height", f.Height()));
    f.Color = j.value("color", f.Color);
    f.Style = {};
    for (const auto& s : j.value("style", json::array())) {
        std::string v = s.get<std::string>();
        if (v == "bold") f.Style.Include(vcl::fsBold);
        if (v == "italic") f.Style.Include(vcl::fsItalic);
        if (v == "underline") f.Style.Include(vcl::fsUnderline);
        if (v == "strikeOut") f.Style.Include(vcl::fsStrikeOut);
    }
}

std::string PipeName(const TPipeline* p) {
    if (!p) return "";
    return p->UserName.empty() ? p->Name() : p->UserName;
}

json BindingJson(const TDataBinding& b) {
    return {{"pipeline", PipeName(b.DataPipeline)}, {"field", b.DataField}, {"format", b.DisplayFormat}};
}

json ElementJson(const TElement* e) {
    json j = {{"class", e->ClassName()}, {"name", e->Name()},   {"left", e->Left},
              {"top", e->Top},           {"width", e->Width},   {"height", e->Height},
              {"visible", e->Visible}};
    if (e->StretchWithParent) j["stretchWithParent"] = true;
    if (auto* t = dynamic_cast<const TTextElement*>(e)) {
        j["font"] = FontJson(t->Font);
        j["alignment"] = kAlign[t->Alignment];
        j["transparent"] = t->Transparent;
        j["color"] = t->Color;
        j["wordWrap"] = t->WordWrap;
        j["autoSize"] = t->AutoSize;
    }
    if (auto* l = dynamic_cast<const TLabelElement*>(e)) j["caption"] = l->Caption();
    if (auto* d = dynamic_cast<const TDataTextElement*>(e)) j["data"] = BindingJson(d->Data);
    if (auto* m = dynamic_cast<const TMemoElement*>(e)) {
        json lines = json::array();
        for (int i = 0; i < m->Lines.Count(); ++i) lines.push_back(m->Lines[i]);
        j["lines"] = lines;
        j["stretch"] = m->Stretch;
        j["data"] = BindingJson(m->Data);
    }
    if (auto* im = dynamic_cast<const TImageElement*>(e)) {
        j["picture"] = rtl::EncodeBase64(im->Picture.Data);
        j["pictureFile"] = im->Picture.FileName;
        j["stretch"] = im->Stretch;
        j["center"] = im->Center;
        j["maintainAspectRatio"] = im->MaintainAspectRatio;
        j["data"] = BindingJson(im->Data);
    }
    if (auto* ln = dynamic_cast<const TLineElement*>(e)) {
        j["position"] = kLinePos[ln->Position];
        j["weight"] = ln->Weight;
        j["penColor"] = ln->Color;
    }
    if (auto* sh = dynamic_cast<const TShapeElement*>(e)) {
        j["shape"] = kShapes[sh->Shape];
        j["penColor"] = sh->PenColor;
        j["penWidth"] = sh->PenWidth;
        j["brushColor"] = sh->BrushColor;
    }
    if (auto* bc = dynamic_cast<const TBarcodeElement*>(e)) {
        j["barType"] = kBarTypes[bc->BarType];
        j["text"] = bc->Text;
        j["penColor"] = bc->Color;
        j["data"] = BindingJson(bc->Data);
    }
    if (auto* sd = dynamic_cast<const TSystemDataElement*>(e)) {
        j["varType"] = kSysVars[sd->VarType];
        j["format"] = sd->DisplayFormat;
        j["text"] = sd->Text;
    }
    return j;
}

using Factory = std::function<TElement*(vcl::TComponent*)>;

const std::map<std::string, Factory, std::less<>>& Factories() {
    static const std::map<std::string, Factory, std::less<>> f = [] {
        std::map<std::string, Factory, std::less<>> m;
        auto add = [&m]<class T>(T*) { m[T::StaticClassName()] = [](vcl::TComponent* o) { return new T(o); }; };
        add((TppLabel*)nullptr);
        add((TppDBText*)nullptr);
        add((TppMemo*)nullptr);
        add((TppDBMemo*)nullptr);
        add((TppImage*)nullptr);
        add((TppDBImage*)nullptr);
        add((TppLine*)nullptr);
        add((TppShape*)nullptr);
        add((TppSystemVariable*)nullptr);
        add((TQRLabel*)nullptr);
        add((TQRDBText*)nullptr);
        add((TQRMemo*)nullptr);
        add((TQRDBMemo*)nullptr);
        add((TQRImage*)nullptr);
        add((TQRDBImage*)nullptr);
        add((TQRShape*)nullptr);
        add((TQRSysData*)nullptr);
        add((TLabelElement*)nullptr);
        add((TDataTextElement*)nullptr);
        add((TMemoElement*)nullptr);
        add((TImageElement*)nullptr);
        add((TLineElement*)nullptr);
        add((TShapeElement*)nullptr);
        add((TSystemDataElement*)nullptr);
        add((TBarcodeElement*)nullptr);
        return m;
    }();
    return f;
}

TBand* MakeBand(const std::string& cls, vcl::TComponent* owner, TBandType type) {
    TBand* b;
    if (cls == "TppTitleBand") b = new TppTitleBand(owner);
    else if (cls == "TppHeaderBand") b = new TppHeaderBand(owner);
    else if (cls == "TppColumnHeaderBand") b = new TppColumnHeaderBand(owner);
    else if (cls == "TppDetailBand") b = new TppDetailBand(owner);
    else if (cls == "TppGroupHeaderBand") b = new TppGroupHeaderBand(owner);
    else if (cls == "TppGroupFooterBand") b = new TppGroupFooterBand(owner);
    else if (cls == "TppSummaryBand") b = new TppSummaryBand(owner);
    else if (cls == "TppFooterBand") b = new TppFooterBand(owner);
    else if (cls == "TQRBand") b = new TQRBand(owner);
    else if (cls == "TQRChildBand") b = new TQRChildBand(owner);
    else b = new TBand(owner);
    b->SetBandType(type);
    return b;
}

void BindingFrom(TCustomReport& r, const json& j, TDataBinding& b) {
    if (!j.is_object()) return;
    b.DataPipeline = FindPipeline(r, j.value("pipeline", ""));
    b.DataField = j.value("field", "");
    b.DisplayFormat = j.value("format", "");
}

void ElementFrom(TCustomReport& r, const json& j, TElement* e) {
    if (std::string n = j.value("name", ""); !n.empty() && !r.FindComponent(n)) e->SetName(n);
    e->Left = j.value("left", e->Left);
    e->Top = j.value("top", e->Top);
    e->Width = j.value("width", e->Width);
    e->Height = j.value("height", e->Height);
    e->Visible = j.value("visible", true);
    e->StretchWithParent = j.value("stretchWithParent", false);
    if (auto* t = dynamic_cast<TTextElement*>(e)) {
        if (j.contains("font")) FontFrom(j["font"], t->Font);
        t->Alignment = vcl::TAlignment(IndexOf(kAlign, j.value("alignment", "left"), 0));
        t->Transparent = j.value("transparent", t->Transparent);
        t->Color = j.value("color", t->Color);
        t->WordWrap = j.value("wordWrap", t->WordWrap);
        t->AutoSize = j.value("autoSize", t->AutoSize);
    }
    if (auto* l = dynamic_cast<TLabelElement*>(e)) l->SetCaption(j.value("caption", ""));
    if (auto* d = dynamic_cast<TDataTextElement*>(e)) BindingFrom(r, j.value("data", json()), d->Data);
    if (auto* m = dynamic_cast<TMemoElement*>(e)) {
        m->Lines.Clear();
        for (const auto& l : j.value("lines", json::array())) m->Lines.Add(l.get<std::string>());
        m->Stretch = j.value("stretch", m->Stretch);
        BindingFrom(r, j.value("data", json()), m->Data);
    }
    if (auto* im = dynamic_cast<TImageElement*>(e)) {
        im->Picture.Data = rtl::DecodeBase64(j.value("picture", ""));
        im->Picture.FileName = j.value("pictureFile", "");
        im->Stretch = j.value("stretch", false);
        im->Center = j.value("center", false);
        im->MaintainAspectRatio = j.value("maintainAspectRatio", false);
        BindingFrom(r, j.value("data", json()), im->Data);
    }
    if (auto* ln = dynamic_cast<TLineElement*>(e)) {
        ln->Position = TLinePosition(IndexOf(kLinePos, j.value("position", "top"), 0));
        ln->Weight = j.value("weight", 1.0);
        ln->Color = j.value("penColor", vcl::clBlack);
    }
    if (auto* sh = dynamic_cast<TShapeElement*>(e)) {
        sh->Shape = TShapeType(IndexOf(kShapes, j.value("shape", "rectangle"), 0));
        sh->PenColor = j.value("penColor", vcl::clBlack);
        sh->PenWidth = j.value("penWidth", 1.0);
        sh->BrushColor = j.value("brushColor", vcl::clNone);
    }
    if (auto* bc = dynamic_cast<TBarcodeElement*>(e)) {
        bc->BarType = TBarcodeType(IndexOf(kBarTypes, j.value("barType", "code128"), 0));
        bc->Text = j.value("text", "");
        bc->Color = j.value("penColor", vcl::clBlack);
        BindingFrom(r, j.value("data", json()), bc->Data);
    }
    if (auto* sd = dynamic_cast<TSystemDataElement*>(e)) {
        sd->VarType = TSystemVarType(IndexOf(kSysVars, j.value("varType", "date"), 0));
        sd->DisplayFormat = j.value("format", "");
        sd->Text = j.value("text", "");
    }
}

}  // namespace

std::string TTemplate::SaveToText() const {
    const TCustomReport& r = report_;
    json page = {{"paperWidth", r.Page.PaperWidth},
                 {"paperHeight", r.Page.PaperHeight},
                 {"orientation", r.Page.Orientation == poPortrait ? "portrait" : "landscape"},
                 {"marginLeft", r.Page.MarginLeft},
                 {"marginTop", r.Page.MarginTop},
                 {"marginRight", r.Page.MarginRight},
                 {"marginBottom", r.Page.MarginBottom}};
    json bands = json::array();
    for (int i = 0; i < r.BandCount(); ++i) {
        TBand* b = r.Bands(i);
        json els = json::array();
        for (int k = 0; k < b->ElementCount(); ++k) els.push_back(ElementJson(b->Elements(k)));
        bands.push_back({{"class", b->ClassName()},
                         {"name", b->Name()},
                         {"type", kBandTypes[b->BandType()]},
                         {"height", b->Height},
                         {"visible", b->Visible},
                         {"color", b->Color},
                         {"frame", {b->FrameTop, b->FrameBottom, b->FrameLeft, b->FrameRight}},
                         {"frameColor", b->FrameColor},
                         {"master", b->Master ? b->Master->Name() : ""},
                         {"pipeline", PipeName(b->DataPipeline)},
                         {"elements", els}});
    }
    json groups = json::array();
    for (int i = 0; i < r.GroupCount(); ++i) {
        TGroup* g = r.Groups(i);
        groups.push_back({{"class", g->ClassName()},
                          {"name", g->Name()},
                          {"breakName", g->BreakName},
                          {"pipeline", PipeName(g->DataPipeline)},
                          {"header", g->HeaderBand ? g->HeaderBand->Name() : ""},
                          {"footer", g->FooterBand ? g->FooterBand->Name() : ""},
                          {"newPage", g->NewPage}});
    }
    json doc = {{"format", "faturamento-report"}, {"version", 1},
                {"title", r.Title},               {"printerName", r.PrinterName},
                {"pipeline", PipeName(r.DataPipeline)}, {"page", page},
                {"bands", bands},                 {"groups", groups}};
    return doc.dump(1);
}

void TTemplate::New() {
    TCustomReport& r = report_;
    while (r.GroupCount()) {
        TGroup* g = r.Groups(0);
        if (g->Owner() == &r) g->Free(); else g->SetReport(nullptr);
    }
    while (r.BandCount()) {
        TBand* b = r.Bands(0);
        while (b->ElementCount()) {
            TElement* e = b->Elements(0);
            if (e->Owner() == &r) e->Free(); else e->SetBand(nullptr);
        }
        if (b->Owner() == &r) b->Free(); else b->SetReport(nullptr);
    }
    r.Page = TPageSettings();
    r.Reset();
}

void TTemplate::LoadFromText(std::string_view text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        throw EReportError(std::string("Modelo de relatório inválido: ") + e.what());
    }
    if (!doc.is_object() || doc.value("format", "") != "faturamento-report")
        throw EReportError("Modelo de relatório inválido.");
    New();
    TCustomReport& r = report_;
    try {
        r.Title = doc.value("title", "");
        r.PrinterName = doc.value("printerName", "");
        r.DataPipeline = FindPipeline(r, doc.value("pipeline", ""));
        const json page = doc.value("page", json::object());
        r.Page.PaperWidth = page.value("paperWidth", r.Page.PaperWidth);
        r.Page.PaperHeight = page.value("paperHeight", r.Page.PaperHeight);
        r.Page.Orientation = page.value("orientation", "portrait") == "landscape" ? poLandscape : poPortrait;
        r.Page.MarginLeft = page.value("marginLeft", r.Page.MarginLeft);
        r.Page.MarginTop = page.value("marginTop", r.Page.MarginTop);
        r.Page.MarginRight = page.value("marginRight", r.Page.MarginRight);
        r.Page.MarginBottom = page.value("marginBottom", r.Page.MarginBottom);
        std::vector<std::pair<TBand*, std::string>> masters;
        for (const json& jb : doc.value("bands", json::array())) {
            TBand* b = MakeBand(jb.value("class", ""), &r, TBandType(IndexOf(kBandTypes, jb.value("type", "detail"), 3)));
            if (std::string n = jb.value("name", ""); !n.empty() && !r.FindComponent(n)) b->SetName(n);
            b->SetReport(&r);
            b->Height = jb.value("height", b->Height);
            b->Visible = jb.value("visible", true);
            b->Color = jb.value("color", vcl::clNone);
            if (jb.contains("frame") && jb["frame"].size() == 4) {
                b->FrameTop = jb["frame"][0];
                b->FrameBottom = jb["frame"][1];
                b->FrameLeft = jb["frame"][2];
                b->FrameRight = jb["frame"][3];
            }
            b->FrameColor = jb.value("frameColor", vcl::clBlack);
            b->DataPipeline = FindPipeline(r, jb.value("pipeline", ""));
            masters.emplace_back(b, jb.value("master", ""));
            for (const json& je : jb.value("elements", json::array())) {
                auto f = Factories().find(je.value("class", ""));
                if (f == Factories().end()) throw EReportError("Elemento desconhecido no modelo: " + je.value("class", ""));
                TElement* e = f->second(&r);
                e->SetBand(b);
                ElementFrom(r, je, e);
            }
        }
        // A master may stand after its sub-details.
        for (const auto& [b, master] : masters) b->Master = dynamic_cast<TBand*>(r.FindComponent(master));
        for (const json& jg : doc.value("groups", json::array())) {
            TGroup* g = jg.value("class", "") == "TppGroup" ? new TppGroup(&r) : new TGroup(&r);
            if (std::string n = jg.value("name", ""); !n.empty() && !r.FindComponent(n)) g->SetName(n);
            g->SetReport(&r);
            g->BreakName = jg.value("breakName", "");
            g->DataPipeline = FindPipeline(r, jg.value("pipeline", ""));
            g->HeaderBand = dynamic_cast<TBand*>(r.FindComponent(jg.value("header", "")));
            g->FooterBand = dynamic_cast<TBand*>(r.FindComponent(jg.value("footer", "")));
            g->NewPage = jg.value("newPage", false);
        }
    } catch (const json::exception& e) {
        New();
        throw EReportError(std::string("Modelo de relatório inválido: ") + e.what());
    } catch (const rtl::EConvertError& e) {  // a picture that is no Base64 text
        New();
        throw EReportError("Modelo de relatório inválido: " + e.Message());
    }
}

void TTemplate::LoadFromFile() { LoadFromText(rtl::ReadFileText(FileName)); }

void TTemplate::SaveToFile() const { rtl::WriteFileText(FileName, SaveToText()); }

void TTemplate::LoadFromDatabase() {
    db::TDataSet* ds = DatabaseSettings.DataSet;
    if (!ds) throw EReportError("Modelo de relatório sem tabela de origem.");
    if (!ds->Active()) ds->Open();
    if (!ds->Locate(DatabaseSettings.NameField, rtl::Variant(DatabaseName)))
        throw EReportError("Modelo de relatório não encontrado: " + DatabaseName);
    LoadFromText(ds->FieldByName(DatabaseSettings.TemplateField).AsString());
}

void TTemplate::SaveToDatabase() {
    db::TDataSet* ds = DatabaseSettings.DataSet;
    if (!ds) throw EReportError("Modelo de relatório sem tabela de origem.");
    if (!ds->Active()) ds->Open();
    if (ds->Locate(DatabaseSettings.NameField, rtl::Variant(DatabaseName))) {
        ds->Edit();
    } else {
        ds->Append();
        ds->FieldByName(DatabaseSettings.NameField).SetAsString(DatabaseName);
    }
    ds->FieldByName(DatabaseSettings.TemplateField).SetAsString(SaveToText());
    ds->Post();
}

}  // namespace rpt
