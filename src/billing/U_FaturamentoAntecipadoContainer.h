#pragma once
// "Faturamento Antecipado": the choice of the invoice, issued before the
// goods were loaded, that bills the workspace's current container load.
#include <string>

#include "foundation/C_Form5.h"
#include "vcl/Keys.h"

class TNumEdit;
namespace vcl {
class TCheckBox;
class TDBText;
class TLabel;
class TSpeedButton;
class TcxDateEdit;
}  // namespace vcl

class TF_FaturamentoAntecipadoContainer : public TF_Single_Form5 {
    VCL_CLASS(TF_FaturamentoAntecipadoContainer, TF_Single_Form5)
public:
    explicit TF_FaturamentoAntecipadoContainer(rtl::TComponent* AOwner);

    vcl::TSpeedButton* B_Confirmar = nullptr;  // "&Confirmar"
    vcl::TLabel* lblEmpresa = nullptr;
    vcl::TDBText* DBText_Empresa = nullptr;  // the workspace's company
    vcl::TLabel* lblNotaFiscal = nullptr;
    TNumEdit* edtNotaFiscal = nullptr;
    vcl::TSpeedButton* btnPesquisaNotaFiscal = nullptr;
    vcl::TLabel* lblDescricaoNotaFiscal = nullptr;  // number - date of the chosen invoice
    vcl::TCheckBox* cbPeriodo = nullptr;            // "Período"
    vcl::TcxDateEdit* edtDataInicial = nullptr;
    vcl::TcxDateEdit* edtDataFinal = nullptr;

    // SEQUENCIAL_NOTA_SAIDA of the chosen invoice; 0 = none.
    double SequencialNotaFiscalAntecipada = 0;

    void FormShow(rtl::TObject* Sender);
    void B_ConfirmarClick(rtl::TObject* Sender);
    void B_SairClick(rtl::TObject* Sender);
    void btnPesquisaNotaFiscalClick(rtl::TObject* Sender);
    void edtNotaFiscalExit(rtl::TObject* Sender);
    void edtNotaFiscalKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void cbPeriodoClick(rtl::TObject* Sender);

    // The invoices that may bill the load: authorised (or typed in a
    // contingency), of a customer of the load's orders, not yet used to
    // bill an order and not the invoice of a container's own order.
    // `Romaneio` is the load as SQL: its number or a parameter.
    static std::string SqlNotasElegiveis(const std::string& Colunas, const std::string& Romaneio);

private:
    double Romaneio() const;  // the workspace's current loading list
    // NOTA_SAIDA of the chosen invoice as the last check showed it; 0 = none.
    double NotaFiscalVerificada = 0;
    // Looks the invoice up by its key (after a lookup) or by the number typed.
    void VerificaNotaFiscal(bool PorSequencial);
};

extern TF_FaturamentoAntecipadoContainer* F_FaturamentoAntecipadoContainer;
