#pragma once
// A blocking HTTP(S) client on libcurl: one request in, one response out.
// Transport failures (no connection, time-out, TLS) raise EHttpError; any
// HTTP status, 4xx and 5xx included, comes back as a response.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "rtl/Exception.h"

namespace net {

using THttpHeaders = std::vector<std::pair<std::string, std::string>>;

// The client's own certificate for mutual TLS. Each part comes from a file or
// from its content in memory (content wins); a PKCS#12 bundle carries the key
// with it, so Key and KeyFile stay empty. The password opens the PEM key or
// the bundle; it is a setting of the caller and never leaves this request.
struct THttpClientCertificate {
    enum class TFormat { Pem, Pkcs12 };
    TFormat Format = TFormat::Pem;
    std::string CertFile, Cert;  // PEM certificate, or the PKCS#12 bundle
    std::string KeyFile, Key;    // PEM private key (PEM format only)
    std::string Password;
    bool Empty() const { return CertFile.empty() && Cert.empty(); }
};

struct THttpRequest {
    std::string Method = "GET";
    std::string Url;
    THttpHeaders Headers;
    std::string Body;
    long ConnectTimeout = 30000;  // ms; 0 = libcurl's default
    long Timeout = 60000;         // ms for the whole exchange; 0 = none
    // ms without a byte going either way once connected; 0 = none. Unlike
    // Timeout, a slow answer that keeps coming is not cut off.
    long ReadTimeout = 0;
    bool VerifyPeer = true;       // certificate chain and host name
    std::string CAFile;           // extra trust anchors (PEM); empty = system store
    THttpClientCertificate ClientCertificate;  // empty = none sent
    std::string Proxy;              // "host:port"; empty = none
    std::string ProxyUserPassword;  // "user:password" for the proxy
    // Basic authentication, sent only when UserName is set. The password is
    // a setting of the caller and never leaves this request.
    std::string UserName, Password;
    bool FollowRedirects = false;  // to http and https addresses only
    bool Http10 = false;           // HTTP/1.0 instead of 1.1
};

struct THttpResponse {
    long StatusCode = 0;
    std::string StatusText;  // the reason phrase of the status line ("Not Found")
    THttpHeaders Headers;
    std::string Body;
    // First header of that name, compared case-insensitively; "" if none.
    std::string Header(std::string_view name) const;
};

class EHttpError : public rtl::Exception {
public:
    EHttpError(std::string message, int code) : Exception(std::move(message)), code_(code) {}
    int Code() const noexcept { return code_; }  // libcurl's CURLcode
    bool IsTimeout() const noexcept;
    const char* ClassName() const noexcept override { return "EHttpError"; }

private:
    int code_;
};

THttpResponse HttpExecute(const THttpRequest& request);

// The clerk's wording of a libcurl failure: Portuguese for the usual codes,
// libcurl's own detail (or its text for the code) for the rest.
std::string TransportErrorText(int code, const char* detail);

// The system's download of an address to a file: a GET whose body goes to
// `file` only when the whole answer arrived with a 2xx status within the
// bounds; anything else raises EDownloadError and leaves no file (an
// earlier file of that name stays as it was until a download succeeds).
struct TDownloadLimits {
    int64_t MaxBytes = 64LL * 1024 * 1024;
    long Timeout = 120000;        // ms for the whole download
    long ConnectTimeout = 30000;  // ms
    bool VerifyPeer = true;
    std::string CAFile;
};
class EDownloadError : public rtl::Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EDownloadError"; }
};
void DownloadToFile(const std::string& url, const std::string& file, const TDownloadLimits& limits = {});

// A value percent-encoded for a URL's query or path: every byte but the
// unreserved letters, digits and "-._~".
std::string UrlEncode(std::string_view value);
// "name=value&name=value" with every name and value encoded, so that no value
// can add parameters or change the address.
using THttpQuery = std::vector<std::pair<std::string, std::string>>;
std::string UrlQuery(const THttpQuery& query);

}  // namespace net
