/*
 * Prints a return on one of two forms, chosen by the company of the current return. Monta builds
 * the general form from the EsqueletoMirvak base, and MontaEmpresa6 copies the finished result and
 * replaces what differs, so a change to the first reaches the second wherever it is not
 * overridden. Each layout lives in its own function-local static, and the company-6 one pulls in
 * the general one on its first use. The general entry point can leave by Abort, so its callers
 * must not count on code after the call being reached.
 */
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Mirvak.h"

#include "printlayouts/returns/EsqueletoMirvak.h"
#include "rtl/Exception.h"

namespace U_Impressao_Nota_Devolucao_Mirvak {

using namespace ImpressaoComum;
using namespace ImpressaoNotaDevolucao;

namespace {

// Written as an SQL comment, so it tags a statement without changing its result. The layout and
// the company lookup are given the same text.
const char* const Marca = "/*PRG#6214*/";

// Starts from the shared base and overrides it, so an assignment here wins over whatever the base
// put in the same field.
Layout Monta() {
    Layout L = EsqueletoMirvak::Base(true);
    L.Linhas = 66;
    L.Colunas = 96;
    // On the returned-invoice, header and item queries only.
    L.Marca = Marca;
    L.MarcaPropriedade = false;
    L.UpdatesComMarca = 0;
    // Changes L in place, so a field it sets has to be overridden after this call, as
    // MontaEmpresa6 does with LinhaItensContinuacao.
    EsqueletoMirvak::Continuacao(L, 19, 20);
    L.CabecalhoDoc = {
        {4, 123, Padrao, Fixo("XX")},
        {4, 144, Expandido, Numero("000000")},
        {9, 2, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {9, 49, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {12, 2, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {12, 104, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {12, 148, Padrao, Campo("DATA_EMISSAO")},
        {14, 4, Padrao, Campo("ENDERECO_CLIENTE")},
        {14, 90, Padrao, Campo("BAIRRO_CLIENTE")},
        {14, 124, Padrao, Campo("CEP_CLIENTE")},
        {14, 148, Padrao, Campo("DATA_ENTRADA")},
        {16, 4, Padrao, Campo("CIDADE_CLIENTE")},
        {16, 66, Padrao, Campo("FONE_CLIENTE")},
        {16, 95, Padrao, Campo("UF_CLIENTE")},
        {16, 106, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
    // The members follow the struct's order and not the paper's: Quantidade at 87 is named before
    // Situacao at 75. The weight, 12 wide from column 55, ends at 66 and leaves room before 75.
    L.Item = LinhaProduto({.Codigo = 2, .Descricao = 12, .Quantidade = 87, .Situacao = 75, .Unidade = 81, .Peso = 55,
                           .Unitario = 100, .Total = 120, .Aliquota = 136, .LarguraPeso = 12});
    // The columns are those of Descricao and Total in the product line above, so a line without a
    // product falls under the same headings; move them together.
    L.SemProduto = LinhaDesconto(12, 120);
    L.Totais = TabelaCaixas({.BaseIcms = {39, 12}, .Icms = {39, 44}, .BaseSubstituicao = {39, 80},
                             .IcmsSubstituicao = {39, 110}, .TotalProdutos = {39, 138},
                             .Frete = {41, 12}, .Seguro = {41, 44}, .Despesas = {41, 80}, .IPI = {41, 110},
                             .Total = {41, 138},
                             .Transportadora = {44, 2}, .TipoFrete = {44, 98}, .Placa = {44, 102},
                             .CGCTransportadora = {44, 128},
                             .EnderecoTransportadora = {46, 2}, .CidadeTransportadora = {46, 82},
                             .UFTransportadora = {46, 120}, .IETransportadora = {46, 128},
                             .Volumes = {48, 12}, .Especie = {48, 20}, .PesoBruto = {48, 96}, .PesoLiquido = {48, 118},
                             .Substituicao = false});
    // Appended after the assignment above, which would otherwise discard it.
    L.Totais.push_back({48, 50, Padrao, Fixo("MIRVAK")});
    L.Continua = Fixos({{36, 12, EsqueletoMirvak::Autorizacao},
                        {44, 2, "****************"}, {44, 98, "**"}, {44, 102, "********"}, {44, 128, "********"},
                        {46, 2, "****************"}, {46, 82, "****************"}, {46, 120, "***"}, {46, 128, "*********"},
                        {48, 12, "***"}, {48, 20, "*****"}, {48, 116, "*******"}, {48, 142, "*******"}});
    // The same two lines and five columns as the ten value boxes of Totais, so a continued page
    // shows asterisks where the last one shows amounts. Moving a box means changing both places.
    for (int linha : {39, 41})
        for (int coluna : {12, 44, 80, 110, 138}) L.Continua.push_back({linha, coluna, Padrao, Fixo("******")});
    L.Continua.push_back({56, 2, Padrao, Folha()});
    L.Continua.push_back({62, 144, Expandido, Numero("000000")});
    L.Notas = NotasDevolvidas{53, 23, 57};
    // The last page has its own sheet text, FolhaUltima, at the spot where continued pages print
    // Folha; the number keeps its place on both.
    L.Ultima = {{56, 2, Padrao, FolhaUltima()}, {62, 144, Expandido, Numero("000000")}};
    return L;
}

// One shared instance, returned by const reference: the general form prints from it directly and
// the company-6 form takes a copy.
const Layout& LayoutMirvak() {
    static const Layout L = Monta();
    return L;
}

// The company-6 form: Mirvak's with the items' IPI rate and value in place
// of the weight, its own columns, no tags.
Layout MontaEmpresa6() {
    // A copy, so the changes below leave the general form untouched. What is not replaced here,
    // such as the page size and the returned-invoice block in Notas, stays as Monta set it.
    Layout L = LayoutMirvak();
    // Clears the tag for this layout only; the company lookup in the general entry point still
    // passes Marca.
    L.Marca.clear();
    // Goes with the ALIQUOTA_IPI and VALOR_IPI columns appended to the item line below; keep the
    // switch and the columns together.
    L.Itens.IPIDoProduto = true;
    L.LinhaItensContinuacao = 19;
    L.CabecalhoDoc = {
        {4, 108, Padrao, Fixo("XX")},
        {4, 144, Expandido, Numero("000000")},
        {9, 5, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {9, 50, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {12, 5, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {12, 105, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {12, 148, Padrao, Campo("DATA_EMISSAO")},
        {14, 5, Padrao, Campo("ENDERECO_CLIENTE")},
        {14, 90, Padrao, Campo("BAIRRO_CLIENTE")},
        {14, 124, Padrao, Campo("CEP_CLIENTE")},
        {14, 148, Padrao, Campo("DATA_ENTRADA")},
        {16, 5, Padrao, Campo("CIDADE_CLIENTE")},
        {16, 66, Padrao, Campo("FONE_CLIENTE")},
        {16, 96, Padrao, Campo("UF_CLIENTE")},
        {16, 106, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
    // Peso and Aliquota are not given a column here. The ICMS rate is appended by hand instead, at
    // 135, followed by the IPI rate at 142 and the IPI value at 150.
    L.Item = LinhaProduto({.Codigo = 6, .Descricao = 22, .Quantidade = 82, .Situacao = 67, .Unidade = 75,
                           .Unitario = 97, .Total = 112});
    L.Item.push_back({0, 135, Padrao, Valor("ALIQUOTA_ICMS", "#0")});
    L.Item.push_back({0, 142, Padrao, Valor("ALIQUOTA_IPI", "#0")});
    L.Item.push_back({0, 150, Padrao, Valor("VALOR_IPI", "###,###,##0.00")});
    L.Totais = TabelaCaixas({.BaseIcms = {39, 12}, .Icms = {39, 44}, .BaseSubstituicao = {39, 80},
                             .IcmsSubstituicao = {39, 110}, .TotalProdutos = {39, 138},
                             .Frete = {41, 12}, .Seguro = {41, 44}, .Despesas = {41, 80}, .IPI = {41, 110},
                             .Total = {41, 138},
                             .Transportadora = {44, 4}, .TipoFrete = {44, 100}, .Placa = {44, 104},
                             .CGCTransportadora = {44, 128},
                             .EnderecoTransportadora = {46, 4}, .CidadeTransportadora = {46, 84},
                             .UFTransportadora = {46, 122}, .IETransportadora = {46, 128},
                             .Volumes = {48, 12}, .Especie = {48, 21}, .Substituicao = false});
    L.Totais.push_back({48, 52, Padrao, Fixo("MIRVAK")});
    // Assigning replaces the inherited list whole, including its asterisks, sheet and number
    // entries, which is why they are all added again below with this form's columns.
    L.Continua = Fixos({{37, 12, EsqueletoMirvak::Autorizacao},
                        {44, 4, "****************"}, {44, 100, "**"}, {44, 104, "********"}, {44, 128, "********"},
                        {46, 4, "****************"}, {46, 84, "****************"}, {46, 122, "***"}, {46, 128, "*********"},
                        {48, 12, "***"}, {48, 22, "*****"}, {48, 118, "*******"}, {48, 144, "*******"}});
    for (int linha : {39, 41})
        for (int coluna : {12, 44, 80, 110, 138}) L.Continua.push_back({linha, coluna, Padrao, Fixo("******")});
    L.Continua.push_back({56, 3, Padrao, Folha()});
    L.Continua.push_back({62, 142, Expandido, Numero("000000")});
    // Ultima has to be restated too, or the last page would keep the general form's columns, 2 and
    // 144, instead of 3 and 142.
    L.Ultima = {{56, 3, Padrao, FolhaUltima()}, {62, 142, Expandido, Numero("000000")}};
    return L;
}

}  // namespace

// Can also be called directly, in which case no company is checked and the call returns normally
// after printing.
void ImpressaoNotaDevolucaoMirvakEmpresa6(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const Layout L = MontaEmpresa6();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

void ImpressaoNotaDevolucaoMirvak(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    // The current return's company chooses the form for the whole selection.
    if (EmpresaDaDevolucaoAtual(Tela, Marca) == 6) {
        // The whole job is handed over here, and the other function opens its own layout.
        ImpressaoNotaDevolucaoMirvakEmpresa6(Tela, RDprint);
        // Leaves by exception, so the general form below is not printed as well and the caller's
        // remaining steps are skipped. A plain return would stop the second print but let the
        // caller carry on.
        rtl::Abort();
    }
    ImpressaoNotaDevolucao::Imprime(LayoutMirvak(), Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Mirvak
