// Grid export to spreadsheets, file hand-over to the desktop and PDF merge.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "foundation/U_KORVA.h"
#include "foundation/detail/Programas.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "support/NumerosComVirgula.h"
#include "support/ErpFixture.h"
#include "vcl/GridCommon.h"
#include "vcl/ScriptedUi.h"

using namespace U_KORVA;
namespace fs = std::filesystem;

namespace {

struct GradeFixa : vcl::IGridExport {
    vcl::TGridTable Tabela;
    vcl::TGridTable ExportTable() const override { return Tabela; }
};

GradeFixa Grade() {
    GradeFixa g;
    g.Tabela.Captions = {"Pedido", "Cliente", "Valor"};
    g.Tabela.Alignments = {vcl::taRightJustify, vcl::taLeftJustify, vcl::taRightJustify};
    g.Tabela.Rows = {{"00123", "Açougue <Bom> & Cia", "1.234,56"}, {"124", "Mercado Sul", "-7"}};
    g.Tabela.Footer = {"", "", "1.227,56"};
    return g;
}

// A member of the XLSX zip, as text.
std::string Membro(const std::string& zip, const std::string& membro) {
    std::string cmd = "unzip -p '" + zip + "' '" + membro + "'";
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p.get())) > 0) out.append(buf, n);
    return out;
}

class GridExport : public testsupport::ErpTest {
protected:
    fs::path dir = fs::temp_directory_path() / ("fat_found11_" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override {
        fs::remove_all(dir);
        testsupport::ErpTest::TearDown();
    }
    std::string Caminho(const std::string& nome) const { return (dir / nome).string(); }
};

TEST_F(GridExport, XlsxHoldsTitlesRowsNumbersAndFooter) {
    GradeFixa g = Grade();
    std::string arquivo = Caminho("pedidos.xlsx");  // lower case is accepted
    erp.Ui().AnswerFile(arquivo);
    ExportaGridExcel(&g);
    EXPECT_TRUE(erp.Ui().Shown("Exportação do grid concluída."));
    ASSERT_TRUE(rtl::FileExists(arquivo));

    std::string folha = Membro(arquivo, "xl/worksheets/sheet1.xml");
    std::string textos = Membro(arquivo, "xl/sharedStrings.xml");
    for (const char* t : {"Pedido", "Cliente", "Valor", "Açougue &lt;Bom&gt; &amp; Cia", "Mercado Sul", "00123"})
        EXPECT_NE(textos.find(t), std::string::npos) << t;
    EXPECT_NE(folha.find("<v>1234.56</v>"), std::string::npos) << folha;
    EXPECT_NE(folha.find("<v>-7</v>"), std::string::npos);
    EXPECT_NE(folha.find("<v>1227.56</v>"), std::string::npos);  // footer row
    EXPECT_NE(folha.find("<v>124</v>"), std::string::npos);
    EXPECT_NE(folha.find("r=\"C4\""), std::string::npos);
    EXPECT_EQ(folha.find("r=\"A5\""), std::string::npos);
}

TEST_F(GridExport, XlsIsTheXmlSpreadsheet) {
    GradeFixa g = Grade();
    std::string arquivo = Caminho("pedidos.XLS");
    erp.Ui().AnswerFile(arquivo);
    ExportaGridExcel(&g);
    std::string x = rtl::ReadFileText(arquivo);
    EXPECT_NE(x.find("urn:schemas-microsoft-com:office:spreadsheet"), std::string::npos);
    EXPECT_NE(x.find("<Data ss:Type=\"String\">Açougue &lt;Bom&gt; &amp; Cia</Data>"), std::string::npos);
    EXPECT_NE(x.find("<Data ss:Type=\"Number\">1234.56</Data>"), std::string::npos);
    EXPECT_NE(x.find("<Data ss:Type=\"String\">00123</Data>"), std::string::npos);
}

// A comma-decimal LC_NUMERIC, as the Qt application leaves it on a plant
// machine, changes neither file's numbers.
TEST_F(GridExport, NumbersKeepThePointUnderACommaDecimalLocale) {
    testsupport::TNumerosComVirgula virgula;
    if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
    GradeFixa g = Grade();
    const std::string xlsx = Caminho("virgula.xlsx"), xls = Caminho("virgula.xls");
    erp.Ui().AnswerFile(xlsx);
    ExportaGridExcel(&g);
    const std::string folha = Membro(xlsx, "xl/worksheets/sheet1.xml");
    EXPECT_NE(folha.find("<v>1234.56</v>"), std::string::npos) << folha;
    EXPECT_NE(folha.find("<v>1227.56</v>"), std::string::npos);
    erp.Ui().AnswerFile(xls);
    ExportaGridExcel(&g);
    const std::string x = rtl::ReadFileText(xls);
    EXPECT_NE(x.find("<Data ss:Type=\"Number\">1234.56</Data>"), std::string::npos) << x;
}

TEST_F(GridExport, FileChoiceRefusalsWriteNothing) {
    GradeFixa g = Grade();
    // Typed without extension: the dialog's default ".Null" is refused.
    erp.Ui().AnswerFile(Caminho("pedidos"));
    try {
        ExportaGridExcel(&g);
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
    }
    EXPECT_FALSE(rtl::FileExists(Caminho("pedidos.Null")));

    erp.Ui().CancelFile();
    ExportaGridExcel(&g);

    std::string existente = Caminho("velho.xlsx");
    rtl::WriteFileText(existente, "velho");
    erp.Ui().AnswerFile(existente).AnswerTo("Arquivo já existe. Deseja substituí-lo?", vcl::mrNo);
    ExportaGridExcel(&g);
    EXPECT_EQ(rtl::ReadFileText(existente), "velho");
    EXPECT_FALSE(erp.Ui().Shown("Exportação do grid concluída."));

    erp.Ui().AnswerFile(existente).AnswerTo("Arquivo já existe. Deseja substituí-lo?", vcl::mrYes);
    ExportaGridExcel(&g);
    EXPECT_NE(rtl::ReadFileText(existente), "velho");
}

// A PDF whose pages have the given widths, so the merge's order shows.
void CriaPDF(const std::string& arquivo, std::vector<int> larguras) {
    QPDF q;
    q.emptyPDF();
    QPDFPageDocumentHelper paginas(q);
    for (int w : larguras) {
        QPDFObjectHandle p = q.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 " + std::to_string(w) + " 100] /Resources << >> >>"));
        paginas.addPage(QPDFPageObjectHelper(p), false);
    }
    QPDFWriter(q, arquivo.c_str()).write();
}

