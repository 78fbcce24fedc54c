#include "printlayouts/returns/EsqueletoVantor.h"

#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Dovrak.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Selvor.h"
#include "rtl/Exception.h"
#include "vcl/Forms.h"

namespace EsqueletoVantor {

ImpressaoNotaDevolucao::Layout Base(int Linhas, int Colunas) {
    ImpressaoNotaDevolucao::Layout L;
    L.Dialogo = false;
    L.Setup = true;
    L.LPP = rdprint::Oito;
    L.Linhas = Linhas;
    L.Colunas = Colunas;
    L.Preview.reset();
    L.Cabecalho.ObservacaoDaNotaEntrada = true;
    L.Cabecalho.HoraEntrada = true;
    L.Cabecalho.TipoNota = true;
    L.Cabecalho.VolumesDosItens = true;
    L.Cabecalho.EntidadeInterna = true;
    L.Itens.Descontos = true;
    L.Numero = ImpressaoNotaDevolucao::Numeracao::NotaEntrada;
    L.CampoSituacao = "SITUACAO_DEVOLUCAO";
    L.SemGravacao = {"I", "C"};
    L.AvancaAntes = true;
    L.LimiteLinhas = 20;
    L.Obs.Campo = "OBSERVACOES";
    L.Obs.Corrida = true;
    L.Tributacao.reset();
    return L;
}

ImpressaoNotaDevolucao::Layout BasePlanta(int LinhaItens, int LinhasPorPagina) {
    ImpressaoNotaDevolucao::Layout L = Base(88, 165);
    L.Marca = "/*PRG #7956*/";
    L.MarcaPropriedade = false;
    L.InicioGravacao = " BEGIN /*PRG #7956*/ ";
    L.Itens.ContaLinhas = true;
    L.LimiteLinhas = 0;
    L.LinhaItens = LinhaItens;
    L.QuebraSempre = true;
    L.LinhasQuebra = LinhasPorPagina;
    L.ObservacaoNaUltima = true;
    L.ColunaObsLinha = 8;
    L.PecasContam = true;
    L.Transporte.TextoPara = "A TRANSPORTAR....           ";
    L.Transporte.ColunaPara = 10;
    L.Transporte.TextoDe = "DE TRANSPORTE....           ";
    L.Transporte.MascaraDe = "##,###,##0.00";
    L.Transporte.ColunaDe = 10;
    // The break prints it whatever the sum, 0,00 included.
    L.Transporte.Regra = ImpressaoComum::RegraDe::Sempre;
    L.Obs.Largura = 141;
    L.Obs.LinhaEmBranco = false;
    L.Obs.SoComItens = true;
    return L;
}

bool Despacha(Chamador Quem, rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    double empresa = 0;
    if (Quem == Chamador::Geral) {
        empresa = ImpressaoNotaDevolucao::EmpresaDaDevolucaoAtual(Tela);
    } else {
        try {
            empresa = ImpressaoNotaDevolucao::EmpresaDaDevolucaoAtual(Tela, "/*PRG #7956*/");
        } catch (const std::exception&) {
            vcl::Application->MessageBox(AvisoSemNota, ".:: Advertência ::.", vcl::MB_OK | vcl::MB_ICONEXCLAMATION);
            empresa = 0;
        }
    }
    if (empresa == 4)
        U_Impressao_Nota_Devolucao_Vantor_Selvor::ImpressaoNotaDevolucaoVantorSelvor(Tela, RDprint);
    else if (empresa == 5 || Quem == Chamador::Continuo)
        U_Impressao_Nota_Devolucao_Vantor_Dovrak::ImpressaoNotaDevolucaoVantorDovrak(Tela, RDprint);
    else
        return true;
    // The plant's form has printed the run: its caller sees an aborted call.
    if (Quem != Chamador::Continuo) rtl::Abort();
    return false;
}

}  // namespace EsqueletoVantor
