#include "finance/slips/gbCob409.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco409::GetNomeBanco() { return "UNIBANCO"; }

std::string TgbBanco409::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return M11(N(ATitulo.NossoNumero, 10), 9);
}

std::string TgbBanco409::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    const std::string numero = N(ATitulo.NossoNumero, 10);
    const std::string d = M11(numero, 9);
    return "04" + rtl::FormatDateTime("yymmdd", ATitulo.DataVencimento) + N(conta.CodigoAgencia, 4) +
           N(conta.DigitoAgencia, 1) + numero + d + M11("1" + numero + d, 9);
}

void TgbBanco409::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente = NBranco(conta.CodigoAgencia, 4) + "-" + N(conta.DigitoAgencia, 1) + "/" +
                            N(ATitulo.Cedente.CodigoCedente, 6) + "-" + N(ATitulo.Cedente.DigitoCodigoCedente, 1);
    const std::string numero = N(ATitulo.NossoNumero, 10) + CalcularDigitoNossoNumero(ATitulo);
    ANossoNumero = "1/" + numero + "/" + M11("1" + numero, 9);
    ACarteira = EsqBranco(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco409::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("409", "UNIBANCO"); }
bool TgbBanco409::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("409", "UNIBANCO"); }
