#include "billing/U_Faturamento_Nota_Saida_Item.h"

#include "vcl/Forms.h"

TF_Faturamento_Nota_Saida_Item* F_Faturamento_Nota_Saida_Item = nullptr;

TF_Faturamento_Nota_Saida_Item::TF_Faturamento_Nota_Saida_Item(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    SetName("F_Faturamento_Nota_Saida_Item");
    SetCaption("Detalhes Item");
    Width = 520;
    Height = 360;
    ClearOnFree(F_Faturamento_Nota_Saida_Item);
}

void TF_Faturamento_Nota_Saida_Item::FormShow(rtl::TObject* Sender) { TF_DetailGrid2::FormShow(Sender); }

void TF_Faturamento_Nota_Saida_Item::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
}

void TF_Faturamento_Nota_Saida_Item::Valor_Total() {}

void TF_Faturamento_Nota_Saida_Item::Verifica_Pesagens() {}
