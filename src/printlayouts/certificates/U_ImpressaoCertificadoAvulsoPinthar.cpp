// The Pinthar sanitary certificate: padded chunks of 150; the guide's block
// at the closes inside the observation.
#include "printlayouts/certificates/Layouts.h"

namespace U_ImpressaoCertificadoAvulsoPinthar {

namespace {

using namespace LayoutCompacto;

const TRotina kRotina{
    .Paginas = {{15, 22, -5, 12, 98, 118, 135, DoDialogo<&TF::ImprimeTotaisCertificadoSanitarioPinthar>}},
    .Estilo = TEstilo::Blocos,
    .ColunaObservacao = 12,
    .Bloco = 150,
    .TotaisObservacao = DoDialogo<&TF::ImprimeTotaisGuiaTransitoPinthar>,
};

}  // namespace

void ImpressaoCertificadoAvulsoPinthar(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_ImpressaoCertificadoAvulsoPinthar
