#include "inbound/detail/U_Consulta_Divergencia_Baixar.h"

#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Menus.h"
#include "vcl/StdCtrls.h"

TF_Consulta_Divergencia_Baixar::TF_Consulta_Divergencia_Baixar(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    using Self = TF_Consulta_Divergencia_Baixar;
    SetName("F_Consulta_Divergencia_Baixar");
    SetCaption("Informe uma Justificativa...");
    Width = 460;
    Height = 200;
    Memo1 = Make<TMemo>(this, this, "Memo1").Align(alClient);
    Memo1->MaxLength = 250;
    PopupMenu1 = Make<TPopupMenu>(this, "PopupMenu1");
    Cancela1 = Make<TMenuItem>(this, PopupMenu1, "Cancela1").Caption("Cancela").ShortCut("Esc");
    Cancela1->SetVisible(false);
    PopupMenu = PopupMenu1;
    B_OK->OnClick = rtl::Bind(this, &Self::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &Self::B_CancelaClick);
    Cancela1->OnClick = rtl::Bind(this, &Self::B_CancelaClick);
}

void TF_Consulta_Divergencia_Baixar::B_OKClick(rtl::TObject*) {
    if (rtl::Trim(Memo1->Text()).empty()) {
        vcl::MessageDlg("Justificativa inválida !", vcl::mtError, {vcl::mbOK});
        if (Memo1->CanFocus()) Memo1->SetFocus();
        return;
    }
    SetModalResult(vcl::mrOk);
}

void TF_Consulta_Divergencia_Baixar::B_CancelaClick(rtl::TObject*) { SetModalResult(vcl::mrCancel); }
