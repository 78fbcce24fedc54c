#include "rdprint/RDprint.h"

#include <gtest/gtest.h>

#include "../report/TestFiles.h"
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "rdprint/RDprintForms.h"
#include "rtl/Files.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

using namespace rdprint;
namespace fs = std::filesystem;

namespace {

using testfiles::ReadAll;

// The text the preview drew as `texto`, or none.
const vcl::TCanvasOp* Desenho(const TRDprintPreview& f, std::string_view texto) {
    for (const vcl::TCanvasOp& op : f.pbPagina->Canvas.Operations())
        if (op.Kind == vcl::TCanvasOpKind::Text && op.Text == texto) return &op;
    return nullptr;
}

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
    rd_->Imp(1, 6, "  ");  // blanks print no ink
    rd_->ImpC(2, 10, "meio", {});
    rd_->Imp(3, 18, "cortado");
    rd_->Imp(9, 1, "fora da página");
    rd_->Imp(0, 0, "Z");  // line 0 and column 0 are the first cell
    EXPECT_EQ(rd_->Job()->Texto(0), "ZXabXXXXXX\n       meio\n                 cor\n");
    // Read back past the grid, the line keeps what the printer prints there.
    EXPECT_EQ(rd_->Job()->Texto(0, true), "ZXabXXXXXX\n       meio\n                 cortado\n");
}

TEST_F(RDprintTest, DescartaDropsTheOpenJobAndTheNextOneOpens) {
    ASSERT_TRUE(rd_->Abrir());
    rd_->Imp(1, 1, "PRIMEIRO");
    rd_->Descarta();
    EXPECT_FALSE(rd_->Aberto());
    EXPECT_EQ(rd_->Job(), nullptr);
    EXPECT_FALSE(rd_->Fechar());  // nothing printed
    EXPECT_FALSE(fs::exists(dir_ / "porta.prn"));
    ASSERT_TRUE(rd_->Abrir());    // no "already open" box
    rd_->Imp(1, 1, "SEGUNDO");
    EXPECT_EQ(rd_->Job()->Texto(0), "SEGUNDO\n\n\n");
    EXPECT_TRUE(ui_.Texts().empty());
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

// A job nothing was written to feeds no sheet: no bytes reach the port,
// with or without pages begun, and it reads back without pages.
TEST_F(RDprintTest, JobWithNothingWrittenSendsNothing) {
    for (bool novaPagina : {false, true}) {
        SCOPED_TRACE(novaPagina);
        ASSERT_TRUE(rd_->Abrir());
        if (novaPagina) rd_->Novapagina();
        ASSERT_TRUE(rd_->Fechar());
        EXPECT_TRUE(rd_->Job()->Paginas.empty());
        EXPECT_FALSE(fs::exists(dir_ / "porta.prn"));
    }
    // A blank page before a written one still feeds its sheet.
    ASSERT_TRUE(rd_->Abrir());
    rd_->Novapagina();
    rd_->Imp(1, 1, "X");
    ASSERT_TRUE(rd_->Fechar());
    EXPECT_EQ(rd_->Job()->Paginas.size(), 2u);
    EXPECT_EQ(ReadAll(dir_ / "porta.prn"), rd_->Job()->EscP());
}

// A failure on the second page's note: what was placed after the mark,
// the page begun for it included, goes; the job stays open on the first
// page and prints it alone. Without a mark the whole job goes.
TEST_F(RDprintTest, DropAfterTheMarkKeepsTheFinishedPages) {
    ASSERT_TRUE(rd_->Abrir());
    rd_->Imp(1, 1, "NOTA 1");
    rd_->MarcaConcluido();
    rd_->Imp(2, 1, "DEPOIS DA MARCA");
    rd_->Novapagina();
    rd_->Imp(1, 1, "NOTA 2 PELA METADE");
    rd_->DescartaAposMarca();
    ASSERT_TRUE(rd_->Aberto());
    ASSERT_EQ(rd_->Job()->Paginas.size(), 1u);
    EXPECT_EQ(rd_->Job()->Texto(0), "NOTA 1\n\n\n");
    ASSERT_TRUE(rd_->Fechar());
    const std::string impresso = ReadAll(dir_ / "porta.prn");
    EXPECT_NE(impresso.find("NOTA 1"), std::string::npos);
    EXPECT_EQ(impresso.find("NOTA 2"), std::string::npos);
    EXPECT_EQ(impresso.find("DEPOIS"), std::string::npos);

    // A new job starts without the old mark.
    ASSERT_TRUE(rd_->Abrir());
    rd_->Imp(1, 1, "SEM MARCA");
    rd_->DescartaAposMarca();
    EXPECT_FALSE(rd_->Aberto());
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

// A carriage return and line feed inside a text go on at column 1 of the
// next line, in the read-back and in the bytes sent, as on the printer.
TEST_F(RDprintTest, LineBreaksInsideATextContinueAtColumnOne) {
    ASSERT_TRUE(rd_->Abrir());
    rd_->ImpF(1, 5, "PRIMEIRA\r\n SEGUNDA\r\n", TFonte{comp17}, vcl::clNone);
    const TJob& job = *rd_->Job();
    ASSERT_EQ(job.Paginas[0].Textos.size(), 2u);
    EXPECT_EQ(job.Paginas[0].Textos[0].Linha, 1);
    EXPECT_EQ(job.Paginas[0].Textos[0].Coluna, 5);
    EXPECT_EQ(job.Paginas[0].Textos[1].Linha, 2);
    EXPECT_EQ(job.Paginas[0].Textos[1].Coluna, 1);
    EXPECT_EQ(job.Paginas[0].Textos[1].Texto, " SEGUNDA");
    std::istringstream linhas(job.Texto(0, true));
    std::string l1, l2;
    std::getline(linhas, l1);
    std::getline(linhas, l2);
    EXPECT_EQ(l1, "    PRIMEIRA");
    EXPECT_EQ(l2.substr(0, 8), " SEGUNDA");
    // One line feed between the pieces: the second stands on the next line.
    const std::string bytes = job.EscP();
    const size_t a = bytes.find("PRIMEIRA"), b = bytes.find(" SEGUNDA");
    ASSERT_TRUE(a != std::string::npos && b != std::string::npos && a < b);
    const std::string entre = bytes.substr(a, b - a);
    EXPECT_EQ(entre.find("\r\n"), entre.rfind("\r\n"));
    EXPECT_NE(entre.find("\r\n"), std::string::npos);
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
        // The clerk's own language, unless the screen names the dialog.
        EXPECT_EQ(f.Caption(), "Configuração da Impressora");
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
        EXPECT_NE(Desenho(f, "CONTINUA"), nullptr);
        ui_.Click(f.btFechar);
    });
    ASSERT_TRUE(rd_->Fechar());
    EXPECT_TRUE(shown);
    EXPECT_FALSE(fs::exists(dir_ / "porta.prn"));
}

