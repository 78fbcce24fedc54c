// The bank-slip service's answers as the client reads them: the escapes
// decoded, then the inclusion result, the integration ids, the errors of a
// failure and the print protocol. Only rtl::EConvertError (an escape that is
// not hexadecimal), the JSON library's errors (a text that is not JSON, or
// lacks what the reader takes) and the print protocol's refusal of an
// answer without its data may come out.
#include <nlohmann/json.hpp>

#include "Fuzz.h"
#include "finance/slipservice/U_ServicosPlugBoleto.h"
#include "rtl/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    const unsigned leitor = in.Pick(5);
    try {
        const std::string resposta = TFMXUtils::ReplaceHexToString(in.Rest());
        switch (leitor) {
            case 0: (void)U_ServicosPlugBoleto::LerResultadoInclusao(resposta); break;
            case 1: (void)U_ServicosPlugBoleto::LerIdIntegracaoSucesso(resposta); break;
            case 2: (void)U_ServicosPlugBoleto::LerIdIntegracaoFalha(resposta); break;
            case 3: (void)U_ServicosPlugBoleto::LerErrosFalha(resposta); break;
            default: (void)U_ServicosPlugBoleto::LerProtocoloImpressao(resposta); break;
        }
    } catch (const rtl::EConvertError&) {
    } catch (const rtl::Exception& e) {
        // the print protocol's answer without its data
        if (leitor != 4 || e.Message() != "Atenção boleto não processado! Objeto _dados não encontrado") throw;
    } catch (const nlohmann::json::exception&) {
    }
    return 0;
}
