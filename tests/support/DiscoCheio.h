#pragma once
// A disk that fills up after a few bytes, for as long as the object lives:
// every file this process writes stops growing at `bytes` (the write fails
// with EFBIG instead of the process being killed). Tests run as root, so a
// folder without write permission does not stop a write; this does, and it
// fails the way a full disk does, at the write or at the close that flushes
// a stream's buffer.
#include <sys/resource.h>

#include <csignal>

namespace testsupport {

class DiscoCheio {
public:
    explicit DiscoCheio(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &anterior_);
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = anterior_;
        r.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &r);
    }
    ~DiscoCheio() {
        ::setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, sinal_);
    }
    DiscoCheio(const DiscoCheio&) = delete;
    DiscoCheio& operator=(const DiscoCheio&) = delete;

private:
    rlimit anterior_{};
    void (*sinal_)(int) = SIG_DFL;
};

}  // namespace testsupport
