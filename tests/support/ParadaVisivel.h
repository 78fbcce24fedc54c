#pragma once
// Whether a control the Tab key reaches can be seen: showing, and on every
// level of its parents inside the parent's client area and not wholly
// covered by a sibling stacked above it. The name of the level that hides
// it, "" when it is seen.
#include <algorithm>
#include <string>

#include "vcl/Controls.h"

namespace testsupport {

inline std::string OndeSeEsconde(const vcl::TControl& c) {
    if (!c.Showing()) return c.Name() + " not showing";
    for (const vcl::TControl* x = &c; x->Parent(); x = x->Parent()) {
        const vcl::TWinControl& p = *x->Parent();
        const vcl::TRect a = p.ClientArea();
        if (std::min(x->Left + x->Width, a.Left + a.Width()) <= std::max(x->Left, a.Left) ||
            std::min(x->Top + x->Height, a.Top + a.Height()) <= std::max(x->Top, a.Top))
            return x->Name() + " outside " + p.Name();
        bool acima = false;
        for (int i = 0; i < p.ControlCount(); ++i) {
            const vcl::TControl* s = p.Controls(i);
            if (s == x) {
                acima = true;
                continue;
            }
            if (acima && s->Visible() && s->Left <= x->Left && s->Top <= x->Top &&
                s->Left + s->Width >= x->Left + x->Width && s->Top + s->Height >= x->Top + x->Height)
                return x->Name() + " covered by " + s->Name();
        }
    }
    return {};
}

}  // namespace testsupport
