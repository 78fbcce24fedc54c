// The Pelvano sanitary certificate: padded chunks of 130, the consignee cut
// to 34.
#include "printlayouts/certificates/Layouts.h"

namespace U_ImpressaoCertificadoAvulsoPelvano {

namespace {

using namespace LayoutCompacto;

const TRotina kRotina{
    .Escolha = TEscolha::Verifica,
    .Consulta = "SELECT /*PRG#8990*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Paginas = {{12, 11, 0, 7, 75, 95, 120, U_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisCertificadoAvulsoPelvano}},
    .Estilo = TEstilo::Blocos,
    .CorteConsignatario = 34,
    .MarcadorObservacao = 125,
    .ColunaObservacao = 7,
    .Bloco = 130,
};

}  // namespace

void ImpressaoCertificadoAvulsoPelvano(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_ImpressaoCertificadoAvulsoPelvano
