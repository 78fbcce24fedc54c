/*
 * A small HTTP/1.1 server for tests, bound to the loopback address, with TLS under a self-signed
 * certificate if asked for. The constructor opens the port and starts one thread; Run() accepts
 * connections there and Serve() handles them one after another, one request each. A request is
 * stored under the mutex, then passed to the handler, whose Response decides the answer, its delay
 * or a dropped connection. The destructor sets stop_, which the waiting loops watch, and joins the
 * thread.
 */
#include "FakeHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <stdexcept>

namespace fake {

namespace {

// Compares without regard to case, as HTTP header names require. The casts matter: tolower is
// undefined for a negative char.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

const char* Reason(int status) {
    switch (status) {
        case 200: return "OK";
        case 400: return "Bad Request";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        // Clients go by the number, so any text will do for other codes.
        default: return "Status";
    }
}

}  // namespace

// The first match wins. A missing header and an empty one both give an empty string.
std::string Request::Header(std::string_view name) const {
    for (const auto& [k, v] : headers)
        if (SameText(k, name)) return v;
    return {};
}

// Owns the TLS context, from which Serve() makes one SSL object per connection.
struct FakeHttpServer::Tls {
    SSL_CTX* ctx = nullptr;
    ~Tls() {
        if (ctx) SSL_CTX_free(ctx);
    }
};

// The port is already listening when this returns, so a client may connect before the thread first
// polls; the connection waits in the backlog.
FakeHttpServer::FakeHttpServer(Handler handler, bool tls) : handler_(std::move(handler)), tls_(tls) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, so servers can run side by side; getsockname then
    // tells which it was.
    addr.sin_port = 0;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0)
        throw std::runtime_error("fake server: cannot listen");
    socklen_t len = sizeof addr;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);

    if (tls_) {
        tlsState_ = std::make_unique<Tls>();
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), 0);
        // Valid for 3600 seconds from now, an hour being plenty for a test run.
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1,
                                   -1, 0);
        // Issuer equals subject: the certificate is self-signed, so a client must be given
        // certPem_ to trust it.
        X509_set_issuer_name(cert, name);
        X509V3_CTX v3;
        X509V3_set_ctx_nodb(&v3);
        X509V3_set_ctx(&v3, cert, cert, nullptr, nullptr, 0);
        // Clients that check a numeric address look for it here rather than in the common name.
        // X509_add_ext stores a copy, so the extension is freed.
        if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1")) {
            X509_add_ext(cert, ext, -1);
            X509_EXTENSION_free(ext);
        }
        // The signature covers everything set above, so any change to the certificate must come
        // before this.
        X509_sign(cert, key, EVP_sha256());
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, cert);
        char* data = nullptr;
        // data points into the BIO's own buffer and must be copied before BIO_free.
        long n = BIO_get_mem_data(bio, &data);
        certPem_.assign(data, static_cast<size_t>(n));
        BIO_free(bio);
        tlsState_->ctx = SSL_CTX_new(TLS_server_method());
        // The context takes its own references to certificate and key, so ours are released below.
        SSL_CTX_use_certificate(tlsState_->ctx, cert);
        SSL_CTX_use_PrivateKey(tlsState_->ctx, key);
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    // Started last, since Run() uses the socket and the TLS context at once.
    thread_ = std::thread([this] { Run(); });
}

FakeHttpServer::~FakeHttpServer() {
    // The order matters: the thread polls listenFd_, so it must have ended before the socket is
    // closed.
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    ::close(listenFd_);
}

std::string FakeHttpServer::Url(std::string_view path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

std::vector<Request> FakeHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

// Gets a free port from the system and gives it back without ever listening, so a connection to it
// is refused.
int FakeHttpServer::ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

void FakeHttpServer::Run() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // Wakes every 50 ms even with no client, to look at stop_ again.
        if (::poll(&p, 1, 50) <= 0) continue;
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) continue;
        // Limits each receive to two seconds, so a client that connects and stays silent cannot
        // hold the one thread for good.
        timeval tv{2, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        // Serve() frees its SSL object on every path but leaves fd open; closing it is done here.
        Serve(fd);
        ::close(fd);
    }
}

