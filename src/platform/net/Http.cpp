#include "net/Http.h"

#include "rtl/Exception.h"
#include "rtl/Files.h"

#include <curl/curl.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace net {

namespace {

bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r' || s[e - 1] == '\n')) --e;
    return std::string(s.substr(b, e - b));
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* response = static_cast<THttpResponse*>(user);
    auto* headers = &response->Headers;
    std::string_view line(data, size * count);
    // A new status line (after a 100 Continue) starts a new header block.
    if (line.rfind("HTTP/", 0) == 0) {
        headers->clear();
        // "HTTP/1.1 404 Not Found": the text after the code.
        size_t sp = line.find(' ');
        size_t sp2 = sp == std::string_view::npos ? sp : line.find(' ', sp + 1);
        response->StatusText = sp2 == std::string_view::npos ? std::string() : Trim(line.substr(sp2 + 1));
    } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
        headers->emplace_back(Trim(line.substr(0, colon)), Trim(line.substr(colon + 1)));
    }
    return size * count;
}

struct CurlDeleter {
    void operator()(CURL* c) const { curl_easy_cleanup(c); }
};
struct SlistDeleter {
    void operator()(curl_slist* l) const { curl_slist_free_all(l); }
};

// libcurl copies a blob it is given (CURL_BLOB_COPY), so the request may go.
void SetBlob(CURL* c, CURLoption option, const std::string& data) {
    curl_blob blob{const_cast<char*>(data.data()), data.size(), CURL_BLOB_COPY};
    curl_easy_setopt(c, option, &blob);
}

void SetClientCertificate(CURL* c, const THttpClientCertificate& cert) {
    if (cert.Empty()) return;
    bool pkcs12 = cert.Format == THttpClientCertificate::TFormat::Pkcs12;
    curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, pkcs12 ? "P12" : "PEM");
    if (!cert.Cert.empty())
        SetBlob(c, CURLOPT_SSLCERT_BLOB, cert.Cert);
    else
        curl_easy_setopt(c, CURLOPT_SSLCERT, cert.CertFile.c_str());
    if (!pkcs12) {
        curl_easy_setopt(c, CURLOPT_SSLKEYTYPE, "PEM");
        if (!cert.Key.empty())
            SetBlob(c, CURLOPT_SSLKEY_BLOB, cert.Key);
        else if (!cert.KeyFile.empty())
            curl_easy_setopt(c, CURLOPT_SSLKEY, cert.KeyFile.c_str());
    }
    if (!cert.Password.empty()) curl_easy_setopt(c, CURLOPT_KEYPASSWD, cert.Password.c_str());
}

struct MultiDeleter {
    void operator()(CURLM* m) const { curl_multi_cleanup(m); }
};

// The transfer, ended after readTimeoutMs without a byte going either way
// once the request went out (connecting is the connect time-out's business),
// however long the whole exchange runs while bytes keep moving.
CURLcode Perform(CURL* c, long readTimeoutMs) {
    if (readTimeoutMs <= 0) return curl_easy_perform(c);
    std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!multi || curl_multi_add_handle(multi.get(), c) != CURLM_OK) return CURLE_OUT_OF_MEMORY;
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastMoved = Clock::now();
    curl_off_t moved = -1;
    CURLcode rc = CURLE_OK;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            rc = CURLE_OUT_OF_MEMORY;
            break;
        }
        if (running == 0) {
            int left = 0;
            while (CURLMsg* m = curl_multi_info_read(multi.get(), &left))
                if (m->msg == CURLMSG_DONE) rc = m->data.result;
            break;
        }
        curl_off_t up = 0, down = 0;
        long sent = 0, headers = 0;
        curl_easy_getinfo(c, CURLINFO_REQUEST_SIZE, &sent);
        curl_easy_getinfo(c, CURLINFO_SIZE_UPLOAD_T, &up);
        curl_easy_getinfo(c, CURLINFO_SIZE_DOWNLOAD_T, &down);
        curl_easy_getinfo(c, CURLINFO_HEADER_SIZE, &headers);
        const auto now = Clock::now();
        if (sent == 0 || sent + up + down + headers != moved) {
            moved = sent + up + down + headers;
            lastMoved = now;
        }
        const long silent = long(std::chrono::duration_cast<std::chrono::milliseconds>(now - lastMoved).count());
        if (silent >= readTimeoutMs) {
            rc = CURLE_OPERATION_TIMEDOUT;
            break;
        }
        if (curl_multi_poll(multi.get(), nullptr, 0, int(readTimeoutMs - silent), nullptr) != CURLM_OK) {
            rc = CURLE_OUT_OF_MEMORY;
            break;
        }
    }
    curl_multi_remove_handle(multi.get(), c);
    return rc;
}

void GlobalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::string THttpResponse::Header(std::string_view name) const {
    for (const auto& [k, v] : Headers)
        if (SameText(k, name)) return v;
    return {};
}

std::string UrlEncode(std::string_view value) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string r;
    r.reserve(value.size());
    for (unsigned char c : value) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
            r += char(c);
        } else {
            r += '%';
            r += hex[c >> 4];
            r += hex[c & 0x0F];
        }
    }
    return r;
}

std::string UrlQuery(const THttpQuery& query) {
    std::string r;
    for (const auto& [name, value] : query) {
        if (!r.empty()) r += '&';
        r += UrlEncode(name) + '=' + UrlEncode(value);
    }
    return r;
}

bool EHttpError::IsTimeout() const noexcept { return code_ == CURLE_OPERATION_TIMEDOUT; }

std::string TransportErrorText(int code, const char* detail) {
    switch (code) {
        case CURLE_UNSUPPORTED_PROTOCOL: return "Protocolo não suportado";
        case CURLE_URL_MALFORMAT: return "Endereço inválido";
        case CURLE_COULDNT_RESOLVE_PROXY: return "Proxy não encontrado";
        case CURLE_COULDNT_RESOLVE_HOST: return "Servidor não encontrado";
        case CURLE_COULDNT_CONNECT: return "Não foi possível conectar ao servidor";
        case CURLE_OPERATION_TIMEDOUT: return "Tempo esgotado";
        case CURLE_SSL_CONNECT_ERROR: return "Falha na conexão segura (SSL)";
        case CURLE_ABORTED_BY_CALLBACK: return "Operação interrompida";
        case CURLE_TOO_MANY_REDIRECTS: return "Redirecionamentos demais";
        case CURLE_GOT_NOTHING: return "O servidor não respondeu";
        case CURLE_RECV_ERROR: return "Falha ao receber dados do servidor";
        case CURLE_SSL_CERTPROBLEM: return "Certificado do cliente inválido";
        case CURLE_PEER_FAILED_VERIFICATION: return "Certificado do servidor não reconhecido";
        case CURLE_SSL_CACERT_BADFILE: return "Não foi possível ler as autoridades certificadoras";
        default: return detail && detail[0] ? detail : curl_easy_strerror(static_cast<CURLcode>(code));
    }
}

THttpResponse HttpExecute(const THttpRequest& request) {
    GlobalInit();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) throw EHttpError("HTTP: libcurl could not be initialised", CURLE_FAILED_INIT);
    CURL* c = curl.get();

    THttpResponse response;
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, request.Url.c_str());
    // Only the web schemes: an address from a setting must not reach files or other protocols.
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, request.ConnectTimeout);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, request.Timeout);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, request.VerifyPeer ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, request.VerifyPeer ? 2L : 0L);
    if (!request.CAFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, request.CAFile.c_str());
    SetClientCertificate(c, request.ClientCertificate);
    if (!request.Proxy.empty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, request.Proxy.c_str());
        if (!request.ProxyUserPassword.empty()) curl_easy_setopt(c, CURLOPT_PROXYUSERPWD, request.ProxyUserPassword.c_str());
    }
    if (!request.UserName.empty()) {
        curl_easy_setopt(c, CURLOPT_HTTPAUTH, static_cast<long>(CURLAUTH_BASIC));
        curl_easy_setopt(c, CURLOPT_USERNAME, request.UserName.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, request.Password.c_str());
    }
    if (request.FollowRedirects) {
        curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(c, CURLOPT_MAXREDIRS, 10L);
    }
    if (request.Http10) curl_easy_setopt(c, CURLOPT_HTTP_VERSION, static_cast<long>(CURL_HTTP_VERSION_1_0));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &response.Body);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &response);

    if (request.Method == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        if (request.Method == "POST") {
            curl_easy_setopt(c, CURLOPT_POST, 1L);
        } else {
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, request.Method.c_str());
        }
        curl_easy_setopt(c, CURLOPT_POSTFIELDS, request.Body.data());
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.Body.size()));
    }

    std::unique_ptr<curl_slist, SlistDeleter> headers;
    bool hasExpect = false;
    for (const auto& [k, v] : request.Headers) {
        std::string line = k + ": " + v;
        if (SameText(k, "Expect")) hasExpect = true;
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    }
    // Peers answer at once; waiting for 100 Continue only adds a delay.
    if (!hasExpect) headers.reset(curl_slist_append(headers.release(), "Expect:"));
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());

    CURLcode rc = Perform(c, request.ReadTimeout);
    if (rc != CURLE_OK) throw EHttpError("HTTP: " + TransportErrorText(rc, errbuf), rc);
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &response.StatusCode);
    return response;
}

