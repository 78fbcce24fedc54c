// The Vantor Bexlun sanitary certificate: one page for both kinds, "XXXXXX"
// for a seal time of zero, a two-digit year.
#include "printlayouts/certificates/Layouts.h"

namespace U_Impressao_Certificado_Avulso_VantorBexlun {

namespace {

using namespace LayoutDuplo;

constexpr TPosicoes kBloco = TPosicoes{{
    {38, 30}, {38, 60}, {38, 77}, {38, 100}, {38, 130},
    {40, 37}, {40, 115}, {42, 37}, {42, 115}, {44, 40},
    {44, 115}, {46, 34}, {46, 115}, {48, 49}, {48, 115},
    {50, 90}, {53, 62}, {53, 101}, {53, 117}, {53, 150},
}};
constexpr TPagina kPagina = Pagina(20, 16, 8, 77, 100, 130, &kBloco);

const TRotina kRotina{
    .Consulta = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Comestivel = kPagina,
    .NaoComestivel = kPagina,
    .SemLacre = "XXXXXX",
    .Ano = "yy",
};

}  // namespace

void ImpressaoCertificadoAvulsoVantorBexlun(TF_Certificado** f) { LayoutDuplo::Imprime(**f, kRotina); }

}  // namespace U_Impressao_Certificado_Avulso_VantorBexlun
