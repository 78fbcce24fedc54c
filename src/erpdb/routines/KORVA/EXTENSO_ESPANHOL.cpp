// KORVA.EXTENSO_ESPANHOL and KORVA.EXTENSO_INGLES: an amount in Spanish or
// English words, in the currency of an index.
#include "erpdb/routines/Routines.h"
#include "misc/Extenso.h"

namespace erpdb::routines {

namespace {

using Palavras = std::string (*)(double, const std::string&, const std::string&, const std::string&,
                                 const std::string&);

// The amount's words followed by the index's currency name (its DESCRICAO,
// as the plant registers it: "guaraníes", "dólares"); null for a null amount
// and for an index without a currency name, rather than words in no currency.
void RegistraExtenso(const char* nome, Palavras palavras, const char* centavo, const char* centavos) {
    oraemu::RegisterRoutine(
        std::string("KORVA.") + nome, oraemu::RoutineKind::Function,
        [nome, palavras, centavo, centavos](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant& v = Arg(args, 0, nome);
            if (v.IsNull()) return rtl::Variant();
            oraemu::Params p{{"INDICE", Arg(args, 1, nome), false}};
            auto r = engine.Execute("SELECT DESCRICAO FROM KORVA_FIN.INDICE WHERE CODIGO_INDICE = :INDICE", p);
            if (r.Rows.empty() || r.Rows[0][0].IsNull()) return rtl::Variant();
            const std::string moeda = r.Rows[0][0].AsString();
            return rtl::Variant(palavras(v.AsFloat(), moeda, moeda, centavo, centavos));
        },
        oraemu::RoutineType::String);
}

}  // namespace

ERPDB_ROUTINES(KORVA, EXTENSO_ESPANHOL) {
    RegistraExtenso("EXTENSO_ESPANHOL", misc::ValorPorExtensoEspanhol, "céntimo", "céntimos");
    RegistraExtenso("EXTENSO_INGLES", misc::ValorPorExtensoIngles, "cent", "cents");
}

}  // namespace erpdb::routines
