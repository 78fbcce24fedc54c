/*
 * Declares the edit screen for a single return reason, whose controls work on the register's
 * dataset, while the sector lookup is its own.
 */
#pragma once
// "Motivo Devolução Detalhe": one return reason of the register.
#include "foundation/C_DetailGrid2.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TDBLookupComboBox;
class TDBText;
}  // namespace vcl

class TF_MotivoDevolucaoDetalhe : public TF_DetailGrid2 {
    VCL_CLASS(TF_MotivoDevolucaoDetalhe, TF_DetailGrid2)
public:
    explicit TF_MotivoDevolucaoDetalhe(rtl::TComponent* AOwner);

    vcl::TDBText* DBTextCodigo = nullptr;
    vcl::TDBEdit* DBEditDescricao = nullptr;
    vcl::TDBLookupComboBox* DBLookupSetor = nullptr;  // "Setor Ocorrência"
    // Made read-only by FormShow when the stored value is already 1.
    vcl::TDBCheckBox* DBCheckQuebraPeso = nullptr;
    vcl::TDBCheckBox* DBCheckConfirmar = nullptr;
    vcl::TDBCheckBox* DBCheckAtivo = nullptr;
    // Open only while the screen is up: FormShow opens it and FormClose closes it.
    db::TQuery* Q_SetorOcorrencia = nullptr;
    db::TDataSource* DS_SetorOcorrencia = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
};

extern TF_MotivoDevolucaoDetalhe* F_MotivoDevolucaoDetalhe;
