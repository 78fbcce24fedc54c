// The list report built from a grid (portrait, landscape, dropped columns,
// PDF), the report dialogs' guard against a second click and their print
// right; the report bases' header and footer.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/C_Print_Form.h"
#include "foundation/C_Print_Form5.h"
#include "foundation/U_Listagem.h"
#include "foundation/U_Listagem5.h"
#include "foundation/U_Relatorio_Default.h"
#include "report/Page.h"
#include "rtl/Variant.h"
#include "support/ErpFixture.h"
#include "vcl/DBGrids.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

class PrintBase : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("CREATE TABLE KORVA.TESTE_LISTA (CODIGO NUMBER(6), NOME VARCHAR2(40), CIDADE VARCHAR2(40))");
        for (int i = 1; i <= 60; ++i)
            Exec("INSERT INTO KORVA.TESTE_LISTA VALUES (:1, 'CLIENTE ' || :1, 'CIDADE')", {{"1", i}});
        q = new db::TQuery(nullptr);
        q->SetDatabaseName("Data_Base");
        q->SQL().Add("SELECT CODIGO, NOME, CIDADE FROM KORVA.TESTE_LISTA ORDER BY CODIGO");
        ds = new db::TDataSource(static_cast<rtl::TComponent*>(nullptr));
        ds->SetDataSet(q);
        grid = new vcl::TDBGrid(nullptr);
        grid->SetDataSource(ds);
        q->Open();
    }
    void TearDown() override {
        grid->Free();
        ds->Free();
        q->Free();
        ErpTest::TearDown();
    }
    void Coluna(const char* campo, int largura, bool visivel = true) {
        vcl::TColumn* c = grid->Columns.Add();
        c->FieldName = campo;
        c->Width = largura;
        c->Visible = visivel;
        c->Title.SetCaption(std::string("T_") + campo);
    }
    db::TQuery* q = nullptr;
    db::TDataSource* ds = nullptr;
    vcl::TDBGrid* grid = nullptr;
};

TEST_F(PrintBase, ColumnsThatDoNotFitTurnThePageAndThoseBeyondLandscapeAreLeftOut) {
    Coluna("CODIGO", 300);
    Coluna("NOME", 400);
    auto* r = new TF_Listagem5(nullptr);
    r->CriaRelatorio(grid);
    EXPECT_EQ(r->Page.Orientation, rpt::poPortrait);
    EXPECT_EQ(r->DetailBand1->ElementCount(), 2);
    r->Free();

    Coluna("CIDADE", 300, false);  // hidden: the newer builder prints it, the older one does not
    Coluna("NOME", 400);
    r = new TF_Listagem5(nullptr);
    double rodape = r->QRSysData2->Left;
    r->CriaRelatorio(grid);
    EXPECT_EQ(r->Page.Orientation, rpt::poLandscape);
    EXPECT_EQ(r->QRSysData2->Left, rodape + 328);
    EXPECT_EQ(r->DetailBand1->ElementCount(), 3);  // 300 + 400 + 300 fit in 1046; the fourth does not
    EXPECT_EQ(r->ColumnHeaderBand1->ElementCount(), 3);
    EXPECT_LE(r->DetailBand1->ElementsRight(), 718 + 328);
    r->QRLabel1->SetCaption("Listagem Clientes");
    auto pdf = std::filesystem::temp_directory_path() / "look13_listagem.pdf";
    r->ExportToPdf(pdf.string());
    EXPECT_GE(r->PageCount(), 2);
    r->Free();
    std::ifstream in(pdf, std::ios::binary);
    std::string cabeca(4, '\0');
    in.read(cabeca.data(), 4);
    EXPECT_EQ(cabeca, "%PDF");
    std::filesystem::remove(pdf);

    auto* antigo = new TF_Listagem(nullptr);
    antigo->CriaRelatorio(grid);
    EXPECT_EQ(antigo->DetailBand1->ElementCount(), 2);  // CIDADE left out; 300 + 400 + 400 exceed even landscape
    antigo->Free();
}

TEST_F(PrintBase, AGridWithoutDataSetGivesAReportWithoutColumns) {
    vcl::TDBGrid vazio(nullptr);
    TF_Listagem5 r(nullptr);
    r.CriaRelatorio(&vazio);
    EXPECT_EQ(r.DataSet(), nullptr);
    EXPECT_EQ(r.DetailBand1->ElementCount(), 0);
}

class Relatorio : public TF_Print_Form5 {
public:
    explicit Relatorio(rtl::TComponent* o) : TF_Print_Form5(o) {
        B_Visualiza->OnClick = [this](rtl::TObject*) {
            ++vezes;
            B_Visualiza->Click();  // a second click while the first runs
            B_Imprime->Click();
            throw rtl::Exception("falhou");
        };
    }
    int vezes = 0;
};

TEST_F(PrintBase, ASecondClickWhileAReportRunsIsIgnoredAndTheGuardClearsOnFailure) {
    auto* f = vcl::CreateForm<Relatorio>(nullptr);
    EXPECT_THROW(f->B_Visualiza->Click(), rtl::Exception);
    EXPECT_EQ(f->vezes, 1);
    EXPECT_THROW(f->B_Visualiza->Click(), rtl::Exception);
    EXPECT_EQ(f->vezes, 2);
    f->Free();
}

