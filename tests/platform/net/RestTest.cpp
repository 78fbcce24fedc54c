/*
 * Runs the file download, TIdHTTP and the REST client against a local fake server and checks both
 * what they send and how they report failures. The server often answers with an echo of the
 * request, so one string comparison covers the method, target, headers and body. Failures are
 * provoked by a closed port, an error status, a dropped connection, an oversized body or a delay.
 * The REST tests share a fixture that links client, request and response, and settings on those
 * objects carry over from one Execute to the next within a test.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "FakeHttpServer.h"
#include "net/IdHTTP.h"
#include "net/REST.h"
#include "rtl/Files.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

namespace {

// Joins the parts with '|' in the order method and target, Content-Type, Authorization, Accept,
// body. A header that was not sent shows as an empty field, as in "PUT
// /api/x|application/json||...". The body comes last so that a test can cut it off at the last
// '|', as long as the body itself contains none.
std::string Espelho(const fake::Request& r) {
    return r.method + " " + r.target + "|" + r.Header("Content-Type") + "|" + r.Header("Authorization") + "|" +
           r.Header("Accept") + "|" + r.body;
}

// Gives a URL on which a connection is refused, for the failures that occur before any server is
// involved.
std::string EnderecoFechado() { return "http://127.0.0.1:" + std::to_string(fake::FakeHttpServer::ClosedPort()) + "/x"; }

// ---- the system's URL download -------------------------------------------------

class Download : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps parallel runs apart, and the removal clears what an earlier process
        // with the same id may have left. Entries() relies on this empty start.
        dir = rtl::GetTempDir() + "net_dl_" + std::to_string(::getpid()) + "/";
        std::filesystem::remove_all(dir);
        rtl::ForceDirectories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Counts whatever is in the directory, so a leftover temporary is noticed under any name, not
    // just the target's.
    size_t Entries() const {
        size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++n;
        return n;
    }
    std::string dir;
    fake::FakeHttpServer server{[](const fake::Request& r) {
        fake::Response resp;
        resp.contentType = "application/pdf";
        if (r.target == "/danfe.pdf") resp.body = "%PDF-1.4 danfe";
        if (r.target == "/grande.pdf") resp.body = std::string(4096, 'x');
        // The comma keeps both assignments under the one if; a semicolon would give the late body
        // to the other targets too.
        if (r.target == "/lento.pdf") resp.delayMs = 1500, resp.body = "tarde";
        if (r.target == "/falta.pdf") resp.status = 404;
        return resp;
    }};
};

TEST_F(Download, WritesTheWholeAnswerOrNothing) {
    const std::string alvo = dir + "35200612345678000199550010000000011000000019.pdf";
    net::DownloadToFile(server.Url("/danfe.pdf"), alvo);
    EXPECT_EQ(rtl::ReadFileText(alvo), "%PDF-1.4 danfe");
    // The directory must be empty again, because the loop below expects zero entries after each
    // failure.
    rtl::DeleteFile(alvo);

    net::TDownloadLimits limites;
    // Each limit is set so that one target breaks it: 4096 bytes against 1000, and an answer
    // delayed by 1500 ms against a time-out of 300.
    limites.MaxBytes = 1000;
    limites.Timeout = 300;
    struct Caso {
        std::string caminho, motivo;
    } casos[] = {{"/grande.pdf", "maior que 1000 bytes"}, {"/falta.pdf", "404"}, {"/lento.pdf", "tempo esgotado"}};
    for (const Caso& c : casos) {
        // ADD_FAILURE records the problem and goes on, so the remaining cases and the directory
        // check still run; FAIL would leave the test here.
        try {
            net::DownloadToFile(server.Url(c.caminho), alvo, limites);
            ADD_FAILURE() << c.caminho << " was accepted";
        } catch (const net::EDownloadError& e) {
            EXPECT_NE(e.Message().find(c.motivo), std::string::npos) << e.Message();
        }
        EXPECT_EQ(Entries(), 0u) << c.caminho;  // no partial file, no temporary left
    }
    // A refused connection and a URL that is not HTTP end in the same exception type as the
    // failures above, so callers need only one handler.
    EXPECT_THROW(net::DownloadToFile(EnderecoFechado(), alvo), net::EDownloadError);
    EXPECT_THROW(net::DownloadToFile("file:///etc/hostname", alvo), net::EDownloadError);
    EXPECT_EQ(Entries(), 0u);

    // A failed download leaves an earlier file of that name as it was.
    std::ofstream(alvo) << "anterior";
    // The body is over the limit again, but this time the target already exists. Its old content
    // can survive only if the target is left untouched until the new answer is complete.
    EXPECT_THROW(net::DownloadToFile(server.Url("/grande.pdf"), alvo, limites), net::EDownloadError);
    EXPECT_EQ(rtl::ReadFileText(alvo), "anterior");
}

// ---- TIdHTTP ----------------------------------------------------------------

TEST(IdHttp, PutAndDeleteCarryTheBodyAndARefusedConnectionReadsAsTheSocketLayerSays) {
    // The handler echoes the request. The empty third field shows that no Authorization was sent,
    // and the Accept value is the client's default, since the test never sets one.
    fake::FakeHttpServer server([](const fake::Request& r) { return fake::Response{200, "text/plain", Espelho(r)}; });
    net::TIdHTTP http;
    http.Request.ContentType = "application/json";
    EXPECT_EQ(http.Put(server.Url("/api/x"), "{\"a\":1}"), "PUT /api/x|application/json||text/html, */*|{\"a\":1}");
    EXPECT_EQ(http.Delete(server.Url("/api/x"), "{\"id\":2}"),
              "DELETE /api/x|application/json||text/html, */*|{\"id\":2}");

    try {
        http.Get(EnderecoFechado());
        FAIL() << "no error";
    } catch (const net::EIdSocketError& e) {
        // This is the Windows socket number for a refused connection, and it is expected on every
        // platform because callers compare against it.
        EXPECT_EQ(e.LastError(), 10061);
        EXPECT_EQ(e.Message(), "Socket Error # 10061\r\nConnection refused.");
        // "Socket Error # " is 15 characters long, so the five digits start at offset 15.
        // Rewording the start of the message would break callers that cut the number out this way.
        EXPECT_EQ(rtl::Trim(e.Message()).substr(15, 5), "10061");  // how callers tell it apart
    }
}

