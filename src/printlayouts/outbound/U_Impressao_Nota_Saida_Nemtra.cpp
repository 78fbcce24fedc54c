#include "printlayouts/outbound/U_Impressao_Nota_Saida_Nemtra.h"

#include "billing/U_nota_faturada.h"
#include "printlayouts/outbound/BlocosNemtra.h"

namespace U_Impressao_Nota_Saida_Nemtra {

using namespace ImpressaoComum;
using BlocosNemtra::LayoutNemtra;

namespace {

const rdprint::TFonte Normal{rdprint::normal};

LayoutNemtra Monta() {
    LayoutNemtra L;
    L.Componente = &TF_Nota_Faturada::RDprint4;
    L.Colunas = 96;
    L.Dialogo = true;
    L.MetodoItens = "METODO_E";
    L.SeisDigitos = true;
    L.Numero = {{3, 86, Normal}, {62, 86, Comp12}};
    L.Cabecalho = {
        {3, 60, Normal, Fixo("XX")},
        {8, 2, Normal, Junta({Campo("CODIGO_NATUREZA_OPERACAO"), Fixo("-"), Campo("DESCRICAO_NATUREZA_OPERACAO", 25)})},
        {8, 30, Normal, Campo("CODIGO_NATUREZA_OPERACAO")},
        {11, 2, Normal, Campo("NOME_ENTIDADE_CLIENTE")},
        {11, 62, Normal, CGC("CGC_CLIENTE", "tipo_pessoa")},
        {11, 85, Normal, Campo("DATA_EMISSAO")},
        {13, 2, Normal, Campo("ENDERECO_CLIENTE")},
        {13, 53, Normal, Campo("BAIRRO_CLIENTE")},
        {13, 73, Normal, Campo("CEP_CLIENTE")},
        {13, 85, Normal, Campo("DATA_SAIDA")},
        {15, 2, Normal, Campo("CIDADE_CLIENTE")},
        {15, 38, Normal, Campo("FONE_CLIENTE")},
        {15, 57, Normal, Campo("UF_CLIENTE")},
    };
    L.Inscricao = {15, 62, Normal};
    L.Hora = {14, 86, {}};
    L.Selo = {16, 10, Normal};
    // Items on lines 19 to 36, the observations of a long note from 37.
    L.Itens = {19, 36, 7, Comp12};
    L.Produto = {
        {0, 1, Comp12, ValorR("CODIGO_PRODUTO", "####", 5)},
        {0, 7, Comp12, Campo("DESCRICAO", 40)},
        {0, 51, Comp12, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 55, Comp12, Campo("CODIGO_UNIDADE_MEDIDA", 2)},
        {0, 57, Comp12, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 65, Comp12, ValorR("PESO_LIQUIDO", "#####.00", 6)},
        {0, 72, Comp12, ValorR("VALOR_UNITARIO", "###,##0.00", 8)},
        {0, 83, Comp12, ValorR("TOTAL_ITEM", "###,###,##0.00", 10)},
        {0, 94, Comp12, Valor("ALIQUOTA_ICMS", "#0")},
    };
    L.InicioObservacoes = 35;
    L.LinhasObservacao = {53, 2, Comp17};
    L.LimiteLinhas = 56;
    L.Totais = {
        {39, 40, {}, Campo("observacoes")},
        {41, 8, Normal, Valor("BASE_ICMS", "###,###,##0.00")},
        {41, 24, Normal, Valor("IMPOSTO_ICMS", "###,###,##0.00")},
        {41, 50, Normal, Fixo("0,00")},
        {41, 70, Normal, Fixo("0,00")},
        {41, 82, Normal, Valor("total_produtos", "###,###,##0.00")},
        {43, 24, Normal, Fixo("0,00")},
        {43, 50, Normal, Valor("despesas_acessorias", "###,###,##0.00")},
        {43, 70, Normal, Valor("VALOR_TOTAL_IPI", "###,###,##0.00")},
        {43, 82, Normal, Valor("valor_total", "###,###,##0.00")},
        {46, 2, Normal, Campo("razao_social_transportadora")},
        {46, 56, Normal, Campo("tipo_frete")},
        {46, 59, Normal, Campo("PLACA_VEICULO")},
        {48, 2, Normal, Campo("endereco_transportadora")},
        {48, 48, Normal, Campo("cidade_transportadora", 18)},
        {48, 71, Normal, Campo("uf_transportadora")},
        {48, 75, Normal, Campo("inscricao_estadual_transp")},
        {50, 10, Normal, Campo("quantidade_volumes")},
        {50, 67, Normal, Valor("peso_bruto", "###.000")},
    };
    L.Frete = {43, 8, Normal};
    L.CGCTransportadoraCortado = true;
    L.CGCTransportadora = {46, 75, Normal};
    L.Especie = {50, 20, Normal};
    L.PesoNota = {50, 84, Normal};
    L.Abate = {57, 1, Comp12};
    L.Canhoto = {
        {62, 54, Comp12, Fixo("RG:")},
    };
    for (auto& c : BlocosNemtra::Canhoto(64, Comp12)) L.Canhoto.push_back(c);
    return L;
}

}  // namespace

void ImpressaoNotaSaidaNemtra(TF_Nota_Faturada** F_Nota_Faturada) {
    static const LayoutNemtra L = Monta();
    BlocosNemtra::Imprime(L, F_Nota_Faturada);
}

}  // namespace U_Impressao_Nota_Saida_Nemtra
