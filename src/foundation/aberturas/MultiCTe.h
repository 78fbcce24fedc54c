#pragma once
// The cargo-system screen ("Multi CTe") the billing workspace opens for one
// authorised loading list. Freight's cargo-system room registers it.

namespace rtl {
class TComponent;
}

namespace Aberturas {

// TF_MultiCTe owned by Dono, its FSequencialRomaneio set to the loading
// list, shown modally and released when it closes.
struct TF_MultiCTe {
    static constexpr const char* Nome = "TF_MultiCTe";
    using Fabrica = void(rtl::TComponent* Dono, double FSequencialRomaneio);
};

}  // namespace Aberturas
