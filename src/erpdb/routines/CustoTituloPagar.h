#pragma once
// The financial distribution lines a stand-in writes for a payable title.
#include <vector>

#include "oraemu/Decimal.h"
#include "oraemu/Engine.h"

namespace erpdb::routines {

struct LinhaCusto {
    rtl::Variant Empenho, ObjetoCusto, Observacao, Historico;
    double Peso = 0;  // the line's share, in any unit
};

// The value an inbound note's distribution is made of, as a scalar subquery
// on the note :N: its total, or for an ICMS transfer of total 0 the ICMS it
// credits; null when there is no such note.
extern const char* const kValorNotaEntrada;

// `total` split by the lines' weights in cents, an exact half cent going to
// the even cent (a cost distribution's shares), the last taking what the
// rounding left; empty when there is no weight.
std::vector<double> RepartePesos(const std::vector<LinhaCusto>& linhas, const oraemu::Decimal& total);

// Adds one CUSTO_TITULO_PAGAR line per entry: `total` split as RepartePesos
// splits it.
void IncluiCustoTituloPagar(oraemu::Engine& engine, const rtl::Variant& titulo, const std::vector<LinhaCusto>& linhas,
                            const oraemu::Decimal& total);

}  // namespace erpdb::routines
