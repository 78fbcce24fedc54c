#include "ServidorSmtp.h"

#include "EdocTextos.h"

namespace edoc_test {

namespace {

smtp::TOpcoes ComCertificado(smtp::TOpcoes o) {
    if (o.certificado.empty()) {
        o.certificado = Certificados().servidorPem;
        o.chave = Certificados().servidorChavePem;
    }
    return o;
}

}  // namespace

TServidorSmtp::TServidorSmtp(const TOpcoes& opcoes) : smtp::TSmtp(ComCertificado(opcoes)) { Start(); }

}  // namespace edoc_test
