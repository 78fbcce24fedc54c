// The native manager following its tabs: the trip tab's CT-e, the loading
// list's NF-e and the manifests each bring their buttons, print label,
// parameters and emission modes.
#include "db/Fields.h"
#include "db/Query.h"
#include "edoc/Components.h"
#include "fiscal/U_eDoc_Nativo.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

void TF_eDoc_Nativo::PageControl1Change(rtl::TObject*) { ajustarBotoesAba(); }

void TF_eDoc_Nativo::ajustarBotoesAba() {
    vcl::TCustomTabSheet* aba = PageControl1->ActivePage();
    if (aba == TabSheetViagem) {
        if (!recarregarViagemRomaneio()) return;
        mostrarBotoesAba(TBotoesAba::Viagem);
        abrirParametros();
        carregarModosCTe();
        comboModo->SetItemIndex(0);
        GroupBoxMotivoContingencia->SetVisible(spdCTe->ModoOperacao != edoc::moNormal);
    } else if (aba == TabSheetRomaneio) {
        mostrarBotoesAba(TBotoesAba::Romaneio);
        abrirParametros();
        carregarModosNFe();
        comboModo->SetItemIndex(0);
        GroupBoxMotivoContingencia->SetVisible(spdNFe->ModoOperacao != edoc::moNormal);
    } else if (aba == TabSheetMDFe) {
        if (!reabrirAbaMDFe()) return;
        abrirParametros();
        carregarMotivosDaEmpresa();
        carregarModosMDFe();
        comboModo->SetItemIndex(0);
        GroupBoxMotivoContingencia->SetVisible(spdMDFe->ModoOperacao != edoc::moNormal);
    }
}

void TF_eDoc_Nativo::posicionarBotoesImpressao(int esquerda) {
    btnPreview->Left = esquerda;
    btnImprime->Left = btnPreview->Visible() ? esquerda + btnPreview->Width + 5 : esquerda;
}
