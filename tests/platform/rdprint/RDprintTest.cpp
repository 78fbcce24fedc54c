#include "rdprint/RDprint.h"

#include <gtest/gtest.h>

#include "../report/TestFiles.h"
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rdprint/RDprintForms.h"
#include "rtl/Files.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

using namespace rdprint;
namespace fs = std::filesystem;

namespace {

using testfiles::ReadAll;

class RDprintTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("rdprint_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        rd_ = new TRDprint(nullptr);
        rd_->TamanhoQteLinhas = 4;
        rd_->TamanhoQteColunas = 20;
        rd_->TamanhoQteLPP = Oito;
        rd_->FonteTamanhoPadrao = S12cpp;
        rd_->UsaGerenciadorImpr = false;
        rd_->PortaComunicacao = (dir_ / "porta.prn").string();
    }
    void TearDown() override {
        rd_->Free();
        fs::remove_all(dir_);
        vcl::Application->Reset();
    }
    // The job of the issue: Imp, ImpF, ImpD over two pages.
    void WriteJob() {
        ASSERT_TRUE(rd_->Abrir());
        rd_->Imp(1, 1, "NOTA FISCAL");
        rd_->ImpF(1, 15, "000123", TFonte{expandido});
        rd_->ImpD(2, 20, "1.234,56", TFonte{comp17});
        rd_->ImpF(3, 3, "Ação", TFonte{negrito, comp17});
        rd_->Novapagina();
        rd_->Imp(2, 5, "CONTINUA");
        rd_->ImpVal(4, 10, "#,##0.00", 1234.5, {});
    }
    fs::path dir_;
    TRDprint* rd_ = nullptr;
    vcl::ScriptedUi ui_;
};

TEST_F(RDprintTest, JobReadsBackAsTextPages) {
    WriteJob();
    ASSERT_TRUE(rd_->Fechar());
    const TJob* job = rd_->Job();
    ASSERT_NE(job, nullptr);
    ASSERT_EQ(job->Paginas.size(), 2u);
    EXPECT_EQ(job->Texto(0),
              "NOTA FISCAL   000123\n"
              "            1.234,56\n"
              "  Ação\n");
    EXPECT_EQ(job->Texto(1),
              "\n"
              "    CONTINUA\n"
              "\n"
              "  1.234,50");
}

TEST_F(RDprintTest, LaterWritesCoverEarlierOnesAndTheGridClips) {
    ASSERT_TRUE(rd_->Abrir());
    rd_->Imp(1, 1, "XXXXXXXXXX");
    rd_->Imp(1, 3, "ab");
    rd_->ImpC(2, 10, "meio", {});
    rd_->Imp(3, 18, "cortado");
    rd_->Imp(9, 1, "fora da página");
    rd_->Imp(0, 0, "Z");  // line 0 and column 0 are the first cell
    EXPECT_EQ(rd_->Job()->Texto(0), "ZXabXXXXXX\n       meio\n                 cor\n");
}

// A form written past the grid is read back whole; the printer and the
// preview still cut it.
TEST_F(RDprintTest, UncutReadBackKeepsWritesPastTheGrid) {
    ASSERT_TRUE(rd_->Abrir());
    rd_->Imp(1, 4, std::string(20, '*'));
    rd_->Imp(6, 2, "abaixo");
    EXPECT_EQ(rd_->Job()->Texto(0), "   *****************\n\n\n");
    EXPECT_EQ(rd_->Job()->TextoSemCorte(0), "   " + std::string(20, '*') + "\n\n\n\n\n abaixo");
}

// Without accents: printed and previewed plain, read back as written.
TEST_F(RDprintTest, WithoutAccentsPrintsAndPreviewsPlainLetters) {
    rd_->Acentuacao = SemAcento;
    ASSERT_TRUE(rd_->Abrir());
    rd_->Imp(1, 1, "Ação Sanitário");
    ASSERT_TRUE(rd_->Fechar());
    const TJob& job = *rd_->Job();
    EXPECT_EQ(job.Texto(0), "Ação Sanitário\n\n\n");
    EXPECT_EQ(job.TextoVisualizado(0), "Acao Sanitario\n\n\n");
    EXPECT_NE(job.EscP().find("Acao Sanitario"), std::string::npos);
    EXPECT_EQ(ReadAll(dir_ / "porta.prn"), job.EscP());
}

TEST_F(RDprintTest, DiscardedJobPrintsNothingAndTheNextOneOpens) {
    ASSERT_TRUE(rd_->Abrir());
    rd_->Imp(1, 1, "pela metade");
    rd_->Descartar();
    EXPECT_FALSE(rd_->Aberto());
    EXPECT_FALSE(fs::exists(dir_ / "porta.prn"));
    EXPECT_TRUE(rd_->Abrir());
}

