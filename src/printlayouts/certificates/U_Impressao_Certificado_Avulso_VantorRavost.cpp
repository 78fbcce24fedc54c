// The Vantor Ravost sanitary certificate: the Vantor edible page for both
// kinds.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Certificado_Avulso_VantorRavost {

namespace {

using namespace LayoutDuplo;
using U_Impressao_Certificado_Avulso_Vantor::kComestivel;

const TRotina kRotina{
    .Consulta = "SELECT /*PRG#8276*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Comestivel = kComestivel,
    .NaoComestivel = kComestivel,
};

}  // namespace

void ImpressaoCertificadoAvulsoVantorRavost(TF_Certificado** f) { LayoutDuplo::Imprime(**f, kRotina); }

}  // namespace U_Impressao_Certificado_Avulso_VantorRavost
