/*
 * Plays the Brazilian tax authorities' SOAP services for NF-e, NFC-e, CT-e and MDF-e, backed by a
 * local database. A POST to a service path enters Atender, which checks the transport and the
 * envelope, unpacks the message into a Pedido and hands it to Despachar; the handler chosen there
 * returns the answer's XML, which Atender wraps again. Authorisations pass through Protocolar and
 * Guardar, and the rows stored there are what the consultations, events and distributions read
 * later. Control routes and public setters change the same tables, and a few counters in memory,
 * to provoke standstills, denials, refusals and expired deadlines. The constructor must create the
 * tables before it seeds them from the settings.
 */
#include "Sefaz.h"

#include <libxml/tree.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

#include "edoc/AccessKey.h"
#include "edoc/Certificate.h"
#include "edoc/Converter.h"
#include "edoc/Events.h"
#include "edoc/Schema.h"
#include "edoc/Servicos.h"
#include "edoc/ServicosSefaz.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "rtl/Base64.h"
#include "rtl/Files.h"
#include "lib/Text.h"
#include "rtl/Strings.h"

namespace sefaz {

using edoc::Campo;
using edoc::xml::Filho;
using edoc::xml::Filhos;
using edoc::xml::Texto;

namespace {

constexpr const char* kVerAplic = "FAT-SEFAZ_1.0";

// The texts of the layouts' status codes this service answers with.
const std::map<int, const char*>& Motivos() {
    // Codes whose wording depends on the document kind (100, 101, 135, 204 and 217) are not here;
    // the handlers that answer them write the text themselves. The map sorts by code, so the order
    // of the entries has no effect.
    static const std::map<int, const char*> m = {
        {102, "Inutilização de número homologado"},
        {103, "Lote recebido com sucesso"},
        {104, "Lote processado"},
        {105, "Lote em processamento"},
        {106, "Lote não localizado"},
        {107, "Serviço em Operação"},
        {110, "Uso Denegado"},
        {108, "Serviço Paralisado Momentaneamente (curto prazo)"},
        {109, "Serviço Paralisado sem Previsão"},
        {111, "Consulta cadastro com uma ocorrência"},
        {112, "Consulta cadastro com mais de uma ocorrência"},
        {128, "Lote de Evento Processado"},
        {132, "Encerramento de MDF-e homologado"},
        {136, "Evento registrado, mas não vinculado a NF-e"},
        {137, "Nenhum documento localizado"},
        {138, "Documento localizado"},
        {211, "Rejeição: Número inicial maior que o número final"},
        {233, "Rejeição: IE do destinatário não cadastrada"},
        {213, "Rejeição: CNPJ-Base do Emitente difere do CNPJ-Base do Certificado Digital"},
        {215, "Rejeição: Falha no schema XML"},
        {218, "Rejeição: Documento já está cancelado na base de dados da SEFAZ"},
        {220, "Rejeição: Prazo de Cancelamento superior ao previsto na Legislação"},
        {222, "Rejeição: Protocolo de Autorização de Uso difere do cadastrado"},
        {225, "Rejeição: Falha no Schema XML do documento"},
        {226, "Rejeição: Código da UF do Emitente diverge da UF autorizadora"},
        {241, "Rejeição: Um número da faixa já foi utilizado"},
        {244, "Rejeição: Falha na descompactação da área de dados"},
        {252, "Rejeição: Ambiente informado diverge do Ambiente de recebimento"},
        {253, "Rejeição: Digito Verificador da chave de acesso composta inválida"},
        {256, "Rejeição: Uma NF-e da faixa já está inutilizada na Base de dados da SEFAZ"},
        {259, "Rejeição: CNPJ da consulta não cadastrado como contribuinte na UF"},
        {297, "Rejeição: Assinatura difere do calculado"},
        {301, "Uso Denegado: Irregularidade fiscal do emitente"},
        {302, "Uso Denegado: Irregularidade fiscal do destinatário"},
        {303, "Uso Denegado: Destinatário não habilitado a operar na UF"},
        {531, "Rejeição: Total da BC ICMS difere do somatório dos itens"},
        {532, "Rejeição: Total do ICMS difere do somatório dos itens"},
        {564, "Rejeição: Total do Produto / Serviço difere do somatório dos itens"},
        {610, "Rejeição: Total da NF difere do somatório dos Valores compõe o valor Total da NF."},
        {452, "Rejeição: Solicitada resposta síncrona para Lote com mais de uma NF-e (indSinc=1)"},
        {494, "Rejeição: Chave de Acesso inexistente"},
        {501, "Rejeição: Prazo de cancelamento superior ao previsto na Legislação"},
        {502, "Rejeição: Erro na Chave de Acesso - Campo Id não corresponde à concatenação dos campos correspondentes"},
        {573, "Rejeição: Duplicidade de Evento"},
        {593, "Rejeição: CNPJ-Base consultado difere do CNPJ-Base do Certificado Digital"},
        {539, "Rejeição: Duplicidade de documento com diferença na Chave de Acesso"},
        {609, "Rejeição: MDF-e encerrado não pode ser cancelado"},
        {611, "Rejeição: Existe MDF-e não encerrado para esta placa, tipo de emitente e UF descarregamento"},
        {640, "Rejeição: CNPJ/CPF do interessado não possui permissão para consultar este documento"},
        {653, "Rejeição: NF-e Cancelada, arquivo indisponível para download"},
        {654, "Rejeição: NF-e Denegada, arquivo indisponível para download"},
    };
    return m;
}

// An amount of the layout (up to two decimals) in cents; empty or absent is 0.
std::int64_t Centavos(xmlNode* n) {
    // Works on the text digit by digit, so no binary fraction enters the sums and the totals can
    // be compared with plain equality. "12.5" gives 12, then 125, then 1250; "12.345" gives 1234,
    // as digits after the second are not read.
    const std::string t = rtl::Trim(Texto(n));
    const size_t ponto = t.find('.');
    const std::string inteiro = t.substr(0, ponto), fracao = ponto == std::string::npos ? "" : t.substr(ponto + 1);
    // The sign is taken from the text and applied at the end, because "-0.50" has an integer part
    // of zero that could not carry it: 0, 5, 50, then -50.
    const bool negativo = !inteiro.empty() && inteiro[0] == '-';
    std::int64_t c = 0;
    for (char d : inteiro.substr(negativo ? 1 : 0))
        if (d >= '0' && d <= '9') c = c * 10 + (d - '0');
    // Runs exactly twice, so a missing decimal counts as zero: "7" has an empty fraction and
    // becomes 700.
    for (size_t i = 0; i < 2; ++i) c = c * 10 + (i < fracao.size() && fracao[i] >= '0' && fracao[i] <= '9' ? fracao[i] - '0' : 0);
    return negativo ? -c : c;
}

// The totals of an NF-e (model 55 or 65) against its items, as the
// authorisation checks them: the products of the items that enter the
// total, the ICMS base and value of the items' ICMS groups, and the note's
// total against its parts (the relieved ICMS taken off or not; imports,
// CFOP 3xxx, are outside this rule). 0 when they agree, else the rejection.
int SomasDaNFe(xmlNode* inf) {
    xmlNode* total = Filho(inf, "total");
    xmlNode* t = Filho(total, "ICMSTot");
    // Without the ICMSTot group there is nothing to compare, and the document passes this check.
    if (!t) return 0;
    std::int64_t produtos = 0, base = 0, icms = 0;
    bool importacao = false;
    for (xmlNode* det : Filhos(inf, "det")) {
        xmlNode* prod = Filho(det, "prod");
        // Items whose indTot is not "1" stay out of the products' sum, while their ICMS base and
        // value below are still added.
        if (Texto(Filho(prod, "indTot")) == "1") produtos += Centavos(Filho(prod, "vProd"));
        // One item with a CFOP starting with 3 marks the whole note as an import, which lifts the
        // check of vNF further down but none of the three sums before it.
        importacao = importacao || Texto(Filho(prod, "CFOP")).starts_with("3");
        // The group under ICMS has a different name for each tax situation, so its first element
        // is taken whatever it is called. A group without vBC or vICMS adds zero.
        xmlNode* grupo = edoc::xml::PrimeiroElemento(Filho(Filho(det, "imposto"), "ICMS"));
        base += Centavos(Filho(grupo, "vBC"));
        icms += Centavos(Filho(grupo, "vICMS"));
    }
    auto v = [&](const char* campo) { return Centavos(Filho(t, campo)); };
    // The order decides which rejection is answered when several totals are wrong: products, then
    // base, then ICMS, then the note's total.
    if (produtos != v("vProd")) return 564;
    if (base != v("vBC")) return 531;
    if (icms != v("vICMS")) return 532;
    // With products 100.00, discount 10.00 and freight 5.00 the parts are 10000 - 1000 + 500 =
    // 9500 cents. If vICMSDeson is 2.00, a vNF of 95.00 or of 93.00 is accepted.
    const std::int64_t partes = v("vProd") - v("vDesc") + v("vST") + v("vFCPST") + v("vFrete") + v("vSeg") + v("vOutro") +
                                v("vII") + v("vIPI") + v("vIPIDevol") + Centavos(Filho(Filho(total, "ISSQNtot"), "vServ"));
    const std::int64_t nf = v("vNF");
    if (!importacao && nf != partes - v("vICMSDeson") && nf != partes) return 610;
    return 0;
}

// The plain "Rejeição" serves codes outside the table, which can arrive here because restrictions
// and refusals are configured with any number.
std::string Motivo(int cStat) {
    auto it = Motivos().find(cStat);
    return it == Motivos().end() ? "Rejeição" : it->second;
}

// A status code with its text, and the detail a rejection may carry; the
// layouts keep xMotivo within 255 characters.
struct Situacao {
    // The pair is also built directly, without Sit, where the text is specific to a document kind.
    int cStat = 0;
    std::string xMotivo;
};
// The detail goes in brackets after the standard text. The length is counted in bytes: a text of
// 300 is cut to 252 and gets three dots, which makes 255.
Situacao Sit(int cStat, const std::string& detalhe = {}) {
    std::string m = Motivo(cStat);
    if (!detalhe.empty()) m += " [" + detalhe + "]";
    if (m.size() > 255) m = m.substr(0, 252) + "...";
    return {cStat, m};
}
std::string CamposSit(const Situacao& s) { return Campo("cStat", std::to_string(s.cStat)) + Campo("xMotivo", s.xMotivo); }

// Brasília time, as the services stamp their answers, and the clock in seconds.
std::string Agora() { return peer::BrasiliaNow(); }
// Deadlines are reckoned with this number, while Agora gives the text written into answers;
// autorizado_em holds the former and dh_recbto the latter.
std::int64_t Segundos() { return static_cast<std::int64_t>(time(nullptr)); }

// When a document another issuer sent was authorised: minutes after its own
// emission ("2026-12-18T09:30:00-03:00"), in the same offset, so a document
// kept long before it is read does not look authorised on that later day.
// Without a readable emission, now.
std::string AutorizadoApos(const std::string& dhEmi) {
    constexpr int kMinutosAteAutorizar = 2;
    std::tm tm{};
    // Exactly 25 characters are required, so a date without an offset or with fractions of a
    // second falls back to the present time. strptime stops at the offset and returns a pointer to
    // it, which the next line parses.
    const char* fim = dhEmi.size() == 25 ? strptime(dhEmi.c_str(), "%Y-%m-%dT%H:%M:%S", &tm) : nullptr;
    const std::optional<int> offset = fim ? peer::ParseOffset(fim) : std::nullopt;
    if (!offset) return Agora();
    // timegm reads the fields as UTC, so the offset, in minutes, is taken off to get the real
    // instant. 09:30 at -03:00 is 09:30 + 180 minutes = 12:30 UTC; two minutes are added and the
    // stamp is written back in the same offset as 09:32.
    const std::time_t emissao = timegm(&tm) - std::time_t{*offset} * 60;
    return peer::FiscalStamp(emissao + kMinutosAteAutorizar * 60, *offset);
}

// An XML declaration may stand only at the very start of a document, so it has to go before a text
// is placed inside another element. Line breaks right after it are dropped too; a text without a
// declaration is returned unchanged.
std::string SemDeclaracao(const std::string& xml) {
    if (xml.rfind("<?xml", 0) != 0) return xml;
    size_t fim = xml.find("?>");
    size_t i = fim == std::string::npos ? 0 : fim + 2;
    while (i < xml.size() && (xml[i] == '\n' || xml[i] == '\r')) ++i;
    return xml.substr(i);
}

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }

// Empty when the element is missing or has no namespace, so a comparison with an expected
// namespace then simply fails.
std::string Ns(xmlNode* n) { return n && n->ns && n->ns->href ? reinterpret_cast<const char*>(n->ns->href) : ""; }
// Compares the local name only; where the namespace matters, callers check it with Ns.
bool Nome(xmlNode* n, const char* nome) { return n && xmlStrcmp(n->name, X(nome)) == 0; }

// The state code of an authoriser for its answers' cUF.
std::string CodigoDe(const std::string& autorizador, const std::string& padrao) {
    // The order matters: a two-letter state name wins over the caller's default, and the default
    // wins over the code tied to a virtual service. "SVRS" with the default "35" gives "35", and
    // without one "43".
    if (autorizador.size() == 2) try {
            return edoc::CodigoUF(autorizador);
        } catch (const rtl::Exception&) {
        }
    if (!padrao.empty()) return padrao;
    if (autorizador == "SVC-SP") return "35";
    return "43";  // the virtual services of Rio Grande do Sul
}

// Turns the exception of the validator into a result the handlers can chain in conditions. erro is
// written only on failure, so it still holds the complaint of the check that failed.
bool Valido(xmlDoc* doc, const std::string& xsd, std::string& erro) {
    try {
        edoc::Validate(doc, xsd);
        return true;
    } catch (const rtl::Exception& e) {
        erro = e.Message();
        return false;
    }
}
bool ValidoElemento(xmlNode* el, const std::string& xsd, std::string& erro) {
    if (!el) {
        erro = "elemento ausente";
        return false;
    }
    try {
        edoc::ValidateElement(el, xsd);
        return true;
    } catch (const rtl::Exception& e) {
        erro = e.Message();
        return false;
    }
}

// The first complaint of a schema validation, short enough for xMotivo.
std::string Primeira(const std::string& erro) {
    // When the text has several lines the first is skipped and the second returned: "a", "b", "c"
    // on three lines gives "b". A single line is returned whole.
    size_t i = erro.find('\n');
    std::string e = rtl::Trim(i == std::string::npos ? erro : erro.substr(i + 1));
    i = e.find('\n');
    return rtl::Trim(i == std::string::npos ? e : e.substr(0, i));
}

// The signer's CNPJ: the certificate in the signature's KeyInfo.
std::string CnpjAssinante(xmlNode* raiz) {
    // The first certificate found anywhere below the element is used, so for a batch the single
    // event has to be passed, not the batch's root.
    std::string b64 = Texto(edoc::xml::Descendente(raiz, "X509Certificate"));
    if (b64.empty()) return {};
    try {
        std::vector<uint8_t> der = rtl::DecodeBase64(b64);
        return edoc::CnpjDoCertificadoDer(std::string_view(reinterpret_cast<const char*>(der.data()), der.size()));
    } catch (const rtl::Exception&) {
        return {};
    }
}

// The first eight digits of a CNPJ identify the company and the rest its branch, so 12345678000100
// and 12345678000281 match. Anything shorter than eight characters, such as an empty value, never
// matches.
bool MesmaBase(const std::string& a, const std::string& b) {
    return a.size() >= 8 && b.size() >= 8 && a.substr(0, 8) == b.substr(0, 8);
}

// The authorities whose certificates may sign documents and events.
std::string Confiaveis(const peer::Settings& cfg) {
    // The setting "confiaveis" has precedence, and the authority file of the TLS listener stands
    // in when it is not set. The file is read at each call, so a changed file counts from the next
    // signature on.
    std::string arquivo = cfg.File("confiaveis").empty() ? cfg.File("tls.client_ca") : cfg.File("confiaveis");
    try {
        return arquivo.empty() ? std::string() : rtl::ReadFileText(arquivo);
    } catch (const rtl::Exception&) {
        return {};
    }
}

// What each document kind calls its parts.
struct Tipo {
    // One record for each layout lets Protocolar, Guardar and EventoDocumento run the same code
    // for the three kinds. An NFC-e has no record of its own: it uses the layout and the name of
    // the NF-e.
    const char* nome;      // "NFe", "CTe", "MDFe"
    const char* inf;       // "infNFe"
    const char* ns;
    const char* versao;    // of the protocol
    const char* campoChave;  // "chNFe"
    edoc::TTipoDocumento tipo;
};
const Tipo kNFe{"NFe", "infNFe", edoc::kNsNFe, "4.00", "chNFe", edoc::TTipoDocumento::NFe};
// The element is spelled "infCte", unlike "CTe" everywhere else. Names are compared with their
// case, so this spelling must stay.
const Tipo kCTe{"CTe", "infCte", edoc::kNsCTe, "4.00", "chCTe", edoc::TTipoDocumento::CTe};
const Tipo kMDFe{"MDFe", "infMDFe", edoc::kNsMDFe, "3.00", "chMDFe", edoc::TTipoDocumento::MDFe};
// Any other name yields the NF-e, "NFCe" included. Code that must refuse unknown names has to
// compare the name as well, as DocumentoRecebido does.
const Tipo& TipoPorNome(const std::string& n) { return n == "CTe" ? kCTe : n == "MDFe" ? kMDFe : kNFe; }

// The NF-e or CT-e of another issuer (or the one its batch or process wraps)
// and its access key; raises for another kind or an invalid key.
std::pair<xmlNode*, std::string> DocumentoRecebido(const edoc::xml::Doc& doc, const std::string& tipo) {
    const Tipo& t = TipoPorNome(tipo);
    // The comparison with t.nome catches what TipoPorNome lets through: "NFCe" or an empty name
    // gives the NF-e's record, whose name differs, and is refused here.
    if (t.tipo == edoc::TTipoDocumento::MDFe || tipo != t.nome) throw std::runtime_error("tipo: NFe or CTe");
    // The document is either the root or a direct child of it; a deeper one is not looked for.
    xmlNode* raiz = Nome(doc.Raiz(), t.nome) ? doc.Raiz() : Filho(doc.Raiz(), t.nome);
    if (!raiz || !Filho(raiz, t.inf))
        throw std::runtime_error(std::string("an ") + t.nome + " with " + t.inf + " is expected");
    std::string chave = edoc::ChaveDoGrupo(Filho(raiz, t.inf), t.nome);
    if (!edoc::ChaveValida(chave)) throw std::runtime_error("the document has no valid access key");
    // The node belongs to the doc passed in and is valid only while that doc lives. The key can be
    // kept on its own.
    return {raiz, chave};
}

// Builds protNFe, protCTe or protMDFe without a namespace, so it takes the one of the answer it is
// placed in. An empty nProt marks a rejection: then neither the number nor the digest is written,
// even if a digest is given.
std::string Protocolo(const Tipo& t, const std::string& tpAmb, const std::string& chave, const std::string& dh,
                      const std::string& nProt, const std::string& digVal, const Situacao& s) {
    std::string inf = Campo("tpAmb", tpAmb) + Campo("verAplic", kVerAplic) + Campo(t.campoChave, chave) + Campo("dhRecbto", dh);
    if (!nProt.empty()) inf += Campo("nProt", nProt) + (digVal.empty() ? "" : Campo("digVal", digVal));
    inf += CamposSit(s);
    std::string raiz = std::string("prot") + t.nome;
    return "<" + raiz + " versao=\"" + t.versao + "\"><infProt>" + inf + "</infProt></" + raiz + ">";
}

// The processed document with its protocol (the protocol's text in the
// document's namespace).
std::string ComProtocolo(const Tipo& t, const char* raiz, const std::string& documento, const std::string& protocolo) {
    // The protocol is wrapped in a throwaway element that declares the namespace and parsed, so
    // its nodes carry that namespace when ProcDocumento takes them. The wrapper owns the node and
    // has to outlive the call.
    edoc::xml::Doc w(edoc::LerXml(edoc::MensagemServico("w", t.ns, "1", protocolo)));
    return edoc::ProcDocumento(raiz, t.ns, t.versao, documento, edoc::xml::PrimeiroElemento(w.Raiz()));
}

// The body is inserted as it stands, so callers must pass well-formed XML with its texts already
// escaped.
std::string SoapEnvelope(const std::string& corpo) {
    return std::string("<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:soap12=\"") + edoc::kSoap12 +
           "\"><soap12:Body>" + corpo + "</soap12:Body></soap12:Envelope>";
}

// States with an authoriser of their own. ServersFile lists them by name and leaves the other
// states to its default entry, SVRS.
const char* const kEstadosNFe[] = {"AM", "BA", "GO", "MG", "MS", "MT", "PE", "PR", "RS", "SP"};
const char* const kEstadosCTe[] = {"MG", "MS", "MT", "PR", "SP"};

}  // namespace

