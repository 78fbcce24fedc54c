#include "finance/slips/gbCob021.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco021::GetNomeBanco() { return "BANESTES"; }

std::string TgbBanco021::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    const std::string numero = N(ATitulo.NossoNumero, 8);
    const std::string d1 = M11(numero, 9);
    return d1 + M11(numero + d1, 10);
}

std::string TgbBanco021::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    const std::string s =
        N(ATitulo.NossoNumero, 8) + N(rtl::Copy(conta.NumeroConta, 1, 11) + conta.DigitoConta, 11) + "4" + "021";
    return s + gbCob021::CalcularDuploDigitoASBACE(s);
}

void TgbBanco021::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    AAgenciaCodigoCedente = N(Conta(ATitulo).CodigoAgencia, 4) + "/" + N(ATitulo.Cedente.CodigoCedente, 11) + "-" +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.NossoNumero, 8) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 2);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco021::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("021", "BANESTES"); }
bool TgbBanco021::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("021", "BANESTES"); }

namespace gbCob021 {

std::string CalcularDuploDigitoASBACE(std::string_view Valor) {
    const std::string s(Valor);
    // Weights 2 and 1 from the right, a product above 9 counting as itself minus 9.
    auto PrimeiroDigitoASBACE = [&s] {
        int soma = 0, peso = 2;
        for (size_t i = s.size(); i-- > 0;) {
            int produto = rtl::StrToInt(s.substr(i, 1)) * peso;
            soma += produto > 9 ? produto - 9 : produto;
            peso = 3 - peso;
        }
        return soma % 10 == 0 ? 0 : 10 - soma % 10;
    };
    int d1 = PrimeiroDigitoASBACE();
    // A remainder of 1 raises the first digit and tries again; the sum moves
    // by 2 or by -18, so one raise settles it.
    auto SegundoDigitoASBACE = [&s, &d1] {
        for (;;) {
            const int r = rtl::StrToInt(gbCob::Modulo11(s + rtl::IntToStr(d1), 7, true));
            if (r != 1) return r == 0 ? 0 : 11 - r;
            d1 = (d1 + 1) % 10;
        }
    };
    const int d2 = SegundoDigitoASBACE();
    return rtl::IntToStr(d1) + rtl::IntToStr(d2);
}

}  // namespace gbCob021
