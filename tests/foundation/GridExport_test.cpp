// Grid export to spreadsheets, file hand-over to the desktop and PDF merge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

// Has to stand before the qpdf headers, which read it: 4 leaves out the old PointerHolder type, so
// the code works with std::shared_ptr.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include "db/db.h"
#include "foundation/U_KORVA.h"
#include "foundation/detail/Programas.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "support/NumerosComVirgula.h"
#include "support/ErpFixture.h"
#include "vcl/Builder.h"
#include "vcl/DBGrids.h"
#include "vcl/Forms.h"
#include "vcl/GridCommon.h"
#include "vcl/ScriptedUi.h"
#include "vcl/cxGrid.h"

using namespace U_KORVA;
namespace fs = std::filesystem;

namespace {

// A grid without a window: the export asks for its table through IGridExport, so a test can fill
// in captions, rows and formats by hand.
struct GradeFixa : vcl::IGridExport {
    vcl::TGridTable Tabela;
    vcl::TGridTable ExportTable() const override { return Tabela; }
};

// The table has shown texts but no typed values, so the export must judge by the text: 1.234,56
// and -7 are numbers, while 00123 would lose its zeros as one. The first customer's name holds
// characters that XML must escape.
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
    // unzip -p writes the member to its standard output, so nothing is unpacked on disk. The tests
    // need that program on the machine.
    std::string cmd = "unzip -p '" + zip + "' '" + membro + "'";
    // pclose runs when the pointer goes out of scope. If popen fails, the pointer is null, the
    // loop is skipped and the text comes back empty.
    std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
    std::string out;
    char buf[4096];
    size_t n;
    while (p && (n = fread(buf, 1, sizeof buf, p.get())) > 0) out.append(buf, n);
    return out;
}

// Each test gets a folder of its own, emptied afterwards; the process id in its name keeps test
// processes running side by side apart.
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

// The captions fill row 1, the two data rows 2 and 3, and the footer row 4. Numbers are looked for
// in the sheet itself, texts in the shared strings.
TEST_F(GridExport, XlsxHoldsTitlesRowsNumbersAndFooter) {
    GradeFixa g = Grade();
    std::string arquivo = Caminho("pedidos.xlsx");  // lower case is accepted
    // The answer to the file dialog is queued before the export, which asks for the name during
    // the call.
    erp.Ui().AnswerFile(arquivo);
    ExportaGridExcel(&g);
    EXPECT_TRUE(erp.Ui().Shown("Exportação do grid concluída."));
    ASSERT_TRUE(rtl::FileExists(arquivo));

    std::string folha = Membro(arquivo, "xl/worksheets/sheet1.xml");
    std::string textos = Membro(arquivo, "xl/sharedStrings.xml");
    // The code 00123 has to be among the texts, and the special characters have to arrive escaped.
    for (const char* t : {"Pedido", "Cliente", "Valor", "Açougue &lt;Bom&gt; &amp; Cia", "Mercado Sul", "00123"})
        EXPECT_NE(textos.find(t), std::string::npos) << t;
    // The shown 1.234,56 is read with the point for thousands and the comma for decimals, and
    // written the way the format wants it.
    EXPECT_NE(folha.find("<v>1234.56</v>"), std::string::npos) << folha;
    EXPECT_NE(folha.find("<v>-7</v>"), std::string::npos);
    EXPECT_NE(folha.find("<v>1227.56</v>"), std::string::npos);  // footer row
    EXPECT_NE(folha.find("<v>124</v>"), std::string::npos);
    // C4 is the footer's total; with no A5 the sheet ends there.
    EXPECT_NE(folha.find("r=\"C4\""), std::string::npos);
    EXPECT_EQ(folha.find("r=\"A5\""), std::string::npos);
}

