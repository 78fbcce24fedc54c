/*
 * Holds the layout that other forms copy and prints Osmira's own form from a copy of it. Monta
 * fills the tables, LayoutOsmira keeps the single instance, and the entry point makes a second
 * layout that adds the continued pages. Keeping the two apart lets a derived form start from the
 * one-page steps and state its own item area. A change in Monta therefore reaches both Osmira's
 * form and any form that copies the layout without replacing the changed part.
 */
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Osmira.h"

#include "printlayouts/returns/ImpressaoNotaDevolucao.h"

namespace U_Impressao_Nota_Devolucao_Osmira {

using namespace ImpressaoComum;

namespace {

ImpressaoNotaDevolucao::Layout Monta() {
    ImpressaoNotaDevolucao::Layout L;  // the frame's defaults are this layout's steps
    // Each entry is line, column, font and text source; the source is called at print time, so the
    // table holds no data of a return.
    L.CabecalhoDoc = {
        {7, 144, Expandido, Numero()},
        {8, 119, Padrao, Fixo("XX")},
        {14, 8, Padrao, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {14, 52, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {17, 9, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {17, 115, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {17, 150, Padrao, Campo("DATA_EMISSAO")},
        {19, 9, Padrao, Campo("ENDERECO_CLIENTE")},
        {19, 89, Padrao, Campo("BAIRRO_CLIENTE")},
        {19, 128, Padrao, Campo("CEP_CLIENTE")},
        {19, 150, Padrao, Campo("DATA_ENTRADA")},
        {21, 9, Padrao, Campo("CIDADE_CLIENTE")},
        {21, 70, Padrao, Campo("FONE_CLIENTE")},
        {21, 98, Padrao, Campo("UF_CLIENTE")},
        {21, 120, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
    L.Item = {
        {0, 18, Padrao, Campo("DESCRICAO_PRODUTO", 53)},
        {0, 70, Padrao, ValorR("PESO", "#,###,###.000", 12)},
        {0, 91, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 97, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 100, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 108, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.00", 10)},
        {0, 135, Padrao, ValorR("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 10)},
        {0, 156, Padrao, Valor("ALIQUOTA_ICMS", "##0.00")},
    };
    // Not part of a table, so a copy that replaces the tables still carries this value.
    L.Obs.Inteira = 120;
    // The zeros keep one digit before the decimal separator and two after it, so an amount below
    // one still shows its leading zero.
    const std::string M = "###,###,##0.00";
    L.Totais = {
        {45, 26, Padrao, Valor("BASE_ICMS", M)},
        {45, 60, Padrao, Valor("IMPOSTO_ICMS", M)},
        {45, 90, Padrao, Valor("BASE_ICMS_SUBSTITUICAO", M)},
        {45, 120, Padrao, Valor("IMPOSTO_ICMS_SUBSTITUICAO", M)},
        {45, 148, Padrao, Valor("TOTAL_PRODUTOS", M)},
        {47, 26, Padrao, Valor("FRETE", M)},
        {47, 60, Padrao, Fixo("0,00")},
        {47, 90, Padrao, Valor("DESPESAS_ACESSORIAS", M)},
        {47, 120, Padrao, Valor("VALOR_TOTAL_IPI", M)},
        {47, 148, Padrao, Valor("VALOR_TOTAL", M)},
        {50, 9, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {50, 92, Padrao, Campo("TIPO_FRETE")},
        {50, 103, Comp12, Campo("PLACA_VEICULO")},
        {50, 138, Padrao, Campo("CGC_TRANSPORTADORA")},
        {52, 9, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {52, 79, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {52, 122, Padrao, Campo("UF_TRANSPORTADORA")},
        {52, 138, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {54, 20, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {54, 34, Padrao, Campo("ESPECIE_VOLUMES")},
        {54, 130, Padrao, Valor("PESO_BRUTO", "###.000")},
        {54, 152, Padrao, Valor("PESO_LIQUIDO", "###.000")},
    };
    L.Tributacao = ImpressaoNotaDevolucao::Tributos{
        57, 10,
        {
            {0, 10, Padrao, AD(Campo("CODIGO_NATUREZA_OPERACAO"), 7)},
            {0, 19, Padrao, ValorAD("BASE_CALCULO", "#,###,##0.00", 12)},
            {0, 32, Padrao, AE(Campo("OBSERVACAO"), 22)},
            {0, 57, Padrao, ValorAD("IMPOSTO_CREDITADO", "#,###,##0.00", 12)},
            {0, 74, Padrao, Valor("ALIQUOTA", "##0.00")},
        }};
    L.Rodape = {{68, 107, Expandido, Numero()}};
    return L;
}

}  // namespace

// Returned by const reference and shared for the life of the program; a caller that needs changes
// copies it first.
const ImpressaoNotaDevolucao::Layout& LayoutOsmira() {
    static const ImpressaoNotaDevolucao::Layout L = Monta();
    return L;
}

void ImpressaoNotaDevolucaoOsmira(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    // The lambda runs once, at the first print, and lets the static be const although it is
    // modified while being built.
    static const ImpressaoNotaDevolucao::Layout L = [] {
        ImpressaoNotaDevolucao::Layout l = LayoutOsmira();
        // The form holds items on lines 28 to 40, the observation below.
        ImpressaoNotaDevolucao::ContinuaNaArea(l, 40, 18);
        return l;
    }();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_Osmira
