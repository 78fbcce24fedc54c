#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Nemtra.h"

#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_NemtraNorte.h"

namespace U_Impressao_Nota_Avulsa_Nemtra {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

Layout Monta() {
    U_Impressao_Nota_Avulsa_NemtraNorte::Forma F;
    F.Linhas = 14;
    F.LinhaItens = 19;
    F.Cursor = 18;
    F.SeisDigitos = true;
    F.Estilo = rdprint::TFonte{rdprint::normal};
    F.EstiloItem = Comp12;
    F.EstiloAdicional = Comp12;
    F.Cabecalho = {.XX = {3, 60}, .Numero = {3, 86}, .Natureza = {8, 2}, .Operacao = {8, 30},
                   .Nome = {11, 2}, .CGC = {11, 62}, .Emissao = {11, 85},
                   .Endereco = {13, 2}, .Bairro = {13, 53}, .CEP = {13, 73}, .Saida = {13, 85},
                   .Cidade = {15, 2}, .Fone = {15, 38}, .UF = {15, 57}, .Inscricao = {15, 62}, .Hora = {14, 86}};
    F.Totais = {.BaseIcms = {41, 8}, .Icms = {41, 24}, .BaseSubstituicao = {41, 50}, .IcmsSubstituicao = {41, 70},
                .TotalProdutos = {41, 82},
                .Frete = {43, 8}, .Seguro = {43, 24}, .Despesas = {43, 50}, .IPI = {43, 70}, .Total = {43, 82},
                .Transportadora = {46, 2}, .TipoFrete = {46, 56}, .Placa = {46, 59}, .CGCTransportadora = {46, 75},
                .EnderecoTransportadora = {48, 2}, .CidadeTransportadora = {48, 48}, .UFTransportadora = {48, 71},
                .IETransportadora = {48, 75},
                .Volumes = {50, 10}, .Especie = {50, 20}, .PesoBruto = {50, 67}, .PesoLiquido = {50, 84},
                .Substituicao = false, .LarguraPeso = 0, .PlacaComp12 = false, .MascaraPeso = "###.000"};
    F.Adicional = {53, 1};
    F.Numero = {61, 86};
    F.Asteriscos = U_Impressao_Nota_Avulsa_NemtraNorte::Asteriscos(41, 43, {8, 24, 50, 70, 82},
        {{46, 2, "****************"}, {48, 2, "****************"}, {48, 48, "****************"},
          {46, 56, "**"}, {46, 59, "********"}, {46, 75, "********"}, {48, 71, "***"}, {50, 10, "***"},
          {48, 75, "*********"}, {50, 20, "*****"}, {50, 67, "*******"}, {50, 84, "*******"}});
    Layout L = U_Impressao_Nota_Avulsa_NemtraNorte::Monta(F);
    L.Colunas = 96;
    // The carrier's town in its first 18 characters.
    for (Celula& c : L.Totais)
        if (c.Linha == 48 && c.Coluna == 48) c.Texto = Corta(c.Texto, 18);
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaNemtra(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Nemtra
