#pragma once
// What a screen lets the user change: every named control inside a
// container with whether it is enabled, read only and its colour. A screen
// created once and shown for one record after another must show the second
// record as it shows it fresh; comparing two of these finds what the first
// record's show left behind.
#include <map>
#include <string>

#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/StdCtrls.h"
#include "vcl/cxControls.h"

namespace testsupport {

using Travas = std::map<std::string, std::string>;

inline void LeTravas(vcl::TWinControl* container, Travas& t) {
    for (int i = 0; i < container->ControlCount(); ++i) {
        vcl::TControl* c = container->Controls(i);
        bool somenteLeitura = false;
        if (auto* e = dynamic_cast<vcl::TCustomEdit*>(c)) somenteLeitura = e->ReadOnly;
        else if (auto* x = dynamic_cast<vcl::TcxCustomEdit*>(c)) somenteLeitura = x->ReadOnly();
        else if (auto* r = dynamic_cast<vcl::TDBRadioGroup*>(c)) somenteLeitura = r->ReadOnly;
        else if (auto* b = dynamic_cast<vcl::TDBComboBox*>(c)) somenteLeitura = b->ReadOnly;
        else if (auto* l = dynamic_cast<vcl::TDBLookupComboBox*>(c)) somenteLeitura = l->ReadOnly;
        else if (auto* k = dynamic_cast<vcl::TDBCheckBox*>(c)) somenteLeitura = k->ReadOnly;
        if (!c->Name().empty())
            t[c->Name()] = std::string(c->Enabled() ? "enabled" : "disabled") + (somenteLeitura ? " read-only" : "") +
                           " colour " + std::to_string(static_cast<long long>(c->Color));
        if (auto* w = dynamic_cast<vcl::TWinControl*>(c)) LeTravas(w, t);
    }
}

inline Travas LeTravas(vcl::TWinControl* container) {
    Travas t;
    LeTravas(container, t);
    return t;
}

// The controls whose state differs, one a line ("" when none).
inline std::string Diferencas(const Travas& esperado, const Travas& obtido) {
    std::string s;
    for (const auto& [nome, estado] : esperado) {
        auto it = obtido.find(nome);
        const std::string outro = it == obtido.end() ? "missing" : it->second;
        if (outro != estado) s += nome + ": " + outro + " (fresh: " + estado + ")\n";
    }
    return s;
}

}  // namespace testsupport