// A preview of a job without pages claims no page: none shown, none to go to.
TEST_F(RDprintTest, PreviewOfAJobWithoutPagesShowsPageZeroOfZero) {
    rd_->OpcoesPreview.Preview = true;
    bool shown = false;
    ui_.OnModal<TRDprintPreview>("TRDprintPreview", [&](TRDprintPreview& f) {
        shown = true;
        EXPECT_EQ(f.lbStatus->Caption(), "Página 0 de 0");
        EXPECT_FALSE(f.btAnterior->Enabled());
        EXPECT_FALSE(f.btProxima->Enabled());
        ui_.Click(f.btFechar);
    });
    ASSERT_TRUE(rd_->Abrir());
    ASSERT_TRUE(rd_->Fechar());
    EXPECT_TRUE(shown);
}

// The preview draws each text where the printer puts it (its column in the
// default pitch) and as wide as its own pitch prints it: 17 characters of
// [comp17] on a 10 cpi page fill 10 cells and end where the next field starts.
TEST_F(RDprintTest, PreviewDrawsEachTextInItsOwnPitchAtItsColumn) {
    struct Caso {
        TSize padrao;
        TFonte fonte;
        double cpi;  // the text's own pitch
    };
    const Caso casos[] = {
        {S10cpp, TFonte{comp17}, 17},           {S10cpp, TFonte{negrito, comp20}, 20},
        {S10cpp, TFonte{comp12}, 12},           {S10cpp, TFonte{comp15}, 15},
        {S10cpp, TFonte{expandido}, 5},         {S10cpp, {}, 10},
        {S17cpp, TFonte{normal}, 10},           {S17cpp, TFonte{comp17}, 17},
        {S20cpp, TFonte{expandido, comp17}, 8.5}, {S05cpp, TFonte{expandido}, 5},
    };
    rd_->OpcoesPreview.Preview = true;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(CaracteresPorPolegada(c.padrao)) + " cpi page, text at " + std::to_string(c.cpi));
        rd_->FonteTamanhoPadrao = c.padrao;
        ASSERT_TRUE(rd_->Abrir());
        rd_->ImpF(2, 3, "VENDA DE PRODUCAO", c.fonte);
        rd_->Imp(2, 13, "5.101");
        bool visto = false;
        ui_.OnModal<TRDprintPreview>("TRDprintPreview", [&](TRDprintPreview& f) {
            visto = true;
            const int celula = f.LarguraCelula(), linha = f.AlturaLinha();
            ASSERT_GT(celula, 0);
            const vcl::TCanvasOp* comprimido = Desenho(f, "VENDA DE PRODUCAO");
            const vcl::TCanvasOp* cfop = Desenho(f, "5.101");
            ASSERT_TRUE(comprimido && cfop);
            EXPECT_EQ(comprimido->Rect.Left, 2 * celula);
            EXPECT_EQ(comprimido->Rect.Top, linha);
            EXPECT_EQ(comprimido->Rect.Width(),
                      std::lround(17 * celula * CaracteresPorPolegada(c.padrao) / c.cpi));
            EXPECT_TRUE(comprimido->Stretched);
            EXPECT_EQ(comprimido->FontStyle.Contains(vcl::fsBold), c.fonte.Contains(negrito));
            EXPECT_EQ(cfop->Rect.Left, 12 * celula);
            EXPECT_EQ(cfop->Rect.Top, linha);
            EXPECT_EQ(cfop->Rect.Width(), 5 * celula);
            // The sheet holds the whole text, however wide it prints.
            EXPECT_GE(f.pbPagina->Width, std::max(comprimido->Rect.Right, 20 * celula));
            EXPECT_EQ(f.pbPagina->Height, 4 * linha);
            ui_.Click(f.btFechar);
        });
        ASSERT_TRUE(rd_->Fechar());
        EXPECT_TRUE(visto);
    }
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

