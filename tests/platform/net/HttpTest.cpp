/*
 * Runs net::HttpExecute against a local fake server and checks what reaches the wire and what
 * comes back. Echo returns the request as the response body, so comparing that body proves what
 * was sent, while two special targets make it answer with an error status or late. The tests pin
 * one contract: an HTTP status comes back as a response, whereas a failed transport raises
 * net::EHttpError.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "FakeHttpServer.h"
#include "net/Http.h"

#include <curl/curl.h>

namespace {

// Parts are joined by single spaces even when empty, so a GET without X-Test or body ends in two
// spaces.
fake::Response Echo(const fake::Request& r) {
    fake::Response resp;
    resp.contentType = "text/plain";
    resp.body = r.method + " " + r.target + " " + r.Header("X-Test") + " " + r.body;
    if (r.target == "/missing") resp.status = 404;
    if (r.target == "/slow") resp.delayMs = 1500;
    return resp;
}

TEST(HttpClient, SendsBodyAndHeadersAndReturnsAnyStatus) {
    fake::FakeHttpServer server(Echo);
    net::THttpRequest req;
    req.Method = "POST";
    req.Url = server.Url("/echo");
    req.Headers = {{"X-Test", "abc"}, {"Content-Type", "text/plain"}};
    // The explicit length keeps the bytes after the NUL; building from the bare literal would stop
    // there.
    req.Body = std::string("corpo com acentuação\0e nulo", 28);
    net::THttpResponse resp = net::HttpExecute(req);
    EXPECT_EQ(resp.StatusCode, 200);
    EXPECT_EQ(resp.Body, "POST /echo abc " + req.Body);
    EXPECT_EQ(resp.Header("content-type"), "text/plain");

    req.Method = "GET";
    req.Url = server.Url("/missing");
    req.Body.clear();
    resp = net::HttpExecute(req);
    EXPECT_EQ(resp.StatusCode, 404);  // a status is an answer, not a failure
}

TEST(HttpClient, SendsBasicAuthenticationAndEncodesQueryValues) {
    fake::FakeHttpServer server([](const fake::Request& r) {
        return fake::Response{200, "text/plain", r.target + " " + r.Header("Authorization")};
    });
    net::THttpRequest req;
    // A value that would add a parameter or end the query stays one value.
    req.Url = server.Url("/q") + "?" + net::UrlQuery({{"cnpj", "12.345/0001-99"}, {"UF", "SP&x=1 #"}, {"nome", "São"}});
    req.UserName = "api";
    req.Password = "p@ss:w";
    // The target is compared as received, still encoded: the space becomes %20, not a plus sign,
    // and ã its two UTF-8 bytes. The password's own colon survives, since Basic splits at the
    // first one.
    EXPECT_EQ(net::HttpExecute(req).Body,
              "/q?cnpj=12.345%2F0001-99&UF=SP%26x%3D1%20%23&nome=S%C3%A3o Basic YXBpOnBAc3M6dw==");
    // The password stays set, so an empty user name alone must suppress the header.
    req.UserName.clear();
    EXPECT_EQ(net::HttpExecute(req).Body.back(), ' ');  // no user: no authentication sent
}

TEST(HttpClient, TransportFailuresRaiseInTheClerksWords) {
    fake::FakeHttpServer server(Echo);
    const std::string fechado = "http://127.0.0.1:" + std::to_string(fake::FakeHttpServer::ClosedPort()) + "/";
    struct Caso {
        std::string url, mensagem;
        bool tempo;
    } casos[] = {
        {server.Url("/slow"), "HTTP: Tempo esgotado", true},
        {fechado, "HTTP: Não foi possível conectar ao servidor", false},
        // Only the web schemes are followed.
        {"file:///etc/hostname", "HTTP: Protocolo não suportado", false},
    };
    for (const Caso& c : casos) {
        net::THttpRequest req;
        req.Url = c.url;
        // Well under the 1500 ms that /slow waits, so that case must time out.
        req.Timeout = 200;
        try {
            net::HttpExecute(req);
            // Non-fatal, so the remaining cases still run.
            ADD_FAILURE() << c.url << " answered";
        } catch (const net::EHttpError& e) {
            EXPECT_EQ(e.Message(), c.mensagem) << c.url;
            EXPECT_EQ(e.IsTimeout(), c.tempo) << c.url;
        }
    }
    // A code without a wording of ours keeps libcurl's own detail.
    EXPECT_EQ(net::TransportErrorText(CURLE_SEND_ERROR, "DATA failed: 554"), "DATA failed: 554");
}

TEST(HttpClient, VerifiesCertificatesByDefault) {
    fake::FakeHttpServer server(Echo, /*tls=*/true);
    net::THttpRequest req;
    req.Url = server.Url("/tls");
    try {
        net::HttpExecute(req);
        ADD_FAILURE() << "a self-signed certificate was trusted";
    } catch (const net::EHttpError& e) {
        EXPECT_EQ(e.Message(), "HTTP: Certificado do servidor não reconhecido");
    }

    // Trusting that certificate explicitly makes it pass, host name included.
    std::string ca = testing::TempDir() + "fake_ca.pem";
    // The temporary stream closes at the end of this statement, so the certificate is fully on
    // disk before the request reads it.
    std::ofstream(ca) << server.CertificatePem();
    req.CAFile = ca;
    net::THttpResponse resp = net::HttpExecute(req);
    EXPECT_EQ(resp.StatusCode, 200);
    EXPECT_EQ(resp.Body, "GET /tls  ");
    std::remove(ca.c_str());
}

}  // namespace
