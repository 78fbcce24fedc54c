#pragma once
// Which delivery papers of the ticked invoices the clerk wants (the delivery
// receipt, the stub list) and whether to view or print them; the manager
// prints after an OK.
#include "foundation/C_Print_Form5.h"

namespace vcl {
class TCheckBox;
}

class TF_eDoc_Impressao_Comprovantes : public TF_Print_Form5 {
    VCL_CLASS(TF_eDoc_Impressao_Comprovantes, TF_Print_Form5)
public:
    explicit TF_eDoc_Impressao_Comprovantes(rtl::TComponent* AOwner);

    vcl::TCheckBox* cbxComprovanteEntrega = nullptr;
    vcl::TCheckBox* cbxRelacaoCanhotos = nullptr;
    // True: view on screen; false: print.
    bool Visualiza() const { return vVisualiza; }

    void FormShow(rtl::TObject* Sender);
    void B_VisualizaClick(rtl::TObject* Sender);
    void B_ImprimeClick(rtl::TObject* Sender);

private:
    bool vVisualiza = false;
    void Confirma(bool visualiza);
};

extern TF_eDoc_Impressao_Comprovantes* F_eDoc_Impressao_Comprovantes;
