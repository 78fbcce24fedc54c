#include "printlayouts/outbound/U_Impressao_Nota_Saida_Vantor.h"

#include "printlayouts/outbound/BlocosVantor.h"

namespace U_Impressao_Nota_Saida_Vantor {

using namespace ImpressaoComum;
using namespace BlocosVantor;

namespace {

LayoutVantor Monta() {
    LayoutVantor L;
    L.Pagina = {86, 160, rdprint::Oito, rdprint::S20cpp, true};
    L.Marca = "/*PRG#7780*/";
    L.Cabecalho = {
        {6, 98, Padrao, Fixo("XX")},
        {4, 98, Expandido, Numero("000000")},
        {12, 1, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {12, 51, Padrao, CodigoOperacao()},
        {16, 1, Padrao, Campo("NOME_CLIENTE")},
        {16, 96, Padrao, CGCCliente()},
        {16, 140, Padrao, Campo("DATA_EMISSAO")},
        {19, 1, Padrao, Campo("ENDERECO_CLIENTE")},
        {19, 83, Padrao, Campo("BAIRRO_CLIENTE")},
        {19, 112, Padrao, Campo("CEP_CLIENTE")},
        {19, 140, Padrao, Campo("DATA_SAIDA")},
        {21, 1, Padrao, Campo("CIDADE_CLIENTE")},
        {21, 61, Padrao, Campo("FONE_CLIENTE")},
        {21, 89, Padrao, Campo("UF_CLIENTE")},
        {21, 140, Padrao, Campo("HORA_SAIDA")},
        {21, 96, Padrao, InscricaoCliente()},
    };
    L.Extenso = {25, 14};
    for (int i = 0; i < 5; ++i) L.Parcelas.push_back({i, 101, 123, 145});
    L.LinhaItens = 32;
    L.ColunaDescricao = 11;
    L.ColunaTotalSemProduto = 135;
    // A row sold in a billing unit leaves the weight column empty.
    L.Produto = {
        {0, 1, Padrao, CodigoProduto()},
        {0, 11, Padrao, Campo("DESCRICAO", 40)},
        {0, 60, Padrao, Quantidade()},
        {0, 69, Padrao, Campo("CODIGO_CLASSIFICACAO", 5)},
        {0, 76, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 84, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 97, Padrao, Peso()},
        {0, 113, Padrao, ValorItem("VALOR_UNITARIO")},
        {0, 135, Padrao, ValorItem("TOTAL_ITEM")},
    };
    L.ProdutoSemSuframa = {{0, 149, Padrao, Aliquota()}};
    L.Obs.Largura = 143;
    L.Obs.Coluna = 11;
    L.Frete = {59, 19};
    L.Seguro = {59, 50};
    L.Totais = {
        {56, 19, Padrao, Moeda("BASE_ICMS")},
        {56, 50, Padrao, Moeda("IMPOSTO_ICMS")},
        {56, 85, Padrao, Moeda("BASE_ICMS_SUBSTITUICAO")},
        {56, 115, Padrao, Moeda("IMPOSTO_ICMS_SUBSTITUICAO")},
        {56, 145, Padrao, Moeda("total_produtos")},
        {59, 85, Padrao, Moeda("despesas_acessorias")},
        {59, 115, Padrao, Moeda("VALOR_TOTAL_IPI")},
        {59, 145, Padrao, Moeda("valor_total")},
        {63, 2, Padrao, Campo("razao_social_transportadora")},
        {63, 95, Padrao, Campo("tipo_frete")},
        {63, 100, Comp12, Campo("PLACA_VEICULO")},
        {63, 126, Padrao, Campo("cgc_transportadora")},
        {65, 2, Padrao, Campo("endereco_transportadora")},
        {65, 90, Padrao, Campo("cidade_transportadora")},
        {65, 120, Padrao, Campo("uf_transportadora")},
        {65, 126, Padrao, Campo("inscricao_estadual_transp")},
        {68, 11, Padrao, Volumes()},
        {68, 20, Padrao, Campo("especie_volumes")},
        {68, 51, Padrao, Campo("marca")},
        {68, 120, Padrao, Valor("peso_bruto", "###.00")},
        {68, 146, Padrao, Valor("peso_liquido", "###.00")},
        {70, 23, Padrao, Pedido()},
    };
    L.Firma = {71, 2};
    L.Produtoras = ProdutorasVantor();
    L.Suframa = {73, 2};
    L.LinhaResumo = 71;
    L.LarguraObservacaoResumo = 22;
    L.ColunasResumo = {81, 90, 103, 128, 145};
    L.Pauta = {73, 77, 2, 11, 24, 73, 0};
    L.LinhaClassificacoes = 77;
    L.ColunasClassificacoes = {84, 100, 116, 132};
    L.Motorista = {78, 2};
    L.LarguraMotorista = 80;
    L.Canhoto = Canhoto(86, 36, 104);
    return L;
}

}  // namespace

void ImpressaoNotaSaidaVantor(TF_Nota_Faturada** F_Nota_Faturada) {
    // The plants print on their own forms: the screen's current note
    // decides for the whole selection.
    EntregaPlanta(F_Nota_Faturada, EmpresaNotaAtual(**F_Nota_Faturada, "/*PRG#6197*/"));
    static const LayoutVantor L = Monta();
    BlocosVantor::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_Vantor
