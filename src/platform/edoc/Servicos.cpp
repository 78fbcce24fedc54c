// What the senders of the four components share: the catalogue of the web
// services, the servers file, the SOAP 1.2 call over HTTPS with the
// company's certificate, the compressed messages and the files left for the
// module.
#include <libxml/tree.h>
#include <zlib.h>

#include <cstring>

#include "edoc/AccessKey.h"
#include "edoc/Events.h"
#include "edoc/Servicos.h"
#include "edoc/Components.h"
#include "edoc/ServicosSefaz.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"
#include "net/Http.h"
#include "rtl/Base64.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Strings.h"
#include "rtl/Zip.h"

namespace edoc {

namespace {

// NF-e 4.00, CT-e 4.00 and MDF-e 3.00 as their WSDLs publish them.
const TServicoSefaz kServicos[] = {
    {"NFeAutorizacao", "NFe", "http://www.portalfiscal.inf.br/nfe/wsdl/NFeAutorizacao4", "nfeAutorizacaoLote",
     "nfeDadosMsg", nullptr, "nfeResultMsg", false, false, false},
    {"NFeRetAutorizacao", "NFe", "http://www.portalfiscal.inf.br/nfe/wsdl/NFeRetAutorizacao4", "nfeRetAutorizacaoLote",
     "nfeDadosMsg", nullptr, "nfeResultMsg", false, false, false},
    {"NFeConsultaProtocolo", "NFe", "http://www.portalfiscal.inf.br/nfe/wsdl/NFeConsultaProtocolo4", "nfeConsultaNF",
     "nfeDadosMsg", nullptr, "nfeResultMsg", false, false, false},
    {"NFeStatusServico", "NFe", "http://www.portalfiscal.inf.br/nfe/wsdl/NFeStatusServico4", "nfeStatusServicoNF",
     "nfeDadosMsg", nullptr, "nfeResultMsg", false, false, false},
    {"NFeInutilizacao", "NFe", "http://www.portalfiscal.inf.br/nfe/wsdl/NFeInutilizacao4", "nfeInutilizacaoNF",
     "nfeDadosMsg", nullptr, "nfeResultMsg", false, false, false},
    {"NFeRecepcaoEvento", "NFe", "http://www.portalfiscal.inf.br/nfe/wsdl/NFeRecepcaoEvento4", "nfeRecepcaoEvento",
     "nfeDadosMsg", nullptr, "nfeResultMsg", false, false, false},
    {"NFeConsultaCadastro", "NFe", "http://www.portalfiscal.inf.br/nfe/wsdl/CadConsultaCadastro4", "consultaCadastro",
     "nfeDadosMsg", nullptr, "nfeResultMsg", false, false, false},
    {"NFeDistribuicaoDFe", "NFe", "http://www.portalfiscal.inf.br/nfe/wsdl/NFeDistribuicaoDFe", "nfeDistDFeInteresse",
     "nfeDadosMsg", "nfeDistDFeInteresse", "nfeDistDFeInteresseResult", false, false, true},
    {"CTeRecepcaoSinc", "CTe", "http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoSincV4", "cteRecepcao",
     "cteDadosMsg", nullptr, "cteRecepcaoResult", true, false, false},
    {"CTeConsulta", "CTe", "http://www.portalfiscal.inf.br/cte/wsdl/CTeConsultaV4", "cteConsultaCT", "cteDadosMsg",
     nullptr, "cteConsultaCTResult", false, false, false},
    {"CTeStatusServico", "CTe", "http://www.portalfiscal.inf.br/cte/wsdl/CTeStatusServicoV4", "cteStatusServicoCT",
     "cteDadosMsg", nullptr, "cteStatusServicoCTResult", false, false, false},
    {"CTeRecepcaoEvento", "CTe", "http://www.portalfiscal.inf.br/cte/wsdl/CTeRecepcaoEventoV4", "cteRecepcaoEvento",
     "cteDadosMsg", nullptr, "cteRecepcaoEventoResult", false, false, false},
    {"CTeDistribuicaoDFe", "CTe", "http://www.portalfiscal.inf.br/cte/wsdl/CTeDistribuicaoDFe", "cteDistDFeInteresse",
     "cteDadosMsg", "cteDistDFeInteresse", "cteDistDFeInteresseResult", false, false, true},
    {"MDFeRecepcaoSinc", "MDFe", "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoSinc", "mdfeRecepcao",
     "mdfeDadosMsg", nullptr, "mdfeRecepcaoResult", true, true, false},
    {"MDFeConsulta", "MDFe", "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeConsulta", "mdfeConsultaMDF",
     "mdfeDadosMsg", nullptr, "mdfeConsultaMDFResult", false, true, false},
    {"MDFeStatusServico", "MDFe", "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeStatusServico", "mdfeStatusServicoMDF",
     "mdfeDadosMsg", nullptr, "mdfeStatusServicoMDFResult", false, true, false},
    {"MDFeRecepcaoEvento", "MDFe", "http://www.portalfiscal.inf.br/mdfe/wsdl/MDFeRecepcaoEvento", "mdfeRecepcaoEvento",
     "mdfeDadosMsg", nullptr, "mdfeRecepcaoEventoResult", false, true, false},
};

// The message as it goes inside the body: without its XML declaration.
std::string SemDeclaracao(const std::string& xml) {
    size_t i = 0;
    while (i < xml.size() && (xml[i] == ' ' || xml[i] == '\r' || xml[i] == '\n' || xml[i] == '\t')) ++i;
    if (xml.compare(i, 5, "<?xml") == 0) {
        size_t fim = xml.find("?>", i);
        if (fim != std::string::npos) i = fim + 2;
        while (i < xml.size() && (xml[i] == '\r' || xml[i] == '\n')) ++i;
    }
    return xml.substr(i);
}

std::string Host(const std::string& url) {
    size_t i = url.find("://");
    i = i == std::string::npos ? 0 : i + 3;
    size_t fim = url.find_first_of("/?", i);
    return url.substr(i, fim == std::string::npos ? std::string::npos : fim - i);
}

std::string Resumo(const std::string& texto) {
    std::string t = rtl::Trim(texto);
    return rtl::Length(t) > 300 ? rtl::Copy(t, 1, 300) + "..." : t;
}

// The answer inside the SOAP envelope; EServico for a fault or a text that
// is not the service's answer.
std::string LerResposta(const net::THttpResponse& r, const TServicoSefaz& s, const std::string& host) {
    const std::string origem = std::string(s.nome) + " em " + host;
    xmlDoc* lido = xmlReadMemory(r.Body.data(), int(r.Body.size()), "resposta.xml", nullptr,
                                 XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!lido || lido->intSubset) {
        if (lido) xmlFreeDoc(lido);
        if (r.StatusCode != 200)
            throw EServico("Erro HTTP " + std::to_string(r.StatusCode) + " do serviço " + origem +
                           (Resumo(r.Body).empty() ? "" : ": " + Resumo(r.Body)));
        throw EServico("Resposta do serviço " + origem + " não é XML: " + Resumo(r.Body));
    }
    xml::Doc doc(lido);
    xmlNode* corpo = xml::Descendente(reinterpret_cast<xmlNode*>(doc.doc), "Body");
    if (xmlNode* falha = xml::Descendente(corpo, "Fault")) {
        xmlNode* texto = xml::Descendente(xml::Descendente(falha, "Reason"), "Text");
        if (!texto) texto = xml::Descendente(falha, "faultstring");
        throw EServico("Falha SOAP do serviço " + origem + ": " + rtl::Trim(xml::Texto(texto ? texto : falha)));
    }
    if (r.StatusCode != 200)
        throw EServico("Erro HTTP " + std::to_string(r.StatusCode) + " do serviço " + origem);
    xmlNode* resultado = xml::Descendente(corpo, s.resultado);
    xmlNode* resposta = xml::PrimeiroElemento(resultado);
    if (!resposta) throw EServico("Resposta do serviço " + origem + " sem o elemento " + s.resultado);
    return xml::Isolar(resposta);
}

std::string Envelope(const TServicoSefaz& s, const std::string& mensagem, const std::string& cUF) {
    std::string corpo = s.compactado ? CompactarBase64(mensagem) : SemDeclaracao(mensagem);
    std::string e = "<?xml version=\"1.0\" encoding=\"utf-8\"?><soap12:Envelope xmlns:soap12=\"";
    e += kSoap12;
    e += "\">";
    if (s.cabecalho) {
        e += "<soap12:Header><mdfeCabecMsg xmlns=\"" + std::string(s.wsdl) + "\"><cUF>" + cUF +
             "</cUF><versaoDados>3.00</versaoDados></mdfeCabecMsg></soap12:Header>";
    }
    e += "<soap12:Body>";
    if (s.envoltorio)
        e += "<" + std::string(s.envoltorio) + " xmlns=\"" + s.wsdl + "\"><" + s.dados + ">" + corpo + "</" + s.dados +
             "></" + s.envoltorio + ">";
    else
        e += "<" + std::string(s.dados) + " xmlns=\"" + s.wsdl + "\">" + corpo + "</" + s.dados + ">";
    e += "</soap12:Body></soap12:Envelope>";
    return e;
}

const char* NomeAmbiente(TAmbiente a) { return a == taProducao ? "Producao" : "Homologacao"; }

// The virtual contingency services of the modes and the emission form
// (tpEmis, the key's 35th digit) of the documents each authorises.
struct TContingenciaVirtual {
    const char* secao;
    TModoOperacao modo;
    const char* autorizador;
    char tpEmis;
};
const TContingenciaVirtual kContingencias[] = {
    {"NFe", moSVCAN, "SVC-AN", '6'},  {"NFe", moSVCRS, "SVC-RS", '7'}, {"NFCe", moSVCAN, "SVC-AN", '6'},
    {"NFCe", moSVCRS, "SVC-RS", '7'}, {"CTe", moSVCSP, "SVC-SP", '8'}, {"CTe", moSVCRS, "SVC-RS", '7'},
};

// What a virtual contingency service offers besides the calls of a key:
// authorisation, its receipts and the status. It voids no numbers.
bool SegueContingencia(const TServicoSefaz& s) {
    for (const char* nome :
         {"NFeAutorizacao", "NFeRetAutorizacao", "NFeStatusServico", "CTeRecepcaoSinc", "CTeStatusServico"})
        if (std::strcmp(s.nome, nome) == 0) return true;
    return false;
}

// The authoriser of a call: the national environment for its own services;
// the virtual contingency service of the mode for what it offers, and for a
// call of a key (`chave` not null) only when it authorised that document,
// as it knows no other; else the state's.
std::string Autorizador(const rtl::TIniFile& ini, const std::string& arquivo, const std::string& secao,
                        const TServicoSefaz& s, const std::string& uf, TModoOperacao modo, const std::string* chave) {
    if (s.nacional) return "AN";
    for (const TContingenciaVirtual& v : kContingencias) {
        if (secao != v.secao || modo != v.modo) continue;
        const bool daContingencia = chave ? ChaveDeAcesso(*chave) && (*chave)[34] == v.tpEmis : SegueContingencia(s);
        if (daContingencia) return v.autorizador;
    }
    std::string a = rtl::Trim(ini.ReadString(secao, rtl::UpperCase(uf), ""));
    if (a.empty()) a = rtl::Trim(ini.ReadString(secao, "Padrao", ""));
    if (a.empty()) throw EConfiguracao("Arquivo de servidores " + arquivo + " sem autorizador de " + secao + " para a UF " + uf);
    return a;
}

using xml::X;

}  // namespace

const TServicoSefaz* ServicoSefaz(std::string_view nome) {
    for (const auto& s : kServicos)
        if (nome == s.nome) return &s;
    return nullptr;
}

const TServicoSefaz* ServicoSefazPorWsdl(std::string_view wsdl) {
    for (const auto& s : kServicos)
        if (wsdl == s.wsdl) return &s;
    return nullptr;
}

std::string CompactarBase64(std::string_view texto) {
    z_stream z{};
    // 15 + 16: a gzip stream, as the services read it.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw rtl::EConvertError("Não foi possível compactar a mensagem");
    std::vector<uint8_t> saida(deflateBound(&z, uLong(texto.size())) + 32);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(texto.data()));
    z.avail_in = uInt(texto.size());
    z.next_out = saida.data();
    z.avail_out = uInt(saida.size());
    int rc = deflate(&z, Z_FINISH);
    saida.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) throw rtl::EConvertError("Não foi possível compactar a mensagem");
    return rtl::EncodeBase64(saida);
}

