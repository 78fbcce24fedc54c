// Paper invoices on both managers: layouts kept through the layout screens
// and their designer, invoices in typing printed on their category's layout
// through a fake print system, marked printed, and the paper cancellation's
// buttons.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "EdocFixtures.h"
#include "ImpressaoFixtures.h"
#include "PastaDoTeste.h"
#include "billing/edoc/U_eDocCancelamento.h"
#include "billing/edoc/U_eDocValidaNumeroNota.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_LayoutNotaFiscal.h"
#include "fiscal/U_LayoutNotaFiscalDetalhe.h"
#include "fiscal/U_eDoc.h"
#include "fiscal/U_eDoc_Base.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "foundation/U_KORVA.h"
#include "misc/Spool.h"
#include "report/Designer.h"
#include "report/Pipeline.h"
#include "report/Report.h"
#include "report/Roles.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "rtl/Strings.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Menus.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

// A layout as a user designs it: the header's customer and number, one line
// per item, and `marca` to tell the layouts apart on paper; `impressora`
// the printer it names.
std::string Modelo(const std::string& marca, const std::string& impressora = "") {
    // The report and both pipelines are locals that end with the call. What leaves is the template
    // text, which CriarLayout puts into the designer's memo and applies, so a layout here takes
    // the same road as one a user draws.
    rpt::TppReport r(nullptr);
    r.PrinterName = impressora;
    rpt::TMemPipeline cabecalho(nullptr), itens(nullptr);
    cabecalho.UserName = "RBpp_NotaFiscal";
    itens.UserName = "RBpp_ItemNota";
    // The report itself runs over the items, so the detail band repeats per item and its fields
    // name no pipeline. The header fields are bound to `cabecalho` one by one, because otherwise
    // they would be looked up among the items.
    r.DataPipeline = &itens;
    auto* topo = new rpt::TppHeaderBand(&r, &r);
    topo->Height = 80;
    rpt::NovoRotulo(&r, topo, 0, 0, 200, marca.c_str());
    rpt::NovoCampo(&r, topo, 0, 20, 200, "NOME_DEST")->Data.DataPipeline = &cabecalho;
    rpt::NovoCampo(&r, topo, 220, 20, 100, "NUMERO_DOCUMENTO")->Data.DataPipeline = &cabecalho;
    rpt::NovoCampo(&r, topo, 0, 40, 500, "TOTAL_EXTENSO_ESPANHOL")->Data.DataPipeline = &cabecalho;
    rpt::NovoCampo(&r, topo, 0, 60, 500, "TOTAL_EXTENSO_INGLES")->Data.DataPipeline = &cabecalho;
    auto* linha = new rpt::TppDetailBand(&r, &r);
    rpt::NovoCampo(&r, linha, 0, 0, 300, "DESCRICAO_LINHA");
    // The format is written with comma for thousands and point for decimals, yet prints with the
    // local separators: the item's 1100 comes out as 1.100,00, the text the first test searches
    // for.
    rpt::NovoCampo(&r, linha, 320, 0, 100, "VALOR_GRAVADA_10", "#,##0.00");
    return r.Template.SaveToText();
}

// A fake `lp` on the PATH that keeps each job's arguments and file.
class ImpressoraFalsa {
public:
    // Puts a shell script named lp in a folder of its own and places that folder first on the
    // PATH. The object must exist before anything prints and stay alive until the jobs have been
    // read, since its destructor deletes them.
    ImpressoraFalsa() {
        pasta = std::filesystem::temp_directory_path().string() + "/lp_layout_" + std::to_string(::getpid()) + "/";
        // The folder is named after the process, so parallel test runs stay apart. One left over
        // under the same process id is removed first: old job files would make the numbering start
        // above 0.
        std::filesystem::remove_all(pasta);
        std::filesystem::create_directories(pasta);
        std::ofstream lp(pasta + "lp");
        // The script numbers a job by counting the names that begin with "job": none yet gives 0,
        // hence args0 and job0.pdf, then args1 and job1.pdf. It writes one argument per line, and
        // its second loop leaves `f` on the last argument, the file to print, which it copies.
        lp << "#!/bin/sh\nn=$(ls '" << pasta << "' | grep -c '^job')\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
           << pasta << "args'\"$n\"\nfor a in \"$@\"; do f=\"$a\"; done\ncp \"$f\" '" << pasta << "job'\"$n\".pdf\n";
        // Closed before use, so that the whole script is on disk and no longer open for writing
        // when something tries to run it; Linux refuses to execute a file still open for writing.
        lp.close();
        // A stream creates the file without the execute permission, and without it the search
        // along the PATH would pass over this lp.
        std::filesystem::permissions(pasta + "lp", std::filesystem::perms::owner_all);
        // The old PATH is kept for the destructor and also stays behind the new folder, because
        // the script itself needs ls, grep and cp, and Texto needs pdftotext.
        path = std::getenv("PATH") ? std::getenv("PATH") : "";
        ::setenv("PATH", (pasta + ":" + path).c_str(), 1);
        // The printer list and the paper forms belong to the process, not to this object. Both are
        // set to a known state here and reset in the destructor, so that no test inherits a
        // printer or a form from the one before.
        misc::SetInstalledPrinters([] { return std::vector<std::string>{"MATRICIAL"}; });
        misc::ClearPaperForms();
    }
    // Undoes what the constructor changed outside the object: the PATH, the printer list, the
    // forms and the folder.
    ~ImpressoraFalsa() {
        ::setenv("PATH", path.c_str(), 1);
        misc::SetInstalledPrinters(nullptr);
        misc::ClearPaperForms();
        std::filesystem::remove_all(pasta);
    }
    int Trabalhos() const {
        // Counts upwards from job0.pdf to the first gap, which gives the number of jobs because
        // the script numbers them without gaps. With nothing printed the answer is 0.
        int n = 0;
        while (std::filesystem::exists(pasta + "job" + std::to_string(n) + ".pdf")) ++n;
        return n;
    }
    // Since the script writes an argument per line, an option and its value can be searched for
    // together, as in "-o", line break, "media=A4", line break. The closing line break keeps a
    // longer value from matching.
    std::string Argumentos(int i) const { return Ler(pasta + "args" + std::to_string(i)); }
    // Needs pdftotext on the PATH. When the conversion fails the text is empty, so a search in it
    // fails the test instead of stopping it. The result is stored as job0.pdf.txt beside the job,
    // a name the script's count would include, so print everything first and read texts
    // afterwards.
    std::string Texto(int i) const {
        const std::string pdf = pasta + "job" + std::to_string(i) + ".pdf";
        const std::string txt = pdf + ".txt";
        if (std::system(("pdftotext -layout '" + pdf + "' '" + txt + "'").c_str()) != 0) return {};
        return Ler(txt);
    }
    // `pasta` ends in a slash and is joined directly to the file names; `path` holds the PATH as
    // it was before.
    std::string pasta, path;

private:
    // A file that cannot be opened gives an empty string, not an error.
    static std::string Ler(const std::string& arquivo) {
        std::ifstream in(arquivo);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// The parameter is the MENSAGEIRO stored for company 1, and each test runs once per value. Most of
// the tests work through TF_eDoc_Base and need not know which manager they got; the failed
// cancellation finds out by a cast.
class ImpressaoLayout : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        erp.Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP')");
        erp.Exec("INSERT INTO KORVA_VEN.PARAMETROS (CODIGO_EMPRESA, UTILIZA_NFE) VALUES (1, 0)");
        erp.Exec(std::string("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, '") + GetParam() +
                 "')");
        // The description is the currency word of the totals in words: 1100 prints as "mil cien
        // guaraníes" and "one thousand one hundred guaraníes". Nota ties its orders to this index
        // 7.
        erp.Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (7, 'guaraníes', 'Gs')");
        // The test parameter reaches the screen only through the row stored above, so the rows
        // must be in place before this call.
        f = dynamic_cast<TF_eDoc_Base*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        // TearDown also runs after the ASSERT in SetUp has failed, when there is no screen to
        // free. The screen goes here, while the database fixture, a member, is still alive.
        if (f) f->Free();
        // Problems met by the scripted screen are collected there and do not fail a test by
        // themselves; here they become test failures.
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
    }

