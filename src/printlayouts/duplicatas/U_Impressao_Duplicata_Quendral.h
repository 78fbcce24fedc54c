#pragma once
// The duplicatas of the invoiced-notes screen or of a fiscal-document
// manager on Quendral's pre-printed form.
namespace rtl {
class TComponent;
}

namespace U_Impressao_Duplicata_Quendral {

// Formulario: the calling form's variable (the invoiced-notes screen's or a
// manager's), its key lists filled; another form is refused.
void ImpressaoDuplicataQuendral(rtl::TComponent** Formulario);

}  // namespace U_Impressao_Duplicata_Quendral
