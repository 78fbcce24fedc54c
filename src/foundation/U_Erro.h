#pragma once
// The dialog every unhandled error of the module ends in: it shows the
// database's user text for the raw message and keeps the raw message as
// technical information the user can copy.
#include <string>

#include "vcl/Forms.h"

namespace rtl {
class Exception;
}
namespace vcl {
class TImage;
class TMemo;
class TMenuItem;
class TPopupMenu;
class TSpeedButton;
}  // namespace vcl

class TF_Erro : public vcl::TForm {
    VCL_CLASS(TF_Erro, vcl::TForm)
public:
    explicit TF_Erro(rtl::TComponent* AOwner);

    vcl::TImage* Image1 = nullptr;
    vcl::TImage* Image2 = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TPopupMenu* PopupMenu1 = nullptr;
    vcl::TMenuItem* Copiarinformaestcnicas1 = nullptr;
    vcl::TMenuItem* Fechar1 = nullptr;

    // The raw message of the last error shown.
    std::string sMensagemTecnica;

    // The application's exception handler.
    void Translate(rtl::TObject* Sender, const rtl::Exception& E);
    void SpeedButton1Click(rtl::TObject* Sender);
    void Copiarinformaestcnicas1Click(rtl::TObject* Sender);

private:
    // A failed online accounting run: its inconsistencies are listed, then
    // cleared. False when there was nothing recorded to list.
    bool ProcessaInconsistenciasContabeis();
};

extern TF_Erro* F_Erro;
