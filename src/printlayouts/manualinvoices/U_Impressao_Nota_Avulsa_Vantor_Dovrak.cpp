#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Dovrak.h"

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Selvor.h"
#include "printlayouts/manualinvoices/VantorProdutor.h"

namespace U_Impressao_Nota_Avulsa_Vantor_Dovrak {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

// The Selvor plant's sister form: its own positions, four titles, the body
// from line 21 and no second item list.
Layout Monta() {
    Layout L = U_Impressao_Nota_Avulsa_Vantor_Selvor::Formulario();
    L.Marca = "/*PRG#7919*/";
    L.Notas.ICMSST = Substituicao::Valor;
    L.Cabecalho = TabelaCabecalho({.XX = {2, 85}, .Numero = {2, 120}, .Natureza = {7, 5}, .Operacao = {7, 47},
                                   .Nome = {10, 5}, .CGC = {11, 88}, .Emissao = {11, 123},
                                   .Endereco = {12, 5}, .Bairro = {13, 81}, .CEP = {13, 103}, .Saida = {13, 123},
                                   .Cidade = {14, 5}, .Fone = {15, 61}, .UF = {15, 81}, .Inscricao = {15, 92},
                                   .Hora = {15, 123}});
    L.Parcelas.Lugares.resize(4);
    // The body runs from line 21 to 40, across the first totals line.
    L.LinhaItens = 20;
    L.Item = LinhaItem({.Codigo = 6, .Quantidade = 72, .Situacao = 83, .Unidade = 87, .Peso = 91, .Unitario = 100,
                        .Total = 118, .Icms = 133});
    L.Totais = TabelaCaixas({.BaseIcms = {39, 21}, .Icms = {39, 46}, .BaseSubstituicao = {39, 75},
                             .IcmsSubstituicao = {39, 101}, .TotalProdutos = {39, 126},
                             .Frete = {41, 21}, .Seguro = {41, 46}, .Despesas = {41, 75}, .IPI = {41, 101},
                             .Total = {41, 126},
                             .Transportadora = {44, 5}, .TipoFrete = {45, 89}, .Placa = {45, 91},
                             .CGCTransportadora = {45, 120},
                             .EnderecoTransportadora = {46, 5}, .CidadeTransportadora = {47, 74},
                             .UFTransportadora = {47, 102}, .IETransportadora = {47, 120},
                             .Volumes = {48, 11}, .Especie = {48, 32}, .PesoBruto = {49, 100}, .PesoLiquido = {49, 120},
                             .LarguraPeso = 0, .CampoSubstituicao = "VALOR_ICMS_SUBSTITUICAO", .MascaraPeso = "###.00",
                             .ConteudoFrete = CaixaFrete()});
    L.Producao = VantorProdutor::Caixa(51);
    L.Impostos->Linha = 52;
    L.Classificacao->Linha = 59;
    L.Canhoto = {
        {64, 20, Padrao, Campo("DATA_EMISSAO")},
        {64, 36, Padrao, ClienteCanhoto(52)},
        {64, 90, Padrao, ValorTotalCanhoto()},
        {64, 118, Comp12, Numero("000000")},
    };
    L.Lista.reset();
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaVantorDovrak(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Vantor_Dovrak