std::vector<int> Larguras(const std::string& arquivo) {
    QPDF q;
    q.processFile(arquivo.c_str());
    std::vector<int> r;
    for (auto& p : QPDFPageDocumentHelper(q).getAllPages())
        r.push_back(p.getObjectHandle().getKey("/MediaBox").getArrayItem(2).getIntValueAsInt());
    return r;
}

TEST_F(GridExport, MesclaPDFsKeepsThePagesOfEveryFileInOrder) {
    CriaPDF(Caminho("a.pdf"), {100});
    CriaPDF(Caminho("b.pdf"), {200, 300});
    rtl::TStringList arquivos{Caminho("a.pdf"), Caminho("b.pdf")};
    std::string nome = "fat_found11_" + std::to_string(::getpid()) + ".pdf";
    std::string destino = MesclaPDFs(arquivos, nome);
    EXPECT_EQ(destino, DiretorioTemporario() + nome);
    EXPECT_EQ(Larguras(destino), (std::vector<int>{100, 200, 300}));

    rtl::TStringList um{Caminho("b.pdf")};
    EXPECT_EQ(Larguras(MesclaPDFs(um, nome)), (std::vector<int>{200, 300}));

    // An unreadable input raises and leaves no merged file.
    rtl::DeleteFile(destino);
    rtl::WriteFileText(Caminho("ruim.pdf"), "não é um PDF");
    rtl::TStringList ruins{Caminho("a.pdf"), Caminho("ruim.pdf")};
    EXPECT_THROW(MesclaPDFs(ruins, nome), rtl::Exception);
    EXPECT_FALSE(rtl::FileExists(destino));
    EXPECT_FALSE(rtl::FileExists(destino + ".parcial"));
}

TEST_F(GridExport, OpenAndPrintHandTheFileToTheDesktopAsArguments) {
    std::vector<std::vector<std::string>> iniciados;
    auto anterior = foundation_detail::IniciaPrograma();
    foundation_detail::IniciaPrograma() = [&](const std::vector<std::string>& a) {
        iniciados.push_back(a);
        return true;
    };
    std::string arquivo = Caminho("nota 1; rm -rf x.pdf");
    rtl::WriteFileText(arquivo, "%PDF");
    EXPECT_TRUE(AbreArquivo(arquivo));
    EXPECT_TRUE(ImprimeArquivo(arquivo));
    EXPECT_FALSE(AbreArquivo(Caminho("falta.pdf")));
    EXPECT_FALSE(ImprimeArquivo(Caminho("falta.pdf")));
    foundation_detail::IniciaPrograma() = anterior;

    ASSERT_EQ(iniciados.size(), 2u);
    EXPECT_EQ(iniciados[0], (std::vector<std::string>{"xdg-open", arquivo}));
    EXPECT_EQ(iniciados[1], (std::vector<std::string>{"lp", "--", arquivo}));

    EXPECT_TRUE(DLLCarregavel("libc.so.6"));
    EXPECT_FALSE(DLLCarregavel("PDFSplitMerge.DLL"));
}

}  // namespace
