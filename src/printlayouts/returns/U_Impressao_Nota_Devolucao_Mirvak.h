#pragma once
// The return invoice of Mirvak: the company-6 form when the current return
// belongs to company 6, else Mirvak's form, both continued over further
// pages.
namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Devolucao_Mirvak {

// Tela: the calling return screen (the owner of the queries); RDprint: the
// host's text-printing component.
void ImpressaoNotaDevolucaoMirvak(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);
// The form of company 6, with the items' IPI.
void ImpressaoNotaDevolucaoMirvakEmpresa6(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Devolucao_Mirvak
