// The bank-slip number range check the slip runs ask for each slip: it
// reads nothing of the workspace, so the check itself lives with the slips.
#include "billing/U_Faturamento.h"
#include "finance/slips/generation/U_MensagemNossoNumero.h"

bool TF_Faturamento::AcabouFaixaNN(const rtl::Variant& CodigoBanco, const rtl::Variant& SeqContaCorrente) {
    return U_MensagemNossoNumero::AcabouFaixaNN(CodigoBanco, SeqContaCorrente);
}
