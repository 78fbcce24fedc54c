#pragma once
// "Informações para o Título": the accounting and financial data of the
// titles a freight bill produces when it is printed (payable side, or the
// inbound invoice, and receivable side), proposed from the company's
// parameters and the bill's cargo nature, handed to the freight-bill browse
// on OK. It writes nothing to the database.
#include <string>

#include "foundation/C_Filter.h"
#include "vcl/Keys.h"

namespace db {
class TQuery;
}
namespace vcl {
class TDateTimePicker;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TPanel;
}  // namespace vcl

class TF_Fretes_CTRC_Titulo : public TFilter {
    VCL_CLASS(TF_Fretes_CTRC_Titulo, TFilter)
public:
    explicit TF_Fretes_CTRC_Titulo(rtl::TComponent* AOwner);

    // The bill's cargo nature (the browse reads INCLUI_TITULO_PAGAR after OK).
    db::TQuery* Q_NaturezaCarga = nullptr;

    vcl::TPanel* Panel1 = nullptr;  // payable side
    vcl::TGroupBox* GroupBox1 = nullptr;
    vcl::TLabel* Label_EmpenhoPagar = nullptr;
    vcl::TEdit* Edit5 = nullptr;  // payable commitment or account
    vcl::TSpeedButton* SpeedButton4 = nullptr;
    vcl::TLabel* L_EmpenhoPagar = nullptr;
    vcl::TLabel* Label_ObjetoPagar = nullptr;
    vcl::TEdit* Edit1 = nullptr;  // payable cost object
    vcl::TSpeedButton* SpeedButton17 = nullptr;
    vcl::TLabel* L_ObjetoPagar = nullptr;
    vcl::TLabel* Label_ObsPagar = nullptr;
    vcl::TMemo* Memo1 = nullptr;
    vcl::TLabel* Label_VencimentoPagar = nullptr;
    vcl::TDateTimePicker* Vencimento_Pagar = nullptr;

    vcl::TPanel* Panel2 = nullptr;  // receivable side
    vcl::TGroupBox* GroupBox2 = nullptr;
    vcl::TLabel* Label_EmpenhoReceber = nullptr;
    vcl::TEdit* Edit4 = nullptr;  // receivable commitment or account
    vcl::TSpeedButton* SpeedButton3 = nullptr;
    vcl::TLabel* L_EmpenhoReceber = nullptr;
    vcl::TLabel* Label_ObjetoReceber = nullptr;
    vcl::TEdit* Edit2 = nullptr;  // receivable cost object
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TLabel* L_ObjetoReceber = nullptr;
    vcl::TLabel* Label_Especie = nullptr;
    vcl::TEdit* Edit3 = nullptr;  // charge species
    vcl::TSpeedButton* SpeedButton2 = nullptr;
    vcl::TLabel* L_Especie = nullptr;
    vcl::TLabel* Label_VencimentoReceber = nullptr;
    vcl::TDateTimePicker* Vencimento_Receber = nullptr;
    vcl::TLabel* Label_ObsReceber = nullptr;
    vcl::TMemo* Memo2 = nullptr;

    void FormShow(rtl::TObject* Sender);
    void Edit1Exit(rtl::TObject* Sender);
    void Edit2Exit(rtl::TObject* Sender);
    void Edit3Exit(rtl::TObject* Sender);
    void Edit4Exit(rtl::TObject* Sender);
    void Edit5Exit(rtl::TObject* Sender);
    void SpeedButton17Click(rtl::TObject* Sender);  // payable cost objects
    void SpeedButton1Click(rtl::TObject* Sender);   // receivable cost objects
    void SpeedButton2Click(rtl::TObject* Sender);   // species
    void SpeedButton3Click(rtl::TObject* Sender);   // receivable commitments
    void SpeedButton4Click(rtl::TObject* Sender);   // payable commitments
    void Vencimento_PagarExit(rtl::TObject* Sender);
    void Vencimento_ReceberExit(rtl::TObject* Sender);
    void B_OKClick(rtl::TObject* Sender);
    void B_CancelaClick(rtl::TObject* Sender);
    // The account check of one side ("P" payable, "R" receivable).
    void verifica_conta_contabil(const std::string& tipo, double codigo_empenho);

    // Whether the cargo nature asks for a payable title (or inbound invoice).
    bool IncluiTituloPagar() const;

private:
    void ObjetoExit(vcl::TEdit* campo, vcl::TLabel* descricao);
    void EmpenhoExit(vcl::TEdit* campo, vcl::TLabel* descricao, const std::string& lado);
    void PesquisaObjeto(vcl::TEdit* campo, vcl::TEdit* empenho, const std::string& lado);
    void PesquisaEmpenho(vcl::TEdit* campo);
    void VencimentoExit(vcl::TDateTimePicker* campo);
    void F3(vcl::TSpeedButton* botao, vcl::Word& Key);
    double Empresa() const;
    int plano_contas_unificado = 0;
    bool objetoPagarFixo_ = false, objetoReceberFixo_ = false;
    double contaPagar_ = 0, contaReceber_ = 0;  // the accounts the last checks found
};

extern TF_Fretes_CTRC_Titulo* F_Fretes_CTRC_Titulo;
