#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaFentira.h"

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"

namespace U_ImpressaoNotaAvulsaFentira {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

// A shorter form: no producer, additional data, tax table, classifications
// or stub.
Layout Monta() {
    Layout L;
    L.Notas.HoraSaida = false;
    L.Notas.ICMSST = Substituicao::Nenhuma;
    L.UnidadeDoProduto = false;
    L.Linhas = 66;
    L.Colunas = 160;
    L.LPP = rdprint::Seis;
    L.Cabecalho = TabelaCabecalho({.XX = {4, 96}, .Numero = {4, 128}, .Natureza = {9, 1}, .Operacao = {9, 52},
                                   .Nome = {12, 1}, .CGC = {12, 96}, .Emissao = {12, 138},
                                   .Endereco = {14, 1}, .Bairro = {14, 83}, .CEP = {14, 111}, .Saida = {14, 138},
                                   .Cidade = {16, 1}, .Fone = {16, 68}, .UF = {16, 89}, .Inscricao = {16, 96}});
    L.Parcelas = Titulos{.Linha = 18, .Corridos = true};
    L.LinhaItens = 21;
    // The description whole, over the columns to its right; no quantity.
    L.Item = LinhaItem({.Codigo = 1, .Classificacao = 76, .Situacao = 84, .Unidade = 93, .Peso = 97, .Unitario = 108,
                        .Total = 127, .Icms = 145, .LarguraCodigo = 5, .LarguraUnitario = 10});
    L.ColunaDescricao = 9;
    L.LarguraDescricao = 0;
    L.ColunaObservacao = 9;
    L.ColunaObservacaoIcms = 9;
    L.LarguraCorpo = 150;
    L.LarguraIcms = 143;
    L.LinhasAntesDaClausula = 12;
    L.ColunaClausula = 11;
    L.Limite = 13;
    L.Totais = TabelaCaixas({.BaseIcms = {41, 19}, .Icms = {41, 50}, .BaseSubstituicao = {41, 85},
                             .IcmsSubstituicao = {41, 115}, .TotalProdutos = {41, 140},
                             .Frete = {43, 19}, .Seguro = {43, 50}, .Despesas = {43, 85}, .IPI = {43, 115},
                             .Total = {43, 140},
                             .Transportadora = {46, 2}, .TipoFrete = {46, 73}, .Placa = {46, 79},
                             .CGCTransportadora = {46, 105},
                             .EnderecoTransportadora = {48, 2}, .CidadeTransportadora = {48, 70},
                             .UFTransportadora = {48, 97}, .IETransportadora = {48, 105},
                             .Volumes = {50, 11}, .Especie = {50, 20}, .PesoBruto = {50, 105}, .PesoLiquido = {50, 138},
                             .Substituicao = false, .LarguraPeso = 0, .MascaraPeso = "###.000",
                             .ConteudoFrete = CaixaFrete()});
    L.MarcasGravacao.Inicio = false;
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaFentira(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_ImpressaoNotaAvulsaFentira
