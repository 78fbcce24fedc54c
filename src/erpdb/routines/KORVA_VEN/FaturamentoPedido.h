#pragma once
// What a billing writes on the order it bills, the same for the list's
// billing and for the advance billing of a container load.
#include "oraemu/Engine.h"
#include "rtl/Variant.h"

namespace erpdb::routines {

// The billing date of loading list `romaneio`: the day of `data`; without
// it the billing date of the list's company (its latest open control date,
// else today; today for a list without a company).
rtl::Variant DataDoFaturamento(oraemu::Engine& engine, const rtl::Variant& romaneio,
                               const rtl::Variant& data = rtl::Variant());

// The order becomes billed on `data`. The date goes with the situation:
// the load's reopening and the orders' search read the date, and the
// undoing takes both back.
void MarcaPedidoFaturado(oraemu::Engine& engine, const rtl::Variant& pedido, const rtl::Variant& data);

}  // namespace erpdb::routines
