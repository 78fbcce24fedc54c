// KORVA_VEN.PKG_ITEM_PEDIDO_LOTE: an order item's weighed boxes
// (KORVA_VEN.ITEM_PEDIDO_LOTE) and what they make of the item.
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

namespace {

double NumLote(const rtl::Variant& v) { return v.IsNullOrEmpty() ? 0.0 : v.AsFloat(); }

}  // namespace

ERPDB_ROUTINES(KORVA_VEN, PKG_ITEM_PEDIDO_LOTE) {
    // ATUALIZA_ITEM_PEDIDO(item): the item's shipped quantity (the boxes'
    // quantities, a box without one counting 1), net and gross weight (a box
    // without gross weight weighs its net weight and its packaging) and the
    // quantity to invoice (the units for an item sold by unit, else the
    // weight), all from its boxes. An item whose boxes are all gone (moved
    // to another order) has nothing left to ship or invoice, except one
    // shipped without the reader, whose figures are typed by hand.
    // Called through the link MASTER it works on the head office's tables.
    for (const char* link : {"", "@MASTER"}) {
        const std::string at = link;
        oraemu::RegisterRoutine(
            "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO" + at, oraemu::RoutineKind::Procedure,
            [at](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"ITEM", Arg(args, 0, "ATUALIZA_ITEM_PEDIDO"), false}};
                auto caixas = engine.Execute(
                    "SELECT COUNT(*), SUM(NVL(L.QUANTIDADE, 1)), SUM(NVL(L.PESO, 0)),"
                    "       SUM(NVL(L.PESO_BRUTO, NVL(L.PESO, 0) + NVL(L.PESO_EMBALAGEM, 0)))"
                    "  FROM KORVA_VEN.ITEM_PEDIDO_LOTE" + at + " L WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                    p);
                // The sums of no boxes are null, so such an item gets zeros.
                const auto& c = caixas.Rows.at(0);
                const bool semCaixas = NumLote(c[0]) == 0;
                oraemu::Params q{{"ITEM", p[0].Value, false},
                                 {"QUANTIDADE", rtl::Variant(NumLote(c[1])), false},
                                 {"PESO", rtl::Variant(NumLote(c[2])), false},
                                 {"PESO_BRUTO", rtl::Variant(NumLote(c[3])), false}};
                engine.Execute(
                    "UPDATE KORVA_VEN.ITEM_PEDIDO" + at +
                        " SET QUANTIDADE_EXPEDIDO = :QUANTIDADE, QUANTIDADE_PESO = :PESO,"
                        "       QUANTIDADE_PESO_BRUTO = :PESO_BRUTO,"
                        "       QUANTIDADE_FATURAR = DECODE(TIPO_UNIDADE_MEDIDA, 'U', :QUANTIDADE, :PESO)"
                        " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM" +
                        std::string(semCaixas ? " AND NVL(MODO_EMBARQUE, ' ') <> 'B'" : ""),
                    q);
                return rtl::Variant();
            });

        // ATUALIZA_CONSIST_ITEM_RECEPCAO(box): the box's reception consistency
        // rebuilt where it now is: its rows go, and one row for the order that
        // holds it comes back when that order's category asks for the entry
        // check.
        oraemu::RegisterRoutine(
            "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_CONSIST_ITEM_RECEPCAO" + at, oraemu::RoutineKind::Procedure,
            [at](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
                oraemu::Params p{{"CAIXA", Arg(args, 0, "ATUALIZA_CONSIST_ITEM_RECEPCAO"), false}};
                engine.Execute("DELETE FROM KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO" + at +
                                   " WHERE NUMERO_CAIXA = (SELECT NUMERO_CAIXA FROM KORVA_VEN.ITEM_PEDIDO_LOTE" + at +
                                   " WHERE ID_ITEM_PEDIDO_LOTE = :CAIXA)",
                               p);
                engine.Execute(
                    "INSERT INTO KORVA_VEN.CONSISTENCIA_ITEM_RECEPCAO" + at +
                        " (ID_CONSISTENCIA_ITEM_RECEPCAO, NUMERO_CAIXA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO,"
                        "  SEQUENCIAL_PRODUTO, QUANTIDADE, PESO)"
                        " SELECT KORVA_VEN.SQ_CONSISTENCIA_ITEM_RECEPCAO.NEXTVAL" + at +
                        ", L.NUMERO_CAIXA, IP.SEQUENCIAL_PEDIDO, IP.SEQUENCIAL_ITEM_PEDIDO,"
                        "        NVL(L.SEQUENCIAL_PRODUTO, IP.SEQUENCIAL_PRODUTO), NVL(L.QUANTIDADE, 1), L.PESO"
                        "   FROM KORVA_VEN.ITEM_PEDIDO_LOTE" + at + " L, KORVA_VEN.ITEM_PEDIDO" + at +
                        " IP, KORVA_VEN.PEDIDO" + at + " P, KORVA_VEN.CATEGORIA_PEDIDO" + at +
                        " CP"
                        "  WHERE L.ID_ITEM_PEDIDO_LOTE = :CAIXA"
                        "    AND IP.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
                        "    AND P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
                        "    AND CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
                        "    AND NVL(CP.GERA_CONSISTENCIA_ENTRADA, 0) = 1",
                    p);
                return rtl::Variant();
            });
    }

    // VOLUMES(item, material): the item's volumes as its delivery order
    // prints them: the number of boxes and the material's unit, then the box
    // numbers in the order they were weighed ("3 CX: 101, 102, 103"). An item
    // without boxes counts its shipped quantity; null without an item.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_ITEM_PEDIDO_LOTE.VOLUMES", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant& item = Arg(args, 0, "VOLUMES");
            if (item.IsNullOrEmpty()) return rtl::Variant();
            oraemu::Params p{{"ITEM", item, false}, {"MATERIAL", Arg(args, 1, "VOLUMES"), false}};
            auto unidade = engine.Execute(
                "SELECT MAX(CODIGO_UNIDADE_MEDIDA) FROM KORVA_MAT.MATERIAL WHERE CODIGO_MATERIAL = :MATERIAL", p);
            std::string un = unidade.Rows.empty() || unidade.Rows[0][0].IsNullOrEmpty()
                                 ? "VOL"
                                 : rtl::Trim(unidade.Rows[0][0].AsString());
            auto caixas = engine.Execute(
                "SELECT NVL(L.QUANTIDADE, 1), L.NUMERO_CAIXA FROM KORVA_VEN.ITEM_PEDIDO_LOTE L"
                " WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM ORDER BY L.ID_ITEM_PEDIDO_LOTE",
                p);
            double volumes = 0;
            std::string numeros;
            for (const auto& c : caixas.Rows) {
                volumes += NumLote(c[0]);
                if (c[1].IsNullOrEmpty()) continue;
                numeros += (numeros.empty() ? "" : ", ") + rtl::Trim(c[1].AsString());
            }
            if (caixas.Rows.empty()) {
                auto expedido = engine.Execute(
                    "SELECT QUANTIDADE_EXPEDIDO FROM KORVA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM", p);
                if (!expedido.Rows.empty()) volumes = NumLote(expedido.Rows[0][0]);
            }
            std::string texto = rtl::FormatFloat("#,0", volumes) + " " + un;
            if (!numeros.empty()) texto += ": " + numeros;
            return rtl::Variant(texto);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
