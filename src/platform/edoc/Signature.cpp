#include "edoc/Signature.h"

#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/valid.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
// xmlsec.h first: it defines the types the other headers use.
#include <xmlsec/xmlsec.h>
#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/keys.h>
#include <xmlsec/keysmngr.h>
#include <xmlsec/openssl/app.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>

#include <cstring>
#include <mutex>
#include <vector>

#include "edoc/XmlUtil.h"
#include "rtl/Base64.h"

namespace edoc {

namespace {

using xml::X;
const char* S(const xmlChar* s) { return reinterpret_cast<const char*>(s); }

thread_local std::string t_ultimoErro;

// xmlsec reports through this callback instead of stderr; the first
// complaint of an operation goes into its exception.
void GuardarErro(const char*, int, const char*, const char*, const char* subject, int reason, const char* msg) {
    std::string e;
    if (msg && *msg) e = msg;
    if (subject && *subject && std::strcmp(subject, "unknown") != 0) e += std::string(e.empty() ? "" : " ") + "(" + subject + ")";
    if (e.empty()) e = "erro " + std::to_string(reason);
    if (t_ultimoErro.empty()) t_ultimoErro = e;
}

void Iniciar() {
    static std::once_flag once;
    static bool ok = false;
    std::call_once(once, [] {
        ok = xmlSecInit() >= 0 && xmlSecCheckVersion() == 1 && xmlSecOpenSSLAppInit(nullptr) >= 0 &&
             xmlSecOpenSSLInit() >= 0;
        xmlSecErrorsSetCallback(GuardarErro);
        // The tax services refuse line breaks between the tags (rejection
        // 588): signatures are written without them, Base64 in one piece.
        xmlSecSetDefaultLineFeed(reinterpret_cast<const xmlChar*>(""));
        xmlSecBase64SetDefaultLineSize(1 << 20);
    });
    if (!ok) throw EAssinatura("Não foi possível iniciar a biblioteca de assinatura XML (xmlsec)");
}

std::string Erro() {
    std::string e = t_ultimoErro;
    t_ultimoErro.clear();
    return e;
}

void Assinaturas(xmlNode* n, std::vector<xmlNode*>& out) {
    for (xmlNode* c = n->children; c; c = c->next) {
        if (c->type != XML_ELEMENT_NODE) continue;
        if (xmlSecCheckNodeName(c, xmlSecNodeSignature, xmlSecDSigNs)) out.push_back(c);
        else Assinaturas(c, out);
    }
}

// The group a signature signs: the element beside it with an Id.
xmlNode* Assinado(xmlNode* assinatura) {
    for (xmlNode* c = assinatura->parent ? assinatura->parent->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && c != assinatura && xmlHasProp(c, X("Id"))) return c;
    return nullptr;
}

void RegistrarId(xmlNode* el) {
    xmlAttr* attr = xmlHasProp(el, X("Id"));
    if (!attr) return;
    xmlChar* v = xmlNodeListGetString(el->doc, attr->children, 1);
    if (v && !xmlGetID(el->doc, v)) xmlAddID(nullptr, el->doc, v, attr);
    xmlFree(v);
}

// The signer's key with its certificate alone (no chain in KeyInfo), made
// once per signer and thread and kept for the next documents: it holds
// references to the certificate's key and X.509, never copies of them.
class ChaveDoAssinante {
public:
    ~ChaveDoAssinante() { Soltar(); }
    xmlSecKeyPtr Para(const TCertificado& certificado) {
        if (key_ && pkey_ == certificado.Chave() && cert_ == certificado.Certificado()) return key_;
        Soltar();
        xmlSecKeyPtr key = Montar(certificado);
        EVP_PKEY_up_ref(certificado.Chave());
        X509_up_ref(certificado.Certificado());
        pkey_ = certificado.Chave();
        cert_ = certificado.Certificado();
        key_ = key;
        return key_;
    }

private:
    static xmlSecKeyPtr Montar(const TCertificado& certificado) {
        EVP_PKEY_up_ref(certificado.Chave());
        xmlSecKeyDataPtr data = xmlSecOpenSSLEvpKeyAdopt(certificado.Chave());
        if (!data) {
            EVP_PKEY_free(certificado.Chave());
            throw EAssinatura("Chave do certificado não aceita: " + Erro());
        }
        xmlSecKeyPtr key = xmlSecKeyCreate();
        if (!key || xmlSecKeySetValue(key, data) < 0) {
            if (key) xmlSecKeyDestroy(key);
            xmlSecKeyDataDestroy(data);
            throw EAssinatura("Chave do certificado não aceita: " + Erro());
        }
        auto recusa = [&](X509* cert) {
            if (cert) X509_free(cert);
            xmlSecKeyDestroy(key);
            throw EAssinatura("Certificado não aceito pela assinatura: " + Erro());
        };
        xmlSecKeyDataPtr x509 = xmlSecKeyEnsureData(key, xmlSecOpenSSLKeyDataX509Id);
        if (!x509) recusa(nullptr);
        X509* cert = certificado.Certificado();
        X509_up_ref(cert);
        if (xmlSecOpenSSLKeyDataX509AdoptCert(x509, cert) < 0) recusa(cert);
        X509_up_ref(cert);
        if (xmlSecOpenSSLKeyDataX509AdoptKeyCert(x509, cert) < 0) recusa(cert);
        return key;
    }
    void Soltar() {
        if (key_) xmlSecKeyDestroy(key_);
        if (pkey_) EVP_PKEY_free(pkey_);
        if (cert_) X509_free(cert_);
        key_ = nullptr;
        pkey_ = nullptr;
        cert_ = nullptr;
    }
    xmlSecKeyPtr key_ = nullptr;
    EVP_PKEY* pkey_ = nullptr;  // held, so that another signer's key cannot come back at this address
    X509* cert_ = nullptr;
};

}  // namespace

xmlDoc* LerXml(std::string_view xml) {
    Iniciar();
    xmlDoc* doc = xmlReadMemory(xml.data(), int(xml.size()), "documento.xml", nullptr, XML_PARSE_NONET);
    if (!doc) {
        const xmlError* e = xmlGetLastError();
        throw EAssinatura(std::string("XML mal formado") + (e && e->message ? ": " + std::string(e->message) : ""));
    }
    if (doc->intSubset || !xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        throw EAssinatura("XML com declaração de tipo de documento (DOCTYPE) não é aceito");
    }
    return doc;
}

std::string GravarXml(xmlDoc* doc) {
    xmlChar* buf = nullptr;
    int size = 0;
    xmlDocDumpMemoryEnc(doc, &buf, &size, "UTF-8");
    std::string r(buf ? S(buf) : "", buf ? size_t(size) : 0);
    xmlFree(buf);
    while (!r.empty() && r.back() == '\n') r.pop_back();
    return r;
}

xmlNode* PrepararAssinatura(xmlNode* elemento) {
    Iniciar();
    std::string id = xml::Atributo(elemento, "Id");
    if (id.empty()) throw EAssinatura(std::string("Grupo ") + S(elemento->name) + " sem Id para a assinatura");
    RegistrarId(elemento);
    xmlNode* sig = xmlSecTmplSignatureCreate(elemento->doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!sig) throw EAssinatura("Não foi possível montar a assinatura: " + Erro());
    xmlAddChild(elemento->parent, sig);
    std::string uri = "#" + id;
    xmlNode* ref = xmlSecTmplSignatureAddReference(sig, xmlSecTransformSha1Id, nullptr, X(uri.c_str()), nullptr);
    if (!ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId) ||
        !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId))
        throw EAssinatura("Não foi possível montar a assinatura: " + Erro());
    xmlNode* keyInfo = xmlSecTmplSignatureEnsureKeyInfo(sig, nullptr);
    xmlNode* x509 = keyInfo ? xmlSecTmplKeyInfoAddX509Data(keyInfo) : nullptr;
    if (!x509 || !xmlSecTmplX509DataAddCertificate(x509)) throw EAssinatura("Não foi possível montar a assinatura: " + Erro());
    return sig;
}

