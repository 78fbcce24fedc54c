#pragma once
// What the PIX provider needs of OpenSSL: loading a private key and making a
// certificate signing request with it (SHA-512), in PEM.
#include <cstddef>
#include <memory>
#include <string>

#include "rtl/Exception.h"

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

// A PIX answer is a few KB, a page of a listing a few hundred: what inflates
// past these is refused.
inline constexpr size_t kLimiteResposta = size_t(8) << 20;
inline constexpr size_t kRazaoResposta = 200;
// An answer that passed those limits.
class ERespostaExcedida : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "ERespostaExcedida"; }
};

// A body sent gzip-, deflate- or zlib-compressed, inflated; rtl::Exception
// when it is not, ERespostaExcedida when it inflates past the limits.
std::string Descompactar(const std::string& dados);

}  // namespace pix