// Everything the handlers know about one call. Atender fills it before dispatching, and it lives
// on the stack for that call, so nodes taken from doc must not be kept beyond it.
struct Sefaz::Pedido {
    std::string documento;    // NFe, NFCe, CTe, MDFe (of the path)
    std::string autorizador;  // of the path
    std::string tpAmb;        // "1" production, "2" homologation (of the path)
    // Entry of the service table; it names the operation, the wrapper elements and the flags that
    // steer Atender. It is checked for null before anything else uses it.
    const edoc::TServicoSefaz* servico = nullptr;
    // Kept next to the parsed tree because signatures are verified on the text.
    std::string texto;        // the message
    edoc::xml::Doc doc;       // the message, read; null when it could not be unpacked
    std::string erroMensagem;  // why it could not
    std::string cnpjCliente;  // of the client's certificate
    // Filled only for services whose entry asks for the mdfeCabecMsg header; empty for the others.
    std::string cUFCabecalho;
    xmlNode* Raiz() const { return doc.Raiz(); }
};

Sefaz::Sefaz(const peer::Settings& settings, const std::string& dbPath) : Service("fat-sefaz", settings, dbPath) {
    // documento.situacao is "A" authorised, "C" cancelled, "E" closed (MDF-e) or "G" denied, the
    // code of a denial being in denegacao. An evento row with an empty protocolo is a refused
    // event. Several inserts give values without column names, so a changed column order here has
    // to be followed in Guardar, Cadastrar, Autorizacao, Paralisar and Restringir.
    Db().Script(
        "CREATE TABLE IF NOT EXISTS documento (chave TEXT PRIMARY KEY, tipo TEXT, ambiente TEXT, autorizador TEXT,"
        " cnpj_emit TEXT, cnpj_dest TEXT, modelo TEXT, serie INTEGER, numero INTEGER, xml TEXT, protocolo TEXT,"
        " dh_recbto TEXT, dig_val TEXT, situacao TEXT, autorizado_em INTEGER, nome_emit TEXT, ie_emit TEXT,"
        " dh_emi TEXT, tp_nf TEXT, valor TEXT);"
        "CREATE TABLE IF NOT EXISTS evento (id INTEGER PRIMARY KEY, chave TEXT, tipo TEXT, tp_evento TEXT,"
        " cnpj_autor TEXT, protocolo TEXT, evento TEXT, retorno TEXT);"
        "CREATE TABLE IF NOT EXISTS lote (nrec TEXT PRIMARY KEY, ambiente TEXT, cuf TEXT, polls INTEGER, protocolos TEXT);"
        "CREATE TABLE IF NOT EXISTS inutilizacao (id INTEGER PRIMARY KEY, cnpj TEXT, modelo TEXT, serie INTEGER,"
        " inicio INTEGER, fim INTEGER, protocolo TEXT);"
        "CREATE TABLE IF NOT EXISTS paralisado (autorizador TEXT PRIMARY KEY, cstat INTEGER);"
        "CREATE TABLE IF NOT EXISTS sequencia (nome TEXT PRIMARY KEY, valor INTEGER);"
        "CREATE TABLE IF NOT EXISTS cadastro (cnpj TEXT, uf TEXT, ie TEXT, nome TEXT, fantasia TEXT, situacao TEXT,"
        " regime TEXT, cnae TEXT, logradouro TEXT, numero TEXT, bairro TEXT, cmun TEXT, municipio TEXT, cep TEXT);"
        "CREATE TABLE IF NOT EXISTS nsu (nsu INTEGER PRIMARY KEY AUTOINCREMENT, cnpj TEXT, chave TEXT, esquema TEXT,"
        " xml TEXT);"
        "CREATE TABLE IF NOT EXISTS restricao (cnpj TEXT PRIMARY KEY, cstat INTEGER);"
        "CREATE TABLE IF NOT EXISTS denegacao (chave TEXT PRIMARY KEY, cstat INTEGER)");
    // Both default to 0, which means that batches and CT-e consultations are answered at once,
    // without a "still processing" phase.
    polls_ = static_cast<int>(settings.Integer("polls_processamento", 0));
    consultasCTeProcessamento_ = static_cast<int>(settings.Integer("consultas_cte_processamento", 0));
    if (const nlohmann::json* cad = settings.Find("cadastro"); cad && cad->is_array())
        for (const auto& c : *cad) Cadastrar(c);
    // Documents of other issuers the demo starts with; a key kept by an
    // earlier run stays as it is.
    if (const nlohmann::json* rec = settings.Find("recebidos"); rec && rec->is_array())
        for (const auto& r : *rec) {
            const std::string xml = rtl::ReadFileText(settings.Resolve(r.value("arquivo", "")));
            const edoc::xml::Doc doc(edoc::LerXml(xml));
            const std::string chave = DocumentoRecebido(doc, r.value("tipo", "")).second;
            // Looked up first because Receber raises on a key that is already there, which would
            // stop the start with a database from an earlier run. Skipping the entry also skips
            // its cancellation, which would raise for a document that is no longer authorised.
            if (!Db().Query("SELECT 1 FROM documento WHERE chave = ?", {chave}).empty()) continue;
            Receber(r.value("tipo", ""), xml, r.value("ambiente", "2"));
            if (r.value("cancelado", false)) Cancelar(chave);
        }

    auto tls = peer::TlsFromSettings(settings, "tls");
    // The listener is not opened without TLS: the client's certificate supplies the CNPJ that the
    // distributions compare with the interested party.
    if (!tls) throw std::runtime_error("fat-sefaz: the tls setting is required (HTTPS with client certificates)");
    peer::Listener& ws = AddListener("ws", tls);
    // The four groups are the document, the authoriser, the environment and the service, and
    // Atender reads them by position. For example /ws/NFe/SP/homologacao/NFeStatusServico.
    // ServersFile writes addresses of this same shape, so the two must change together.
    Route(ws, "POST", R"(/ws/(NFe|NFCe|CTe|MDFe)/([A-Z]{2}|SVRS|SVAN|SVC-AN|SVC-RS|SVC-SP)/(producao|homologacao)/(\w+))",
          [this](const httplib::Request& req, httplib::Response& res) { Atender(req, res); });

    // Shared by the control handlers, which copy it because they run long after this constructor
    // has returned. It raises on anything that is not a JSON object, so they can read fields with
    // defaults straight away.
    auto corpo = [](const httplib::Request& req) {
        auto j = peer::ParseJson(req.body);
        if (!j || !j->is_object()) throw std::runtime_error("a JSON object is expected");
        return *j;
    };
    ControlRoute("POST", "/_peer/paralisar", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        // Without a cstat the authoriser is paralysed with 108; sending 107 puts it back in
        // operation.
        Paralisar(j.value("autorizador", ""), j.value("cstat", 108));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/envelhecer", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        Envelhecer(j.value("chave", ""), j.value("horas", 0));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/restricao", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        // The default 110 is a denial code, so a call with just the CNPJ makes this service deny
        // its documents rather than reject them.
        Restringir(j.value("cnpj", ""), j.value("cstat", 110));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/recusa", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        RecusarDocumentos(j.value("tipo", ""), j.value("cstat", 0));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/recebido", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        auto j = corpo(req);
        // The environment defaults to "2", homologation. The answer returns the key read from the
        // document, which the caller needs for the cancelling and ageing routes.
        const std::string chave = Receber(j.value("tipo", ""), j.value("xml", ""), j.value("ambiente", "2"));
        res.set_content(nlohmann::json{{"chave", chave}}.dump(), "application/json");
    });
    ControlRoute("POST", "/_peer/cancelar", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        Cancelar(corpo(req).value("chave", ""));
        res.status = 204;
    });
    ControlRoute("POST", "/_peer/processamento", [this, corpo](const httplib::Request& req, httplib::Response& res) {
        const auto j = corpo(req);
        SetPollsProcessamento(j.value("polls", 0));
        // The two counters behave differently when left out: a missing "polls" sets that counter
        // to 0, while the CT-e counter is touched only when its field is present.
        if (j.contains("consultas_cte")) SetConsultasCTeProcessamento(j.value("consultas_cte", 0));
        res.status = 204;
    });
}

