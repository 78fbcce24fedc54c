#pragma once
// The financial distribution lines a stand-in writes for a payable title.
#include <vector>

#include "oraemu/Engine.h"

namespace erpdb::routines {

struct LinhaCusto {
    rtl::Variant Empenho, ObjetoCusto, Observacao, Historico;
    double Peso = 0;  // the line's share, in any unit
};

// `total` split by the lines' weights in cents, the last taking what the
// rounding left; empty when there is no weight.
std::vector<double> RepartePesos(const std::vector<LinhaCusto>& linhas, double total);

// Adds one CUSTO_TITULO_PAGAR line per entry: `total` split by the weights
// in cents, the last line taking what the rounding left.
void IncluiCustoTituloPagar(oraemu::Engine& engine, const rtl::Variant& titulo, const std::vector<LinhaCusto>& linhas,
                            double total);

}  // namespace erpdb::routines
