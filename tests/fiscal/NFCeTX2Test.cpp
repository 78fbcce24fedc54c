// The parts of a coupon's NFC-e or NF-e text the manager-server screen takes
// from the coupon: the CST-900 flag, the change after "SALVAR", the e-mail
// lines by document kind, and the text kept on the coupon.
#include <gtest/gtest.h>

#include <string>

#include "ManagerFixture.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "rtl/StringList.h"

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

}  // namespace
