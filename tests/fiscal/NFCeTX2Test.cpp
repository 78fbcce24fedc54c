// The parts of a coupon's NFC-e or NF-e text the manager-server screen takes
// from the coupon: the CST-900 flag, the change after "SALVAR", the e-mail
// lines by document kind, and the text kept on the coupon.
#include <gtest/gtest.h>

#include <string>

#include "ManagerFixture.h"
#include "support/ErpFixture.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "rtl/StringList.h"
#include "vcl/ScriptedUi.h"

namespace {

class NFCeTX2 : public mgrtest::ManagerTest {
protected:
    void SetUp() override {
        ManagerTest::SetUp();
        erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP');"
                   "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, VALOR_TROCO, EMAIL) "
                   "VALUES (7001, 1, 'D', 12.5, 'cliente@exemplo.com.br');"
                   "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO, EMAIL) VALUES (7002, 1, 'D', '  ');"
                   "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST) "
                   "VALUES (1, 7001, 1, '000');"
                   "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST) "
                   "VALUES (2, 7002, 1, '102');"
                   "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST) "
                   "VALUES (3, 7002, 2, '900')");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1));
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    std::string Texto(double id) {
        db::TQuery q;
        q.SetDatabaseName("Data_Base");
        q.SQL().Add("SELECT TXT2 FROM KORVA_PDV.CUPOM WHERE ID_CUPOM = :ID");
        q.ParamByName("ID").SetAsFloat(id);
        q.Open();
        return q.FieldByName("TXT2").AsString();
    }

    testsupport::ErpDatabase erp;
    TF_eDoc* f = nullptr;
};

TEST_F(NFCeTX2, TheCouponGivesItsCst900FlagChangeAndEmailLinesByKind) {
    EXPECT_FALSE(f->existeCST900NFCe(7001));
    EXPECT_TRUE(f->existeCST900NFCe(7002)) << "one item of CST 900 among others";
    EXPECT_FALSE(f->existeCST900NFCe(7999));

    rtl::TStringList troco;
    f->adicionarTrocoTX2NFCe(troco, 7001);
    f->adicionarTrocoTX2NFCe(troco, 7002);  // no change: no line
    EXPECT_EQ(troco.Text(), "VALORTROCO=12.50\r\n");

    rtl::TStringList nfce, nfe, nenhum;
    f->adicionarEmailTX2NFCe(nfce, nullptr, teNFCE, 7001);
    f->adicionarEmailTX2NFCe(nfe, nullptr, TeNFE, 7001);
    f->adicionarEmailTX2NFCe(nenhum, nullptr, teNFCE, 7002);
    EXPECT_EQ(nfce.Text(), "EmailDestinatario=cliente@exemplo.com.br\r\nAssunto= Você recebeu uma NFC-e!\r\n"
                           "Texto=Segue em anexo o XML e o PDF da NFC-e\r\nAnexaPDF=1\r\n");
    EXPECT_EQ(nfe.Text(), "EmailDestinatario=cliente@exemplo.com.br\r\nAssunto= Você recebeu uma NF-e!\r\n"
                          "Texto=Segue em anexo o XML e o PDF da NF-e\r\nAnexaPDF=1\r\n");
    EXPECT_EQ(nenhum.Count(), 0) << "a blank address gives no e-mail lines";
}

TEST_F(NFCeTX2, TheTextIsKeptOnTheCouponAndAFailureDoesNotStopTheSending) {
    TNFCe nfce;
    nfce.id_NFCe = 7001;
    nfce.NFCe = std::make_shared<rtl::TStringList>();
    nfce.NFCe->Add("INCLUIR");
    nfce.NFCe->Add("SALVAR");
    f->gravarTX2Cupom(nfce);
    EXPECT_EQ(Texto(7001), nfce.NFCe->Text());
    EXPECT_EQ(Texto(7002), "");

    erp.Exec("DROP TABLE KORVA_PDV.CUPOM");
    EXPECT_NO_THROW(f->gravarTX2Cupom(nfce));
}

// Two items of a normal-regime company: the ICMS sums take only the CSTs that
// carry ICMS, null values count as 0, and layout 3.10 leaves the FCP lines out.
TEST_F(NFCeTX2, TheTotalsSumTheItemsByTheirCodesAndTheLayout) {
    erp.Script("INSERT INTO KORVA_PDV.EMPRESA (CODIGO_EMPRESA, REGIME_TRIBUTARIO) VALUES (1, 3);"
               "INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SITUACAO) VALUES (7003, 1, 'D');"
               "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST, VALOR_BRUTO, "
               "VALOR_DESCONTO, VALOR_ACRESCIMO_VENDA, ICMS_BASE_CALCULO, ICMS_VALOR, PIS_VALOR, COFINS_VALOR, "
               "VALOR_APROXIMADO_TRIBUTOS, VALOR_TOTAL_TRIBUTOS) VALUES (4, 7003, 1, '000', 100, 5, 1, 95, 17.1, "
               "0.65, 3, 30, 99);"
               "INSERT INTO KORVA_PDV.CUPOM_ITEM (ID_CUPOM_ITEM, ID_CUPOM, SEQUENCIAL_INS, ICMS_CST, VALOR_BRUTO, "
               "ICMS_BASE_CALCULO, ICMS_VALOR, ICMS_ST_BASE_CALCULO, ICMS_ST_VALOR, VALOR_TOTAL_TRIBUTOS) "
               "VALUES (5, 7003, 2, '060', 50.25, 40, 4, 60, 2, 7)");
    rtl::TStringList v400, v310;
    f->adicionarTotaisTX2NFCe(v400, 7003, "4.00", false);
    f->adicionarTotaisTX2NFCe(v310, 7003, "3.10", false);
    EXPECT_EQ(v400.Text(),
              "VBC_W03=95.00\r\nVICMS_W04=17.10\r\nVBCST_W05=0.00\r\nVST_W06=2.00\r\nVFCPST_W06A=0.00\r\n"
              "VFCPSTRET_W06B=0.00\r\nVPROD_W07=150.25\r\nVII_W11=0.00\r\nVIPIDEVOL_W12A=0.00\r\nVPIS_W13=0.65\r\n"
              "VCOFINS_W14=3.00\r\nVOUTRO_W15=1.00\r\nVDESC_W10=5.00\r\nVNF_W16=148.25\r\nVTOTTRIB_W16A=37.00\r\n"
              "VICMSDESON_W04A=0.00\r\nVFCP_W04H=0.00\r\nVFRETE_W08=0.00\r\nVSEG_W09=0.00\r\nMODFRETE_X02=9\r\n"
              "VIPI_W12=0.00\r\n");
    for (const char* fora : {"VFCPST_W06A=", "VFCPSTRET_W06B=", "VIPIDEVOL_W12A=", "VFCP_W04H="})
        EXPECT_EQ(v310.Text().find(fora), std::string::npos) << fora;
    EXPECT_NE(v310.Text().find("VNF_W16=148.25"), std::string::npos);

    // Simplified regime: no ICMS base unless an item has CST 900.
    erp.Exec("UPDATE KORVA_PDV.EMPRESA SET REGIME_TRIBUTARIO = 1");
    rtl::TStringList simples, com900;
    f->adicionarTotaisTX2NFCe(simples, 7003, "4.00", false);
    f->adicionarTotaisTX2NFCe(com900, 7003, "4.00", true);
    EXPECT_EQ(simples[0], "VBC_W03=0.00");
    EXPECT_EQ(com900[0], "VBC_W03=95.00");
}

}  // namespace
