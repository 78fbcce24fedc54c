#include "edoc/Certificate.h"

#include <openssl/asn1.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <ctime>
#include <mutex>

#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace edoc {

namespace {

// Certificates exported by older systems protect their keys with algorithms
// that OpenSSL 3 keeps in its legacy provider.
// Loading the legacy provider replaces the implicit default one, which is
// then loaded by name too. The handles live for the whole process.
OSSL_PROVIDER* g_legado = nullptr;
OSSL_PROVIDER* g_padrao = nullptr;
void CarregarProvedores() {
    static std::once_flag once;
    std::call_once(once, [] {
        g_legado = OSSL_PROVIDER_load(nullptr, "legacy");
        g_padrao = OSSL_PROVIDER_load(nullptr, "default");
    });
}

rtl::TDateTime DataLocal(const ASN1_TIME* t) {
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1) return 0;
    time_t utc = timegm(&tm);
    struct tm local {};
    localtime_r(&utc, &local);
    return rtl::EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                               local.tm_sec, 0);
}

std::string Digitos(std::string_view s) {
    std::string r;
    for (char c : s)
        if (c >= '0' && c <= '9') r += c;
    return r;
}

// The CNPJ of an ICP-Brasil certificate: the other-name field 2.16.76.1.3.3
// of the subject's alternative names, else the 14 digits after the common
// name's last ':'.
std::string CnpjDoCertificado(X509* cert, const std::string& titular) {
    auto* names = static_cast<GENERAL_NAMES*>(X509_get_ext_d2i(cert, NID_subject_alt_name, nullptr, nullptr));
    std::string cnpj;
    if (names) {
        ASN1_OBJECT* oid = OBJ_txt2obj("2.16.76.1.3.3", 1);
        for (int i = 0; i < sk_GENERAL_NAME_num(names) && cnpj.empty(); ++i) {
            GENERAL_NAME* n = sk_GENERAL_NAME_value(names, i);
            if (n->type != GEN_OTHERNAME || OBJ_cmp(n->d.otherName->type_id, oid) != 0) continue;
            ASN1_TYPE* v = n->d.otherName->value;
            if (v && (v->type == V_ASN1_OCTET_STRING || v->type == V_ASN1_UTF8STRING || v->type == V_ASN1_PRINTABLESTRING ||
                      v->type == V_ASN1_IA5STRING)) {
                const ASN1_STRING* s = v->value.asn1_string;
                cnpj = Digitos(std::string_view(reinterpret_cast<const char*>(ASN1_STRING_get0_data(s)), size_t(ASN1_STRING_length(s))));
            }
        }
        ASN1_OBJECT_free(oid);
        GENERAL_NAMES_free(names);
    }
    if (cnpj.size() == 14) return cnpj;
    auto colon = titular.rfind(':');
    if (colon != std::string::npos) {
        std::string d = Digitos(titular.substr(colon + 1));
        if (d.size() == 14 && rtl::Trim(titular.substr(colon + 1)).size() == 14) return d;
    }
    return {};
}

std::string DataTexto(rtl::TDateTime d) { return rtl::FormatDateTime("dd/mm/yyyy", d); }

}  // namespace

std::shared_ptr<TCertificado> TCertificado::Carregar(const std::string& caminho, const std::string& senha) {
    CarregarProvedores();
    if (rtl::Trim(caminho).empty()) throw ECertificado("Certificado digital não configurado (CaminhoCertificado)");
    if (!rtl::FileExists(caminho)) throw ECertificado("Certificado digital não encontrado: " + caminho);
    std::string bytes;
    try {
        bytes = rtl::ReadFileText(caminho);
    } catch (const rtl::Exception&) {
        throw ECertificado("Certificado digital ilegível: " + caminho);
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    PKCS12* p12 = d2i_PKCS12(nullptr, &p, long(bytes.size()));
    if (!p12) {
        ERR_clear_error();
        throw ECertificado("Arquivo não é um certificado A1 (PKCS#12): " + caminho);
    }
    if (PKCS12_mac_present(p12) && !PKCS12_verify_mac(p12, senha.c_str(), int(senha.size()))) {
        PKCS12_free(p12);
        ERR_clear_error();
        throw ECertificado("Senha do certificado digital incorreta: " + caminho);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* ca = nullptr;
    int ok = PKCS12_parse(p12, senha.c_str(), &key, &cert, &ca);
    PKCS12_free(p12);
    sk_X509_pop_free(ca, X509_free);
    if (!ok || !key || !cert) {
        EVP_PKEY_free(key);
        X509_free(cert);
        ERR_clear_error();
        throw ECertificado(ok ? "Certificado digital sem chave privada: " + caminho
                              : "Não foi possível abrir o certificado digital (senha ou formato): " + caminho);
    }
    std::shared_ptr<TCertificado> c(new TCertificado());
    c->caminho_ = caminho;
    c->chave_ = key;
    c->cert_ = cert;
    c->vencimento_ = DataLocal(X509_get0_notAfter(cert));
    c->inicio_ = DataLocal(X509_get0_notBefore(cert));
    char cn[512] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, cn, sizeof cn - 1);
    c->titular_ = cn;
    c->cnpj_ = CnpjDoCertificado(cert, c->titular_);
    return c;
}

TCertificado::~TCertificado() {
    EVP_PKEY_free(chave_);
    X509_free(cert_);
}

void TCertificado::VerificarValidade(rtl::TDateTime agora) const {
    if (agora > vencimento_)
        throw ECertificado("Certificado digital vencido em " + DataTexto(vencimento_) + ": " + titular_);
    if (agora < inicio_)
        throw ECertificado("Certificado digital válido somente a partir de " + DataTexto(inicio_) + ": " + titular_);
}

void TCertificado::VerificarEmitente(const std::string& cnpjEmitente) const {
    std::string emitente = Digitos(cnpjEmitente);
    if (cnpj_.empty() || emitente.size() != 14) return;  // a natural person's or an unnamed certificate
    if (emitente.substr(0, 8) != cnpj_.substr(0, 8))
        throw ECertificado("CNPJ-Base do emitente " + emitente + " difere do CNPJ-Base do certificado digital " + cnpj_);
}

std::string CnpjDoCertificadoDer(std::string_view der) {
    const auto* p = reinterpret_cast<const unsigned char*>(der.data());
    X509* cert = d2i_X509(nullptr, &p, long(der.size()));
    if (!cert) {
        ERR_clear_error();
        return {};
    }
    char cn[512] = {};
    X509_NAME_get_text_by_NID(X509_get_subject_name(cert), NID_commonName, cn, sizeof cn - 1);
    std::string cnpj = CnpjDoCertificado(cert, cn);
    X509_free(cert);
    return cnpj;
}

std::string TCertificado::Der() const {
    unsigned char* buf = nullptr;
    int n = i2d_X509(cert_, &buf);
    std::string r(n > 0 ? reinterpret_cast<char*>(buf) : "", n > 0 ? size_t(n) : 0);
    OPENSSL_free(buf);
    return r;
}

}  // namespace edoc
