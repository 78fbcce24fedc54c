#include "finance/slips/gbCob133.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco133::GetNomeBanco() { return "CRESOL"; }

std::string TgbBanco133::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoP(ATitulo); }

std::string TgbBanco133::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoP(ATitulo); }

void TgbBanco133::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    TextosCarteiraDois(ATitulo, CalcularDigitoNossoNumero(ATitulo), AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                       AEspecieDocumento, AUsoBanco);
}

bool TgbBanco133::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco133::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }
