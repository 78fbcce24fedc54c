#include "report/Viewer.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "db/MemTable.h"
#include "report/Roles.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"

using namespace rpt;
namespace fs = std::filesystem;

namespace {

using testfiles::ReadAll;

// A report of n pages: a detail band as tall as the printable height.
class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("viewer_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        pipe_ = new TMemPipeline(&owner_);
        pipe_->Fields = {"N"};
        for (int i = 1; i <= 3; ++i) pipe_->Rows.push_back({i});
        report_ = new TppReport(&owner_);
        report_->DataPipeline = pipe_;
        auto* detail = new TppDetailBand(report_, report_);
        detail->Height = report_->Page.Height() - report_->Page.MarginTop - report_->Page.MarginBottom;
        auto* t = new TppDBText(report_);
        t->SetBand(detail);
        t->Data.DataField = "N";
        viewer_ = new TppViewer(&owner_);
        viewer_->Width = 854;  // page width 794 + dead space 30 on each side
        viewer_->Height = 600;
        viewer_->OnPageChange = [this](vcl::TObject*) { pageChanges_.push_back(viewer_->AbsolutePageNo()); };
        viewer_->OnStatusChange = [this](vcl::TObject*) { statuses_.push_back(viewer_->Status()); };
        viewer_->SetReport(report_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        vcl::Application->Reset();
    }
    fs::path dir_;
    vcl::TComponent owner_{nullptr};
    TMemPipeline* pipe_ = nullptr;
    TppReport* report_ = nullptr;
    TppViewer* viewer_ = nullptr;
    std::vector<int> pageChanges_;
    std::vector<std::string> statuses_;
};

TEST_F(ViewerTest, NavigationStaysInsideThePagesAndReportsChanges) {
    EXPECT_EQ(viewer_->PageCount(), 3);
    EXPECT_EQ(viewer_->AbsolutePageNo(), 1);
    EXPECT_EQ(viewer_->Status(), "Página 1 de 3");
    viewer_->NextPage();
    viewer_->LastPage();
    viewer_->NextPage();  // already last: no change
    EXPECT_EQ(viewer_->AbsolutePageNo(), 3);
    viewer_->GotoPage(99);
    EXPECT_EQ(viewer_->AbsolutePageNo(), 3);
    viewer_->GotoPage(-5);
    EXPECT_EQ(viewer_->AbsolutePageNo(), 1);
    viewer_->PriorPage();
    EXPECT_EQ(viewer_->AbsolutePageNo(), 1);
    EXPECT_EQ(pageChanges_, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(statuses_, (std::vector<std::string>{"Página 1 de 3", "Página 2 de 3", "Página 3 de 3",
                                                   "Página 1 de 3"}));
}

TEST_F(ViewerTest, ZoomSettingsAndScrollRanges) {
    struct Case {
        TZoomSetting zoom;
        int percent;
        double scale;
    };
    const double ph = report_->Page.Height(), pw = report_->Page.Width();
    for (Case c : {Case{zsPageWidth, 0, 794 / pw}, Case{zsWholePage, 0, std::min(794 / pw, 540 / ph)}, Case{zs100Percent, 0, 1.0},
                   Case{zsPercentage, 50, 0.5}}) {
        if (c.zoom == zsPercentage)
            viewer_->SetZoomPercentage(c.percent);
        else
            viewer_->SetZoomSetting(c.zoom);
        EXPECT_NEAR(viewer_->Scale(), c.scale, 1e-9) << c.zoom;
        EXPECT_EQ(viewer_->VertRange(), std::max(0, int(std::ceil(ph * c.scale)) + 60 - 600));
        EXPECT_EQ(viewer_->HorzRange(), std::max(0, int(std::ceil(pw * c.scale)) + 60 - 854));
    }
    viewer_->SetZoomSetting(zsPageWidth);
    EXPECT_TRUE(viewer_->AtTop());
    viewer_->ScrollVert(10);
    EXPECT_EQ(viewer_->VertPosition(), 10 * viewer_->ScrollStep);
    viewer_->ScrollToBottom();
    EXPECT_TRUE(viewer_->AtBottom());
    viewer_->ScrollVert(1);
    EXPECT_EQ(viewer_->VertPosition(), viewer_->VertRange());
    // A smaller zoom pulls the position back inside the new range.
    viewer_->SetZoomSetting(zsWholePage);
    EXPECT_EQ(viewer_->VertPosition(), 0);
    viewer_->ScrollHorz(-1);
    EXPECT_EQ(viewer_->HorzPosition(), 0);
}

// The focused viewer scrolls by its keys, inside the page's ranges; keys
// with Ctrl or Alt are left to the form.
TEST_F(ViewerTest, ArrowAndPageKeysScrollTheFocusedViewer) {
    viewer_->SetZoomPercentage(200);
    ASSERT_GT(viewer_->VertRange(), 2 * viewer_->Height);
    ASSERT_GT(viewer_->HorzRange(), 0);
    const int step = viewer_->ScrollStep, view = viewer_->Height;
    struct Case {
        vcl::Word key;
        vcl::TShiftState shift;
        int vert, horz;  // the positions after the key, from 0/0 then down one view
    };
    for (Case c : {Case{vcl::VK_NEXT, {}, 2 * view, 0}, Case{vcl::VK_PRIOR, {}, 0, 0}, Case{vcl::VK_DOWN, {}, view + step, 0},
                   Case{vcl::VK_UP, {}, view - step, 0}, Case{vcl::VK_RIGHT, {}, view, step}, Case{vcl::VK_LEFT, {}, view, 0},
                   Case{vcl::VK_NEXT, vcl::ssCtrl, view, 0}}) {
        viewer_->SetVertPosition(view);
        viewer_->SetHorzPosition(0);
        vcl::Word k = c.key;
        viewer_->KeyDown(k, c.shift);
        EXPECT_EQ(viewer_->VertPosition(), c.vert) << c.key;
        EXPECT_EQ(viewer_->HorzPosition(), c.horz) << c.key;
        EXPECT_EQ(k == 0, c.shift.Empty()) << c.key << ": a key scrolled is taken";
    }
    viewer_->ScrollToBottom();
    vcl::Word k = vcl::VK_NEXT;
    viewer_->KeyDown(k, {});
    EXPECT_EQ(viewer_->VertPosition(), viewer_->VertRange());
}

// A page fitted to the room never scrolls in the direction it was fitted
// to, whatever the room's size (a range of one pixel left a scroll bar).
TEST_F(ViewerTest, AFittedPageDoesNotScrollWhereItFits) {
    for (auto [w, h] : {std::pair{900, 700}, {854, 600}, {1280, 954}, {1600, 945}, {333, 1000}, {1111, 517}}) {
        viewer_->Width = w;
        viewer_->Height = h;
        viewer_->SetZoomSetting(zsPageWidth);
        EXPECT_EQ(viewer_->HorzRange(), 0) << w << "x" << h;
        viewer_->SetZoomSetting(zsWholePage);
        EXPECT_EQ(viewer_->HorzRange(), 0) << w << "x" << h;
        EXPECT_EQ(viewer_->VertRange(), 0) << w << "x" << h;
    }
}

TEST_F(ViewerTest, PrintGoesThroughTheDialogAndLp) {
    vcl::ScriptedUi ui;
    testfiles::FakeLp lp(dir_);
    ui.AnswerPrint(true, "Laser");
    ui.AnswerPrint(false);
    bool printed = viewer_->Print();
    bool cancelled = viewer_->Print();
    EXPECT_TRUE(printed);
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(lp.Options(), "-d\nLaser\n-n\n1\n-o\nmedia=A4\n");  // the job names its pages' paper
    EXPECT_TRUE(lp.Job().starts_with("%PDF-"));
}

// "Print to File" in the dialog: the report's pages go to that PDF, not
// to a printer and not to the preview.
TEST_F(ViewerTest, PrintToFileInTheDialogWritesThePdfThere) {
    vcl::ScriptedUi ui;
    testfiles::FakeLp lp(dir_);
    bool previewed = false;
    ui.OnModal("ReportPreview", [&](vcl::TCustomForm& f) {
        previewed = true;
        ui.Click(f.Find<vcl::TControl>("btFechar"));
    });
    const fs::path pdf = dir_ / "escolhido.pdf";
    ui.AnswerPrintToFile(pdf.string());
    report_->DeviceType = "Printer";
    report_->ShowPrintDialog = true;
    report_->Print();
    EXPECT_FALSE(previewed);
    EXPECT_FALSE(fs::exists(dir_ / "job"));  // nothing spooled
    const std::string bytes = ReadAll(pdf);
    ASSERT_TRUE(bytes.starts_with("%PDF-"));
    int paginas = 0;
    for (size_t i = 0; (i = bytes.find("/Type /Page", i)) != std::string::npos; i += 11)
        if (bytes.compare(i, 12, "/Type /Pages") != 0) ++paginas;
    EXPECT_EQ(paginas, report_->PageCount());
    EXPECT_EQ(paginas, 3);
    EXPECT_TRUE(ui.Unused().empty());
}

TEST_F(ViewerTest, ExportsPdfAndTheBuiltInPreviewPages) {
    fs::path pdf = dir_ / "out.pdf";
    viewer_->ExportToPdf(pdf.string());
    EXPECT_TRUE(ReadAll(pdf).starts_with("%PDF-"));

    vcl::ScriptedUi ui;
    int seen = 0;
    ui.OnModal("ReportPreview", [&](vcl::TCustomForm& f) {
        auto* v = f.Find<TppViewer>("Viewer");
        ASSERT_NE(v, nullptr);
        ui.Click(f.Find<vcl::TControl>("btUltima"));
        seen = v->AbsolutePageNo();
        ui.Click(f.Find<vcl::TControl>("btFechar"));
    });
    report_->Print();  // DeviceType "Screen": the preview
    EXPECT_EQ(seen, 3);

    report_->DeviceType = "PDF";
    report_->TextFileName = (dir_ / "device.pdf").string();
    report_->Print();
    EXPECT_TRUE(ReadAll(dir_ / "device.pdf").starts_with("%PDF-"));
}

}  // namespace
