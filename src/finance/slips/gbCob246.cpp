#include "finance/slips/gbCob246.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco246::GetNomeBanco() { return "ABC do Brasil"; }

std::string TgbBanco246::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoA(ATitulo); }

std::string TgbBanco246::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoA(ATitulo); }

void TgbBanco246::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    TextosAgenciaCinco(ATitulo, CalcularDigitoNossoNumero(ATitulo), AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                       AEspecieDocumento, AUsoBanco);
}

bool TgbBanco246::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("246", "ABC do Brasil"); }
bool TgbBanco246::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("246", "ABC do Brasil"); }
