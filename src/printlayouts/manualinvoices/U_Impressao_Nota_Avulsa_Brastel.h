#pragma once
// The manual invoice on the Brastel form: numbered at print time (with form
// control off) under the sequence's lock, its items carried over to
// further pages, the packaging declaration for lot-controlled products.
// A selection whose highest company is 3 or 7 prints on Pelodra's or
// Bromvik's form instead.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Brastel {

// AOwner: the calling manual-invoice screen; RDprint: the host's
// text-printing component.
void ImpressaoNotaAvulsaBrastel(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Brastel
