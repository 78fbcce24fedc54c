// The Vantor Ravost transit guide: the Vantor certificate's edible page for
// both kinds; the block that closes a page inside the item loop has the
// consignee (and, inedible, the sender) at 107.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Guia_Transito_Avulso_VantorRavost {

namespace {

using namespace LayoutDuplo;
using U_Impressao_Certificado_Avulso_Vantor::kBlocoComestivel;
using U_Impressao_Certificado_Avulso_Vantor::kComestivel;

const TPosicoes kLacoComestivel = ComColuna(kBlocoComestivel, {9}, 107);
const TPosicoes kLacoNaoComestivel = ComColuna(kBlocoComestivel, {7, 9}, 107);

TPagina ComLaco(const TPosicoes* laco) {
    TPagina p = kComestivel;
    p.Blocos[Laco] = laco;
    return p;
}

const TRotina kRotina{
    .Consulta = "SELECT /*PRG#8275*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Comestivel = ComLaco(&kLacoComestivel),
    .NaoComestivel = ComLaco(&kLacoNaoComestivel),
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoVantorRavost(TF_Certificado** f) { LayoutDuplo::Imprime(**f, kRotina); }

}  // namespace U_Impressao_Guia_Transito_Avulso_VantorRavost
