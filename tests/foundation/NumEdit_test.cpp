// The numeric edit box: parsing, typing rules, display and range events.
#include "foundation/NumEdit.h"
#include "support/NumerosComVirgula.h"
#include "support/ErpFixture.h"
#include "vcl/Builder.h"
#include "vcl/Forms.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

class NumEditTest : public testsupport::ErpTest {
protected:
    void SetUp() override {
        f = vcl::CreateForm<vcl::TForm>(nullptr);
        n = vcl::Make<TNumEdit>(f, f, "N1");
        outro = vcl::Make<vcl::TEdit>(f, f, "E1");
        f->Show();
    }
    void TearDown() override {
        f->Free();
        ErpTest::TearDown();
    }
    vcl::TForm* f;
    TNumEdit* n;
    vcl::TEdit* outro;
};

// The same under a comma-decimal LC_NUMERIC, as the Qt application leaves
// it on a plant machine: the C library's conversions must not be asked.
TEST_F(NumEditTest, ValueParsing) {
    struct Caso {
        const char* texto;
        long double valor;
    } casos[] = {{"1.234,50", 1234.5L}, {"-12,00", -12}, {"abc", 0}, {"-", 0}, {"-0,00", 0}, {"N1", 0}, {"1,2,3", 1.23L}};
    auto confere = [&](const char* local) {
        for (const auto& c : casos) {
            n->SetText(c.texto);
            EXPECT_NEAR(double(n->Value()), double(c.valor), 1e-9) << c.texto << " " << local;
        }
        n->SetValue(-1234.5L);
        EXPECT_EQ(n->DisplayText(), "-1.234,50") << local;
        n->SetValue(-0.004L);
        EXPECT_EQ(n->Text(), "0,00") << local;
    };
    confere("C");
    testsupport::TNumerosComVirgula virgula;
    if (!virgula.Ativo()) GTEST_SKIP() << virgula.Motivo();
    confere("pt_BR");
}

// A value written to the box rounds half away from zero, also on exact
// binary ties; what the box then reads back is the rounded amount.
TEST_F(NumEditTest, WrittenValuesRoundHalfAwayFromZero) {
    struct Caso {
        long double valor;
        int decimais;
        const char* texto;
        double lido;
    } casos[] = {{0.125L, 2, "0,13", 0.13},   {2.5L, 0, "3", 3},          {-0.125L, 2, "-0,13", -0.13},
                 {-2.5L, 0, "-3", -3},       {1.005, 2, "1,01", 1.01},   {2.675, 2, "2,68", 2.68},
                 {0.0049, 2, "0,00", 0},     {-0.005L, 2, "-0,01", -0.01}};
    for (const auto& c : casos) {
        n->SetDecimals(c.decimais);
        n->SetValue(c.valor);
        EXPECT_EQ(n->Text(), c.texto) << double(c.valor);
        EXPECT_NEAR(double(n->Value()), c.lido, 1e-12) << double(c.valor);
    }
    // Fewer decimals re-format the value the box holds, the same way.
    n->SetDecimals(3);
    n->SetValue(1234.125L);
    n->SetDecimals(2);
    EXPECT_EQ(n->Text(), "1234,13");
    EXPECT_EQ(n->DisplayText(), "1.234,13");
}

TEST_F(NumEditTest, TypingAndDisplay) {
    erp.Ui().Type(n, "1234,5");
    EXPECT_EQ(n->Text(), "1234,5");
    erp.Ui().Click(outro);
    EXPECT_EQ(n->DisplayText(), "1.234,50");
    n->SetValue(12);
    n->SetFocus();
    n->SetSelStart(2);
    f->DispatchChar('-');
    EXPECT_EQ(n->Text(), "-12,00");
    n->SetSelStart(3);
    f->DispatchChar('-');
    EXPECT_EQ(n->Text(), "12,00");
    n->SetValue(0);
    n->SetSelStart(1);
    f->DispatchChar('-');
    EXPECT_EQ(n->Text(), "0,00");
    n->SetSelStart(int(n->Text().size()));  // full decimal part, caret at the end
    int beeps = n->BeepCount();
    f->DispatchChar('7');
    EXPECT_EQ(n->BeepCount(), beeps + 1);
    f->DispatchChar(8);  // Backspace deletes only the character before the caret
    EXPECT_EQ(n->Text(), "0,0");
    f->DispatchChar('x');
    EXPECT_EQ(n->BeepCount(), beeps + 2);
    n->SetDecimals(0);
    n->SetSelStart(1);
    f->DispatchChar(',');
    EXPECT_EQ(n->BeepCount(), beeps + 3);
}

TEST_F(NumEditTest, RangeCheckOnLeaving) {
    int eventos = 0;
    n->OnOutOfRange = [&](rtl::TObject* s) {
        EXPECT_EQ(s, n);
        ++eventos;
    };
    n->MinValue = 1;
    n->MaxValue = 10;
    erp.Ui().Type(n, "50");
    erp.Ui().Click(outro);
    EXPECT_EQ(eventos, 1);
    EXPECT_EQ(f->ActiveControl(), n);
    n->MinValue = n->MaxValue = 0;
    erp.Ui().Click(outro);
    EXPECT_EQ(eventos, 1);
    EXPECT_EQ(f->ActiveControl(), outro);
}

}  // namespace
