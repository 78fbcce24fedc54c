#pragma once
// The rows a person picked in a multi-select grid (the foundation's walker).
#include "foundation/Selecionadas.h"

namespace billing_detail {

using foundation::PercorreSelecionadas;

}  // namespace billing_detail
