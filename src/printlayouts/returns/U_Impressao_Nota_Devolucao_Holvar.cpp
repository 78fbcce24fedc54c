/*
 * Derives this form from the Osmira return layout: Monta copies it, overrides the page measures,
 * numbering and tables, and LayoutHolvar keeps the one finished copy. Both the print entry here
 * and other layouts that build on this one go through LayoutHolvar. The tables hold functions
 * instead of values, so the record, the form number and the fiscal post are read while a page is
 * printed.
 */
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Holvar.h"

#include <tuple>
#include <vector>

#include "db/Query.h"
#include "printlayouts/returns/ImpressaoNotaDevolucao.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Osmira.h"
#include "rtl/Strings.h"

namespace U_Impressao_Nota_Devolucao_Holvar {

using namespace ImpressaoComum;

std::string PostoFiscal() {
    return "CODIGO DO POSTO FISCAL: " + Ajuste("Holvar", "CodigoPostoFiscal", PadraoPostoFiscal);
}

namespace {

ImpressaoNotaDevolucao::Layout Monta() {
    // Members not assigned below keep Osmira's values, so a change to that layout can show up on
    // this form as well.
    ImpressaoNotaDevolucao::Layout L = U_Impressao_Nota_Devolucao_Osmira::LayoutOsmira();
    L.Dialogo = false;
    L.CabecalhoAntes = true;
    L.Fonte = rdprint::S17cpp;
    L.LPP = rdprint::Oito;
    L.Linhas = 68;
    L.Colunas = 80;
    // Leaves the preview unset, which is a third state beside true and false.
    L.Preview.reset();
    L.PropriedadeDaTela = false;
    L.Cabecalho.PropriedadeDaNota = true;
    L.Cabecalho.Substituicao = false;
    L.Numero = ImpressaoNotaDevolucao::Numeracao::SequenciaAntes;
    L.SemGravacao = {"I", "C"};
    L.LinhaItens = 18;
    L.AvancaAntes = true;
    L.ObsItem = ImpressaoNotaDevolucao::ObservacaoItem{33, 80};
    L.LinhasContagem = 20;
    L.LinhasQuebra = 19;
    L.TesteAntes = false;
    L.ItensAcimaDaObservacao = true;
    L.Transporte.ColunaPara = 32;
    L.Transporte.ColunaDe = 32;
    L.Obs = {.Campo = "OBSERVACAO", .Corrida = false, .Linha = 36, .Coluna = 33, .Largura = 80, .Linhas = 3, .Inteira = 0};
    L.Tributacao.reset();
    L.CabecalhoDoc = {
        {3, 112, Padrao, Fixo("X")},
        {3, 130, Padrao, NumeroSeis()},
        {8, 24, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 25)},
        {8, 50, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {11, 24, Padrao,
         [](const Registro& r) {
             // Code and name share one field: code 15 and name LOJA print as "15- LOJA".
             return r.Dados->FieldByName("CODIGO_CLIENTE").AsString() + "- " +
                    r.Dados->FieldByName("RAZAO_SOCIAL_CLIENTE").AsString();
         }},
        {11, 101, Padrao, Campo("CGC_CLIENTE")},
        {11, 126, Padrao, Campo("DATA_EMISSAO")},
        {13, 24, Padrao, Campo("ENDERECO_CLIENTE")},
        {13, 81, Padrao, Campo("BAIRRO_CLIENTE")},
        {13, 109, Padrao, Campo("CEP_CLIENTE"), Paginas::Primeira},
        {13, 109, Padrao,
         [](const Registro& r) { return CortaCEP(r.Dados->FieldByName("CEP_CLIENTE").AsString()); },
         Paginas::Continuacao},
        {13, 126, Padrao, TrechoCampo("DATA_ENTRADA", 1, 10)},
        {15, 24, Padrao, Campo("CIDADE_CLIENTE")},
        {15, 75, Padrao, Campo("FONE_CLIENTE")},
        {15, 92, Padrao, Campo("UF_CLIENTE")},
        {15, 102, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
        {15, 126, Padrao, TrechoCampo("DATA_ENTRADA", 11, 20)},
    };
    L.Item = {
        {0, 24, Padrao, ValorAD("CODIGO_PRODUTO", "######", 7)},
        {0, 33, Padrao, Campo("DESCRICAO_PRODUTO", 25)},
        {0, 89, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        // A weighed item is billed by its weight, as the note's products total.
        {0, 95, Padrao, ImpressaoNotaDevolucao::QuantidadeFaturada("##0.000#", 10)},
        {0, 107, Padrao, ValorAD("VALOR_UNITARIO", "###,###,##0.00", 10)},
        {0, 122, Padrao, ValorAD("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 11)},
        {0, 133, Padrao, AD(Taxa("ALIQUOTA_ICMS", "###%"), 5)},
    };
    const std::string M = "###,###,##0.00";
    // Amounts are set to the right within a width: 15 from column 24 ends at 38, before the next
    // box at 41, and 21 from column 105 ends at 125. A wider mask has to be checked against the
    // neighbouring box.
    L.Totais = {
        {41, 24, Padrao, ValorAD("BASE_ICMS", M, 15)},
        {41, 41, Padrao, ValorAD("IMPOSTO_ICMS", M, 15)},
        {41, 72, Padrao, Fixo("0,00")},
        {41, 94, Padrao, Fixo("0,00")},
        {41, 105, Padrao, ValorAD("TOTAL_PRODUTOS", M, 21)},
        {43, 24, Padrao, ValorAD("FRETE", M, 15)},
        {43, 52, Padrao, Fixo("0,00")},
        {43, 94, Padrao, Fixo("0,00")},
        {43, 105, Padrao, ValorAD("VALOR_TOTAL", M, 21)},
        {46, 24, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {46, 91, Padrao, Campo("TIPO_FRETE")},
        {46, 109, Padrao, Campo("UF_TRANSPORTADORA")},
        {46, 114, Padrao, Campo("CGC_TRANSPORTADORA")},
        {48, 24, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {48, 81, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {50, 30, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {50, 46, Padrao, Campo("ESPECIE_VOLUMES")},
        {50, 102, Padrao, ValorAD("PESO_BRUTO", "#,##0.000", 9)},
        {50, 119, Padrao, ValorAD("PESO_LIQUIDO", "#,##0.000", 9)},
    };
    // Empties the list inherited from Osmira. The loop only adds, so without this both forms'
    // marks would print.
    L.Continua.clear();
    // The marks do not sit at the starting columns of Totais throughout: the products total fills
    // columns 105 to 125 and its asterisks stand at 114, inside that span. The lists do not match
    // box for box either, so a box moved in Totais has to be compared with this one by hand.
    for (const auto& [linha, coluna, texto] : std::vector<std::tuple<int, int, std::string>>{
             {41, 24, "******"}, {41, 52, "******"}, {41, 72, "******"}, {41, 94, "******"}, {41, 114, "******"},
             {43, 24, "******"}, {43, 52, "******"}, {43, 94, "******"}, {43, 114, "******"},
             {46, 24, "****************"}, {46, 109, "***"}, {46, 114, "********"},
             {48, 24, "****************"}, {48, 81, "*******"}, {48, 114, "*********"},
             {50, 30, "***"}, {50, 46, "*****"}, {50, 64, "DIVERSAS"}, {50, 102, "*******"}, {50, 119, "*******"}})
        L.Continua.push_back({linha, coluna, Padrao, Fixo(texto)});
    // PostoFiscal is called from inside the lambda. Stored as a finished text, it would be fixed
    // when the layout is built, and a new setting would not show until the program is restarted.
    L.Rodape = {
        {53, 78, Padrao, [](const Registro&) { return PostoFiscal(); }},
        {64, 124, Padrao, NumeroSeis()},
    };
    return L;
}

}  // namespace

// Built at the first call, when Osmira's layout is fetched too, and valid until the program ends.
// The reference is const, so a layout that builds on this one must take a copy before changing
// anything.
const ImpressaoNotaDevolucao::Layout& LayoutHolvar() {
    static const ImpressaoNotaDevolucao::Layout L = Monta();
    return L;
}

void ImpressaoNotaDevolucaoHolvar(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    ImpressaoNotaDevolucao::Imprime(LayoutHolvar(), Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Holvar
