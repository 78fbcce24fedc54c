#include "finance/slips/gbCob094.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco094::GetNomeBanco() { return "Banco FINAXIS"; }

std::string TgbBanco094::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return RegraP(N(ATitulo.Carteira, 2) + N(ATitulo.NossoNumero, 10));
}

std::string TgbBanco094::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    return N(ATitulo.Cedente.CodigoCedente, 12) + N(ATitulo.NossoNumero, 10) + N(ATitulo.Carteira, 2) + "3";
}

void TgbBanco094::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    AAgenciaCodigoCedente = AgenciaCedenteComDigitos(ATitulo);
    ANossoNumero = Inicio(ATitulo.NossoNumero, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    UsoBancoSete(ATitulo, AUsoBanco);
}

bool TgbBanco094::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco094::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }
