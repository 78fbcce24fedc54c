#include "Proc.h"

#include <libxml/tree.h>

#include <cstring>

#include "edoc/Events.h"
#include "edoc/Schema.h"
#include "edoc/Signature.h"
#include "edoc/XmlUtil.h"

namespace manager {

namespace exml = edoc::xml;

namespace {

const char* const kVerAplic = "FAT-MANAGER_1.0";

const xmlChar* X(const char* s) { return reinterpret_cast<const xmlChar*>(s); }
const xmlChar* X(const std::string& s) { return X(s.c_str()); }

struct Doc {
    explicit Doc(xmlDoc* d) : doc(d) {}
    ~Doc() { xmlFreeDoc(doc); }
    Doc(const Doc&) = delete;
    Doc& operator=(const Doc&) = delete;
    xmlNode* Raiz() const { return xmlDocGetRootElement(doc); }
    xmlDoc* doc;
};

const char* Namespace(TTipo tipo) {
    switch (tipo) {
        case TTipo::CTe: return "http://www.portalfiscal.inf.br/cte";
        case TTipo::MDFe: return "http://www.portalfiscal.inf.br/mdfe";
        default: return "http://www.portalfiscal.inf.br/nfe";
    }
}

// A new document whose root element carries the kind's namespace.
xmlDoc* NovoDocumento(TTipo tipo, const char* raiz, const std::string& versao) {
    xmlDoc* doc = xmlNewDoc(X("1.0"));
    xmlNode* r = xmlNewDocNode(doc, nullptr, X(raiz), nullptr);
    xmlDocSetRootElement(doc, r);
    xmlSetNs(r, xmlNewNs(r, X(Namespace(tipo)), nullptr));
    if (!versao.empty()) xmlNewProp(r, X("versao"), X(versao));
    return doc;
}

xmlNode* Filho(xmlNode* pai, const char* nome, const std::string& texto = {}) {
    xmlNode* n = xmlNewDocNode(pai->doc, pai->ns, X(nome), nullptr);
    xmlAddChild(pai, n);
    if (!texto.empty()) xmlNodeAddContent(n, X(texto));
    return n;
}

xmlNode* Grupo(xmlNode* pai, const char* nome, const std::string& versao) {
    xmlNode* n = Filho(pai, nome);
    if (!versao.empty()) xmlNewProp(n, X("versao"), X(versao));
    return n;
}

// A copy of an element of another document placed under pai.
void Copiar(xmlNode* pai, xmlNode* origem) { xmlAddChild(pai, xmlDocCopyNode(origem, pai->doc, 1)); }

// The element as one line of text, without the XML declaration.
std::string Texto(xmlNode* n) {
    xmlBuffer* buf = xmlBufferCreate();
    xmlNodeDump(buf, n->doc, n, 0, 0);
    std::string r(reinterpret_cast<const char*>(xmlBufferContent(buf)), size_t(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return r;
}

std::string Pasta(TTipo tipo) {
    switch (tipo) {
        case TTipo::CTe: return "cte_4.00/";
        case TTipo::MDFe: return "mdfe_3.00/";
        default: return "nfe_4.00/";
    }
}

std::string Validado(Doc& d, const std::string& esquemas, TTipo tipo, const char* arquivo) {
    edoc::Validate(d.doc, esquemas + "/" + Pasta(tipo) + arquivo);
    return Texto(d.Raiz());
}

const char* NomeDocumento(TTipo tipo) {
    switch (tipo) {
        case TTipo::CTe: return "CTe";
        case TTipo::MDFe: return "MDFe";
        default: return "NFe";
    }
}

const char* GrupoInf(TTipo tipo) {
    switch (tipo) {
        case TTipo::CTe: return "infCte";
        case TTipo::MDFe: return "infMDFe";
        default: return "infNFe";
    }
}

std::string DigestValue(xmlNode* documento) {
    xmlNode* sig = exml::Filho(documento, "Signature");
    return exml::Texto(exml::Filho(exml::Filho(exml::Filho(sig, "SignedInfo"), "Reference"), "DigestValue"));
}

}  // namespace

std::vector<TDocumentoAssinado> DocumentosAssinados(TTipo tipo, const std::string& xml) {
    Doc d(edoc::LerXml(xml));
    xmlNode* raiz = d.Raiz();
    const char* nome = NomeDocumento(tipo);
    std::vector<xmlNode*> docs = std::strcmp(reinterpret_cast<const char*>(raiz->name), nome) == 0
                                     ? std::vector<xmlNode*>{raiz}
                                     : exml::Filhos(raiz, nome);
    std::string lote = exml::Texto(exml::Filho(raiz, "idLote"));
    std::vector<TDocumentoAssinado> r;
    for (xmlNode* n : docs) {
        xmlNode* inf = exml::Filho(n, GrupoInf(tipo));
        xmlNode* ide = exml::Filho(inf, "ide");
        xmlNode* emit = exml::Filho(inf, "emit");
        TDocumentoAssinado a;
        std::string id = exml::Atributo(inf, "Id");
        a.chave = id.size() > std::strlen(nome) ? id.substr(std::strlen(nome)) : "";
        a.numero = exml::Texto(exml::Filho(ide, tipo == TTipo::CTe ? "nCT" : tipo == TTipo::MDFe ? "nMDF" : "nNF"));
        a.serie = exml::Texto(exml::Filho(ide, "serie"));
        a.modelo = exml::Texto(exml::Filho(ide, "mod"));
        a.tpEmis = exml::Texto(exml::Filho(ide, "tpEmis"));
        a.dhEmi = exml::Texto(exml::Filho(ide, "dhEmi"));
        a.cnpjEmitente = exml::Texto(exml::Filho(emit, "CNPJ"));
        if (a.cnpjEmitente.empty()) a.cnpjEmitente = exml::Texto(exml::Filho(emit, "CPF"));
        a.idLote = lote;
        a.digVal = DigestValue(n);
        // The document alone keeps its namespace on its own element.
        Doc so(xmlNewDoc(X("1.0")));
        xmlDocSetRootElement(so.doc, xmlDocCopyNode(n, so.doc, 1));
        a.xml = Texto(so.Raiz());
        r.push_back(std::move(a));
    }
    return r;
}

std::string ProcDocumento(TTipo tipo, const std::string& documento, const TProtocolo& p, const std::string& esquemas) {
    Doc origem(edoc::LerXml(documento));
    xmlNode* inf = exml::Filho(origem.Raiz(), GrupoInf(tipo));
    std::string versao = exml::Atributo(inf, "versao");
    const char* raiz = tipo == TTipo::CTe ? "cteProc" : tipo == TTipo::MDFe ? "mdfeProc" : "nfeProc";
    const char* prot = tipo == TTipo::CTe ? "protCTe" : tipo == TTipo::MDFe ? "protMDFe" : "protNFe";
    const char* chave = tipo == TTipo::CTe ? "chCTe" : tipo == TTipo::MDFe ? "chMDFe" : "chNFe";
    Doc d(NovoDocumento(tipo, raiz, versao));
    Copiar(d.Raiz(), origem.Raiz());
    xmlNode* infProt = Filho(Grupo(d.Raiz(), prot, versao), "infProt");
    xmlNewProp(infProt, X("Id"), X("ID" + p.nProt));
    Filho(infProt, "tpAmb", p.tpAmb);
    Filho(infProt, "verAplic", kVerAplic);
    Filho(infProt, chave, p.chave);
    Filho(infProt, "dhRecbto", p.dhRecbto);
    Filho(infProt, "nProt", p.nProt);
    Filho(infProt, "digVal", p.digVal);
    Filho(infProt, "cStat", p.cStat);
    Filho(infProt, "xMotivo", p.xMotivo);
    const char* esquema = tipo == TTipo::CTe ? "procCTe_v4.00.xsd" : tipo == TTipo::MDFe ? "procMDFe_v3.00.xsd"
                                                                                       : "procNFe_v4.00.xsd";
    return Validado(d, esquemas, tipo, esquema);
}

std::string ProcEvento(TTipo tipo, const std::string& eventoAssinado, const TRegistroEvento& r,
                       const std::string& esquemas) {
    Doc origem(edoc::LerXml(eventoAssinado));
    xmlNode* evento = origem.Raiz();
    if (tipo != TTipo::CTe && tipo != TTipo::MDFe) evento = exml::Filho(evento, "evento");  // envEvento's first
    xmlNode* inf = exml::Filho(evento, "infEvento");
    std::string versao = exml::Atributo(evento, "versao");
    const char* raiz = tipo == TTipo::CTe ? "procEventoCTe" : tipo == TTipo::MDFe ? "procEventoMDFe" : "procEventoNFe";
    const char* ret = tipo == TTipo::CTe ? "retEventoCTe" : tipo == TTipo::MDFe ? "retEventoMDFe" : "retEvento";
    const char* chave = tipo == TTipo::CTe ? "chCTe" : tipo == TTipo::MDFe ? "chMDFe" : "chNFe";
    Doc d(NovoDocumento(tipo, raiz, versao));
    Copiar(d.Raiz(), evento);
    xmlNode* infRet = Filho(Grupo(d.Raiz(), ret, versao), "infEvento");
    xmlNewProp(infRet, X("Id"), X("ID" + r.nProt));
    Filho(infRet, "tpAmb", r.tpAmb);
    Filho(infRet, "verAplic", kVerAplic);
    Filho(infRet, "cOrgao", exml::Texto(exml::Filho(inf, "cOrgao")));
    Filho(infRet, "cStat", r.cStat);
    Filho(infRet, "xMotivo", r.xMotivo);
    Filho(infRet, chave, exml::Texto(exml::Filho(inf, chave)));
    Filho(infRet, "tpEvento", exml::Texto(exml::Filho(inf, "tpEvento")));
    Filho(infRet, "xEvento", r.xEvento);
    Filho(infRet, "nSeqEvento", exml::Texto(exml::Filho(inf, "nSeqEvento")));
    Filho(infRet, "dhRegEvento", r.dhRegEvento);
    Filho(infRet, "nProt", r.nProt);
    const char* esquema = tipo == TTipo::CTe    ? "procEventoCTe_v4.00.xsd"
                          : tipo == TTipo::MDFe ? "procEventoMDFe_v3.00.xsd"
                                                : "procEventoCancNFe_v1.00.xsd";
    return Validado(d, esquemas, tipo, esquema);
}

std::string ProcInutilizacao(const std::string& inutAssinado, const std::string& tpAmb, const std::string& dhRecbto,
                             const std::string& nProt, const std::string& esquemas) {
    Doc origem(edoc::LerXml(inutAssinado));
    xmlNode* inf = exml::Filho(origem.Raiz(), "infInut");
    std::string versao = exml::Atributo(origem.Raiz(), "versao");
    Doc d(NovoDocumento(TTipo::NFe, "ProcInutNFe", versao));
    Copiar(d.Raiz(), origem.Raiz());
    xmlNode* infRet = Filho(Grupo(d.Raiz(), "retInutNFe", versao), "infInut");
    xmlNewProp(infRet, X("Id"), X("ID" + nProt));
    Filho(infRet, "tpAmb", tpAmb);
    Filho(infRet, "verAplic", kVerAplic);
    Filho(infRet, "cStat", "102");
    Filho(infRet, "xMotivo", "Inutilizacao de numero homologado");
    for (const char* campo : {"cUF", "ano", "CNPJ", "mod", "serie", "nNFIni", "nNFFin"})
        Filho(infRet, campo, exml::Texto(exml::Filho(inf, campo)));
    Filho(infRet, "dhRecbto", dhRecbto);
    Filho(infRet, "nProt", nProt);
    return Validado(d, esquemas, TTipo::NFe, "procInutNFe_v4.00.xsd");
}

std::string RetornoCadastro(const std::string& cnpj, const std::string& uf, const std::vector<nlohmann::json>& cadastros,
                            const std::string& dhCons, const std::string& esquemas) {
    Doc d(NovoDocumento(TTipo::NFe, "retConsCad", "2.00"));
    xmlNode* inf = Filho(d.Raiz(), "infCons");
    Filho(inf, "verAplic", kVerAplic);
    Filho(inf, "cStat", cadastros.empty() ? "259" : cadastros.size() == 1 ? "111" : "112");
    Filho(inf, "xMotivo", cadastros.empty()        ? "Rejeicao: CNPJ da consulta nao cadastrado como contribuinte na UF"
                          : cadastros.size() == 1 ? "Consulta cadastro com uma ocorrencia"
                                                  : "Consulta cadastro com mais de uma ocorrencia");
    Filho(inf, "UF", uf);
    Filho(inf, "CNPJ", cnpj);
    Filho(inf, "dhCons", dhCons);
    Filho(inf, "cUF", edoc::CodigoUF(uf));
    auto texto = [](const nlohmann::json& c, const char* nome) {
        auto it = c.find(nome);
        return it == c.end() || it->is_null() ? std::string() : it->is_string() ? it->get<std::string>() : it->dump();
    };
    for (const nlohmann::json& c : cadastros) {
        xmlNode* cad = Filho(inf, "infCad");
        Filho(cad, "IE", texto(c, "ie"));
        Filho(cad, "CNPJ", texto(c, "cnpj"));
        Filho(cad, "UF", texto(c, "uf"));
        std::string sit = texto(c, "cSit");
        Filho(cad, "cSit", sit.empty() ? "1" : sit);
        Filho(cad, "indCredNFe", sit == "0" ? "0" : "1");
        Filho(cad, "indCredCTe", "4");
        Filho(cad, "xNome", texto(c, "xNome"));
        for (const char* campo : {"xFant", "xRegApur", "CNAE"})
            if (std::string v = texto(c, campo); !v.empty()) Filho(cad, campo, v);
        xmlNode* ender = nullptr;
        for (const char* campo : {"xLgr", "nro", "xCpl", "xBairro", "cMun", "xMun", "CEP"}) {
            std::string v = texto(c, campo);
            if (v.empty()) continue;
            if (!ender) ender = Filho(cad, "ender");
            Filho(ender, campo, v);
        }
    }
    return Validado(d, esquemas, TTipo::NFe, "retConsCad_v2.00.xsd");
}

}  // namespace manager
