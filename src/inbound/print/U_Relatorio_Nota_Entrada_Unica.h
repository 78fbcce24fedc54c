#pragma once
// "Nota de Entrada": one inbound invoice with its number, origin and
// destination company, dates and totals, and its materials with warehouse,
// quantity, total and the material's average cost at the moment of printing.
#include <string>

#include "foundation/U_Relatorio_Default.h"

namespace db {
class TDataSet;
class TQuery;
}  // namespace db
namespace rpt {
class TDBPipeline;
}

class TF_Relatorio_Nota_Entrada_Unica : public TF_Relatorio_Default {
    VCL_CLASS(TF_Relatorio_Nota_Entrada_Unica, TF_Relatorio_Default)
public:
    // Nota: the workspace's invoice query, its current record the invoice.
    TF_Relatorio_Nota_Entrada_Unica(rtl::TComponent* AOwner, db::TDataSet* Nota);

    db::TDataSet* Nota = nullptr;
    db::TQuery* Query1 = nullptr;  // one row: the body prints once
    db::TQuery* Q_Item_Entrada = nullptr;
    rpt::TDBPipeline* PipelineItens = nullptr;
    rpt::TBand* DetailBand1 = nullptr;
    rpt::TBand* Materiais = nullptr;  // sub-detail: a line per item
    rpt::TQRLabel* NotaEntradaID = nullptr;
    rpt::TQRLabel* EmpresaOrigemID = nullptr;
    rpt::TQRLabel* EmpresaDestinoID = nullptr;
    rpt::TQRLabel* DataEntrada = nullptr;
    rpt::TQRLabel* DataEmissao = nullptr;
    rpt::TQRLabel* TotalItens = nullptr;
    rpt::TQRLabel* TotalGeral = nullptr;

    // The destination company's code as typed.
    const std::string& EmpresaDestino() const { return empresaDestino_; }
    void SetEmpresaDestino(const std::string& Valor);

    void F_Relatorio_Nota_Entrada_UnicaBeforePrint(rtl::TObject* Sender);
    void QRBand2BeforePrint(rtl::TObject* Sender);

private:
    std::string empresaDestino_;
};

extern TF_Relatorio_Nota_Entrada_Unica* F_Relatorio_Nota_Entrada_Unica;
