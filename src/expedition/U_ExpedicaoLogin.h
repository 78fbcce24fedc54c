#pragma once
// "Login" of the release of a loading list whose customers were not checked
// at the tax service: the connected database user confirms with a password.
#include <string>

#include "foundation/C_Filter.h"

namespace db {
class TDatabase;
}
namespace vcl {
class TEdit;
class TLabel;
}  // namespace vcl

class TF_ExpedicaoLogin : public TFilter {
    VCL_CLASS(TF_ExpedicaoLogin, TFilter)
public:
    explicit TF_ExpedicaoLogin(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TEdit* Usuario = nullptr;  // shows the connected user only
    vcl::TEdit* Senha = nullptr;
    db::TDatabase* Database_Login = nullptr;  // named "Database_Login"

    int Conectou = 0;
    std::string Current_User;  // the connected user after success, else empty
    double Codigo_User = 0;    // that user's numeric database id

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    void SenhaExit(rtl::TObject* Sender);
    void SenhaKeyPress(rtl::TObject* Sender, char32_t& Key);
};

extern TF_ExpedicaoLogin* F_ExpedicaoLogin;
