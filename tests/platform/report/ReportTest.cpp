#include "report/Report.h"

#include <gtest/gtest.h>

#include "TestFiles.h"
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "db/MemTable.h"
#include "misc/Spool.h"
#include "report/Render.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

using namespace rpt;
namespace fs = std::filesystem;

namespace {

using testfiles::ReadAll;

// The texts of a page in the order they were laid out.
std::vector<std::string> Texts(const TPage& p) {
    std::vector<std::string> out;
    for (const TPageItem& it : p.Items)
        if (it.Kind == TItemKind::Text) out.push_back(it.Text);
    return out;
}

const TPageItem* FindText(const TPage& p, const std::string& text) {
    for (const TPageItem& it : p.Items)
        if (it.Kind == TItemKind::Text && it.Text == text) return &it;
    return nullptr;
}

// A customer list over a memory table, built as the list reports are:
// title, column headers, one row per record, "Página n de m" at the right
// of the page footer.
class ListReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        rtl::FixClock(rtl::TDateTime(46000.5));
        dir_ = fs::temp_directory_path() / ("report_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        table_.FieldDefs().Add("CODIGO", db::ftInteger);
        table_.FieldDefs().Add("NOME", db::ftString, 60);
        table_.FieldDefs().Add("VALOR", db::ftFloat);
        table_.CreateDataSet();
        for (int i = 1; i <= rows_; ++i)
            table_.AppendRecord({i, "Cliente " + std::to_string(i), i * 10.5});
        pipe_ = new TppDBPipeline(&owner_);
        pipe_->SetName("ppClientes");
        pipe_->SetDataSet(&table_);
        report_ = new TppReport(&owner_);
        report_->DataPipeline = pipe_;

        auto* title = new TppTitleBand(report_, report_);
        title->Height = 40;
        auto* t = new TppLabel(report_);
        t->SetName("ppTitulo");
        t->SetBand(title);
        t->SetCaption("Relatório de Clientes");
        t->Font.SetHeight(-19);
        t->Font.Style = {vcl::fsBold};
        t->Width = 400;
        t->Height = 30;

        auto* header = new TppColumnHeaderBand(report_, report_);
        header->Height = 20;
        header->Color = vcl::clSilver;
        auto* footer = new TppFooterBand(report_, report_);
        footer->Height = 20;
        auto* detail = new TppDetailBand(report_, report_);
        detail->Height = 14;
        const char* fields[] = {"CODIGO", "NOME", "VALOR"};
        const char* captions[] = {"Código", "Nome", "Valor"};
        for (int i = 0; i < 3; ++i) {
            auto* l = new TppLabel(report_);
            l->Left = header->ElementsRight() + (i ? 10 : 0);
            l->SetBand(header);
            l->SetCaption(captions[i]);
            l->Font.Style = {vcl::fsBold};
            l->Width = i == 1 ? 300 : 100;
            auto* d = new TppDBText(report_);
            d->SetBand(detail);
            d->Data.DataField = fields[i];
            d->Left = l->Left;
            d->Width = l->Width;
            d->Height = 14;
            d->Font.SetHeight(-12);
            if (i == 2) {
                l->Alignment = d->Alignment = vcl::taRightJustify;
                d->Data.DisplayFormat = "#,##0.00";
            }
        }
        auto* page = new TppSystemVariable(report_);
        page->SetName("ppPagina");
        page->SetBand(footer);
        page->VarType = svPageNoDesc;
        page->Alignment = vcl::taRightJustify;
        page->Width = 150;
        page->Left = report_->Page.PrintableWidth() - page->Width;
        auto* date = new TppSystemVariable(report_);
        date->SetBand(footer);
        date->VarType = svDate;
    }
    void TearDown() override {
        fs::remove_all(dir_);
        rtl::SetClock(nullptr);
    }

    int rows_ = 150;
    fs::path dir_;
    vcl::TComponent owner_{nullptr};
    db::TMemTable table_;
    TppDBPipeline* pipe_ = nullptr;
    TppReport* report_ = nullptr;
};

