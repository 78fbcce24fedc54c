#pragma once
// Another workstation on the test's database: its own connection, opened
// beside the module's, asking for table locks without waiting long.
#include <chrono>
#include <memory>
#include <string>

#include "oraemu/Engine.h"

namespace testsupport {

class OutraEstacao {
public:
    explicit OutraEstacao(oraemu::Engine& modulo)
        : conexao_(oraemu::Engine::Open(modulo.ServerName(), "KORVA")) {
        conexao_->SetLockWait(std::chrono::milliseconds(50));
    }
    // Whether the other workstation could lock the tables now (released at once).
    bool Trava(const std::string& tabelas) {
        try {
            conexao_->Execute("LOCK TABLE " + tabelas + " IN EXCLUSIVE MODE NOWAIT");
        } catch (const std::exception&) {
            return false;
        }
        conexao_->Execute("ROLLBACK");
        return true;
    }
    oraemu::Engine& Conexao() { return *conexao_; }

private:
    std::unique_ptr<oraemu::Engine> conexao_;
};

}  // namespace testsupport
