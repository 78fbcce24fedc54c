#pragma once
// "Login" of the release of a loading list whose customers were not checked
// at the tax service: the connected database user confirms with a password.
#include <string>

#include "expedition/detail/LoginBanco.h"

class TF_ExpedicaoLogin : public TF_LoginBase {
    VCL_CLASS(TF_ExpedicaoLogin, TF_LoginBase)
public:
    explicit TF_ExpedicaoLogin(rtl::TComponent* AOwner);

    int Conectou = 0;
    std::string Current_User;  // the connected user after success, else empty
    double Codigo_User = 0;    // that user's numeric database id

    void FormShow(rtl::TObject* Sender);
    void FormKeyPress(rtl::TObject* Sender, char32_t& Key);
    void B_OKClick(rtl::TObject* Sender);
    void SenhaExit(rtl::TObject* Sender);
    void SenhaKeyPress(rtl::TObject* Sender, char32_t& Key);
};

extern TF_ExpedicaoLogin* F_ExpedicaoLogin;
