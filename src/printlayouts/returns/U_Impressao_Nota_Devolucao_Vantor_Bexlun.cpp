#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Bexlun.h"

#include "printlayouts/returns/EsqueletoVantor.h"

namespace U_Impressao_Nota_Devolucao_Vantor_Bexlun {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

Layout Monta() {
    Layout L = EsqueletoVantor::BasePlanta(26, 25);
    L.CabecalhoDoc = {
        {2, 115, Padrao, Fixo("XX")},
        {3, 147, Expandido, Numero("000000")},
        {83, 147, Expandido, Numero("000000")},
        {9, 3, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {9, 55, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {12, 3, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {12, 104, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {12, 150, Padrao, Campo("DATA_EMISSAO")},
        {14, 150, Padrao, Campo("DATA_ENTRADA")},
        {14, 3, Padrao, Campo("ENDERECO_CLIENTE")},
        {14, 90, Padrao, Campo("BAIRRO_CLIENTE")},
        {14, 119, Padrao, Campo("CEP_CLIENTE")},
        {16, 3, Padrao, Campo("CIDADE_CLIENTE")},
        {16, 64, Padrao, Campo("FONE_CLIENTE")},
        {16, 93, Padrao, Campo("UF_CLIENTE")},
        {16, 103, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
        {16, 150, Padrao, Campo("HORA_ENTRADA")},
    };
    L.Item = LinhaProduto({.Codigo = 2, .Descricao = 14, .Quantidade = 61, .Classificacao = 71, .Situacao = 79,
                           .Unidade = 89, .Peso = 100, .Unitario = 120, .Total = 140, .Aliquota = 153,
                           .LarguraQuantidade = 8, .LarguraPeso = 10});
    L.SemProduto = LinhaDesconto(14, 135);
    L.Obs.Coluna = 11;
    L.Totais = TabelaCaixas({.BaseIcms = {52, 19}, .Icms = {52, 50}, .BaseSubstituicao = {52, 85},
                             .IcmsSubstituicao = {52, 115}, .TotalProdutos = {52, 145},
                             .Frete = {54, 19}, .Seguro = {54, 50}, .Despesas = {54, 85}, .IPI = {54, 115},
                             .Total = {54, 145},
                             .Transportadora = {58, 3}, .TipoFrete = {58, 99}, .Placa = {58, 107},
                             .CGCTransportadora = {58, 133},
                             .EnderecoTransportadora = {60, 3}, .CidadeTransportadora = {60, 96},
                             .UFTransportadora = {60, 126}, .IETransportadora = {60, 133},
                             .Volumes = {62, 11}, .Especie = {62, 23}, .PesoBruto = {62, 125}, .PesoLiquido = {62, 149}});
    const std::string e = "********";
    L.Continua = Fixos({{52, 19, e}, {52, 50, e}, {52, 85, e}, {52, 115, e}, {52, 145, e},
                        {54, 19, e}, {54, 50, e}, {54, 85, e}, {54, 115, e}, {54, 145, e},
                        {58, 3, e}, {58, 99, "*"}, {58, 107, e}, {58, 133, e},
                        {60, 3, e}, {60, 96, e}, {60, 126, "**"}, {60, 133, e},
                        {62, 11, "*****"}, {62, 23, "*****"}, {62, 125, e}, {62, 149, e}});
    L.Ultima = {{69, 108, Padrao, Numero("000000")}};
    L.Notas = NotasDevolvidas{64, 3, 77};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoVantorBexlun(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    if (EsqueletoVantor::Despacha(EsqueletoVantor::Chamador::Planta, Tela, RDprint))
        ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Vantor_Bexlun
