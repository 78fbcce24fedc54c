#pragma once
// TMPDIR pointed at one test's own folder, and the value it had before given
// back when the test ends: under ctest every program (every shard) has a
// temporary folder of its own, which the cases after this one must keep
// writing in instead of the shared system folder.
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class TmpdirDoTeste {
public:
    TmpdirDoTeste() = default;
    ~TmpdirDoTeste() { Restaura(); }
    TmpdirDoTeste(const TmpdirDoTeste&) = delete;
    TmpdirDoTeste& operator=(const TmpdirDoTeste&) = delete;

    // The first call keeps the value to give back; a later one only moves
    // TMPDIR again.
    void Aponta(const std::string& pasta) {
        Guarda();
        ::setenv("TMPDIR", pasta.c_str(), 1);
    }
    // No TMPDIR at all, as a user who never set it.
    void Tira() {
        Guarda();
        ::unsetenv("TMPDIR");
    }
    void Restaura() {
        if (!guardado_) return;
        if (anterior_)
            ::setenv("TMPDIR", anterior_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
        guardado_ = false;
    }

private:
    void Guarda() {
        if (guardado_) return;
        const char* t = std::getenv("TMPDIR");
        anterior_ = t ? std::optional<std::string>(t) : std::nullopt;
        guardado_ = true;
    }

    std::optional<std::string> anterior_;
    bool guardado_ = false;
};

}  // namespace testsupport
