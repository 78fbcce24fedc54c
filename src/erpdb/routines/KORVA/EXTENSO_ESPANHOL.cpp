// KORVA.EXTENSO_ESPANHOL: an amount in Spanish words, in the currency of an
// index.
#include "erpdb/routines/Routines.h"
#include "misc/Extenso.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA, EXTENSO_ESPANHOL) {
    // The amount's words followed by the index's currency name (its
    // DESCRICAO, as the plant registers it: "guaraníes", "dólares") and the
    // cents as "céntimos"; null for a null amount and for an index without a
    // currency name, rather than words in no currency.
    oraemu::RegisterRoutine(
        "KORVA.EXTENSO_ESPANHOL", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant& v = Arg(args, 0, "EXTENSO_ESPANHOL");
            if (v.IsNull()) return rtl::Variant();
            oraemu::Params p{{"INDICE", Arg(args, 1, "EXTENSO_ESPANHOL"), false}};
            auto r = engine.Execute("SELECT DESCRICAO FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :INDICE", p);
            if (r.Rows.empty() || r.Rows[0][0].IsNull()) return rtl::Variant();
            const std::string moeda = r.Rows[0][0].AsString();
            const std::string texto =
                misc::ValorPorExtensoEspanhol(v.AsFloat(), moeda, moeda, "céntimo", "céntimos");
            return rtl::Variant(texto);
        },
        oraemu::RoutineType::String);
}

}  // namespace erpdb::routines