void Sefaz::Paralisar(const std::string& autorizador, int cStat) {
    Locked([&] {
        // Delete and insert together replace an earlier state, so a second call with another code
        // does not collide with the primary key. For 107 the deletion is all that is needed, as an
        // authoriser without a row is in operation.
        Db().Run("DELETE FROM paralisado WHERE autorizador = ?", {autorizador});
        if (cStat != 107) Db().Run("INSERT INTO paralisado VALUES (?, ?)", {autorizador, std::int64_t{cStat}});
        return 0;
    });
}

void Sefaz::Envelhecer(const std::string& chave, int horas) {
    // Moves the moment of authorisation back instead of waiting: 25 hours take 90000 seconds off
    // autorizado_em, which puts the document past a limit of 24 hours. The dh_recbto shown in
    // answers is not changed.
    Locked([&] { return Db().Run("UPDATE documento SET autorizado_em = autorizado_em - ? WHERE chave = ?",
                                 {std::int64_t{horas} * 3600, chave}); });
}

void Sefaz::Restringir(const std::string& cnpj, int cStat) {
    Locked([&] {
        // Stored as digits only, because it is compared with the CNPJ text of the documents. Code
        // 0 lifts the restriction.
        Db().Run("DELETE FROM restricao WHERE cnpj = ?", {peer::OnlyDigits(cnpj)});
        if (cStat != 0) Db().Run("INSERT INTO restricao VALUES (?, ?)", {peer::OnlyDigits(cnpj), std::int64_t{cStat}});
        return 0;
    });
}

void Sefaz::RecusarEpec(int cStat) {
    // Held in memory and so gone after a restart. While it is not 0, EventoNFe answers EPEC events
    // that pass the signature and environment checks with this code.
    Locked([&] { return recusaEpec_ = cStat; });
}

void Sefaz::RecusarDocumentos(const std::string& tipo, int cStat) {
    // The name must be one that Protocolar looks up: "NFe", "CTe" or "MDFe". An NFC-e falls under
    // "NFe". Code 0 ends the refusal, and other kinds are not affected.
    Locked([&] { return recusaDocumentos_[tipo] = cStat; });
}

void Sefaz::SetPollsProcessamento(int polls) {
    // The value is copied into each batch when it arrives, so a change applies to later batches
    // and not to those already waiting.
    Locked([&] { return polls_ = polls; });
}

void Sefaz::SetConsultasCTeProcessamento(int consultas) {
    // A single countdown for the whole service, not one for each key: any valid CT-e consultation
    // uses it up.
    Locked([&] { return consultasCTeProcessamento_ = consultas; });
}

void Sefaz::Cadastrar(const nlohmann::json& c) {
    // A field that is missing or not a string reads as empty, so an IE or a CEP given as a JSON
    // number is not taken over.
    auto t = [&](const char* k) { return c.contains(k) && c[k].is_string() ? c[k].get<std::string>() : std::string(); };
    Locked([&] {
        // Fourteen values in the order of the table's columns, from cnpj to cep. A missing
        // situacao is stored as "1".
        return Db().Run("INSERT INTO cadastro VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                        {peer::OnlyDigits(t("cnpj")), t("uf"), t("ie"), t("nome"), t("fantasia"),
                         t("situacao").empty() ? std::string("1") : t("situacao"), t("regime"), t("cnae"), t("logradouro"),
                         t("numero"), t("bairro"), t("cmun"), t("municipio"), peer::OnlyDigits(t("cep"))});
    });
}

// Writes an INI text in two layers: a section for each document names the authoriser of each
// state, with SVRS as default, and a section for each document, authoriser and environment gives
// the address of each service.
std::string Sefaz::ServersFile() const {
    const std::string base = Base();
    std::string f = "; Servers of the tax services: the local peer fat-sefaz at " + base + "\n";
    auto autorizadores = [&](const char* doc, const auto& estados) {
        f += std::string("[") + doc + "]\nPadrao=SVRS\n";
        for (const char* uf : estados) f += std::string(uf) + "=" + uf + "\n";
    };
    autorizadores("NFe", kEstadosNFe);
    autorizadores("NFCe", kEstadosNFe);
    autorizadores("CTe", kEstadosCTe);
    f += "[MDFe]\nPadrao=SVRS\n";
    auto secoes = [&](const char* doc, const char* servicos, std::vector<std::string> auts) {
        for (const std::string& aut : auts)
            for (const char* amb : {"Producao", "Homologacao"}) {
                f += std::string("[") + doc + " " + aut + " " + amb + "]\n";
                // Walks the comma-separated list. The last name has no comma after it, so s is
                // moved to the terminating zero, which ends the loop.
                for (const char* s = servicos; *s;) {
                    const char* fim = std::strchr(s, ',');
                    std::string nome = fim ? std::string(s, fim) : std::string(s);
                    const edoc::TServicoSefaz* sv = edoc::ServicoSefaz(nome);
                    // This is the same rule by which Atender accepts or refuses a path; if one
                    // changes alone, the file lists services that answer 404 or omits working
                    // ones.
                    bool nacional = sv && sv->nacional;
                    // The national environment keeps its own services, EPEC and the recipient's events.
                    bool serve = aut == "AN" ? nacional || nome == "NFeRecepcaoEvento" || nome == "NFeStatusServico" : !nacional;
                    if (serve)
                        f += nome + "=" + base + "/ws/" + doc + "/" + aut + "/" + (amb[0] == 'P' ? "producao" : "homologacao") +
                             "/" + nome + "\n";
                    s = fim ? fim + 1 : s + std::strlen(s);
                }
            }
    };
    const char* nfe = "NFeAutorizacao,NFeRetAutorizacao,NFeConsultaProtocolo,NFeStatusServico,NFeInutilizacao,"
                      "NFeRecepcaoEvento,NFeConsultaCadastro,NFeDistribuicaoDFe";
    std::vector<std::string> autNFe(std::begin(kEstadosNFe), std::end(kEstadosNFe));
    // The order matters to the NFC-e sections, which drop the last three entries and so lose
    // SVC-AN, SVC-RS and AN but keep SVRS and SVAN. A new authoriser has to be inserted with that
    // in mind.
    autNFe.insert(autNFe.end(), {"SVRS", "SVAN", "SVC-AN", "SVC-RS", "AN"});
    secoes("NFe", nfe, autNFe);
    secoes("NFCe", nfe, std::vector<std::string>(autNFe.begin(), autNFe.end() - 3));
    std::vector<std::string> autCTe(std::begin(kEstadosCTe), std::end(kEstadosCTe));
    autCTe.insert(autCTe.end(), {"SVRS", "SVC-SP", "SVC-RS", "AN"});
    secoes("CTe", "CTeRecepcaoSinc,CTeConsulta,CTeStatusServico,CTeRecepcaoEvento,CTeDistribuicaoDFe", autCTe);
    secoes("MDFe", "MDFeRecepcaoSinc,MDFeConsulta,MDFeStatusServico,MDFeRecepcaoEvento", {"SVRS"});
    return f;
}

void Sefaz::Started() {
    // Nothing is written when the setting is empty.
    if (std::string f = Config().File("servers_file"); !f.empty()) rtl::WriteFileText(f, ServersFile());
}

void Sefaz::Error(httplib::Response& res, int status, const std::string& message) {
    res.status = status;
    res.set_content(SoapEnvelope("<soap12:Fault><soap12:Code><soap12:Value>" +
                                 std::string(status >= 500 && status != 503 ? "soap12:Receiver" : "soap12:Sender") +
                                 "</soap12:Value></soap12:Code><soap12:Reason><soap12:Text xml:lang=\"pt-BR\">" +
                                 edoc::xml::Escapar(message) + "</soap12:Text></soap12:Reason></soap12:Fault>"),
                    "application/soap+xml; charset=utf-8");
}

std::string Sefaz::Esquema(const char* pasta, const char* arquivo) const {
    // The schemas live in one folder for each layout, such as nfe_4.00, under the configured
    // "esquemas" directory.
    return rtl::IncludeTrailingPathDelimiter(Config().File("esquemas")) + pasta + "/" + arquivo;
}

std::string Sefaz::NovoNumero(const std::string& serie, int digitos) {
    // Creates the counter on first use and does nothing afterwards. Receipts and protocols of all
    // kinds draw from this one sequence, so their numbers show gaps within a kind.
    Db().Run("INSERT OR IGNORE INTO sequencia VALUES ('n', 0)");
    Db().Run("UPDATE sequencia SET valor = valor + 1 WHERE nome = 'n'");
    // Increment and reading are separate statements, so no other caller may come between them, or
    // two documents would get the same number.
    std::string n = std::to_string(Db().Query("SELECT valor FROM sequencia WHERE nome = 'n'")[0].Int("valor"));
    std::string r = serie + rtl::PadLeft(n, digitos - int(serie.size()), "0");
    // The prefix takes its length from the padding: "351" with 15 digits leaves 12 for the
    // sequence, so 1 gives 351000000000001. The rightmost digits are kept, which holds the length
    // at 15 even when the sequence outgrows its room.
    return r.substr(r.size() - size_t(digitos));
}

// A protocol: the service's digit, cUF, the two-digit year it is given (dh,
// "AAAA-MM-DD..."; not the key's: a December document authorised in January
// is numbered in the new year) and the sequence, 15 digits.
std::string Sefaz::NovoProtocolo(const std::string& servico, const std::string& cUF, const std::string& dh) {
    // Service "1", state "35" and a dh of 2026 make the prefix 13526; the sequence fills the other
    // ten digits, and the first number is 135260000000001.
    return NovoNumero(servico + cUF + dh.substr(2, 2), 15);
}

