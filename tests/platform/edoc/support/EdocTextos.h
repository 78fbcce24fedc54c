#pragma once
// What the fiscal-document tests and benchmarks share: certificates made
// with OpenSSL for a test company and the TX2 texts written as the module's
// builders write them.
#include <string>
#include <vector>

namespace edoc_test {

constexpr const char* kCnpjEmitente = "12345678000190";
constexpr const char* kSenha = "s3nha-do-teste";
// The demo's manager-server company (FRIGORIFICO SERVIDOR EDOC).
constexpr const char* kCnpjDemoServidor = "99600001000134";
// The demo's company 1 (FRIGORIFICO DEMONSTRACAO), whose points of sale send
// their coupons to the document-manager server.
constexpr const char* kCnpjDemonstracao = "60701190000104";

// The running binary's folder, where the signed samples are left.
std::string PastaDosBinarios();

struct TCertificados {
    std::string pasta;
    std::string valido;         // PKCS#12 of the test company (CNPJ in the subject)
    std::string vencido;        // the same company, expired yesterday
    std::string outraEmpresa;   // another company's CNPJ
    std::string demo;           // the demo's manager-server company (kCnpjDemoServidor)
    std::string demonstracao;   // the demo's company 1 (kCnpjDemonstracao)
    std::string autoridadePem;  // the issuing authority, for verification
    // A server of the tests on 127.0.0.1 (certificate and key, PEM), issued
    // by the same authority.
    std::string servidorPem;
    std::string servidorChavePem;
};
const TCertificados& Certificados();

// A key with its check digit: uf, yymm, cnpj, model, series, number, emission form, code.
std::string Chave(const std::string& cUF, const std::string& aamm, const std::string& cnpj, const std::string& mod,
                  int serie, long numero, int tpEmis, long codigo);

// Lines joined with CR LF, the last one too.
std::string Texto(const std::vector<std::string>& linhas);
void Gravar(const std::string& caminho, const std::string& texto);

// The NF-e is an outbound sale with items of several ICMS situations and
// every group the builders write; the inbound one is an import with its
// declaration.
struct TNFeTexto {
    int itens = 6;         // the first six differ; further ones repeat them
    long numero = 123;
    bool entrada = false;  // an inbound import instead
    std::string versao = "4.00";
    std::string modelo = "55";
};
std::vector<std::string> LinhasNFe(const TNFeTexto& o = {});
std::string ChaveNFe(const TNFeTexto& o = {});
std::vector<std::string> LinhasCTe(const std::vector<std::string>& icms = {}, bool complemento = false);
std::string ChaveCTe(bool complemento = false);
std::vector<std::string> LinhasMDFe(bool contratante = false);
std::string ChaveMDFe();

}  // namespace edoc_test
