// The TX2 reader: each input is a TX2 text of one kind (NF-e, CT-e or MDF-e,
// picked by the first byte); only its own ETx2 naming a line may come out.
#include "Fuzz.h"
#include "edoc/Tx2.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    auto kind = static_cast<edoc::TTipoDocumento>(in.Pick(3));
    try {
        edoc::TTextoTx2 t = edoc::LerTx2(in.Rest(), kind);
        (void)t;
    } catch (const edoc::ETx2&) {
    }
    return 0;
}
