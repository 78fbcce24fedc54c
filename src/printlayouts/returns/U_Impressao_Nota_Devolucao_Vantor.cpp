#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor.h"

#include "printlayouts/returns/EsqueletoVantor.h"

namespace U_Impressao_Nota_Devolucao_Vantor {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

Layout Monta() {
    Layout L = EsqueletoVantor::Base(86, 160);
    L.CabecalhoDoc = {
        {4, 117, Expandido, Numero("000000")},
        {6, 116, Padrao, Fixo("XX")},
        {12, 1, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {12, 51, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {16, 1, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {16, 96, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {16, 140, Padrao, Campo("DATA_EMISSAO")},
        {19, 1, Padrao, Campo("ENDERECO_CLIENTE")},
        {19, 83, Padrao, Campo("BAIRRO_CLIENTE")},
        {19, 112, Padrao, Campo("CEP_CLIENTE")},
        {19, 140, Padrao, Campo("DATA_ENTRADA")},
        {21, 1, Padrao, Campo("CIDADE_CLIENTE")},
        {21, 61, Padrao, Campo("FONE_CLIENTE")},
        {21, 89, Padrao, Campo("UF_CLIENTE")},
        {21, 96, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
        {21, 140, Padrao, Campo("HORA_ENTRADA")},
    };
    L.LinhaItens = 32;
    L.Item = LinhaProduto({.Codigo = 1, .Descricao = 11, .Quantidade = 60, .Classificacao = 69, .Situacao = 76,
                           .Unidade = 84, .Peso = 97, .Unitario = 113, .Total = 135, .Aliquota = 148});
    L.SemProduto = LinhaDesconto(11, 135);
    L.ColunaObsLinha = 8;
    L.Obs.Coluna = 11;
    L.Obs.Largura = 141;
    L.Totais = TabelaCaixas({.BaseIcms = {56, 19}, .Icms = {56, 50}, .BaseSubstituicao = {56, 85},
                             .IcmsSubstituicao = {56, 115}, .TotalProdutos = {56, 145},
                             .Frete = {59, 19}, .Seguro = {59, 54}, .Despesas = {59, 85}, .IPI = {59, 115},
                             .Total = {59, 145},
                             .Transportadora = {63, 2}, .TipoFrete = {63, 95}, .Placa = {63, 100},
                             .CGCTransportadora = {63, 126},
                             .EnderecoTransportadora = {65, 2}, .CidadeTransportadora = {65, 90},
                             .UFTransportadora = {65, 120}, .IETransportadora = {65, 126},
                             .Volumes = {68, 11}, .Especie = {68, 20}, .PesoBruto = {68, 120}, .PesoLiquido = {68, 146}});
    L.Notas = NotasDevolvidas{72, 2, 78};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoVantor(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    if (EsqueletoVantor::Despacha(EsqueletoVantor::Chamador::Geral, Tela, RDprint))
        ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Vantor
