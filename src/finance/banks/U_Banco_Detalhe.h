/*
 * Declares the form class for editing one bank, adding its own controls, queries and event
 * handlers to those inherited from TF_DetailGrid2. Three of its tabs each have a query, a data
 * source, an update object and a grid: rows reach the grid from the query through the data source,
 * and the update object holds the SQL that writes changes back. Control enters through VCL events,
 * from the form, its buttons, menus and grids, and from the datasets as rows are inserted, posted
 * or deleted. The handlers share the form's state, so the row a dataset is on when an event fires
 * matters.
 */
#pragma once
// The bank detail screen: header, electronic payment files, the cheque
// layout, the bank's bar-code types, its statement history codes and its
// financial products. Its controls edit the browse screen's current bank.
#include "foundation/C_DetailGrid2.h"
#include "vcl/DBGrids.h"

namespace db {
// Forward declarations suffice while these types appear here only as pointers or references; a
// source file that calls their members needs the full headers.
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TLabel;
class TPageControl;
class TPanel;
class TTabSheet;
}  // namespace vcl

class TF_Banco_Detalhe : public TF_DetailGrid2 {
    VCL_CLASS(TF_Banco_Detalhe, TF_DetailGrid2)
public:
    explicit TF_Banco_Detalhe(rtl::TComponent* AOwner);

    // Header.
    vcl::TDBEdit* DBEdit1 = nullptr;  // CODIGO_BANCO
    vcl::TDBEdit* DBEdit2 = nullptr;  // NOME
    vcl::TDBEdit* DBEdit3 = nullptr;  // HOME_PAGE
    vcl::TDBCheckBox* DBCheckBox1 = nullptr;
    vcl::TPageControl* PageControl1 = nullptr;
    vcl::TTabSheet* tsPagamentoEletronico = nullptr;
    vcl::TTabSheet* tsCheque = nullptr;
    vcl::TTabSheet* tsTipoCodBar = nullptr;
    vcl::TTabSheet* tsExtratoBancario = nullptr;
    vcl::TTabSheet* tsProdutoFinanceiro = nullptr;

    // "Pagamento Eletrônico".
    vcl::TDBEdit* edtRemessa = nullptr;
    vcl::TDBEdit* edtRetorno = nullptr;
    vcl::TDBComboBox* cbLeiaute = nullptr;
    vcl::TDBEdit* edtCodigoISPB = nullptr;
    vcl::TDBEdit* edtVersaoLayoutArquivo = nullptr;
    vcl::TDBEdit* edtDensidadeGravacao = nullptr;
    vcl::TDBEdit* edtNumeroInicialRemessa = nullptr;
    vcl::TDBEdit* edtVersaoLayoutLote = nullptr;

    // "Cheque": the sheet's settings and the mock cheque's items.
    vcl::TDBEdit* edtQuantidadeLinhas = nullptr;
    vcl::TDBEdit* edtLargura = nullptr;
    vcl::TDBEdit* edtDigitoImpressora = nullptr;
    vcl::TDBEdit* edtQuantidadeCheques = nullptr;
    vcl::TPanel* pnlCheque = nullptr;
    vcl::TSpeedButton* b_valor = nullptr;
    vcl::TSpeedButton* b_extenso1 = nullptr;
    vcl::TSpeedButton* b_extenso2 = nullptr;
    vcl::TSpeedButton* b_nominal = nullptr;
    vcl::TSpeedButton* b_cidade = nullptr;
    vcl::TSpeedButton* b_ano = nullptr;
    vcl::TSpeedButton* btVencimento = nullptr;

    // "Tipos de Códigos de Barra".
    db::TQuery* Q_TipoCodBar = nullptr;
    db::TDataSource* DS_TipoCodBar = nullptr;
    // In VCL, a TUpdateSQL supplies the insert, update and delete statements for a query running
    // with cached updates, so a column added to the query also needs adding there to be saved.
    db::TUpdateSQL* Upd_TipoCodBar = nullptr;
    vcl::TDBGrid* DBGrid1 = nullptr;
    vcl::TSpeedButton* bt_AdicionaTpCodBar = nullptr;
    vcl::TSpeedButton* bt_ModificaTpCodBar = nullptr;
    vcl::TSpeedButton* bt_ExcluirTpCodBar = nullptr;
    vcl::TSpeedButton* b_copiaTpCodBar = nullptr;
    vcl::TPopupMenu* PopupMenuTpCodBar = nullptr;
    vcl::TMenuItem* Adiciona2 = nullptr;
    vcl::TMenuItem* Modifica2 = nullptr;
    vcl::TMenuItem* Exclui2 = nullptr;
    vcl::TMenuItem* N2 = nullptr;
    vcl::TMenuItem* Cpia1 = nullptr;

    // "Extrato Bancário".
    db::TQuery* Q_HistConcBanco = nullptr;
    db::TDataSource* DS_HistConcBanco = nullptr;
    db::TUpdateSQL* Upd_HistConcBanco = nullptr;
    vcl::TDBGrid* DBGrid3 = nullptr;
    vcl::TSpeedButton* b_adiciona = nullptr;
    vcl::TSpeedButton* b_modifica = nullptr;
    vcl::TSpeedButton* b_exclui = nullptr;
    vcl::TPopupMenu* PopupMenuExtrato = nullptr;
    vcl::TMenuItem* MenuItem1 = nullptr;
    vcl::TMenuItem* MenuItem2 = nullptr;
    vcl::TMenuItem* MenuItem3 = nullptr;

