// The print exports: one C symbol per layout routine that exists, each a
// plain forwarder, also entered in the module's name table so that the
// module's own screens find it by its configured name.
//
// To export a layout, add one line below, e.g.
//   FAT_PRINT_EXPORT(ex_impressao_duplicata_holvar, (TF_Nota_Faturada** f), ImpressaoDuplicataHolvar(f))
// (a certificate or guide layout takes (TF_Rel_Nota_Avulsa_Certificado_Inspecao** f))
// and its name to exports.map. A layout that does not exist yet is not
// exported: its configured name then ends in the caller's message.
#include "boundary/U_Impressao.h"

#define FAT_PRINT_EXPORT(nome, parametros, chamada)                                                   \
    extern "C" __attribute__((visibility("default"))) void nome parametros { chamada; }              \
    namespace {                                                                                       \
    const bool registra_##nome = (U_Impressao::RegistraExportacao(                                   \
                                      #nome, reinterpret_cast<U_Impressao::TRotinaExportada>(&nome)), \
                                  true);                                                              \
    }

// (no layout routine exists yet)
