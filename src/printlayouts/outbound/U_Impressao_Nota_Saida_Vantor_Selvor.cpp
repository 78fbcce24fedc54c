#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor_Selvor.h"

#include "printlayouts/outbound/BlocosVantor.h"

namespace U_Impressao_Nota_Saida_Vantor_Selvor {

using namespace ImpressaoComum;
using namespace BlocosVantor;

namespace {

LayoutVantor Monta() {
    LayoutVantor L;
    L.Pagina = {96, 150, rdprint::Oito, rdprint::S20cpp, true};
    L.Marca = "/*PRG#7889*/";
    L.Cabecalho = {
        {3, 87, Padrao, Fixo("XX")},
        {3, 120, Expandido, Numero("000000")},
        {8, 5, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {8, 48, Padrao, CodigoOperacao()},
        {11, 5, Padrao, Campo("NOME_CLIENTE")},
        {11, 92, Padrao, CGCCliente()},
        {11, 123, Padrao, Campo("DATA_EMISSAO")},
        {13, 5, Padrao, Campo("ENDERECO_CLIENTE")},
        {13, 81, Padrao, Campo("BAIRRO_CLIENTE")},
        {13, 104, Padrao, Campo("CEP_CLIENTE")},
        {13, 123, Padrao, Campo("DATA_SAIDA")},
        {15, 5, Padrao, Campo("CIDADE_CLIENTE")},
        {15, 61, Padrao, Campo("FONE_CLIENTE")},
        {15, 83, Padrao, Campo("UF_CLIENTE")},
        {15, 123, Padrao, Campo("HORA_SAIDA")},
        {15, 92, Padrao, InscricaoCliente()},
    };
    // Two columns of instalments; the fifth takes the right-hand column of
    // the third line.
    L.LinhaParcelas = 17;
    L.Parcelas = {{0, 12, 38, 57}, {0, 79, 104, 123}, {1, 12, 38, 57}, {1, 79, 104, 123}, {2, 79, 104, 123}};
    L.LinhaItens = 21;
    L.ColunaDescricao = 16;
    L.ColunaTotalSemProduto = 122;
    L.Produto = {
        {0, 6, Padrao, CodigoProduto()},
        {0, 16, Padrao, Campo("DESCRICAO", 40)},
        {0, 68, Padrao, Quantidade()},
        {0, 78, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 82, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 91, Padrao, PesoOuQuantidade()},
        {0, 104, Padrao, ValorItem("VALOR_UNITARIO")},
        {0, 122, Padrao, ValorItem("TOTAL_ITEM")},
    };
    L.ProdutoSemSuframa = {{0, 134, Padrao, Aliquota()}};
    L.Obs.Largura = 122;
    L.Obs.Coluna = 16;
    L.Frete = {45, 21};
    L.Seguro = {45, 46};
    L.Totais = {
        {43, 21, Padrao, Moeda("BASE_ICMS")},
        {43, 46, Padrao, Moeda("IMPOSTO_ICMS")},
        {43, 75, Padrao, Fixo("0,00")},
        {43, 101, Padrao, Fixo("0,00")},
        {43, 126, Padrao, Moeda("total_produtos")},
        {45, 75, Padrao, Moeda("despesas_acessorias")},
        {45, 101, Padrao, Moeda("VALOR_TOTAL_IPI")},
        {45, 126, Padrao, Moeda("valor_total")},
        {48, 5, Padrao, Campo("razao_social_transportadora")},
        {48, 89, Padrao, Campo("tipo_frete")},
        {48, 92, Padrao, Campo("PLACA_VEICULO")},
        {48, 120, Padrao, Campo("cgc_transportadora")},
        {50, 5, Padrao, Campo("endereco_transportadora")},
        {50, 74, Padrao, Campo("cidade_transportadora")},
        {50, 102, Padrao, Campo("uf_transportadora")},
        {50, 120, Padrao, Campo("inscricao_estadual_transp")},
        {52, 11, Padrao, Volumes()},
        {52, 32, Padrao, Campo("especie_volumes")},
        {52, 52, Padrao, Campo("marca")},
        {52, 100, Padrao, Valor("peso_bruto", "###.00")},
        {52, 120, Padrao, Valor("peso_liquido", "###.00")},
        {54, 30, Padrao, Pedido()},
    };
    L.Firma = {55, 5};
    L.LarguraFirma = 48;
    L.Produtoras = ProdutorasVantor();
    L.Suframa = {55, 5};
    L.LinhaResumo = 54;
    L.LarguraObservacaoResumo = 18;
    L.ColunasResumo = {54, 63, 76, 95, 111};
    L.Pauta = {57, 61, 5, 14, 27, 57, 0};
    L.LinhaClassificacoes = 62;
    L.ColunasClassificacoes = {54, 70, 86, 102};
    L.Motorista = {63, 5};
    L.LarguraMotorista = 100;
    L.Canhoto = {
        {66, 20, Padrao, Campo("DATA_EMISSAO")},
        {66, 36, Padrao, ClienteCanhoto(52)},
        {66, 90, Padrao, ValorTotalCanhoto()},
        {66, 118, Expandido, Numero("000000")},
        {70, 11, Padrao, Campo("NOME_CLIENTE", 52)},
        {70, 75, Padrao, Corta(Junta({Campo("SEQUENCIAL_ROMANEIO"), Fixo("/"), Numero("000000")}), 52)},
        {70, 114, Padrao, Campo("DATA_EMISSAO")},
    };
    L.LinhaCanhotoItens = 71;
    L.CanhotoProduto = {
        {0, 9, Padrao, CodigoProduto()},
        {0, 17, Padrao, Campo("DESCRICAO", 70)},
        {0, 101, Padrao, ValorR("PESO_LIQUIDO", "#####.00", 7)},
        {0, 108, Padrao, ValorItem("VALOR_UNITARIO")},
        {0, 122, Padrao, ValorItem("TOTAL_ITEM")},
    };
    return L;
}

}  // namespace

void ImpressaoNotaSaidaVantorSelvor(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutVantor L = Monta();
    BlocosVantor::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_Vantor_Selvor
