#include "finance/slips/gbCob237.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/DateTime.h"
#include "rtl/Strings.h"

using namespace slips_detail;

namespace {
// The last two digits of the year the rule runs in.
std::string AnoCorrente() { return rtl::FormatDateTime("yy", rtl::Now()); }
// Through Safra: the year, eight digits and their own digit.
std::string NumeroSafra(const TgbTitulo& t) {
    const std::string numero = N(t.NossoNumero, 8);
    return AnoCorrente() + numero + A11(numero, 9);
}
}  // namespace

std::string TgbBanco237::GetNomeBanco() { return "BRADESCO S.A."; }

std::string TgbBanco237::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    const std::string carteira = N(ATitulo.Carteira, 2);
    if (conta.BancoCorrespondente == "320")
        return RegraP(carteira + N(conta.CodigoAgenciaCorrespondente, 2) + N(ATitulo.NossoNumero, 9));
    if (conta.BancoCorrespondente == "422") return RegraP(carteira + NumeroSafra(ATitulo));
    return DigitoGrupoP(ATitulo);
}

std::string TgbBanco237::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    const std::string& correspondente = conta.BancoCorrespondente;
    const std::string agenciaCarteira = N(conta.CodigoAgencia, 4) + N(ATitulo.Carteira, 2);
    if (correspondente == "229" || correspondente == "707")
        return agenciaCarteira + N(ATitulo.NossoNumero, 11) + N(ATitulo.Cedente.CodigoCedente, 7) + "0";
    if (correspondente == "422") return agenciaCarteira + NumeroSafra(ATitulo) + N(conta.NumeroConta, 7) + "0";
    return CampoLivreGrupoP(ATitulo);
}

void TgbBanco237::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente = AgenciaCedenteComDigitos(ATitulo);
    const std::string digito = CalcularDigitoNossoNumero(ATitulo);
    AEspecieDocumento = "DM";
    if (conta.BancoCorrespondente.empty() && conta.NossoNumeroRegraPadrao == 1) {
        ANossoNumero = N(ATitulo.Carteira, 3) + "/" + N(rtl::Copy(ATitulo.NossoNumero, 1, 4), 4) + "/" +
                       N(ATitulo.NossoNumero, 7) + "-" + digito;
        ACarteira = N(ATitulo.Carteira, 3);
        UsoBancoSete(ATitulo, AUsoBanco);
    } else if (conta.BancoCorrespondente == "422") {
        // The inner digit over the number as stored, the check digit over its
        // eight-digit form: they agree up to eight digits.
        ANossoNumero = N(ATitulo.Carteira, 2) + "/" + AnoCorrente() + N(ATitulo.NossoNumero, 8) +
                       A11(ATitulo.NossoNumero, 9) + "-" + digito;
        ACarteira = N(ATitulo.Carteira, 2);
        AUsoBanco = UsoBancoAparado(ATitulo);
        if (AUsoBanco.empty()) AUsoBanco = "CIP130";
    } else {
        ANossoNumero = N(ATitulo.Carteira, 2) + "/" + N(ATitulo.NossoNumero, 11) + "-" + digito;
        ACarteira = N(ATitulo.Carteira, 2);
        AUsoBanco = conta.UsoBanco;
    }
}

bool TgbBanco237::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco237::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }
