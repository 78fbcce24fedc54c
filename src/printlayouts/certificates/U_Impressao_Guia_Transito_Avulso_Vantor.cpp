// The Vantor transit guide: an edible and an inedible page; a series of "1"
// prints "3".
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Guia_Transito_Avulso_Vantor {

namespace {

using namespace LayoutDuplo;

constexpr TPosicoes kBlocoComestivel = TPosicoes{{
    {36, 30}, {36, 60}, {36, 80}, {36, 103}, {36, 122},
    {38, 37}, {38, 107}, {40, 37}, {40, 107}, {42, 49},
    {42, 107}, {44, 37}, {44, 107}, {46, 49}, {46, 107},
    {49, 104}, {51, 64}, {51, 101}, {51, 115}, {51, 150},
}};
// This block starts one line higher than the edible one, and its page has one item line fewer: 17
// lines from 17 end at 33.
constexpr TPosicoes kBlocoNaoComestivel = TPosicoes{{
    {35, 30}, {35, 60}, {35, 80}, {35, 103}, {35, 122},
    {37, 37}, {37, 107}, {39, 37}, {39, 107}, {42, 49},
    {42, 107}, {44, 36}, {44, 107}, {46, 49}, {46, 107},
    {48, 104}, {50, 64}, {50, 101}, {50, 115}, {50, 150},
}};

// SerieTres is set once for the routine, so it holds for both pages.
const TRotina kRotina{
    .Consulta = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Comestivel = Pagina(17, 18, 8, 80, 103, 122, &kBlocoComestivel),
    .NaoComestivel = Pagina(17, 17, 8, 80, 103, 122, &kBlocoNaoComestivel),
    .SerieTres = true,
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoVantor(TF_Certificado** f) { LayoutDuplo::Imprime(**f, kRotina); }

}  // namespace U_Impressao_Guia_Transito_Avulso_Vantor
