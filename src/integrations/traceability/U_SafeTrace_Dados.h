#pragma once
// Meat traceability: the data of a loading list's orders, read from the
// sales, production and slaughter tables into a message root.
#include <memory>

#include "integrations/traceability/U_SafeTrace_Mensagens.h"

namespace db {
class TQuery;
}

namespace U_SafeTrace {

// Opens on Query the loading list's orders that take part: the company
// integrates and some client of the order's client group is active (the
// group: the same head-office tax number, else the same CGC). Pedido 0
// takes every such order.
void AbrePedidosSafeTrace(db::TQuery& Query, double SequencialPedido, double SequencialRomaneio);

// A new root filled with CarregaRomaneioSafeTrace; any error raised again
// with the builder's prefix.
std::unique_ptr<romaneio> GeraDadosSafeTrace(double SequencialPedido, double SequencialRomaneio);
void CarregaRomaneioSafeTrace(romaneio& Romaneio, double SequencialPedido, double SequencialRomaneio);

}  // namespace U_SafeTrace
