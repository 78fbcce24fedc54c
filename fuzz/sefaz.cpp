// The tax services' answer readers: the first byte picks one, the rest is
// the answer as the service would send it. Text that is not well-formed or
// lacks what a reader needs may raise an rtl exception; nothing else may
// come out.
#include "Fuzz.h"
#include "fiscal/U_ControleTipoDocumento.h"
#include "rtl/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    unsigned leitor = in.Pick(9);
    int quantidade = static_cast<int>(in.Pick(4));
    std::string xml = in.Rest();
    namespace C = U_ControleTipoDocumento;
    try {
        switch (leitor) {
            case 0: C::lerRetornoSefaz(xml); break;
            case 1: C::lerRetornoLote(xml); break;
            case 2: C::lerRetornoRecibo(xml, quantidade); break;
            case 3: C::lerRetornoEvento(xml); break;
            case 4: C::lerRetornoEventoCTe(xml); break;
            case 5: C::lerRetornoCancelamento(xml); break;
            case 6: C::lerRetornoInutilizacao(xml); break;
            case 7: C::lerRetornoConsultaSituacao(xml); break;
            default: C::lerRetornoDistribuicaoDFe(xml); break;
        }
    } catch (const rtl::Exception&) {
    }
    return 0;
}
