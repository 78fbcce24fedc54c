// KORVA_VEN.PKG_NOTA_SAIDA: the company's billing date.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_NOTA_SAIDA) {
    // The company's billing date: the latest open date of its billing-date
    // control, else the server's date.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"EMPRESA", Arg(args, 0, "DATA_FATURAMENTO"), false}};
            auto r = engine.Execute("SELECT NVL(MAX(DATA_FATURAMENTO), TRUNC(SYSDATE)) "
                                    "FROM KORVA_FIS.CONTROLE_DATA_FATURAMENTO "
                                    "WHERE CODIGO_EMPRESA = :EMPRESA AND SITUACAO = 'A'",
                                    p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::Date);
}

}  // namespace erpdb::routines
