#include "finance/slips/gbCob212.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco212::GetNomeBanco() { return " Banco Original S/A"; }

std::string TgbBanco212::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoA(ATitulo); }

std::string TgbBanco212::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoA(ATitulo); }

void TgbBanco212::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    TextosAgenciaCinco(ATitulo, CalcularDigitoNossoNumero(ATitulo), AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                       AEspecieDocumento, AUsoBanco);
}

bool TgbBanco212::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("212", " Banco Original S/A"); }
bool TgbBanco212::LerRetorno(TgbCobranca&, const rtl::TStringList&) {
    RetornoIndisponivel("212", " Banco Original S/A");
}
