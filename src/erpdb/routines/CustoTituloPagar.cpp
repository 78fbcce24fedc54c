#include "erpdb/routines/CustoTituloPagar.h"

#include <cmath>

#include "erpdb/routines/Linha.h"

namespace erpdb::routines {

namespace {
double Centavos(double v) { return std::round(v * 100.0) / 100.0; }
}  // namespace

std::vector<double> RepartePesos(const std::vector<LinhaCusto>& linhas, double total) {
    double pesos = 0;
    for (const LinhaCusto& l : linhas) pesos += l.Peso;
    std::vector<double> valores;
    if (linhas.empty() || pesos == 0) return valores;
    double posto = 0;
    for (size_t i = 0; i < linhas.size(); ++i) {
        const double valor = i + 1 == linhas.size() ? Centavos(total - posto) : Centavos(total * linhas[i].Peso / pesos);
        posto += valor;
        valores.push_back(valor);
    }
    return valores;
}

void IncluiCustoTituloPagar(oraemu::Engine& engine, const rtl::Variant& titulo, const std::vector<LinhaCusto>& linhas,
                            double total) {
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
