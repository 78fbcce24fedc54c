#pragma once
// Pictures more than one screen shows, and how the count beside them reads.
#include "vcl/Graphics.h"

namespace foundation_detail {

// The mark of a loading list with pending bank slips, 16x16: a red disc
// with a white exclamation mark.
vcl::TPicture FiguraAlertaBoletos();
// The count of pending bank slips beside that mark, before it is written:
// red, except on a selected row, where red is unreadable on the
// highlight's blue: there it keeps the highlight's text colour, in bold.
void DestacaBoletosPendentes(vcl::TCanvas& canvas, bool selecionado);

}  // namespace foundation_detail