TEST_F(ListReportTest, ThreePagesWithTitleOnceHeadersOnEachAndPageNumbersRight) {
    const auto& pages = report_->Pages();
    ASSERT_EQ(pages.size(), 3u);
    std::vector<std::string> all;
    for (size_t i = 0; i < pages.size(); ++i) {
        const TPage& p = pages[i];
        EXPECT_EQ(FindText(p, "Relatório de Clientes") != nullptr, i == 0) << "page " << i + 1;
        EXPECT_NE(FindText(p, "Código"), nullptr);
        EXPECT_NE(FindText(p, "Valor"), nullptr);
        std::string no = "Página " + std::to_string(i + 1) + " de 3";
        const TPageItem* pn = FindText(p, no);
        ASSERT_NE(pn, nullptr) << no;
        EXPECT_EQ(pn->Alignment, vcl::taRightJustify);
        EXPECT_NEAR(pn->X + pn->W, p.Width - report_->Page.MarginRight, 0.01);
        EXPECT_NEAR(pn->Y + 20, p.Height - report_->Page.MarginBottom, 0.01);
        EXPECT_NE(FindText(p, "09/12/2025"), nullptr);
        // No row crosses into the footer.
        for (const TPageItem& it : p.Items)
            if (it.Kind == TItemKind::Text && it.Text.starts_with("Cliente")) {
                EXPECT_LE(it.Y + it.H, p.Height - report_->Page.MarginBottom - 20 + 0.01);
            }
        for (const std::string& t : Texts(p))
            if (t.starts_with("Cliente ")) all.push_back(t);
    }
    // Every record once, in order.
    ASSERT_EQ(int(all.size()), rows_);
    EXPECT_EQ(all.front(), "Cliente 1");
    EXPECT_EQ(all.back(), "Cliente 150");
    EXPECT_NE(FindText(pages[0], "105,00"), nullptr);  // record 10 formatted
}

// A band's Count, read in its BeforePrint, is how many times it printed on
// the page so far: it starts again on every page (the band that did not
// fit and opened the new page is the first one counted there).
TEST_F(ListReportTest, TheDetailBandCountsItsPrintsPerPage) {
    TBand* detail = report_->FindBand(btDetail);
    std::vector<int> counts;
    detail->BeforePrint = [&](rtl::TObject*) { counts.push_back(detail->Count); };
    const auto& pages = report_->Pages();
    ASSERT_EQ(pages.size(), 3u);
    ASSERT_EQ(int(counts.size()), rows_);
    int reinicios = 0;
    for (size_t i = 1; i < counts.size(); ++i) {
        if (counts[i] == counts[i - 1] + 1) continue;
        EXPECT_EQ(counts[i], 1) << i;
        ++reinicios;
    }
    EXPECT_EQ(counts.front(), 0);
    EXPECT_EQ(reinicios, 2);  // pages two and three
}

TEST_F(ListReportTest, RendersPdfAndPng) {
    fs::path pdf = dir_ / "clientes.pdf";
    report_->ExportToPdf(pdf.string());
    std::string bytes = ReadAll(pdf);
    ASSERT_TRUE(bytes.starts_with("%PDF-"));
    std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page), std::sregex_iterator()), 3);

    fs::path png = dir_ / "pagina1.png";
    report_->ExportToPng(1, png.string());
    std::string img = ReadAll(png);
    ASSERT_GT(img.size(), 24u);
    EXPECT_EQ(img.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (uint8_t(img[at]) << 24) | (uint8_t(img[at + 1]) << 16) | (uint8_t(img[at + 2]) << 8) |
               uint8_t(img[at + 3]);
    };
    EXPECT_EQ(be32(16), 794u);
    EXPECT_EQ(be32(20), 1123u);
    if (const char* keep = std::getenv("FAT_REPORT_KEEP")) fs::copy_file(png, keep, fs::copy_options::overwrite_existing);
}

TEST_F(ListReportTest, EmptyDatasetGivesOnePageWithHeaders) {
    table_.EmptyDataSet();
    const auto& pages = report_->Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(FindText(pages[0], "Código"), nullptr);
    EXPECT_NE(FindText(pages[0], "Página 1 de 1"), nullptr);
}

TEST_F(ListReportTest, LandscapeWidensThePage) {
    report_->Page.Orientation = poLandscape;
    const auto& pages = report_->Pages();
    EXPECT_NEAR(pages[0].Width, MmToUnits(297), 0.01);
    EXPECT_GT(pages.size(), 3u);  // fewer rows fit on a landscape page
}

