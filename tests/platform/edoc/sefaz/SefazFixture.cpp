#include "SefazFixture.h"

#include <stdlib.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "edoc/Schema.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "rtl/Files.h"

namespace edoc_test {

namespace {

std::string Gravado(const std::string& pasta, const std::string& nome, const std::string& conteudo) {
    std::ofstream(pasta + nome, std::ios::binary) << conteudo;
    return pasta + nome;
}

}  // namespace

void SefazTest::SetUp() {
    std::string modelo = testing::TempDir() + "sefaz-XXXXXX";
    ASSERT_TRUE(mkdtemp(modelo.data()));
    pasta_ = modelo + "/";
    ca_ = peer::pki::MakeCa("AC SERVIDORES TESTE");
    auto servidor = peer::pki::Issue(ca_, "127.0.0.1", peer::pki::TUsage::Server);
    caServidor_ = Gravado(pasta_, "ca-servidores.pem", ca_.CertificatePem);
    nlohmann::json cfg = {
        {"tls",
         {{"certificate", Gravado(pasta_, "servidor.pem", servidor.CertificatePem)},
          {"key", Gravado(pasta_, "servidor.key", servidor.KeyPem)},
          {"client_ca", Certificados().autoridadePem},
          {"client_certificate", "required"}}},
        {"esquemas", Esquemas()},
        {"cadastro",
         {{{"cnpj", kCnpjDestinatario}, {"uf", "SP"}, {"ie", "111222333444"}, {"nome", "OUTRA EMPRESA SA"},
           {"situacao", "1"}, {"logradouro", "RUA DAS CARNES"}, {"numero", "10"}, {"bairro", "CENTRO"},
           {"cmun", "3550308"}, {"municipio", "SAO PAULO"}, {"cep", "01001000"}},
          {{"cnpj", "11222333000181"}, {"uf", "SP"}, {"ie", "100000000001"}, {"nome", "REDE DE MERCADOS LTDA"}},
          {{"cnpj", "11222333000181"}, {"uf", "SP"}, {"ie", "100000000002"}, {"nome", "REDE DE MERCADOS LTDA"},
           {"situacao", "0"}}}},
    };
    peer_ = std::make_unique<sefaz::Sefaz>(peer::Settings(cfg, pasta_), ":memory:");
    peer_->Start();
    servidores_ = Gravado(pasta_, "servidores.ini", peer_->ServersFile());
}

void SefazTest::TearDown() {
    peer_.reset();
    std::error_code ec;
    std::filesystem::remove_all(pasta_, ec);
}

void SefazTest::EscreverConfiguracoes() const {
    for (const char* secao : {"NFe", "CTe"})
        Gravado(pasta_, std::string(secao) == "NFe" ? "nfeConfig.ini" : "cteConfig.ini",
                std::string("[") + secao + "]\r\nAmbiente=2\r\nDiretorioEsquemas=" + Esquemas() +
                    "\r\nArquivoServidores=" + servidores_ + "\r\nCadeiaCertificados=" + caServidor_ +
                    "\r\nTempoResposta=10000\r\n");
}

std::string SefazTest::ServidoresEm(const std::string& base, const std::string& nome) {
    std::string f = peer_->ServersFile();
    std::string real = peer_->Base();
    for (size_t i = f.find(real); i != std::string::npos; i = f.find(real, i + base.size())) f.replace(i, real.size(), base);
    return Gravado(pasta_, nome, f);
}

std::string NFeAssinada(edoc::TspdNFe& c, long numero, bool destinatario) {
    TNFeTexto o;
    o.numero = numero;
    o.itens = 2;
    std::vector<std::string> linhas = LinhasNFe(o);
    if (destinatario) Trocar(linhas, "CNPJ_E02=98765432000198", std::string("CNPJ_E02=") + kCnpjDestinatario);
    return c.AssinarNota(c.ConverterLoteParaXml(Texto(linhas)));
}

void ValidarResposta(const std::string& xml, const std::string& esquema) {
    try {
        edoc::xml::Doc d(edoc::LerXml(xml));
        edoc::Validate(d.doc, Esquemas() + "/" + esquema);
    } catch (const std::exception& e) {
        ADD_FAILURE() << esquema << ": " << e.what() << "\n" << xml;
    }
}

std::string Agora() {
    time_t t = time(nullptr) - 3 * 3600;
    struct tm tm {};
    gmtime_r(&t, &tm);
    char buf[32];
    strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
    return buf;
}

}  // namespace edoc_test
