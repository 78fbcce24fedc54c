#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Zendor.h"

#include "printlayouts/returns/EsqueletoMirvak.h"

namespace U_Impressao_Nota_Devolucao_Zendor {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

Layout Monta() {
    Layout L = EsqueletoMirvak::Base(false);
    L.Dialogo = false;
    L.Setup = true;
    L.LPP = rdprint::Oito;
    L.Linhas = 86;
    L.Colunas = 160;
    L.Cabecalho.ObservacaoDaNotaEntrada = true;
    L.CampoSituacao = "SITUACAO_DEVOLUCAO";
    L.LinhaItens = 28;
    L.ColunaObsLinha = 8;
    L.Obs = {.Campo = "OBSERVACOES", .Corrida = true, .Linha = 0, .Coluna = 22, .Largura = 133};
    L.LimiteLinhas = 20;
    L.CabecalhoDoc = {
        {6, 113, Expandido, Numero("000000")},
        {14, 12, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {14, 56, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {18, 12, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {18, 101, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {18, 140, Padrao, Campo("DATA_EMISSAO")},
        {20, 12, Padrao, Campo("ENDERECO_CLIENTE")},
        {20, 83, Padrao, Campo("BAIRRO_CLIENTE")},
        {20, 112, Padrao, Campo("CEP_CLIENTE")},
        {20, 140, Padrao, Campo("DATA_ENTRADA")},
        {23, 12, Padrao, Campo("CIDADE_CLIENTE")},
        {23, 65, Padrao, Campo("FONE_CLIENTE")},
        {23, 91, Padrao, Campo("UF_CLIENTE")},
        {23, 98, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
    L.Item = LinhaProduto({.Codigo = 12, .Descricao = 22, .Quantidade = 73, .Situacao = 85, .Unidade = 91, .Peso = 96,
                           .Unitario = 109, .Total = 133, .Aliquota = 147});
    L.SemProduto = LinhaDesconto(22, 133);
    L.Totais = TabelaCaixas({.BaseIcms = {57, 23}, .Icms = {57, 52}, .BaseSubstituicao = {57, 83},
                             .IcmsSubstituicao = {57, 111}, .TotalProdutos = {57, 141},
                             .Frete = {59, 23}, .Seguro = {59, 52}, .Despesas = {59, 83}, .IPI = {59, 111},
                             .Total = {59, 141},
                             .Transportadora = {63, 12}, .TipoFrete = {63, 93}, .Placa = {63, 100},
                             .CGCTransportadora = {63, 126},
                             .EnderecoTransportadora = {65, 12}, .CidadeTransportadora = {65, 85},
                             .UFTransportadora = {65, 118}, .IETransportadora = {65, 124},
                             .Volumes = {68, 15}, .Especie = {68, 38}, .PesoBruto = {68, 120}, .PesoLiquido = {68, 141},
                             .Substituicao = false});
    L.Notas = NotasDevolvidas{72, 12, 78};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoZendor(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Zendor
