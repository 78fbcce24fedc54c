#pragma once
// "Modalidade de Pagamento": one payment modality of a payable title, the
// current row of the payable detail's modality query. A paying bank shows
// its own tab (fourteen banks, one tab at a time) with the fields that bank's
// electronic payment file needs for the chosen payment form. One source per
// topic (U_Titulo_Pagar_Detalhe_Modalidade_*.cpp).
#include <memory>
#include <string>
#include <vector>

#include "foundation/C_DetailGrid2.h"
#include "rtl/Variant.h"
#include "vcl/Keys.h"

namespace cport {
class TComDataPacket;
class TComLed;
class TComPort;
}  // namespace cport
namespace foundation_detail {
class Consulta;
}
namespace db {
class TDataSet;
class TDataSource;
class TMemTable;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TControl;
class TCustomEdit;
class TDBComboBox;
class TDBCtrlGrid;
class TDBDateEdit;
class TDBEdit;
class TDBLookupComboBox;
class TDBMemo;
class TDBRadioGroup;
class TDBText;
class TEdit;
class TLabel;
class TPageControl;
class TPanel;
class TRadioGroup;
class TTabSheet;
class TcxDBCheckBox;
}  // namespace vcl

// A bills-and-taxes bar code taken apart: its four digitable-line blocks
// (eleven digits and their check digit each), due date (0 when none) and value.
struct TCodBarFEBRABAN {
    std::string codigoBarra;
    std::string linhaDigitavelBloco1;
    std::string linhaDigitavelBloco2;
    std::string linhaDigitavelBloco3;
    std::string linhaDigitavelBloco4;
    double DataVencimento = 0;
    double Valor = 0;
};

class TF_Titulo_Pagar_Detalhe_Modalidade : public TF_DetailGrid2 {
    VCL_CLASS(TF_Titulo_Pagar_Detalhe_Modalidade, TF_DetailGrid2)
public:
    explicit TF_Titulo_Pagar_Detalhe_Modalidade(rtl::TComponent* AOwner);
    ~TF_Titulo_Pagar_Detalhe_Modalidade() override;

    // ---- public fields ------------------------------------------------------------------
    std::string leiaute_pagfor;      // the paying bank's remittance layout
    rtl::Variant NovoCodBanco;       // the payee bank when the form was shown
    std::string SQL_TipoDocUnb;      // the GPS payment codes
    std::string SQL_FilialCitiBank;  // the Citibank branches
    std::string SQL_Boleto;          // one row of the slip-field grid, with its placeholders
    std::string V_ModalidadePagamento;  // the payment form the per-bank clearing last handled
    int V_TipoChaveBanrisul = -1;       // Banrisul's key type as the refresh found it

    // ---- the frame --------------------------------------------------------------------------
    vcl::TSpeedButton* B_AtualizaCadForn = nullptr;  // "&Atualizar Fornecedor"
    vcl::TSpeedButton* B_Leitor = nullptr;           // "&Leitor"
    vcl::TPanel* pnlBancoModalidade = nullptr;
    vcl::TDBEdit* DBEdit2 = nullptr;  // CODIGO_BANCO_MODALIDADE
    vcl::TSpeedButton* SpeedButton6 = nullptr;  // "Pesquisa Banco"
    vcl::TSpeedButton* SpeedButton7 = nullptr;  // "Cadastrar Bancos"
    vcl::TDBText* DBText2 = nullptr;  // BANCO_MODALIDADE
    vcl::TLabel* lblValor = nullptr;
    vcl::TDBEdit* DBEdit1 = nullptr;  // VALOR of every tab but the old Bradesco
    vcl::TPanel* pnlObservacao = nullptr;  // the title's OBSERVACAO_PAGFOR
    vcl::TDBMemo* DBMemoObservacao = nullptr;
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* TabBradesco = nullptr;
    vcl::TTabSheet* TabHSBC = nullptr;
    vcl::TTabSheet* TabBrasil = nullptr;
    vcl::TTabSheet* TabReal = nullptr;
    vcl::TTabSheet* TabUnibanco = nullptr;
    vcl::TTabSheet* TabCitibank = nullptr;
    vcl::TTabSheet* TabItau = nullptr;
    vcl::TTabSheet* TabSantander = nullptr;
    vcl::TTabSheet* TabBradescoCNAB240 = nullptr;
    vcl::TTabSheet* TbSSicoob = nullptr;
    vcl::TTabSheet* tabSofisa = nullptr;
    vcl::TTabSheet* tabBanrisul = nullptr;
    vcl::TTabSheet* tabSafra = nullptr;
    vcl::TTabSheet* TabSicredi = nullptr;

    // ---- the payment forms of the old Bradesco and the HSBC tab (chosen by mouse) --------
    vcl::TDBComboBox* DBComboBox1 = nullptr;  // MODALIDADE_PAGAMENTO, old Bradesco
    vcl::TDBComboBox* DBComboBox2 = nullptr;  // MODALIDADE_PAGAMENTO, HSBC
    vcl::TDBEdit* DBEdit19 = nullptr;         // CODIGO_BANCO_FORNECEDOR, old Bradesco
    vcl::TDBEdit* Edit1 = nullptr;            // INSTRUCAO, old Bradesco
    vcl::TDBEdit* dbeValorBradesco = nullptr; // VALOR, old Bradesco (its forms lock it)
    vcl::TPageControl* PageControl3 = nullptr;  // the HSBC inner pages
    vcl::TTabSheet* TabSheet1 = nullptr;        // HSBC credit
    vcl::TTabSheet* TabSheet2 = nullptr;        // HSBC slip
    vcl::TTabSheet* TabPix = nullptr;           // Bradesco CNAB 240 PIX

    // ---- payer and payee panels --------------------------------------------------------------
    vcl::TPanel* pnlPagadorItau = nullptr;
    vcl::TPanel* pnlFavorecidoItau = nullptr;
    vcl::TPanel* pnlDadosFavorecidoItau = nullptr;
    vcl::TPanel* pnlFavorecidoBB = nullptr;
    vcl::TPanel* pnlDadosFavorecidoBB = nullptr;
    vcl::TPanel* pnlFavorecidoSantander = nullptr;
    vcl::TPanel* pnlFavorecidoBradesco = nullptr;
    vcl::TPanel* pnlDadosFavorecidoBradesco = nullptr;
    vcl::TPanel* pnlFavorecidoReal = nullptr;
    vcl::TPanel* pnlDadosFavorecidoReal = nullptr;
    vcl::TPanel* pnlFavorecidoUnb = nullptr;
    vcl::TPanel* pnlDadosFavorecidoUnb = nullptr;
    vcl::TPanel* pnlFavorecidoCtb = nullptr;
    vcl::TPanel* pnlDadosFavorecidoCtb = nullptr;
    vcl::TPanel* PnlBanrisulFavorecido = nullptr;
    vcl::TPanel* PnlSafraFavorecido = nullptr;
    vcl::TPanel* pnlSofisaFavorecido = nullptr;
    vcl::TPanel* PnlFavorecidoSicoob = nullptr;
    vcl::TPanel* PnlFavorecidoCPF_CNPJSicoob = nullptr;

    // ---- payee-bank lookups the favoured party disables ------------------------------------
    vcl::TSpeedButton* SpeedButton29 = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;
    vcl::TSpeedButton* SpeedButton8 = nullptr;
    vcl::TSpeedButton* psqBancoBB1 = nullptr;
    vcl::TSpeedButton* psqBancoReal1 = nullptr;
    vcl::TSpeedButton* psqBancoUnb1 = nullptr;
    vcl::TSpeedButton* psqBancoCtb1 = nullptr;
    vcl::TSpeedButton* psqBancoItau1 = nullptr;
    vcl::TSpeedButton* psqBancoSantander1 = nullptr;
    vcl::TSpeedButton* psqBancoBradesco = nullptr;

