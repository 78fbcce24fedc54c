#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaHolvarNovo.h"

#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Holvar.h"

namespace U_ImpressaoNotaAvulsaHolvarNovo {

using namespace ImpressaoComum;

void ImpressaoNotaAvulsaHolvarNovo(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    // The quantity prints over the unit's column, as the form has them.
    static const ImpressaoNotaAvulsa::Layout L = U_Impressao_Nota_Avulsa_Holvar::Monta(
        {
            {0, 24, Padrao, AD(Campo("CODIGO_PRODUTO"), 7)},
            {0, 80, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
            {0, 88, Padrao, Campo("CODIGO_UNIDADE_MEDIDA")},
            {0, 88, Padrao, ValorAD("QUANTIDADE", ",0.00", 10)},
            {0, 96, Padrao, ValorAD("VALOR_UNITARIO", "#,##0.00####", 12)},
            {0, 111, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 11)},
            {0, 123, Padrao, AD(Taxa("ALIQUOTA_ICMS", "##%"), 3)},
            {0, 127, Padrao, AD(Taxa("ALIQUOTA_IPI", "##%"), 3)},
            {0, 129, Padrao, ValorAD("VALOR_IPI", "###,##0.00", 9)},
        },
        true);
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_ImpressaoNotaAvulsaHolvarNovo
