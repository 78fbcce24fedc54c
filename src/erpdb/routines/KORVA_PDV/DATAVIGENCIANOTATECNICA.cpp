// KORVA_PDV.DATAVIGENCIANOTATECNICA: the date from which a technical note of
// the tax layouts applies.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PDV, DATAVIGENCIANOTATECNICA) {
    // (codtecnico, empresa, modelo_documento, versao, ambiente "P"/"H"): the
    // DATA_VIGENCIA of KORVA_PDV.NOTA_TECNICA_VIGENCIA for the note, model,
    // version and environment, the company's own row before the one for all
    // companies (CODIGO_EMPRESA null); null when the note is not listed.
    oraemu::RegisterRoutine(
        "KORVA_PDV.DATAVIGENCIANOTATECNICA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "DATAVIGENCIANOTATECNICA";
            oraemu::Params p{{"CODIGO", Arg(args, 0, nome), false},
                             {"EMPRESA", Arg(args, 1, nome), false},
                             {"MODELO", Arg(args, 2, nome), false},
                             {"VERSAO", Arg(args, 3, nome), false},
                             {"AMBIENTE", Arg(args, 4, nome), false}};
            auto r = engine.Execute(
                "SELECT DATA_VIGENCIA FROM KORVA_PDV.NOTA_TECNICA_VIGENCIA "
                "WHERE CODIGO_TECNICO = :CODIGO AND MODELO_DOCUMENTO = TO_CHAR(:MODELO) AND VERSAO = :VERSAO "
                "AND AMBIENTE = UPPER(SUBSTR(:AMBIENTE, 1, 1)) "
                "AND (CODIGO_EMPRESA = :EMPRESA OR CODIGO_EMPRESA IS NULL) "
                "ORDER BY CASE WHEN CODIGO_EMPRESA IS NULL THEN 1 ELSE 0 END",
                p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Date);
}

}  // namespace erpdb::routines