// Faults of transport and envelope are answered here as SOAP faults with an HTTP error. Once the
// message has been taken out, the outcome travels as a cStat inside an answer with HTTP 200.
void Sefaz::Atender(const httplib::Request& req, httplib::Response& res) {
    Pedido p;
    p.documento = req.matches[1];
    p.autorizador = req.matches[2];
    p.tpAmb = req.matches[3] == "producao" ? "1" : "2";
    p.servico = edoc::ServicoSefaz(std::string(req.matches[4]));
    // The NFC-e has paths of its own but shares the services of the NF-e, so its name is mapped
    // before it is compared with the service's document.
    const std::string docServico = p.documento == "NFCe" ? "NFe" : p.documento;
    if (!p.servico || docServico != p.servico->documento) return Error(res, 404, "Serviço inexistente: " + req.path);
    // National services exist only under "AN", and the others only outside it. The two exceptions
    // below are the event and status services of the NF-e, which answer under both.
    bool nacional = p.autorizador == "AN";
    if (p.servico->nacional != nacional &&
        !(nacional && (p.servico->nome == std::string("NFeRecepcaoEvento") || p.servico->nome == std::string("NFeStatusServico"))))
        return Error(res, 404, "Serviço inexistente: " + req.path);

    std::string tipo = req.get_header_value("Content-Type");
    if (tipo.rfind("application/soap+xml", 0) != 0)
        return Error(res, 415, "Content-Type deve ser application/soap+xml (SOAP 1.2)");
    // SOAP 1.2 carries the action as a parameter of the Content-Type rather than in a header of
    // its own. It is expected in quotes, directly after "action=".
    std::string acao = std::string(p.servico->wsdl) + "/" + p.servico->operacao;
    if (tipo.find("action=\"" + acao + "\"") == std::string::npos)
        return Error(res, 500, "Ação SOAP não reconhecida pelo serviço; esperada " + acao);

    auto parado = Db().Query("SELECT cstat FROM paralisado WHERE autorizador = ?", {p.autorizador});
    // The status service goes on answering during a standstill, because it is the one that reports
    // the code of the paralysis.
    bool status = std::string(p.servico->nome).find("StatusServico") != std::string::npos;
    if (!parado.empty() && !status) return Error(res, 503, "Serviço paralisado");

    // Owns the envelope's tree, so every node taken from it below stays valid until the end of the
    // call.
    edoc::xml::Doc env;
    try {
        env.doc = edoc::LerXml(req.body);
    } catch (const rtl::Exception& e) {
        return Error(res, 400, e.Message());
    }
    xmlNode* raiz = env.Raiz();
    xmlNode* corpo = Nome(raiz, "Envelope") && Ns(raiz) == edoc::kSoap12 ? Filho(raiz, "Body") : nullptr;
    if (!corpo) return Error(res, 400, "Envelope SOAP 1.2 esperado");
    // The header is demanded only where the service's table entry says so. Its cUF is kept for
    // answers to messages that name no state themselves.
    if (p.servico->cabecalho) {
        xmlNode* cab = Filho(Filho(raiz, "Header"), "mdfeCabecMsg");
        p.cUFCabecalho = Texto(Filho(cab, "cUF"));
        if (!cab || Ns(cab) != p.servico->wsdl || p.cUFCabecalho.empty() || Texto(Filho(cab, "versaoDados")).empty())
            return Error(res, 400, "Cabeçalho mdfeCabecMsg com cUF e versaoDados esperado");
    }
    // Services come in two shapes: with a wrapper element around the data element, or with the
    // data element directly in the body. The namespace is checked on the outer one of the two.
    xmlNode* dados = p.servico->envoltorio ? Filho(Filho(corpo, p.servico->envoltorio), p.servico->dados)
                                           : Filho(corpo, p.servico->dados);
    xmlNode* externo = p.servico->envoltorio ? Filho(corpo, p.servico->envoltorio) : dados;
    if (!dados || Ns(externo) != p.servico->wsdl)
        return Error(res, 400, std::string("Elemento ") + (p.servico->envoltorio ? p.servico->envoltorio : p.servico->dados) +
                                   " do namespace " + p.servico->wsdl + " esperado");
    try {
        // A compressed message is Base64 text to be unpacked; any other is the first element
        // inside the data element, cut out as a document of its own. Either way the text is parsed
        // again, so p.texto and p.doc describe the same message.
        if (p.servico->compactado) {
            p.texto = edoc::DescompactarBase64(rtl::Trim(Texto(dados)));
        } else {
            xmlNode* msg = edoc::xml::PrimeiroElemento(dados);
            if (!msg) return Error(res, 400, "Mensagem vazia");
            p.texto = edoc::xml::Isolar(msg);
        }
        p.doc.doc = edoc::LerXml(p.texto);
    } catch (const rtl::Exception& e) {
        // Not a SOAP fault: Despachar decides what follows, and the authorisations of CT-e and
        // MDF-e answer with 244 and this text.
        p.erroMensagem = e.Message();
    }
    // Stays empty when the connection brought no certificate, and the distributions then skip the
    // comparison of the CNPJ bases.
    if (auto cert = peer::ClientCertificate(req)) p.cnpjCliente = edoc::CnpjDoCertificadoDer(cert->Der);

    // The handlers return whole documents, and a declaration in the middle of the envelope would
    // make it malformed.
    std::string resposta = SemDeclaracao(Despachar(p));
    const edoc::TServicoSefaz& s = *p.servico;
    // The service's namespace is declared once, on the outermost element of the content: the
    // result itself, or the "Response" element put around it when the service has a wrapper.
    std::string conteudo = "<" + std::string(s.resultado) + (s.envoltorio ? "" : " xmlns=\"" + std::string(s.wsdl) + "\"") +
                           ">" + resposta + "</" + s.resultado + ">";
    if (s.envoltorio)
        conteudo = "<" + std::string(s.envoltorio) + "Response xmlns=\"" + s.wsdl + "\">" + conteudo + "</" + s.envoltorio +
                   "Response>";
    res.status = 200;
    res.set_content(SoapEnvelope(conteudo), "application/soap+xml; charset=utf-8");
}

std::string Sefaz::Despachar(Pedido& p) {
    const std::string n = p.servico->nome;
    // Handlers of uncompressed services may count on a parsed message. Those of compressed
    // services are called even without one and have to test Raiz() themselves.
    if (!p.Raiz() && !p.servico->compactado) throw std::runtime_error("mensagem ilegível: " + p.erroMensagem);
    if (n == "NFeAutorizacao") return Autorizacao(p);
    if (n == "NFeRetAutorizacao") return RetAutorizacao(p);
    if (n == "NFeConsultaProtocolo") return ConsultaNFe(p);
    if (n == "NFeInutilizacao") return Inutilizacao(p);
    if (n == "NFeRecepcaoEvento") return EventoNFe(p);
    if (n == "NFeConsultaCadastro") return Cadastro(p);
    if (n == "NFeDistribuicaoDFe") return DistribuicaoNFe(p);
    if (n == "CTeRecepcaoSinc") return AutorizacaoCTe(p);
    if (n == "CTeConsulta") return ConsultaCTe(p);
    if (n == "CTeRecepcaoEvento") return EventoCTe(p);
    if (n == "CTeDistribuicaoDFe") return DistribuicaoCTe(p);
    if (n == "MDFeRecepcaoSinc") return AutorizacaoMDFe(p);
    if (n == "MDFeConsulta") return ConsultaMDFe(p);
    if (n == "MDFeRecepcaoEvento") return EventoMDFe(p);
    // Every service not named above ends here, which is meant for the three status services. A new
    // service needs its own line before this one.
    return Status(p);
}

// ---- documents --------------------------------------------------------------------------

std::string Sefaz::Protocolar(Pedido& p, const std::string& documento, const char* nomeTipo) {
    // The first check that fails gives the answer, so their order is part of the behaviour. A
    // document is stored only after all of them, and its result is always a protocol element,
    // whether it was authorised, denied or rejected.
    const Tipo& t = TipoPorNome(nomeTipo);
    edoc::xml::Doc doc(edoc::LerXml(documento));
    xmlNode* raiz = doc.Raiz();
    xmlNode* inf = Filho(raiz, t.inf);
    xmlNode* ide = Filho(inf, "ide");
    xmlNode* emit = Filho(inf, "emit");
    const std::string chave = edoc::ChaveDoGrupo(inf, t.nome);
    // Taken once, so that the protocol's number, the stored row and the answer carry the same
    // moment.
    const std::string dh = Agora();
    // An issuer without a CNPJ is a natural person and is identified by the CPF.
    const std::string cnpjEmit = Texto(Filho(emit, "CNPJ")).empty() ? Texto(Filho(emit, "CPF")) : Texto(Filho(emit, "CNPJ"));
    // Rejections carry no protocol number and leave nothing stored, so the same key can be sent
    // again after a correction.
    auto rejeitar = [&](int cStat, const std::string& detalhe = {}) {
        return Protocolo(t, p.tpAmb, chave, dh, "", "", Sit(cStat, detalhe));
    };
    std::string motivo;
    if (!edoc::VerificarAssinatura(documento, &motivo, Confiaveis(Config())))
        return rejeitar(297, motivo);
    std::string assinante = CnpjAssinante(raiz);
    // Compared only for an issuer with a CNPJ of 14 digits: a CPF has no base shared with the
    // certificate's number.
    if (!assinante.empty() && cnpjEmit.size() == 14 && !MesmaBase(assinante, cnpjEmit)) return rejeitar(213);
    if (!edoc::ChaveValida(chave)) return rejeitar(253);
    try {
        // The document's own root stands for the enclosing one the check expects.
        edoc::VerificarChave(t.tipo == edoc::TTipoDocumento::MDFe ? reinterpret_cast<xmlNode*>(doc.doc) : raiz, t.tipo, 0);
    } catch (const rtl::Exception& e) {
        return rejeitar(502, e.Message());
    }
    if (Texto(Filho(ide, "tpAmb")) != p.tpAmb) return rejeitar(252);
    // Only authorisers with a two-letter name belong to one state. At SVRS or an SVC service keys
    // of any state pass this check.
    if (p.autorizador.size() == 2 && chave.substr(0, 2) != edoc::CodigoUF(p.autorizador)) return rejeitar(226);
    if (t.tipo == edoc::TTipoDocumento::NFe)
        if (const int c = SomasDaNFe(inf)) return rejeitar(c);
    // A key that is already stored is answered before any configured refusal or restriction is
    // looked at, so sending an authorised document again gives 204 in every case.
    auto existente = Db().Query("SELECT protocolo, dh_recbto FROM documento WHERE chave = ?", {chave});
    if (!existente.empty()) {
        Situacao s;
        s.cStat = 204;
        // The number and time of the first authorisation are given in the text, where a sender
        // that missed the first answer can find them. The protocol element itself has no nProt, as
        // for any rejection.
        s.xMotivo = std::string("Rejeição: Duplicidade de ") + (t.tipo == edoc::TTipoDocumento::NFe ? "NF-e" : t.tipo == edoc::TTipoDocumento::CTe ? "CT-e" : "MDF-e") +
                    " [nProt:" + existente[0].Text("protocolo") + "][dhAut:" + existente[0].Text("dh_recbto") + "]";
        return Protocolo(t, p.tpAmb, chave, dh, "", "", s);
    }
    // Comes before the storing, so the document can be authorised under the same key once the
    // refusal is lifted.
    if (const auto recusa = recusaDocumentos_.find(t.nome); recusa != recusaDocumentos_.end() && recusa->second != 0)
        return rejeitar(recusa->second);
    xmlNode* dest = Filho(inf, "dest");
    // A recipient under restriction: a denial code (110, 301, 302, 303) denies
    // the use (the number is spent and the denial has its protocol), any
    // other code rejects the NF-e.
    int denegada = 0;
    // A CT-e is denied by its service taker: the party its role names, or its own group.
    std::string restrito = Texto(Filho(dest, "CNPJ"));
    if (t.tipo == edoc::TTipoDocumento::CTe) {
        // The position in this list is the value of "toma": 0 rem, 1 exped, 2 receb, 3 dest. A
        // toma of "2" therefore looks for the CNPJ in "receb".
        const char* papeis[] = {"rem", "exped", "receb", "dest"};
        xmlNode* toma4 = Filho(ide, "toma4");
        const std::string papel = Texto(Filho(Filho(ide, "toma3"), "toma"));
        // The group toma4 describes a taker outside those four roles and has precedence. Without
        // it, a toma that is not a single digit from 0 to 3 leaves no CNPJ to look up.
        restrito = toma4 ? Texto(Filho(toma4, "CNPJ"))
                   : papel.size() == 1 && papel[0] >= '0' && papel[0] <= '3'
                       ? Texto(Filho(Filho(inf, papeis[papel[0] - '0']), "CNPJ"))
                       : std::string();
    }
    // An MDF-e is neither denied nor rejected by a restriction.
    if (t.tipo == edoc::TTipoDocumento::NFe || t.tipo == edoc::TTipoDocumento::CTe) {
        auto restricao = Db().Query("SELECT cstat FROM restricao WHERE cnpj = ?", {restrito});
        if (!restricao.empty()) {
            const int c = static_cast<int>(restricao[0].Int("cstat"));
            // Returning here skips Guardar, so a rejection does not use up the number, while a
            // denial goes on and is stored.
            if (!edoc::Denegado(std::to_string(c))) return rejeitar(c);
            denegada = c;
        }
    }
    const Guardado g = Guardar(t.nome, p.tpAmb, p.autorizador, documento, dh, denegada);
    if (denegada) return Protocolo(t, p.tpAmb, chave, dh, g.nProt, g.digVal, Sit(denegada));
    return Protocolo(t, p.tpAmb, chave, dh, g.nProt, g.digVal,
                     {100, std::string("Autorizado o uso d") + (t.tipo == edoc::TTipoDocumento::NFe ? "a NF-e"
                                                                : t.tipo == edoc::TTipoDocumento::CTe ? "o CT-e"
                                                                                                      : "o MDF-e")});
}

