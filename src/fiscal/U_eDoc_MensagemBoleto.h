#pragma once
// What to do with the bank slips of the selected notes when some are still
// pending: print the ready ones and generate and print the pending ones,
// print the ready ones only, or cancel.
#include "vcl/Forms.h"

namespace vcl {
class TButton;
class TLabel;
}  // namespace vcl

class TF_eDoc_MensagemBoleto : public vcl::TForm {
    VCL_CLASS(TF_eDoc_MensagemBoleto, vcl::TForm)
public:
    explicit TF_eDoc_MensagemBoleto(rtl::TComponent* AOwner);

    vcl::TLabel* lblMensagem = nullptr;
    vcl::TButton* btnSim = nullptr;
    vcl::TButton* btnNao = nullptr;
    vcl::TButton* btnCancela = nullptr;
    // The modal result of the pressed button: 6 Sim, 7 Não, 2 Cancela.
    int RespostaTela = 0;

private:
    void Responde(int resposta);
};

extern TF_eDoc_MensagemBoleto* F_eDoc_MensagemBoleto;
