// KORVA_VEN.PKG_SUPPLIER_PAY: the outside credit service's steps of an
// invoice's order. The plant's package talks to the service; the stand-in
// keeps to what the callers rely on: a step on an order without the
// service's transaction (its pre-authorisation) fails with the package's
// application error, and a cancellation is recorded on the order once.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// The order of the invoice: its transaction and cancellation date; the
// application error when it has no pre-authorisation.
oraemu::ExecResult PedidoDaNota(oraemu::Engine& engine, oraemu::Params& p) {
    auto r = engine.Execute(
        "SELECT P.SEQUENCIAL_PEDIDO, P.SUPPLIER_CODIGO_TRANSACAO, P.SUPPLIER_PAY_DATA_CANCELADA"
        "  FROM KORVA_MAT.NOTA_SAIDA NS, KORVA_VEN.PEDIDO P"
        " WHERE NS.ID_NOTA_FISCAL = :NOTA AND P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
        p);
    if (r.Rows.empty() || r.Rows[0][1].IsNullOrEmpty())
        throw oraemu::EOracleError(20001, "Pedido sem pré-autorização no Supplier Pay");
    return r;
}

void Registra(const char* nome, bool cancela) {
    oraemu::RegisterRoutine(std::string("KORVA_VEN.PKG_SUPPLIER_PAY.") + nome, oraemu::RoutineKind::Procedure,
                            [nome, cancela](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                oraemu::Params p{{"NOTA", Arg(args, 0, nome), false}};
                                auto pedido = PedidoDaNota(engine, p);
                                if (!pedido.Rows[0][2].IsNullOrEmpty())
                                    throw oraemu::EOracleError(20001, "Faturamento já cancelado no Supplier Pay");
                                if (cancela)
                                    engine.Execute(
                                        "UPDATE KORVA_VEN.PEDIDO SET SUPPLIER_PAY_DATA_CANCELADA = SYSDATE WHERE "
                                        "SEQUENCIAL_PEDIDO = (SELECT SEQUENCIAL_PEDIDO FROM KORVA_MAT.NOTA_SAIDA "
                                        "WHERE ID_NOTA_FISCAL = :NOTA)",
                                        p);
                                return rtl::Variant();
                            });
}

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_SUPPLIER_PAY) {
    // REVALIDARPREAUTORIZACAO, ENVIARFATURAMENTO, SOLICITARBOLETOS,
    // CANCELARFATURAMENTO (p_id_nota_fiscal).
    Registra("REVALIDARPREAUTORIZACAO", false);
    Registra("ENVIARFATURAMENTO", false);
    Registra("SOLICITARBOLETOS", false);
    Registra("CANCELARFATURAMENTO", true);
}

}  // namespace erpdb::routines
