#include "printlayouts/outbound/U_ImpressaoNotaSaidaFentira.h"

#include "db/Query.h"
#include "printlayouts/outbound/BlocosVantor.h"
#include "rdprint/RDprint.h"

namespace U_ImpressaoNotaSaidaFentira {

using namespace ImpressaoComum;
using namespace BlocosVantor;

namespace {

LayoutVantor Monta() {
    LayoutVantor L;
    L.Pagina = {66, 160, rdprint::Seis, rdprint::S20cpp, true};
    L.Cabecalho = {
        {4, 96, Padrao, Fixo("XX")},
        {4, 128, Expandido, Numero("000000")},
        {9, 1, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {9, 52, Padrao, CodigoOperacao()},
        {12, 1, Padrao, Campo("NOME_CLIENTE")},
        {12, 96, Padrao, CGCCliente()},
        {12, 138, Padrao, Campo("DATA_EMISSAO")},
        {14, 1, Padrao, Campo("ENDERECO_CLIENTE")},
        {14, 83, Padrao, Campo("BAIRRO_CLIENTE")},
        {14, 111, Padrao, Campo("CEP_CLIENTE")},
        {14, 138, Padrao, Campo("DATA_SAIDA")},
        {16, 1, Padrao, Campo("CIDADE_CLIENTE")},
        {16, 68, Padrao, Campo("FONE_CLIENTE")},
        {16, 90, Padrao, Campo("UF_CLIENTE")},
        {16, 96, Padrao, InscricaoCliente()},
    };
    L.LinhaParcelas = 18;
    // The instalments run along the lines from 18, however many there are.
    L.ParcelasProprias = [](Nota& n, db::TQuery& q) { return ImprimeTitulosCorridos(n.RDprint, q, 18); };
    L.LinhaItens = 21;
    L.ColunaDescricao = 9;
    L.LarguraDescricao = 40;
    L.ColunaTotalSemProduto = 135;
    L.Produto = {
        {0, 1, Padrao, ValorR("CODIGO_PRODUTO", "#####", 5)},
        {0, 9, Padrao, Campo("DESCRICAO", 40)},
        {0, 76, Padrao, Campo("CODIGO_CLASSIFICACAO", 5)},
        {0, 84, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 93, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 97, Padrao, ValorR("PESO_LIQUIDO", "#####.00", 7)},
        {0, 108, Padrao, ValorItem("VALOR_UNITARIO")},
        {0, 127, Padrao, ValorItem("TOTAL_ITEM")},
    };
    L.ProdutoSemSuframa = {{0, 145, Padrao, Aliquota()}};
    L.Obs.Largura = 143;
    L.Obs.Coluna = 11;
    L.LinhaEmBranco = 12;
    L.ColunaFrase = 11;
    L.LimiteCorpo = 13;
    L.Frete = {43, 19};
    L.Seguro = {43, 50};
    L.Totais = {
        {41, 19, Padrao, Moeda("BASE_ICMS")},
        {41, 50, Padrao, Moeda("IMPOSTO_ICMS")},
        {41, 85, Padrao, Fixo("0,00")},
        {41, 115, Padrao, Fixo("0,00")},
        {41, 140, Padrao, Moeda("total_produtos")},
        {43, 85, Padrao, Moeda("despesas_acessorias")},
        {43, 115, Padrao, Moeda("VALOR_TOTAL_IPI")},
        {43, 140, Padrao, Moeda("valor_total")},
        {46, 2, Padrao, Campo("razao_social_transportadora")},
        {46, 73, Padrao, Campo("tipo_frete")},
        {46, 79, Comp12, Campo("PLACA_VEICULO")},
        {46, 105, Padrao, Campo("cgc_transportadora")},
        {48, 2, Padrao, Campo("endereco_transportadora")},
        {48, 70, Padrao, Campo("cidade_transportadora")},
        {48, 97, Padrao, Campo("uf_transportadora")},
        {48, 105, Padrao, Campo("inscricao_estadual_transp")},
        {50, 11, Padrao, Volumes()},
        {50, 20, Padrao, Campo("especie_volumes")},
        {50, 51, Padrao, Campo("marca")},
        {50, 105, Padrao, Valor("peso_bruto", "###.00")},
        {50, 138, Padrao, Valor("peso_liquido", "###.00")},
        {51, 23, Padrao, Pedido()},
    };
    return L;
}

}  // namespace

void ImpressaoNotaSaidaFentira(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutVantor L = Monta();
    BlocosVantor::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_ImpressaoNotaSaidaFentira
