#pragma once
// Keys, codes and flags read from the database are numbers, null as 0.
#include "rtl/Variant.h"

namespace foundation_detail {

inline double NumeroOuZero(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

}  // namespace foundation_detail
