// The older mapping screen's own lists and its freight rows: the items
// without the newer screen's remittance, box, withheld-ST and FCP fields,
// the grouping mark as a truth value that the posting groups by; a CT-e
// 2.00's component rows with their ICMS rate and the CT-e's own ICMS base
// and amount, and its titles at the load.
#include <string>
#include <vector>

#include "TelaAntiga.h"
#include "db/Fields.h"
#include "db/MemTable.h"
#include "rtl/Exception.h"
#include "vcl/ScriptedUi.h"
#include "vcl/cxGrid.h"

using namespace tela_antiga_teste;

// The items keep only this screen's fields; the occurrence and cattle lists
// do not exist; an item marked "Agrupar Qtde" gives its group its quantity
// when the note is posted.
TEST_F(MapeiaAntiga, ItemsWithThisScreensFieldsAndTheMarkAsATruthValue) {
    SementesGravacao();
    auto& t = Carrega2(NFe310(), "NFE");
    for (db::TDataSet* l : {static_cast<db::TDataSet*>(t.RxMemoryData), static_cast<db::TDataSet*>(t.RxMemoryDataAux)})
        for (const char* c : {"NotaRemessa", "SequencialNotaSaida", "QtdeCxPc", "PctReducaoAliq",
                              "FORMATO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO", "BASE_CALCULO_ICMS_ST_RETIDO",
                              "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO", "BASE_CALCULO_FCP_ST",
                              "ALIQUOTA_CALCULO_FCP_ST", "VALOR_FCP_ST", "BASE_CALCULO_FCP_ST_RET",
                              "ALIQUOTA_CALCULO_FCP_ST_RET", "VALOR_FCP_ST_RET"})
            EXPECT_EQ(l->FindField(c), nullptr) << l->Name() << "." << c;
    ASSERT_NE(t.RxMemoryData->FindField("AgruparMaterial"), nullptr);
    EXPECT_EQ(t.RxMemoryData->FieldByName("AgruparMaterial").DataType(), db::ftBoolean);
    EXPECT_EQ(t.RxMemoryDataAux->FindField("AgruparMaterial"), nullptr);
    EXPECT_EQ(t.RxMemoryBO, nullptr);
    EXPECT_EQ(t.RxMemoryOcAnimais, nullptr);
    EXPECT_NE(t.RxMemoryData->FindField("ReducaoIcms"), nullptr);  // the rule's reduction of an NF-e item stays

    Categoria(70);
    CompletaItens();
    t.edt_DataEmi->SetDate(rtl::StrToDate("15/08/2016"));
    // The clerk ticks "Agrupar Qtde" on the third item (500 of the 1790.5).
    db::TDataSet& d = *t.RxMemoryData;
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    auto* v = t.cxGrid1DBBandedTableView1;
    v->SetFocusedColumn(t.cxGrid1DBBandedTableView1AgruparMaterial);
    ASSERT_TRUE(v->ToggleFocusedCheck());
    if (d.State() != db::dsBrowse) d.Post();
    ASSERT_TRUE(d.Locate("id_item", rtl::Variant(int64_t(3))));
    EXPECT_TRUE(d.FieldByName("AgruparMaterial").AsBoolean());
    erp.Ui().ClearLog();
    t.B_GravaClick(t.B_Grava);
    ASSERT_FALSE(erp.Ui().Texts().empty());
    EXPECT_EQ(erp.Ui().Texts().back(), "Documento 45678 - Dados Importados com sucesso.");
    EXPECT_EQ(erp.Scalar("SELECT COUNT(*) FROM KORVA_MAT.ITEM_ENTRADA").AsInteger(), 1);
    EXPECT_EQ(erp.Scalar("SELECT QUANTIDADE FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 500);
    EXPECT_NEAR(erp.Scalar("SELECT VALOR_MERCADORIA FROM KORVA_MAT.ITEM_ENTRADA").AsFloat(), 28334.45, 0.005);
}

