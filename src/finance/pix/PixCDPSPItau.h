#pragma once
// The provider of the PIX API client for Itaú (bank 341): the API and token
// addresses of production and sandbox, the OAuth2 client-credentials token,
// the bank's headers, mutual TLS in production, and the request and renewal
// of the client certificate.
#include <functional>
#include <memory>
#include <string>

#include "finance/pix/PixCDLoc.h"

namespace pix {
class TACBrOpenSSLUtils;
}

// The bank's hosts (scheme and host, no path): settings of the plant, read
// once from pix.ini beside the program (section [Itau]: API, STS, Portal,
// ArquivoCA). None is built in: a host the plant has not set refuses the
// call before anything leaves the machine. Tests point them at the local
// peer.
struct TItauHosts {
    std::string API;
    std::string STS;
    std::string Portal;
    std::string ArquivoCA;  // trust anchors; empty: the system's
};
TItauHosts& ItauHosts();

enum TACBrPixCredencial { crdPrivateKey };
using TACBrQuandoNecessitarCredencial = std::function<void(TACBrPixCredencial tipo, std::string& credencial)>;

class TPixCDPSPItau : public TACBrPSPCertificate {
    VCL_CLASS(TPixCDPSPItau, TACBrPSPCertificate)
public:
    explicit TPixCDPSPItau(rtl::TComponent* AOwner = nullptr);
    ~TPixCDPSPItau() override;

    std::string SandboxStatusCode;
    std::string xCorrelationID;
    TACBrQuandoNecessitarCredencial QuandoNecessitarCredenciais;

    std::string ObterURLAmbiente(TACBrPixCDAmbienteLoc Ambiente) override;
    void ConfigurarHeaders(const std::string& Method, const std::string& AURL) override;
    void ConfigurarParametrosConsulta(const std::string& Method, const std::string& EndPoint) override;
    void Autenticar() override;
    bool UsarCertificado(const std::string& Method, const std::string& AURL) const override;
    bool UsarChavePrivada(const std::string& Method, const std::string& AURL) const override;

    std::string SolicitarCertificado(const std::string& TokenTemporario);
    std::string RenovarCertificado();
    std::string GerarCertificadoCSR();

    // The token and certificate addresses of the environment.
    std::string URLToken() const;
    std::string URLCertificado(bool Renovacao) const;

private:
    bool Producao() const;
    // POSTs the signing request; the answer's body on 200.
    std::string EnviarCSR(const std::string& url, const std::string& csr);
    std::unique_ptr<pix::TACBrOpenSSLUtils> ssl_;
};