// The extension, here in capitals, picks the other format: a single XML text that can be read
// without unzipping.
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
    // Holds the comma locale while it is in scope. Where it cannot be set, the test is skipped
    // with the reason, since passing would prove nothing.
    testsupport::TNumerosComVirgula virgula;
    if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
    GradeFixa g = Grade();
    const std::string xlsx = Caminho("virgula.xlsx"), xls = Caminho("virgula.xls");
    erp.Ui().AnswerFile(xlsx);
    ExportaGridExcel(&g);
    const std::string folha = Membro(xlsx, "xl/worksheets/sheet1.xml");
    // Written with the locale's own separator, this would be 1234,56, which is no number in the
    // file.
    EXPECT_NE(folha.find("<v>1234.56</v>"), std::string::npos) << folha;
    EXPECT_NE(folha.find("<v>1227.56</v>"), std::string::npos);
    erp.Ui().AnswerFile(xls);
    ExportaGridExcel(&g);
    const std::string x = rtl::ReadFileText(xls);
    EXPECT_NE(x.find("<Data ss:Type=\"Number\">1234.56</Data>"), std::string::npos) << x;
}

// A cell of an XLSX sheet: its value, whether it is a shared string, and
// the number format its style gives.
struct CelulaXlsx {
    // Existe stays false when the sheet has no such cell, which is how the tests recognise a null.
    bool Existe = false, Texto = false;
    std::string Valor, Formato;
};

// Follows the cell to its format in three steps: the s attribute is a position in the cellXfs
// list, the entry there gives a numFmtId, and that id gives the format code. With s="2", for
// example, the third entry counts.
CelulaXlsx LeCelula(const std::string& folha, const std::string& estilos, const std::string& ref) {
    CelulaXlsx r;
    std::smatch m;
    if (!std::regex_search(folha, m, std::regex("<c r=\"" + ref + "\"([^>]*)>(.*?)</c>"))) return r;
    r.Existe = true;
    // Copied as strings because the searches below reuse m, which holds no more than positions in
    // the text searched.
    const std::string atributos = m[1], corpo = m[2];
    // For a shared string, Valor is an index into the strings table and not the text itself.
    r.Texto = atributos.find("t=\"s\"") != std::string::npos;
    if (std::regex_search(corpo, m, std::regex("<v>([^<]*)</v>"))) r.Valor = m[1];
    // A cell without the attribute has style 0.
    size_t estilo = 0;
    if (std::regex_search(atributos, m, std::regex("s=\"(\\d+)\""))) estilo = std::stoul(m[1]);
    // The formats libxlsxwriter writes under their built-in numbers.
    std::map<std::string, std::string> formatos{{"0", ""}, {"1", "0"}, {"2", "0.00"}, {"3", "#,##0"}, {"4", "#,##0.00"}};
    // Formats beyond the built-in ones are declared in the styles with their own ids and join the
    // map. The expression is a named object because the iterator keeps a pointer to it.
    const std::regex numFmt("<numFmt numFmtId=\"(\\d+)\" formatCode=\"([^\"]*)\"");
    for (std::sregex_iterator i(estilos.begin(), estilos.end(), numFmt), fim; i != fim; ++i) formatos[(*i)[1]] = (*i)[2];
    // Narrowed to cellXfs first: cellStyleXfs holds xf entries too, and counting those would shift
    // each position.
    std::regex_search(estilos, m, std::regex("<cellXfs[^>]*>(.*?)</cellXfs>"));
    const std::string xfs = m[1];
    std::vector<std::string> ids;
    const std::regex xf("<xf numFmtId=\"(\\d+)\"");
    for (std::sregex_iterator i(xfs.begin(), xfs.end(), xf), fim; i != fim; ++i) ids.push_back((*i)[1]);
    // Quotes in a format code are escaped in the XML and are turned back for comparison. A style
    // outside the list leaves Formato empty.
    if (estilo < ids.size()) r.Formato = std::regex_replace(formatos[ids[estilo]], std::regex("&quot;"), "\"");
    return r;
}

