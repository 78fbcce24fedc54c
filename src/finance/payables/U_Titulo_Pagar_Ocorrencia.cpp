/*
 * Builds a small window filled entirely by a read-only memo with a vertical scroll bar. The memo
 * starts empty; its text comes from outside through the public pointer.
 */
#include "finance/payables/U_Titulo_Pagar_Ocorrencia.h"

#include "vcl/Builder.h"
#include "vcl/StdCtrls.h"

TF_Titulo_Pagar_Ocorrencia::TF_Titulo_Pagar_Ocorrencia(rtl::TComponent* AOwner) : TF_Single_Form(AOwner) {
    SetName("F_Titulo_Pagar_Ocorrencia");
    SetCaption("Observação");
    Width = 520;
    Height = 300;
    mObservacao = vcl::Make<vcl::TMemo>(this, this, "mObservacao").Align(vcl::alClient);
    mObservacao->ReadOnly = true;
    mObservacao->ScrollBars = vcl::ssVertical;
    mObservacao->Lines.Clear();
}