std::string DescompactarBase64(std::string_view base64) {
    const std::vector<uint8_t> dados = rtl::DecodeBase64(base64);
    try {
        return rtl::Inflate(std::string_view(reinterpret_cast<const char*>(dados.data()), dados.size()),
                            rtl::TInflateFormat::GzipOrZlib, {kLimiteDocumento, kRazaoDocumento});
    } catch (const rtl::EInflateLimit&) {
        throw rtl::EConvertError("Documento compactado recusado: passa de " + std::to_string(kLimiteDocumento >> 20) +
                                 " MiB ou de " + std::to_string(kRazaoDocumento) + " vezes o tamanho compactado");
    } catch (const rtl::EInflateError&) {
        throw rtl::EConvertError("Documento compactado inválido (gzip)");
    }
}

// ---- pieces of the senders --------------------------------------------------------------

std::string MensagemServico(const char* raiz, const char* ns, const char* versao, const std::string& conteudo) {
    return std::string("<") + raiz + " xmlns=\"" + ns + "\" versao=\"" + versao + "\">" + conteudo + "</" + raiz + ">";
}

std::string Campo(const char* nome, std::string_view valor) {
    return std::string("<") + nome + ">" + xml::Escapar(valor) + "</" + nome + ">";
}

std::string SoDigitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

