// The Enter rule per base and control kind, Escape through Sair1, and the
// current screen that the plain bases record.
#include "BaseFormsScreens.h"

#include <cstdlib>

#include "foundation/C_Form.h"
#include "foundation/C_Form5.h"
#include "foundation/detail/BaseForms.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"

namespace {

template <class Base>
class TTela : public Base {
public:
    explicit TTela(rtl::TComponent* AOwner) : Base(AOwner) {
        E1 = vcl::Make<vcl::TEdit>(this, this, "E1");
        M1 = vcl::Make<vcl::TMemo>(this, this, "M1");
        E2 = vcl::Make<vcl::TEdit>(this, this, "E2");
        this->B_Sair->OnClick = [this](rtl::TObject* s) {
            ++saidas;
            this->B_SairClick(s);
        };
    }
    vcl::TEdit* E1;
    vcl::TMemo* M1;
    vcl::TEdit* E2;
    int saidas = 0;
};
class TF_Tela : public TTela<TF_Single_Form> {
    VCL_CLASS(TF_Tela, TF_Single_Form)
public:
    using TTela::TTela;
};
class TF_Tela5 : public TTela<TF_Single_Form5> {
    VCL_CLASS(TF_Tela5, TF_Single_Form5)
public:
    using TTela::TTela;
};

class BaseFormsTest : public testsupport::ErpTest {};

template <class F>
void EnterNoMemo(testsupport::ErpDatabase& erp, bool memoKeepsEnter) {
    auto* f = vcl::CreateForm<F>(nullptr);
    f->Show();
    erp.Ui().Click(f->E1);
    erp.Ui().Press(f, "Enter");
    EXPECT_EQ(f->ActiveControl(), f->M1);
    erp.Ui().Press(f, "Enter");
    EXPECT_EQ(f->ActiveControl(), memoKeepsEnter ? static_cast<vcl::TWinControl*>(f->M1) : f->E2);
    EXPECT_EQ(f->M1->Text().find('\r') != std::string::npos || f->M1->Text().find('\n') != std::string::npos,
              memoKeepsEnter);
    erp.Ui().Press(f, "Esc");  // the rebound exit button runs
    EXPECT_EQ(f->saidas, 1);
    EXPECT_FALSE(f->Visible());
    f->Free();
}

TEST_F(BaseFormsTest, EnterMovesOnExceptInMemosOfTheNewerLine) {
    EnterNoMemo<TF_Tela>(erp, false);
    EnterNoMemo<TF_Tela5>(erp, true);
}

TEST_F(BaseFormsTest, EnterInAGridStepsColumnsAndWraps) {
    testsupport::ErpDatabase& e = erp;
    e.Exec(basetest::kCreate);
    e.Exec("INSERT INTO KORVA.BASE_TESTE (ID, NOME) VALUES (1, 'UM')");
    db::TQuery q;
    db::TUpdateSQL u;
    basetest::PreparaQuery(&q, &u);
    db::TDataSource ds(&q);
    q.Open();
    auto* f = vcl::CreateForm<TF_Tela>(nullptr);
    auto* g = vcl::Make<vcl::TDBGrid>(f, f, "G").With([&](vcl::TDBGrid& x) { x.SetDataSource(&ds); }).Get();
    f->Show();
    e.Ui().Click(g);
    g->SetSelectedIndex(0);
    e.Ui().Press(f, "Enter");
    EXPECT_EQ(g->SelectedIndex(), 1);
    e.Ui().Press(f, "Enter");
    EXPECT_EQ(g->SelectedIndex(), 0);
    EXPECT_EQ(f->ActiveControl(), g);
    f->Free();
}

// Show records the screen by its form name (class name without the T when
// unnamed); destroying a screen forgets it only while it is the current one.
TEST_F(BaseFormsTest, ShowRecordsTheCurrentScreenAndDestroyForgetsIt) {
    namespace fd = foundation_detail;
    auto* antigo = vcl::CreateForm<TF_Tela>(nullptr);
    EXPECT_TRUE(fd::FormBaseCriado());
    antigo->SetName("F_Consulta_Antiga");
    auto* novo = vcl::CreateForm<TF_Tela5>(nullptr);
    antigo->Show();
    EXPECT_EQ(fd::NomeFormAtual(), "F_Consulta_Antiga");
    novo->Show();
    EXPECT_EQ(fd::NomeFormAtual(), "F_Tela5");
    antigo->Free();
    EXPECT_EQ(fd::NomeFormAtual(), "F_Tela5");
    novo->Free();
    EXPECT_EQ(fd::NomeFormAtual(), "");
}


// A screen the application still owns at exit is destroyed after the
// program's function statics; forgetting it then must not read the name
// those statics kept (long enough to live on the heap).
vcl::TCustomForm* gTelaDaSaida = nullptr;
void EsqueceTelaDaSaida() {
    if (gTelaDaSaida) foundation_detail::EsqueceFormAtual(gTelaDaSaida);
}
[[maybe_unused]] const int gEsqueceNaSaida = (std::atexit(EsqueceTelaDaSaida), 0);

TEST_F(BaseFormsTest, AScreenDestroyedAtExitForgetsItselfSafely) {
    EXPECT_EXIT(
        {
            auto* tela = vcl::CreateForm<TF_Tela>(nullptr);
            tela->SetName("F_Tela_Esquecida_Na_Saida");
            tela->Show();
            gTelaDaSaida = tela;
            std::exit(foundation_detail::NomeFormAtual() == "F_Tela_Esquecida_Na_Saida" ? 0 : 3);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
