#pragma once
// The local insurer of the fiscal tests: one for the program, since the
// module reads the insurer's address once.
#include <cstdlib>
#include <memory>

#include "averbacao/Averbacao.h"

namespace fiscaltest {

inline averbacao::Averbacao& Seguradora() {
    static std::unique_ptr<averbacao::Averbacao> s = [] {
        auto p = std::make_unique<averbacao::Averbacao>(
            peer::Settings(nlohmann::json{{"usuario", "frigo"}, {"senha", "segredo-atm"}, {"codatm", "ATM77"}}),
            ":memory:");
        p->Start();
        ::setenv("FAT_AVERBACAO_ENDERECO", p->Url("ws").c_str(), 1);
        return p;
    }();
    return *s;
}

}  // namespace fiscaltest
