#pragma once
// The manual invoice on the Zendor firm's form, one page a note of at most
// 20 item and observation lines; a selection whose highest company is 3
// prints on the Wolmek form.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}
namespace ImpressaoNotaAvulsa {
struct Layout;
}

namespace U_Impressao_Nota_Avulsa_Zendor {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaZendor(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

// The form's layout, which the Tebrin and Velquin forms start from.
const ImpressaoNotaAvulsa::Layout& Formulario();

}  // namespace U_Impressao_Nota_Avulsa_Zendor
