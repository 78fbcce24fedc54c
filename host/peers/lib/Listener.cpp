#include "Listener.h"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "Settings.h"

namespace peer {

namespace {

std::string OpenSslError(const std::string& what) {
    unsigned long code = ERR_get_error();
    char buf[256] = {0};
    if (code) ERR_error_string_n(code, buf, sizeof buf);
    ERR_clear_error();
    return what + (code ? std::string(": ") + buf : std::string());
}

template <class T, void (*F)(T*)>
struct Free {
    void operator()(T* p) const { F(p); }
};

bool LoadPem(SSL_CTX& ctx, const TlsSettings& tls, std::string& error) {
    if (SSL_CTX_use_certificate_chain_file(&ctx, tls.CertificateFile.c_str()) != 1) {
        error = OpenSslError("cannot read certificate " + tls.CertificateFile);
        return false;
    }
    std::unique_ptr<BIO, Free<BIO, BIO_free_all>> bio(BIO_new_file(tls.KeyFile.c_str(), "rb"));
    std::unique_ptr<EVP_PKEY, Free<EVP_PKEY, EVP_PKEY_free>> key(
        bio ? PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, const_cast<char*>(tls.KeyPassword.c_str()))
            : nullptr);
    if (!key || SSL_CTX_use_PrivateKey(&ctx, key.get()) != 1 || SSL_CTX_check_private_key(&ctx) != 1) {
        error = OpenSslError("cannot read key " + tls.KeyFile);
        return false;
    }
    return true;
}

bool LoadPkcs12(SSL_CTX& ctx, const TlsSettings& tls, std::string& error) {
    std::unique_ptr<BIO, Free<BIO, BIO_free_all>> bio(BIO_new_file(tls.Pkcs12File.c_str(), "rb"));
    std::unique_ptr<PKCS12, Free<PKCS12, PKCS12_free>> p12(bio ? d2i_PKCS12_bio(bio.get(), nullptr) : nullptr);
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    if (!p12 || PKCS12_parse(p12.get(), tls.Pkcs12Password.c_str(), &key, &cert, &chain) != 1) {
        error = OpenSslError("cannot open " + tls.Pkcs12File);
        return false;
    }
    bool ok = SSL_CTX_use_cert_and_key(&ctx, cert, key, chain, 1) == 1;
    EVP_PKEY_free(key);
    X509_free(cert);
    sk_X509_pop_free(chain, X509_free);
    if (!ok) error = OpenSslError("cannot use " + tls.Pkcs12File);
    return ok;
}

bool SetUp(SSL_CTX& ctx, const TlsSettings& tls, std::string& error) {
    SSL_CTX_set_min_proto_version(&ctx, TLS1_2_VERSION);
    SSL_CTX_set_options(&ctx, SSL_OP_NO_COMPRESSION);
    if (!(tls.Pkcs12File.empty() ? LoadPem(ctx, tls, error) : LoadPkcs12(ctx, tls, error))) return false;
    if (tls.ClientCertificate == TlsSettings::TClientCertificate::None) return true;
    if (SSL_CTX_load_verify_locations(&ctx, tls.ClientCaFile.c_str(), nullptr) != 1) {
        error = OpenSslError("cannot read client CA " + tls.ClientCaFile);
        return false;
    }
    SSL_CTX_set_client_CA_list(&ctx, SSL_load_client_CA_file(tls.ClientCaFile.c_str()));
    int mode = SSL_VERIFY_PEER;
    if (tls.ClientCertificate == TlsSettings::TClientCertificate::Required) mode |= SSL_VERIFY_FAIL_IF_NO_PEER_CERT;
    SSL_CTX_set_verify(&ctx, mode, nullptr);
    return true;
}

}  // namespace

std::optional<TlsSettings> TlsFromSettings(const Settings& settings, const std::string& key) {
    if (!settings.Find(key)) return std::nullopt;
    TlsSettings tls;
    tls.CertificateFile = settings.File(key + ".certificate");
    tls.KeyFile = settings.File(key + ".key");
    tls.KeyPassword = settings.Text(key + ".key_password");
    tls.Pkcs12File = settings.File(key + ".pkcs12");
    tls.Pkcs12Password = settings.Text(key + ".pkcs12_password");
    tls.ClientCaFile = settings.File(key + ".client_ca");
    std::string mode = settings.Text(key + ".client_certificate", tls.ClientCaFile.empty() ? "none" : "required");
    if (mode == "optional")
        tls.ClientCertificate = TlsSettings::TClientCertificate::Optional;
    else if (mode == "required")
        tls.ClientCertificate = TlsSettings::TClientCertificate::Required;
    else if (mode != "none")
        throw std::runtime_error("settings: " + key + ".client_certificate must be none, optional or required");
    return tls;
}

Listener::Listener(std::string name, std::optional<TlsSettings> tls) : name_(std::move(name)), tls_(tls.has_value()) {
    if (tls) {
        TlsSettings copy = *tls;
        server_ = std::make_unique<httplib::SSLServer>(
            [this, copy](SSL_CTX& ctx) { return SetUp(ctx, copy, tlsError_); });
    } else {
        server_ = std::make_unique<httplib::Server>();
    }
    // A peer answers one client at a time in practice; a small pool keeps
    // the threads of a test run few.
    server_->new_task_queue = [] { return new httplib::ThreadPool(4); };
    // Headers and body leave in separate writes; without this each answer waits for a delayed ACK.
    server_->set_tcp_nodelay(true);
    server_->set_keep_alive_timeout(2);
    server_->set_read_timeout(10);
    server_->set_payload_max_length(16u << 20);
}

Listener::~Listener() { Stop(); }

int Listener::Start(int port) {
    if (!server_->is_valid())
        throw std::runtime_error(name_ + ": TLS set-up failed" + (tlsError_.empty() ? "" : ": " + tlsError_));
    // Loopback only: a peer never listens beyond this machine.
    if (port == 0) {
        port = server_->bind_to_any_port("127.0.0.1");
        if (port <= 0) throw std::runtime_error(name_ + ": cannot listen on 127.0.0.1");
    } else if (!server_->bind_to_port("127.0.0.1", port)) {
        throw std::runtime_error(name_ + ": cannot listen on 127.0.0.1:" + std::to_string(port));
    }
    port_ = port;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Stop() only reaches a server that runs; wait until it does.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void Listener::Stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
}

std::string Listener::Url() const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_);
}

std::optional<ClientCertificateInfo> ClientCertificate(const httplib::Request& req) {
    if (!req.ssl) return std::nullopt;
    std::unique_ptr<X509, Free<X509, X509_free>> cert(SSL_get1_peer_certificate(req.ssl));
    if (!cert || SSL_get_verify_result(req.ssl) != X509_V_OK) return std::nullopt;
    ClientCertificateInfo info;
    char cn[256] = {0};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(cert.get()), NID_commonName, cn, sizeof cn) > 0)
        info.CommonName = cn;
    if (BIGNUM* bn = ASN1_INTEGER_to_BN(X509_get_serialNumber(cert.get()), nullptr)) {
        char* hex = BN_bn2hex(bn);
        info.Serial = hex;
        OPENSSL_free(hex);
        BN_free(bn);
    }
    unsigned char* der = nullptr;
    int n = i2d_X509(cert.get(), &der);
    if (n > 0) info.Der.assign(reinterpret_cast<char*>(der), size_t(n));
    OPENSSL_free(der);
    return info;
}

}  // namespace peer
