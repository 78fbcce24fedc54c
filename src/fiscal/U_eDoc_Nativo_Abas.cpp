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
        mostrarModoNormal(*spdCTe);
    } else if (aba == TabSheetRomaneio) {
        mostrarBotoesAba(TBotoesAba::Romaneio);
        abrirParametros();
        carregarModosNFe();
        mostrarModoNormal(*spdNFe);
    } else if (aba == TabSheetMDFe) {
        if (!reabrirAbaMDFe()) return;
        abrirParametros();
        carregarMotivosDaEmpresa();
        carregarModosMDFe();
        mostrarModoNormal(*spdMDFe);
    }
}

void TF_eDoc_Nativo::mostrarModoNormal(const edoc::TspdComponente& componente) {
    comboModo->SetItemIndex(0);
    // The box reads "Normal" again: a component left in contingency on this
    // tab is put back as choosing "Normal" in the box puts it, so that the
    // documents are not sent to a contingency service in the normal form.
    if (componente.ModoOperacao != edoc::moNormal) alterarModoFacade();
    GroupBoxMotivoContingencia->SetVisible(componente.ModoOperacao != edoc::moNormal);
}

void TF_eDoc_Nativo::posicionarBotoesImpressao(int esquerda) {
    btnPreview->Left = esquerda;
    btnImprime->Left = btnPreview->Visible() ? esquerda + btnPreview->Width + 5 : esquerda;
}
