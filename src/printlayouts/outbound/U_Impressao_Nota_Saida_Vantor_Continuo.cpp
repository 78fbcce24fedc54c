#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Continuo.h"

#include "printlayouts/outbound/ContinuacaoVantor.h"

namespace U_Impressao_Nota_Saida_Vantor_Continuo {

using namespace ImpressaoComum;
using namespace ContinuacaoVantor;

namespace {

LayoutContinuo Monta() {
    LayoutContinuo L = FormaContinua();
    LayoutVantor& B = L.Base;
    // Mark, number, stub number, nature (in its font), operation code's
    // column; customer, address and city lines; telephone and state columns.
    B.Cabecalho = Cabecalho({{3, 102}, {4, 147}, {85, 147}, {10, 3}, Comp17, 55,
                             13, 15, 17, 64, 93});
    L.Extenso = {20, 17};
    B.LinhaParcelas = 21;
    for (int i = 0; i < 4; ++i) B.Parcelas.push_back({i, 107, 130, 149});
    L.FraseFrete = LayoutContinuo::Frase::CifOuMS;
    // Amounts, freight, carrier, address and volumes: each line and its
    // boxes; the order number.
    DefineTotais(L, {57, {19, 50, 85, 115, 145}, 59, {19, 50, 85, 115, 145},
                     63, {3, 99, 107, 133}, 65, {3, 96, 126, 133}, 67, {11, 23, 55, 125, 149}, {70, 23}});
    L.AsteriscosTransportador = {2, 99, 107, 133};
    L.AsteriscosEndereco = {2, 96, 126, 133};
    L.AsteriscosVolumes = {5, 23, 128, 151};
    B.Firma = {71, 3};
    B.Suframa = {73, 3};
    B.LinhaResumo = 71;
    B.ColunasResumo = {87, 93, 110, 125, 143};
    // Four lines of a column under its heading, three columns.
    B.Pauta = {73, 77, 3, 11, 24, 73, 0};
    B.LinhaClassificacoes = 76;
    B.ColunasClassificacoes = {88, 104, 120, 136};
    B.Motorista = {78, 2};
    B.Canhoto = BlocosVantor::Canhoto(85, 40, 108);
    return L;
}

}  // namespace

void ImpressaoNotaSaidaVantorContinuo(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutContinuo L = Monta();
    ContinuacaoVantor::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_Vantor_Continuo
