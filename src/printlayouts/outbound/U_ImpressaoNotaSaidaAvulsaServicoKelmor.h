#pragma once
// The Kelmor plant's manual service invoices: the host's manual-invoice
// screen hands its selection (its three datasets) and its text printer;
// one job for the call, a page (or more) a note, 64 x 165 at eight lines
// per inch; each printed note's fiscal document is set to situation "A".
// A failure on paper still prints the notes finished before it.
class TF_Nota_Avulsa;
namespace rdprint {
class TRDprint;
}

namespace U_ImpressaoNotaSaidaAvulsaServicoKelmor {

void ImpressaoNotaSaidaAvulsaServicoKelmor(TF_Nota_Avulsa** F, rdprint::TRDprint* Impressora);

}  // namespace U_ImpressaoNotaSaidaAvulsaServicoKelmor
