// The Xendra sanitary certificate: the edible or the inedible page by the
// edibility query, padded chunks of 132.
#include "printlayouts/certificates/Layouts.h"

namespace U_ImpressaoCertificadoAvulsoXendra {

namespace {

using namespace LayoutCompacto;
namespace U = U_Rel_Nota_Avulsa_Certificado_Inspecao;

const TRotina kRotina{
    .Escolha = TEscolha::Consulta,
    .Consulta = "SELECT DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Paginas = {{15, 10, -1, 5, 77, 97, 114, U::ImprimeTotaisCertificadoAvulsoXendra, -4},
                {12, 12, -1, 5, 77, 97, 114, U::ImprimeTotaisCertificadoAvulsoXendra}},
    .Estilo = TEstilo::Blocos,
    .MarcadorObservacao = 125,
    .ColunaObservacao = 5,
    .Bloco = 132,
};

}  // namespace

void ImpressaoCertificadoAvulsoXendra(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_ImpressaoCertificadoAvulsoXendra
