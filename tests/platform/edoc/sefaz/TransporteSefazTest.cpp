// What the transport refuses: a client without the trusted certificate, an
// unreachable port, a time-out, a fault and an answer that is not XML. The
// exception names the host and the cause; nothing is written.
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "SefazFixture.h"
#include "net/Http.h"
#include "rtl/Files.h"

namespace edoc_test {
namespace {

using SefazTransporte = SefazTest;

std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const edoc::EComunicacao& e) {
        return "EComunicacao: " + e.Message();
    } catch (const edoc::EServico& e) {
        return "EServico: " + e.Message();
    }
    return "nenhuma exceção";
}

TEST_F(SefazTransporte, AClientWithoutTheCertificateIsRefusedAtTheHandshake) {
    net::THttpRequest req;
    req.Method = "POST";
    req.Url = peer_->Base() + "/ws/NFe/SP/homologacao/NFeStatusServico";
    req.CAFile = Pasta() + "ca-servidores.pem";
    EXPECT_THROW(net::HttpExecute(req), net::EHttpError);

    // A certificate of an authority the service does not trust: refused too.
    auto estranha = peer::pki::Issue(peer::pki::MakeCa("AC DESCONHECIDA"), "FRIGORIFICO MODELO LTDA:12345678000190",
                                     peer::pki::TUsage::Client);
    std::string p12 = Pasta() + "estranho.pfx";
    std::ofstream(p12, std::ios::binary) << peer::pki::Pkcs12(estranha, kSenha);
    edoc::TspdNFe c;
    Preparar(c);
    c.CaminhoCertificado = p12;
    std::string m = Mensagem([&] { c.StatusDoServico(); });
    EXPECT_EQ(m.rfind("EComunicacao: Falha de comunicação com 127.0.0.1:", 0), 0u) << m;
}

TEST_F(SefazTransporte, UnreachablePortAndTimeOutNameTheHost) {
    edoc::TspdNFe c;
    Preparar(c);
    c.ArquivoServidores = ServidoresEm("https://127.0.0.1:1", "fechado.ini");
    std::string m = Mensagem([&] { c.StatusDoServico(); });
    EXPECT_EQ(m.rfind("EComunicacao: Falha de comunicação com 127.0.0.1:1 (NFeStatusServico)", 0), 0u) << m;

    Preparar(c);
    c.TempoResposta = 300;
    peer_->AddSwitch({"", "NFeAutorizacao", 200, 1, 1200, ""});
    m = Mensagem([&] { c.EnviarNFSincrono("1", NFeAssinada(c, 750)); });
    EXPECT_EQ(m.rfind("EComunicacao: Tempo esgotado na comunicação com 127.0.0.1:", 0), 0u) << m;
    EXPECT_FALSE(rtl::FileExists(Arquivo(ChaveNFe({.numero = 750}) + "-nfe.xml")));
}

TEST_F(SefazTransporte, FaultsAndAnswersThatAreNotXmlRaiseTheirText) {
    edoc::TspdNFe c;
    Preparar(c);
    peer_->AddSwitch({"", "NFeStatusServico", 500, 1, 0, "Erro interno do autorizador"});
    std::string m = Mensagem([&] { c.StatusDoServico(); });
    EXPECT_NE(m.find("EServico: Falha SOAP do serviço NFeStatusServico em 127.0.0.1:"), std::string::npos) << m;
    EXPECT_NE(m.find("Erro interno do autorizador"), std::string::npos) << m;

    // A server that answers a web page.
    auto servidor = peer::pki::Issue(ca_, "127.0.0.1", peer::pki::TUsage::Server);
    std::string cert = Pasta() + "pagina.pem", chave = Pasta() + "pagina.key";
    std::ofstream(cert) << servidor.CertificatePem;
    std::ofstream(chave) << servidor.KeyPem;
    httplib::SSLServer pagina(cert.c_str(), chave.c_str());
    std::string corpo = "<html><body>Servico em manutencao";
    int status = 200;
    pagina.Post(".*", [&](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(corpo, "text/html");
    });
    int porta = pagina.bind_to_any_port("127.0.0.1");
    std::thread t([&] { pagina.listen_after_bind(); });
    while (!pagina.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    c.ArquivoServidores = ServidoresEm("https://127.0.0.1:" + std::to_string(porta), "pagina.ini");
    m = Mensagem([&] { c.StatusDoServico(); });
    EXPECT_NE(m.find("EServico: Resposta do serviço NFeStatusServico em 127.0.0.1:" + std::to_string(porta) + " não é XML"),
              std::string::npos)
        << m;
    // A long page is quoted up to its 300th character, never inside one.
    corpo = std::string(299, 'x') + "\u00e7\u00e3o\u2026";
    status = 503;
    m = Mensagem([&] { c.StatusDoServico(); });
    pagina.stop();
    t.join();
    EXPECT_EQ(m.rfind("EServico: Erro HTTP 503 do serviço NFeStatusServico", 0), 0u) << m;
    const std::string fim = std::string(299, 'x') + "\u00e7...";
    EXPECT_TRUE(m.size() > fim.size() && m.compare(m.size() - fim.size(), fim.size(), fim) == 0) << m;
}

}  // namespace
}  // namespace edoc_test
