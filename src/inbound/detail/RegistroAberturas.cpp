// The inbound invoice detail, created by the inbound-invoice workspace.
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Entrada.h"
#include "inbound/detail/U_Nota_Entrada_Detalhe_Novo.h"
#include "vcl/Forms.h"

FAT_REGISTRO_ABERTURAS(inbound_detail) {
    Aberturas::Registra<Aberturas::TF_Nota_Entrada_Detalhe_Novo>([](rtl::TComponent* AOwner) -> INotaEntradaDetalhe* {
        return vcl::CreateForm<TF_Nota_Entrada_Detalhe_Novo>(AOwner, F_Nota_Entrada_Detalhe_Novo);
    });
}
