// The foundation's check digits: bar codes, digitable lines, modulus digits
// and NF-e/CT-e access keys. The first byte picks the routine; only the
// documented EConvertError for non-digits may come out.
#include "Fuzz.h"
#include "foundation/U_Geral.h"
#include "foundation/U_KORVA.h"
#include "rtl/Exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Input in(data, size);
    try {
        switch (in.Pick(6)) {
            case 0: U_Geral::ValidaCodigoBarras(in.Rest()); break;
            case 1: U_Geral::ValidaLinhaDigitavel(in.Rest()); break;
            case 2: {
                int modulo = int(in.Pick(256)) - 64;
                U_Geral::CalculaDigitoModulo(in.Rest(), modulo);
                break;
            }
            case 3: {
                int peso = int(in.Pick(256)) - 64;
                bool resto = in.Pick(2);
                U_Geral::CalculaDigitoModulo11(in.Rest(), peso, resto);
                break;
            }
            case 4: U_Geral::DigitoContaBradesco(in.Rest()); break;
            default: {
                int uf = int(in.Pick(256)), modelo = int(in.Pick(256)), serie = int(in.Pick(1024));
                int numero = int(in.Int64() % 2000000000);
                rtl::TDateTime emissao(in.Double());
                std::string chave = in.Part(), cnpj = in.Part(), alternativo = in.Rest();
                U_KORVA::ValidaChaveAcesso(chave, uf, cnpj, emissao, modelo, serie, numero, alternativo);
                break;
            }
        }
    } catch (const rtl::EConvertError&) {
    }
    return 0;
}
