// The Pinthar transit guide: padded chunks of 150.
#include "printlayouts/certificates/Layouts.h"

namespace U_ImpressaoGuiaTransitoAvulsoPinthar {

namespace {

using namespace LayoutCompacto;

// Escolha stays Fixa, which needs no Consulta. The shift of -5 applies to every column: the
// description's 12 prints at 7, the weight's 98 at 93.
const TRotina kRotina{
    .Paginas = {{15, 22, -5, 12, 98, 118, 135, DoDialogo<&TF::ImprimeTotaisGuiaTransitoPinthar>}},
    .Estilo = TEstilo::Blocos,
    .ColunaObservacao = 12,
    .Bloco = 150,
    .FechaAposItens = true,
};

}  // namespace

// No product check precedes this.
void ImpressaoGuiaTransitoAvulsoPinthar(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_ImpressaoGuiaTransitoAvulsoPinthar
