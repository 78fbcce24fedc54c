#pragma once
// The payables screens' data-aware option groups.
namespace vcl {
class TDBRadioGroup;
}

namespace payables_detail {

// The group's OnClick (set before the call) runs for a pick, the user's or
// the code's SetItemIndex, and not when the group merely follows its field
// (a row scrolled to, a value another routine writes). The user's pick writes
// the field and comes back through that reload; it still counts as the pick.
void CliqueSoNaEscolha(vcl::TDBRadioGroup& grupo);

}  // namespace payables_detail
