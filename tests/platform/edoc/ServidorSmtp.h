#pragma once
// The company's mail server for a test: the fat-smtp peer in-process on
// 127.0.0.1 and an ephemeral port, with the tests' server certificate and
// one user, recipients it refuses, and every message kept as received.
#include <string>
#include <vector>

#include "smtp/Smtp.h"

namespace edoc_test {

class TServidorSmtp : public smtp::TSmtp {
public:
    struct TOpcoes : smtp::TOpcoes {
        TOpcoes() {
            usuario = "faturamento@frigomodelo.com.br";
            senha = "s3nha-smtp";
        }
    };
    using TMensagem = smtp::TMensagem;

    explicit TServidorSmtp(const TOpcoes& opcoes);
};

}  // namespace edoc_test
