#pragma once
// What the PIX provider needs of OpenSSL: loading a private key and making a
// certificate signing request with it (SHA-512), in PEM.
#include <memory>
#include <string>

namespace pix {

struct TSubjectCSR {
    std::string CommonName, Organization, OrganizationalUnit, Locality, State, Country;
};

class TACBrOpenSSLUtils {
public:
    TACBrOpenSSLUtils();
    ~TACBrOpenSSLUtils();
    TACBrOpenSSLUtils(const TACBrOpenSSLUtils&) = delete;
    TACBrOpenSSLUtils& operator=(const TACBrOpenSSLUtils&) = delete;

    // A PEM key (with or without its markers' base64 alone), or DER bytes;
    // rtl::Exception when it is no private key.
    void LoadPrivateKeyFromString(const std::string& chave, const std::string& senha = {});
    void LoadPrivateKeyFromFile(const std::string& arquivo, const std::string& senha = {});
    bool PrivateKeyLoaded() const;
    std::string CreateCertificateSignRequest(const TSubjectCSR& sujeito) const;

private:
    struct Dados;
    std::unique_ptr<Dados> d_;
};

// A body sent gzip-, deflate- or zlib-compressed, inflated; rtl::Exception
// when it is not.
std::string Descompactar(const std::string& dados);

}  // namespace pix
