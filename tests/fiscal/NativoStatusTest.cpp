// The native manager's service-status labels against the local tax
// services: running, paralysed, and the CT-e of a state without a virtual
// service; the component's own mode comes back after each query.
#include <gtest/gtest.h>

#include "SefazFixture.h"
#include "edoc/Components.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "rtl/DateTime.h"
#include "support/ErpFixture.h"
#include "vcl/StdCtrls.h"

namespace {

class StatusNativo : public edoc_test::SefazTest {
protected:
    void SetUp() override {
        rtl::SetClock({});  // the peer checks certificates against today
        SefazTest::SetUp();
        erp.Exec("INSERT INTO KORVA_FIS.EMPRESA (CODIGO_EMPRESA, CGC, UF) VALUES (1, '12.345.678/0001-90', 'SP')");
        erp.Exec("INSERT INTO KORVA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, 'N')");
        f = dynamic_cast<TF_eDoc_Nativo*>(U_ControleTipoDocumento::criarTelaEdoc(0, 1));
        ASSERT_NE(f, nullptr);
        Preparar(*f->spdNFe);
        Preparar(*f->spdCTe);
        Preparar(*f->spdMDFe);
    }
    void TearDown() override {
        if (f) f->Free();
        SefazTest::TearDown();
    }
    testsupport::ErpDatabase erp;
    TF_eDoc_Nativo* f = nullptr;
};

TEST_F(StatusNativo, TheNFeStatusAsksTheVirtualServiceOnlyWhenTheStateIsDown) {
    f->spdNFe->ModoOperacao = edoc::moEPEC;
    f->consultarStatusNFe();
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em operação");
    EXPECT_EQ(f->lblScan->Caption(), "Status do serviço não consultado - SEFAZ em Operação");
    EXPECT_EQ(f->spdNFe->ModoOperacao, edoc::moEPEC);

    peer_->Paralisar("SP", 108);
    f->consultarStatusNFe();
    EXPECT_NE(f->lblSefaz->Caption(), "Serviço em operação");
    EXPECT_FALSE(f->lblSefaz->Caption().empty());
    EXPECT_EQ(f->lblScan->Caption(), "Serviço em operação");  // SVC-AN for SP
    EXPECT_EQ(f->spdNFe->ModoOperacao, edoc::moEPEC);

    // A service that cannot be reached is a label, never an error.
    f->spdNFe->ArquivoServidores = ServidoresEm("https://127.0.0.1:1", "fora.ini");
    f->consultarStatusNFe();
    EXPECT_EQ(f->lblSefaz->Caption(), "Não foi possível verificar o status do serviço");
    EXPECT_EQ(f->lblScan->Caption(), "Não foi possível verificar o status do serviço");
}

TEST_F(StatusNativo, TheCTeAndMDFeStatusFillBothLines) {
    f->spdCTe->ModoOperacao = edoc::moFSDA;
    f->consultarStatusCTe();
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em operação");
    EXPECT_EQ(f->lblScan->Caption(), "Serviço em operação");  // SVC-SP
    EXPECT_EQ(f->spdCTe->ModoOperacao, edoc::moFSDA);
    // A state in neither list: the component stays in normal mode.
    f->spdCTe->UF = "";
    f->consultarStatusCTe();
    EXPECT_EQ(f->lblScan->Caption(), "UF não possui servidor de SCAN");
    EXPECT_EQ(f->spdCTe->ModoOperacao, edoc::moNormal);

    f->spdMDFe->ModoOperacao = edoc::moContingencia;
    f->consultarStatusMDFe();
    EXPECT_EQ(f->lblSefaz->Caption(), "Serviço em operação");
    EXPECT_EQ(f->lblScan->Caption(), "Serviço em operação");
    EXPECT_EQ(f->spdMDFe->ModoOperacao, edoc::moContingencia);
}

}  // namespace
