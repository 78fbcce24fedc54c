#include "finance/slips/gbCob643.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco643::GetNomeBanco() { return "Banco Pine S/A"; }

std::string TgbBanco643::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoA(ATitulo); }

std::string TgbBanco643::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoA(ATitulo); }

void TgbBanco643::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente = N(conta.CodigoAgencia, 4) + "/" + N(ATitulo.Cedente.CodigoCedente, 7);
    ANossoNumero = N(conta.CodigoAgencia, 4) + "/" + N(ATitulo.Carteira, 3) + "/" + N(ATitulo.NossoNumero, 10) +
                   CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = conta.UsoBanco;
}

bool TgbBanco643::GerarRemessa(TgbCobranca&, rtl::TStringList&) { RemessaIndisponivel("643", "Banco Pine S/A"); }
bool TgbBanco643::LerRetorno(TgbCobranca&, const rtl::TStringList&) { RetornoIndisponivel("643", "Banco Pine S/A"); }
