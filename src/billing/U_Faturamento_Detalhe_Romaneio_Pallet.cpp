// The pallets of a load counted order by order in the pallet control,
// whose total comes back into the load record.
#include "billing/U_ControlePallet.h"
#include "billing/U_Faturamento_Detalhe_Romaneio.h"
#include "db/Query.h"
#include "vcl/Forms.h"
#include "vcl/StdCtrls.h"

void TF_Faturamento_Detalhe_Romaneio::btnControlePalletClick(rtl::TObject*) {
    if (!btnControlePallet->Enabled()) return;
    // A new dialog on every click, released with the screen.
    vcl::CreateForm<TF_ControlePallet>(this, F_ControlePallet);
    F_ControlePallet->vAtualizaQtde = [this](rtl::TObject* Sender, int qtde) { prc_atualizaQtde(Sender, qtde); };
    F_ControlePallet->q_pedidos->Close();
    F_ControlePallet->q_pedidos->ParamByName("p_romaneio").SetAsInteger(
        static_cast<int64_t>(Campo("SEQUENCIAL_ROMANEIO").AsFloat()));
    F_ControlePallet->q_pedidos->Open();
    F_ControlePallet->ShowModal();
}

// The total is stored with the load record's next save.
void TF_Faturamento_Detalhe_Romaneio::prc_atualizaQtde(rtl::TObject*, int qtde) {
    EditaRomaneio();
    Campo("QUANTIDADE_PALLET").SetAsInteger(qtde);
}
