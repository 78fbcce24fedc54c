// The PIX client and the Itaú provider against the bank's local peer, the
// slip's PIX operations, and the pipeline's redirects and decompression
// against a small server of the test's own.
#include <gtest/gtest.h>
#include <httplib.h>
#include <cairo.h>
#include <zlib.h>

#include <stdlib.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "finance/pix/PixBoleto.h"
#include "finance/pix/PixCDLoc.h"
#include "finance/pix/PixCDPSPItau.h"
#include "finance/slips/gbCob.h"
#include "lib/Pki.h"
#include "pix/BrCode.h"
#include "pix/OpenSSL.h"
#include "pix/QrCode.h"
#include "pixbank/PixBank.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "../../support/Compressao.h"
#include "../../support/NumerosComVirgula.h"

namespace {

using nlohmann::json;

std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

std::string Escrever(const std::string& dir, const std::string& nome, const std::string& conteudo) {
    const std::string f = dir + "/" + nome;
    std::ofstream(f, std::ios::binary) << conteudo;
    return f;
}

bool CrcConfere(const std::string& payload) {
    return payload.size() > 8 && payload.substr(payload.size() - 8, 4) == "6304" &&
           pix::CRC16(payload.substr(0, payload.size() - 4)) == payload.substr(payload.size() - 4);
}

// One request as the pipeline sent it.
struct TEnvio {
    std::string Url, Metodo;
    std::vector<std::string> Headers;
    bool ComCertificado;
};

class PixBankTest : public ::testing::Test {
protected:
    std::string dir;
    peer::pki::KeyAndCertificate ca, servidor, cliente;
    std::string caFile, certFile, keyFile;
    std::unique_ptr<pixbank::PixBank> bank;
    TItauHosts hostsAntes;

    void SetUp() override {
        dir = testing::TempDir() + "pix-XXXXXX";
        ASSERT_TRUE(mkdtemp(dir.data()));
        ca = peer::pki::MakeCa("Teste PIX CA");
        servidor = peer::pki::Issue(ca, "127.0.0.1", peer::pki::TUsage::Server);
        cliente = peer::pki::Issue(ca, "cid", peer::pki::TUsage::Client);
        caFile = Escrever(dir, "ca.pem", ca.CertificatePem);
        certFile = Escrever(dir, "cliente.pem", cliente.CertificatePem);
        keyFile = Escrever(dir, "cliente.key", cliente.KeyPem);
        json s = {{"client_id", "cid"},
                  {"client_secret", "segredo-do-cliente"},
                  {"certificate_request_token", "temporario-1"},
                  {"chaves", {"pix@frigorifico.com.br"}},
                  {"recebedor", {{"nome", "Frigorífico Demonstração"}, {"cidade", "São Paulo"}}},
                  {"tls",
                   {{"certificate", Escrever(dir, "srv.pem", servidor.CertificatePem)},
                    {"key", Escrever(dir, "srv.key", servidor.KeyPem)}}},
                  {"client_ca", {{"certificate", caFile}, {"key", Escrever(dir, "ca.key", ca.KeyPem)}}}};
        bank = std::make_unique<pixbank::PixBank>(peer::Settings(s), ":memory:");
        bank->Start();
        hostsAntes = ItauHosts();
        const std::string base = bank->TokenUrl(true).substr(0, bank->TokenUrl(true).find("/as/"));
        ItauHosts() = {base, base, base, caFile};
    }

    void TearDown() override {
        ItauHosts() = hostsAntes;
        rtl::SetClock(nullptr);
        bank.reset();
        std::filesystem::remove_all(dir);
    }

    PixBoleto::TConfiguracaoPix Config(int ambiente) const {
        PixBoleto::TConfiguracaoPix c;
        c.ChavePIX = "pix@frigorifico.com.br";
        c.RecebedorNome = "Frigorífico Demonstração Ltda";
        c.RecebedorCidade = "São Paulo";
        c.RecebedorCEP = "01310-100";
        c.RecebedorUF = "SP";
        c.Ambiente = ambiente;
        c.TimeOut = 10000;
        c.CodigoBanco = 341;
        c.ClientID = "cid";
        c.ClientSecret = "segredo-do-cliente";
        c.ArqCertificado = certFile;
        c.ArqChavePrivada = keyFile;
        return c;
    }

    void Slip(TgbTitulo& t, int ambiente) const {
        const auto c = Config(ambiente);
        auto& e = t.EmissaoQrCode;
        e.Gerar = 1;
        e.ChavePIX = c.ChavePIX;
        e.RecebedorNome = c.RecebedorNome;
        e.RecebedorCidade = c.RecebedorCidade;
        e.RecebedorCEP = c.RecebedorCEP;
        e.RecebedorUF = c.RecebedorUF;
        e.Ambiente = ambiente;
        e.TimeOut = c.TimeOut;
        e.CodigoBanco = 341;
        e.ClientID = c.ClientID;
        e.ClientSecret = c.ClientSecret;
        e.ArqCertificado = certFile;
        e.ArqChavePrivada = keyFile;
        e.ValorOriginal = 150.75;
        e.TempoExpiracao = 3600;
        e.Vencimento = rtl::Date() + 10;
        e.DiasPagarAposVenc = 5;
    }