Sefaz::Guardado Sefaz::Guardar(const std::string& tipo, const std::string& tpAmb, const std::string& autorizador,
                               const std::string& documento, const std::string& dh, int denegada) {
    const Tipo& t = TipoPorNome(tipo);
    // Parses the text again instead of taking nodes from the caller, so Protocolar and Receber can
    // hand over just the document's text.
    edoc::xml::Doc doc(edoc::LerXml(documento));
    xmlNode* raiz = doc.Raiz();
    xmlNode* inf = Filho(raiz, t.inf);
    xmlNode* ide = Filho(inf, "ide");
    xmlNode* emit = Filho(inf, "emit");
    xmlNode* dest = Filho(inf, "dest");
    const std::string chave = edoc::ChaveDoGrupo(inf, t.nome);
    const std::string cnpjEmit = Texto(Filho(emit, "CNPJ")).empty() ? Texto(Filho(emit, "CPF")) : Texto(Filho(emit, "CNPJ"));
    Guardado g;
    g.chave = chave;
    // The leading digit separates the series: "1" for NF-e and CT-e, "9" for MDF-e. The event
    // services use the same digits. The next two are the state from the key, not the authoriser of
    // the path.
    g.nProt = NovoProtocolo(t.tipo == edoc::TTipoDocumento::NFe || t.tipo == edoc::TTipoDocumento::CTe ? "1" : "9",
                            chave.substr(0, 2), dh);
    g.digVal = Texto(edoc::xml::Descendente(raiz, "DigestValue"));
    xmlNode* total = Filho(Filho(inf, "total"), "ICMSTot");
    // Model, series and number are cut from the key at fixed places: 2 digits from position 20, 3
    // from 22 and 9 from 25, so "55", "001" and "000000123" give "55", 1 and 123. The key must
    // have been validated before, as both callers do, or the cuts and conversions could raise.
    // autorizado_em is the moment of storing, even when dh lies in the past.
    Db().Run("INSERT INTO documento VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {chave, std::string(t.nome), tpAmb, autorizador, cnpjEmit, Texto(Filho(dest, "CNPJ")), chave.substr(20, 2),
              std::int64_t{std::stoll(chave.substr(22, 3))}, std::int64_t{std::stoll(chave.substr(25, 9))}, documento, g.nProt, dh,
              g.digVal, std::string(denegada ? "G" : "A"), Segundos(), Texto(Filho(emit, "xNome")), Texto(Filho(emit, "IE")),
              Texto(Filho(ide, "dhEmi")), Texto(Filho(ide, "tpNF")), Texto(Filho(total, "vNF"))});
    if (denegada) Db().Run("INSERT INTO denegacao VALUES (?, ?)", {chave, std::int64_t{denegada}});
    // A denied CT-e is stored but not put into the distribution.
    if (!denegada && t.tipo == edoc::TTipoDocumento::CTe) {
        // Every party of a CT-e finds it in the distribution.
        std::string proc = ComProtocolo(t, "cteProc", documento, Protocolo(t, tpAmb, chave, dh, g.nProt, g.digVal, {100, "Autorizado o uso do CT-e"}));
        std::vector<std::string> partes;
        for (const char* parte : {"emit", "rem", "exped", "receb", "dest"})
            if (std::string c = Texto(Filho(Filho(inf, parte), "CNPJ")); !c.empty()) partes.push_back(c);
        // The taker of toma4 is not one of the five parties above, so it is added separately.
        if (std::string c = Texto(Filho(Filho(ide, "toma4"), "CNPJ")); !c.empty()) partes.push_back(c);
        // Sorting brings equal numbers together, which unique needs. A company that is both sender
        // and recipient thus gets one entry and not two.
        std::sort(partes.begin(), partes.end());
        partes.erase(std::unique(partes.begin(), partes.end()), partes.end());
        for (const std::string& c : partes)
            Db().Run("INSERT INTO nsu (cnpj, chave, esquema, xml) VALUES (?,?,?,?)", {c, chave, std::string("procCTe_v4.00.xsd"), proc});
    }
    return g;
}

void Sefaz::Cancelar(const std::string& chave) {
    // Accepts state "A" only, so a document that is already cancelled, closed or denied raises as
    // an unknown key does. No event is recorded: later consultations show the cancellation without
    // an event behind it.
    if (Db().Query("SELECT 1 FROM documento WHERE chave = ? AND situacao = 'A'", {chave}).empty())
        throw std::runtime_error("no authorised document is kept under the key " + chave);
    Db().Run("UPDATE documento SET situacao = 'C' WHERE chave = ?", {chave});
}

std::string Sefaz::Receber(const std::string& tipo, const std::string& documento, const std::string& ambiente) {
    // Has to stay alive while raiz is in use, since that node belongs to it.
    edoc::xml::Doc doc(edoc::LerXml(documento));
    const auto [raiz, chave] = DocumentoRecebido(doc, tipo);
    // Raises with a clear message instead of letting the insert fail on the primary key.
    if (!Db().Query("SELECT 1 FROM documento WHERE chave = ?", {chave}).empty())
        throw std::runtime_error("the key is already kept: " + chave);
    const Tipo& t = TipoPorNome(tipo);
    const std::string dhEmi = Texto(Filho(Filho(Filho(raiz, t.inf), "ide"), "dhEmi"));
    // The authoriser stored is the numeric state code from the key, not a two-letter name. Isolar
    // drops a batch or process element around the document, so just the document is kept, and the
    // new protocol is numbered in the year of its emission.
    Guardar(t.nome, ambiente, chave.substr(0, 2), edoc::xml::Isolar(raiz), AutorizadoApos(dhEmi), 0);
    return chave;
}

std::string Sefaz::Autorizacao(Pedido& p) {
    xmlNode* raiz = p.Raiz();
    std::vector<xmlNode*> nfes = Filhos(raiz, "NFe");
    // The first note speaks for the whole batch. Without one, or without its cUF, the code comes
    // from the authoriser of the path.
    std::string cUF = nfes.empty() ? CodigoDe(p.autorizador, "") : Texto(Filho(Filho(Filho(nfes[0], "infNFe"), "ide"), "cUF"));
    if (cUF.empty()) cUF = CodigoDe(p.autorizador, "");
    auto ret = [&](const Situacao& s, const std::string& resto) {
        return edoc::MensagemServico("retEnviNFe", edoc::kNsNFe, "4.00",
                              Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + CamposSit(s) + Campo("cUF", cUF) +
                                  Campo("dhRecbto", Agora()) + resto);
    };
    std::string erro;
    // A schema error anywhere rejects the whole batch, and no note in it is looked at.
    if (!Valido(p.doc.doc, Esquema("nfe_4.00", "enviNFe_v4.00.xsd"), erro)) return ret(Sit(225, Primeira(erro)), "");
    bool sincrono = Texto(Filho(raiz, "indSinc")) == "1";
    if (sincrono && nfes.size() > 1) return ret(Sit(452), "");
    std::string protocolos;
    // Each note is cut out as a document of its own, as Protocolar takes a document's text. A
    // rejected note does not stop the others: its rejection is in its own protocol while the batch
    // still answers 104.
    for (xmlNode* nfe : nfes) protocolos += Protocolar(p, edoc::xml::Isolar(nfe), "NFe");
    if (sincrono) return ret(Sit(104), protocolos);
    // The receipt is the state, a "1" and twelve digits of the sequence. The notes have already
    // been decided at this point; what is deferred is only the handing over of their protocols,
    // after as many queries as polls_ says.
    std::string nRec = NovoNumero(cUF + "1", 15);
    Db().Run("INSERT INTO lote VALUES (?,?,?,?,?)", {nRec, p.tpAmb, cUF, std::int64_t{polls_}, protocolos});
    return ret(Sit(103), "<infRec>" + Campo("nRec", nRec) + Campo("tMed", "1") + "</infRec>");
}

std::string Sefaz::RetAutorizacao(Pedido& p) {
    std::string nRec = Texto(Filho(p.Raiz(), "nRec"));
    auto lote = Db().Query("SELECT * FROM lote WHERE nrec = ?", {nRec});
    // Answers name the state of the batch, which can differ from that of a virtual authoriser.
    std::string cUF = lote.empty() ? CodigoDe(p.autorizador, "") : lote[0].Text("cuf");
    auto ret = [&](const Situacao& s, const std::string& resto) {
        return edoc::MensagemServico("retConsReciNFe", edoc::kNsNFe, "4.00",
                              Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + Campo("nRec", nRec.empty() ? "0" : nRec) +
                                  CamposSit(s) + Campo("cUF", cUF) + Campo("dhRecbto", Agora()) + resto);
    };
    std::string erro;
    if (!Valido(p.doc.doc, Esquema("nfe_4.00", "consReciNFe_v4.00.xsd"), erro)) return ret(Sit(215, Primeira(erro)), "");
    if (Texto(Filho(p.Raiz(), "tpAmb")) != p.tpAmb) return ret(Sit(252), "");
    if (lote.empty()) return ret(Sit(106), "");
    // With polls at 2, the first two queries answer 105 and the third 104. The count goes down
    // only after the checks above, so an invalid query does not use one up.
    if (lote[0].Int("polls") > 0) {
        Db().Run("UPDATE lote SET polls = polls - 1 WHERE nrec = ?", {nRec});
        return ret(Sit(105), "");
    }
    // The batch is not deleted, so asking again returns the same protocols.
    return ret(Sit(104), lote[0].Text("protocolos"));
}

namespace {

// The processed events of a document, for its status answer: the event and
// its answer side by side, as the services answer and the module reads them
// (the published CT-e and MDF-e status schemas admit one element there).
std::string ProcEventos(peer::Store& db, const std::string& chave, const char* raiz, const char* versao) {
    std::string r;
    // Refused events are kept with an empty protocol and left out here. The order of the ids is
    // the order of registration.
    for (const peer::Row& e : db.Query("SELECT evento, retorno FROM evento WHERE chave = ? AND protocolo <> '' ORDER BY id", {chave}))
        r += std::string("<") + raiz + " versao=\"" + versao + "\">" + SemDeclaracao(e.Text("evento")) + e.Text("retorno") + "</" + raiz + ">";
    return r;
}

// The use a kept document was given: its denial with the code it was denied
// by (110 for one kept before the code was), else `autorizado`.
Situacao UsoGuardado(peer::Store& db, const peer::Row& d, const Situacao& autorizado) {
    // A cancelled document also gets `autorizado`, since its protocol still records the original
    // authorisation; callers report the cancellation separately.
    if (d.Text("situacao") != "G") return autorizado;
    auto c = db.Query("SELECT cstat FROM denegacao WHERE chave = ?", {d.Text("chave")});
    return Sit(c.empty() ? 110 : static_cast<int>(c[0].Int("cstat")));
}

}  // namespace

std::string Sefaz::ConsultaNFe(Pedido& p) {
    const std::string chave = Texto(Filho(p.Raiz(), "chNFe"));
    auto ret = [&](const Situacao& s, const std::string& resto) {
        return edoc::MensagemServico("retConsSitNFe", edoc::kNsNFe, "4.00",
                              Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + CamposSit(s) +
                                  Campo("cUF", CodigoDe(p.autorizador, chave.substr(0, 2))) + Campo("dhRecbto", Agora()) +
                                  Campo("chNFe", chave.size() == 44 ? chave : std::string(44, '0')) + resto);
    };
    std::string erro;
    if (!Valido(p.doc.doc, Esquema("nfe_4.00", "consSitNFe_v4.00.xsd"), erro)) return ret(Sit(215, Primeira(erro)), "");
    if (Texto(Filho(p.Raiz(), "tpAmb")) != p.tpAmb) return ret(Sit(252), "");
    auto d = Db().Query("SELECT * FROM documento WHERE chave = ? AND tipo = 'NFe'", {chave});
    if (d.empty()) return ret({217, "Rejeição: NF-e não consta na base de dados da SEFAZ"}, "");
    const Situacao uso = UsoGuardado(Db(), d[0], {100, "Autorizado o uso da NF-e"});
    // The answer's own status tells what the document is now, while the protocol inside keeps what
    // was first decided. A cancelled NF-e answers 101 around a protocol with 100, followed by its
    // events.
    Situacao s = d[0].Text("situacao") == "C" ? Situacao{101, "Cancelamento de NF-e homologado"} : uso;
    return ret(s, Protocolo(kNFe, p.tpAmb, chave, d[0].Text("dh_recbto"), d[0].Text("protocolo"), d[0].Text("dig_val"), uso) +
                      ProcEventos(Db(), chave, "procEventoNFe", "1.00"));
}

std::string Sefaz::Status(Pedido& p) {
    const Tipo& t = TipoPorNome(p.servico->documento);
    // Atender lets status queries through during a standstill, so the stored code is looked up
    // again here to be reported.
    auto parado = Db().Query("SELECT cstat FROM paralisado WHERE autorizador = ?", {p.autorizador});
    std::string cUF = Texto(Filho(p.Raiz(), "cUF"));
    // The state asked about comes first, then the one in the header, then the one derived from the
    // authoriser.
    if (cUF.empty()) cUF = p.cUFCabecalho.empty() ? CodigoDe(p.autorizador, "") : p.cUFCabecalho;
    const char* raiz = t.tipo == edoc::TTipoDocumento::NFe ? "retConsStatServ"
                       : t.tipo == edoc::TTipoDocumento::CTe ? "retConsStatServCTe"
                                                             : "retConsStatServMDFe";
    const char* arquivo = t.tipo == edoc::TTipoDocumento::NFe ? "nfe_4.00/consStatServ_v4.00.xsd"
                          : t.tipo == edoc::TTipoDocumento::CTe ? "cte_4.00/consStatServCTe_v4.00.xsd"
                                                                : "mdfe_3.00/consStatServMDFe_v3.00.xsd";
    auto ret = [&](const Situacao& s, bool tMed) {
        return edoc::MensagemServico(raiz, t.ns, t.tipo == edoc::TTipoDocumento::MDFe ? "3.00" : "4.00",
                              Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + CamposSit(s) + Campo("cUF", cUF) +
                                  Campo("dhRecbto", Agora()) + (tMed ? Campo("tMed", "1") : ""));
    };
    std::string erro;
    if (!Valido(p.doc.doc, rtl::IncludeTrailingPathDelimiter(Config().File("esquemas")) + arquivo, erro))
        return ret(Sit(215, Primeira(erro)), false);
    if (Texto(Filho(p.Raiz(), "tpAmb")) != p.tpAmb) return ret(Sit(252), false);
    // Tested after the schema and the environment, so a malformed query gets its rejection even
    // while the service is paralysed. The mean time, tMed, is given only when the service is
    // running.
    if (!parado.empty()) return ret(Sit(static_cast<int>(parado[0].Int("cstat"))), false);
    return ret(Sit(107), true);
}

