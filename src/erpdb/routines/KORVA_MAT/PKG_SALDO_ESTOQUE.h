#pragma once
// What the stock stand-ins share about the boxes in the cold store.
#include "erpdb/routines/Routines.h"

namespace erpdb::routines {

// FROM and WHERE over KORVA_PCP.LOTE_ENTRADA L of the boxes of product
// P.SEQUENCIAL_PRODUTO in stock on :DATA: not shipped, not voided, produced
// by then, of :EMPRESA and :ALMOXARIFADO (0: any).
extern const char* const kCaixasEmEstoque;

}  // namespace erpdb::routines
