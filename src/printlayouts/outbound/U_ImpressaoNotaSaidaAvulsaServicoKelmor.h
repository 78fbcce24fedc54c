#pragma once
// The Kelmor plant's manual service invoices: the host's manual-invoice
// screen hands its selection (its three datasets) and its text printer;
// one job for the call, a page (or more) a note, 64 x 165 at eight lines
// per inch; each printed note's fiscal document is set to situation "A".
// A failure on paper still prints the notes finished before it. The form is
// handed over itself, as to the other manual-invoice layouts.
namespace rtl {
class TComponent;
}
namespace rdprint {
class TRDprint;
}

namespace U_ImpressaoNotaSaidaAvulsaServicoKelmor {

void ImpressaoNotaSaidaAvulsaServicoKelmor(rtl::TComponent* Tela, rdprint::TRDprint* Impressora);

}  // namespace U_ImpressaoNotaSaidaAvulsaServicoKelmor
