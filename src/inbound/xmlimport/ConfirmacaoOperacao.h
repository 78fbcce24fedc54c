#pragma once
// The recipient's manifest events of a received NF-e as the manifest
// history counts them, and the confirmation of the operation (event
// 210200) as the XML import and the inbound detail's closing send it.
#include <string>

namespace xmlimport_detail {

// The next manifest event of a key, by its history code ("2" awareness,
// "1" confirmation, "3" unawareness, "4" not performed). The service takes
// the awareness once and each conclusive event (confirmation, unawareness,
// not performed) twice, with sequences 1 and 2; the last conclusive event
// registered is the key's manifest.
struct Manifestacao {
    int registradas = 0;  // the history's rows of this event for the key (also its letter code)
    int sequencia = 0;    // the nSeqEvento to send; 0 when the event has no occurrence left
    // Whether the service holds the event after the answer `situacao`:
    // registered now ("135"), or already registered ("573", the same type
    // and sequence) while the history holds no row for that sequence (sent
    // before, its answer lost). A 573 for a sequence the history holds is a
    // refusal: nothing new was registered.
    bool Registrada(const std::string& situacao) const;
};
Manifestacao ProximaManifestacao(const std::string& chave, const std::string& evento);

// Why a conclusive event whose occurrences are used up is not sent.
extern const char* const kManifestacaoEsgotada;

// Nothing when the key's last conclusive event in the manifest history is
// a confirmation ("1", or "CO" recorded by other means) or when its two
// confirmations are used; else the event
// with its next sequence through the company's NF-e component and, when the
// service holds it (Manifestacao::Registrada), the history row "1" with the
// service's answer. A refusal by the service shows its error dialog (`prefixo` + "Chave de Acesso " + key
// + " não pode ser manifestada pelo seguinte motivo: " + reason + "!") and
// aborts, nothing recorded.
void ConfirmaOperacao(int codigoEmpresa, const std::string& chave, const std::string& justificativa,
                      const std::string& prefixo);

}  // namespace xmlimport_detail
