#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Vantor_Selvor.h"

#include "db/Query.h"
#include "printlayouts/returns/EsqueletoVantor.h"

namespace U_Impressao_Nota_Devolucao_Vantor_Selvor {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

// The lower part of the form lists the products again from line 72.
void ListaProdutos(Execucao& x) {
    static const Tabela produto = {
        {0, 9, Padrao, ValorR("CODIGO_PRODUTO", "#######", 7)},
        {0, 17, Padrao, Campo("DESCRICAO_PRODUTO", 40)},
        {0, 101, Padrao, ValorR("PESO", "#,###,###.000", 7)},
        {0, 108, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.00", 10)},
        {0, 122, Padrao, ValorR("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 10)},
    };
    int linha = 71;
    for (x.Itens->First(); !x.Itens->Eof(); x.Itens->Next()) {
        ++linha;
        if (!x.Itens->FieldByName("CODIGO_PRODUTO").IsNull()) Imprime(x.RDprint, produto, x.DoItem(), linha);
    }
}

Layout Monta() {
    Layout L = EsqueletoVantor::Base(96, 150);
    L.CabecalhoDoc = {
        {3, 100, Padrao, Fixo("XX")},
        {3, 120, Expandido, Numero("000000")},
        {8, 5, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {8, 48, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {11, 5, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {11, 92, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {11, 123, Padrao, Campo("DATA_EMISSAO")},
        {13, 5, Padrao, Campo("ENDERECO_CLIENTE")},
        {13, 81, Padrao, Campo("BAIRRO_CLIENTE")},
        {13, 104, Padrao, Campo("CEP_CLIENTE")},
        {13, 123, Padrao, Campo("DATA_ENTRADA")},
        {15, 5, Padrao, Campo("CIDADE_CLIENTE")},
        {15, 61, Padrao, Campo("FONE_CLIENTE")},
        {15, 83, Padrao, Campo("UF_CLIENTE")},
        {15, 92, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
        {15, 123, Padrao, Campo("HORA_ENTRADA")},
    };
    L.LinhaItens = 21;
    L.Item = LinhaProduto({.Codigo = 6, .Descricao = 16, .Quantidade = 68, .Situacao = 78, .Unidade = 82, .Peso = 91,
                           .Unitario = 104, .Total = 122, .Aliquota = 134});
    L.SemProduto = LinhaDesconto(16, 122);
    L.ColunaObsLinha = 16;
    L.Obs.Coluna = 16;
    L.Obs.Largura = 122;
    L.Totais = TabelaCaixas({.BaseIcms = {43, 21}, .Icms = {43, 46}, .BaseSubstituicao = {43, 75},
                             .IcmsSubstituicao = {43, 101}, .TotalProdutos = {43, 126},
                             .Frete = {45, 21}, .Seguro = {45, 46}, .Despesas = {45, 75}, .IPI = {45, 101},
                             .Total = {45, 126},
                             .Transportadora = {48, 5}, .TipoFrete = {48, 89}, .Placa = {48, 92},
                             .CGCTransportadora = {48, 120},
                             .EnderecoTransportadora = {50, 5}, .CidadeTransportadora = {50, 74},
                             .UFTransportadora = {50, 102}, .IETransportadora = {50, 120},
                             .Volumes = {52, 11}, .Especie = {52, 32}, .PesoBruto = {52, 100}, .PesoLiquido = {52, 120}});
    L.Notas = NotasDevolvidas{55, 5, 60};
    L.Ultima = {{66, 118, Expandido, Numero("000000")}};
    L.FimDaDevolucao = ListaProdutos;
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoVantorSelvor(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Vantor_Selvor
