#pragma once
// "Selecione o Romaneio": the user types or looks up a recent, unsealed
// loading list of his sales team or region; the chosen key goes straight
// into the add-to-loading-list screen that is open.
#include <string>

#include "foundation/C_Form5.h"

class TNumEdit;
namespace vcl {
class TLabel;
}

class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5 {
    VCL_CLASS(TF_DigitacaoPedidoSelecionaRomaneio, TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoSelecionaRomaneio(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;
    TNumEdit* NumEdit1 = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TSpeedButton* SpeedButton3 = nullptr;

    std::string vFiltroDigitacaoPedido = "R";
    // Also when the window is closed without a choice.
    bool cancela = true;

    void FormShow(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void SpeedButton3Click(rtl::TObject* Sender);
    // The offered lists of the current mode; with a key, only that one.
    std::string SqlRomaneios(bool PorChave) const;
};

extern TF_DigitacaoPedidoSelecionaRomaneio* F_DigitacaoPedidoSelecionaRomaneio;
