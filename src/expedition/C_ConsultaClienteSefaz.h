#pragma once
// The walk both customer registry checks share ("Consulta Cliente Sefaz"):
// the customers of a loading list's orders are asked at the taxpayer
// registry, the outcome is written per order and per customer, inactive
// customers are blocked and the run is shown as a coloured table. The billing
// and the expedition dialog differ only in which orders they list, which
// order column they write and whether a customer may be set to skip the check.
#include <string>

#include "foundation/C_Form5.h"
#include "vcl/Graphics.h"

namespace vcl {
class TLabel;
class TProgressBar;
class TRichEdit;
}  // namespace vcl

class TF_ConsultaClienteSefaz : public TF_Single_Form5 {
    VCL_CLASS(TF_ConsultaClienteSefaz, TF_Single_Form5)
public:
    enum class TModo { Faturamento, Expedicao };
    TF_ConsultaClienteSefaz(rtl::TComponent* AOwner, TModo Modo);

    vcl::TLabel* lblConsultandoRomaneio = nullptr;
    vcl::TProgressBar* barraProgressoConsulta = nullptr;
    vcl::TRichEdit* redtResultado = nullptr;

    // Read by the callers after the check.
    double romaneioConsulta = 0;
    bool bloqueado = false;
    double qtdeNaoConsultado = 0;
    std::string sMsg;  // codes of the blocked customers, one per line

    // Shows the dialog (the check runs on activation) when some order of the
    // loading list asks for it; otherwise reports nothing blocked or left out.
    void gerenciaConsultaClienteSefaz(double romaneio);
    void executaConsultaSefaz();
    // The supervised release of the orders left unverified.
    bool validarPedidosSemConsulta();

    bool ExisteConsultaSefazRomaneio(double romaneio);
    void LimpaResultado();
    void EscreveResultado(const std::string& Texto, vcl::TColor Cor, vcl::TFontStyles Estilo = {});
    std::string UltimoBloqueioCliente(double cliente);
    bool ClienteDeveSerConsultado(double cliente);
    void ConsultaClientesRomaneio(double romaneio);

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormActivate(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);

protected:
    TModo modo_;
};
