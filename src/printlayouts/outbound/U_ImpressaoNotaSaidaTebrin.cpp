#include "printlayouts/outbound/U_ImpressaoNotaSaidaTebrin.h"

#include "printlayouts/outbound/BlocosVantor.h"

namespace U_ImpressaoNotaSaidaTebrin {

using namespace ImpressaoComum;
using namespace BlocosVantor;

namespace {

LayoutVantor Monta() {
    LayoutVantor L = FormaLarga({11, 20, 79, 91, 99, 109, 124, 145}, 157);
    L.Marca = "/*PRG#7869*/";
    L.Cabecalho = CabecalhoLargo({.Natureza = 11, .Cliente = 15, .Endereco = 18, .Saida = 18, .Cidade = 20});
    L.Cabecalho.push_back({1, 127, Expandido, Numero("000000")});
    // The value stands two lines below the due date.
    L.LinhaParcelas = 23;
    L.LinhasParcela = {0, 1, 3};
    L.LinhaItens = 31;
    TotaisLargos(L, 58, 61, false);
    TransportadorLargo(L, 65, 102, 67, 70);
    L.Totais.push_back({71, 43, Padrao, Pedido()});
    L.Suframa = {76, 12};
    L.LinhaResumo = 75;
    L.CabecalhoResumo = {75, 97};
    L.LarguraObservacaoResumo = 22;
    L.ColunasResumo = {98, 104, 117, 135, 152};
    // Lines 77 to 81 of a column, then a column 24 to the right under its
    // own heading: three columns hold the twelve.
    L.Pauta = {76, 81, 12, 21, 24, 76, 0};
    L.LinhaClassificacoes = 82;
    L.ColunasClassificacoes = {97, 113, 129, 145};
    return L;
}

}  // namespace

void ImpressaoNotaSaidaTebrin(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutVantor L = Monta();
    BlocosVantor::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_ImpressaoNotaSaidaTebrin
