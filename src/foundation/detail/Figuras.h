#pragma once
// Pictures more than one screen shows.
#include "vcl/Graphics.h"

namespace foundation_detail {

// The mark of a loading list with pending bank slips, 16x16: a red disc
// with a white exclamation mark.
vcl::TPicture FiguraAlertaBoletos();

}  // namespace foundation_detail
