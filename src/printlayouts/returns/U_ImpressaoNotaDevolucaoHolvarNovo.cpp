#include "printlayouts/returns/U_ImpressaoNotaDevolucaoHolvarNovo.h"

#include "printlayouts/returns/ImpressaoNotaDevolucao.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Holvar.h"

namespace U_ImpressaoNotaDevolucaoHolvarNovo {

using namespace ImpressaoComum;

namespace {

ImpressaoNotaDevolucao::Layout Monta() {
    ImpressaoNotaDevolucao::Layout L = U_Impressao_Nota_Devolucao_Holvar::LayoutHolvar();
    L.Itens.IPI = true;
    L.Item = {
        {0, 24, Padrao, ValorAD("CODIGO_PRODUTO", "######", 7)},
        {0, 33, Padrao, Campo("DESCRICAO_PRODUTO", 25)},
        {0, 80, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 88, Padrao, ImpressaoNotaDevolucao::QuantidadeFaturada("##0.000#", 10)},
        {0, 96, Padrao, ValorAD("VALOR_UNITARIO", "###,###,##0.00", 10)},
        {0, 111, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 11)},
        {0, 123, Padrao, AD(Taxa("ALIQUOTA_ICMS", "##%"), 3)},
        {0, 127, Padrao, AD(Taxa("ALIQUOTA_IPI", "##%"), 3)},
        {0, 129, Padrao, ValorAD("VALOR_IPI", "###,##0.00", 9)},
    };
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoHolvarNovo(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const ImpressaoNotaDevolucao::Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_ImpressaoNotaDevolucaoHolvarNovo
