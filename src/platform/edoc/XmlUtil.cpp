#include "edoc/XmlUtil.h"

#include <libxml/tree.h>

#include <cstring>

#include "edoc/Signature.h"
#include "rtl/Escapes.h"

namespace edoc::xml {

xmlNode* Filho(xmlNode* n, const char* nome) {
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(c->name), nome) == 0) return c;
    return nullptr;
}

std::vector<xmlNode*> Filhos(xmlNode* n, const char* nome) {
    std::vector<xmlNode*> r;
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(c->name), nome) == 0) r.push_back(c);
    return r;
}

std::string Texto(xmlNode* n) {
    if (!n) return {};
    xmlChar* t = xmlNodeGetContent(n);
    std::string r = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return r;
}

std::string Atributo(xmlNode* n, const char* nome) {
    if (!n) return {};
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(nome));
    std::string r = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return r;
}

xmlNode* PrimeiroElemento(xmlNode* n) {
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) return c;
    return nullptr;
}

xmlNode* Descendente(xmlNode* n, const char* nome) {
    for (xmlNode* c = n ? n->children : nullptr; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (std::strcmp(reinterpret_cast<const char*>(c->name), nome) == 0) return c;
        if (xmlNode* d = Descendente(c, nome)) return d;
    }
    return nullptr;
}

std::string Isolar(xmlNode* el) {
    Doc d(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    // The copy declares the namespaces it takes from outside the element on
    // itself; reconciling afterwards would rename the default ones.
    xmlNode* copia = xmlDocCopyNode(el, d.doc, 1);
    xmlDocSetRootElement(d.doc, copia);
    return GravarXml(d.doc);
}

std::string Escapar(std::string_view texto) { return rtl::XmlEscape(texto, true); }

Doc::~Doc() {
    if (doc) xmlFreeDoc(doc);
}

xmlNode* Doc::Raiz() const { return doc ? xmlDocGetRootElement(doc) : nullptr; }

}  // namespace edoc::xml