    // A client and provider configured as the routines do, recording what goes out.
    struct TSessao {
        TPixCDLoc cliente;
        TPixCDPSPItau provedor;
        std::vector<TEnvio> envios;
        TSessao(const PixBoleto::TConfiguracaoPix& c) {
            PixBoleto::ConfigurarPixCDLoc(cliente, provedor, c);
            provedor.QuandoTransmitirHttp = [this](std::string& url, std::string& m, std::vector<std::string>& h,
                                                   std::string&) {
                envios.push_back({url, m, h, !provedor.Http.Certificado.Empty()});
            };
        }
        ~TSessao() { cliente.SetPSP(nullptr); }
        static bool Tem(const TEnvio& e, const std::string& prefixo) {
            for (const auto& h : e.Headers)
                if (h.rfind(prefixo, 0) == 0) return true;
            return false;
        }
    };
};

TEST_F(PixBankTest, LocationCreatedAndReadInEachEnvironment) {
    struct Caso {
        int ambiente;
        bool certificado, sandboxToken;
    };
    for (const Caso c : {Caso{0, false, true}, Caso{2, false, false}, Caso{1, true, false}}) {
        SCOPED_TRACE(c.ambiente);
        TSessao s(Config(c.ambiente));
        auto& loc = s.provedor.epLoc;
        ASSERT_TRUE(loc.CriarLocation("")) << loc.Problema.detail;
        EXPECT_GT(loc.LocCompleta.id, 0);
        EXPECT_EQ(loc.LocCompleta.tipoCob, "cob");
        EXPECT_TRUE(CrcConfere(loc.CopiaECola));
        EXPECT_NE(loc.CopiaECola.find(loc.LocCompleta.location), std::string::npos);
        const std::string id = std::to_string(loc.LocCompleta.id);
        ASSERT_TRUE(loc.ConsultarLocation(id)) << loc.Problema.detail;
        EXPECT_EQ(s.envios.back().Url, bank->ApiBase(c.ambiente == 1) + "/loc/" + id);
        EXPECT_FALSE(loc.ConsultarLocation(""));
        // Token, create, read: the certificate only in production, the
        // sandbox token after authentication only in the sandbox.
        ASSERT_EQ(s.envios.size(), 3u);
        EXPECT_EQ(s.envios[0].Url, bank->TokenUrl(c.ambiente == 1));
        for (const auto& e : s.envios) {
            EXPECT_EQ(e.ComCertificado, c.certificado) << e.Url;
            EXPECT_TRUE(TSessao::Tem(e, "x-correlationID: {")) << e.Url;
        }
        EXPECT_FALSE(TSessao::Tem(s.envios[0], "x-sandbox-token"));
        EXPECT_EQ(TSessao::Tem(s.envios[1], "x-sandbox-token: "), c.sandboxToken);
        EXPECT_TRUE(TSessao::Tem(s.envios[1], "Authorization:Bearer "));
        EXPECT_NE(s.envios[1].Headers, s.envios[2].Headers);  // a new correlation id each time
    }
}

TEST_F(PixBankTest, ReadingAnUnknownLocationFillsTheProblem) {
    TSessao s(Config(0));
    EXPECT_FALSE(s.provedor.epLoc.ConsultarLocation("999999"));
    EXPECT_EQ(s.provedor.epLoc.Problema.status, 404);
    EXPECT_FALSE(s.provedor.epLoc.Problema.title.empty());
    s.provedor.SandboxStatusCode = "503";
    EXPECT_FALSE(s.provedor.epLoc.CriarLocation(""));
    EXPECT_NE(s.envios.back().Url.find("?status_code=503"), std::string::npos);
    EXPECT_EQ(s.provedor.epLoc.Problema.status, 503);
}

TEST_F(PixBankTest, TokenRenewedAfterItsLifetimeAndAfterA401) {
    rtl::FixClock(rtl::Now());
    TSessao s(Config(0));
    auto tokens = [&] {
        int n = 0;
        for (const auto& e : s.envios) n += e.Url.find("/api/jwt") != std::string::npos;
        return n;
    };
    ASSERT_TRUE(s.provedor.epLoc.CriarLocation(""));
    const double validade = s.provedor.ValidadeToken.Value;
    EXPECT_NEAR((validade - rtl::Now().Value) * 86400, 300, 1);  // "expires_in" 300
    const std::string primeira = s.provedor.epLoc.CopiaECola;
    rtl::FixClock(rtl::Now().Value + 299.0 / 86400);
    ASSERT_TRUE(s.provedor.epLoc.CriarLocation(""));
    EXPECT_EQ(tokens(), 1);
    // Each location gets its own BR Code.
    EXPECT_NE(s.provedor.epLoc.CopiaECola, primeira);
    EXPECT_NE(s.provedor.epLoc.CopiaECola.find(s.provedor.epLoc.LocCompleta.location), std::string::npos);
    rtl::FixClock(rtl::Now().Value + 2.0 / 86400);
    ASSERT_TRUE(s.provedor.epLoc.CriarLocation(""));
    EXPECT_EQ(tokens(), 2);
    // The bank drops every token: the 401 clears the authentication.
    bank->ExpireTokens();
    EXPECT_FALSE(s.provedor.epLoc.CriarLocation(""));
    EXPECT_EQ(s.provedor.epLoc.Problema.status, 401);
    EXPECT_FALSE(s.provedor.Autenticado);
    ASSERT_TRUE(s.provedor.epLoc.CriarLocation(""));
    EXPECT_EQ(tokens(), 3);
    EXPECT_EQ(s.provedor.epLoc.Problema.status, 0) << "the earlier failure does not stand for this call";
}

TEST_F(PixBankTest, AuthenticationAndProviderErrors) {
    auto c = Config(0);
    c.ClientSecret = "errado";
    TSessao s(c);
    EXPECT_EQ(Mensagem([&] { s.provedor.epLoc.CriarLocation(""); }),
              "Erro HTTP: 401, Metodo: POST, URL: " + bank->TokenUrl(false));

    // A host the plant has not set: refused before any request, in either
    // environment.
    for (int ambiente : {0, 1}) {
        SCOPED_TRACE(ambiente);
        const TItauHosts configurados = ItauHosts();
        ItauHosts() = {};
        TSessao semHost(Config(ambiente));
        const std::string m = Mensagem([&] { semHost.provedor.epLoc.CriarLocation(""); });
        ItauHosts() = configurados;
        EXPECT_EQ(m, std::string("Endereço do PSP Itaú não configurado: informe ") + (ambiente ? "STS" : "Portal") +
                         " na seção [Itau] do arquivo pix.ini.");
    }

    TPixCDPSPItau solto;
    EXPECT_EQ(Mensagem([&] { solto.epLoc.CriarLocation(""); }), "Componente ACBrPSP não atribuido");
    EXPECT_EQ(Mensagem([&] { solto.GerarCertificadoCSR(); }), "Componente ACBrPSP não atribuido");
    EXPECT_EQ(Mensagem([&] { solto.SetChavePIX("não é chave"); }), "Chave Inválida: não é chave");
    solto.SetChavePIX("pix@frigorifico.com.br");
    EXPECT_EQ(solto.TipoChave(), pix::tchEmail);
    TPixCDPSP base;
    TPixCDLoc cliente;
    cliente.SetPSP(&base);
    EXPECT_EQ(base.ACBrPixCD(), &cliente);
    EXPECT_EQ(Mensagem([&] { base.epLoc.CriarLocation(""); }),
              "Método ObterURLAmbiente não implementado na Classe TPixCDPSP");
    cliente.SetPSP(nullptr);
    EXPECT_EQ(base.ACBrPixCD(), nullptr);
}

TEST_F(PixBankTest, CertificateRequestAndRenewal) {
    for (int ambiente : {1, 0}) {
        SCOPED_TRACE(ambiente);
        TSessao s(Config(ambiente));
        s.cliente.DadosAutomacao.NomeAplicacao = "Faturamento";
        const std::string pem = s.provedor.SolicitarCertificado(ambiente == 1 ? "temporario-1" : "");
        EXPECT_NE(pem.find("BEGIN CERTIFICATE"), std::string::npos);
        const TEnvio& pedido = s.envios.back();
        EXPECT_EQ(pedido.Url, bank->CertificateUrl(ambiente == 1, false));
        EXPECT_FALSE(pedido.ComCertificado);
        EXPECT_NE(s.provedor.RenovarCertificado().find("BEGIN CERTIFICATE"), std::string::npos);
        EXPECT_EQ(s.envios.back().Url, bank->CertificateUrl(ambiente == 1, true));
        EXPECT_EQ(s.envios.back().ComCertificado, ambiente == 1);
    }
    TSessao s(Config(0));
    s.provedor.SetClientID("");
    EXPECT_EQ(Mensagem([&] { s.provedor.GerarCertificadoCSR(); }), "Propriedade ClientID não atribuida");
    s.provedor.SetClientID("cid");
    EXPECT_EQ(Mensagem([&] { s.provedor.GerarCertificadoCSR(); }),
              "Propriedade ACBrPixCD.DadosAutomacao.NomeAplicacao não atribuida");
}

TEST_F(PixBankTest, LogMasksTheSecrets) {
    TSessao s(Config(1));
    s.cliente.NivelLog = 4;
    s.cliente.ArqLOG = dir + "/pix.log";
    ASSERT_TRUE(s.provedor.epLoc.CriarLocation("TX1"));
    const std::string log = rtl::ReadFileText(s.cliente.ArqLOG);
    EXPECT_NE(log.find("CriarLocation( TX1 )"), std::string::npos);
    EXPECT_NE(log.find("Http.Sock.SSL.CertificateFile: " + certFile), std::string::npos);
    EXPECT_NE(log.find("client_secret=******"), std::string::npos);
    EXPECT_EQ(log.find("segredo-do-cliente"), std::string::npos);
    EXPECT_EQ(log.find(s.provedor.Token()), std::string::npos);
    // Held scrambled, read back as written.
    EXPECT_EQ(s.provedor.ClientSecret(), "segredo-do-cliente");

    // The sandbox sends the token once more in a header of its own.
    TSessao teste(Config(0));
    teste.cliente.NivelLog = 4;
    teste.cliente.ArqLOG = dir + "/pix-teste.log";
    ASSERT_TRUE(teste.provedor.epLoc.CriarLocation("TX2"));
    const std::string logTeste = rtl::ReadFileText(teste.cliente.ArqLOG);
    EXPECT_NE(logTeste.find("x-sandbox-token:"), std::string::npos) << logTeste;
    EXPECT_EQ(logTeste.find(teste.provedor.Token()), std::string::npos) << logTeste;
}

TEST_F(PixBankTest, SlipLocationChargesAndPayment) {
    TgbTitulo t;
    Slip(t, 0);
    t.GerarLocationPix();
    ASSERT_FALSE(t.QRCodePix.idLocation.empty());
    EXPECT_TRUE(CrcConfere(t.QRCodePix.QrCode));
    EXPECT_EQ(t.QRCodePix.QrCode.rfind("000201010212", 0), 0u);
    EXPECT_NE(t.QRCodePix.QrCode.find("Frigorifico Demonstracao"), std::string::npos);

    // Immediate charge with a debtor, then its payment.
    t.EmissaoQrCode.CompradorNome = "Açougue Boi Bom";
    t.EmissaoQrCode.CompradorDocumento = "11.222.333/0001-81";
    t.GerarCobrancaImediataPix();
    const std::string txid = t.QRCodePix.IdTX;
    ASSERT_EQ(txid.size(), 32u);
    EXPECT_EQ(txid.find_first_not_of("0123456789ABCDEF"), std::string::npos);
    EXPECT_TRUE(CrcConfere(t.QRCodePix.QrCode));
    bank->Pay(txid);
    t.EmissaoQrCode.idLocation = t.QRCodePix.idLocation;
    auto consulta = t.ConsultarCobrancaImediataTXId();
    EXPECT_EQ(consulta->DadosPagamento->Status, pix::stcCONCLUIDA);
    EXPECT_DOUBLE_EQ(consulta->DadosPagamento->Valor, 150.75);
    EXPECT_FALSE(consulta->DadosPagamento->endToEndId.empty());
    EXPECT_EQ(json::parse(consulta->RetornoJson)["devedor"]["cnpj"], "11222333000181");

    // Due-date charge, replaced by a second one that takes the first down.
    t.EmissaoQrCode.DescontoModaliade = 2;
    t.EmissaoQrCode.DescontoValorPerc = 5;
    t.GerarCobrancaPix();
    const std::string primeira = t.QRCodePix.IdTX;
    ASSERT_EQ(primeira.size(), 32u);
    t.EmissaoQrCode.TXID = primeira;
    t.GerarCobrancaPix();
    EXPECT_NE(t.QRCodePix.IdTX, primeira);
    TSessao s(Config(0));
    ASSERT_TRUE(s.provedor.epCobV.ConsultarCobranca(primeira));
    EXPECT_EQ(s.provedor.epCobV.CobVCompleta.status, pix::stcREMOVIDA_PELO_USUARIO_RECEBEDOR);
    const json doc = json::parse(s.provedor.epCobV.CobVCompleta.AsJSON());
    EXPECT_EQ(doc["valor"]["desconto"]["descontoDataFixa"][0]["valorPerc"], "5.00");
    EXPECT_EQ(doc["valor"]["desconto"]["descontoDataFixa"][0]["data"], rtl::FormatDateTime("yyyy-mm-dd", t.EmissaoQrCode.Vencimento));

    t.EmissaoQrCode.CompradorDocumento = "";
    EXPECT_EQ(Mensagem([&] { t.GerarCobrancaPix(); }),
              "Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ");
}

// ---- no request without a provider, and a known location ------------------------------

class ServidorContador {
public:
    httplib::Server srv;
    std::atomic<int> pedidos{0};
    int porta = 0;
    std::thread t;
    ServidorContador() {
        srv.set_pre_routing_handler([this](const httplib::Request&, httplib::Response&) {
            ++pedidos;
            return httplib::Server::HandlerResponse::Unhandled;
        });
        porta = srv.bind_to_any_port("127.0.0.1");
        t = std::thread([this] { srv.listen_after_bind(); });
        // Stopping before the loop runs would leave it running.
        while (!srv.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ServidorContador() {
        srv.stop();
        t.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(porta); }
};

// The bank's hosts pointed at a local server, which hands out tokens; the
// test adds the routes it answers.
struct TItauLocal : ServidorContador {
    const TItauHosts antes = ItauHosts();
    TItauLocal() {
        srv.Post("/api/jwt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"access_token": "tok", "expires_in": 300})", "application/json");
        });
        ItauHosts() = {Base(), Base(), Base(), ""};
    }
    ~TItauLocal() { ItauHosts() = antes; }
};

// A slip's PIX values for the given bank and a receiver.
void PixDoTitulo(TEmissaoQrCode& e, int banco) {
    e.Gerar = 1;
    e.CodigoBanco = banco;
    e.RecebedorNome = "Frigorifico";
    e.RecebedorCidade = "Sao Paulo";
}

TEST(PixSemRequisicao, OtherBanksAndKnownLocationsMakeNoRequest) {
    ServidorContador servidor;
    const TItauHosts antes = ItauHosts();
    ItauHosts() = {servidor.Base(), servidor.Base(), servidor.Base(), ""};
    TgbTitulo t;
    auto& e = t.EmissaoQrCode;
    PixDoTitulo(e, 237);
    t.QRCodePix.QrCode = "antigo";
    t.GerarLocationPix();
    EXPECT_TRUE(t.QRCodePix.QrCode.empty());
    EXPECT_TRUE(t.QRCodePix.idLocation.empty());
    // A location the slip already has: its QR code rebuilt here.
    // The txid is one the system made (32 characters): the location holds
    // it, the payload carries "***".
    const std::string txid = PixBoleto::NovoTxId();
    ASSERT_EQ(txid.size(), 32u);
    e.CodigoBanco = 341;
    e.idLocation = "17";
    e.Location = "pix.itau.com.br/qr/v2/abc";
    e.TXID = txid;
    t.GerarLocationPix();
    EXPECT_EQ(t.QRCodePix.idLocation, "17");
    EXPECT_EQ(t.QRCodePix.IdTX, txid);
    EXPECT_TRUE(CrcConfere(t.QRCodePix.QrCode));
    EXPECT_NE(t.QRCodePix.QrCode.find("2525pix.itau.com.br/qr/v2/abc"), std::string::npos);
    EXPECT_NE(t.QRCodePix.QrCode.find("62070503***6304"), std::string::npos) << t.QRCodePix.QrCode;
    // Known id without address: empty values, the txid kept.
    e.Location.clear();
    t.GerarLocationPix();
    EXPECT_TRUE(t.QRCodePix.QrCode.empty());
    EXPECT_TRUE(t.QRCodePix.Location.empty());
    EXPECT_EQ(t.QRCodePix.IdTX, txid);
    // The reading operations swallow a non-numeric id; an empty one reads nothing.
    t.QRCodePix.Location = "mantido";
    e.idLocation = "abc";
    t.ConsultarLocation();
    EXPECT_EQ(t.QRCodePix.Location, "mantido");
    e.idLocation = "";
    EXPECT_TRUE(t.ConsultarCobrancaImediataTXId()->QrCodePIX->Location.empty());
    // Gerar 0 empties the values.
    e.Gerar = 0;
    t.GerarLocationPix();
    EXPECT_TRUE(t.QRCodePix.Location.empty() && t.QRCodePix.IdTX.empty());
    EXPECT_EQ(servidor.pedidos.load(), 0);
    ItauHosts() = antes;
}

// ---- redirects and compressed answers ---------------------------------------------------

class TPspLocal : public TPixCDPSP {
public:
    std::string base;
    std::string ObterURLAmbiente(TACBrPixCDAmbienteLoc) override { return base + "/"; }
};

std::string Gzip(const std::string& s) { return testsupport::Comprime(s); }

// A client on a local PSP at `base`, with the receiver's data its requests need.
struct TClienteLocal {
    TPixCDLoc cliente;
    TPspLocal psp;
    explicit TClienteLocal(const std::string& base) {
        psp.base = base;
        cliente.SetPSP(&psp);
        cliente.Recebedor.SetNome("Frigorifico");
        cliente.Recebedor.SetCidade("Sao Paulo");
    }
    ~TClienteLocal() { cliente.SetPSP(nullptr); }
};

TEST(PixPipeline, RedirectsAndDecompression) {
    ServidorContador s;
    std::vector<std::string> vistos;
    std::mutex m;
    auto marca = [&](const httplib::Request& r) {
        std::lock_guard<std::mutex> g(m);
        vistos.push_back(r.method + " " + r.path + " " + r.body);
    };
    s.srv.Post("/loc", [&](const httplib::Request& r, httplib::Response& res) {
        marca(r);
        res.status = r.has_param("k") ? 307 : 303;
        res.set_header("Location", r.has_param("k") ? "/dest?x=1" : "dest");
    });
    auto destino = [&](const httplib::Request& r, httplib::Response& res) {
        marca(r);
        res.set_header("Content-Encoding", "gzip");
        res.set_content(Gzip(R"({"id": 17, "location": "pix.exemplo/qr/1", "tipoCob": "cob"})"),
                        "application/octet-stream");  // the server library would compress JSON again
        res.status = 201;
    };
    s.srv.Get("/dest", destino);
    s.srv.Post("/dest", destino);
    s.srv.Get(R"(/ciclo/(\d+))", [&](const httplib::Request& r, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "/ciclo/" + std::to_string(std::stoi(r.matches[1]) + 1));
    });

