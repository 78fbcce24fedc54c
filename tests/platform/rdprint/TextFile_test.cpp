#include "rdprint/TextFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "../report/TestFiles.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "rtl/Exception.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

using namespace rdprint;
namespace fs = std::filesystem;
using testfiles::ReadAll;
using namespace std::string_literals;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("textfile_test_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        vcl::Application->Reset();
    }
    fs::path dir_;
    vcl::ScriptedUi ui_;
};

TEST_F(TextFileTest, LinesGoOutInAnsiWithCrLfAndRewriteStartsAfresh) {
    std::string nome = (dir_ / "Dup.txt").string();
    TextFile F;
    AssignFile(F, nome);
    Rewrite(F);
    Writeln(F, "\x1b\x0f");
    Write(F, "Ação ");
    Writeln(F, "R$ 1,00");
    Writeln(F);
    CloseFile(F);
    EXPECT_EQ(ReadAll(nome), "\x1b\x0f\r\nA\xe7\xe3o R$ 1,00\r\n\r\n");

    Append(F);
    Writeln(F, "fim");
    CloseFile(F);
    EXPECT_EQ(ReadAll(nome), "\x1b\x0f\r\nA\xe7\xe3o R$ 1,00\r\n\r\nfim\r\n");

    Rewrite(F);
    Writeln(F, "nova");
    Rewrite(F);  // an open file is closed and created again
    Writeln(F, "outra");
    CloseFile(F);
    EXPECT_EQ(ReadAll(nome), "outra\r\n");
}

TEST_F(TextFileTest, WritingAClosedFileOrOpeningAMissingFolderFails) {
    TextFile F;
    EXPECT_THROW(Writeln(F, "x"), rtl::EInOutError);
    AssignFile(F, (dir_ / "falta" / "Dup.txt").string());
    EXPECT_THROW(Rewrite(F), rtl::EInOutError);
    EXPECT_FALSE(F.Aberto());
    // Windows folder separators in a configured name are folders here.
    fs::create_directories(dir_ / "sub");
    AssignFile(F, dir_.string() + "\\sub\\Nota.txt");
    Rewrite(F);
    Writeln(F, "1");
    CloseFile(F);
    EXPECT_EQ(ReadAll(dir_ / "sub" / "Nota.txt"), "1\r\n");
}

TEST(TextFileDevice, PrinterDeviceNames) {
    const std::pair<const char*, const char*> casos[] = {
        {"PRN", "LPT1"}, {"prn", "LPT1"}, {"LPT2", "LPT2"}, {"lpt1:", "LPT1"}, {"COM3", "COM3"},
        {"LPT0", ""},    {"Dup.txt", ""}, {"C:\\Dup.txt", ""}, {"", ""},
    };
    for (auto [nome, porta] : casos) EXPECT_EQ(TextFile::PortaDoDispositivo(nome), porta) << nome;
}

TEST(TextFileJob, ControlCodesTakeNoPlaceAndPagesBreakAtFormFeedOrFullPage) {
    // ESC SI condensed, ESC $ with two parameter bytes, CR over-printing, a
    // form feed, then a third page after three lines.
    std::string bytes = "\x1b\x0f" "AB\r\n"
                        "\x1b$\x10\x00" "C\xe7" "D\rx\r\n"
                        "\f"
                        "L1\r\nL2\r\nL3\r\nL4\x1b\x12\r\n"s;
    TJob job = JobDoTexto(bytes, 3, 10);
    ASSERT_EQ(job.Paginas.size(), 3u);
    EXPECT_EQ(job.Texto(0), "AB\nxçD\n");
    EXPECT_EQ(job.Texto(1), "L1\nL2\nL3");
    EXPECT_EQ(job.Texto(2), "L4\n\n");
    // A closing form feed makes no empty page.
    EXPECT_EQ(JobDoTexto("X\r\n\f", 3, 10).Paginas.size(), 1u);
}

TEST_F(TextFileTest, PrintAndPreviewSendTheFileUnchanged) {
    std::string arquivo = (dir_ / "Nota.txt").string();
    std::string bytes = "\x1b\x0f" "NOTA 1\r\n\fNOTA 2\r\n";
    {
        TextFile F;
        AssignFile(F, arquivo);
        Rewrite(F);
        Write(F, "\x1b\x0f" "NOTA 1\r\n\fNOTA 2\r\n");
        CloseFile(F);
    }
    std::string porta = (dir_ / "porta.prn").string();
    ImprimeArquivoTexto(arquivo, porta, 2);
    EXPECT_EQ(ReadAll(porta), bytes + bytes);
    fs::remove(porta);

    TRDprint* rd = new TRDprint(nullptr);
    rd->TamanhoQteLinhas = 36;
    rd->PortaComunicacao = porta;
    bool mostrou = false;
    ui_.OnModal<TRDprintPreview>("TRDprintPreview", [&](TRDprintPreview& f) {
        mostrou = true;
        EXPECT_EQ(f.lbStatus->Caption(), "Página 1 de 2");
        const vcl::TCanvasOps& desenho = f.pbPagina->Canvas.Operations();
        EXPECT_TRUE(std::any_of(desenho.begin(), desenho.end(), [](const vcl::TCanvasOp& op) {
            return op.Kind == vcl::TCanvasOpKind::Text && op.Text == "NOTA 1" && op.Rect.Left == 0 && op.Rect.Top == 0;
        }));
        ui_.Click(f.btImprimir);
        ui_.Click(f.btFechar);
    });
    VisualizaArquivoTexto(*rd, arquivo);
    rd->Free();
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(ReadAll(porta), bytes);
    EXPECT_THROW(ImprimeArquivoTexto((dir_ / "nenhum.txt").string(), porta), rtl::EFOpenError);
}

}  // namespace
