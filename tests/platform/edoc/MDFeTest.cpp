// MDF-e, road modal: the module's TX2 into the batch envelope, validation of
// the manifest and of its modal part, and signature.
#include <gtest/gtest.h>

#include "EdocFixtures.h"
#include "edoc/Components.h"
#include "edoc/Signature.h"
#include "edoc/Tx2.h"

using namespace edoc_test;

namespace {

struct MDFeTest : ::testing::Test {
    void SetUp() override { Configurar(mdfe); }
    std::string Assinado(const std::vector<std::string>& linhas) {
        return mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml(Texto(linhas)));
    }
    edoc::TspdMDFe mdfe;
};

TEST_F(MDFeTest, ManifestOfTheModuleIsConvertedValidatedAndSigned) {
    const std::string xml = Assinado(LinhasMDFe());

    EXPECT_EQ(Valor(xml, "/m:enviMDFe/@versao"), "3.00");
    EXPECT_EQ(Valor(xml, "/m:enviMDFe/m:idLote"), "123");
    const std::string inf = "/m:enviMDFe/m:MDFe/m:infMDFe";
    EXPECT_EQ(Valor(xml, inf + "/@Id"), "MDFe" + ChaveMDFe());
    EXPECT_EQ(Valor(xml, inf + "/m:ide/m:infMunCarrega/m:cMunCarrega"), "3550308");
    EXPECT_EQ(Valor(xml, inf + "/m:ide/m:infPercurso/m:UFPer"), "RJ");
    const std::string descarga = inf + "/m:infDoc/m:infMunDescarga";
    EXPECT_EQ(Valor(xml, "local-name(" + descarga + "/*[3])"), "infCTe");
    EXPECT_EQ(Valores(xml, descarga + "/m:infNFe/m:chNFe").size(), 2u);
    EXPECT_EQ(Valor(xml, inf + "/m:tot/m:qCarga"), "2520.0001");
    EXPECT_EQ(Valores(xml, inf + "/m:lacres/m:nLacre").size(), 2u);
    EXPECT_EQ(Valor(xml, inf + "/m:prodPred/m:infLotacao/m:infLocalDescarrega/m:CEP"), "30130001");
    EXPECT_EQ(Valores(xml, inf + "/m:seg/m:nAver").size(), 2u);
    EXPECT_EQ(Valor(xml, inf + "/m:seg/m:infResp/m:respSeg"), "1");
    const std::string rodo = inf + "/m:infModal/m:rodo";
    EXPECT_EQ(Valor(xml, rodo + "/m:infANTT/m:RNTRC"), "12345678");
    EXPECT_EQ(Valor(xml, rodo + "/m:infANTT/m:infCIOT/m:CIOT"), "000123456789");
    EXPECT_EQ(Valor(xml, rodo + "/m:infANTT/m:valePed/m:disp/m:vValePed"), "85.50");
    EXPECT_EQ(Valor(xml, rodo + "/m:infANTT/m:valePed/m:categCombVeic"), "07");
    EXPECT_EQ(Valor(xml, rodo + "/m:infANTT/m:infPag/m:Comp/m:xComp"), "FRETE");
    EXPECT_EQ(Valores(xml, rodo + "/m:infANTT/m:infPag/m:infPrazo").size(), 2u);
    EXPECT_EQ(Valor(xml, rodo + "/m:infANTT/m:infPag/m:infBanc/m:codBanco"), "001");
    EXPECT_EQ(Valor(xml, rodo + "/m:veicTracao/m:prop/m:xNome"), "JOAO PROPRIETARIO");
    EXPECT_EQ(Valor(xml, rodo + "/m:veicTracao/m:condutor/m:CPF"), "98765432100");
    EXPECT_EQ(Valor(xml, rodo + "/m:veicReboque/m:placa"), "XYZ9K87");
    EXPECT_EQ(Valor(xml, "//m:MDFe/m:infMDFeSupl/m:qrCodMDFe"),
              "https://dfe-portal.svrs.rs.gov.br/mdfe/qrCode?chMDFe=" + ChaveMDFe() + "&tpAmb=2");

    std::string motivo;
    EXPECT_TRUE(edoc::VerificarAssinatura(xml, &motivo, Ler(Certificados().autoridadePem))) << motivo;
    const std::string arquivo = PastaDosBinarios() + ChaveMDFe() + "-mdfe.xml";
    Gravar(arquivo, Extrair(xml, "//m:MDFe"));
    std::string saida;
    EXPECT_EQ(VerificarComXmlsec1(arquivo, "http://www.portalfiscal.inf.br/mdfe", "infMDFe", &saida), 0) << saida;
}

TEST_F(MDFeTest, ContractorOfAManifestWithoutTollVoucher) {
    const std::string xml = Assinado(LinhasMDFe(true));
    EXPECT_EQ(Valor(xml, "//m:infContratante/m:CNPJ"), "98765432000198");
    EXPECT_EQ(Valor(xml, "//m:infContratante/m:infContrato/m:NroContrato"), "CT2024001");
    EXPECT_EQ(Valores(xml, "//m:valePed").size(), 0u);
}

// The paper documents of older layouts have no place in layout 3.00.
TEST_F(MDFeTest, PaperDocumentIsRefusedNamingItsLine) {
    std::vector<std::string> linhas = LinhasMDFe();
    auto fim = std::find(linhas.begin(), linhas.end(), "salvarinfMunDescarga");
    linhas.insert(fim, {"incluirinfCT", "nCT_52=77", "salvarinfCT"});
    const int linha = int(std::find(linhas.begin(), linhas.end(), "nCT_52=77") - linhas.begin()) + 1;
    try {
        mdfe.ConverterTx2ParaXml(Texto(linhas));
        FAIL() << "accepted";
    } catch (const edoc::ETx2& e) {
        EXPECT_EQ(e.Linha(), linha);
        EXPECT_NE(e.Message().find("nCT_52"), std::string::npos) << e.Message();
    }
}

}  // namespace
