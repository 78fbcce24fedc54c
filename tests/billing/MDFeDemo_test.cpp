// The demo's manager-server company (9960001) on the billing workspace's
// "MDFe" tab: each list reads the value and gross weight of the invoices it
// carries, as billing stored them on its notes, which weigh what their items
// and boxes weigh and are the cargo of the trip CT-e carrying them. On the "Faturamento" tab its
// list 9960001 goes back to "ready to bill" once two invoices are undone.
// Tab on the demo's billing tab and manifest manager stays in sight.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "billing/U_Faturamento.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "inbound/LarguraColunas.h"
#include "support/ErpFixture.h"
#include "support/ParadaVisivel.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "vcl/GridCommon.h"
#include "vcl/ComCtrls.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace {

class MDFeDemo : public testsupport::ErpTest {
protected:
    // The workspace on its "MDFe" tab, every situation searched.
    TF_Faturamento* AbaMDFe() {
        vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
        TF_Faturamento* f = F_Faturamento;
        f->Show();
        EXPECT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsMDFe));
        for (vcl::TcxCheckBox* cb : {f->cbMDFeAbertos, f->cbMDFeEmitidos, f->cbMDFeDenegados, f->cbMDFeEncerrados,
                                     f->cbSemMDFe, f->cbMDFeCancelados})
            erp.Ui().Act([&] { cb->SetChecked(true); });
        EXPECT_TRUE(erp.Ui().Click(f->B_Localiza));
        return f;
    }
};

// Each list's "Valor Total" and "Peso Total" are what its NF-e carry.
TEST_F(MDFeDemo, TheListsShowTheirInvoicesValueAndWeight) {
    erp.LoadDemo();
    const struct {
        int empresa;
        double romaneio, valor, peso;
    } casos[] = {
        {9960001, 9960002, 2000, 81},                        // NF-e 2001, the one its manifest 9984102 carries
        {9960001, 9914001, 4700, 40.5 + 40.5 + 1100},        // NF-e 4001, 4002 and 4003
        {9960001, 9918001, 1500, 61},                        // NF-e 2901
        {9960001, 9935001, 23 * 1000, 41.5 + 41 + 21 * 40.5},  // NF-e 3501 (three boxes), 3502 (two) to 3523
        {9960001, 9940001, 3 * 1000, 3 * 40.5},              // NF-e 3001 to 3003
        {9960001, 9960001, 51 * 1250, 51 * 51},              // NF-e 1001 to 1051, two boxes of 25 kg each
        {9960001, 9912001, 1250, 51},                        // NF-e 12001, two boxes of 25 kg
        {1, 9300, 1000, 41},                                 // NF-e 9301 of the slips' road, two boxes of 20 kg
    };
    for (int empresa : {9960001, 1}) {
        erp.SetEmpresa(empresa);
        TF_Faturamento* f = AbaMDFe();
        ASSERT_TRUE(f->Q_MDFe->Active());
        for (const auto& c : casos) {
            if (c.empresa != empresa) continue;
            ASSERT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(c.romaneio))) << c.romaneio;
            EXPECT_DOUBLE_EQ(f->Q_MDFe->FieldByName("VALOR_TOTAL").AsFloat(), c.valor) << c.romaneio;
            EXPECT_DOUBLE_EQ(f->Q_MDFe->FieldByName("PESO_TOTAL").AsFloat(), c.peso) << c.romaneio;
        }
        f->Free();
    }
}

