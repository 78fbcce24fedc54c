#include "finance/slips/gbCob341.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco341::GetNomeBanco() { return "Banco Itaú S.A."; }

std::string TgbBanco341::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    return M10(N(conta.CodigoAgencia, 4) + N(conta.NumeroConta, 5) + N(ATitulo.Carteira, 3) +
               N(ATitulo.NossoNumero, 8));
}

std::string TgbBanco341::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    const std::string agencia = N(conta.CodigoAgencia, 4), numero = N(conta.NumeroConta, 5);
    return N(ATitulo.Carteira, 3) + N(ATitulo.NossoNumero, 8) + CalcularDigitoNossoNumero(ATitulo) + agencia + numero +
           M10(agencia + numero) + "000";
}

void TgbBanco341::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    AAgenciaCodigoCedente = N(Conta(ATitulo).CodigoAgencia, 4) + "/" + N(ATitulo.Cedente.CodigoCedente, 5) + "-" +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.Carteira, 3) + "/" + N(ATitulo.NossoNumero, 8) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}
