#include "finance/slips/gbCob653.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco653::GetNomeBanco() { return "Banco Indusval S. A. - Voiter"; }

std::string TgbBanco653::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return M10(N(ATitulo.NossoNumero, 8)); }

std::string TgbBanco653::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    return "30000" + N(ATitulo.NossoNumero, 8) + N(ATitulo.Cedente.CodigoEmpresaBanco, 8) + "0000";
}

void TgbBanco653::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    AAgenciaCodigoCedente = N(Conta(ATitulo).CodigoAgencia, 4) + "/" + N(ATitulo.Cedente.CodigoCedente, 9) + "-" +
                            ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.NossoNumero, 8);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}
