#include "finance/slips/gbCob033.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

namespace {
// Twelve digits for a slip number longer than seven characters, else seven.
std::string NumeroDoTitulo(const TgbTitulo& t) { return N(t.NossoNumero, rtl::Length(t.NossoNumero) > 7 ? 12 : 7); }
}  // namespace

std::string TgbBanco033::GetNomeBanco() { return "Santander"; }

std::string TgbBanco033::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return M11(NumeroDoTitulo(ATitulo), 9); }

std::string TgbBanco033::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const std::string numero =
        rtl::Length(ATitulo.NossoNumero) > 7 ? N(ATitulo.NossoNumero, 12) : "00000" + N(ATitulo.NossoNumero, 7);
    return "9" + N(ATitulo.Cedente.CodigoCedente, 7) + numero + CalcularDigitoNossoNumero(ATitulo) + "0" +
           N(ATitulo.Carteira, 3);
}

void TgbBanco033::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const std::string& cedente = ATitulo.Cedente.CodigoCedente;
    AAgenciaCodigoCedente = N(Conta(ATitulo).CodigoAgencia, 4) + "/" + N(cedente, rtl::Length(cedente) > 7 ? 9 : 7);
    ANossoNumero = NumeroDoTitulo(ATitulo) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco033::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("033", "Santander"); }
bool TgbBanco033::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("033", "Santander"); }
