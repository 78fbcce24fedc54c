#include "finance/slips/gbCob336.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco336::GetNomeBanco() { return "C6 BANK"; }

std::string TgbBanco336::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return RegraP(N(ATitulo.Carteira, 3) + N(ATitulo.NossoNumero, 10));
}

std::string TgbBanco336::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    return N(ATitulo.Cedente.CodigoCedente, 12) + N(ATitulo.NossoNumero, 10) + N(ATitulo.Carteira, 2) +
           (ATitulo.TipoImpressaoBoleto == 0 ? "3" : "4");
}

void TgbBanco336::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    AAgenciaCodigoCedente = AgenciaCedenteComDigitos(ATitulo);
    ANossoNumero = N(ATitulo.Carteira, 3) + N(ATitulo.NossoNumero, 10) + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = Conta(ATitulo).UsoBanco;
}

bool TgbBanco336::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco336::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }
