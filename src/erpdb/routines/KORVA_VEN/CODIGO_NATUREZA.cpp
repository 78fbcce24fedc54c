// KORVA_VEN.CODIGO_NATUREZA: the nature of operation (CFOP) of an outbound note.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, CODIGO_NATUREZA) {
    // The code the note's taxation wrote on its header; null before the note
    // is taxed or for an unknown note.
    oraemu::RegisterRoutine("KORVA_VEN.CODIGO_NATUREZA", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"NOTA", Arg(args, 0, "CODIGO_NATUREZA"), false}};
                                auto r = engine.Execute("SELECT CODIGO_NATUREZA_OPERACAO FROM KORVA_MAT.NOTA_SAIDA"
                                                        " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                                                        p);
                                return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
                            },
                            oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
