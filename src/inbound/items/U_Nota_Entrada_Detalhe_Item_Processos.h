#pragma once
// "Valores não retidos por Processos Administrativos/Judiciais": the amounts
// of one kind of an item's social-security retention ("P" principal, "A"
// additional) that a process keeps from being withheld, stored row by row.
#include <string>

#include "foundation/C_Form5.h"

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TPanel;
}  // namespace vcl

class TF_Nota_Entrada_Detalhe_Item_Processos : public TF_Single_Form5 {
    VCL_CLASS(TF_Nota_Entrada_Detalhe_Item_Processos, TF_Single_Form5)
public:
    TF_Nota_Entrada_Detalhe_Item_Processos(rtl::TComponent* AOwner, double pCodigoEmpresa, const std::string& pTipo,
                                           double pSequencialItemEntrada);

    double FSequencialItemEntrada = 0;
    double FCodigoEmpresa = 0;
    std::string FTipo;

    db::TQuery* qryItemProcesso = nullptr;
    db::TUpdateSQL* updItemProcesso = nullptr;
    db::TDataSource* dsItemProcesso = nullptr;
    vcl::TPanel* pnlBotoes = nullptr;
    vcl::TSpeedButton *btnAdiciona = nullptr, *btnExclui = nullptr;
    vcl::TcxGrid* grdProcesso = nullptr;
    vcl::TcxGridDBTableView* grdProcessoDBTableView1 = nullptr;
    vcl::TcxGridDBColumn* colProcesso = nullptr;

    // The sum of the rows' values, exact to the cent.
    double valorTotalDosProcessos();

    void FormShow(rtl::TObject* Sender);
    void btnAdicionaClick(rtl::TObject* Sender);
    void btnExcluiClick(rtl::TObject* Sender);
    // The suspension chosen for the row, its process data copied in; a
    // cancelled choice drops the row's pending changes.
    void colProcessoPropertiesButtonClick(rtl::TObject* Sender, int AButtonIndex);
    void qryItemProcessoBeforePost(db::TDataSet& DataSet);
    void qryItemProcessoAfterPost(db::TDataSet& DataSet);
    void B_SairClick(rtl::TObject* Sender);
};