TEST_F(RDprintTest, EscPBytesOfTheJob) {
    WriteJob();
    ASSERT_TRUE(rd_->Fechar());
    const std::string ESC = "\x1b";
    auto pos = [](int col, int cpi) {
        int p = (col - 1) * 60 / cpi;
        return std::string{char(p & 0xFF), char(p >> 8)};
    };
    std::string expected = ESC + "@" + ESC + "0" + ESC + "C" + char(4);
    // page 1
    expected += ESC + "$" + pos(1, 12) + ESC + "M\x12" + "NOTA FISCAL";
    expected += ESC + "$" + pos(15, 12) + ESC + "M\x12" + ESC + "W1" + "000123" + ESC + "W0";
    expected += "\r\n";
    expected += ESC + "$" + pos(13, 12) + ESC + "P\x0f" + "1.234,56";
    expected += "\r\n";
    expected += ESC + "$" + pos(3, 12) + ESC + "P\x0f" + ESC + "E" + "A\xe7\xe3o" + ESC + "F";
    expected += "\r\n\x0c";
    // page 2
    expected += "\r\n";
    expected += ESC + "$" + pos(5, 12) + ESC + "M\x12" + "CONTINUA";
    expected += "\r\n\r\n";
    expected += ESC + "$" + pos(3, 12) + ESC + "M\x12" + "1.234,50";
    expected += "\r\n\x0c";
    EXPECT_EQ(rd_->Job()->EscP(), expected);
    // Fechar without preview printed the same bytes to the port.
    EXPECT_EQ(ReadAll(dir_ / "porta.prn"), expected);
}

TEST_F(RDprintTest, SecondAbrirIsRefusedWithAnErrorBox) {
    ASSERT_TRUE(rd_->Abrir());
    EXPECT_FALSE(rd_->Abrir());
    ASSERT_NE(ui_.Last(), nullptr);
    EXPECT_EQ(ui_.Last()->type, vcl::mtError);
}

TEST_F(RDprintTest, SetupOkSetsPortCopiesAndPreview) {
    ASSERT_TRUE(rd_->Abrir());
    std::string other = (dir_ / "outra.prn").string();
    ui_.OnModal<TRDprintSetup>("TRDprintSetup", [&](TRDprintSetup& f) {
        ui_.Type(f.cbImpressora, "");
        f.cbImpressora->SetText(other);
        f.edCopias->SetText("2");
        f.ckPreview->SetChecked(false);
        ui_.Click(f.btOk);
    });
    ASSERT_TRUE(rd_->Setup());
    EXPECT_EQ(rd_->PortaComunicacao, other);
    EXPECT_EQ(rd_->Copias, 2);
    rd_->Imp(1, 1, "X");
    ASSERT_TRUE(rd_->Fechar());
    std::string once = rd_->Job()->EscP();
    EXPECT_EQ(ReadAll(other), once + once);
}

TEST_F(RDprintTest, CancelledSetupDropsTheJobAndFiresOnCancel) {
    ASSERT_TRUE(rd_->Abrir());
    int cancels = 0;
    rd_->OnCancel = [&](vcl::TObject*) { ++cancels; };
    ui_.OnModal<TRDprintSetup>("TRDprintSetup", [&](TRDprintSetup& f) { ui_.Click(f.btCancelar); });
    EXPECT_FALSE(rd_->Setup());
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(rd_->Aberto());
    rd_->Imp(1, 1, "ignorado");
    EXPECT_FALSE(rd_->Fechar());
    EXPECT_FALSE(fs::exists(dir_ / "porta.prn"));
}

TEST_F(RDprintTest, PreviewShowsPagesAndPrintsOnlyWhenItsButtonIsActive) {
    rd_->OpcoesPreview.Preview = true;
    rd_->OpcoesPreview.BotaoImprimir = Inativo;
    WriteJob();
    bool shown = false;
    ui_.OnModal<TRDprintPreview>("TRDprintPreview", [&](TRDprintPreview& f) {
        shown = true;
        EXPECT_EQ(f.lbStatus->Caption(), "Página 1 de 2");
        EXPECT_FALSE(ui_.Click(f.btImprimir));
        ui_.Click(f.btProxima);
        EXPECT_EQ(f.lbStatus->Caption(), "Página 2 de 2");
        EXPECT_NE(f.mmPagina->Text().find("CONTINUA"), std::string::npos);
        ui_.Click(f.btFechar);
    });
    ASSERT_TRUE(rd_->Fechar());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(fs::exists(dir_ / "porta.prn"));
}

TEST_F(RDprintTest, QueueNameGoesThroughLpWithAnArgumentVector) {
    testfiles::FakeLp lp(dir_);
    rd_->PortaComunicacao = "Epson; rm -rf x";
    rd_->Copias = 3;
    WriteJob();
    rd_->Fechar();
    EXPECT_EQ(lp.Options(), "-d\nEpson; rm -rf x\n-n\n3\n-o\nraw\n");
    EXPECT_EQ(lp.Job(), rd_->Job()->EscP());
}

}  // namespace
