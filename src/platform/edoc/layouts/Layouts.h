#pragma once
// The layout tables (one source per kind) and the registry that finds them.
#include <iterator>

#include "edoc/Layout.h"

namespace edoc::layouts {

extern const TLeiaute kNFe400;
extern const TLeiaute kNFe310;
extern const TLeiaute kCTe400;
extern const TLeiaute kMDFe300;

}  // namespace edoc::layouts
