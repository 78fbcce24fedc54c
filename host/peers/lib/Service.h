#pragma once
// The frame of a peer: its listeners, its store, its failure switches and the
// control routes that tests and scripts drive it by. A peer derives from
// Service, adds its listeners and routes in its constructor and says how it
// words an error; Service runs every handler under one lock, answers the
// switches before the handler and turns a handler's exception into a 500 in
// the peer's own words, so that bad input never ends the program.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Listener.h"
#include "Runnable.h"
#include "Settings.h"
#include "Store.h"

namespace peer {

// A switch makes the next matching requests fail: method ("" any) and a
// text the path must contain ("" any), the status to answer, how many
// requests it takes (-1 all), a wait before the answer and the message.
// A status of 400 and above, or a 2xx other than 200, is answered with the
// peer's error body instead of the route; 200 only waits.
struct FailSwitch {
    std::string Method, Path;
    int Status = 500;
    int Times = 1;
    int DelayMs = 0;
    std::string Message;
};

class Service : public Runnable {
public:
    using Handler = std::function<void(const httplib::Request&, httplib::Response&)>;

    Service(std::string name, Settings settings, const std::string& dbPath);
    ~Service() override;
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    const std::string& Name() const { return name_; }
    const Settings& Config() const { return settings_; }
    // Starts every listener on its port from ports (by listener name), or on
    // an ephemeral one; returns nothing until all of them accept connections.
    void Start(const std::map<std::string, int>& ports = {}) override;
    void Stop() override;
    // Called by the program once every listener serves (files that name
    // the peer's addresses are written here).
    void Started() override {}
    std::string Url(const std::string& listener) const override;
    std::vector<std::string> ListenerNames() const override;

    // Switches and state, also for tests that run the peer in-process.
    void AddSwitch(const FailSwitch& s);
    void ClearSwitches();
    void SetRequestLog(bool on) override { log_ = on; }
    // Runs f under the lock the handlers run under (control routes hold it already).
    template <class F>
    auto Locked(F&& f) {
        std::lock_guard lock(mutex_);
        return f();
    }

protected:
    Listener& AddListener(const std::string& name, std::optional<TlsSettings> tls);
    // A route of the peer's own (a regular expression over the path); it
    // never takes a path under "/_peer/", which the control routes answer.
    void Route(Listener& l, const std::string& method, const std::string& pattern, Handler h);
    // A control route under "/_peer/": only with the header "x-peer-control"
    // equal to the setting control_token; without that setting there is none.
    void ControlRoute(const std::string& method, const std::string& path, Handler h);
    // The peer's own answer for an error: status and a message in its words.
    virtual void Error(httplib::Response& res, int status, const std::string& message) = 0;
    Store& Db() { return store_; }
    Listener& ListenerByName(const std::string& name);

private:
    void Log(const httplib::Request& req, const httplib::Response& res, const std::string& listener) const;
    std::optional<FailSwitch> TakeSwitch(const std::string& method, const std::string& path);

    std::string name_;
    Settings settings_;
    Store store_;
    std::vector<std::unique_ptr<Listener>> listeners_;
    std::vector<std::pair<std::string, std::pair<std::string, Handler>>> controls_;
    std::recursive_mutex mutex_;  // in-process callers may already hold it
    bool log_ = false;
};

// JSON helpers shared by the peers.
std::optional<nlohmann::json> ParseJson(std::string_view text);
void SendJson(httplib::Response& res, int status, const nlohmann::json& body, bool asciiOnly = false,
              const char* contentType = "application/json");

}  // namespace peer
