#pragma once
// The digits an NF-e or CT-e phone takes: the layouts' pattern is 6 to 14
// digits, and a phone of other length gets the whole document refused, so
// the texts that build those documents leave such a phone out.

namespace foundation {

inline constexpr int kFoneMinimoNFe = 6;
inline constexpr int kFoneMaximoNFe = 14;

}  // namespace foundation
