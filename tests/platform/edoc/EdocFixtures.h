#pragma once
// Fixtures of the fiscal-document component tests: the shared texts and
// certificates (support/EdocTextos.h), the schemas' folder, and the checks
// done by hand with XPath, xmllint and xmlsec1.
#include <string>
#include <string_view>
#include <vector>

#include "EdocTextos.h"

namespace edoc_test {

// The official schemas' folder (fails the test when it is missing).
std::string Esquemas();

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
// "xmlsec1 --verify" of a signed file whose signed group is `grupo`.
int VerificarComXmlsec1(const std::string& arquivo, const std::string& ns, const std::string& grupo,
                        std::string* saida = nullptr);

}  // namespace edoc_test
