#pragma once
// "Solicitação de Limite de Crédito": the holder of the credit-limit
// requests (KORVA_FIN.LIMITE_SOLICITACAO). In this module it is created
// hidden and never shown: it holds the request query and creates the
// request dialog, whose controls are bound to its DS_MainTable by form name.
#include "foundation/C_EntryGrid5.h"

namespace vcl {
class TDateTimePicker;
}
class TF_DigitacaoPedidoDetalhe;
class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
    VCL_CLASS(TF_Solicita_Alteracao_Limite_Credito, TF_EntryGrid5)
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(rtl::TComponent* AOwner);

    vcl::TDateTimePicker* dtpDataInicio = nullptr;
    vcl::TDateTimePicker* dtpDataFinal = nullptr;
    // The request dialog this holder created (owned by the application).
    TF_Solicita_Alteracao_Limite_Credito_Detalhe* Detalhe = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void MainTableAfterInsert(db::TDataSet& DataSet);
    void MainTableAfterOpen(db::TDataSet& DataSet);
};

extern TF_Solicita_Alteracao_Limite_Credito* F_Solicita_Alteracao_Limite_Credito;

namespace U_Solicita_Alteracao_Limite_Credito {

// "Solicitar &Crédito" of the order detail: a request for the order's
// customer with the origin "PD"; the holder lives while the dialog shows.
void SolicitaCredito(TF_DigitacaoPedidoDetalhe& Owner);

}  // namespace U_Solicita_Alteracao_Limite_Credito