    // A layout typed in the layout screen and designed with `modelo`.
    void CriarLayout(const std::string& descricao, const std::string& modelo) {
        // The dialogs are nested: B_Novo opens the detail screen, whose B_AbrirArquivo opens the
        // designer. Each is modal and runs inside the click that opened it, so both handlers and
        // the answer to the save question must be registered before that click.
        auto* tela = vcl::CreateForm<TF_LayoutNotaFiscal>(nullptr);
        tela->Show();
        erp.Ui().OnModal<rpt::TDesigner>("TDesigner", [&](rpt::TDesigner& d) {
            EXPECT_EQ(d.Caption(), "Gerador de Relatórios");
            // The memo only holds the text; the apply button turns it into the report. That counts
            // as a change, so closing the designer raises the save question, answered Yes below.
            d.memModelo->Lines.SetText(modelo);
            EXPECT_TRUE(erp.Ui().Click(d.btnAplicarModelo));
            EXPECT_TRUE(erp.Ui().Click(d.btnFechar));
        });
        erp.Ui().OnModal<TF_LayoutNotaFiscalDetalhe>("TF_LayoutNotaFiscalDetalhe", [&](TF_LayoutNotaFiscalDetalhe& d) {
            EXPECT_TRUE(erp.Ui().Type(d.DBEditDescricao, descricao));
            EXPECT_TRUE(erp.Ui().Click(d.B_AbrirArquivo));
            EXPECT_TRUE(erp.Ui().Click(d.B_Sair));
        });
        erp.Ui().AnswerTo("Deseja salvar as alterações?", vcl::mrYes);
        EXPECT_TRUE(erp.Ui().Click(tela->B_Novo));
        tela->Free();
    }
    int IdLayout(const std::string& descricao) {
        // Pass the name in capitals: the detail screen stores descriptions that way, "nota padrao"
        // becoming "NOTA PADRAO". MAX gives a single value even when two layouts share the name,
        // the one with the highest id.
        return erp.Scalar("SELECT MAX(ID_LAYOUT_NOTA_FISCAL) FROM KORVA_FIS.LAYOUT_NOTA_FISCAL WHERE DESCRICAO = '" +
                          descricao + "'").AsInteger();
    }
    void Categoria(int seq, const std::string& descricao, int layout) {
        // A `layout` of 0 means none and is stored as NULL, which is how the category BONIFICACAO
        // comes to stop a print run.
        erp.Exec("INSERT INTO KORVA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ID_LAYOUT_NOTA_FISCAL) "
                 "VALUES (" + std::to_string(seq) + ", '" + descricao + "', " +
                 (layout ? std::to_string(layout) : std::string("NULL")) + ")");
    }
    // An invoice in typing of the category, with one item at 10 %.
    void Nota(int id, int numero, int categoria, const char* situacao = "D") {
        // One id serves the order, the invoice, the outgoing note and the item alike, so callers
        // must not repeat it within a test. NOME_DEST carries it too: "CLIENTE 101" on paper tells
        // which invoice was printed.
        const std::string i = std::to_string(id);
        erp.Exec("INSERT INTO KORVA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SEQUENCIAL_CATEGORIA_PEDIDO, "
                 "CODIGO_INDICE) VALUES (" + i + ", 1, " + std::to_string(categoria) + ", 7)");
        erp.Exec("INSERT INTO KORVA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, SERIE, SITUACAO, "
                 "TIPO_DOCUMENTO, NOME_DEST, VALOR_TOTAL, DATA_EMISSAO) VALUES (" + i + ", 1, " +
                 std::to_string(numero) + ", '1', '" + situacao + "', 1, 'CLIENTE " + i + "', 1100, SYSDATE)");
        // This row is the link to the layout: the invoice has no category of its own and reaches
        // it through the outgoing note, the order and the order's category.
        erp.Exec("INSERT INTO KORVA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, ID_NOTA_FISCAL, "
                 "SEQUENCIAL_PEDIDO) VALUES (" + i + ", 1, " + i + ", " + i + ")");
        // The amounts agree with each other: 50 KG at 22 make 1100, and the tax of 100 is the 10 %
        // already contained in that price, 1100 / 11.
        erp.Exec("INSERT INTO KORVA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, CODIGO_PRODUTO, DESCRICAO, QUANTIDADE, "
                 "UNIDADE_MEDIDA, VALOR_UNITARIO, VALOR_TOTAL, ALIQUOTA_ICMS, VALOR_ICMS) VALUES (" + i + ", " + i +
                 ", '4711', 'PICANHA RESFRIADA', 50, 'KG', 22, 1100, 10, 100)");
    }
    // The invoices put under key 1 as the screen's selection.
    db::TQuery& Selecao(const std::vector<int>& ids) {
        // The list is emptied first, or the ids of an earlier call in the same test would be
        // selected too. The query is then closed and opened to read the new list. What returns is
        // the screen's own query, not a copy, so the next call changes it.
        U_KORVA::LimpaClausulaIn(1);
        for (int id : ids) U_KORVA::InsereClausulaIn(1, id);
        f->Q_NFeSelecionada->Close();
        f->Q_NFeSelecionada->Open();
        return *f->Q_NFeSelecionada;
    }
    // The number dialog answered with `numero`; false when it was not shown.
    void Confirmar(const std::string& numero, bool* mostrado = nullptr) {
        // Only registers the answer; the dialog appears later, inside imprimirNotasLayout. The
        // lambda therefore copies its values, and the flag behind `mostrado` must outlive the
        // print call. An empty `numero` presses SpeedButton1, the cancel; otherwise it is the
        // number of the selection's first invoice, and leading zeros are accepted: "0501" passes
        // for 501.
        erp.Ui().OnModal<TF_eDocValidaNumeroNota>("TF_eDocValidaNumeroNota", [this, numero, mostrado](TF_eDocValidaNumeroNota& d) {
            if (mostrado) *mostrado = true;
            EXPECT_TRUE(erp.Ui().Type(d.Edit1, numero));
            EXPECT_TRUE(erp.Ui().Click(numero.empty() ? d.SpeedButton1 : d.SpeedButton2));
        });
    }
    // Reads the table, not the screen's query, and so shows what was really stored: "D" in typing,
    // "A" once printed, "C" cancelled.
    std::string Situacao(int id) {
        return erp.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = " + std::to_string(id))
            .AsString();
    }

    // Declared before `erp`, so it is destroyed after it and the folder outlasts the database
    // fixture.
    fiscaltest::PastaDoTeste pasta{"layout_"};
    testsupport::ErpDatabase erp;
    // Owned by the fixture although a plain pointer: made in SetUp, freed in TearDown.
    TF_eDoc_Base* f = nullptr;
};