    TClienteLocal c(s.Base());
    TPspLocal& psp = c.psp;
    auto& loc = psp.epLoc;
    ASSERT_TRUE(loc.CriarLocation(""));
    EXPECT_EQ(loc.LocCompleta.id, 17);  // gzip answer read
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[0], "POST /loc {\"tipoCob\" : \"cob\"}");
    EXPECT_EQ(vistos[1], "GET /dest ");  // 303 turns POST into GET
    vistos.clear();
    psp.QuandoAcessarEndPoint = [](const std::string&, std::string& url, std::string&) { url += "?k=1"; };
    ASSERT_TRUE(loc.CriarLocation(""));
    ASSERT_EQ(vistos.size(), 2u);
    EXPECT_EQ(vistos[1], "POST /dest {\"tipoCob\" : \"cob\"}");  // 307 keeps method and body
    // A chain of redirects: eleven are followed, the twelfth answer stands.
    psp.QuandoAcessarEndPoint = nullptr;
    std::string resposta;
    int code = 0;
    psp.PrepararHTTP();
    psp.TransmitirHttp("GET", s.Base() + "/ciclo/0", resposta, code);
    EXPECT_EQ(code, 302);
    EXPECT_EQ(s.pedidos.load(), 4 + 12);
}

// A redirect to another server (here another port) gets neither the bearer
// token nor the client secret; one on the same server keeps them.
TEST(PixPipeline, ARedirectToAnotherServerCarriesNoCredentials) {
    ServidorContador a, b;
    struct TVisto {
        std::string Caminho, Autorizacao, Sandbox, Corpo;
    };
    std::vector<TVisto> vistos;
    std::mutex m;
    auto marca = [&](const httplib::Request& r) {
        std::lock_guard<std::mutex> g(m);
        vistos.push_back({r.path, r.get_header_value("Authorization"), r.get_header_value("x-sandbox-token"), r.body});
    };
    a.srv.Post("/api/jwt", [&](const httplib::Request&, httplib::Response& res) {
        res.status = 307;
        res.set_header("Location", b.Base() + "/api/jwt");
    });
    b.srv.Post("/api/jwt", [&](const httplib::Request& r, httplib::Response& res) {
        marca(r);
        res.set_content(R"({"access_token": "tok-secreto", "expires_in": 300})", "application/json");
    });
    a.srv.Post("/sandboxapi/pix_recebimentos_ext_v2/v2/loc", [&](const httplib::Request& r, httplib::Response& res) {
        res.status = 307;
        res.set_header("Location", r.has_param("mesmo") ? a.Base() + "/destino" : b.Base() + "/destino");
    });
    auto destino = [&](const httplib::Request& r, httplib::Response& res) {
        marca(r);
        res.status = 201;
        res.set_content(R"({"id": 17, "location": "pix.exemplo/qr/1", "tipoCob": "cob"})", "application/json");
    };
    a.srv.Post("/destino", destino);
    b.srv.Post("/destino", destino);

    const TItauHosts antes = ItauHosts();
    ItauHosts() = {a.Base(), a.Base(), a.Base(), ""};
    {
        TPixCDLoc cliente;
        TPixCDPSPItau psp;
        cliente.SetPSP(&psp);
        cliente.Recebedor.SetNome("Frigorifico");
        cliente.Recebedor.SetCidade("Sao Paulo");
        psp.SetClientID("cid");
        psp.SetClientSecret("segredo-do-cliente");
        ASSERT_TRUE(psp.epLoc.CriarLocation(""));
        ASSERT_EQ(vistos.size(), 2u);
        EXPECT_EQ(vistos[0].Caminho, "/api/jwt");
        EXPECT_EQ(vistos[0].Corpo, "");  // the form with the client secret stayed behind
        EXPECT_EQ(vistos[1].Caminho, "/destino");
        EXPECT_EQ(vistos[1].Autorizacao, "");
        EXPECT_EQ(vistos[1].Sandbox, "");
        EXPECT_EQ(vistos[1].Corpo, "{\"tipoCob\" : \"cob\"}");  // the location request itself goes on
        vistos.clear();
        psp.QuandoAcessarEndPoint = [](const std::string&, std::string& url, std::string&) { url += "?mesmo=1"; };
        ASSERT_TRUE(psp.epLoc.CriarLocation(""));
        ASSERT_EQ(vistos.size(), 1u);
        EXPECT_EQ(vistos[0].Autorizacao, "Bearer tok-secreto");
        EXPECT_EQ(vistos[0].Sandbox, "tok-secreto");
        cliente.SetPSP(nullptr);
    }
    ItauHosts() = antes;
}

