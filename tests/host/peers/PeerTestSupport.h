#pragma once
// What the peer tests share: a private folder with a test PKI (a CA, a server
// certificate for 127.0.0.1, client certificates), and requests through the
// project's own HTTP client.
#include <string>

#include "lib/Pki.h"
#include "net/Http.h"

namespace peertest {

struct TestPki {
    std::string Dir;
    peer::pki::KeyAndCertificate Ca, Server, Client, Stranger;  // Stranger: from a CA nobody trusts
    std::string CaFile, CaKeyFile, ServerCertFile, ServerKeyFile, ClientCertFile, ClientKeyFile;
};

// A new folder under the test's temporary folder, removed by ~TempFolder.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    const std::string& Path() const { return path_; }
    std::string Write(const std::string& name, const std::string& content) const;  // returns the path

private:
    std::string path_;
};

TestPki MakePki(const TempFolder& dir, const std::string& clientCommonName);

net::THttpClientCertificate PemFiles(const std::string& certFile, const std::string& keyFile);

struct Call {
    Call(std::string method, std::string url, std::string body = {}, std::string contentType = {},
         net::THttpHeaders headers = {}, net::THttpClientCertificate certificate = {})
        : Method(std::move(method)), Url(std::move(url)), Body(std::move(body)), ContentType(std::move(contentType)),
          Headers(std::move(headers)), Certificate(std::move(certificate)) {}
    std::string Method, Url, Body, ContentType;
    net::THttpHeaders Headers;
    net::THttpClientCertificate Certificate;
};
net::THttpResponse Send(const Call& call, const std::string& caFile = {});

}  // namespace peertest
