// The request's bytes follow the charset its Content-Type names, as the
// receiver of a text/xml body reads them.
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "FakeHttpServer.h"
#include "net/SOAPHTTPClient.h"

namespace {

constexpr const char* kNs = "urn:test:charset";
constexpr const char* kAnswer =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><SOAP-ENV:Envelope "
    "xmlns:SOAP-ENV=\"http://schemas.xmlsoap.org/soap/envelope/\"><SOAP-ENV:Body><NS1:EcoResponse "
    "xmlns:NS1=\"urn:test:charset\"><return>ok</return></NS1:EcoResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>";

// One RPC interface per registered encoding.
const net::InterfaceTypeInfo& Interface(const std::string& encoding) {
    static std::map<std::string, std::unique_ptr<net::InterfaceTypeInfo>> infos;
    auto& info = infos[encoding];
    if (!info) {
        info = std::make_unique<net::InterfaceTypeInfo>(
            net::InterfaceTypeInfo{"ICharset_" + encoding, {{"Eco", {"texto"}}}, nullptr});
        net::InvRegistry().RegisterInterface(*info, kNs, encoding);
        net::InvRegistry().RegisterDefaultSOAPAction(*info, std::string(kNs) + "#%operationName%");
    }
    return *info;
}

struct Chamada {
    fake::Request recebido;
    std::string visto;  // what OnBeforeExecute was given
    bool enviado = false;
    std::string erro;   // the call's conversion error
};

Chamada Eco(const std::string& encoding, const std::string& texto, const net::TSOAPHeader* cabecalho = nullptr) {
    fake::FakeHttpServer server([](const fake::Request&) {
        fake::Response r;
        r.body = kAnswer;
        return r;
    });
    auto rio = net::THTTPRIO::Create();
    rio->SetURL(server.Url("/svc"));
    if (cabecalho) rio->SOAPHeaders.Send(*cabecalho);
    Chamada c;
    rio->OnBeforeExecute = [&c](const std::string&, std::string& req) { c.visto = req; };
    std::string resultado;
    try {
        rio->Invoke(Interface(encoding), "Eco", {net::Arg(texto)}, net::ResultInto(resultado));
        EXPECT_EQ(resultado, "ok");
    } catch (const net::ESOAPDomConvertError& e) {
        c.erro = e.Message();
    }
    c.enviado = !server.Requests().empty();
    if (c.enviado) c.recebido = server.Requests().back();
    return c;
}

// The charset of a Content-Type such as text/xml; charset="ISO-8859-1".
std::string Charset(const std::string& contentType) {
    const size_t at = contentType.find("charset=");
    if (at == std::string::npos) return {};
    std::string v = contentType.substr(at + 8);
    if (!v.empty() && v.front() == '"') v = v.substr(1, v.find('"', 1) - 1);
    return v;
}

// The body as its receiver reads it: in the HTTP charset, whatever the
// declaration says; the text of the element named `nome`, and of the first
// element's attribute `atributo` when asked.
struct Lido {
    std::string texto, atributo;
};
const xmlNode* Busca(const xmlNode* n, const char* nome) {
    for (; n; n = n->next) {
        if (n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), nome) == 0) return n;
        if (const xmlNode* f = Busca(n->children, nome)) return f;
    }
    return nullptr;
}
Lido LerComoReceptor(const fake::Request& req, const char* nome, const char* atributoDe = nullptr) {
    const std::string charset = Charset(req.Header("Content-Type"));
    xmlDoc* doc = xmlReadMemory(req.body.data(), static_cast<int>(req.body.size()), "req.xml", charset.c_str(),
                                XML_PARSE_NONET | XML_PARSE_IGNORE_ENC | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    Lido l;
    if (!doc) return l;
    auto texto = [](const xmlNode* n) {
        xmlChar* t = n ? xmlNodeGetContent(n) : nullptr;
        std::string s = t ? reinterpret_cast<const char*>(t) : "";
        xmlFree(t);
        return s;
    };
    l.texto = texto(Busca(xmlDocGetRootElement(doc), nome));
    if (const xmlNode* n = atributoDe ? Busca(xmlDocGetRootElement(doc), atributoDe) : nullptr) {
        if (n->nsDef && n->nsDef->href) l.atributo = reinterpret_cast<const char*>(n->nsDef->href);
    }
    xmlFreeDoc(doc);
    return l;
}

TEST(SoapCharset, TheBodyIsWrittenInTheRegisteredEncodingAndReadsBackAsSent) {
    // Latin-1 letters, a dash and a euro sign (beyond Latin-1), a C1 control.
    const std::string texto = "São Paulo – 10 € \xC2\x85 fim";
    struct Caso {
        std::string encoding, declaracao, bytes;
    } casos[] = {
        {"ISO-8859-1", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "S\xE3o Paulo &#8211; 10 &#8364; &#133; fim"},
        {"utf-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>", texto},
        {"UTF-8", "<?xml version=\"1.0\" encoding=\"utf-8\"?>", texto},
    };
    for (const Caso& c : casos) {
        // A header's namespace is an attribute value: references serve there too.
        const net::TSOAPHeader cabecalho{"Origem", "urn:filial:São€", "Frigorífico–1", false};
        const Chamada r = Eco(c.encoding, texto, &cabecalho);
        ASSERT_TRUE(r.enviado) << c.encoding << ": " << r.erro;
        EXPECT_EQ(r.recebido.Header("Content-Type"), "text/xml; charset=\"" + c.encoding + "\"");
        EXPECT_TRUE(r.recebido.body.starts_with(c.declaracao)) << r.recebido.body;
        EXPECT_NE(r.recebido.body.find(c.bytes), std::string::npos) << c.encoding << ": " << r.recebido.body;
        const Lido lido = LerComoReceptor(r.recebido, "texto");
        EXPECT_EQ(lido.texto, texto) << c.encoding;
        const Lido origem = LerComoReceptor(r.recebido, "Origem", "Origem");
        EXPECT_EQ(origem.texto, "Frigorífico–1") << c.encoding;
        EXPECT_EQ(origem.atributo, "urn:filial:São€") << c.encoding;
        // The hook sees the text, never the wire's bytes.
        EXPECT_NE(r.visto.find(texto), std::string::npos) << c.encoding << ": " << r.visto;
    }
}

TEST(SoapCharset, WhatTheEncodingCannotCarryIsRefusedBeforeSending) {
    // A name beyond Latin-1 has no reference to stand for it; an encoding
    // the layer cannot write would send bytes its Content-Type misnames.
    const net::TSOAPHeader nome{"Sinal€", "urn:x", "v", false};
    struct Caso {
        std::string encoding;
        const net::TSOAPHeader* cabecalho;
    } casos[] = {{"ISO-8859-1", &nome}, {"windows-1252", nullptr}};
    for (const Caso& c : casos) {
        const Chamada r = Eco(c.encoding, "São", c.cabecalho);
        EXPECT_NE(r.erro, "") << c.encoding;
        EXPECT_FALSE(r.enviado) << c.encoding;
    }
    // The same name in UTF-8 travels as it is.
    EXPECT_TRUE(Eco("utf-8", "São", &nome).enviado);
}

}  // namespace
