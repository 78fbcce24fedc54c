#include "foundation/CamposFormulario.h"

#include "vcl/Builder.h"
#include "vcl/DBCtrls.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

namespace U_CamposFormulario {

vcl::TDBEdit* Campos::Edit(vcl::TWinControl* pai, const std::string& nome, const char* campo, int x, int y,
                           int w) const {
    vcl::TDBEdit* e = vcl::Make<vcl::TDBEdit>(dono, pai, nome).Bounds(x, y, w, 21).TabStop(true);
    e->SetDataField(campo);
    e->SetDataSource(fonte);
    return e;
}

vcl::TDBText* Campos::Texto(vcl::TWinControl* pai, const std::string& nome, db::TDataSource* fonteTexto,
                            const char* campo, int x, int y, int w) const {
    vcl::TDBText* t = vcl::Make<vcl::TDBText>(dono, pai, nome).Bounds(x, y, w, 17);
    t->SetDataField(campo);
    t->SetDataSource(fonteTexto);
    return t;
}

vcl::TSpeedButton* Campos::Pesquisa(vcl::TWinControl* pai, const std::string& nome, int x, int y) const {
    return vcl::Make<vcl::TSpeedButton>(dono, pai, nome).Caption("...").Hint("Pesquisa (F3)").Bounds(x, y, 22, 21).Get();
}

void F3Pesquisa(std::initializer_list<std::pair<vcl::TWinControl*, vcl::TSpeedButton*>> pares) {
    for (auto [caixa, botao] : pares) {
        vcl::TSpeedButton* b = botao;
        caixa->OnKeyDown = [b](rtl::TObject*, vcl::Word& k, vcl::TShiftState) {
            if (k == vcl::VK_F3 && b->Enabled()) b->Click();
        };
    }
}

}  // namespace U_CamposFormulario