std::string UFDaChave(const std::string& chave, const std::string& padrao) {
    static const char* const kUFs[] = {"RO", "AC", "AM", "RR", "PA", "AP", "TO", "MA", "PI", "CE", "RN", "PB", "PE", "AL",
                                       "SE", "BA", "MG", "ES", "RJ", "SP", "PR", "SC", "RS", "MS", "MT", "GO", "DF"};
    if (chave.size() >= 2)
        for (const char* uf : kUFs)
            if (CodigoUF(uf) == chave.substr(0, 2)) return uf;
    return padrao;
}

std::string ChaveDoGrupo(xmlNode* inf, const char* prefixo) {
    std::string id = xml::Atributo(inf, "Id");
    return id.rfind(prefixo, 0) == 0 ? id.substr(std::strlen(prefixo)) : std::string();
}

bool Autorizado(std::string_view cStat) { return cStat == "100" || cStat == "150"; }
bool Denegado(std::string_view cStat) { return cStat == "110" || cStat == "301" || cStat == "302" || cStat == "303"; }
bool EventoRegistrado(std::string_view cStat) { return cStat == "135" || cStat == "155"; }
bool EmProcessamento(std::string_view cStat) { return cStat == "103" || cStat == "104" || cStat == "105"; }

std::string ProcDocumento(const char* raiz, const char* ns, const char* versao, const std::string& documento,
                          xmlNode* protocolo) {
    xml::Doc lido(LerXml(documento));
    xml::Doc proc(xmlNewDoc(X("1.0")));
    xmlNode* r = xmlNewDocNode(proc.doc, nullptr, X(raiz), nullptr);
    xmlDocSetRootElement(proc.doc, r);
    xmlSetNs(r, xmlNewNs(r, X(ns), nullptr));
    xmlNewProp(r, X("versao"), X(versao));
    xmlAddChild(r, xmlDocCopyNode(lido.Raiz(), proc.doc, 1));
    xmlAddChild(r, xmlDocCopyNode(protocolo, proc.doc, 1));
    return GravarXml(proc.doc);
}

