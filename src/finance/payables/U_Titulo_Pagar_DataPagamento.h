#pragma once
// "Informe a data": the payment date of the receipts printed on one date,
// and the receipts of the titles selected in the payables browse — one per
// payee, in the layout the installation chose (A to F).
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_Filter.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace misc {
class TExtenso;
}
namespace rpt {
class TBand;
class TppBDEPipeline;
class TppImage;
class TppLabel;
class TppMemo;
class TppReport;
}  // namespace rpt
namespace vcl {
class TcxDateEdit;
}

class TF_Titulo_Pagar;

class TF_Titulo_Pagar_DataPagamento : public TFilter {
    VCL_CLASS(TF_Titulo_Pagar_DataPagamento, TFilter)
public:
    explicit TF_Titulo_Pagar_DataPagamento(rtl::TComponent* AOwner);
    ~TF_Titulo_Pagar_DataPagamento() override;

    vcl::TcxDateEdit* data_pagamento = nullptr;
    misc::TExtenso* Extenso1 = nullptr;
    // The amount of the receipt of one date being printed (layouts C, D).
    double v_valor_titulo = 0;

    db::TQuery* Q_Empresa_Report = nullptr;
    db::TQuery* Q_Firma = nullptr;
    db::TQuery* Q_Recibo = nullptr;
    db::TQuery* Q_Recibo_layoutA = nullptr;
    db::TQuery* Q_Pagamento = nullptr;
    db::TQuery* Q_FormaPagamento = nullptr;
    db::TQuery* Q_HistoricoPagamento = nullptr;
    db::TDataSource* DS_Recibo = nullptr;
    db::TDataSource* DS_Recibo_layoutA = nullptr;

    rpt::TppReport* ppReport4 = nullptr;    // A
    rpt::TppReport* ppReport1 = nullptr;    // B
    rpt::TppReport* ppReport2 = nullptr;    // C
    rpt::TppReport* ppReport3 = nullptr;    // D
    rpt::TppReport* ppReport5 = nullptr;    // E
    rpt::TppReport* ppRLayout_F = nullptr;  // F

    void B_OKClick(rtl::TObject* Sender);

    // The browse's "&Recibo" over its selected titles.
    void ImprimeRecibo(TF_Titulo_Pagar& Browse);
    // The layout letter of a configured value: anything but B to F is A.
    static char Layout(const std::string& Configurado);

private:
    struct Bloco;
    rpt::TppBDEPipeline* ppRecibo = nullptr;
    rpt::TppBDEPipeline* ppReciboA = nullptr;
    std::vector<rpt::TppImage*> logos_;
    std::vector<std::unique_ptr<Bloco>> blocos_;
    // The labels of the company and of the firm, filled once per run.
    struct CampoEmpresa {
        rpt::TppLabel* Rotulo;
        bool Firma;
        std::string Coluna;
    };
    std::vector<CampoEmpresa> empresa_;
    char layout_ = 'A';

    void MontaConsultas();
    void MontaRelatorios();
    rpt::TppReport* NovoRelatorio(const char* nome, double margem);
    rpt::TppImage* NovoLogo(rpt::TBand* banda, double x, double y);
    // The paid total of a payee among the selected titles.
    double ValorPago(double Favorecido);
    // The phrase, amount and payment lines of layouts C and D for the
    // current receipt row.
    void PreparaHistorico(bool ComObservacoes, int MaximoLinhas);
    void PreenchePorLinha();
    void CarregaLogos();
};

extern TF_Titulo_Pagar_DataPagamento* F_Titulo_Pagar_DataPagamento;
