// The demo's manager-server company (9960001) on the billing workspace's
// "MDFe" tab: each list reads the value and gross weight of the invoices it
// carries, as billing stored them on its notes. On the "Faturamento" tab its
// list 9960001 goes back to "ready to bill" once two invoices are undone.
#include <string>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "support/ErpFixture.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

class MDFeDemo : public testsupport::ErpTest {};

TEST_F(MDFeDemo, TheServerCompanysListsShowTheirInvoicesValueAndWeight) {
    erp.LoadDemo();
    erp.SetEmpresa(9960001);
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    TF_Faturamento* f = F_Faturamento;
    f->Show();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsMDFe));
    for (vcl::TcxCheckBox* cb : {f->cbMDFeAbertos, f->cbMDFeEmitidos, f->cbMDFeDenegados, f->cbMDFeEncerrados,
                                 f->cbSemMDFe, f->cbMDFeCancelados})
        erp.Ui().Act([&] { cb->SetChecked(true); });
    ASSERT_TRUE(erp.Ui().Click(f->B_Localiza));
    const struct {
        double romaneio, valor, peso;
    } casos[] = {
        {9960002, 2000, 81},           // NF-e 2001, the one its manifest 9984102 carries
        {9914001, 4700, 2740},         // NF-e 4001, 4002 and 4003
        {9918001, 1500, 1230},         // NF-e 2901
        {9935001, 23 * 1000, 23 * 820},  // NF-e 3501 to 3523
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(c.romaneio))) << c.romaneio;
        EXPECT_DOUBLE_EQ(f->Q_MDFe->FieldByName("VALOR_TOTAL").AsFloat(), c.valor) << c.romaneio;
        EXPECT_DOUBLE_EQ(f->Q_MDFe->FieldByName("PESO_TOTAL").AsFloat(), c.peso) << c.romaneio;
    }
    f->Free();
}

// Undoing invoices 1001 and 1002 as the manager screen does (one order at a
// time) leaves two orders to bill: the list leaves "Faturados" for "Aptos a
// Faturar", its slip-billed order count unchanged.
TEST_F(MDFeDemo, TheServerListIsReadyToBillAgainOnceTwoInvoicesAreUndone) {
    erp.LoadDemo();
    erp.SetEmpresa(9960001);
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    TF_Faturamento* f = F_Faturamento;
    f->Show();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    auto localiza = [&](bool aptos, bool faturados) {
        erp.Ui().Act([&] {
            f->cbPendentes->SetChecked(false);
            f->cbAutorizados->SetChecked(false);
            f->cbAptosFaturar->SetChecked(aptos);
            f->cbFaturados->SetChecked(faturados);
        });
        EXPECT_TRUE(erp.Ui().Click(f->B_Localiza));
        return f->Q_Romaneio->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(9960001.0));
    };
    auto linha = [&] {
        std::string s;
        for (const char* c : {"TIPO_ROMANEIO", "PEDIDOS", "NOTAS_FISCAIS", "QUANTIDADE_BOLETOS"})
            s += (s.empty() ? "" : "/") + f->Q_Romaneio->FieldByName(c).AsString();
        return s;
    };
    ASSERT_TRUE(localiza(false, true));
    EXPECT_EQ(linha(), "F/51/51/51");
    for (int pedido : {9960001, 9960002})
        erp.Exec("BEGIN KORVA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(9960001, " + std::to_string(pedido) + "); END;");
    EXPECT_FALSE(localiza(false, true));
    ASSERT_TRUE(localiza(true, false));
    EXPECT_EQ(linha(), "A/51/49/51");
    f->Free();
}

}  // namespace
