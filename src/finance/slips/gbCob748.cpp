#include "finance/slips/gbCob748.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

namespace {
// The beneficiary code, or the account number where the code is zeros.
std::string Cedente(const TgbTitulo& t) {
    const std::string codigo = N(t.Cedente.CodigoCedente, 5);
    return codigo == "00000" ? N(Conta(t).NumeroConta, 5) : codigo;
}
}  // namespace

std::string TgbBanco748::GetNomeBanco() { return "SICREDI"; }

std::string TgbBanco748::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    // The slip number is two digits of the year, then six.
    return M11(N(conta.CodigoAgencia, 4) + N(conta.PostoAgencia, 2) + Cedente(ATitulo) + N(ATitulo.NossoNumero, 8), 9);
}

std::string TgbBanco748::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    const std::string s = (ATitulo.CobrancaRegistrada == 1 ? "1" : "3") + N(ATitulo.Carteira, 1) +
                          N(ATitulo.NossoNumero + CalcularDigitoNossoNumero(ATitulo), 9) + N(conta.CodigoAgencia, 4) +
                          N(conta.PostoAgencia, 2) + Cedente(ATitulo) + "10";
    return s + M11(s, 9);
}

void TgbBanco748::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente =
        N(conta.CodigoAgencia, 4) + "." + conta.PostoAgencia + "." + N(ATitulo.Cedente.CodigoCedente, 5);
    ANossoNumero = N(rtl::Copy(ATitulo.NossoNumero, 1, 2), 2) + "/" + N(rtl::Copy(ATitulo.NossoNumero, 3, 6), 6) + "-" +
                   CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    UsoBancoSete(ATitulo, AUsoBanco);
}

bool TgbBanco748::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco748::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }
