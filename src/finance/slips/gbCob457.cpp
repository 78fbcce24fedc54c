#include "finance/slips/gbCob457.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco457::GetNomeBanco() { return "UY3"; }

std::string TgbBanco457::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoP(ATitulo); }

std::string TgbBanco457::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoP(ATitulo); }

void TgbBanco457::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    TextosCarteiraDois(ATitulo, CalcularDigitoNossoNumero(ATitulo), AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                       AEspecieDocumento, AUsoBanco);
}

bool TgbBanco457::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco457::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }
