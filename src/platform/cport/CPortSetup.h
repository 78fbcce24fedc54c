#pragma once
// The port's set-up dialog: port, speed, data bits, stop bits, parity and
// flow control; OK hands them to the port.
#include "vcl/Forms.h"

namespace vcl {
class TComboBox;
class TButton;
class TLabel;
}  // namespace vcl

namespace cport {

class TComPort;

class TComSetupDialog : public vcl::TForm {
    VCL_CLASS(TComSetupDialog, vcl::TForm)
public:
    explicit TComSetupDialog(vcl::TComponent* AOwner);
    vcl::TComboBox* cbPorta;
    vcl::TComboBox* cbVelocidade;
    vcl::TComboBox* cbBitsDados;
    vcl::TComboBox* cbBitsParada;
    vcl::TComboBox* cbParidade;
    vcl::TComboBox* cbControleFluxo;
    vcl::TButton* btOk;
    vcl::TButton* btCancelar;
    void LePorta(const TComPort& p);
    // The choices into the port; EComPort for a speed that is no number.
    void GravaPorta(TComPort& p) const;
};

}  // namespace cport
