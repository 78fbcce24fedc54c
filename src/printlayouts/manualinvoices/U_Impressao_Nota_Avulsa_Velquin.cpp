#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Velquin.h"

#include "printlayouts/manualinvoices/ImpressaoNotaAvulsa.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Zendor.h"

namespace U_Impressao_Nota_Avulsa_Velquin {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

// The Zendor form a line higher, without "XX", tax table or
// classifications; no carrier leaves its name blank, and a note without
// ICMS shows no ICMS base.
Layout Monta() {
    Layout L = U_Impressao_Nota_Avulsa_Zendor::Formulario();
    L.Notas.SemTransportadora = " ";
    L.Notas.BaseSoComIcms = true;
    L.Cabecalho = TabelaCabecalho({.Numero = {7, 106}, .Natureza = {13, 12}, .Operacao = {13, 58},
                                   .Nome = {17, 12}, .CGC = {17, 110}, .Emissao = {17, 149},
                                   .Endereco = {20, 12}, .Bairro = {20, 86}, .CEP = {20, 120}, .Saida = {19, 149},
                                   .Cidade = {22, 12}, .Fone = {22, 66}, .UF = {22, 97}, .Inscricao = {22, 104}});
    L.Parcelas.Linha = 27;
    L.LinhaItens = 33;
    L.Totais = TabelaCaixas({.BaseIcms = {60, 23}, .Icms = {60, 52}, .BaseSubstituicao = {60, 83},
                             .IcmsSubstituicao = {60, 111}, .TotalProdutos = {60, 141},
                             .Frete = {63, 23}, .Seguro = {63, 52}, .Despesas = {63, 83}, .IPI = {63, 111},
                             .Total = {63, 141},
                             .Transportadora = {67, 12}, .TipoFrete = {67, 99}, .Placa = {67, 104},
                             .CGCTransportadora = {67, 133},
                             .EnderecoTransportadora = {70, 12}, .CidadeTransportadora = {70, 87},
                             .UFTransportadora = {70, 127}, .IETransportadora = {70, 133},
                             .Volumes = {72, 15}, .Especie = {72, 45}, .PesoBruto = {72, 120}, .PesoLiquido = {72, 141},
                             .Substituicao = false, .LarguraPeso = 0, .MascaraPeso = "###.000",
                             .ConteudoFrete = CaixaFrete()});
    L.Impostos.reset();
    L.Classificacao.reset();
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaVelquin(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Velquin
