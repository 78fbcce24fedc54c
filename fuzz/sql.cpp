// The SQL translator and engine: each input is one statement (queries, DML,
// DDL, or a block) on the ERP database, rolled back afterwards.
#include "ErpEngine.h"
#include "Fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzz::ErpEngine erp;
    erp.Run(fuzz::Input(data, size).Rest());
    return 0;
}