// A grid over a query: the spreadsheet holds each cell's value with its
// type and the column's format, not the text the grid shows.
class GridExportQuery : public GridExport {
protected:
    // The first row has a value in each column, the second just a date with a time of day, so
    // types, formats and nulls can be checked with two rows. The query stays closed, and each test
    // opens it when its grid and handlers are ready.
    void SetUp() override {
        GridExport::SetUp();
        Exec("CREATE TABLE KORVA.TESTE_EXPORTA (PRECO NUMBER(15,4), PESO NUMBER, EMISSAO DATE, "
             "CODIGO VARCHAR2(10), CNPJ VARCHAR2(14))");
        Exec("INSERT INTO KORVA.TESTE_EXPORTA VALUES (12.3456, 1234.56, TO_DATE('05/03/2026','DD/MM/YYYY'), "
             "'00123', '12345678000195')");
        Exec("INSERT INTO KORVA.TESTE_EXPORTA VALUES (NULL, NULL, "
             "TO_DATE('05/03/2026 14:30:15','DD/MM/YYYY HH24:MI:SS'), NULL, NULL)");
        form = vcl::CreateForm<vcl::TForm>(nullptr);
        q = vcl::Make<db::TQuery>(form, "Q_Exporta");
        q->SetDatabaseName("Data_Base");
        // Both dates fall on the same day and the one at midnight sorts first, so the full row is
        // row 2 of the sheet and the one with nulls row 3.
        q->SQL().SetText("select * from KORVA.TESTE_EXPORTA order by EMISSAO");
        ds = vcl::Make<db::TDataSource>(form, "DS_Exporta");
        ds->SetDataSet(q);
    }
    // The form owns the query, the data source and the grid, so freeing it removes them all,
    // before the folder and the base fixture go.
    void TearDown() override {
        form->Free();
        GridExport::TearDown();
    }
    // Builds grid, view, level and columns as a form would. Two columns get properties of their
    // own: PRECO a display mask, and CNPJ right alignment, which must not make a number of its
    // digits.
    vcl::TcxGrid* CxGrid() {
        auto* g = vcl::Make<vcl::TcxGrid>(form, form, "cxGrid1").Get();
        auto* v = vcl::Make<vcl::TcxGridDBTableView>(form, g, "cxGrid1DBTableView1").Get();
        // The level is what ties the view to the grid.
        vcl::Make<vcl::TcxGridLevel>(form, g, "cxGrid1Level1").Get()->SetGridView(v);
        v->DataController.SetDataSource(ds);
        for (const char* campo : {"PRECO", "PESO", "EMISSAO", "CODIGO", "CNPJ"}) {
            auto* c = vcl::Make<vcl::TcxGridDBColumn>(form, v, std::string("cxGrid1DBTableView1") + campo).Get();
            c->DataBinding.FieldName = campo;
            // One side is made a std::string because comparing two char pointers would compare
            // addresses and not the text.
            if (campo == std::string("PRECO")) c->SetPropertiesClass<vcl::TcxCurrencyEditProperties>().DisplayFormat = ",0.00";
            if (campo == std::string("CNPJ")) c->SetPropertiesClass<vcl::TcxTextEditProperties>().Alignment = vcl::taRightJustify;
        }
        return g;
    }
    vcl::TForm* form = nullptr;
    db::TQuery* q = nullptr;
    db::TDataSource* ds = nullptr;
};