// The bank's token answer, whatever its lifetime says: a whole number of
// seconds up to a day is taken, longer ones are cut to a day, anything else
// is refused naming the field and the bank; no lifetime overflows.
TEST(PixToken, TheLifetimeIsBoundedWhateverTheBankAnswers) {
    ServidorContador s;
    std::string resposta;
    s.srv.Post("/api/jwt", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(resposta, "application/json");
    });
    const TItauHosts antes = ItauHosts();
    ItauHosts() = {s.Base(), s.Base(), s.Base(), ""};
    rtl::FixClock(rtl::EncodeDateTime(2026, 3, 2, 10, 0, 0, 0));
    const std::string recusa = "Erro de Autenticação: \"expires_in\" inválido na resposta do PSP Itaú: ";
    const struct {
        const char* expira;  // the JSON value of "expires_in"; nullptr: none
        double segundos;     // the lifetime taken; -1: refused
        std::string erro;
    } casos[] = {
        {"300", 300, ""},
        {"\"300\"", 300, ""},
        {"3600.0", 3600, ""},
        {"86400", 86400, ""},
        {"1e30", 86400, ""},                       // was a float cast out of range
        {"9300000000000000", 86400, ""},           // was an overflow of * 1000
        {"18446744073709551615", 86400, ""},
        {"\"9999999999999999\"", 86400, ""},       // was atoll, then the overflow
        {"\"99999999999999999999999999\"", 86400, ""},
        {nullptr, 0, ""},
        {"0", -1, recusa + "0"},
        {"-5", -1, recusa + "-5"},
        {"300.5", -1, recusa + "300.5"},
        {"\"5 min\"", -1, recusa + "5 min"},
        {"\"\"", -1, recusa},
        {"true", -1, recusa + "true"},
        {"[300]", -1, recusa + "[300]"},
        // a long text is quoted up to its 40th character, never inside one
        {"\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u00e7\u00e3o\"", -1,
         recusa + "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\u00e7..."},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.expira ? c.expira : "(none)");
        json j = {{"access_token", "tok"}, {"refresh_token", "ref"}};
        if (c.expira) j["expires_in"] = json::parse(c.expira);
        resposta = j.dump();
        TPixCDLoc cliente;
        TPixCDPSPItau psp;
        cliente.SetPSP(&psp);
        if (c.segundos < 0) {
            EXPECT_EQ(Mensagem([&] { psp.Autenticar(); }), c.erro);
            EXPECT_FALSE(psp.Autenticado);
            EXPECT_TRUE(psp.Token().empty());
        } else {
            psp.Autenticar();
            EXPECT_TRUE(psp.Autenticado);
            EXPECT_EQ(psp.Token(), "tok");
            EXPECT_NEAR((psp.ValidadeToken.Value - rtl::Now().Value) * 86400, c.segundos, 0.01);
        }
        cliente.SetPSP(nullptr);
    }
    // The blank token is refused before its lifetime is looked at.
    resposta = R"({"access_token": "  ", "expires_in": -1})";
    TPixCDLoc cliente;
    TPixCDPSPItau psp;
    cliente.SetPSP(&psp);
    EXPECT_EQ(Mensagem([&] { psp.Autenticar(); }), "Erro de Autenticação");
    cliente.SetPSP(nullptr);
    rtl::SetClock(nullptr);
    ItauHosts() = antes;
}

