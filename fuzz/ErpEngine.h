#pragma once
// The ERP database the SQL and PL/SQL harnesses run on: the schema and the
// demo data built once, and a copy of it for the inputs; each input runs in
// a transaction that is rolled back, and an input that ended the transaction
// itself (COMMIT) gets a fresh copy for the next one.
#include <memory>
#include <string>
#include <string_view>

#include "oraemu/Engine.h"

namespace fuzz {

class ErpEngine {
public:
    ErpEngine();
    // Runs one statement or block with a few binds (:A number, :B text,
    // :C float, :D date, :R output). Only Oracle errors may come out of it:
    // anything else, and any crash, is a fault.
    void Run(std::string_view sql);

private:
    void Fresh();
    std::unique_ptr<oraemu::Engine> template_, engine_;
    oraemu::Session session_;
    unsigned runs_ = 0;
};

}  // namespace fuzz
