#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Mirvak.h"

#include <climits>

#include "db/DataSet.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Grevik.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Mirvak_Quimica.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Mirvak {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

Tabela Numero() { return {{62, 142, Expandido, ImpressaoComum::Numero("000000")}}; }

// A text line: no quantity, not a product, or a description past 200.
bool Texto(const db::TDataSet& q, const std::string& descricao) {
    return q.FieldByName("QUANTIDADE").AsFloat() == 0 || q.FieldByName("TIPO").AsString() != "P" ||
           rtl::Length(descricao) > 200;
}

Layout Monta() {
    Layout L;
    // Company 6 prints on its own form.
    L.Despacho = {{6, &U_Impressao_Nota_Avulsa_Mirvak_Quimica::ImpressaoNotaAvulsaMirvakQuimica}};
    L.Marca = "/*PRG#6201*/";
    L.MarcasGravacao.Inicio = false;
    L.Notas.HoraSaida = false;
    L.Notas.Empresa = false;
    L.Notas.ICMSST = Substituicao::Nenhuma;
    L.UnidadeDoProduto = false;
    L.TipoDoItem = true;
    L.Dialogo = true;
    L.QuandoNotas = AberturaNotas::AntesDoDialogo;
    L.Linhas = 66;
    L.Colunas = 166;
    L.LPP = rdprint::Seis;
    L.Fonte = rdprint::S20cpp;
    L.Cabecalho = TabelaCabecalho({.XX = {4, 106}, .Numero = {4, 144}, .Natureza = {9, 2}, .Operacao = {9, 49},
                                   .Nome = {12, 2}, .CGC = {12, 104}, .Emissao = {12, 148},
                                   .Endereco = {14, 4}, .Bairro = {14, 90}, .CEP = {14, 124}, .Saida = {14, 148},
                                   .Cidade = {16, 4}, .Fone = {16, 66}, .UF = {16, 95}, .Inscricao = {16, 106},
                                   .EstiloXX = Comp12});
    const Celula codigo{0, 2, Padrao, Completa(Campo("CODIGO_PRODUTO"), 7)};
    L.Item = {
        codigo,
        {0, 58, Padrao, ValorR("PESO", "#####.00", 6)},
        {0, 70, Padrao, Campo("Codigo_Classificacao", 4)},
        {0, 75, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 81, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 87, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 100, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.0000", 10)},
        {0, 120, Padrao, ValorR("VALOR_TOTAL", "###,###,##0.00", 10)},
        {0, 136, Padrao, Valor("ICMS", "#0.0")},
        {0, 142, Padrao, Valor("IPI", "#0.0")},
        {0, 150, Padrao, ValorR("IPI_VALOR", "###,###,##0.00", 8)},
    };
    U_Impressao_Nota_Avulsa_Grevik::Forma F{.Linhas = 12, .Cursor = 20, .PassoAntes = false,
                                            .ObservacaoNasLinhas = false, .ColunaDescricao = 12, .LinhaIcms = 32};
    F.PaginaCheia = U_Impressao_Nota_Avulsa_Grevik::Asteriscos(98, 12, 39);
    const Tabela numero = Numero();
    F.PaginaCheia.insert(F.PaginaCheia.end(), numero.begin(), numero.end());
    F.Texto = &Texto;
    F.ItemTexto = {codigo};
    L.Itens = [F](Nota& n) { U_Impressao_Nota_Avulsa_Grevik::Itens(n, F); };
    // The ICMS observations from 32 at column 6 in pieces of 139, 159 and 152.
    L.ColunaObservacao = 6;
    L.ColunaObservacaoIcms = 6;
    L.PartesCorpo = 0;
    L.LargurasIcms = {139, 159, 152};
    L.Limite = INT_MAX;  // no item limit: the area carries over
    L.Totais = TabelaCaixas({.BaseIcms = {39, 12}, .Icms = {39, 44}, .BaseSubstituicao = {39, 80},
                             .IcmsSubstituicao = {39, 110}, .TotalProdutos = {39, 138},
                             .Frete = {41, 12}, .Seguro = {41, 44}, .Despesas = {41, 80}, .IPI = {41, 110},
                             .Total = {41, 138},
                             .Transportadora = {44, 2}, .TipoFrete = {44, 98}, .Placa = {44, 102},
                             .CGCTransportadora = {44, 128},
                             .EnderecoTransportadora = {46, 2}, .CidadeTransportadora = {46, 82},
                             .UFTransportadora = {46, 120}, .IETransportadora = {46, 128},
                             .Volumes = {48, 12}, .Especie = {48, 20}, .PesoBruto = {48, 116}, .PesoLiquido = {48, 142},
                             .Substituicao = false, .LarguraPeso = 0, .MascaraPeso = "###.000"});
    // The body observation on two lines of 150.
    for (int k = 0; k < 2; ++k)
        L.Totais.push_back({35 + k, 2, Padrao, [k](const Registro& r) {
                                return rtl::Copy(U_KORVA::JuntaLinhas(r.Dados->FieldByName("OBSERVACOES_CORPO").AsString()),
                                                 150 * k + 1, 150);
                            }});
    L.Impostos = Tributos{.Linha = 51, .Colunas = {2, 11, 24, 49, 66},
                          .Titulo = "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota",
                          .ColunaTitulo = 2, .AbaixoSoComLinhas = true, .LinhaDepois = 53};
    L.Adicional = Adicionais{.Coluna = 2, .Largura = 70, .Partes = 7, .LinhaAlemDaQuarta = 57};
    L.Classificacao = Classificacoes{.Linha = 57, .Colunas = {2, 18, 34, 50}, .Maximo = 8};
    L.Canhoto = Numero();
    L.Canhoto.push_back({61, 30, Padrao, Corta(Junta({Fixo("Cliente: "), Campo("NOME_CLIENTE")}), 60)});
    L.Canhoto.push_back({61, 95, Padrao, Junta({Fixo("Valor Total: "), Valor("VALOR_TOTAL", "###,###,##0.00")})});
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaMirvak(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Mirvak
