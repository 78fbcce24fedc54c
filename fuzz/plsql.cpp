// The PL/SQL parser and interpreter: each input is the body of an anonymous
// block (or a whole block) on the ERP database, under a step budget, rolled
// back afterwards.
#include "ErpEngine.h"
#include "Fuzz.h"
#include "oraemu/Plsql.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ErpEngine erp;
    std::string text = fuzz::Input(data, size).Rest();
    if (!oraemu::plsql::IsBlock(text)) text = "BEGIN\n" + text + "\nEND;";
    erp.Run(text);
    return 0;
}