TEST(PixPipeline, ACompressedAnswerPastItsLimitsIsRefusedNamingThePeer) {
    const std::string bomba = testsupport::GzipBomba();
    EXPECT_LT(bomba.size(), 1300000u);
    EXPECT_THROW(pix::Descompactar(bomba), pix::ERespostaExcedida);
    // Through the pipeline: the request fails with the peer's address and
    // nothing of the bomb is read as the answer.
    ServidorContador s;
    s.srv.Post("/loc", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(bomba, "application/octet-stream");
        res.status = 201;
    });
    {
        TClienteLocal c(s.Base());
        const std::string m = Mensagem([&] { c.psp.epLoc.CriarLocation(""); });
        EXPECT_EQ(m.rfind("Resposta compactada recusada: passa de 8 MiB", 0), 0u) << m;
        EXPECT_NE(m.find("URL: " + s.Base() + "/loc"), std::string::npos) << m;
        EXPECT_EQ(c.psp.epLoc.LocCompleta.id, 0);
    }
    // Below the ratio's floor, a small body that expands a lot still
    // inflates; a stream cut short is an error, not half an answer.
    const std::string espacos(512 << 10, ' ');
    EXPECT_EQ(pix::Descompactar(Gzip(espacos)), espacos);
    const std::string z = Gzip(R"({"id": 17})");
    EXPECT_THROW(pix::Descompactar(z.substr(0, z.size() - 12)), rtl::Exception);
}

TEST(PixQueryParams, AsUrlBothWays) {
    TACBrQueryParams q;
    q.Add("inicio", "2025-01-01T00:00:00Z");
    q.Add("", "sem nome");
    q.Add("cpf", "123 45");
    EXPECT_EQ(q.AsURL(), "inicio=2025-01-01T00%3A00%3A00Z&cpf=123%2045");
    q.SetAsURL(" ?a=1&b=x%20y ");
    ASSERT_EQ(q.Count(), 2);
    EXPECT_EQ(q.Values[1].second, "x y");
}

TEST(PixRecebedor, ReceiverRulesAndBrCodeErrors) {
    TPixCDLoc c;
    c.Recebedor.SetNome("Frigorífico São João do Oeste Paulista");  // 36 characters
    EXPECT_EQ(c.Recebedor.Nome(), "Frigorifico Sao Joao do O");
    c.Recebedor.SetCidade("  São José dos Campos ");
    EXPECT_EQ(c.Recebedor.Cidade(), "Sao Jose dos Ca");
    c.Recebedor.SetCEP("01310-100");
    EXPECT_EQ(c.Recebedor.CEP(), "01310100");
    EXPECT_EQ(Mensagem([&] { c.Recebedor.SetCodCategoriaComerciante(99); }), "MCC fora da Faixa, 0100-9999");
    EXPECT_NE(Mensagem([&] { c.Recebedor.SetUF("XX"); }), "(no error)");
    c.Recebedor.SetUF("sp");
    TPixCDLoc vazio;
    EXPECT_EQ(Mensagem([&] { vazio.GerarQRCodeDinamico("pix.exemplo/qr/1"); }),
              "Nome do Recebedor não informado\nCidade do Recebedor não informada\n");
    EXPECT_EQ(Mensagem([&] { vazio.GerarQRCodeEstatico(1); }), "Componente ACBrPSP não atribuido");
}

}  // namespace

namespace {

// The text zbarimg reads from a picture, without the byte-order mark.
std::string Decodificar(const std::string& png) {
    const std::string cmd = "zbarimg --raw -q '" + png + "' 2>/dev/null";
    std::string out;
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
    if (out.rfind("\xEF\xBB\xBF", 0) == 0) out.erase(0, 3);
    return out;
}

}  // namespace

TEST(BrCode, CentralBankExampleAndTheQrPicture) {
    TPixCDLoc c;
    c.Recebedor.SetNome("Fulano de Tal");
    c.Recebedor.SetCidade("BRASILIA");
    const std::string estatico = c.GerarQRCodeEstatico("123e4567-e12b-12d1-a456-426655440000", 0, "", "***");
    EXPECT_EQ(estatico,
              "00020126580014br.gov.bcb.pix0136123e4567-e12b-12d1-a456-4266554400005204000053039865802BR5913Fulano de "
              "Tal6008BRASILIA62070503***63041D3D");
    EXPECT_EQ(Mensagem([&] { c.GerarQRCodeEstatico("nada", 1, "", ""); }), "Chave Pix inválida\n");
    const std::string dinamico = c.GerarQRCodeDinamico("pix.exemplo.com/qr/v2/9d36b84f", "", 10.5);
    EXPECT_EQ(dinamico.substr(0, 12), "000201010212");
    EXPECT_NE(dinamico.find("26520014br.gov.bcb.pix2530pix.exemplo.com/qr/v2/9d36b84f"), std::string::npos);
    EXPECT_NE(dinamico.find("540510.50"), std::string::npos);
    EXPECT_NE(dinamico.find("62070503***"), std::string::npos);
    EXPECT_TRUE(CrcConfere(dinamico));

    // The picture: one pixel per module with a quiet zone of one; enlarged
    // for the reader, it reads back as the payload.
    const pix::TQRCodeImagem qr = pix::PintarQRCode(dinamico);
    ASSERT_GT(qr.Largura, 20);
    std::pair<const std::vector<uint8_t>*, size_t> leitura(&qr.Png, 0);
    cairo_surface_t* src = cairo_image_surface_create_from_png_stream(
        [](void* c, unsigned char* d, unsigned int n) {
            auto* p = static_cast<std::pair<const std::vector<uint8_t>*, size_t>*>(c);
            if (p->second + n > p->first->size()) return CAIRO_STATUS_READ_ERROR;
            std::copy_n(p->first->data() + p->second, n, d);
            p->second += n;
            return CAIRO_STATUS_SUCCESS;
        },
        &leitura);
    ASSERT_EQ(cairo_image_surface_get_width(src), qr.Largura);
    const int k = 8, lado = (qr.Largura + 8) * k;
    cairo_surface_t* dst = cairo_image_surface_create(CAIRO_FORMAT_RGB24, lado, lado);
    cairo_t* cr = cairo_create(dst);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_translate(cr, 4 * k, 4 * k);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_destroy(cr);
    const std::string arquivo = testing::TempDir() + "qr-pix.png";
    cairo_surface_write_to_png(dst, arquivo.c_str());
    cairo_surface_destroy(dst);
    cairo_surface_destroy(src);
    EXPECT_EQ(Decodificar(arquivo), dinamico);
}

