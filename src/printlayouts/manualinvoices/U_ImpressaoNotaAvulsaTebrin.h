#pragma once
// The manual invoice on the Tebrin firm's form: the Zendor form three
// lines higher; company 3 prints on the Wolmek form.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_ImpressaoNotaAvulsaTebrin {

// AOwner: the calling manual-invoice screen (the owner of the queries);
// RDprint: the host's text-printing component.
void ImpressaoNotaAvulsaTebrin(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_ImpressaoNotaAvulsaTebrin
