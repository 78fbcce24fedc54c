#include "finance/slips/gbCob347.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco347::GetNomeBanco() { return "SUDAMERIS"; }

std::string TgbBanco347::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return M11(N(ATitulo.Carteira, 2) + N(ATitulo.NossoNumero, 6), 9);
}

std::string TgbBanco347::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const std::string agencia = N(Conta(ATitulo).CodigoAgencia, 4), cedente = N(ATitulo.Cedente.CodigoCedente, 7);
    return agencia + cedente + M10(N(ATitulo.NossoNumero, 13) + agencia + cedente) + N(ATitulo.NossoNumero, 13);
}

void TgbBanco347::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const std::string agencia = N(Conta(ATitulo).CodigoAgencia, 4), cedente = N(ATitulo.Cedente.CodigoCedente, 7);
    AAgenciaCodigoCedente = agencia + "." + cedente + "." + M10(N(ATitulo.NossoNumero, 13) + agencia + cedente);
    ANossoNumero = N(ATitulo.NossoNumero, 13);
    ACarteira = EsqBranco(ATitulo.Carteira, 2);
    switch (ATitulo.EspecieDocumento) {
        case edDuplicataMercantil:
        case edDuplicataMercantialIndicacao:
            AEspecieDocumento = "01";
            break;
        case edDuplicataServico:
        case edDuplicataServicoIndicacao:
            AEspecieDocumento = "08";
            break;
        case edNotaSeguro:
            AEspecieDocumento = "03";
            break;
        case edRecibo:
            AEspecieDocumento = "05";
            break;
        default:
            AEspecieDocumento.clear();
            break;
    }
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco347::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("347", "SUDAMERIS"); }
bool TgbBanco347::LerRetorno(TgbCobranca&, const rtl::TStringList&) {
    RetornoIndisponivel("347", "SUDAMERIS", "remessa");
}
