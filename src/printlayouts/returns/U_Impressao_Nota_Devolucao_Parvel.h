#pragma once
// The return invoice of Parvel: a form of 72 lines by 83 columns, 11 rows a
// page continued over further pages, three returned invoices and the tax
// groups' observations at the foot.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Devolucao_Parvel {

// Tela: the calling return screen (the owner of the queries); RDprint: the
// host's text-printing component.
void ImpressaoNotaDevolucaoParvel(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Devolucao_Parvel
