#include "EdocFixtures.h"

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>

#include "rtl/Files.h"

namespace edoc_test {

std::string Esquemas() {
    std::string dir = FAT_SCHEMAS_DIR;
    if (dir.empty() || !rtl::DirectoryExists(dir + "/nfe_4.00"))
        ADD_FAILURE() << "Pasta dos esquemas oficiais não encontrada (../shared/schemas): '" << dir << "'";
    return dir;
}

void Trocar(std::vector<std::string>& linhas, std::string_view inicio, const std::string& nova) {
    for (auto it = linhas.begin(); it != linhas.end(); ++it)
        if (it->compare(0, inicio.size(), inicio) == 0) {
            if (nova.empty()) linhas.erase(it);
            else *it = nova;
            return;
        }
    ADD_FAILURE() << "linha não encontrada: " << inicio;
}

int Executar(const std::string& comando, std::string* saida) {
    FILE* p = popen((comando + " 2>&1").c_str(), "r");
    if (!p) return -1;
    std::string out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int st = pclose(p);
    if (saida) *saida = out;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

int VerificarComXmlsec1(const std::string& arquivo, const std::string& ns, const std::string& grupo, std::string* saida) {
    return Executar("xmlsec1 --verify --trusted-pem '" + Certificados().autoridadePem + "' --id-attr:Id '" + ns + ":" +
                        grupo + "' '" + arquivo + "'",
                    saida);
}

// ---- reading the results --------------------------------------------------------------

namespace {

struct Lido {
    explicit Lido(const std::string& xml) : doc(xmlReadMemory(xml.data(), int(xml.size()), "x.xml", nullptr, XML_PARSE_NONET)) {
        if (!doc) ADD_FAILURE() << "XML ilegível";
    }
    ~Lido() {
        if (doc) xmlFreeDoc(doc);
    }
    xmlDoc* doc;
};

xmlXPathObject* Avaliar(xmlXPathContext* ctx, const std::string& expr) {
    xmlXPathRegisterNs(ctx, BAD_CAST "n", BAD_CAST "http://www.portalfiscal.inf.br/nfe");
    xmlXPathRegisterNs(ctx, BAD_CAST "c", BAD_CAST "http://www.portalfiscal.inf.br/cte");
    xmlXPathRegisterNs(ctx, BAD_CAST "m", BAD_CAST "http://www.portalfiscal.inf.br/mdfe");
    xmlXPathRegisterNs(ctx, BAD_CAST "ds", BAD_CAST "http://www.w3.org/2000/09/xmldsig#");
    return xmlXPathEvalExpression(BAD_CAST expr.c_str(), ctx);
}

}  // namespace

std::vector<std::string> Valores(const std::string& xml, const std::string& xpath) {
    Lido l(xml);
    std::vector<std::string> r;
    if (!l.doc) return r;
    xmlXPathContext* ctx = xmlXPathNewContext(l.doc);
    xmlXPathObject* o = Avaliar(ctx, xpath);
    if (!o) ADD_FAILURE() << "XPath inválido: " << xpath;
    else if (o->type == XPATH_STRING) {
        if (o->stringval && *o->stringval) r.emplace_back(reinterpret_cast<const char*>(o->stringval));
    } else if (o->nodesetval)
        for (int i = 0; i < o->nodesetval->nodeNr; ++i) {
            xmlNode* n = o->nodesetval->nodeTab[i];
            xmlChar* t = xmlNodeGetContent(n);
            r.emplace_back(t ? reinterpret_cast<const char*>(t) : "");
            xmlFree(t);
        }
    xmlXPathFreeObject(o);
    xmlXPathFreeContext(ctx);
    return r;
}

std::string Valor(const std::string& xml, const std::string& xpath) {
    auto v = Valores(xml, xpath);
    return v.empty() ? "<ausente>" : v.front();
}

std::string Extrair(const std::string& xml, const std::string& xpath) {
    Lido l(xml);
    if (!l.doc) return {};
    xmlXPathContext* ctx = xmlXPathNewContext(l.doc);
    xmlXPathObject* o = Avaliar(ctx, xpath);
    std::string r;
    if (o && o->nodesetval && o->nodesetval->nodeNr > 0) {
        xmlDoc* d = xmlNewDoc(BAD_CAST "1.0");
        xmlDocSetRootElement(d, xmlDocCopyNode(o->nodesetval->nodeTab[0], d, 1));
        xmlChar* buf = nullptr;
        int n = 0;
        xmlDocDumpMemoryEnc(d, &buf, &n, "UTF-8");
        r.assign(reinterpret_cast<const char*>(buf), size_t(n));
        xmlFree(buf);
        xmlFreeDoc(d);
    } else {
        ADD_FAILURE() << "nada em " << xpath;
    }
    xmlXPathFreeObject(o);
    xmlXPathFreeContext(ctx);
    return r;
}

std::string Ler(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace edoc_test
