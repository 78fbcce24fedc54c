#pragma once
// The component model lives in the runtime layer; the forms framework uses
// it under its own namespace, as the VCL's units see Classes.
#include "rtl/Classes.h"

namespace vcl {
using rtl::Bind;
using rtl::EComponentError;
using rtl::EInvalidOperation;
using rtl::opInsert;
using rtl::opRemove;
using rtl::TAliveToken;
using rtl::TComponent;
using rtl::TNotifyEvent;
using rtl::TObject;
using rtl::TOperation;
namespace detail {
using rtl::detail::SameName;
}
}  // namespace vcl