void Assinar(xmlDoc* doc, const TCertificado& certificado) {
    Iniciar();
    std::vector<xmlNode*> sigs;
    Assinaturas(reinterpret_cast<xmlNode*>(doc), sigs);

    static thread_local ChaveDoAssinante assinante;
    xmlSecKeyPtr chave = nullptr;

    for (xmlNode* sig : sigs) {
        xmlNode* value = xmlSecFindChild(sig, xmlSecNodeSignatureValue, xmlSecDSigNs);
        xmlChar* content = value ? xmlNodeGetContent(value) : nullptr;
        bool empty = !content || !*content;
        xmlFree(content);
        if (!empty) continue;  // already signed
        if (xmlNode* signedEl = Assinado(sig)) RegistrarId(signedEl);
        if (!chave) chave = assinante.Para(certificado);
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(nullptr);
        if (!ctx) throw EAssinatura("Não foi possível assinar: " + Erro());
        // lent to the context, taken back before it is destroyed with it
        ctx->signKey = chave;
        int rc = xmlSecDSigCtxSign(ctx, sig);
        ctx->signKey = nullptr;
        xmlSecDSigCtxDestroy(ctx);
        if (rc < 0) throw EAssinatura("Não foi possível assinar o documento: " + Erro());
    }
}

bool VerificarAssinatura(std::string_view xml, std::string* motivo, std::string_view confiaveisPem) {
    auto falha = [&](const std::string& m) {
        if (motivo) *motivo = m;
        return false;
    };
    xmlDoc* doc = nullptr;
    try {
        doc = LerXml(xml);
    } catch (const EAssinatura& e) {
        return falha(e.Message());
    }
    std::vector<xmlNode*> sigs;
    Assinaturas(reinterpret_cast<xmlNode*>(doc), sigs);
    bool ok = !sigs.empty();
    if (!ok) falha("documento sem assinatura");
    for (xmlNode* sig : sigs) {
        if (!ok) break;
        xmlNode* signedEl = Assinado(sig);
        if (!signedEl) {
            ok = falha("assinatura sem grupo assinado ao lado");
            break;
        }
        RegistrarId(signedEl);
        xmlSecKeysMngrPtr mngr = xmlSecKeysMngrCreate();
        if (!mngr || xmlSecOpenSSLAppDefaultKeysMngrInit(mngr) < 0) {
            if (mngr) xmlSecKeysMngrDestroy(mngr);
            ok = falha("não foi possível preparar a verificação: " + Erro());
            break;
        }
        if (!confiaveisPem.empty() &&
            xmlSecOpenSSLAppKeysMngrCertLoadMemory(mngr, reinterpret_cast<const xmlSecByte*>(confiaveisPem.data()),
                                                   static_cast<xmlSecSize>(confiaveisPem.size()), xmlSecKeyDataFormatPem,
                                                   xmlSecKeyDataTypeTrusted) < 0) {
            xmlSecKeysMngrDestroy(mngr);
            ok = falha("certificado confiável ilegível: " + Erro());
            break;
        }
        xmlSecDSigCtxPtr ctx = xmlSecDSigCtxCreate(mngr);
        if (confiaveisPem.empty()) ctx->keyInfoReadCtx.flags |= XMLSEC_KEYINFO_FLAGS_X509DATA_DONT_VERIFY_CERTS;
        ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
        int rc = xmlSecDSigCtxVerify(ctx, sig);
        std::string esperado = "#" + xml::Atributo(signedEl, "Id");
        if (rc < 0) ok = falha("assinatura ilegível ou certificado recusado: " + Erro());
        else if (ctx->status != xmlSecDSigStatusSucceeded) ok = falha("assinatura não confere: o documento foi alterado");
        else if (xmlSecPtrListGetSize(&ctx->signedInfoReferences) != 1)
            ok = falha("a assinatura deve ter uma só referência");
        else {
            auto* ref = static_cast<xmlSecDSigReferenceCtxPtr>(xmlSecPtrListGetItem(&ctx->signedInfoReferences, 0));
            if (!ref || !ref->uri || esperado != S(ref->uri))
                ok = falha("a assinatura não referencia o grupo " + std::string(S(signedEl->name)) + " (" + esperado + ")");
        }
        xmlSecDSigCtxDestroy(ctx);
        xmlSecKeysMngrDestroy(mngr);
    }
    xmlFreeDoc(doc);
    Erro();
    return ok;
}

std::string AssinarTexto(std::string_view texto, const TCertificado& certificado) {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    size_t len = 0;
    std::vector<uint8_t> sig;
    bool ok = md && EVP_DigestSignInit(md, nullptr, EVP_sha1(), nullptr, certificado.Chave()) == 1 &&
              EVP_DigestSign(md, nullptr, &len, reinterpret_cast<const unsigned char*>(texto.data()), texto.size()) == 1;
    if (ok) {
        sig.resize(len);
        ok = EVP_DigestSign(md, sig.data(), &len, reinterpret_cast<const unsigned char*>(texto.data()), texto.size()) == 1;
        sig.resize(len);
    }
    EVP_MD_CTX_free(md);
    if (!ok) throw EAssinatura("Não foi possível assinar com o certificado digital");
    return rtl::EncodeBase64(sig);
}

}  // namespace edoc
