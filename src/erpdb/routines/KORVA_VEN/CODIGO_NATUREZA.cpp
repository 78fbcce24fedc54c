// KORVA_VEN.CODIGO_NATUREZA and DESCRICAO_NATUREZA(nota): the nature of
// operation the taxation of an outbound note set, and its description.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {
rtl::Variant NaturezaDaNota(oraemu::Engine& engine, const rtl::Variant& nota, const char* coluna) {
    oraemu::Params p{{"NOTA", nota, false}};
    auto r = engine.Execute(std::string("SELECT ") + coluna +
                                " FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
                            p);
    return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
}
}  // namespace

ERPDB_ROUTINES(KORVA_VEN, CODIGO_NATUREZA) {
    oraemu::RegisterRoutine(
        "KORVA_VEN.CODIGO_NATUREZA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            return NaturezaDaNota(engine, Arg(args, 0, "CODIGO_NATUREZA"), "CODIGO_NATUREZA_OPERACAO");
        },
        oraemu::RoutineType::String);
    oraemu::RegisterRoutine(
        "KORVA_VEN.DESCRICAO_NATUREZA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            return NaturezaDaNota(engine, Arg(args, 0, "DESCRICAO_NATUREZA"), "DESCRICAO_NATUREZA_OPERACAO");
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
