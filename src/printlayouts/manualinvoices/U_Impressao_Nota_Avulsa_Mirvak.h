#pragma once
// The manual invoice on the Mirvak firm's form, confirmed through the
// manual-invoice screen's print dialog: the Grevik items area with 12 item
// lines a first page and 11 a further one, priced lines (a product with a
// quantity and a description of at most 200 characters) and text lines
// (140 characters a line, no numbers, nothing carried). A selection whose
// highest company is 6 prints on the Mirvak Quimica form instead.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Mirvak {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaMirvak(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Mirvak
