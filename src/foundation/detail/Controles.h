#pragma once
// Walks over the controls of a container, shared by the preference and
// control-enabling routines.
#include <functional>

#include "vcl/Controls.h"

namespace foundation_detail {

// Every control inside Container at any depth, in the order of the
// controls; a container's children come before the container itself when
// FilhosPrimeiro, else after it.
inline void PercorreControles(vcl::TWinControl* Container, const std::function<void(vcl::TControl*)>& Visita,
                              bool FilhosPrimeiro = false) {
    if (!Container) return;
    for (int i = 0; i < Container->ControlCount(); ++i) {
        vcl::TControl* c = Container->Controls(i);
        auto* w = dynamic_cast<vcl::TWinControl*>(c);
        if (!FilhosPrimeiro) Visita(c);
        if (w && w->ControlCount() > 0) PercorreControles(w, Visita, FilhosPrimeiro);
        if (FilhosPrimeiro) Visita(c);
    }
}

}  // namespace foundation_detail