    // "Produtos Financeiros".
    db::TQuery* Q_ProdutoFinanceiro = nullptr;
    db::TDataSource* DS_ProdutoFinanceiro = nullptr;
    db::TUpdateSQL* Upd_BancoProdutoFinanceiro = nullptr;
    vcl::TDBGrid* DBGrid2 = nullptr;
    vcl::TSpeedButton* SpeedButton2 = nullptr;
    vcl::TSpeedButton* SpeedButton4 = nullptr;

    // VCL raises OnCreate once per form instance but OnShow each time the form becomes visible, so
    // work placed in FormShow must tolerate being repeated.
    void FormCreate(rtl::TObject* Sender);
    void FormDestroy(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    // OnExit fires when focus leaves the edit. A TSpeedButton never takes focus, so clicking one
    // does not trigger this handler.
    void DBEdit1Exit(rtl::TObject* Sender);
    // Key is passed by reference so that the handler can replace the character or set it to 0 to
    // discard it. Text pasted from the edit's context menu arrives without a key press, but still
    // raises OnChange.
    void edtCodigoISPBKeyPress(rtl::TObject* Sender, char32_t& Key);
    void edtCodigoISPBChange(rtl::TObject* Sender);
    void SpeedButton2Click(rtl::TObject* Sender);
    void SpeedButton4Click(rtl::TObject* Sender);
    void Q_ProdutoFinanceiroAfterInsert(db::TDataSet& DataSet);
    void Q_ProdutoFinanceiroAfterPost(db::TDataSet& DataSet);
    void GravaProdutoFinanceiro();
    void Q_ProdutoFinanceiroAfterDelete(db::TDataSet& DataSet);

    // Bar-code types.
    void bt_AdicionaTpCodBarClick(rtl::TObject* Sender);
    void bt_ModificaTpCodBarClick(rtl::TObject* Sender);
    void bt_ExcluirTpCodBarClick(rtl::TObject* Sender);
    void b_copiaTpCodBarClick(rtl::TObject* Sender);
    void Adiciona2Click(rtl::TObject* Sender);
    void Modifica2Click(rtl::TObject* Sender);
    void Exclui2Click(rtl::TObject* Sender);
    void Cpia1Click(rtl::TObject* Sender);
    void DBGrid1DblClick(rtl::TObject* Sender);
    void DBGrid1TitleClik(vcl::TColumn* Column);
    // Runs for each cell being painted, so slow work here, such as a query, would be repeated
    // across the whole visible grid.
    void DBGrid1DrawColumnCell(rtl::TObject* Sender, const vcl::TRect& Rect, int DataCol, vcl::TColumn* Column,
                               vcl::TGridDrawState State);
    // AfterInsert runs before the user types anything, which suits default values; BeforePost runs
    // once the row is filled in and is the last point where an exception can stop it being saved.
    void Q_TipoCodBarAfterInsert(db::TDataSet& DataSet);
    void Q_TipoCodBarBeforePost(db::TDataSet& DataSet);

    // Cheque layout.
    void b_valorClick(rtl::TObject* Sender);
    void b_extenso1Click(rtl::TObject* Sender);
    void b_extenso2Click(rtl::TObject* Sender);
    void b_nominalClick(rtl::TObject* Sender);
    void b_cidadeClick(rtl::TObject* Sender);
    void b_anoClick(rtl::TObject* Sender);
    void btVencimentoClick(rtl::TObject* Sender);

    // Statement history codes.
    void b_adicionaClick(rtl::TObject* Sender);
    void b_modificaClick(rtl::TObject* Sender);
    void b_excluiClick(rtl::TObject* Sender);
    void MenuItem1Click(rtl::TObject* Sender);
    void MenuItem2Click(rtl::TObject* Sender);
    void MenuItem3Click(rtl::TObject* Sender);
    void DBGrid3DblClick(rtl::TObject* Sender);
    void DBGrid3TitleClick(vcl::TColumn* Column);
    void Q_HistConcBancoAfterInsert(db::TDataSet& DataSet);
    void Q_HistConcBancoBeforePost(db::TDataSet& DataSet);

    // Whether any account of the bank, or the correspondent account of one,
    // is under homologation control.
    bool BancoPossuiHomologacao(int64_t Codigo);
    void HabilitaEdicaoBanco(bool Editavel);
    // Whether another type of the bank is its default bar-code type.
    bool ExisteTipoCodBarPadrao(double Banco, double TipoCodBar);

private:
    // The bank's current code (Null for a new bank not yet coded).
    rtl::Variant CodigoBanco() const;
    void AbreDetalhes();
    // T is deduced from the pointer passed in. Taking it by reference lets the function reassign
    // the caller's own variable, so the argument must be a modifiable pointer variable, not a
    // temporary or a literal nullptr.
    template <class T>
    void MostraCheque(T*& Global);
};

// This only declares the pointer; one source file must define it. It can refer to a single
// instance at a time, even if several forms of the class exist.
extern TF_Banco_Detalhe* F_Banco_Detalhe;
