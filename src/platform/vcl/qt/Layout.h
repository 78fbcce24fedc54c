#pragma once
// Where a container's children go: Align as the VCL applies it (top, bottom,
// left, right, then client), tool-bar buttons in a row, and a readable
// arrangement from container order for controls built with no position, so
// that a form never opens with its controls piled on each other.
#include <functional>
#include <vector>

namespace vcl {
class TControl;
class TWinControl;
}

namespace vcl::qt {

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool Intersects(const Rect& o) const {
        return x < o.Right() && o.x < Right() && y < o.Bottom() && o.y < Bottom();
    }
    bool operator==(const Rect&) const = default;
};

struct Size {
    int w = 0;
    int h = 0;
};

// The size a control wants when the model gives it none (text extents of
// captions and the like); supplied by the renderer, which knows the fonts.
using MeasureFn = std::function<Size(const TControl&)>;

struct Placement {
    TControl* control = nullptr;
    Rect rect;
};

// The visible children of `parent` placed within `client` (the container's
// client area, in its own coordinates).
std::vector<Placement> ArrangeChildren(const TWinControl& parent, const Rect& client,
                                       const MeasureFn& measure);

// The size of a control: its own when set, otherwise what it needs (a
// container: room for its children's arrangement).
Size NaturalSize(const TControl& c, const MeasureFn& measure);

// A control with no coordinates of its own (none given, and at the origin).
bool Unplaced(const TControl& c);

// A caption control whose width comes from its text in its font (AutoSize),
// whatever width it was designed with.
bool AutoSized(const TControl& c);

// A form's window on the desktop (`desktop`: the screen's available area).
// A sizeable window never opens larger than the desktop, as the window
// system's tracking limit keeps it; a fixed-border one keeps its size.
Size FitToDesktop(Size window, bool sizeable, const Rect& desktop);
// The top-left of a window of `size` centred over `around`, kept on the
// desktop's left and top edges so that a window larger than the screen
// still shows its title bar and its left-hand controls.
struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};
Point CentredOnDesktop(const Rect& around, Size size, const Rect& desktop);

}  // namespace vcl::qt
