// The PSP's JSON answers: the OAuth2 token answer (its token and bounded
// lifetime) and the location, charge and problem records. Only the readers'
// own errors may come out: EACBrPixHttpException for the token, the
// records' rtl::Exception for what is not JSON.
#include "Fuzz.h"
#include "finance/pix/PixCDLoc.h"
#include "pix/Cobranca.h"
#include "rtl/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const unsigned leitor = in.Pick(4);
    const std::string resposta = in.Rest();
    try {
        switch (leitor) {
            case 0: {
                const TACBrPixRespostaToken t = LerRespostaToken(resposta, "Itaú");
                if (t.Segundos < 0 || t.Segundos > kValidadeMaximaToken || t.AccessToken.empty()) __builtin_trap();
                break;
            }
            case 1: {
                pix::TACBrPIXLocationCompleta l;
                l.LoadFromJSON(resposta);
                break;
            }
            case 2: {
                pix::TACBrPIXCobCompleta c;
                c.LoadFromJSON(resposta);
                break;
            }
            default: {
                pix::TACBrPIXProblema p;
                p.LoadFromJSON(resposta);
                break;
            }
        }
    } catch (const EACBrPixHttpException&) {
        if (leitor != 0) __builtin_trap();
    } catch (const rtl::Exception&) {
        if (leitor == 0) __builtin_trap();
    }
    return 0;
}