TEST_F(GridExportQuery, XlsxCellsHoldTheValuesWithTheColumnsFormats) {
    vcl::TcxGrid* grade = CxGrid();
    q->Open();
    form->Show();
    const std::string arquivo = Caminho("valores.xlsx");
    erp.Ui().AnswerFile(arquivo);
    ExportaGridExcel(grade);
    const std::string folha = Membro(arquivo, "xl/worksheets/sheet1.xml");
    const std::string estilos = Membro(arquivo, "xl/styles.xml");
    const std::string textos = Membro(arquivo, "xl/sharedStrings.xml");
    // valor counts for numbers and dates alone; for texts the flag is enough. Dates are day
    // numbers: 05/03/2026 is 46086, and 14:30:15 adds 52215 of the day's 86400 seconds. The two
    // dates share a column but not a format: a time of day brings in the longer one.
    struct {
        const char* ref;
        bool texto;
        double valor;
        const char* formato;
    } casos[] = {
        {"A2", false, 12.3456, "#,##0.00"},  // four decimals kept, two shown
        {"B2", false, 1234.56, ""},          // a plain number column
        {"C2", false, 46086, "dd/mm/yyyy"},
        {"C3", false, 46086 + 52215 / 86400.0, "dd/mm/yyyy hh:mm:ss"},
        {"D2", true, 0, ""},  // the code keeps its leading zeros
        {"E2", true, 0, ""},  // digits of a text column stay text
    };
    for (const auto& c : casos) {
        CelulaXlsx cel = LeCelula(folha, estilos, c.ref);
        ASSERT_TRUE(cel.Existe) << c.ref << folha;
        EXPECT_EQ(cel.Texto, c.texto) << c.ref;
        if (c.texto) continue;
        // An empty value becomes nan, which fails the comparison and names the cell, whereas
        // std::stod would throw on an empty text and end the test.
        EXPECT_NEAR(std::stod(cel.Valor.empty() ? "nan" : cel.Valor), c.valor, 1e-9) << c.ref << " " << cel.Valor;
        EXPECT_EQ(cel.Formato, c.formato) << c.ref;
    }
    for (const char* t : {"00123", "12345678000195", "PRECO"}) EXPECT_NE(textos.find(t), std::string::npos) << t;
    // A null leaves no cell at all, neither a zero nor an empty text.
    for (const char* nulo : {"A3", "B3", "D3", "E3"}) EXPECT_FALSE(LeCelula(folha, estilos, nulo).Existe) << nulo;
}

TEST_F(GridExportQuery, XlsCellsHoldTheValuesWithTheColumnsFormats) {
    // The data grid takes the formats from its fields.
    auto* grade = vcl::Make<vcl::TDBGrid>(form, form, "DBGrid1").Get();
    grade->SetDataSource(ds);
    // Set before the query opens, as the handler runs on opening, when the fields are there to be
    // given a mask.
    q->AfterOpen = [](db::TDataSet& d) {
        static_cast<db::TNumericField&>(d.FieldByName("PRECO")).DisplayFormat = ",0.00";
    };
    q->Open();
    form->Show();
    const std::string arquivo = Caminho("valores.xls");
    erp.Ui().AnswerFile(arquivo);
    ExportaGridExcel(grade);
    const std::string x = rtl::ReadFileText(arquivo);
    // The style whose number format is the given one.
    auto estilo = [&](const std::string& formato) {
        // Finds the format and goes back to the nearest style opening before it; 14 is the length
        // of the searched text up to the id. An unknown format gives "?", so the cell expected
        // with it is not found and the check fails.
        size_t p = x.find("<NumberFormat ss:Format=\"" + formato + "\"/>");
        if (p == std::string::npos) return std::string("?");
        size_t id = x.rfind("<Style ss:ID=\"", p) + 14;
        return x.substr(id, x.find('"', id) - id);
    };
    // The first Row element holds the captions, so the data begins at the second. The text runs on
    // to the end of the file and covers both data rows.
    const std::string linha1 = x.substr(x.find("<Row>", x.find("<Row>") + 1));
    // Each expected piece joins position, style, type and value, so a right value under a wrong
    // format does not pass. The decimals are stored as 12.3456 though the mask shows two, and
    // dates are written in ISO form.
    for (const std::string& c : {"<Cell ss:Index=\"1\" ss:StyleID=\"" + estilo("#,##0.00") + "\"><Data ss:Type=\"Number\">12.3456</Data>",
                                 std::string("<Cell ss:Index=\"2\" ss:StyleID=\"d\"><Data ss:Type=\"Number\">1234.56</Data>"),
                                 "<Cell ss:Index=\"3\" ss:StyleID=\"" + estilo("dd/mm/yyyy") + "\"><Data ss:Type=\"DateTime\">2026-03-05T00:00:00.000</Data>",
                                 "<Cell ss:Index=\"3\" ss:StyleID=\"" + estilo("dd/mm/yyyy hh:mm:ss") + "\"><Data ss:Type=\"DateTime\">2026-03-05T14:30:15.000</Data>",
                                 std::string("<Cell ss:Index=\"4\"><Data ss:Type=\"String\">00123</Data>")})
        EXPECT_NE(linha1.find(c), std::string::npos) << c << "\n" << x;
    // The second row has its date only.
    const std::string linha2 = linha1.substr(linha1.find("<Row>", 1));
    EXPECT_EQ(linha2.find("ss:Index=\"1\""), std::string::npos) << linha2;
    EXPECT_EQ(linha2.find("ss:Index=\"5\""), std::string::npos) << linha2;
}

// The columns' display masks as spreadsheet number formats.
TEST_F(GridExport, XlsxNumberFormatsFollowTheDisplayMasks) {
    // Each case becomes one column, with the mask as its caption. A leading comma in a mask asks
    // for thousands separators, so ,0.000 becomes #,##0.000 and ,00.00 keeps its two forced digits
    // as #,#00.00. Literal text has to be quoted, minutes change from nn to mm, and the mask c,
    // given a date without time, yields the date alone.
    struct {
        vcl::TGridValueKind tipo;
        const char* mascara;
        rtl::Variant valor;
        const char* formato;
    } casos[] = {
        {vcl::TGridValueKind::Number, ",0.000", 1.5, "#,##0.000"},
        {vcl::TGridValueKind::Number, "0.0000", 1.5, "0.0000"},
        {vcl::TGridValueKind::Number, "##,###,##0.00", 1.5, "##,###,##0.00"},
        {vcl::TGridValueKind::Number, ",00.00", 1.5, "#,#00.00"},
        {vcl::TGridValueKind::Number, ",0.00 %", 1.5, "#,##0.00\" %\""},  // the mask's % does not scale
        {vcl::TGridValueKind::Number, "R$ ,0.00", 1.5, "\"R$ \"#,##0.00"},
        {vcl::TGridValueKind::Number, ",0.00;(,0.00)", -1.5, "#,##0.00;(#,##0.00)"},
        {vcl::TGridValueKind::Number, "#;0;", 1.5, "#;0;#"},  // an empty section shows like the first
        {vcl::TGridValueKind::DateTime, "dd/mm/yyyy hh:nn", rtl::Variant(rtl::TDateTime(46086.5)), "dd/mm/yyyy hh:mm"},
        {vcl::TGridValueKind::DateTime, "c", rtl::Variant(rtl::TDateTime(46086)), "dd/mm/yyyy"},
    };
    GradeFixa g;
    // One row is enough; the loop adds a cell to it for each case, in step with captions,
    // alignments, kinds and formats, which all have to keep the same length.
    g.Tabela.Rows.emplace_back();
    g.Tabela.Values.emplace_back();
    for (const auto& c : casos) {
        g.Tabela.Captions.push_back(c.mascara);
        g.Tabela.Alignments.push_back(vcl::taLeftJustify);
        g.Tabela.Kinds.push_back(c.tipo);
        g.Tabela.Formats.push_back(c.mascara);
        // A shown text that is no number: a cell filled from it would be a text and fail the check
        // below.
        g.Tabela.Rows[0].push_back("shown");
        g.Tabela.Values[0].push_back(c.valor);
    }
    const std::string arquivo = Caminho("formatos.xlsx");
    erp.Ui().AnswerFile(arquivo);
    ExportaGridExcel(&g);
    const std::string folha = Membro(arquivo, "xl/worksheets/sheet1.xml");
    const std::string estilos = Membro(arquivo, "xl/styles.xml");
    for (size_t i = 0; i < std::size(casos); ++i) {
        // The column letter is counted from A, which holds for up to 26 cases; the values stand in
        // row 2, under the captions.
        CelulaXlsx cel = LeCelula(folha, estilos, std::string(1, char('A' + i)) + "2");
        EXPECT_FALSE(cel.Texto) << casos[i].mascara;
        EXPECT_EQ(cel.Formato, casos[i].formato) << casos[i].mascara;
    }
}

