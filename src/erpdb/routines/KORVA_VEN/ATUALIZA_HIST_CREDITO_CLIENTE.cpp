// KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE: the head office's credit of a
// customer copied into the replicated history.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, ATUALIZA_HIST_CREDITO_CLIENTE) {
    // (p_codigo_cliente, p_empresa_local, out p_atualizou): a new history row
    // with the customer's limit, financial debt and pending orders as the
    // credit functions give them now, what is left of the limit and the
    // total debt; p_atualizou 1. An unknown customer writes nothing and
    // answers 0.
    oraemu::RegisterRoutine(
        "KORVA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "ATUALIZA_HIST_CREDITO_CLIENTE";
            oraemu::Params p{{"CLIENTE", Arg(args, 0, kNome), false}, {"EMPRESA", Arg(args, 1, kNome), false}};
            Arg(args, 2, kNome);
            auto r = engine.Execute(
                "INSERT INTO KORVA_VEN.HISTORICO_LIMITE_CREDITO_RPL (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, "
                "       CODIGO_EMPRESA, DATA_ATUALIZACAO, VALOR_CREDITO_TOTAL, VALOR_DEBITO_FINANCEIRO, "
                "       VALOR_DEBITO_PEDIDOS_PENDENTES, VALOR_DISPONIVEL, VALOR_DEBITO_TOTAL, "
                "       OBSERVACAO_ATUALIZACAO, SITUACAO_ATUALIZACAO) "
                "SELECT KORVA_VEN.SQ_HISTORICO_LIMITE_CREDITO_RPL.NEXTVAL, F.CODIGO_CLIENTE, :EMPRESA, SYSDATE, "
                "       F.CREDITO, F.DEBITO, F.PENDENTES, "
                "       NVL(F.CREDITO, 0) - NVL(F.DEBITO, 0) - NVL(F.PENDENTES, 0), "
                "       NVL(F.DEBITO, 0) + NVL(F.PENDENTES, 0), 'LIMITE ATUALIZADO', 1 "
                "  FROM (SELECT C.CODIGO_CLIENTE, KORVA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE) CREDITO, "
                "               KORVA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE, 0, 0) DEBITO, "
                "               KORVA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0) PENDENTES "
                "          FROM KORVA_FIN.CLIENTE C WHERE C.CODIGO_CLIENTE = :CLIENTE) F",
                p);
            args[2].Value = rtl::Variant(static_cast<long long>(r.RowsAffected > 0 ? 1 : 0));
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
