// The operations on a point-of-sale coupon's document that both manager
// screens offer beside the sending, against the document-manager peer.
#include <gtest/gtest.h>

#include <string>

#include "ManagerFixture.h"
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc.h"
#include "rtl/StringList.h"
#include "support/ErpFixture.h"

namespace {

class NFCeOperacoes : public mgrtest::ManagerTest {
protected:
    void SetUp() override {
        rtl::SetClock({});
        ManagerTest::SetUp();
        erp.Script("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP');"
                   "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO) VALUES (3, 1, 1);"
                   "INSERT INTO KORVA_PDV.PDV (SEQUENCIAL_PDV, CODIGO_EMPRESA, ATIVO) VALUES (4, 1, 1)");
        erp.Exec(mgrtest::ParametrosDoManager(*peer, 1));
        f = dynamic_cast<TF_eDoc*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
    }
    void TearDown() override {
        if (f) f->Free();
        for (const auto& failure : erp.Ui().Failures()) ADD_FAILURE() << failure;
        ManagerTest::TearDown();
    }
    // A coupon as the point of sale leaves it: made at `pdv` on `criacao`, in typing.
    void Cupom(double id, int pdv, const std::string& criacao, const std::string& chave = "") {
        erp.Exec("INSERT INTO KORVA_PDV.CUPOM (ID_CUPOM, CODIGO_EMPRESA, SEQUENCIAL_PDV, CRIACAO_DATA, SITUACAO, "
                 "CHAVE_ACESSO, NUMERO_CUPOM) VALUES (" +
                 std::to_string(id) + ", 1, " + std::to_string(pdv) + ", TO_DATE('" + criacao +
                 "', 'DD/MM/YYYY HH24:MI:SS'), 'D', '" + chave + "', " + std::to_string(long(id) % 1000) + ")");
    }
    void Fechamento(int pdv, const std::string& data) {
        erp.Exec("INSERT INTO KORVA_PDV.FECHAMENTO (SEQUENCIAL_PDV, DATA_FECHAMENTO) VALUES (" + std::to_string(pdv) +
                 ", TO_DATE('" + data + "', 'DD/MM/YYYY HH24:MI:SS'))");
    }

    testsupport::ErpDatabase erp;
    TF_eDoc* f = nullptr;
};

TEST_F(NFCeOperacoes, ACashClosingAtOrAfterTheCouponsCreationAtItsPointOfSaleCounts) {
    Cupom(8101, 3, "10/12/2026 09:30:00");
    EXPECT_FALSE(f->existeFechamentoCaixa(8101)) << "no closing yet";
    Fechamento(3, "10/12/2026 09:29:59");
    Fechamento(4, "11/12/2026 18:00:00");
    EXPECT_FALSE(f->existeFechamentoCaixa(8101)) << "one before the coupon, one of another point of sale";
    Fechamento(3, "10/12/2026 09:30:00");
    EXPECT_TRUE(f->existeFechamentoCaixa(8101)) << "a closing at the very second of the creation";
    EXPECT_FALSE(f->existeFechamentoCaixa(8999)) << "an unknown coupon";

    f->abrirCancelamentoNFCe(8101);
    EXPECT_EQ(f->Q_Cancelamento_NFCe->FieldByName("SITUACAO").AsString(), "D");
    EXPECT_EQ(f->Q_Cancelamento_NFCe->FieldByName("NUMERO_CUPOM").AsInteger(), 101);
    EXPECT_TRUE(f->Q_Cancelamento_NFCe->FieldByName("CANCELAMENTO_DATA").IsNull());
}

}  // namespace
