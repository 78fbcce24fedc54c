// KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO: the inbound note's distribution carried
// to its payable titles.
#include <string>
#include <vector>

#include "erpdb/routines/CustoTituloPagar.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_MAT, PKG_NOTA_ENTRADA_CUSTO) {
    // GERA_CUSTO_TITULO_PAGAR(nota, titulo, vencimento): the title's lines
    // replaced by the note's lines scaled to the title's share of the note's
    // value, in cents; the last line takes the rounding. A note without a
    // value to scale by leaves the title's lines as they are.
    oraemu::RegisterRoutine(
        "KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "GERA_CUSTO_TITULO_PAGAR";
            oraemu::Params p{{"N", Arg(args, 0, nome), false}, {"T", Arg(args, 1, nome), false}};
            auto valores = engine.Execute(std::string("SELECT NVL(T.VALOR, 0), NVL(") + kValorNotaEntrada +
                                              ", 0) FROM KORVA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :T",
                                          p);
            if (valores.Rows.empty()) return rtl::Variant();
            const oraemu::Decimal titulo = oraemu::Decimal::Of(valores.Rows[0][0].AsFloat());
            const oraemu::Decimal nota = oraemu::Decimal::Of(valores.Rows[0][1].AsFloat());
            if (nota.IsZero()) return rtl::Variant();
            auto itens = engine.Execute(
                "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, OBSERVACAO, ID_HISTORICO, NVL(VALOR, 0)"
                " FROM KORVA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = :N ORDER BY ID_NOTA_ENTRADA_CUSTO",
                p);
            engine.Execute("DELETE FROM KORVA_FIN.CUSTO_TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", p);
            std::vector<LinhaCusto> linhas;
            oraemu::Decimal soma;
            for (const auto& r : itens.Rows) {
                linhas.push_back({r[0], r[1], r[2], r[3], r[4].AsFloat()});
                soma = soma + oraemu::Decimal::Of(r[4].AsFloat());
            }
            IncluiCustoTituloPagar(engine, p[1].Value, linhas, oraemu::Decimal::Divide(soma * titulo, nota));
            return rtl::Variant();
        });
    // GERA_CUSTO_NOTA_FRETE(nota): run each time the note's distribution
    // tab opens within the cost period; the screen relies on no effect of
    // it (the lines it shows are reread afterwards), so the stand-in only
    // takes the call.
    oraemu::RegisterRoutine("KORVA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_NOTA_FRETE", oraemu::RoutineKind::Procedure,
                            [](oraemu::Engine&, oraemu::RoutineArgs& args) {
                                Arg(args, 0, "GERA_CUSTO_NOTA_FRETE");
                                return rtl::Variant();
                            });
}

}  // namespace erpdb::routines
