#include "printlayouts/returns/U_ImpressaoNotaDevolucaoFentira.h"

#include "printlayouts/returns/ImpressaoNotaDevolucao.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Osmira.h"
#include "rdprint/RDprint.h"

namespace U_ImpressaoNotaDevolucaoFentira {

using namespace ImpressaoComum;

namespace {

ImpressaoNotaDevolucao::Layout Monta() {
    ImpressaoNotaDevolucao::Layout L = U_Impressao_Nota_Devolucao_Osmira::LayoutOsmira();
    L.Dialogo = false;
    L.Setup = true;
    L.Linhas = 66;
    L.Colunas = 160;
    L.Preview.reset();
    L.UsaGerenciadorImpr = true;
    L.Cabecalho.ObservacaoDaNotaEntrada = true;
    L.Cabecalho.VolumesDosItens = true;
    L.Cabecalho.Substituicao = false;
    L.Cabecalho.EntidadeInterna = true;
    L.Numero = ImpressaoNotaDevolucao::Numeracao::NotaEntrada;
    L.CampoSituacao = "SITUACAO_DEVOLUCAO";
    L.SemGravacao = {"I", "C"};
    L.Itens.Descontos = true;
    L.LinhaItens = 21;
    L.AvancaAntes = true;
    L.Obs = {.Campo = "OBSERVACOES", .Corrida = true, .Linha = 0, .Coluna = 11, .Largura = 141, .Linhas = 0, .Inteira = 0};
    L.LimiteLinhas = 13;
    L.Tributacao.reset();
    L.Rodape.clear();
    L.CabecalhoDoc = {
        {4, 96, Padrao, Fixo("XX")},
        {4, 128, Expandido, Numero("000000")},
        {9, 1, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {9, 52, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {12, 1, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {12, 96, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {12, 138, Padrao, Campo("DATA_EMISSAO")},
        {14, 1, Padrao, Campo("ENDERECO_CLIENTE")},
        {14, 83, Padrao, Campo("BAIRRO_CLIENTE")},
        {14, 111, Padrao, Campo("CEP_CLIENTE")},
        {14, 138, Padrao, Campo("DATA_ENTRADA")},
        {16, 1, Padrao, Campo("CIDADE_CLIENTE")},
        {16, 68, Padrao, Campo("FONE_CLIENTE")},
        {16, 89, Padrao, Campo("UF_CLIENTE")},
        {16, 96, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
    L.Item = {
        {0, 1, Padrao, ValorR("CODIGO_PRODUTO", "#####", 5)},
        {0, 9, Padrao, Campo("DESCRICAO_PRODUTO", 40)},
        {0, 76, Padrao, Campo("CLASSIFICACAO_FISCAL", 5)},
        {0, 84, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 93, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 97, Padrao, ValorR("PESO", "#,###,###.000", 7)},
        {0, 108, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.00", 10)},
        {0, 127, Padrao, ValorR("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 10)},
        {0, 145, Padrao, Valor("ALIQUOTA_ICMS", "#0.0")},
    };
    L.SemProduto = {
        {0, 11, Padrao, Campo("DESCRICAO_PRODUTO", 40)},
        {0, 135, Padrao, Se(Positivo("VALOR_DESCONTO"), ValorR("VALOR_DESCONTO", "#,0.00;0", 10))},
    };
    // A row without product code that carries an ICMS-group observation
    // prints the observation instead.
    L.ColunaObsLinha = 8;
    const std::string M = "###,###,##0.00";
    L.Totais = {
        {41, 19, Padrao, Valor("BASE_ICMS", M)},
        {41, 50, Padrao, Valor("IMPOSTO_ICMS", M)},
        {41, 85, Padrao, Fixo("0,00")},
        {41, 115, Padrao, Fixo("0,00")},
        {41, 140, Padrao, Valor("TOTAL_PRODUTOS", M)},
        {43, 19, Padrao, Valor("FRETE", M)},
        {43, 54, Padrao, Fixo("0,00")},
        {43, 85, Padrao, Valor("DESPESAS_ACESSORIAS", M)},
        {43, 115, Padrao, Valor("VALOR_TOTAL_IPI", M)},
        {43, 140, Padrao, Valor("VALOR_TOTAL", M)},
        {46, 2, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {46, 73, Padrao, Campo("TIPO_FRETE")},
        {46, 79, Comp12, Campo("PLACA_VEICULO")},
        {46, 105, Padrao, Campo("CGC_TRANSPORTADORA")},
        {48, 2, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {48, 70, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {48, 97, Padrao, Campo("UF_TRANSPORTADORA")},
        {48, 105, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {50, 11, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {50, 20, Padrao, Campo("ESPECIE_VOLUMES")},
        {50, 105, Padrao, ValorAD("PESO_BRUTO", "#,##0.000", 9)},
        {50, 138, Padrao, ValorAD("PESO_LIQUIDO", "#,##0.000", 9)},
    };
    return L;
}

}  // namespace

const ImpressaoNotaDevolucao::Layout& LayoutFentira() {
    static const ImpressaoNotaDevolucao::Layout L = Monta();
    return L;
}

void ImpressaoNotaDevolucaoFentira(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    ImpressaoNotaDevolucao::Imprime(LayoutFentira(), Tela, RDprint);
}

}  // namespace U_ImpressaoNotaDevolucaoFentira
