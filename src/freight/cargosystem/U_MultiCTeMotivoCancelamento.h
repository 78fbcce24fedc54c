#pragma once
// The reason the user gives for withdrawing a load from the cargo system.
#include <string>

#include "foundation/C_Form5.h"

namespace vcl {
class TLabel;
class TMemo;
class TSpeedButton;
}  // namespace vcl

class TF_MultiCTeMotivoCancelamento : public TF_Single_Form5 {
    VCL_CLASS(TF_MultiCTeMotivoCancelamento, TF_Single_Form5)
public:
    explicit TF_MultiCTeMotivoCancelamento(rtl::TComponent* AOwner);

    vcl::TLabel* lblMotivo = nullptr;
    vcl::TMemo* edtMotivo = nullptr;
    vcl::TSpeedButton* B_Confirmar = nullptr;

    void FormShow(rtl::TObject* Sender);
    void B_ConfirmarClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);

    // Set by "&Confirmar": the reason, each line followed by its line break.
    bool Confirmado = false;
    std::string Motivo;

    static constexpr size_t kMinimoCaracteres = 20;
};
