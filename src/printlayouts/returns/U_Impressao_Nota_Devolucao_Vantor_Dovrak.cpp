#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Dovrak.h"

#include "printlayouts/returns/EsqueletoVantor.h"

namespace U_Impressao_Nota_Devolucao_Vantor_Dovrak {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

Layout Monta() {
    Layout L = EsqueletoVantor::Base(96, 150);
    L.Marca = "/*PRG#7920*/";
    L.InicioGravacao = " BEGIN  /*PRG#7920*/";
    L.UpdatesComMarca = 0;
    L.Cabecalho.Substituicao = false;
    L.CabecalhoDoc = {
        {2, 85, Padrao, Fixo("XX")},
        {2, 120, Expandido, Numero("000000")},
        {7, 5, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {7, 47, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {10, 5, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {11, 88, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {11, 123, Padrao, Campo("DATA_EMISSAO")},
        {12, 5, Padrao, Campo("ENDERECO_CLIENTE")},
        {13, 81, Padrao, Campo("BAIRRO_CLIENTE")},
        {13, 103, Padrao, Campo("CEP_CLIENTE")},
        {13, 123, Padrao, Campo("DATA_ENTRADA")},
        {14, 5, Padrao, Campo("CIDADE_CLIENTE")},
        {15, 61, Padrao, Campo("FONE_CLIENTE")},
        {15, 81, Padrao, Campo("UF_CLIENTE")},
        {15, 92, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
        {15, 123, Padrao, Campo("HORA_ENTRADA")},
    };
    L.LinhaItens = 20;
    L.Item = LinhaProduto({.Codigo = 6, .Descricao = 16, .Quantidade = 72, .Situacao = 83, .Unidade = 87, .Peso = 91,
                           .Unitario = 100, .Total = 118, .Aliquota = 133});
    L.SemProduto = LinhaDesconto(16, 122);
    L.ColunaObsLinha = 16;
    L.Obs.Coluna = 16;
    L.Obs.Largura = 122;
    L.Totais = TabelaCaixas({.BaseIcms = {39, 21}, .Icms = {39, 46}, .BaseSubstituicao = {39, 75},
                             .IcmsSubstituicao = {39, 101}, .TotalProdutos = {39, 126},
                             .Frete = {41, 21}, .Seguro = {41, 46}, .Despesas = {41, 75}, .IPI = {41, 101},
                             .Total = {41, 126},
                             .Transportadora = {44, 5}, .TipoFrete = {45, 89}, .Placa = {45, 91},
                             .CGCTransportadora = {45, 120},
                             .EnderecoTransportadora = {46, 5}, .CidadeTransportadora = {47, 74},
                             .UFTransportadora = {47, 102}, .IETransportadora = {47, 120},
                             .Volumes = {48, 11}, .Especie = {48, 32}, .PesoBruto = {49, 100}, .PesoLiquido = {49, 120},
                             .Substituicao = false});
    L.Notas = NotasDevolvidas{51, 5, 60};
    L.Ultima = {{66, 118, Expandido, Numero("000000")}};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoVantorDovrak(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Vantor_Dovrak
