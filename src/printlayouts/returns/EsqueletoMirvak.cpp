#include "printlayouts/returns/EsqueletoMirvak.h"

namespace EsqueletoMirvak {

ImpressaoNotaDevolucao::Layout Base(bool ObservacoesCorpo) {
    ImpressaoNotaDevolucao::Layout L;
    L.Preview.reset();
    L.Cabecalho.VolumesDosItens = true;
    L.Cabecalho.Substituicao = false;
    L.Cabecalho.EntidadeInterna = true;
    L.Itens.Descontos = true;
    L.Itens.ObservacoesCorpo = ObservacoesCorpo;
    L.Numero = ImpressaoNotaDevolucao::Numeracao::NotaEntrada;
    L.SemGravacao = {"I", "C"};
    L.AvancaAntes = true;
    L.ColunaObsLinha = 2;
    L.Obs.Linhas = 0;  // the return's own observation does not print
    L.Tributacao.reset();
    return L;
}

void Continuacao(ImpressaoNotaDevolucao::Layout& L, int Inicio, int Reinicio) {
    L.LinhaItens = Inicio;
    L.LinhaItensContinuacao = Reinicio;
    L.LinhasContagem = 13;
    L.LinhasQuebra = 14;
    L.TesteAntes = false;
    L.Transporte.ColunaDe = 10;
    L.Transporte.MascaraDe = "###,##0.00";
    L.Transporte.ColunaPara = 28;
    L.Transporte.Regra = ImpressaoComum::RegraDe::Positivo;
}

}  // namespace EsqueletoMirvak