// ---- the component's side ------------------------------------------------------------

void TspdComponente::LerConfigServicos(const rtl::TIniFile& ini, const std::string& secao, const std::string& pasta) {
    if (ini.ValueExists(secao, "CadeiaCertificados")) {
        std::string v = rtl::Trim(ini.ReadString(secao, "CadeiaCertificados", ""));
        CadeiaCertificados = v.empty() || v[0] == '/' ? v : pasta + v;
    }
    if (ini.ValueExists(secao, "TempoConexao")) TempoConexao = ini.ReadInteger(secao, "TempoConexao", TempoConexao);
    if (ini.ValueExists(secao, "TempoResposta")) TempoResposta = ini.ReadInteger(secao, "TempoResposta", TempoResposta);
    // The servers file lives in the settings' folder unless named elsewhere.
    if (ArquivoServidores.empty()) ArquivoServidores = pasta + "servidores.ini";
}

std::string TspdComponente::ChamarServico(const char* servico, const std::string& mensagem, const std::string& uf,
                                          const std::string& autorizador) {
    return Chamar(servico, mensagem, uf, autorizador, nullptr);
}

std::string TspdComponente::ChamarServicoDaChave(const char* servico, const std::string& mensagem,
                                                 const std::string& chave) {
    const std::string k = rtl::Trim(chave);
    return Chamar(servico, mensagem, UFDaChave(k, UF), "", &k);
}

