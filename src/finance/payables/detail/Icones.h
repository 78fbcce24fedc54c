#pragma once
// The pictures of the payables browse's "PagFor" column.
#include "vcl/Graphics.h"

namespace payables_detail {
// Sent to the bank's electronic payment, no answer yet.
vcl::TPicture IconePagForEnviado();
// Not sent, or answered.
vcl::TPicture IconePagForNaoEnviado();
}  // namespace payables_detail