    // ---- typed codes, layout choices and slip-field grids, per bank ---------------------
    vcl::TEdit* ed_Codigo_Barra = nullptr;
    vcl::TEdit* edtCodBarHSBC = nullptr;
    vcl::TEdit* edtCodBarBB = nullptr;
    vcl::TEdit* edtCodBarReal = nullptr;
    vcl::TEdit* edtCodBarUnb = nullptr;
    vcl::TEdit* edtCodBarCtb = nullptr;
    vcl::TEdit* edtCodBarItau = nullptr;
    vcl::TEdit* edtCodBarSantander = nullptr;
    vcl::TEdit* edtCodBarBradesco = nullptr;
    vcl::TEdit* edtBanrisulCodBarraTT = nullptr;
    vcl::TEdit* edtSafraCodBarraTT = nullptr;
    vcl::TEdit* edtSofisaCodBarraTT = nullptr;
    vcl::TEdit* Edt_CodBarraSicredi = nullptr;
    vcl::TEdit* EdtCodBarraSicoob = nullptr;
    vcl::TRadioGroup* rg_Linha_Barra = nullptr;
    vcl::TRadioGroup* rgTipoLayoutHSBC = nullptr;
    vcl::TRadioGroup* rgTipoLayoutBB = nullptr;
    vcl::TRadioGroup* rgTipoLayoutReal = nullptr;
    vcl::TRadioGroup* rgTipoLayoutUnb = nullptr;
    vcl::TRadioGroup* rgTipoLayoutCtb = nullptr;
    vcl::TRadioGroup* rgTipoLayoutItau = nullptr;
    vcl::TRadioGroup* rgTipoLayoutSantander = nullptr;
    vcl::TRadioGroup* rgTipoLayoutBradesco = nullptr;
    vcl::TRadioGroup* rgpBanrisulTipoLayout = nullptr;
    vcl::TRadioGroup* rgpSafraTipoLayout = nullptr;
    vcl::TRadioGroup* rgpSofisaTipoLayout = nullptr;
    vcl::TRadioGroup* RdGTipoLayoutSicredi = nullptr;
    vcl::TRadioGroup* RdGTipoLayoutSicoob = nullptr;
    vcl::TRadioGroup* RdGTipoLayoutTributosSicoob = nullptr;
    vcl::TRadioGroup* rgTipoLayoutSantanderCtaTriComCodigoBarra = nullptr;
    vcl::TRadioGroup* rgTipoLayoutBradescoCtaTriComCodigoBarra = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoBrd = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoHSBC = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoBB = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoReal = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoUnb = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoCtb = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoItau = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoSantander = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoBradesco = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoSicoob = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoSofisa = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoBanrisul = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoSafra = nullptr;
    vcl::TDBCtrlGrid* grdCampoBoletoSicredi = nullptr;
    vcl::TDBEdit* dbeCampoBoletoBrd = nullptr;
    vcl::TDBEdit* dbeCampoBoletoHSBC = nullptr;
    vcl::TDBEdit* dbeCampoBoletoBB = nullptr;
    vcl::TDBEdit* dbeCampoBoletoReal = nullptr;
    vcl::TDBEdit* dbeCampoBoletoUnb = nullptr;
    vcl::TDBEdit* dbeCampoBoletouCtb = nullptr;
    vcl::TDBEdit* dbeCampoBoletoItau = nullptr;
    vcl::TDBEdit* dbeCampoBoletoSantander = nullptr;
    vcl::TDBEdit* DBEdit184 = nullptr;  // Bradesco CNAB 240
    vcl::TDBEdit* DBEdit210 = nullptr;  // Sicoob
    vcl::TDBEdit* dbeCampoBoletoSofisa = nullptr;
    vcl::TDBEdit* dbeCampoBoletoBanrisul = nullptr;
    vcl::TDBEdit* dbeCampoBoletoSafra = nullptr;
    vcl::TDBEdit* dbeCampoBoletoSicredi = nullptr;

    // ---- Banrisul ------------------------------------------------------------------------------
    vcl::TDBRadioGroup* rgpBanrisulCamaraCompensacao = nullptr;  // CODIGO_COMPENSACAO: "DOC" 700, "TED" 018, "PIX" 009
    vcl::TDBRadioGroup* ckb_Banrisul_tipo_chave_pix = nullptr;  // TIPO_CHAVE
    vcl::TDBEdit* edt_Banrisul_chave_pix = nullptr;             // CHAVE_PIX

    // ---- datasets --------------------------------------------------------------------------------
    // The slip-field grid: rows built in memory, never written anywhere.
    db::TMemTable* Q_Grid = nullptr;
    db::TDataSource* DS_Grid = nullptr;
    db::TUpdateSQL* Upd_Grid = nullptr;
    db::TQuery* Q_ParametroPerifericos = nullptr;
    db::TQuery* Q_EmpresaLocal = nullptr;
    db::TQuery* Q_ModalidadePagFor = nullptr;
    db::TDataSource* DS_ModalidadePagFor = nullptr;
    db::TQuery* Q_FinalidadeDocPagto = nullptr;
    db::TDataSource* DS_FinalidadeDocPagto = nullptr;
    db::TQuery* Q_CompTipoServicoPagto = nullptr;
    db::TDataSource* DS_CompTipoServicoPagto = nullptr;
    db::TQuery* Q_FinalidadeTedPagto = nullptr;
    db::TDataSource* DS_FinalidadeTedPagto = nullptr;

