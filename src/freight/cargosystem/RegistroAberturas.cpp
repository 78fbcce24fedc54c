// The cargo-system screen as the billing workspace opens it.
#include "foundation/Aberturas.h"
#include "foundation/aberturas/MultiCTe.h"
#include "freight/cargosystem/U_MultiCTe.h"
#include "rtl/Classes.h"
#include "vcl/Forms.h"

// Registers the opener under the tag type Aberturas::TF_MultiCTe, which is distinct from the form
// class ::TF_MultiCTe in the global namespace. The workspace can thus ask for the screen by tag,
// without including the form's header.
FAT_REGISTRO_ABERTURAS(freight_cargosystem) {
    Aberturas::Registra<Aberturas::TF_MultiCTe>([](rtl::TComponent* Dono, double FSequencialRomaneio) {
        auto* f = vcl::CreateForm<::TF_MultiCTe>(Dono, F_MultiCTe);
        // Ties the form's life to this scope, so it is released when the lambda ends, even if
        // ShowModal throws.
        rtl::TFreeOnExit<::TF_MultiCTe> libera(f);
        // Has to come before ShowModal, which returns only once the form is closed; set later, the
        // number would reach the form after the user had finished with it.
        f->FSequencialRomaneio = FSequencialRomaneio;
        f->ShowModal();
    });
}
