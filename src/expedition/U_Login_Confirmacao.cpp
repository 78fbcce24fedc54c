#include "expedition/U_Login_Confirmacao.h"

#include "db/DataSet.h"
#include "db/Fields.h"
#include "foundation/U_KORVA.h"
#include "rtl/DateTime.h"
#include "rtl/Exception.h"
#include "vcl/Forms.h"
#include "foundation/detail/Consulta.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Login_Confirmacao::TF_Login_Confirmacao(rtl::TComponent* AOwner) : TF_LoginBase(AOwner, "Database_Senha", true) {
    // Enter does not move between the fields here.
    KeyPreview = false;
    PopupMenu1 = Make<vcl::TPopupMenu>(this, "PopupMenu1");
    Cancel1 = Make<vcl::TMenuItem>(this, PopupMenu1, "Cancel1").Caption("Cancel").ShortCut("Esc");
    PopupMenu = PopupMenu1;

    OnActivate = rtl::Bind(this, &TF_Login_Confirmacao::FormActivate);
    OnShow = rtl::Bind(this, &TF_Login_Confirmacao::FormShow);
    B_OK->OnClick = rtl::Bind(this, &TF_Login_Confirmacao::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &TF_Login_Confirmacao::B_CancelaClick);
    Cancel1->OnClick = rtl::Bind(this, &TF_Login_Confirmacao::Cancel1Click);
    Usuario->OnExit = rtl::Bind(this, &TF_Login_Confirmacao::UsuarioExit);
    Usuario->OnKeyPress = rtl::Bind(this, &TF_Login_Confirmacao::UsuarioKeyPress);
    Senha->OnKeyPress = rtl::Bind(this, &TF_Login_Confirmacao::SenhaKeyPress);
}

void TF_Login_Confirmacao::FormActivate(rtl::TObject*) { Usuario->SetText(U_KORVA::RetornaUsuario()); }

// Makes sure the module's own connection is open before a second one copies it.
void TF_Login_Confirmacao::FormShow(rtl::TObject*) { AbreSonda(); }

void TF_Login_Confirmacao::B_OKClick(rtl::TObject* Sender) {
    std::string usuario = rtl::UpperCase(Usuario->Text());
    if (ConfereLogin(usuario)) {
        conectou = 1;
        current_user = usuario;
        TFilter::B_OKClick(Sender);
    } else {
        conectou = 0;
    }
}

void TF_Login_Confirmacao::B_CancelaClick(rtl::TObject* Sender) {
    conectou = 0;
    TFilter::B_CancelaClick(Sender);
}

void TF_Login_Confirmacao::Cancel1Click(rtl::TObject*) { B_Cancela->Click(); }

void TF_Login_Confirmacao::UsuarioExit(rtl::TObject*) { Usuario->SetText(rtl::UpperCase(Usuario->Text())); }

void TF_Login_Confirmacao::UsuarioKeyPress(rtl::TObject*, char32_t& Key) {
    if (Key == 13) Key = 0;
}

void TF_Login_Confirmacao::SenhaKeyPress(rtl::TObject*, char32_t& Key) {
    if (Key != 13) return;
    Key = 0;
    B_OK->Click();
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio() {
    if (!F_Login_Confirmacao) return false;
    foundation_detail::Consulta q;
    q.Linha("SELECT PERMITE_CLIENTE_DEV_ROMANEIO").Linha("  FROM KORVA_RH.FUNCIONARIO").Linha(" WHERE USERNAME = :USUARIO");
    q.ParamByName("USUARIO").SetAsString(F_Login_Confirmacao->Usuario->Text());
    q.Open();
    return !q.IsEmpty() && q.Fields(0).AsFloat() == 1;
}

namespace U_Login_Confirmacao {

bool AdmiteClienteInadimplente(rtl::TComponent* dono, db::TDataSet& vencidos, std::string& usuario,
                               bool falhaDoLoginAborta) {
    const std::string texto = "O cliente \"" + rtl::FloatToStr(vencidos.FieldByName("CODIGO_CLIENTE").AsFloat()) +
                              " - " + vencidos.FieldByName("RAZAO_SOCIAL").AsString() +
                              "\" possui título vencido desde " +
                              rtl::DateToStr(vencidos.FieldByName("DATA_VENCIMENTO").AsDateTime()) +
                              ". Confirma a inclusão deste pedido no Romaneio?";
    if (vcl::Application->MessageBox(texto, ".:Aviso:.", vcl::MB_YESNO | vcl::MB_ICONQUESTION) != vcl::IDYES)
        return false;
    rtl::TFreeOnExit<TF_Login_Confirmacao> login(vcl::CreateForm<TF_Login_Confirmacao>(dono, F_Login_Confirmacao));
    auto confere = [&] {
        login->ShowModal();
        if (login->conectou != 1) return false;
        if (!login->permiteClienteDevRomaneio()) {
            vcl::Application->MessageBox(
                "O usuário informado não possue permissão para incluir Cliente Inadimplente na Montagem de Romaneio!",
                ".:Aviso:.", vcl::MB_OK | vcl::MB_ICONERROR);
            return false;
        }
        usuario = login->current_user;
        return true;
    };
    if (!falhaDoLoginAborta) return confere();
    try {
        return confere();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        throw rtl::EAbort();
    }
}

}  // namespace U_Login_Confirmacao
