#pragma once
// The recipient's confirmation of the operation (event 210200) of a
// received NF-e, as the XML import and the inbound detail's closing send it.
#include <string>

namespace xmlimport_detail {

// Sent once per key: nothing when the manifest history already holds the
// key's confirmation; else the event through the company's NF-e component
// and, when the service registers it ("135"), the history row with the
// service's answer. A refusal shows its error dialog (`prefixo` + "Chave
// de Acesso " + key + " não pode ser manifestada pelo seguinte motivo: "
// + reason + "!") and aborts, nothing recorded.
void ConfirmaOperacao(int codigoEmpresa, const std::string& chave, const std::string& justificativa,
                      const std::string& prefixo);

}  // namespace xmlimport_detail
