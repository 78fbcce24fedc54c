#include "Service.h"

#include <chrono>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace peer {

Service::Service(std::string name, Settings settings, const std::string& dbPath)
    : name_(std::move(name)), settings_(std::move(settings)), store_(dbPath) {
    store_.Script(
        "CREATE TABLE IF NOT EXISTS peer_switch (id INTEGER PRIMARY KEY, method TEXT, path TEXT, status INTEGER,"
        " times INTEGER, delay_ms INTEGER, message TEXT)");
    ControlRoute("POST", "/_peer/fail", [this](const httplib::Request& req, httplib::Response& res) {
        auto body = ParseJson(req.body);
        if (!body || !body->is_object()) return Error(res, 400, "a JSON object is expected");
        FailSwitch s;
        s.Method = body->value("method", "");
        s.Path = body->value("path", "");
        s.Status = body->value("status", 500);
        s.Times = body->value("times", 1);
        s.DelayMs = body->value("delay_ms", 0);
        s.Message = body->value("message", "");
        if (s.Status < 100 || s.Status > 599) return Error(res, 400, "status must be an HTTP status");
        store_.Run("INSERT INTO peer_switch (method, path, status, times, delay_ms, message) VALUES (?,?,?,?,?,?)",
                   {s.Method, s.Path, std::int64_t{s.Status}, std::int64_t{s.Times}, std::int64_t{s.DelayMs}, s.Message});
        res.status = 204;
    });
    ControlRoute("DELETE", "/_peer/fail", [this](const httplib::Request&, httplib::Response& res) {
        store_.Run("DELETE FROM peer_switch");
        res.status = 204;
    });
}

Service::~Service() { Stop(); }

Listener& Service::AddListener(const std::string& name, std::optional<TlsSettings> tls) {
    listeners_.push_back(std::make_unique<Listener>(name, std::move(tls)));
    Listener& l = *listeners_.back();
    l.Server().set_error_handler([this](const httplib::Request&, httplib::Response& res) {
        // Only answers that nobody wrote: an unknown path or method.
        if (res.body.empty()) Error(res, res.status, res.status == 404 ? "recurso inexistente" : "requisição inválida");
    });
    return l;
}

Listener& Service::ListenerByName(const std::string& name) {
    for (auto& l : listeners_)
        if (l->Name() == name) return *l;
    throw std::runtime_error(name_ + ": no listener " + name);
}

void Service::Route(Listener& l, const std::string& method, const std::string& pattern, Handler h) {
    Handler wrapped = [this, h, name = l.Name()](const httplib::Request& req, httplib::Response& res) {
        std::optional<FailSwitch> sw;
        {
            std::lock_guard lock(mutex_);
            sw = TakeSwitch(req.method, req.path);
        }
        if (sw) {
            // The wait happens outside the lock, so a slow answer holds up no other request.
            if (sw->DelayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(sw->DelayMs));
            if (sw->Status >= 400 || (sw->Status > 200 && sw->Status < 300)) {
                std::lock_guard lock(mutex_);
                Error(res, sw->Status, sw->Message.empty() ? "falha simulada" : sw->Message);
                Log(req, res, name);
                return;
            }
        }
        std::lock_guard lock(mutex_);
        try {
            h(req, res);
        } catch (const std::exception& e) {
            res = httplib::Response();
            Error(res, 500, "erro interno");
            std::cerr << name_ << ": " << req.method << " " << req.path << ": " << e.what() << "\n";
        }
        Log(req, res, name);
    };
    // Bodies are read here, whole: the server library refuses a form body
    // above 8 KiB, and a batch of fiscal documents is larger than that.
    // A multipart form is read part by part into the request's files.
    auto reading = [wrapped](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        httplib::Request whole = req;
        if (req.is_multipart_form_data()) {
            httplib::MultipartFormDataItems partes;
            reader(
                [&partes](const httplib::MultipartFormData& parte) {
                    partes.push_back(parte);
                    return true;
                },
                [&partes](const char* data, size_t n) {
                    partes.back().content.append(data, n);
                    return true;
                });
            for (auto& p : partes) whole.files.emplace(p.name, p);
        } else {
            reader([&whole](const char* data, size_t n) {
                whole.body.append(data, n);
                return true;
            });
        }
        wrapped(whole, res);
    };
    // "/_peer/" belongs to the control routes: a peer's catch-all must not
    // take them. They are added at Start, after the peer's own routes, and
    // the server tries a body-reading route before any other, so ordering
    // alone cannot give them precedence.
    const std::string own = "(?!/_peer/)(?:" + pattern + ")";
    httplib::Server& s = l.Server();
    if (method == "GET")
        s.Get(own, wrapped);
    else if (method == "POST")
        s.Post(own, reading);
    else if (method == "PUT")
        s.Put(own, reading);
    else if (method == "PATCH")
        s.Patch(own, reading);
    else if (method == "DELETE")
        s.Delete(own, wrapped);
    else
        throw std::logic_error("route: unknown method " + method);
}

