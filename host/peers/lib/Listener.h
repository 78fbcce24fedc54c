#pragma once
// One HTTP or HTTPS endpoint of a peer on 127.0.0.1, on a given port or an
// ephemeral one (port 0), served from a thread of its own. With a client CA
// it asks the client for a certificate and checks it against that CA:
// "required" refuses the handshake without one, "optional" lets the request
// through so that the peer can answer it in its own words.
#include <httplib.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace peer {

class Settings;

struct TlsSettings {
    enum class TClientCertificate { None, Optional, Required };
    std::string CertificateFile, KeyFile, KeyPassword;  // PEM (the chain may follow the certificate)
    std::string Pkcs12File, Pkcs12Password;             // or one PKCS#12 bundle
    std::string ClientCaFile;
    TClientCertificate ClientCertificate = TClientCertificate::None;
};

// The TLS settings under key (certificate, key, key_password, pkcs12,
// pkcs12_password, client_ca, client_certificate: none|optional|required);
// nullopt when the key is missing.
std::optional<TlsSettings> TlsFromSettings(const Settings& settings, const std::string& key);

class Listener {
public:
    Listener(std::string name, std::optional<TlsSettings> tls);
    ~Listener();
    Listener(const Listener&) = delete;
    Listener& operator=(const Listener&) = delete;

    const std::string& Name() const { return name_; }
    bool IsTls() const { return tls_; }
    httplib::Server& Server() { return *server_; }
    int Start(int port = 0);  // returns the port; throws std::runtime_error
    void Stop();
    int Port() const { return port_; }
    std::string Url() const;  // scheme://127.0.0.1:port

private:
    std::string name_;
    bool tls_;
    std::string tlsError_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
};

// The client certificate of a TLS request, when one was sent and verified.
struct ClientCertificateInfo {
    std::string CommonName;
    std::string Serial;  // hexadecimal
    std::string Der;     // the certificate itself
};
std::optional<ClientCertificateInfo> ClientCertificate(const httplib::Request& req);

}  // namespace peer
