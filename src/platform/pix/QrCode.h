#pragma once
// The QR picture of a payload as the slip prints it: UTF-8 text with its
// byte-order mark, a quiet zone of one module, one pixel per module, black
// modules on white, as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace pix {

struct TQRCodeImagem {
    std::vector<uint8_t> Png;
    int Largura = 0;  // pixels, the picture is square
};

// rtl::Exception when the text does not fit in a QR symbol.
TQRCodeImagem PintarQRCode(const std::string& texto);

}  // namespace pix
