// The SMTP client of net/Smtp.h.
#include "net/Smtp.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>
#include <mutex>
#include <random>

#include "net/Http.h"
#include "rtl/Base64.h"
#include "rtl/DateTime.h"
#include "rtl/Files.h"
#include "rtl/Strings.h"

namespace net {

namespace {

struct Curl {
    Curl() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        c = curl_easy_init();
        if (!c) throw ESmtp("E-mail: não foi possível iniciar o cliente SMTP");
    }
    ~Curl() {
        if (mime) curl_mime_free(mime);
        curl_slist_free_all(rcpt);
        curl_slist_free_all(headers);
        curl_easy_cleanup(c);
    }
    CURL* c;
    curl_mime* mime = nullptr;
    curl_slist* rcpt = nullptr;
    curl_slist* headers = nullptr;
};

// The server's last refusal (a 4xx or 5xx reply), for the message. Only
// what the server says is looked at: the client's lines carry the credentials.
int GuardarResposta(CURL*, curl_infotype tipo, char* dados, size_t n, void* destino) {
    if (tipo != CURLINFO_HEADER_IN || n == 0 || (dados[0] != '4' && dados[0] != '5')) return 0;
    *static_cast<std::string*>(destino) = rtl::Trim(std::string(dados, n));
    return 0;
}

// An address as the envelope and the headers take it: no blanks, brackets
// or line breaks that could add a header or a recipient.
std::string Endereco(const std::string& a) {
    std::string e = rtl::Trim(a);
    bool ok = e.size() >= 3 && e.find('@') != std::string::npos;
    for (unsigned char c : e)
        if (c <= ' ' || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '(' || c == ')') ok = false;
    if (!ok) {
        for (char& c : e)
            if (static_cast<unsigned char>(c) < ' ') c = ' ';
        throw ESmtp("Endereço de e-mail inválido: \"" + e + "\"");
    }
    return e;
}

// The trimmed, non-empty items of a list separated by any of `separadores`.
std::vector<std::string> ItensLista(const std::string& lista, std::string_view separadores) {
    std::vector<std::string> r;
    size_t inicio = 0;
    while (inicio <= lista.size()) {
        size_t fim = lista.find_first_of(separadores, inicio);
        if (fim == std::string::npos) fim = lista.size();
        if (std::string item = rtl::Trim(lista.substr(inicio, fim - inicio)); !item.empty()) r.push_back(item);
        inicio = fim + 1;
    }
    return r;
}

std::vector<std::string> Enderecos(const std::string& lista) {
    std::vector<std::string> r;
    for (const std::string& a : ItensLista(lista, ",;")) r.push_back(Endereco(a));
    return r;
}

std::string Juntos(const std::vector<std::string>& v) {
    std::string r;
    for (const std::string& s : v) r += (r.empty() ? "" : ", ") + s;
    return r;
}

// A header text outside ASCII as RFC 2047 encoded words.
std::string CabecalhoMail(const std::string& texto) {
    bool ascii = true;
    for (unsigned char c : texto)
        if (c >= 0x80 || c < ' ') ascii = false;
    if (ascii) return texto;
    // Words of at most 39 bytes (64 characters encoded), never cutting a
    // character's bytes apart, one per folded line: a line with encoded
    // words may not pass 76 characters, the header's name included.
    std::string r;
    for (size_t i = 0; i < texto.size();) {
        size_t fim = std::min(texto.size(), i + 39);
        while (fim < texto.size() && (static_cast<unsigned char>(texto[fim]) & 0xC0) == 0x80) --fim;
        std::vector<uint8_t> bytes(texto.begin() + long(i), texto.begin() + long(fim));
        r += (r.empty() ? "" : "\r\n ") + std::string("=?UTF-8?B?") + rtl::EncodeBase64(bytes) + "?=";
        i = fim;
    }
    return r;
}

// The text's line breaks as the one MIME has, CRLF: a lone CR (a database
// text's CHR(13)) or a lone LF would otherwise be encoded as a character
// ("=0D") and the reader would get one long line.
std::string QuebrasCrlf(const std::string& texto) {
    std::string r;
    r.reserve(texto.size() + texto.size() / 16);
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r' || texto[i] == '\n') {
            r += "\r\n";
            if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
        } else {
            r += texto[i];
        }
    }
    return r;
}

// The format's English day and month names: strftime's follow the C
// library's locale, which a host under a Brazilian LANG makes "seg" and "jan".
std::string DataRfc5322() {
    static const rtl::TFormatSettings ingles = rtl::InvariantFormatSettings();
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    const rtl::TDateTime utc =
        rtl::EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, 0);
    return rtl::FormatDateTime("ddd, dd mmm yyyy hh:nn:ss", utc, ingles) + " +0000";
}

// A message's own identifier (RFC 5322 3.6.4), in the sender's domain:
// some receiving servers refuse a message without one.
std::string IdentificadorMensagem(const std::string& remetente) {
    static std::atomic<uint64_t> contador{0};
    std::random_device aleatorio;
    char id[64];
    std::snprintf(id, sizeof id, "%08x%08x.%llx.%llx", aleatorio(), aleatorio(),
                  static_cast<unsigned long long>(std::time(nullptr)),
                  static_cast<unsigned long long>(++contador));
    const size_t arroba = remetente.rfind('@');
    return "<" + std::string(id) + "@" + (arroba == std::string::npos ? "localhost" : remetente.substr(arroba + 1)) + ">";
}

const char* TipoDoArquivo(const std::string& arquivo) {
    std::string ext = rtl::LowerCase(rtl::ExtractFileExt(arquivo));
    if (ext == ".pdf") return "application/pdf";
    if (ext == ".xml") return "application/xml";
    return "application/octet-stream";
}

}  // namespace

