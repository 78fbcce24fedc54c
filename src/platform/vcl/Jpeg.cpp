#include "vcl/Jpeg.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace vcl {

namespace {

struct ErroJpeg {
    jpeg_error_mgr mgr;
    std::jmp_buf salto;
};

[[noreturn]] void FalhaJpeg(j_common_ptr info) { std::longjmp(reinterpret_cast<ErroJpeg*>(info->err)->salto, 1); }

void SilencioJpeg(j_common_ptr, int) {}

}  // namespace

void TJPEGImage::LoadFromBytes(const std::vector<uint8_t>& bytes) {
    // Only the header is read: it is where bytes that are no JPEG fail.
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) throw EInvalidGraphic("JPEG error #42");
    jpeg_decompress_struct info;
    ErroJpeg erro;
    info.err = jpeg_std_error(&erro.mgr);
    erro.mgr.error_exit = FalhaJpeg;
    erro.mgr.emit_message = SilencioJpeg;
    int w = 0, h = 0;
    if (setjmp(erro.salto)) {
        jpeg_destroy_decompress(&info);
        throw EInvalidGraphic("JPEG error #53");
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    w = static_cast<int>(info.image_width);
    h = static_cast<int>(info.image_height);
    jpeg_destroy_decompress(&info);
    data_ = bytes;
    width_ = w;
    height_ = h;
}

TPicture TJPEGImage::AsPicture() const {
    TPicture p;
    p.Data = data_;
    p.Width = width_;
    p.Height = height_;
    return p;
}

}  // namespace vcl
