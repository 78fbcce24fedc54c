/*
 * Prints returns that draw their own form number instead of taking the inbound invoice's. Monta
 * starts from the EsqueletoMirvak base, sets the number mode to Formulario and registers
 * ProximoNumero, which the shared routine can call with the state of the current run.
 * ProximoNumero weighs three sources, the stored invoices, the company's sequence and the last
 * number of this run, and the greatest wins. The layout is built once, so the run's state stays in
 * Execucao and never in the layout.
 */
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Oskel.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "db/Query.h"
#include "printlayouts/returns/EsqueletoMirvak.h"

namespace U_Impressao_Nota_Devolucao_Oskel {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

// The company's greatest series-6 "NF" number of its inbound and outbound
// invoices plus one (0 when it has none), read without lock, but never at
// or below a number already given: a number written back moves neither
// maximum, so the company's form sequence, which the write-back moves, keeps
// the numbers of separate runs apart (when the company has its row), and
// the number the run drew last those of one run.
double ProximoNumero(Execucao& x) {
    // Read from the current header row, so the number belongs to the company of the return at
    // hand.
    const double empresa = x.Cabecalho->FieldByName("CODIGO_EMPRESA").AsFloat();
    // Each half yields a single maximum, null when the company has no such invoice, and the outer
    // MAX passes over a null half. With 120 inbound and 134 outbound the result is 135. UNION ALL
    // is enough, since a duplicate cannot change a maximum.
    std::unique_ptr<db::TQuery> q(NovaQuery(nullptr, {"        SELECT MAX(nota_entrada)+1 numero_nota ",
                                                      "          FROM ( ",
                                                      "        SELECT MAX(nota_entrada) nota_entrada ",
                                                      "          FROM korva_mat.nota_entrada ",
                                                      "         WHERE codigo_empresa = :codigo_empresa ",
                                                      "           AND serie = '6' ",
                                                      "           AND especie = 'NF' ",
                                                      "        UNION ALL ",
                                                      "        SELECT MAX(nota_saida) nota_entrada ",
                                                      "          FROM korva_mat.nota_saida ",
                                                      "         WHERE codigo_empresa = :codigo_empresa ",
                                                      "           AND serie = '6' ",
                                                      "           AND especie = 'NF' ) "}));
    q->ParamByName("codigo_empresa").SetAsFloat(empresa);
    q->Open();
    double numero = q->FieldByName("numero_nota").AsFloat();
    // No sequence value leaves the invoices' maximum as it is; otherwise the greater of the two is
    // taken, so 135 against a sequence of 138 gives 138.
    if (const std::optional<double> sequencia = SequenciaSeguinte(empresa)) numero = std::max(numero, *sequencia);
    // Sorteado is empty until the run has drawn a number. After 138 was drawn, a second return
    // gets at least 139, even if the query and the sequence still answer 138.
    return x.Sorteado ? std::max(numero, *x.Sorteado + 1) : numero;
}

Layout Monta() {
    Layout L = EsqueletoMirvak::Base(true);
    L.Linhas = 66;
    L.Colunas = 166;
    // These three settings belong together: the mode asks for a form number, the field name says
    // where the situation is read for it, and the callback supplies the next value.
    L.Numero = Numeracao::Formulario;
    L.CampoSituacaoNumero = "SITUACAO_DEVOLUCAO";
    L.ProximoNumero = ProximoNumero;
    // Works on L in place, after the base has filled it and before the tables below are assigned.
    EsqueletoMirvak::Continuacao(L, 24, 21);
    L.CabecalhoDoc = {
        {8, 102, Padrao, Fixo("XX")},
        {4, 144, Expandido, Numero("000000")},
        {14, 2, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {14, 49, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {17, 2, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {17, 104, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {17, 148, Padrao, Campo("DATA_EMISSAO")},
        {19, 4, Padrao, Campo("ENDERECO_CLIENTE")},
        {19, 79, Padrao, Campo("BAIRRO_CLIENTE")},
        {19, 124, Padrao, Campo("CEP_CLIENTE")},
        {19, 148, Padrao, Campo("DATA_ENTRADA")},
        {21, 4, Padrao, Campo("CIDADE_CLIENTE")},
        {21, 66, Padrao, Campo("FONE_CLIENTE")},
        {21, 95, Padrao, Campo("UF_CLIENTE")},
        {21, 106, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
    // The initializers follow the struct's order, so Quantidade at 99 comes before Situacao at 88.
    // The weight, 12 wide from 72, ends at 83, clear of the 88.
    L.Item = LinhaProduto({.Codigo = 2, .Descricao = 12, .Quantidade = 99, .Situacao = 88, .Unidade = 94, .Peso = 72,
                           .Unitario = 119, .Total = 145, .Aliquota = 156, .LarguraPeso = 12});
    L.SemProduto = LinhaDesconto(12, 120);
    // No position is given for PesoBruto and PesoLiquido, so they keep the struct's defaults.
    L.Totais = TabelaCaixas({.BaseIcms = {42, 12}, .Icms = {42, 44}, .BaseSubstituicao = {42, 80},
                             .IcmsSubstituicao = {42, 110}, .TotalProdutos = {42, 138},
                             .Frete = {44, 12}, .Seguro = {44, 44}, .Despesas = {44, 80}, .IPI = {44, 110},
                             .Total = {44, 138},
                             .Transportadora = {47, 2}, .TipoFrete = {47, 98}, .Placa = {47, 102},
                             .CGCTransportadora = {47, 128},
                             .EnderecoTransportadora = {49, 2}, .CidadeTransportadora = {49, 82},
                             .UFTransportadora = {49, 120}, .IETransportadora = {49, 128},
                             .Volumes = {51, 12}, .Especie = {51, 20}, .Substituicao = false});
    L.Totais.push_back({51, 50, Padrao, Fixo("MIRVAK")});
    L.Continua = Fixos({{39, 12, EsqueletoMirvak::Autorizacao},
                        {47, 2, "****************"}, {47, 98, "**"}, {47, 102, "********"}, {47, 128, "********"},
                        {49, 2, "****************"}, {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"},
                        {51, 12, "***"}, {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"}});
    // Repeats the lines and columns of the ten value boxes in Totais, so continued pages carry
    // asterisks where the last page has amounts; change both together.
    for (int linha : {42, 44})
        for (int coluna : {12, 44, 80, 110, 138}) L.Continua.push_back({linha, coluna, Padrao, Fixo("******")});
    L.Continua.push_back({52, 2, Padrao, Folha()});
    L.Continua.push_back({63, 144, Expandido, Numero("000000")});
    L.Notas = NotasDevolvidas{53, 23, 57};
    // Same positions as the last two entries of Continua, with FolhaUltima in place of Folha.
    L.Ultima = {{52, 2, Padrao, FolhaUltima()}, {63, 144, Expandido, Numero("000000")}};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoOskel(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    // The static holds the address of ProximoNumero but no number, so every print draws afresh.
    static const Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Oskel
