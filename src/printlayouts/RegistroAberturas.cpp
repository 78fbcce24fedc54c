// The print screens of the layouts that the rooms below reach.
#include "foundation/Aberturas.h"
#include "foundation/aberturas/Certificados.h"
#include "printlayouts/certificates/U_Rel_Nota_Avulsa_Certificado_Inspecao.h"

FAT_REGISTRO_ABERTURAS(printlayouts) {
    Aberturas::Registra<Aberturas::TF_Rel_Nota_Avulsa_Certificado_Inspecao>(
        &U_Rel_Nota_Avulsa_Certificado_Inspecao::ImprimeComLayout);
}
