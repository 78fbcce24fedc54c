// The Trusmel transit guide: the edible or the inedible page by the dialog's
// layout_comestivel, padded chunks of 128.
#include "printlayouts/certificates/Layouts.h"

namespace U_ImpressaoGuiaTransitoAvulsoTrusmel {

namespace {

using namespace LayoutCompacto;
namespace U = U_Rel_Nota_Avulsa_Certificado_Inspecao;

const TRotina kRotina{
    .Escolha = TEscolha::LayoutComestivel,
    .Paginas = {{16, 12, 0, 8, 70, 90, 114, U::ImprimeTotaisGuiaTransitoAvulsoTrusmelComestivel},
                {15, 9, 0, 8, 70, 90, 110, U::ImprimeTotaisGuiaTransitoAvulsoTrusmelNaoComestivel}},
    .Estilo = TEstilo::Blocos,
    .ColunaObservacao = 8,
    .Bloco = 128,
    .FechaAposItens = true,
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoTrusmel(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_ImpressaoGuiaTransitoAvulsoTrusmel
