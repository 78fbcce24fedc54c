#pragma once
// Whether the texts of a generated page show whole in their boxes, by the
// report's own measurer: a single line must fit the box's width and height,
// a wrapped text the box's height at that width.
#include <algorithm>
#include <string>
#include <vector>

#include "report/Page.h"
#include "report/Render.h"

namespace textfit {

// "text (width of the text > width of the box)" for each text cut on the page.
inline std::vector<std::string> CutTexts(const rpt::TPage& page) {
    std::vector<std::string> cut;
    for (const rpt::TPageItem& i : page.Items) {
        if (i.Kind != rpt::TItemKind::Text || i.Text.empty()) continue;
        if (i.WordWrap) {
            const double h = rpt::MeasureTextHeight(i.Text, i.Font, i.W, true);
            if (h > i.H + 0.5) cut.push_back(i.Text + " (" + std::to_string(h) + " high > " + std::to_string(i.H) + ")");
        } else {
            const double w = rpt::MeasureTextWidth(i.Text, i.Font, i.KeepLines);
            const double h = rpt::MeasureTextHeight(i.Text, i.Font, 0, false, i.KeepLines);
            if (w > i.W + 0.5 || h > i.H + 0.5)
                cut.push_back(i.Text + " (" + std::to_string(w) + " x " + std::to_string(h) + " > " + std::to_string(i.W) +
                              " x " + std::to_string(i.H) + ")");
        }
    }
    return cut;
}

// "a | b" for each pair of texts printing over each other: their boxes
// overlap across, and down by more than half a line (rows set closer than
// their boxes' height share only the spare room below the letters).
inline std::vector<std::string> Overprints(const rpt::TPage& page) {
    std::vector<std::string> over;
    for (size_t a = 0; a < page.Items.size(); ++a) {
        const rpt::TPageItem& i = page.Items[a];
        if (i.Kind != rpt::TItemKind::Text || i.Text.empty()) continue;
        for (size_t b = a + 1; b < page.Items.size(); ++b) {
            const rpt::TPageItem& j = page.Items[b];
            if (j.Kind != rpt::TItemKind::Text || j.Text.empty()) continue;
            const double across = std::min(i.X + i.W, j.X + j.W) - std::max(i.X, j.X);
            const double down = std::min(i.Y + i.H, j.Y + j.H) - std::max(i.Y, j.Y);
            const double line = std::min(rpt::MeasureTextHeight("Xg", i.Font, 0, false),
                                         rpt::MeasureTextHeight("Xg", j.Font, 0, false));
            if (across > 0.5 && down > line / 2) over.push_back(i.Text + " | " + j.Text);
        }
    }
    return over;
}

// Where the text starts on the page, after its alignment in its box (single lines).
inline double TextLeft(const rpt::TPageItem& i) {
    const double w = rpt::MeasureTextWidth(i.Text, i.Font);
    if (i.Alignment == vcl::taRightJustify) return i.X + i.W - w;
    if (i.Alignment == vcl::taCenter) return i.X + (i.W - w) / 2;
    return i.X;
}

// Where it ends.
inline double TextRight(const rpt::TPageItem& i) { return TextLeft(i) + rpt::MeasureTextWidth(i.Text, i.Font); }

// The first text item reading `text` on the page, or null.
inline const rpt::TPageItem* Item(const rpt::TPage& page, const std::string& text) {
    for (const rpt::TPageItem& i : page.Items)
        if (i.Kind == rpt::TItemKind::Text && i.Text == text) return &i;
    return nullptr;
}

}  // namespace textfit
