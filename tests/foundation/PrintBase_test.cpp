// The list report built from a grid (portrait, landscape, dropped columns,
// PDF) and the report dialogs' guard against a second click.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "db/DataSource.h"
#include "db/Query.h"
#include "foundation/C_Print_Form5.h"
#include "foundation/U_Listagem.h"
#include "foundation/U_Listagem5.h"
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

}  // namespace
