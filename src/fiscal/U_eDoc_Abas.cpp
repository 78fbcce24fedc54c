// The manager-server screen following its tabs: the buttons and print
// label of the tab now shown, and the server client pointed at the issuer
// of its documents.
#include "db/Fields.h"
#include "db/Query.h"
#include "fiscal/U_eDoc.h"
#include "vcl/ComCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

void TF_eDoc::PageControl1Change(rtl::TObject*) { configurarAbaAtiva(); }

void TF_eDoc::configurarAbaAtiva() {
    vcl::TCustomTabSheet* aba = PageControl1->ActivePage();
    if (aba == TabSheetViagem) {
        if (!recarregarViagemRomaneio()) return;
        mostrarBotoesAba(TBotoesAba::Viagem);
        mostrarDesfazerCTe(true);
        configurarManagerEdoc(rtl::Variant(Q_Viagem->FieldByName("CNPJ").AsString()));
        carregarModosCTe();
        // A status the server cannot give does not keep the tab from
        // showing: it is told in the progress log.
        try {
            consultarStatusServicoCTe();
        } catch (const std::exception& e) {
            exibirLog(e.what(), U_eDoc_Comum::kCorFalha);
        }
    } else if (aba == TabSheetRomaneio) {
        mostrarBotoesRomaneio();
        configurarManagerEdoc(rtl::Variant::Null());
        carregarModosNFe();
    } else if (aba == TabSheetMDFe) {
        if (!reabrirAbaMDFe()) return;
        configurarManagerEdoc(rtl::Variant(Q_MDFe->FieldByName("EMITENTE_CNPJ").AsString()));
        carregarMotivosDaEmpresa();
        carregarModosMDFe();
        try {
            consultarStatusServicoMDFe();
        } catch (const std::exception& e) {
            exibirLog(e.what(), U_eDoc_Comum::kCorFalha);
        }
    }
}

void TF_eDoc::mostrarBotoesRomaneio() {
    // The tab's print label reads "DANFE" at 273, as on the native screen.
    mostrarBotoesAba(TBotoesAba::Romaneio);
    mostrarDesfazerCTe(false);
}

// The trip tab undoes its CT-e, the list tab its invoices, from the same
// place of the button bar.
void TF_eDoc::mostrarDesfazerCTe(bool viagem) {
    btnDesfazerFaturamentoCTe->SetVisible(viagem);
    btnDesfazer->SetVisible(!viagem);
}

void TF_eDoc::posicionarBotoesImpressao(int esquerda) { btnImprime->Left = esquerda + 1; }
