#pragma once
// The duplicatas of the invoiced-notes screen or of a fiscal-document
// manager on Osmira's pre-printed form.
namespace rtl {
class TComponent;
}

namespace U_Impressao_Duplicata_Osmira {

// Formulario: the calling form's variable (the invoiced-notes screen's or a
// manager's), its key lists filled; another form is refused.
void ImpressaoDuplicataOsmira(rtl::TComponent** Formulario);

}  // namespace U_Impressao_Duplicata_Osmira
