#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Bexlun.h"

#include "printlayouts/outbound/ContinuacaoVantor.h"

namespace U_Impressao_Nota_Saida_Vantor_Bexlun {

using namespace ImpressaoComum;
using namespace ContinuacaoVantor;

namespace {

LayoutContinuo Monta() {
    LayoutContinuo L = FormaContinua();
    LayoutVantor& B = L.Base;
    // Mark, number, stub number, nature (in its font), operation code's
    // column; customer, address and city lines; telephone and state columns.
    B.Cabecalho = Cabecalho({{2, 102}, {3, 145}, {83, 145}, {9, 3}, Comp17, 55,
                             12, 14, 16, 64, 93});
    L.Extenso = {19, 17};
    B.LinhaParcelas = 19;
    for (int i = 0; i < 6; ++i) B.Parcelas.push_back({i, 107, 130, 149});
    L.InicioCorpo = 26;
    // Amounts, freight, carrier, address and volumes: each line and its
    // boxes; the order number.
    DefineTotais(L, {52, {19, 50, 85, 115, 145}, 54, {19, 50, 85, 115, 145},
                     58, {3, 99, 107, 133}, 60, {3, 96, 126, 133}, 62, {11, 23, 55, 125, 149}, {65, 3}});
    L.AsteriscosTransportador = {2, 99, 107, 133};
    L.AsteriscosEndereco = {3, 96, 126, 133};
    L.AsteriscosVolumes = {5, 23, 125, 149};
    B.Firma = {66, 3};
    B.Produtoras.push_back({9, "VANTOR BEXLUN FRIGORIFICO LTDA"});
    B.Suframa = {67, 3};
    B.LinhaResumo = 68;
    B.ColunasResumo = {3, 12, 26, 46, 65};
    // The form has no room for the fiscal prices.
    B.LinhaClassificacoes = 70;
    B.ColunasClassificacoes = {3};
    B.Motorista = {75, 2};
    // The number a third time, on the last page.
    B.Canhoto = BlocosVantor::Canhoto(84, 40, 108);
    B.Canhoto.push_back({69, 108, Padrao, Numero("000000")});
    return L;
}

}  // namespace

void ImpressaoNotaSaidaVantorBexlun(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutContinuo L = Monta();
    ContinuacaoVantor::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_Vantor_Bexlun
