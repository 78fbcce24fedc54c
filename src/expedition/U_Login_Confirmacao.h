#pragma once
// "Login": a person confirms an action with a database login of their own
// (overdue customer on a loading list, freight change, blocked order, ...).
// The database server decides whether the pair is valid: the dialog opens a
// second connection with the typed credentials.
#include <string>

#include "expedition/detail/LoginBanco.h"

namespace db {
class TDataSet;
}  // namespace db
namespace vcl {
class TMenuItem;
class TPopupMenu;
}  // namespace vcl

class TF_Login_Confirmacao : public TF_LoginBase {
    VCL_CLASS(TF_Login_Confirmacao, TF_LoginBase)
public:
    explicit TF_Login_Confirmacao(rtl::TComponent* AOwner);

    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Cancel1 = nullptr;

    // 1 after a successful check, 0 otherwise (also after Cancel).
    int conectou = 0;
    std::string current_user;  // the typed user after a successful check
    double codigo_user = 0;

    // Whether the user typed in F_Login_Confirmacao may put a customer with
    // overdue titles on a loading list. Call only after conectou is 1.
    bool permiteClienteDevRomaneio();

    void FormActivate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    void Cancel1Click(rtl::TObject* Sender);
    void UsuarioExit(rtl::TObject* Sender);
    void UsuarioKeyPress(rtl::TObject* Sender, char32_t& Key);
    void SenhaKeyPress(rtl::TObject* Sender, char32_t& Key);
};

extern TF_Login_Confirmacao* F_Login_Confirmacao;

namespace U_Login_Confirmacao {

// A customer with overdue titles on a loading list: asks whether to go on
// (the first row of `vencidos`: CODIGO_CLIENTE, RAZAO_SOCIAL,
// DATA_VENCIMENTO) and, on Yes, a login whose user may include it.
// True with that user in `usuario`; false when the answer, the login or the
// right refuses. `falhaDoLoginAborta`: a failure inside the login ends the
// whole action silently instead of reaching the caller.
bool AdmiteClienteInadimplente(rtl::TComponent* dono, db::TDataSet& vencidos, std::string& usuario,
                               bool falhaDoLoginAborta);

}  // namespace U_Login_Confirmacao
