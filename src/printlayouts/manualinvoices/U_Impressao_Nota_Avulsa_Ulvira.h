#pragma once
// The manual invoice on the Ulvira firm's form: no text-printing component,
// the notes written as text lines with the printer's control codes into
// "Nota.txt" (in the process's own temporary folder), which then goes
// unchanged to the printer port. Every selected note goes into the file,
// one after the other.
#include <string>

namespace rdprint {
class TRDprint;
}
namespace rtl {
class TComponent;
}

namespace U_Impressao_Nota_Avulsa_Ulvira {

// The name of the file the run writes, in the process's own temporary
// folder, and sends.
inline constexpr const char* Arquivo = "Nota.txt";

// AOwner: the calling manual-invoice screen; RDprint: not used (the file
// goes to the port "PRN", whose device the workstation's FAT_PORTA_LPT1
// setting may name).
void ImpressaoNotaAvulsaUlvira(rtl::TComponent* AOwner, rdprint::TRDprint* RDprint);

}  // namespace U_Impressao_Nota_Avulsa_Ulvira
