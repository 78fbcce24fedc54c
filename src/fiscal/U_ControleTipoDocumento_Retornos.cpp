// The parsers of the tax services' answers and their small helpers.
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <vector>

#include "db/Query.h"
#include "edoc/Events.h"
#include "edoc/Signature.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

namespace U_ControleTipoDocumento {

using U_KORVA::TRetornoManager;
using U_KORVA::TRetornoRecibo;

namespace {

struct DocXml {
    xmlDoc* doc = nullptr;
    explicit DocXml(const std::string& xml) : doc(edoc::LerXml(xml)) {}
    ~DocXml() { xmlFreeDoc(doc); }
    xmlNode* Raiz() const { return xmlDocGetRootElement(doc); }
};

// The node's name as the answer writes it (with its prefix, when it has one).
std::string Nome(const xmlNode* n) {
    std::string nome = reinterpret_cast<const char*>(n->name);
    if (n->ns && n->ns->prefix) return reinterpret_cast<const char*>(n->ns->prefix) + (":" + nome);
    return nome;
}

std::string Texto(const xmlNode* n) {
    xmlChar* c = xmlNodeGetContent(n);
    std::string r = c ? reinterpret_cast<const char*>(c) : "";
    xmlFree(c);
    return r;
}

std::vector<xmlNode*> Filhos(const xmlNode* n) {
    std::vector<xmlNode*> r;
    if (!n) return r;
    for (xmlNode* c = n->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) r.push_back(c);
    return r;
}

xmlNode* PrimeiroFilho(const xmlNode* n) {
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

xmlNode* Filho(const xmlNode* n, const char* nome) {
    for (xmlNode* c : Filhos(n))
        if (Nome(c) == nome) return c;
    return nullptr;
}

std::string Data(const xmlNode* n) { return formatarDataHoraSefaz(Texto(n)); }

void GuardarXml(TRetornoManager& r, const std::string& xml) {
    r.XML.Clear();
    r.XML.SetText(xml);
}

// Runs `ler` over the answer's root and keeps the answer in XML.
template <class F>
TRetornoManager Ler(const std::string& xml, F ler) {
    DocXml d(xml);
    TRetornoManager r;
    xmlNode* raiz = d.Raiz();
    if (!raiz) return r;
    ler(raiz, r);
    GuardarXml(r, xml);
    return r;
}

}  // namespace

TRetornoManager lerRetornoSefaz(const std::string& xml) {
    return Ler(xml, [](xmlNode* raiz, TRetornoManager& r) {
        for (xmlNode* c : Filhos(raiz)) {
            std::string n = Nome(c);
            if (n == "xMotivo") r.descricaoRetorno = Texto(c);
            else if (n == "cStat") r.situacao = Texto(c);
        }
    });
}

TRetornoManager lerRetornoLote(const std::string& xml) {
    return Ler(xml, [](xmlNode* raiz, TRetornoManager& r) {
        xmlNode* motivo = Filho(raiz, "xMotivo");
        xmlNode* stat = Filho(raiz, "cStat");
        if (!motivo || !stat)
            throw rtl::Exception("Resposta do lote sem " + std::string(!stat ? "cStat" : "xMotivo") + " em " +
                                 Nome(raiz));
        for (xmlNode* c : Filhos(raiz)) {
            r.descricaoSituacao = Texto(motivo);
            r.situacao = Texto(stat);
            std::string n = Nome(c);
            if (n == "infRec") {
                if (xmlNode* rec = Filho(c, "nRec")) r.recibo = Texto(rec);
            } else if (n == "protMDFe" || n == "protCTe") {
                for (xmlNode* f : Filhos(PrimeiroFilho(c))) {
                    std::string m = Nome(f);
                    if (m == "chMDFe" || m == "chCTe") r.chaveAcesso = Texto(f);
                    else if (m == "nProt") r.protocolo = Texto(f);
                    else if (m == "dhRecbto") r.dataAutorizacao = Data(f);
                }
            } else if (n == "protNFe") {
                for (xmlNode* f : Filhos(PrimeiroFilho(c))) {
                    std::string m = Nome(f);
                    if (m == "chNFe") r.chaveAcesso = Texto(f);
                    else if (m == "nProt") r.protocolo = Texto(f);
                    else if (m == "dhRecbto") r.dataAutorizacao = Data(f);
                    else if (m == "nRec") r.recibo = Texto(f);
                    else if (m == "xMotivo") r.descricaoSituacao = Texto(f);
                    else if (m == "cStat") r.situacao = Texto(f);
                }
                // A synchronous authorisation carries no receipt: its protocol serves.
                if (!r.protocolo.empty() && !r.dataAutorizacao.empty() && r.recibo.empty()) r.recibo = r.protocolo;
            }
        }
    });
}

TRetornoRecibo lerRetornoRecibo(const std::string& xml, int quantidade) {
    DocXml d(xml);
    TRetornoRecibo r;
    xmlNode* raiz = d.Raiz();
    if (!raiz) return r;
    r.protNFe.resize(size_t(std::max(quantidade, 0)));
    size_t proximo = 0;
    for (xmlNode* c : Filhos(raiz)) {
        std::string n = Nome(c);
        if (n == "nRec") r.nRec = Texto(c);
        else if (n == "cStat") r.cStat = Texto(c);
        else if (n == "dhRecbto") r.dhRecbto = Data(c);
        else if (n == "xMotivo") r.xMotivo = Texto(c);
        else if (n == "protNFe") {
            // More protocols than documents sent: the extra ones are kept too
            // rather than lost.
            if (proximo >= r.protNFe.size()) r.protNFe.resize(proximo + 1);
            TRetornoManager& p = r.protNFe[proximo++];
            for (xmlNode* f : Filhos(PrimeiroFilho(c))) {
                std::string m = Nome(f);
                if (m == "chNFe") p.chaveAcesso = Texto(f);
                else if (m == "cStat") p.situacao = Texto(f);
                else if (m == "nProt") p.protocolo = Texto(f);
                else if (m == "dhRecbto") p.dataAutorizacao = Data(f);
                else if (m == "xMotivo") p.descricaoSituacao = Texto(f);
            }
            GuardarXml(p, xml);
        }
    }
    return r;
}

TRetornoManager lerRetornoEvento(const std::string& xml) {
    return Ler(xml, [](xmlNode* raiz, TRetornoManager& r) {
        for (xmlNode* c : Filhos(raiz)) {
            std::string n = Nome(c);
            if (n == "retEnvEvento") {
                for (xmlNode* ev : Filhos(c)) {
                    if (Nome(ev) != "retEvento") continue;
                    for (xmlNode* f : Filhos(PrimeiroFilho(ev))) {
                        std::string m = Nome(f);
                        if (m == "chNFe") r.chaveAcesso = Texto(f);
                        else if (m == "cStat") r.codigoRetorno = Texto(f);
                        else if (m == "nProt") r.protocoloCancelamento = Texto(f);
                        else if (m == "dhRegEvento") r.dataCancelamento = Data(f);
                        else if (m == "xMotivo") r.descricaoRetorno = Texto(f);
                        else if (m == "xEvento") r.descricaoRetorno = r.descricaoRetorno + ". " + Texto(f);
                    }
                }
            } else if (n == "infEvento") {
                for (xmlNode* f : Filhos(c)) {
                    std::string m = Nome(f);
                    if (m == "chCTe" || m == "chMDFe") r.chaveAcesso = Texto(f);
                    else if (m == "nProt") r.protocoloCancelamento = Texto(f);
                    else if (m == "cStat") r.situacao = Texto(f);
                    else if (m == "dhRegEvento") r.dataCancelamento = Data(f);
                    else if (m == "xMotivo") r.descricaoSituacao = Texto(f);
                }
            } else if (n == "retEvento") {
                for (xmlNode* f : Filhos(PrimeiroFilho(c))) {
                    std::string m = Nome(f);
                    if (m == "chNFe") r.chaveAcesso = Texto(f);
                    else if (m == "cStat") r.situacao = Texto(f);
                    else if (m == "nProt") r.protocoloCancelamento = Texto(f);
                    else if (m == "dhRegEvento") r.dataCancelamento = Data(f);
                    else if (m == "xMotivo") r.descricaoSituacao = Texto(f);
                    else if (m == "xEvento") r.descricaoRetorno = r.descricaoSituacao + ". " + Texto(f);
                }
            }
        }
        if (!rtl::Trim(r.descricaoSituacao).empty() && rtl::Trim(r.descricaoRetorno).empty())
            r.descricaoRetorno = r.descricaoSituacao;
    });
}

TRetornoManager lerRetornoEventoCTe(const std::string& xml) {
    return Ler(xml, [](xmlNode* raiz, TRetornoManager& r) {
        const bool eventoCTe = Nome(raiz) == "retEventoCTe";
        for (xmlNode* c : Filhos(raiz)) {
            std::string n = Nome(c);
            if (n == "infEvento" && eventoCTe) {
                for (xmlNode* f : Filhos(c)) {
                    std::string m = Nome(f);
                    if (m == "chCTe") r.chaveAcesso = Texto(f);
                    else if (m == "nProt") r.protocolo = Texto(f);
                    else if (m == "dhRegEvento") r.dataAutorizacao = Data(f);
                    else if (m == "cStat") r.situacao = Texto(f);
                    else if (m == "xMotivo") r.descricaoSituacao = Texto(f);
                }
            } else if (n == "retEnvEvento") {
                for (xmlNode* ev : Filhos(c)) {
                    if (Nome(ev) != "retEvento") continue;
                    for (xmlNode* f : Filhos(PrimeiroFilho(ev))) {
                        std::string m = Nome(f);
                        if (m == "xMotivo") r.descricaoRetorno = Texto(f);
                        else if (m == "cStat") r.situacao = Texto(f);
                        else if (m == "dhRegEvento") r.dataAutorizacao = Data(f);
                        else if (m == "nProt") r.protocolo = Texto(f);
                    }
                }
            }
        }
    });
}

TRetornoManager lerRetornoCancelamento(const std::string& xml) {
    return Ler(xml, [](xmlNode* raiz, TRetornoManager& r) {
        const auto retEvento = [&r](xmlNode* ev) {
            for (xmlNode* f : Filhos(PrimeiroFilho(ev))) {
                std::string m = Nome(f);
                if (m == "cStat") r.situacao = Texto(f);
                else if (m == "xMotivo") r.descricaoSituacao = Texto(f);
                else if (m == "chNFe") r.chaveAcesso = Texto(f);
                else if (m == "nProt") r.protocoloCancelamento = Texto(f);
                else if (m == "dhRegEvento") r.dataCancelamento = Data(f);
            }
        };
        for (xmlNode* c : Filhos(raiz)) {
            std::string n = Nome(c);
            if (n == "cStat") r.situacao = Texto(c);
            else if (n == "xMotivo") r.descricaoSituacao = Texto(c);
            else if (n == "protNFe" || n == "protCTe" || n == "protMDFe") {
                for (xmlNode* f : Filhos(PrimeiroFilho(c))) {
                    std::string m = Nome(f);
                    if (m == "chNFe" || m == "chCTe" || m == "chMDFe") r.chaveAcesso = Texto(f);
                    else if (m == "nProt") r.protocolo = Texto(f);
                    else if (m == "dhRecbto") r.dataAutorizacao = Data(f);
                }
            } else if (n == "retCancNFe") {
                for (xmlNode* f : Filhos(PrimeiroFilho(c))) {
                    std::string m = Nome(f);
                    if (m == "chNFe") r.chaveAcesso = Texto(f);
                    else if (m == "nProt") r.protocoloCancelamento = Texto(f);
                    else if (m == "dhRecbto") r.dataCancelamento = Data(f);
                }
            } else if (n == "procEventoNFe" || n == "procEventoCTe" || n == "procEventoMDFe") {
                const char* grupo = n == "procEventoNFe" ? "retEvento" : n == "procEventoCTe" ? "retEventoCTe" : "retEventoMDFe";
                const char* chave = n == "procEventoNFe" ? "chNFe" : n == "procEventoCTe" ? "chCTe" : "chMDFe";
                const bool mdfe = n == "procEventoMDFe";
                for (xmlNode* ev : Filhos(c)) {
                    if (Nome(ev) != grupo) continue;
                    xmlNode* inf = PrimeiroFilho(ev);
                    for (xmlNode* f : Filhos(inf)) {
                        xmlNode* tp = Filho(inf, "tpEvento");
                        if (!tp) throw rtl::Exception("Evento sem tpEvento em " + n);
                        std::string tipo = Texto(tp), m = Nome(f);
                        if (tipo == "110111") {
                            if (m == chave) r.chaveAcesso = Texto(f);
                            else if (m == "nProt") r.protocoloCancelamento = Texto(f);
                            else if (m == "dhRegEvento") r.dataCancelamento = Data(f);
                        } else if (mdfe && tipo == "110112") {
                            if (m == "chMDFe") r.chaveAcesso = Texto(f);
                            else if (m == "nProt") r.protocoloEncerramento = Texto(f);
                            else if (m == "dhRegEvento") r.dataEncerramento = Data(f);
                        }
                    }
                }
            } else if (n == "retEnvEvento") {
                for (xmlNode* ev : Filhos(c))
                    if (Nome(ev) == "retEvento") retEvento(ev);
            } else if (n == "retEvento") {
                // The event batch's own answer: the event's status, not the
                // batch's, tells whether it was registered.
                retEvento(c);
            }
        }
    });
}

TRetornoManager lerRetornoInutilizacao(const std::string& xml) {
    return Ler(xml, [](xmlNode* raiz, TRetornoManager& r) {
        for (xmlNode* c : Filhos(raiz)) {
            if (Nome(c) != "infInut") continue;
            for (xmlNode* f : Filhos(c)) {
                std::string m = Nome(f);
                if (m == "cStat") r.codigoRetorno = Texto(f);
                else if (m == "dhRecbto") r.dataAutorizacao = Data(f);
                else if (m == "xMotivo") r.descricaoRetorno = Texto(f);
                else if (m == "nProt") r.protocolo = Texto(f);
            }
        }
    });
}

TRetornoManager lerRetornoConsultaSituacao(const std::string& xml) {
    return Ler(xml, [](xmlNode* raiz, TRetornoManager& r) {
        for (xmlNode* c : Filhos(raiz)) {
            std::string n = Nome(c);
            if (n == "cStat" || n == "cSitNFe") r.situacao = Texto(c);
            else if (n == "xMotivo") r.descricaoSituacao = Texto(c);
            else if (n == "protNFe") {
                for (xmlNode* f : Filhos(PrimeiroFilho(c))) {
                    std::string m = Nome(f);
                    if (m == "cStat") r.situacao = Texto(f);
                    else if (m == "xMotivo") r.descricaoSituacao = Texto(f);
                    else if (m == "chNFe") r.chaveAcesso = Texto(f);
                    else if (m == "nProt") r.protocolo = Texto(f);
                    else if (m == "dhRecbto") r.dataAutorizacao = Data(f);
                }
            } else if (n == "resNFe") {
                for (xmlNode* f : Filhos(c)) {
                    std::string m = Nome(f);
                    if (m == "cSitNFe") r.situacao = Texto(f);
                    else if (m == "chNFe") r.chaveAcesso = Texto(f);
                    else if (m == "nProt") r.protocolo = Texto(f);
                    else if (m == "dhRecbto") r.dataAutorizacao = Data(f);
                }
            }
        }
    });
}

std::string lerRetornoDistribuicaoDFe(const std::string& xml) {
    DocXml d(xml);
    std::string r;
    for (xmlNode* c : Filhos(d.Raiz())) {
        if (Nome(c) != "loteDistDFeInt") continue;
        xmlNode* f = PrimeiroFilho(c);
        r = f && Nome(f) == "docZip" ? Texto(f) : std::string();
    }
    return r;
}

std::string converterStatusSituacao(int cStat) {
    switch (cStat) {
    // 150 and 155: authorised, cancelled out of time; they stand all the same.
    case 1: case 100: case 138: case 150: return "A";
    case 3: case 101: case 135: case 151: case 155: return "C";
    case 103: case 104: case 105: case 204: case 501: return "P";
    // Denied use: the number is spent, whichever party is irregular.
    case 110: case 301: case 302: case 303: return "G";
    case 132: return "E";
    case 656: return "X";
    default: return "D";
    }
}

std::string formatarDataHoraSefaz(const std::string& dataHora) {
    if (rtl::Trim(dataHora).empty()) return {};
    std::string d = rtl::Copy(dataHora, 1, 19);
    return rtl::Copy(d, 9, 2) + "/" + rtl::Copy(d, 6, 2) + "/" + rtl::Copy(d, 1, 4) + " " + rtl::Copy(d, 12, 8);
}

std::string formatarDataHoraUTC(const std::string& sufixo, rtl::TDateTime data) {
    // The clock is the machine's; the tax service reads the time by the
    // offset written after it.
    if (!sufixo.empty()) data = edoc::HoraNoFuso(data, sufixo);
    std::string r = rtl::FormatDateTime("yyyy-mm-dd", data) + "T" + rtl::FormatDateTime("hh:nn:ss", data);
    return sufixo.empty() ? r : r + sufixo;
}

std::string extrairTextoEntre(const std::string& texto, const std::string& inicio, const std::string& fim) {
    int a = rtl::Pos(inicio, texto);
    if (a == 0) return {};
    int b = rtl::Pos(fim, texto);
    int de = a + rtl::Length(inicio) + 1;
    if (b - de <= 0) return {};
    return rtl::Copy(texto, de, b - de);
}

std::string retornaFusoHorario(const std::string& UF) {
    auto q = std::make_unique<db::TQuery>();
    q->SetDatabaseName("data_base");
    q->SQL().Add("select fuso_horario from korva_mat.estado where uf = :pUF");
    q->ParamByName("pUF").SetAsString(UF);
    q->Open();
    return q->IsEmpty() ? std::string() : q->FieldByName("FUSO_HORARIO").AsString();
}

std::string retornaDiretorioTemporario() { return rtl::GetTempDir(); }

}  // namespace U_ControleTipoDocumento
