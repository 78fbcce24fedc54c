// KORVA_MAT.PKG_NOTA_ENTRADA: the inbound-invoice package's session switch,
// the unlinking of divergence occurrences and the related-notes restriction
// of the distribution.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {
constexpr const char* kNotaSuprimento = "KORVA_MAT.PKG_NOTA_ENTRADA.NOTA_SUPRIMENTO";
}

ERPDB_ROUTINES(KORVA_MAT, PKG_NOTA_ENTRADA) {
    // set_nota_suprimento(valor): kept in the session's package state, as
    // the package variable is (the inbound workspace sets 1 while it lives).
    oraemu::RegisterRoutine("KORVA_MAT.PKG_NOTA_ENTRADA.SET_NOTA_SUPRIMENTO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                engine.GetSession().Vars[kNotaSuprimento] = Arg(args, 0, "SET_NOTA_SUPRIMENTO");
                                return rtl::Variant();
                            });
    oraemu::RegisterRoutine("KORVA_MAT.PKG_NOTA_ENTRADA.GET_NOTA_SUPRIMENTO", oraemu::RoutineKind::Function,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs&) {
                                auto& vars = engine.GetSession().Vars;
                                auto it = vars.find(kNotaSuprimento);
                                return it == vars.end() ? rtl::Variant(0) : it->second;
                            },
                            oraemu::RoutineType::Number);
    // desvincular_ocorrencia(sequencial_nota_entrada): the header's links to
    // return occurrence reports are removed.
    oraemu::RegisterRoutine("KORVA_MAT.PKG_NOTA_ENTRADA.DESVINCULAR_OCORRENCIA", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"NOTA", Arg(args, 0, "DESVINCULAR_OCORRENCIA"), false}};
                                engine.Execute("UPDATE KORVA_VEN.BOLETIM_OCORRENCIA_DEV SET SEQUENCIAL_NOTA_ENTRADA = NULL"
                                               " WHERE SEQUENCIAL_NOTA_ENTRADA = :NOTA",
                                               p);
                                return rtl::Variant();
                            });
    // verificanotareferenciada(nota): 1 when a note related to this one
    // (NOTA_ENTRADA_DOCUMENTOS) has distribution lines, else 0.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_NOTA_ENTRADA.VERIFICANOTAREFERENCIADA", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"NOTA", Arg(args, 0, "VERIFICANOTAREFERENCIADA"), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_MAT.NOTA_ENTRADA_DOCUMENTOS D, KORVA_MAT.NOTA_ENTRADA_CUSTO C"
                " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND C.SEQUENCIAL_NOTA_ENTRADA = D.NOTA_ENTRADA_RELACIONADA",
                p);
            return rtl::Variant(!r.Rows.empty() && r.Rows[0][0].AsInteger() > 0 ? 1 : 0);
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
