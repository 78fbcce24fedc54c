#include "billing/U_Faturamento_Mensagem.h"

#include "vcl/Builder.h"
#include "vcl/Keys.h"
#include "vcl/StdCtrls.h"

using vcl::Make;

TF_Faturamento_Mensagem* F_Faturamento_Mensagem = nullptr;

TF_Faturamento_Mensagem::TF_Faturamento_Mensagem(rtl::TComponent* AOwner) : vcl::TForm(AOwner) {
    using namespace vcl;
    SetName("F_Faturamento_Mensagem");
    SetCaption("");
    BorderStyle = bsNone;
    Position = poScreenCenter;
    Width = 560;
    Height = 120;
    KeyPreview = true;
    ClearOnFree(F_Faturamento_Mensagem);

    // Full-width lines: a label sized to its text would sit at the left edge.
    Label1 = Make<TLabel>(this, this, "Label1").Bounds(0, 16, 560, 16).Set(&TLabel::AutoSize, false);
    Label1->Alignment = taCenter;
    Label2 = Make<TLabel>(this, this, "Label2").Bounds(0, 36, 560, 16).Set(&TLabel::AutoSize, false);
    Label2->Alignment = taCenter;
    BitBtn3 = Make<TBitBtn>(this, this, "BitBtn3").Caption("&Sim").Bounds(160, 72, 90, 28);
    BitBtn2 = Make<TBitBtn>(this, this, "BitBtn2").Caption("&Não").Bounds(320, 72, 90, 28);

    BitBtn3->OnClick = rtl::Bind(this, &TF_Faturamento_Mensagem::BitBtn3Click);
    BitBtn2->OnClick = rtl::Bind(this, &TF_Faturamento_Mensagem::BitBtn2Click);
    OnKeyDown = rtl::Bind(this, &TF_Faturamento_Mensagem::FormKeyDown);
}

void TF_Faturamento_Mensagem::BitBtn3Click(rtl::TObject*) {
    confirma = true;
    Close();
}

void TF_Faturamento_Mensagem::BitBtn2Click(rtl::TObject*) {
    confirma = false;
    Close();
}

// Enter without "&Sim" on the form is the refusal.
void TF_Faturamento_Mensagem::FormKeyDown(rtl::TObject*, vcl::Word& Key, vcl::TShiftState) {
    if (Key == vcl::VK_RETURN && !BitBtn3->Visible()) {
        Key = 0;
        confirma = false;
        Close();
    }
}
