#pragma once
// "Detalhes Pagamento de Frete": one freight payment of a load, edited on
// the loading-list detail's payment row, with its components and, for a
// term payment, its instalments.
#include "billing/detail/Dialogos.h"
#include "foundation/C_DetailGrid5.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TDBCheckBox;
class TDBEdit;
class TDBText;
class TPageControl;
class TSpeedButton;
class TTabSheet;
class TcxDBLookupComboBox;
}  // namespace vcl

class TF_Faturamento_Detalhe_RomaneioPagamentoFrete : public TF_DetailGrid5 {
    VCL_CLASS(TF_Faturamento_Detalhe_RomaneioPagamentoFrete, TF_DetailGrid5)
public:
    explicit TF_Faturamento_Detalhe_RomaneioPagamentoFrete(rtl::TComponent* AOwner);

    vcl::TDBEdit* edtResponsavel = nullptr;  // ID_RESPONSAVEL_PAGAMENTO
    vcl::TSpeedButton* btnResponsavel = nullptr;
    vcl::TDBText* txtResponsavel = nullptr;  // FANTASIA
    vcl::TcxDBLookupComboBox* cmbTipoPagamento = nullptr;
    vcl::TDBEdit* edtValorTotalFrete = nullptr;
    vcl::TDBEdit* edtCNPJ = nullptr;  // CNPJ_EPEF, "CNPJ da IPEF"
    vcl::TDBEdit* edtBanco = nullptr;
    vcl::TSpeedButton* btnBanco = nullptr;
    vcl::TDBText* txtBanco = nullptr;  // NOME_BANCO
    vcl::TDBEdit* edtAgencia = nullptr;
    vcl::TDBEdit* edtDigito = nullptr;
    vcl::TDBEdit* edtChavePix = nullptr;
    vcl::TDBEdit* edtValorContrato = nullptr;
    vcl::TDBEdit* edtValorAdiantamento = nullptr;
    vcl::TDBCheckBox* chkAltoDesempenho = nullptr;
    vcl::TDBCheckBox* chkAntecipaAdiantamento = nullptr;
    vcl::TcxDBLookupComboBox* cmbAntecipacaoParcela = nullptr;
    vcl::TPageControl* pgcDetalhes = nullptr;
    vcl::TTabSheet* tbsComponentes = nullptr;
    vcl::TTabSheet* tbsPagamentoPrazo = nullptr;
    billing_detail::GradeEdicao Componentes;
    billing_detail::GradeEdicao Parcelas;

    db::TQuery* Q_Tipo = nullptr;
    db::TDataSource* DS_Tipo = nullptr;
    db::TQuery* QR_AntecipacaoParcela = nullptr;
    db::TDataSource* DS_AntecipacaoParcela = nullptr;
    db::TQuery* Q_ComponentesPagFrete = nullptr;
    db::TDataSource* DS_ComponentesPagFrete = nullptr;
    db::TUpdateSQL* UPD_ComponentesPagFrete = nullptr;
    db::TQuery* Q_InformacoesPagPrazo = nullptr;
    db::TDataSource* DS_InformacoesPagPrazo = nullptr;
    db::TUpdateSQL* UPD_InformacoesPagPrazo = nullptr;

    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormClose(rtl::TObject* Sender, vcl::TCloseAction& Action);
    void habilitaCNPJ(bool Value);
    void habilitaBanco(bool Value);
    void habilitaAntecipacaoAdiantamento(bool Value);
    void edtResponsavelExit(rtl::TObject* Sender);
    void btnResponsavelClick(rtl::TObject* Sender);
    void edtBancoExit(rtl::TObject* Sender);
    void btnBancoClick(rtl::TObject* Sender);
    void edtAgenciaExit(rtl::TObject* Sender);
    void edtDigitoExit(rtl::TObject* Sender);
    void edtCNPJExit(rtl::TObject* Sender);
    void edtValorAdiantamentoExit(rtl::TObject* Sender);
    void cmbTipoPagamentoPropertiesCloseUp(rtl::TObject* Sender);
    void cmbTipoPagamentoExit(rtl::TObject* Sender);
    void tipoPagamento();  // the payment type's handler

    void B_AddComponenteClick(rtl::TObject* Sender);
    void B_ModComponenteClick(rtl::TObject* Sender);
    void B_ExcluiComponenteClick(rtl::TObject* Sender);
    void B_AddParcelaClick(rtl::TObject* Sender);
    void B_ModParcelaClick(rtl::TObject* Sender);
    void B_ExcluiParcelaClick(rtl::TObject* Sender);
    void Q_ComponentesPagFreteAfterOpen(db::TDataSet& DataSet);
    void Q_ComponentesPagFreteNewRecord(db::TDataSet& DataSet);
    void Q_ComponentesPagFreteBeforePost(db::TDataSet& DataSet);
    void Q_InformacoesPagPrazoAfterOpen(db::TDataSet& DataSet);
    void Q_InformacoesPagPrazoNewRecord(db::TDataSet& DataSet);
    void Q_InformacoesPagPrazoBeforePost(db::TDataSet& DataSet);

private:
    double Pagamento() const;  // ID_ROMANEIO_PAGAMENTO_FRETE of the payment
    bool Editando() const;     // the payment in edit or insert state
    void GravaSeNecessario();  // saves a payment being edited and edits it again
    void ReabreSubConsulta(db::TQuery* Consulta);
    [[noreturn]] void RecusaFechamento(const char* Mensagem);
};

extern TF_Faturamento_Detalhe_RomaneioPagamentoFrete* F_Faturamento_Detalhe_RomaneioPagamentoFrete;
