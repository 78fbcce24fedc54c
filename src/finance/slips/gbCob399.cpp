#include "finance/slips/gbCob399.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/DateTime.h"
#include "rtl/Math.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco399::GetNomeBanco() { return "HSBC"; }

std::string TgbBanco399::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    if (ATitulo.CobrancaRegistrada != 0) return M11(N(ATitulo.NossoNumero, 10), 7);
    return M11(ATitulo.NossoNumero, 9);
}

std::string TgbBanco399::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    if (ATitulo.CobrancaRegistrada == 0) {
        const std::string& numero = ATitulo.NossoNumero;
        return N(ATitulo.Cedente.CodigoCedente, 7) + N(rtl::Copy(numero, 1, rtl::Length(numero) - 3), 13) +
               N(ATitulo.DataJuliana, 4) + "2";
    }
    const TgbContaBancaria& conta = Conta(ATitulo);
    std::string contaCorrente = N(conta.NumeroConta, 5) + N(conta.DigitoConta, 2);
    if (conta.BancoCorrespondente == "637")
        contaCorrente = rtl::Length(conta.DigitoConta) == 1 ? N(conta.NumeroConta, 6) + conta.DigitoConta
                                                            : N(conta.NumeroConta, 5) + conta.DigitoConta;
    const std::string numero = N(ATitulo.NossoNumero, 10);
    return numero + M11(numero, 7) + N(conta.CodigoAgencia, 4) + contaCorrente + "001";
}

void TgbBanco399::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    AEspecieDocumento.clear();
    if (ATitulo.CobrancaRegistrada != 1) return;
    const TgbContaBancaria& conta = Conta(ATitulo);
    const std::string agencia = N(conta.CodigoAgencia, 4);
    AAgenciaCodigoCedente = agencia + "/" + N(conta.NumeroConta, 5) + "-" + N(conta.DigitoConta, 2);
    if (conta.BancoCorrespondente == "637" && rtl::Length(conta.DigitoConta) == 1)
        AAgenciaCodigoCedente = agencia + "/" + N(conta.NumeroConta, 6) + "-" + conta.DigitoConta;
    ANossoNumero = N(ATitulo.NossoNumero, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco399::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("399", "HSBC"); }
bool TgbBanco399::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("399", "HSBC"); }

int TgbBanco399::DataJuliano(rtl::TDateTime DT) {
    // The bank's four-digit form: the day of the year, then the last digit
    // of the year (2025-03-01 gives 0605).
    int ano, mes, dia;
    rtl::DecodeDate(DT, ano, mes, dia);
    const int diaDoAno = int(rtl::Trunc(DT - rtl::EncodeDate(ano, 1, 1))) + 1;
    return diaDoAno * 10 + ano % 10;
}
