// The Pelvano transit guide: the block by the dialog's layout_comestivel,
// padded chunks of 125, the consignee cut to 34.
#include "printlayouts/certificates/Layouts.h"

namespace U_ImpressaoGuiaTransitoAvulsoPelvano {

namespace {

using namespace LayoutCompacto;
namespace U = U_Rel_Nota_Avulsa_Certificado_Inspecao;

const TRotina kRotina{
    .Escolha = TEscolha::LayoutComestivel,
    .Paginas = {{12, 12, 0, 13, 75, 95, 119, U::ImprimeTotaisGuiaTransitoAvulsoPelvanoComestivel},
                {12, 12, 0, 13, 75, 95, 119, U::ImprimeTotaisGuiaTransitoAvulsoPelvanoNaoComestivel}},
    .Estilo = TEstilo::Blocos,
    .CorteConsignatario = 34,
    .ColunaObservacao = 13,
    .Bloco = 125,
    .FechaAposItens = true,
};

}  // namespace

void ImpressaoGuiaTransitoAvulsoPelvano(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_ImpressaoGuiaTransitoAvulsoPelvano
