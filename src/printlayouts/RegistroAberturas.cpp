// The host's print call for the certificate and guide layouts (fat-host
// --print): the print dialog of the invoice whose key comes first, the
// export printing its kind in place of the configured layout.
#include <optional>
#include <string>
#include <vector>

#include "boundary/ChamadaImpressao.h"
#include "foundation/Aberturas.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

namespace {

// The dialog opens over one invoice: a call that names none is refused
// before its keys are written.
bool ExigeNota(std::vector<double>& Chaves, std::optional<double>& Atual, std::string& Erro) {
    if (Atual || !Chaves.empty()) return true;
    Erro = "o certificado ou a guia imprime uma nota fiscal: informe a sua chave (SEQUENCIAL_NOTA_SAIDA)";
    return false;
}

void Chama(int tipo, const ChamadaImpressao::Pedido& P) {
    U_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeComLayout(P.Atual ? *P.Atual : P.Chaves.front(), tipo, P.Exportacao,
                                                             P.Janelas);
}

void ChamaCertificado(U_Impressao::TRotinaExportada, const ChamadaImpressao::Pedido& P) { Chama(1, P); }
void ChamaGuia(U_Impressao::TRotinaExportada, const ChamadaImpressao::Pedido& P) { Chama(0, P); }

}  // namespace

FAT_REGISTRO_ABERTURAS(printlayouts) {
    ChamadaImpressao::RegistraFamilia("certificadosanitario", &ChamaCertificado, &ExigeNota);
    ChamadaImpressao::RegistraFamilia("guiatransito", &ChamaGuia, &ExigeNota);
}
