// The report preview: generation on the first focus of the page box,
// paging by buttons, page number and keys, zoom and Escape.
#include <gtest/gtest.h>

#include <string>

#include "db/Query.h"
#include "foundation/NumEdit.h"
#include "foundation/U_Preview.h"
#include "inbound/LarguraColunas.h"
#include "report/Roles.h"
#include "report/Viewer.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

class Preview : public testsupport::ErpTest {
protected:
    // A report of four pages: a detail band a page high per record.
    void SetUp() override {
        report = new rpt::TppReport(nullptr);
        auto* detalhe = new rpt::TppDetailBand(report, report);
        detalhe->Height = report->Page.Height() - report->Page.MarginTop - report->Page.MarginBottom - 1;
        auto* l = new rpt::TppLabel(report);
        l->SetBand(detalhe);
        l->SetCaption("página");
        report->BeforePrint = [this](rtl::TObject*) { ++geracoes; };
        mem = new db::TQuery(nullptr);
        mem->SetDatabaseName("Data_Base");
        mem->SQL().Add("SELECT 1 N FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL UNION ALL SELECT 4 FROM DUAL");
        mem->Open();
        report->SetDataSet(mem);
    }
    void TearDown() override {
        report->Free();
        mem->Free();
        ErpTest::TearDown();
    }
    rpt::TppReport* report = nullptr;
    db::TQuery* mem = nullptr;
    int geracoes = 0;
};

TEST_F(Preview, PagesZoomAndTheFirstFocusGeneratesOnce) {
    auto* f = vcl::CreateForm<TF_Preview>(nullptr, F_Preview);
    erp.Ui().OnModal<TF_Preview>("TF_Preview", [&](TF_Preview& p) {
        // The page box has the focus from the show: the pages exist.
        EXPECT_TRUE(p.NumEdit1->Focused());
        const int geradas = geracoes;
        EXPECT_GE(geradas, 1);
        ASSERT_EQ(p.ppViewer1->PageCount(), 4);
        erp.Ui().Focus(p.DedureComboBox1);
        erp.Ui().Focus(p.NumEdit1);
        EXPECT_EQ(geracoes, geradas);  // later focus changes do not regenerate

        erp.Ui().Click(p.SpeedButton6);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 4);
        EXPECT_EQ(int(p.NumEdit1->Value()), 4);
        erp.Ui().Click(p.SpeedButton4);
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 3);

        p.NumEdit1->SetText("");
        erp.Ui().Type(p.NumEdit1, "9");
        erp.Ui().Press(&p, "Enter");
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 4);  // the viewer's nearest page
        p.ppViewer1->ScrollToBottom();
        erp.Ui().Press(&p, "PgDn");
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 4);
        erp.Ui().Press(&p, "Ctrl+Home");
        EXPECT_EQ(p.ppViewer1->AbsolutePageNo(), 1);

        erp.Ui().Select(p.DedureComboBox1, "50%");
        EXPECT_EQ(p.ppViewer1->ZoomSetting(), rpt::zsPercentage);
        EXPECT_EQ(p.ppViewer1->ZoomPercentage(), 50);
        EXPECT_TRUE(p.NumEdit1->Focused());
        erp.Ui().Select(p.DedureComboBox1, "Página Inteira");
        EXPECT_EQ(p.ppViewer1->ZoomSetting(), rpt::zsWholePage);

        erp.Ui().Press(&p, "Esc");
    });
    f->Execute(report);
    EXPECT_FALSE(f->Visible());
    f->Free();
    EXPECT_EQ(F_Preview, nullptr);
}

// The toolbar's buttons hold their captions with a button's margins, in the
// screen's font: "Imprime" no longer touches its border.
TEST_F(Preview, TheToolbarButtonsHoldTheirCaptionsWithTheirMargins) {
    largura_teste::FonteDaTela tela;
    auto* f = vcl::CreateForm<TF_Preview>(nullptr, F_Preview);
    for (vcl::TSpeedButton* b : {f->B_Sair, f->B_Imprime}) {
        const std::string titulo = rtl::StringReplace(b->Caption(), "&", "", rtl::rfReplaceAll);
        EXPECT_GE(b->Width, vcl::ScreenTextWidth(b, titulo) + 16) << titulo;
    }
    f->Free();
}

}  // namespace
