// KORVA_FIN.PKG_CHEQUE_PRE: post-dated cheques.
#include <cstddef>
#include <set>
#include <string>

#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_FIN, PKG_CHEQUE_PRE) {
    // VALOR_ABERTO(sequencial_cheque_pre [, data]): the cheque's value while
    // it is not written off (by the date, when one is given); 0 once it is,
    // null for an unknown cheque.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CHEQUE_PRE.VALOR_ABERTO", oraemu::RoutineKind::Function,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const rtl::Variant data = args.size() > 1 ? args[1].Value : rtl::Variant();
            oraemu::Params p{{"CHEQUE", Arg(args, 0, "VALOR_ABERTO"), false}, {"DATA", data, false}};
            auto r = engine.Execute(
                "SELECT CASE WHEN DATA_BAIXA IS NULL THEN NVL(VALOR, 0) "
                "            WHEN :DATA IS NOT NULL AND TRUNC(DATA_BAIXA) > TRUNC(:DATA) THEN NVL(VALOR, 0) "
                "            ELSE 0 END FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE",
                p);
            if (r.Rows.empty()) return rtl::Variant();
            return rtl::Variant(Centavos(r.Rows[0][0].AsFloat()));
        },
        oraemu::RoutineType::Number);
    // EXCLUIR(sequencial_cheque_pre): the cheque and what hangs on it: its
    // links to the settlements it paid, those settlements, and its
    // movements. The settlement is one: a receipt paid by several cheques
    // goes with all of them (and whatever else they paid), for without any
    // of them the title would stay settled by money no cheque holds.
    oraemu::RegisterRoutine(
        "KORVA_FIN.PKG_CHEQUE_PRE.EXCLUIR", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            // The other side's keys of every link of the given keys.
            const auto ligados = [&engine](const std::set<double>& de, const char* coluna, const char* outra,
                                           std::set<double>& para) {
                for (double k : de) {
                    oraemu::Params p{{"K", rtl::Variant(k), false}};
                    for (const auto& l : engine.Execute(std::string("SELECT ") + outra +
                                                            " FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE " + coluna +
                                                            " = :K",
                                                        p)
                                             .Rows)
                        para.insert(l[0].AsFloat());
                }
            };
            const rtl::Variant cheque = Arg(args, 0, "EXCLUIR");
            if (cheque.IsNullOrEmpty()) return rtl::Variant();
            std::set<double> cheques{cheque.AsFloat()}, recebimentos;
            for (std::size_t antes = 0; antes != cheques.size() + recebimentos.size();) {
                antes = cheques.size() + recebimentos.size();
                ligados(std::set<double>(cheques), "SEQUENCIAL_CHEQUE_PRE", "ID_RECEBIMENTO_TITULO_CHEQUE", recebimentos);
                ligados(std::set<double>(recebimentos), "ID_RECEBIMENTO_TITULO_CHEQUE", "SEQUENCIAL_CHEQUE_PRE", cheques);
            }
            for (double c : cheques) {
                oraemu::Params p{{"CHEQUE", rtl::Variant(c), false}};
                engine.Execute("DELETE FROM KORVA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE", p);
            }
            for (double r : recebimentos) {
                oraemu::Params p{{"ID", rtl::Variant(r), false}};
                engine.Execute("DELETE FROM KORVA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE = :ID", p);
            }
            for (double c : cheques) {
                oraemu::Params p{{"CHEQUE", rtl::Variant(c), false}};
                engine.Execute("DELETE FROM KORVA_FIN.MOVIMENTO_CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE", p);
                engine.Execute("DELETE FROM KORVA_FIN.CHEQUE_PRE WHERE SEQUENCIAL_CHEQUE_PRE = :CHEQUE", p);
            }
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
