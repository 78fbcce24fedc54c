// The numeric edit box: each input is a script of edits (texts set, keys
// typed, caret moves, focus changes, values and decimals set), checked by
// the box's own rules. Nothing may come out of it.
#include "Fuzz.h"
#include "foundation/NumEdit.h"
#include "vcl/Builder.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static vcl::TForm* f = [] {
        auto* form = vcl::CreateForm<vcl::TForm>(nullptr);
        vcl::Make<TNumEdit>(form, form, "N1");
        vcl::Make<vcl::TEdit>(form, form, "E1");
        form->Show();
        return form;
    }();
    auto* n = static_cast<TNumEdit*>(f->FindComponent("N1"));
    auto* other = static_cast<vcl::TEdit*>(f->FindComponent("E1"));
    fuzz::Input in(data, size);
    n->SetDecimals(int(in.Pick(8)));
    n->SetShowSeparator(in.Pick(2));
    n->SetText("");
    n->SetFocus();
    for (int steps = 0; steps < 200; ++steps) {
        switch (in.Pick(9)) {
            case 0: n->SetText(in.Part()); break;
            case 1: f->DispatchChar(char32_t(in.Pick(128))); break;
            case 2: {
                std::string s = in.Part();
                for (unsigned char c : s) f->DispatchChar(c);
                break;
            }
            case 3: n->SetSelStart(int(in.Pick(64)) - 8); break;
            case 4: n->SetSelLength(int(in.Pick(64)) - 8); break;
            case 5: other->SetFocus(); break;
            case 6: n->SetFocus(); break;
            case 7: n->SetValue(static_cast<long double>(in.Double())); break;
            default: return (void)n->Value(), (void)n->DisplayText(), 0;
        }
        n->Value();
        n->DisplayText();
    }
    return 0;
}
