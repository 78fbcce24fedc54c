#pragma once
// A manifest's totals follow the documents it carries: its generation and
// the billing undo that takes an invoice off it sum them the same way.
#include "oraemu/Engine.h"

namespace erpdb::routines {

// A manifest (alias M) still in typing: the only one whose documents and
// totals change; once sent the tax service holds what it carries.
inline constexpr const char* kMdfeEmDigitacao = "NVL(M.SITUACAO_MDFE, 'D') = 'D'";
// A manifest (alias M) in force, whose documents travel on it and on no
// other: any but a cancelled or denied one, which carries nothing, or a
// closed one, whose journey is over.
inline constexpr const char* kMdfeEmVigor = "NVL(M.SITUACAO_MDFE, 'D') NOT IN ('C', 'G', 'E')";

// The manifest's count of NF-e, their goods value and the gross weight of
// their invoices, all from the documents it lists (those of a known
// unloading town), and the state it unloads in last.
void SomaTotaisMdfe(oraemu::Engine& engine, const rtl::Variant& idMdfe);

}  // namespace erpdb::routines
