// The Vantor sanitary certificate: the telling member of the two-layout
// design, an edible and an inedible page.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Certificado_Avulso_Vantor {

using namespace LayoutDuplo;

// The Vantor Ravost guide also uses this block and moves places by their position counted from 1:
// place 9, {39, 106}, goes to column 107 there. Reordering the places here would move the wrong
// one.
constexpr TPosicoes kBlocoComestivel = TPosicoes{{
    {35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122},
    {37, 37}, {37, 106}, {39, 37}, {39, 106}, {41, 49},
    {41, 106}, {43, 36}, {43, 106}, {45, 49}, {45, 106},
    {47, 99}, {50, 64}, {50, 101}, {50, 115}, {50, 150},
}};
// The Quarel certificate prints its inedible page with this block too.
constexpr TPosicoes kBlocoNaoComestivel = TPosicoes{{
    {34, 30}, {34, 60}, {34, 78}, {34, 100}, {34, 120},
    {36, 37}, {36, 106}, {38, 37}, {38, 106}, {40, 49},
    {40, 106}, {42, 36}, {42, 106}, {45, 49}, {45, 106},
    {47, 95}, {49, 62}, {49, 101}, {49, 115}, {49, 150},
}};
constexpr TPagina kComestivel = Pagina(16, 18, 8, 80, 103, 122, &kBlocoComestivel);

namespace {

const TRotina kRotina{
    .Consulta = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Comestivel = kComestivel,
    .NaoComestivel = Pagina(19, 14, 8, 78, 100, 119, &kBlocoNaoComestivel),
};

}  // namespace

void ImpressaoCertificadoAvulsoVantor(TF_Certificado** f) { LayoutDuplo::Imprime(**f, kRotina); }

}  // namespace U_Impressao_Certificado_Avulso_Vantor
