#pragma once
// The duplicatas of the invoiced-notes screen on Holvar's pre-printed form.
namespace rtl {
class TComponent;
}

namespace U_Impressao_Duplicata_Holvar {

// Formulario: the invoiced-notes screen's form variable, its key lists
// filled; a manager or another form is refused (its component pages are
// the screen's).
void ImpressaoDuplicataHolvar(rtl::TComponent** Formulario);

}  // namespace U_Impressao_Duplicata_Holvar
