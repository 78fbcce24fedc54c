#pragma once
// The recipient's confirmation of the operation (event 210200) of a
// received NF-e, as the XML import and the inbound detail's closing send it.
#include <string>

namespace xmlimport_detail {

// Whether the service holds an NF-e manifestation after its answer: registered
// now ("135") or already before ("573", the same event sent again).
bool ManifestacaoRegistrada(const std::string& situacao);

// Sent once per key: nothing when the manifest history already holds the
// key's confirmation ("1", or "CO" recorded by other means); else the event
// through the company's NF-e component and, when the service holds it
// (ManifestacaoRegistrada: also a confirmation it registered earlier, sent
// elsewhere or whose answer was lost), the history row "1" with the
// service's answer. A refusal shows its error dialog (`prefixo` + "Chave
// de Acesso " + key + " não pode ser manifestada pelo seguinte motivo: "
// + reason + "!") and aborts, nothing recorded.
void ConfirmaOperacao(int codigoEmpresa, const std::string& chave, const std::string& justificativa,
                      const std::string& prefixo);

}  // namespace xmlimport_detail