    // ---- the frame's routines and handlers ------------------------------------------------------
    void Grava() override;
    void FormCreate(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void B_GravaClick(rtl::TObject* Sender);
    void PageControl1Change(rtl::TObject* Sender);
    void DBComboBox1KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBComboBox1KeyPress(rtl::TObject* Sender, char32_t& Key);
    void DBComboBox2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBComboBox2KeyPress(rtl::TObject* Sender, char32_t& Key);
    void Q_GridBeforeInsert(db::TDataSet& DataSet);
    void Q_GridBeforeScroll(db::TDataSet& DataSet);
    void Q_GridAfterScroll(db::TDataSet& DataSet);
    // Shows the paying bank's tab and refreshes the display.
    void MostraTabBanco();
    // The amount box of the shown tab.
    vcl::TDBEdit* CaixaValor() const;
    // Cuts the paying bank's typed code into the record by the configured layout.
    void SetarCodBarraBoleto();
    // The slip-field grid into the record: every row, or the current one.
    void SetaValorCampoBoleto(bool todosCampos);

private:
    void MontaGridCamposBoleto();
    void AtualizaTelaModalidade();
    void AbreListasBanco();
    // The payee account's edits, person type and bank lookups locked (a
    // favoured party's account is the title's) or open again.
    void TravaContaFavorecido(bool trava);
    // F3 clicks the lookup button when it can be clicked.
    void AcionaPesquisaF3(rtl::TObject* Sender, vcl::Word& Key, vcl::TSpeedButton* Botao);
    // The control and every parent up to the form are shown (a tab sheet by
    // its tab).
    bool Exibido(const vcl::TControl* c) const;
    // The typed-code edit and layout choice of the paying bank (nullptr
    // when the bank has none).
    struct CodigoBanco {
        vcl::TEdit* codigo = nullptr;
        vcl::TRadioGroup* leiaute = nullptr;
    };
    CodigoBanco CodigoDoBanco() const;
    // The favoured panel and favoured data panel of the paying bank.
    void PaineisFavorecido(vcl::TControl*& Nome, vcl::TControl*& Dados) const;
    void MontaTela();
    // Binds the paying-bank and payee-bank edits and buttons.
    void LigaBancos();
    // BANCO_CREDITO from the record's payee bank (kind C1: empty for an empty code).
    void NomeBancoCredito();

public:
    // ---- what the bank tabs, lookups, PIX, reader and supplier update fill in ---------------
    cport::TComDataPacket* ComDataPacketLeitor = nullptr;
    cport::TComLed* ComLed1 = nullptr;
    cport::TComLed* ComLed10 = nullptr;
    cport::TComLed* ComLed11 = nullptr;
    cport::TComLed* ComLed12 = nullptr;
    cport::TComLed* ComLed13 = nullptr;
    cport::TComLed* ComLed14 = nullptr;
    cport::TComLed* ComLed2 = nullptr;
    cport::TComLed* ComLed3 = nullptr;
    cport::TComLed* ComLed4 = nullptr;
    cport::TComLed* ComLed5 = nullptr;
    cport::TComLed* ComLed6 = nullptr;
    cport::TComLed* ComLed7 = nullptr;
    cport::TComLed* ComLed8 = nullptr;
    cport::TComLed* ComLed9 = nullptr;
    cport::TComLed* ComLedCtoSicoob = nullptr;
    cport::TComLed* ComLedCtoSicredi = nullptr;
    cport::TComLed* ComLedSicoob = nullptr;
    cport::TComLed* ComLedSicredi = nullptr;
    cport::TComPort* ComPortLeitor = nullptr;
    vcl::TDBComboBox* DBCBFormaLancamentoBradesco = nullptr;
    vcl::TDBComboBox* dbFormaLancamento = nullptr;
    vcl::TDBComboBox* dbFormaLancamentoCtb = nullptr;
    vcl::TDBComboBox* dbFormaLancamentoItau = nullptr;
    vcl::TDBComboBox* dbFormaLancamentoReal = nullptr;
    vcl::TDBComboBox* dbFormaLancamentoSantander = nullptr;
    vcl::TDBComboBox* dbFormaLancamentoUnb = nullptr;
    vcl::TDBDateEdit* DedureDBDateTimeEdit1 = nullptr;
    vcl::TDBDateEdit* DedureDBDateTimeEdit4 = nullptr;
    vcl::TDBDateEdit* EdtDataVencimentoSicoobCtaTriComCodigoBarra = nullptr;
    vcl::TDBDateEdit* EdtDataVencimentoSicrediCtaTriComCodigoBarra = nullptr;
    vcl::TDBDateEdit* EdtDataVencimentoSofisaCtaTriComCodigoBarra = nullptr;
    vcl::TDBDateEdit* edtDataVencimentoBanrisulCtaTriComCodigoBarra = nullptr;
    vcl::TDBDateEdit* edtDataVencimentoCtaTriComCodigoBarra = nullptr;
    vcl::TDBDateEdit* edtDataVencimentoSantanderCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* DBEdTipoCodBarSicoob = nullptr;
    vcl::TDBEdit* DBEd_TipoCodBarSicredi = nullptr;
    vcl::TDBEdit* DBEdit10 = nullptr;
    vcl::TDBEdit* DBEdit11 = nullptr;
    vcl::TDBEdit* DBEdit115 = nullptr;
    vcl::TDBEdit* DBEdit13 = nullptr;
    vcl::TDBEdit* DBEdit156 = nullptr;
    vcl::TDBEdit* DBEdit157 = nullptr;
    vcl::TDBEdit* DBEdit26 = nullptr;
    vcl::TDBEdit* DBEdit3 = nullptr;
    vcl::TDBEdit* DBEdit32 = nullptr;
    vcl::TDBEdit* DBEdit4 = nullptr;
    vcl::TDBEdit* DBEdit5 = nullptr;
    vcl::TDBEdit* DBEdit6 = nullptr;
    vcl::TDBEdit* DBEdit7 = nullptr;
    vcl::TDBEdit* DBEdit8 = nullptr;
    vcl::TDBEdit* DBEdit9 = nullptr;
    vcl::TDBEdit* DBEdtCodBancoFornSicoob = nullptr;
    vcl::TDBEdit* DBEdt_CodBancoFornSicredi = nullptr;
    vcl::TDBEdit* EdtSicrediFavorecido = nullptr;
    vcl::TDBEdit* EdtSicrediTributoCodPagamento = nullptr;
    vcl::TDBEdit* Edt_CodigoPagamentoSicoob = nullptr;
    vcl::TDBEdit* Edt_CredioBancoFornecedorSicredi = nullptr;
    vcl::TDBEdit* dbAgFornBB = nullptr;
    vcl::TDBEdit* dbAgFornBradesco = nullptr;
    vcl::TDBEdit* dbAgFornItau = nullptr;
    vcl::TDBEdit* dbCcFornBB = nullptr;
    vcl::TDBEdit* dbCcFornBradesco = nullptr;
    vcl::TDBEdit* dbCcFornItau = nullptr;
    vcl::TDBEdit* dbCcFornReal = nullptr;
    vcl::TDBEdit* dbDigAgFornBB = nullptr;
    vcl::TDBEdit* dbDigAgFornBradesco = nullptr;
    vcl::TDBEdit* dbDigAgFornItau = nullptr;
    vcl::TDBEdit* dbDigCcFornBB = nullptr;
    vcl::TDBEdit* dbDigCcFornBradesco = nullptr;
    vcl::TDBEdit* dbDigCcFornItau = nullptr;
    vcl::TDBEdit* dbDigCcFornReal = nullptr;
    // The payee's agency and account of the tabs the lists above leave out
    // (old Bradesco: Brd).
    vcl::TDBEdit *dbAgFornBrd = nullptr, *dbDigAgFornBrd = nullptr, *dbCcFornBrd = nullptr, *dbDigCcFornBrd = nullptr;
    vcl::TDBEdit *dbAgFornUnb = nullptr, *dbDigAgFornUnb = nullptr, *dbCcFornUnb = nullptr, *dbDigCcFornUnb = nullptr;
    vcl::TDBEdit *dbAgFornCtb = nullptr, *dbDigAgFornCtb = nullptr, *dbCcFornCtb = nullptr, *dbDigCcFornCtb = nullptr;
    vcl::TDBEdit *dbAgFornSantander = nullptr, *dbDigAgFornSantander = nullptr, *dbCcFornSantander = nullptr, *dbDigCcFornSantander = nullptr;
    vcl::TDBEdit *dbAgFornSicoob = nullptr, *dbDigAgFornSicoob = nullptr, *dbCcFornSicoob = nullptr, *dbDigCcFornSicoob = nullptr;
    vcl::TDBEdit *dbAgFornSicredi = nullptr, *dbDigAgFornSicredi = nullptr, *dbCcFornSicredi = nullptr, *dbDigCcFornSicredi = nullptr;
    vcl::TDBEdit *dbAgFornReal = nullptr, *dbDigAgFornReal = nullptr;
    vcl::TDBEdit* dbeCodBancoForn = nullptr;
    vcl::TDBEdit* dbeCodBancoFornBradesco = nullptr;
    vcl::TDBEdit* dbeCodBancoFornCtb = nullptr;
    vcl::TDBEdit* dbeCodBancoFornItau = nullptr;
    vcl::TDBEdit* dbeCodBancoFornReal = nullptr;
    vcl::TDBEdit* dbeCodBancoFornSantander = nullptr;
    vcl::TDBEdit* dbeCodBancoFornUnb = nullptr;
    vcl::TDBEdit* dbeCodReceitaUnb = nullptr;
    vcl::TDBEdit* dbeFilialCitiBank = nullptr;
    vcl::TDBEdit* dbeReferenciaTributo = nullptr;
    vcl::TDBEdit* dbeReferenciaTributoSantander = nullptr;
    vcl::TDBEdit* dbeReferenciaTributoUnb = nullptr;
    vcl::TDBEdit* dbeTipoDocUnb = nullptr;
    vcl::TDBEdit* dbtCodBancoFornBB = nullptr;
    vcl::TDBEdit* dbtCodBancoFornBradesco = nullptr;
    vcl::TDBEdit* dbtCodBancoFornCtb = nullptr;
    vcl::TDBEdit* dbtCodBancoFornItau = nullptr;
    vcl::TDBEdit* dbtCodBancoFornReal = nullptr;
    vcl::TDBEdit* dbtCodBancoFornSantander = nullptr;
    vcl::TDBEdit* dbtCodBancoFornUnb = nullptr;
    vcl::TDBEdit* dbtCodigoPagamentoBradesco = nullptr;
    vcl::TDBEdit* dbtCodigoPagamentoItau = nullptr;
    vcl::TDBEdit* dbtTipoCodBar = nullptr;
    vcl::TDBEdit* dbtTipoCodBarBB = nullptr;
    vcl::TDBEdit* dbtTipoCodBarBradesco = nullptr;
    vcl::TDBEdit* dbtTipoCodBarCtb = nullptr;
    vcl::TDBEdit* dbtTipoCodBarHSBC = nullptr;
    vcl::TDBEdit* dbtTipoCodBarItau = nullptr;
    vcl::TDBEdit* dbtTipoCodBarReal = nullptr;
    vcl::TDBEdit* dbtTipoCodBarSantander = nullptr;
    vcl::TDBEdit* dbtTipoCodBarUnb = nullptr;
    vcl::TDBEdit* edBanco = nullptr;
    vcl::TDBEdit* edtBanrisulAgenciaFornecedor = nullptr;
    vcl::TDBEdit* edtBanrisulBancoFornecedor = nullptr;
    vcl::TDBEdit* edtBanrisulBancoFornecedorTT = nullptr;
    vcl::TDBEdit* edtBanrisulContaCorrenteFornecedor = nullptr;
    vcl::TDBEdit* edtBanrisulDigitoAgenciaFornecedor = nullptr;
    vcl::TDBEdit* edtBanrisulDigitoContaCorrenteFornecedor = nullptr;
    vcl::TDBEdit* edtBanrisulFavorecido = nullptr;
    vcl::TDBEdit* edtBanrisulTributoCodPagamento = nullptr;
    vcl::TDBEdit* edtSafraBancoFornecedor = nullptr;
    vcl::TDBEdit* edtSafraAgenciaFornecedor = nullptr;
    vcl::TDBEdit* edtSafraDigitoAgenciaFornecedor = nullptr;
    vcl::TDBEdit* edtSafraContaCorrenteFornecedor = nullptr;
    vcl::TDBEdit* edtSafraDigitoContaCorrenteFornecedor = nullptr;
    vcl::TDBEdit* edtSafraBancoFornecedorTT = nullptr;
    vcl::TDBEdit* edtSafraFavorecido = nullptr;
    vcl::TDBEdit* edtSofisaBancoFornecedor = nullptr;
    vcl::TDBEdit* edtSofisaBancoFornecedorTT = nullptr;
    vcl::TDBEdit* edtSofisaAgenciaFornecedor = nullptr;
    vcl::TDBEdit* edtSofisaDigitoAgenciaFornecedor = nullptr;
    vcl::TDBEdit* edtSofisaContaCorrenteFornecedor = nullptr;
    vcl::TDBEdit* edtSofisaDigitoContaCorrenteFornecedor = nullptr;
    vcl::TDBEdit* edtSofisaFavorecido = nullptr;
    vcl::TDBEdit* edtSofisaTributoCodPagamento = nullptr;
    vcl::TDBEdit* edtValorBanrisulCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtValorCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtValorSantanderCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtValorSicoobCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtValorSicrediCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtValorSofisaCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edt_Sofisa_chave_pix = nullptr;
    vcl::TDBEdit* ettBanrisulTributoCodPagamento = nullptr;
    vcl::TDBEdit* ettSofisaTributoCodPagamento = nullptr;
    vcl::TDBLookupComboBox* DBLkC_ModalidadeSicoob = nullptr;
    vcl::TDBLookupComboBox* LkCSicrediModalidade = nullptr;
    vcl::TDBLookupComboBox* cmbBanrisulModalidade = nullptr;
    vcl::TDBLookupComboBox* cmbSafraModalidade = nullptr;
    vcl::TDBLookupComboBox* cmbSofisaModalidade = nullptr;
    vcl::TDBMemo* DBM_chave_pix = nullptr;
    vcl::TDBMemo* DBM_pix_qrcode = nullptr;
    vcl::TDBMemo* memoChave = nullptr;
    vcl::TDBMemo* memoQRCode = nullptr;
    vcl::TDBRadioGroup* DedureDBRadioGroup1 = nullptr;
    vcl::TDBRadioGroup* DedureDBRadioGroup12 = nullptr;
    vcl::TDBRadioGroup* DedureDBRadioGroup16 = nullptr;
    vcl::TDBRadioGroup* ckb_Banrisul_tipo_conta_pix = nullptr;
    vcl::TDBRadioGroup* ckb_Sofisa_tipo_chave_pix = nullptr;
    vcl::TDBRadioGroup* ckb_sofisa_tipo_do_pagamento = nullptr;
    vcl::TDBRadioGroup* cxDBRG_itau_pix = nullptr;
    vcl::TDBRadioGroup* cxDBRG_tipo_chave_pix = nullptr;
    vcl::TDBRadioGroup* cxDBRG_tipo_conta = nullptr;
    vcl::TDBRadioGroup* cxDBRG_tipo_do_pagamento = nullptr;
    vcl::TDBRadioGroup* cxDBRadioGroup18 = nullptr;
    vcl::TDBRadioGroup* cxDBRadioGroup10 = nullptr;     // the older Bradesco DDA page's account type
    vcl::TDBRadioGroup* DedureDBRadioGroup6 = nullptr;  // the HSBC credit page's account type
    vcl::TDBRadioGroup* cxTipoChave = nullptr;
    vcl::TDBRadioGroup* rgCamaraCompensacaoReal = nullptr;
    vcl::TDBRadioGroup* rgCamaraCompensacaoSantander = nullptr;
    vcl::TDBRadioGroup* rgCamaraCompensacaoUnb = nullptr;
    vcl::TDBRadioGroup* rgTipoPessoaBB = nullptr;
    vcl::TDBRadioGroup* rgTipoPessoaReal = nullptr;
    vcl::TDBRadioGroup* rgTipoServicoBB = nullptr;
    vcl::TDBRadioGroup* rgTipoServicoDupBB = nullptr;
    vcl::TDBRadioGroup* rgTipoServicoDupReal = nullptr;
    vcl::TDBRadioGroup* rgTipoServicoReal = nullptr;
    vcl::TDBRadioGroup* rgTipoServicoUnb = nullptr;
    vcl::TDBRadioGroup* rgpSafraCamaraCompensacao = nullptr;
    vcl::TDBRadioGroup* rgpSafraOcorrencia = nullptr;       // INDICATIVO_FORMA_PAGAMENTO
    vcl::TDBRadioGroup* rgpSafraTipoDocumento = nullptr;    // TIPO_DOCUMENTO
    vcl::TDBRadioGroup* rgpSafraOcorrenciaTT = nullptr;     // the slip page's
    vcl::TDBRadioGroup* rgpSafraTipoDocumentoTT = nullptr;
    vcl::TDBText* DBText22 = nullptr;
    vcl::TDBText* DBText25 = nullptr;
    vcl::TDBText* DBText4 = nullptr;
    vcl::TDBEdit* edtBanrisulTipoCodBarraTT = nullptr;
    vcl::TDBEdit* edtSafraTipoCodBarraTT = nullptr;
    vcl::TDBEdit* edtSofisaTipoCodBarraTT = nullptr;
    vcl::TDBMemo* edt_sofisa_pix_qrcode = nullptr;
    vcl::TLabel* Label17 = nullptr;
    vcl::TLabel* Label2 = nullptr;
    vcl::TLabel* Label20 = nullptr;
    vcl::TLabel* Label21 = nullptr;
    vcl::TLabel* Label230 = nullptr;
    vcl::TLabel* Label235 = nullptr;
    vcl::TLabel* Label263 = nullptr;
    vcl::TLabel* Label269 = nullptr;
    vcl::TLabel* Label296 = nullptr;
    vcl::TLabel* Label3 = nullptr;
    vcl::TLabel* Label45 = nullptr;
    vcl::TLabel* LblBancoFornBanrisul = nullptr;
    vcl::TLabel* LblBancoFornSafra = nullptr;
    vcl::TLabel* LblBancoFornSicoob = nullptr;
    vcl::TLabel* LblBancoFornSicredi = nullptr;
    vcl::TLabel* LblBancoFornSofisa = nullptr;
    vcl::TLabel* LblCodBarCtoSicoob = nullptr;
    vcl::TLabel* LblCodBarCtoSicredi = nullptr;
    vcl::TLabel* LblCodBarSicoob = nullptr;
    vcl::TLabel* LblTipoCodigoBarraBanrisul = nullptr;
    vcl::TLabel* LblTipoCodigoBarraSafra = nullptr;
    vcl::TLabel* LblTipoCodigoBarraSicoob = nullptr;
    vcl::TLabel* LblTipoCodigoBarraSicredi = nullptr;
    vcl::TLabel* LblTipoCodigoBarraSofisa = nullptr;
    vcl::TLabel* Lbl_CodBarSicredi = nullptr;
    vcl::TLabel* Lbl_CodigoBarraSicredi = nullptr;
    vcl::TLabel* TxtSicrediTributoCodPagamento = nullptr;
    vcl::TLabel* lb_Linha_Barra = nullptr;
    vcl::TLabel* lbbanco = nullptr;
    vcl::TLabel* lblBancoForn = nullptr;
    vcl::TLabel* lblBancoFornBradesco = nullptr;
    vcl::TLabel* lblBancoFornCtb = nullptr;
    vcl::TLabel* lblBancoFornItau = nullptr;
    vcl::TLabel* lblBancoFornReal = nullptr;
    vcl::TLabel* lblBancoFornSantander = nullptr;
    vcl::TLabel* lblBancoFornUnb = nullptr;
    vcl::TLabel* lblBanrisulCodBarras = nullptr;
    vcl::TLabel* lblBanrisulLeitorCodBarraDesativado = nullptr;
    vcl::TLabel* lblCodBarBB = nullptr;
    vcl::TLabel* lblCodBarBrasil = nullptr;
    vcl::TLabel* lblCodBarBrd = nullptr;
    vcl::TLabel* lblCodBarCtb = nullptr;
    vcl::TLabel* lblCodBarHSBC = nullptr;
    vcl::TLabel* lblCodBarItau = nullptr;
    vcl::TLabel* lblCodBarReal = nullptr;
    vcl::TLabel* lblCodBarSantander = nullptr;
    vcl::TLabel* lblCodBarUnb = nullptr;
    vcl::TLabel* lblCodBarraCtb = nullptr;
    vcl::TLabel* lblCodBarraItau = nullptr;
    vcl::TLabel* lblCodBarraReal = nullptr;
    vcl::TLabel* lblCodBarraSantander = nullptr;
    vcl::TLabel* lblCodBarraUnb = nullptr;
    vcl::TLabel* lblCodigoPagamentoItau = nullptr;
    vcl::TLabel* lblFilialCitiBank = nullptr;
    vcl::TLabel* lblReferenciaTributo = nullptr;
    vcl::TLabel* lblReferenciaTributoSantander = nullptr;
    vcl::TLabel* lblReferenciaTributoUnb = nullptr;
    vcl::TLabel* lblSafraCodBarras = nullptr;
    vcl::TLabel* lblSafraLeitorCodBarraDesativado = nullptr;
    vcl::TLabel* lblSofisaCodBarras = nullptr;
    vcl::TLabel* lblSofisaLeitorCodBarraDesativado = nullptr;
    vcl::TLabel* lblTipoCodBar = nullptr;
    vcl::TLabel* lblTipoCodBarBB = nullptr;
    vcl::TLabel* lblTipoCodBarBradesco = nullptr;
    vcl::TLabel* lblTipoCodBarCtb = nullptr;
    vcl::TLabel* lblTipoCodBarHSBC = nullptr;
    vcl::TLabel* lblTipoCodBarItau = nullptr;
    vcl::TLabel* lblTipoCodBarReal = nullptr;
    vcl::TLabel* lblTipoCodBarSantander = nullptr;
    vcl::TLabel* lblTipoCodBarUnb = nullptr;
    vcl::TPageControl* PageControl2 = nullptr;
    vcl::TPageControl* PgCSicoob = nullptr;
    vcl::TPageControl* PgCSicredi = nullptr;
    vcl::TPageControl* pgFormaLancBB = nullptr;
    vcl::TPageControl* pgFormaLancBradesco = nullptr;
    vcl::TPageControl* pgFormaLancCtb = nullptr;
    vcl::TPageControl* pgFormaLancItau = nullptr;
    vcl::TPageControl* pgFormaLancReal = nullptr;
    vcl::TPageControl* pgFormaLancSantander = nullptr;
    vcl::TPageControl* pgFormaLancUnb = nullptr;
    vcl::TPageControl* pgcBanrisulTipoDocumentos = nullptr;
    vcl::TPageControl* pgcSafraTipoDocumentos = nullptr;
    vcl::TPageControl* pgcSofisaTipoDocumentos = nullptr;
    vcl::TPanel* P_PrincPix = nullptr;
    vcl::TPanel* Panel14 = nullptr;
    vcl::TPanel* Pnl_FavorecidoCPF_CNPJSicredi = nullptr;
    vcl::TPanel* PnlFavorecidoSicredi = nullptr;
    vcl::TPanel* pnlBanrisulPix = nullptr;
    vcl::TPanel* pnlCamaraCompensacaoSantander = nullptr;
    vcl::TPanel* pnlCodigoPagamento = nullptr;
    vcl::TPanel* pnlCodigoPagamentoBradesco = nullptr;
    vcl::TPanel* pnlDataExercicio = nullptr;
    vcl::TPanel* pnlFGTSBB = nullptr;
    vcl::TPanel* pnlFGTSReal = nullptr;
    vcl::TPanel* pnlFilialCCCtb = nullptr;
    vcl::TPanel* pnlHonorarioItau = nullptr;
    vcl::TPanel* pnlParcelaIpvaReal = nullptr;
    vcl::TPanel* pnlSafraCamaraCompensacao = nullptr;
    vcl::TPanel* pnlTipoContaSantander = nullptr;
    vcl::TPanel* pnlTipoDocumentoTribUnb = nullptr;
    vcl::TPanel* pnlTipoServPagBB = nullptr;
    vcl::TPanel* pnlTipoServicoSantander = nullptr;
    vcl::TPanel* pnlValorOutrasEntidadesItau = nullptr;
    vcl::TDBRadioGroup* DedureRadioGroup2 = nullptr;
    vcl::TDBRadioGroup* DedureRadioGroup3 = nullptr;
    vcl::TDBRadioGroup* DedureRadioGroup4 = nullptr;
    vcl::TDBRadioGroup* DedureRadioGroup5 = nullptr;
    vcl::TRadioGroup* RdGTipoLayoutTributosBanrisul = nullptr;
    vcl::TRadioGroup* RdGTipoLayoutTributosSicredi = nullptr;
    vcl::TRadioGroup* RdGTipoLayoutTributosSofisa = nullptr;
    vcl::TSpeedButton* B_Banco_Pagfor = nullptr;
    vcl::TSpeedButton* SpBBancoFornSicoob = nullptr;
    vcl::TSpeedButton* SpBCodigoBarraSicoob = nullptr;
    vcl::TSpeedButton* SpBCodigoPagamentoSicoob = nullptr;
    vcl::TSpeedButton* SpBTipoCodigoBarraSicoob = nullptr;
    vcl::TSpeedButton* SpB_BancoFornSicredi = nullptr;
    vcl::TSpeedButton* SpB_CodigoBarraSicredi = nullptr;
    vcl::TSpeedButton* SpB_CredioBancoFornecedorSicredi = nullptr;
    vcl::TSpeedButton* SpB_TipoCodigoBarraSicredi = nullptr;
    vcl::TSpeedButton* SpbSicrediTributoCodPagamento = nullptr;
    vcl::TSpeedButton* Spb_CodBarraSicrediCtaTriComCodigoBarra = nullptr;
    vcl::TSpeedButton* Spb_SicrediCodBrrasLimpaLinhaDigitavel = nullptr;
    vcl::TSpeedButton* SpeedButton1 = nullptr;
    vcl::TSpeedButton* SpeedButton10 = nullptr;
    vcl::TSpeedButton* SpeedButton11 = nullptr;
    vcl::TSpeedButton* SpeedButton12 = nullptr;
    vcl::TSpeedButton* SpeedButton13 = nullptr;
    vcl::TSpeedButton* SpeedButton14 = nullptr;
    vcl::TSpeedButton* SpeedButton15 = nullptr;
    vcl::TSpeedButton* SpeedButton16 = nullptr;
    vcl::TSpeedButton* SpeedButton17 = nullptr;
    vcl::TSpeedButton* SpeedButton18 = nullptr;
    vcl::TSpeedButton* SpeedButton19 = nullptr;
    vcl::TSpeedButton* SpeedButton20 = nullptr;
    vcl::TSpeedButton* SpeedButton21 = nullptr;
    vcl::TSpeedButton* SpeedButton22 = nullptr;
    vcl::TSpeedButton* SpeedButton23 = nullptr;
    vcl::TSpeedButton* SpeedButton24 = nullptr;
    vcl::TSpeedButton* SpeedButton25 = nullptr;
    vcl::TSpeedButton* SpeedButton26 = nullptr;
    vcl::TSpeedButton* SpeedButton27 = nullptr;
    vcl::TSpeedButton* SpeedButton28 = nullptr;
    vcl::TSpeedButton* SpeedButton3 = nullptr;
    vcl::TSpeedButton* SpeedButton30 = nullptr;
    vcl::TSpeedButton* SpeedButton31 = nullptr;
    vcl::TSpeedButton* SpeedButton32 = nullptr;
    vcl::TSpeedButton* SpeedButton35 = nullptr;
    vcl::TSpeedButton* SpeedButton36 = nullptr;
    vcl::TSpeedButton* SpeedButton37 = nullptr;
    vcl::TSpeedButton* SpeedButton39 = nullptr;
    vcl::TSpeedButton* SpeedButton4 = nullptr;
    vcl::TSpeedButton* SpeedButton5 = nullptr;
    vcl::TSpeedButton* SpeedButton9 = nullptr;
    vcl::TSpeedButton* btnApagaCodBarBB = nullptr;
    vcl::TSpeedButton* btnBanrisulBancoFornecedor = nullptr;
    vcl::TSpeedButton* btnBanrisulBancoTT = nullptr;
    vcl::TSpeedButton* btnBanrisulCodBarraLimpa = nullptr;
    vcl::TSpeedButton* btnBanrisulCodBrrasLimpaLinhaDigitavel = nullptr;
    vcl::TSpeedButton* btnBanrisulTipoCodigoBarra = nullptr;
    vcl::TSpeedButton* btnBanrisulTributoCodPagamento = nullptr;
    vcl::TSpeedButton* btnCadastraBancoSafra = nullptr;
    vcl::TSpeedButton* btnCodBarraSofisaCtaTriComCodigoBarra = nullptr;
    vcl::TSpeedButton* btnSafraBancoFornecedor = nullptr;
    vcl::TSpeedButton* btnSafraBancoTT = nullptr;
    vcl::TSpeedButton* btnSafraCodBarraLimpa = nullptr;
    vcl::TSpeedButton* btnSafraTipoCodigoBarra = nullptr;
    vcl::TSpeedButton* btnSofisaBancoFornecedor = nullptr;
    vcl::TSpeedButton* btnSofisaBancoTT = nullptr;
    vcl::TSpeedButton* btnSofisaCodBarraLimpa = nullptr;
    vcl::TSpeedButton* btnSofisaCodBrrasLimpaLinhaDigitavel = nullptr;
    vcl::TSpeedButton* btnSofisaTipoCodigoBarra = nullptr;
    vcl::TSpeedButton* btnSofisaTributoCodPagamento = nullptr;
    vcl::TSpeedButton* cadBanco = nullptr;
    vcl::TSpeedButton* psqBancoBB = nullptr;
    vcl::TSpeedButton* psqBancoBradesco1 = nullptr;
    vcl::TSpeedButton* psqBancoCtb = nullptr;
    vcl::TSpeedButton* psqBancoItau = nullptr;
    vcl::TSpeedButton* psqBancoReal = nullptr;
    vcl::TSpeedButton* psqBancoSantander = nullptr;
    vcl::TSpeedButton* psqBancoUnb = nullptr;
    vcl::TSpeedButton* psqCodPagGPSUnb = nullptr;
    vcl::TSpeedButton* psqCodigoPagamentoBradesco = nullptr;
    vcl::TSpeedButton* psqCodigoPagamentoItau = nullptr;
    vcl::TSpeedButton* psqFilialCitiBank = nullptr;
    vcl::TSpeedButton* psqTipoCodBar = nullptr;
    vcl::TSpeedButton* psqTipoCodBarBB = nullptr;
    vcl::TSpeedButton* psqTipoCodBarCtb = nullptr;
    vcl::TSpeedButton* psqTipoCodBarHSBC = nullptr;
    vcl::TSpeedButton* psqTipoCodBarItau = nullptr;
    vcl::TSpeedButton* psqTipoCodBarReal = nullptr;
    vcl::TSpeedButton* psqTipoCodBarSantander = nullptr;
    vcl::TSpeedButton* psqTipoCodBarUnb = nullptr;
    vcl::TSpeedButton* psqTipoCodBarbradesco = nullptr;
    vcl::TSpeedButton* psqTipoDocUnb = nullptr;
    vcl::TTabSheet* TabContasTributosComCodigoBarras = nullptr;
    vcl::TTabSheet* TabContasTributosComCodigoBarrasSantander = nullptr;
    vcl::TTabSheet* TabCreditoCCBB = nullptr;
    vcl::TTabSheet* TabCreditoCCBradesco = nullptr;
    vcl::TTabSheet* TabCreditoCCCtb = nullptr;
    vcl::TTabSheet* TabCreditoCCItau = nullptr;
    vcl::TTabSheet* TabCreditoCCReal = nullptr;
    vcl::TTabSheet* TabCreditoCCSantander = nullptr;
    vcl::TTabSheet* TabCreditoCCUnb = nullptr;
    vcl::TTabSheet* TabDDA = nullptr;
    vcl::TTabSheet* TabDupBancariaBB = nullptr;
    vcl::TTabSheet* TabDupBancariaBradesco = nullptr;
    vcl::TTabSheet* TabDupBancariaCtb = nullptr;
    vcl::TTabSheet* TabDupBancariaItau = nullptr;
    vcl::TTabSheet* TabDupBancariaReal = nullptr;
    vcl::TTabSheet* TabDupBancariaSantander = nullptr;
    vcl::TTabSheet* TabDupBancariaUnb = nullptr;
    vcl::TTabSheet* TabIpvaBradeco = nullptr;
    vcl::TTabSheet* TabIpvaItau = nullptr;
    vcl::TTabSheet* TabIpvaReal = nullptr;
    vcl::TTabSheet* TabIpvaSantander = nullptr;
    vcl::TTabSheet* TabSheet_ChequeOp = nullptr;
    vcl::TTabSheet* TabSheet_cc = nullptr;
    vcl::TTabSheet* TabSheet_doc = nullptr;
    vcl::TTabSheet* TabSheet_terceiro = nullptr;
    vcl::TTabSheet* TabTributoBB = nullptr;
    vcl::TTabSheet* TabTributoBradesco = nullptr;
    vcl::TTabSheet* TabTributoItau = nullptr;
    vcl::TTabSheet* TabTributoReal = nullptr;
    vcl::TTabSheet* TabTributoSantander = nullptr;
    vcl::TTabSheet* TabTributoUnb = nullptr;
    vcl::TTabSheet* TbSContasTributosComCodigoBarrasSicoob = nullptr;
    vcl::TTabSheet* TbSContasTributosComCodigoBarrasSicredi = nullptr;
    vcl::TTabSheet* TbSCreditoCCSicoob = nullptr;
    vcl::TTabSheet* TbSCreditoCCSicredi = nullptr;
    vcl::TTabSheet* TbSDupBancariaSicoob = nullptr;
    vcl::TTabSheet* TbSDupBancariaSicredi = nullptr;
    vcl::TTabSheet* TbSTributoSicoob = nullptr;
    vcl::TTabSheet* TbSTributoSicredi = nullptr;
    vcl::TTabSheet* tabBanrisulContaCorrente = nullptr;
    vcl::TTabSheet* tabBanrisulContasTributosComCodigoBarras = nullptr;
    vcl::TTabSheet* tabBanrisulTT = nullptr;
    vcl::TTabSheet* tabBanrisulTributo = nullptr;
    vcl::TTabSheet* tabSafraContaCorrente = nullptr;
    vcl::TTabSheet* tabSafraTitulo = nullptr;
    vcl::TTabSheet* tabSofisaContaCorrente = nullptr;
    vcl::TTabSheet* tabSofisaContasTributosComCodigoBarras = nullptr;
    vcl::TTabSheet* tabSofisaPIX = nullptr;
    vcl::TTabSheet* tabSofisaTT = nullptr;
    vcl::TTabSheet* tabSofisaTributo = nullptr;
    vcl::TTabSheet* tbPIX = nullptr;
    vcl::TcxDBCheckBox* CkBPgtoFGTSSicoob = nullptr;
    vcl::TcxDBCheckBox* CkBPgtoFGTSSicredi = nullptr;
    vcl::TcxDBCheckBox* ckPagFGTSBB = nullptr;
    vcl::TcxDBCheckBox* ckPagFGTSReal = nullptr;
    vcl::TcxDBCheckBox* cxDBCheckBox1 = nullptr;
    vcl::TcxDBCheckBox* cxDBCheckBox2 = nullptr;

    // ---- bills and taxes with bar code: the code and its four blocks, bound to the record ----
    vcl::TDBEdit* edtCodBarraBradescoCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig1BradescoCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig2BradescoCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig3BradescoCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig4BradescoCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtCodBarraSantanderCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig1SantanderCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig2SantanderCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig3SantanderCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig4SantanderCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtCodBarraBanrisulCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig1BanrisulCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig2BanrisulCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig3BanrisulCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* edtLinDig4BanrisulCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtCodBarraSofisaCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig1SofisaCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig2SofisaCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig3SofisaCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig4SofisaCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtCodBarraSicrediCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig1SicrediCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig2SicrediCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig3SicrediCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig4SicrediCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtCodBarraSicoobCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig1SicoobCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig2SicoobCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig3SicoobCtaTriComCodigoBarra = nullptr;
    vcl::TDBEdit* EdtLinDig4SicoobCtaTriComCodigoBarra = nullptr;

    // ---- the tax panels of the Banco do Brasil tab ------------------------------------------------
    vcl::TPanel* pnlDataExercicioBB = nullptr;
    vcl::TLabel* lblDataExercicioBB = nullptr;
    vcl::TPanel* pnlParcelaTributoBB = nullptr;
    vcl::TPanel* pnlReceitaTributoBB = nullptr;
    vcl::TPanel* pnlValorOutrasEntidadesBB = nullptr;
    vcl::TPanel* pnlIeTributoBB = nullptr;
    vcl::TPanel* pnlDividaAtivaTributoBB = nullptr;
    vcl::TPanel* pnlTipoServicoTributoBB = nullptr;
    // ---- the tax panels of the Banco Real tab ---------------------------------------------------
    vcl::TLabel* lblDataExercicioReal = nullptr;
    vcl::TPanel* pnlParcelaTributoReal = nullptr;
    vcl::TPanel* pnlReceitaTributoReal = nullptr;
    vcl::TPanel* pnlValorOutrasEntidadesReal = nullptr;
    vcl::TPanel* pnlIeTributoReal = nullptr;
    vcl::TPanel* pnlDividaAtivaTributoReal = nullptr;
    vcl::TPanel* pnlTipoServicoTributoReal = nullptr;
    // ---- the tax panels of the Unibanco tab ------------------------------------------------------
    vcl::TLabel* lblDataExercicioUnb = nullptr;
    vcl::TPanel* pnlDataExercicioUnb = nullptr;
    vcl::TPanel* pnlParcelaTributoUnb = nullptr;
    vcl::TPanel* pnlReceitaTributoUnb = nullptr;
    vcl::TPanel* pnlValorOutrasEntidadesUnb = nullptr;
    vcl::TPanel* pnlIeTributoUnb = nullptr;
    vcl::TPanel* pnlDividaAtivaTributoUnb = nullptr;
    vcl::TPanel* pnlTipoServicoTributoUnb = nullptr;
    vcl::TPanel* pnlFGTSUnb = nullptr;
    // Itaú's service groups and tax panels.
    vcl::TDBRadioGroup* rgTipoServicoItau = nullptr;
    vcl::TDBRadioGroup* rgTipoServicoDupItau = nullptr;
    vcl::TLabel* lblDataExercicioItau = nullptr;
    vcl::TPanel* pnlDataExercicioItau = nullptr;
    vcl::TPanel* pnlParcelaTributoItau = nullptr;
    vcl::TPanel* pnlReceitaTributoItau = nullptr;
    vcl::TPanel* pnlIeTributoItau = nullptr;
    vcl::TPanel* pnlDividaAtivaTributoItau = nullptr;
    vcl::TPanel* pnlTipoServicoTributoItau = nullptr;
    vcl::TPanel* pnlFGTSItau = nullptr;
    vcl::TPanel* pnlNumReferenciaItau = nullptr;
    // Bradesco CNAB 240's service groups and tax panels.
    vcl::TDBRadioGroup* rgTipoServicoBradesco = nullptr;
    vcl::TDBRadioGroup* rgTipoServicoDupBradesco = nullptr;
    vcl::TLabel* lblDataExercicioBradesco = nullptr;
    vcl::TPanel* pnlDataExercicioBradesco = nullptr;
    vcl::TPanel* pnlParcelaTributoBradesco = nullptr;
    vcl::TPanel* pnlReceitaTributoBradesco = nullptr;
    vcl::TPanel* pnlValorOutrasEntidadesBradesco = nullptr;
    vcl::TPanel* pnlIeTributoBradesco = nullptr;
    vcl::TPanel* pnlDividaAtivaTributoBradesco = nullptr;
    vcl::TPanel* pnlTipoServicoTributoBradesco = nullptr;
    vcl::TPanel* pnlFGTSBradesco = nullptr;
    vcl::TPanel* pnlHonorarioBradesco = nullptr;
    vcl::TPanel* pnlNumReferenciaBradesco = nullptr;
    // Santander's tax panels and credit-page groups.
    vcl::TLabel* lblDataExercicioSantander = nullptr;
    vcl::TPanel* pnlDataExercicioSantander = nullptr;
    vcl::TPanel* pnlParcelaTributoSantander = nullptr;
    vcl::TPanel* pnlReceitaTributoSantander = nullptr;
    vcl::TPanel* pnlValorOutrasEntidadesSantander = nullptr;
    vcl::TPanel* pnlIeTributoSantander = nullptr;
    vcl::TPanel* pnlDividaAtivaTributoSantander = nullptr;
    vcl::TPanel* pnlTipoServicoTributoSantander = nullptr;
    vcl::TPanel* pnlFGTSSantander = nullptr;
    vcl::TPanel* pnlNumReferenciaSantander = nullptr;
    vcl::TDBRadioGroup* rgTipoContaSantander = nullptr;
    // Build the drop-down, inner pages and panels of the fixed-list banks.
    void MontaFormasBB();
    void MontaFormasReal();
    void MontaFormasUnibanco();
    void MontaFormasCitibank();
    void MontaFormasHSBC();
    void MontaFormasItau();
    void MontaFormasBradescoCNAB240();
    void MontaFormasSantander();
    void MontaFormasBradesco();
    // The payee's bank for the modality: the stored row's, the supplier's
    // or its entity's active account's.
    std::unique_ptr<foundation_detail::Consulta> ConsultaBancoFavorecido() const;
    // The older Bradesco tab's page for the code.
    void MostraPaginaBradesco(const std::string& Codigo);
    // HSBC shows one of its two pages alone.
    void MostraPaginaHSBC(vcl::TTabSheet* Pagina);
    // Binds the tax-code, GPS and branch lookups.
    void LigaTributos();
    // Binds the layout, DOC page and FGTS options.
    void LigaOpcoes();
    // Binds the four PIX key editors and sizes their keys.
    void LigaPix();
    // Binds the supplier update and the payee-field defaults.
    void LigaFornecedor();
    // Phone and CPF/CNPJ keys take digits only; a phone key gets "+55".
    void FiltraTeclaChave(vcl::TDBRadioGroup* Tipo, vcl::TCustomEdit* Chave, char32_t& Key);
    // The record's key against its type (dialog and abort), then upper case.
    void ConfereChavePix();
    void EscolheLeiauteBoleto(rtl::TObject* Grupo);
    void MudaPagamentoFgts();
    // Banrisul's box: PIX only for the PIX transfer form.
    static void AvisaSomentePix();

    // ---- payee banks, bar-code types and code entry (one row per slip page) -----------------
    struct LinhaBoleto;
    struct LinhaCredito;
    struct LinhaTributo;
    static const LinhaBoleto kLinhasBoleto[];
    static const LinhaCredito kLinhasCredito[];
    static const LinhaTributo kLinhasTributo[];
    const LinhaBoleto* LinhaDoBanco(const vcl::TDBEdit* BankEdit) const;
    const LinhaBoleto* LinhaDoTipo(const vcl::TDBEdit* TypeEdit) const;
    void MontaBancosBoleto();
    void MontaCodigosBarras();
    void PesquisaBanco(vcl::TDBEdit* Edit, const std::string& Sql, rtl::TObject* Sender);
    void SaidaBoleto(const LinhaBoleto& Linha);
    void SaidaTipo(const LinhaBoleto& Linha);
    void SaidaCredito(const LinhaCredito& Linha);
    // Inside the display refresh the credit exits only warn of an unknown
    // payee bank: stopping there would keep a stored modality from opening.
    // The save still stops on it, wherever its exits lead.
    int V_Refrescando = 0;
    bool V_Gravando = false;
    rtl::Variant V_BancoCreditoAvisado;  // the unknown payee bank the refresh already told of
    void PesquisaTipo(const LinhaBoleto& Linha, rtl::TObject* Sender);
    void SaidaCodigoBoleto(const LinhaBoleto& Linha);
    void TeclaCodigoBoleto(const LinhaBoleto& Linha, vcl::Word& Key);
    void SaidaCodigoTributo(const LinhaTributo& Linha);
    void SaidaBlocoTributo(const LinhaTributo& Linha, vcl::TDBEdit* Bloco);
    const LinhaTributo* TributoDoBanco() const;  // of the modality's paying bank
    static const LinhaTributo* TributoDoBanco(int Banco);
    // The emission day of the browse's current title (0 without one).
    double EmissaoTitulo() const;
    // The due date a bills-and-taxes code carries (0 when none usable).
    double VencimentoCodBar(const std::string& CodigoBarra) const;

    // The display rules of the tabs with fixed payment forms, per bank.
    void ExibeFormasBB();
    void ExibeFormasSantander();
    void ExibeFormasItau();
    void ExibeFormasReal();
    void ExibeFormasUnibanco();
    void ExibeFormasBradesco();
    void ExibeFormasBradescoCNAB240();
    void ExibeFormasCitibank();
    bool CodBarPossuiVencimento(const std::string& CodigoBarras);
    int RetornaTipoCodBarPadrao(const rtl::Variant& CodigoBanco);
    std::string LinhaDigitavelParaCodigoBarra(const std::string& LinhaDigitavel);
    void AbreCadastroBancos();
    void AtualizaContaFornecedor();
    void ConfiguraLeitorCodBar();
    // Checks a bills-and-taxes bar code and decodes it into Dados (a refusal aborts).
    void DecodificaCodBarFEBRABAN(const std::string& CodigoBarra, TCodBarFEBRABAN& Dados);
    void DefineModalidadeBB();
    void HabilitaLayoutCodBarTributo(const std::string& Tipo);  // "B" bar code, "L" digitable line
    // The banks whose payment forms come from the database.
    struct BancoNovo;
    void MontaFormasBanco();
    // The controls a slip row and a credit row laid on a bank's tab.
    std::vector<vcl::TControl*> ControlesBoleto(vcl::TTabSheet* Aba) const;
    std::vector<vcl::TControl*> ControlesCredito(vcl::TTabSheet* Aba) const;
    void PoeNaPagina(vcl::TTabSheet* Pagina, std::vector<vcl::TControl*> Controles);
    // Every bank tab's inner pages stand below the payee panel, the rest of
    // the tab (406 high in the form's size) their height.
    static constexpr int kAlturaPaginas = 306;
    void PoeCamposNasPaginas(vcl::TPageControl* Paginas, vcl::TTabSheet* PaginaCredito, vcl::TTabSheet* PaginaBoleto,
                             std::vector<vcl::TControl*> Extras = {}, bool Resto = false);
    void PoeTributoNaPagina(int Banco, vcl::TTabSheet* Pagina);
    // The fixed-list banks' pages below the payee panel, holding the
    // fields the tab was first laid out with.
    void AcomodaFormasFixas();
    void MontaLeitor();
    void MontaLuzesLeitor();
    BancoNovo DadosBancoNovo(int Banco);
    void MudaFormaBanco(vcl::TDBLookupComboBox* Combo);
    void MostraCamposBanco(int Banco);
    void MostraCreditoBanrisul(const std::string& Codigo);
    void MostraCreditoSafra(const std::string& Codigo);
    void MostraTributoBanco(const BancoNovo& b, const std::string& Codigo);
    void LimpaCamposBanco(int Banco);
    void LimpaEntradaBoleto(const BancoNovo& b, bool Tipo);
    void LimpaPixBanrisul();
    void LimpaCamposBanrisul();
    void LimpaCamposSafra();
    void LimpaCamposSicoob();
    void LimpaCamposSicredi();
    void LimpaCamposSofisa();
    void MostraCamposBanrisul();
    void MostraCamposSafra();
    void MostraCamposSicoob();
    void MostraCamposSicredi();
    void MostraCamposSofisa();
    void PesquisaBancoFornecedorCredito(vcl::TDBEdit* Edit);
    void PesquisaBancoFornecedorTitulo(vcl::TDBEdit* Edit);
    void PesquisaCodigoPagamentoINSS(vcl::TDBEdit* Edit);
    void PesquisaTipoCodBar(vcl::TDBEdit* Edit);
    void SaidaBancoFornecedorCredito(vcl::TDBEdit* Edit);
    void SaidaBancoFornecedorTitulo(vcl::TDBEdit* BankEdit, vcl::TDBEdit* TypeEdit, vcl::TControl* BankLabel, vcl::TControl* TypeLabel);
    void SaidaCodigoPagamentoINSS();
    // The INSS code's row into the record (an unknown code told); the
    // exits of the tax pages run it ignoring database errors.
    void LeCodigoPagamentoINSS();
    void SaidaCodigoPagamentoINSSSilenciosa();
    void SaidaTipoCodBar(vcl::TDBEdit* Edit, vcl::TLabel* Label);

    void B_AtualizaCadFornClick(rtl::TObject* Sender);
    void B_LeitorClick(rtl::TObject* Sender);
    void CkBPgtoFGTSSicoobPropertiesChange(rtl::TObject* Sender);
    void CkBPgtoFGTSSicrediPropertiesChange(rtl::TObject* Sender);
    void ComDataPacketLeitorPacket(rtl::TObject* Sender, const std::string& Str);
    void ComLed1Change(rtl::TObject* Sender);
    void ComLed2Change(rtl::TObject* Sender);
    void ComLed3Change(rtl::TObject* Sender);
    void ComLed4Change(rtl::TObject* Sender);
    void ComLed5Change(rtl::TObject* Sender);
    void ComLed6Change(rtl::TObject* Sender);
    void ComLed7Change(rtl::TObject* Sender);
    void ComLed8Change(rtl::TObject* Sender);
    void ComLedCtoSicoobChange(rtl::TObject* Sender);
    void ComLedCtoSicrediChange(rtl::TObject* Sender);
    void ComLedSicoobChange(rtl::TObject* Sender);
    void ComLedSicrediChange(rtl::TObject* Sender);
    void ComLedLeitorChange(rtl::TObject* Sender);  // the lights without a handler of their own
    void DBCBFormaLancamentoBradescoChange(rtl::TObject* Sender);
    void DBComboBox1Change(rtl::TObject* Sender);
    void DBComboBox2Change(rtl::TObject* Sender);
    void DBEdTipoCodBarSicoobExit(rtl::TObject* Sender);
    void DBEd_TipoCodBarSicrediExit(rtl::TObject* Sender);
    void DBEd_TipoCodBarSicrediKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit115Exit(rtl::TObject* Sender);
    void DBEdit11Exit(rtl::TObject* Sender);
    void DBEdit11KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit13Exit(rtl::TObject* Sender);
    void DBEdit156Exit(rtl::TObject* Sender);
    void DBEdit184Exit(rtl::TObject* Sender);
    void DBEdit19Exit(rtl::TObject* Sender);
    void DBEdit210Exit(rtl::TObject* Sender);
    void DBEdit2Exit(rtl::TObject* Sender);
    void DBEdit2KeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBEdit32Exit(rtl::TObject* Sender);
    void DBEdit4Exit(rtl::TObject* Sender);
    void DBEdit5Exit(rtl::TObject* Sender);
    void DBEdit6Exit(rtl::TObject* Sender);
    void DBEdt_CodBancoFornSicrediExit(rtl::TObject* Sender);
    void DBEdt_CodBancoFornSicrediKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void DBLkC_ModalidadeSicoobChange(rtl::TObject* Sender);
    void DBM_chave_pixExit(rtl::TObject* Sender);
    void DBM_chave_pixKeyPress(rtl::TObject* Sender, char32_t& Key);
    void DBM_pix_qrcode_Exit(rtl::TObject* Sender);
    void DedureDBDateTimeEdit4Exit(rtl::TObject* Sender);
    void DedureDBRadioGroup6Exit(rtl::TObject* Sender);
    void DedureRadioGroup2Click(rtl::TObject* Sender);
    void DedureRadioGroup2Exit(rtl::TObject* Sender);
    void DedureRadioGroup3Exit(rtl::TObject* Sender);
    void EdtCodBarraBanrisulCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void EdtCodBarraSicoobCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void EdtCodBarraSicoobExit(rtl::TObject* Sender);
    void EdtCodBarraSicoobKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void EdtCodBarraSicrediCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void EdtCodBarraSofisaCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void EdtLinDig1BanrisulCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void EdtLinDig1SicoobCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void EdtLinDig1SicrediCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void EdtLinDig1SofisaCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void EdtSicrediFavorecidoExit(rtl::TObject* Sender);
    void EdtSicrediTributoCodPagamentoExit(rtl::TObject* Sender);
    void EdtSicrediTributoCodPagamentoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void Edt_CodBarraSicrediExit(rtl::TObject* Sender);
    void Edt_CodBarraSicrediKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void Edt_CodigoPagamentoSicoobExit(rtl::TObject* Sender);
    void Edt_CredioBancoFornecedorSicrediExit(rtl::TObject* Sender);
    void Edt_CredioBancoFornecedorSicrediKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void LkCSicrediModalidadeChange(rtl::TObject* Sender);
    void RdGTipoLayoutSicoobClick(rtl::TObject* Sender);
    void RdGTipoLayoutSicrediClick(rtl::TObject* Sender);
    void RdGTipoLayoutTributosBanrisulClick(rtl::TObject* Sender);
    void RdGTipoLayoutTributosSicoobClick(rtl::TObject* Sender);
    void RdGTipoLayoutTributosSicrediClick(rtl::TObject* Sender);
    void RdGTipoLayoutTributosSofisaClick(rtl::TObject* Sender);
    void SpB_BancoFornSicrediClick(rtl::TObject* Sender);
    void SpB_CredioBancoFornecedorSicrediClick(rtl::TObject* Sender);
    void SpB_TipoCodigoBarraSicrediClick(rtl::TObject* Sender);
    void SpbSicrediTributoCodPagamentoClick(rtl::TObject* Sender);
    void SpeedButton11Click(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    void SpeedButton31Click(rtl::TObject* Sender);
    void SpeedButton36Click(rtl::TObject* Sender);
    void SpeedButton37Click(rtl::TObject* Sender);
    void SpeedButton3Click(rtl::TObject* Sender);
    void SpeedButton5Click(rtl::TObject* Sender);
    void SpeedButton6Click(rtl::TObject* Sender);
    void SpeedButton9Click(rtl::TObject* Sender);
    void TabBrasilShow(rtl::TObject* Sender);
    void TabCreditoCCBBShow(rtl::TObject* Sender);
    void TabRealShow(rtl::TObject* Sender);
    void cadBancoClick(rtl::TObject* Sender);
    void ckPagFGTSRealPropertiesChange(rtl::TObject* Sender);
    void ckb_Banrisul_tipo_chave_pixClick(rtl::TObject* Sender);
    void ckb_Barisul_tipo_chave_pixPropertiesChange(rtl::TObject* Sender);
    void ckb_Sofisa_tipo_chave_pixPropertiesChange(rtl::TObject* Sender);
    void cmbBanrisulModalidadeChange(rtl::TObject* Sender);
    void cmbSafraModalidadeChange(rtl::TObject* Sender);
    void cmbSofisaModalidadeChange(rtl::TObject* Sender);
    void cxDBCheckBox1PropertiesChange(rtl::TObject* Sender);
    void cxDBRG_tipo_chave_pixPropertiesChange(rtl::TObject* Sender);
    void cxDBRadioGroup10Exit(rtl::TObject* Sender);
    void cxTipoChavePropertiesChange(rtl::TObject* Sender);
    void dbFormaLancamentoChange(rtl::TObject* Sender);
    void dbFormaLancamentoCtbChange(rtl::TObject* Sender);
    void dbFormaLancamentoItauChange(rtl::TObject* Sender);
    void dbFormaLancamentoRealChange(rtl::TObject* Sender);
    void dbFormaLancamentoSantanderChange(rtl::TObject* Sender);
    void dbFormaLancamentoUnbChange(rtl::TObject* Sender);
    void dbeCampoBoletoBBExit(rtl::TObject* Sender);
    void dbeCampoBoletoBrdExit(rtl::TObject* Sender);
    void dbeCampoBoletoHSBCExit(rtl::TObject* Sender);
    void dbeCampoBoletoItauExit(rtl::TObject* Sender);
    void dbeCampoBoletoRealExit(rtl::TObject* Sender);
    void dbeCampoBoletoSantanderExit(rtl::TObject* Sender);
    void dbeCampoBoletoUnbExit(rtl::TObject* Sender);
    void dbeCampoBoletouCtbExit(rtl::TObject* Sender);
    void dbeCodBancoFornBradescoExit(rtl::TObject* Sender);
    void dbeCodBancoFornCtbExit(rtl::TObject* Sender);
    void dbeCodBancoFornExit(rtl::TObject* Sender);
    void dbeCodBancoFornItauExit(rtl::TObject* Sender);
    void dbeCodBancoFornRealExit(rtl::TObject* Sender);
    void dbeCodBancoFornSantanderExit(rtl::TObject* Sender);
    void dbeCodBancoFornUnbExit(rtl::TObject* Sender);
    void dbeCodReceitaUnbKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void dbeFilialCitiBankExit(rtl::TObject* Sender);
    void dbeFilialCitiBankKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void dbeTipoDocUnbKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void dbtCodBancoFornBBExit(rtl::TObject* Sender);
    void dbtCodBancoFornBBKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void dbtCodigoPagamentoBradescoExit(rtl::TObject* Sender);
    void dbtCodigoPagamentoItauExit(rtl::TObject* Sender);
    void dbtCodigoPagamentoItauKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void dbtTipoCodBarBBExit(rtl::TObject* Sender);
    void dbtTipoCodBarBradescoExit(rtl::TObject* Sender);
    void dbtTipoCodBarCtbExit(rtl::TObject* Sender);
    void dbtTipoCodBarExit(rtl::TObject* Sender);
    void dbtTipoCodBarHSBCExit(rtl::TObject* Sender);
    void dbtTipoCodBarItauExit(rtl::TObject* Sender);
    void dbtTipoCodBarRealExit(rtl::TObject* Sender);
    void dbtTipoCodBarSantanderExit(rtl::TObject* Sender);
    void dbtTipoCodBarUnbExit(rtl::TObject* Sender);
    void edBancoExit(rtl::TObject* Sender);
    void ed_Codigo_BarraExit(rtl::TObject* Sender);
    void ed_Codigo_BarraKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtBanrisulBancoFornecedorExit(rtl::TObject* Sender);
    void edtBanrisulCodBarraTTExit(rtl::TObject* Sender);
    void edtBanrisulCodBarraTTKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtBanrisulTipoCodBarraTTExit(rtl::TObject* Sender);
    void edtBanrisulTributoCodPagamentoExit(rtl::TObject* Sender);
    void edtCodBarBBExit(rtl::TObject* Sender);
    void edtCodBarBBKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtCodBarBradescoExit(rtl::TObject* Sender);
    void edtCodBarBradescoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtCodBarCtbExit(rtl::TObject* Sender);
    void edtCodBarCtbKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtCodBarHSBCExit(rtl::TObject* Sender);
    void edtCodBarHSBCKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtCodBarItauExit(rtl::TObject* Sender);
    void edtCodBarItauKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtCodBarRealExit(rtl::TObject* Sender);
    void edtCodBarRealKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtCodBarSantanderExit(rtl::TObject* Sender);
    void edtCodBarSantanderKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtCodBarUnbExit(rtl::TObject* Sender);
    void edtCodBarUnbKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtCodBarraBradescoCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void edtCodBarraSantanderCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void edtLinDig1BradescoCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void edtLinDig1SantanderCtaTriComCodigoBarraExit(rtl::TObject* Sender);
    void edtSafraBancoFornecedorExit(rtl::TObject* Sender);
    void edtSafraCodBarraTTExit(rtl::TObject* Sender);
    void edtSafraCodBarraTTKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtSafraTipoCodBarraTTExit(rtl::TObject* Sender);
    void edtSofisaBancoFornecedorExit(rtl::TObject* Sender);
    void edtSofisaCodBarraTTExit(rtl::TObject* Sender);
    void edtSofisaCodBarraTTKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtSofisaTipoCodBarraTTExit(rtl::TObject* Sender);
    void edtSofisaTributoCodPagamentoExit(rtl::TObject* Sender);
    void edt_Banrisul_chave_pixExit(rtl::TObject* Sender);
    void edt_Banrisul_chave_pixKeyPress(rtl::TObject* Sender, char32_t& Key);
    void edt_Sofisa_chave_pixExit(rtl::TObject* Sender);
    void edt_Sofisa_chave_pixKeyPress(rtl::TObject* Sender, char32_t& Key);
    void memoChaveExit(rtl::TObject* Sender);
    void memoChaveKeyPress(rtl::TObject* Sender, char32_t& Key);
    void psqBancoBBClick(rtl::TObject* Sender);
    void psqCodPagGPSUnbClick(rtl::TObject* Sender);
    void psqCodigoPagamentoItauClick(rtl::TObject* Sender);
    void psqFilialCitiBankClick(rtl::TObject* Sender);
    void psqTipoCodBarBBClick(rtl::TObject* Sender);
    void psqTipoDocUnbClick(rtl::TObject* Sender);
    void rgCamaraCompensacaoSantanderPropertiesChange(rtl::TObject* Sender);
    void rgTipoLayoutBBClick(rtl::TObject* Sender);
    void rgTipoLayoutBradescoCtaTriComCodigoBarraClick(rtl::TObject* Sender);
    void rgTipoLayoutCtbClick(rtl::TObject* Sender);
    void rgTipoLayoutHSBCClick(rtl::TObject* Sender);
    void rgTipoLayoutItauClick(rtl::TObject* Sender);
    void rgTipoLayoutRealClick(rtl::TObject* Sender);
    void rgTipoLayoutSantanderClick(rtl::TObject* Sender);
    void rgTipoLayoutSantanderCtaTriComCodigoBarraClick(rtl::TObject* Sender);
    void rgTipoLayoutUnbClick(rtl::TObject* Sender);
    void rg_Linha_BarraClick(rtl::TObject* Sender);
    void rgpBanrisulCamaraCompensacaoClick(rtl::TObject* Sender);
    void rgpBanrisulTipoLayoutClick(rtl::TObject* Sender);
    void rgpSafraTipoLayoutClick(rtl::TObject* Sender);
    void rgpSofisaTipoLayoutClick(rtl::TObject* Sender);
};

extern TF_Titulo_Pagar_Detalhe_Modalidade* F_Titulo_Pagar_Detalhe_Modalidade;
