// The Pardune transit guide: its own page of 48 lines at eight lines per
// inch, one layout for both kinds, chunks of 131 from column 1.
#include "printlayouts/certificates/Layouts.h"
#include "rdprint/RDprint.h"

namespace U_Impressao_Guia_Transito_Avulso_Pardune {

namespace {

using namespace LayoutDuplo;

constexpr TPosicoes kBloco = TPosicoes{{
    {33, 25}, {33, 48}, {33, 75}, {33, 93}, {33, 122},
    {36, 29}, {36, 90}, {38, 29}, {38, 90}, {40, 39},
    {40, 90}, {42, 32}, {42, 90}, {44, 49}, {44, 90},
    {46, 88}, {49, 40}, {49, 80}, {49, 90}, {49, 130},
}};
constexpr TPagina kPagina = Pagina(17, 14, 8, 75, 93, 115, &kBloco, -7);

void Pagina48(TF& f) {
    f.RDprint1->TamanhoQteLPP = rdprint::Oito;
    f.RDprint1->TamanhoQteLinhas = 48;
}

const TRotina kRotina{
    .Consulta = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Comestivel = kPagina,
    .NaoComestivel = kPagina,
    .Largura = 131,
    .Firma = "DOVOREVEV",
    .Prepara = Pagina48,
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoPardune(TF_Certificado** f) { LayoutDuplo::Imprime(**f, kRotina); }

}  // namespace U_Impressao_Guia_Transito_Avulso_Pardune