// A printed report names its own pages' paper, whatever form a printer was
// given for other jobs; the first page printed decides.
TEST_F(ListReportTest, PrintedJobsCarryTheirPagesPaperNotAPrintersForm) {
    testfiles::FakeLp lp(dir_);
    misc::ClearPaperForms();
    misc::DefinePaperForm("", "Custom", 180, 180);
    misc::DefinePaperForm("Laser", "Custom", 180, 180);
    struct Case {
        const char* printer;
        double widthMm, heightMm;
        TPrinterOrientation orientation;
        const char* media;
    };
    const Case cases[] = {
        {"", 210, 297, poPortrait, "A4"},
        {"Laser", 210, 297, poLandscape, "A4"},
        {"", 215.9, 279.4, poPortrait, "Letter"},
        {"", 180, 180, poPortrait, "Custom.180x180mm"},
        {"Laser", 240, 140, poPortrait, "Custom.240x140mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.media);
        report_->Page.PaperWidth = MmToUnits(c.widthMm);
        report_->Page.PaperHeight = MmToUnits(c.heightMm);
        report_->Page.Orientation = c.orientation;
        report_->Reset();
        report_->PrintToPrinter(c.printer, 1, 2, 2);
        const std::string options = lp.Options();
        EXPECT_NE(options.find(std::string("-o\nmedia=") + c.media + "\n"), std::string::npos) << options;
        EXPECT_EQ(options.find("media="), options.rfind("media=")) << options;
        EXPECT_TRUE(lp.Job().starts_with("%PDF-"));
    }
    misc::ClearPaperForms();
}

// Groups, events, stretching memos on an in-memory pipeline.
class BandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pipe_ = new TMemPipeline(&owner_);
        pipe_->Fields = {"UF", "CIDADE", "OBS"};
        pipe_->Rows = {{"PR", "Curitiba", ""}, {"PR", "Londrina", ""}, {"SP", "Santos", ""}};
        report_ = new TppReport(&owner_);
        report_->DataPipeline = pipe_;
        detail_ = new TppDetailBand(report_, report_);
        detail_->Height = 20;
        auto* city = new TppDBText(report_);
        city->SetBand(detail_);
        city->Data.DataField = "CIDADE";
        group_ = new TppGroup(report_);
        group_->SetReport(report_);
        group_->BreakName = "UF";
        group_->HeaderBand = new TppGroupHeaderBand(report_, report_);
        group_->FooterBand = new TppGroupFooterBand(report_, report_);
        auto* uf = new TppDBText(report_);
        uf->SetBand(group_->HeaderBand);
        uf->Data.DataField = "UF";
        footerText_ = new TppLabel(report_);
        footerText_->SetBand(group_->FooterBand);
    }
    // A memo of the detail band on OBS that stretches it for a long text.
    void MemoDoDetalhe() {
        auto* memo = new TppDBMemo(report_);
        memo->SetBand(detail_);
        memo->Data.DataField = "OBS";
        memo->Left = 200;
        memo->Width = 200;
        memo->Height = 16;
    }
    vcl::TComponent owner_{nullptr};
    TMemPipeline* pipe_ = nullptr;
    TppReport* report_ = nullptr;
    TppDetailBand* detail_ = nullptr;
    TppGroup* group_ = nullptr;
    TppLabel* footerText_ = nullptr;
};

TEST_F(BandsTest, GroupHeadersAndFootersSeeTheirOwnRecords) {
    group_->FooterBand->BeforePrint = [&](vcl::TObject*) {
        footerText_->SetCaption("fim " + pipe_->FieldText("UF") + " em " + pipe_->FieldText("CIDADE"));
    };
    const auto& pages = report_->Pages();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Texts(pages[0]), (std::vector<std::string>{"PR", "Curitiba", "Londrina", "fim PR em Londrina", "SP",
                                                         "Santos", "fim SP em Santos"}));
}

TEST_F(BandsTest, BeforePrintCanHideABandAndNewPageBreaksGroups) {
    detail_->BeforePrint = [&](vcl::TObject*) { detail_->Visible = pipe_->FieldText("CIDADE") != "Londrina"; };
    report_->AfterPrint = [&](vcl::TObject*) { detail_->Visible = true; };
    group_->NewPage = true;
    const auto& pages = report_->Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Texts(pages[0]), (std::vector<std::string>{"PR", "Curitiba", ""}));
    EXPECT_EQ(Texts(pages[1]), (std::vector<std::string>{"SP", "Santos", ""}));
}

