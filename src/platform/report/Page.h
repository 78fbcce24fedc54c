#pragma once
// Generated pages: what a report becomes before it is drawn.
#include <memory>
#include <string>
#include <vector>

#include "vcl/Controls.h"
#include "vcl/Graphics.h"

namespace rpt {

enum class TItemKind { Text, Line, Rect, RoundRect, Ellipse, Image };

enum TPenStyle { psSolid, psDash, psDot };

struct TPageItem {
    TItemKind Kind = TItemKind::Text;
    double X = 0, Y = 0, W = 0, H = 0;  // a line runs from (X, Y) to (X + W, Y + H)
    // Text
    std::string Text;
    vcl::TFont Font;
    vcl::TAlignment Alignment = vcl::taLeftJustify;
    bool WordWrap = false;
    // Not wrapping, yet its own line breaks hold: one line each (a memo's rows),
    // LinePitch apart when set (its unshrunk font's line, so that its rows stay
    // level with the other columns' when it prints smaller).
    bool KeepLines = false;
    double LinePitch = 0;
    vcl::TColor BackColor = vcl::clNone;
    // Lines and shapes
    vcl::TColor PenColor = vcl::clBlack;
    double PenWidth = 1;
    TPenStyle PenStyle = psSolid;
    vcl::TColor BrushColor = vcl::clNone;
    // Images: the file bytes (PNG or JPEG)
    std::shared_ptr<const std::vector<uint8_t>> Image;
    bool Stretch = false, Center = false, KeepAspect = false;
};

// A rectangle filled with one colour and no outline.
inline TPageItem FilledRect(double x, double y, double w, double h, vcl::TColor color) {
    TPageItem it;
    it.Kind = TItemKind::Rect;
    it.X = x;
    it.Y = y;
    it.W = w;
    it.H = h;
    it.BrushColor = color;
    it.PenColor = color;
    it.PenWidth = 0;
    return it;
}

struct TPage {
    double Width = 0, Height = 0;
    int PageNo = 0;
    std::vector<TPageItem> Items;
};

}  // namespace rpt
