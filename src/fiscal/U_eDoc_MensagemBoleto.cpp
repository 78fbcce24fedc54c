/*
 * Builds in code the modal question about pending bank slips and records which button answered it.
 * The constructor creates the label and three buttons, and each click handler passes its own modal
 * code to Responde, which stores it and closes the dialog. The form prints and generates nothing
 * itself; acting on the answer is left to the code that opened it.
 */
#include "fiscal/U_eDoc_MensagemBoleto.h"

#include "vcl/Builder.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_eDoc_MensagemBoleto* F_eDoc_MensagemBoleto = nullptr;

TF_eDoc_MensagemBoleto::TF_eDoc_MensagemBoleto(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("F_eDoc_MensagemBoleto");
    SetCaption("Alerta");
    // Without border icons the title bar offers no close button, which steers the user to the
    // three answers.
    BorderIcons = {};
    Position = poScreenCenter;
    ClientWidth = 470;
    ClientHeight = 170;
    ClearOnFree(F_eDoc_MensagemBoleto);
    lblMensagem = Make<TLabel>(this, this, "lblMensagem")
                      .Caption("As notas selecionadas possuem Boletos Pendentes. \r"
                               "Deseja Imprimir Boletos Prontos, Gerar e Imprimir Boletos Pendentes?\r"
                               "\r"
                               " Sim = Imprime Boletos Prontos, Gera e Imprime Boletos Pendentes\r"
                               " Não = Imprime Boletos Prontos e Gera Boletos Pendentes Posteriormente\r"
                               " Cancela = Cancela Operação. Não Gera e Não Imprime.")
                      .Bounds(8, 8, 454, 110);
    lblMensagem->Alignment = taCenter;
    btnSim = Make<TButton>(this, this, "btnSim")
                 .Caption("Sim")
                 .Hint("Imprimir Boletos já gerados anteriormente, executar automaticamente o processo do botão "
                       "\"Gerar Boleto\" e Imprimir Boletos Pendentes (se o processo for bem sucedido)")
                 .Bounds(80, 130, 90, 28);
    btnNao = Make<TButton>(this, this, "btnNao").Caption("Não").Hint("Imprimir Boletos Prontos").Bounds(190, 130, 90, 28);
    btnCancela = Make<TButton>(this, this, "btnCancela")
                     .Caption("Cancela")
                     .Hint("Cancelar a Operação. Não Gerar e Não Imprimir boletos. Fechar tela")
                     .Bounds(300, 130, 90, 28);
    // The handlers capture this, which holds because the buttons are owned by the form and go with
    // it.
    btnSim->OnClick = [this](rtl::TObject*) { Responde(mrYes); };
    btnNao->OnClick = [this](rtl::TObject*) { Responde(mrNo); };
    btnCancela->OnClick = [this](rtl::TObject*) { Responde(mrCancel); };
}

void TF_eDoc_MensagemBoleto::Responde(int resposta) {
    // RespostaTela keeps the answer in the form's own field, where it can be read after the modal
    // loop ends. It stays 0 if no button was pressed.
    RespostaTela = resposta;
    SetModalResult(resposta);
}
