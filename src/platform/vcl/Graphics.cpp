#include "vcl/Graphics.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "rtl/Exception.h"

namespace vcl {

namespace {
struct NomeCor {
    const char* Nome;
    TColor Cor;
};
const NomeCor kNomesCores[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clMoneyGreen", clMoneyGreen}, {"clSkyBlue", clSkyBlue}, {"clCream", clCream}, {"clMedGray", clMedGray},
    {"clNone", clNone}, {"clDefault", clDefault}, {"clScrollBar", clScrollBar}, {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption}, {"clInactiveCaption", clInactiveCaption}, {"clMenu", clMenu},
    {"clWindow", clWindow}, {"clWindowFrame", clWindowFrame}, {"clMenuText", clMenuText},
    {"clWindowText", clWindowText}, {"clCaptionText", clCaptionText}, {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder}, {"clAppWorkSpace", clAppWorkSpace}, {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText}, {"clBtnFace", clBtnFace}, {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText}, {"clBtnText", clBtnText}, {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight}, {"cl3DDkShadow", cl3DDkShadow}, {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText}, {"clInfoBk", clInfoBk}, {"clHotLight", clHotLight},
    {"clGradientActiveCaption", clGradientActiveCaption}, {"clGradientInactiveCaption", clGradientInactiveCaption},
    {"clMenuHighlight", clMenuHighlight}, {"clMenuBar", clMenuBar},
};

bool MesmoNome(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

bool IdentToColor(std::string_view ident, TColor& color) {
    for (const NomeCor& n : kNomesCores)
        if (MesmoNome(ident, n.Nome)) {
            color = n.Cor;
            return true;
        }
    // A number: decimal, or hexadecimal after "$" or "0x".
    std::string texto(ident);
    int base = 10;
    size_t ini = 0;
    if (!texto.empty() && texto[0] == '$') {
        base = 16;
        ini = 1;
    } else if (texto.size() > 2 && texto[0] == '0' && (texto[1] == 'x' || texto[1] == 'X')) {
        base = 16;
        ini = 2;
    } else if (!texto.empty() && texto[0] == '-') {
        ini = 1;
    }
    if (ini >= texto.size()) return false;
    for (size_t k = ini; k < texto.size(); ++k)
        if (!(base == 16 ? std::isxdigit(static_cast<unsigned char>(texto[k]))
                         : std::isdigit(static_cast<unsigned char>(texto[k]))))
            return false;
    const long long v = std::strtoll(texto.c_str() + (base == 16 ? ini : 0), nullptr, base);
    if (v < INT32_MIN || v > UINT32_MAX) return false;
    color = TColor(uint32_t(v));
    return true;
}

TColor StringToColor(std::string_view text) {
    TColor c = clBlack;
    if (!IdentToColor(text, c)) throw rtl::EConvertError("'" + std::string(text) + "' is not a valid color value");
    return c;
}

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

namespace {
constexpr int RGBMAX = 255;
constexpr int HLS_UNDEFINED = HLSMAX * 2 / 3;

int HueToRGB(int n1, int n2, int hue) {
    if (hue < 0) hue += HLSMAX;
    if (hue > HLSMAX) hue -= HLSMAX;
    if (hue < HLSMAX / 6) return n1 + (((n2 - n1) * hue + HLSMAX / 12) / (HLSMAX / 6));
    if (hue < HLSMAX / 2) return n2;
    if (hue < (HLSMAX * 2) / 3) return n1 + (((n2 - n1) * (((HLSMAX * 2) / 3) - hue) + HLSMAX / 12) / (HLSMAX / 6));
    return n1;
}

int Limita(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
}  // namespace

void ColorRGBToHLS(TColor c, int& Hue, int& Luminance, int& Saturation) {
    const uint32_t rgb = uint32_t(ColorToRGB(c));
    const int r = int(rgb & 0xFF), g = int((rgb >> 8) & 0xFF), b = int((rgb >> 16) & 0xFF);
    const int cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
    Luminance = ((cMax + cMin) * HLSMAX + RGBMAX) / (2 * RGBMAX);
    if (cMax == cMin) {
        Saturation = 0;
        Hue = HLS_UNDEFINED;
        return;
    }
    if (Luminance <= HLSMAX / 2)
        Saturation = ((cMax - cMin) * HLSMAX + (cMax + cMin) / 2) / (cMax + cMin);
    else
        Saturation = ((cMax - cMin) * HLSMAX + (2 * RGBMAX - cMax - cMin) / 2) / (2 * RGBMAX - cMax - cMin);
    const int dr = ((cMax - r) * (HLSMAX / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    const int dg = ((cMax - g) * (HLSMAX / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    const int db = ((cMax - b) * (HLSMAX / 6) + (cMax - cMin) / 2) / (cMax - cMin);
    if (r == cMax)
        Hue = db - dg;
    else if (g == cMax)
        Hue = HLSMAX / 3 + dr - db;
    else
        Hue = (2 * HLSMAX) / 3 + dg - dr;
    if (Hue < 0) Hue += HLSMAX;
    if (Hue > HLSMAX) Hue -= HLSMAX;
}

TColor ColorHLSToRGB(int Hue, int Luminance, int Saturation) {
    const int h = Limita(Hue, 0, HLSMAX), l = Limita(Luminance, 0, HLSMAX), s = Limita(Saturation, 0, HLSMAX);
    int r, g, b;
    if (s == 0) {
        r = g = b = (l * RGBMAX) / HLSMAX;
    } else {
        const int m2 = l <= HLSMAX / 2 ? (l * (HLSMAX + s) + HLSMAX / 2) / HLSMAX : l + s - ((l * s) + HLSMAX / 2) / HLSMAX;
        const int m1 = 2 * l - m2;
        r = (HueToRGB(m1, m2, h + HLSMAX / 3) * RGBMAX + HLSMAX / 2) / HLSMAX;
        g = (HueToRGB(m1, m2, h) * RGBMAX + HLSMAX / 2) / HLSMAX;
        b = (HueToRGB(m1, m2, h - HLSMAX / 3) * RGBMAX + HLSMAX / 2) / HLSMAX;
    }
    r = Limita(r, 0, 255), g = Limita(g, 0, 255), b = Limita(b, 0, 255);
    return TColor(uint32_t(r) | (uint32_t(g) << 8) | (uint32_t(b) << 16));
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
    if (!in) throw rtl::EFOpenError("Não foi possível abrir o arquivo \"" + path + "\"");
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

void TCanvas::StretchTextOut(const TRect& r, const std::string& text) {
    TCanvasOp op{TCanvasOpKind::Text, r, Font.Color, Font.Style, text, {}};
    op.Stretched = true;
    ops_.push_back(std::move(op));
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