class RelatorioNotas : public TF_Print_Form {
public:
    explicit RelatorioNotas(rtl::TComponent* o) : TF_Print_Form(o) { SetName("F_Relatorio_Notas"); }
};

TEST_F(PrintBase, ThePrintRightOfTheFormNameEnablesPreviewAndPrint) {
    Exec("INSERT INTO KORVA.ACAO_NEGADA (USUARIO, FORM, ACAO) VALUES ('MARIA', 'F_RELATORIO_NOTAS', 'PRINT')");
    for (const char* usuario : {"MARIA", "JOSE"}) {
        erp.SetUser(usuario);
        auto* f = vcl::CreateForm<RelatorioNotas>(nullptr);
        f->Show();
        const bool pode = std::string(usuario) == "JOSE";
        EXPECT_EQ(f->B_Imprime->Enabled(), pode) << usuario;
        EXPECT_EQ(f->B_Visualiza->Enabled(), pode) << usuario;
        EXPECT_TRUE(f->B_Sair->Enabled());
        f->Free();
    }
}

// What a page of a report carries: its texts and the bytes of its images.
struct Conteudo {
    std::vector<std::string> textos;
    std::vector<rtl::Bytes> imagens;
    bool Tem(const std::string& t) const { return std::find(textos.begin(), textos.end(), t) != textos.end(); }
};
Conteudo ConteudoDa(const rpt::TPage& pagina) {
    Conteudo c;
    for (const rpt::TPageItem& it : pagina.Items) {
        if (it.Kind == rpt::TItemKind::Text) c.textos.push_back(it.Text);
        if (it.Kind == rpt::TItemKind::Image && it.Image) c.imagens.emplace_back(it.Image->begin(), it.Image->end());
    }
    return c;
}

// The older list prints its data in the detail band's font, one pixel
// smaller than the titles over them.
TEST_F(PrintBase, TheOlderListPrintsItsDataInTheDetailBandsFont) {
    Coluna("NOME", 200);
    TF_Listagem r(nullptr);
    r.CriaRelatorio(grid);
    const vcl::TFont* dado = nullptr;
    const vcl::TFont* titulo = nullptr;
    for (const rpt::TPageItem& it : r.Pages().at(0).Items) {
        if (it.Text == "CLIENTE 1") dado = &it.Font;
        if (it.Text == "T_NOME") titulo = &it.Font;
    }
    ASSERT_TRUE(dado && titulo);
    EXPECT_EQ(dado->Height(), -12);
    EXPECT_EQ(dado->Name, "Arial");
    EXPECT_EQ(titulo->Height(), -13);
}

TEST_F(PrintBase, TheReportBasesPrintLogoTitleDateAndPageAndEitherBandCanBeSwitchedOff) {
    rtl::Bytes bmp(54, 0);
    bmp[0] = 'B', bmp[1] = 'M', bmp[18] = 40, bmp[22] = 20;
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, LOGOTIPO) VALUES (1, :L)", {{"L", rtl::Variant(bmp), false}});
    Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA) VALUES (2)");
    erp.SetEmpresa(1);
    Coluna("NOME", 200);

    auto* r = new TF_Listagem5(nullptr);
    r->CriaRelatorio(grid);
    r->QRLabel1->SetCaption("Listagem Clientes");
    ASSERT_GE(r->PageCount(), 2);
    for (const rpt::TPage& pagina : r->Pages()) {  // the header repeats on every page
        Conteudo c = ConteudoDa(pagina);
        EXPECT_TRUE(c.Tem("Listagem Clientes") && c.Tem("Emissão:") && c.Tem("Página:")) << pagina.PageNo;
        ASSERT_EQ(c.imagens.size(), 1u) << pagina.PageNo;
        EXPECT_EQ(c.imagens[0], bmp);
    }
    EXPECT_EQ(r->QRImage1->Tag, 1);  // read once for the report
    r->Free();

    auto* semBandas = new TF_Listagem(nullptr);
    semBandas->CriaRelatorio(grid);
    semBandas->QRBand2->Visible = false;
    semBandas->QRBand3->Visible = false;
    Conteudo c = ConteudoDa(semBandas->Pages().at(0));
    EXPECT_FALSE(c.Tem("Título do Relatório") || c.Tem("Emissão:") || c.Tem("Página:"));
    EXPECT_TRUE(c.imagens.empty());
    EXPECT_TRUE(c.Tem("CLIENTE 1"));
    semBandas->Free();

    erp.SetEmpresa(2);  // a company without a logo prints without it
    TF_Relatorio_Default semLogo(nullptr);
    semLogo.SetDataSet(q);
    c = ConteudoDa(semLogo.Pages().at(0));
    EXPECT_TRUE(c.imagens.empty());
    EXPECT_TRUE(c.Tem("Título do Relatório") && c.Tem("Emissão:"));
}

}  // namespace
