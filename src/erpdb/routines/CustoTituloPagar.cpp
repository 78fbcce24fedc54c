#include "erpdb/routines/CustoTituloPagar.h"

#include "erpdb/routines/Linha.h"
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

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
