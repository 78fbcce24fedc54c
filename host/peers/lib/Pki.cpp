#include "Pki.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/pkcs12.h>
#include <openssl/rand.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>
#include <stdexcept>

namespace peer::pki {

namespace {

template <class T, void (*F)(T*)>
struct Free {
    void operator()(T* p) const { F(p); }
};
using Key = std::unique_ptr<EVP_PKEY, Free<EVP_PKEY, EVP_PKEY_free>>;
using Cert = std::unique_ptr<X509, Free<X509, X509_free>>;
using Req = std::unique_ptr<X509_REQ, Free<X509_REQ, X509_REQ_free>>;
using Bio = std::unique_ptr<BIO, Free<BIO, BIO_free_all>>;

[[noreturn]] void Fail(const std::string& what) {
    ERR_clear_error();
    throw std::runtime_error(what);
}

Bio Reader(const std::string& text) { return Bio(BIO_new_mem_buf(text.data(), static_cast<int>(text.size()))); }

std::string Drain(BIO* bio) {
    char* data = nullptr;
    long n = BIO_get_mem_data(bio, &data);
    return std::string(data, static_cast<size_t>(n));
}

Key LoadKey(const std::string& pem, const std::string& password = {}) {
    Bio in = Reader(pem);
    Key key(PEM_read_bio_PrivateKey(in.get(), nullptr, nullptr, const_cast<char*>(password.c_str())));
    if (!key) Fail("chave privada ilegível");
    return key;
}

Cert LoadCert(const std::string& pem) {
    Bio in = Reader(pem);
    Cert cert(PEM_read_bio_X509(in.get(), nullptr, nullptr, nullptr));
    if (!cert) Fail("certificado ilegível");
    return cert;
}

std::string KeyToPem(EVP_PKEY* key) {
    Bio out(BIO_new(BIO_s_mem()));
    PEM_write_bio_PrivateKey(out.get(), key, nullptr, nullptr, 0, nullptr, nullptr);
    return Drain(out.get());
}

std::string CertToPem(X509* cert) {
    Bio out(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509(out.get(), cert);
    return Drain(out.get());
}

void AddName(X509_NAME* name, const char* field, const std::string& value) {
    if (!value.empty())
        X509_NAME_add_entry_by_txt(name, field, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(value.c_str()), -1,
                                   -1, 0);
}

void AddExt(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
}

void RandomSerial(X509* cert) {
    unsigned char bytes[16];
    RAND_bytes(bytes, sizeof bytes);
    bytes[0] &= 0x7f;  // positive
    BIGNUM* bn = BN_bin2bn(bytes, sizeof bytes, nullptr);
    BN_to_ASN1_INTEGER(bn, X509_get_serialNumber(cert));
    BN_free(bn);
}

// Signs cert (subject and public key already set) as issued by the CA.
std::string Finish(X509* cert, const KeyAndCertificate* ca, EVP_PKEY* selfKey, TUsage usage, int days) {
    Key caKey = ca ? LoadKey(ca->KeyPem) : Key();
    Cert caCert = ca ? LoadCert(ca->CertificatePem) : Cert();
    X509_set_version(cert, 2);
    RandomSerial(cert);
    X509_gmtime_adj(X509_getm_notBefore(cert), -300);
    X509_gmtime_adj(X509_getm_notAfter(cert), 60L * 60 * 24 * days);
    X509* issuer = ca ? caCert.get() : cert;
    X509_set_issuer_name(cert, X509_get_subject_name(issuer));
    AddExt(cert, issuer, NID_subject_key_identifier, "hash");
    if (ca) AddExt(cert, issuer, NID_authority_key_identifier, "keyid");
    switch (usage) {
        case TUsage::Ca:
            AddExt(cert, issuer, NID_basic_constraints, "critical,CA:TRUE");
            AddExt(cert, issuer, NID_key_usage, "critical,keyCertSign,cRLSign");
            break;
        case TUsage::Server:
            AddExt(cert, issuer, NID_basic_constraints, "critical,CA:FALSE");
            AddExt(cert, issuer, NID_ext_key_usage, "serverAuth");
            AddExt(cert, issuer, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
            break;
        case TUsage::Client:
            AddExt(cert, issuer, NID_basic_constraints, "critical,CA:FALSE");
            AddExt(cert, issuer, NID_ext_key_usage, "clientAuth");
            break;
    }
    if (!X509_sign(cert, ca ? caKey.get() : selfKey, EVP_sha256())) Fail("assinatura do certificado falhou");
    return CertToPem(cert);
}

}  // namespace

std::string NewKey() {
    Key key(EVP_EC_gen("P-256"));
    if (!key) Fail("chave não gerada");
    return KeyToPem(key.get());
}

namespace {

// A new key and its certificate, signed by ca or, without one, by itself.
KeyAndCertificate NewCertificate(const std::string& commonName, const KeyAndCertificate* ca, TUsage usage, int days) {
    KeyAndCertificate out;
    out.KeyPem = NewKey();
    Key key = LoadKey(out.KeyPem);
    Cert cert(X509_new());
    AddName(X509_get_subject_name(cert.get()), "CN", commonName);
    X509_set_pubkey(cert.get(), key.get());
    out.CertificatePem = Finish(cert.get(), ca, ca ? nullptr : key.get(), usage, days);
    return out;
}

}  // namespace

KeyAndCertificate MakeCa(const std::string& commonName) { return NewCertificate(commonName, nullptr, TUsage::Ca, 365); }

KeyAndCertificate Issue(const KeyAndCertificate& ca, const std::string& commonName, TUsage usage, int days) {
    return NewCertificate(commonName, &ca, usage, days);
}

std::string MakeRequest(const std::string& keyPem, const std::string& commonName, const std::string& organisation,
                        const std::string& unit) {
    Key key = LoadKey(keyPem);
    Req req(X509_REQ_new());
    X509_NAME* name = X509_REQ_get_subject_name(req.get());
    AddName(name, "CN", commonName);
    AddName(name, "O", organisation);
    AddName(name, "OU", unit);
    AddName(name, "C", "BR");
    X509_REQ_set_pubkey(req.get(), key.get());
    if (!X509_REQ_sign(req.get(), key.get(), EVP_sha512())) Fail("assinatura da requisição falhou");
    Bio out(BIO_new(BIO_s_mem()));
    PEM_write_bio_X509_REQ(out.get(), req.get());
    return Drain(out.get());
}

namespace {

Req LoadRequest(const std::string& pem) {
    Bio in = Reader(pem);
    return Req(PEM_read_bio_X509_REQ(in.get(), nullptr, nullptr, nullptr));
}

std::string CommonName(X509_NAME* name) {
    char cn[256] = {0};
    if (!name || X509_NAME_get_text_by_NID(name, NID_commonName, cn, sizeof cn) <= 0) return {};
    return cn;
}

}  // namespace

std::string SignRequest(const KeyAndCertificate& ca, const std::string& requestPem, int days) {
    Req req = LoadRequest(requestPem);
    if (!req) Fail("requisição de certificado ilegível");
    Key pub(X509_REQ_get_pubkey(req.get()));
    if (!pub || X509_REQ_verify(req.get(), pub.get()) != 1) Fail("assinatura da requisição de certificado inválida");
    Cert cert(X509_new());
    X509_set_subject_name(cert.get(), X509_REQ_get_subject_name(req.get()));
    X509_set_pubkey(cert.get(), pub.get());
    return Finish(cert.get(), &ca, nullptr, TUsage::Client, days);
}

std::string RequestCommonName(const std::string& requestPem) {
    Req req = LoadRequest(requestPem);
    ERR_clear_error();
    return req ? CommonName(X509_REQ_get_subject_name(req.get())) : std::string();
}

std::string CertificateCommonName(const std::string& certificatePem) {
    return CommonName(X509_get_subject_name(LoadCert(certificatePem).get()));
}

std::string EncryptKey(const std::string& keyPem, const std::string& password) {
    Key key = LoadKey(keyPem);
    Bio out(BIO_new(BIO_s_mem()));
    PEM_write_bio_PKCS8PrivateKey(out.get(), key.get(), EVP_aes_256_cbc(), password.data(),
                                  static_cast<int>(password.size()), nullptr, nullptr);
    return Drain(out.get());
}

std::string ReadKey(const std::string& keyPem, const std::string& password) {
    return KeyToPem(LoadKey(keyPem, password).get());
}

std::string Pkcs12(const KeyAndCertificate& kc, const std::string& password) {
    Key key = LoadKey(kc.KeyPem);
    Cert cert = LoadCert(kc.CertificatePem);
    std::unique_ptr<PKCS12, Free<PKCS12, PKCS12_free>> p12(
        PKCS12_create(password.c_str(), "client", key.get(), cert.get(), nullptr, 0, 0, 0, 0, 0));
    if (!p12) Fail("PKCS#12 não gerado");
    Bio out(BIO_new(BIO_s_mem()));
    i2d_PKCS12_bio(out.get(), p12.get());
    return Drain(out.get());
}

}  // namespace peer::pki
