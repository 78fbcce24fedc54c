#pragma once
// What the SOAP peers share to read a request and word an answer: the
// parsed document (never from the network), an element's text and the
// escaping of text content. Header-only: only the peers that link libxml2
// include it.
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cctype>
#include <cstring>
#include <map>
#include <string>

#include "Listener.h"

namespace peer {

struct XmlDoc {
    // With an encoding the bytes are read in it, whatever their declaration says.
    explicit XmlDoc(const std::string& xml, const std::string& encoding = {})
        : doc(xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "req.xml",
                            encoding.empty() ? nullptr : encoding.c_str(),
                            XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOWARNING | XML_PARSE_NOERROR |
                                (encoding.empty() ? 0 : XML_PARSE_IGNORE_ENC))) {}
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

// The charset parameter of the request's Content-Type, "" without one. An
// XML body is read in it: it rules over the document's own declaration.
inline std::string HttpCharset(const httplib::Request& req) {
    const std::string tipo = req.get_header_value("Content-Type");
    std::string minusculas = tipo;
    for (char& c : minusculas) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t at = minusculas.find("charset=");
    if (at == std::string::npos) return {};
    at += 8;
    std::string v;
    if (at < tipo.size() && tipo[at] == '"') {
        const size_t fim = tipo.find('"', at + 1);
        v = tipo.substr(at + 1, fim == std::string::npos ? std::string::npos : fim - at - 1);
    } else {
        v = tipo.substr(at, tipo.find_first_of("; \t", at) - at);
    }
    return v;
}

// A SOAP 1.1 fault of the client's side, status 500.
inline void SoapClientFault(httplib::Response& res, const std::string& texto) {
    res.status = 500;
    res.set_content(std::string("<s:Envelope xmlns:s=\"http://schemas.xmlsoap.org/soap/envelope/\"><s:Body><s:Fault>"
                                "<faultcode>s:Client</faultcode><faultstring xml:lang=\"pt-BR\">") +
                        XmlEscape(texto) + "</faultstring></s:Fault></s:Body></s:Envelope>",
                    "text/xml; charset=utf-8");
}

// SOAP 1.1 RPC with SOAP encoding, as the makers' data-provider services
// speak it: the answer's envelope up to the open body, and its fault.
inline constexpr const char* kRpcEnvelope =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
    "xmlns:SOAP-ENC=\"http://schemas.xmlsoap.org/soap/encoding/\"><SOAP-ENV:Body "
    "SOAP-ENV:encodingStyle=\"http://schemas.xmlsoap.org/soap/encoding/\">";
inline constexpr const char* kRpcEnvelopeEnd = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

inline void RpcFault(httplib::Response& res, const std::string& texto) {
    res.status = 500;
    res.set_content(std::string(kRpcEnvelope) + "<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode><faultstring>" +
                        XmlEscape(texto) + "</faultstring></SOAP-ENV:Fault>" + kRpcEnvelopeEnd,
                    "text/xml; charset=utf-8");
}

// An RPC request to the service of namespace `servico`: the operation's
// name and its parameters by their unqualified names, the body read in its
// HTTP charset. False after a fault when it is not a SOAP envelope, names no
// operation of the service or its SOAP action is not servico + "#" + the
// operation.
inline bool LerPedidoRpc(const httplib::Request& req, const char* servico, std::string& operacao,
                         std::map<std::string, std::string>& parametros, httplib::Response& res) {
    constexpr const char* kSoap = "http://schemas.xmlsoap.org/soap/envelope/";
    XmlDoc doc(req.body, HttpCharset(req));
    const xmlNode* env = doc.doc ? xmlDocGetRootElement(doc.doc) : nullptr;
    auto no = [](const xmlNode* n, const char* ns) {
        return n && n->type == XML_ELEMENT_NODE && n->ns && n->ns->href &&
               std::strcmp(reinterpret_cast<const char*>(n->ns->href), ns) == 0;
    };
    auto nome = [](const xmlNode* n, const char* nm) { return std::strcmp(reinterpret_cast<const char*>(n->name), nm) == 0; };
    if (!no(env, kSoap) || !nome(env, "Envelope")) {
        RpcFault(res, "Invalid SOAP request");
        return false;
    }
    const xmlNode* corpo = nullptr;
    for (const xmlNode* c = env->children; c && !corpo; c = c->next)
        if (no(c, kSoap) && nome(c, "Body")) corpo = c;
    const xmlNode* op = nullptr;
    for (const xmlNode* c = corpo ? corpo->children : nullptr; c && !op; c = c->next)
        if (c->type == XML_ELEMENT_NODE) op = c;
    if (!no(op, servico)) {
        RpcFault(res, "No method found in the request");
        return false;
    }
    operacao = reinterpret_cast<const char*>(op->name);
    if (req.get_header_value("SOAPAction") != std::string("\"") + servico + "#" + operacao + "\"") {
        RpcFault(res, "SOAPAction does not match the method " + operacao);
        return false;
    }
    parametros.clear();
    for (const xmlNode* c = op->children; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE) parametros[reinterpret_cast<const char*>(c->name)] = XmlText(c);
    return true;
}

}  // namespace peer
