#include "pix/OpenSSL.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <algorithm>

#include "rtl/Exception.h"
#include "rtl/Files.h"
#include "rtl/Zip.h"

namespace pix {

struct TACBrOpenSSLUtils::Dados {
    EVP_PKEY* chave = nullptr;
    ~Dados() { EVP_PKEY_free(chave); }
};

TACBrOpenSSLUtils::TACBrOpenSSLUtils() : d_(std::make_unique<Dados>()) {}
TACBrOpenSSLUtils::~TACBrOpenSSLUtils() = default;

bool TACBrOpenSSLUtils::PrivateKeyLoaded() const { return d_->chave != nullptr; }

namespace {

int Senha(char* buf, int tamanho, int, void* u) {
    const auto* s = static_cast<const std::string*>(u);
    const int n = std::min<int>(tamanho, int(s->size()));
    std::copy(s->data(), s->data() + n, buf);
    return n;
}

std::string ComMarcadores(const std::string& chave) {
    if (chave.find("-----BEGIN") != std::string::npos) return chave;
    return "-----BEGIN PRIVATE KEY-----\n" + chave + "\n-----END PRIVATE KEY-----\n";
}

}  // namespace

void TACBrOpenSSLUtils::LoadPrivateKeyFromString(const std::string& chave, const std::string& senha) {
    EVP_PKEY_free(d_->chave);
    d_->chave = nullptr;
    const std::string pem = ComMarcadores(chave);
    BIO* bio = BIO_new_mem_buf(pem.data(), int(pem.size()));
    std::string s = senha;
    d_->chave = PEM_read_bio_PrivateKey(bio, nullptr, Senha, &s);
    BIO_free(bio);
    if (!d_->chave) {
        const unsigned char* p = reinterpret_cast<const unsigned char*>(chave.data());
        d_->chave = d2i_AutoPrivateKey(nullptr, &p, long(chave.size()));
    }
    if (!d_->chave) throw rtl::Exception("Erro ao carregar a chave privada");
}

void TACBrOpenSSLUtils::LoadPrivateKeyFromFile(const std::string& arquivo, const std::string& senha) {
    LoadPrivateKeyFromString(rtl::ReadFileText(arquivo), senha);
}

std::string TACBrOpenSSLUtils::CreateCertificateSignRequest(const TSubjectCSR& s) const {
    if (!d_->chave) throw rtl::Exception("Chave privada não carregada");
    X509_REQ* req = X509_REQ_new();
    X509_NAME* nome = X509_REQ_get_subject_name(req);
    auto campo = [&](const char* id, const std::string& v) {
        if (!v.empty())
            X509_NAME_add_entry_by_txt(nome, id, MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(v.c_str()), -1,
                                       -1, 0);
    };
    campo("CN", s.CommonName);
    campo("O", s.Organization);
    campo("OU", s.OrganizationalUnit);
    campo("L", s.Locality);
    campo("ST", s.State);
    campo("C", s.Country);
    X509_REQ_set_version(req, 0);
    X509_REQ_set_pubkey(req, d_->chave);
    std::string pem;
    if (X509_REQ_sign(req, d_->chave, EVP_sha512()) > 0) {
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509_REQ(bio, req);
        char* p = nullptr;
        const long n = BIO_get_mem_data(bio, &p);
        pem.assign(p, size_t(n));
        BIO_free(bio);
    }
    X509_REQ_free(req);
    if (pem.empty()) throw rtl::Exception("Erro ao gerar a requisição do certificado (CSR)");
    return pem;
}

std::string Descompactar(const std::string& dados) {
    // A gzip or zlib header, else raw deflate.
    rtl::TInflateFormat formato = rtl::TInflateFormat::GzipOrZlib;
    if (dados.size() >= 2 && (static_cast<unsigned char>(dados[0]) != 0x1F) &&
        ((static_cast<unsigned char>(dados[0]) * 256 + static_cast<unsigned char>(dados[1])) % 31 != 0))
        formato = rtl::TInflateFormat::Raw;
    try {
        return rtl::Inflate(dados, formato, {kLimiteResposta, kRazaoResposta});
    } catch (const rtl::EInflateLimit&) {
        throw ERespostaExcedida("Resposta compactada recusada: passa de " + std::to_string(kLimiteResposta >> 20) +
                                " MiB ou de " + std::to_string(kRazaoResposta) + " vezes o tamanho compactado");
    } catch (const rtl::EInflateError&) {
        throw rtl::Exception("Erro ao descompactar a resposta");
    }
}

}  // namespace pix
