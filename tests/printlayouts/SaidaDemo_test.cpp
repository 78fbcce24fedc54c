// The demo's road to the Vantor form: the second plant bills its trader's
// load 6501, "&Detalhes" of "Gera Nota Fiscal" opens "Notas Faturadas",
// and "&Nota Fiscal" on the billed note 6590 previews it as configured.
#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "SaidaNotas.h"
#include "billing/NotaNaGeracao.h"
#include "billing/U_Gera_Nota_Saida.h"
#include "billing/U_NFe_Msg.h"
#include "billing/WorkspaceNoRomaneio.h"
#include "foundation/C_PesquisaGlobal2.h"
#include "rdprint/RDprint.h"
#include "rdprint/RDprintForms.h"
#include "rtl/Strings.h"
#include "vcl/DBGrids.h"

namespace saida_test {

class SaidaDemo : public testsupport::ErpTest {
protected:
    // The second plant bills load 6501 and "&Nota Fiscal" runs on note 6590
    // (or on the note whose `campo` is `valor`, once `distribui` has made
    // the notes of "Gera Nota Fiscal") of "Notas Faturadas" with the
    // component previewing; the jobs shown.
    std::vector<rdprint::TJob> NotaFiscalDaLista6501(const std::string& layout = "",
                                                     const std::function<void(TF_Gera_Nota_Saida&)>& distribui = {},
                                                     const char* campo = "SEQUENCIAL_NOTA_SAIDA", double valor = 6590) {
        erp.LoadDemo();
        if (!layout.empty()) erp.Exec("UPDATE KORVA.CONFIG_KORVA SET IMPRIME_NOTA_SAIDA = '" + layout + "'");
        RegistraLayouts();
        vcl::CreateForm<TF_PesquisaGlobal2>(nullptr, F_PesquisaGlobal2);
        billing_test::WorkspaceNoRomaneio(f, 6501);
        auto& ui = erp.Ui();
        std::vector<rdprint::TJob> jobs;
        ui.OnModal<rdprint::TRDprintSetup>("TRDprintSetup", [&](rdprint::TRDprintSetup& d) {
            d.ckPreview->SetChecked(true);
            ui.Click(d.btOk);
        });
        ui.OnModal<rdprint::TRDprintPreview>("TRDprintPreview", [&](rdprint::TRDprintPreview& p) {
            jobs.push_back(p.Job());
            ui.Click(p.btFechar);
        });
        // A company writing NF-e text would write it first (its message names
        // the notes it could not build), the configured layout after it.
        ui.OnModal<TF_NFe_Msg>("TF_NFe_Msg", [&](TF_NFe_Msg& m) {
            nfe = true;
            ui.Click(m.BitBtn_Ok);
        });
        billing_test::FaturaNaSegundaPlanta(
            ui, f,
            [&](TF_Nota_Faturada& n) {
                ASSERT_TRUE(n.Q_Nota_Fiscal->Locate(campo, rtl::Variant(valor)));
                n.DBGrid1->SelectedRows.SetCurrentRowSelected(true);
                n.RDprint->OpcoesPreview.Preview = true;
                ui.Click(n.b_imprime_nota);
            },
            distribui);
        return jobs;
    }
    void TearDown() override {
        if (f) f->Free();
        rtl::TComponent::FreeAndNil(F_PesquisaGlobal2);
        testsupport::ErpTest::TearDown();
    }
    TF_Faturamento* f = nullptr;
    bool nfe = false;
};

TEST_F(SaidaDemo, NotaFiscalOnTheListsBilledNotePreviewsTheVantorForm) {
    auto& ui = erp.Ui();
    const std::vector<rdprint::TJob> jobs = NotaFiscalDaLista6501();
    // Company 65 writes no NF-e text (its TIPO_EMISSOR is 0): the form comes at once.
    EXPECT_FALSE(nfe);
    ASSERT_EQ(jobs.size(), 1u) << testing::PrintToString(ui.Texts());
    const std::string pagina = jobs[0].Texto(0, true);
    for (const char* texto : {"006501", "CASA DE CARNES PRIMAVERA LTDA", "07.526.557/0001-00", "6501-5",
                              "DESCONTO PROMOCIONAL.....:  5.00%", "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS",
                              "FRETE R$ 120,00", "6.680,47", "SIF 2651"})
        EXPECT_NE(pagina.find(texto), std::string::npos) << texto << "\n" << pagina;
    // Previewed: the note stays unprinted, its titles carry the number.
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6590").AsString(), "G");
}

// The demo's note on the Mirvak form: the number it carries on the port of
// its billing type, recorded as printed.
TEST_F(SaidaDemo, NotaFiscalOnTheMirvakForm) {
    const std::vector<rdprint::TJob> jobs = NotaFiscalDaLista6501("ex_impressao_nota_saida_mirvak");
    ASSERT_EQ(jobs.size(), 1u) << testing::PrintToString(erp.Ui().Texts());
    const std::string pagina = jobs[0].Texto(0, true);
    for (const char* texto : {"CASA DE CARNES PRIMAVERA LTDA", "07.526.557/0001-00", "Pedido No. - ", "NCM: "})
        EXPECT_NE(pagina.find(texto), std::string::npos) << texto << "\n" << pagina;
    const double numero = erp.Scalar("SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6590").AsFloat();
    EXPECT_NE(pagina.find(rtl::FormatFloat("000000", numero)), std::string::npos) << pagina;
    EXPECT_EQ(erp.Scalar("SELECT SITUACAO FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 6590").AsString(), "I");
}

// A note the load's distribution made prints its cut's classification and
// NCM, and its boxes as its volumes: BOA CARNE's six boxes of acém on the
// Mirvak form.
TEST_F(SaidaDemo, ADistributedNotePrintsItsCutsNcm) {
    auto& ui = erp.Ui();
    const std::vector<rdprint::TJob> jobs = NotaFiscalDaLista6501(
        "ex_impressao_nota_saida_mirvak",
        [&](TF_Gera_Nota_Saida& t) { billing_test::NotaNaGeracao(ui, t, "101", {{"6501", "6"}}); }, "CODIGO_CLIENTE", 101);
    ASSERT_EQ(jobs.size(), 1u) << testing::PrintToString(ui.Texts());
    const std::string pagina = jobs[0].Texto(0, true);
    for (const char* linha : {"ACEM BOVINO CX 20KG +122,00 +23 +010 +KG +006", "NCM: 02013000", " 6 +CAIXA +KORVA "})
        EXPECT_TRUE(std::regex_search(pagina, std::regex(linha))) << linha << "\n" << pagina;
}

}  // namespace saida_test
