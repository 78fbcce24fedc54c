#include "billing/edoc/U_eDocValidaNumeroNota.h"

#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_eDocValidaNumeroNota* F_eDocValidaNumeroNota = nullptr;

TF_eDocValidaNumeroNota::TF_eDocValidaNumeroNota(rtl::TComponent* AOwner) : TFilter5(AOwner) {
    using namespace vcl;
    SetName("F_eDocValidaNumeroNota");
    SetCaption("Formulário de Confirmação");
    Position = poScreenCenter;
    ClientWidth = 260;
    ClientHeight = 110;
    ClearOnFree(F_eDocValidaNumeroNota);
    GroupBox1 = Make<TGroupBox>(this, this, "GroupBox1").Caption("Informe o Número da Nota").Bounds(8, 36, 244, 64);
    Label1 = Make<TLabel>(this, GroupBox1, "Label1").Caption("Número").Pos(12, 28);
    Edit1 = Make<TEdit>(this, GroupBox1, "Edit1").Bounds(64, 24, 160, 21).TabOrder(0);
    SpeedButton2->OnClick = rtl::Bind(this, &TF_eDocValidaNumeroNota::SpeedButton2Click);
}

void TF_eDocValidaNumeroNota::SpeedButton2Click(rtl::TObject* Sender) {
    const std::string digitado = Edit1->Text();
    if (digitado.empty()) {
        vcl::MessageDlg("É necessário informar o número da Nota!", vcl::mtError, {vcl::mbOK});
        FocusControl(Edit1);
        return;
    }
    // Compared as numbers: "0123" is invoice 123.
    if (rtl::StrToFloat(digitado) != v_numero_nota) {
        vcl::MessageDlg("O Número de Documento informado (" + digitado +
                            ") não corresponde com a Sequencia correta de Numeração das Notas (" +
                            rtl::FloatToStr(v_numero_nota) + "). Por favor, verifique!",
                        vcl::mtError, {vcl::mbOK});
        return;
    }
    TFilter5::SpeedButton2Click(Sender);
}
