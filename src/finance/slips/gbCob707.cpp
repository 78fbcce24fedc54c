#include "finance/slips/gbCob707.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco707::GetNomeBanco() { return "DAYCOVAL"; }

std::string TgbBanco707::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoA(ATitulo); }

std::string TgbBanco707::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoA(ATitulo); }

void TgbBanco707::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente = N(conta.CodigoAgencia, 4) + "-" + conta.DigitoAgencia + "/" +
                            N(ATitulo.Cedente.CodigoCedente, 7) + "-" + ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = N(conta.CodigoAgencia, 4) + conta.DigitoAgencia + "/" + N(ATitulo.Carteira, 3) + "/" +
                   N(ATitulo.NossoNumero, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = conta.UsoBanco;
}

bool TgbBanco707::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco707::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }
