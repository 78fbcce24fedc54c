#pragma once
// Pieces the components' senders share (ServicosNFe.cpp, ServicosCTe.cpp,
// ServicosMDFe.cpp): the small messages, the answers' codes and the
// processed documents they leave for the module.
#include <string>
#include <string_view>

struct _xmlNode;

namespace edoc {

// <raiz xmlns="ns" versao="versao">conteudo</raiz>
std::string MensagemServico(const char* raiz, const char* ns, const char* versao, const std::string& conteudo);
// <nome>valor</nome>, the value escaped.
std::string Campo(const char* nome, std::string_view valor);
std::string SoDigitos(std::string_view s);
// The state whose IBGE code opens an access key; `padrao` when none does.
std::string UFDaChave(const std::string& chave, const std::string& padrao);
// The key of an inf group's Id ("NFe" + 44 digits), "" when another.
std::string ChaveDoGrupo(_xmlNode* inf, const char* prefixo);
// An authorisation (100, or 150 out of time) and a registered event (135, 155).
bool Autorizado(std::string_view cStat);
// A denial of use (110, 301, 302, 303): the number is spent and the service
// keeps the document with its protocol.
bool Denegado(std::string_view cStat);
bool EventoRegistrado(std::string_view cStat);
// A status that leaves the document waiting (received, processing).
bool EmProcessamento(std::string_view cStat);
// The processed document: <raiz versao> with the signed document as sent
// and the service's protocol (or event and its answer for ProcEvento).
std::string ProcDocumento(const char* raiz, const char* ns, const char* versao, const std::string& documento,
                          _xmlNode* protocolo);

// A kind as it is sent and authorised: the signed document's root element,
// namespace and signed group, the processed file's root and version, the
// authorised file's name after the key ("-nfe.xml").
struct TEnvio {
    const char* raiz;
    const char* ns;
    const char* grupo;
    const char* proc;
    const char* versao;
    const char* sufixo;
};

}  // namespace edoc
