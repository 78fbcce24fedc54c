#pragma once
// A small HTTP/1.1 server on 127.0.0.1 and an ephemeral port, for tests that
// stand in for outside peers. One connection at a time; every request is
// recorded and answered by the handler. With tls it serves HTTPS with a
// self-signed certificate made at start-up.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace fake {

struct Request {
    std::string method, target;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::string Header(std::string_view name) const;  // case-insensitive, "" if none
};

struct Response {
    int status = 200;
    std::string contentType = "text/xml; charset=utf-8";
    std::string body;
    int delayMs = 0;  // wait before answering (time-out tests)
    int dripMs = 0;   // the body goes out one byte every dripMs (a slow but steady peer)
    // Instead of answering, the connection is closed, or reset: the answer
    // lost on the way.
    enum class Drop { None, Close, Reset };
    Drop drop = Drop::None;
};

class FakeHttpServer {
public:
    using Handler = std::function<Response(const Request&)>;
    explicit FakeHttpServer(Handler handler, bool tls = false);
    ~FakeHttpServer();
    FakeHttpServer(const FakeHttpServer&) = delete;
    FakeHttpServer& operator=(const FakeHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(std::string_view path = "/") const;
    std::vector<Request> Requests() const;
    const std::string& CertificatePem() const { return certPem_; }

    // A loopback port on which nothing listens.
    static int ClosedPort();

private:
    void Run();
    void Serve(int fd);
    Handler handler_;
    bool tls_;
    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex mutex_;
    std::vector<Request> requests_;
    std::string certPem_;
    struct Tls;
    std::unique_ptr<Tls> tlsState_;
    std::thread thread_;
};

}  // namespace fake
