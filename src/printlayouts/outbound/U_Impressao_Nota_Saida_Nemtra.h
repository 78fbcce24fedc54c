#pragma once
// Outbound invoices on the Nemtra firm's form (66 x 96 at 12 cpi, on the
// screen's fourth text printer, after the print dialog): six-digit numbers,
// the server's exit time, observations word-wrapped to 61 characters, the
// producing plant's slaughter lines and a stub; the whole selection in one
// job, every note recorded as printed.
class TF_Nota_Faturada;

namespace U_Impressao_Nota_Saida_Nemtra {

void ImpressaoNotaSaidaNemtra(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_Impressao_Nota_Saida_Nemtra
