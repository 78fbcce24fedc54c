#include "finance/slips/gbCob745.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco745::GetNomeBanco() { return "CITIBANK"; }

std::string TgbBanco745::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return gbCob::Modulo11Base9(N(ATitulo.NossoNumero, 11));
}

std::string TgbBanco745::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const std::string numero = N(ATitulo.NossoNumero, 11);
    return "3" + N(ATitulo.Carteira, 3) + N(rtl::Trim(ATitulo.Cedente.CodigoConvenio), 9) + numero + M11(numero, 9);
}

void TgbBanco745::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    AAgenciaCodigoCedente = N(Conta(ATitulo).CodigoAgencia, 4) + "/" + N(rtl::Trim(ATitulo.Cedente.CodigoConvenio), 9);
    // Ten positions printed, eleven in the bar code.
    ANossoNumero = N(ATitulo.NossoNumero, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    if (ATitulo.EspecieDocumento == edDuplicataMercantil) AEspecieDocumento = "DM";
    if (ATitulo.EspecieDocumento == edDuplicataMercantialIndicacao) AEspecieDocumento = "DMI";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco745::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("745", "CITIBANK"); }
bool TgbBanco745::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("745", "CITIBANK"); }
