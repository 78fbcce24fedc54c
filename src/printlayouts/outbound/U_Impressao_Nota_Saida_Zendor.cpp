#include "printlayouts/outbound/U_Impressao_Nota_Saida_Zendor.h"

#include "printlayouts/outbound/BlocosVantor.h"

namespace U_Impressao_Nota_Saida_Zendor {

using namespace ImpressaoComum;
using namespace BlocosVantor;

namespace {

LayoutVantor Monta() {
    LayoutVantor L = FormaLarga({11, 20, 79, 91, 99, 109, 124, 145}, 157);
    L.Marca = "/*PRG#7869*/";
    L.Cabecalho = CabecalhoLargo({.Natureza = 14, .Cliente = 18, .Endereco = 21, .Saida = 20, .Cidade = 23});
    L.Cabecalho.push_back({4, 106, Expandido, Numero("000000")});
    L.Cabecalho.push_back({6, 108, Padrao, Fixo("XX")});
    L.LinhaParcelas = 26;
    L.LinhasParcela = {0, 2, 3};
    L.LinhaItens = 34;
    TotaisLargos(L, 61, 64, false);
    TransportadorLargo(L, 68, 99, 71, 73);
    L.Totais.push_back({75, 23, Padrao, Pedido()});
    L.Suframa = {79, 12};
    L.LinhaResumo = 78;
    L.CabecalhoResumo = {78, 97};
    L.LarguraObservacaoResumo = 22;
    L.ColunasResumo = {98, 104, 117, 135, 152};
    // Down the column to line 85, then a column 24 to the right under its
    // own heading: two columns hold the twelve.
    L.Pauta = {79, 85, 12, 21, 24, 79, 0};
    L.LinhaClassificacoes = 85;
    L.ColunasClassificacoes = {97, 113, 129, 145};
    return L;
}

}  // namespace

void ImpressaoNotaSaidaZendor(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutVantor L = Monta();
    BlocosVantor::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_Zendor