// A page header shows the record its page starts with, on the first page
// too, wherever the pipeline stood before the report ran.
TEST_F(BandsTest, PageHeadersShowTheFirstRecordOfTheirPage) {
    auto* cabecalho = new TppHeaderBand(report_, report_);
    auto* uf = new TppDBText(report_);
    uf->SetBand(cabecalho);
    uf->Data.DataField = "CIDADE";
    group_->NewPage = true;
    pipe_->Open();
    pipe_->First();
    while (!pipe_->Eof()) pipe_->Next();
    const auto& pages = report_->Pages();
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Texts(pages[0]).at(0), "Curitiba");
    EXPECT_EQ(Texts(pages[1]).at(0), "Santos");
}

TEST_F(BandsTest, StretchingMemoGrowsItsBand) {
    pipe_->Rows = {{"PR", "Curitiba", std::string(400, 'x') + " fim"}, {"PR", "Londrina", "curta"}};
    MemoDoDetalhe();
    const auto& p = report_->Pages()[0];
    const TPageItem* longMemo = FindText(p, std::string(400, 'x') + " fim");
    const TPageItem* next = FindText(p, "Londrina");
    ASSERT_TRUE(longMemo && next);
    EXPECT_GT(longMemo->H, 60);  // several lines
    EXPECT_GE(next->Y, longMemo->Y + longMemo->H - 0.01);
}

// A rule drawn across a stretching band stays under its rows when it is
// told to follow the band; a frame beside them grows to the band's bottom.
TEST_F(BandsTest, ARuleThatFollowsTheBandStaysUnderTheStretchedRows) {
    pipe_->Rows = {{"PR", "Curitiba", std::string(400, 'x') + " fim"}};
    MemoDoDetalhe();
    const double altura = detail_->Height;
    auto* regra = new TQRShape(report_);
    regra->SetBand(detail_);
    regra->Shape = stHorLine;
    regra->Top = altura - 2, regra->Width = 400, regra->Height = 1;
    regra->StretchWithParent = true;
    auto* fixa = new TQRShape(report_);
    fixa->SetBand(detail_);
    fixa->Shape = stHorLine;
    fixa->Top = altura - 2, fixa->Width = 400, fixa->Height = 1;
    const auto& p = report_->Pages()[0];
    const TPageItem* longMemo = FindText(p, std::string(400, 'x') + " fim");
    ASSERT_TRUE(longMemo);
    std::vector<double> linhas;
    for (const TPageItem& i : p.Items)
        if (i.Kind == TItemKind::Line && i.H == 0 && i.W == 400) linhas.push_back(i.Y);
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_GE(std::max(linhas[0], linhas[1]), longMemo->Y + longMemo->H - 2.01) << "the following rule";
    EXPECT_LT(std::min(linhas[0], linhas[1]), longMemo->Y + longMemo->H - 20) << "the fixed rule stays put";
}

// A sub-detail with a pipeline of its own prints a line per record of it
// under each master record; an empty one prints nothing.
TEST_F(BandsTest, SubDetailWithItsOwnPipelinePrintsEachOfItsRecords) {
    pipe_->Rows = {{"PR", "Curitiba", ""}};
    footerText_->SetCaption("fim PR em Curitiba");
    auto* itens = new TMemPipeline(&owner_);
    itens->Fields = {"ITEM"};
    itens->Rows = {{"boi"}, {"vaca"}};
    auto* sub = new TQRSubDetail(report_, report_);
    sub->Master = detail_;
    sub->DataPipeline = itens;
    auto* item = new TppDBText(report_);
    item->SetBand(sub);
    item->Data.DataPipeline = itens;
    item->Data.DataField = "ITEM";
    EXPECT_EQ(Texts(report_->Pages()[0]), (std::vector<std::string>{"PR", "Curitiba", "boi", "vaca", "fim PR em Curitiba"}));
    itens->Rows.clear();
    report_->Reset();
    EXPECT_EQ(Texts(report_->Pages()[0]), (std::vector<std::string>{"PR", "Curitiba", "fim PR em Curitiba"}));
}

TEST_F(BandsTest, FreedElementsAndBandsLeaveTheReport) {
    int before = report_->BandCount();
    group_->FooterBand->Free();
    group_->FooterBand = nullptr;
    EXPECT_EQ(report_->BandCount(), before - 1);
    EXPECT_EQ(detail_->ElementCount(), 1);
    delete detail_->Elements(0);
    EXPECT_EQ(detail_->ElementCount(), 0);
    EXPECT_NO_THROW(report_->Generate());
}

}  // namespace

