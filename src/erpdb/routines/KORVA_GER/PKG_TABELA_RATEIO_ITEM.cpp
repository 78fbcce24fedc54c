// KORVA_GER.PKG_TABELA_RATEIO_ITEM: apportionment tables applied to titles,
// inbound notes and inbound items.
#include <string>
#include <vector>

#include "erpdb/routines/CustoTituloPagar.h"
#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

namespace {

// The table's items as weighted lines, and the share of `total` the table's
// percentages make.
std::vector<LinhaCusto> ItensDaTabela(oraemu::Engine& engine, oraemu::Params& p, double total, oraemu::Decimal& parte) {
    auto itens = engine.Execute(
        "SELECT CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, NVL(PERCENTUAL, 0) FROM KORVA_GER.TABELA_RATEIO_ITEM"
        " WHERE ID_TABELA_RATEIO = :TAB ORDER BY ID_TABELA_RATEIO_ITEM",
        p);
    std::vector<LinhaCusto> linhas;
    oraemu::Decimal percentuais;
    for (const auto& r : itens.Rows) {
        linhas.push_back({r[0], r[1], rtl::Variant(), rtl::Variant(), r[2].AsFloat()});
        percentuais = percentuais + oraemu::Decimal::Of(r[2].AsFloat());
    }
    parte = oraemu::Decimal::Divide(oraemu::Decimal::Of(total) * percentuais, oraemu::Decimal::Of(int64_t(100)));
    return linhas;
}

}  // namespace

