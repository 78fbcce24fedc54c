// The Halvic transit guide: three slices of 119, a marker column per close.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Guia_Transito_Avulso_Halvic {

namespace {

using namespace LayoutCompacto;

const TRotina kRotina{
    .Paginas = {{14, 10, -3, 8, 73, 89, 113, DoDialogo<&TF::ImprimeTotaisGuiaTransitoHalvic>}},
    .MarcadorAposItens = 63,
    .MarcadorFatia1 = 100,
    .MarcadorFatias = 90,
    .Separador = 74,
    .ColunaSeparador = 8,
    .Fatia = 119,
    .Limites = {1, 119, 238},
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoHalvic(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_Impressao_Guia_Transito_Avulso_Halvic
