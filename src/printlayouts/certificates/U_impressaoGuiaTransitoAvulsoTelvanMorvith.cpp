// The Telvan Morvith transit guide: one page, three slices, its own block.
#include "printlayouts/certificates/Layouts.h"

namespace U_impressaoGuiaTransitoAvulsoTelvanMorvith {

namespace {

using namespace LayoutCompacto;

const TRotina kRotina{
    .Paginas = {{11, 12, -5, 7, 73, 97, 113, U_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoAvulsoTelvanMorvith}},
    .ColunaSeparador = 8,
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoTelvanMorvith(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_impressaoGuiaTransitoAvulsoTelvanMorvith
