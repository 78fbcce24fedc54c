// KORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE: quantities of a material in its
// stock unit.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, PKG_CONTA_CORRENTE_ESTOQUE) {
    // QUANTIDADE_CONVERTIDA(material, quantidade, unidade): the quantity
    // in the material's own unit as it is; in another unit by that unit's
    // conversion factor; 0 for a unit without conversion.
    const std::string nome = "KORVA_MAT.PKG_CONTA_CORRENTE_ESTOQUE.QUANTIDADE_CONVERTIDA";
    oraemu::RegisterRoutine(
        nome, oraemu::RoutineKind::Function,
        [nome](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"MATERIAL", Arg(args, 0, nome), false}, {"UNIDADE", Arg(args, 2, nome), false}};
            const double quantidade = NumOuZero(Arg(args, 1, nome));
            auto propria = engine.Execute("SELECT 1 FROM KORVA_MAT.MATERIAL WHERE TO_NUMBER(CODIGO_MATERIAL) ="
                                          " TO_NUMBER(:MATERIAL) AND CODIGO_UNIDADE_MEDIDA = :UNIDADE",
                                          p);
            if (!propria.Rows.empty()) return rtl::Variant(quantidade);
            auto fator = engine.Execute("SELECT FATOR_CONVERSAO FROM KORVA_MAT.CONVERSAO_UNIDADE WHERE"
                                        " TO_NUMBER(CODIGO_MATERIAL) = TO_NUMBER(:MATERIAL) AND UNIDADE_MEDIDA_CONVERSAO ="
                                        " :UNIDADE",
                                        p);
            return rtl::Variant(fator.Rows.empty() ? 0.0 : quantidade * NumOuZero(fator.Rows[0][0]));
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
