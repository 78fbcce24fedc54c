// Undoing the billing of the loading list's invoices not yet transmitted,
// from the manager-server screen: the shared undo with this screen's buttons.
#include "fiscal/U_eDoc.h"
#include "vcl/cxControls.h"

void TF_eDoc::CriaComponentesDesfazer() { btnDesfazer->OnClick = rtl::Bind(this, &TF_eDoc::btnDesfazerClick); }

void TF_eDoc::btnDesfazerClick(rtl::TObject*) {
    desfazerFaturamentoSelecionadas(
        abaCTeVisivel(), [this](bool habilitar, bool manter) { habilitarBotoes(habilitar, manter); }, nullptr);
}
