#include "finance/slips/gbBoleto021.h"

TBoleto021::TBoleto021() : TFormBoleto(slips_detail::TModeloBoleto::Banestes) {
    SetName("Boleto021");
    Logo(QRBandComprovanteEntrega, "imgNomeBancoEntregaBanestes", "021");
    Logo(QRSubDetail1, "imgNomeBancoBanestes1", "021");
    Logo(QRFichaRegistro, "imgNomeBancoBanestes2", "021");
    Logo(bandDetalhe, "imgNomeBancoBanestes3", "021");
    LigarBandDetalhe();
}

