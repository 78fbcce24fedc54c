#include "printlayouts/manualinvoices/U_ImpressaoNotaAvulsaTebrin.h"

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Zendor.h"

namespace U_ImpressaoNotaAvulsaTebrin {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

// The Zendor form three lines higher: the number expanded on the first
// line, no "XX", the carrier's freight type and plate three columns on.
Layout Monta() {
    Layout L = U_Impressao_Nota_Avulsa_Zendor::Formulario();
    L.Cabecalho = TabelaCabecalho({.Numero = {1, 127}, .Natureza = {11, 12}, .Operacao = {11, 58},
                                   .Nome = {15, 12}, .CGC = {15, 110}, .Emissao = {15, 149},
                                   .Endereco = {18, 12}, .Bairro = {18, 86}, .CEP = {18, 120}, .Saida = {18, 149},
                                   .Cidade = {20, 12}, .Fone = {20, 66}, .UF = {20, 97}, .Inscricao = {20, 104},
                                   .EstiloNumero = Expandido});
    L.Parcelas.Linha = 23;
    L.LinhaItens = 31;
    L.Totais = TabelaCaixas({.BaseIcms = {58, 23}, .Icms = {58, 52}, .BaseSubstituicao = {58, 83},
                             .IcmsSubstituicao = {58, 111}, .TotalProdutos = {58, 141},
                             .Frete = {61, 23}, .Seguro = {61, 52}, .Despesas = {61, 83}, .IPI = {61, 111},
                             .Total = {61, 141},
                             .Transportadora = {65, 12}, .TipoFrete = {65, 102}, .Placa = {65, 107},
                             .CGCTransportadora = {65, 133},
                             .EnderecoTransportadora = {67, 12}, .CidadeTransportadora = {67, 87},
                             .UFTransportadora = {67, 127}, .IETransportadora = {67, 133},
                             .Volumes = {70, 15}, .Especie = {70, 28}, .PesoBruto = {70, 120}, .PesoLiquido = {70, 141},
                             .Substituicao = false, .LarguraPeso = 0, .MascaraPeso = "###.000",
                             .ConteudoFrete = CaixaFrete()});
    L.Adicional->Linha = 76;
    L.Impostos->Linha = 76;
    L.Classificacao->Linha = 82;
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaTebrin(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_ImpressaoNotaAvulsaTebrin