// Company 1's list 21100 shows what its two NF-e carry, 2 x 2.000,00 and
// 2 x 82 kg, as its manifest 2110 records; the grid shows its texts whole in
// the screen's font.
TEST_F(MDFeDemo, TheDemoCompanysListShowsItsManifestsValueAndItsTextsWhole) {
    erp.LoadDemo();
    largura_teste::FonteDaTela fonte;
    TF_Faturamento* f = AbaMDFe();
    ASSERT_TRUE(f->Q_MDFe->Active());
    ASSERT_TRUE(f->Q_MDFe->Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(21100.0)));
    EXPECT_EQ(f->Q_MDFe->FieldByName("NUMERO_MDFE").AsInteger(), 2110);
    EXPECT_DOUBLE_EQ(f->Q_MDFe->FieldByName("VALOR_TOTAL").AsFloat(),
                     erp.Scalar("SELECT TOTAL_VALOR_MERCADORIA_TRANSP FROM KORVA_FIS.MDFE WHERE ID_MDFE = 21100").AsFloat());
    EXPECT_DOUBLE_EQ(f->Q_MDFe->FieldByName("VALOR_TOTAL").AsFloat(), 4000);
    EXPECT_DOUBLE_EQ(f->Q_MDFe->FieldByName("PESO_TOTAL").AsFloat(), 164);
    // Every caption whole; the dates whole on every row, the emission with its time.
    vcl::TcxGridDBTableView* v = f->grdMDFeDBTableView1;
    for (vcl::TcxGridColumn* c : v->VisibleColumns())
        EXPECT_GE(c->Width, vcl::GridBestFitWidth(v->Site(), c->Caption, {})) << c->Caption;
    for (const char* campo : {"DATA_ROMANEIO", "DATA_EMISSAO"})
        EXPECT_EQ(largura_teste::Cortados(*v, v->GetColumnByFieldName(campo)), std::vector<std::string>{}) << campo;
    f->Free();
    // Company 65's load: its observations and names whole too.
    erp.SetEmpresa(65);
    f = AbaMDFe();
    v = f->grdMDFeDBTableView1;
    ASSERT_GT(f->Q_MDFe->RecordCount(), 0);
    for (const char* campo : {"OBSERVACOES", "NOME_TRANSPORTADORA", "EMITENTE_RAZAO_SOCIAL"})
        EXPECT_EQ(largura_teste::Cortados(*v, v->GetColumnByFieldName(campo)), std::vector<std::string>{}) << campo;
    f->Free();
}

// Every demo NF-e of these lists (and company 1's list 21100) weighs what
// its items weigh, its gross a little above for the packing and at least
// one volume; where the expedition read boxes, the volumes are those boxes
// and both weights their sums.
TEST_F(MDFeDemo, TheDemoNotesWeighWhatTheirItemsAndBoxesWeigh) {
    erp.LoadDemo();
    const std::string notas =
        "FROM KORVA_NFE.NOTA_FISCAL N WHERE N.ID_NOTA_FISCAL IN (SELECT S.ID_NOTA_FISCAL FROM KORVA_MAT.NOTA_SAIDA S "
        "WHERE S.SEQUENCIAL_ROMANEIO IN (9960001, 9960002, 9940001, 9935001, 9914001, 9918001, 9912001, 21100))";
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) " + notas).AsInteger(), 51 + 1 + 3 + 23 + 3 + 1 + 1 + 2);
    EXPECT_EQ(Rows("SELECT N.NUMERO_DOCUMENTO, N.QUANTIDADE_VOLUMES, N.PESO_LIQUIDO, N.PESO_BRUTO " + notas +
                   " AND (NOT N.QUANTIDADE_VOLUMES > 0 OR NOT N.PESO_BRUTO > N.PESO_LIQUIDO"
                   "      OR N.PESO_BRUTO > N.PESO_LIQUIDO * 1.05"
                   "      OR N.PESO_LIQUIDO <> (SELECT SUM(I.QUANTIDADE) FROM KORVA_NFE.ITEM_NOTA I"
                   "                             WHERE I.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND I.UNIDADE_MEDIDA = 'KG'))"
                   " ORDER BY 1"),
              testsupport::RowSet{});
    EXPECT_EQ(Rows("SELECT N.NUMERO_DOCUMENTO, N.QUANTIDADE_VOLUMES, COUNT(*), N.PESO_LIQUIDO, SUM(L.PESO), "
                   "       N.PESO_BRUTO, SUM(L.PESO_BRUTO)"
                   "  FROM KORVA_NFE.NOTA_FISCAL N, KORVA_MAT.NOTA_SAIDA S, KORVA_VEN.ITEM_PEDIDO I,"
                   "       KORVA_VEN.ITEM_PEDIDO_LOTE L"
                   " WHERE S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND S.SEQUENCIAL_ROMANEIO = 9935001"
                   "   AND I.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO AND L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO"
                   " GROUP BY N.NUMERO_DOCUMENTO, N.QUANTIDADE_VOLUMES, N.PESO_LIQUIDO, N.PESO_BRUTO ORDER BY 1"),
              (testsupport::RowSet{{3501.0, 3.0, 3.0, 40.0, 40.0, 41.5, 41.5}, {3502.0, 2.0, 2.0, 40.0, 40.0, 41.0, 41.0}}));
}

