// The demo's closed inbound notes of company 1 as the README walks them:
// the attachments of 9971005 and of its title, opened from the list, and
// the reopening of 66002 that its closed ICMS/IPI period refuses.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "NotaEntradaFixture.h"
#include "foundation/detail/Programas.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "rtl/Files.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace inbound_test {
namespace {

class DemonstracaoFechamento : public testsupport::ErpTest {
protected:
    void SetUp() override {
        testsupport::ErpTest::SetUp();
        foundation_detail::IniciaPrograma() = [this](const std::vector<std::string>& a) {
            abertos_.push_back(a.back());
            return true;
        };
        erp.Script(testsupport::DemoScript());
        RegistraDetalhe();
        f_ = vcl::CreateForm<TF_Nota_Entrada_Novo>(nullptr, F_Nota_Entrada_Novo);
        f_->Show();
        // the closed notes of the last four months
        erp.Ui().Click(f_->CkbFechadas);
        f_->DataInicialEd->SetDate(f_->DataInicialEd->Date() - 60);
        erp.Ui().Click(f_->btnLocaliza);
    }
    void TearDown() override {
        if (f_) f_->Free();
        foundation_detail::IniciaPrograma() = nullptr;
        testsupport::ErpTest::TearDown();
    }
    // "&Altera" on note `numero`, `fn` acting as the clerk, left with "&Sair".
    void Altera(double numero, const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& fn) {
        ASSERT_TRUE(f_->Q_Nota_Entrada->Locate("NOTA_ENTRADA", numero));
        bool viu = false;
        erp.Ui().OnModal<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo", [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            viu = true;
            fn(d);
            erp.Ui().AnswerAlways("Dados alterados", vcl::mrNo);
            erp.Ui().Click(d.B_Sair);
        });
        erp.Ui().Click(f_->B_Altera);
        for (const std::string& t : erp.Ui().Failures()) ADD_FAILURE() << t;
        EXPECT_TRUE(viu);
    }
    static std::string Le(const std::string& caminho) {
        std::ifstream f(caminho, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
    TF_Nota_Entrada_Novo* f_ = nullptr;
    std::vector<std::string> abertos_;
};

TEST_F(DemonstracaoFechamento, TheClosedNotesAttachmentsOpenAndItsTitlesStayReadOnly) {
    Altera(9971005, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.b_conferir_nota->Caption(), "&Reabrir Nota");
        ASSERT_TRUE(erp.Ui().SelectPage(d.PageControl1, d.tabAnexos));
        db::TQuery& a = *d.Q_NotaEntradaAnexos;
        ASSERT_EQ(a.RecordCount(), 2);
        std::vector<std::string> arquivos;
        for (a.First(); !a.Eof(); a.Next()) {
            arquivos.push_back(a.FieldByName("TIPO").AsString() + " " + a.FieldByName("ORIGEM").AsString() + " " +
                               a.FieldByName("NOME_ARQUIVO").AsString());
            d.cxGridAnexosDBTVNOME_ARQUIVOPropertiesStartClick(d.view_Anexos);
        }
        EXPECT_EQ(arquivos, (std::vector<std::string>{"N Nota Entrada laudo 9971005.pdf",
                                                      "T Título - 9971005/1 boleto 9971005-1.pdf"}));
        ASSERT_EQ(abertos_.size(), 2u);
        EXPECT_EQ(rtl::ExtractFileName(abertos_[0]), "laudo_9971005.pdf");
        EXPECT_NE(Le(abertos_[0]).find("(Laudo NF 9971005)"), std::string::npos);
        EXPECT_NE(Le(abertos_[1]).find("(Boleto 9971005/1 - R$ 600,00)"), std::string::npos);
        // the closed note changes none of them
        EXPECT_FALSE(d.B_AdicionaAnexos->Enabled());
        EXPECT_FALSE(d.B_ModificaAnexos->Enabled());
    });
}

TEST_F(DemonstracaoFechamento, TheClosedIcmsPeriodRefusesTheReopening) {
    Altera(66002, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        erp.Ui().ClearLog();
        erp.Ui().Click(d.b_conferir_nota);
        ASSERT_FALSE(erp.Ui().Texts().empty());
        EXPECT_EQ(erp.Ui().Texts().back(),
                  "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, "
                  "reabra a apuração para prosseguir com a reabertura da Nota!");
    });
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 9966002").AsString(),
              "F");
}

}  // namespace
}  // namespace inbound_test
