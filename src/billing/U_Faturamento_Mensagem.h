#pragma once
// The confirmation of a note print whose order value differs from its
// titles: two centred lines and "&Sim" / "&Não"; the caller writes the
// lines and arranges the buttons, `confirma` tells the answer.
#include "vcl/Forms.h"

namespace vcl {
class TBitBtn;
class TLabel;
}  // namespace vcl

class TF_Faturamento_Mensagem : public vcl::TForm {
    VCL_CLASS(TF_Faturamento_Mensagem, vcl::TForm)
public:
    explicit TF_Faturamento_Mensagem(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TBitBtn* BitBtn3 = nullptr;  // "&Sim"
    vcl::TBitBtn* BitBtn2 = nullptr;  // "&Não" (or "&Sair")
    bool confirma = false;

    void BitBtn3Click(rtl::TObject* Sender);
    void BitBtn2Click(rtl::TObject* Sender);
    void FormKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
};

extern TF_Faturamento_Mensagem* F_Faturamento_Mensagem;
