#pragma once
// A manifest's totals follow the documents it carries: its generation and
// the billing undo that takes an invoice off it sum them the same way.
#include "oraemu/Engine.h"

namespace erpdb::routines {

// A manifest (alias M) still in typing: the only one whose documents and
// totals change; once sent the tax service holds what it carries.
inline constexpr const char* kMdfeEmDigitacao = "NVL(M.SITUACAO_MDFE, 'D') = 'D'";

// The manifest's count of NF-e and their goods value from its documents,
// the gross weight of its list's invoices still travelling (neither
// cancelled nor refused) and the state it unloads in last.
void SomaTotaisMdfe(oraemu::Engine& engine, const rtl::Variant& idMdfe);

}  // namespace erpdb::routines
