/*
 * Derives a form from the Osmira reference layout and prints it through the shared routine. Monta
 * copies the reference, then replaces its header, item, totals, tax and foot tables and sets its
 * own page size and item area. Of what the reference's own Monta sets, only Obs.Inteira comes
 * through unchanged, together with the frame's defaults. The continued pages are stated here,
 * because the reference is handed out without any.
 */
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_NemtraNorte.h"

#include "printlayouts/returns/ImpressaoNotaDevolucao.h"
#include "printlayouts/returns/U_Impressao_Nota_Devolucao_Osmira.h"

namespace U_Impressao_Nota_Devolucao_NemtraNorte {

using namespace ImpressaoComum;

namespace {

ImpressaoNotaDevolucao::Layout Monta() {
    // The auto-free declaration makes a copy of the shared const layout, so nothing set below
    // reaches Osmira's own form.
    ImpressaoNotaDevolucao::Layout L = U_Impressao_Nota_Devolucao_Osmira::LayoutOsmira();
    L.Linhas = 66;
    L.Colunas = 166;
    L.Preview.reset();
    // Matches the fixed 0,00 in the two boxes of Totais where the reference prints the
    // substitution base and tax; those fields are not read by this form.
    L.Cabecalho.Substituicao = false;
    L.LinhaItens = 22;
    // Items on lines 22 to 35, the observation below.
    ImpressaoNotaDevolucao::ContinuaNaArea(L, 35, 11);
    // The line right after the last item line, 35. If the item area grows, this has to move down
    // with it or items and observation would overlap.
    L.Obs.Linha = 36;
    L.Obs.Coluna = 11;
    // A return whose inbound invoice is printed or cancelled prints but stays
    // as it is.
    L.SemGravacao = {"I", "C"};
    L.CabecalhoDoc = {
        {2, 101, Padrao, Fixo("XX")},
        {2, 145, Expandido, Numero()},
        {7, 2, Comp17, Campo("DESCRICAO_NATUREZA_OPERACAO", 40)},
        {7, 51, Padrao, Campo("CODIGO_NATUREZA_OPERACAO")},
        {10, 2, Padrao, Campo("RAZAO_SOCIAL_CLIENTE")},
        {10, 110, Padrao, CGC("CGC_CLIENTE", "TIPO_PESSOA")},
        {10, 145, Padrao, Campo("DATA_EMISSAO")},
        {12, 2, Padrao, Campo("ENDERECO_CLIENTE")},
        {12, 90, Padrao, Campo("BAIRRO_CLIENTE")},
        {12, 123, Padrao, Campo("CEP_CLIENTE")},
        {12, 145, Padrao, Campo("DATA_ENTRADA")},
        {14, 2, Padrao, Campo("CIDADE_CLIENTE")},
        {14, 64, Padrao, Campo("FONE_CLIENTE")},
        {14, 94, Padrao, Campo("UF_CLIENTE")},
        {14, 110, Padrao, Campo("INSCRICAO_ESTADUAL_CLIENTE")},
    };
    // The weight, 12 wide from column 105, ends at 116, directly before the unit price at 117;
    // widening it means moving the columns to its right.
    L.Item = {
        {0, 2, Padrao, ValorR("CODIGO_PRODUTO", "#######", 7)},
        {0, 11, Padrao, Campo("DESCRICAO_PRODUTO", 53)},
        {0, 86, Padrao, Campo("CODIGO_SITUACAO_TRIBUTARIA")},
        {0, 91, Padrao, Campo("CODIGO_UNIDADE_MEDIDA", 3)},
        {0, 97, Padrao, ValorR("QUANTIDADE", "00#.###", 7)},
        {0, 105, Padrao, ValorR("PESO", "#,###,###.000", 12)},
        {0, 117, Padrao, ValorR("VALOR_UNITARIO", "###,###,##0.00", 10)},
        {0, 138, Padrao, ValorR("VALOR_TOTAL_PRODUTO", "###,###,##0.00", 10)},
        {0, 157, Padrao, Valor("ALIQUOTA_ICMS", "#0.0")},
    };
    const std::string M = "###,###,##0.00";
    L.Totais = {
        {40, 12, Padrao, Valor("BASE_ICMS", M)},
        {40, 44, Padrao, Valor("IMPOSTO_ICMS", M)},
        {40, 80, Padrao, Fixo("0,00")},
        {40, 110, Padrao, Fixo("0,00")},
        {40, 138, Padrao, Valor("TOTAL_PRODUTOS", M)},
        {42, 12, Padrao, Valor("FRETE", M)},
        {42, 44, Padrao, Fixo("0,00")},
        {42, 80, Padrao, Valor("DESPESAS_ACESSORIAS", M)},
        {42, 110, Padrao, Valor("VALOR_TOTAL_IPI", M)},
        {42, 138, Padrao, Valor("VALOR_TOTAL", M)},
        {45, 4, Padrao, Campo("RAZAO_SOCIAL_TRANSPORTADORA")},
        {45, 94, Padrao, Campo("TIPO_FRETE")},
        {45, 103, Comp12, Campo("PLACA_VEICULO")},
        {45, 128, Padrao, Campo("CGC_TRANSPORTADORA")},
        {47, 4, Padrao, Campo("ENDERECO_TRANSPORTADORA")},
        {47, 82, Padrao, Campo("CIDADE_TRANSPORTADORA")},
        {47, 120, Padrao, Campo("UF_TRANSPORTADORA")},
        {47, 128, Padrao, Campo("INSCRICAO_ESTADUAL_TRANSP")},
        {49, 15, Padrao, Campo("QUANTIDADE_VOLUMES")},
        {49, 34, Padrao, Campo("ESPECIE_VOLUMES")},
        {49, 116, Padrao, Valor("PESO_BRUTO", "###.000")},
        {49, 142, Padrao, Valor("PESO_LIQUIDO", "###.000")},
    };
    L.Tributacao = ImpressaoNotaDevolucao::Tributos{
        52, 4,
        {
            {0, 4, Padrao, AD(Campo("CODIGO_NATUREZA_OPERACAO"), 7)},
            {0, 13, Padrao, ValorAD("BASE_CALCULO", "#,###,##0.00", 12)},
            {0, 26, Padrao, AE(Campo("OBSERVACAO"), 22)},
            {0, 51, Padrao, ValorAD("IMPOSTO_CREDITADO", "#,###,##0.00", 12)},
            {0, 68, Padrao, Valor("ALIQUOTA", "##0.00")},
        }};
    L.Rodape = {{61, 142, Expandido, Numero()}};
    return L;
}

}  // namespace

void ImpressaoNotaDevolucaoNemtraNorte(rtl::TComponent* Tela, rdprint::TRDprint* RDprint) {
    // Built on the first print, which also builds the Osmira reference if nothing has asked for it
    // yet.
    static const ImpressaoNotaDevolucao::Layout L = Monta();
    ImpressaoNotaDevolucao::Imprime(L, Tela, RDprint);
}

}  // namespace U_Impressao_Nota_Devolucao_NemtraNorte
