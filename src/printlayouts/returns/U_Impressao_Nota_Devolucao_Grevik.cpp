/*
 * Takes the layout of the Fentira return, replaces what differs on this form and passes the result
 * to the shared return printer. The tables are lists of line, column, style and a function that
 * reads the current record, so values are fetched only while printing. What Monta does not assign
 * stays as Fentira has it, and a change to that layout reaches this form too. The finished layout
 * is built at the first call and reused.
 */
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Grevik.h"

#include <tuple>
#include <vector>

#include "db/Query.h"
#include "foundation/U_KORVA.h"
#include "printlayouts/returns/ImpressaoNotaDevolucao.h"
#include "printlayouts/returns/U_ImpressaoNotaDevolucaoFentira.h"
#include "rdprint/RDprint.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Devolucao_Grevik {

using namespace ImpressaoComum;

namespace {

const char* const Marca = "/*PRG#7595*/";

// The carrier's tax number formatted by its entity's kind of person.
std::string CGCTransportadora(const Registro& r) {
    // Any other kind of person, an empty one included, returns the number just as it is stored.
    std::string cgc = r.Dados->FieldByName("CGC_TRANSPORTADORA").AsString();
    const std::string tipo = r.Dados->FieldByName("TIPO_PESSOA_TRANSP").AsString();
    if (tipo == "J") return U_KORVA::FormataCNPJ(cgc);
    if (tipo == "F") return U_KORVA::FormataCPF(cgc);
    return cgc;
}

// A product sold by the kilogram shows its quantity after its description
// and its weight in the quantity column.
bool Quilo(const Registro& r) { return r.Dados->FieldByName("CODIGO_UNIDADE_MEDIDA").AsString() == "KG"; }

ImpressaoNotaDevolucao::Layout Monta() {
    // A copy of its own: the assignments below leave Fentira's layout untouched. They have to
    // follow this line, since it fills every member.
    ImpressaoNotaDevolucao::Layout L = U_ImpressaoNotaDevolucaoFentira::LayoutFentira();
    L.Dialogo = true;
    L.Setup = false;
    L.Colunas = 96;
    // Emptied, not set to false, so that this form carries no value of its own or of Fentira's for
    // it.
    L.UsaGerenciadorImpr.reset();
    L.Cabecalho.ObservacaoDaNotaEntrada = false;
    L.Cabecalho.TipoPessoaTransportadora = true;
    L.Marca = Marca;
    L.UpdatesComMarca = 1;  // the write-back's first UPDATE only
    L.RecuoDevolucao = " ";
    L.CampoSituacao = "SITUACAO";
    L.SemGravacao = {"I", "C"};
    L.LinhaItens = 18;
    L.LinhasContagem = 17;
    L.LinhasQuebra = 17;
    L.TesteAntes = true;
    L.Transporte.ColunaPara = 28;
    L.Transporte.ColunaDe = 10;
    L.Transporte.MascaraDe = "###,##0.00";
    L.Transporte.Regra = RegraDe::Positivo;
    L.LimiteLinhas = 0;
    L.ColunaObsLinha = 0;
    L.Notas = ImpressaoNotaDevolucao::NotasDevolvidas{54, 23, 58};
    L.Obs = {.Campo = "OBSERVACAO", .Corrida = false, .Linha = 37, .Coluna = 1, .Largura = 152, .Linhas = 3, .Inteira = 0};
    // The issue date stands twice, at column 146 on the first page and at 148 on the continued
    // ones; the page mark lets only one of them print.
    L.CabecalhoDoc = {
        {3, 119, Padrao, Fixo("XX")},
        {3, 144, Expandido, Numero("000000")},
        {8, 1, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {8, 56, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {11, 1, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {11, 104, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {11, 146, Padrao, Campo("DATA_EMISSAO"), Paginas::Primeira},
        {11, 148, Padrao, Campo("DATA_EMISSAO"), Paginas::Continuacao},
        {13, 1, Padrao, Campo("ENDERECO_CLIENTE")},
        {13, 80, Padrao, Campo("BAIRRO_CLIENTE")},
        {13, 124, Padrao, Campo("CEP_CLIENTE")},
        {13, 146, Padrao, Campo("DATA_ENTRADA")},
        {15, 1, Padrao, Campo("CIDADE_CLIENTE")},
        {15, 66, Padrao, Campo("FONE_CLIENTE")},
        {15, 97, Padrao, Campo("UF_CLIENTE")},
        {15, 106, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
    // The tests on columns 91 and 94 exclude each other, which they must, as a weight 12 wide from
    // 91 would run over 94. Unit KG, quantity 2, weight 50: the 2 follows the description and the
    // 50 stands at 91. Unit CX, quantity 5: the 5 stands at 94, and a quantity of 0 prints nothing
    // there. Only the exact text "KG" counts as a kilogram.
    L.Item = {
        {0, 2, Padrao, ValorR("CODIGO_PRODUTO", "#######", 7)},
        {0, 14, Padrao,
         [](const Registro& r) {
             // The description is cut to 40 characters before the quantity is added, so a long
             // description cannot push the quantity out.
             std::string d = rtl::Copy(r.Dados->FieldByName("DESCRICAO_PRODUTO").AsString(), 1, 40);
             return Quilo(r) ? d + " - " + Mascara("00#.###", r.Dados->FieldByName("QUANTIDADE").AsFloat()) : d;
         }},
        {0, 55, Padrao, ValorR("PESO", "#,###,###.000", 12)},
        {0, 77, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 85, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 91, Padrao, Se(Quilo, ValorR("PESO", "#,###,###.000", 12))},
        {0, 94, Padrao,
         Se([](const Registro& r) { return !Quilo(r) && r.Dados->FieldByName("QUANTIDADE").AsFloat() != 0; },
            ValorR("QUANTIDADE", "00#.###", 7))},
        {0, 106, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.00", 10)},
        {0, 126, Padrao, ValorR("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 10)},
        {0, 140, Padrao, Valor("ALIQUOTA_ICMS", "#0.0")},
    };
    // For rows without a product: just the text and, when it is above zero, the discount, placed
    // in column 126 where the items have their total.
    L.SemProduto = {
        {0, 14, Padrao, Campo("DESCRICAO_PRODUTO", 40)},
        {0, 126, Padrao, Se(Positivo("VALOR_DESCONTO"), ValorR("VALOR_DESCONTO", "#,0.00;0", 10))},
    };
    // One mask for all the amount boxes below, so that they change together.
    const std::string M = "###,###,##0.00";
    L.Totais = {
        {42, 12, Padrao, Valor("BASE_ICMS", M)},
        {42, 44, Padrao, Valor("IMPOSTO_ICMS", M)},
        {42, 80, Padrao, Fixo("0,00")},
        {42, 110, Padrao, Fixo("0,00")},
        {42, 138, Padrao, Valor("TOTAL_PRODUTOS", M)},
        {44, 12, Padrao, Valor("FRETE", M)},
        {44, 44, Padrao, Fixo("0,00")},
        {44, 80, Padrao, Valor("DESPESAS_ACESSORIAS", M)},
        {44, 110, Padrao, Valor("VALOR_TOTAL_IPI", M)},
        {44, 138, Padrao, Valor("VALOR_TOTAL", M)},
        {47, 1, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {47, 94, Padrao, Campo("TIPO_FRETE")},
        {47, 102, Comp12, Campo("PLACA_VEICULO")},
        {47, 128, Padrao, CGCTransportadora},
        {49, 1, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {49, 82, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {49, 120, Padrao, Campo("UF_TRANSPORTADORA")},
        {49, 128, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {51, 5, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {51, 20, Padrao, Campo("ESPECIE_VOLUMES")},
        {51, 116, Padrao, Valor("PESO_BRUTO", "###.00")},
        {51, 142, Padrao, Valor("PESO_LIQUIDO", "###.00")},
    };
    // Assigning the list drops the entries inherited from Fentira; the loops below then add to
    // this new list, so they must stay after it.
    L.Continua = {
        {39, 12, Padrao, Fixo("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32")},
        {59, 2, Padrao, ImpressaoNotaDevolucao::Folha()},
    };
    for (int linha : {42, 44})
        for (int coluna : {12, 44, 80, 110, 138}) L.Continua.push_back({linha, coluna, Padrao, Fixo("******")});
    for (const auto& [linha, coluna, texto] : std::vector<std::tuple<int, int, std::string>>{
             {47, 2, "****************"}, {47, 94, "**"}, {47, 102, "********"}, {47, 128, "********"},
             {49, 2, "****************"}, {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"},
             {51, 5, "***"}, {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"}})
        L.Continua.push_back({linha, coluna, Padrao, Fixo(texto)});
    L.Rodape = {
        {63, 40, Padrao,
         [](const Registro& r) {
             // The cut applies to label and name together: "Cliente: " takes 9 characters and
             // leaves 51 for the name. Starting at column 40, the text ends at 99 at the latest,
             // clear of the total at 105.
             return rtl::Copy("Cliente: " + r.Dados->FieldByName("RAZAO_SOCIAL_CLIENTE").AsString(), 1, 60);
         }},
        {63, 105, Padrao,
         [](const Registro& r) {
             return "Valor Total: " + Mascara("###,###,##0.00", r.Dados->FieldByName("VALOR_TOTAL").AsFloat());
         }},
        {63, 144, Expandido, Numero("000000")},
    };
    L.Ultima = {{59, 2, Padrao, ImpressaoNotaDevolucao::FolhaUltima()}};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoGrevik(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    static const ImpressaoNotaDevolucao::Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Grevik
