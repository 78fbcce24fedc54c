#include "printlayouts/returns/U_ImpressaoNotaDevolucaoTebrin.h"

#include "printlayouts/returns/EsqueletoParvel.h"

namespace U_ImpressaoNotaDevolucaoTebrin {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

Layout Monta() {
    Layout L = EsqueletoParvel::Base();
    L.Dialogo = false;
    L.LPP = rdprint::Oito;
    L.Linhas = 86;
    L.Colunas = 160;
    L.Preview.reset();
    L.Cabecalho.ObservacaoDaNotaEntrada = true;
    L.CampoSituacao = "SITUACAO_DEVOLUCAO";
    L.Itens.Descontos = true;
    L.LinhaItens = 25;
    L.Obs = {.Campo = "OBSERVACOES", .Corrida = true, .Linha = 0, .Coluna = 22, .Largura = 133};
    L.LimiteLinhas = 20;
    L.CabecalhoDoc = {
        {1, 127, Expandido, Numero("000000")},
        {11, 12, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {11, 59, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {15, 12, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {15, 114, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {15, 149, Padrao, Campo("DATA_EMISSAO")},
        {17, 12, Padrao, Campo("ENDERECO_CLIENTE")},
        {17, 89, Padrao, Campo("BAIRRO_CLIENTE")},
        {17, 121, Padrao, Campo("CEP_CLIENTE")},
        {17, 149, Padrao, Campo("DATA_ENTRADA")},
        {20, 12, Padrao, Campo("CIDADE_CLIENTE")},
        {20, 66, Padrao, Campo("FONE_CLIENTE")},
        {20, 98, Padrao, Campo("UF_CLIENTE")},
        {20, 106, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
    L.Item = LinhaProduto({.Codigo = 11, .Descricao = 21, .Quantidade = 79, .Situacao = 91, .Unidade = 99, .Peso = 109,
                           .Unitario = 124, .Total = 145, .Aliquota = 157});
    L.SemProduto = LinhaDesconto(20, 133);
    L.Totais = TabelaCaixas({.BaseIcms = {58, 23}, .Icms = {58, 52}, .BaseSubstituicao = {58, 83},
                             .IcmsSubstituicao = {58, 111}, .TotalProdutos = {58, 141},
                             .Frete = {61, 23}, .Seguro = {61, 52}, .Despesas = {61, 83}, .IPI = {61, 111},
                             .Total = {61, 141},
                             .Transportadora = {65, 12}, .TipoFrete = {65, 102}, .Placa = {65, 107},
                             .CGCTransportadora = {65, 133},
                             .EnderecoTransportadora = {67, 12}, .CidadeTransportadora = {67, 87},
                             .UFTransportadora = {67, 128}, .IETransportadora = {67, 133},
                             .Volumes = {70, 15}, .Especie = {70, 28}, .PesoBruto = {70, 120}, .PesoLiquido = {70, 141},
                             .Substituicao = false});
    L.Notas = NotasDevolvidas{74, 12, 85};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoTebrin(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_ImpressaoNotaDevolucaoTebrin
