// The Calvera sanitary certificate: padded chunks of 132, the page sums of
// its own block.
#include "printlayouts/certificates/Layouts.h"

namespace U_ImpressaoCertificadoAvulsoCalvera {

namespace {

using namespace LayoutCompacto;

const TRotina kRotina{
    .Escolha = TEscolha::Verifica,
    .Consulta = "SELECT /*PRG#8938*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Paginas = {{14, 16, 0, 5, 76, 97, 110, U_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoAvulsoCalvera}},
    .Estilo = TEstilo::Blocos,
    .MarcadorObservacao = 125,
    .ColunaObservacao = 5,
    .Bloco = 132,
};

}  // namespace

void ImpressaoCertificadoAvulsoCalvera(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_ImpressaoCertificadoAvulsoCalvera
