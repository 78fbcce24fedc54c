#pragma once
// "Consulta Saldo Estoque": of one day, how much of each product was
// allocated for sale to the sales region or team the order list searches
// for, how much is sold and what is left, with its print.
#include <string>

#include "foundation/C_Form5.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace rpt {
class TppBDEPipeline;
class TppImage;
class TppReport;
}  // namespace rpt
namespace vcl {
class TDBGrid;
}

class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5 {
    VCL_CLASS(TF_DigitacaoPedidoConsultaSaldo, TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(rtl::TComponent* AOwner);

    vcl::TSpeedButton* SpeedButton1 = nullptr;  // "&Imprime"
    vcl::TDBGrid* DBGrid1 = nullptr;
    db::TQuery* Q_ConsultaEstoqueR = nullptr;
    db::TQuery* Q_ConsultaEstoqueE = nullptr;
    db::TDataSource* DS_ConsultaEstoqueR = nullptr;
    db::TDataSource* DS_ConsultaEstoqueE = nullptr;
    rpt::TppBDEPipeline* ppConsultaEstoqueR = nullptr;
    rpt::TppBDEPipeline* ppConsultaEstoqueE = nullptr;
    rpt::TppReport* ppRelatorioRegiao = nullptr;
    rpt::TppReport* ppRelatorioEquipe = nullptr;
    rpt::TppImage* ppLogoRegiao = nullptr;
    rpt::TppImage* ppLogoEquipe = nullptr;

    std::string vFiltro_digitacao_pedido;

    void FormShow(rtl::TObject* Sender);
    void SpeedButton1Click(rtl::TObject* Sender);

private:
    rpt::TppReport* CriaRelatorio(const char* nome, rpt::TppBDEPipeline* dados, const char* rotulo,
                                  const char* campo, rpt::TppImage*& logo);
};

extern TF_DigitacaoPedidoConsultaSaldo* F_DigitacaoPedidoConsultaSaldo;
