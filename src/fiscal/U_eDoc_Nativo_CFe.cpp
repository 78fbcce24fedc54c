// The native screen's CF-e send: it does not act (neither logs nor sends),
// so a re-send of a coupon the SAT does not know ends False here.
#include "fiscal/U_eDoc_Nativo.h"

U_KORVA::TRetornoManager TF_eDoc_Nativo::EnviarCFeSAT(double, vcl::TRxDBRichEdit*, const TFormaEmissao&,
                                                      TTipoEnvioNFCe) {
    return {};
}

bool TF_eDoc_Nativo::fechaFitaAposAvisoCFe() const { return true; }
