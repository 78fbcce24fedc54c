// KORVA_VEN.DESCRICAO_NATUREZA: the description of an outbound note's nature
// of operation.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, DESCRICAO_NATUREZA) {
    // The description the taxation wrote on the note, else the register's
    // description of the note's code; null for a note not taxed yet.
    oraemu::RegisterRoutine("KORVA_VEN.DESCRICAO_NATUREZA", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"NOTA", Arg(args, 0, "DESCRICAO_NATUREZA"), false}};
                                auto r = engine.Execute(
                                    "SELECT NVL(N.DESCRICAO_NATUREZA_OPERACAO,"
                                    "           (SELECT MAX(NO.DESCRICAO) FROM KORVA_MAT.NATUREZA_OPERACAO NO"
                                    "             WHERE NO.CODIGO_NATUREZA_OPERACAO = N.CODIGO_NATUREZA_OPERACAO))"
                                    "  FROM KORVA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
                                    p);
                                return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
