// The Quarel sanitary certificate: the edible page four columns to the right
// with its place and date on line 49; the Vantor inedible page from line 18.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Certificado_Avulso_Quarel {

namespace {

using namespace LayoutDuplo;

constexpr TPosicoes kBlocoComestivel = TPosicoes{{
    {35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122},
    {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49},
    {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106},
    {47, 99}, {49, 53}, {49, 92}, {49, 108}, {49, 142},
}};

const TRotina kRotina{
    .Consulta = "SELECT /*PRG#8156*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Comestivel = Pagina(18, 16, 8, 80, 103, 122, &kBlocoComestivel, 4),
    .NaoComestivel = Pagina(18, 14, 8, 78, 100, 119, &U_Impressao_Certificado_Avulso_Vantor::kBlocoNaoComestivel),
};

}  // namespace

void ImpressaoCertificadoAvulsoQuarel(TF_Certificado** f) { LayoutDuplo::Imprime(**f, kRotina); }

}  // namespace U_Impressao_Certificado_Avulso_Quarel