// Two categories, each with its layout: one run prints both invoices on
// their own layouts, on the 18 x 18 cm form, and marks them printed.
TEST_P(ImpressaoLayout, EachInvoiceGoesOntoItsCategorysLayoutAndReadsPrinted) {
    ImpressoraFalsa lp;
    CriarLayout("NOTA PADRAO", Modelo("LAYOUT PADRAO"));
    CriarLayout("NOTA EXPORTACAO", Modelo("LAYOUT EXPORTACAO"));
    Categoria(1, "VENDA", IdLayout("NOTA PADRAO"));
    Categoria(2, "EXPORTACAO", IdLayout("NOTA EXPORTACAO"));
    Nota(101, 501, 1);
    Nota(102, 502, 2);
    bool mostrado = false;
    Confirmar("0501", &mostrado);
    f->imprimirNotasLayout(Selecao({101, 102}));
    EXPECT_TRUE(mostrado);
    ASSERT_EQ(lp.Trabalhos(), 2);
    // The form is defined in centimetres and named in millimetres, 18 cm giving 180. Both jobs are
    // checked because the form has to hold for the whole run, not just for its first invoice.
    for (int i = 0; i < 2; ++i) EXPECT_NE(lp.Argumentos(i).find("-o\nmedia=Custom.180x180mm\n"), std::string::npos);
    const std::string primeiro = lp.Texto(0), segundo = lp.Texto(1);
    EXPECT_NE(primeiro.find("LAYOUT PADRAO"), std::string::npos) << primeiro;
    EXPECT_NE(primeiro.find("CLIENTE 101"), std::string::npos) << primeiro;
    // DESCRICAO_LINHA is not a stored column of the item: it joins the product code and the
    // description with a dash.
    EXPECT_NE(primeiro.find("4711 - PICANHA RESFRIADA"), std::string::npos) << primeiro;
    EXPECT_NE(primeiro.find("1.100,00"), std::string::npos) << primeiro;
    EXPECT_NE(primeiro.find("mil cien guaraníes"), std::string::npos) << primeiro;
    EXPECT_NE(primeiro.find("one thousand one hundred guaraníes"), std::string::npos) << primeiro;
    EXPECT_NE(segundo.find("LAYOUT EXPORTACAO"), std::string::npos) << segundo;
    EXPECT_NE(segundo.find("CLIENTE 102"), std::string::npos) << segundo;
    EXPECT_EQ(Situacao(101), "A");
    EXPECT_EQ(Situacao(102), "A");
}

// A layout naming a printer this machine has: the job goes to that queue,
// still on the 18 x 18 cm form the run gave the current printer.
TEST_P(ImpressaoLayout, TheFormGoesWithTheJobToTheLayoutsOwnPrinter) {
    ImpressoraFalsa lp;
    // Must come after `lp`, whose constructor sets a list with MATRICIAL alone. The destructor of
    // `lp` resets this list as well.
    misc::SetInstalledPrinters([] { return std::vector<std::string>{"MATRICIAL", "Epson LX-300"}; });
    CriarLayout("NOTA PADRAO", Modelo("LAYOUT PADRAO", "Epson LX-300"));
    Categoria(1, "VENDA", IdLayout("NOTA PADRAO"));
    Nota(101, 501, 1);
    Confirmar("0501");
    f->imprimirNotasLayout(Selecao({101}));
    ASSERT_EQ(lp.Trabalhos(), 1);
    const std::string argumentos = lp.Argumentos(0);
    // The printer's name contains a space and still has to arrive as one argument, which shows as
    // one line in the script's record.
    EXPECT_NE(argumentos.find("-d\nEpson LX-300\n"), std::string::npos) << argumentos;
    EXPECT_NE(argumentos.find("-o\nmedia=Custom.180x180mm\n"), std::string::npos) << argumentos;
    EXPECT_NE(lp.Texto(0).find("CLIENTE 101"), std::string::npos);
    EXPECT_EQ(Situacao(101), "A");
}

// The 18 x 18 cm form is for the layout run: an A4 DANFE and an A4 report
// printed afterwards on the same default printer keep their own paper.
TEST_P(ImpressaoLayout, LaterJobsOnThePrinterKeepTheirOwnPaper) {
    ImpressoraFalsa lp;
    CriarLayout("NOTA PADRAO", Modelo("LAYOUT PADRAO"));
    Categoria(1, "VENDA", IdLayout("NOTA PADRAO"));
    Nota(101, 501, 1);
    Confirmar("0501");
    f->imprimirNotasLayout(Selecao({101}));
    ASSERT_EQ(lp.Trabalhos(), 1);
    EXPECT_NE(lp.Argumentos(0).find("-o\nmedia=Custom.180x180mm\n"), std::string::npos) << lp.Argumentos(0);

    rtl::SetClock({});  // the certificate signing the DANFE's NF-e is checked against today
    edoc::TspdNFe nfe;
    edoc_test::Configurar(nfe);
    nfe.DiretorioTemplates = edoc_test::PastaModelos();
    // This becomes job 1 and the plain report below job 2; job 0 is the layout.
    nfe.ImprimirDanfe("1", edoc_test::NFeAutorizada(nfe, edoc_test::TNFeTexto{.itens = 1}), "", "");
    rpt::TppReport relatorio(nullptr);
    rpt::NovoRotulo(&relatorio, new rpt::TppDetailBand(&relatorio, &relatorio), 0, 0, 200, "RELATORIO A4");
    // With the printer as device and the dialog turned off, Print sends the report straight to lp
    // and there is no dialog to answer.
    relatorio.DeviceType = "Printer";
    relatorio.ShowPrintDialog = false;
    relatorio.Print();
    ASSERT_EQ(lp.Trabalhos(), 3);
    for (int i : {1, 2}) {
        const std::string argumentos = lp.Argumentos(i);
        // No "-d" means that the job named no printer and went to the default one, the same that
        // had just received the custom form. If the form had stayed with the printer, "Custom"
        // would appear here.
        EXPECT_EQ(argumentos.find("-d\n"), std::string::npos) << argumentos;
        EXPECT_NE(argumentos.find("-o\nmedia=A4\n"), std::string::npos) << argumentos;
        EXPECT_EQ(argumentos.find("Custom"), std::string::npos) << argumentos;
    }
    EXPECT_NE(lp.Texto(2).find("RELATORIO A4"), std::string::npos);
}

// The checks before anything prints, the number dialog's cancel, and a
// category without a layout stopping after what already printed.
TEST_P(ImpressaoLayout, RefusalsPrintNothingAndAMissingLayoutStopsAfterThePrintedOnes) {
    ImpressoraFalsa lp;
    CriarLayout("NOTA PADRAO", Modelo("LAYOUT PADRAO"));
    Categoria(1, "VENDA", IdLayout("NOTA PADRAO"));
    Categoria(3, "BONIFICACAO", 0);
    // Ids 200 to 250 with the numbers 600 to 650, all in typing: one more than the 50 a run
    // accepts.
    std::vector<int> cinquentaEUma;
    for (int i = 0; i < 51; ++i) {
        Nota(200 + i, 600 + i, 1);
        cinquentaEUma.push_back(200 + i);
    }
    // The three special cases: 300 is already printed, 301 can be printed, and 302 belongs to the
    // category without a layout.
    Nota(300, 700, 1, "A");
    Nota(301, 701, 1);
    Nota(302, 702, 3);

    f->imprimirNotasLayout(Selecao(cinquentaEUma));
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Envio não permitido, selecione no máximo 50 Notas"));
    // One invoice that is not in typing refuses the whole selection: 301 could be printed, yet it
    // must still read "D" further down.
    f->imprimirNotasLayout(Selecao({301, 300}));
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Somente é permitido imprimir Notas em Digitação!"));
    f->imprimirNotasLayout(Selecao({}));
    EXPECT_TRUE(erp.Ui().Shown("Atenção! Selecione uma nota para prosseguir! "));
    Confirmar("");  // cancelled
    f->imprimirNotasLayout(Selecao({301}));
    // Covers the four calls above at once: too many, one already printed, none selected, and the
    // number dialog cancelled.
    EXPECT_EQ(lp.Trabalhos(), 0);
    EXPECT_EQ(Situacao(301), "D");

    Confirmar("701");
    // An invoice is marked as soon as it is printed, not at the end of the run. So 301 stays "A"
    // with its one job, although the run stops at 302.
    f->imprimirNotasLayout(Selecao({301, 302}));
    EXPECT_TRUE(erp.Ui().Shown("Layout não cadastrado na Categoria BONIFICACAO! Por favor, verifique!"));
    EXPECT_EQ(lp.Trabalhos(), 1);
    EXPECT_EQ(Situacao(301), "A");
    EXPECT_EQ(Situacao(302), "D");

    // Fifty go through.
    cinquentaEUma.pop_back();
    Confirmar("600");
    f->imprimirNotasLayout(Selecao(cinquentaEUma));
    // Without its last id the list holds 200 to 249, exactly 50, so the limit itself is allowed.
    // The 50 new jobs and the one of 301 make 51. 250 was taken off the list and is still in
    // typing.
    EXPECT_EQ(lp.Trabalhos(), 51);
    EXPECT_EQ(Situacao(249), "A");
    EXPECT_EQ(Situacao(250), "D");
}

