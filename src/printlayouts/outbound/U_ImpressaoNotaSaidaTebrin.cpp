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
    L.Totais.insert(L.Totais.end(), {
        {65, 12, Padrao, Campo("razao_social_transportadora")},
        {65, 102, Padrao, Campo("tipo_frete")},
        {65, 107, Comp12, Campo("PLACA_VEICULO")},
        {65, 133, Padrao, Campo("cgc_transportadora")},
        {67, 12, Padrao, Campo("endereco_transportadora")},
        {67, 87, Padrao, Campo("cidade_transportadora")},
        {67, 127, Padrao, Campo("uf_transportadora")},
        {67, 133, Padrao, Campo("inscricao_estadual_transp")},
        {70, 15, Padrao, Volumes()},
        {70, 28, Padrao, Campo("especie_volumes")},
        {70, 59, Padrao, Campo("marca")},
        {70, 120, Padrao, Valor("peso_bruto", "###.00")},
        {70, 141, Padrao, Valor("peso_liquido", "###.00")},
        {71, 43, Padrao, Pedido()},
    });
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
