#include "finance/slips/gbCob453.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco453::GetNomeBanco() { return "BANCO RURAL"; }

std::string TgbBanco453::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    const std::string s = N(conta.CodigoAgencia, 4) + N(conta.TipoContrato, 2) + N(conta.NumeroContrato, 7) +
                          N(conta.DigitoContrato, 1) + N(ATitulo.NossoNumero, 7);
    const int r = rtl::StrToInt(gbCob::Modulo10Pesos1973(s));
    return rtl::IntToStr(r == 0 ? 0 : 10 - r);
}

std::string TgbBanco453::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    return "0" + N(conta.CodigoAgencia, 3) + N(conta.TipoContrato, 2) + N(conta.NumeroContrato, 7) +
           N(conta.DigitoContrato, 1) + N(ATitulo.NossoNumero, 7) + N(CalcularDigitoNossoNumero(ATitulo), 1) + "000";
}

void TgbBanco453::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente = N(conta.CodigoAgencia, 4) + " " + N(conta.TipoConta, 2) + "." + N(conta.NumeroConta, 7) +
                            "-" + conta.DigitoConta;
    ANossoNumero = N(ATitulo.NossoNumero, 7) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = "CV";
    AEspecieDocumento = "DM";
    AUsoBanco = N(conta.UsoBanco, 10);
}

bool TgbBanco453::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("453", "BANCO RURAL"); }
bool TgbBanco453::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("453", "BANCO RURAL"); }
