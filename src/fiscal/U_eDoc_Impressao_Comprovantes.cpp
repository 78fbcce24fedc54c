#include "fiscal/U_eDoc_Impressao_Comprovantes.h"

#include "vcl/Builder.h"
#include "vcl/Dialogs.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_eDoc_Impressao_Comprovantes* F_eDoc_Impressao_Comprovantes = nullptr;

TF_eDoc_Impressao_Comprovantes::TF_eDoc_Impressao_Comprovantes(rtl::TComponent* AOwner) : TF_Print_Form5(AOwner) {
    using namespace vcl;
    SetName("F_eDoc_Impressao_Comprovantes");
    SetCaption("Impressão Comprovantes");
    ClientWidth = 260;
    ClientHeight = 100;
    ClearOnFree(F_eDoc_Impressao_Comprovantes);
    B_Imprime->SetCaption("Im&prime");
    cbxComprovanteEntrega =
        Make<TCheckBox>(this, this, "cbxComprovanteEntrega").Caption("Comprovante de Entrega").Bounds(16, 44, 220, 17);
    cbxRelacaoCanhotos =
        Make<TCheckBox>(this, this, "cbxRelacaoCanhotos").Caption("Relação de Canhotos").Bounds(16, 68, 220, 17);
    cbxComprovanteEntrega->SetChecked(true);
    cbxRelacaoCanhotos->SetChecked(true);
    B_Visualiza->OnClick = rtl::Bind(this, &TF_eDoc_Impressao_Comprovantes::B_VisualizaClick);
    B_Imprime->OnClick = rtl::Bind(this, &TF_eDoc_Impressao_Comprovantes::B_ImprimeClick);
    OnShow = rtl::Bind(this, &TF_eDoc_Impressao_Comprovantes::FormShow);
}

void TF_eDoc_Impressao_Comprovantes::FormShow(rtl::TObject* Sender) {
    // Closing the window without a choice answers cancel.
    TF_Print_Form5::FormShow(Sender);
    vVisualiza = false;
}

void TF_eDoc_Impressao_Comprovantes::Confirma(bool visualiza) {
    if (!cbxComprovanteEntrega->Checked() && !cbxRelacaoCanhotos->Checked()) {
        vcl::MessageDlg("Não foi selecionado uma opção para impressão!", vcl::mtWarning, {vcl::mbOK});
        return;
    }
    vVisualiza = visualiza;
    SetModalResult(vcl::mrOk);
}

void TF_eDoc_Impressao_Comprovantes::B_VisualizaClick(rtl::TObject* Sender) {
    TF_Print_Form5::B_VisualizaClick(Sender);
    Confirma(true);
}

void TF_eDoc_Impressao_Comprovantes::B_ImprimeClick(rtl::TObject* Sender) {
    TF_Print_Form5::B_ImprimeClick(Sender);
    Confirma(false);
}
