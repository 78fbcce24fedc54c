#include "finance/slips/gbCob422.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco422::GetNomeBanco() { return "Banco Safra"; }

std::string TgbBanco422::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return A11(N(ATitulo.NossoNumero, 8), 9);
}

std::string TgbBanco422::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    return "7" + N(conta.CodigoAgencia, 5) + N(conta.NumeroConta, 8) + N(ATitulo.Cedente.DigitoCodigoCedente, 1) +
           N(ATitulo.NossoNumero, 8) + N(CalcularDigitoNossoNumero(ATitulo), 1) + "2";
}

void TgbBanco422::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    AAgenciaCodigoCedente = N(Conta(ATitulo).CodigoAgencia, 5) + "/" + N(ATitulo.Cedente.CodigoCedente, 8) + "-" +
                            N(ATitulo.Cedente.DigitoCodigoCedente, 1);
    ANossoNumero = N(ATitulo.NossoNumero, 8) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco422::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("422", "Banco Safra"); }
bool TgbBanco422::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("422", "Banco Safra"); }
