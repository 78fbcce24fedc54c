#include "finance/slips/gbCob594.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco594::GetNomeBanco() { return "ASA SCD."; }

std::string TgbBanco594::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoA(ATitulo); }

std::string TgbBanco594::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoA(ATitulo); }

void TgbBanco594::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    TextosOnzeDigitos(ATitulo, CalcularDigitoNossoNumero(ATitulo), AAgenciaCodigoCedente, ANossoNumero, ACarteira,
                      AEspecieDocumento, AUsoBanco);
}

bool TgbBanco594::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("594", "ASA SCD."); }
bool TgbBanco594::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("594", "ASA SCD."); }