// Four ways of not exporting, then one that goes through: a refused extension, a cancelled dialog,
// an existing file kept and, last, the same file replaced.
TEST_F(GridExport, FileChoiceRefusalsWriteNothing) {
    GradeFixa g = Grade();
    // Typed without extension: the dialog's default ".Null" is refused.
    erp.Ui().AnswerFile(Caminho("pedidos"));
    // Caught by hand because the message matters and not just the type; FAIL reports the case
    // where nothing is raised.
    try {
        ExportaGridExcel(&g);
        FAIL() << "no exception";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Extensão de arquivo não suportada!");
    }
    EXPECT_FALSE(rtl::FileExists(Caminho("pedidos.Null")));

    // Cancelling is no error: the call returns without raising.
    erp.Ui().CancelFile();
    ExportaGridExcel(&g);

    std::string existente = Caminho("velho.xlsx");
    rtl::WriteFileText(existente, "velho");
    erp.Ui().AnswerFile(existente).AnswerTo("Arquivo já existe. Deseja substituí-lo?", vcl::mrNo);
    ExportaGridExcel(&g);
    EXPECT_EQ(rtl::ReadFileText(existente), "velho");
    // The log has not been emptied in this test, so this covers all the attempts so far.
    EXPECT_FALSE(erp.Ui().Shown("Exportação do grid concluída."));

    erp.Ui().AnswerFile(existente).AnswerTo("Arquivo já existe. Deseja substituí-lo?", vcl::mrYes);
    ExportaGridExcel(&g);
    EXPECT_NE(rtl::ReadFileText(existente), "velho");
}

// A folder the clerk may not write in is told in the clerk's words.
TEST_F(GridExport, AFolderThatCannotBeWrittenIsToldInPortuguese) {
    GradeFixa g = Grade();
    // The folder "sem" is never created, so opening the file fails; both formats are tried because
    // each has its own way of writing.
    for (const char* nome : {"sem/pedidos.xlsx", "sem/pedidos.xls"}) {
        erp.Ui().AnswerFile(Caminho(nome));
        try {
            ExportaGridExcel(&g);
            FAIL() << "no exception: " << nome;
        } catch (const rtl::Exception& e) {
            // The word comes from the spreadsheet library's English message, which must not reach
            // the clerk.
            EXPECT_EQ(std::string(e.what()).find("Usually"), std::string::npos) << e.what();
            const std::string m = e.what();
            // The message has to name the full path, so the clerk sees which folder is meant.
            EXPECT_NE(m.find(Caminho(nome)), std::string::npos) << m;
            EXPECT_NE(m.find(": arquivo ou pasta inexistente"), std::string::npos) << m;
        }
    }
}

// A PDF whose pages have the given widths, so the merge's order shows.
void CriaPDF(const std::string& arquivo, std::vector<int> larguras) {
    QPDF q;
    q.emptyPDF();
    QPDFPageDocumentHelper paginas(q);
    for (int w : larguras) {
        // The width is the third number of the MediaBox; it serves as the page's mark, since the
        // pages have no content.
        QPDFObjectHandle p = q.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 " + std::to_string(w) + " 100] /Resources << >> >>"));
        // The false asks for the page to go last, so the file keeps the order of the given widths.
        paginas.addPage(QPDFPageObjectHelper(p), false);
    }
    QPDFWriter(q, arquivo.c_str()).write();
}

// The reverse of CriaPDF: the third number of each page's MediaBox, in page order, so the merge's
// result can be compared with a plain list.
std::vector<int> Larguras(const std::string& arquivo) {
    QPDF q;
    q.processFile(arquivo.c_str());
    std::vector<int> r;
    for (auto& p : QPDFPageDocumentHelper(q).getAllPages())
        r.push_back(p.getObjectHandle().getKey("/MediaBox").getArrayItem(2).getIntValueAsInt());
    return r;
}

