#include "finance/slips/gbCob004.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco004::GetNomeBanco() { return "BANCO DO NORDESTE"; }

std::string TgbBanco004::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return M11(N(ATitulo.NossoNumero, 7), 9);
}

std::string TgbBanco004::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    return N(conta.CodigoAgencia, 4) + N(conta.NumeroConta, 7) + N(conta.DigitoConta, 1) + N(ATitulo.NossoNumero, 7) +
           N(CalcularDigitoNossoNumero(ATitulo), 1) + N(ATitulo.Carteira, 2) + "000";
}

void TgbBanco004::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente = N(conta.CodigoAgencia, 4) + "-" + conta.DigitoAgencia + "/" +
                            N(ATitulo.Cedente.CodigoCedente, 7) + "-" + ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.NossoNumero, 7) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco004::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("004", "BANCO DO NORDESTE"); }
bool TgbBanco004::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("004", "BANCO DO NORDESTE"); }
