#include "vcl/Graphics.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "rtl/Exception.h"

namespace vcl {

TColor ColorToRGB(TColor c) {
    if ((uint32_t(c) & 0xFF000000u) != 0xFF000000u) return c;
    // The classic Windows palette, indexed by system colour number (BGR).
    static constexpr uint32_t kSys[31] = {
        0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000,
        0x000000, 0x000000, 0xB4B4B4, 0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0,
        0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969, 0xE3E3E3, 0x000000,
        0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0};
    unsigned idx = unsigned(c) & 0xFFu;
    return idx < 31 ? TColor(kSys[idx]) : clBlack;
}

int TFont::Size() const {
    // Rounded as MulDiv rounds: -11 px at 96 dpi is 8 pt.
    int num = -height_ * 72;
    int q = (num + (num >= 0 ? PixelsPerInch / 2 : -PixelsPerInch / 2)) / PixelsPerInch;
    return q;
}

void TFont::SetSize(int points) {
    int num = points * PixelsPerInch;
    height_ = -((num + (num >= 0 ? 36 : -36)) / 72);
}

void TPicture::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw rtl::EFOpenError("Cannot open file \"" + path + "\"");
    Data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    FileName = path;
}

void TCanvas::FillRect(const TRect& r) {
    ops_.push_back(TCanvasOp{TCanvasOpKind::Fill, r, Brush.Color, {}, {}, {}});
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    TRect r{x, y, x + TextWidth(text), y + TextHeight(text)};
    ops_.push_back(TCanvasOp{TCanvasOpKind::Text, r, Font.Color, Font.Style, text, {}});
}

void TCanvas::Draw(int x, int y, const TPicture& picture, int width, int height) {
    ops_.push_back(TCanvasOp{TCanvasOpKind::Image, TRect{x, y, x + width, y + height}, clNone, {}, {}, picture});
}

namespace {
int CharHeight(const TFont& f) {
    int h = std::abs(f.Height());
    return h == 0 ? 11 : h;
}
}  // namespace

int TCanvas::TextWidth(const std::string& text) const {
    // Characters (not bytes) at the average width of the font: 6 pixels for
    // the 11-pixel default.
    int chars = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++chars;
    return chars * ((CharHeight(Font) * 6 + 5) / 11);
}

int TCanvas::TextHeight(const std::string&) const { return CharHeight(Font) + 2; }

}  // namespace vcl
