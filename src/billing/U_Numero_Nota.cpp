#include "billing/U_Numero_Nota.h"

#include "billing/U_nota_faturada.h"
#include "foundation/NumEdit.h"
#include "rtl/Strings.h"
#include "vcl/Builder.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Numero_Nota* F_Numero_Nota = nullptr;

TF_Numero_Nota::TF_Numero_Nota(rtl::TComponent* AOwner) : TFilter(AOwner) {
    using namespace vcl;
    SetName("F_Numero_Nota");
    SetCaption("Formulário Inicial");
    Width = 300;
    Height = 140;
    Position = poScreenCenter;
    ClearOnFree(F_Numero_Nota);

    Label1 = Make<TLabel>(this, this, "Label1").Caption("Número do formulário Inicial:").Pos(16, 52);
    CurrencyEdit1 = Make<TNumEdit>(this, this, "CurrencyEdit1").Bounds(170, 48, 100, 21).TabStop(true);
    CurrencyEdit1->SetDecimals(0);
    CurrencyEdit1->SetShowSeparator(false);
    CurrencyEdit1->SetAlignment(taRightJustify);

    OnShow = rtl::Bind(this, &TF_Numero_Nota::FormShow);
    B_OK->OnClick = rtl::Bind(this, &TF_Numero_Nota::B_OKClick);
    B_Cancela->OnClick = rtl::Bind(this, &TF_Numero_Nota::B_CancelaClick);
}

void TF_Numero_Nota::FormShow(rtl::TObject*) {
    CurrencyEdit1->SetValue(F_Nota_Faturada ? F_Nota_Faturada->v_numero_aux : 0);
    ok = false;
}

namespace {
// The typed number goes back as text, display format "0".
void DevolveNumero(TNumEdit* e) {
    if (F_Nota_Faturada) F_Nota_Faturada->v_aux = rtl::FormatFloat("0", double(e->Value()));
}
}  // namespace

void TF_Numero_Nota::B_OKClick(rtl::TObject* Sender) {
    TFilter::B_OKClick(Sender);
    DevolveNumero(CurrencyEdit1);
    ok = true;
}

void TF_Numero_Nota::B_CancelaClick(rtl::TObject* Sender) {
    TFilter::B_CancelaClick(Sender);
    DevolveNumero(CurrencyEdit1);
    ok = false;
}
