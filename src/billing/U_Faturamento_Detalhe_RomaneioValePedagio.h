#pragma once
// "Detalhes CT-e Vale Pedagio": one toll voucher of a load, edited on the
// loading-list detail's voucher row.
#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBEdit;
class TcxDBLookupComboBox;
}  // namespace vcl

class TF_Faturamento_Detalhe_RomaneioValePedagio : public TF_DetailGrid5 {
    VCL_CLASS(TF_Faturamento_Detalhe_RomaneioValePedagio, TF_DetailGrid5)
public:
    explicit TF_Faturamento_Detalhe_RomaneioValePedagio(rtl::TComponent* AOwner);

    vcl::TDBEdit* edtFornecedorCNPJ = nullptr;
    vcl::TDBEdit* edtNumComprovante = nullptr;
    vcl::TDBEdit* edtResponsavelCNPJ = nullptr;
    vcl::TDBEdit* edtValor = nullptr;
    vcl::TcxDBLookupComboBox* cmbTipo = nullptr;
    vcl::TcxDBLookupComboBox* cmbCombinacaoVeicular = nullptr;
    db::TQuery* Q_ViewTipo = nullptr;
    db::TDataSource* DS_ViewTipo = nullptr;
    db::TQuery* Q_ViewCombinacaoVeicular = nullptr;
    db::TDataSource* DS_ViewCombinacaoVeicular = nullptr;

    void FormShow(rtl::TObject* Sender);
};

extern TF_Faturamento_Detalhe_RomaneioValePedagio* F_Faturamento_Detalhe_RomaneioValePedagio;
