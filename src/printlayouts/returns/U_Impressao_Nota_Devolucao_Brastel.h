#pragma once
// The return invoice of Brastel: a form of 66 lines by 140 columns, the form
// number drawn and written back before the page, the items with their lots
// and the reference to the returned invoices, the rural property of the
// first returned invoice, the packaging declaration.
#include <string>

namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Devolucao_Brastel {

// Tela: the calling return screen (the owner of the queries); RDprint: the
// host's text-printing component.
void ImpressaoNotaDevolucaoBrastel(rtl::TComponent* Tela, rdprint::TRDprint* RDprint);

// The plant's own texts, set in impressao.ini beside the program (section
// "Brastel": RegistroMinisterio, EnderecoEmbalagem, TelefoneEmbalagem);
// unset, the fixed texts of the plant's outbound form.
std::string RegistroMinisterio();
// The packaging declaration: its four texts in pieces of 60 characters, a
// carriage return, a line feed and a blank between them.
std::string Declaracao();

}  // namespace U_Impressao_Nota_Devolucao_Brastel
