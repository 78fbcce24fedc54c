// The Ravost transit guide: the product/SIF code before each item, the
// invoice's mark as firm, the row's SIF; its copies' column and its date's
// font by the close; on the edible page the last page's observation follows
// the items directly.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Guia_Transito_Avulso_Ravost {

namespace {

using namespace LayoutDuplo;

// The item area is lines 15 to 26 in both layouts: the totals block starts
// on line 27.
constexpr TPosicoes kCopias89 = TPosicoes{{
    {27, 26}, {27, 53}, {27, 80}, {27, 101}, {27, 116},
    {29, 40}, {29, 104}, {30, 40}, {30, 104}, {31, 40},
    {31, 104}, {32, 40}, {32, 104}, {33, 40}, {33, 104},
    {34, 89}, {40, 49}, {40, 99}, {40, 113}, {40, 143},
}};
constexpr TPosicoes kCopias89Data = ComNormal(kCopias89, {17, 18, 19, 20});
constexpr TPosicoes kCopias104 = ComColuna(kCopias89, {16}, 104);
constexpr TPosicoes kCopias104Data = ComNormal(kCopias104, {17, 18, 19, 20});

const TRotina kRotina{
    .Consulta = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    // The edible page's close after the items (its last page's observation
    // carried on) prints as its close inside the item loop.
    .Comestivel = {15, 12, 20, 80, 101, 122, 0, {&kCopias89, &kCopias89, &kCopias89Data}, true},
    .NaoComestivel = {15, 12, 20, 80, 101, 122, 0, {&kCopias89Data, &kCopias104Data, &kCopias104}},
    .Firma = nullptr,
    .SerieTres = true,
    .SifDaLinha = true,
    .Ano = "yy",
    .ColunaCodigo = 7,
    .ColunaPedaco = 8,
    .ColunaEnchimentoCorrido = 7,
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoRavost(TF_Certificado** f) { LayoutDuplo::Imprime(**f, kRotina); }

}  // namespace U_Impressao_Guia_Transito_Avulso_Ravost
