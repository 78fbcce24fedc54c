#pragma once
// What the DANFE and the DANFCE read alike from an NF-e.
#include <string>

#include "edoc/Impressao.h"

namespace edoc {

// The NF-e's authorised form: nfeProc, or NFe alone issued in FS, EPEC or FS-DA.
const TTipoAutorizado& TipoNFe();
// The payment form's name of a tPag code ("03": "Cartão de Crédito").
std::string FormaDePagamento(const std::string& tPag);
// A field of the item's ICMS group, whichever it is ("" when it has none).
std::string IcmsDoItem(const TNo& imposto, const char* campo);
// Origin and CST (or CSOSN) of the item's ICMS.
std::string CstDoItem(const TNo& imposto);

}  // namespace edoc