// "Formulário" only on the load tab; No to the question changes nothing
// and gives the buttons back.
TEST_P(ImpressaoLayout, TheCancelButtonsFollowTheTabAndNoChangesNothing) {
    Nota(401, 801, 1, "A");
    // The page is made visible and active before the buttons are set, because
    // habilitaControlesImpressao looks at the active page to decide about "Formulário".
    f->TabSheetNFe->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetNFe);
    // With (true, false) "Integral" is enabled on this tab and "Formulário" is not; with (false,
    // true) "Integral" goes off and btnDocumentosPy comes on. The first call is repeated on
    // TabSheetRomaneio, where it enables "Formulário" as well.
    f->habilitaControlesImpressao(true, false);
    EXPECT_FALSE(f->BtnCancelaFormulario->Enabled());
    EXPECT_TRUE(f->BtnCancelaIntegral->Enabled());
    f->habilitaControlesImpressao(false, true);
    EXPECT_FALSE(f->BtnCancelaIntegral->Enabled());
    EXPECT_TRUE(f->btnDocumentosPy->Enabled());
    f->TabSheetRomaneio->SetTabVisible(true);
    f->PageControl1->SetActivePage(f->TabSheetRomaneio);
    f->habilitaControlesImpressao(true, false);
    EXPECT_TRUE(f->BtnCancelaFormulario->Enabled());

    f->PageControl1->SetActivePage(f->TabSheetNFe);
    // The click works on the invoices of the active tab, so its query is reopened on 401. That
    // invoice is already "A": one still in typing would be refused before the question is asked.
    f->Q_NFe->Close();
    f->Q_NFe->ParamByName("id_nota_fiscal").SetAsFloat(401);
    f->Q_NFe->Open();
    erp.Ui().AnswerTo("Deseja realmente Cancelar esta(s) Nota(s)?", vcl::mrNo);
    f->BtnCancelaIntegralClick(nullptr);
    EXPECT_TRUE(erp.Ui().Shown("Deseja realmente Cancelar esta(s) Nota(s)?"));
    EXPECT_EQ(Situacao(401), "A");
    EXPECT_TRUE(f->BtnCancelaIntegral->Enabled());
    // The buttons come back by the rule of the active tab: on TabSheetNFe "Formulário" stays
    // disabled even after "Integral" is given back.
    EXPECT_FALSE(f->BtnCancelaFormulario->Enabled());
}

// The stub list's header logo is read once per screen, hidden: never.
TEST_P(ImpressaoLayout, TheStubListLoadsItsLogoOnce) {
    ASSERT_NE(f->ppImage3, nullptr);
    f->ppImage3->Visible = false;
    f->ppRelatorio->Generate();
    // Tag tells whether the logo has been looked for: 0 not yet, 1 done. The company here has no
    // logo stored, so 1 records the reading, not a picture found.
    EXPECT_EQ(f->ppImage3->Tag, 0);
    f->ppImage3->Visible = true;
    f->ppRelatorio->Generate();
    EXPECT_EQ(f->ppImage3->Tag, 1);
    // Bytes no database holds are put in by hand. If the next Generate read the logo again, they
    // would be gone.
    f->ppImage3->Picture.Data = {1, 2, 3};
    f->ppRelatorio->Generate();
    EXPECT_EQ(f->ppImage3->Picture.Data, (std::vector<uint8_t>{1, 2, 3}));
}

// The company logo of the voucher, pallet voucher, both conference DACTEs
// and the NFS-e conference: read at the first print of each report, kept
// for the next ones; a company without a logo leaves the picture empty.
TEST_P(ImpressaoLayout, EachReportReadsTheCompanyLogoOnceAndPrintsWithoutOne) {
    // A function of the screen, not a fixed list, because the reports and pictures belong to one
    // screen and the test goes through them on two.
    auto casos = [](TF_eDoc_Base& t) {
        return std::vector<std::pair<rpt::TppReport*, rpt::TppImage*>>{
            {t.ValePallet, t.ppImage9},
            {t.ppVoucher, t.ppImage7},
            {t.DacteConferencia, t.paginasDacte[0].ppImageDacte},
            {t.ppRCT, t.paginasDacte[1].ppImageDacte},
            {t.RelatorioNFSe, t.ppImage5}};
    };
    // Only the header of a bitmap: the signature BM, width 40 at offset 18 and height 20 at offset
    // 22, without pixels. That is enough, because the test compares bytes and does not print this
    // picture.
    rtl::Bytes bmp(54, 0);
    bmp[0] = 'B';
    bmp[1] = 'M';
    bmp[18] = 40;
    bmp[22] = 20;
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = :L WHERE CODIGO_EMPRESA = 1", {{"L", rtl::Variant(bmp), false}});
    for (const auto& [relatorio, imagem] : casos(*f)) {
        ASSERT_NE(imagem, nullptr) << relatorio->Name();
        ASSERT_TRUE(relatorio->BeforePrint) << relatorio->Name();
        // The handler is called directly, so this half needs no data for the reports, only the
        // logo.
        relatorio->BeforePrint(relatorio);
        EXPECT_EQ(imagem->Tag, 1) << relatorio->Name();
        EXPECT_EQ(imagem->Picture.Data, std::vector<uint8_t>(bmp.begin(), bmp.end())) << relatorio->Name();
    }
    EXPECT_EQ(f->paginasDacte[1].ppImageDacte->Name(), "ppImage4");
    // With the logo gone from the table, the second round can show the old bytes only if the
    // pictures were kept and not read again.
    erp.Exec("UPDATE KORVA_FIS.EMPRESA SET LOGOTIPO = NULL");
    for (const auto& [relatorio, imagem] : casos(*f)) {
        relatorio->BeforePrint(relatorio);
        EXPECT_EQ(imagem->Picture.Data, std::vector<uint8_t>(bmp.begin(), bmp.end())) << relatorio->Name();
    }
    // Another screen, the company now without a logo: the pictures stay
    // empty and the reports still print.
    auto* outra = dynamic_cast<TF_eDoc_Base*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
    ASSERT_NE(outra, nullptr);
    // Here the reports are generated whole, so their queries need parameter values first. 0 is the
    // id of no invoice.
    outra->Q_ValePallet->ParamByName("p_id_nota_fiscal").SetAsFloat(0);
    outra->QVoucher->ParamByName("ID_NOTAFISCAL").SetAsFloat(0);
    outra->Q_DacteConferencia->ParamByName("manual").SetAsInteger(0);
    for (const auto& [relatorio, imagem] : casos(*outra)) {
        relatorio->Generate();
        // An empty picture with Tag at 1 means that the logo was looked for and not found, which
        // must not keep the report from having pages.
        EXPECT_EQ(imagem->Tag, 1) << relatorio->Name();
        EXPECT_TRUE(imagem->Picture.Empty()) << relatorio->Name();
        EXPECT_FALSE(relatorio->Pages().empty()) << relatorio->Name();
    }
    // TearDown frees only `f`; the second screen has to be freed by the test.
    outra->Free();
}

