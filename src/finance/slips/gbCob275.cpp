#include "finance/slips/gbCob275.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco275::GetNomeBanco() { return "Banco Real S.A."; }

std::string TgbBanco275::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    return M10(N(ATitulo.NossoNumero, 15) + N(conta.CodigoAgencia, 4) + N(conta.NumeroConta, 7));
}

std::string TgbBanco275::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    return N(conta.CodigoAgencia, 4) + N(conta.NumeroConta, 7) + N(conta.DigitoConta, 1) + N(ATitulo.NossoNumero, 13);
}

void TgbBanco275::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente = N(conta.CodigoAgencia, 4) + "/" + N(conta.NumeroConta, 7) + "-" + conta.DigitoConta;
    ANossoNumero = N(ATitulo.NossoNumero, 15) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 1);
    AEspecieDocumento.clear();
    AUsoBanco = UsoBancoAparado(ATitulo);
}

// The message names the bank's old code.
bool TgbBanco275::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("356", "Banco Real S.A."); }
bool TgbBanco275::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("356", "Banco Real S.A."); }
