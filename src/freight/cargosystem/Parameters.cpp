/*
 * Supplies the type description and the text form behind the stream-body codec: the codec's Type
 * returns the shared scalar description, and its Write sends the encoder's result as element text.
 * Write turns an empty byte vector into nil before it reaches the encoder, so through that path
 * the encoder receives at least one byte.
 */
#include "freight/cargosystem/Parameters.h"

#include "rtl/Base64.h"

namespace cargosystem {

// The description is a function-local static, so it is built once, on the first call, and C++
// makes that first call safe between threads. The returned reference stays valid until static
// destruction at program exit; callers must not delete it.
const net::TypeInfo& StreamBodyInfo() {
    static const net::ScalarTypeInfo info("StreamBody");
    return info;
}

std::string EncodeStreamBody(const std::vector<uint8_t>& bytes) {
    // The 76 is the line width in characters. Base64 turns 3 bytes into 4 characters, so a full
    // line holds 57 bytes: 100 bytes give 136 characters, which break into one line of 76 and one
    // of 60.
    return rtl::EncodeBase64(bytes, 76);
}

}  // namespace cargosystem
