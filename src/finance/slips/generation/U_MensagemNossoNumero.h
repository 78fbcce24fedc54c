#pragma once
// The warning that a bank's or an account's range of bank numbers (nosso
// número) is used up or about to be, and the range check behind it.
#include <string>

#include "foundation/C_Form5.h"
#include "rtl/Variant.h"

namespace vcl {
class TLabel;
}

class TF_MensagemNossoNumero : public TF_Single_Form5 {
    VCL_CLASS(TF_MensagemNossoNumero, TF_Single_Form5)
public:
    explicit TF_MensagemNossoNumero(rtl::TComponent* AOwner);

    vcl::TLabel* lblMensagem = nullptr;
    vcl::TLabel* lblObservacao = nullptr;
    rtl::Variant SeqNumeroConta;  // the account the warning is about
};

extern TF_MensagemNossoNumero* F_MensagemNossoNumero;

namespace U_MensagemNossoNumero {

// Where the range of a bank (numbering per bank) or of an account (per
// account) stands: `acabou` when the next number lies beyond the range's
// last one, and the warning to show (empty when none is due). No range row,
// or a range without a last number, is no warning.
struct TFaixaNossoNumero {
    bool acabou = false;
    std::string mensagem;
};
TFaixaNossoNumero VerificaFaixa(const rtl::Variant& CodigoBanco, const rtl::Variant& SeqContaCorrente);

// Shows the warning modally for the account, owned by the application.
void MostraMensagem(const std::string& Mensagem, const rtl::Variant& SeqContaCorrente);

// The range check the slip runs ask for each slip (and the workspace's
// TF_Faturamento::AcabouFaixaNN): whether the range is used up, after showing
// the warning that is due. It never stops a slip run: a failure, of the
// database or of the warning, answers what was known by then.
bool AcabouFaixaNN(const rtl::Variant& CodigoBanco, const rtl::Variant& SeqContaCorrente);

}  // namespace U_MensagemNossoNumero