std::string EnviaSmtp(const TMensagemSmtp& m) {
    std::string servidor = rtl::Trim(m.Servidor);
    bool implicito = m.Porta == 465;
    if (rtl::StartsText("smtps://", servidor)) {
        implicito = true;
        servidor.erase(0, 8);
    } else if (rtl::StartsText("smtp://", servidor)) {
        servidor.erase(0, 7);
    }
    if (servidor.empty() || servidor.find_first_of("/ @") != std::string::npos)
        throw ESmtp("Servidor SMTP não configurado ou inválido: \"" + m.Servidor + "\"");
    if (m.Porta <= 0 || m.Porta > 65535) throw ESmtp("Porta SMTP inválida: " + std::to_string(m.Porta));
    const std::string remetente = Endereco(m.Remetente);
    std::vector<std::string> para = Enderecos(m.Para);
    std::vector<std::string> cc = Enderecos(m.Copia), cco = Enderecos(m.CopiaOculta);
    if (para.empty()) throw ESmtp("E-mail sem destinatário");
    std::vector<std::string> arquivos;
    for (const std::string& entrada : m.Anexos)
        for (const std::string& a : ItensLista(entrada, ";")) {
            if (!rtl::FileExists(a)) throw ESmtp("Anexo do e-mail não encontrado: " + a);
            arquivos.push_back(a);
        }

    Curl k;
    CURL* c = k.c;
    const std::string url = (implicito ? "smtps://" : "smtp://") + servidor + ":" + std::to_string(m.Porta);
    char erro[CURL_ERROR_SIZE] = {0};
    std::string resposta;
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, 30000L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, 300000L);
    curl_easy_setopt(c, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(c, CURLOPT_DEBUGFUNCTION, GuardarResposta);
    curl_easy_setopt(c, CURLOPT_DEBUGDATA, &resposta);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m.Autoridades.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, m.Autoridades.c_str());
    const bool login = !m.Usuario.empty();
    if (!implicito) curl_easy_setopt(c, CURLOPT_USE_SSL, login ? long(CURLUSESSL_ALL) : long(CURLUSESSL_TRY));
    if (login) {
        curl_easy_setopt(c, CURLOPT_USERNAME, m.Usuario.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, m.Senha.c_str());
    }
    const std::string from = "<" + remetente + ">";
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.c_str());
    for (const auto* lista : {&para, &cc, &cco})
        for (const std::string& a : *lista) k.rcpt = curl_slist_append(k.rcpt, ("<" + a + ">").c_str());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, k.rcpt);

    std::vector<std::string> linhas = {"Date: " + DataRfc5322(), "From: " + remetente, "To: " + Juntos(para),
                                       "Subject: " + CabecalhoMail(m.Assunto),
                                       "Message-ID: " + IdentificadorMensagem(remetente)};
    if (!cc.empty()) linhas.push_back("Cc: " + Juntos(cc));
    for (const std::string& l : linhas) k.headers = curl_slist_append(k.headers, l.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, k.headers);

    k.mime = curl_mime_init(c);
    curl_mimepart* texto = curl_mime_addpart(k.mime);
    const std::string corpo = QuebrasCrlf(m.Corpo);
    curl_mime_data(texto, corpo.c_str(), corpo.size());
    const std::string tipo = (m.TipoConteudo.empty() ? std::string("text/plain") : m.TipoConteudo) + "; charset=UTF-8";
    curl_mime_type(texto, tipo.c_str());
    curl_mime_encoder(texto, "quoted-printable");
    for (const std::string& a : arquivos) {
        curl_mimepart* p = curl_mime_addpart(k.mime);
        curl_mime_filedata(p, a.c_str());
        curl_mime_type(p, TipoDoArquivo(a));
        curl_mime_encoder(p, "base64");
    }
    curl_easy_setopt(c, CURLOPT_MIMEPOST, k.mime);

    CURLcode rc = curl_easy_perform(c);
    // A fixed text: callers check the answer for an error marker, which an
    // address echoed here could carry.
    if (rc == CURLE_OK) return "OK,E-mail enviado com sucesso";
    const std::string onde = servidor + ":" + std::to_string(m.Porta);
    const std::string servidorDisse = resposta.empty() ? "" : " (" + resposta + ")";
    // libcurl's own text names the refused command; the clerk reads ours.
    const std::string comando = erro[0] ? erro : curl_easy_strerror(rc);
    const std::string detalhe = TransportErrorText(rc, erro);
    switch (rc) {
        case CURLE_LOGIN_DENIED:
            throw ESmtp("O servidor SMTP " + onde + " recusou o login do usuário " + m.Usuario + servidorDisse);
        case CURLE_COULDNT_CONNECT:
            // The transport text would only repeat this sentence.
            throw ESmtp("Não foi possível conectar ao servidor SMTP " + onde);
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_OPERATION_TIMEDOUT:
            throw ESmtp("Não foi possível conectar ao servidor SMTP " + onde + ": " + detalhe);
        case CURLE_USE_SSL_FAILED:
            throw ESmtp("O servidor SMTP " + onde + " não oferece STARTTLS: o login não é enviado sem TLS");
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CACERT_BADFILE:
            throw ESmtp("Falha de TLS com o servidor SMTP " + onde + ": " + detalhe);
        default: break;
    }
    if (rtl::StartsText("RCPT", comando))
        throw ESmtp("O servidor SMTP " + onde + " recusou o destinatário" + servidorDisse);
    if (rtl::StartsText("MAIL", comando))
        throw ESmtp("O servidor SMTP " + onde + " recusou o remetente " + remetente + servidorDisse);
    throw ESmtp("Falha no envio do e-mail pelo servidor SMTP " + onde + ": " + detalhe + servidorDisse);
}

}  // namespace net
