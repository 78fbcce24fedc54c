#pragma once
// The parameter kind that the NF-e, CT-e and MDF-e services take beyond
// those of the loads service: the byte stream StreamBody.
#include <cstdint>
#include <string>
#include <vector>

#include "freight/cargosystem/Conventions.h"
#include "net/Remotable.h"

namespace cargosystem {

namespace ns {
// The namespace that WCF gives stream bodies.
inline constexpr const char* Message = "http://schemas.microsoft.com/Message";
}  // namespace ns

// A sequence of bytes sent as the Base64 text of its element; with no bytes
// the element goes as nil. The caller keeps it; the request copies it.
struct StreamBody {
    std::vector<uint8_t> Bytes;
};

const net::TypeInfo& StreamBodyInfo();

// Standard Base64 with = padding, broken into lines of 76 characters joined
// by CR LF.
std::string EncodeStreamBody(const std::vector<uint8_t>& bytes);

}  // namespace cargosystem

namespace net {

template <>
struct Codec<cargosystem::StreamBody> {
    static const TypeInfo& Type() { return cargosystem::StreamBodyInfo(); }
    static void Write(XmlOut& o, const cargosystem::StreamBody& v) {
        if (v.Bytes.empty()) o.Nil();
        else o.Text(cargosystem::EncodeStreamBody(v.Bytes));
    }
};

}  // namespace net
