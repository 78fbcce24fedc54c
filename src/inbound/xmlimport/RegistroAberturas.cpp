// The screens of the inbound XML import that other screens open.
#include "foundation/Aberturas.h"
#include "foundation/aberturas/MapeamentoXML.h"
#include "inbound/xmlimport/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "vcl/Forms.h"

FAT_REGISTRO_ABERTURAS(inbound_xmlimport) {
    Aberturas::Registra<Aberturas::TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(
        [](rtl::TComponent* AOwner) -> IMapeamentoXML* {
            return vcl::CreateForm<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(AOwner,
                                                                           F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
        });
}