std::string TspdComponente::Chamar(const char* servico, const std::string& mensagem, const std::string& uf,
                                   const std::string& autorizador, const std::string* chave) {
    const TServicoSefaz* s = ServicoSefaz(servico);
    if (!s) throw EConfiguracao(std::string("Serviço desconhecido: ") + servico);
    if (ArquivoServidores.empty() || !rtl::FileExists(ArquivoServidores))
        throw EConfiguracao("Arquivo de servidores não encontrado: " +
                            (ArquivoServidores.empty() ? std::string("(ArquivoServidores)") : ArquivoServidores));
    rtl::TIniFile ini(ArquivoServidores);
    const std::string secao = SecaoConfig();
    const std::string aut =
        autorizador.empty() ? Autorizador(ini, ArquivoServidores, secao, *s, uf, ModoOperacao, chave) : autorizador;
    const std::string secaoUrl = secao + " " + aut + " " + NomeAmbiente(Ambiente);
    std::string url = rtl::Trim(ini.ReadString(secaoUrl, s->nome, ""));
    if (url.empty())
        throw EConfiguracao("Arquivo de servidores " + ArquivoServidores + " sem o serviço " + s->nome + " em [" +
                            secaoUrl + "]");
    // The certificate goes with every call: refused here when it cannot serve
    // (expired, wrong password) rather than as a handshake failure.
    Certificado();

    net::THttpRequest req;
    req.Method = "POST";
    req.Url = url;
    req.Body = Envelope(*s, mensagem, uf.empty() ? std::string() : CodigoUF(uf));
    req.Headers = {{"Content-Type", std::string("application/soap+xml; charset=utf-8; action=\"") + s->wsdl + "/" +
                                        s->operacao + "\""}};
    req.ConnectTimeout = TempoConexao;
    req.Timeout = TempoResposta;
    req.CAFile = CadeiaCertificados;
    req.ClientCertificate.Format = net::THttpClientCertificate::TFormat::Pkcs12;
    req.ClientCertificate.CertFile = CaminhoCertificado;
    req.ClientCertificate.Password = SenhaCertificado;
    const std::string host = Host(url);
    net::THttpResponse r;
    try {
        r = net::HttpExecute(req);
    } catch (const net::EHttpError& e) {
        std::string causa = e.Message();
        if (causa.rfind("HTTP: ", 0) == 0) causa = causa.substr(6);
        throw EComunicacao(std::string(e.IsTimeout() ? "Tempo esgotado na comunicação com " : "Falha de comunicação com ") +
                           host + " (" + s->nome + "): " + causa);
    }
    return LerResposta(r, *s, host);
}

bool TspdComponente::GravarArquivoAutorizado(const std::string& pasta, const std::string& nome,
                                             const std::string& conteudo) {
    if (rtl::Trim(pasta).empty()) return false;
    const std::string dir = rtl::IncludeTrailingPathDelimiter(pasta);
    try {
        if (!rtl::ForceDirectories(dir)) throw EConfiguracao("Não foi possível criar a pasta " + dir);
        rtl::WriteFileText(dir + nome, conteudo);
        return true;
    } catch (const std::exception& e) {
        // The tax service has answered already: with a handler the answer
        // still reaches the caller and only the copy is reported.
        if (!AoFalharArquivo) throw;
        AoFalharArquivo("O XML " + nome + " não foi gravado: " + e.what());
        return false;
    }
}

