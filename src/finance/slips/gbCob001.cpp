#include "finance/slips/gbCob001.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

namespace {
// An agreement of exactly seven characters takes the 17-digit slip number.
bool ConvenioSete(const TgbTitulo& t) { return rtl::Length(t.Cedente.CodigoConvenio) == 7; }
}  // namespace

std::string TgbBanco001::GetNomeBanco() { return "Banco do Brasil SA"; }

std::string TgbBanco001::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return ConvenioSete(ATitulo) ? M11(N(ATitulo.NossoNumero, 17), 9) : M11(N(ATitulo.NossoNumero, 11), 9);
}

std::string TgbBanco001::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    if (ConvenioSete(ATitulo)) return "000000" + N(ATitulo.NossoNumero, 17) + N(ATitulo.Carteira, 2);
    return N(ATitulo.NossoNumero, 11) + N(Conta(ATitulo).CodigoAgencia, 4) + N(ATitulo.Cedente.CodigoCedente, 8) +
           N(ATitulo.Carteira, 2);
}

void TgbBanco001::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente = N(conta.CodigoAgencia, 4) + "-" + conta.DigitoAgencia + "/" +
                            N(ATitulo.Cedente.CodigoCedente, 8) + "-" + ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.NossoNumero, ConvenioSete(ATitulo) ? 17 : 11);
    if (conta.ImprimirDigitoBoleto == 1) ANossoNumero += "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco001::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("001", "Banco do Brasil SA"); }
bool TgbBanco001::LerRetorno(TgbCobranca&, const rtl::TStringList&) {
    RetornoIndisponivel("001", "Banco do Brasil SA");
}
