// KORVA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP: the CIAP credit instalments of an
// inbound item's fixed asset.
#include <string>

#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"
#include "oraemu/Decimal.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, PKG_ITEM_ENTRADA_BEM_CIAP) {
    // GERAR_PARCELA_ITEM_ENTRADA(item, parcelas, credito, parcela): the
    // item's instalments replaced by `parcelas` rows numbered from 1, each
    // the instalment value to four decimals and the last the remainder, so
    // that they sum exactly to the credit.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_ITEM_ENTRADA_BEM_CIAP.GERAR_PARCELA_ITEM_ENTRADA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "GERAR_PARCELA_ITEM_ENTRADA";
            const rtl::Variant item = Arg(args, 0, nome);
            const int64_t parcelas = Arg(args, 1, nome).IsNullOrEmpty() ? 0 : Arg(args, 1, nome).AsInteger();
            auto decimal = [](const rtl::Variant& v) {
                return v.IsNullOrEmpty() ? oraemu::Decimal() : oraemu::Decimal::Of(v.AsFloat());
            };
            const oraemu::Decimal credito = decimal(Arg(args, 2, nome));
            const oraemu::Decimal parcela = decimal(Arg(args, 3, nome)).Round(4);
            oraemu::Params p{{"ITEM", item, false}};
            engine.Execute("DELETE FROM KORVA_MAT.ITEM_ENTRADA_BEM_CIAP WHERE SEQUENCIAL_ITEM_ENTRADA = :ITEM", p);
            oraemu::Decimal soma;
            for (int64_t n = 1; n <= parcelas; ++n) {
                const oraemu::Decimal valor = n == parcelas ? credito - soma : parcela;
                soma = soma + valor;
                oraemu::Params l{{"ID", ChaveLivre(engine, "KORVA_MAT.SQ_ITEM_ENTRADA_BEM_CIAP",
                                                   "KORVA_MAT.ITEM_ENTRADA_BEM_CIAP", "ID_ITEM_ENTRADA_BEM_CIAP"),
                                  false},
                                 {"ITEM", item, false},
                                 {"N", rtl::Variant(static_cast<long long>(n)), false},
                                 {"V", rtl::Variant(valor.ToDouble()), false}};
                engine.Execute(
                    "INSERT INTO KORVA_MAT.ITEM_ENTRADA_BEM_CIAP (ID_ITEM_ENTRADA_BEM_CIAP, SEQUENCIAL_ITEM_ENTRADA,"
                    " NUMERO_PARCELA, VALOR) VALUES (:ID, :ITEM, :N, :V)",
                    l);
            }
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
