/*
 * Turns the arguments of a call into unsigned libxml2 trees for NF-e, CT-e and MDF-e events and
 * for NF-e number voiding. Each builder fills an Xml holder from the root down, since elements are
 * appended in the order the schema reads them, and ends by handing the tree to the caller, who
 * then has to free it. The NF-e events and the transport events (CT-e, MDF-e) have separate
 * skeletons that meet in InfEvento, which checks the access key before anything is cut out of it.
 * A second group of functions works on times: it reads the machine's offset, shifts a clock
 * reading to another offset and writes the two together.
 */
#include "edoc/Events.h"

#include <libxml/tree.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "edoc/AccessKey.h"
#include "edoc/ServicosSefaz.h"
#include "edoc/Tx2.h"
#include "edoc/XmlUtil.h"
#include "rtl/Strings.h"

namespace edoc {

using xml::Texto;

std::string TextoDoEvento(const std::string& texto) {
    // The schemas' text type takes no line break, tab or character beyond
    // Latin-1: the service would refuse the event.
    std::string r;
    // The loop goes byte by byte, which is harmless to UTF-8 because no byte of a multi-byte
    // character equals a line break or tab. In a Windows line end the \r adds the blank and the \n
    // then finds it at the end of r and adds none. Breaks at the very start add nothing.
    for (char c : texto) {
        if (c == '\r' || c == '\n' || c == '\t') {
            if (!r.empty() && r.back() != ' ') r += ' ';
        } else {
            r += c;
        }
    }
    return NoMaximo(TextoDoLeiaute(r), rtl::Length(r), kMaximoJustificativa);
}

bool JustificativaCurta(const std::string& justificativa) {
    // Measures the text after the same clean-up the builders apply, so that the answer agrees with
    // what ends up in xJust.
    return rtl::Length(TextoDoEvento(justificativa)) < kMinimoJustificativa;
}

namespace {

using xml::X;

// A document built element by element, in the schema's order; freed unless
// handed on (a refused argument midway leaves nothing behind).
struct Xml {
    Xml() = default;
    // The holder owns doc; a copy would make two destructors free the same tree.
    Xml(const Xml&) = delete;
    Xml& operator=(const Xml&) = delete;
    ~Xml() {
        if (doc) xmlFreeDoc(doc);
    }
    // Passes ownership to the caller. Clearing doc is what keeps the destructor from freeing the
    // tree that was just returned.
    xmlDoc* Soltar() {
        xmlDoc* d = doc;
        doc = nullptr;
        return d;
    }
    xmlDoc* doc = nullptr;
    xmlNs* ns = nullptr;