ERPDB_ROUTINES(KORVA_GER, PKG_TABELA_RATEIO_ITEM) {
    // INCLUIR_CUSTO_TITULO_PAGAR(tabela, titulo): one distribution line of
    // the payable title per item of the table, its percentage of the title's
    // value; the last line takes the rounding.
    oraemu::RegisterRoutine(
        "KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "INCLUIR_CUSTO_TITULO_PAGAR";
            oraemu::Params p{{"TAB", Arg(args, 0, nome), false}, {"T", Arg(args, 1, nome), false}};
            auto titulo = engine.Execute(
                "SELECT NVL(VALOR, 0) FROM KORVA_FIN.TITULO_PAGAR WHERE SEQUENCIAL_TITULO_PAGAR = :T", p);
            if (titulo.Rows.empty()) return rtl::Variant();
            oraemu::Decimal parte;
            const auto linhas = ItensDaTabela(engine, p, titulo.Rows[0][0].AsFloat(), parte);
            IncluiCustoTituloPagar(engine, p[1].Value, linhas, parte);
            return rtl::Variant();
        });
    // INCLUIR_NOTA_ENTRADA_CUSTO(tabela, nota): one "M" distribution line of
    // the inbound note per item of the table, its percentage of what the
    // inbound screen's distribution balance has left to distribute (the
    // note's value, its total or for an ICMS transfer of total 0 the ICMS it
    // credits, less the lines it already has); the last line takes the
    // rounding. Nothing left, no lines.
    oraemu::RegisterRoutine(
        "KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_NOTA_ENTRADA_CUSTO", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "INCLUIR_NOTA_ENTRADA_CUSTO";
            oraemu::Params p{{"TAB", Arg(args, 0, nome), false}, {"N", Arg(args, 1, nome), false}};
            auto nota = engine.Execute(std::string("SELECT ROUND(") + kValorNotaEntrada +
                                           " - (SELECT NVL(SUM(C.VALOR), 0) FROM KORVA_MAT.NOTA_ENTRADA_CUSTO C"
                                           "     WHERE C.SEQUENCIAL_NOTA_ENTRADA = :N), 2) FROM DUAL",
                                       p);
            if (nota.Rows.empty() || NumOuZero(nota.Rows[0][0]) <= 0) return rtl::Variant();
            oraemu::Decimal parte;
            const auto linhas = ItensDaTabela(engine, p, nota.Rows[0][0].AsFloat(), parte);
            const std::vector<double> valores = RepartePesos(linhas, parte);
            for (size_t i = 0; i < valores.size(); ++i) {
                oraemu::Params l{{"ID", ChaveLivre(engine, "KORVA_MAT.SQ_NOTA_ENTRADA_CUSTO", "KORVA_MAT.NOTA_ENTRADA_CUSTO",
                                                   "ID_NOTA_ENTRADA_CUSTO"),
                                  false},
                                 {"N", p[1].Value, false},
                                 {"E", linhas[i].Empenho, false},
                                 {"O", linhas[i].ObjetoCusto, false},
                                 {"V", rtl::Variant(valores[i]), false}};
                engine.Execute(
                    "INSERT INTO KORVA_MAT.NOTA_ENTRADA_CUSTO (ID_NOTA_ENTRADA_CUSTO, SEQUENCIAL_NOTA_ENTRADA,"
                    " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR, ORIGEM) VALUES (:ID, :N, :E, :O, :V, 'M')",
                    l);
            }
            return rtl::Variant();
        });
    // INCLUIR_DISTRIBUICAO_ENTRADA(tabela, almoxarifado, material, nota): the
    // item's distribution rebuilt from the table, each line its percentage of
    // the item's distributable value (its total with expenses and freight,
    // less its share of the note's discount); the last line takes the
    // rounding so that the lines sum to the cent. The trip expenses charged
    // to the lines it replaces are freed, to be taken again.
    oraemu::RegisterRoutine(
        "KORVA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_DISTRIBUICAO_ENTRADA", oraemu::RoutineKind::Procedure,
        [](oraemu::Engine& engine, oraemu::RoutineArgs& args) {
            const char* nome = "INCLUIR_DISTRIBUICAO_ENTRADA";
            oraemu::Params p{{"TAB", Arg(args, 0, nome), false},
                             {"A", Arg(args, 1, nome), false},
                             {"M", Arg(args, 2, nome), false},
                             {"N", Arg(args, 3, nome), false}};
            auto item = engine.Execute(
                "SELECT NVL(ROUND(I.VALOR_TOTAL + NVL(I.DESPESAS_ACESSORIAS, 0) + NVL(I.VALOR_FRETE, 0)"
                "   - CASE WHEN NVL(O.DESCONTOS_ITENS, 0) + NVL(I.VALOR_DESCONTO_ITEM, 0) > 0 OR NVL(N.DESCONTOS, 0) = 0"
                "            OR NVL(N.TOTAL_PRODUTOS + N.VALOR_SERVICO, 0) = 0 THEN 0"
                "          ELSE ROUND(N.DESCONTOS * (I.VALOR_MERCADORIA * 100 / (N.TOTAL_PRODUTOS + N.VALOR_SERVICO))"
                "                     / 100, 2) END, 2), 0)"
                "  FROM KORVA_MAT.ITEM_ENTRADA I, KORVA_MAT.NOTA_ENTRADA N,"
                "       (SELECT SUM(NVL(VALOR_DESCONTO_ITEM, 0)) DESCONTOS_ITENS FROM KORVA_MAT.ITEM_ENTRADA"
                "         WHERE SEQUENCIAL_NOTA_ENTRADA = :N AND TO_NUMBER(CODIGO_MATERIAL) <> TO_NUMBER(:M)) O"
                " WHERE I.SEQUENCIAL_NOTA_ENTRADA = :N AND TO_NUMBER(I.CODIGO_MATERIAL) = TO_NUMBER(:M)"
                "   AND I.CODIGO_ALMOXARIFADO = :A AND N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA",
                p);
            if (item.Rows.empty()) return rtl::Variant();
            oraemu::Decimal parte;
            const auto linhas = ItensDaTabela(engine, p, item.Rows[0][0].AsFloat(), parte);
            const std::vector<double> valores = RepartePesos(linhas, parte);
            const std::string linhasDoItem =
                "  FROM KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = :N"
                "   AND CODIGO_MATERIAL = TO_NUMBER(:M) AND CODIGO_ALMOXARIFADO = :A";
            engine.Execute("UPDATE KORVA_FIS.CTE_VIAGEM_DESPESA SET ID_OBJETO_CUSTO_ITEM_ENTRADA = NULL"
                           " WHERE ID_OBJETO_CUSTO_ITEM_ENTRADA IN (SELECT ID_OBJETO_CUSTO_ITEM_ENTRADA" +
                               linhasDoItem + ")",
                           p);
            engine.Execute("DELETE" + linhasDoItem, p);
            for (size_t i = 0; i < valores.size(); ++i) {
                oraemu::Params l{{"ID", ChaveLivre(engine, "KORVA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA",
                                                   "KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA", "ID_OBJETO_CUSTO_ITEM_ENTRADA"),
                                  false},
                                 {"N", p[3].Value, false},
                                 {"M", p[2].Value, false},
                                 {"A", p[1].Value, false},
                                 {"E", linhas[i].Empenho, false},
                                 {"O", linhas[i].ObjetoCusto, false},
                                 {"V", rtl::Variant(valores[i]), false}};
                engine.Execute(
                    "INSERT INTO KORVA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
                    " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO,"
                    " CODIGO_OBJETO_CUSTO, VALOR) VALUES (:ID, :N, TO_NUMBER(:M), :A, :E, :O, :V)",
                    l);
            }
            return rtl::Variant();
        });
}

}  // namespace erpdb::routines
