// KORVA_PCP.NUMERO_CONTRATO: the contract an outbound note was sold under.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PCP, NUMERO_CONTRATO) {
    // numero_contrato(sequencial_nota_saida): the contract of the note's
    // order; null for a note without an order or an order without one.
    oraemu::RegisterRoutine("KORVA_PCP.NUMERO_CONTRATO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"NOTA", Arg(args, 0, "NUMERO_CONTRATO"), false}};
                                auto r = engine.Execute(
                                    "SELECT MAX(P.ID_CONTRATO) FROM KORVA_MAT.NOTA_SAIDA N, KORVA_VEN.PEDIDO P"
                                    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA AND P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO",
                                    p);
                                return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
                            },
                            oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
