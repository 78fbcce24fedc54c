#pragma once
// The company's A1 certificate: a PKCS#12 file and its password. The
// password is only handed to OpenSSL; it is never kept in a message.
#include <memory>
#include <string>
#include <string_view>

#include "edoc/Schema.h"
#include "rtl/DateTime.h"

struct evp_pkey_st;
struct x509_st;

namespace edoc {

// A certificate that cannot be used: missing or unreadable file, wrong
// password, no private key, expired or not yet valid, another company's.
RTL_EXCEPTION_CLASS(ECertificado, Exception);

class TCertificado {
public:
    // Reads the file; ECertificado names the file and the cause.
    static std::shared_ptr<TCertificado> Carregar(const std::string& caminho, const std::string& senha);
    ~TCertificado();
    TCertificado(const TCertificado&) = delete;
    TCertificado& operator=(const TCertificado&) = delete;

    const std::string& Caminho() const { return caminho_; }
    // Local date and time the certificate expires / starts to be valid.
    rtl::TDateTime Vencimento() const { return vencimento_; }
    rtl::TDateTime InicioValidade() const { return inicio_; }
    // The subject's common name and the CNPJ the certificate names (its
    // ICP-Brasil field or the digits after the name's last ':'), "" when none.
    const std::string& Titular() const { return titular_; }
    const std::string& CNPJ() const { return cnpj_; }
    // ECertificado when the certificate is not valid at `agora`.
    void VerificarValidade(rtl::TDateTime agora) const;
    // ECertificado when the document's issuer is not the certificate's
    // company (the first 8 digits of the CNPJ, as the tax services compare).
    void VerificarEmitente(const std::string& cnpjEmitente) const;
    // The certificate, DER bytes.
    std::string Der() const;

    evp_pkey_st* Chave() const { return chave_; }
    x509_st* Certificado() const { return cert_; }

private:
    TCertificado() = default;
    std::string caminho_;
    std::string titular_;
    std::string cnpj_;
    rtl::TDateTime vencimento_ = 0;
    rtl::TDateTime inicio_ = 0;
    evp_pkey_st* chave_ = nullptr;
    x509_st* cert_ = nullptr;
};

// The CNPJ an X.509 certificate (DER) names, as TCertificado::CNPJ reads
// it; "" when it names none or the bytes are no certificate.
std::string CnpjDoCertificadoDer(std::string_view der);

}  // namespace edoc
