#include "expedition/U_Verifica_Senha.h"

#include "foundation/U_KORVA.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Strings.h"
#include "vcl/StdCtrls.h"

TF_Verifica_Senha::TF_Verifica_Senha(rtl::TComponent* AOwner) : TF_LoginBase(AOwner, "Database_Senha", true) {
    // The fields handle Enter and Esc themselves.
    KeyPreview = false;
    OnShow = rtl::Bind(this, &TF_Verifica_Senha::FormShow);
    B_OK->OnClick = rtl::Bind(this, &TF_Verifica_Senha::B_OKClick);
    Usuario->OnExit = rtl::Bind(this, &TF_Verifica_Senha::UsuarioExit);
    Usuario->OnKeyPress = rtl::Bind(this, &TF_Verifica_Senha::UsuarioKeyPress);
    Senha->OnKeyPress = rtl::Bind(this, &TF_Verifica_Senha::SenhaKeyPress);
}

void TF_Verifica_Senha::FormShow(rtl::TObject*) {
    Usuario->SetText(U_KORVA::RetornaUsuario());
    Conectou = 0;
}

void TF_Verifica_Senha::B_OKClick(rtl::TObject* Sender) {
    Conectou = ConfereLogin(rtl::UpperCase(Usuario->Text())) ? 1 : 0;
    if (Conectou == 1) TFilter::B_OKClick(Sender);
}

void TF_Verifica_Senha::UsuarioExit(rtl::TObject*) { Usuario->SetText(rtl::UpperCase(Usuario->Text())); }

void TF_Verifica_Senha::UsuarioKeyPress(rtl::TObject*, char32_t& Key) {
    if (Key == 13) {
        Key = 0;
        Senha->SetFocus();
    } else if (Key == 27) {
        Key = 0;
        B_Cancela->Click();
    }
}

void TF_Verifica_Senha::SenhaKeyPress(rtl::TObject*, char32_t& Key) {
    if (Key == 13) {
        Key = 0;
        B_OK->Click();
    } else if (Key == 27) {
        Key = 0;
        B_Cancela->Click();
    }
}

bool TF_Verifica_Senha::Usuario_Liberado() {
    foundation_detail::Consulta q;
    q.Linha(encerra_item ? "SELECT /*PRG #4760*/ ENCERRAR_ITEM_EXPEDICAO" : "SELECT /*PRG #4760*/ LIBERAR_EXPEDICAO")
        .Linha("  FROM KORVA_RH.FUNCIONARIO")
        .Linha(" WHERE USERNAME = :USUARIO");
    q.ParamByName("USUARIO").SetAsString(rtl::UpperCase(Usuario->Text()));
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsFloat() == 1;
}
