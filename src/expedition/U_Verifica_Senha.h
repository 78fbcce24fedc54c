#pragma once
// "Login" of the weight-divergence release: the typed pair must be a valid
// login of the database server.
#include <string>

#include "expedition/detail/LoginBanco.h"

class TF_Verifica_Senha : public TF_LoginBase {
    VCL_CLASS(TF_Verifica_Senha, TF_LoginBase)
public:
    explicit TF_Verifica_Senha(rtl::TComponent* AOwner);

    int Conectou = 0;
    // Which right Usuario_Liberado reads: closing an expedition item (true)
    // or releasing an expedition (false).
    bool encerra_item = false;

    bool Usuario_Liberado();

    void FormShow(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
    void UsuarioExit(rtl::TObject* Sender);
    void UsuarioKeyPress(rtl::TObject* Sender, char32_t& Key);
    void SenhaKeyPress(rtl::TObject* Sender, char32_t& Key);
};

extern TF_Verifica_Senha* F_Verifica_Senha;
