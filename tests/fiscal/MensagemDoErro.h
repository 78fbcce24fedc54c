#pragma once
// The text a step raises, for tests that tell refusals apart by their message.
#include <functional>
#include <string>

#include "rtl/Exception.h"

namespace fiscaltest {

// The message of the rtl::Exception the step raised; "(nothing raised)" when
// it raised none.
inline std::string MensagemDoErro(const std::function<void()>& passo) {
    try {
        passo();
    } catch (const rtl::Exception& e) {
        return e.Message();
    }
    return "(nothing raised)";
}

}  // namespace fiscaltest
