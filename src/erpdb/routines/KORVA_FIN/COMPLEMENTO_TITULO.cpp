// KORVA_FIN.COMPLEMENTO_TITULO: the number of a new payable title of an
// inbound note.
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, COMPLEMENTO_TITULO) {
    // complemento_titulo(nota, complemento, numero_complemento, out numero):
    // the note's number; with complemento 1 followed by "/" and the next
    // instalment number of the note (its own titles so far, plus one), with
    // 2 by "/" and the note's complement number; nothing more otherwise.
    oraemu::RegisterRoutine(
        "KORVA_FIN.COMPLEMENTO_TITULO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "COMPLEMENTO_TITULO";
            Arg(args, 3, nome);
            oraemu::Params p{{"N", Arg(args, 0, nome), false}};
            auto nota = engine.Execute(
                "SELECT NOTA_ENTRADA FROM KORVA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N", p);
            std::string numero = nota.Rows.empty() || nota.Rows[0][0].IsNull() ? "" : nota.Rows[0][0].AsString();
            const rtl::Variant& complemento = args[1].Value;
            const long long modo = complemento.IsNull() ? 0 : static_cast<long long>(complemento.AsFloat());
            if (modo == 1) {
                auto n = engine.Execute("SELECT COUNT(*) FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_NOTA_ENTRADA = :N"
                                        " AND NVL(T.ORIGEM, 'M') NOT IN ('A', 'T')"
                                        " AND T.SEQUENCIAL_TRIBUTACAO_ENTRADA IS NULL",
                                        p);
                numero += "/" + std::to_string(n.Rows[0][0].AsInteger() + 1);
            } else if (modo == 2 && !args[2].Value.IsNull()) {
                numero += "/" + std::to_string(static_cast<long long>(args[2].Value.AsFloat()));
            }
            args[3].Value = rtl::Variant(numero);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
