#pragma once
// JPEG pictures (the role of the Jpeg unit's TJPEGImage).
#include <cstdint>
#include <vector>

#include "rtl/Exception.h"
#include "vcl/Graphics.h"

namespace vcl {

// Bytes that are not a picture of the kind asked for.
class EInvalidGraphic : public rtl::Exception {
public:
    using rtl::Exception::Exception;
    const char* ClassName() const noexcept override { return "EInvalidGraphic"; }
};

// A JPEG picture: the bytes of its file and the size its header gives
// (libjpeg reads the header; the pixels are decoded where it is drawn).
class TJPEGImage {
public:
    // EInvalidGraphic when the bytes are not a readable JPEG; the picture is
    // left as it was.
    void LoadFromBytes(const std::vector<uint8_t>& bytes);
    bool Empty() const { return data_.empty(); }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::vector<uint8_t>& Data() const { return data_; }
    // The picture of an image control showing it.
    TPicture AsPicture() const;

private:
    std::vector<uint8_t> data_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace vcl