// A request that got no answer (refused, closed or reset before a byte
// came back) is a transport failure; any answer, an HTTP error too, is not.
TEST(IdHttp, OnlyARequestLeftWithoutAnAnswerIsATransportFailure) {
    using Drop = fake::Response::Drop;
    // fechado sends the request to the closed port instead of the server, falha is the expected
    // classification, and codigo is the expected socket error, with 0 meaning that no socket error
    // is looked for.
    const struct {
        const char* nome;
        int status;
        Drop drop;
        bool fechado, falha;
        int codigo;
    } casos[] = {
        {"refused", 200, Drop::None, true, true, 10061},
        {"closed", 200, Drop::Close, false, true, 10054},
        {"reset", 200, Drop::Reset, false, true, 10054},
        {"HTTP 500", 500, Drop::None, false, false, 0},
    };
    for (const auto& c : casos) {
        // Adds the case's name to each failure message raised in this iteration.
        SCOPED_TRACE(c.nome);
        fake::FakeHttpServer server([&](const fake::Request&) {
            fake::Response r{c.status, "text/plain", "EXCEPTION|EspdManNFeException|Falha"};
            r.drop = c.drop;
            return r;
        });
        rtl::TStringList campos;
        campos.Add("chaveNota=1");
        try {
            net::TIdHTTP().Post(c.fechado ? EnderecoFechado() : server.Url("/ManagerAPIWeb/nfe/resolve"), campos);
            ADD_FAILURE() << "no error";
        } catch (const std::exception& e) {
            // The catch is broad because the type differs by case: the first three must be socket
            // errors, while the HTTP 500 has to arrive as an exception that is not classified as a
            // transport failure.
            EXPECT_EQ(net::FalhaDeTransporte(e), c.falha) << e.what();
            if (c.codigo) {
                const auto* s = dynamic_cast<const net::EIdSocketError*>(&e);
                ASSERT_NE(s, nullptr) << e.what();
                EXPECT_EQ(s->LastError(), c.codigo);
            }
        }
    }
    // An ordinary exception is not a transport failure either, even when its text resembles a
    // server's error message.
    EXPECT_FALSE(net::FalhaDeTransporte(rtl::Exception("EspdManNFeException Falha")));
}

