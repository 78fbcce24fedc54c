// KORVA_VEN.NOTAS_PEDIDO: the invoices of an order as one text.
#include <string>

#include "erpdb/routines/Routines.h"
#include "rtl/Strings.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, NOTAS_PEDIDO) {
    // NOTAS_PEDIDO(sequencial_pedido): the numbers of the order's outbound
    // invoices that are not cancelled, in number order, joined by ", "; null
    // for an order without invoices.
    oraemu::RegisterRoutine(
        "KORVA_VEN.NOTAS_PEDIDO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"PEDIDO", Arg(args, 0, "NOTAS_PEDIDO"), false}};
            auto r = engine.Execute(
                "SELECT NOTA_SAIDA FROM KORVA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_PEDIDO = :PEDIDO "
                "   AND NVL(SITUACAO, 'G') <> 'C' ORDER BY NOTA_SAIDA",
                p);
            std::string texto;
            for (const auto& linha : r.Rows) {
                if (linha[0].IsNullOrEmpty()) continue;
                texto += (texto.empty() ? "" : ", ") + rtl::VarToStr(linha[0]);
            }
            return texto.empty() ? rtl::Variant() : rtl::Variant(texto);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