namespace {

// A BR Code read back field by field, apart from the builders: each field
// is a two-character tag, a two-digit length and that many characters; the
// last is tag 63, the CRC16-CCITT (0x1021, start 0xFFFF) of everything
// before its value.
struct TCampoLido {
    std::string Tag, Valor;
};
using TCamposLidos = std::vector<TCampoLido>;

bool LerEMV(const std::string& s, TCamposLidos& campos) {
    campos.clear();
    size_t p = 0;
    while (p < s.size()) {
        if (p + 4 > s.size() || !std::isdigit(static_cast<unsigned char>(s[p + 2])) ||
            !std::isdigit(static_cast<unsigned char>(s[p + 3])))
            return false;
        const size_t n = size_t((s[p + 2] - '0') * 10 + (s[p + 3] - '0'));
        if (p + 4 + n > s.size()) return false;
        campos.push_back({s.substr(p, 2), s.substr(p + 4, n)});
        p += 4 + n;
    }
    return true;
}

std::string Crc16Ccitt(const std::string& s) {
    unsigned crc = 0xFFFF;
    for (unsigned char c : s) {
        crc ^= unsigned(c) << 8;
        for (int i = 0; i < 8; ++i) crc = crc & 0x8000 ? ((crc << 1) ^ 0x1021) & 0xFFFF : (crc << 1) & 0xFFFF;
    }
    static const char* h = "0123456789ABCDEF";
    return {h[(crc >> 12) & 15], h[(crc >> 8) & 15], h[(crc >> 4) & 15], h[crc & 15]};
}

std::string Campo(const TCamposLidos& campos, const std::string& tag) {
    for (const auto& c : campos)
        if (c.Tag == tag) return c.Valor;
    return "(ausente)";
}

// The payload read whole: every field and sub-field within its length, the
// CRC last and right.
TCamposLidos Lido(const std::string& payload) {
    TCamposLidos campos;
    EXPECT_TRUE(LerEMV(payload, campos)) << payload;
    EXPECT_FALSE(campos.empty());
    if (campos.empty()) return campos;
    EXPECT_EQ(campos.back().Tag, "63");
    EXPECT_EQ(campos.back().Valor, Crc16Ccitt(payload.substr(0, payload.size() - 4)));
    for (const char* t : {"26", "62"}) {
        TCamposLidos sub;
        EXPECT_TRUE(LerEMV(Campo(campos, t), sub)) << t << " " << payload;
    }
    return campos;
}

}  // namespace

TEST(BrCode, PayloadsReadBackFieldByField) {
    const std::string aleatoria = "123e4567-e12b-12d1-a456-426655440000";
    const std::string email77 = std::string(64, 'a') + "@" + std::string(8, 'b') + ".com";
    ASSERT_EQ(email77.size(), 77u);
    const std::string texto120 = std::string(60, 'X') + std::string(60, 'Y');
    struct Caso {
        const char* Nome;
        std::string Recebedor, Cidade, Chave, Info, TxId;
        double Valor;
        // expected
        std::string Nome59, Cidade60, Info02, Valor54, TxId05;
    };
    const Caso casos[] = {
        {"short key", "Fulano de Tal", "BRASILIA", aleatoria, "Pedido 77", "PED77", 10.5,
         "Fulano de Tal", "BRASILIA", "Pedido 77", "10.50", "PED77"},
        {"77-character key leaves no room for the text", "Fulano", "SAO PAULO", email77, texto120, "", 0,
         "Fulano", "SAO PAULO", "(ausente)", "(ausente)", "***"},
        {"long text cut to what field 26 leaves", "Fulano", "SAO PAULO", aleatoria, texto120, "", 1234.56,
         "Fulano", "SAO PAULO", std::string(37, 'X'), "1234.56", "***"},
        {"25-character name and 15-character city", "Frigorífico São João do Oeste Paulista",
         "São José dos Campos", aleatoria, "", "", 0.1, "Frigorifico Sao Joao do O", "Sao Jose dos Ca", "(ausente)",
         "0.10", "***"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Nome);
        TPixCDLoc cliente;
        cliente.Recebedor.SetNome(c.Recebedor);
        cliente.Recebedor.SetCidade(c.Cidade);
        const std::string payload = cliente.GerarQRCodeEstatico(c.Chave, c.Valor, c.Info, c.TxId);
        const TCamposLidos campos = Lido(payload);
        EXPECT_EQ(Campo(campos, "00"), "01");
        TCamposLidos conta;
        LerEMV(Campo(campos, "26"), conta);
        EXPECT_LE(Campo(campos, "26").size(), 99u);
        EXPECT_EQ(Campo(conta, "00"), "br.gov.bcb.pix");
        EXPECT_EQ(Campo(conta, "01"), c.Chave);
        EXPECT_EQ(Campo(conta, "02"), c.Info02);
        EXPECT_EQ(Campo(campos, "52"), "0000");
        EXPECT_EQ(Campo(campos, "53"), "986");
        EXPECT_EQ(Campo(campos, "54"), c.Valor54);
        EXPECT_EQ(Campo(campos, "58"), "BR");
        EXPECT_EQ(Campo(campos, "59"), c.Nome59);
        EXPECT_EQ(Campo(campos, "60"), c.Cidade60);
        TCamposLidos adicional;
        LerEMV(Campo(campos, "62"), adicional);
        EXPECT_EQ(Campo(adicional, "05"), c.TxId05);
    }
    // The key goes as the directory holds it, without the blanks typed
    // around it; a txid other than letters and digits is refused, not cut.
    {
        TPixCDLoc cliente;
        cliente.Recebedor.SetNome("Fulano");
        cliente.Recebedor.SetCidade("SAO PAULO");
        TCamposLidos conta;
        LerEMV(Campo(Lido(cliente.GerarQRCodeEstatico(" " + aleatoria + " ", 1, "", "ABC123")), "26"), conta);
        EXPECT_EQ(Campo(conta, "01"), aleatoria);
        for (const char* txid : {"NF 123/1", "PED-77", "PEDIDOÇ"}) {
            SCOPED_TRACE(txid);
            EXPECT_THROW(cliente.GerarQRCodeEstatico(aleatoria, 1, "", txid), rtl::Exception);
        }
    }
    // The text fills field 26 up to 99 exactly.
    {
        TPixCDLoc cliente;
        cliente.Recebedor.SetNome("Fulano");
        cliente.Recebedor.SetCidade("SAO PAULO");
        const TCamposLidos campos = Lido(cliente.GerarQRCodeEstatico(aleatoria, 0, texto120, ""));
        EXPECT_EQ(Campo(campos, "26").size(), 99u);
    }
    // The builder itself bounds name and city however it is filled.
    pix::TBRCodeEstatico direto;
    direto.NomeRecebedor = std::string(30, 'N');
    direto.CidadeRecebedor = std::string(20, 'C');
    direto.ChavePix = aleatoria;
    const TCamposLidos campos = Lido(direto.AsString());
    EXPECT_EQ(Campo(campos, "59"), std::string(25, 'N'));
    EXPECT_EQ(Campo(campos, "60"), std::string(15, 'C'));
    // The dynamic form: the location in field 26, point of initiation 12.
    TPixCDLoc cliente;
    cliente.Recebedor.SetNome("Fulano");
    cliente.Recebedor.SetCidade("SAO PAULO");
    const TCamposLidos dinamico = Lido(cliente.GerarQRCodeDinamico("pix.exemplo.com/qr/v2/9d36b84f", "", 99.99));
    EXPECT_EQ(Campo(dinamico, "01"), "12");
    TCamposLidos conta;
    LerEMV(Campo(dinamico, "26"), conta);
    EXPECT_EQ(Campo(conta, "25"), "pix.exemplo.com/qr/v2/9d36b84f");
    EXPECT_EQ(Campo(dinamico, "54"), "99.99");
    // Its txid is "***" whatever txid the charge has: the payer's bank reads
    // that one at the location; a charge's txid has 26 to 35 characters.
    for (const std::string& txid : {std::string(), std::string("PED77"), std::string(32, 'A'), std::string(35, 'B')}) {
        SCOPED_TRACE(txid);
        TCamposLidos adicional;
        LerEMV(Campo(Lido(cliente.GerarQRCodeDinamico("pix.exemplo.com/qr/v2/9d36b84f", txid)), "62"), adicional);
        EXPECT_EQ(Campo(adicional, "05"), "***");
    }
}

