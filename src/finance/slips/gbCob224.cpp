#include "finance/slips/gbCob224.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco224::GetNomeBanco() { return "BANCO FIBRA"; }

std::string TgbBanco224::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoA(ATitulo); }

std::string TgbBanco224::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoA(ATitulo); }

void TgbBanco224::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente =
        N(conta.CodigoAgencia, 4) + "/" + N(ATitulo.Cedente.CodigoCedente, 9) + ATitulo.Cedente.DigitoCodigoCedente;
    ANossoNumero = N(conta.CodigoAgencia, 4) + "/" + N(ATitulo.Carteira, 3) + "/" + N(ATitulo.NossoNumero, 10) + "-" +
                   CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = conta.UsoBanco;
}

bool TgbBanco224::GerarRemessa(TgbCobranca&, rtl::TStringList&) { return false; }
bool TgbBanco224::LerRetorno(TgbCobranca&, const rtl::TStringList&) { return false; }
