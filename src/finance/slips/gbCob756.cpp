#include "finance/slips/gbCob756.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco756::GetNomeBanco() { return "SICOOB"; }

std::string TgbBanco756::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return Modulo11Pesos3197(N(Conta(ATitulo).CodigoAgencia, 4),
                             N(ATitulo.Cedente.CodigoCedente, 9) + N(ATitulo.Cedente.DigitoCodigoCedente, 1),
                             N(ATitulo.NossoNumero, 7));
}

std::string TgbBanco756::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    // The carteira gives its last digit, then its last two as the modality.
    return N(ATitulo.Carteira, 1) + N(Conta(ATitulo).CodigoAgencia, 4) + N(ATitulo.Carteira, 2) +
           N(gbCob::RemoverZerosEsquerda(ATitulo.Cedente.CodigoCedente), 6) +
           N(ATitulo.Cedente.DigitoCodigoCedente, 1) + N(ATitulo.NossoNumero, 7) +
           N(CalcularDigitoNossoNumero(ATitulo), 1) + EsqZeros(ATitulo.Parcela, 3);
}

void TgbBanco756::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente = N(conta.CodigoAgencia, 4) + "/" +
                            N(gbCob::RemoverZerosEsquerda(ATitulo.Cedente.CodigoCedente), 6) +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.NossoNumero, 7);
    if (conta.ImprimirDigitoBoleto == 1) ANossoNumero += "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 1);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco756::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco756::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }

std::string TgbBanco756::Modulo11Pesos3197(const std::string& Agencia, const std::string& Convenio,
                                           const std::string& NossoNumero) {
    static constexpr int kPesos[] = {3, 1, 9, 7};
    const std::string s = N(Agencia, 4) + N(Convenio, 10) + N(NossoNumero, 7);
    int soma = 0;
    for (size_t i = 0; i < s.size(); ++i) soma += rtl::StrToInt(s.substr(i, 1)) * kPesos[i % 4];
    const int r = soma % 11;
    return rtl::IntToStr(r <= 1 ? 0 : 11 - r);
}