namespace {

std::string ArquivoEnviado(const TEnvio& tipo, const std::string& pasta, const std::string& chave) {
    return rtl::IncludeTrailingPathDelimiter(pasta) + ".enviadas/" + chave + tipo.sufixo;
}

bool GuardaEmPasta(const std::string& pasta, const std::string& chave) {
    return !rtl::Trim(pasta).empty() && ChaveDeAcesso(chave);
}

// The protocol's digest is the one of the document the service received: a
// document of the same key signed another time is not the one it authorised.
bool MesmoResumo(const std::string& documento, xmlNode* infProt) {
    const std::string digVal = rtl::Trim(xml::Texto(xml::Filho(infProt, "digVal")));
    if (digVal.empty()) return true;
    xml::Doc doc(LerXml(documento));
    return rtl::Trim(xml::Texto(xml::Descendente(xml::Filho(doc.Raiz(), "Signature"), "DigestValue"))) == digVal;
}

}  // namespace

void TspdComponente::GuardarEnviado(const TEnvio& tipo, const std::string& pasta, const std::string& chave,
                                    const std::string& texto) {
    enviados_[chave] = texto;
    if (!GuardaEmPasta(pasta, chave)) return;
    const std::string arquivo = ArquivoEnviado(tipo, pasta, chave);
    // Best effort: the authorised file goes to the same folder, and its own
    // failure is the one reported; this run still has the text in memory.
    if (rtl::ForceDirectories(rtl::ExtractFilePath(arquivo))) {
        try {
            rtl::WriteFileText(arquivo, texto);
        } catch (const std::exception&) {
        }
    }
}

bool TspdComponente::EnviadoAguardando(const std::string& chave) const { return enviados_.count(chave) > 0; }

std::optional<std::string> TspdComponente::Enviado(const TEnvio& tipo, const std::string& pasta,
                                                   const std::string& chave) const {
    if (auto it = enviados_.find(chave); it != enviados_.end()) return it->second;
    if (!GuardaEmPasta(pasta, chave)) return std::nullopt;
    const std::string arquivo = ArquivoEnviado(tipo, pasta, chave);
    if (!rtl::FileExists(arquivo)) return std::nullopt;
    try {
        std::string texto = rtl::ReadFileText(arquivo);
        // Only the document of that very key, as it was signed, is taken as the one sent.
        xml::Doc doc(LerXml(texto));
        xmlNode* raiz = doc.Raiz();
        if (!raiz || xmlStrcmp(raiz->name, X(tipo.raiz)) != 0 || !raiz->ns ||
            xmlStrcmp(raiz->ns->href, X(tipo.ns)) != 0 || !xml::Filho(raiz, "Signature") ||
            ChaveDoGrupo(xml::Filho(raiz, tipo.grupo), tipo.raiz) != chave || !VerificarAssinatura(texto))
            return std::nullopt;
        return texto;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void TspdComponente::GravarProtocolo(const TEnvio& tipo, const std::string& pasta,
                                     const std::vector<std::string>& destinos, xmlNode* prot,
                                     const std::string& chave) {
    xmlNode* inf = xml::Filho(prot, "infProt");
    const std::string doProtocolo = xml::Texto(xml::Filho(inf, ("ch" + std::string(tipo.raiz)).c_str()));
    const std::string cStat = xml::Texto(xml::Filho(inf, "cStat"));
    // A duplicate says the service holds that key already: the kept copy may
    // be the very one it authorised, which a status query then finds.
    if (!prot || doProtocolo.empty() || (!chave.empty() && doProtocolo != chave) || EmProcessamento(cStat) ||
        cStat == "204")
        return;
    const std::optional<std::string> enviado = Enviado(tipo, pasta, doProtocolo);
    if (!enviado) return;
    bool gravado = true;
    // A denied document is kept by the service under its number with the
    // denial's protocol, and by the issuer too: its processed file is left
    // as an authorised one's (printing takes only an authorised one).
    if (Autorizado(cStat) || Denegado(cStat)) {
        if (!MesmoResumo(*enviado, inf)) return;
        const std::string proc = ProcDocumento(tipo.proc, tipo.ns, tipo.versao, *enviado, prot);
        for (const std::string& destino : destinos)
            if (!rtl::Trim(destino).empty())
                gravado = GravarArquivoAutorizado(destino, doProtocolo + tipo.sufixo, proc) && gravado;
    }
    // Answered for good (authorised, denied or rejected): a new send brings
    // it again. The kept copy stays while a processed file is missing.
    enviados_.erase(doProtocolo);
    if (gravado && GuardaEmPasta(pasta, doProtocolo)) rtl::DeleteFile(ArquivoEnviado(tipo, pasta, doProtocolo));
}

}  // namespace edoc