void Service::ControlRoute(const std::string& method, const std::string& path, Handler h) {
    controls_.push_back({method, {path, std::move(h)}});
}

void Service::Start(const std::map<std::string, int>& ports) {
    std::string token = settings_.Text("control_token");
    for (auto& l : listeners_) {
        if (token.empty()) continue;
        for (auto& [method, route] : controls_) {
            const Handler& h = route.second;
            Handler guarded = [this, h, token, name = l->Name()](const httplib::Request& req, httplib::Response& res) {
                std::lock_guard lock(mutex_);
                if (!SameSecret(req.get_header_value("x-peer-control"), token)) {
                    Error(res, 403, "controle não autorizado");
                } else {
                    try {
                        h(req, res);
                    } catch (const std::exception& e) {
                        res = httplib::Response();
                        Error(res, 500, e.what());
                    }
                }
                Log(req, res, name);
            };
            httplib::Server& s = l->Server();
            if (method == "POST")
                s.Post(route.first, guarded);
            else if (method == "DELETE")
                s.Delete(route.first, guarded);
            else
                s.Get(route.first, guarded);
        }
    }
    for (auto& l : listeners_) {
        auto it = ports.find(l->Name());
        l->Start(it == ports.end() ? 0 : it->second);
    }
}

void Service::Stop() {
    for (auto& l : listeners_) l->Stop();
}

std::string Service::Url(const std::string& listener) const {
    for (const auto& l : listeners_)
        if (l->Name() == listener) return l->Url();
    throw std::runtime_error(name_ + ": no listener " + listener);
}

std::vector<std::string> Service::ListenerNames() const {
    std::vector<std::string> names;
    for (const auto& l : listeners_) names.push_back(l->Name());
    return names;
}

void Service::AddSwitch(const FailSwitch& s) {
    std::lock_guard lock(mutex_);
    store_.Run("INSERT INTO peer_switch (method, path, status, times, delay_ms, message) VALUES (?,?,?,?,?,?)",
               {s.Method, s.Path, std::int64_t{s.Status}, std::int64_t{s.Times}, std::int64_t{s.DelayMs}, s.Message});
}

void Service::ClearSwitches() {
    std::lock_guard lock(mutex_);
    store_.Run("DELETE FROM peer_switch");
}

std::optional<FailSwitch> Service::TakeSwitch(const std::string& method, const std::string& path) {
    for (const Row& r : store_.Query("SELECT * FROM peer_switch ORDER BY id")) {
        std::string m = r.Text("method"), p = r.Text("path");
        if (!m.empty() && m != method) continue;
        if (!p.empty() && path.find(p) == std::string::npos) continue;
        FailSwitch s{m, p, static_cast<int>(r.Int("status")), static_cast<int>(r.Int("times")),
                     static_cast<int>(r.Int("delay_ms")), r.Text("message")};
        if (s.Times == 1)
            store_.Run("DELETE FROM peer_switch WHERE id = ?", {r.Int("id")});
        else if (s.Times > 1)
            store_.Run("UPDATE peer_switch SET times = times - 1 WHERE id = ?", {r.Int("id")});
        return s;
    }
    return std::nullopt;
}

void Service::Log(const httplib::Request& req, const httplib::Response& res, const std::string& listener) const {
    // Method, path and status only: headers, query values and bodies may carry secrets.
    if (log_) std::cerr << name_ << " " << listener << ": " << req.method << " " << req.path << " " << res.status << "\n";
}

std::optional<nlohmann::json> ParseJson(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

void SendJson(httplib::Response& res, int status, const nlohmann::json& body, bool asciiOnly, const char* contentType) {
    res.status = status;
    res.set_content(body.dump(-1, ' ', asciiOnly, nlohmann::json::error_handler_t::replace), contentType);
}

}  // namespace peer
