// The host's print call for the certificate and guide layouts (fat-host
// --print): the print dialog of the invoice whose key comes first, the
// export printing its kind in place of the configured layout.
#include "boundary/ChamadaImpressao.h"
#include "foundation/Aberturas.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "rtl/Exception.h"

namespace {

void Chama(int tipo, const ChamadaImpressao::Pedido& P) {
    if (!P.Atual && P.Chaves.empty())
        throw rtl::Exception("a certificate or guide prints one invoice: give its key (SEQUENCIAL_NOTA_SAIDA)");
    U_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeComLayout(P.Atual ? *P.Atual : P.Chaves.front(), tipo, P.Exportacao,
                                                             P.Janelas);
}

void ChamaCertificado(U_Impressao::TRotinaExportada, const ChamadaImpressao::Pedido& P) { Chama(1, P); }
void ChamaGuia(U_Impressao::TRotinaExportada, const ChamadaImpressao::Pedido& P) { Chama(0, P); }

}  // namespace

FAT_REGISTRO_ABERTURAS(printlayouts) {
    ChamadaImpressao::RegistraFamilia("certificadosanitario", &ChamaCertificado);
    ChamadaImpressao::RegistraFamilia("guiatransito", &ChamaGuia);
}
