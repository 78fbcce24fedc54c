#pragma once
// Fixtures of the fiscal-document component tests: certificates made with
// OpenSSL for a test company, TX2 texts written as the module's builders
// write them, and the checks done by hand with xmllint and xmlsec1.
#include <string>
#include <string_view>
#include <vector>

namespace edoc_test {

constexpr const char* kCnpjEmitente = "12345678000190";
constexpr const char* kSenha = "s3nha-do-teste";

// The official schemas' folder (fails the test when it is missing).
std::string Esquemas();
// The test binary's folder, where the signed samples are left.
std::string PastaDosBinarios();

struct TCertificados {
    std::string pasta;
    std::string valido;         // PKCS#12 of the test company (CNPJ in the subject)
    std::string vencido;        // the same company, expired yesterday
    std::string outraEmpresa;   // another company's CNPJ
    std::string autoridadePem;  // the issuing authority, for verification
};
// Made once per run in a temporary folder.
const TCertificados& Certificados();

// The test company's settings on a component: the schemas, its certificate,
// CNPJ and state.
template <class T>
void Configurar(T& c) {
    c.DiretorioEsquemas = Esquemas();
    c.CaminhoCertificado = Certificados().valido;
    c.SenhaCertificado = kSenha;
    c.CNPJ = kCnpjEmitente;
    c.UF = "SP";
}

// A key with its check digit: uf, yymm, cnpj, model, series, number, emission form, code.
std::string Chave(const std::string& cUF, const std::string& aamm, const std::string& cnpj, const std::string& mod,
                  int serie, long numero, int tpEmis, long codigo);

// Lines joined with CR LF, the last one too.
std::string Texto(const std::vector<std::string>& linhas);

// TX2 texts as the module writes them. The NF-e is an outbound sale with
// items of several ICMS situations and every group the builders write; the
// inbound one is an import with its declaration.
struct TNFeTexto {
    int itens = 6;         // the first six differ; further ones repeat the first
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

// Replaces the line starting with `inicio` (a field's "name="), or removes
// it when `nova` is empty; fails the test when no line starts so.
void Trocar(std::vector<std::string>& linhas, std::string_view inicio, const std::string& nova);

// Texts of the nodes an XPath selects (prefixes n, c, m for the NF-e, CT-e
// and MDF-e namespaces, ds for the signature's); Valor gives the first.
std::vector<std::string> Valores(const std::string& xml, const std::string& xpath);
std::string Valor(const std::string& xml, const std::string& xpath);
// The first element the XPath selects, as a document of its own.
std::string Extrair(const std::string& xml, const std::string& xpath);
std::string Ler(const std::string& caminho);

// Runs a command, returns its exit status and fills `saida` with its output.
int Executar(const std::string& comando, std::string* saida = nullptr);
// Writes text into the file.
void Gravar(const std::string& caminho, const std::string& texto);
// "xmlsec1 --verify" of a signed file whose signed group is `grupo`.
int VerificarComXmlsec1(const std::string& arquivo, const std::string& ns, const std::string& grupo,
                        std::string* saida = nullptr);

}  // namespace edoc_test
