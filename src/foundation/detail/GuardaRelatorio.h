#pragma once
// The report dialogs' guard: the handlers a descendant bound to the preview
// and print buttons run one at a time; a click while one runs is ignored.
#include <initializer_list>

#include "rtl/Classes.h"

namespace vcl {
class TCustomForm;
class TSpeedButton;
}

namespace foundation_detail {

void InstalaGuarda(vcl::TCustomForm* form, std::initializer_list<vcl::TSpeedButton*> botoes, bool& BotaoClicado);

}  // namespace foundation_detail
