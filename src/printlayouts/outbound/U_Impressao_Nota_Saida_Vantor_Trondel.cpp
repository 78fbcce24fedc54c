#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Trondel.h"

#include "printlayouts/outbound/ContinuacaoVantor.h"

namespace U_Impressao_Nota_Saida_Vantor_Trondel {

using namespace ImpressaoComum;
using namespace ContinuacaoVantor;

namespace {

LayoutContinuo Monta() {
    LayoutContinuo L = FormaContinua();
    LayoutVantor& B = L.Base;
    // Mark, number, stub number, nature (in its font), operation code's
    // column; customer, address and city lines; telephone and state columns.
    B.Cabecalho = Cabecalho({{3, 104}, {1, 147}, {81, 147}, {9, 2}, rdprint::TFonte{rdprint::comp20}, 48,
                             13, 16, 19, 66, 95});
    // Four on the left, then five on the right from the same line.
    B.LinhaParcelas = 22;
    for (int i = 0; i < 4; ++i) B.Parcelas.push_back({i, 22, 34, 50});
    for (int i = 0; i < 5; ++i) B.Parcelas.push_back({i, 60, 75, 85});
    B.Produto = Produto({1, 10, 53, 64, 70, 75, 79, 88, 110});
    B.ProdutoSemSuframa = {{0, 132, Padrao, BlocosVantor::Aliquota()}};
    L.LimiteCorpo = 24;
    L.ColunaDescricao = 10;
    L.ColunaObservacao = 10;
    L.FraseFrete = LayoutContinuo::Frase::Nenhuma;
    // Amounts, freight, carrier, address and volumes: each line and its
    // boxes; the order number.
    DefineTotais(L, {53, {18, 45, 80, 110, 145}, 56, {19, 45, 80, 110, 145},
                     60, {3, 92, 98, 133}, 62, {3, 80, 119, 133}, 65, {11, 23, 55, 117, 145}, {67, 23}});
    L.AsteriscosTransportador = {2, 92, 98, 133};
    L.AsteriscosEndereco = {3, 80, 119, 133};
    L.AsteriscosVolumes = {5, 23, 117, 145};
    B.Firma = {68, 3};
    B.Suframa = {69, 3};
    B.LinhaResumo = 70;
    B.ColunasResumo = {3, 10, 26, 44, 60};
    // The form has no room for the fiscal prices.
    B.LinhaClassificacoes = 73;
    B.ColunasClassificacoes = {3};
    B.Motorista = {76, 2};
    B.Canhoto = BlocosVantor::Canhoto(84, 2, 68);
    return L;
}

}  // namespace

void ImpressaoNotaSaidaVantorTrondel(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutContinuo L = Monta();
    ContinuacaoVantor::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_Vantor_Trondel
