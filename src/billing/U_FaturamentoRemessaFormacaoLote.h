#pragma once
// "Remessa Formação Lote": ties the items of a load's export order to the
// remittance invoice of the export lot, with the quantity exported and the
// export registration number.
#include <string>

#include "foundation/C_Form5.h"

namespace db {
class TDataSet;
class TDataSource;
class TQuery;
class TUpdateSQL;
}  // namespace db
namespace vcl {
class TEdit;
class TLabel;
class TPanel;
class TSpeedButton;
class TcxGrid;
class TcxGridDBTableView;
class TcxGridLevel;
}  // namespace vcl
class TNumEdit;

// The SQL text shared by the screen's lists: what the valid export ties of
// other order items (or of all, when OutroItem is empty) took from the
// invoice S and material of the row (correlation names S, PR and IP).
std::string FormacaoLoteExportado(const std::string& MaterialExpr, const std::string& OutroItem);

class TF_FaturamentoRemessaFormacaoLote : public TF_Single_Form5 {
    VCL_CLASS(TF_FaturamentoRemessaFormacaoLote, TF_Single_Form5)
public:
    explicit TF_FaturamentoRemessaFormacaoLote(rtl::TComponent* AOwner);

    double FSequencialRomaneio = 0;
    double FSequencialPedido = 0;
    double FSequencialPedidoOLD = 0;
    double FIDNotaFiscal = 0;
    double FIDNotaFiscalOld = 0;
    double FNumeroNFe = 0;
    double FNumeroNFeOld = 0;

    vcl::TSpeedButton* B_Confirmar = nullptr;  // "&Ok"
    vcl::TLabel* txtRomaneio = nullptr;
    TNumEdit* edtPedido = nullptr;
    vcl::TSpeedButton* btnPedido = nullptr;
    vcl::TLabel* txtPedido = nullptr;
    TNumEdit* edtNFeLote = nullptr;
    vcl::TSpeedButton* btnNFeLote = nullptr;
    vcl::TLabel* txtNFeLote = nullptr;
    vcl::TEdit* edtNumeroRE = nullptr;
    vcl::TcxGrid* grdItens = nullptr;
    vcl::TcxGridDBTableView* grdItensDBTableView1 = nullptr;
    vcl::TcxGridLevel* grdItensLevel1 = nullptr;
    vcl::TPanel* pnlAguarde = nullptr;
    db::TQuery* Q_Itens = nullptr;
    db::TUpdateSQL* UPD_Itens = nullptr;  // no statements: the rows never go back to the database
    db::TDataSource* DS_Itens = nullptr;
    db::TQuery* Q_Transacao = nullptr;

    void FormShow(rtl::TObject* Sender);
    void btnPedidoClick(rtl::TObject* Sender);
    void edtPedidoKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtPedidoExit(rtl::TObject* Sender);
    void btnNFeLoteClick(rtl::TObject* Sender);
    void edtNFeLoteKeyDown(rtl::TObject* Sender, vcl::Word& Key, vcl::TShiftState Shift);
    void edtNFeLoteEnter(rtl::TObject* Sender);
    void edtNFeLoteExit(rtl::TObject* Sender);
    void edtNumeroREExit(rtl::TObject* Sender);
    void Q_ItensAfterOpen(db::TDataSet& DataSet);
    void Q_ItensBeforePost(db::TDataSet& DataSet);
    void B_ConfirmarClick(rtl::TObject* Sender);
};

extern TF_FaturamentoRemessaFormacaoLote* F_FaturamentoRemessaFormacaoLote;
