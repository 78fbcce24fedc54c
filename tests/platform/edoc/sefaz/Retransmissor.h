#pragma once
// A stand-in between a component and the tax-service peer: each call goes on
// to the peer with the test company's certificate and the peer's answer comes
// back as the test rewrites it, for answers the peer itself never gives (a
// key of another document, a key that is a path).
#include <functional>
#include <mutex>
#include <string>

#include "FakeHttpServer.h"

namespace sefaz {
class Sefaz;
}

namespace edoc_test {

class TRetransmissor {
public:
    // The service's path and the peer's answer in; what the component gets out.
    using Troca = std::function<std::string(const std::string& caminho, const std::string& resposta)>;
    // Writes its servers file and certificate into `pasta`.
    TRetransmissor(const sefaz::Sefaz& peer, const std::string& pasta, Troca trocar);

    // Points the component's calls at the stand-in.
    template <class T>
    void Apontar(T& c) const {
        c.ArquivoServidores = servidores_;
        c.CadeiaCertificados = certificado_;
    }
    // The component's calls go to the stand-in while `acao` runs, then back
    // where they went before.
    template <class T, class Acao>
    void Durante(T& c, Acao acao) const {
        const std::string servidores = c.ArquivoServidores, cadeia = c.CadeiaCertificados;
        Apontar(c);
        acao();
        c.ArquivoServidores = servidores;
        c.CadeiaCertificados = cadeia;
    }

private:
    fake::Response Repassar(const fake::Request& req) const;

    std::string base_, cadeiaPeer_, servidores_, certificado_;
    Troca trocar_;
    fake::FakeHttpServer servidor_;
};

// A status query's answer as the service gives it when its code speaks of
// the service or of the query (paused, failed, the query refused), not of
// the document: `cStat` and `xMotivo` in place of the document's own and no
// `prot` element (protNFe, protCTe, protMDFe).
std::string SemODocumento(std::string resposta, const char* prot, const std::string& cStat,
                          const std::string& xMotivo);

// A stand-in that passes every call on as the peer answers it and tells
// which authoriser the last one was posted to.
class TDestinos {
public:
    TDestinos(const sefaz::Sefaz& peer, const std::string& pasta);
    template <class T>
    void Apontar(T& c) const {
        retransmissor_.Apontar(c);
    }
    // The authoriser of the path of the last call since the previous question
    // ("SVC-AN" of "/ws/NFe/SVC-AN/homologacao/..."), empty when none came.
    std::string Ultimo();

private:
    std::mutex m_;
    std::string ultimo_;
    TRetransmissor retransmissor_;
};

}  // namespace edoc_test
