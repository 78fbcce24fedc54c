#include "Program.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>

#include "Runnable.h"
#include "Settings.h"

namespace peer {

namespace {

int Usage(const std::string& name) {
    std::cerr << "usage: " << name
              << " [--config FILE] [--db FILE] [--port LISTENER=PORT]... [--ready-file FILE] [--quiet]\n";
    return 2;
}

}  // namespace

int RunProgram(const std::string& name, int argc, char** argv, const ServiceFactory& make) {
    std::string config, db = ":memory:", readyFile;
    std::map<std::string, int> ports;
    bool quiet = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--quiet") {
            quiet = true;
        } else if (a == "--config" || a == "--db" || a == "--ready-file" || a == "--port") {
            const char* v = value();
            if (!v) return Usage(name);
            if (a == "--config") config = v;
            if (a == "--db") db = v;
            if (a == "--ready-file") readyFile = v;
            if (a == "--port") {
                std::string p = v;
                auto eq = p.find('=');
                if (eq == std::string::npos) return Usage(name);
                try {
                    ports[p.substr(0, eq)] = std::stoi(p.substr(eq + 1));
                } catch (const std::exception&) {
                    return Usage(name);
                }
            }
        } else {
            return Usage(name);
        }
    }

    // The signals are waited for below, not handled asynchronously.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<Runnable> service;
    try {
        Settings settings = config.empty() ? Settings() : Settings::FromFile(config);
        service = make(settings, db);
        service->SetRequestLog(!quiet);
        service->Start(ports);
        service->Started();
    } catch (const std::exception& e) {
        std::cerr << name << ": " << e.what() << "\n";
        return 1;
    }
    std::string lines;
    for (const std::string& l : service->ListenerNames()) {
        std::cout << name << " " << l << " " << service->Url(l) << "\n";
        lines += l + "=" + service->Url(l) + "\n";
    }
    if (!readyFile.empty()) {
        // Written aside and renamed, so a reader never sees half of it.
        std::string tmp = readyFile + ".tmp";
        std::ofstream(tmp) << lines;
        std::rename(tmp.c_str(), readyFile.c_str());
    }
    std::cout << name << " ready" << std::endl;

    int sig = 0;
    sigwait(&stopSignals, &sig);
    service->Stop();
    if (!readyFile.empty()) std::remove(readyFile.c_str());
    return 0;
}

}  // namespace peer
