#include "finance/slips/gbCob356.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco356::GetNomeBanco() { return "Banco Real ABN AMRO"; }

std::string TgbBanco356::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    return M10(N(ATitulo.NossoNumero, 15) + N(conta.CodigoAgencia, 4) + N(conta.NumeroConta, 7));
}

std::string TgbBanco356::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    const std::string agencia = N(conta.CodigoAgencia, 4), numero = N(conta.NumeroConta, 7);
    return agencia + numero + M10(N(ATitulo.NossoNumero, 13) + agencia + numero) + N(ATitulo.NossoNumero, 13);
}

void TgbBanco356::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    const std::string agencia = N(conta.CodigoAgencia, 4), numero = N(conta.NumeroConta, 7);
    AAgenciaCodigoCedente = agencia + "/" + numero + "-" + M10(N(ATitulo.NossoNumero, 7) + agencia + numero);
    ANossoNumero = N(ATitulo.NossoNumero, 7);
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco356::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("356", "Banco Real ABN AMRO"); }
bool TgbBanco356::LerRetorno(TgbCobranca&, const rtl::TStringList&) {
    RetornoIndisponivel("356", "Banco Real ABN AMRO");
}
