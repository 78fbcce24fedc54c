#pragma once
// The manual invoice on the Osmira form, printed once the user confirms the
// print dialog, as a preview on the host's page: numbered (with form
// control off) from the company's sequence under its lock, fourteen item
// lines on the first page and thirteen on each further one, the company's
// print parameters choosing the exit mark, the IPI columns and the
// freight-service block.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Osmira {

// AOwner: the calling manual-invoice screen; RDprint: the host's
// text-printing component.
void ImpressaoNotaAvulsaOsmira(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Osmira
