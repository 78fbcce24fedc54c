#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Mirvak_Quimica.h"

#include <climits>
#include <string>

#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/manualinvoices/U_Impressao_Nota_Avulsa_Grevik.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Avulsa_Mirvak_Quimica {

using namespace ImpressaoComum;
using namespace ImpressaoNotaAvulsa;

namespace {

Tabela Numero() { return {{62, 142, Expandido, ImpressaoComum::Numero("000000")}}; }

std::string Vencimentos(const Registro& r) {
    return LinhaVencimentos({"SELECT tr.Data_Vencimento, max(ROWNUM) num",
                             "FROM KORVA_MAT.nota_saida ns,",
                             "korva_fin.titulo_receber tr,",
                             "korva_fin.relacionamento_titulo_receber rtr",
                             "WHERE ns.CODIGO_EMPRESA               = :codigo_empresa",
                             "AND ns.SEQUENCIAL_NOTA_SAIDA        = :sequencial_nota_saida",
                             "AND ns.SEQUENCIAL_NOTA_SAIDA(+)     = rtr.SEQUENCIAL_NOTA_SAIDA",
                             "AND tr.sequencial_titulo_receber(+) = rtr.sequencial_titulo_receber",
                             "GROUP BY tr.Data_Vencimento"},
                            r.Dados->FieldByName("CODIGO_EMPRESA").AsFloat(),
                            r.Dados->FieldByName("SEQUENCIAL_NOTA_SAIDA").AsFloat());
}

Tabela Asteriscos() {
    Tabela t;
    for (int linha : {39, 41})
        for (int coluna : {12, 44, 80, 110, 138}) t.push_back({linha, coluna, Padrao, Fixo("******")});
    for (const auto& [linha, coluna, run] : std::initializer_list<std::tuple<int, int, const char*>>{
             {44, 4, "****************"}, {44, 100, "**"}, {44, 104, "********"}, {44, 128, "********"},
             {46, 4, "****************"}, {46, 84, "****************"}, {46, 122, "***"}, {46, 128, "*********"},
             {48, 12, "***"}, {48, 22, "*****"}, {48, 118, "*******"}, {48, 144, "*******"}})
        t.push_back({linha, coluna, Padrao, Fixo(run)});
    return t;
}

Layout Monta() {
    Layout L;
    L.Notas.HoraSaida = false;
    L.Notas.Empresa = false;
    L.Notas.ICMSST = Substituicao::Nenhuma;
    L.Notas.RegimeDecreto = true;
    L.UnidadeDoProduto = false;
    L.IPIAoFim = true;
    L.Dialogo = true;
    L.QuandoNotas = AberturaNotas::AntesDoDialogo;
    L.Setup = false;
    L.Linhas = 66;
    L.Colunas = 166;
    L.LPP = rdprint::Seis;
    L.Fonte = rdprint::S20cpp;
    L.Cabecalho = TabelaCabecalho({.XX = {4, 108}, .Numero = {4, 144}, .Natureza = {9, 5}, .Operacao = {9, 50},
                                   .Nome = {12, 5}, .CGC = {12, 105}, .Emissao = {12, 148},
                                   .Endereco = {14, 5}, .Bairro = {14, 90}, .CEP = {14, 124}, .Saida = {14, 148},
                                   .Cidade = {16, 5}, .Fone = {16, 66}, .UF = {16, 96}, .Inscricao = {16, 106},
                                   .EstiloXX = Comp12});
    L.Item = {
        {0, 6, Padrao, Completa(Campo("CODIGO_PRODUTO"), 7)},
        {0, 63, Padrao, Campo("Codigo_Classificacao", 4)},
        {0, 67, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 75, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 82, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 97, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.0000", 10)},
        {0, 112, Padrao, ValorR("VALOR_TOTAL", "###,###,##0.00", 10)},
        {0, 135, Padrao, Valor("ICMS", "#0")},
        {0, 142, Padrao, Valor("ALIQUOTA_IPI", "#0")},
        {0, 150, Padrao, Valor("VALOR_IPI", "###,###,##0.00")},
    };
    U_Impressao_Nota_Avulsa_Grevik::Forma F{.Linhas = 13, .Cursor = 20, .CursorNovaPagina = 19, .PassoAntes = false,
                                            .ObservacaoNasLinhas = false, .ColunaDescricao = 22, .LinhaIcms = 35,
                                            .IcmsAbaixoAte = 23};
    F.PaginaCheia = Asteriscos();
    const Tabela numero = Numero();
    F.PaginaCheia.insert(F.PaginaCheia.end(), numero.begin(), numero.end());
    L.Itens = [F](Nota& n) { U_Impressao_Nota_Avulsa_Grevik::Itens(n, F); };
    L.ColunaObservacao = 6;
    L.ColunaObservacaoIcms = 6;
    L.PartesCorpo = 0;
    L.LargurasIcms = {139, 159, 152};
    L.Limite = INT_MAX;  // no item limit: the area carries over
    L.Totais = TabelaCaixas({.BaseIcms = {39, 12}, .Icms = {39, 44}, .BaseSubstituicao = {39, 80},
                             .IcmsSubstituicao = {39, 110}, .TotalProdutos = {39, 138},
                             .Frete = {41, 12}, .Seguro = {41, 44}, .Despesas = {41, 80}, .IPI = {41, 110},
                             .Total = {41, 138},
                             .Transportadora = {44, 4}, .TipoFrete = {44, 100}, .Placa = {44, 104},
                             .CGCTransportadora = {44, 128},
                             .EnderecoTransportadora = {46, 4}, .CidadeTransportadora = {46, 84},
                             .UFTransportadora = {46, 122}, .IETransportadora = {46, 128},
                             .Volumes = {48, 12}, .Especie = {48, 22}, .PesoBruto = {48, 118}, .PesoLiquido = {48, 144},
                             .Substituicao = false, .LarguraPeso = 0, .MascaraPeso = "###.000"});
    // The body observation on lines 35 and 36, over the ICMS observations.
    for (int k = 0; k < 2; ++k)
        L.Totais.push_back({35 + k, 4, Padrao, [k](const Registro& r) {
                                return rtl::Copy(U_KORVA::JuntaLinhas(r.Dados->FieldByName("OBSERVACOES_CORPO").AsString()),
                                                 150 * k + 1, 150);
                            }});
    L.Impostos = Tributos{.Linha = 52, .Colunas = {2, 11, 24, 49, 66},
                          .Titulo = "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota",
                          .ColunaTitulo = 3, .AbaixoSoComLinhas = true, .LinhaDepois = 54};
    L.Adicional = Adicionais{.Coluna = 3, .Largura = 70, .Partes = 7, .LinhaAlemDaQuarta = 57};
    L.Classificacao = Classificacoes{.Linha = 57, .Colunas = {3, 18, 34, 50}, .Maximo = 8};
    // The due dates after the additional observations (the stub's block
    // prints last).
    L.Canhoto = Numero();
    L.Canhoto.push_back({56, 5, Padrao, &Vencimentos});
    L.Canhoto.push_back({62, 31, Padrao, Corta(Junta({Fixo("Cliente: "), Campo("NOME_CLIENTE")}), 60)});
    L.Canhoto.push_back({62, 96, Padrao, Junta({Fixo("Valor Total: "), Valor("VALOR_TOTAL", "###,###,##0.00")})});
    return L;
}

}  // namespace

void ImpressaoNotaAvulsaMirvakQuimica(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint) {
    static const Layout L = Monta();
    ImpressaoNotaAvulsa::Imprime(L, AOwner, RDprint);
}

}  // namespace U_Impressao_Nota_Avulsa_Mirvak_Quimica