std::string Sefaz::Inutilizacao(Pedido& p) {
    xmlNode* inf = Filho(p.Raiz(), "infInut");
    auto t = [&](const char* c) { return Texto(Filho(inf, c)); };
    std::string cUF = t("cUF").empty() ? CodigoDe(p.autorizador, "") : t("cUF");
    // Read once, so the year in the protocol's number and the time in the answer cannot fall on
    // two sides of midnight at the turn of the year.
    const std::string dhRecbto = Agora();
    auto ret = [&](const Situacao& s, const std::string& nProt) {
        std::string c = Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + CamposSit(s) + Campo("cUF", cUF);
        // The voided range is repeated in the answer only when it was accepted; a rejection has no
        // protocol and leaves it out.
        if (!nProt.empty())
            c += Campo("ano", t("ano")) + Campo("CNPJ", t("CNPJ")) + Campo("mod", t("mod")) + Campo("serie", t("serie")) +
                 Campo("nNFIni", t("nNFIni")) + Campo("nNFFin", t("nNFFin"));
        c += Campo("dhRecbto", dhRecbto) + (nProt.empty() ? "" : Campo("nProt", nProt));
        return edoc::MensagemServico("retInutNFe", edoc::kNsNFe, "4.00", "<infInut>" + c + "</infInut>");
    };
    std::string erro;
    // Must come before the numbers are converted further down, where text without digits would
    // raise instead of giving a rejection.
    if (!Valido(p.doc.doc, Esquema("nfe_4.00", "inutNFe_v4.00.xsd"), erro)) return ret(Sit(215, Primeira(erro)), "");
    std::string motivo;
    if (!edoc::VerificarAssinatura(p.texto, &motivo, Confiaveis(Config()))) return ret(Sit(297, motivo), "");
    std::string assinante = CnpjAssinante(p.Raiz());
    if (!assinante.empty() && !MesmaBase(assinante, t("CNPJ"))) return ret(Sit(213), "");
    if (t("tpAmb") != p.tpAmb) return ret(Sit(252), "");
    std::int64_t ini = std::stoll(t("nNFIni")), fim = std::stoll(t("nNFFin")), serie = std::stoll(t("serie"));
    if (ini > fim) return ret(Sit(211), "");
    // A stored document blocks the range whatever its state, so the number of a cancelled or
    // denied one cannot be voided.
    if (!Db().Query("SELECT 1 FROM documento WHERE cnpj_emit = ? AND modelo = ? AND serie = ? AND numero BETWEEN ? AND ?",
                    {t("CNPJ"), t("mod"), serie, ini, fim}).empty())
        return ret(Sit(241), "");
    // Two ranges overlap when each begins no later than the other ends, which is why fim is bound
    // before ini. Against a stored 10 to 20, a request for 15 to 30 gives 10 <= 30 and 20 >= 15
    // and is refused; 21 to 30 fails the second test and goes on.
    if (!Db().Query("SELECT 1 FROM inutilizacao WHERE cnpj = ? AND modelo = ? AND serie = ? AND inicio <= ? AND fim >= ?",
                    {t("CNPJ"), t("mod"), serie, fim, ini}).empty())
        return ret(Sit(256), "");
    // Numbered in the year it is received, like every protocol: the request's
    // "ano" is the year of the numbers voided, which may be an earlier one.
    std::string nProt = NovoProtocolo("1", cUF, dhRecbto);
    Db().Run("INSERT INTO inutilizacao (cnpj, modelo, serie, inicio, fim, protocolo) VALUES (?,?,?,?,?,?)",
             {t("CNPJ"), t("mod"), serie, ini, fim, nProt});
    return ret(Sit(102), nProt);
}

// ---- events -------------------------------------------------------------------------------

namespace {

// Gives the xEvento text of answers for all three document kinds. It is used for refused events
// too, as it depends on the type and not on the outcome.
const char* DescricaoEvento(const std::string& tp) {
    if (tp == "110111") return "Cancelamento registrado";
    if (tp == "110112") return "Encerramento registrado";
    if (tp == "110140") return "EPEC registrado";
    if (tp == "210200") return "Confirmacao da Operacao registrada";
    if (tp == "210210") return "Ciencia da Operacao registrada";
    if (tp == "210220") return "Desconhecimento da Operacao registrado";
    if (tp == "210240") return "Operacao nao Realizada registrada";
    if (tp == "610110") return "Prestacao do Servico em Desacordo registrada";
    return "Evento registrado";
}

}  // namespace

std::string Sefaz::EventoNFe(Pedido& p) {
    xmlNode* raiz = p.Raiz();
    std::vector<xmlNode*> eventos = Filhos(raiz, "evento");
    // The first event decides the schema for the whole batch, and that schema then has to accept
    // the other events as well.
    std::string tpPrimeiro = Texto(Filho(Filho(eventos.empty() ? nullptr : eventos[0], "infEvento"), "tpEvento"));
    std::string cOrgaoLote = Texto(Filho(Filho(eventos.empty() ? nullptr : eventos[0], "infEvento"), "cOrgao"));
    // "91" is the code of the national environment, which has no state of its own.
    if (cOrgaoLote.empty()) cOrgaoLote = p.autorizador == "AN" ? "91" : CodigoDe(p.autorizador, "");
    auto ret = [&](const Situacao& s, const std::string& resto) {
        return edoc::MensagemServico("retEnvEvento", edoc::kNsNFe, "1.00",
                              Campo("idLote", Texto(Filho(raiz, "idLote")).empty() ? "1" : Texto(Filho(raiz, "idLote"))) +
                                  Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + Campo("cOrgao", cOrgaoLote) +
                                  CamposSit(s) + resto);
    };
    const char* esquema = tpPrimeiro == "110111" ? "envEventoCancNFe_v1.00.xsd"
                          : tpPrimeiro == "110140" ? "envEPEC_v1.00.xsd"
                          : tpPrimeiro.rfind("2102", 0) == 0 ? "envConfRecebto_v1.00.xsd"
                                                             : nullptr;
    std::string erro;
    // Errors found up to here refuse the batch. Beyond this point the batch answers 128, and each
    // event carries its own result.
    if (!esquema) return ret(Sit(215, "evento " + tpPrimeiro + " não atendido"), "");
    if (!Valido(p.doc.doc, Esquema("nfe_4.00", esquema), erro)) return ret(Sit(215, Primeira(erro)), "");
    std::string retornos;
    for (xmlNode* ev : eventos) {
        xmlNode* inf = Filho(ev, "infEvento");
        auto t = [&](const char* c) { return Texto(Filho(inf, c)); };
        const std::string chave = t("chNFe"), tp = t("tpEvento"), dh = Agora();
        const std::string autor = t("CNPJ").empty() ? t("CPF") : t("CNPJ");
        std::string texto = edoc::xml::Isolar(ev);
        std::string nProt;
        Situacao s;
        std::string motivo;
        // Looked up again for each event, so a second cancellation in the same batch already sees
        // the state set by the first and gets 573.
        auto doc = Db().Query("SELECT * FROM documento WHERE chave = ?", {chave});
        // `porSequencia`: the event counts as a repeat only with the same
        // nSeqEvento, as the recipient's manifests (a conclusive one may be
        // registered a second time, with sequence 2).
        auto repetido = [&](bool porSequencia) {
            // Refused attempts do not count, and neither do events of another author: each party
            // manifests on its own.
            for (const peer::Row& e : Db().Query("SELECT evento FROM evento WHERE chave = ? AND tp_evento = ? AND "
                                                 "cnpj_autor = ? AND protocolo <> ''",
                                                 {chave, tp, autor})) {
                if (!porSequencia) return true;
                edoc::xml::Doc guardado(edoc::LerXml(e.Text("evento")));
                if (Texto(Filho(Filho(guardado.Raiz(), "infEvento"), "nSeqEvento")) == t("nSeqEvento")) return true;
            }
            return false;
        };
        if (!edoc::VerificarAssinatura(texto, &motivo, Confiaveis(Config()))) s = Sit(297, motivo);
        else if (std::string a = CnpjAssinante(ev); !a.empty() && autor.size() == 14 && !MesmaBase(a, autor)) s = Sit(213);
        else if (t("tpAmb") != p.tpAmb) s = Sit(252);
        else if (tp == "110140") {
            s = recusaEpec_ != 0 ? Sit(recusaEpec_) : repetido(false) ? Sit(573) : Sit(136);
        } else if (doc.empty()) {
            s = Sit(494);
        } else if (tp == "110111") {
            // The limit is in hours and the difference in seconds: 24 gives 86400, and a
            // cancellation at exactly that distance is still accepted. The state is tested before
            // the protocol and the protocol before the time, so an old document that is already
            // cancelled answers 573 and not 501.
            long horas = Config().Integer("prazo_cancelamento.NFe", 24);
            if (doc[0].Text("situacao") == "C") s = Sit(573);
            else if (Texto(Filho(Filho(inf, "detEvento"), "nProt")) != doc[0].Text("protocolo")) s = Sit(222);
            else if (Segundos() - doc[0].Int("autorizado_em") > horas * 3600) s = Sit(501);
            else {
                s = {135, "Evento registrado e vinculado a NF-e"};
                Db().Run("UPDATE documento SET situacao = 'C' WHERE chave = ?", {chave});
            }
        } else {
            s = repetido(true) ? Sit(573) : Situacao{135, "Evento registrado e vinculado a NF-e"};
        }
        // The number is drawn only for an accepted event. An empty one is what later marks the row
        // as refused for repetido and ProcEventos.
        if (s.cStat == 135 || s.cStat == 136) nProt = NovoProtocolo("1", CodigoDe(p.autorizador, chave.substr(0, 2)), dh);
        std::string c = Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + Campo("cOrgao", t("cOrgao")) + CamposSit(s) +
                        Campo("chNFe", chave) + Campo("tpEvento", tp) + Campo("xEvento", DescricaoEvento(tp)) +
                        Campo("nSeqEvento", t("nSeqEvento")) +
                        // EPEC answers name the author's state.
                        (tp == "110140" ? Campo("cOrgaoAutor", Texto(edoc::xml::Descendente(Filho(inf, "detEvento"), "cOrgaoAutor"))) : "") +
                        Campo("dhRegEvento", dh) +
                        (nProt.empty() ? "" : Campo("nProt", nProt));
        std::string retorno = "<retEvento versao=\"1.00\"><infEvento>" + c + "</infEvento></retEvento>";
        // Refused events are stored too, with the answer they got.
        Db().Run("INSERT INTO evento (chave, tipo, tp_evento, cnpj_autor, protocolo, evento, retorno) VALUES (?,?,?,?,?,?,?)",
                 {chave, std::string("NFe"), tp, autor, nProt, texto, retorno});
        retornos += retorno;
    }
    return ret(Sit(128), retornos);
}

std::string Sefaz::Cadastro(Pedido& p) {
    xmlNode* inf = Filho(p.Raiz(), "infCons");
    std::string uf = Texto(Filho(inf, "UF"));
    // Decides the search field by the element that is present, with CNPJ before CPF, and the IE
    // when neither is there. The answer repeats the same element.
    const char* campo = Filho(inf, "CNPJ") ? "CNPJ" : Filho(inf, "CPF") ? "CPF" : "IE";
    std::string doc = Texto(Filho(inf, campo));
    auto ret = [&](const Situacao& s, const std::string& cadastros) {
        // The answer needs a state code even when the request names no valid state, so this value
        // stands in and the exception is swallowed.
        std::string cUF = "35";
        try {
            cUF = edoc::CodigoUF(uf);
        } catch (const rtl::Exception&) {
        }
        return edoc::MensagemServico("retConsCad", edoc::kNsNFe, "2.00",
                              "<infCons>" + Campo("verAplic", kVerAplic) + CamposSit(s) + Campo("UF", uf.empty() ? "SP" : uf) +
                                  Campo(campo, doc) + Campo("dhCons", Agora()) + Campo("cUF", cUF) + cadastros + "</infCons>");
    };
    std::string erro;
    if (!Valido(p.doc.doc, Esquema("nfe_4.00", "consCad_v2.00.xsd"), erro)) return ret(Sit(215, Primeira(erro)), "");
    // A column name cannot be bound as a parameter, so it is chosen between two fixed words; the
    // values themselves are bound. A CPF is searched in the cnpj column.
    std::string coluna = std::string(campo) == "IE" ? "ie" : "cnpj";
    auto linhas = Db().Query("SELECT * FROM cadastro WHERE " + coluna + " = ? AND uf = ?", {doc, uf});
    if (linhas.empty()) return ret(Sit(259), "");
    std::string cad;
    for (const peer::Row& r : linhas) {
        cad += "<infCad>" + Campo("IE", r.Text("ie")) + Campo("CNPJ", r.Text("cnpj")) + Campo("UF", r.Text("uf")) +
               Campo("cSit", r.Text("situacao")) + Campo("indCredNFe", "1") + Campo("indCredCTe", "4") +
               Campo("xNome", r.Text("nome")) + (r.Text("fantasia").empty() ? "" : Campo("xFant", r.Text("fantasia"))) +
               (r.Text("regime").empty() ? "" : Campo("xRegApur", r.Text("regime"))) +
               (r.Text("cnae").empty() ? "" : Campo("CNAE", r.Text("cnae")));
        if (!r.Text("logradouro").empty())
            cad += "<ender>" + Campo("xLgr", r.Text("logradouro")) + Campo("nro", r.Text("numero")) +
                   Campo("xBairro", r.Text("bairro")) + Campo("cMun", r.Text("cmun")) + Campo("xMun", r.Text("municipio")) +
                   Campo("CEP", r.Text("cep")) + "</ender>";
        cad += "</infCad>";
    }
    // One company may have several registrations in the same state, which is what the second code
    // reports.
    return ret(Sit(linhas.size() == 1 ? 111 : 112), cad);
}

