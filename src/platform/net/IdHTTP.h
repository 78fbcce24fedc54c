#pragma once
// The Indy HTTP client role: plain GET and form POST over one connection
// setting, a request header block and custom header lines, cookies the
// server sets kept for the next request, and a request that names only a
// path going to the server of the previous one. No time-outs: a call blocks
// until the server answers or the connection fails.
#include <exception>
#include <map>
#include <string>

#include "rtl/Classes.h"
#include "rtl/Exception.h"
#include "rtl/StringList.h"

namespace net {

// An answer with an HTTP error status; the body is kept.
class EIdHTTPProtocolException : public rtl::Exception {
public:
    EIdHTTPProtocolException(int code, std::string message, std::string body)
        : Exception(std::move(message)), code_(code), body_(std::move(body)) {}
    int ErrorCode() const noexcept { return code_; }
    const std::string& ErrorMessage() const noexcept { return body_; }
    const char* ClassName() const noexcept override { return "EIdHTTPProtocolException"; }

private:
    int code_;
    std::string body_;
};

// A connection that failed at the socket, worded as the Windows socket
// layer words it ("Socket Error # 10061" + CR LF + "Connection refused."),
// which callers read by position.
class EIdSocketError : public rtl::Exception {
public:
    EIdSocketError(int code, std::string message) : Exception(std::move(message)), code_(code) {}
    int LastError() const noexcept { return code_; }
    const char* ClassName() const noexcept override { return "EIdSocketError"; }

private:
    int code_;
};

// The request failed on the way (refused, reset, timed out, cut off) rather
// than being answered, an HTTP error status being an answer: whether the
// server acted on it is not known.
bool FalhaDeTransporte(const std::exception& e);

enum TIdHTTPProtocolVersion { pv1_0, pv1_1 };

struct TIdHTTPRequest {
    std::string Accept = "text/html, */*";
    std::string UserAgent = "Mozilla/3.0 (compatible; Indy Library)";
    std::string ContentLanguage;
    std::string ContentEncoding;
    std::string ContentType;
    // Basic authentication, sent when switched on, also with an empty user
    // name and password.
    bool BasicAuthentication = false;
    std::string Username;
    std::string Password;
    // Whole header lines ("Cookie: a=b"), sent as they are.
    rtl::TStringList CustomHeaders;
};

class TIdHTTP : public rtl::TComponent {
    VCL_CLASS(TIdHTTP, rtl::TComponent)
public:
    explicit TIdHTTP(rtl::TComponent* AOwner = nullptr);

    TIdHTTPRequest Request;
    bool AllowCookies = true;
    TIdHTTPProtocolVersion ProtocolVersion = pv1_1;
    // The content type of the last answer.
    std::string ResponseContentType;
    int ResponseCode = 0;

    // The body as text. A URL without "http://" is a path on the server of
    // the previous request.
    std::string Get(const std::string& url);
    // The lines joined with "&" as an "application/x-www-form-urlencoded"
    // body; values are sent as the caller wrote them.
    std::string Post(const std::string& url, const rtl::TStringList& campos);
    // The bytes as the body, with Request.ContentType (a stream's post).
    std::string PostStream(const std::string& url, const std::string& corpo);
    // PUT and DELETE carrying the bytes as the body, with Request.ContentType.
    std::string Put(const std::string& url, const std::string& corpo);
    std::string Delete(const std::string& url, const std::string& corpo = {});
    // Trust anchors of HTTPS addresses (PEM); empty: the system's.
    std::string CAFile;
    // The last full address requested.
    const std::string& URL() const { return ultimaUrl_; }

private:
    std::string Executar(const std::string& metodo, const std::string& url, const std::string& corpo,
                         const std::string& contentType);
    std::string ultimaUrl_;
    std::map<std::string, std::string> cookies_;
};

}  // namespace net
