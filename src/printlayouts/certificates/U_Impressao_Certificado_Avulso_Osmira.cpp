// The Osmira sanitary certificate: the telling member of the compact layouts,
// its page by "calculo_faturamento", three slices of the observation.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Certificado_Avulso_Osmira {

namespace {

using namespace LayoutCompacto;

const TRotina kRotina{
    .Escolha = TEscolha::CalculoFaturamento,
    .Paginas = {{13, 10, -10, 15, 76, 97, 113, DoDialogo<&TF::ImprimeTotaisCertificadoSanitario>},
                {12, 10, 0, 15, 76, 97, 113, DoDialogo<&TF::ImprimeTotaisCertificadoSanitario>}},
};

}  // namespace

void ImpressaoCertificadoAvulsoOsmira(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_Impressao_Certificado_Avulso_Osmira
