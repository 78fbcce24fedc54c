#pragma once
// The tax service's word on a received document, as the inbound closing and
// the XML posting both read it.
#include <string>

namespace inbound {

// The answer codes and summary situations that make a received document
// "CANCELADA": cancelled (653, 101, 135, 151; summary 3) or denied
// (summary 2).
inline bool SituacaoCancelada(const std::string& situacao) {
    for (const char* c : {"653", "101", "135", "151", "2", "3"})
        if (situacao == c) return true;
    return false;
}

}  // namespace inbound