namespace {

// A picture made by the renderer itself (a red disc on white) placed
// stretched and unstretched on a page.
TEST(ImageTest, PngPicturesDrawStretchedOrNot) {
    fs::path dir = fs::temp_directory_path() / ("report_image_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    TPage disc;
    disc.Width = disc.Height = 20;
    TPageItem e;
    e.Kind = TItemKind::Ellipse;
    e.W = e.H = 20;
    e.BrushColor = vcl::clRed;
    e.PenColor = vcl::clRed;
    disc.Items.push_back(e);
    RenderPng(disc, (dir / "disc.png").string());

    vcl::TComponent owner(nullptr);
    auto* report = new TppReport(&owner);
    auto* band = new TppDetailBand(report, report);
    band->Height = 120;
    for (bool stretch : {false, true}) {
        auto* img = new TppImage(report);
        img->SetBand(band);
        img->Picture.LoadFromFile((dir / "disc.png").string());
        img->Stretch = stretch;
        img->Left = stretch ? 150 : 0;
        img->Width = img->Height = 100;
    }
    auto* missing = new TppImage(report);
    missing->SetBand(band);
    missing->Picture.FileName = (dir / "none.png").string();
    const TPage& p = report->Pages()[0];
    int images = 0;
    for (const TPageItem& it : p.Items) images += it.Kind == TItemKind::Image;
    EXPECT_EQ(images, 2);  // the missing file prints nothing
    RenderPng(p, (dir / "page.png").string(), 0.5);
    EXPECT_EQ(ReadAll(dir / "page.png").substr(1, 3), "PNG");
    if (const char* keep = std::getenv("FAT_REPORT_KEEP_IMAGE"))
        fs::copy_file(dir / "page.png", keep, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
}

}  // namespace

namespace {

// The list-report form: a QuickReport-style report bound to a dataset.
TEST(QuickRepTest, DataSetBoundStraightToTheReport) {
    db::TMemTable t;
    t.FieldDefs().Add("NOME", db::ftString, 20);
    t.CreateDataSet();
    t.AppendRecord({"Ana"});
    t.AppendRecord({"Bia"});
    vcl::TComponent owner(nullptr);
    auto* qr = new TQuickRep(&owner);
    qr->SetDataSet(&t);
    EXPECT_EQ(qr->DataSet(), &t);
    auto* band = new TQRBand(qr, qr);
    band->SetBandType(btDetail);
    auto* text = new TQRDBText(qr);
    text->SetBand(band);
    text->Data.DataField = "NOME";
    EXPECT_EQ(Texts(qr->Pages()[0]), (std::vector<std::string>{"Ana", "Bia"}));
    qr->SetDataSet(nullptr);
    EXPECT_EQ(qr->DataPipeline, nullptr);
    EXPECT_EQ(Texts(qr->Pages()[0]), (std::vector<std::string>{""}));  // no data: the detail once
}

// A fixed-width right-aligned amount too wide for its column prints whole in
// a smaller font; one that fits, and a left-aligned text, keep their font.
TEST(QuickRepTest, ARightAlignedLineTooWideForItsBoxShrinksToFit) {
    db::TMemTable t;
    t.FieldDefs().Add("VALOR", db::ftFloat);
    t.FieldDefs().Add("NOME", db::ftString, 60);
    t.CreateDataSet();
    t.AppendRecord({1234567.89, "FRIGORIFICO DE NOME MUITO COMPRIDO"});
    vcl::TComponent owner(nullptr);
    auto* qr = new TQuickRep(&owner);
    qr->SetDataSet(&t);
    auto* band = new TQRBand(qr, qr);
    band->SetBandType(btDetail);
    const struct {
        const char* campo;
        vcl::TAlignment alinha;
        double largura;
        bool encolhe;
    } casos[] = {{"VALOR", vcl::taRightJustify, 64, true},
                 {"VALOR", vcl::taRightJustify, 200, false},
                 {"NOME", vcl::taLeftJustify, 64, false}};
    vcl::TFont fonte;
    double left = 0;
    for (const auto& c : casos) {
        auto* text = new TQRDBText(qr);
        text->SetBand(band);
        text->Data.DataField = c.campo;
        text->Data.DisplayFormat = std::string(c.campo) == "VALOR" ? ",0.00" : "";
        text->AutoSize = false;
        text->Left = left;
        text->Width = c.largura;
        text->Alignment = c.alinha;
        text->Font.SetHeight(-11);
        fonte = text->Font;
        left += c.largura + 10;
    }
    ASSERT_GT(MeasureTextWidth("1.234.567,89", fonte), 64);
    std::vector<const TPageItem*> itens;
    for (const TPageItem& it : qr->Pages()[0].Items)
        if (it.Kind == TItemKind::Text) itens.push_back(&it);
    ASSERT_EQ(itens.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TPageItem& it = *itens[i];
        EXPECT_EQ(it.Text, i < 2 ? "1.234.567,89" : "FRIGORIFICO DE NOME MUITO COMPRIDO");
        if (casos[i].encolhe) {
            EXPECT_LE(MeasureTextWidth(it.Text, it.Font), it.W);
            EXPECT_GT(it.Font.Height(), -11);
        } else {
            EXPECT_EQ(it.Font.Height(), -11);
        }
    }
}

// Columns of non-wrapping memos keep their rows on lines of their own and
// level with each other: one whose widest row is too wide prints smaller,
// its rows still a line of its own font apart.
TEST(QuickRepTest, NonWrappingMemoColumnsKeepTheirRowsLevel) {
    vcl::TComponent owner(nullptr);
    auto* qr = new TQuickRep(&owner);
    auto* band = new TQRBand(qr, qr);
    band->SetBandType(btDetail);
    std::string codigos, valores;
    for (int i = 1; i <= 10; ++i) {
        codigos += (i > 1 ? "\n" : "") + std::to_string(i);
        valores += (i > 1 ? "\n" : "") + std::string(i == 4 ? "1.234.567,89" : "5,00");
    }
    double left = 0;
    for (const std::string* texto : {&codigos, &valores}) {
        auto* m = new TQRMemo(qr);
        m->SetBand(band);
        m->Left = left;
        m->Width = 50;
        m->WordWrap = false;
        m->Alignment = vcl::taRightJustify;
        m->Font.SetHeight(-11);
        m->Lines.SetText(*texto);
        left += 60;
    }
    std::vector<const TPageItem*> itens;
    for (const TPageItem& it : qr->Pages()[0].Items)
        if (it.Kind == TItemKind::Text) itens.push_back(&it);
    ASSERT_EQ(itens.size(), 2u);
    const TPageItem &a = *itens[0], &b = *itens[1];
    EXPECT_EQ(b.Text, valores);
    EXPECT_EQ(a.Font.Height(), -11);
    EXPECT_GT(b.Font.Height(), -11);  // its widest row shrinks it
    EXPECT_LE(MeasureTextWidth(b.Text, b.Font, b.KeepLines), b.W);
    EXPECT_GE(a.H, 10 * MeasureTextHeight("Xg", a.Font, 0, false) - 0.5);
    EXPECT_GT(a.LinePitch, 0);
    EXPECT_DOUBLE_EQ(a.LinePitch, b.LinePitch);
}

}  // namespace

namespace {

TEST(DBGroupTest, GroupFootersOverADataset) {
    db::TMemTable t;
    t.FieldDefs().Add("UF", db::ftString, 2);
    t.FieldDefs().Add("CIDADE", db::ftString, 20);
    t.CreateDataSet();
    for (auto [uf, c] : {std::pair{"PR", "Curitiba"}, {"PR", "Londrina"}, {"SP", "Santos"}}) t.AppendRecord({uf, c});
    vcl::TComponent owner(nullptr);
    auto* r = new TppReport(&owner);
    r->SetDataSet(&t);
    auto* city = new TppDBText(r);
    city->SetBand(new TppDetailBand(r, r));
    city->Data.DataField = "CIDADE";
    auto* g = new TppGroup(r);
    g->SetReport(r);
    g->BreakName = "UF";
    g->FooterBand = new TppGroupFooterBand(r, r);
    auto* last = new TppDBText(r);
    last->SetBand(g->FooterBand);
    last->Data.DataField = "CIDADE";
    EXPECT_EQ(Texts(r->Pages()[0]),
              (std::vector<std::string>{"Curitiba", "Londrina", "Londrina", "Santos", "Santos"}));
}

}  // namespace
