// Check-box group preferences saved and restored per screen and user.
#include <gtest/gtest.h>

#include <memory>

#include "foundation/U_KORVA.h"
#include "rtl/Variant.h"
#include "support/ErpFixture.h"
#include "vcl/Builder.h"
#include "vcl/ExtCtrls.h"
#include "vcl/StdCtrls.h"

using namespace U_KORVA;
using namespace vcl;

namespace {

// The order screen's situation group: two boxes in the group, one inside a
// panel of the group.
struct Grupo {
    std::unique_ptr<TGroupBox> Box = std::make_unique<TGroupBox>(nullptr);
    TCheckBox* Aberto;
    TCheckBox* Faturado;
    TCheckBox* Cancelado;  // inside the panel
    Grupo() {
        Aberto = Make<TCheckBox>(Box.get(), Box.get(), "CB_Aberto");
        Faturado = Make<TCheckBox>(Box.get(), Box.get(), "CB_Faturado");
        TPanel* p = Make<TPanel>(Box.get(), Box.get(), "Panel1");
        Cancelado = Make<TCheckBox>(Box.get(), p, "CB_Cancelado");
        Aberto->SetChecked(true);  // designed state
    }
    std::vector<bool> Estados() const { return {Aberto->Checked(), Faturado->Checked(), Cancelado->Checked()}; }
};

class Preferences : public testsupport::ErpTest {};

TEST_F(Preferences, SavedStatesComeBackPerScreenAndUserIncludingNestedBoxes) {
    {
        Grupo g;
        g.Aberto->SetChecked(false);
        g.Cancelado->SetChecked(true);
        GravaPreferenciaUsuario("F_DigitacaoPedido", g.Box.get());
    }
    Grupo g;
    CarregaPreferenciaUsuario("F_DigitacaoPedido", g.Box.get());
    EXPECT_EQ(g.Estados(), (std::vector<bool>{false, false, true}));

    // Another screen and another user have nothing saved: designed states.
    Grupo outraTela;
    CarregaPreferenciaUsuario("F_OutraTela", outraTela.Box.get());
    EXPECT_EQ(outraTela.Estados(), (std::vector<bool>{true, false, false}));
    erp.SetUser("MARIA");
    Grupo outroUsuario;
    CarregaPreferenciaUsuario("F_DigitacaoPedido", outroUsuario.Box.get());
    EXPECT_EQ(outroUsuario.Estados(), (std::vector<bool>{true, false, false}));

    // The text is an INI with one section per box.
    rtl::Variant blob = Scalar("SELECT PREFERENCIA FROM KORVA.PREFERENCIA_USUARIO WHERE USERNAME = 'KORVA'");
    rtl::Bytes b = blob.AsBytes();
    std::string texto(b.begin(), b.end());
    EXPECT_NE(texto.find("[CB_Cancelado]\r\nChecked=True"), std::string::npos) << texto;
    EXPECT_NE(texto.find("[CB_Aberto]\r\nChecked=False"), std::string::npos) << texto;
}

TEST_F(Preferences, SavingTwiceUpdatesTheRowAndASecondUserGetsItsOwn) {
    Grupo g;
    GravaPreferenciaUsuario("F_DigitacaoPedido", g.Box.get());
    g.Faturado->SetChecked(true);
    GravaPreferenciaUsuario("F_DigitacaoPedido", g.Box.get());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.PREFERENCIA_USUARIO").AsInteger(), 1);

    erp.SetUser("MARIA");
    GravaPreferenciaUsuario("F_DigitacaoPedido", g.Box.get());
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.PREFERENCIA_USUARIO").AsInteger(), 2);
    EXPECT_EQ(Scalar("SELECT COUNT(DISTINCT ID_PREFERENCIA_USUARIO) FROM KORVA.PREFERENCIA_USUARIO").AsInteger(), 2);

    erp.SetUser("KORVA");
    Grupo lido;
    CarregaPreferenciaUsuario("F_DigitacaoPedido", lido.Box.get());
    EXPECT_TRUE(lido.Faturado->Checked());
}

TEST_F(Preferences, UnreadableValuesAndBoxesAddedLaterKeepTheirDesignedState) {
    std::string ini = "[CB_Aberto]\r\nChecked=Talvez\r\n\r\n[CB_Faturado]\r\nChecked=True\r\n";
    Exec("INSERT INTO KORVA.PREFERENCIA_USUARIO (ID_PREFERENCIA_USUARIO, USERNAME, FORM, PREFERENCIA) "
         "VALUES (1, 'KORVA', 'F_DigitacaoPedido', :P)",
         {{"P", rtl::Variant(rtl::Bytes(ini.begin(), ini.end())), false}});
    Grupo g;
    CarregaPreferenciaUsuario("F_DigitacaoPedido", g.Box.get());
    // Aberto unreadable, Cancelado never saved: both as designed.
    EXPECT_EQ(g.Estados(), (std::vector<bool>{true, true, false}));
}

}  // namespace
