#pragma once
// Outbound invoices on the Fentira firm's form (66 x 160 at six lines per
// inch): the instalments along one line, a body of 13 lines at most, no
// amount in words, producing firm, fiscal block or stub.
class TF_Nota_Faturada;

namespace U_ImpressaoNotaSaidaFentira {

void ImpressaoNotaSaidaFentira(TF_Nota_Faturada** F_Nota_Faturada);

}  // namespace U_ImpressaoNotaSaidaFentira
