#include "finance/slips/gbCob479.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco479::GetNomeBanco() { return "Bank Boston"; }

std::string TgbBanco479::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return M11(N(ATitulo.NossoNumero, 8), 9);
}

std::string TgbBanco479::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    // The digit is taken over eight positions, the field carries fourteen.
    return N(ATitulo.Cedente.CodigoCedente, 9) + N(ATitulo.NossoNumero, 14) + CalcularDigitoNossoNumero(ATitulo) + "8";
}

void TgbBanco479::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    AAgenciaCodigoCedente = Conta(ATitulo).CodigoAgencia + "/" + ATitulo.Cedente.CodigoCedente;
    ANossoNumero = NBranco(ATitulo.NossoNumero, 14) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = EsqBranco(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco479::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("479", "Bank Boston"); }
bool TgbBanco479::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("479", "Bank Boston"); }
