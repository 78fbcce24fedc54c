// The inbound item screen, created by the inbound invoice detail.
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Entrada.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "vcl/Forms.h"

FAT_REGISTRO_ABERTURAS(inbound_items) {
    Aberturas::Registra<Aberturas::TF_Nota_Entrada_Detalhe_Item_Novo>([]() -> INotaEntradaDetalheItem* {
        return vcl::CreateForm<TF_Nota_Entrada_Detalhe_Item_Novo>(nullptr, F_Nota_Entrada_Detalhe_Item_Novo);
    });
}
