// The Vantor Trondel transit guide: one page for both kinds; a series of "1"
// prints "3".
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Guia_Transito_Avulso_VantorTrondel {

namespace {

using namespace LayoutDuplo;

// The certificate's places with the right-hand column at 107.
const TPosicoes kBloco = ComColuna(U_Impressao_Certificado_Avulso_VantorTrondel::kBloco, {7, 9, 11, 13, 15}, 107);
constexpr TPagina kPagina = Pagina(17, 12, 8, 85, 106, 130, &kBloco);

const TRotina kRotina{
    .Consulta = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Comestivel = kPagina,
    .NaoComestivel = kPagina,
    .SerieTres = true,
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoVantorTrondel(TF_Certificado** f) { LayoutDuplo::Imprime(**f, kRotina); }

}  // namespace U_Impressao_Guia_Transito_Avulso_VantorTrondel
