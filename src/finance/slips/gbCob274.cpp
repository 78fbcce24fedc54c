#include "finance/slips/gbCob274.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco274::GetNomeBanco() { return "Banco BMP"; }

std::string TgbBanco274::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoP(ATitulo); }

std::string TgbBanco274::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoP(ATitulo); }

void TgbBanco274::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    TextosCarteiraDois(ATitulo, CalcularDigitoNossoNumero(ATitulo), AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                       AEspecieDocumento, AUsoBanco);
}

bool TgbBanco274::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco274::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }
