#include "billing/U_Faturamento_Nota_Saida.h"

#include "vcl/Forms.h"

TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida = nullptr;

TF_Faturamento_Nota_Saida::TF_Faturamento_Nota_Saida(rtl::TComponent* AOwner) : TF_DetailGrid2(AOwner) {
    SetName("F_Faturamento_Nota_Saida");
    SetCaption("Detalhes Nota Fiscal");
    Width = 760;
    Height = 560;
    ClearOnFree(F_Faturamento_Nota_Saida);
}

TF_Faturamento_Nota_Saida::~TF_Faturamento_Nota_Saida() = default;

void TF_Faturamento_Nota_Saida::FormCreate(rtl::TObject* Sender) { TF_DetailGrid2::FormCreate(Sender); }

void TF_Faturamento_Nota_Saida::FormShow(rtl::TObject* Sender) { TF_DetailGrid2::FormShow(Sender); }

void TF_Faturamento_Nota_Saida::FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
}

void TF_Faturamento_Nota_Saida::FormDestroy(rtl::TObject*) {}

void TF_Faturamento_Nota_Saida::Atualiza_Totais() {}

void TF_Faturamento_Nota_Saida::DesabilitaAlteracoes() {}

bool TF_Faturamento_Nota_Saida::ClienteBloqueado() { return false; }
