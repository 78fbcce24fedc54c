#include "PeerTestSupport.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace peertest {

TempFolder::TempFolder() {
    std::string pattern = testing::TempDir() + "peers-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempFolder::Write(const std::string& name, const std::string& content) const {
    std::string file = path_ + "/" + name;
    std::ofstream(file, std::ios::binary) << content;
    return file;
}

TestPki MakePki(const TempFolder& dir, const std::string& clientCommonName) {
    using namespace peer::pki;
    TestPki pki;
    pki.Dir = dir.Path();
    pki.Ca = MakeCa("Faturamento test CA");
    pki.Server = Issue(pki.Ca, "127.0.0.1", TUsage::Server);
    pki.Client = Issue(pki.Ca, clientCommonName, TUsage::Client);
    pki.Stranger = Issue(MakeCa("Unknown CA"), clientCommonName, TUsage::Client);
    pki.CaFile = dir.Write("ca.pem", pki.Ca.CertificatePem);
    pki.CaKeyFile = dir.Write("ca.key", pki.Ca.KeyPem);
    pki.ServerCertFile = dir.Write("server.pem", pki.Server.CertificatePem);
    pki.ServerKeyFile = dir.Write("server.key", pki.Server.KeyPem);
    pki.ClientCertFile = dir.Write("client.pem", pki.Client.CertificatePem);
    pki.ClientKeyFile = dir.Write("client.key", pki.Client.KeyPem);
    return pki;
}

net::THttpClientCertificate PemFiles(const std::string& certFile, const std::string& keyFile) {
    net::THttpClientCertificate c;
    c.CertFile = certFile;
    c.KeyFile = keyFile;
    return c;
}

net::THttpResponse Send(const Call& call, const std::string& caFile) {
    net::THttpRequest req;
    req.Method = call.Method;
    req.Url = call.Url;
    req.Body = call.Body;
    req.Headers = call.Headers;
    if (!call.ContentType.empty()) req.Headers.emplace_back("Content-Type", call.ContentType);
    req.CAFile = caFile;
    req.ClientCertificate = call.Certificate;
    req.Timeout = 10000;
    return net::HttpExecute(req);
}

}  // namespace peertest
