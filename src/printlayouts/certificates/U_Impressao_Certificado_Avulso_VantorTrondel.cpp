// The Vantor Trondel sanitary certificate: one page for both kinds.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Certificado_Avulso_VantorTrondel {

using namespace LayoutDuplo;

// The Vantor Trondel guide derives its block from this one, moving places 7, 9, 11, 13 and 15 from
// column 106 to 107, so their order matters.
constexpr TPosicoes kBloco = TPosicoes{{
    {29, 30}, {29, 60}, {29, 85}, {29, 106}, {29, 132},
    {33, 37}, {33, 106}, {35, 37}, {35, 106}, {37, 40},
    {37, 106}, {39, 34}, {39, 106}, {41, 49}, {41, 106},
    {43, 85}, {47, 62}, {47, 101}, {47, 117}, {47, 150},
}};

namespace {

constexpr TPagina kPagina = Pagina(17, 12, 8, 85, 106, 130, &kBloco);

const TRotina kRotina{
    .Consulta = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Comestivel = kPagina,
    .NaoComestivel = kPagina,
};

}  // namespace

void ImpressaoCertificadoAvulsoVantorTrondel(TF_Certificado** f) { LayoutDuplo::Imprime(**f, kRotina); }

}  // namespace U_Impressao_Certificado_Avulso_VantorTrondel
