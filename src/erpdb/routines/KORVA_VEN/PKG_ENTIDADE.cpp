// KORVA_VEN.PKG_ENTIDADE: what the ERP answers about a person or company.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_ENTIDADE) {
    // TELEFONE_ENTIDADE(id_entidade, tipo): the entity's phone. The entity
    // keeps one phone (ENTIDADE.FONE), which serves any type; null when it
    // has none or the entity does not exist.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_ENTIDADE.TELEFONE_ENTIDADE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant& id = Arg(args, 0, "TELEFONE_ENTIDADE");
            if (id.IsNull()) return rtl::Variant();
            oraemu::Params p{{"ENTIDADE", id, false}};
            auto r = engine.Execute("SELECT FONE FROM KORVA_VEN.ENTIDADE WHERE ID_ENTIDADE = :ENTIDADE", p);
            return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