// "Copiar Chave Acesso" on the key of the NF-e tab copies the invoice's key;
// on the received-documents tab the received document's.
TEST_P(ImpressaoLayout, TheKeyMenuCopiesTheKeyOfTheTabItWasOpenedOn) {
    Nota(601, 9601, 1, "A");
    // The two keys differ in issuer and number, as NF-e keys show in their digits: 9601 in the
    // company's own, 1234 in the received one, matching the rows. Copying from the wrong label
    // would therefore be noticed.
    const std::string chave = "35240512345678000190550010000096011000096017";
    const std::string recebida = "35240599888777000166550010000012341000012349";
    erp.Exec("UPDATE KORVA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = '" + chave + "' WHERE ID_NOTA_FISCAL = 601");
    erp.Exec("INSERT INTO KORVA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ID_NOTA_FISCAL, CODIGO_EMPRESA, "
             "NOTA_ENTRADA, CHAVE_ACESSO_NFE, IMPORTADA, ESPECIE) VALUES (601, 601, 1, 1234, '" + recebida + "', 1, 'NFE')");
    // Both queries filter by the invoice's id. The received document is linked to the same 601, so
    // one value opens both.
    for (db::TQuery* q : {f->Q_NFe, f->Q_NotasDestinadas}) {
        q->ParamByName("id_nota_fiscal").SetAsFloat(601);
        q->Open();
    }
    ASSERT_EQ(f->CopiarChaveAcesso1->Caption(), "Copiar Chave Acesso");
    const std::pair<vcl::TDBText*, std::string> casos[] = {{f->DBText4, chave}, {f->DBText18, recebida}};
    for (const auto& [rotulo, esperada] : casos) {
        ASSERT_EQ(rotulo->PopupMenu, f->ppChaveAcesso) << rotulo->Name();
        EXPECT_EQ(rotulo->Caption(), esperada) << rotulo->Name();
        // The menu opened on the label, as a right-click does.
        f->ppChaveAcesso->PopupComponent = rotulo;
        // One menu item serves both labels. The active tab is not changed between the two rounds,
        // so PopupComponent is what tells the handler which key to copy.
        f->CopiarChaveAcesso1->Click();
        EXPECT_EQ(erp.Ui().Clipboard(), esperada) << rotulo->Name();
    }
}

// A printed invoice whose database cancellation fails: rolled back and
// raised to the loop, the error dialog only outside country 5860.
TEST_P(ImpressaoLayout, AFailedPaperCancellationRollsBackAndWarnsOutside5860) {
    ImpressoraFalsa lp;
    CriarLayout("NOTA PADRAO", Modelo("LAYOUT PADRAO"));
    Categoria(1, "VENDA", IdLayout("NOTA PADRAO"));
    Nota(501, 901, 1);
    Confirmar("901");
    // The invoice is really printed first, because the cancellation under test starts from a
    // printed one, state "A".
    f->imprimirNotasLayout(Selecao({501}));
    ASSERT_EQ(Situacao(501), "A");
    const char* aviso = "Ocorreu um erro durante o cancelamento da Nota.";
    // The package refuses a justification longer than its column.
    auto cancelar = [&](const std::string& justificativa) {
        // The cancellation dialog is passed over. Its answers are handed to each manager in its
        // own way, by dadosCancelamento for TF_eDoc and by two variables of U_eDoc_Nativo for the
        // other, and must be set before the cancel call.
        if (auto* m = dynamic_cast<TF_eDoc*>(f)) {
            U_eDoc::dadosCancelamento(justificativa, "D", 0, 0, 0, true);
            m->cancelarNotaImpressa(501);
        } else {
            auto* n = dynamic_cast<TF_eDoc_Nativo*>(f);
            U_eDoc_Nativo::vJustificativaCancelamento = justificativa;
            U_eDoc_Nativo::vCancelarConfirmado = true;
            n->cancelarNotaSemNFe(501);
        }
    };
    for (int pais : {1058, 5860}) {
        SCOPED_TRACE(pais);
        // The old row goes first, so that a single row says which country applies in this pass.
        erp.Exec("DELETE FROM KORVA.CONFIG_KORVA");
        erp.Exec("INSERT INTO KORVA.CONFIG_KORVA (CODIGO_PAIS_EMPRESA) VALUES (" + std::to_string(pais) + ")");
        // The list of texts grows through the whole test. Only those added after this point count,
        // or the warning shown in the pass for 1058 would be found again in the one for 5860.
        const size_t antes = erp.Ui().Texts().size();
        EXPECT_THROW(cancelar(std::string(300, 'x')), rtl::Exception);
        bool mostrou = false;
        for (size_t i = antes; i < erp.Ui().Texts().size(); ++i)
            mostrou = mostrou || erp.Ui().Texts()[i].find(aviso) != std::string::npos;
        EXPECT_EQ(mostrou, pais != 5860);
        // Still "A" after the failure: the rollback left nothing half done, and the next pass can
        // try the same invoice again.
        EXPECT_EQ(Situacao(501), "A");
    }
    // The same call with a justification that fits goes through, so the failures above came from
    // its length and not from the invoice.
    cancelar("Formulario impresso com defeito");
    EXPECT_EQ(Situacao(501), "C");
}

// The conference DACTE's vehicle band: the current CT-e's vehicles, one line
// per vehicle, tractors before trailers, with their texts; none without a
// current CT-e.
TEST_P(ImpressaoLayout, TheVehicleBandListsTheCurrentCTesVehicles) {
    // Inserted in an order the result must not follow. The plate REB0001 appears twice and has to
    // give one line, and the fifth vehicle goes to CT-e 901 and must not be listed. That leaves
    // three lines for 900, in the order 07, 03, 00.
    const std::pair<const char*, const char*> veiculos[] = {
        {"00", "REB0001"}, {"03", "CAV0001"}, {"07", "OUT0001"}, {"00", "REB0001"}, {"04", "VAN0001"}};
    int n = 0;
    for (const auto& [rodado, placa] : veiculos) {
        ++n;
        erp.Exec("INSERT INTO KORVA_FIS.CTE_VEICULO (ID_CTE_VEICULO, ID_CTE, PLACA, TIPO_RODADO, UF, PROPRIETARIO_RNTRC) "
                 "VALUES (" + std::to_string(n) + ", " + (n == 5 ? "901" : "900") + ", '" + placa + "', '" + rodado +
                 "', 'SP', '12345678')");
    }
    // Stands in for the report's own query and supplies only the id 900, all the band needs to
    // know the current CT-e. That avoids storing a whole CT-e for this test.
    rtl::TFreeOnExit<db::TQuery> conferencia(new db::TQuery(nullptr));
    conferencia->SetDatabaseName("Data_Base");
    conferencia->SQL().Add("SELECT 900 ID_CTE FROM DUAL");
    conferencia->Open();
    f->Q_DacteConferencia = conferencia.Get();
    // Called directly, as printing the band would do; it fills Q_DacteTransportador, which is read
    // below.
    f->ppDetailBand4BeforePrint(nullptr);
    db::TQuery& q = *f->Q_DacteTransportador;
    std::vector<std::string> linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas.push_back(q.FieldByName("TIPO_VEICULO").AsString() + "/" + q.FieldByName("DESCRICAO_TIPO_RODADO").AsString() +
                         "/" + q.FieldByName("PLACA").AsString() + "/" + q.FieldByName("UF").AsString() + "/" +
                         q.FieldByName("RNTRC").AsString());
    EXPECT_EQ(linhas, (std::vector<std::string>{"Tração/Outros/OUT0001/SP/12345678",
                                                "Tração/Cavalo Mecânico/CAV0001/SP/12345678",
                                                "Reboque/Não Aplicável/REB0001/SP/12345678"}));
    // A closed query means no current CT-e. The second call must then also remove the three lines
    // left by the first.
    conferencia->Close();
    f->ppDetailBand4BeforePrint(nullptr);
    EXPECT_TRUE(q.IsEmpty());
    // The screen outlives this test's query, which is freed at the end of the body, while TearDown
    // frees the screen later. The pointer is cleared so that it does not stay behind.
    f->Q_DacteConferencia = nullptr;
}

