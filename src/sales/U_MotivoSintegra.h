#pragma once
// "Motivo para Liberação do Pedido": the reason an authorised user gives
// for releasing an order held by its customer's registry check.
#include <string>

#include "foundation/C_Form5.h"

namespace vcl {
class TMemo;
class TPanel;
}  // namespace vcl

class TF_DigitacaoPedidoDetalhe;

class TF_MotivoSintegra : public TF_Single_Form5 {
    VCL_CLASS(TF_MotivoSintegra, TF_Single_Form5)
public:
    explicit TF_MotivoSintegra(rtl::TComponent* AOwner);

    vcl::TPanel* Panel1 = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;  // "&Cancelar"

    // Left with "&Ok" and a reason.
    bool ok = false;

    void FormShow(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
};

namespace U_MotivoSintegra {

// The order detail's way to the dialog: shown modally, owned by the
// application; true with the memo's text when left with "&Ok".
bool PedeMotivo(TF_DigitacaoPedidoDetalhe& Owner, std::string& Motivo);

}  // namespace U_MotivoSintegra
