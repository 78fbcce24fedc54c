#pragma once
// A bar-code type of a bank and its field layout, one row per field cut from
// the bar code or from the digitable line.
#include "foundation/C_DetailGrid2.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
class TDBCheckBox;
class TDBEdit;
class TDBText;
}  // namespace vcl

class TF_TipoCodBar : public TF_DetailGrid2 {
    VCL_CLASS(TF_TipoCodBar, TF_DetailGrid2)
public:
    explicit TF_TipoCodBar(rtl::TComponent* AOwner);

    vcl::TDBText* txtCodigo = nullptr;
    vcl::TDBEdit* dbDescricaoTipo = nullptr;
    vcl::TDBCheckBox* Chk_Padrao = nullptr;
    db::TQuery* Q_Config_Boleto = nullptr;
    db::TDataSource* DS_Config_Boleto = nullptr;
    db::TUpdateSQL* Upd_Config_Boleto = nullptr;
    vcl::TcxGrid* cxGridCfgBoleto = nullptr;
    vcl::TcxGridDBTableView* DBTVCfgBoleto = nullptr;
    vcl::TcxGridLevel* cxGridCfgBoletoLevel = nullptr;
    vcl::TSpeedButton* bt_Adiciona = nullptr;
    vcl::TSpeedButton* bt_Modifica = nullptr;
    vcl::TSpeedButton* bt_Excluir = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    // The three layout-row buttons.
    void ChamaCadastroConfigBoleto(rtl::TObject* Sender);
    void Q_Config_BoletoAfterInsert(db::TDataSet& DataSet);
    void Q_Config_BoletoBeforePost(db::TDataSet& DataSet);
};

extern TF_TipoCodBar* F_TipoCodBar;
