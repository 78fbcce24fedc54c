// The Trusmel sanitary certificate: padded chunks of 132.
#include "printlayouts/certificates/Layouts.h"

namespace U_ImpressaoCertificadoAvulsoTrusmel {

namespace {

using namespace LayoutCompacto;

const TRotina kRotina{
    .Escolha = TEscolha::Verifica,
    .Consulta = "SELECT /*PRG#8938*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Paginas = {{14, 10, 0, 5, 78, 95, 111, U_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoAvulsoTrusmel}},
    .Estilo = TEstilo::Blocos,
    .MarcadorObservacao = 125,
    .ColunaObservacao = 5,
    .Bloco = 132,
};

}  // namespace

// The pointer is dereferenced twice, so the dialog must already exist here.
void ImpressaoCertificadoAvulsoTrusmel(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_ImpressaoCertificadoAvulsoTrusmel
