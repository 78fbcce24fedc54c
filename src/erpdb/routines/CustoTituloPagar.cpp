#include "erpdb/routines/CustoTituloPagar.h"

#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

const char* const kValorNotaEntrada =
    "(SELECT CASE WHEN NVL(N.VALOR_TOTAL, 0) = 0 AND NVL(CAT.NOTA_TRANSFERENCIA_ICMS, 0) = 1"
    "             THEN (SELECT NVL(SUM(T.IMPOSTO_CREDITADO), 0) FROM KORVA_MAT.TRIBUTACAO_ENTRADA T"
    "                    WHERE T.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
    "                      AND T.CODIGO_TIPO_IMPOSTO = 1 AND NVL(T.CODIGO_TIPO_TRIBUTACAO, 0) <> 2"
    "                      AND T.IMPOSTO_CREDITADO > 0)"
    "             ELSE NVL(N.VALOR_TOTAL, 0) END"
    "   FROM KORVA_MAT.NOTA_ENTRADA N, KORVA_MAT.CATEGORIA_NOTA_ENTRADA CAT"
    "  WHERE N.SEQUENCIAL_NOTA_ENTRADA = :N"
    "    AND CAT.SEQUENCIAL_CATEGORIA_ENTRADA (+) = N.SEQUENCIAL_CATEGORIA_ENTRADA)";

std::vector<double> RepartePesos(const std::vector<LinhaCusto>& linhas, const oraemu::Decimal& total) {
    oraemu::Decimal pesos;
    for (const LinhaCusto& l : linhas) pesos = pesos + oraemu::Decimal::Of(l.Peso);
    std::vector<double> valores;
    if (linhas.empty() || pesos.IsZero()) return valores;
    oraemu::Decimal posto;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const oraemu::Decimal parte = i + 1 == linhas.size()
                                          ? total - posto
                                          : oraemu::Decimal::Divide(total * oraemu::Decimal::Of(linhas[i].Peso), pesos);
        valores.push_back(CentavosPar(parte));
        posto = posto + oraemu::Decimal::Of(valores.back());
    }
    return valores;
}

void IncluiCustoTituloPagar(oraemu::Engine& engine, const rtl::Variant& titulo, const std::vector<LinhaCusto>& linhas,
                            const oraemu::Decimal& total) {
    const std::vector<double> valores = RepartePesos(linhas, total);
    for (size_t i = 0; i < valores.size(); ++i) {
        const LinhaCusto& l = linhas[i];
        oraemu::Params p{{"ID", ChaveLivre(engine, "KORVA_FIN.SQ_CUSTO_TITULO_PAGAR", "KORVA_FIN.CUSTO_TITULO_PAGAR",
                                           "ID_CUSTO_TITULO_PAGAR"),
                          false},
                         {"T", titulo, false},
                         {"E", l.Empenho, false},
                         {"O", l.ObjetoCusto, false},
                         {"V", rtl::Variant(valores[i]), false},
                         {"OBS", l.Observacao, false},
                         {"H", l.Historico, false}};
        engine.Execute(
            "INSERT INTO KORVA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR, SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO,"
            " CODIGO_OBJETO_CUSTO, VALOR, OBSERVACAO, ID_HISTORICO) VALUES (:ID, :T, :E, :O, :V, :OBS, :H)",
            p);
    }
}

}  // namespace erpdb::routines
