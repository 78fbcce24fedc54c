#pragma once
// What the three "Login" dialogs share: the user and password fields and the
// check itself, a second connection to the module's database server with
// the typed pair, which the server accepts or refuses.
#include <string>

#include "foundation/C_Filter.h"

namespace db {
class TDatabase;
class TQuery;
}  // namespace db
namespace vcl {
class TEdit;
class TLabel;
}  // namespace vcl

namespace expedition_detail {

// Disconnects `login`, gives it every parameter of the module's connection
// with its server, the user and the password, and connects. True when the
// server accepted the pair; any error counts as a refusal and is not shown.
bool ConectaLogin(db::TDatabase& login, const std::string& usuario, const std::string& senha);

}  // namespace expedition_detail

class TF_LoginBase : public TFilter {
    VCL_CLASS(TF_LoginBase, TFilter)
public:
    // `banco` names the login database; with `sonda` the dialog owns the
    // probe that opens the module's connection before each check.
    TF_LoginBase(rtl::TComponent* AOwner, const char* banco, bool sonda);

    vcl::TLabel* Label1 = nullptr;  // "Digite o nome do usuário e a senha"
    vcl::TLabel* Label2 = nullptr;  // "Usuário"
    vcl::TLabel* Label3 = nullptr;  // "Senha"
    vcl::TEdit* Usuario = nullptr;  // upper case
    vcl::TEdit* Senha = nullptr;    // lower case, masked
    db::TDatabase* Database_Login = nullptr;
    db::TQuery* Q_Dual = nullptr;  // "SELECT /*PRG #4760*/ * FROM DUAL" on the module's connection

    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);

protected:
    // Connects the login database as `usuario` with the typed password. A
    // refusal shows "Senha e usuário não combinam !" and puts the focus on
    // the password.
    bool ConfereLogin(const std::string& usuario);
    void AbreSonda();
};