namespace {

TEST_F(RDprintTest, LineSpacingChangedMidPageKeepsEachLineAtItsSpacing) {
    rd_->TamanhoQteLinhas = 10;
    rd_->TamanhoQteLPP = Seis;
    ASSERT_TRUE(rd_->Abrir());
    rd_->Imp(2, 1, "ANTES");
    rd_->TamanhoQteLPP = Oito;  // an observation box in finer lines
    rd_->ImpF(4, 3, "obs 1", TFonte{comp20});
    rd_->ImpF(5, 3, "obs 2", TFonte{comp20});
    rd_->TamanhoQteLPP = Seis;
    rd_->Imp(7, 1, "DEPOIS");
    ASSERT_TRUE(rd_->Fechar());
    const TJob* job = rd_->Job();
    EXPECT_EQ(job->Texto(0), "\nANTES\n\n  obs 1\n  obs 2\n\nDEPOIS\n\n\n");
    const std::string ESC = "\x1b";
    const std::string bytes = job->EscP();
    // 6 lpi up to line 2, 8 lpi for the feeds to lines 4 and 5, 6 lpi again to 7.
    size_t antes = bytes.find("ANTES"), oito = bytes.find(ESC + "0"), obs = bytes.find("obs 1"),
           seis = bytes.find(ESC + "2", oito), depois = bytes.find("DEPOIS");
    ASSERT_NE(oito, std::string::npos);
    ASSERT_NE(seis, std::string::npos);
    EXPECT_EQ(bytes.substr(0, 3), ESC + "@" + ESC.substr(0, 1));
    EXPECT_LT(antes, oito);
    EXPECT_EQ(bytes.substr(oito, 6), ESC + "0\r\n\r\n");  // the switch, then the two feeds to line 4
    EXPECT_LT(oito, obs);
    EXPECT_LT(obs, seis);
    EXPECT_EQ(bytes.substr(seis, 6), ESC + "2\r\n\r\n");
    EXPECT_LT(seis, depois);
}

TEST_F(RDprintTest, CustomPrinterModelSendsItsOwnCodes) {
    TModeloPersonalizado m;
    m.Nome = "Modelo Personalizado - (Epson)";
    m.Oito = CodigosDecimais("27 48");
    m.Seis = CodigosDecimais("27 50");
    m.SaltoPagina = CodigosDecimais("12");
    m.TamanhoPagina = CodigosDecimais("27 67 66");
    m.Negrito = CodigosDecimais("27 69");
    m.Normal = CodigosDecimais("18 27 80");
    m.Comprimir17 = CodigosDecimais("27 80 27 15");
    m.Reset = CodigosDecimais("27 80 18 20 27 53 27 70 27 45 48");
    m.Inicializar = CodigosDecimais("27 64");
    rd_->Impressora = Personalizado;
    rd_->ModeloPersonalizado = m;
    rd_->TamanhoQteLPP = Seis;
    rd_->FonteTamanhoPadrao = S10cpp;
    rd_->Acentuacao = Transliterate;
    ASSERT_TRUE(rd_->Abrir());
    rd_->ImpF(1, 1, "Ação", TFonte{normal, negrito});
    rd_->ImpF(1, 11, "x", TFonte{comp17});
    ASSERT_TRUE(rd_->Fechar());
    const std::string reset = "\x1bP\x12\x14\x1b" "5\x1b" "F\x1b-0";
    const std::string col1("\0\0", 2), col11{char(60), char(0)};
    const std::string esperado = std::string("\x1b@") + "\x1b" "2" + "\x1b" "CB" + "\x1b$" + col1 + "\x12\x1bP" +
                                 "\x1b" "E" + "Acao" + reset + "\x1b$" + col11 + "\x1bP\x1b\x0f" + "x" + reset +
                                 "\r\n\x0c";
    EXPECT_EQ(rd_->Job()->EscP(), esperado);
    EXPECT_EQ(ReadAll(dir_ / "porta.prn"), rd_->Job()->EscP());
    EXPECT_THROW(CodigosDecimais("27 300"), rtl::EConvertError);
    EXPECT_THROW(CodigosDecimais("27,48"), rtl::EConvertError);
}

TEST_F(RDprintTest, PreviewSetupButtonFollowsItsStateAndChoosesThePrinter) {
    rd_->OpcoesPreview.Preview = true;
    rd_->OpcoesPreview.BotaoSetup = Inativo;
    rd_->TitulodoRelatorio = "Emissão dos Fretes";
    rd_->CaptionSetup = "Configuração";
    WriteJob();
    ui_.OnModal<TRDprintPreview>("TRDprintPreview", [&](TRDprintPreview& f) {
        EXPECT_EQ(f.Caption(), "Visualização - Emissão dos Fretes");
        EXPECT_TRUE(f.btSetup->Visible());
        EXPECT_FALSE(ui_.Click(f.btSetup));
        ui_.Click(f.btFechar);
    });
    ASSERT_TRUE(rd_->Fechar());

    rd_->OpcoesPreview.BotaoSetup = Ativo;
    const std::string outra = (dir_ / "outra.prn").string();
    WriteJob();
    ui_.OnModal<TRDprintSetup>("TRDprintSetup", [&](TRDprintSetup& f) {
        EXPECT_EQ(f.Caption(), "Configuração");
        f.cbImpressora->SetText(outra);
        ui_.Click(f.btOk);
    });
    ui_.OnModal<TRDprintPreview>("TRDprintPreview", [&](TRDprintPreview& f) {
        EXPECT_TRUE(ui_.Click(f.btSetup));
        ui_.Click(f.btImprimir);
        ui_.Click(f.btFechar);
    });
    ASSERT_TRUE(rd_->Fechar());
    EXPECT_EQ(ReadAll(outra), rd_->Job()->EscP());
    EXPECT_FALSE(fs::exists(dir_ / "porta.prn"));

    rd_->OpcoesPreview.BotaoSetup = Invisivel;
    WriteJob();
    ui_.OnModal<TRDprintPreview>("TRDprintPreview", [&](TRDprintPreview& f) {
        EXPECT_FALSE(f.btSetup->Visible());
        ui_.Click(f.btFechar);
    });
    ASSERT_TRUE(rd_->Fechar());
}

}  // namespace

