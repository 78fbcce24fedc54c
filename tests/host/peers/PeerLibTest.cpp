// The shared peer frame: TLS with client certificates (and the HTTP client's
// side of them), failure switches, control routes, errors in the peer's words,
// and the programs' start-up and shutdown.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "PeerTestSupport.h"
#include "net/Smtp.h"
#include "lib/Service.h"
#include "lib/Text.h"

// Exercises the frame the peers share, first through a small service defined here and run in the
// test process, then through the real peer programs run as child processes. EchoPeer offers just
// enough routes to show who connected, what a failing handler answers and what a catch-all takes.
// Child starts a program, learns its ports from what it prints and ends it with a signal, so a
// test reads the listener addresses first and the exit status and remaining output after Stop.
// Certificates, settings and stored messages live in a temporary folder made by each test that
// needs one.
extern char** environ;

namespace {

using peertest::Call;
using peertest::Send;

// The name "main" given to the listener is the one the tests pass to Url. Without TLS settings the
// listener speaks plain HTTP. "/who" answers the common name of the client certificate, or "-" if
// none came, so a test can read from the body whom the server recognised.
class EchoPeer : public peer::Service {
public:
    EchoPeer(const peer::Settings& s, std::optional<peer::TlsSettings> tls) : Service("echo", s, ":memory:") {
        peer::Listener& l = AddListener("main", std::move(tls));
        Route(l, "GET", "/who", [](const httplib::Request& req, httplib::Response& res) {
            auto cert = peer::ClientCertificate(req);
            res.set_content(cert ? cert->CommonName : "-", "text/plain");
        });
        // The exception leaves the handler uncaught, to show that the frame turns it into an
        // answer.
        Route(l, "GET", "/boom", [](const httplib::Request&, httplib::Response&) { throw std::runtime_error("boom"); });
        // A catch-all, as the peers that answer every path have.
        Route(l, "POST", "/.*", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("eco: " + req.body, "text/plain");
        });
    }

protected:
    // The frame calls this for its own answers: switches, failed handlers and unknown paths. The
    // "erro: " prefix therefore marks in the tests an answer that did not come from a route.
    void Error(httplib::Response& res, int status, const std::string& message) override {
        res.status = status;
        res.set_content("erro: " + message, "text/plain");
    }
};

// The CA that clients use to check the server is here also the one the server checks clients
// against. The mode decides whether a client may come without a certificate.
peer::TlsSettings ServerTls(const peertest::TestPki& pki, peer::TlsSettings::TClientCertificate mode) {
    peer::TlsSettings tls;
    tls.CertificateFile = pki.ServerCertFile;
    tls.KeyFile = pki.ServerKeyFile;
    tls.ClientCaFile = pki.CaFile;
    tls.ClientCertificate = mode;
    return tls;
}

// A fiscal date-time is the moment on the offset's own clock, not the
// machine's clock relabelled; the offsets the module sends read back.
TEST(PeerText, FiscalStampsAndOffsets) {
    // The first three rows are one moment, 12:35:24 in UTC, so -240 minutes gives 08:35:24. The
    // other moment is 02:30 in UTC: three hours back it falls at 23:30 of the day before, and 330
    // minutes ahead at 08:00 of the same day.
    struct {
        std::time_t moment;
        int offset;
        const char* stamp;
    } stamps[] = {
        {1798720524, peer::kBrasiliaMinutes, "2026-12-31T09:35:24-03:00"},
        {1798720524, -240, "2026-12-31T08:35:24-04:00"},
        {1798720524, 0, "2026-12-31T12:35:24+00:00"},
        {1798684200, peer::kBrasiliaMinutes, "2026-12-30T23:30:00-03:00"},  // the day before, in Brasília
        {1798684200, 330, "2026-12-31T08:00:00+05:30"},
    };
    for (const auto& c : stamps) EXPECT_EQ(peer::FiscalStamp(c.moment, c.offset), c.stamp);
    // Date, letter T and time take 19 characters, so the offset starts at index 19. The rest
    // changes with the clock and is not compared.
    EXPECT_EQ(peer::BrasiliaNow().substr(19), "-03:00");

    // The value is the sign times hours * 60 + minutes: "+05:30" gives 5 * 60 + 30 = 330. A
    // missing colon, a blank in place of the sign, hours out of range and an empty text give no
    // value, which must stay distinct from the 0 of "Z".
    struct {
        const char* text;
        std::optional<int> minutes;
    } offsets[] = {{"-03:00", -180}, {"+05:30", 330}, {"Z", 0}, {"+00:00", 0}, {"-0300", std::nullopt},
                   {" 00:00", std::nullopt}, {"-15:00", std::nullopt}, {"", std::nullopt}};
    for (const auto& c : offsets) EXPECT_EQ(peer::ParseOffset(c.text), c.minutes) << '"' << c.text << '"';
}

