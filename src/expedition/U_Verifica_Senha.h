#pragma once
// "Login" of the weight-divergence release: the typed pair must be a valid
// login of the database server.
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

class TF_Verifica_Senha : public TFilter {
    VCL_CLASS(TF_Verifica_Senha, TFilter)
public:
    explicit TF_Verifica_Senha(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TEdit* Usuario = nullptr;
    vcl::TEdit* Senha = nullptr;
    db::TDatabase* Database_Login = nullptr;  // named "Database_Senha"
    db::TQuery* Q_Dual = nullptr;

    int Conectou = 0;
    // Which right Usuario_Liberado reads: closing an expedition item (true)
    // or releasing an expedition (false).
    bool encerra_item = false;

    bool Usuario_Liberado();

    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    void UsuarioExit(rtl::TObject* Sender);
    void UsuarioKeyPress(rtl::TObject* Sender, char32_t& Key);
    void SenhaKeyPress(rtl::TObject* Sender, char32_t& Key);
};

extern TF_Verifica_Senha* F_Verifica_Senha;
