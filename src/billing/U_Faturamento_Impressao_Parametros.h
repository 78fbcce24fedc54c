#pragma once
// The parameters of a print over a range of loading lists: the range, the
// first bank-slip number with its confirmation, the bank, the print type and
// the base date of index-linked values. The billing workspace keeps one for
// its life and hides the slip controls for its delivery order.
#include <string>

#include "foundation/C_Filter.h"

class TNumEdit;
namespace vcl {
class TLabel;
class TRadioGroup;
class TcxDateEdit;
}  // namespace vcl

class TF_Faturamento_Impressao_Parametros : public TFilter {
    VCL_CLASS(TF_Faturamento_Impressao_Parametros, TFilter)
public:
    explicit TF_Faturamento_Impressao_Parametros(rtl::TComponent* AOwner);

    vcl::TLabel* Label1 = nullptr;  // "Romaneio Inicial"
    TNumEdit* Romaneio_Inicial = nullptr;
    vcl::TLabel* Label2 = nullptr;  // "Romaneio Final"
    TNumEdit* Romaneio_Final = nullptr;
    vcl::TLabel* Label6 = nullptr;  // "Nro. 1º Boleto"
    TNumEdit* boleto_1 = nullptr;
    vcl::TLabel* Label3 = nullptr;  // "Confirma Nro. 1º Boleto"
    TNumEdit* boleto_2 = nullptr;
    vcl::TLabel* Label4 = nullptr;  // "Banco"
    TNumEdit* CurrencyEdit1 = nullptr;
    vcl::TSpeedButton* b_banco = nullptr;
    vcl::TLabel* Label5 = nullptr;  // the bank's name, "<Todos>" for none
    vcl::TRadioGroup* rgTipoImpressao = nullptr;
    vcl::TLabel* Label7 = nullptr;  // "Data Base"
    vcl::TcxDateEdit* DedureDateTimeEdit1 = nullptr;

    std::string Metodo_Impressao;  // "M" text printer, "L" laser
    double Banco = 0;              // the bank accepted with OK (0 = all)

    void FormShow(rtl::TObject* Sender);
    void rgTipoImpressaoClick(rtl::TObject* Sender);
    void Romaneio_FinalExit(rtl::TObject* Sender);
    void CurrencyEdit1Exit(rtl::TObject* Sender);
    void CurrencyEdit1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void b_bancoClick(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
};

extern TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros;