TEST(PeerTls, ClientCertificatesInEveryFormTheClientTakes) {
    peertest::TempFolder dir;
    auto pki = peertest::MakePki(dir, "cliente-1");
    EchoPeer peer({}, ServerTls(pki, peer::TlsSettings::TClientCertificate::Required));
    peer.Start();
    ASSERT_EQ(peer.Url("main").rfind("https://127.0.0.1:", 0), 0u);

    using F = net::THttpClientCertificate::TFormat;
    // Certificate and key travel as text in the request settings, with no file involved. The
    // password stays empty for a key that is not encrypted.
    auto pem = [](std::string cert, std::string key, std::string pw = {}) {
        net::THttpClientCertificate c;
        c.Cert = std::move(cert);
        c.Key = std::move(key);
        c.Password = std::move(pw);
        return c;
    };
    // The same bundle goes either into a file or straight into the content field; the conditional
    // picks the field to fill and the matching value.
    auto p12 = [](std::string bundle, std::string pw, bool asFile, const peertest::TempFolder& d) {
        net::THttpClientCertificate c;
        c.Format = F::Pkcs12;
        (asFile ? c.CertFile : c.Cert) = asFile ? d.Write("client.p12", bundle) : bundle;
        c.Password = std::move(pw);
        return c;
    };
    std::string encrypted = peer::pki::EncryptKey(pki.Client.KeyPem, "s3nha");
    std::string bundle = peer::pki::Pkcs12(pki.Client, "s3nha");
    // The refused rows are expected to throw, whether the certificate cannot be opened or the
    // connection is turned down. The check after the loop reuses the first row without a CA file,
    // so that row has to remain an accepted one; otherwise its exception would say nothing about
    // the check of the peer's own certificate.
    struct Case {
        const char* name;
        net::THttpClientCertificate cert;
        bool accepted;
    } cases[] = {
        {"PEM files", peertest::PemFiles(pki.ClientCertFile, pki.ClientKeyFile), true},
        {"PEM content", pem(pki.Client.CertificatePem, pki.Client.KeyPem), true},
        {"encrypted key and its password", pem(pki.Client.CertificatePem, encrypted, "s3nha"), true},
        {"encrypted key, wrong password", pem(pki.Client.CertificatePem, encrypted, "outra"), false},
        {"PKCS#12 content", p12(bundle, "s3nha", false, dir), true},
        {"PKCS#12 file", p12(bundle, "s3nha", true, dir), true},
        {"PKCS#12, wrong password", p12(bundle, "outra", false, dir), false},
        {"certificate of an unknown CA", pem(pki.Stranger.CertificatePem, pki.Stranger.KeyPem), false},
        {"no certificate", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Call call{"GET", peer.Url("main") + "/who"};
        call.Certificate = c.cert;
        if (c.accepted) {
            net::THttpResponse r = Send(call, pki.CaFile);
            EXPECT_EQ(r.StatusCode, 200);
            // The common name given to MakePki comes back, which shows that the server saw this
            // certificate and not merely that the connection was made.
            EXPECT_EQ(r.Body, "cliente-1");
        } else {
            // No HTTP status can be read here, as the failure is an exception and not an answer.
            EXPECT_THROW(Send(call, pki.CaFile), net::EHttpError);
        }
    }
    // The peer's own certificate is checked by the client as well.
    EXPECT_THROW(Send({"GET", peer.Url("main") + "/who", "", "", {}, cases[0].cert}), net::EHttpError);
}

TEST(PeerTls, OptionalClientCertificateLetsTheRequestThrough) {
    peertest::TempFolder dir;
    auto pki = peertest::MakePki(dir, "cliente-2");
    EchoPeer peer({}, ServerTls(pki, peer::TlsSettings::TClientCertificate::Optional));
    peer.Start();
    // Without a certificate the handshake goes through and the route sees none, hence the "-".
    EXPECT_EQ(Send({"GET", peer.Url("main") + "/who"}, pki.CaFile).Body, "-");
    Call with{"GET", peer.Url("main") + "/who"};
    with.Certificate = peertest::PemFiles(pki.ClientCertFile, pki.ClientKeyFile);
    EXPECT_EQ(Send(with, pki.CaFile).Body, "cliente-2");
    // Starts as a copy of the good call and replaces both files, since a key has to match its
    // certificate.
    Call stranger = with;
    stranger.Certificate.CertFile = dir.Write("s.pem", pki.Stranger.CertificatePem);
    stranger.Certificate.KeyFile = dir.Write("s.key", pki.Stranger.KeyPem);
    EXPECT_THROW(Send(stranger, pki.CaFile), net::EHttpError);  // a wrong certificate still ends the handshake
}

TEST(PeerService, SwitchesControlRoutesAndErrorsInThePeersWords) {
    // The control routes exist only because this token is set; the second peer at the end of the
    // test has none.
    EchoPeer peer(peer::Settings(nlohmann::json{{"control_token", "ctl-123"}}), std::nullopt);
    peer.Start();
    std::string url = peer.Url("main");
    ASSERT_EQ(url.rfind("http://127.0.0.1:", 0), 0u);

    // The values are method, path, status, number of uses, delay in milliseconds and message. With
    // two uses, both requests in the loop get 503 and the third reaches the route again.
    peer.AddSwitch({"GET", "/who", 503, 2, 0, "manutencao"});
    for (int i = 0; i < 2; ++i) {
        net::THttpResponse r = Send({"GET", url + "/who"});
        EXPECT_EQ(r.StatusCode, 503);
        EXPECT_EQ(r.Body, "erro: manutencao");
    }
    EXPECT_EQ(Send({"GET", url + "/who"}).StatusCode, 200);
    // A success other than 200 is the peer's answer instead of the route's.
    peer.AddSwitch({"GET", "/who", 202, 1, 0, "em fila"});
    net::THttpResponse aceito = Send({"GET", url + "/who"});
    EXPECT_EQ(aceito.StatusCode, 202);
    // The text passes through Error even for a success status, which is why it carries the same
    // prefix.
    EXPECT_EQ(aceito.Body, "erro: em fila");

    // A switch of 200 only holds the answer back, long enough for a client's time-out.
    peer.AddSwitch({"GET", "/who", 200, 1, 300, ""});
    // Goes to the HTTP client directly to set the time-out: 100 ms against the 300 ms the switch
    // holds the answer back. Bringing the two close together would make the result depend on the
    // machine's load.
    net::THttpRequest slow;
    slow.Url = url + "/who";
    slow.Timeout = 100;
    try {
        net::HttpExecute(slow);
        // Reached only if the call returns; it records the failure without throwing, so the
        // handler below does not run for it.
        ADD_FAILURE() << "no time-out";
    } catch (const net::EHttpError& e) {
        EXPECT_TRUE(e.IsTimeout()) << e.Message();
    }
    EXPECT_EQ(Send({"GET", url + "/who"}).StatusCode, 200);

    // The same through the control route, which wants the control token
    // and which the peer's catch-all leaves alone.
    EXPECT_EQ(Send({"POST", url + "/qualquer", "x", "text/plain"}).Body, "eco: x");
    // A count of -1 does not run out: the switch stays until the DELETE further down removes it.
    // No method is given, and it still applies to GET.
    Call fail{"POST", url + "/_peer/fail", R"({"path":"/who","status":500,"times":-1})", "application/json"};
    // Without the header the answer is 403 and not an echo, so the control path is taken before
    // the catch-all for POST.
    EXPECT_EQ(Send(fail).StatusCode, 403);
    fail.Headers = {{"x-peer-control", "ctl-123"}};
    EXPECT_EQ(Send(fail).StatusCode, 204);
    EXPECT_EQ(Send({"GET", url + "/who"}).StatusCode, 500);
    EXPECT_EQ(Send({"GET", url + "/who"}).StatusCode, 500);
    EXPECT_EQ(Send({"DELETE", url + "/_peer/fail", "", "", {{"x-peer-control", "ctl-123"}}}).StatusCode, 204);
    EXPECT_EQ(Send({"GET", url + "/who"}).StatusCode, 200);

    // A handler that fails, or a path nobody serves, is answered, and the peer goes on.
    net::THttpResponse boom = Send({"GET", url + "/boom"});
    EXPECT_EQ(boom.StatusCode, 500);
    // The caller gets a fixed text; the message of the exception is not passed on.
    EXPECT_EQ(boom.Body, "erro: erro interno");
    // The catch-all is for POST only, so a GET on an unlisted path finds no route.
    EXPECT_EQ(Send({"GET", url + "/nothing"}).Body, "erro: recurso inexistente");
    EXPECT_EQ(Send({"GET", url + "/who"}).StatusCode, 200);

    // Without a control token there are no control routes at all.
    EchoPeer closed({}, std::nullopt);
    // The request carries an empty token header, which must not count as a match for a token that
    // was never set. The answer is 404 and not an echo, so the catch-all does not take the control
    // path here either.
    closed.Start();
    EXPECT_EQ(Send({"POST", closed.Url("main") + "/_peer/fail", "{}", "application/json",
                    {{"x-peer-control", ""}}})
                  .StatusCode,
              404);
}

// Runs a peer program, waits for its ready line, hands back its listeners.
struct Child {
    // Above zero only while there is a child to signal and wait for; a failed start and Stop both
    // leave -1.
    pid_t pid = -1;
    // The reading end of the child's standard output, owned by this object and closed once, by
    // Stop or by the destructor.
    int out = -1;
    // Listener name to address. It stays empty if the program did not start, so tests check for
    // the name before using the address.
    std::map<std::string, std::string> urls;
    std::string text;  // what the program printed (the rest is read by Stop)

    // Returns when the ready line has come, the output has ended or a wait has timed out. It does
    // not throw for a program that fails to start; that shows as missing entries in urls.
    Child(const std::string& program, const std::string& config, bool quiet = true) {
        int fds[2];
        if (pipe(fds) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child the writing end becomes standard output, and the reading end, which belongs
        // to the parent, is closed.
        posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<std::string> args = {program, "--config", config};
        if (quiet) args.push_back("--quiet");
        std::vector<char*> argv;
        // The pointers refer to the strings in args, so that list must be complete before this
        // loop: a later push_back could move the strings. The array ends with a null pointer, as
        // posix_spawn requires.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        // The parent has to give up its copy of the writing end. While it stayed open, reading
        // would never report the end of the output after the child exits, and Stop would wait
        // forever.
        close(fds[1]);
        out = fds[0];
        char buf[512];
        // The text may arrive in pieces, so the search runs over all that has been collected. The
        // 30 seconds apply to each wait, not to the whole start.
        while (text.find(" ready\n") == std::string::npos) {
            pollfd p{out, POLLIN, 0};
            if (poll(&p, 1, 30000) <= 0) break;
            ssize_t n = read(out, buf, sizeof buf);
            if (n <= 0) break;
            text.append(buf, static_cast<size_t>(n));
        }
        // Each listener has a line of three words and the last line has two. From "p api URL" and
        // then "p ready" the loop stores URL under "api" and stops at the second word of the next
        // line, before reading an address.
        std::istringstream lines(text);
        std::string name, listener, url;
        while (lines >> name >> listener && listener != "ready" && lines >> url) urls[listener] = url;
    }
    // Returns the raw wait status, which is 0 only for a normal exit with code 0; death by a
    // signal gives another value, and -1 means there was no child to stop. What is left in the
    // pipe is appended to text afterwards, so text is complete only after this call.
    int Stop() {
        int status = -1;
        if (pid > 0 && kill(pid, SIGTERM) == 0) waitpid(pid, &status, 0);
        // The process has been collected and its number may be used again by the system, so
        // neither the destructor nor a second call may signal it.
        pid = -1;
        char buf[512];
        ssize_t n;
        while (out >= 0 && (n = read(out, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
        if (out >= 0) close(out);
        out = -1;
        return status;
    }
    // Covers a test that leaves early through an ASSERT. The kill cannot be ignored, and the wait
    // keeps no dead process behind.
    ~Child() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
    }
};

TEST(PeerPrograms, StartOnEphemeralPortsAnswerAndStopOnSigterm) {
    peertest::TempFolder dir;
    auto pki = peertest::MakePki(dir, "cid");
    // The bare file names match those MakePki left in the same folder.
    std::string pixConfig = dir.Write("pix.json", nlohmann::json{
        {"client_id", "cid"}, {"client_secret", "segredo"},
        {"tls", {{"certificate", "server.pem"}, {"key", "server.key"}}},  // relative to the settings file
        {"client_ca", {{"certificate", "ca.pem"}}}}.dump());
    // The programs' paths come from macros, so these tests need the peer programs to be built
    // first.
    Child pix(FAT_PIXBANK_PROGRAM, pixConfig);
    ASSERT_EQ(pix.urls.count("api"), 1u);
    // The settings name a client CA, yet this request brings no certificate and still gets its
    // token.
    Call token{"POST", pix.urls["api"] + "/api/jwt", "grant_type=client_credentials&client_id=cid&client_secret=segredo",
               "application/x-www-form-urlencoded"};
    EXPECT_EQ(Send(token, pki.CaFile).StatusCode, 200);
    // Zero here means the program handled the signal and ended by itself.
    EXPECT_EQ(pix.Stop(), 0);

    std::string slipConfig = dir.Write("boletos.json", nlohmann::json{
        {"software_house", {{"cnpj", "11222333000181"}, {"token", "0123456789abcdef0123456789abcdef"}}},
        {"cedentes", nlohmann::json::array({{{"cnpj", "60701190000104"}, {"contas", nlohmann::json::array()}}})}}.dump());
    Child slips(FAT_BOLETOS_PROGRAM, slipConfig);
    ASSERT_EQ(slips.urls.count("service"), 1u);
    ASSERT_EQ(slips.urls.count("print"), 1u);
    EXPECT_EQ(slips.urls.count("service-tls"), 0u);  // no tls setting, no HTTPS endpoint
    Call status{"GET", slips.urls["service"] + "/api/v1/boletos?IdIntegracao=X"};
    status.Headers = {{"Authorization", "Basic Og=="},  // empty user and password, as the client sends
                      {"cnpj-sh", "11222333000181"}, {"token-sh", "0123456789abcdef0123456789abcdef"},
                      {"cnpj-cedente", "60701190000104"}};
    // Compared as text, so the order of the keys and the absence of spaces are part of what is
    // checked.
    EXPECT_EQ(Send(status).Body, R"({"_dados":[],"_mensagem":"","_status":"sucesso"})");
    EXPECT_EQ(slips.Stop(), 0);
}

TEST(PeerPrograms, TheMailServerKeepsEachMessageAsAFileAndNeverPrintsItsPassword) {
    peertest::TempFolder dir;
    auto pki = peertest::MakePki(dir, "cid");
    const std::string senha = "Xq9-senha-do-correio";
    const std::string config = dir.Write("smtp.json", nlohmann::json{
        {"usuario", "faturamento@frigodemo.com.br"}, {"senha", senha},
        {"tls", {{"certificate", "server.pem"}, {"key", "server.key"}}}, {"mensagens", "correio"},
        {"recusados", {"naoexiste@cliente.com.br"}}}.dump());
    // Sends one message and varies only what the cases need: address, recipient and password. The
    // port is what follows the last colon, since the first one belongs to the scheme; an address
    // ending in ":2525" gives 2525. A refusal by the server arrives as net::ESmtp.
    auto enviar = [&](const std::string& url, const std::string& para, const std::string& s) {
        net::TMensagemSmtp m;
        m.Servidor = "127.0.0.1";
        m.Porta = std::stoi(url.substr(url.rfind(':') + 1));
        m.Usuario = "faturamento@frigodemo.com.br";
        m.Senha = s;
        m.Autoridades = pki.CaFile;
        m.Remetente = "faturamento@frigodemo.com.br";
        m.Para = para;
        m.Assunto = "NOTA FISCAL ELETRONICA : 21101";
        // The second line begins with a dot, which SMTP doubles on the way and the receiver has to
        // reduce to one again.
        m.Corpo = "Segue em anexo.\n.linha com ponto\n";
        return net::EnviaSmtp(m);
    };
    const std::filesystem::path correio = std::filesystem::path(dir.Path()) / "correio";
    {
        // Started without the quiet option because the checks below read what it prints about each
        // message.
        Child smtp(FAT_SMTP_PROGRAM, config, /*quiet=*/false);
        ASSERT_EQ(smtp.urls.count("smtp"), 1u);
        EXPECT_EQ(smtp.urls["smtp"].rfind("smtp://127.0.0.1:", 0), 0u) << smtp.urls["smtp"];
        enviar(smtp.urls["smtp"], "compras@cliente.com.br", senha);
        EXPECT_THROW(enviar(smtp.urls["smtp"], "compras@cliente.com.br", "errada"), net::ESmtp);
        EXPECT_THROW(enviar(smtp.urls["smtp"], "naoexiste@cliente.com.br", senha), net::ESmtp);
        // Has to come before the checks on text, which until then holds only the start-up lines.
        EXPECT_EQ(smtp.Stop(), 0);
        EXPECT_NE(smtp.text.find("00001.eml"), std::string::npos) << smtp.text;
        EXPECT_NE(smtp.text.find("refused"), std::string::npos) << smtp.text;
        EXPECT_EQ(smtp.text.find(senha), std::string::npos) << "the password is never printed";
    }
    // A second run goes on numbering after the kept messages.
    Child again(FAT_SMTP_PROGRAM, config);
    enviar(again.urls["smtp"], "financeiro@cliente.com.br", senha);
    EXPECT_EQ(again.Stop(), 0);
    std::vector<std::string> arquivos;
    for (const auto& e : std::filesystem::directory_iterator(correio)) arquivos.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(arquivos.begin(), arquivos.end());
    // Four messages were sent in the two runs, and the two that were refused left no file and took
    // no number.
    ASSERT_EQ(arquivos, (std::vector<std::string>{"00001.eml", "00002.eml"}));
    std::ifstream in(correio / "00002.eml", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being read as the declaration
    // of a function.
    const std::string eml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The recipient of the second run is in the second file, so the first message was not
    // overwritten.
    EXPECT_NE(eml.find("financeiro@cliente.com.br"), std::string::npos);
    EXPECT_NE(eml.find("Subject: NOTA FISCAL ELETRONICA : 21101"), std::string::npos) << eml;
    EXPECT_NE(eml.find("\r\n.linha com ponto"), std::string::npos) << "dot-stuffing undone";
}

}  // namespace
