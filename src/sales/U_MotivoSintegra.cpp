/*
 * Asks for a release reason in a modal dialog and hands it back to the caller. The flag ok carries
 * the outcome: showing clears it, the Ok button sets it before closing, and the close handler can
 * revoke it. PedeMotivo reads it once ShowModal returns.
 */
#include "sales/U_MotivoSintegra.h"

#include "rtl/Classes.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_MotivoSintegra::TF_MotivoSintegra(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_MotivoSintegra");
    SetCaption("Motivo para Liberação do Pedido");
    Position = poScreenCenter;
    ClientWidth = 420;
    ClientHeight = 200;

    B_Sair->SetCaption("&Ok");
    B_Sair->Hint = "Ok e Fechar a tela";
    SpeedButton1 = Make<TSpeedButton>(this, ToolBar1, "SpeedButton1")
                       .Caption("&Cancelar").Hint("Cancelar").ShowHint(true).Size(65, 26);
    Panel1 = Make<TPanel>(this, this, "Panel1").Align(alClient);
    Memo1 = Make<TMemo>(this, Panel1, "Memo1").Align(alClient);

    OnShow = rtl::Bind(this, &TF_MotivoSintegra::FormShow);
    OnClose = rtl::Bind(this, &TF_MotivoSintegra::FormClose);
    B_Sair->OnClick = rtl::Bind(this, &TF_MotivoSintegra::B_SairClick);
    SpeedButton1->OnClick = rtl::Bind(this, &TF_MotivoSintegra::SpeedButton1Click);
}

void TF_MotivoSintegra::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    // Closing by any route other than Ok leaves this false, which counts as cancelled.
    ok = false;
}

void TF_MotivoSintegra::B_SairClick(rtl::TObject* Sender) {
    TF_Single_Form5::B_SairClick(Sender);
    // Must precede Close, since FormClose checks the memo only when ok is set.
    ok = true;
    Close();
}

void TF_MotivoSintegra::SpeedButton1Click(rtl::TObject*) { Close(); }

void TF_MotivoSintegra::FormClose(rtl::TObject*, vcl::TCloseAction& Action) {
    // The reason is what the customer's occurrence records: no release
    // with an empty memo.
    if (ok && Memo1->Text().empty()) {
        vcl::MessageDlg("Informe um Motivo!", vcl::mtWarning, {vcl::mbOK}, 0);
        // Without this reset, Cancel after a refused Ok would meet the same check and could not
        // close an empty memo.
        ok = false;
        Action = vcl::caNone;
    }
}

namespace U_MotivoSintegra {

bool PedeMotivo(TF_DigitacaoPedidoDetalhe&, std::string& Motivo) {
    rtl::TFreeOnExit<TF_MotivoSintegra> dialogo(vcl::CreateForm<TF_MotivoSintegra>(vcl::Application));
    dialogo->ShowModal();
    // On cancel, Motivo keeps the caller's value.
    if (!dialogo->ok) return false;
    Motivo = dialogo->Memo1->Text();
    return true;
}

}  // namespace U_MotivoSintegra
