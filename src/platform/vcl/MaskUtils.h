#pragma once
// The edit masks live with the fields, whose display text they shape; the
// controls name them as their own.
#include "db/MaskUtils.h"

namespace vcl {
using db::FormatMaskText;
using db::TEditMask;
using db::TryTypedDate;
using db::TypedDate;
}  // namespace vcl