    // Must run once, before any Filho, because it sets the doc and ns that Filho uses. The
    // namespace has no prefix, so it is declared once on the root as the default and the children
    // are written without a prefix.
    xmlNode* Raiz(const char* nome, const char* namespaceUri) {
        doc = xmlNewDoc(X("1.0"));
        xmlNode* r = xmlNewDocNode(doc, nullptr, X(nome), nullptr);
        xmlDocSetRootElement(doc, r);
        ns = xmlNewNs(r, X(namespaceUri), nullptr);
        xmlSetNs(r, ns);
        return r;
    }
    // An empty text still creates the element, just without content; a caller that wants an
    // optional element left out has to test for that itself.
    xmlNode* Filho(xmlNode* pai, const char* nome, const std::string& texto = {}) {
        xmlNode* n = xmlNewDocNode(doc, ns, X(nome), nullptr);
        xmlAddChild(pai, n);
        // Added as raw text instead of through the content argument of xmlNewDocNode, which
        // expects entities to be escaped already. This way a reason containing "&" is kept and
        // gets escaped when the tree is written out.
        if (!texto.empty()) xmlNodeAddContent(n, X(texto));
        return n;
    }
    static void Atributo(xmlNode* n, const char* nome, const std::string& valor) { xmlNewProp(n, X(nome), X(valor)); }
};

// Strips the punctuation of a typed document number: "12.345.678/0001-95" becomes
// "12345678000195", whose length then decides between CNPJ and CPF.
std::string Digitos(const std::string& s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

std::string Zeros(int n, size_t largura) { return rtl::PadLeft(std::to_string(n), int(largura), "0"); }

// Throwing here is enough to abandon a document half built: the unwinding destroys the builder's
// Xml, which frees the tree.
void ChaveDoEvento(const std::string& chave) {
    if (!ChaveValida(chave)) throw EEvento("Chave de acesso inválida para o evento: " + chave);
}

// The author's document: CNPJ for 14 digits, CPF for 11.
void Autor(Xml& x, xmlNode* pai, const TEvento& e) {
    std::string doc = Digitos(e.cnpjCpf);
    // The key opens with two digits of state and four of year and month, so the issuer's 14 digits
    // start at offset 6. This fallback therefore always produces a CNPJ element.
    if (doc.empty()) doc = e.chave.substr(6, 14);
    x.Filho(pai, doc.size() == 11 ? "CPF" : "CNPJ", doc);
}

std::string Orgao(const TEvento& e) { return e.cOrgao.empty() ? e.chave.substr(0, 2) : e.cOrgao; }

// infEvento's common part, up to the event's sequence; digitosSeq is the
// width of the sequence in the Id.
xmlNode* InfEvento(Xml& x, xmlNode* evento, const TEvento& e, const char* chaveTag, size_t digitosSeq) {
    // Has to come first: Orgao and Autor cut the state and the issuer out of the key by position
    // and rely on its having been checked.
    ChaveDoEvento(e.chave);
    xmlNode* inf = x.Filho(evento, "infEvento");
    // The Id repeats the type, key and sequence that the elements below carry, so they must come
    // from the same TEvento. For sequence 1 of a cancellation it is "ID110111", the key, then "01"
    // with a width of 2 or "001" with a width of 3; the nSeqEvento element stays unpadded, "1".
    Xml::Atributo(inf, "Id", "ID" + e.tpEvento + e.chave + Zeros(e.nSeqEvento, digitosSeq));
    x.Filho(inf, "cOrgao", Orgao(e));
    x.Filho(inf, "tpAmb", e.tpAmb);
    Autor(x, inf, e);
    x.Filho(inf, chaveTag, e.chave);
    x.Filho(inf, "dhEvento", e.dhEvento);
    x.Filho(inf, "tpEvento", e.tpEvento);
    x.Filho(inf, "nSeqEvento", std::to_string(e.nSeqEvento));
    return inf;
}

// envEvento / evento / infEvento of the NF-e; returns detEvento.
xmlNode* EventoNFe(Xml& x, const std::string& lote, const TEvento& e) {
    xmlNode* env = x.Raiz("envEvento", kNsNFe);
    Xml::Atributo(env, "versao", "1.00");
    // The batch number is always written; an empty argument becomes "1".
    x.Filho(env, "idLote", lote.empty() ? "1" : lote);
    xmlNode* ev = x.Filho(env, "evento");
    Xml::Atributo(ev, "versao", "1.00");
    xmlNode* inf = InfEvento(x, ev, e, "chNFe", 2);
    x.Filho(inf, "verEvento", "1.00");
    xmlNode* det = x.Filho(inf, "detEvento");
    Xml::Atributo(det, "versao", "1.00");
    return det;
}

// evento / infEvento of CT-e and MDF-e; returns detEvento.
xmlNode* EventoTransporte(Xml& x, const char* raiz, const char* ns, const char* versao, const char* chaveTag,
                          size_t digitosSeq, const TEvento& e) {
    // There is no batch envelope here: the event itself is the root. The detail's version
    // attribute is also named differently, versaoEvento where the NF-e has versao.
    xmlNode* ev = x.Raiz(raiz, ns);
    Xml::Atributo(ev, "versao", versao);
    xmlNode* inf = InfEvento(x, ev, e, chaveTag, digitosSeq);
    xmlNode* det = x.Filho(inf, "detEvento");
    Xml::Atributo(det, "versaoEvento", versao);
    return det;
}

// The cancellation of a CT-e or MDF-e: the same detail under each one's name.
xmlDoc* CancelamentoTransporte(const char* raiz, const char* ns, const char* versao, const char* chaveTag,
                               size_t digitosSeq, const char* grupo, const TEvento& e, const std::string& protocolo,
                               const std::string& justificativa) {
    Xml x;
    // Works on a copy so that the type is fixed whatever the caller left in tpEvento. It must be
    // set before the skeleton is built, because it goes into both the Id and the tpEvento element.
    TEvento ev = e;
    ev.tpEvento = "110111";
    xmlNode* det = EventoTransporte(x, raiz, ns, versao, chaveTag, digitosSeq, ev);
    xmlNode* c = x.Filho(det, grupo);
    x.Filho(c, "descEvento", "Cancelamento");
    x.Filho(c, "nProt", protocolo);
    x.Filho(c, "xJust", TextoDoEvento(justificativa));
    return x.Soltar();
}

}  // namespace

std::string CodigoUF(const std::string& uf) {
    static const char* const kUF[][2] = {
        {"RO", "11"}, {"AC", "12"}, {"AM", "13"}, {"RR", "14"}, {"PA", "15"}, {"AP", "16"}, {"TO", "17"},
        {"MA", "21"}, {"PI", "22"}, {"CE", "23"}, {"RN", "24"}, {"PB", "25"}, {"PE", "26"}, {"AL", "27"},
        {"SE", "28"}, {"BA", "29"}, {"MG", "31"}, {"ES", "32"}, {"RJ", "33"}, {"SP", "35"}, {"PR", "41"},
        {"SC", "42"}, {"RS", "43"}, {"MS", "50"}, {"MT", "51"}, {"GO", "52"}, {"DF", "53"},
    };
    for (const auto& p : kUF)
        if (rtl::SameText(uf, p[0])) return p[1];
    // A code that is already numeric passes through without being looked up in the table, so
    // callers may give "SP" or "35" alike.
    if (uf.size() == 2 && rtl::IsDigits(uf)) return uf;
    throw EEvento("UF desconhecida: " + uf);
}

std::string DataHoraEvento(const std::string& dataHora, const std::string& fuso) {
    std::string d = rtl::Trim(dataHora);
    if (d.size() >= 11 && d[10] == ' ') d[10] = 'T';
    // Nineteen characters is a date and time with no offset. Any other length, such as the 25 of a
    // text already ending in "-03:00", goes back with only the trimming and the T applied.
    if (d.size() != 19) return d;
    // The offset is appended as given and the hour is not shifted: the text is taken to be already
    // in that zone's time. DataHoraNoFuso is the function that shifts.
    if (!rtl::Trim(fuso).empty()) return d + rtl::Trim(fuso);
    // A state without a stored offset: the time is a reading of this
    // machine's clock, so its own offset is the one that names the instant
    // (the schema admits no time without one).
    int a = 0, m = 0, dia = 0, h = 0, mi = 0, s = 0;
    char t = 0;
    // All seven fields have to be read, the T among them; otherwise the text is returned without
    // an offset.
    if (std::sscanf(d.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &a, &m, &dia, &t, &h, &mi, &s) != 7 || t != 'T') return d;
    return d + FusoDoRelogio(rtl::EncodeDateTime(a, m, dia, h, mi, s, 0));
}

namespace {

// "-03:00" (or "-0300") in minutes east of UTC.
bool MinutosDoFuso(const std::string& fuso, int& minutos) {
    std::string f = rtl::Trim(fuso);
    // Dropping the colon brings both forms to five characters, so one set of positions serves for
    // the rest.
    if (f.size() == 6 && f[3] == ':') f.erase(3, 1);
    if (f.size() != 5 || (f[0] != '-' && f[0] != '+') || !rtl::IsDigits(f.substr(1))) return false;
    const int h = std::stoi(f.substr(1, 2)), m = std::stoi(f.substr(3));
    if (h > 14 || m > 59) return false;
    // The sign covers hours and minutes together: "-03:30" gives -(3 * 60 + 30) = -210. On a false
    // return minutos is left untouched.
    minutos = (f[0] == '-' ? -1 : 1) * (h * 60 + m);
    return true;
}

}  // namespace

namespace {

// The machine's own offset from UTC, in seconds, at a reading of its clock,
// from its zone's rules; false when the zone cannot place the reading.
bool SegundosDoRelogio(rtl::TDateTime relogio, long& segundos) {
    int a, m, d, h, mi, s, ms;
    rtl::DecodeDateTime(relogio, a, m, d, h, mi, s, ms);
    std::tm local{};
    // std::tm counts years from 1900 and months from 0.
    local.tm_year = a - 1900;
    local.tm_mon = m - 1;
    local.tm_mday = d;
    local.tm_hour = h;
    local.tm_min = mi;
    local.tm_sec = s;
    // A negative value makes mktime decide from the zone's rules whether daylight saving applied
    // at that date; a zero would force standard time.
    local.tm_isdst = -1;
    if (std::mktime(&local) == time_t(-1)) return false;
    // mktime has filled in tm_gmtoff, in seconds east of UTC, so it is negative for Brazil. It can
    // only be read after that call.
    segundos = local.tm_gmtoff;
    return true;
}

}  // namespace

rtl::TDateTime HoraNoFuso(rtl::TDateTime relogio, const std::string& fuso) {
    int minutos = 0;
    long relogioUtc = 0;
    if (!MinutosDoFuso(fuso, minutos) || !SegundosDoRelogio(relogio, relogioUtc)) return relogio;
    // Adds the difference between the two offsets. With the machine at -03:00 (-10800 s) and fuso
    // "-04:00" (-240 min), -14400 + 10800 = -3600, so 08:30 becomes 07:30.
    return rtl::IncSecond(relogio, int64_t(minutos) * 60 - relogioUtc);
}

std::string FusoDoRelogio(rtl::TDateTime relogio) {
    long segundos = 0;
    // When the zone cannot place the reading, the result is "+00:00".
    if (!SegundosDoRelogio(relogio, segundos)) segundos = 0;
    // The sign is taken off before dividing and printed separately: -10800 gives 180 minutes,
    // hence "-03:00". The modulo keeps the hours to two digits.
    const int minutos = int((segundos < 0 ? -segundos : segundos) / 60) % (24 * 60);
    char z[16];
    std::snprintf(z, sizeof z, "%c%02d:%02d", segundos < 0 ? '-' : '+', minutos / 60, minutos % 60);
    return z;
}

namespace {

// Joins a time and an offset. With converte false the hour stays as read but a readable fuso is
// still the offset written; without a readable fuso the hour is never shifted and the machine's
// own offset follows it.
std::string ComFuso(rtl::TDateTime relogio, const std::string& fuso, bool converte) {
    int minutos = 0;
    const bool temFuso = MinutosDoFuso(fuso, minutos);
    const rtl::TDateTime hora = temFuso && converte ? HoraNoFuso(relogio, fuso) : relogio;
    // In these format strings mm is the month and nn the minutes.
    return rtl::FormatDateTime("yyyy-mm-dd", hora) + "T" + rtl::FormatDateTime("hh:nn:ss", hora) +
           (temFuso ? rtl::Trim(fuso) : FusoDoRelogio(relogio));
}

}  // namespace

std::string DataHoraComFuso(rtl::TDateTime relogio, const std::string& fuso) { return ComFuso(relogio, fuso, true); }

std::string DataDocumentoComFuso(rtl::TDateTime data, const std::string& fuso) {
    // At midnight it is a day (the billing day, a date typed), not a reading:
    // it keeps the day the note, its titles and its books carry.
    return ComFuso(data, fuso, rtl::TimeOf(data) != 0);
}

std::string DataHoraNoFuso(const std::string& dataHora, const std::string& fuso) {
    int a = 0, m = 0, d = 0, h = 0, mi = 0, s = 0;
    char t = 0;
    if (dataHora.size() != 19 ||
        std::sscanf(dataHora.c_str(), "%4d-%2d-%2d%c%2d:%2d:%2d", &a, &m, &d, &t, &h, &mi, &s) != 7 || t != 'T')
        return dataHora;
    const rtl::TDateTime hora = HoraNoFuso(rtl::EncodeDateTime(a, m, d, h, mi, s, 0), fuso);
    // The result is again 19 characters with no offset, so DataHoraEvento, given the same fuso,
    // can complete it.
    return rtl::FormatDateTime("yyyy-mm-dd", hora) + "T" + rtl::FormatDateTime("hh:nn:ss", hora);
}

xmlDoc* CancelamentoNFe(const std::string& lote, const TEvento& e, const std::string& protocolo,
                        const std::string& justificativa) {
    Xml x;
    TEvento ev = e;
    // Set before EventoNFe, which reads the type into the Id and into tpEvento.
    ev.tpEvento = "110111";
    xmlNode* det = EventoNFe(x, lote, ev);
    x.Filho(det, "descEvento", "Cancelamento");
    x.Filho(det, "nProt", protocolo);
    x.Filho(det, "xJust", TextoDoEvento(justificativa));
    return x.Soltar();
}

xmlDoc* ManifestacaoNFe(const std::string& lote, const TEvento& e, const std::string& justificativa) {
    // Here the type comes from the caller, and it selects the fixed description. An unknown code
    // is refused before any node is created.
    const char* desc = nullptr;
    if (e.tpEvento == "210200") desc = "Confirmacao da Operacao";
    else if (e.tpEvento == "210210") desc = "Ciencia da Operacao";
    else if (e.tpEvento == "210220") desc = "Desconhecimento da Operacao";
    else if (e.tpEvento == "210240") desc = "Operacao nao Realizada";
    if (!desc) throw EEvento("Evento de manifestação do destinatário desconhecido: " + e.tpEvento);
    Xml x;
    xmlNode* det = EventoNFe(x, lote, e);
    x.Filho(det, "descEvento", desc);
    // Only the events that refuse the operation carry a justification.
    if ((e.tpEvento == "210220" || e.tpEvento == "210240") && !TextoDoEvento(justificativa).empty())
        x.Filho(det, "xJust", TextoDoEvento(justificativa));
    return x.Soltar();
}

xmlDoc* EPECNFe(const std::string& lote, xmlDoc* nfe, const std::string& tpAmb, const std::string& dhEvento) {
    // Collects the notes whether the root is a single NFe or a wrapper with NFe elements directly
    // beneath it; deeper ones are not searched. The source tree is only read and stays with the
    // caller. An empty document has no root and ends in the first exception.
    std::vector<xmlNode*> notas;
    xmlNode* root = xmlDocGetRootElement(nfe);
    if (root && std::strcmp(reinterpret_cast<const char*>(root->name), "NFe") == 0) notas.push_back(root);
    for (xmlNode* c = root ? root->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(c->name), "NFe") == 0) notas.push_back(c);
    if (notas.empty()) throw EEvento("XML sem NF-e para o evento EPEC");
    if (notas.size() > 20) throw EEvento("Um lote de EPEC leva no máximo 20 NF-e");

