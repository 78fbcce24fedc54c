#pragma once
// Colours, fonts and pictures as the controls carry them; a renderer turns
// them into pixels.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "vcl/Set.h"

namespace vcl {

// 0x00BBGGRR, or a system colour (high byte 0xFF) resolved by ColorToRGB.
using TColor = int32_t;
constexpr TColor SystemColor(int index) { return TColor(0xFF000000u | unsigned(index)); }

constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clMoneyGreen = 0xC0DCC0;
constexpr TColor clSkyBlue = 0xF0CAA6;
constexpr TColor clCream = 0xF0FBFF;
constexpr TColor clMedGray = 0xA4A0A0;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;

constexpr TColor clScrollBar = SystemColor(0);
constexpr TColor clBackground = SystemColor(1);
constexpr TColor clActiveCaption = SystemColor(2);
constexpr TColor clInactiveCaption = SystemColor(3);
constexpr TColor clMenu = SystemColor(4);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clMenuText = SystemColor(7);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clCaptionText = SystemColor(9);
constexpr TColor clActiveBorder = SystemColor(10);
constexpr TColor clInactiveBorder = SystemColor(11);
constexpr TColor clAppWorkSpace = SystemColor(12);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clInactiveCaptionText = SystemColor(19);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clInfoText = SystemColor(23);
constexpr TColor clInfoBk = SystemColor(24);
constexpr TColor clHotLight = SystemColor(26);
constexpr TColor clGradientActiveCaption = SystemColor(27);
constexpr TColor clGradientInactiveCaption = SystemColor(28);
constexpr TColor clMenuHighlight = SystemColor(29);
constexpr TColor clMenuBar = SystemColor(30);

// A colour's name ("clNavy", "clWindowText") or number ("$00FF0000",
// "16711680") as the run time reads it; false for any other text.
bool IdentToColor(std::string_view ident, TColor& color);
// The same, raising rtl::EConvertError for a text that names no colour.
TColor StringToColor(std::string_view text);

// A colour of red, green and blue components (0..255), as the run time stores it.
constexpr TColor Rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// The RGB value of a colour; system colours take the classic Windows palette.
TColor ColorToRGB(TColor c);

// Hue, luminance and saturation on the 0..240 scale of the run time's
// colour utilities (an undefined hue, of a grey, is 160).
constexpr int HLSMAX = 240;
void ColorRGBToHLS(TColor c, int& Hue, int& Luminance, int& Saturation);
// Values beyond the scale are taken at its bounds.
TColor ColorHLSToRGB(int Hue, int Luminance, int Saturation);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = TSet<TFontStyle>;

class TFont {
public:
    std::string Name = "MS Sans Serif";
    TColor Color = clWindowText;
    TFontStyles Style;
    int Charset = 1;  // DEFAULT_CHARSET
    int PixelsPerInch = 96;

    int Size() const;  // points
    void SetSize(int points);
    int Height() const { return height_; }  // negative: character height in pixels
    void SetHeight(int h) { height_ = h; }
    bool operator==(const TFont&) const = default;

private:
    int height_ = -11;
};

// A picture kept as the bytes of its file; nothing here decodes it.
class TPicture {
public:
    std::string FileName;
    std::vector<uint8_t> Data;
    int Width = 0;
    int Height = 0;
    bool Empty() const { return Data.empty() && FileName.empty(); }
    // A picture of a form's own, from the bytes of its PNG.
    template <size_t N>
    static TPicture FromPng(const uint8_t (&png)[N], int width, int height) {
        TPicture p;
        p.Data.assign(png, png + N);
        p.Width = width;
        p.Height = height;
        return p;
    }
    void LoadFromFile(const std::string& path);  // EFOpenError when unreadable
    void Clear() { *this = TPicture(); }
    bool operator==(const TPicture&) const = default;
};
using TBitmap = TPicture;

struct TRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    bool operator==(const TRect&) const = default;
};

// One thing drawn on a canvas, in the canvas's coordinates.
enum class TCanvasOpKind { Fill, Text, Image };
struct TCanvasOp {
    TCanvasOpKind Kind = TCanvasOpKind::Fill;
    TRect Rect;            // the area filled, written or covered by the image
    TColor Color = clNone;  // the brush of a fill, the font colour of a text
    TFontStyles FontStyle;  // of a text
    std::string Text;
    TPicture Picture;  // of an image
    // Of a text: drawn across the whole width of Rect, its characters
    // narrowed or widened to fit (a fixed-pitch face condensed or expanded,
    // as a dot-matrix printer prints it).
    bool Stretched = false;
    bool operator==(const TCanvasOp&) const = default;
};
using TCanvasOps = std::vector<TCanvasOp>;

// What a cell handler draws with: the brush fills, the font writes. Nothing
// here makes pixels: the canvas keeps what was drawn, in order, for a
// renderer to replay (and tests to read).
struct TBrush {
    TColor Color = clWindow;
};
class TCanvas {
public:
    TBrush Brush;
    TFont Font;

    void FillRect(const TRect& r);
    // `text` with its top left corner at (x, y), in the font's colour.
    void TextOut(int x, int y, const std::string& text);
    // `text` spread over the width of `r` from its top left corner, however
    // wide the font would draw it.
    void StretchTextOut(const TRect& r, const std::string& text);
    void Draw(int x, int y, const TPicture& picture, int width, int height);
    // A measure from the font alone, the same under every driver, so that
    // what is laid out by it lands alike in tests and on screen.
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;

    const TCanvasOps& Operations() const { return ops_; }
    // Forgets what was drawn (a surface about to be painted anew).
    void Clear() { ops_.clear(); }

private:
    TCanvasOps ops_;
};

}  // namespace vcl
