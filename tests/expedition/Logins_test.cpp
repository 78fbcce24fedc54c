// The confirmation logins against users of the database: the server decides
// the pair, the fields' casing, the result after a refusal or a cancel, and
// the rights read for the confirmed user.
#include <gtest/gtest.h>

#include <string>

#include "db/Database.h"
#include "expedition/U_ExpedicaoLogin.h"
#include "expedition/U_Login_Confirmacao.h"
#include "expedition/U_Verifica_Senha.h"
#include "support/ErpFixture.h"
#include "vcl/ScriptedUi.h"
#include "vcl/StdCtrls.h"

namespace {

// Drives three login dialogs through scripted keystrokes and clicks, against two database users
// created for each test. A test registers with OnModal what the person will do, then calls
// ShowModal, which runs that script, and afterwards reads the outcome from the form. The form
// therefore has to outlive its modal run and is freed only at the end of the test. Several tests
// show the same form again to prove that an earlier result does not carry over.
class Logins : public testsupport::ErpTest {
protected:
    void SetUp() override {
        Exec("CREATE USER SUPERVISOR IDENTIFIED BY segredo1");
        Exec("CREATE USER KORVA IDENTIFIED BY korva9");
        // The supervisor's rights differ on purpose: LIBERAR_EXPEDICAO is 0 and
        // ENCERRAR_ITEM_EXPEDICAO is 1, so a check that reads the wrong column gives the opposite
        // answer.
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO, "
             "LIBERAR_EXPEDICAO, ENCERRAR_ITEM_EXPEDICAO) VALUES (1, 'SUPERVISORA', 'SUPERVISOR', 1, 0, 1)");
        Exec("INSERT INTO KORVA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, PERMITE_CLIENTE_DEV_ROMANEIO) "
             "VALUES (2, 'OPERADOR', 'KORVA', 0)");
    }
    vcl::ScriptedUi& Ui() { return erp.Ui(); }
    // Types the pair as a person would and presses OK.
    template <class Dialogo>
    void Digita(Dialogo& d, const std::string& usuario, const std::string& senha) {
        // Both fields are emptied first, since they may hold the suggested user or the text of an
        // earlier try.
        d.Usuario->SetText("");
        Ui().Type(d.Usuario, usuario);
        d.Senha->SetText("");
        Ui().Type(d.Senha, senha);
        Ui().Click(d.B_OK);
    }
};

TEST_F(Logins, ConfirmationAcceptsOnlyAPairTheServerKnowsAndReportsZeroAfterCancel) {
    vcl::CreateForm<TF_Login_Confirmacao>(nullptr, F_Login_Confirmacao);
    // Wrong password, an unknown user and an empty password are refused alike;
    // the person then cancels.
    Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& d) {
        EXPECT_EQ(d.Usuario->Text(), "KORVA");  // the connected user to begin with
        Digita(d, "supervisor", "errada");
        // A refusal leaves the result at 0 and the dialog open, which lets the same script go on
        // to the next try.
        EXPECT_EQ(d.conectou, 0);
        Digita(d, "ninguem", "segredo1");
        Digita(d, "supervisor", "");
        EXPECT_TRUE(d.Visible());
        Ui().ClickMenu(d.Cancel1);
    });
    F_Login_Confirmacao->ShowModal();
    EXPECT_EQ(F_Login_Confirmacao->conectou, 0);
    // One message for each of the three refused pairs, with the same wording whichever part was
    // wrong; cancelling adds none.
    EXPECT_EQ(Ui().Texts(), std::vector<std::string>(3, "Senha e usuário não combinam !"));
    EXPECT_FALSE(F_Login_Confirmacao->Database_Login->Connected());

    // Typed in the wrong case: the user goes upper, the password lower.
    Ui().ClearLog();
    Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& d) {
        Digita(d, "supervisor", "SEGREDO1");
    });
    F_Login_Confirmacao->ShowModal();
    EXPECT_EQ(F_Login_Confirmacao->conectou, 1);
    EXPECT_EQ(F_Login_Confirmacao->current_user, "SUPERVISOR");
    EXPECT_TRUE(Ui().Texts().empty());
    // Read for the user just confirmed, not for the connected one: SUPERVISOR has 1 in
    // PERMITE_CLIENTE_DEV_ROMANEIO, KORVA has 0.
    EXPECT_TRUE(F_Login_Confirmacao->permiteClienteDevRomaneio());

    // A success is not remembered: a failed try and a cancel give 0 again.
    Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& d) {
        Digita(d, "korva", "errada");
        Ui().Click(d.B_Cancela);
    });
    F_Login_Confirmacao->ShowModal();
    EXPECT_EQ(F_Login_Confirmacao->conectou, 0);

    Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& d) {
        Digita(d, "korva", "korva9");
    });
    F_Login_Confirmacao->ShowModal();
    EXPECT_EQ(F_Login_Confirmacao->conectou, 1);
    // The same form answered true for the supervisor, so the right must be read again after each
    // confirmation.
    EXPECT_FALSE(F_Login_Confirmacao->permiteClienteDevRomaneio());
    F_Login_Confirmacao->Free();
    // The global would otherwise keep pointing at the freed form.
    F_Login_Confirmacao = nullptr;
}

