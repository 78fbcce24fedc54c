/*
 * Shows a modal dialog that takes the reason for withdrawing a load and checks its length. The
 * caller reads the outcome from Confirmado and Motivo once the dialog closes, so both are reset on
 * show and are filled only after the length check passes. Confirming sets the modal result, which
 * ends the dialog, while leaving through B_Sair clears Confirmado first.
 */
#include "freight/cargosystem/U_MultiCTeMotivoCancelamento.h"

#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/ComCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/ExtCtrls.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_MultiCTeMotivoCancelamento::TF_MultiCTeMotivoCancelamento(rtl::TComponent* AOwner) : TF_Single_Form5(AOwner) {
    using namespace vcl;
    SetName("F_MultiCTeMotivoCancelamento");
    SetCaption("Motivo Cancelamento Carga MultiCTe");
    Position = poScreenCenter;
    ClientWidth = 420;
    ClientHeight = 190;
    B_Confirmar = Make<TSpeedButton>(this, ToolBar1, "B_Confirmar").Caption("&Confirmar").Hint("Fechar a tela")
                      .ShowHint(true).Size(75, 26);
    lblMotivo = Make<TLabel>(this, this, "lblMotivo").Caption("Motivo Cancelamento").Pos(8, 44);
    edtMotivo = Make<TMemo>(this, this, "edtMotivo").Bounds(8, 60, 404, 120);
    edtMotivo->ScrollBars = ssVertical;
    OnShow = rtl::Bind(this, &TF_MultiCTeMotivoCancelamento::FormShow);
    B_Confirmar->OnClick = rtl::Bind(this, &TF_MultiCTeMotivoCancelamento::B_ConfirmarClick);
    B_Sair->OnClick = rtl::Bind(this, &TF_MultiCTeMotivoCancelamento::B_SairClick);
}

void TF_MultiCTeMotivoCancelamento::FormShow(rtl::TObject* Sender) {
    TF_Single_Form5::FormShow(Sender);
    B_Confirmar->Left = 0;
    B_Sair->Left = B_Confirmar->Width;
    edtMotivo->Lines.Clear();
    Confirmado = false;
    Motivo.clear();
}

void TF_MultiCTeMotivoCancelamento::B_ConfirmarClick(rtl::TObject*) {
    // The cargo system counts the line breaks too: each line is sent with its own.
    rtl::TStringList linhas;
    linhas.SetText(edtMotivo->Text());
    std::string motivo;
    // The added breaks count towards the minimum. One line of 18 characters gives 18 + 2 = 20 and
    // passes, while 17 gives 19 and is refused. After a refusal no modal result is set, so the
    // dialog stays open with the text as typed.
    for (int i = 0; i < linhas.Count(); ++i) motivo += linhas[i] + "\r\n";
    if (rtl::Length(motivo) < int(kMinimoCaracteres)) {
        vcl::MessageDlg("O Motivo cancelamento da Carga MultiCTe deverá possir ao menos 20 caracteres.", vcl::mtError,
                        {vcl::mbOK});
        return;
    }
    Motivo = motivo;
    Confirmado = true;
    SetModalResult(vcl::mrOk);
}

void TF_MultiCTeMotivoCancelamento::B_SairClick(rtl::TObject* Sender) {
    Confirmado = false;
    TF_Single_Form5::B_SairClick(Sender);
}
