#include "expedition/detail/LoginBanco.h"

#include "db/Database.h"
#include "db/Query.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

namespace expedition_detail {

bool ConectaLogin(db::TDatabase& login, const std::string& usuario, const std::string& senha) {
    login.Close();
    login.Params().Clear();
    std::string servidor;
    if (db::TDatabase* modulo = db::TDatabase::Find("Data_Base")) {
        login.Params().Assign(modulo->Params());
        if (modulo->Handle()) servidor = modulo->Handle()->ServerName();
        if (servidor.empty()) servidor = modulo->Params().Values("SERVER NAME");
    }
    login.Params().SetValues("SERVER NAME", servidor);
    login.Params().SetValues("USER NAME", usuario);
    // Written as a line of its own: an empty password must still be a
    // password the server checks, not a missing one.
    if (int i = login.Params().IndexOfName("PASSWORD"); i >= 0) login.Params().Delete(i);
    login.Params().Add("PASSWORD=" + senha);
    bool ok = false;
    try {
        login.Open();
        ok = login.Connected();
    } catch (...) {
        ok = false;
    }
    // The password stays with the connection only.
    login.Params().Clear();
    return ok;
}

}  // namespace expedition_detail

TF_LoginBase::TF_LoginBase(rtl::TComponent* AOwner, const char* banco, bool sonda) : TFilter(AOwner) {
    SetCaption("Login");
    ClientWidth = 300;
    ClientHeight = 150;
    Label1 = Make<vcl::TLabel>(this, this, "Label1").Caption("Digite o nome do usuário e a senha").Bounds(16, 44, 260, 16);
    Label2 = Make<vcl::TLabel>(this, this, "Label2").Caption("Usuário").Bounds(16, 72, 60, 16);
    Usuario = Make<vcl::TEdit>(this, this, "Usuario").Bounds(90, 68, 190, 21);
    Usuario->CharCase = vcl::ecUpperCase;
    Label3 = Make<vcl::TLabel>(this, this, "Label3").Caption("Senha").Bounds(16, 104, 60, 16);
    Senha = Make<vcl::TEdit>(this, this, "Senha").Bounds(90, 100, 190, 21);
    Senha->CharCase = vcl::ecLowerCase;
    Senha->PasswordChar = U'*';
    Label2->FocusControl = Usuario;
    Label3->FocusControl = Senha;
    Database_Login = Make<db::TDatabase>(this, banco);
    Database_Login->LoginPrompt = false;
    if (sonda) {
        Q_Dual = Make<db::TQuery>(this, "Q_Dual");
        Q_Dual->SetDatabaseName("Data_Base");
        Q_Dual->SQL().Add("SELECT /*PRG #4760*/ * FROM DUAL");
    }
    OnClose = rtl::Bind(this, &TF_LoginBase::FormClose);
}

void TF_LoginBase::FormClose(rtl::TObject*, vcl::TCloseAction&) { Database_Login->Close(); }

void TF_LoginBase::AbreSonda() {
    if (!Q_Dual) return;
    Q_Dual->Close();
    Q_Dual->Open();
}

bool TF_LoginBase::ConfereLogin(const std::string& usuario) {
    AbreSonda();
    if (expedition_detail::ConectaLogin(*Database_Login, usuario, rtl::LowerCase(Senha->Text()))) return true;
    vcl::MessageDlg("Senha e usuário não combinam !", vcl::mtError, {vcl::mbOK});
    if (Senha->CanFocus()) Senha->SetFocus();
    return false;
}