TEST(BrCode, ValuesThePayloadCannotHoldAreRefused) {
    const std::string aleatoria = "123e4567-e12b-12d1-a456-426655440000";
    const std::string email78 = std::string(65, 'a') + "@" + std::string(8, 'b') + ".com";
    TPixCDLoc cliente;
    cliente.Recebedor.SetNome("Fulano");
    cliente.Recebedor.SetCidade("SAO PAULO");
    // A key over 77 characters: the provider keeps the key it had.
    TPixCDPSPItau psp;
    psp.SetChavePIX(aleatoria);
    EXPECT_EQ(Mensagem([&] { psp.SetChavePIX(email78); }), "Chave Inválida: " + email78);
    EXPECT_EQ(psp.ChavePIX(), aleatoria);
    EXPECT_EQ(Mensagem([&] { cliente.GerarQRCodeEstatico(email78, 1, "", ""); }), "Chave Pix inválida\n");
    pix::TBRCodeEstatico direto;
    direto.NomeRecebedor = "Fulano";
    direto.CidadeRecebedor = "SAO PAULO";
    direto.ChavePix = email78;
    EXPECT_NE(Mensagem([&] { direto.AsString(); }).find(email78), std::string::npos);
    // A txid past 25 characters, an amount past 13, a location past field 26
    // or none at all.
    EXPECT_EQ(Mensagem([&] { cliente.GerarQRCodeEstatico(aleatoria, 1, "", std::string(26, 'T')); }),
              "BR Code: o txid " + std::string(26, 'T') + " tem 26 caracteres; o máximo é 25");
    EXPECT_EQ(Mensagem([&] { cliente.GerarQRCodeEstatico(aleatoria, 100000000000.0, "", ""); }),
              "BR Code: o valor 100000000000.00 tem mais de 13 caracteres");
    const TCamposLidos limite = Lido(cliente.GerarQRCodeEstatico(aleatoria, 9999999999.99, "", ""));
    EXPECT_EQ(Campo(limite, "54"), "9999999999.99");
    EXPECT_EQ(Mensagem([&] { cliente.GerarQRCodeDinamico("pix.exemplo.com/" + std::string(70, 'l')); }),
              "BR Code: o campo 26 tem 108 caracteres; o máximo é 99");
    EXPECT_EQ(Mensagem([&] { cliente.GerarQRCodeDinamico(""); }), "BR Code: a URL da location não foi informada");
    // Nothing but a two-digit length is ever written.
    EXPECT_EQ(pix::CampoEMV("05", std::string(99, 'x')).substr(0, 4), "0599");
    EXPECT_THROW(pix::CampoEMV("05", std::string(100, 'x')), rtl::Exception);
}

// ---- a charge still active, amounts under a comma locale, the location id -----------------

// A slip whose immediate charge is still active gets that charge back, its
// QR code rebuilt from the location: no second live charge, so the slip
// cannot be paid twice.
TEST_F(PixBankTest, AnActiveImmediateChargeIsReusedNotDoubled) {
    TgbTitulo t;
    Slip(t, 0);
    t.GerarCobrancaImediataPix();
    const std::string txid = t.QRCodePix.IdTX, idLocation = t.QRCodePix.idLocation, location = t.QRCodePix.Location;
    ASSERT_EQ(txid.size(), 32u);
    ASSERT_FALSE(location.empty());
    auto& e = t.EmissaoQrCode;
    e.TXID = txid;
    e.idLocation = idLocation;
    e.Location = location;
    const int puts = bank->Requests("PUT", "cob"), gets = bank->Requests("GET", "cob");
    t.GerarCobrancaImediataPix();
    EXPECT_EQ(bank->Requests("GET", "cob"), gets + 1);
    EXPECT_EQ(bank->Requests("PUT", "cob"), puts);
    EXPECT_EQ(t.QRCodePix.IdTX, txid);
    EXPECT_EQ(t.QRCodePix.idLocation, idLocation);
    EXPECT_EQ(t.QRCodePix.Location, location);
    const std::string qrCode = t.QRCodePix.QrCode;
    const TCamposLidos campos = Lido(qrCode);
    EXPECT_EQ(Campo(campos, "01"), "12");
    TCamposLidos conta, adicional;
    LerEMV(Campo(campos, "26"), conta);
    LerEMV(Campo(campos, "62"), adicional);
    EXPECT_EQ(Campo(conta, "25"), location);
    EXPECT_EQ(Campo(adicional, "05"), "***");

    // The slip's generation passes back what it stored (the charge emptied
    // TXID) and gets the same code, asking nothing.
    const int locs = bank->Requests("POST", "loc");
    e.TXID = txid;
    t.GerarLocationPix();
    EXPECT_EQ(t.QRCodePix.QrCode, qrCode);
    EXPECT_EQ(t.QRCodePix.IdTX, txid);
    EXPECT_EQ(bank->Requests("POST", "loc"), locs);

    // Once paid the charge is no longer active: the next one is a new charge.
    bank->Pay(txid);
    e.TXID = txid;
    t.GerarCobrancaImediataPix();
    EXPECT_EQ(bank->Requests("PUT", "cob"), puts + 1);
    EXPECT_EQ(t.QRCodePix.IdTX.size(), 32u);
    EXPECT_NE(t.QRCodePix.IdTX, txid);
}

