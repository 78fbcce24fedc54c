#include "foundation/detail/GuardaRelatorio.h"

#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

namespace foundation_detail {

void InstalaGuarda(vcl::TCustomForm* form, std::initializer_list<vcl::TSpeedButton*> botoes, bool& BotaoClicado) {
    BotaoClicado = false;
    for (vcl::TSpeedButton* b : botoes) {
        rtl::TNotifyEvent filho = b->OnClick;
        bool* flag = &BotaoClicado;
        b->OnClick = [form, b, filho, flag](rtl::TObject*) {
            form->SetActiveControl(nullptr);  // posts a pending edit
            if (*flag) return;
            *flag = true;
            struct Limpa {
                bool* f;
                ~Limpa() { *f = false; }
            } limpa{flag};
            if (filho) filho(b);
        };
    }
}

}  // namespace foundation_detail
