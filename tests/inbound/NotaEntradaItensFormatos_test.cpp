// How the items tab shows the amounts, rates and quantities of a note's
// items: each listed field with its display format once the item dataset
// opens, the box count by the material's composition.
#include <initializer_list>
#include <string>

#include "ItemFixture.h"
#include "db/Fields.h"
#include "db/Query.h"

namespace inbound_test {
namespace {

std::string FormatoDe(db::TQuery& q, const char* campo) {
    db::TField* f = q.FindField(campo);
    if (!f) return "(no field)";
    auto* n = dynamic_cast<db::TNumericField*>(f);
    return n ? n->DisplayFormat : "(not numeric)";
}

// The item screen's fixture under a name of this file's own.
class ItensFormatos : public ItemTela {};

TEST_F(ItensFormatos, TheItemsDatasetShowsEachFieldInItsFormat) {
    struct Caso {
        const char* formato;
        std::initializer_list<const char*> campos;
    };
    const Caso casos[] = {
        {"###,###,##0.00",
         {"VALOR_TOTAL", "I.VALOR_TOTAL", "VALOR_IPI", "VALOR_MERCADORIA", "IPI", "PERCENTUAL_DESCONTO",
          "PERCENTUAL_ACRESCIMO", "VALOR_DESCONTO", "VALOR_ACRESCIMO", "VALOR_BASE_DEPRECIACAO_BEM",
          "VALOR_DEPRECIACAO_ACUMULADA", "BASE_CALCULO_ICMS_ST", "VALOR_ICMS_ST", "VALOR_ICMS_NFE", "BASE_CALCULO_ICMS",
          "VALOR_FRETE", "VALOR_IPI_NFE", "BASE_CALCULO_IPI", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS",
          "VALOR_PIS_NFE", "VALOR_COFINS_NFE", "BASE_CALCULO_ISS", "VALOR_ISS", "DESPESAS_ACESSORIAS",
          "DESPESAS_ADUANEIRAS", "IOF", "BASE_CALCULO_IMPORTACAO", "VALOR_IMPOSTO_IMPORTACAO",
          "BASE_CALCULO_ICMS_ST_RETIDO", "DESCONTO_NOTA", "VALOR_ICMS_ST_RETIDO", "IMPRIME_OBS_VALOR_ICMS",
          "IMPRIME_OBS_BASE_CALCULO_ICMS", "DIFAL_BASE_ICMS_DESTINO", "DIFAL_VALOR_ICMS_INICIO",
          "DIFAL_VALOR_ICMS_DESTINO", "DIFAL_VALOR_COMBATE_POBREZA", "BASE_DIFERENCIAL_ALIQUOTA",
          "DIFERENCIAL_ALIQUOTA", "VALOR_DESONERACAO", "VALOR_ICMS_DESTACADO_NFE", "VALOR_DIFERENCIAL_ALIQUOTA",
          "BASE_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET"}},
        {"###,###,##0.0000", {"QUANTIDADE_CONVERSAO", "REDUCAO_ICMS", "ICMS", "ALIQUOTA_REDUCAO_ICMS_ST"}},
        {",0.0000", {"QUANTIDADE_UND", "ICMS_DIFERIDO", "ADREMICMSRETEN", "ADREMICMSRET", "PERCENTUAL_DESTINO"}},
        {"###,##0.0000000", {"VALOR_UNITARIO"}},
        {",0.0000000", {"VALOR_UNITARIO_ITEM"}},
        {"###,##0.000000", {"CUSTO_MEDIO"}},
        {",0.00",
         {"PERCENTUAL_DESCONTO_ITEM", "VALOR_DESCONTO_ITEM", "TAXA_DEPRECIACAO_BEM", "VALOR_ORIGINAL_CIAP_BEM",
          "QBCMONORETEN", "VICMSMONORETEN", "QBCMONORET", "VICMSMONORET"}},
        {",0.000", {"VALOR_BASE_CIAP_BEM"}},
        {"#0.00",
         {"ALIQUOTA_ICMS_ST", "CREDITO_PRESUMIDO_PIS_COFINS", "ALIQUOTA_ICMS_INTERNO", "ALIQUOTA_ISS",
          "ALIQUOTA_ICMS_ST_RETIDO", "ALIQUOTA_RED_ICMS_ST_RETIDO", "IMPRIME_OBS_ALIQUOTA_ICMS",
          "IMPRIME_OBS_ALIQUOTA_REDUCAO", "IMPORT_VALOR_ADICIONAL_RENOV", "DIFAL_ALIQUOTA_INTERESTADUAL",
          "DIFAL_ALIQUOTA_ICMS_DESTINO", "DIFAL_ALIQUOTA_REDUCAO_DESTINO", "DIFAL_PERCENTUAL_PARTILHA",
          "DIFAL_PERCENTUAL_POBREZA", "ALIQUOTA_DESONERACAO", "ALIQUOTA_ESTADO_ORIGEM", "ALIQUOTA_CALCULO_FCP_ST",
          "ALIQUOTA_CALCULO_FCP_ST_RET"}},
        {"#0.0000", {"ALIQUOTA_PERCENTUAL_PIS", "ALIQUOTA_PERCENTUAL_COFINS"}},
    };
    NotaComItem();
    NaDetalhe([&](Tela& d) {
        db::TQuery& i = *d.Q_Item_Entrada;
        ASSERT_EQ(i.RecordCount(), 1);
        for (const Caso& c : casos)
            for (const char* campo : c.campos) EXPECT_EQ(FormatoDe(i, campo), c.formato) << campo;
        // the figures as the tab shows them
        i.Edit();
        i.FieldByName("VALOR_PIS_NFE").SetValue(1234.5);
        i.FieldByName("ALIQUOTA_REDUCAO_ICMS_ST").SetValue(33.3333);
        EXPECT_EQ(i.FieldByName("VALOR_PIS_NFE").DisplayText(), "1.234,50");
        EXPECT_EQ(i.FieldByName("ALIQUOTA_REDUCAO_ICMS_ST").DisplayText(), "33,3333");
        i.Cancel();
        // whole boxes, unless a product of the material is a composition
        EXPECT_EQ(FormatoDe(i, "QUANTIDADE_CAIXA"), ",0");
        Exec("INSERT INTO KORVA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO, SEQUENCIAL_PRODUTO_FILHO, "
             "QUANTIDADE) VALUES (1, 91, 92, 1)");
        i.Close();
        i.Open();
        EXPECT_EQ(FormatoDe(i, "QUANTIDADE_CAIXA"), ",0.00");
    });
}

}  // namespace
}  // namespace inbound_test