    Xml x;
    xmlNode* env = x.Raiz("envEvento", kNsNFe);
    Xml::Atributo(env, "versao", "1.00");
    x.Filho(env, "idLote", lote.empty() ? "1" : lote);
    for (xmlNode* nota : notas) {
        xmlNode* inf = xml::Filho(nota, "infNFe");
        std::string id = xml::Atributo(inf, "Id");
        // The Id of infNFe is "NFe" followed by the access key, so the first three characters are
        // dropped. A key that fails the check stops the whole batch, not just its own note.
        std::string chave = id.size() > 3 ? id.substr(3) : "";
        ChaveDoEvento(chave);
        xmlNode* ide = xml::Filho(inf, "ide");
        xmlNode* emit = xml::Filho(inf, "emit");
        xmlNode* dest = xml::Filho(inf, "dest");
        xmlNode* tot = xml::Filho(xml::Filho(inf, "total"), "ICMSTot");

        xmlNode* ev = x.Filho(env, "evento");
        Xml::Atributo(ev, "versao", "1.00");
        xmlNode* infEv = x.Filho(ev, "infEvento");
        // The sequence is fixed for this event: "01" here and "1" in nSeqEvento below have to stay
        // in step.
        Xml::Atributo(infEv, "Id", "ID110140" + chave + "01");
        // This is a constant, not the state of the key as in Orgao; the issuer's state goes into
        // cOrgaoAutor, in the detail.
        x.Filho(infEv, "cOrgao", "91");
        // An empty tpAmb takes the environment each note declares for itself.
        x.Filho(infEv, "tpAmb", tpAmb.empty() ? Texto(xml::Filho(ide, "tpAmb")) : tpAmb);
        std::string cpf = Texto(xml::Filho(emit, "CPF"));
        if (!cpf.empty()) x.Filho(infEv, "CPF", cpf);
        else x.Filho(infEv, "CNPJ", Texto(xml::Filho(emit, "CNPJ")));
        x.Filho(infEv, "chNFe", chave);
        x.Filho(infEv, "dhEvento", dhEvento);
        x.Filho(infEv, "tpEvento", "110140");
        x.Filho(infEv, "nSeqEvento", "1");
        x.Filho(infEv, "verEvento", "1.00");
        xmlNode* det = x.Filho(infEv, "detEvento");
        Xml::Atributo(det, "versao", "1.00");
        x.Filho(det, "descEvento", "EPEC");
        x.Filho(det, "cOrgaoAutor", Texto(xml::Filho(ide, "cUF")));
        x.Filho(det, "tpAutor", "1");
        x.Filho(det, "verAplic", Texto(xml::Filho(ide, "verProc")));
        x.Filho(det, "dhEmi", Texto(xml::Filho(ide, "dhEmi")));
        x.Filho(det, "tpNF", Texto(xml::Filho(ide, "tpNF")));
        x.Filho(det, "IE", Texto(xml::Filho(emit, "IE")));
        xmlNode* d = x.Filho(det, "dest");
        x.Filho(d, "UF", Texto(xml::Filho(xml::Filho(dest, "enderDest"), "UF")));
        // The test is on the element, not its text, so an idEstrangeiro that is present but empty
        // is still copied. The IE below is tested by its text and left out when empty.
        for (const char* tag : {"CNPJ", "CPF", "idEstrangeiro"})
            if (xmlNode* n = xml::Filho(dest, tag)) x.Filho(d, tag, Texto(n));
        std::string ie = Texto(xml::Filho(dest, "IE"));
        if (!ie.empty()) x.Filho(d, "IE", ie);
        // In this event the totals belong inside dest, after the recipient's identification, and
        // not beside it.
        x.Filho(d, "vNF", Texto(xml::Filho(tot, "vNF")));
        x.Filho(d, "vICMS", Texto(xml::Filho(tot, "vICMS")));
        x.Filho(d, "vST", Texto(xml::Filho(tot, "vST")));
    }
    return x.Soltar();
}

xmlDoc* InutilizacaoNFe(const std::string& tpAmb, const std::string& cUF, const std::string& ano,
                        const std::string& cnpjCpf, const std::string& modelo, const std::string& serie,
                        const std::string& nIni, const std::string& nFin, const std::string& justificativa) {
    std::string doc = Digitos(cnpjCpf);
    // Accepts a year of two or four digits: "2025" becomes "25".
    std::string a = Digitos(ano);
    if (a.size() == 4) a = a.substr(2);
    if (a.size() != 2) throw EEvento("Ano da inutilização inválido: " + ano);
    // Checked ahead of the conversions below, where std::stoi and std::stol would throw their own
    // exceptions on a text that does not start with a number.
    if (!rtl::IsDigits(serie) || !rtl::IsDigits(nIni) || !rtl::IsDigits(nFin) || !rtl::IsDigits(modelo))
        throw EEvento("Série, modelo e números da inutilização devem ser numéricos");
    Xml x;
    xmlNode* inut = x.Raiz("inutNFe", kNsNFe);
    Xml::Atributo(inut, "versao", "4.00");
    xmlNode* inf = x.Filho(inut, "infInut");
    // Fixed widths give the Id 41 digits after "ID" when cUF has two: state 2, year 2, document
    // 14, model 2, series 3 and 9 for each number. An 11-digit CPF is padded to 14 here but keeps
    // its 11 digits in its own element.
    Xml::Atributo(inf, "Id", "ID" + cUF + a + rtl::PadLeft(doc, 14, "0") + rtl::PadLeft(modelo, 2, "0") +
                                 rtl::PadLeft(serie, 3, "0") + rtl::PadLeft(nIni, 9, "0") + rtl::PadLeft(nFin, 9, "0"));
    x.Filho(inf, "tpAmb", tpAmb);
    x.Filho(inf, "xServ", "INUTILIZAR");
    x.Filho(inf, "cUF", cUF);
    x.Filho(inf, "ano", a);
    x.Filho(inf, doc.size() == 11 ? "CPF" : "CNPJ", doc);
    x.Filho(inf, "mod", modelo);
    // The conversion drops leading zeros, which the elements do not carry: series "001" is written
    // "1", while the Id holds "001".
    x.Filho(inf, "serie", std::to_string(std::stoi(serie)));
    x.Filho(inf, "nNFIni", std::to_string(std::stol(nIni)));
    x.Filho(inf, "nNFFin", std::to_string(std::stol(nFin)));
    x.Filho(inf, "xJust", TextoDoEvento(justificativa));
    return x.Soltar();
}

xmlDoc* CancelamentoCTe(const TEvento& e, const std::string& protocolo, const std::string& justificativa) {
    // The CT-e pads the sequence in the Id to three digits, the MDF-e to two.
    return CancelamentoTransporte("eventoCTe", kNsCTe, "4.00", "chCTe", 3, "evCancCTe", e, protocolo, justificativa);
}

xmlDoc* DesacordoCTe(const TEvento& e, const std::string& observacao) {
    Xml x;
    TEvento ev = e;
    ev.tpEvento = "610110";
    xmlNode* det = EventoTransporte(x, "eventoCTe", kNsCTe, "4.00", "chCTe", 3, ev);
    xmlNode* d = x.Filho(det, "evPrestDesacordo");
    // The description is written with its accents, and libxml2 takes strings as UTF-8, so this
    // source has to remain saved in that encoding.
    x.Filho(d, "descEvento", "Prestação do Serviço em Desacordo");
    x.Filho(d, "indDesacordoOper", "1");
    x.Filho(d, "xObs", TextoDoEvento(observacao));
    return x.Soltar();
}

xmlDoc* CancelamentoMDFe(const TEvento& e, const std::string& protocolo, const std::string& justificativa) {
    return CancelamentoTransporte("eventoMDFe", kNsMDFe, "3.00", "chMDFe", 2, "evCancMDFe", e, protocolo, justificativa);
}

xmlDoc* EncerramentoMDFe(const TEvento& e, const std::string& protocolo, const std::string& dataEncerramento,
                         const std::string& cUF, const std::string& cMun, bool porTerceiro) {
    Xml x;
    TEvento ev = e;
    ev.tpEvento = "110112";
    xmlNode* det = EventoTransporte(x, "eventoMDFe", kNsMDFe, "3.00", "chMDFe", 2, ev);
    xmlNode* c = x.Filho(det, "evEncMDFe");
    x.Filho(c, "descEvento", "Encerramento");
    x.Filho(c, "nProt", protocolo);
    // Keeps only the day: a date followed by a time is cut after its first ten characters, and a
    // shorter text goes in whole.
    x.Filho(c, "dtEnc", rtl::Trim(dataEncerramento).substr(0, 10));
    x.Filho(c, "cUF", cUF);
    x.Filho(c, "cMun", cMun);
    // The indicator is present only when true; for false the element is left out, not written as
    // "0".
    if (porTerceiro) x.Filho(c, "indEncPorTerceiro", "1");
    return x.Soltar();
}

}  // namespace edoc