std::string Sefaz::DistribuicaoNFe(Pedido& p) {
    xmlNode* raiz = p.Raiz();
    std::string interessado = Texto(Filho(raiz, "CNPJ")).empty() ? Texto(Filho(raiz, "CPF")) : Texto(Filho(raiz, "CNPJ"));
    auto ret = [&](const Situacao& s, const std::string& nsu, const std::string& docs) {
        // The last and the highest NSU are the same number here, as an answer holds at most one
        // document and there is nothing further to fetch.
        std::string n = rtl::PadLeft(nsu.empty() ? "0" : nsu, 15, "0");
        return edoc::MensagemServico("retDistDFeInt", edoc::kNsNFe, "1.01",
                              Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + CamposSit(s) +
                                  Campo("dhResp", Agora()) + Campo("ultNSU", n) + Campo("maxNSU", n) +
                                  (docs.empty() ? "" : "<loteDistDFeInt>" + docs + "</loteDistDFeInt>"));
    };
    std::string erro;
    if (!Valido(p.doc.doc, Esquema("nfe_4.00", "distDFeInt_v1.01.xsd"), erro)) return ret(Sit(215, Primeira(erro)), "", "");
    if (Texto(Filho(raiz, "tpAmb")) != p.tpAmb) return ret(Sit(252), "", "");
    // The certificate needs to belong to the same company, not to the same branch. A party
    // identified by CPF is not compared, having no CNPJ base.
    if (!p.cnpjCliente.empty() && interessado.size() == 14 && !MesmaBase(p.cnpjCliente, interessado)) return ret(Sit(593), "", "");
    xmlNode* porChave = Filho(raiz, "consChNFe");
    if (!porChave) return ret(Sit(137), "", "");  // only the documents of one key are kept here
    std::string chave = Texto(Filho(porChave, "chNFe"));
    auto d = Db().Query("SELECT * FROM documento WHERE chave = ? AND tipo = 'NFe'", {chave});
    if (d.empty()) return ret(Sit(137), "", "");
    const peer::Row& r = d[0];
    // A CNPJ that is neither the issuer nor the recipient has to be found in the note's own XML
    // below, or the answer is 640.
    bool emitente = r.Text("cnpj_emit") == interessado;
    // The carrier and the parties the issuer authorised (autXML) get the
    // whole document by its key too; only the recipient has to manifest.
    bool terceiro = false;
    if (!emitente && r.Text("cnpj_dest") != interessado) {
        edoc::xml::Doc nota(edoc::LerXml(r.Text("xml")));
        xmlNode* inf = Filho(nota.Raiz(), "infNFe");
        terceiro = !interessado.empty() && Texto(Filho(Filho(Filho(inf, "transp"), "transporta"), "CNPJ")) == interessado;
        // autXML can occur several times directly under infNFe, so the children are walked until
        // one matches. The loop does not start if the carrier already did.
        for (xmlNode* n = inf ? inf->children : nullptr; n && !terceiro; n = n->next)
            terceiro = Nome(n, "autXML") && Texto(Filho(n, "CNPJ")) == interessado;
        if (!terceiro) return ret(Sit(640), "", "");
    }
    // The recipient gets the whole document once it has manifested knowing it.
    bool completo = emitente || terceiro || !Db().Query("SELECT 1 FROM evento WHERE chave = ? AND cnpj_autor = ? AND protocolo <> '' AND"
                                            " tp_evento IN ('210200', '210210')",
                                            {chave, interessado}).empty();
    std::string xml, esquema;
    // A cancelled or denied NF-e is no longer handed out whole: its summary
    // still says what became of it.
    if (completo && r.Text("situacao") == "C") return ret(Sit(653), "", "");
    if (completo && r.Text("situacao") == "G") return ret(Sit(654), "", "");
    if (completo) {
        xml = ComProtocolo(kNFe, "nfeProc", r.Text("xml"),
                           Protocolo(kNFe, r.Text("ambiente"), chave, r.Text("dh_recbto"), r.Text("protocolo"), r.Text("dig_val"),
                                     {100, "Autorizado o uso da NF-e"}));
        esquema = "procNFe_v4.00.xsd";
    } else {
        // A recipient that has not manifested gets this summary, built from the columns that
        // Guardar copied out of the document.
        xml = edoc::MensagemServico("resNFe", edoc::kNsNFe, "1.01",
                             Campo("chNFe", chave) + Campo("CNPJ", r.Text("cnpj_emit")) + Campo("xNome", r.Text("nome_emit")) +
                                 Campo("IE", r.Text("ie_emit")) + Campo("dhEmi", r.Text("dh_emi")) + Campo("tpNF", r.Text("tp_nf")) +
                                 Campo("vNF", r.Text("valor")) + Campo("digVal", r.Text("dig_val")) +
                                 Campo("dhRecbto", r.Text("dh_recbto")) + Campo("nProt", r.Text("protocolo")) +
                                 Campo("cSitNFe", r.Text("situacao") == "C" ? "3" : "1"));
        esquema = "resNFe_v1.01.xsd";
    }
    // Each successful query adds a row, so asking twice for the same key gives two NSUs. The
    // schema names used here do not start with "procCTe", which keeps these rows out of the CT-e
    // distribution.
    Db().Run("INSERT INTO nsu (cnpj, chave, esquema, xml) VALUES (?,?,?,?)", {interessado, chave, esquema, xml});
    // Must follow the insert directly, because it reads the id of the last inserted row.
    std::string nsu = rtl::PadLeft(std::to_string(Db().LastId()), 15, "0");
    return ret(Sit(138), nsu,
               "<docZip NSU=\"" + nsu + "\" schema=\"" + esquema + "\">" + edoc::CompactarBase64(xml) + "</docZip>");
}

// ---- CT-e -------------------------------------------------------------------------------------

std::string Sefaz::AutorizacaoCTe(Pedido& p) {
    std::string chave, cUF = CodigoDe(p.autorizador, "");
    if (xmlNode* inf = Filho(p.Raiz(), "infCte")) {
        // The state in the key replaces the one derived from the authoriser, so answers from a
        // virtual service name the state of the document.
        chave = edoc::ChaveDoGrupo(inf, "CTe");
        if (chave.size() >= 2) cUF = chave.substr(0, 2);
    }
    auto ret = [&](const Situacao& s, const std::string& prot) {
        return edoc::MensagemServico("retCTe", edoc::kNsCTe, "4.00",
                              Campo("tpAmb", p.tpAmb) + Campo("cUF", cUF) + Campo("verAplic", kVerAplic) + CamposSit(s) + prot);
    };
    // The message could not be unpacked or parsed, and the reason noted by Atender becomes the
    // detail of the rejection.
    if (!p.Raiz()) return ret(Sit(244, p.erroMensagem), "");
    const edoc::TLeiaute* l = edoc::LeiautePara(edoc::TTipoDocumento::CTe, "4.00");
    const std::string pasta = Config().File("esquemas");
    std::string erro;
    // Checked in two steps: the document against its main schema, then the content of infModal
    // against the schema of the transport mode. Evaluation stops at the first failure, so erro
    // holds the complaint of that step.
    if (!Nome(p.Raiz(), "CTe") || !Valido(p.doc.doc, edoc::EsquemaDocumento(*l, pasta), erro) ||
        !ValidoElemento(edoc::xml::PrimeiroElemento(Filho(Filho(Filho(p.Raiz(), "infCte"), "infCTeNorm"), "infModal")),
                        edoc::EsquemaModal(*l, pasta), erro))
        return ret(Sit(215, Primeira(erro)), "");
    std::string prot = Protocolar(p, p.texto, "CTe");
    // Protocolar returns finished XML, so the status is read back from it to appear in the outer
    // answer as well. Both levels therefore agree.
    edoc::xml::Doc lido(edoc::LerXml(prot));
    xmlNode* inf = Filho(lido.Raiz(), "infProt");
    return ret({std::stoi(Texto(Filho(inf, "cStat"))), Texto(Filho(inf, "xMotivo"))}, prot);
}

std::string Sefaz::ConsultaCTe(Pedido& p) {
    const std::string chave = Texto(Filho(p.Raiz(), "chCTe"));
    auto ret = [&](const Situacao& s, const std::string& resto) {
        return edoc::MensagemServico("retConsSitCTe", edoc::kNsCTe, "4.00",
                              Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + CamposSit(s) +
                                  Campo("cUF", CodigoDe(p.autorizador, chave.substr(0, 2))) + resto);
    };
    std::string erro;
    if (!Valido(p.doc.doc, Esquema("cte_4.00", "consSitCTe_v4.00.xsd"), erro)) return ret(Sit(215, Primeira(erro)), "");
    if (Texto(Filho(p.Raiz(), "tpAmb")) != p.tpAmb) return ret(Sit(252), "");
    // Counts down before the key is looked up, so a key that does not exist also answers 105 at
    // first. With the counter at 2, the third valid query gets the real answer.
    if (consultasCTeProcessamento_ > 0) {
        --consultasCTeProcessamento_;
        return ret(Sit(105), "");
    }
    auto d = Db().Query("SELECT * FROM documento WHERE chave = ? AND tipo = 'CTe'", {chave});
    if (d.empty()) return ret({217, "Rejeição: CT-e não consta na base de dados da SEFAZ"}, "");
    // As for the NF-e, the protocol keeps the original decision while the outer status shows a
    // later cancellation.
    const Situacao uso = UsoGuardado(Db(), d[0], {100, "Autorizado o uso do CT-e"});
    Situacao s = d[0].Text("situacao") == "C" ? Situacao{101, "Cancelamento de CT-e homologado"} : uso;
    return ret(s, Protocolo(kCTe, p.tpAmb, chave, d[0].Text("dh_recbto"), d[0].Text("protocolo"), d[0].Text("dig_val"), uso) +
                      ProcEventos(Db(), chave, "procEventoCTe", "4.00"));
}

std::string Sefaz::DistribuicaoCTe(Pedido& p) {
    xmlNode* raiz = p.Raiz();
    std::string interessado = Texto(Filho(raiz, "CNPJ")).empty() ? Texto(Filho(raiz, "CPF")) : Texto(Filho(raiz, "CNPJ"));
    auto ret = [&](const Situacao& s, const std::string& ult, const std::string& max, const std::string& docs) {
        return edoc::MensagemServico("retDistDFeInt", edoc::kNsCTe, "1.00",
                              Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + CamposSit(s) +
                                  Campo("dhResp", Agora()) + Campo("ultNSU", rtl::PadLeft(ult, 15, "0")) +
                                  Campo("maxNSU", rtl::PadLeft(max, 15, "0")) +
                                  (docs.empty() ? "" : "<loteDistDFeInt>" + docs + "</loteDistDFeInt>"));
    };
    // No schema is applied to this request, so the few things the code relies on are tested by
    // hand.
    if (!Nome(raiz, "distDFeInt") || Ns(raiz) != edoc::kNsCTe || interessado.empty())
        return ret(Sit(215, "distDFeInt do CT-e esperado"), "0", "0", "");
    if (Texto(Filho(raiz, "tpAmb")) != p.tpAmb) return ret(Sit(252), "0", "0", "");
    if (!p.cnpjCliente.empty() && interessado.size() == 14 && !MesmaBase(p.cnpjCliente, interessado))
        return ret(Sit(593), "0", "0", "");
    // The highest number of this party and not of the table, as the sequence is shared with the
    // other parties and the NF-e queries. COALESCE turns "no rows" into 0.
    auto maximo = Db().Query("SELECT COALESCE(MAX(nsu), 0) m FROM nsu WHERE cnpj = ? AND esquema LIKE 'procCTe%'", {interessado});
    std::string max = std::to_string(maximo[0].Int("m"));
    std::vector<peer::Row> docs;
    std::string pedido;
    if (xmlNode* dist = Filho(raiz, "distNSU")) {
        pedido = peer::OnlyDigits(Texto(Filho(dist, "ultNSU")));
        // Strictly greater, as ultNSU is the last one the client already has. With rows 3, 7 and
        // 9, a request with 3 brings 7 and 9. At most 50 come at once, and the client goes on from
        // the ultNSU of the answer.
        docs = Db().Query("SELECT * FROM nsu WHERE cnpj = ? AND esquema LIKE 'procCTe%' AND nsu > ? ORDER BY nsu LIMIT 50",
                          {interessado, std::int64_t{std::stoll(pedido.empty() ? "0" : pedido)}});
    } else if (xmlNode* cons = Filho(raiz, "consNSU")) {
        // Asks for one exact number. If it belongs to another party or to an NF-e, nothing is
        // found and the answer is 137.
        pedido = peer::OnlyDigits(Texto(Filho(cons, "NSU")));
        docs = Db().Query("SELECT * FROM nsu WHERE cnpj = ? AND esquema LIKE 'procCTe%' AND nsu = ?",
                          {interessado, std::int64_t{std::stoll(pedido.empty() ? "0" : pedido)}});
    } else {
        return ret(Sit(215, "distNSU ou consNSU esperado"), "0", max, "");
    }
    // The client's own position is returned, so it does not lose its place when there is nothing
    // new.
    if (docs.empty()) return ret(Sit(137), pedido.empty() ? "0" : pedido, max, "");
    std::string lote;
    for (const peer::Row& d : docs) {
        std::string n = rtl::PadLeft(std::to_string(d.Int("nsu")), 15, "0");
        lote += "<docZip NSU=\"" + n + "\" schema=\"" + d.Text("esquema") + "\">" + edoc::CompactarBase64(d.Text("xml")) + "</docZip>";
    }
    // The last number sent is the next starting point; as long as it is lower than the highest,
    // there is more to fetch.
    return ret(Sit(138), std::to_string(docs.back().Int("nsu")), max, lote);
}

