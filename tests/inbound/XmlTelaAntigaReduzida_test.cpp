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

namespace {

// The CT-e 2.00's components under category 71, whose freight parameter maps
// FRETE PESO with ICMS '090' at 7 %; the CT-e states ICMS20 with a base of
// 1224.40 and 146.93 of tax for its whole service of 1530.50.
class FretesAntigos : public MapeiaAntiga {
protected:
    void SetUp() override {
        MapeiaAntiga::SetUp();
        erp.Exec("INSERT INTO KORVA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, DESCRICAO, "
                 "CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'TRIBUTADA INTEGRALMENTE', 1)");
    }
    TelaV2& Abre(const char* IcmsPara) {
        erp.Exec("DELETE FROM KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 71");
        if (*IcmsPara)
            erp.Exec(std::string("INSERT INTO KORVA_MAT.DEPARA_SITUACAO_TRIBUTARIA (CODIGO_ST_DE, CODIGO_ST_PARA, "
                                 "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES ('20', '") +
                     IcmsPara + "', 71)");
        if (v2) v2->Free();
        v2 = nullptr;
        Carrega2(CTe200(), "CTE");
        return *v2;
    }
};

}  // namespace

// FRETE PESO takes its parameter's situation and rate, then the category's
// translation of the CT-e's ICMS situation: an untaxed one clears the rate,
// a taxed one keeps the parameter's; without a translation the parameter's
// situation stays with the rate written after it.
TEST_F(FretesAntigos, TheFreightRowsRateFollowsItsTranslatedSituation) {
    struct Caso {
        const char* Traducao;
        std::string Situacao, Aliquota;
    } casos[] = {
        {"090", "090", "00,00"},
        {"000", "000", "07,00"},
        {"", "090", "07,00"},
    };
    for (const Caso& c : casos) {
        auto& t = Abre(c.Traducao);
        Categoria(71);
        EXPECT_EQ(Campo(0, "ProdutoDescricao"), "FRETE PESO");
        EXPECT_EQ(Campo(0, "IcmsPara"), c.Situacao) << c.Traducao;
        EXPECT_EQ(t.RxMemoryData->FieldByName("AliquotaIcms").DisplayText(), c.Aliquota) << c.Traducao;
    }
}

// The titles at the load: the invoice by its original value, without its
// two instalments (a `dup` is no invoice and has no `vOrig`); the category's
// exit without carrier rules builds it again the same way, counted from 0.
TEST_F(FretesAntigos, TheInvoiceWithoutItsInstalmentsAsTitle) {
    Abre("090");
    EXPECT_EQ(Titulos2(), (std::vector<Titulo>{{"1530.50", "5678", "14/05/2013", 1, 0, 0}}));
    Categoria(71);
    EXPECT_EQ(Titulos2(), (std::vector<Titulo>{{"1530.50", "5678", "14/05/2013", 0, 0, 0}}));
}

// The CT-e's ICMS base and amount reach the component rows once: each row
// its share by value, the rows adding up to the CT-e's own figures, by hand
// as under the automatic rules, the row of a freight parameter too. A CT-e
// without components keeps them whole on its one row.
TEST_F(FretesAntigos, TheCTesICMSIsSharedOverItsComponentRows) {
    struct Caso {
        bool Automatico;
        std::vector<std::string> Base, Valor;
    } casos[] = {{false, {"960", "64,4", "200"}, {"115,2", "7,73", "24"}},
                 {true, {"960", "64,4", "200"}, {"115,2", "7,73", "24"}}};
    for (const Caso& c : casos) {
        if (c.Automatico)
            erp.Exec("INSERT INTO KORVA.CONFIG_KORVA (INICIO_IMPOSTO_ENTRADA_AUTO) VALUES "
                     "(TO_DATE('01/01/2024','DD/MM/YYYY'))");
        auto& t = Abre("090");
        t.edt_Data->SetDate(rtl::StrToDate("01/03/2026"));
        t.HabilitaDesabilitaImpostoEntradaAutomatico();
        ASSERT_EQ(t.vImpostoEntradaAutomatico, c.Automatico);
        Categoria(71);
        // FRETE PESO (1200.00) has a parameter; PEDAGIO (80.50) and GRIS
        // (250.00) have none.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Campo(i, "BaseCalculoIcms"), c.Base[size_t(i)]) << i << " automatic " << c.Automatico;
            EXPECT_EQ(Campo(i, "ValorIcms"), c.Valor[size_t(i)]) << i << " automatic " << c.Automatico;
        }
    }
    v2->Free();
    v2 = nullptr;
    Carrega2(Tira(Tira(Tira(CTe200(), "<Comp>", "</Comp>"), "<Comp>", "</Comp>"), "<Comp>", "</Comp>"), "CTE");
    Categoria(71);
    EXPECT_EQ(Campo(0, "BaseCalculoIcms"), "1224,4");
    EXPECT_EQ(Campo(0, "ValorIcms"), "146,93");
}
