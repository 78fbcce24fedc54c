#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaKelmorDrossel.h"

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Continuo.h"

namespace U_ImpressaoNotaAvulsaKelmorDrossel {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

constexpr const char* A8 = "********";

Layout Monta() {
    Layout L;
    L.Marca = "/*PRG#7962*/";
    L.MarcasGravacao = {.Inicio = true, .Nota = true, .Sequencia = true};
    L.Linhas = 88;
    L.Colunas = 165;
    L.UsaGerenciador = true;
    L.Cabecalho = TabelaCabecalho({.XX = {3, 107}, .Numero = {3, 147}, .Natureza = {9, 1}, .Operacao = {9, 62},
                                   .Nome = {12, 1}, .CGC = {12, 112}, .Emissao = {12, 142},
                                   .Endereco = {14, 1}, .Bairro = {14, 83}, .CEP = {14, 120}, .Saida = {14, 142},
                                   .Cidade = {16, 1}, .Fone = {16, 72}, .UF = {16, 101}, .Inscricao = {16, 107},
                                   .Hora = {16, 142}, .EstiloNumero = {rdprint::negrito, rdprint::comp12}});
    // The number in the stub band, on every page.
    L.Cabecalho.push_back({83, 147, Comp12, Numero("000000")});
    L.PorExtenso = Extenso{.Linha = 19, .Coluna = 17, .Largura = 80, .Partes = 0};
    L.Parcelas.Linha = 18;
    for (int i = 0; i < 7; ++i) L.Parcelas.Lugares.push_back({i, 107, 130, 149});
    L.Item = {
        {0, 1, Padrao, Completa(Campo("CODIGO_PRODUTO"), 8)},
        {0, 66, Padrao, Campo("Codigo_Classificacao", 5)},
        {0, 73, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 79, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 85, Padrao, ValorAD("QUANTIDADE", "000#.###", 8)},
        {0, 104, Padrao, ValorAD("VALOR_UNITARIO", "###,###,##0.0000", 10)},
        {0, 136, Padrao, ValorAD("VALOR_TOTAL", "###,###,##0.00", 10)},
        {0, 150, Padrao, Valor("ICMS", "#0.0")},
        {0, 157, Padrao, Valor("IPI", "#0.0")},
    };
    L.ColunaDescricao = 10;
    L.LarguraDescricao = 45;
    L.ColunaObservacao = 7;
    L.LarguraCorpo = 150;
    L.ColunaObservacaoIcms = 11;
    L.LarguraIcms = 145;
    L.ColunaClausula = 11;
    L.Continua = U_Impressao_Nota_Avulsa_Vantor_Continuo::Quebra(
        32, 23,
        {{59, 17, A8}, {59, 50, A8}, {59, 82, A8}, {59, 115, A8}, {59, 150, A8},
         {61, 17, A8}, {61, 50, A8}, {61, 82, A8}, {61, 115, A8}, {61, 150, A8},
         {64, 3, A8}, {64, 101, "*"}, {64, 107, A8}, {64, 135, A8},
         {66, 3, A8}, {66, 76, A8}, {66, 129, "**"}, {66, 135, A8},
         {68, 5, A8}, {68, 27, A8}, {68, 125, A8}, {68, 150, A8}});
    L.Totais = TabelaCaixas({.BaseIcms = {59, 17}, .Icms = {59, 50}, .BaseSubstituicao = {59, 82},
                             .IcmsSubstituicao = {59, 115}, .TotalProdutos = {59, 150},
                             .Frete = {61, 17}, .Seguro = {61, 50}, .Despesas = {61, 82}, .IPI = {61, 115},
                             .Total = {61, 150},
                             .Transportadora = {64, 3}, .TipoFrete = {64, 101}, .Placa = {64, 107},
                             .CGCTransportadora = {64, 135},
                             .EnderecoTransportadora = {66, 3}, .CidadeTransportadora = {66, 76},
                             .UFTransportadora = {66, 129}, .IETransportadora = {66, 135},
                             .Volumes = {68, 5}, .Especie = {68, 27}, .PesoBruto = {68, 123}, .PesoLiquido = {68, 150},
                             .LarguraPeso = 10, .CampoSubstituicao = "VALOR_ICMS_SUBSTITUICAO", .MascaraPeso = "###.00",
                             .ConteudoFrete = CaixaFrete()});
    // Every note names its company as producer, with or without SIF.
    L.Producao = Produtor{.Linha = 71, .Coluna = 3, .Sempre = true};
    L.Adicional = Adicionais{.Linha = 72, .Coluna = 3, .Largura = 70, .Partes = 2};
    L.Canhoto = {
        {83, 35, Padrao, ClienteCanhoto(60)},
        {83, 100, Padrao, ValorTotalCanhoto()},
    };
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaKelmorDrossel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_ImpressaoNotaAvulsaKelmorDrossel
