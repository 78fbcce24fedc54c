// The bank-slip number range check the slip runs ask for each slip: it
// reads nothing of the workspace, so it runs with or without one on screen.
#include "billing/U_Faturamento.h"
#include "billing/U_MensagemNossoNumero.h"

#include <exception>

bool TF_Faturamento::AcabouFaixaNN(const rtl::Variant& CodigoBanco, const rtl::Variant& SeqContaCorrente) {
    bool acabou = false;
    // A failure (of the database or of the warning) never stops a slip run:
    // the check answers what it knew by then.
    try {
        const U_MensagemNossoNumero::TFaixaNossoNumero faixa =
            U_MensagemNossoNumero::VerificaFaixa(CodigoBanco, SeqContaCorrente);
        acabou = faixa.acabou;
        if (!faixa.mensagem.empty()) U_MensagemNossoNumero::MostraMensagem(faixa.mensagem, SeqContaCorrente);
    } catch (const std::exception&) {
    }
    return acabou;
}
