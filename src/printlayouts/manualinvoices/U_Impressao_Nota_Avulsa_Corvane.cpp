#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Corvane.h"

#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_NemtraNorte.h"

namespace U_Impressao_Nota_Avulsa_Corvane {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

Layout Monta() {
    U_Impressao_Nota_Avulsa_NemtraNorte::Forma F;
    F.Linhas = 14;
    F.LinhaItens = 20;
    F.Cursor = 19;
    F.Cabecalho = {.XX = {4, 60}, .Numero = {4, 86}, .Natureza = {9, 2}, .Operacao = {9, 30},
                   .Nome = {12, 2}, .CGC = {12, 62}, .Emissao = {12, 86},
                   .Endereco = {14, 2}, .Bairro = {14, 52}, .CEP = {14, 73}, .Saida = {14, 86},
                   .Cidade = {16, 2}, .Fone = {16, 37}, .UF = {16, 56}, .Inscricao = {16, 62}};
    F.Situacao = 50;
    F.Unidade = 54;
    F.Quantidade = 56;
    F.Peso = 64;
    F.MascaraPeso = "#####.0";
    F.LinhaObservacao = 33;
    F.Totais = {.BaseIcms = {42, 8}, .Icms = {42, 24}, .BaseSubstituicao = {42, 50}, .IcmsSubstituicao = {42, 70},
                .TotalProdutos = {42, 82},
                .Frete = {44, 8}, .Seguro = {44, 24}, .Despesas = {44, 50}, .IPI = {44, 70}, .Total = {44, 82},
                .Transportadora = {47, 4}, .TipoFrete = {47, 55}, .Placa = {47, 59}, .CGCTransportadora = {47, 75},
                .EnderecoTransportadora = {49, 4}, .CidadeTransportadora = {49, 48}, .UFTransportadora = {49, 70},
                .IETransportadora = {49, 75},
                .Volumes = {51, 10}, .Especie = {51, 20}, .PesoBruto = {51, 67}, .PesoLiquido = {51, 84},
                .Substituicao = false, .LarguraPeso = 0, .PlacaComp12 = false, .MascaraPeso = "###.000"};
    F.Adicional = {54, 1};
    F.Numero = {63, 86};
    F.Asteriscos = U_Impressao_Nota_Avulsa_NemtraNorte::Asteriscos(42, 44, {8, 24, 50, 70, 82},
        {{47, 4, "****************"}, {47, 55, "**"}, {47, 59, "********"}, {47, 75, "********"},
          {49, 4, "****************"}, {49, 48, "****************"}, {49, 70, "***"}, {49, 75, "*********"},
          {51, 10, "***"}, {51, 20, "*****"}, {51, 67, "*******"}, {51, 84, "*******"}});
    Layout L = U_Impressao_Nota_Avulsa_NemtraNorte::Monta(F);
    L.Notas.DescricaoDaPropriedade = true;
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaCorvane(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Corvane
