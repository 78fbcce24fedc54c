// The Xendra transit guide: padded chunks of 133; its marker after the items
// at 140.
#include "printlayouts/certificates/Layouts.h"

namespace U_ImpressaoGuiaTransitoAvulsoXendra {

namespace {

using namespace LayoutCompacto;

const TRotina kRotina{
    .Escolha = TEscolha::Verifica,
    .Consulta = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Paginas = {{15, 10, -1, 5, 77, 97, 114, U_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoAvulsoXendra}},
    .Estilo = TEstilo::Blocos,
    .MarcadorAposItens = 140,
    .ColunaObservacao = 5,
    .Bloco = 133,
    .FechaAposItens = true,
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoXendra(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_ImpressaoGuiaTransitoAvulsoXendra
