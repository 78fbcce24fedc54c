#pragma once
// The recipient's confirmation of the operation (event 210200) of a
// received NF-e, sent once per key and kept in the manifest history; the
// inbound closing and the XML import both send it.
#include <string>

namespace U_ManifestoDestinatario {

// Sent for the company's key unless the history already holds a
// confirmation of it; the answer is recorded. A confirmation the service
// does not register shows prefixo + "Chave de Acesso " + key + " não pode
// ser manifestada pelo seguinte motivo: " + reason + "!" as an error and
// aborts, nothing recorded; a failing service raises.
void ConfirmaOperacao(int codigoEmpresa, const std::string& chave, const std::string& justificativa,
                      const std::string& prefixo);

}  // namespace U_ManifestoDestinatario
