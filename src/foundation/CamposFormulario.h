#pragma once
// The boxes of a record dialog built in code: a data-bound edit with its
// place, a data-bound text, the "..." lookup button beside a box, and F3 in
// a box clicking its lookup.
#include <initializer_list>
#include <string>
#include <utility>

namespace db {
class TDataSource;
}
namespace rtl {
class TComponent;
}
namespace vcl {
class TDBEdit;
class TDBText;
class TSpeedButton;
class TWinControl;
}  // namespace vcl

namespace U_CamposFormulario {

struct Campos {
    rtl::TComponent* dono;
    db::TDataSource* fonte;  // of the edits

    vcl::TDBEdit* Edit(vcl::TWinControl* pai, const std::string& nome, const char* campo, int x, int y, int w) const;
    vcl::TDBText* Texto(vcl::TWinControl* pai, const std::string& nome, db::TDataSource* fonteTexto, const char* campo,
                        int x, int y, int w = 300) const;
    vcl::TSpeedButton* Pesquisa(vcl::TWinControl* pai, const std::string& nome, int x, int y) const;
};

// F3 in each box clicks its lookup button while the button is enabled.
void F3Pesquisa(std::initializer_list<std::pair<vcl::TWinControl*, vcl::TSpeedButton*>> pares);

}  // namespace U_CamposFormulario
