#pragma once
// Helpers of the slip tests.
#include <functional>
#include <string>

#include "rtl/Exception.h"

// The message of the error the call raises, or "(no error)".
inline std::string Mensagem(const std::function<void()>& f) {
    try {
        f();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return "(no error)";
}
