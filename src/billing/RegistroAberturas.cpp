// The billing screens the rooms below billing open.
#include "billing/U_Faturamento.h"
#include "billing/detail/TitulosReceber.h"
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Faturamento.h"

FAT_REGISTRO_ABERTURAS(billing) {
    billing_detail::LigaTitulosReceber();
    Aberturas::Registra<Aberturas::TF_Faturamento>([](rtl::TComponent* AOwner) -> vcl::TForm* {
        auto* f = new ::TF_Faturamento(AOwner);
        ::F_Faturamento = f;
        return f;
    });
}
