#pragma once
// Outbound invoices on the Osmira firm's form, after the print dialog and
// on the screen's page set-up: item columns that move for the IPI, the
// promotional-discount block, the ICMS block (freight service or summary
// with its freight line), the summed ICMS base, the legal texts of the
// company's line of business; the whole selection in one job, a note of
// more items than the form's item lines continued on further pages, every
// note recorded as printed.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Osmira {

// The firm that answers for the ICMS of the freight service (the manual
// invoice's form names it too).
inline constexpr const char* Responsavel = "RESPONSAVEL PELO ICMS - OSMIRA TRANSPORTES E LOGISTICA LTDA";

void ImpressaoNotaSaidaOsmira(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Osmira
