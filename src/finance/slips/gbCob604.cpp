#include "finance/slips/gbCob604.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

std::string TgbBanco604::GetNomeBanco() { return "BANCO INDUSTRIAL DO BRASIL"; }

std::string TgbBanco604::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) { return DigitoGrupoA(ATitulo); }

std::string TgbBanco604::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) { return CampoLivreGrupoA(ATitulo); }

void TgbBanco604::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbContaBancaria& conta = Conta(ATitulo);
    AAgenciaCodigoCedente = N(conta.CodigoAgencia, 4) + N(conta.DigitoAgencia, 1) + "/" +
                            N(ATitulo.Cedente.CodigoCedente, 8) + N(ATitulo.Cedente.DigitoCodigoCedente, 1);
    ANossoNumero = N(conta.CodigoAgencia, 4) + N(conta.DigitoAgencia, 1) + "/" + N(ATitulo.Carteira, 3) + "/" +
                   N(ATitulo.NossoNumero, 10) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = N(ATitulo.Carteira, 3);
    AEspecieDocumento = "DM";
    AUsoBanco = UsoBancoAparado(ATitulo);
}

bool TgbBanco604::GerarRemessa(TgbCobranca&, rtl::TStringList&) {
    RemessaIndisponivel("604", "BANCO INDUSTRIAL DO BRASIL");
}
bool TgbBanco604::LerRetorno(TgbCobranca&, const rtl::TStringList&) {
    RetornoIndisponivel("604", "BANCO INDUSTRIAL DO BRASIL", "remessa");
}
