#pragma once
// What the peer program runs: listeners started on their ports, named
// addresses to announce, and a stop. HTTP peers are Services; a peer that
// speaks another protocol (the mail server) implements this directly.
#include <map>
#include <string>
#include <vector>

namespace peer {

class Runnable {
public:
    virtual ~Runnable() = default;
    // Starts every listener on its port from ports (by listener name), or on
    // an ephemeral one; returns once all of them accept connections.
    virtual void Start(const std::map<std::string, int>& ports = {}) = 0;
    virtual void Stop() = 0;
    // Called by the program once every listener serves.
    virtual void Started() {}
    virtual std::string Url(const std::string& listener) const = 0;
    virtual std::vector<std::string> ListenerNames() const = 0;
    virtual void SetRequestLog(bool on) = 0;
};

}  // namespace peer
