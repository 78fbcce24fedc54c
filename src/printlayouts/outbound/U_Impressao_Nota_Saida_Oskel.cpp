#include "printlayouts/outbound/U_Impressao_Nota_Saida_Oskel.h"

#include "printlayouts/outbound/FormaFolhas.h"

namespace U_Impressao_Nota_Saida_Oskel {

using namespace ImpressaoComum;
using FormaFolhas::Forma;

namespace {

const char* const kMascara = "###,###,##0.00";

Forma Oskel() {
    Forma M;
    M.Pagina = {66, 96, rdprint::Seis, rdprint::S20cpp, true};
    M.Marca = "/*PRG#6721*/";
    M.PortaPorTipo = true;
    M.Setup = true;
    M.Cabecalho = FormaFolhas::Cabecalho({{8, 102}, {4, 144}, 14, 2, 49, 17, 2, 104, 19, 4, 79, 21, 4, 95});
    M.Selo = {22, 10};
    M.Folhas = FormaFolhas::Folhas(13, 24);
    M.Folhas.SoComSeguinte = true;
    M.Produto = FormaFolhas::Produto({2, 12, 72, 83, 88, 94, 99, 119, 145, 156, "#0.0"});
    M.Obs.Coluna = 3;
    M.LinhaObservacoes = 37;
    M.ObservacaoIcms = Forma::Icms::Sempre;
    M.LinhaObservacaoPedido = 39;
    M.CatUltima = {39, 88};
    const FormaFolhas::PosicoesTotais caixas{42, 44, 47, 49, 51, 52, {2, 99, 102, 128}, {2, 82, 120, 128},
                                             {12, 20, 50, 116, 142}};
    FormaFolhas::DefineTotais(M, caixas);
    M.Contrato = {52, 60};
    M.LinhaNotaPedido = 53;
    M.PartesNotaPedido = 7;
    M.Cotacao = {55, 2};
    M.LinhaAposSemEstado = 60;
    M.CabecalhoResumo = {53, 2};
    // The service category's notes carry the firm's registration and address.
    M.AvisoServico = {"NOVA INSCRICAO ESTADUAL: 110.223.334.115",
                      "NOVO ENDERECO: ROD. DOS FRIGORIFICOS, KM 12, GALPAO 4",
                      "DISTRITO INDUSTRIAL - SAO JOSE DO RIO PRETO - SP - CEP 15035-500"};
    M.LinhaPauta = 55;
    M.UltimaPauta = 60;
    M.LinhaAposEstado = 60;
    M.MarcaUltima = {52, 2};
    M.SaltoClassificacoes = 0;
    M.ColunasClassificacoes = {2, 18, 34, 50};
    M.Continuacao = {{39, 12, Padrao, Fixo("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32")}};
    FormaFolhas::Asteriscos(M, caixas, {2, 98, 102, 128}, {2, 82, 120, 128}, {12, 20, 116, 142});
    M.MarcaContinua = {52, 2};
    M.Rodape = {
        {63, 63, Padrao, Corta(Junta({Fixo("Cliente: "), Campo("NOME_CLIENTE")}), 50)},
        {63, 144, Expandido, Numero("000000")},
        {64, 30, Padrao, FormaFolhas::LocalEntrega()},
    };
    M.RodapeContinua = {{63, 115, Padrao, Junta({Fixo("Valor Total: "), Valor("valor_total", kMascara)})}};
    M.RodapeUltima = {{63, 115, Padrao, Junta({Fixo("Total: "), Valor("valor_total", kMascara)})}};
    return M;
}

}  // namespace

void ImpressaoNotaSaidaOskel(TF_Nota_Faturada** F) {
    static const Forma forma = Oskel();
    FormaFolhas::Imprime(forma, F);
}

}  // namespace U_Impressao_Nota_Saida_Oskel
