#include "printlayouts/outbound/U_ImpressaoNotaSaidaHolvarNovo.h"

#include "printlayouts/outbound/U_Impressao_Nota_Saida_Holvar.h"

namespace U_ImpressaoNotaSaidaHolvarNovo {

using namespace ImpressaoComum;

namespace {

const char* const kValor = "###,###,##0.00";

U_Impressao_Nota_Saida_Holvar::Forma Novo() {
    U_Impressao_Nota_Saida_Holvar::Forma F = U_Impressao_Nota_Saida_Holvar::Holvar();
    F.UsaGerenciadorImpr = true;
    F.CnpjPropriedade = true;
    // The row as the older form's up to "PC", then its own columns; the IPI
    // value is written after its rate and shares column 129 with it.
    F.Produto.resize(5);
    F.Produto.insert(F.Produto.end(), {
                                          {0, 80, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
                                          {0, 88, Padrao, Campo("CODIGO_UNIDADE_MEDIDA")},
                                          {0, 89, Padrao, ValorAD("PESO_LIQUIDO", "##0.000#", 10)},
                                          {0, 96, Padrao, ValorAD("VALOR_UNITARIO", kValor, 10)},
                                          {0, 111, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", kValor, 11)},
                                          {0, 123, Padrao, AD(Taxa("ALIQUOTA_ICMS", "##%"), 3)},
                                          {0, 127, Padrao, AD(Taxa("ALIQUOTA_IPI", "##%"), 3)},
                                          {0, 129, Padrao, ValorAD("VALOR_IPI", "###,##0.00", 9)},
                                      });
    return F;
}

}  // namespace

void ImpressaoNotaSaidaHolvarNovo(TF_Nota_Faturada** F) {
    static const U_Impressao_Nota_Saida_Holvar::Forma forma = Novo();
    U_Impressao_Nota_Saida_Holvar::Imprime(forma, F);
}

}  // namespace U_ImpressaoNotaSaidaHolvarNovo