// ---- CT-e and MDF-e events -----------------------------------------------------------------

namespace {

// What differs between the events of CT-e and MDF-e, so that EventoDocumento can handle both. A
// new event type needs its schema in detalhes, and a branch of its own if it changes the
// document's state.
struct RegraEvento {
    const Tipo* tipo;
    const char* raizEvento;   // eventoCTe / eventoMDFe
    const char* raizRetorno;  // retEventoCTe / retEventoMDFe
    const char* pasta;
    const char* esquemaEvento;
    // Also serves as the list of supported events: a type that is not in it is refused with 215.
    std::map<std::string, std::string> detalhes;  // tpEvento -> schema of its detail
    const char* vinculado;   // "Evento registrado e vinculado a CT-e"
};

}  // namespace

namespace {

std::string EventoDocumento(peer::Store& db, const peer::Settings& cfg, const RegraEvento& r, const std::string& tpAmbPath,
                            xmlDoc* doc, const std::string& texto, const std::string& pastaEsquemas,
                            const std::function<std::string(const std::string& dh)>& novoProtocolo,
                            const std::string& cUFpadrao) {
    // Handles one event for each message, where the NF-e service takes a batch. The numbering is
    // passed in as a function because it belongs to the Sefaz object, which this free function
    // does not have.
    xmlNode* ev = xmlDocGetRootElement(doc);
    xmlNode* inf = Filho(ev, "infEvento");
    auto t = [&](const char* c) { return Texto(Filho(inf, c)); };
    const std::string chave = t(r.tipo->campoChave), tp = t("tpEvento"), autor = t("CNPJ").empty() ? t("CPF") : t("CNPJ");
    const std::string dh = Agora();
    Situacao s;
    std::string erro, motivo;
    // Only looked up here and used after the test against end() in the chain below.
    auto det = r.detalhes.find(tp);
    const std::string base = rtl::IncludeTrailingPathDelimiter(pastaEsquemas) + r.pasta + "/";
    auto documento = db.Query("SELECT * FROM documento WHERE chave = ? AND tipo = ?", {chave, std::string(r.tipo->nome)});
    // A chain in which the first failure sets the status and the rest is skipped. The schema comes
    // first, so the later steps work on a message of known shape; the stored document is consulted
    // last.
    if (!Nome(ev, r.raizEvento) || !Valido(doc, base + r.esquemaEvento, erro)) s = Sit(215, Primeira(erro));
    else if (det == r.detalhes.end()) s = Sit(215, "evento " + tp + " não atendido");
    else if (!ValidoElemento(edoc::xml::PrimeiroElemento(Filho(inf, "detEvento")), base + det->second, erro)) s = Sit(215, Primeira(erro));
    else if (!edoc::VerificarAssinatura(texto, &motivo, Confiaveis(cfg))) s = Sit(297, motivo);
    else if (std::string a = CnpjAssinante(ev); !a.empty() && autor.size() == 14 && !MesmaBase(a, autor)) s = Sit(213);
    else if (t("tpAmb") != tpAmbPath) s = Sit(252);
    else if (documento.empty()) s = Sit(494);
    else {
        const peer::Row& d = documento[0];
        const std::string sit = d.Text("situacao");
        const std::string protocolo = Texto(edoc::xml::Descendente(Filho(inf, "detEvento"), "nProt"));
        bool repetido = !db.Query("SELECT 1 FROM evento WHERE chave = ? AND tp_evento = ? AND protocolo <> ''", {chave, tp}).empty();
        // The default limit is 168 hours, or seven days, for a CT-e and 24 hours for an MDF-e; a
        // setting named after the document kind overrides it.
        long horas = cfg.Integer(std::string("prazo_cancelamento.") + r.tipo->nome, r.tipo->tipo == edoc::TTipoDocumento::CTe ? 168 : 24);
        if (tp == "110111") {
            if (sit == "C") s = Sit(573);
            else if (sit == "E") s = Sit(609);
            else if (protocolo != d.Text("protocolo")) s = Sit(222);
            else if (Segundos() - d.Int("autorizado_em") > horas * 3600) s = Sit(220);
            else s = {135, r.vinculado};
            // The state changes only with an accepted event, so a refusal leaves the document as
            // it was.
            if (s.cStat == 135) db.Run("UPDATE documento SET situacao = 'C' WHERE chave = ?", {chave});
        } else if (tp == "110112") {
            if (sit == "C") s = Sit(218);
            else if (sit == "E") s = Sit(573);
            else if (protocolo != d.Text("protocolo")) s = Sit(222);
            else s = {135, r.vinculado};
            if (s.cStat == 135) db.Run("UPDATE documento SET situacao = 'E' WHERE chave = ?", {chave});
        } else {
            // Other types change no state. One registration of the type under the key is enough to
            // make the next a repeat, whoever sends it and with whatever sequence.
            s = repetido ? Sit(573) : Situacao{135, r.vinculado};
        }
    }
    // The protocol carries the year the event is registered.
    std::string nProt = s.cStat == 135 ? novoProtocolo(dh) : std::string();
    std::string cOrgao = t("cOrgao").empty() ? cUFpadrao : t("cOrgao");
    std::string c = Campo("tpAmb", tpAmbPath) + Campo("verAplic", kVerAplic) + Campo("cOrgao", cOrgao) + CamposSit(s) +
                    (chave.size() == 44 ? Campo(r.tipo->campoChave, chave) : "") +
                    (tp.empty() ? "" : Campo("tpEvento", tp) + Campo("xEvento", DescricaoEvento(tp))) +
                    (t("nSeqEvento").empty() ? "" : Campo("nSeqEvento", t("nSeqEvento"))) + Campo("dhRegEvento", dh) +
                    (nProt.empty() ? "" : Campo("nProt", nProt));
    std::string retorno = edoc::MensagemServico(r.raizRetorno, r.tipo->ns, r.tipo->versao, "<infEvento>" + c + "</infEvento>");
    // Recorded whatever the outcome; ProcEventos and the test for repeats pick out the rows that
    // have a protocol.
    db.Run("INSERT INTO evento (chave, tipo, tp_evento, cnpj_autor, protocolo, evento, retorno) VALUES (?,?,?,?,?,?,?)",
           {chave, std::string(r.tipo->nome), tp, autor, nProt, texto, retorno});
    return retorno;
}

}  // namespace

std::string Sefaz::EventoCTe(Pedido& p) {
    // Built once at the first call and shared by the later ones, as it holds nothing of a single
    // request.
    static const RegraEvento regra{&kCTe, "eventoCTe", "retEventoCTe", "cte_4.00", "eventoCTe_v4.00.xsd",
                                   {{"110111", "evCancCTe_v4.00.xsd"}, {"610110", "evPrestDesacordo_v4.00.xsd"}},
                                   "Evento registrado e vinculado a CT-e"};
    std::string cUF = CodigoDe(p.autorizador, "");
    return EventoDocumento(Db(), Config(), regra, p.tpAmb, p.doc.doc, p.texto, Config().File("esquemas"),
                           [&](const std::string& dh) { return NovoProtocolo("1", cUF, dh); }, cUF);
}

std::string Sefaz::AutorizacaoMDFe(Pedido& p) {
    // The state of the header is used until a key is found in the message, so even a message that
    // could not be unpacked is answered with a state.
    std::string chave, cUF = p.cUFCabecalho;
    if (xmlNode* inf = Filho(p.Raiz(), "infMDFe")) chave = edoc::ChaveDoGrupo(inf, "MDFe");
    if (chave.size() >= 2) cUF = chave.substr(0, 2);
    auto ret = [&](const Situacao& s, const std::string& prot) {
        return edoc::MensagemServico("retMDFe", edoc::kNsMDFe, "3.00",
                              Campo("tpAmb", p.tpAmb) + Campo("cUF", cUF) + Campo("verAplic", kVerAplic) + CamposSit(s) + prot);
    };
    if (!p.Raiz()) return ret(Sit(244, p.erroMensagem), "");
    const edoc::TLeiaute* l = edoc::LeiautePara(edoc::TTipoDocumento::MDFe, "3.00");
    const std::string pasta = Config().File("esquemas");
    std::string erro;
    if (!Nome(p.Raiz(), "MDFe") || !Valido(p.doc.doc, Esquema("mdfe_3.00", "mdfe_v3.00.xsd"), erro) ||
        !ValidoElemento(edoc::xml::PrimeiroElemento(Filho(Filho(p.Raiz(), "infMDFe"), "infModal")),
                        edoc::EsquemaModal(*l, pasta), erro))
        return ret(Sit(215, Primeira(erro)), "");
    std::string prot = Protocolar(p, p.texto, "MDFe");
    edoc::xml::Doc lido(edoc::LerXml(prot));
    xmlNode* inf = Filho(lido.Raiz(), "infProt");
    // The status comes from the protocol that Protocolar returned, so a rejection inside it also
    // shows in the outer answer.
    return ret({std::stoi(Texto(Filho(inf, "cStat"))), Texto(Filho(inf, "xMotivo"))}, prot);
}

std::string Sefaz::ConsultaMDFe(Pedido& p) {
    const std::string chave = Texto(Filho(p.Raiz(), "chMDFe"));
    auto ret = [&](const Situacao& s, const std::string& resto) {
        return edoc::MensagemServico("retConsSitMDFe", edoc::kNsMDFe, "3.00",
                              Campo("tpAmb", p.tpAmb) + Campo("verAplic", kVerAplic) + CamposSit(s) +
                                  Campo("cUF", chave.size() >= 2 ? chave.substr(0, 2) : p.cUFCabecalho) + resto);
    };
    std::string erro;
    if (!Valido(p.doc.doc, Esquema("mdfe_3.00", "consSitMDFe_v3.00.xsd"), erro)) return ret(Sit(215, Primeira(erro)), "");
    if (Texto(Filho(p.Raiz(), "tpAmb")) != p.tpAmb) return ret(Sit(252), "");
    auto d = Db().Query("SELECT * FROM documento WHERE chave = ? AND tipo = 'MDFe'", {chave});
    if (d.empty()) return ret({217, "Rejeição: MDF-e não consta na base de dados da SEFAZ"}, "");
    std::string sit = d[0].Text("situacao");
    // Closed is a state of its own, answered with 132, while the protocol below still shows the
    // authorisation with 100.
    Situacao s = sit == "C"   ? Situacao{101, "Cancelamento de MDF-e homologado"}
                 : sit == "E" ? Sit(132)
                              : Situacao{100, "Autorizado o uso do MDF-e"};
    return ret(s, Protocolo(kMDFe, p.tpAmb, chave, d[0].Text("dh_recbto"), d[0].Text("protocolo"), d[0].Text("dig_val"),
                            {100, "Autorizado o uso do MDF-e"}) +
                      ProcEventos(Db(), chave, "procEventoMDFe", "3.00"));
}

std::string Sefaz::EventoMDFe(Pedido& p) {
    // Closing, 110112, is registered for the MDF-e only; in EventoCTe the same type is not listed
    // and gets 215.
    static const RegraEvento regra{&kMDFe, "eventoMDFe", "retEventoMDFe", "mdfe_3.00", "eventoMDFe_v3.00.xsd",
                                   {{"110111", "evCancMDFe_v3.00.xsd"}, {"110112", "evEncMDFe_v3.00.xsd"}},
                                   "Evento registrado e vinculado a MDF-e"};
    // The header's state has precedence over the authoriser's, as SVRS serves several states and
    // its own code would be the default one.
    std::string cUF = p.cUFCabecalho.empty() ? CodigoDe(p.autorizador, "") : p.cUFCabecalho;
    return EventoDocumento(Db(), Config(), regra, p.tpAmb, p.doc.doc, p.texto, Config().File("esquemas"),
                           [&](const std::string& dh) { return NovoProtocolo("9", cUF, dh); }, cUF);
}

}  // namespace sefaz
