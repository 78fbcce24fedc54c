#pragma once
// "Atualizar Observação das Notas ": the body observation of the selected
// notes that are still generated, replaced or extended.
#include "foundation/C_Filter.h"

namespace vcl {
class TGroupBox;
class TMemo;
class TRadioButton;
}  // namespace vcl

class TF_AtualizaObservacaoNota : public TFilter {
    VCL_CLASS(TF_AtualizaObservacaoNota, TFilter)
public:
    explicit TF_AtualizaObservacaoNota(rtl::TComponent* AOwner);

    vcl::TGroupBox* GroupBox1 = nullptr;  // "Observação Corpo"
    vcl::TMemo* Memo1 = nullptr;
    vcl::TGroupBox* GroupBox2 = nullptr;  // "Opção"
    vcl::TRadioButton* RadioButton1 = nullptr;  // "Sobrepor"
    vcl::TRadioButton* RadioButton2 = nullptr;  // "Acrescentar"

    void FormShow(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
};

extern TF_AtualizaObservacaoNota* F_AtualizaObservacaoNota;
