#pragma once
// What the SOAP peers share to read a request and word an answer: the
// parsed document (never from the network), an element's text and the
// escaping of text content. Header-only: only the peers that link libxml2
// include it.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <string>

#include "Listener.h"

namespace peer {

struct XmlDoc {
    explicit XmlDoc(const std::string& xml)
        : doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "req.xml", nullptr,
                            XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOWARNING | XML_PARSE_NOERROR)) {}
    ~XmlDoc() {
        if (doc) xmlFreeDoc(doc);
    }
    XmlDoc(const XmlDoc&) = delete;
    XmlDoc& operator=(const XmlDoc&) = delete;
    xmlDoc* doc;
};

// The text of an element and its descendants; "" for none.
inline std::string XmlText(const xmlNode* n) {
    if (!n) return {};
    xmlChar* t = xmlNodeGetContent(n);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

// Text content escaped; a carriage return as a reference, so that it
// survives the reader's line-end handling.
inline std::string XmlEscape(const std::string& s) {
    std::string r;
    for (char c : s) {
        switch (c) {
            case '&': r += "&amp;"; break;
            case '<': r += "&lt;"; break;
            case '>': r += "&gt;"; break;
            case '\r': r += "&#13;"; break;
            default: r += c;
        }
    }
    return r;
}

// A SOAP 1.1 fault of the client's side, status 500.
inline void SoapClientFault(httplib::Response& res, const std::string& texto) {
    res.status = 500;
    res.set_content(std::string("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                                "<faultcode>s:Client</faultcode><faultstring xml:lang=\"pt-BR\">") +
                        XmlEscape(texto) + "</faultstring></s:Fault></s:Body></s:Envelope>",
                    "text/xml; charset=utf-8");
}

}  // namespace peer
