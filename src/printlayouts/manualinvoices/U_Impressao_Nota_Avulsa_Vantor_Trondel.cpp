#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Trondel.h"

#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Continuo.h"

namespace U_Impressao_Nota_Avulsa_Vantor_Trondel {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

constexpr const char* A8 = "********";

// The continuous form with 24 lines a page, no amount in words and no
// freight clause, the titles at the left, the tax rows and the
// classifications (one a line) at the left below the producer.
Layout Monta() {
    Layout L = U_Impressao_Nota_Avulsa_Vantor_Continuo::Formulario();
    L.Notas.EnderecoTransportadoraJunto = false;
    L.Cabecalho = TabelaCabecalho({.XX = {3, 104}, .Numero = {1, 147}, .Natureza = {9, 2}, .Operacao = {9, 48},
                                   .Nome = {13, 3}, .CGC = {13, 104}, .Emissao = {13, 150},
                                   .Endereco = {16, 3}, .Bairro = {16, 90}, .CEP = {16, 119}, .Saida = {16, 150},
                                   .Cidade = {19, 3}, .Fone = {19, 66}, .UF = {19, 95}, .Inscricao = {19, 103},
                                   .Hora = {19, 150}, .EstiloNatureza = Comp20});
    L.Cabecalho.push_back({81, 147, Comp12, Numero("000000")});
    L.PorExtenso.reset();
    L.Parcelas.Linha = 22;
    L.Parcelas.Lugares.clear();
    for (int i = 0; i < 4; ++i) L.Parcelas.Lugares.push_back({i, 22, 34, 63});
    L.Item = LinhaItem({.Codigo = 1, .Quantidade = 53, .Classificacao = 64, .Situacao = 70, .Unidade = 75, .Peso = 79,
                        .Unitario = 88, .Total = 110, .Icms = 132, .Ipi = 136, .LarguraCodigo = 8,
                        .LarguraUnitario = 10, .LarguraQuantidade = 8, .LarguraClassificacao = 5, .LarguraPeso = 10});
    L.ColunaDescricao = 10;
    L.ColunaObservacaoIcms = 10;
    L.ColunaClausula = 0;
    L.Continua = U_Impressao_Nota_Avulsa_Vantor_Continuo::Quebra(
        24, 27,
        {{53, 18, A8}, {53, 45, A8}, {53, 80, A8}, {53, 110, A8}, {53, 145, A8},
         {56, 19, A8}, {56, 45, A8}, {56, 80, A8}, {56, 110, A8}, {56, 145, A8},
         {60, 2, A8}, {60, 92, "*"}, {60, 98, A8}, {60, 133, A8},
         {62, 3, A8}, {62, 80, A8}, {62, 119, "**"}, {62, 133, A8},
         {65, 5, A8}, {65, 23, A8}, {65, 117, A8}, {65, 145, A8}});
    L.Totais = TabelaCaixas({.BaseIcms = {53, 18}, .Icms = {53, 45}, .BaseSubstituicao = {53, 80},
                             .IcmsSubstituicao = {53, 110}, .TotalProdutos = {53, 145},
                             .Frete = {56, 19}, .Seguro = {56, 45}, .Despesas = {56, 80}, .IPI = {56, 110},
                             .Total = {56, 145},
                             .Transportadora = {60, 3}, .TipoFrete = {60, 92}, .Placa = {60, 98},
                             .CGCTransportadora = {60, 133},
                             .EnderecoTransportadora = {62, 3}, .CidadeTransportadora = {62, 80},
                             .UFTransportadora = {62, 119}, .IETransportadora = {62, 133},
                             .Volumes = {65, 11}, .Especie = {65, 23}, .PesoBruto = {65, 117}, .PesoLiquido = {65, 145},
                             .LarguraPeso = 10, .CampoSubstituicao = "VALOR_ICMS_SUBSTITUICAO", .MascaraPeso = "###.00",
                             .ConteudoFrete = CaixaFrete()});
    L.Producao->Linha = 68;
    L.Adicional->Linha = 70;
    L.Impostos = Tributos{71, {3, 10, 26, 44, 60}};
    L.Classificacao = Classificacoes{.Linha = 73, .Colunas = {3}, .Maximo = 0};
    L.Canhoto = {
        {84, 2, Padrao, ClienteCanhoto(60)},
        {84, 68, Padrao, ValorTotalCanhoto()},
    };
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaVantorTrondel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Vantor_Trondel
