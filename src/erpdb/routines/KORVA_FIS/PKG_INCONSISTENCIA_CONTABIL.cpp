// KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL: the inconsistencies of a failed
// online accounting run.
#include "erpdb/routines/KORVA_FIS/PKG_INCONSISTENCIA_CONTABIL.h"

#include <vector>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

using Pendentes = std::vector<InconsistenciaContabil>;
const char* const kPendentes = "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL";

Pendentes& PendentesDe(oraemu::Engine& engine) {
    std::any& slot = engine.GetSession().Packages[kPendentes];
    if (!slot.has_value()) slot = Pendentes();
    return std::any_cast<Pendentes&>(slot);
}

}  // namespace

void RegistraInconsistenciaContabil(oraemu::Engine& engine, InconsistenciaContabil inconsistencia) {
    PendentesDe(engine).push_back(std::move(inconsistencia));
}

ERPDB_ROUTINES(KORVA_FIS, PKG_INCONSISTENCIA_CONTABIL) {
    using oraemu::RoutineKind;

    // Writes the inconsistencies the failed run recorded into
    // KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (in the caller's transaction:
    // no commit); each is written once.
    oraemu::RegisterRoutine(
        "KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.GRAVA_INCONSISTENCIA", RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
            Pendentes& pendentes = PendentesDe(engine);
            while (!pendentes.empty()) {
                const InconsistenciaContabil& i = pendentes.front();
                oraemu::Params p{{"EMPRESA", i.Empresa, false},
                                 {"DATA", rtl::Variant(i.Data), false},
                                 {"CHAVE", rtl::Variant(i.Chave), false},
                                 {"ESPECIE", rtl::Variant(i.Especie), false},
                                 {"DOCUMENTO", rtl::Variant(i.Documento), false},
                                 {"DESCRICAO", rtl::Variant(i.Descricao), false}};
                engine.Execute("INSERT INTO KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA, DATA, CHAVE, "
                               "ESPECIE, DOCUMENTO, DESCRICAO_ERRO) VALUES (:EMPRESA, :DATA, :CHAVE, :ESPECIE, "
                               ":DOCUMENTO, :DESCRICAO)",
                               p);
                pendentes.erase(pendentes.begin());
            }
            return rtl::Variant();
        });

    // Drops what the run recorded and clears the written inconsistencies.
    oraemu::RegisterRoutine("KORVA_FIS.PKG_INCONSISTENCIA_CONTABIL.ZERA_INCONSISTENCIA", RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                PendentesDe(engine).clear();
                                engine.Execute("DELETE FROM KORVA_FIS.INCONSISTENCIA_CONTABILIZACAO");
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
