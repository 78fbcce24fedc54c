// CT-e: the module's TX2 (header group first, then its groups) through
// conversion, validation of the document and of its road modal, and signature.
#include <gtest/gtest.h>

#include "EdocFixtures.h"
#include "edoc/Components.h"
#include "edoc/Signature.h"
#include "edoc/Tx2.h"
#include "rtl/Base64.h"

using namespace edoc_test;

namespace {

struct CTeTest : ::testing::Test {
    void SetUp() override { Configurar(cte); }
    std::string Assinado(const std::vector<std::string>& linhas) {
        return cte.AssinarCT(cte.GerarXMLporTX2(Texto(linhas)));
    }
    edoc::TspdCTe cte;
};

TEST_F(CTeTest, CTeOfTheModuleIsConvertedValidatedAndSigned) {
    std::vector<std::string> linhas = LinhasCTe();
    linhas.insert(linhas.begin(), "Formato=tx2");
    const std::string xml = Assinado(linhas);

    const std::string inf = "/c:CTe/c:infCte";
    EXPECT_EQ(Valor(xml, inf + "/@Id"), "CTe" + ChaveCTe());
    EXPECT_EQ(Valor(xml, inf + "/c:ide/c:toma3/c:toma"), "0");
    EXPECT_EQ(Valor(xml, inf + "/c:ide/c:indIEToma"), "1");
    EXPECT_EQ(Valor(xml, inf + "/c:emit/c:enderEmit/c:CEP"), "01001000");
    EXPECT_EQ(Valor(xml, inf + "/c:rem/c:enderReme/c:xPais"), "BRASIL");
    EXPECT_EQ(Valor(xml, inf + "/c:imp/c:ICMS/c:ICMS00/c:vICMS"), "180.00");
    EXPECT_EQ(Valores(xml, inf + "/c:vPrest/c:Comp").size(), 2u);
    EXPECT_EQ(Valores(xml, inf + "/c:infCTeNorm/c:infDoc/c:infNFe/c:chave").size(), 2u);
    EXPECT_EQ(Valores(xml, inf + "/c:infCTeNorm/c:infCarga/c:infQ").size(), 2u);
    EXPECT_EQ(Valor(xml, inf + "/c:infCTeNorm/c:infModal/@versaoModal"), "4.00");
    EXPECT_EQ(Valor(xml, inf + "/c:infCTeNorm/c:infModal/c:rodo/c:RNTRC"), "12345678");
    EXPECT_EQ(Valor(xml, inf + "/c:infCTeNorm/c:cobr/c:fat/c:nFat"), "4567");
    EXPECT_EQ(Valores(xml, inf + "/c:compl/c:ObsCont/@xCampo"), (std::vector<std::string>{"PLACA", "MOTORISTA"}));
    EXPECT_EQ(Valor(xml, inf + "/c:infRespTec/c:xContato"), "SUPORTE KORVA");
    EXPECT_EQ(Valor(xml, "/c:CTe/c:infCTeSupl/c:qrCodCTe"),
              "https://dfe-portal.svrs.rs.gov.br/cte/qrCode?chCTe=" + ChaveCTe() + "&tpAmb=2");

    std::string motivo;
    EXPECT_TRUE(edoc::VerificarAssinatura(xml, &motivo, Ler(Certificados().autoridadePem))) << motivo;
    const std::string arquivo = PastaDosBinarios() + ChaveCTe() + "-cte.xml";
    Gravar(arquivo, xml);
    std::string saida;
    EXPECT_EQ(VerificarComXmlsec1(arquivo, "http://www.portalfiscal.inf.br/cte", "infCte", &saida), 0) << saida;

    std::string alterado = xml;
    alterado.replace(alterado.find("1500.00"), 7, "1600.00");
    EXPECT_FALSE(edoc::VerificarAssinatura(alterado, &motivo));
}

TEST_F(CTeTest, IcmsGroupIsChosenByTheSchema) {
    struct Caso {
        std::vector<std::string> icms;
        const char* grupo;
    };
    const Caso casos[] = {
        {{"cst_613=20", "pRedBC_614=10.00", "vBC_615=1350.00", "pICMS_616=12.00", "vICMS_617=162.00"}, "ICMS20"},
        {{"cst_618=41", "vICMSDeson_524=180.00", "cBenef_525=SP123456"}, "ICMS45"},
        {{"cst_619=60", "vBCSTRet_620=1500.00", "vICMSSTRet_621=180.00", "pICMSSTRet_622=12.00"}, "ICMS60"},
        {{"cst_624=90", "pRedBC_625=10.00", "vBC_626=1350.00", "pICMS_627=12.00", "vICMS_628=162.00"}, "ICMS90"},
        {{"cst_630=90", "pRedBCOutraUF_631=10.00", "vBCOutraUF_632=1350.00", "pICMSOutraUF_633=12.00",
          "vICMSOutraUF_634=162.00"},
         "ICMSOutraUF"},
        // Simples Nacional writes only its indicator; the group's situation code is the schema's only value.
        {{"indSN_635=1"}, "ICMSSN"},
    };
    for (const Caso& c : casos) {
        std::string xml;
        try {
            xml = Assinado(LinhasCTe(c.icms));
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.grupo << ": " << e.what();
            continue;
        }
        EXPECT_EQ(Valor(xml, "local-name(//c:imp/c:ICMS/*)"), c.grupo);
        if (std::string(c.grupo) == "ICMSSN") {
            EXPECT_EQ(Valor(xml, "//c:ICMSSN/c:CST"), "90");
        }
    }
}

// A complement CT-e: no documents or cargo, the complemented CT-e and the
// components of the complemented value.
TEST_F(CTeTest, ComplementCTeNamesTheComplementedOne) {
    const std::string xml = Assinado(LinhasCTe({}, true));
    EXPECT_EQ(Valores(xml, "//c:infCteComp/c:chCTe"), (std::vector<std::string>{ChaveCTe(false), ChaveCTe(false)}));
    EXPECT_EQ(Valor(xml, "//c:vPrest/c:Comp/c:xNome"), "FRETE PESO");
    EXPECT_EQ(Valores(xml, "//c:infCTeNorm").size(), 0u);
    EXPECT_TRUE(edoc::VerificarAssinatura(xml));
}

// Issued in FS-DA, without the authoriser: the QR code carries the key signed
// with the company's certificate.
TEST_F(CTeTest, ContingencyQrCodeCarriesTheSignedKey) {
    const std::string chave = Chave("35", "2401", kCnpjEmitente, "57", 1, 4567, 5, 84567);
    std::vector<std::string> linhas = LinhasCTe();
    Trocar(linhas, "id_3=", "id_3=CTe" + chave);
    Trocar(linhas, "tpEmis_15=", "tpEmis_15=5");
    Trocar(linhas, "cDV_16=", "cDV_16=" + chave.substr(43));
    linhas.insert(linhas.begin() + 30, {"dhCont_602=2024-01-15T09:00:00-03:00", "xJust_603=SERVICO DA SEFAZ INDISPONIVEL"});
    const std::string qr = Valor(Assinado(linhas), "//c:qrCodCTe");
    auto sign = qr.find("&sign=");
    ASSERT_NE(sign, std::string::npos) << qr;
    EXPECT_EQ(rtl::DecodeBase64(qr.substr(sign + 6)).size(), 256u) << "an RSA-2048 signature";
}

TEST_F(CTeTest, OneCTePerTextAndItsGroupsAfterItsHeader) {
    std::vector<std::string> dois = LinhasCTe();
    const std::vector<std::string> outro = LinhasCTe({}, true);
    dois.insert(dois.end(), outro.begin(), outro.end());
    EXPECT_THROW(cte.GerarXMLporTX2(Texto(dois)), edoc::ETx2);

    // A field of the header written after the header group closed.
    std::vector<std::string> fora = LinhasCTe();
    fora.push_back("xObs_87=DEPOIS");
    try {
        cte.GerarXMLporTX2(Texto(fora));
        FAIL() << "accepted";
    } catch (const edoc::ETx2& e) {
        EXPECT_EQ(e.Linha(), int(fora.size()));
        EXPECT_NE(e.Message().find("fora de grupo"), std::string::npos) << e.Message();
    }
}

}  // namespace
