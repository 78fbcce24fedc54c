#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Continuo.h"

#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Dovrak.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Vantor_Selvor.h"
#include "printlayouts/manualinvoices/VantorProdutor.h"

namespace U_Impressao_Nota_Avulsa_Vantor_Continuo {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

Continuacao Quebra(int Limite, int Cursor, std::initializer_list<std::tuple<int, int, const char*>> Asteriscos) {
    Continuacao c;
    c.Limite = Limite;
    c.Cursor = Cursor;
    c.Transporte.TextoPara = "A TRANSPORTAR....           ";
    c.Transporte.TextoDe = "DE TRANSPORTE....           ";
    c.Transporte.MascaraPara = c.Transporte.MascaraDe = "##,###,##0.00";
    c.Transporte.ColunaPara = c.Transporte.ColunaDe = 10;
    // Whatever the sum: the page must say where its items come from.
    c.Transporte.Regra = RegraDe::Sempre;
    for (const auto& [linha, coluna, run] : Asteriscos) c.Asteriscos.push_back({linha, coluna, Padrao, Fixo(run)});
    return c;
}

namespace {

constexpr const char* A8 = "********";

Layout Monta() {
    Layout L;
    L.Despacho = {{4, &U_Impressao_Nota_Avulsa_Vantor_Selvor::ImpressaoNotaAvulsaVantorSelvor},
                  {5, &U_Impressao_Nota_Avulsa_Vantor_Dovrak::ImpressaoNotaAvulsaVantorDovrak}};
    L.Marca = "/*PRG#7962*/";
    L.MarcasGravacao = {.Inicio = true, .Nota = true, .Sequencia = true};
    L.Notas.EnderecoTransportadoraJunto = true;
    L.Notas.HoraAntesDaEmissao = true;
    L.Linhas = 88;
    L.Colunas = 165;
    L.UsaGerenciador = true;
    L.Cabecalho = TabelaCabecalho({.XX = {3, 103}, .Numero = {4, 149}, .Natureza = {10, 3}, .Operacao = {10, 55},
                                   .Nome = {13, 3}, .CGC = {13, 104}, .Emissao = {13, 150},
                                   .Endereco = {15, 3}, .Bairro = {15, 90}, .CEP = {15, 119}, .Saida = {15, 150},
                                   .Cidade = {17, 3}, .Fone = {17, 66}, .UF = {17, 95}, .Inscricao = {17, 103},
                                   .Hora = {17, 150}});
    // The number in the stub band too, on every page.
    L.Cabecalho.push_back({85, 149, Comp12, Numero("000000")});
    L.PorExtenso = Extenso{.Linha = 20, .Coluna = 17, .Largura = 80, .Partes = 0};
    L.Parcelas.Linha = 21;
    for (int i = 0; i < 4; ++i) L.Parcelas.Lugares.push_back({i, 107, 130, 149});
    L.Item = LinhaItem({.Codigo = 2, .Quantidade = 61, .Classificacao = 71, .Situacao = 79, .Unidade = 89, .Peso = 100,
                        .Unitario = 120, .Total = 140, .Icms = 153, .Ipi = 157, .LarguraCodigo = 8,
                        .LarguraUnitario = 10, .LarguraQuantidade = 8, .LarguraClassificacao = 5, .LarguraPeso = 10});
    L.ColunaDescricao = 14;
    L.LarguraDescricao = 45;
    L.ColunaObservacao = 7;
    L.LarguraCorpo = 150;
    L.ColunaObservacaoIcms = 14;
    L.LarguraIcms = 145;
    L.ColunaClausula = 11;
    L.Continua = Quebra(25, 27,
                        {{57, 19, A8}, {57, 50, A8}, {57, 85, A8}, {57, 115, A8}, {57, 145, A8},
                         {59, 19, A8}, {59, 50, A8}, {59, 85, A8}, {59, 115, A8}, {59, 145, A8},
                         {63, 3, A8}, {63, 99, "*"}, {63, 107, A8}, {63, 133, A8},
                         {65, 3, A8}, {65, 96, A8}, {65, 126, "**"}, {65, 133, A8},
                         {67, 5, A8}, {67, 23, A8}, {67, 128, A8}, {67, 151, A8}});
    L.Totais = TabelaCaixas({.BaseIcms = {57, 19}, .Icms = {57, 50}, .BaseSubstituicao = {57, 85},
                             .IcmsSubstituicao = {57, 115}, .TotalProdutos = {57, 145},
                             .Frete = {59, 19}, .Seguro = {59, 50}, .Despesas = {59, 85}, .IPI = {59, 115},
                             .Total = {59, 145},
                             .Transportadora = {63, 3}, .TipoFrete = {63, 99}, .Placa = {63, 107},
                             .CGCTransportadora = {63, 133},
                             .EnderecoTransportadora = {65, 3}, .CidadeTransportadora = {65, 96},
                             .UFTransportadora = {65, 127}, .IETransportadora = {65, 130},
                             .Volumes = {67, 11}, .Especie = {67, 23}, .PesoBruto = {67, 125}, .PesoLiquido = {67, 149},
                             .LarguraPeso = 10, .CampoSubstituicao = "VALOR_ICMS_SUBSTITUICAO", .MascaraPeso = "###.00",
                             .ConteudoFrete = CaixaFrete()});
    L.Producao = VantorProdutor::Nomes({.Linha = 71, .Coluna = 3, .EmpresaSem = 15});
    L.Adicional = Adicionais{.Linha = 72, .Coluna = 3, .Largura = 70, .Partes = 2};
    L.Impostos = Tributos{72, {87, 93, 110, 125, 143}};
    L.Classificacao = Classificacoes{.Linha = 76, .Colunas = {88, 104, 120, 136}, .Maximo = 0};
    L.Canhoto = {
        {85, 40, Padrao, ClienteCanhoto(60)},
        {85, 108, Padrao, ValorTotalCanhoto()},
    };
    return L;
}

}  // namespace

const Layout& Formulario() {
    static const Layout L = Monta();
    return L;
}

void ImpressaoNotaAvulsaVantorContinuo(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    ImpressaoNotaAvulsa::Imprime(Formulario(), AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Vantor_Continuo
