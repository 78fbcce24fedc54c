// Compressed bodies peers send: the platform's inflater with small limits,
// the PIX answer's Content-Encoding and the docZip of a distributed
// document (its base64 made from the input, or the input taken as base64).
// Only each reader's documented error may come out, and nothing may pass
// its limits.
#include <vector>

#include "Fuzz.h"
#include "edoc/Components.h"
#include "edoc/ServicosSefaz.h"
#include "pix/OpenSSL.h"
#include "rtl/Base64.h"
#include "rtl/Exception.h"
#include "rtl/Zip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const unsigned leitor = in.Pick(4);
    const std::string corpo = in.Rest();
    switch (leitor) {
        case 0: {
            const rtl::TInflateLimits limites{64 << 10, 50, 4 << 10};
            try {
                const std::string s = rtl::Inflate(corpo, in.Pick(2) ? rtl::TInflateFormat::Raw : rtl::TInflateFormat::GzipOrZlib,
                                                   limites);
                if (s.size() > limites.MaxSize) __builtin_trap();
            } catch (const rtl::EInflateError&) {
            }
            break;
        }
        case 1:
            try {
                if (pix::Descompactar(corpo).size() > pix::kLimiteResposta) __builtin_trap();
            } catch (const rtl::Exception&) {
            }
            break;
        default:
            try {
                const std::string base64 =
                    leitor == 2 ? rtl::EncodeBase64(std::vector<uint8_t>(corpo.begin(), corpo.end())) : corpo;
                if (edoc::TspdNFe::DescompactarXMLZip(base64).size() > edoc::kLimiteDocumento) __builtin_trap();
            } catch (const edoc::EServico&) {
            }
            break;
    }
    return 0;
}
