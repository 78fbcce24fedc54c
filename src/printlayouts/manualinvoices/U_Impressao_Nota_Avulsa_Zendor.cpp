#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Zendor.h"

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Wolmek.h"

namespace U_Impressao_Nota_Avulsa_Zendor {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

// No amount in words, freight clause, producer or stub; the titles in four
// slots side by side, the tax rows under their heading beside the
// additional data.
Layout Monta() {
    Layout L;
    L.Despacho = {{3, &U_Impressao_Nota_Avulsa_Wolmek::ImpressaoNotaAvulsaWolmek}};
    L.Notas.HoraSaida = false;
    L.Notas.Empresa = false;
    L.Notas.ICMSST = Substituicao::Nenhuma;
    L.Notas.EnderecoTransportadoraJunto = true;
    L.UnidadeDoProduto = false;
    L.Linhas = 100;
    L.Colunas = 165;
    L.Cabecalho = TabelaCabecalho({.XX = {6, 108}, .Numero = {4, 106}, .Natureza = {14, 12}, .Operacao = {14, 58},
                                   .Nome = {18, 12}, .CGC = {18, 110}, .Emissao = {18, 149},
                                   .Endereco = {21, 12}, .Bairro = {21, 86}, .CEP = {21, 120}, .Saida = {20, 149},
                                   .Cidade = {23, 12}, .Fone = {23, 66}, .UF = {23, 97}, .Inscricao = {23, 104}});
    // Number, due date and amount on lines 26, 28 and 29, right-aligned to 20.
    L.Parcelas.Linha = 26;
    for (int c : {59, 85, 113, 139}) L.Parcelas.Lugares.push_back({0, c, c, c});
    L.Parcelas.LinhasCampo = {0, 2, 3};
    L.Parcelas.Larguras = {20, 20, 20};
    L.LinhaItens = 34;
    L.Item = LinhaItem({.Codigo = 11, .Quantidade = 79, .Situacao = 91, .Unidade = 99, .Peso = 109, .Unitario = 124,
                        .Total = 145, .Icms = 157, .LarguraUnitario = 10});
    L.ColunaDescricao = 20;
    L.LarguraDescricao = 45;
    L.ColunaObservacao = 20;
    L.ColunaObservacaoIcms = 20;
    L.LarguraCorpo = 133;
    L.LarguraIcms = 133;
    L.LinhasAntesDaClausula = 0;
    L.ColunaClausula = 0;
    L.Totais = TabelaCaixas({.BaseIcms = {61, 23}, .Icms = {61, 52}, .BaseSubstituicao = {61, 83},
                             .IcmsSubstituicao = {61, 111}, .TotalProdutos = {61, 141},
                             .Frete = {64, 23}, .Seguro = {64, 52}, .Despesas = {64, 83}, .IPI = {64, 111},
                             .Total = {64, 141},
                             .Transportadora = {68, 12}, .TipoFrete = {68, 99}, .Placa = {68, 104},
                             .CGCTransportadora = {68, 133},
                             .EnderecoTransportadora = {71, 12}, .CidadeTransportadora = {71, 87},
                             .UFTransportadora = {71, 127}, .IETransportadora = {71, 133},
                             .Volumes = {73, 15}, .Especie = {73, 28}, .PesoBruto = {73, 120}, .PesoLiquido = {73, 141},
                             .Substituicao = false, .LarguraPeso = 0, .MascaraPeso = "###.000",
                             .ConteudoFrete = CaixaFrete()});
    L.Adicional = Adicionais{.Linha = 79, .Coluna = 12, .Largura = 70, .Partes = 6};
    L.Impostos = Tributos{.Linha = 79,
                          .Colunas = {98, 104, 117, 135, 152},
                          .Titulo = "Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota",
                          .ColunaTitulo = 97};
    L.Classificacao = Classificacoes{.Linha = 85, .Colunas = {91, 107, 123, 139}};
    return L;
}

}  // namespace

const Layout& Formulario() {
    static const Layout L = Monta();
    return L;
}

void ImpressaoNotaAvulsaZendor(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    ImpressaoNotaAvulsa::Imprime(Formulario(), AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Zendor
