#pragma once
// The host's menu entries for an inbound invoice's prints: each asks the
// invoice's sequential number, finds it in the inbound workspace's list (the
// workspace's own search, so the screens get the record and the update rules
// they get there) and opens the print dialog, the materials receipt or the
// single-invoice report's dialog over it, modally, with the workspace behind.
namespace U_Nota_Entrada_Impressao_Abre {

// "Impressão": the customer, property and carrier printed on the invoice.
void Impressao();
// "Recibo Materiais", previewed.
void Recibo();
// The single-invoice report's dialog ("Nota de Entrada").
void NotaUnica();

}  // namespace U_Nota_Entrada_Impressao_Abre