namespace {

// A form that sets its own page after its caller opened the job prints on
// that page, every page of the job; a line written below the page's last
// one is printed and previewed, not dropped.
TEST_F(RDprintTest, PageSetUpChangedOnAnOpenJobAppliesToTheWholeJob) {
    ASSERT_TRUE(rd_->Abrir());  // 4 lines of 20 at 8 lpi, 12 cpi
    rd_->TamanhoQteLinhas = 6;
    rd_->TamanhoQteColunas = 30;
    rd_->TamanhoQteLPP = Seis;
    rd_->FonteTamanhoPadrao = S10cpp;
    rd_->Imp(1, 25, "largo");
    rd_->Novapagina();
    rd_->Imp(7, 1, "abaixo");  // one line below the page
    ASSERT_TRUE(rd_->Fechar());
    const TJob& job = *rd_->Job();
    EXPECT_EQ(job.Linhas, 6);
    EXPECT_EQ(job.Colunas, 30);
    EXPECT_EQ(job.LPP, Seis);
    EXPECT_EQ(job.Pitch, S10cpp);
    EXPECT_EQ(job.Texto(0), std::string(24, ' ') + "largo\n\n\n\n\n");
    EXPECT_EQ(job.TextoVisualizado(1), "\n\n\n\n\n\nabaixo");
    const std::string ESC = "\x1b";
    const std::string bytes = job.EscP();
    EXPECT_EQ(bytes.substr(0, 7), ESC + "@" + ESC + "2" + ESC + "C" + char(6));
    const int pos = 24 * 60 / 10;  // column 25 at 10 cpi
    EXPECT_NE(bytes.find(ESC + "$" + char(pos & 0xFF) + char(pos >> 8) + ESC + "P\x12" + "largo"), std::string::npos);
    // Page 2: six feeds reach line 7.
    EXPECT_NE(bytes.find("\x0c\r\n\r\n\r\n\r\n\r\n\r\n" + ESC + "$"), std::string::npos);
    EXPECT_NE(bytes.find("abaixo"), std::string::npos);
}

}  // namespace

