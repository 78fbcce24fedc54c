// The company's certificate and the component set-up: what is refused before
// anything is signed, and the settings read from the configuration file.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "EdocFixtures.h"
#include "edoc/Certificate.h"
#include "edoc/Components.h"
#include "edoc/Signature.h"
#include "rtl/Base64.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"

using namespace edoc_test;

namespace {

TEST(CertificateTest, UnusableCertificateSignsNothing) {
    edoc::TspdNFe nfe;
    Configurar(nfe);
    const std::string xml = nfe.ConverterLoteParaXml(Texto(LinhasNFe(TNFeTexto{.itens = 1})));
    struct Caso {
        std::string arquivo, senha, motivo;
    };
    const Caso casos[] = {
        {Certificados().valido, "senha-errada", "Senha do certificado digital incorreta"},
        {Certificados().vencido, kSenha, "vencido em"},
        {Certificados().outraEmpresa, kSenha, "CNPJ-Base"},
        {Certificados().pasta + "nenhum.pfx", kSenha, "não encontrado"},
        {Certificados().autoridadePem, kSenha, "PKCS#12"},
    };
    for (const Caso& c : casos) {
        nfe.CaminhoCertificado = c.arquivo;
        nfe.SenhaCertificado = c.senha;
        try {
            nfe.AssinarNota(xml);
            ADD_FAILURE() << c.arquivo << " signed";
        } catch (const edoc::ECertificado& e) {
            EXPECT_NE(e.Message().find(c.motivo), std::string::npos) << e.Message();
            EXPECT_EQ(e.Message().find(c.senha), std::string::npos) << "the password is never shown";
        }
    }
}

TEST(CertificateTest, ExpiryDateIsReadEvenFromAnExpiredCertificate) {
    edoc::TspdCTe cte;
    Configurar(cte);
    const double hoje = rtl::Date();
    EXPECT_NEAR(double(cte.VencimentoCertificado()), hoje + 365, 1.0);
    cte.CaminhoCertificado = Certificados().vencido;
    EXPECT_NEAR(double(cte.VencimentoCertificado()), hoje - 1, 1.0);
    cte.SenhaCertificado = "outra";
    EXPECT_THROW(cte.VencimentoCertificado(), edoc::ECertificado);

    auto cert = edoc::TCertificado::Carregar(Certificados().valido, kSenha);
    EXPECT_EQ(cert->CNPJ(), kCnpjEmitente);
    EXPECT_EQ(cert->Titular(), std::string("FRIGORIFICO MODELO LTDA:") + kCnpjEmitente);
}

TEST(CertificateTest, ConfigurationFileSetsTheComponent) {
    const std::string pasta = Certificados().pasta + "config/";
    rtl::ForceDirectories(pasta);
    Gravar(pasta + "cteConfig.ini",
           "[CTe]\nCNPJ=12345678000190\nUF=SP\nCaminhoCertificado=cert/empresa.pfx\nSenhaCertificado=nao-lida\n"
           "Ambiente=Produção\nDiretorioEsquemas=/opt/esquemas\nDiretorioTemplates=Templates\n"
           "DiretorioXmlDestinatario=xml/dest\nDiretorioXmlTomadorServico=xml/tomador\nArquivoServidores=servidores.ini\n"
           "LogotipoEmitente=logo.bmp\nAtualizarArquivoServidores=0\nAutoridadesSmtp=ca-correio.pem\n");
    edoc::TspdCTe cte;
    cte.SenhaCertificado = "da-empresa";
    cte.UrlQrCode = "https://exemplo/qrCode";
    cte.LoadConfig(pasta + "cteConfig.ini");
    EXPECT_EQ(cte.CNPJ, kCnpjEmitente);
    EXPECT_EQ(cte.UF, "SP");
    EXPECT_EQ(cte.CaminhoCertificado, pasta + "cert/empresa.pfx");
    EXPECT_EQ(cte.SenhaCertificado, "da-empresa") << "the password never comes from the file";
    EXPECT_EQ(cte.Ambiente, edoc::taProducao);
    EXPECT_EQ(cte.DiretorioEsquemas, "/opt/esquemas");
    EXPECT_EQ(cte.DiretorioTemplates, pasta + "Templates/") << "callers add \"Dacte\\retrato.rtm\"";
    EXPECT_EQ(cte.DiretorioXmlDestinatario, pasta + "xml/dest");
    EXPECT_EQ(cte.DiretorioXmlTomadorServico, pasta + "xml/tomador");
    EXPECT_EQ(cte.ArquivoServidores, pasta + "servidores.ini");
    EXPECT_EQ(cte.DacteSettings.LogotipoEmitente, pasta + "logo.bmp");
    EXPECT_FALSE(cte.AtualizarArquivoServidores);
    EXPECT_EQ(cte.AutoridadesSmtp, pasta + "ca-correio.pem");
    EXPECT_EQ(cte.UrlQrCode, "https://exemplo/qrCode") << "a key the file leaves out keeps its value";

    // Settings naming only the recipients' folder leave the taker's CT-e
    // there, where the callers look for it.
    Gravar(pasta + "destinatario.ini", "[CTe]\nDiretorioXmlDestinatario=xml/so-dest\nDiretorioXmlTomadorServico=\n");
    cte.LoadConfig(pasta + "destinatario.ini");
    EXPECT_EQ(cte.DiretorioXmlTomadorServico, pasta + "xml/so-dest");
    edoc::TspdCTe semTomador;
    Gravar(pasta + "sem-tomador.ini", "[CTe]\nDiretorioXmlDestinatario=xml/dest\n");
    semTomador.LoadConfig(pasta + "sem-tomador.ini");
    EXPECT_EQ(semTomador.DiretorioXmlTomadorServico, pasta + "xml/dest");

    Gravar(pasta + "ruim.ini", "[CTe]\nAmbiente=Teste\n");
    EXPECT_THROW(cte.LoadConfig(pasta + "ruim.ini"), edoc::EConfiguracao);
    EXPECT_THROW(cte.LoadConfig(pasta + "nenhum.ini"), edoc::EConfiguracao);
}

TEST(CertificateTest, MissingSchemaFolderIsASetUpError) {
    edoc::TspdMDFe mdfe;
    Configurar(mdfe);
    for (const std::string& pasta : {std::string(), Certificados().pasta + "sem-esquemas", Certificados().pasta}) {
        mdfe.DiretorioEsquemas = pasta;
        try {
            mdfe.ConverterTx2ParaXml(Texto(LinhasMDFe()));
            ADD_FAILURE() << "converted without schemas: " << pasta;
        } catch (const edoc::EEsquema& e) {
            EXPECT_NE(e.Message().find("squema"), std::string::npos) << e.Message();
        }
    }
}

// The signer's key is kept between documents: signing in turn with two
// certificates puts each one's own certificate in KeyInfo, and every
// signature verifies against it.
TEST(CertificateTest, KeptSignerKeyFollowsTheCertificateInUse) {
    const auto um = edoc::TCertificado::Carregar(Certificados().valido, kSenha);
    const auto outro = edoc::TCertificado::Carregar(Certificados().outraEmpresa, kSenha);
    const std::string modelo = "<r><g Id=\"A1\"><v>1</v></g></r>";
    for (const auto* c : {um.get(), outro.get(), um.get(), um.get()}) {
        xmlDoc* doc = edoc::LerXml(modelo);
        edoc::PrepararAssinatura(xmlDocGetRootElement(doc)->children);
        edoc::Assinar(doc, *c);
        const std::string xml = edoc::GravarXml(doc);
        xmlFreeDoc(doc);
        std::string motivo;
        EXPECT_TRUE(edoc::VerificarAssinatura(xml, &motivo)) << motivo;
        const std::string der = c->Der();
        EXPECT_EQ(Valor(xml, "//ds:X509Certificate"),
                  rtl::EncodeBase64(std::vector<uint8_t>(der.begin(), der.end())));
    }
}

}  // namespace
