#pragma once
// The document-manager server's XML store as the import dialog and the
// workspace set it up: the six parameters in the order they are checked,
// the store's address and the client's request.
#include <string>

namespace net {
class TIdHTTP;
}

namespace xmlimport_detail {

struct ParametroServidorXML {
    const char* Campo;  // column of the parameters' query
    const char* Texto;  // what a missing one says
};
extern const ParametroServidorXML ParametrosServidorXML[6];

// "http://" + host + ":" + port; a trimmed host that already begins with
// "http" keeps its own scheme.
std::string EnderecoServidorXML(const std::string& Host, const std::string& Porta);

// Protocol 1.0, the three header lines and basic authentication; nothing of
// an earlier set-up is left in the request.
void PreparaClienteXML(net::TIdHTTP& Http, const std::string& Cnpj, const std::string& Grupo,
                       const std::string& Usuario, const std::string& Senha);

}  // namespace xmlimport_detail
