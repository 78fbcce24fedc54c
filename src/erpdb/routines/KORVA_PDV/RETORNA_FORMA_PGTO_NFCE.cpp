// KORVA_PDV.RETORNA_FORMA_PGTO_NFCE(id_cupom): the payment indicator of the
// coupon's 3.10 text: "1" (on credit) when a receipt is store credit
// (payment code "05"), "2" (other) for a coupon without receipts, else "0"
// (paid at sight).
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_PDV, RETORNA_FORMA_PGTO_NFCE) {
    oraemu::RegisterRoutine(
        "KORVA_PDV.RETORNA_FORMA_PGTO_NFCE", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            oraemu::Params p{{"CUPOM", Arg(args, 0, "RETORNA_FORMA_PGTO_NFCE"), false}};
            auto r = engine.Execute(
                "SELECT COUNT(*), SUM(CASE WHEN F.CODIGO_FORMA_PGTO_SEFAZ = '05' THEN 1 ELSE 0 END) "
                "FROM KORVA_PDV.CUPOM_RECEBIMENTO R, KORVA_PDV.FORMA_PAGAMENTO F "
                "WHERE R.ID_CUPOM = :CUPOM AND F.ID_FORMA_PAGAMENTO(+) = R.ID_FORMA_PAGAMENTO",
                p);
            const double recebimentos = r.Rows.empty() ? 0 : NumOuZero(r.Rows[0][0]);
            const double aPrazo = r.Rows.empty() ? 0 : NumOuZero(r.Rows[0][1]);
            return rtl::Variant(std::string(aPrazo > 0 ? "1" : recebimentos == 0 ? "2" : "0"));
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
