#include <gtest/gtest.h>

#include "db/MemTable.h"
#include "report/Report.h"
#include "report/Roles.h"

using namespace rpt;

namespace {

std::vector<std::string> AllTexts(TCustomReport& r) {
    std::vector<std::string> out;
    for (const TPage& p : r.Pages())
        for (const TPageItem& it : p.Items)
            if (it.Kind == TItemKind::Text) out.push_back(it.Text);
    return out;
}

class TemplateTest : public ::testing::Test {
protected:
    void SetUp() override {
        pipe_ = new TMemPipeline(&owner_);
        pipe_->SetName("ppItens");
        pipe_->Fields = {"UF", "VALOR"};
        pipe_->Rows = {{"PR", 1.5}, {"PR", 2.0}, {"SP", 3.25}};
        source_ = new TppReport(&owner_);
        source_->DataPipeline = pipe_;
        source_->Page.Orientation = poLandscape;
        auto* header = new TppHeaderBand(source_, source_);
        header->SetName("ppHeaderBand1");
        auto* title = new TppLabel(source_);
        title->SetName("ppTitulo");
        title->SetBand(header);
        title->SetCaption("Vendas por UF");
        title->Font.Style = {vcl::fsBold};
        auto* detail = new TppDetailBand(source_, source_);
        auto* valor = new TppDBText(source_);
        valor->SetBand(detail);
        valor->Data.DataField = "VALOR";
        valor->Data.DisplayFormat = "0.00";
        valor->Alignment = vcl::taRightJustify;
        auto* line = new TppLine(source_);
        line->SetBand(detail);
        auto* group = new TppGroup(source_);
        group->SetName("ppGroup1");
        group->SetReport(source_);
        group->BreakName = "UF";
        group->HeaderBand = new TppGroupHeaderBand(source_, source_);
        group->HeaderBand->SetName("ppGroupHeaderBand1");
        auto* uf = new TppDBText(source_);
        uf->SetBand(group->HeaderBand);
        uf->Data.DataField = "UF";
        uf->Data.DataPipeline = pipe_;
        auto* pg = new TppSystemVariable(source_);
        pg->SetBand(new TppFooterBand(source_, source_));
        pg->VarType = svPageNoDesc;
    }
    vcl::TComponent owner_{nullptr};
    TMemPipeline* pipe_ = nullptr;
    TppReport* source_ = nullptr;
};

TEST_F(TemplateTest, SavedTemplateLoadsIntoTheSameReport) {
    std::string text = source_->Template.SaveToText();
    auto* copy = new TppReport(&owner_);
    copy->Template.LoadFromText(text);
    EXPECT_EQ(copy->DataPipeline, pipe_);
    EXPECT_EQ(copy->Page.Orientation, poLandscape);
    EXPECT_EQ(AllTexts(*copy), AllTexts(*source_));
    EXPECT_EQ(AllTexts(*copy), (std::vector<std::string>{"Vendas por UF", "PR", "1,50", "2,00", "SP", "3,25",
                                                         "Página 1 de 1"}));
    // Components keep their names and classes, so handlers can be bound.
    auto* title = copy->Find<TppLabel>("ppTitulo");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->Font.Style.Contains(vcl::fsBold));
    EXPECT_STREQ(copy->FindComponent("ppHeaderBand1")->ClassName(), "TppHeaderBand");
    // Loading again replaces, not adds.
    int bands = copy->BandCount();
    copy->Template.LoadFromText(text);
    EXPECT_EQ(copy->BandCount(), bands);
    EXPECT_EQ(copy->Template.SaveToText(), text);
}

// A list under a group's header: its band keeps its master and its own rows
// through the template, and prints under each header.
TEST_F(TemplateTest, SubDetailOfAGroupBandPrintsUnderItAndKeepsItsMaster) {
    auto* notas = new TMemPipeline(&owner_);
    notas->SetName("ppNotas");
    notas->Fields = {"NOTA"};
    for (const char* n : {"N1", "N2"}) notas->Rows.push_back({rtl::Variant(std::string(n))});
    auto* lista = new TBand(source_, btSubDetail);
    lista->SetName("ppNotasBand");
    lista->SetReport(source_);
    lista->Master = source_->Find<TBand>("ppGroupHeaderBand1");
    lista->DataPipeline = notas;
    auto* nota = new TppDBText(source_);
    nota->SetBand(lista);
    nota->Data.DataField = "NOTA";
    nota->Data.DataPipeline = notas;

    const std::vector<std::string> esperado{"Vendas por UF", "PR", "N1", "N2", "1,50", "2,00",
                                            "SP", "N1", "N2", "3,25", "Página 1 de 1"};
    EXPECT_EQ(AllTexts(*source_), esperado);
    auto* copy = new TppReport(&owner_);
    copy->Template.LoadFromText(source_->Template.SaveToText());
    EXPECT_EQ(AllTexts(*copy), esperado);
}

TEST_F(TemplateTest, TemplateInADatabaseColumnByName) {
    db::TMemTable table;
    table.FieldDefs().Add("DESCRICAO", db::ftString, 40);
    table.FieldDefs().Add("LAYOUT", db::ftMemo);
    table.CreateDataSet();
    table.AppendRecord({"OUTRO", "{}"});
    source_->Template.DatabaseSettings = {&table, "DESCRICAO", "LAYOUT"};
    source_->Template.DatabaseName = "VENDAS";
    source_->Template.SaveToDatabase();
    source_->Template.SaveToDatabase();  // the same row again
    EXPECT_EQ(table.RecordCount(), 2);

    auto* copy = new TppReport(&owner_);
    copy->Template.DatabaseSettings = {&table, "DESCRICAO", "LAYOUT"};
    copy->Template.DatabaseName = "VENDAS";
    copy->Template.LoadFromDatabase();
    EXPECT_EQ(AllTexts(*copy), AllTexts(*source_));
    copy->Template.DatabaseName = "NENHUM";
    EXPECT_THROW(copy->Template.LoadFromDatabase(), EReportError);
}

TEST_F(TemplateTest, BrokenTemplatesAreRefusedAndLeaveAnEmptyReport) {
    auto* copy = new TppReport(&owner_);
    for (const char* bad : {"", "not json", "{\"format\":\"other\"}",
                            "{\"format\":\"faturamento-report\",\"bands\":[{\"elements\":[{\"class\":\"TNope\"}]}]}",
                            "{\"format\":\"faturamento-report\",\"bands\":[{\"height\":\"alto\"}]}"}) {
        EXPECT_THROW(copy->Template.LoadFromText(bad), EReportError) << bad;
    }
    EXPECT_EQ(copy->BandCount(), 0);
}

}  // namespace
