#include "finance/slips/gbCob104.h"

#include "finance/slips/detail/Regras.h"
#include "rtl/Strings.h"

using namespace slips_detail;

namespace {
std::string EspecieCaixa(TEspecieDocumento e) {
    switch (e) {
        case edApoliceSeguro:
            return "AP";
        case edCheque:
            return "CH";
        case edDuplicataMercantil:
            return "DM";
        case edDuplicataMercantialIndicacao:
            return "DMI";
        case edDuplicataRural:
            return "DR";
        case edDuplicataServico:
            return "DS";
        case edDuplicataServicoIndicacao:
            return "DSI";
        case edFatura:
            return "FAT";
        case edLetraCambio:
            return "LC";
        case edParcelaConsorcio:
            return "PC";
        case edTriplicataMercantil:
            return "TM";
        case edMensalidadeEscolar:
            return "ME";
        case edNotaCreditoComercial:
            return "NCC";
        case edNotaCreditoExportacao:
            return "NCE";
        case edNotaCreditoIndustrial:
            return "NCI";
        case edNotaCreditoRural:
            return "NCR";
        case edNotaDebito:
            return "ND";
        case edNotaPromissoria:
            return "NP";
        case edNotaPromissoriaRural:
            return "NPR";
        case edNotaSeguro:
            return "NS";
        case edRecibo:
            return "RC";
        case edTriplicataServico:
            return "TS";
        default:
            return {};
    }
}
}  // namespace

std::string TgbBanco104::GetNomeBanco() { return "Caixa Econ. Federal"; }

std::string TgbBanco104::CalcularDigitoNossoNumero(const TgbTitulo& ATitulo) {
    return M11(N(ATitulo.NossoNumero, 17), 9);
}

std::string TgbBanco104::GetCampoLivreCodigoBarra(const TgbTitulo& ATitulo) {
    const TgbCedente& cedente = ATitulo.Cedente;
    const std::string b = cedente.Cedente7posicoes ? N(cedente.CodigoCedente, 7)
                                                   : N(cedente.CodigoCedente, 6) + N(cedente.DigitoCodigoCedente, 1);
    // The seventeen digits interleaved: 3-5, 1, 6-8, 2, 9-17.
    const std::string n = N(ATitulo.NossoNumero, 17);
    const std::string s = b + n.substr(2, 3) + n.substr(0, 1) + n.substr(5, 3) + n.substr(1, 1) + n.substr(8, 9);
    return s + M11(s, 9);
}

void TgbBanco104::FormatarBoleto(const TgbTitulo& ATitulo, std::string& AAgenciaCodigoCedente,
                                 std::string& ANossoNumero, std::string& ACarteira, std::string& AEspecieDocumento,
                                 std::string& AUsoBanco) {
    const TgbCedente& cedente = ATitulo.Cedente;
    AAgenciaCodigoCedente = N(Conta(ATitulo).CodigoAgencia, 4) + "/" +
                            N(cedente.CodigoCedente, cedente.Cedente7posicoes ? 7 : 6) + "-" +
                            cedente.DigitoCodigoCedente;
    ANossoNumero = N(ATitulo.NossoNumero, 17) + "-" + CalcularDigitoNossoNumero(ATitulo);
    ACarteira = EsqBranco(ATitulo.Carteira, 2);
    AUsoBanco = UsoBancoAparado(ATitulo);
    AEspecieDocumento = EspecieCaixa(ATitulo.EspecieDocumento);
}
