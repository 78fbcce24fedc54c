#pragma once
// A tax-service peer on an ephemeral port of 127.0.0.1 with certificates
// made for the test: a server certificate from a CA of the test, the test
// company's A1 certificates trusted as client certificates, the components'
// servers file pointing at it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "EdocFixtures.h"
#include "edoc/Components.h"
#include "lib/Pki.h"
#include "sefaz/Sefaz.h"

namespace edoc_test {

constexpr const char* kCnpjDestinatario = "99888777000166";  // the company of outra.pfx

class SefazTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A component of the test company (or of the recipient, with its
    // certificate) pointed at the peer, leaving its files in Pasta().
    template <class T>
    void Preparar(T& c, bool destinatario = false) {
        Configurar(c);
        if (destinatario) {
            c.CaminhoCertificado = Certificados().outraEmpresa;
            c.CNPJ = kCnpjDestinatario;
        }
        c.ArquivoServidores = servidores_;
        c.CadeiaCertificados = caServidor_;
        c.DiretorioXmlDestinatario = Pasta() + "xml/";
        c.TempoResposta = 10000;
    }
    const std::string& Pasta() const { return pasta_; }
    // The components' settings files (nfeConfig.ini, cteConfig.ini) in
    // Pasta(), pointed at the peer, as a plant leaves them beside the program.
    void EscreverConfiguracoes() const;
    std::string Arquivo(const std::string& nome) const { return Pasta() + "xml/" + nome; }
    // Writes a servers file whose services all stand at `base`.
    std::string ServidoresEm(const std::string& base, const std::string& nome);

    std::unique_ptr<sefaz::Sefaz> peer_;
    peer::pki::KeyAndCertificate ca_;

private:
    std::string pasta_, servidores_, caServidor_;
};

// The NF-e text of number n, signed by the NF-e component; with
// `destinatario` the recipient is the company of outra.pfx.
std::string NFeAssinada(edoc::TspdNFe& c, long numero, bool destinatario = false);
// The answer's value at an XPath (prefixes n, c, m) and its validity
// against the official schema of the file (below the schemas' folder).
void ValidarResposta(const std::string& xml, const std::string& esquema);
std::string Agora();  // "yyyy-mm-ddThh:nn:ss", the event's local time

}  // namespace edoc_test
