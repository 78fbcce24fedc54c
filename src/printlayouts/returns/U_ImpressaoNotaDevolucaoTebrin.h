#pragma once
// The return invoice of Tebrin: one page a return, at most 20 lines of
// items and observation, up to eleven returned invoices.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_ImpressaoNotaDevolucaoTebrin {

// Tela: the calling return screen (the owner of the queries); RDprint: the
// host's text-printing component.
void ImpressaoNotaDevolucaoTebrin(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

}  // namespace U_ImpressaoNotaDevolucaoTebrin
