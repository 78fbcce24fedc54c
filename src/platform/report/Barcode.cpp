// Bar codes as rectangles: the symbol's modules come from libzint (Code 128)
// and libqrencode (QR code); the report draws them itself so that they are
// vectors in PDF and crisp on any printer. The box holds the bars alone: the
// layout leaves the quiet zone around it.
#include <qrencode.h>
#include <zint.h>

#include <algorithm>
#include <memory>

#include "report/Report.h"

namespace rpt {

namespace {

struct ZintDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};
struct QrDeleter {
    void operator()(QRcode* q) const { QRcode_free(q); }
};

void Code128(const std::string& text, const TElement& e, double top, vcl::TColor color, TPage& page) {
    std::unique_ptr<zint_symbol, ZintDeleter> s(ZBarcode_Create());
    s->symbology = BARCODE_CODE128;
    s->show_hrt = 0;
    s->whitespace_width = 0;
    s->border_width = 0;
    const auto* data = reinterpret_cast<const unsigned char*>(text.data());
    if (ZBarcode_Encode(s.get(), data, int(text.size())) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector || s->vector->width <= 0)
        throw EReportError("Código de barras inválido (" + text + "): " + s->errtxt);
    const double kx = e.Width / s->vector->width;
    for (const zint_vector_rect* r = s->vector->rectangles; r; r = r->next)
        page.Items.push_back(FilledRect(e.Left + r->x * kx, top, r->width * kx, e.Height, color));
}

void QrCode(const std::string& text, const TElement& e, double top, vcl::TColor color, TPage& page) {
    std::unique_ptr<QRcode, QrDeleter> q(QRcode_encodeString8bit(text.c_str(), 0, QR_ECLEVEL_M));
    if (!q) throw EReportError("QR Code inválido: texto de " + std::to_string(text.size()) + " bytes não cabe no símbolo");
    const int n = q->width;
    const double side = std::min(e.Width, e.Height), m = side / n;
    const double x0 = e.Left + (e.Width - side) / 2, y0 = top + (e.Height - side) / 2;
    // One rectangle per run of dark modules in a row; runs overlap the next
    // row by a hair so that raster output shows no seams.
    for (int row = 0; row < n; ++row) {
        for (int col = 0; col < n;) {
            if (!(q->data[row * n + col] & 1)) {
                ++col;
                continue;
            }
            int end = col;
            while (end < n && (q->data[row * n + end] & 1)) ++end;
            page.Items.push_back(FilledRect(x0 + col * m, y0 + row * m, (end - col) * m, m * 1.02, color));
            col = end;
        }
    }
}

}  // namespace

std::string TBarcodeElement::PrintText(TGenerator& gen) const {
    return Data.DataField.empty() ? Text : Data.Text(gen);
}

void TBarcodeElement::Emit(TGenerator& gen, double bandTop, TPage& page) const {
    const std::string text = PrintText(gen);
    if (text.empty() || Width <= 0 || Height <= 0) return;
    if (BarType == bcQRCode)
        QrCode(text, *this, bandTop + Top, Color, page);
    else
        Code128(text, *this, bandTop + Top, Color, page);
}

}  // namespace rpt