// Answers are read in the character set the server declares: Latin-1 (and
// Windows-1252) turn into UTF-8, UTF-8 and undeclared bodies come as sent.
TEST(IdHttp, TheAnswerIsReadInTheDeclaredCharacterSet) {
    // Byte 80 is the euro sign in Windows-1252 but a control character in strict ISO-8859-1. The
    // cases below expect the euro under both labels, so a body declared as ISO-8859-1 is read as
    // Windows-1252.
    const std::string latino = "Rejei\xE7\xE3o \x80";  // "Rejeição €" in Windows-1252
    const std::string utf8 = "Rejeição €";
    // The rows vary the spelling too: quoted or bare, upper or lower case, with or without a space
    // after the semicolon. Conversion depends on the media type as well as the charset: JSON is
    // converted, whereas a PDF keeps its bytes even with a charset declared.
    const struct {
        const char* contentType;
        std::string corpo, esperado;
    } casos[] = {
        {"text/plain; charset=ISO-8859-1", latino, utf8},
        {"text/html;charset=\"windows-1252\"", latino, utf8},
        {"text/plain; charset=UTF-8", utf8, utf8},
        {"text/plain", latino, latino},
        {"application/json; charset=iso-8859-1", latino, utf8},
        {"application/pdf; charset=ISO-8859-1", latino, latino},  // bytes, not text
    };
    for (const auto& c : casos) {
        fake::FakeHttpServer server([&](const fake::Request&) { return fake::Response{200, c.contentType, c.corpo}; });
        net::TIdHTTP http;
        // Get and Post are both tried, since each returns the body to the caller and must convert
        // it alike.
        EXPECT_EQ(http.Get(server.Url("/ManagerAPIWeb/nfe/status")), c.esperado) << c.contentType;
        rtl::TStringList campos;
        campos.Add("chaveNota=1");
        EXPECT_EQ(http.Post(server.Url("/ManagerAPIWeb/nfe/resolve"), campos), c.esperado) << c.contentType;
    }
    // The body of an HTTP error too.
    fake::FakeHttpServer falha(
        [&](const fake::Request&) { return fake::Response{500, "text/plain; charset=iso-8859-1", latino}; });
    // For an error status the body travels in the exception, so the conversion has to happen
    // before it is thrown.
    try {
        net::TIdHTTP().Get(falha.Url("/x"));
        FAIL() << "no error";
    } catch (const net::EIdHTTPProtocolException& e) {
        EXPECT_EQ(e.ErrorMessage(), utf8);
    }
}

// ---- the REST client ----------------------------------------------------------

class Rest : public testing::Test {
protected:
    // Echoes by default; particular targets change the status or the timing. gotejando sends ten
    // bytes 250 ms apart, while mudo stays silent for 3 s. The server is the first member, so it
    // is running before SetUp asks for its URL and is destroyed after the client objects.
    fake::FakeHttpServer server{[](const fake::Request& r) {
        fake::Response resp{200, "application/json", Espelho(r)};
        if (r.target == "/api/falha") resp.status = 500;
        if (r.target == "/api/ausente") resp.status = 404;
        if (r.target == "/api/gotejando") resp.body = "0123456789", resp.dripMs = 250;
        if (r.target == "/api/mudo") resp.delayMs = 3000;
        return resp;
    }};
    net::TRESTClient client;
    net::TRESTRequest request{nullptr};
    net::TRESTResponse response;
    // The request is given the addresses of the other two objects: it sends through the client and
    // leaves its result in the response.
    void SetUp() override {
        request.Client = &client;
        request.Response = &response;
        client.SetBaseURL(server.Url("/api/"));
    }
};

TEST_F(Rest, MethodsBodiesAndAuthentication) {
    net::THTTPBasicAuthenticator basic;
    basic.Username = "trafegus";
    basic.Password = "s3nh@";
    // The client is given only an address, so the authenticator must stay alive for each Execute
    // that uses it.
    client.Authenticator = &basic;
    request.Method = net::rmPUT;
    request.Resource = "viagens/{id}";
    // The value replaces {id} in the resource. Its slash is sent as %2F, giving viagens/7%2F8,
    // because a bare slash would split it into two path segments.
    request.Params.AddItem("id", "7/8", net::pkURLSEGMENT);
    request.Params.AddItem("X-App-Trafegus", "123", net::pkHTTPHEADER);
    request.AddBody("{\"status\":2}", "application/json");
    request.Execute();
    EXPECT_EQ(response.StatusCode, 200);
    EXPECT_EQ(response.Content,
              "PUT /api/viagens/7%2F8|application/json|Basic dHJhZmVndXM6czNuaEA=|"
              "application/json, text/plain; q=0.9, text/html;q=0.8,|{\"status\":2}");
    EXPECT_EQ(server.Requests().back().Header("X-App-Trafegus"), "123");

    // DELETE with a body; the bearer token of an OAuth2 login.
    net::TOAuth2Authenticator oauth;
    oauth.TokenType = net::ttBEARER;
    oauth.AccessToken = "tok-1";
    client.Authenticator = &oauth;
    // Only the method and the authenticator change. Resource, parameters and body are still those
    // of the PUT, which is why the echo shows the same path and body.
    request.Method = net::rmDELETE;
    request.Execute();
    // The search text includes the comma, so it matches the Accept field and not the Content-Type,
    // which is followed by '|'. The comparison therefore covers everything up to and including
    // Authorization.
    EXPECT_EQ(response.Content.substr(0, response.Content.find("|application/json, ")),
              "DELETE /api/viagens/7%2F8|application/json|Bearer tok-1");
    EXPECT_EQ(response.Content.substr(response.Content.rfind('|') + 1), "{\"status\":2}");

    // GET: form parameters go to the query; the reset keeps the authenticator.
    client.ResetToDefaults();
    // The base URL is set again after the reset, this time without the final slash; the expected
    // target still has exactly one slash between base and resource.
    client.SetBaseURL(server.Url("/api"));
    // After this reset the request is a GET without the earlier body, and it still reaches the
    // same client and response, as they are not linked again.
    request.ResetToDefaults();
    request.Resource = "veiculos";
    request.Params.AddItem("placa", "ABC 1D23");
    request.Execute();
    // Cuts the echo at its second '|'. The expected text ends right after the first one, so the
    // Content-Type must be empty. The space in the value becomes %20, not a plus sign.
    EXPECT_EQ(response.Content.substr(0, response.Content.find('|', response.Content.find('|') + 1)),
              "GET /api/veiculos?placa=ABC%201D23|");
    EXPECT_NE(response.Content.find("Bearer tok-1"), std::string::npos);
}

