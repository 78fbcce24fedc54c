// Printing and the built-in preview of a report.
#include "misc/Spool.h"
#include "report/Render.h"
#include "report/Report.h"
#include "report/Viewer.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace rpt {

bool TCustomReport::PrintWithDialog() {
    vcl::TPrintDialog dlg(nullptr);
    dlg.PrinterName = PrinterName;
    dlg.MinPage = 1;
    dlg.MaxPage = PageCount();
    dlg.FromPage = 1;
    dlg.ToPage = PageCount();
    if (!dlg.Execute()) return false;
    bool range = dlg.PrintRange == vcl::prPageNums;
    if (!dlg.FileName.empty()) {
        ExportToPdf(dlg.FileName, range ? dlg.FromPage : 0, range ? dlg.ToPage : 0);
        return true;
    }
    PrintToPrinter(dlg.PrinterName, dlg.Copies, range ? dlg.FromPage : 0, range ? dlg.ToPage : 0);
    return true;
}

void PrintPages(const std::vector<TPage>& pages, const std::string& printer, int copies, int fromPage, int toPage) {
    // The job names its paper: left to the queue, pages of another size
    // would be scaled onto its default sheet.
    const size_t first = fromPage > 0 ? size_t(fromPage - 1) : 0;
    const std::string media =
        first < pages.size() ? misc::MediaOfSize(UnitsToMm(pages[first].Width), UnitsToMm(pages[first].Height)) : "";
    misc::SpoolTempFile(printer, copies, false,
                        [&](const std::string& file) { RenderPdf(pages, file, fromPage, toPage); }, media);
}

void TCustomReport::PrintToPrinter(const std::string& printer, int copies, int fromPage, int toPage) {
    PrintPages(Pages(), printer, copies, fromPage, toPage);
}

namespace {

class TReportPreviewForm : public vcl::TForm {
    VCL_CLASS(TReportPreviewForm, vcl::TForm)
public:
    TReportPreviewForm(vcl::TComponent* owner, TCustomReport& report) : vcl::TForm(owner) {
        SetName("ReportPreview");
        SetCaption(report.Title.empty() ? "Visualização" : report.Title);
        SetWindowState(vcl::wsMaximized);
        // The buttons on a strip of their own: the viewer fills what is left
        // below, instead of lying over them.
        auto* strip = new vcl::TPanel(this);
        strip->SetName("pnBotoes");
        strip->SetParent(this);
        strip->SetBounds(0, 0, 800, 33);
        strip->Align = vcl::alTop;
        strip->BevelOuter = vcl::bvNone;
        auto button = [this, strip](const char* name, const char* caption, int left, vcl::TNotifyEvent click) {
            auto* b = new vcl::TButton(this);
            b->SetName(name);
            b->SetParent(strip);
            b->SetBounds(left, 4, 75, 25);
            b->SetCaption(caption);
            b->OnClick = std::move(click);
            return b;
        };
        Viewer = new TppViewer(this);
        Viewer->SetName("Viewer");
        Viewer->SetParent(this);
        Viewer->Align = vcl::alClient;
        button("btPrimeira", "Primeira", 4, [this](vcl::TObject*) { Viewer->FirstPage(); });
        button("btAnterior", "Anterior", 84, [this](vcl::TObject*) { Viewer->PriorPage(); });
        button("btProxima", "Próxima", 164, [this](vcl::TObject*) { Viewer->NextPage(); });
        button("btUltima", "Última", 244, [this](vcl::TObject*) { Viewer->LastPage(); });
        button("btImprimir", "Imprimir", 324, [this](vcl::TObject*) { Viewer->Print(); });
        auto* close = button("btFechar", "Fechar", 404, nullptr);
        close->Cancel = true;
        close->ModalResult = vcl::mrCancel;
        Viewer->SetReport(&report);
    }
    TppViewer* Viewer;
};

}  // namespace

void TCustomReport::Preview() {
    vcl::TForm* f = vcl::CreateForm<TReportPreviewForm>(nullptr, *this);
    try {
        f->ShowModal();
    } catch (...) {
        f->Free();
        throw;
    }
    f->Free();
}

void TCustomReport::Print() {
    Generate();
    if (rtl::SameText(DeviceType, "Printer")) {
        if (ShowPrintDialog)
            PrintWithDialog();
        else
            PrintToPrinter(PrinterName);
    } else if (rtl::SameText(DeviceType, "PDF")) {
        if (TextFileName.empty()) throw EReportError("Arquivo de destino do relatório não informado.");
        ExportToPdf(TextFileName);
    } else {
        Preview();
    }
}

}  // namespace rpt