namespace {

// The set-up dialog's model and collation decide the bytes of the job
// already open: a model chosen there prints in its codes, and copies go
// as whole sets or page by page.
TEST_F(RDprintTest, SetupModelAndCollationDecideThePrintedBytes) {
    TModeloPersonalizado m;
    m.Inicializar = "<INI>";
    m.SaltoPagina = "<FF>";
    rd_->ModeloPersonalizado = m;
    struct Case {
        TModeloImpressora antes;
        const char* modelo;
        const char* copias;
        bool intercalar;
        std::string ordem;  // first letters of the printed pages: P(rimeira), S(egunda)
        bool personalizado;
    };
    const Case cases[] = {
        {Epson, "Personalizado", "2", true, "PSPS", true},
        {Epson, "Epson", "2", false, "PPSS", false},
        {Personalizado, "Genérico", "3", false, "PPPSSS", false},
        {Personalizado, "Personalizado", "1", false, "PS", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.modelo) + " x" + c.copias + (c.intercalar ? " intercaladas" : ""));
        fs::remove(dir_ / "porta.prn");
        rd_->Impressora = c.antes;
        rd_->Intercalar = true;
        ASSERT_TRUE(rd_->Abrir());
        rd_->Imp(1, 1, "PRIMEIRA");
        rd_->Novapagina();
        rd_->Imp(1, 1, "SEGUNDA");
        bool dialogo = false;
        ui_.OnModal<TRDprintSetup>("TRDprintSetup", [&](TRDprintSetup& f) {
            dialogo = true;
            // The dialog opens on the component's settings.
            EXPECT_EQ(f.cbModelo->ItemIndex(), int(c.antes));
            EXPECT_TRUE(f.ckIntercalar->Checked());
            EXPECT_TRUE(ui_.Select(f.cbModelo, c.modelo));
            ui_.Type(f.edCopias, "");
            f.edCopias->SetText(c.copias);
            if (f.ckIntercalar->Checked() != c.intercalar) ui_.Click(f.ckIntercalar);
            ui_.Click(f.btOk);
        });
        ASSERT_TRUE(rd_->Setup());
        ASSERT_TRUE(dialogo);
        EXPECT_EQ(rd_->Intercalar, c.intercalar);
        ASSERT_TRUE(rd_->Fechar());
        const std::string bytes = ReadAll(dir_ / "porta.prn");
        std::string ordem;
        for (size_t i = 0; (i = bytes.find_first_of("PS", i)) != std::string::npos; ++i)
            if (bytes.compare(i, 8, "PRIMEIRA") == 0 || bytes.compare(i, 7, "SEGUNDA") == 0) ordem += bytes[i];
        EXPECT_EQ(ordem, c.ordem);
        EXPECT_EQ(bytes.starts_with("<INI>"), c.personalizado);
        EXPECT_EQ(bytes.starts_with("\x1b@"), !c.personalizado);
        // The job reads back in the model it printed in.
        EXPECT_EQ(rd_->Job()->Modelo.has_value(), c.personalizado);
    }
}

}  // namespace
