// The Calvera transit guide: padded chunks of 132.
#include "printlayouts/certificates/Layouts.h"

namespace U_ImpressaoGuiaTransitoAvulsoCalvera {

namespace {

using namespace LayoutCompacto;

// MarcadorObservacao keeps its default 0, so a close between chunks prints no "CONTINUA...".
// Sixteen body lines from 14 end at 29; a page filled by items is closed before the first chunk.
const TRotina kRotina{
    .Escolha = TEscolha::Verifica,
    .Consulta = "SELECT /*PRG#8939*/ DISTINCT NVL(PROD.COMESTIVEL,0) COMESTIVEL ",
    .Paginas = {{14, 16, 0, 5, 76, 97, 110, U_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeTotaisGuiaTransitoAvulsoCalvera}},
    .Estilo = TEstilo::Blocos,
    .ColunaObservacao = 5,
    .Bloco = 132,
    .FechaAposItens = true,
};

}  // namespace

// Imprime takes a reference, so neither pointer level may be null.
void ImpressaoGuiaTransitoAvulsoCalvera(TF_Certificado** f) { Imprime(**f, kRotina); }

}  // namespace U_ImpressaoGuiaTransitoAvulsoCalvera