TEST_F(Logins, EnterInThePasswordConfirmsAndEnterInTheUserDoesNotMove) {
    vcl::CreateForm<TF_Login_Confirmacao>(nullptr, F_Login_Confirmacao);
    Ui().OnModal<TF_Login_Confirmacao>("TF_Login_Confirmacao", [&](TF_Login_Confirmacao& d) {
        d.Usuario->SetText("");
        Ui().Type(d.Usuario, "supervisor");
        Ui().Press("Enter");
        // Enter in the user field neither moves to the password nor closes the dialog, so the
        // script can go on typing.
        EXPECT_TRUE(d.Usuario->Focused());
        Ui().Type(d.Senha, "segredo1");
        // Takes the place of the OK button, which this script never clicks.
        Ui().Press("Enter");
    });
    F_Login_Confirmacao->ShowModal();
    EXPECT_EQ(F_Login_Confirmacao->conectou, 1);
    F_Login_Confirmacao->Free();
    F_Login_Confirmacao = nullptr;
}

TEST_F(Logins, WeightReleaseChecksThePairAndReadsTheRightOfItsMode) {
    auto* d = vcl::CreateForm<TF_Verifica_Senha>(nullptr);
    Ui().OnModal<TF_Verifica_Senha>("TF_Verifica_Senha", [&](TF_Verifica_Senha& f) {
        Digita(f, "supervisor", "errada");
        EXPECT_EQ(f.Conectou, 0);
        Digita(f, "supervisor", "segredo1");
    });
    d->ShowModal();
    EXPECT_EQ(d->Conectou, 1);
    EXPECT_TRUE(Ui().Shown("Senha e usuário não combinam !"));
    // The first mode reads a right the supervisor lacks; setting encerra_item switches to the one
    // the supervisor has, without a new login.
    EXPECT_FALSE(d->Usuario_Liberado());
    d->encerra_item = true;
    EXPECT_TRUE(d->Usuario_Liberado());
    d->Free();
}

TEST_F(Logins, ExpeditionLoginConfirmsTheConnectedUserWithItsNumber) {
    auto* d = vcl::CreateForm<TF_ExpedicaoLogin>(nullptr);
    Ui().OnModal<TF_ExpedicaoLogin>("TF_ExpedicaoLogin", [&](TF_ExpedicaoLogin& f) {
        EXPECT_EQ(f.Usuario->Text(), "KORVA");
        EXPECT_TRUE(f.Senha->Focused());
        Ui().Type(f.Senha, "segredo1");  // the supervisor's password is not the connected user's
        Ui().Click(f.B_OK);
        // The name is filled in only by a confirmed pair, so it is still empty after the refusal.
        EXPECT_EQ(f.Current_User, "");
        f.Senha->SetText("");
        Ui().Type(f.Senha, "korva9");
        Ui().Click(f.B_OK);
    });
    d->ShowModal();
    EXPECT_EQ(d->Conectou, 1);
    EXPECT_EQ(d->Current_User, "KORVA");
    // The number must equal the uid that the database reports for the session.
    EXPECT_EQ(d->Codigo_User, Scalar("select uid \"U\" from dual").AsFloat());
    EXPECT_GE(d->Codigo_User, 100);
    EXPECT_EQ(Ui().Texts(), std::vector<std::string>{"Senha e usuário não combinam !"});

    // Leaving with Esc must reset the result of the successful login before it.
    Ui().OnModal<TF_ExpedicaoLogin>("TF_ExpedicaoLogin", [&](TF_ExpedicaoLogin& f) { Ui().Press("Esc"); });
    d->ShowModal();
    EXPECT_EQ(d->Conectou, 0);
    d->Free();
}

}  // namespace
