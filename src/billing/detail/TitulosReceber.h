#pragma once
// The billing screens' way to the receivable-title screens of finance.
#include "billing/U_Faturamento_Nota_Saida.h"

namespace billing_detail {

// The title detail on a new title filled from the note (its fields and
// values), or on the chosen title of the note's company.
void NovoTituloNota(TF_Faturamento_Nota_Saida& Owner, const U_Faturamento_Nota_Saida::TDadosTitulo& Dados);
void AlteraTituloNota(TF_Faturamento_Nota_Saida& Owner, double Empresa, double Chave);

// Sets the title hooks of the payable-approval detail and the
// return-of-goods wizard, and tells the title detail when the
// wizard drives it. Runs at load.
void LigaTitulosReceber();

}  // namespace billing_detail
