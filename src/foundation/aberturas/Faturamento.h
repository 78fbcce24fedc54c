#pragma once
// The billing workspace as the module's start-up reaches it. Billing
// registers it.

namespace rtl {
class TComponent;
}
namespace vcl {
class TForm;
}

namespace Aberturas {

// A new TF_Faturamento owned by AOwner, already in its global F_Faturamento
// but not yet created: the caller runs AfterConstruction (its creation
// handlers) once it has stored the form where they may look for it.
struct TF_Faturamento {
    static constexpr const char* Nome = "TF_Faturamento";
    using Fabrica = vcl::TForm*(rtl::TComponent* AOwner);
};

}  // namespace Aberturas