// The parameter is a plain character pointer, so it is made a string before it is compared;
// otherwise addresses would be compared, not letters.
INSTANTIATE_TEST_SUITE_P(AmbasAsTelas, ImpressaoLayout, ::testing::Values("M", "N"),
                         [](const auto& info) { return std::string(info.param) == "M" ? "Servidor" : "Nativo"; });

}  // namespace

namespace {

// The layout screens alone: the save question only after a change, Cancel
// keeping the designer, an empty description refused, a layout never
// designed opening empty under its name, and two layouts of one name.
TEST(LayoutNotaFiscal, TheDesignerOpensOnTheSavedRowAndAsksOnlyAfterAChange) {
    testsupport::ErpDatabase erp;
    auto* tela = vcl::CreateForm<TF_LayoutNotaFiscal>(nullptr);
    tela->Show();
    EXPECT_EQ(tela->Caption(), "Layout Nota Fiscal");
    EXPECT_FALSE(tela->B_Localiza->Visible());
    EXPECT_FALSE(tela->B_Print->Visible());
    TF_LayoutNotaFiscalDetalhe& d = *tela->Detalhe;
    EXPECT_EQ(d.Caption(), "Detalhes Layout Nota Fiscal");

    // Starts at -1 so that the 0 expected later can only come from the designer having opened on a
    // report without bands.
    int bandas = -1, perguntas = 0;
    std::string nome;
    erp.Ui().OnModal<TF_LayoutNotaFiscalDetalhe>("TF_LayoutNotaFiscalDetalhe", [&](TF_LayoutNotaFiscalDetalhe& det) {
        // Nothing typed: refused, no designer.
        EXPECT_TRUE(erp.Ui().Click(det.B_AbrirArquivo));
        EXPECT_TRUE(erp.Ui().Shown("É necessário preencher o campo Descrição! Por favor, verifique!"));
        // Typed in small letters on purpose: the row and the designer's name for the layout are
        // both expected in capitals.
        EXPECT_TRUE(erp.Ui().Type(det.DBEditDescricao, "nota padrao"));
        EXPECT_TRUE(erp.Ui().Click(det.B_AbrirArquivo));
        EXPECT_TRUE(erp.Ui().Click(det.B_Sair));
    });
    erp.Ui().OnModal<rpt::TDesigner>("TDesigner", [&](rpt::TDesigner& des) {
        bandas = des.Report()->BandCount();
        nome = des.Report()->Template.DatabaseName;
        // The row exists before its template is written.
        EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_FIS.LAYOUT_NOTA_FISCAL WHERE DESCRICAO = 'NOTA PADRAO' "
                             "AND LAYOUT IS NULL").AsInteger(), 1);
        // Any change will do; a new text makes the designer count as modified, without which
        // closing would not ask.
        EXPECT_TRUE(erp.Ui().Click(des.btnNovoTexto));
        EXPECT_TRUE(des.Modified());
        // Cancel keeps the designer open; No closes without saving.
        erp.Ui().AnswerTo("Deseja salvar as alterações?", vcl::mrCancel);
        EXPECT_TRUE(erp.Ui().Click(des.btnFechar));
        // The close was answered with Cancel, so the dialog must still be running. Only then is
        // the answer changed to No for the second close.
        EXPECT_FALSE(des.ModalDone());
        ++perguntas;
        erp.Ui().AnswerTo("Deseja salvar as alterações?", vcl::mrNo);
        EXPECT_TRUE(erp.Ui().Click(des.btnFechar));
    });
    EXPECT_TRUE(erp.Ui().Click(tela->B_Novo));
    EXPECT_EQ(bandas, 0);
    EXPECT_EQ(nome, "NOTA PADRAO");
    EXPECT_EQ(perguntas, 1);
    // "No" drops the drawing, not the row: the description was saved before the designer opened,
    // so the layout stays in the list without a template.
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_FIS.LAYOUT_NOTA_FISCAL WHERE LAYOUT IS NULL").AsInteger(), 1);

    // A second layout of the same name: the template query finds both rows,
    // and an unchanged designer closes without the question.
    erp.Ui().OnModal<TF_LayoutNotaFiscalDetalhe>("TF_LayoutNotaFiscalDetalhe", [&](TF_LayoutNotaFiscalDetalhe& det) {
        EXPECT_TRUE(erp.Ui().Type(det.DBEditDescricao, "NOTA PADRAO"));
        EXPECT_TRUE(erp.Ui().Click(det.B_AbrirArquivo));
        EXPECT_EQ(det.ppQ_Reports->RecordCount(), 2);
        EXPECT_TRUE(erp.Ui().Click(det.B_Sair));
    });
    erp.Ui().OnModal<rpt::TDesigner>("TDesigner", [&](rpt::TDesigner& des) {
        EXPECT_TRUE(erp.Ui().Click(des.btnFechar));
        EXPECT_TRUE(des.ModalDone());
    });
    // The question has been shown earlier in this test, so looking for its text would prove
    // nothing. An unchanged number of texts shows that nothing new was asked.
    const size_t antes = erp.Ui().Texts().size();
    EXPECT_TRUE(erp.Ui().Click(tela->B_Novo));
    EXPECT_EQ(erp.Ui().Texts().size(), antes);
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_FIS.LAYOUT_NOTA_FISCAL").AsInteger(), 2);
    tela->Free();
    for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
}

