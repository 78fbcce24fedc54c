#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor.h"

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Dovrak.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Selvor.h"
#include "printlayouts/manualinvoices/VantorProdutor.h"

namespace U_Impressao_Nota_Avulsa_Vantor {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

Layout Monta() {
    Layout L;
    L.Despacho = {{4, &U_Impressao_Nota_Avulsa_Vantor_Selvor::ImpressaoNotaAvulsaVantorSelvor},
                  {5, &U_Impressao_Nota_Avulsa_Vantor_Dovrak::ImpressaoNotaAvulsaVantorDovrak}};
    L.Linhas = 86;
    L.Colunas = 160;
    L.Cabecalho = TabelaCabecalho({.XX = {6, 98}, .Numero = {4, 98}, .Natureza = {12, 1}, .Operacao = {12, 52},
                                   .Nome = {16, 1}, .CGC = {16, 96}, .Emissao = {16, 140},
                                   .Endereco = {19, 1}, .Bairro = {19, 83}, .CEP = {19, 112}, .Saida = {19, 140},
                                   .Cidade = {21, 1}, .Fone = {21, 61}, .UF = {21, 89}, .Inscricao = {21, 96},
                                   .Hora = {21, 140}});
    L.PorExtenso = Extenso{.Linha = 25, .Coluna = 14};
    // Five titles a line each, from the amount in words' last line.
    for (int i = 0; i < 5; ++i) L.Parcelas.Lugares.push_back({i, 101, 123, 145});
    L.LinhaItens = 32;
    L.Item = LinhaItem({.Codigo = 1, .Quantidade = 60, .Classificacao = 70, .Situacao = 76, .Unidade = 84, .Peso = 97,
                        .Unitario = 113, .Total = 135, .Icms = 149, .Ipi = 155, .LarguraUnitario = 10});
    L.ColunaDescricao = 11;
    L.ColunaObservacao = 11;
    L.ColunaObservacaoIcms = 11;
    L.LarguraCorpo = 150;
    L.LarguraIcms = 143;
    L.ColunaClausula = 11;
    L.Totais = TabelaCaixas({.BaseIcms = {56, 19}, .Icms = {56, 50}, .BaseSubstituicao = {56, 85},
                             .IcmsSubstituicao = {56, 115}, .TotalProdutos = {56, 145},
                             .Frete = {59, 19}, .Seguro = {59, 50}, .Despesas = {59, 85}, .IPI = {59, 115},
                             .Total = {59, 145},
                             .Transportadora = {63, 2}, .TipoFrete = {63, 95}, .Placa = {63, 100},
                             .CGCTransportadora = {63, 126},
                             .EnderecoTransportadora = {65, 2}, .CidadeTransportadora = {65, 90},
                             .UFTransportadora = {65, 120}, .IETransportadora = {65, 126},
                             .Volumes = {68, 11}, .Especie = {68, 20}, .PesoBruto = {68, 120}, .PesoLiquido = {68, 146},
                             .LarguraPeso = 0, .CampoSubstituicao = "VALOR_ICMS_SUBSTITUICAO", .MascaraPeso = "###.00",
                             .ConteudoFrete = CaixaFrete()});
    L.Producao = VantorProdutor::Nomes({.Linha = 71, .Coluna = 2, .EmpresaSem = 15});
    L.Impostos = Tributos{72, {81, 90, 103, 128, 145}};
    L.Adicional = Adicionais{.Coluna = 2, .Largura = 70, .Partes = 2};
    L.Classificacao = Classificacoes{77, {84, 100, 116, 132}};
    L.Canhoto = {
        {86, 36, Padrao, ClienteCanhoto(60)},
        {86, 104, Padrao, ValorTotalCanhoto()},
    };
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaVantor(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Vantor
