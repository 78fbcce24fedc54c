#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Oskel.h"

#include <climits>

#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Grevik.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Oskel {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

Tabela Numero() { return {{63, 144, Expandido, ImpressaoComum::Numero("000000")}}; }

Layout Monta() {
    Layout L;
    L.Notas.HoraSaida = false;
    L.Notas.Empresa = false;
    L.Notas.ICMSST = Substituicao::Nenhuma;
    L.UnidadeDoProduto = false;
    L.ValorIPI = false;
    L.Dialogo = true;
    L.QuandoNotas = AberturaNotas::AntesDoDialogo;
    L.Setup = false;
    L.Linhas = 66;
    L.Colunas = 166;
    L.LPP = rdprint::Seis;
    L.Fonte = rdprint::S20cpp;
    L.Cabecalho = TabelaCabecalho({.XX = {8, 102}, .Numero = {4, 144}, .Natureza = {14, 2}, .Operacao = {14, 49},
                                   .Nome = {17, 2}, .CGC = {17, 104}, .Emissao = {17, 148},
                                   .Endereco = {19, 4}, .Bairro = {19, 79}, .CEP = {19, 124}, .Saida = {19, 148},
                                   .Cidade = {21, 4}, .Fone = {21, 66}, .UF = {21, 95}, .Inscricao = {21, 106},
                                   .EstiloXX = Comp12});
    // The district moves to column 90 on a further page.
    for (Celula& c : L.Cabecalho)
        if (c.Linha == 19 && c.Coluna == 79) c.Onde = Paginas::Primeira;
    L.Cabecalho.push_back({19, 90, Padrao, Campo("BAIRRO_CLIENTE"), Paginas::Continuacao});
    L.Item = {
        {0, 2, Padrao, Completa(Campo("CODIGO_PRODUTO"), 7)},
        {0, 72, Padrao, ValorR("PESO", "#####.00", 6)},
        {0, 83, Padrao, Campo("Codigo_Classificacao", 4)},
        {0, 88, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 94, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 99, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 119, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.0000", 10)},
        {0, 145, Padrao, ValorR("VALOR_TOTAL", "###,###,##0.00", 10)},
        {0, 156, Padrao, Valor("ICMS", "#0.0")},
    };
    U_Impressao_Nota_Avulsa_Grevik::Forma F{.Linhas = 10, .Cursor = 24, .PassoAntes = false,
                                            .ObservacaoNasLinhas = false, .ColunaDescricao = 12, .LinhaIcms = 35};
    F.PaginaCheia = U_Impressao_Nota_Avulsa_Grevik::Asteriscos(98, 12);
    const Tabela numero = Numero();
    F.PaginaCheia.insert(F.PaginaCheia.end(), numero.begin(), numero.end());
    L.Itens = [F](Nota& n) { U_Impressao_Nota_Avulsa_Grevik::Itens(n, F); };
    // The ICMS observations from 35 at column 6 in pieces of 139, 159 and 152.
    L.ColunaObservacao = 6;
    L.ColunaObservacaoIcms = 6;
    L.PartesCorpo = 0;
    L.LargurasIcms = {139, 159, 152};
    L.Limite = INT_MAX;  // no item limit: the area carries over
    L.Totais = TabelaCaixas({.BaseIcms = {42, 12}, .Icms = {42, 44}, .BaseSubstituicao = {42, 80},
                             .IcmsSubstituicao = {42, 110}, .TotalProdutos = {42, 138},
                             .Frete = {44, 12}, .Seguro = {44, 44}, .Despesas = {44, 80}, .IPI = {44, 110},
                             .Total = {44, 138},
                             .Transportadora = {47, 2}, .TipoFrete = {47, 98}, .Placa = {47, 102},
                             .CGCTransportadora = {47, 128},
                             .EnderecoTransportadora = {49, 2}, .CidadeTransportadora = {49, 82},
                             .UFTransportadora = {49, 120}, .IETransportadora = {49, 128},
                             .Volumes = {51, 12}, .Especie = {51, 20}, .PesoBruto = {51, 116}, .PesoLiquido = {51, 142},
                             .Substituicao = false, .LarguraPeso = 0, .MascaraPeso = "###.000"});
    // The body observation on two lines of 150, over the ICMS observations.
    for (int k = 0; k < 2; ++k)
        L.Totais.push_back({38 + k, 2, Padrao, [k](const Registro& r) {
                                return rtl::Copy(U_KORVA::JuntaLinhas(r.Dados->FieldByName("OBSERVACOES_CORPO").AsString()),
                                                 150 * k + 1, 150);
                            }});
    L.Impostos = Tributos{.Linha = 54, .Colunas = {2, 11, 24, 49, 66},
                          .Titulo = "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota",
                          .ColunaTitulo = 2, .AbaixoSoComLinhas = true, .LinhaDepois = 59};
    L.Adicional = Adicionais{.Coluna = 2, .Largura = 70, .Partes = 5, .LinhaAlemDaQuarta = 57};
    L.Classificacao = Classificacoes{.Linha = 60, .Colunas = {2, 18, 34, 50}, .Maximo = 8};
    L.Canhoto = Numero();
    L.Canhoto.push_back({64, 30, Padrao, Corta(Junta({Fixo("Cliente: "), Campo("NOME_CLIENTE")}), 60)});
    L.Canhoto.push_back({64, 95, Padrao, Junta({Fixo("Valor Total: "), Valor("VALOR_TOTAL", "###,###,##0.00")})});
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaOskel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Oskel
