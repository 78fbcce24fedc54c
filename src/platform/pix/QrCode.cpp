#include "pix/QrCode.h"

#include <cairo.h>
#include <qrencode.h>

#include <memory>

#include "rtl/Exception.h"

namespace pix {

namespace {

struct Liberar {
    void operator()(QRcode* q) const { QRcode_free(q); }
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};

cairo_status_t Gravar(void* destino, const unsigned char* dados, unsigned int tamanho) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(destino);
    bytes->insert(bytes->end(), dados, dados + tamanho);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

TQRCodeImagem PintarQRCode(const std::string& texto) {
    const std::string dados = "\xEF\xBB\xBF" + texto;
    std::unique_ptr<QRcode, Liberar> q(
        QRcode_encodeData(int(dados.size()), reinterpret_cast<const unsigned char*>(dados.data()), 0, QR_ECLEVEL_M));
    if (!q) throw rtl::Exception("Texto grande demais para o QR Code (" + std::to_string(texto.size()) + " bytes)");
    const int n = q->width, lado = n + 2;
    std::unique_ptr<cairo_surface_t, Liberar> s(cairo_image_surface_create(CAIRO_FORMAT_RGB24, lado, lado));
    cairo_surface_flush(s.get());
    unsigned char* px = cairo_image_surface_get_data(s.get());
    const int stride = cairo_image_surface_get_stride(s.get());
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) {
            const bool preto = x > 0 && y > 0 && x <= n && y <= n && (q->data[(y - 1) * n + (x - 1)] & 1);
            reinterpret_cast<uint32_t*>(px + y * stride)[x] = preto ? 0x000000 : 0xFFFFFF;
        }
    cairo_surface_mark_dirty(s.get());
    TQRCodeImagem img;
    img.Largura = lado;
    if (cairo_surface_write_to_png_stream(s.get(), Gravar, &img.Png) != CAIRO_STATUS_SUCCESS)
        throw rtl::Exception("Não foi possível gerar a imagem do QR Code");
    return img;
}

}  // namespace pix
