#pragma once
// A manifest's totals follow the documents it carries: its generation and
// whatever takes an invoice off it (the billing undo, the NF-e's
// cancellation or denial) sum them the same way.
#include <vector>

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

// NF-e that travel no more (undone, cancelled, denied) leave the manifests
// in typing that carry them, which then sum again what is left; a manifest
// sent or past it keeps what the tax service holds.
void TiraDosMdfeEmDigitacao(oraemu::Engine& engine, const std::vector<rtl::Variant>& notasFiscais);

}  // namespace erpdb::routines
