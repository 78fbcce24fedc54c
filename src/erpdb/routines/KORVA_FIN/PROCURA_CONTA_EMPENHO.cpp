// KORVA_FIN.PROCURA_CONTA_EMPENHO: the ledger account number a commitment
// posts to.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PROCURA_CONTA_EMPENHO) {
    // (codigo_empenho, codigo_empresa, codigo_objeto_custo): the CONTA of the
    // commitment's own account when it names one; else of the account its
    // EMPENHO_CONTA row names for the company and cost object; else the
    // commitment code itself when an account of the company (or of the
    // company it is a branch of) bears it; else null.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PROCURA_CONTA_EMPENHO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant& empenho = Arg(args, 0, "PROCURA_CONTA_EMPENHO");
            const rtl::Variant& empresa = Arg(args, 1, "PROCURA_CONTA_EMPENHO");
            const rtl::Variant& objeto = Arg(args, 2, "PROCURA_CONTA_EMPENHO");
            auto conta = [&](const char* sql, oraemu::Params p) {
                auto r = engine.Execute(sql, p);
                return r.Rows.empty() ? rtl::Variant() : r.Rows[0][0];
            };
            rtl::Variant c = conta(
                "SELECT C.CONTA FROM KORVA_GER.EMPENHO E, KORVA_FIS.CONTA_CONTABIL C"
                " WHERE E.CODIGO_EMPENHO = :EMPENHO AND C.CODIGO_CONTA_CONTABIL = E.CODIGO_CONTA_CONTABIL",
                {{"EMPENHO", empenho, false}});
            if (c.IsNullOrEmpty())
                c = conta(
                    "SELECT C.CONTA FROM KORVA_GER.EMPENHO_CONTA EC, KORVA_FIS.CONTA_CONTABIL C"
                    " WHERE EC.CODIGO_EMPENHO = :EMPENHO AND EC.CODIGO_EMPRESA = :EMPRESA"
                    "   AND EC.CODIGO_OBJETO_CUSTO = :OBJETO AND C.CODIGO_CONTA_CONTABIL = EC.CODIGO_CONTA_CONTABIL",
                    {{"EMPENHO", empenho, false}, {"EMPRESA", empresa, false}, {"OBJETO", objeto, false}});
            if (c.IsNullOrEmpty())
                c = conta(
                    "SELECT MAX(C.CONTA) FROM KORVA_FIS.CONTA_CONTABIL C"
                    " WHERE C.CONTA = :EMPENHO AND (C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN"
                    "       (SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))",
                    {{"EMPENHO", empenho, false}, {"EMPRESA", empresa, false}});
            return c;
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
