// KORVA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO: what of an occurrence report is
// still to be re-billed.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_VEN, PKG_BOLETIM_PEDIDO_REFATURADO) {
    // QUANTIDADEREFATURAMENTO(P_ID_BOLETIM_OCORRENCIA_DEV_ITEM, out
    // P_QUANTIDADE): the report item's quantity less what the orders
    // re-billing that report already carry of its product; never below 0.
    oraemu::RegisterRoutine(
        "KORVA_VEN.PKG_BOLETIM_PEDIDO_REFATURADO.QUANTIDADEREFATURAMENTO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            constexpr const char* kNome = "QUANTIDADEREFATURAMENTO";
            oraemu::Params p{{"ITEM", Arg(args, 0, kNome), false}};
            auto r = engine.Execute(
                "SELECT NVL(BI.QUANTIDADE, 0) - NVL((SELECT SUM(IP.QUANTIDADE)"
                "         FROM KORVA_VEN.BOLETIM_PEDIDO_REFATURADO BPR, KORVA_VEN.ITEM_PEDIDO IP"
                "        WHERE BPR.ID_BOLETIM_OCORRENCIA_DEV = BI.ID_BOLETIM_OCORRENCIA_DEV"
                "          AND IP.SEQUENCIAL_PEDIDO = BPR.SEQUENCIAL_PEDIDO"
                "          AND IP.SEQUENCIAL_PRODUTO = BI.SEQUENCIAL_PRODUTO), 0)"
                "  FROM KORVA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM BI WHERE BI.ID_BOLETIM_OCORRENCIA_DEV_ITEM = :ITEM",
                p);
            double resto = r.Rows.empty() || r.Rows[0][0].IsNullOrEmpty() ? 0.0 : r.Rows[0][0].AsFloat();
            if (resto < 0) resto = 0;
            if (args.size() < 2) throw oraemu::EOracleError(6550, "wrong number or types of arguments in call to 'QUANTIDADEREFATURAMENTO'");
            args[1].Value = rtl::Variant(resto);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
