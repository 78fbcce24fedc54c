// KORVA_GER.PKG_TABELA_RATEIO_ITEM: apportionment tables applied to titles.
#include <vector>

#include "erpdb/routines/CustoTituloPagar.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

ERPDB_ROUTINES(KORVA_GER, PKG_TABELA_RATEIO_ITEM) {
    // INCLUIR_CUSTO_TITULO_PAGAR(tabela, titulo): one distribution line of
    // the payable title per item of the table, its percentage of the title's
    // value; the last line takes the rounding.
    oraemu::RegisterRoutine(
        "KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "INCLUIR_CUSTO_TITULO_PAGAR";
            oraemu::Params p{{"TAB", Arg(args, 0, nome), false}, {"T", Arg(args, 1, nome), false}};
            auto itens = engine.Execute(
                "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(PERCENTUAL, 0) FROM KORVA_GER.TABELA_RATEIO_ITEM"
                " WHERE ID_TABELA_RATEIO = :TAB ORDER BY ID_TABELA_RATEIO_ITEM",
                p);
            auto titulo = engine.Execute(
                "SELECT NVL(VALOR, 0) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", p);
            if (titulo.Rows.empty()) return rtl::Variant();
            std::vector<LinhaCusto> linhas;
            double percentuais = 0;
            for (const auto& r : itens.Rows) {
                linhas.push_back({r[0], r[1], rtl::Variant(), rtl::Variant(), r[2].AsFloat()});
                percentuais += r[2].AsFloat();
            }
            IncluiCustoTituloPagar(engine, p[1].Value, linhas, titulo.Rows[0][0].AsFloat() * percentuais / 100.0);
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