// Widths 100, then 200 and 300, show both the order of the files and the order of the pages inside
// a file.
TEST_F(GridExport, MesclaPDFsKeepsThePagesOfEveryFileInOrder) {
    CriaPDF(Caminho("a.pdf"), {100});
    CriaPDF(Caminho("b.pdf"), {200, 300});
    rtl::TStringList arquivos{Caminho("a.pdf"), Caminho("b.pdf")};
    std::string nome = "fat_found11_" + std::to_string(::getpid()) + ".pdf";
    std::string destino = MesclaPDFs(arquivos, nome);
    // In this process's own folder, not the shared one another user could race.
    EXPECT_EQ(destino, rtl::PrivateTempDir() + nome);
    // The private folder lies directly inside the shared temporary one.
    EXPECT_EQ(rtl::ExtractFilePath(rtl::ExcludeTrailingPathDelimiter(rtl::PrivateTempDir())), DiretorioTemporario());
    EXPECT_FALSE(rtl::FileExists(DiretorioTemporario() + nome));
    EXPECT_EQ(Larguras(destino), (std::vector<int>{100, 200, 300}));

    rtl::TStringList um{Caminho("b.pdf")};
    // The same target name again: the new merge replaces the old file, giving two pages and not
    // five. A list of one file works as well.
    EXPECT_EQ(Larguras(MesclaPDFs(um, nome)), (std::vector<int>{200, 300}));

    // An unreadable input raises and leaves no merged file.
    rtl::DeleteFile(destino);
    rtl::WriteFileText(Caminho("ruim.pdf"), "não é um PDF");
    rtl::TStringList ruins{Caminho("a.pdf"), Caminho("ruim.pdf")};
    EXPECT_THROW(MesclaPDFs(ruins, nome), rtl::Exception);
    EXPECT_FALSE(rtl::FileExists(destino));
    // The working file with this ending must not stay behind either.
    EXPECT_FALSE(rtl::FileExists(destino + ".parcial"));
}

// The starter of programs is replaced by one that just records its arguments, so the exact command
// is checked and nothing opens or prints.
TEST_F(GridExport, OpenAndPrintHandTheFileToTheDesktopAsArguments) {
    std::vector<std::vector<std::string>> iniciados;
    auto anterior = foundation_detail::IniciaPrograma();
    // IniciaPrograma gives access to a shared setting, so the old value is put back before the
    // checks that could end the test early.
    foundation_detail::IniciaPrograma() = [&](const std::vector<std::string>& a) {
        iniciados.push_back(a);
        return true;
    };
    // Blanks and a semicolon in the name show that it travels as one argument and is not read by a
    // shell.
    std::string arquivo = Caminho("nota 1; rm -rf x.pdf");
    rtl::WriteFileText(arquivo, "%PDF");
    EXPECT_TRUE(AbreArquivo(arquivo));
    EXPECT_TRUE(ImprimeArquivo(arquivo));
    // A missing file gives false and starts nothing: the list below still has two entries.
    EXPECT_FALSE(AbreArquivo(Caminho("falta.pdf")));
    EXPECT_FALSE(ImprimeArquivo(Caminho("falta.pdf")));
    foundation_detail::IniciaPrograma() = anterior;

    ASSERT_EQ(iniciados.size(), 2u);
    EXPECT_EQ(iniciados[0], (std::vector<std::string>{"xdg-open", arquivo}));
    // The -- ends lp's options, so a name beginning with a dash is still taken as a file.
    EXPECT_EQ(iniciados[1], (std::vector<std::string>{"lp", "--", arquivo}));

    EXPECT_TRUE(DLLCarregavel("libc.so.6"));
    EXPECT_FALSE(DLLCarregavel("PDFSplitMerge.DLL"));
}

