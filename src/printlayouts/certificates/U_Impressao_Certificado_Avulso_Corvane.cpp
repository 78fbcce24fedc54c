// The Corvane sanitary certificate: the Nemtra certificate's page, block and
// sender rule, with the observation as a block of "*", "Obs:" and the text
// at the foot of every full page and after the items; each invoice number
// on pages of its own.
#include "printlayouts/certificates/Layouts.h"
#include "rdprint/RDprint.h"

namespace U_Impressao_Certificado_Avulso_Corvane {

namespace {

using namespace LayoutCompacto;

void Visualiza(TF& f) { f.RDprint1->OpcoesPreview.Preview = true; }

TRotina Rotina() {
    TRotina r = U_Impressao_Certificado_Avulso_Nemtra::Rotina();
    r.Estilo = TEstilo::BlocoObservacao;
    r.Separador = 126;
    r.FonteSeparador = F::Comp17;
    r.QuebraPorNota = true;
    r.Prepara = Visualiza;
    return r;
}

}  // namespace

void ImpressaoCertificadoAvulsoCorvane(TF_Certificado** f) {
    static const TRotina rotina = Rotina();
    Imprime(**f, rotina);
}

}  // namespace U_Impressao_Certificado_Avulso_Corvane
