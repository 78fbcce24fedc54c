#pragma once
// The event and number-voiding documents the components send, built from
// the arguments of the call in the order of their schemas: NF-e
// cancellation, recipient manifest and EPEC; NF-e number voiding; CT-e
// cancellation and service-disagreement; MDF-e cancellation and closing.
// The results are unsigned; the components sign and validate them.
#include <string>
#include <vector>

#include "edoc/Schema.h"
#include "rtl/DateTime.h"

struct _xmlDoc;

namespace edoc {

// An argument that no tax service would accept (an access key whose digit
// is wrong, an unknown state or event code).
RTL_EXCEPTION_CLASS(EEvento, Exception);

// The schemas' justification (TJust), and the remark of the events, take
// 15 to 255 characters.
constexpr int kMinimoJustificativa = 15;
constexpr int kMaximoJustificativa = 255;
// A reason or remark as the events and the number voiding carry it: a
// memo's line breaks and tabs folded into one blank, then the layouts' text
// (TextoDoLeiaute), the ends trimmed, kept within the maximum (NoMaximo).
std::string TextoDoEvento(const std::string& texto);
// A justification the service would refuse as too short, counted as the
// event will carry it: "Erro no" Enter "pedido" goes as "Erro no pedido", 14.
bool JustificativaCurta(const std::string& justificativa);

// IBGE code of a state ("SP" -> "35"); EEvento for an unknown state.
std::string CodigoUF(const std::string& uf);
// "yyyy-mm-ddThh:nn:ss" (or with a blank for the T) followed by the offset
// when the text carries none; without an offset, the one this machine's
// clock keeps at that time.
std::string DataHoraEvento(const std::string& dataHora, const std::string& fuso);
// A reading of this machine's clock (rtl::Now, the database's SYSDATE) as
// the wall time of the zone whose offset is `fuso` ("-04:00"): the same
// instant, so that the time and the offset written after it agree. An empty
// or unreadable offset leaves the reading as it is.
rtl::TDateTime HoraNoFuso(rtl::TDateTime relogio, const std::string& fuso);
// The offset ("-04:00") the machine's clock keeps at that reading of it.
std::string FusoDoRelogio(rtl::TDateTime relogio);
// A reading of this machine's clock as the tax layouts write a moment:
// "yyyy-mm-ddThh:nn:ss" as the wall time of the zone whose offset is `fuso`,
// followed by that offset; without a readable offset, the reading itself
// followed by the offset the clock kept at it. Either way the text names the
// instant the clock read.
std::string DataHoraComFuso(rtl::TDateTime relogio, const std::string& fuso);
// A document's own date or date-time (its emission, its departure) the same
// way, except that a value at midnight is a day, not a reading: it keeps its
// day, "T00:00:00" and the state's offset (the clock's without one).
std::string DataDocumentoComFuso(rtl::TDateTime data, const std::string& fuso);
// The same for a reading already written "yyyy-mm-ddThh:nn:ss" (the
// session's current date as the queries give it); a text of another form
// is returned as it is.
std::string DataHoraNoFuso(const std::string& dataHora, const std::string& fuso);

struct TEvento {
    std::string cOrgao;  // empty: the state of the key
    std::string tpAmb;   // "1" production, "2" homologation
    std::string cnpjCpf;  // the author; empty: the issuer of the key
    std::string chave;
    std::string dhEvento;  // with its offset
    std::string tpEvento;
    int nSeqEvento = 1;
};

// NF-e events in their batch envelope (envEvento with idLote).
_xmlDoc* CancelamentoNFe(const std::string& lote, const TEvento& e, const std::string& protocolo,
                         const std::string& justificativa);
_xmlDoc* ManifestacaoNFe(const std::string& lote, const TEvento& e, const std::string& justificativa);
// One EPEC event per NF-e of the converted batch or document.
_xmlDoc* EPECNFe(const std::string& lote, _xmlDoc* nfe, const std::string& tpAmb, const std::string& dhEvento);
// Number voiding (inutNFe, layout 4.00).
_xmlDoc* InutilizacaoNFe(const std::string& tpAmb, const std::string& cUF, const std::string& ano,
                         const std::string& cnpjCpf, const std::string& modelo, const std::string& serie,
                         const std::string& nIni, const std::string& nFin, const std::string& justificativa);

// CT-e events (eventoCTe, layout 4.00).
_xmlDoc* CancelamentoCTe(const TEvento& e, const std::string& protocolo, const std::string& justificativa);
_xmlDoc* DesacordoCTe(const TEvento& e, const std::string& observacao);

// MDF-e events (eventoMDFe, layout 3.00).
_xmlDoc* CancelamentoMDFe(const TEvento& e, const std::string& protocolo, const std::string& justificativa);
_xmlDoc* EncerramentoMDFe(const TEvento& e, const std::string& protocolo, const std::string& dataEncerramento,
                          const std::string& cUF, const std::string& cMun, bool porTerceiro);

}  // namespace edoc