// Under a comma-decimal C locale the amounts still go out and come back
// with a point: the bank refuses "150,75", and "150.75" read up to the
// locale's separator would be 150.
TEST(PixValores, AmountsKeepTheirPointUnderACommaLocale) {
    testsupport::TNumerosComVirgula virgula;
    if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{150.75, "150.75"}, {0.1, "0.10"}, {1234.5, "1234.50"}, {1.005, "1.01"},
                 {2.675, "2.68"},    {0, "0.00"},   {9999999999.99, "9999999999.99"}};
    for (const auto& c : casos) EXPECT_EQ(pix::ValorPix(c.valor), c.texto) << c.valor;

    // Out: the BR Code's field 54, the client's log and the charges' JSON.
    TPixCDLoc cliente;
    cliente.Recebedor.SetNome("Fulano");
    cliente.Recebedor.SetCidade("SAO PAULO");
    std::string log;
    cliente.QuandoGravarLog = [&](const std::string& linha, bool&) { log += linha + "\n"; };
    const TCamposLidos campos = Lido(cliente.GerarQRCodeEstatico("123e4567-e12b-12d1-a456-426655440000", 150.75, "", ""));
    EXPECT_EQ(Campo(campos, "54"), "150.75");
    EXPECT_NE(log.find("GerarQRCodeEstatico( 150.75, "), std::string::npos) << log;
    pix::TACBrPIXCobSolicitada cob;
    cob.original = 150.75;
    EXPECT_EQ(json::parse(cob.AsJSON())["valor"]["original"], "150.75");
    pix::TACBrPIXCobVSolicitada cobv;
    cobv.original = 150.75;
    cobv.multa = {2, 2.5};
    EXPECT_EQ(json::parse(cobv.AsJSON())["valor"]["multa"]["valorPerc"], "2.50");

    // In: the charge's amount and its payments, as texts or as numbers.
    pix::TACBrPIXCobCompleta lida;
    lida.LoadFromJSON(R"({"txid": "T1", "status": "CONCLUIDA", "valor": {"original": "150.75"},
                          "pix": [{"endToEndId": "E1", "valor": "150.75", "horario": "2025-05-10T14:03:07Z"},
                                  {"endToEndId": "E2", "valor": 12.5}, {"endToEndId": "E3", "valor": "doze"}]})");
    EXPECT_DOUBLE_EQ(lida.original, 150.75);
    ASSERT_EQ(lida.pix.size(), 3u);
    EXPECT_DOUBLE_EQ(lida.pix[0].valor, 150.75);
    EXPECT_DOUBLE_EQ(lida.pix[1].valor, 12.5);
    EXPECT_DOUBLE_EQ(lida.pix[2].valor, 0);
}

// The same through the slip and the bank: the charges are accepted and the
// payment read whole.
TEST_F(PixBankTest, ChargesAndPaymentUnderACommaLocale) {
    testsupport::TNumerosComVirgula virgula;
    if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
    TgbTitulo t;
    Slip(t, 0);
    t.GerarCobrancaImediataPix();
    const std::string txid = t.QRCodePix.IdTX;
    ASSERT_FALSE(t.QRCodePix.QrCode.empty());
    TSessao s(Config(0));
    ASSERT_TRUE(s.provedor.epCob.ConsultarCobrancaImediata(txid));
    EXPECT_EQ(json::parse(s.provedor.epCob.CobCompleta.AsJSON())["valor"]["original"], "150.75");
    EXPECT_DOUBLE_EQ(s.provedor.epCob.CobCompleta.original, 150.75);
    bank->Pay(txid);
    t.EmissaoQrCode.idLocation = t.QRCodePix.idLocation;
    auto consulta = t.ConsultarCobrancaImediataTXId();
    EXPECT_EQ(consulta->DadosPagamento->Status, pix::stcCONCLUIDA);
    EXPECT_DOUBLE_EQ(consulta->DadosPagamento->Valor, 150.75);
    // A fixed discount just under the amount: the bank compares the two amounts it read.
    t.EmissaoQrCode.CompradorNome = "Açougue Boi Bom";
    t.EmissaoQrCode.CompradorDocumento = "11.222.333/0001-81";
    t.EmissaoQrCode.DescontoModaliade = 1;
    t.EmissaoQrCode.DescontoValorPerc = 150.50;
    t.GerarCobrancaPix();
    ASSERT_FALSE(t.QRCodePix.QrCode.empty());
    ASSERT_TRUE(s.provedor.epCobV.ConsultarCobranca(t.QRCodePix.IdTX));
    const json doc = json::parse(s.provedor.epCobV.CobVCompleta.AsJSON());
    EXPECT_EQ(doc["valor"]["desconto"]["descontoDataFixa"][0]["valorPerc"], "150.50");
}

// The location id of a created charge is written as the bank gave it, as
// for a location of its own: "0" when the answer names none.
TEST(PixCobranca, TheLocationIdIsWrittenAsTheBankGaveIt) {
    TItauLocal s;
    std::string loc;
    s.srv.Put(R"(/sandboxapi/pix_recebimentos_ext_v2/v2/cob/(\w+))", [&](const httplib::Request& r, httplib::Response& res) {
        json j = {{"txid", r.matches[1].str()}, {"status", "ATIVA"}, {"location", "pix.exemplo/qr/9"},
                  {"valor", {{"original", "10.00"}}}};
        if (!loc.empty()) j["loc"] = json::parse(loc);
        res.status = 201;
        res.set_content(j.dump(), "application/json");
    });
    PixBoleto::TConfiguracaoPix cfg;
    cfg.ChavePIX = "pix@frigorifico.com.br";
    cfg.RecebedorNome = "Frigorifico";
    cfg.RecebedorCidade = "Sao Paulo";
    cfg.CodigoBanco = 341;
    cfg.ClientID = "cid";
    cfg.ClientSecret = "segredo";
    PixBoleto::TCobranca cob;
    cob.ValorOriginal = 10;
    cob.TempoExpiracao = 3600;
    const struct {
        const char* nome;
        std::string loc, idLocation;
    } casos[] = {
        {"answer with its location", R"({"id": 17, "location": "pix.exemplo/qr/9", "tipoCob": "cob"})", "17"},
        {"answer without a location id", "", "0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        loc = c.loc;
        const PixBoleto::TDadosQrCode d = PixBoleto::CriarCobrancaImediataPix(cfg, cob);
        EXPECT_EQ(d.idLocation, c.idLocation);
        EXPECT_EQ(d.Location, "pix.exemplo/qr/9");
        EXPECT_EQ(d.IdTX.size(), 32u);
        EXPECT_TRUE(CrcConfere(d.QrCode));
    }
}

// A location or charge the bank answers without a URL gives the slip no
// QR code: a dynamic BR Code pointing nowhere could not be paid.
TEST(PixLocation, AnAnswerWithoutTheLocationUrlGivesNoQrCode) {
    TItauLocal s;
    const std::string api = "/sandboxapi/pix_recebimentos_ext_v2/v2";
    s.srv.Post(api + "/loc", [](const httplib::Request&, httplib::Response& res) {
        res.status = 201;
        res.set_content(R"({"id": 5, "tipoCob": "cob"})", "application/json");
    });
    const auto cobranca = [](const httplib::Request& r, httplib::Response& res) {
        res.status = 201;
        res.set_content(json({{"txid", r.matches[1].str()}, {"status", "ATIVA"}, {"loc", {{"id", 5}}}}).dump(),
                        "application/json");
    };
    s.srv.Put(api + R"(/cob/(\w+))", cobranca);
    s.srv.Put(api + R"(/cobv/(\w+))", cobranca);
    TgbTitulo t;
    auto& e = t.EmissaoQrCode;
    PixDoTitulo(e, 341);
    e.ChavePIX = "pix@frigorifico.com.br";
    e.ClientID = "cid";
    e.ClientSecret = "segredo";
    e.ValorOriginal = 10;
    e.TempoExpiracao = 3600;
    e.Vencimento = rtl::Date() + 10;
    const struct {
        const char* nome;
        TQrCodePIX& (TgbTitulo::*gerar)();
    } casos[] = {
        {"location", &TgbTitulo::GerarLocationPix},
        {"immediate charge", &TgbTitulo::GerarCobrancaImediataPix},
        {"due-date charge", &TgbTitulo::GerarCobrancaPix},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        t.QRCodePix.QrCode = "antigo";
        (t.*c.gerar)();
        EXPECT_EQ(t.QRCodePix.idLocation, "5");
        EXPECT_TRUE(t.QRCodePix.Location.empty());
        EXPECT_EQ(t.QRCodePix.QrCode, "");
    }
}
