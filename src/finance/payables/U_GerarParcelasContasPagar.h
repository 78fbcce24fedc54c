#pragma once
// "Gerar Parcelas Contas Pagar": further instalments of the title on the
// edit screen, each a copy of the title row with its own key, number, due
// date and value, and a copy of the title's cost distribution. Each
// instalment is committed on its own, so a run that stops keeps what it made
// (inside the return wizard, left to the wizard's transaction).
#include <string>

#include "foundation/C_Form.h"
#include "rtl/Variant.h"

namespace vcl {
class TEdit;
class TLabel;
class TPanel;
class TRadioGroup;
class TSpeedButton;
class TcxDateEdit;
}  // namespace vcl

class TF_GerarParcelasContasPagar : public TF_Single_Form {
    VCL_CLASS(TF_GerarParcelasContasPagar, TF_Single_Form)
public:
    explicit TF_GerarParcelasContasPagar(rtl::TComponent* AOwner);

    vcl::TEdit* Edit1 = nullptr;                  // "Parcelas"
    vcl::TRadioGroup* DedureRadioGroup1 = nullptr;  // "Data Fixa", "Dia Fixo", "Projeção Dias"
    vcl::TcxDateEdit* cxDateEdit1 = nullptr;      // the base due date (mode 0)
    vcl::TEdit* Edit2 = nullptr;                  // "Prazo" in days (mode 2)
    vcl::TEdit* edtDiaFixo = nullptr;             // shown in mode 1; the run adds whole months
    vcl::TLabel* Label6 = nullptr;                // "Valor Parcela"
    vcl::TLabel* Label7 = nullptr;                // the instalment's value
    vcl::TRadioGroup* cxRadioGroup1 = nullptr;    // "Origem": keep, or "Previsão"
    vcl::TPanel* Panel2 = nullptr;                // the forecast's place and emission date
    vcl::TEdit* EditEmpresaLocal = nullptr;
    vcl::TSpeedButton* B_Local = nullptr;
    vcl::TLabel* Label10 = nullptr;               // the place's legal name
    vcl::TcxDateEdit* cxDateEdit2 = nullptr;      // "Emissão"
    vcl::TSpeedButton* B_OK = nullptr;

    std::string v_numero_titulo;   // the number of the instalment being made
    double v_new_sequencial = 0;   // the key of the last instalment made; 0 for none

    void FormShow(rtl::TObject* Sender);
    void DedureRadioGroup1Click(rtl::TObject* Sender);
    void Edit1Exit(rtl::TObject* Sender);
    void cxRadioGroup1Click(rtl::TObject* Sender);
    void B_LocalClick(rtl::TObject* Sender);
    void EditEmpresaLocalExit(rtl::TObject* Sender);
    void EditEmpresaLocalKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void B_OKClick(rtl::TObject* Sender);

private:
    // The title's cost rows, of the title's value `valorTitulo`, copied to
    // the new instalment of value `valor` in one transaction, each in its
    // share of `valor` and the last row taking what makes them sum to it;
    // inside the return wizard (`devolucao`) left to the wizard's
    // transaction, behind a savepoint.
    void CopiaCusto(const rtl::Variant& atual, double valorTitulo, double valor, bool devolucao);
};

extern TF_GerarParcelasContasPagar* F_GerarParcelasContasPagar;

namespace U_GerarParcelasContasPagar {
// The numbers of the instalments made after the title's own number: the
// parts before the first and after the second separator ("-" or "/") kept,
// the middle one counted on from the title's.
struct Numeracao {
    std::string prefixo, sufixo;
    int primeira = 1;  // the number of the first instalment made
    std::string Numero(int parcela) const;  // parcela 1 is the first made
};
Numeracao LeNumeracao(const std::string& numeroTitulo);
}  // namespace U_GerarParcelasContasPagar