// The designer also offers the VAT-retention receipt: its supplier, amounts,
// titles, the retained total in words and the company's rates.
TEST(LayoutNotaFiscal, TheDesignerOffersTheVatRetentionReceipt) {
    testsupport::ErpDatabase erp;
    erp.Exec("INSERT INTO KORVA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (7, 'guaraníes', 'Gs')");
    erp.Exec("INSERT INTO KORVA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, CGC) VALUES (31, 'GANADERA SUR', '80012345-6')");
    erp.Exec("INSERT INTO KORVA_FIS.PARAMETRO_RETENCAO_IVA (CODIGO_EMPRESA, ID_LAYOUT_NOTA_FISCAL, PERCENTUAL_RETENCAO_5, "
             "PERCENTUAL_RETENCAO_10) VALUES (1, 4, 30, 70)");
    // The amounts fit the rates: 1100000 contains 100000 of tax, and the 70 % for the 10 % rate
    // retains 70000. Payment and creation fall on different days, so the receipt's date shows
    // which one it came from.
    erp.Exec("INSERT INTO KORVA_FIS.COMPROVANTE_RETENCAO_IVA (ID_RELACIONAMENTO_RETENCAO_IVA, CODIGO_EMPRESA, "
             "NUMERO_COMPROVANTE, CODIGO_FORNECEDOR, SEQUENCIAL_NOTA_ENTRADA, DATA_PAGAMENTO_NOTA, DATA_CRIACAO, "
             "VALOR_TRANSACAO, VALOR_IVA_INCLUIDO, VALOR_TOTAL, VALOR_RETENCAO_5, VALOR_RETENCAO_10, CODIGO_INDICE) "
             "VALUES (55, 1, '001-001-0000123', 31, 77, DATE '2026-12-18', TO_DATE('2026-12-19 15:30', "
             "'YYYY-MM-DD HH24:MI'), 1100000, 100000, 1100000, 0, 70000, 7)");
    // Stored in reverse order, while the receipt must list "77/1, 77/2": the titles are sorted,
    // not taken as they were entered.
    for (const auto& [seq, numero] : {std::pair{2, "77/2"}, std::pair{1, "77/1"}})
        erp.Exec("INSERT INTO KORVA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, NUMERO_TITULO, "
                 "SEQUENCIAL_NOTA_ENTRADA, CODIGO_FORNECEDOR) VALUES (" + std::to_string(seq) + ", 1, '" + numero +
                 "', 77, 31)");
    auto* tela = vcl::CreateForm<TF_LayoutNotaFiscal>(nullptr);
    tela->Show();
    // Set inside the designer's handler and checked at the end. If the designer never opened, or
    // the ASSERT in the handler left it early, this stays false and the test fails.
    bool oferecido = false;
    erp.Ui().OnModal<TF_LayoutNotaFiscalDetalhe>("TF_LayoutNotaFiscalDetalhe", [&](TF_LayoutNotaFiscalDetalhe& det) {
        EXPECT_TRUE(erp.Ui().Type(det.DBEditDescricao, "RETENCAO"));
        EXPECT_TRUE(erp.Ui().Click(det.B_AbrirArquivo));
        EXPECT_TRUE(erp.Ui().Click(det.B_Sair));
    });
    erp.Ui().OnModal<rpt::TDesigner>("TDesigner", [&](rpt::TDesigner& des) {
        TF_LayoutNotaFiscalDetalhe& det = *tela->Detalhe;
        auto* p = dynamic_cast<rpt::TppDBPipeline*>(det.FindComponent("RBpp_Imprime_Comprovante_Retencao"));
        ASSERT_NE(p, nullptr);
        oferecido = p->UserName == "RBpp_Imprime_Comprovante_Retencao" && p->DataSource() == det.DS_Imprime_Comprovante_Retencao;
        db::TQuery& q = *det.Q_Imprime_Comprovante_Retencao;
        q.ParamByName("ID_RELACIONAMENTO_RETENCAO_IVA").SetAsFloat(55);
        q.Open();
        // One row although there are two titles: they are joined in a single field and must not
        // repeat the receipt.
        ASSERT_EQ(q.RecordCount(), 1);
        EXPECT_EQ(q.FieldByName("NOME_FORNECEDOR").AsString(), "GANADERA SUR");
        EXPECT_EQ(q.FieldByName("CNPJ_FORNECEDOR").AsString(), "80012345-6");
        // The receipt was created at 15:30 on 19/12, so the date comes from DATA_CRIACAO with its
        // time cut off, not from the payment on 18/12.
        EXPECT_EQ(rtl::FormatDateTime("dd/mm/yyyy hh:nn", q.FieldByName("DATA_COMPROVANTE").AsDateTime()), "19/12/2026 00:00");
        EXPECT_EQ(q.FieldByName("TITULOS").AsString(), "77/1, 77/2");
        EXPECT_EQ(q.FieldByName("TOTAL_RETENCAO").AsFloat(), 70000);
        EXPECT_EQ(q.FieldByName("TOTAL_EXTENSO_ESPANHOL").AsString(), "setenta mil guaraníes");
        EXPECT_EQ(q.FieldByName("ID_LAYOUT_NOTA_FISCAL").AsInteger(), 4);
        EXPECT_EQ(q.FieldByName("PERCENTUAL_RETENCAO_10").AsFloat(), 70);
        EXPECT_EQ(q.FieldByName("CIFRA").AsString(), "Gs");
        q.Close();
        EXPECT_TRUE(erp.Ui().Click(des.btnFechar));
    });
    EXPECT_TRUE(erp.Ui().Click(tela->B_Novo));
    EXPECT_TRUE(oferecido);
    tela->Free();
    for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
}

// The paper form: none without a printer; defined, replaced, selected.
TEST(LayoutNotaFiscal, TheCustomFormIsThePrintersPaperForTheNextJob) {
    testsupport::ErpDatabase erp;
    rtl::TFreeOnExit<TF_LayoutNotaFiscal> tela(new TF_LayoutNotaFiscal(nullptr));
    misc::ClearPaperForms();
    misc::SetInstalledPrinters([] { return std::vector<std::string>{}; });
    // Without a printer, defining the form passes quietly and leaves no paper, while selecting one
    // by name raises an error.
    tela->SetCustomForm("Custom", 18, 18);
    EXPECT_EQ(misc::PaperMedia(""), "");
    EXPECT_THROW(tela->SetFormToPrinter("Custom"), rtl::Exception);
    misc::SetInstalledPrinters([] { return std::vector<std::string>{"MATRICIAL"}; });
    tela->SetCustomForm("Custom", 18, 18);
    EXPECT_EQ(misc::PaperMedia(""), "Custom.180x180mm");
    // A newly defined form becomes the printer's paper at once, 21 x 28 cm giving 210x280mm. The
    // earlier "Custom" remains defined, so it can be selected again by name below.
    tela->SetCustomForm("Carta", 21, 28);
    EXPECT_EQ(misc::PaperMedia(""), "Custom.210x280mm");
    tela->SetFormToPrinter("Custom");
    EXPECT_EQ(misc::PaperMedia(""), "Custom.180x180mm");
    try {
        // A name that was never defined is refused, even though it is a common paper size. The
        // ADD_FAILURE after the call is reached only if no error was raised.
        tela->SetFormToPrinter("A5");
        ADD_FAILURE() << "no error";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Falha no WinSpool.SetPrinter().");
    }
    // There is no ImpressoraFalsa in this test to reset the process-wide list and forms, so the
    // test does it itself.
    misc::SetInstalledPrinters(nullptr);
    misc::ClearPaperForms();
}

