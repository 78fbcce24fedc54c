#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Bexlun.h"

#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Continuo.h"

namespace U_Impressao_Nota_Avulsa_Vantor_Bexlun {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

constexpr const char* A8 = "********";

// The continuous form a few lines higher: six titles beside the amount in
// words, no IPI rate on the items, a name of its own for company 9, the tax
// rows and classifications (one a line) at the left, the number once more
// beside the tax rows.
Layout Monta() {
    Layout L = U_Impressao_Nota_Avulsa_Vantor_Continuo::Formulario();
    L.Cabecalho = TabelaCabecalho({.XX = {2, 102}, .Numero = {3, 147}, .Natureza = {9, 3}, .Operacao = {9, 55},
                                   .Nome = {12, 3}, .CGC = {12, 104}, .Emissao = {12, 150},
                                   .Endereco = {14, 3}, .Bairro = {14, 90}, .CEP = {14, 119}, .Saida = {14, 150},
                                   .Cidade = {16, 3}, .Fone = {16, 66}, .UF = {16, 95}, .Inscricao = {16, 103},
                                   .Hora = {16, 150}});
    L.Cabecalho.push_back({83, 147, Comp12, Numero("000000")});
    L.PorExtenso->Linha = 19;
    L.Parcelas.Linha = 19;
    L.Parcelas.Lugares.clear();
    for (int i = 0; i < 6; ++i) L.Parcelas.Lugares.push_back({i, 107, 130, 149});
    L.Item = LinhaItem({.Codigo = 2, .Quantidade = 61, .Classificacao = 71, .Situacao = 79, .Unidade = 89, .Peso = 100,
                        .Unitario = 120, .Total = 140, .Icms = 153, .LarguraCodigo = 8, .LarguraUnitario = 10,
                        .LarguraQuantidade = 8, .LarguraClassificacao = 5, .LarguraPeso = 10});
    // The first totals row shares line 52 with "A TRANSPORTAR": the text
    // prints over its runs.
    L.Continua = U_Impressao_Nota_Avulsa_Vantor_Continuo::Quebra(
        25, 26,
        {{52, 19, A8}, {52, 50, A8}, {52, 85, A8}, {52, 115, A8}, {52, 145, A8},
         {54, 19, A8}, {54, 50, A8}, {54, 85, A8}, {54, 115, A8}, {54, 145, A8},
         {58, 3, A8}, {58, 99, "*"}, {58, 107, A8}, {58, 133, A8},
         {60, 3, A8}, {60, 96, A8}, {60, 126, "**"}, {60, 133, A8},
         {62, 11, A8}, {62, 23, A8}, {62, 125, A8}, {62, 149, A8}});
    L.Totais = TabelaCaixas({.BaseIcms = {52, 19}, .Icms = {52, 50}, .BaseSubstituicao = {52, 85},
                             .IcmsSubstituicao = {52, 115}, .TotalProdutos = {52, 145},
                             .Frete = {54, 19}, .Seguro = {54, 50}, .Despesas = {54, 85}, .IPI = {54, 115},
                             .Total = {54, 145},
                             .Transportadora = {58, 3}, .TipoFrete = {58, 99}, .Placa = {58, 107},
                             .CGCTransportadora = {58, 133},
                             .EnderecoTransportadora = {60, 3}, .CidadeTransportadora = {60, 96},
                             .UFTransportadora = {60, 127}, .IETransportadora = {60, 130},
                             .Volumes = {62, 11}, .Especie = {62, 23}, .PesoBruto = {62, 125}, .PesoLiquido = {62, 149},
                             .LarguraPeso = 10, .CampoSubstituicao = "VALOR_ICMS_SUBSTITUICAO", .MascaraPeso = "###.00",
                             .ConteudoFrete = CaixaFrete()});
    L.Producao->Linha = 64;
    L.Producao->Nome9 = "VANTOR ALIMENTOS BEXLUN LTDA";
    L.Adicional->Linha = 66;
    L.Impostos = Tributos{69, {3, 12, 26, 46, 65}};
    L.Classificacao = Classificacoes{.Linha = 71, .Colunas = {3}, .Maximo = 0};
    L.Canhoto = {
        {84, 40, Padrao, ClienteCanhoto(60)},
        {84, 108, Padrao, ValorTotalCanhoto()},
        {69, 108, Padrao, Numero("000000")},
    };
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaVantorBexlun(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Vantor_Bexlun