namespace {

struct DownloadSink {
    int fd = -1;
    int64_t written = 0;
    int64_t max = 0;
    bool tooLarge = false;
    int writeError = 0;
};

size_t OnDownload(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<DownloadSink*>(user);
    size_t n = size * count;
    if (sink->written + int64_t(n) > sink->max) {
        sink->tooLarge = true;
        return 0;  // aborts the transfer
    }
    size_t done = 0;
    while (done < n) {
        ssize_t w = ::write(sink->fd, data + done, n - done);
        if (w < 0) {
            if (errno == EINTR) continue;
            sink->writeError = errno;
            return 0;
        }
        done += size_t(w);
    }
    sink->written += int64_t(n);
    return n;
}

}  // namespace

void DownloadToFile(const std::string& url, const std::string& file, const TDownloadLimits& limits) {
    GlobalInit();
    std::string tmp = file + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        throw EDownloadError("Não foi possível criar o arquivo " + file + ": " + rtl::ErroDoSistema(errno));
    ::fchmod(fd, rtl::ModoArquivoNovo());  // a new file's mode, not mkstemp's 0600
    DownloadSink sink;
    sink.fd = fd;
    sink.max = limits.MaxBytes;
    auto discard = [&](const std::string& why) {
        if (sink.fd >= 0) ::close(sink.fd);
        sink.fd = -1;
        ::unlink(tmp.c_str());
        throw EDownloadError("Download de " + url + " recusado: " + why);
    };
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl) discard("libcurl could not be initialised");
    CURL* c = curl.get();
    char errbuf[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errbuf);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.ConnectTimeout);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits.Timeout);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.MaxBytes));
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, limits.VerifyPeer ? 1L : 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, limits.VerifyPeer ? 2L : 0L);
    if (!limits.CAFile.empty()) curl_easy_setopt(c, CURLOPT_CAINFO, limits.CAFile.c_str());
    // Only a successful answer's body is written.
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnDownload);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
    CURLcode rc = curl_easy_perform(c);
    if (sink.tooLarge || rc == CURLE_FILESIZE_EXCEEDED)
        discard("maior que " + std::to_string(limits.MaxBytes) + " bytes");
    if (sink.writeError) discard(rtl::ErroDoSistema(sink.writeError));
    if (rc == CURLE_OPERATION_TIMEDOUT) discard("tempo esgotado");
    if (rc != CURLE_OK) discard(TransportErrorText(rc, errbuf));
    long status = 0;
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) discard("HTTP " + std::to_string(status));
    if (::fsync(sink.fd) != 0 || ::close(sink.fd) != 0) {
        int e = errno;
        sink.fd = -1;
        discard(rtl::ErroDoSistema(e));
    }
    sink.fd = -1;
    if (std::rename(tmp.c_str(), file.c_str()) != 0) {
        int e = errno;
        ::unlink(tmp.c_str());
        throw EDownloadError("Não foi possível gravar o arquivo " + file + ": " + rtl::ErroDoSistema(e));
    }
}

}  // namespace net
