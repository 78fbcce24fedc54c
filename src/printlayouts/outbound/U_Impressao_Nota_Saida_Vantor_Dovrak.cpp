#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Dovrak.h"

#include "printlayouts/outbound/BlocosVantor.h"

namespace U_Impressao_Nota_Saida_Vantor_Dovrak {

using namespace ImpressaoComum;
using namespace BlocosVantor;

namespace {

LayoutVantor Monta() {
    LayoutVantor L;
    L.Pagina = {96, 150, rdprint::Oito, rdprint::S20cpp, true};
    L.Marca = "/*PRG#7926*/";
    L.MarcaNumeracao = "/*PRG#7926*/";
    L.Cabecalho = {
        {2, 85, Padrao, Fixo("XX")},
        {2, 120, Expandido, Numero("000000")},
        {7, 5, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {7, 47, Padrao, CodigoOperacao()},
        {10, 5, Padrao, Campo("NOME_CLIENTE")},
        {11, 88, Padrao, CGCCliente()},
        {11, 123, Padrao, Campo("DATA_EMISSAO")},
        {12, 5, Padrao, Campo("ENDERECO_CLIENTE")},
        {13, 81, Padrao, Campo("BAIRRO_CLIENTE")},
        {13, 103, Padrao, Campo("CEP_CLIENTE")},
        {13, 123, Padrao, Campo("DATA_SAIDA")},
        {14, 5, Padrao, Campo("CIDADE_CLIENTE")},
        {15, 61, Padrao, Campo("FONE_CLIENTE")},
        {15, 81, Padrao, Campo("UF_CLIENTE")},
        {15, 123, Padrao, Campo("HORA_SAIDA")},
        {15, 92, Padrao, InscricaoCliente()},
    };
    L.LinhaParcelas = 17;
    L.Parcelas = {{0, 12, 38, 57}, {0, 79, 104, 123}, {1, 12, 38, 57}, {1, 79, 104, 123}};
    L.LinhaItens = 20;
    L.ColunaDescricao = 16;
    // Discounts and other rows without a product total at 122, products at 118.
    L.ColunaTotalSemProduto = 122;
    L.Produto = {
        {0, 6, Padrao, CodigoProduto()},
        {0, 16, Padrao, Campo("DESCRICAO", 40)},
        {0, 72, Padrao, Quantidade()},
        {0, 83, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 87, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 91, Padrao, PesoOuQuantidade()},
        {0, 100, Padrao, ValorItem("VALOR_UNITARIO")},
        {0, 118, Padrao, ValorItem("TOTAL_ITEM")},
    };
    L.ProdutoSemSuframa = {{0, 133, Padrao, Aliquota()}};
    L.Obs.Largura = 122;
    L.Obs.Coluna = 16;
    L.Frete = {41, 21};
    L.Seguro = {41, 46};
    L.Totais = {
        {39, 21, Padrao, Moeda("BASE_ICMS")},
        {39, 46, Padrao, Moeda("IMPOSTO_ICMS")},
        {39, 75, Padrao, Fixo("0,00")},
        {39, 101, Padrao, Fixo("0,00")},
        {39, 126, Padrao, Moeda("total_produtos")},
        {41, 75, Padrao, Moeda("despesas_acessorias")},
        {41, 101, Padrao, Moeda("VALOR_TOTAL_IPI")},
        {41, 126, Padrao, Moeda("valor_total")},
        {45, 5, Padrao, Campo("razao_social_transportadora")},
        {45, 89, Padrao, Campo("tipo_frete")},
        {45, 92, Padrao, Campo("PLACA_VEICULO")},
        {45, 120, Padrao, Campo("cgc_transportadora")},
        {46, 5, Padrao, Campo("endereco_transportadora")},
        {47, 74, Padrao, Campo("cidade_transportadora")},
        {47, 102, Padrao, Campo("uf_transportadora")},
        {47, 120, Padrao, Campo("inscricao_estadual_transp")},
        {48, 11, Padrao, Volumes()},
        {48, 32, Padrao, Campo("especie_volumes")},
        {48, 52, Padrao, Campo("marca")},
        {49, 100, Padrao, Valor("peso_bruto", "###.00")},
        {49, 120, Padrao, Valor("peso_liquido", "###.00")},
        {50, 30, Padrao, Pedido()},
    };
    L.Firma = {51, 5};
    L.LarguraFirma = 48;
    L.Produtoras = ProdutorasVantor();
    L.Suframa = {55, 5};
    L.LinhaResumo = 50;
    L.LarguraObservacaoResumo = 18;
    L.ColunasResumo = {54, 63, 76, 95, 111};
    // The form has one price line (61) under its heading (60): each entry
    // takes a column of its own, as many as fit the width.
    L.Pauta = {60, 61, 5, 14, 27, 60, 5};
    L.LinhaClassificacoes = 59;
    L.ColunasClassificacoes = {54, 70, 86, 102};
    L.Motorista = {61, 5};
    L.LarguraMotorista = 100;
    L.Canhoto = {
        {64, 20, Padrao, Campo("DATA_EMISSAO")},
        {64, 36, Padrao, ClienteCanhoto(52)},
        {64, 90, Padrao, ValorTotalCanhoto()},
        {64, 118, Expandido, Numero("000000")},
    };
    return L;
}

}  // namespace

void ImpressaoNotaSaidaVantorDovrak(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutVantor L = Monta();
    BlocosVantor::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_Vantor_Dovrak
