// KORVA_PCP.PKG_ORDEM_TRANSFERENCIA: the transfer orders' side of an inbound
// invoice.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PCP, PKG_ORDEM_TRANSFERENCIA) {
    // atualiza_qtde_cx_nota_entrada(nota): run by the XML posting for every
    // invoice; the posting relies on no effect of it (the transfer orders'
    // box counts live in tables the module never reads), so the stand-in
    // only takes the call.
    oraemu::RegisterRoutine("KORVA_PCP.PKG_ORDEM_TRANSFERENCIA.ATUALIZA_QTDE_CX_NOTA_ENTRADA",
                            oraemu::RoutineKind::Procedure, [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                Arg(args, 0, "ATUALIZA_QTDE_CX_NOTA_ENTRADA");
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
