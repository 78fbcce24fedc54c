// KORVA_VEN.PKG_PEDIDO, the order's cancellation and its place in a loading
// list: CANCELAR marks the order cancelled with the date and reason given
// and frees its reserved boxes and pallets;
// ADIANTA_ORDEM_CARREGAMENTO and RETARDA_ORDEM_CARREGAMENTO move an order
// one place earlier or later among the list's loading orders.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace pkg_pedido_romaneio {

// Swaps the order's loading order with its neighbour's: the nearest other
// number below (earlier) or above (later) it on the same list. Orders that
// share a number move together with nobody; the first or last stays put.
void Troca(oraemu::Engine& engine, const rtl::Variant& romaneio, const rtl::Variant& pedido, bool adianta) {
    oraemu::Params p{{"R", romaneio, false}, {"P", pedido, false}};
    auto atual = engine.Execute(
        "SELECT NVL(ORDEM_CARREGAMENTO, 0) FROM KORVA_VEN.PEDIDO "
        " WHERE SEQUENCIAL_ROMANEIO = :R AND SEQUENCIAL_PEDIDO = :P",
        p);
    if (atual.Rows.empty()) return;
    const std::string vizinho =
        adianta ? "SELECT SEQUENCIAL_PEDIDO, NVL(ORDEM_CARREGAMENTO, 0) FROM KORVA_VEN.PEDIDO "
                  " WHERE SEQUENCIAL_ROMANEIO = :R AND SEQUENCIAL_PEDIDO <> :P AND NVL(ORDEM_CARREGAMENTO, 0) < :O "
                  " ORDER BY NVL(ORDEM_CARREGAMENTO, 0) DESC, SEQUENCIAL_PEDIDO DESC"
                : "SELECT SEQUENCIAL_PEDIDO, NVL(ORDEM_CARREGAMENTO, 0) FROM KORVA_VEN.PEDIDO "
                  " WHERE SEQUENCIAL_ROMANEIO = :R AND SEQUENCIAL_PEDIDO <> :P AND NVL(ORDEM_CARREGAMENTO, 0) > :O "
                  " ORDER BY NVL(ORDEM_CARREGAMENTO, 0), SEQUENCIAL_PEDIDO";
    oraemu::Params v{{"R", romaneio, false}, {"P", pedido, false}, {"O", atual.Rows[0][0], false}};
    auto outro = engine.Execute(vizinho, v);
    if (outro.Rows.empty()) return;
    const std::string troca =
        "UPDATE KORVA_VEN.PEDIDO SET ORDEM_CARREGAMENTO = :O WHERE SEQUENCIAL_PEDIDO = :P";
    oraemu::Params eu{{"O", outro.Rows[0][1], false}, {"P", pedido, false}};
    engine.Execute(troca, eu);
    oraemu::Params ele{{"O", atual.Rows[0][0], false}, {"P", outro.Rows[0][0], false}};
    engine.Execute(troca, ele);
}

}  // namespace pkg_pedido_romaneio

ERPDB_ROUTINES(KORVA_VEN, PKG_PEDIDO_ROMANEIO) {
    using namespace pkg_pedido_romaneio;
    // CANCELAR(pedido, data, motivo): the order cancelled on that date for
    // that reason, by the session's user; its items' box and pallet
    // reservations go, as any reservation row holds its box or pallet from
    // every other order.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_PEDIDO.CANCELAR", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "CANCELAR";
            oraemu::Params p{{"P", Arg(args, 0, kNome), false},
                             {"D", Arg(args, 1, kNome), false},
                             {"M", Arg(args, 2, kNome), false}};
            oraemu::Params chave{{"P", p[0].Value, false}};
            auto r = engine.Execute("SELECT 1 FROM KORVA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P", chave);
            if (r.Rows.empty()) throw oraemu::EOracleError(20001, "Pedido não encontrado.");
            engine.Execute(
                "UPDATE KORVA_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = :D, "
                "       SEQUENCIAL_MOTIVO_CANCELAMENTO = :M, USUARIO_CANCELAMENTO = USER "
                " WHERE SEQUENCIAL_PEDIDO = :P",
                p);
            for (const char* reservas : {"KORVA_VEN.ITEM_RESERVA_CAIXA", "KORVA_VEN.ITEM_RESERVA_PALLET"})
                engine.Execute(std::string("DELETE FROM ") + reservas +
                                   " WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO "
                                   "   FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P)",
                               chave);
            return rtl::Variant();
        });
    oraemu::RegisterRoutine("KORVA_VEN.PKG_PEDIDO.ADIANTA_ORDEM_CARREGAMENTO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                Troca(engine, Arg(args, 0, "ADIANTA_ORDEM_CARREGAMENTO"),
                                      Arg(args, 1, "ADIANTA_ORDEM_CARREGAMENTO"), true);
                                return rtl::Variant();
                            });
    oraemu::RegisterRoutine("KORVA_VEN.PKG_PEDIDO.RETARDA_ORDEM_CARREGAMENTO", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                                Troca(engine, Arg(args, 0, "RETARDA_ORDEM_CARREGAMENTO"),
                                      Arg(args, 1, "RETARDA_ORDEM_CARREGAMENTO"), false);
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