// A trip CT-e's cargo is the NF-e it carries: their value, and their gross
// weight in its "PESO BRUTO" quantity.
TEST_F(MDFeDemo, TheDemoTripCTeCarryTheValueAndGrossWeightOfTheirNotes) {
    erp.LoadDemo();
    EXPECT_EQ(Rows("SELECT C.ID_CTE, C.VALOR_TOTAL_CARGA, SUM(N.VALOR_TOTAL),"
                   "       (SELECT SUM(Q.QUANTIDADE) FROM KORVA_FIS.CTE_CARGA Q WHERE Q.ID_CTE = C.ID_CTE AND Q.UNIDADE = '01'),"
                   "       SUM(N.PESO_BRUTO)"
                   "  FROM KORVA_FIS.CTE C, KORVA_FIS.CTE_VIAGEM_PEDIDO V, KORVA_MAT.NOTA_SAIDA S, KORVA_NFE.NOTA_FISCAL N"
                   " WHERE C.ID_CTE IN (9961001, 9961002, 9976001) AND V.ID_CTE = C.ID_CTE"
                   "   AND S.SEQUENCIAL_NOTA_SAIDA = V.SEQUENCIAL_NOTA_SAIDA AND N.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL"
                   " GROUP BY C.ID_CTE, C.VALOR_TOTAL_CARGA ORDER BY 1"),
              (testsupport::RowSet{{9961001.0, 2000.0, 2000.0, 82.0, 82.0},
                                   {9961002.0, 2000.0, 2000.0, 82.0, 82.0},
                                   {9976001.0, 1500.0, 1500.0, 61.0, 61.0}}));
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

namespace {

// On the demo's screens Tab goes on from the billing tab's "Agrupar" and
// from company 65's manifest manager's "Observações" to a control one can
// see.
TEST_F(MDFeDemo, TabFromAgruparAndTheManifestsObservationsReachesAControlInSight) {
    erp.LoadDemo();
    vcl::CreateForm<TF_Faturamento>(nullptr, F_Faturamento);
    TF_Faturamento* f = F_Faturamento;
    f->Show();
    f->ClientWidth = 1580;
    f->ClientHeight = 900;
    f->Realign();
    ASSERT_TRUE(erp.Ui().SelectPage(f->pgcPrincipal, f->tbsFaturamento));
    ASSERT_TRUE(f->b_Monitoramento->Visible() && f->b_MultiCTe->Visible());  // the demo's company uses both
    vcl::TWinControl* depois = f->FindNextControl(f->b_Agrupar, true, true, false);
    ASSERT_NE(depois, nullptr);
    EXPECT_EQ(testsupport::OndeSeEsconde(*depois), "") << depois->Name();
    f->Free();

    erp.SetEmpresa(65);
    f = AbaMDFe();
    auto marca = [&] {
        vcl::TcxGridDBTableView* v = f->grdMDFeDBTableView1;
        for (int row = 0; row < v->DataController.RowCount(); ++row)
            if (v->DataController.Values(v->DataController.GetRowRecordIndex(row), f->DBTVSequencialRomaneio->Index())
                    .AsFloat() == 74001) {
                ASSERT_TRUE(erp.Ui().ClickGridCell(v, row, f->DBTVSelecao));
            }
    };
    marca();
    ASSERT_TRUE(erp.Ui().Click(f->btnGerarMDFe));
    ASSERT_TRUE(erp.Ui().Click(f->B_Localiza));
    marca();
    bool mostrou = false;
    erp.Ui().OnModal<TF_eDoc_Nativo>("TF_eDoc_Nativo", [&](TF_eDoc_Nativo& t) {
        mostrou = true;
        t.Realign();
        vcl::TWinControl* seguinte = t.FindNextControl(t.btnObservacaoMDFe, true, true, false);
        ASSERT_NE(seguinte, nullptr);
        EXPECT_EQ(testsupport::OndeSeEsconde(*seguinte), "") << seguinte->Name();
        erp.Ui().CloseForm(&t);
    });
    ASSERT_TRUE(erp.Ui().Click(f->b_eDocMDFe));
    EXPECT_TRUE(mostrou);
    f->Free();
}

}  // namespace
