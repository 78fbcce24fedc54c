#pragma once
// "Detalhes Componentes do Pagamento do Frete": one component of a freight
// payment (type, value and, for the free-text type "99", a description).
#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBEdit;
class TcxDBLookupComboBox;
}  // namespace vcl

class TF_Faturamento_Detalhe_RomaneioCompPagFrete : public TF_DetailGrid5 {
    VCL_CLASS(TF_Faturamento_Detalhe_RomaneioCompPagFrete, TF_DetailGrid5)
public:
    explicit TF_Faturamento_Detalhe_RomaneioCompPagFrete(rtl::TComponent* AOwner);

    vcl::TcxDBLookupComboBox* cmbTipo = nullptr;  // TIPO_COMPONENTE
    vcl::TDBEdit* edtValorComponente = nullptr;
    vcl::TDBEdit* edtDescricao = nullptr;
    db::TQuery* Q_Tipo = nullptr;
    db::TDataSource* DS_Tipo = nullptr;

    void FormShow(rtl::TObject* Sender);
    void cmbTipoPropertiesEditValueChanged(rtl::TObject* Sender);
};

extern TF_Faturamento_Detalhe_RomaneioCompPagFrete* F_Faturamento_Detalhe_RomaneioCompPagFrete;
