#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Trondel.h"

#include "printlayouts/returns/EsqueletoVantor.h"

namespace U_Impressao_Nota_Devolucao_Vantor_Trondel {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

Layout Monta() {
    Layout L = EsqueletoVantor::BasePlanta(27, 24);
    L.CabecalhoDoc = {
        {3, 112, Padrao, Fixo("XX")},
        {1, 147, Expandido, Numero("000000")},
        {81, 147, Expandido, Numero("000000")},
        {9, 2, rdprint::TFonte{rdprint::comp20}, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {9, 48, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {13, 3, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {13, 104, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {13, 150, Padrao, Campo("DATA_EMISSAO")},
        {16, 150, Padrao, Campo("DATA_ENTRADA")},
        {16, 3, Padrao, Campo("ENDERECO_CLIENTE")},
        {16, 90, Padrao, Campo("BAIRRO_CLIENTE")},
        {16, 119, Padrao, Campo("CEP_CLIENTE")},
        {19, 3, Padrao, Campo("CIDADE_CLIENTE")},
        {19, 66, Padrao, Campo("FONE_CLIENTE")},
        {19, 95, Padrao, Campo("UF_CLIENTE")},
        {19, 103, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
        {19, 150, Padrao, Campo("HORA_ENTRADA")},
    };
    L.Item = LinhaProduto({.Codigo = 1, .Descricao = 10, .Quantidade = 53, .Classificacao = 64, .Situacao = 70,
                           .Unidade = 75, .Peso = 79, .Unitario = 88, .Total = 110, .Aliquota = 132,
                           .LarguraQuantidade = 8, .LarguraPeso = 10});
    L.SemProduto = LinhaDesconto(10, 135);
    L.Obs.Coluna = 10;
    L.Totais = TabelaCaixas({.BaseIcms = {53, 18}, .Icms = {53, 45}, .BaseSubstituicao = {53, 80},
                             .IcmsSubstituicao = {53, 110}, .TotalProdutos = {53, 145},
                             .Frete = {56, 19}, .Seguro = {56, 45}, .Despesas = {56, 80}, .IPI = {56, 110},
                             .Total = {56, 145},
                             .Transportadora = {60, 3}, .TipoFrete = {60, 92}, .Placa = {60, 98},
                             .CGCTransportadora = {60, 133},
                             .EnderecoTransportadora = {62, 3}, .CidadeTransportadora = {62, 80},
                             .UFTransportadora = {62, 119}, .IETransportadora = {62, 133},
                             .Volumes = {65, 11}, .Especie = {65, 23}, .PesoBruto = {65, 117}, .PesoLiquido = {65, 145}});
    const std::string e = "********";
    L.Continua = Fixos({{53, 18, e}, {53, 45, e}, {53, 80, e}, {53, 110, e}, {53, 145, e},
                        {56, 19, e}, {56, 45, e}, {56, 80, e}, {56, 110, e}, {56, 145, e},
                        {60, 2, e}, {60, 92, "*"}, {60, 98, "*"}, {60, 133, "*"},
                        {62, 3, e}, {62, 80, e}, {62, 119, "**"}, {62, 133, "**"},
                        {65, 5, e}, {65, 23, e}, {65, 117, e}, {65, 145, e}});
    L.Notas = NotasDevolvidas{68, 3, 77};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoVantorTrondel(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    if (EsqueletoVantor::Despacha(EsqueletoVantor::Chamador::Planta, Tela, RDprint))
        ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Vantor_Trondel
