#include "finance/slips/gbCob329.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco329::GetNomeBanco() { return "QI SCD"; }

std::string TgbBanco329::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoP(ATitulo); }

std::string TgbBanco329::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoP(ATitulo); }

void TgbBanco329::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    TextosOnzeDigitos(ATitulo, CalcularDigitoNossoNumero(ATitulo), AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                      AEspecieDocumento, AUsoBanco);
}

bool TgbBanco329::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco329::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }
