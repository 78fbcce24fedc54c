#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Selvor.h"

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/manualinvoices/VantorProdutor.h"

namespace U_Impressao_Nota_Avulsa_Vantor_Selvor {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

Layout Monta() {
    Layout L;
    L.Notas.ICMSST = Substituicao::Imposto;
    L.Linhas = 96;
    L.Colunas = 150;
    L.Cabecalho = TabelaCabecalho({.XX = {3, 87}, .Numero = {3, 120}, .Natureza = {8, 5}, .Operacao = {8, 48},
                                   .Nome = {11, 5}, .CGC = {11, 92}, .Emissao = {11, 123},
                                   .Endereco = {13, 5}, .Bairro = {13, 81}, .CEP = {13, 104}, .Saida = {13, 123},
                                   .Cidade = {15, 5}, .Fone = {15, 61}, .UF = {15, 83}, .Inscricao = {15, 92},
                                   .Hora = {15, 123}});
    // Two titles a line; the fifth alone in the right group.
    L.Parcelas.Linha = 17;
    L.Parcelas.Lugares = LugaresEmGrupos({{0, false}, {0, true}, {1, false}, {1, true}, {2, true}}, {12, 38, 57},
                                         {79, 104, 123});
    L.LinhaItens = 21;
    L.Item = LinhaItem({.Codigo = 6, .Quantidade = 68, .Situacao = 78, .Unidade = 82, .Peso = 91, .Unitario = 104,
                        .Total = 122, .Icms = 134});
    L.ColunaDescricao = 16;
    L.ColunaObservacao = 16;
    L.ColunaObservacaoIcms = 11;
    L.LarguraCorpo = 122;
    L.LarguraIcms = 122;
    L.ColunaClausula = 16;
    L.Totais = TabelaCaixas({.BaseIcms = {43, 21}, .Icms = {43, 46}, .BaseSubstituicao = {43, 75},
                             .IcmsSubstituicao = {43, 101}, .TotalProdutos = {43, 126},
                             .Frete = {45, 21}, .Seguro = {45, 46}, .Despesas = {45, 75}, .IPI = {45, 101},
                             .Total = {45, 126},
                             .Transportadora = {48, 5}, .TipoFrete = {48, 89}, .Placa = {48, 92},
                             .CGCTransportadora = {48, 120},
                             .EnderecoTransportadora = {50, 5}, .CidadeTransportadora = {50, 74},
                             .UFTransportadora = {50, 102}, .IETransportadora = {50, 120},
                             .Volumes = {52, 11}, .Especie = {52, 32}, .PesoBruto = {52, 100}, .PesoLiquido = {52, 120},
                             .LarguraPeso = 0, .MascaraPeso = "###.00", .ConteudoFrete = CaixaFrete()});
    L.Producao = VantorProdutor::Caixa(55);
    L.Adicional = Adicionais{.NoProdutor = true, .Coluna = 5, .Largura = 48, .Partes = 6};
    L.Impostos = Tributos{55, {54, 63, 76, 95, 111}};
    L.Classificacao = Classificacoes{62, {54, 70, 86, 102}};
    L.Canhoto = {
        {66, 20, Padrao, Campo("DATA_EMISSAO")},
        {66, 36, Padrao, ClienteCanhoto(52)},
        {66, 90, Padrao, ValorTotalCanhoto()},
        {66, 118, Comp12, Numero("000000")},
        {70, 11, Padrao, Campo("NOME_CLIENTE", 52)},
        {70, 75, Padrao, Numero("000000")},
        {70, 114, Padrao, Campo("DATA_EMISSAO")},
    };
    L.Lista = SegundaLista{72, {{0, 9, Padrao, Completa(Campo("CODIGO_PRODUTO"), 7)},
                                {0, 17, Padrao, Descricao(50)},
                                {0, 101, Padrao, ValorR("PESO", "#####.00", 6)},
                                {0, 108, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.0000", 12)},
                                {0, 122, Padrao, ValorR("VALOR_TOTAL", "###,###,##0.00", 10)}}};
    return L;
}

}  // namespace

const Layout& Formulario() {
    static const Layout L = Monta();
    return L;
}

void ImpressaoNotaAvulsaVantorSelvor(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    ImpressaoNotaAvulsa::Imprime(Formulario(), AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Vantor_Selvor
