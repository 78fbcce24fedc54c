/*
 * Carries out GET, POST, PUT and DELETE through HttpExecute and hands back the answer's body as
 * text. The public calls differ only in the method, body and content type they pass on; one
 * private routine completes the address, adds headers and cookies, sends, and records the outcome.
 * The last address and the cookies stay in the object, so one call shapes the next. Connection
 * failures become socket-style errors, and statuses from 400 up an exception that holds the body.
 */
#include "net/IdHTTP.h"

#include <curl/curl.h>

#include "net/Http.h"
#include "rtl/Base64.h"
#include "rtl/CodePage.h"
#include "rtl/Strings.h"

namespace net {

TIdHTTP::TIdHTTP(rtl::TComponent* AOwner) : rtl::TComponent(AOwner) {}

namespace {

// "http://host:port" of an address.
std::string Origem(const std::string& url) {
    // Skipping the three characters of "://" makes the search find the slash that starts the path.
    // An address without a path comes back whole, one without a scheme as an empty string.
    auto esquema = url.find("://");
    if (esquema == std::string::npos) return {};
    auto barra = url.find('/', esquema + 3);
    return barra == std::string::npos ? url : url.substr(0, barra);
}

// The socket layer's numbers and texts for the failures a caller tells
// apart; called inside the handler of `e`, whose other kinds go on as they are.
[[noreturn]] void LancaErroDeSocket(const EHttpError& e) {
    auto erro = [](int codigo, const char* texto) {
        return EIdSocketError(codigo, "Socket Error # " + std::to_string(codigo) + "\r\n" + texto);
    };
    switch (e.Code()) {
        case CURLE_COULDNT_CONNECT: throw erro(10061, "Connection refused.");
        case CURLE_OPERATION_TIMEDOUT: throw erro(10060, "Connection timed out.");
        case CURLE_COULDNT_RESOLVE_HOST: throw erro(11001, "Host not found.");
        case CURLE_GOT_NOTHING:
        case CURLE_RECV_ERROR: throw erro(10054, "Connection reset by peer.");
        // Rethrows the exception being handled with its own type, so codes without a socket number
        // reach the caller as EHttpError.
        default: throw;
    }
}

// The body as text in UTF-8: one the server declares Latin-1 (which servers
// use for Windows-1252 too) is converted; UTF-8, other and undeclared
// character sets stay as they came, and so does a binary body (a PDF) whatever
// character set it is labelled with.
std::string TextoDoCorpo(const std::string& corpo, const std::string& contentType) {
    const std::string tipo = rtl::LowerCase(contentType);
    const bool texto = tipo.rfind("text/", 0) == 0 || tipo.find("json") != std::string::npos ||
                       tipo.find("xml") != std::string::npos || tipo.find("javascript") != std::string::npos ||
                       tipo.find("x-www-form-urlencoded") != std::string::npos;
    if (!texto) return corpo;
    const auto p = tipo.find("charset=");
    if (p == std::string::npos) return corpo;
    // The 8 is the length of "charset=". For 'text/html; charset="ISO-8859-1"; x=1' the lowercased
    // rest is cut at the semicolon and trimmed, then loses its quotes, leaving iso-8859-1, which
    // matches the list below.
    std::string charset = tipo.substr(p + 8);
    charset = rtl::Trim(charset.substr(0, charset.find(';')));
    if (charset.size() >= 2 && charset.front() == '"' && charset.back() == '"')
        charset = charset.substr(1, charset.size() - 2);
    for (const char* latino : {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1", "latin-1", "l1", "windows-1252",
                               "cp1252", "x-cp1252"})
        if (charset == latino) return rtl::FromAnsi(corpo);
    return corpo;
}

}  // namespace

std::string TIdHTTP::Executar(const std::string& metodo, const std::string& url, const std::string& corpo,
                              const std::string& contentType) {
    THttpRequest req;
    req.Method = metodo;
    std::string destino = url;
    if (url.find("://") == std::string::npos) {
        std::string origem = Origem(ultimaUrl_);
        if (origem.empty()) throw rtl::Exception("Endereço sem servidor: " + url);
        // Resolved against the server's root, not the previous folder: "c" after a request for
        // "/a/b" goes to "/c".
        destino = origem + (url.empty() || url[0] != '/' ? "/" : "") + url;
    }
    req.Url = destino;
    req.ConnectTimeout = 0;
    req.Timeout = 0;
    if (!Request.Accept.empty()) req.Headers.emplace_back("Accept", Request.Accept);
    if (!Request.UserAgent.empty()) req.Headers.emplace_back("User-Agent", Request.UserAgent);
    if (!Request.ContentLanguage.empty()) req.Headers.emplace_back("Content-Language", Request.ContentLanguage);
    if (!Request.ContentEncoding.empty()) req.Headers.emplace_back("Content-Encoding", Request.ContentEncoding);
    if (!contentType.empty()) req.Headers.emplace_back("Content-Type", contentType);
    // Written as a header here because THttpRequest sends its own UserName only when set, while
    // this switch also sends an empty pair: ":" becomes "Basic Og==".
    if (Request.BasicAuthentication) {
        const std::string credenciais = Request.Username + ":" + Request.Password;
        req.Headers.emplace_back(
            "Authorization",
            "Basic " + rtl::EncodeBase64(std::span(reinterpret_cast<const uint8_t*>(credenciais.data()), credenciais.size())));
    }
    req.CAFile = CAFile;
    for (int i = 0; i < Request.CustomHeaders.Count(); ++i) {
        const std::string& l = Request.CustomHeaders[i];
        auto p = l.find(':');
        // A line without a colon is dropped. Splitting at the first colon keeps later ones in the
        // value: "X-Time: 10:30" gives "10:30".
        if (p == std::string::npos) continue;
        std::string nome = rtl::Trim(l.substr(0, p));
        req.Headers.emplace_back(nome, rtl::TrimLeft(l.substr(p + 1)));
    }
    // Cookies the server set travel after the caller's own cookie line.
    if (AllowCookies && !cookies_.empty()) {
        std::string c;
        for (const auto& [k, v] : cookies_) c += (c.empty() ? "" : "; ") + k + "=" + v;
        req.Headers.emplace_back("Cookie", c);
    }
    req.Body = corpo;
    req.Http10 = ProtocolVersion == pv1_0;
    // Stored before sending, so a request that fails still sets the server for later path-only
    // addresses.
    ultimaUrl_ = destino;
    THttpResponse r;
    try {
        r = HttpExecute(req);
    } catch (const EHttpError& e) {
        // Always throws, so the lines below run only with an answer; after a failure ResponseCode
        // and ResponseContentType keep their earlier values.
        LancaErroDeSocket(e);
    }
    ResponseCode = int(r.StatusCode);
    ResponseContentType = r.Header("Content-Type");
    if (AllowCookies)
        for (const auto& [k, v] : r.Headers) {
            if (!rtl::SameText(k, "Set-Cookie")) continue;
            // Attributes after the first semicolon are discarded and the name ends at the first
            // "=": "sid=a=b; Path=/" stores "a=b" under "sid", replacing an earlier value of that
            // name.
            std::string par = v.substr(0, v.find(';'));
            auto igual = par.find('=');
            if (igual != std::string::npos) cookies_[rtl::Trim(par.substr(0, igual))] = par.substr(igual + 1);
        }
    const std::string texto = TextoDoCorpo(r.Body, ResponseContentType);
    // Checked last, so status, content type and cookies are already recorded when the exception
    // leaves.
    if (r.StatusCode >= 400)
        throw EIdHTTPProtocolException(int(r.StatusCode), "HTTP/1.1 " + std::to_string(r.StatusCode), texto);
    return texto;
}

bool FalhaDeTransporte(const std::exception& e) {
    // Both types count because LancaErroDeSocket translates only some codes. An
    // EIdHTTPProtocolException matches neither cast and yields false.
    return dynamic_cast<const EIdSocketError*>(&e) || dynamic_cast<const EHttpError*>(&e);
}

std::string TIdHTTP::Get(const std::string& url) { return Executar("GET", url, {}, {}); }

std::string TIdHTTP::Post(const std::string& url, const rtl::TStringList& campos) {
    std::string corpo;
    for (int i = 0; i < campos.Count(); ++i) corpo += (i ? "&" : "") + campos[i];
    return Executar("POST", url, corpo, "application/x-www-form-urlencoded");
}

std::string TIdHTTP::PostStream(const std::string& url, const std::string& corpo) {
    return Executar("POST", url, corpo, Request.ContentType);
}

std::string TIdHTTP::Put(const std::string& url, const std::string& corpo) {
    return Executar("PUT", url, corpo, Request.ContentType);
}

std::string TIdHTTP::Delete(const std::string& url, const std::string& corpo) {
    // Without a body no content type is passed, and Executar then adds no Content-Type header.
    return Executar("DELETE", url, corpo, corpo.empty() ? std::string() : Request.ContentType);
}

}  // namespace net
