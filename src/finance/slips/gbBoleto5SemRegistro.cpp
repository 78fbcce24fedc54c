#include "finance/slips/gbBoleto5SemRegistro.h"

TBoletoSemRegistro::TBoletoSemRegistro() : TFormBoleto(slips_detail::TModeloBoleto::SemRegistro) {
    SetName("BoletoSemRegistro");
    const char* hsbc[4] = {"imgNomeBancoEntrega", "imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"};
    const char* real[4] = {"imgNomeBancoEntregaReal", "imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"};
    rpt::TBand* partes[4] = {QRBandComprovanteEntrega, QRSubDetail1, QRFichaRegistro, bandDetalhe};
    for (int i = 0; i < 4; ++i) {
        Logo(partes[i], hsbc[i], "399");
        Logo(partes[i], real[i], "356");
    }
}
