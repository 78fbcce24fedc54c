// "Calcular" on the item's DIFAL tab writes the item's DIFAL form back on
// every exit. On a record not in edit that write fails like the others and
// the user is told, the screen going on; an error of the database's
// computation still leaves the form written.
#include <string>

#include "ItemFixture.h"
#include "rtl/Messages.h"

namespace inbound_test {
namespace {

class ItemDifal : public ItemTela {};

TEST_F(ItemDifal, TheCalculationWritesTheFormBackOrSaysWhyNot) {
    const std::string naoEditando = rtl::msg::NotEditing();
    struct Caso {
        const char* nome;
        bool editando;
        double mercadoria, destino;
        std::string erro;  // a part of the error shown
    };
    const Caso casos[] = {
        // rates but no goods value: nothing is shared, only the form written
        {"not in edit, no goods value", false, 0, 18, naoEditando},
        {"not in edit, the amounts shared", false, 1000, 18, naoEditando},
        {"not in edit, no destination rate", false, 1000, 0, naoEditando},
        // the double base over a destination rate of 100 divides by zero
        {"in edit, the database refuses the base", true, 1000, 100, "divisor is equal to zero"},
    };
    NotaComItem("10");
    CfopDeEntrada(2102, "FE");
    Exec("UPDATE KORVA_MAT.FORNECEDOR SET FORMA_CALCULO_DIFAL = 'D' WHERE CODIGO_FORNECEDOR = 500");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        NoItem([&](Item& t) {
            db::TQuery& i = *t.MainTable;
            i.FieldByName("FORMA_CALCULO_DIFAL").SetValue(std::string("U"));
            i.FieldByName("BASE_CALCULO_ICMS").SetValue(1000);
            i.FieldByName("VALOR_MERCADORIA").SetValue(c.mercadoria);
            i.FieldByName("DIFAL_ALIQUOTA_ICMS_DESTINO").SetValue(c.destino);
            i.FieldByName("DIFAL_ALIQUOTA_INTERESTADUAL").SetValue(12);
            i.FieldByName("DIFAL_BASE_ICMS_DESTINO").SetValue(7);
            i.FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(2102);
            t.habilitaAbaDifal();
            // the tab is taken in edit: leaving the purchase quantity writes
            ASSERT_TRUE(ui().SelectPage(t.PageControl4, t.tbDifal));
            // stored as the asset tabs store it, which leaves it in edit
            t.gravaItemSemEventos();
            if (!c.editando) i.Cancel();
            ASSERT_EQ(i.State() == db::dsEdit, c.editando);
            const std::string antes = i.FieldByName("FORMA_CALCULO_DIFAL").AsString();
            ui().ClearLog();
            EXPECT_TRUE(ui().Click(t.btnCalculoDifal));
            std::string textos;
            for (const std::string& x : ui().Texts()) textos += x + " | ";
            EXPECT_TRUE(ui().Shown(c.erro)) << textos;
            EXPECT_FALSE(ui().Shown("A Alíquota UF Término não foi informada.")) << textos;
            EXPECT_EQ(i.FieldByName("FORMA_CALCULO_DIFAL").AsString(), c.editando ? "D" : antes);
            EXPECT_DOUBLE_EQ(i.FieldByName("DIFAL_BASE_ICMS_DESTINO").AsFloat(), 7);
        });
    }
}

}  // namespace
}  // namespace inbound_test
