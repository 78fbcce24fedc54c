#pragma once
// "Detalhes Layout Nota Fiscal": a layout's name and its template, opened in
// the report designer over the invoice header and items the managers print
// and the VAT-retention receipt.
#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace rpt {
class TDesigner;
class TppDBPipeline;
class TppReport;
}  // namespace rpt
namespace vcl {
class TDBEdit;
class TDBText;
class TGroupBox;
class TLabel;
class TSpeedButton;
}  // namespace vcl

class TF_LayoutNotaFiscalDetalhe : public TF_DetailGrid5 {
    VCL_CLASS(TF_LayoutNotaFiscalDetalhe, TF_DetailGrid5)
public:
    // The owner is the browse screen: the edits are bound to its rows.
    explicit TF_LayoutNotaFiscalDetalhe(rtl::TComponent* AOwner);

    vcl::TLabel* lblCodigo = nullptr;
    vcl::TDBText* DBTextCodigo = nullptr;
    vcl::TLabel* lblDescricao = nullptr;
    vcl::TDBEdit* DBEditDescricao = nullptr;
    vcl::TGroupBox* GroupBoxLayout = nullptr;
    vcl::TSpeedButton* B_AbrirArquivo = nullptr;
    db::TQuery* Q_NotaFiscal = nullptr;
    db::TQuery* Q_ItemNota = nullptr;
    db::TDataSource* DS_NotaFiscal = nullptr;
    db::TDataSource* DS_ItemNota = nullptr;
    // A VAT-retention receipt by :ID_RELACIONAMENTO_RETENCAO_IVA.
    db::TQuery* Q_Imprime_Comprovante_Retencao = nullptr;
    db::TDataSource* DS_Imprime_Comprovante_Retencao = nullptr;
    // The template row by name, written back through pp_Reports.
    db::TQuery* ppQ_Reports = nullptr;
    db::TUpdateSQL* UPD_ppQ_Reports = nullptr;
    rpt::TppDBPipeline* pp_Reports = nullptr;
    rpt::TppReport* CurrentReport = nullptr;
    rpt::TDesigner* RB_Designer = nullptr;

    void B_AbrirArquivoClick(rtl::TObject* Sender);
    void DesignReport();
    void LoadReport();
    void NewReport();
    void AtualizaQuerysReport();
    void DestroiFonteDados();
    void DesignerClose(rtl::TObject* Sender, bool& CanClose);
    void ppQ_ReportsAfterPost(db::TDataSet& DataSet);
};
