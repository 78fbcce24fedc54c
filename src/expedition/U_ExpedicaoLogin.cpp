#include "expedition/U_ExpedicaoLogin.h"

#include <vector>

#include "db/Connection.h"
#include "db/Database.h"
#include "foundation/U_KORVA.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"

namespace {

// One value of the login connection's own session.
rtl::Variant ValorDaSessao(db::TDatabase& banco, const std::string& sql) {
    auto st = banco.Conn().Prepare(sql);
    st->Execute();
    std::vector<rtl::Variant> linha;
    return st->Fetch(linha) && !linha.empty() ? linha[0] : rtl::Variant();
}

}  // namespace

TF_ExpedicaoLogin::TF_ExpedicaoLogin(rtl::TComponent* AOwner) : TF_LoginBase(AOwner, "Database_Login", false) {
    // Only the connected user can confirm here.
    Usuario->ReadOnly = true;
    Usuario->TabStop = false;
    OnShow = rtl::Bind(this, &TF_ExpedicaoLogin::FormShow);
    OnKeyPress = rtl::Bind(this, &TF_ExpedicaoLogin::FormKeyPress);
    B_OK->OnClick = rtl::Bind(this, &TF_ExpedicaoLogin::B_OKClick);
    Senha->OnExit = rtl::Bind(this, &TF_ExpedicaoLogin::SenhaExit);
    Senha->OnKeyPress = rtl::Bind(this, &TF_ExpedicaoLogin::SenhaKeyPress);
}

void TF_ExpedicaoLogin::FormShow(rtl::TObject*) {
    Usuario->SetText(U_KORVA::RetornaUsuario());
    SetActiveControl(Senha);
    Conectou = 0;
}

void TF_ExpedicaoLogin::FormKeyPress(rtl::TObject* Sender, char32_t& Key) {
    if (Key == 27) {
        Key = 0;
        B_Cancela->Click();
        return;
    }
    // Enter in the password confirms instead of moving on.
    if (Key == 13 && Senha->Focused()) return SenhaKeyPress(Senha, Key);
    TFilter::FormKeyPress(Sender, Key);
}

void TF_ExpedicaoLogin::B_OKClick(rtl::TObject* Sender) {
    if (ConfereLogin(U_KORVA::RetornaUsuario())) {
        Conectou = 1;
        Current_User = rtl::VarToStr(ValorDaSessao(*Database_Login, "select user \"USER\" from dual"));
        rtl::Variant id = ValorDaSessao(*Database_Login, "select uid \"CODIGO_USER\" from dual");
        Codigo_User = id.IsNullOrEmpty() ? 0 : id.AsFloat();
        TFilter::B_OKClick(Sender);
    } else {
        Conectou = 0;
        Current_User.clear();
    }
}

void TF_ExpedicaoLogin::SenhaExit(rtl::TObject*) {
    if (!Senha->Text().empty() && Conectou == 0) B_OK->Click();
}

void TF_ExpedicaoLogin::SenhaKeyPress(rtl::TObject*, char32_t& Key) {
    if (Key != 13) return;
    Key = 0;
    B_OK->Click();
}
