#pragma once
// A column of a list printed as memos side by side, one a column: each row
// on a line of its own in every column, so the rows stay level across them.
#include "report/Roles.h"

namespace rpt {

// Its caption at (left, top) and, under it, the memo that takes the rows; a
// row too wide for the column prints smaller rather than cut; amounts
// (`right`) align to the right, caption and rows.
inline TppMemo* NovaColuna(vcl::TComponent* owner, TBand* band, double left, double top, double width,
                           const char* caption, bool right, int captionSize = 8) {
    auto* r = NovoRotulo(owner, band, left, top, width, caption, captionSize);
    auto* m = NovoElemento<TppMemo>(owner, band, left, top + 12, width);
    m->Stretch = true;
    m->WordWrap = false;
    m->ShrinkToHeight = TTextElement::kMenorAlturaDireita;
    if (right) r->Alignment = m->Alignment = vcl::taRightJustify;
    return m;
}

}  // namespace rpt
