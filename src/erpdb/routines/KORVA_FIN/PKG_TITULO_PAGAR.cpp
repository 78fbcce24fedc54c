// KORVA_FIN.PKG_TITULO_PAGAR: payable titles.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_TITULO_PAGAR) {
    // LiberacaoVencimentoPagar(empresa, fornecedor, titulo, usuario, vencimento):
    // 1 when the title's due date is released for the user
    // (KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR, any due date when the row has
    // none), else 0.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "LIBERACAOVENCIMENTOPAGAR";
            oraemu::Params p{{"EMPRESA", Arg(args, 0, nome), false},
                             {"FORNECEDOR", Arg(args, 1, nome), false},
                             {"TITULO", Arg(args, 2, nome), false},
                             {"USUARIO", Arg(args, 3, nome), false},
                             {"VENCIMENTO", Arg(args, 4, nome), false}};
            oraemu::ExecResult r = engine.Execute(
                "SELECT COUNT(*) FROM KORVA_FIN.LIBERACAO_VENCIMENTO_PAGAR L "
                "WHERE L.CODIGO_EMPRESA = :EMPRESA AND L.CODIGO_FORNECEDOR = :FORNECEDOR "
                "AND L.NUMERO_TITULO = :TITULO AND UPPER(L.USUARIO_LIBERADO) = UPPER(:USUARIO) "
                "AND (L.DATA_VENCIMENTO IS NULL OR TRUNC(L.DATA_VENCIMENTO) = TRUNC(:VENCIMENTO))",
                p);
            bool liberado = !r.Rows.empty() && r.Rows[0][0].AsInteger() > 0;
            return rtl::Variant(static_cast<long long>(liberado ? 1 : 0));
        },
        oraemu::RoutineType::Number);

    // ValorCompensacaoAdiantamento(sequencial_titulo_pagar): what payable
    // titles settled with the advance title took of it
    // (KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO); 0 without such payments.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"TITULO", Arg(args, 0, "VALORCOMPENSACAOADIANTAMENTO"), false}};
            auto r = engine.Execute(
                "SELECT NVL(SUM(VALOR_PAGO), 0) FROM KORVA_FIN.PAGAMENTO_TIT_COM_ADIANTAMENTO "
                "WHERE SEQUENCIAL_TITULO_ADIANTAMENTO = :TITULO",
                p);
            return r.Rows.empty() ? rtl::Variant(0.0) : r.Rows[0][0];
        },
        oraemu::RoutineType::Number);
}

}  // namespace erpdb::routines
