#pragma once
// Helpers of the foundation sources; not part of their public interface.
#include <string>
#include <string_view>

#include "rtl/Exception.h"
#include "rtl/Strings.h"

namespace foundation_detail {

// Raises the run time's conversion error for a text that is not a number,
// as the routines built on StrToInt do.
[[noreturn]] inline void ErroConversao(std::string_view Texto) {
    rtl::StrToInt(Texto);
    throw rtl::EConvertError("'" + std::string(Texto) + "' is not a valid integer value");
}

// The value of one decimal digit; anything else raises the conversion error.
inline int ValorDigito(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    ErroConversao(std::string_view(&c, 1));
}

}  // namespace foundation_detail
