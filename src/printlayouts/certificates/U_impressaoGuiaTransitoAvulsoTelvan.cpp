// The Telvan transit guide: its page by "calculo_faturamento", three slices.
#include "printlayouts/certificates/Layouts.h"

namespace U_impressaoGuiaTransitoAvulsoTelvan {

namespace {

using namespace LayoutCompacto;

const TRotina kRotina{
    .Escolha = TEscolha::CalculoFaturamento,
    .Paginas = {{11, 12, -5, 15, 76, 97, 113, DoDialogo<&TF::ImprimeTotaisGuiaTransitoTelvan>},
                {12, 12, 0, 15, 76, 97, 113, DoDialogo<&TF::ImprimeTotaisGuiaTransitoTelvan>}},
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoTelvan(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_impressaoGuiaTransitoAvulsoTelvan