void FakeHttpServer::Serve(int fd) {
    SSL* ssl = nullptr;
    if (tls_) {
        ssl = SSL_new(tlsState_->ctx);
        SSL_set_fd(ssl, fd);
        if (SSL_accept(ssl) <= 0) {  // e.g. the client refused the certificate
            SSL_free(ssl);
            // OpenSSL's error queue belongs to the thread, and a leftover entry could confuse the
            // next connection served on it.
            ERR_clear_error();
            return;
        }
    }
    auto recvSome = [&](char* buf, int n) -> int {
        return ssl ? SSL_read(ssl, buf, n) : static_cast<int>(::recv(fd, buf, static_cast<size_t>(n), 0));
    };
    // Repeats until all is sent, as one send may take just part. If the peer has gone it gives up
    // quietly, and MSG_NOSIGNAL keeps a plain socket from raising SIGPIPE.
    auto sendAll = [&](const std::string& s) {
        size_t off = 0;
        while (off < s.size()) {
            int n = ssl ? SSL_write(ssl, s.data() + off, static_cast<int>(s.size() - off))
                        : static_cast<int>(::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL));
            if (n <= 0) return;
            off += static_cast<size_t>(n);
        }
    };

    std::string data;
    char buf[4096];
    size_t headerEnd;
    // Reads up to the blank line that ends the headers. The last read may bring the start of the
    // body too, which stays in data.
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        int n = recvSome(buf, sizeof buf);
        if (n <= 0) {
            if (ssl) SSL_free(ssl);
            return;
        }
        data.append(buf, static_cast<size_t>(n));
    }
    Request req;
    std::string head = data.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    std::string first = head.substr(0, lineEnd);
    // For POST /svc HTTP/1.1 the spaces are at 4 and 9, so the target is the 4 characters from 5:
    // /svc.
    size_t sp1 = first.find(' '), sp2 = first.rfind(' ');
    req.method = first.substr(0, sp1);
    req.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    size_t pos = lineEnd == std::string::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        size_t e = head.find("\r\n", pos);
        // The last header has no line break left, because head stops just before the blank line.
        if (e == std::string::npos) e = head.size();
        std::string line = head.substr(pos, e - pos);
        if (auto c = line.find(':'); c != std::string::npos) {
            std::string v = line.substr(c + 1);
            while (!v.empty() && v.front() == ' ') v.erase(0, 1);
            req.headers.emplace_back(line.substr(0, c), v);
        }
        pos = e + 2;
    }
    size_t length = 0;
    if (std::string cl = req.Header("Content-Length"); !cl.empty()) length = std::stoul(cl);
    req.body = data.substr(headerEnd + 4);
    while (req.body.size() < length) {
        int n = recvSome(buf, sizeof buf);
        // If the client stops early, the request is recorded with the part of the body that came.
        if (n <= 0) break;
        req.body.append(buf, static_cast<size_t>(n));
    }
    {
        // Stored before any answer goes out, so a test whose call has returned finds its request
        // here. The lock ends before the handler runs, so a slow one does not block Requests().
        std::lock_guard lock(mutex_);
        requests_.push_back(req);
    }
    Response resp = handler_(req);
    // Sleeps in slices of 10 ms, so the destructor need not wait out a long delay.
    for (int waited = 0; waited < resp.delayMs && !stop_; waited += 10)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (resp.drop != Response::Drop::None) {
        // Any other kind of drop ends with an ordinary close and no answer.
        if (resp.drop == Response::Drop::Reset) {
            linger l{1, 0};  // closing now sends RST
            ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
        }
        if (ssl) SSL_free(ssl);
        return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(resp.status) + " " + Reason(resp.status) + "\r\n";
    out += "Content-Type: " + resp.contentType + "\r\n";
    out += "Content-Length: " + std::to_string(resp.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (resp.dripMs <= 0) {
        sendAll(out + resp.body);
    } else {
        // The headers go at once and the body byte by byte: 20 bytes with dripMs at 50 take about
        // a second, though no single gap is long.
        sendAll(out);
        for (size_t i = 0; i < resp.body.size() && !stop_; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(resp.dripMs));
            sendAll(resp.body.substr(i, 1));
        }
    }
    if (ssl) {
        // Sends the TLS closing notice, which lets the client tell a finished answer from one cut
        // off.
        SSL_shutdown(ssl);
        SSL_free(ssl);
    }
}

}  // namespace fake