// The demo plant: its loading list opens on the print panel, "Imprime"
// prints the three invoices on "NOTA PADRAO" and they read printed.
TEST(DemonstracaoFormulario, TheListsInvoicesArePrintedOnThePlantsForm) {
    fiscaltest::PastaDoTeste pasta{"layout_demo_"};
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    // Has to exist before gerenciarRomaneio, since the printing happens inside that call.
    ImpressoraFalsa lp;
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9951001);
    auto* f = dynamic_cast<TF_eDoc_Base*>(tela);
    ASSERT_NE(f, nullptr);
    // The loading list to open is handed over under key 14, where the tests above put invoice ids
    // under key 1.
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9951001.0);
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDocValidaNumeroNota>("TF_eDocValidaNumeroNota", [&](TF_eDocValidaNumeroNota& d) {
        EXPECT_TRUE(erp.Ui().Type(d.Edit1, "01001"));
        EXPECT_TRUE(erp.Ui().Click(d.SpeedButton2));
    });
    // gerenciarRomaneio runs this screen as a modal dialog, so all the steps on it stand in the
    // handler, and the number dialog's handler is registered beforehand. Closing the form at the
    // end lets the call return.
    erp.Ui().OnModal<TF_eDoc_Base>("TF_eDoc", [&](TF_eDoc_Base& t) {
        mostrou = true;
        EXPECT_TRUE(t.Pnl_Impressao->Visible());
        EXPECT_EQ(t.Q_Romaneio->RecordCount(), 3);
        EXPECT_TRUE(erp.Ui().Click(t.btnImprimeNota));
        // Printed paper invoices read "Impressa", not "Autorizada".
        std::vector<std::string> situacoes;
        for (t.Q_Romaneio->First(); !t.Q_Romaneio->Eof(); t.Q_Romaneio->Next())
            situacoes.push_back(t.Q_Romaneio->FieldByName("SITUACAO_NOTA").DisplayText());
        EXPECT_EQ(situacoes, (std::vector<std::string>{"Impressa", "Impressa", "Impressa"}));
        // "Integral" on invoice 1001 alone, through the screen's dialog.
        for (t.Q_Romaneio->First(); !t.Q_Romaneio->Eof(); t.Q_Romaneio->Next()) {
            // A row has to be put into edit mode before SEL can change, and posted before moving
            // on. The others are set to 0 explicitly, so only 9951001 is cancelled whatever was
            // marked before.
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(
                t.Q_Romaneio->FieldByName("ID_NOTA_FISCAL").AsInteger() == 9951001 ? 1 : 0);
            t.Q_Romaneio->Post();
        }
        erp.Ui().AnswerTo("Deseja realmente Cancelar esta(s) Nota(s)?", vcl::mrYes);
        erp.Ui().OnModal("TF_eDocCancelamento", [&](vcl::TCustomForm&) {
            // The handler receives only the base form, so the dialog's controls are reached
            // through its global variable.
            erp.Ui().Click(F_eDocCancelamento->rdbDesistenciaVenda);
            erp.Ui().Type(F_eDocCancelamento->MemoJustificativaCancelamento, "Formulario impresso com defeito");
            erp.Ui().Click(F_eDocCancelamento->B_OK);
        });
        EXPECT_TRUE(erp.Ui().Click(t.BtnCancelaIntegral));
        EXPECT_TRUE(t.BtnCancelaIntegral->Enabled());
        // Ended on the load tab, "Formulário" is back; the trip tab has none.
        EXPECT_TRUE(t.BtnCancelaFormulario->Enabled());
        ASSERT_TRUE(t.TabSheetViagem->TabVisible());
        // The page is changed as a user does it, and nothing else is called in between: the page
        // change itself must switch "Formulário" off.
        EXPECT_TRUE(t.PageControl1->UserSelectPage(t.TabSheetViagem));
        EXPECT_FALSE(t.BtnCancelaFormulario->Enabled());
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    EXPECT_TRUE(mostrou);
    ASSERT_EQ(lp.Trabalhos(), 3);
    const std::string texto = lp.Texto(0);
    EXPECT_NE(texto.find("CARNICERIA ASUNCION S.A."), std::string::npos) << texto;
    EXPECT_NE(texto.find("1001 - CONTRAFILE BOVINO RESFRIADO"), std::string::npos) << texto;
    EXPECT_NE(texto.find("un millón cien mil guaraníes"), std::string::npos) << texto;
    EXPECT_NE(texto.find("1.100.000,00"), std::string::npos) << texto;
    // No item at 5 %: its VAT sum reads 0,00 as the item's column does, not blank.
    const size_t iva5 = texto.find("IVA 5%:"), iva10 = texto.find("IVA 10%:");
    // Both labels must be found before the text is cut between them. The 0,00 then belongs to the
    // 5 % sum; searched for in the whole text, it could come from the item's column.
    ASSERT_NE(iva5, std::string::npos) << texto;
    ASSERT_NE(iva10, std::string::npos) << texto;
    EXPECT_NE(texto.substr(iva5, iva10 - iva5).find("0,00"), std::string::npos) << texto;
    // The last of the three jobs is the one checked, as it shows that the form lasted to the end
    // of the run.
    EXPECT_NE(lp.Argumentos(2).find("media=Custom.180x180mm"), std::string::npos);
    // Three were printed and one was cancelled afterwards, which leaves two in state "A".
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_NFE.NOTA_FISCAL WHERE CODIGO_EMPRESA = 9951001 AND SITUACAO = 'A'")
                  .AsInteger(), 2);
    // The cancellation has to reach both tables: the first C is the invoice, the second the
    // outgoing note, followed by the justification typed in the dialog.
    EXPECT_EQ(erp.Scalar("SELECT N.SITUACAO || S.SITUACAO || N.JUSTIFICATIVA_CANCELAMENTO FROM KORVA_NFE.NOTA_FISCAL N, "
                         "KORVA_MAT.NOTA_SAIDA S WHERE S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND N.ID_NOTA_FISCAL = 9951001")
                  .AsString(), "CCFormulario impresso com defeito");
    for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
}

// A selection the cancellation refuses (an invoice still in typing) leaves
// the print panel's buttons as they were: "Formulário" stays disabled.
TEST(DemonstracaoFormulario, ARefusedCancellationLeavesTheButtonsAsTheyWere) {
    fiscaltest::PastaDoTeste pasta{"layout_demo_"};
    testsupport::ErpDatabase erp;
    erp.LoadDemo();
    IImplementsEdoc* tela = U_ControleTipoDocumento::criarTelaEdoc(0, 9951001);
    ASSERT_NE(dynamic_cast<TF_eDoc_Base*>(tela), nullptr);
    U_KORVA::LimpaClausulaIn(14);
    U_KORVA::InsereClausulaIn(14, 9951001.0);
    // The message names the invoice by its number, 1001, while the rows are selected by the id
    // 9951001. Nothing has been printed in this test, so the invoice is still in typing.
    const std::string recusa =
        "Não é permitido o cancelamento da(s) nota(s) 1001 pois somente é permitido o cancelamento de notas "
        "fiscais Autorizadas! ";
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc_Base>("TF_eDoc", [&](TF_eDoc_Base& t) {
        mostrou = true;
        for (t.Q_Romaneio->First(); !t.Q_Romaneio->Eof(); t.Q_Romaneio->Next()) {
            t.Q_Romaneio->Edit();
            t.Q_Romaneio->FieldByName("SEL").SetAsInteger(
                t.Q_Romaneio->FieldByName("ID_NOTA_FISCAL").AsInteger() == 9951001 ? 1 : 0);
            t.Q_Romaneio->Post();
        }
        // Recorded before the click and compared after it, so the test holds whatever state the
        // panel gives the buttons. "Formulário" is also checked to be off, or the case described
        // above would not be covered.
        const bool integral = t.BtnCancelaIntegral->Enabled(), formulario = t.BtnCancelaFormulario->Enabled();
        const bool documentos = t.btnDocumentosPy->Enabled(), comprovante = t.btnComprovantePy->Enabled();
        EXPECT_FALSE(formulario);
        erp.Ui().Click(t.BtnCancelaIntegral);
        EXPECT_TRUE(erp.Ui().Shown(recusa));
        // The refusal comes before the question: the user is not asked to confirm something that
        // cannot be done.
        EXPECT_FALSE(erp.Ui().Shown("Deseja realmente Cancelar esta(s) Nota(s)?"));
        EXPECT_EQ(t.BtnCancelaIntegral->Enabled(), integral);
        EXPECT_EQ(t.BtnCancelaFormulario->Enabled(), formulario);
        EXPECT_EQ(t.btnDocumentosPy->Enabled(), documentos);
        EXPECT_EQ(t.btnComprovantePy->Enabled(), comprovante);
        erp.Ui().CloseForm(&t);
    });
    tela->gerenciarRomaneio();
    // The checks above run only if the screen opened; without this flag a screen that never
    // appeared would pass.
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9951001").AsString(), "D");
}

}  // namespace