// The opener and the spooler outlive the call: it returns while they still
// run, and nothing of ours stays behind waiting on them (the library that
// started them may be unloaded before they end).
TEST_F(GridExport, OpenAndPrintLeaveTheProgramRunningOnItsOwn) {
    const fs::path bin = dir / "bin";
    fs::create_directories(bin);
    // Records its pid, waits to be released, then records its arguments.
    const std::string script =
        "#!/bin/sh\necho $$ > \"$0.pid\"\nwhile [ ! -e \"$0.solta\" ]; do sleep 0.02; done\n"
        "printf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n";
    const char* const antes = std::getenv("PATH");
    // Copied at once, because the pointer from getenv may no longer hold once PATH is changed.
    const std::string pathAntigo = antes ? antes : "";
    ::setenv("PATH", (bin.string() + ":" + pathAntigo).c_str(), 1);
    // On Linux each thread of the process has an entry in this folder, so the number of entries is
    // the number of threads.
    auto threads = [] { return std::distance(fs::directory_iterator("/proc/self/task"), fs::directory_iterator()); };
    auto espera = [](const fs::path& p) {
        // Waits up to 500 times 10 ms, five seconds in all, and then tells whether the file is
        // there, so a program that never starts fails the test instead of hanging it.
        for (int i = 0; i < 500 && !fs::exists(p); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return fs::exists(p);
    };
    const std::string arquivo = Caminho("nota.pdf");
    rtl::WriteFileText(arquivo, "%PDF");
    const struct {
        const char* programa;
        bool (*entrega)(std::string_view);
        std::vector<std::string> argumentos;
    } casos[] = {{"xdg-open", &AbreArquivo, {arquivo}}, {"lp", &ImprimeArquivo, {"--", arquivo}}};
    // The script and the test talk through files beside the program: it writes its pid, the test
    // inspects the running process, the .solta file releases it, and the arguments come last.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.programa);
        const fs::path prog = bin / c.programa;
        rtl::WriteFileText(prog.string(), script);
        fs::permissions(prog, fs::perms::owner_all);
        const auto threadsAntes = threads();
        ASSERT_TRUE(c.entrega(arquivo));
        // No thread was left behind to wait for the program's end.
        EXPECT_EQ(threads(), threadsAntes);
        ASSERT_TRUE(espera(prog.string() + ".pid"));
        std::ifstream pidArq(prog.string() + ".pid");
        pid_t pid = 0;
        pidArq >> pid;
        // Still waiting for its release, and no child of this process.
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string campo, estado;
        pid_t pai = 0;
        // The stat line begins with pid, name, state and parent. The name is read over the pid, as
        // neither is needed; it has no blanks here, so reading word by word stays in step.
        stat >> campo >> campo >> estado >> pai;
        // Z marks a process that has ended and was not collected; together with the parent check
        // this shows that the program runs detached.
        EXPECT_NE(estado, "Z");
        EXPECT_NE(pai, ::getpid());
        // The arguments are written after the release, so their absence shows that the call
        // returned while the program was still running.
        EXPECT_FALSE(fs::exists(prog.string() + ".args"));
        rtl::WriteFileText(prog.string() + ".solta", "");
        // The script writes to another name and renames it, so the file is complete as soon as it
        // appears.
        ASSERT_TRUE(espera(prog.string() + ".args"));
        std::ifstream args(prog.string() + ".args");
        std::vector<std::string> lidos;
        for (std::string l; std::getline(args, l);) lidos.push_back(l);
        EXPECT_EQ(lidos, c.argumentos);
    }
    ::setenv("PATH", pathAntigo.c_str(), 1);
    // A program that is not there was not started.
    ::setenv("PATH", bin.string().c_str(), 1);
    // PATH now holds this one folder, and lp is taken out of it, so no real spooler on the machine
    // can be found in its place.
    fs::remove(bin / "lp");
    EXPECT_FALSE(ImprimeArquivo(arquivo));
    ::setenv("PATH", pathAntigo.c_str(), 1);
}

}  // namespace
