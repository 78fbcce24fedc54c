#pragma once
// "Valor Frete": the change of a load's freight values with a justification,
// opened by the loading-list detail for a user who may close freights.
#include "foundation/C_DetailGrid2.h"

namespace vcl {
class TDBEdit;
class TDBMemo;
class TLabel;
}  // namespace vcl

class TF_Faturamento_Detalhe_Romaneio_Frete : public TF_DetailGrid2 {
    VCL_CLASS(TF_Faturamento_Detalhe_Romaneio_Frete, TF_DetailGrid2)
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Frete(rtl::TComponent* AOwner);

    vcl::TLabel* lblValorFrete = nullptr;
    vcl::TDBEdit* edtValorFrete = nullptr;  // VALOR_FRETE_TABELA
    vcl::TDBEdit* edtValorDescarga = nullptr;
    vcl::TDBMemo* mmoJustificativa = nullptr;
    vcl::TDBEdit* edtValorPedagio = nullptr;
    vcl::TDBEdit* edtValorSeguro = nullptr;
    vcl::TDBEdit* edtDespesaAdicional = nullptr;

    void FormShow(rtl::TObject* Sender);
    void edtValorFreteExit(rtl::TObject* Sender);
    void habilitaCamposDespesas();
};

extern TF_Faturamento_Detalhe_Romaneio_Frete* F_Faturamento_Detalhe_Romaneio_Frete;
