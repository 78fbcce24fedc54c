#pragma once
// "Detalhes Informações do Pagamento a Prazo": one instalment of a freight
// payment on term, its due date and value.
#include "foundation/C_DetailGrid5.h"

namespace vcl {
class TDBEdit;
class TcxDBDateEdit;
}  // namespace vcl

class TF_Faturamento_Detalhe_RomaneioInfoPagPrazo : public TF_DetailGrid5 {
    VCL_CLASS(TF_Faturamento_Detalhe_RomaneioInfoPagPrazo, TF_DetailGrid5)
public:
    explicit TF_Faturamento_Detalhe_RomaneioInfoPagPrazo(rtl::TComponent* AOwner);

    vcl::TcxDBDateEdit* edtVencimento = nullptr;  // DATA_VENCIMENTO
    vcl::TDBEdit* edtValorParcela = nullptr;
};

extern TF_Faturamento_Detalhe_RomaneioInfoPagPrazo* F_Faturamento_Detalhe_RomaneioInfoPagPrazo;
