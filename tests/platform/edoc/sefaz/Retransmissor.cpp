#include "Retransmissor.h"

#include <utility>

#include "EdocFixtures.h"
#include "net/Http.h"
#include "rtl/Files.h"
#include "sefaz/Sefaz.h"

namespace edoc_test {

TRetransmissor::TRetransmissor(const sefaz::Sefaz& peer, const std::string& pasta, Troca trocar)
    : base_(peer.Base()),
      cadeiaPeer_(pasta + "ca-servidores.pem"),
      trocar_(std::move(trocar)),
      servidor_([this](const fake::Request& req) { return Repassar(req); }, true) {
    std::string servidores = peer.ServersFile();
    const std::string aqui = servidor_.Url("");
    for (size_t i = servidores.find(base_); i != std::string::npos; i = servidores.find(base_, i + aqui.size()))
        servidores.replace(i, base_.size(), aqui);
    servidores_ = pasta + "servidores-retransmitidos.ini";
    certificado_ = pasta + "retransmissor.pem";
    rtl::WriteFileText(servidores_, servidores);
    rtl::WriteFileText(certificado_, servidor_.CertificatePem());
}

fake::Response TRetransmissor::Repassar(const fake::Request& req) const {
    net::THttpRequest r;
    r.Method = req.method;
    r.Url = base_ + req.target;
    r.Body = req.body;
    r.Headers = {{"Content-Type", req.Header("Content-Type")}};
    r.CAFile = cadeiaPeer_;
    r.ClientCertificate.Format = net::THttpClientCertificate::TFormat::Pkcs12;
    r.ClientCertificate.CertFile = Certificados().valido;
    r.ClientCertificate.Password = kSenha;
    const net::THttpResponse resposta = net::HttpExecute(r);
    return fake::Response{int(resposta.StatusCode), resposta.Header("Content-Type"), trocar_(req.target, resposta.Body)};
}

std::string SemODocumento(std::string resposta, const char* prot, const std::string& cStat,
                          const std::string& xMotivo) {
    const size_t de = resposta.find("<cStat>"), ate = resposta.find("</xMotivo>");
    if (de == std::string::npos || ate == std::string::npos) return resposta;
    resposta.replace(de, ate + 10 - de, "<cStat>" + cStat + "</cStat><xMotivo>" + xMotivo + "</xMotivo>");
    const std::string fim = std::string("</") + prot + ">";
    const size_t p = resposta.find(std::string("<") + prot), q = resposta.find(fim);
    if (p != std::string::npos && q != std::string::npos) resposta.erase(p, q + fim.size() - p);
    return resposta;
}

TDestinos::TDestinos(const sefaz::Sefaz& peer, const std::string& pasta)
    : retransmissor_(peer, pasta, [this](const std::string& caminho, const std::string& resposta) {
          const size_t inicio = caminho.find('/', caminho.find("/ws/") + 4) + 1;
          std::lock_guard<std::mutex> l(m_);
          ultimo_ = caminho.substr(inicio, caminho.find('/', inicio) - inicio);
          return resposta;
      }) {}

std::string TDestinos::Ultimo() {
    std::lock_guard<std::mutex> l(m_);
    return std::exchange(ultimo_, std::string());
}

}  // namespace edoc_test