TEST_F(Rest, MultipartFormFields) {
    request.Method = net::rmPOST;
    request.MultipartFormData = true;
    // The value contains '&' and '=', which would need escaping in a URL-encoded form but must
    // appear unchanged in a multipart part.
    request.Params.AddItem("password", "a&b=c");
    request.Params.AddItem("username", "ravex");
    request.Params.AddItem("grant_type", "password");
    request.Execute();
    const fake::Request got = server.Requests().back();
    const std::string ct = got.Header("Content-Type");
    ASSERT_EQ(ct.rfind("multipart/form-data; boundary=", 0), 0u) << ct;
    // The client picks the boundary, so it is read from the header and the expected body is built
    // around it.
    const std::string b = ct.substr(ct.find('=') + 1);
    std::string esperado;
    // The parts must come in the order in which the parameters were added. Each starts with "--"
    // and the boundary, and the closing line has a further "--" at its end.
    for (auto [n, v] : {std::pair{"password", "a&b=c"}, {"username", "ravex"}, {"grant_type", "password"}})
        esperado += "--" + b + "\r\nContent-Disposition: form-data; name=\"" + n +
                    "\"\r\nContent-Type: text/plain; charset=utf-8\r\n\r\n" + v + "\r\n";
    esperado += "--" + b + "--\r\n";
    EXPECT_EQ(got.body, esperado);
}

TEST_F(Rest, FailuresAndServerErrors) {
    // With no server to answer, the error is an ERESTException whose message has a fixed prefix
    // followed by the cause.
    client.SetBaseURL(EnderecoFechado());
    try {
        request.Execute();
        FAIL() << "no error";
    } catch (const net::ERESTException& e) {
        EXPECT_EQ(e.Message(), "REST request failed: Não foi possível conectar ao servidor");
    }
    client.SetBaseURL(server.Url("/api"));
    // A 500 raises a different exception from a failed connection. Its message is the status text,
    // not the body.
    request.Resource = "falha";
    try {
        request.Execute();
        FAIL() << "no error";
    } catch (const net::EHTTPProtocolException& e) {
        EXPECT_EQ(e.ErrorCode(), 500);
        EXPECT_EQ(e.Message(), "Internal Server Error");
    }
    EXPECT_EQ(response.StatusCode, 500);  // the response was read before the error
    // Only the 500 throws; a 404 returns normally, so callers have to look at StatusCode
    // themselves.
    request.Resource = "ausente";
    request.Execute();  // a client error is an answer
    EXPECT_EQ(response.StatusCode, 404);
    EXPECT_EQ(response.StatusText, "Not Found");
}

// A provider that accepts and says nothing fails at the read time-out; one
// that answers slowly but steadily is waited for past it.
TEST_F(Rest, TheReadTimeOutIsSilenceNotACapOnTheWholeExchange) {
    request.ConnectTimeout = 1000;
    // The ten-byte answer takes about 2.5 s in all, well past this limit, but no gap between bytes
    // exceeds 250 ms, so it must not expire.
    request.ReadTimeout = 1000;
    request.Resource = "gotejando";  // 2.5 s of answer, a byte every 250 ms
    request.Execute();
    EXPECT_EQ(response.Content, "0123456789");

    request.Resource = "mudo";  // would answer after 3 s
    // A steady clock is used so that an adjustment of the system time cannot distort the
    // measurement.
    const auto inicio = std::chrono::steady_clock::now();
    try {
        request.Execute();
        FAIL() << "no time-out";
    } catch (const net::ERESTException& e) {
        EXPECT_EQ(e.Message(), "REST request failed: Tempo esgotado");
    }
    const auto esperou =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - inicio).count();
    // The lower bound proves that the client really waited for its time-out. The upper bound lies
    // below both the 2000 ms of the two limits added together and the 3 s at which the answer
    // would arrive.
    EXPECT_GE(esperou, 1000);
    EXPECT_LT(esperou, 2000);  // the read time-out alone, not connect and read added up
}

}  // namespace
