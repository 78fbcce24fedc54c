#pragma once
// The cancellation dialog of the fiscal-document managers: the reason text
// and, for billed notes whose orders were shipped with the reader, what
// becomes of the shipped goods (given up with a closed physical reception,
// or billed again on another order to which the boxes are transferred). The
// answers reach the manager through its callback, on OK and when the dialog
// goes.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/C_Form5.h"
#include "rtl/Variant.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TCheckBox;
class TEdit;
class TGroupBox;
class TLabel;
class TMemo;
class TPanel;
class TRadioButton;
class TcxGrid;
class TcxGridDBColumn;
class TcxGridDBTableView;
class TcxGridLevel;
class TcxButton;
}  // namespace vcl

// The manager's method that reads the dialog's answers (the dialog is the sender).
using TProcedimentoCancelamento = std::function<void(rtl::TObject* Sender)>;

class TF_eDocNFeCancelamento : public TF_Single_Form5 {
    VCL_CLASS(TF_eDocNFeCancelamento, TF_Single_Form5)
public:
    // Keeps the callback, whether the notes come from a billing (the
    // manager's loading-list tab) and the two queries.
    TF_eDocNFeCancelamento(rtl::TComponent* AOwner, TProcedimentoCancelamento pProcedure, bool pTabRomaneioVisible,
                           db::TQuery* Q_ParametrosVendas, db::TQuery* Q_NFeSelecionada);
    ~TF_eDocNFeCancelamento() override;

    vcl::TSpeedButton* B_OK = nullptr;
    vcl::TMemo* MemoJustificativaCancelamento = nullptr;
    vcl::TPanel* pnlMotivoCancelamento = nullptr;
    vcl::TRadioButton* rbDesistenciaVenda = nullptr;
    vcl::TRadioButton* rbNovoFaturamento = nullptr;
    vcl::TPanel* pnlRecepcaoFisica = nullptr;
    vcl::TEdit* edtRecepcaoFisica = nullptr;
    vcl::TSpeedButton* btnPesquisaRecepcao = nullptr;
    vcl::TPanel* pnlPedidoDestino = nullptr;
    vcl::TEdit* edtPedidoDestino = nullptr;
    vcl::TSpeedButton* btnPesquisaPedido = nullptr;
    vcl::TcxButton* btnTransferirExpedicao = nullptr;
    vcl::TPanel* pnlDocumentosItensLeitor = nullptr;
    vcl::TGroupBox* grpDocumentosItensLeitor = nullptr;
    vcl::TcxGrid* cxGridDocumentos = nullptr;
    vcl::TcxGridDBTableView* cxGridDocumentosDBTableView1 = nullptr;
    vcl::TcxGridDBColumn* colDocumento = nullptr;
    vcl::TcxGridDBColumn* colRecepcaoFisica = nullptr;
    vcl::TcxGridDBColumn* colPedidoDestino = nullptr;
    vcl::TcxGridDBColumn* colTransferencia = nullptr;
    vcl::TcxGridDBColumn* colBotaoTransferencia = nullptr;
    vcl::TcxGridLevel* cxGridDocumentosLevel1 = nullptr;
    vcl::TPanel* pnlRealizouTransferencia = nullptr;
    vcl::TCheckBox* chkRealizouTransferencia = nullptr;
    db::TDataSource* DS_NFeSelecionada = nullptr;

    // ---- state ---------------------------------------------------------------------
    db::TQuery* vQ_NFeSelecionada = nullptr;
    db::TQuery* vQ_ParametrosVendas = nullptr;
    bool vTabRomaneioVisible = false;
    bool vNotaFaturamento = false;
    bool vExistePedidoItensLeitor = false;
    int vQtdNfeSelecComLeitor = 0;
    bool vVariosDocumentosComLeitor = false;
    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vRecepcaoAutomatica = false;
    bool vConfirma = false;
    double oldPedido = 0;
    double newPedido = 0;
    int imprime = 0;
    int vReimprime = 0;
    std::string vMotivoCancelamento;
    int vRecepcaoFisica = 0;
    int vPedidoDestino = 0;
    bool vCancelar = false;

    // ---- operations ----------------------------------------------------------------
    void validaReimpressao(const std::string& tipo);
    void informacoesCancelamento(rtl::TObject* Sender);
    void FormShow(rtl::TObject* Sender);
    void FormCloseQuery(rtl::TObject* Sender, bool& CanClose);
    void B_OKClick(rtl::TObject* Sender);
    // A justification under 15 characters as the event carries it (its line
    // breaks folded into one blank, its ends trimmed): the error box and a
    // silent stop.
    void validaJustificativa(const std::string& justificativa);
    // The memo's reason as it is checked, handed on and sent: without the
    // final Enter or blanks, which the layouts' text type refuses.
    std::string Justificativa() const;
    // The motive's panels and columns; also on each click of a motive.
    void aplicarMotivo();
    void configurarTransferencia();
    void edtRecepcaoFisicaExit(rtl::TObject* Sender);
    virtual void edtPedidoDestinoExit(rtl::TObject* Sender);
    void btnPesquisaRecepcaoClick(rtl::TObject* Sender);
    void btnPesquisaPedidoClick(rtl::TObject* Sender);
    virtual void btnTransferirExpedicaoClick(rtl::TObject* Sender);
    // The grid's row actions: the two searches, Enter in the motive's column
    // (true when it acted there, and Enter goes no further) and the row's
    // transfer button.
    void pesquisarRecepcaoLinha();
    void pesquisarPedidoLinha();
    bool confirmarColunaLinha();
    void transferirLinha();
    void ValidarRecepcaoFisica();
    // Every change of the selection while the sale is given up checks the
    // current row's reception, for as long as the dialog lives.
    void SelecaoAlterada();
    bool ValidaPedido(double pedidoAnterior, double pedidoDestino, double pedidoOrigem);
    void ValidaPedidoDestino();
    void calcularRespostas();
    // Undoes the transfers made so far; true when there was nothing to undo
    // or every undo succeeded.
    virtual bool desfazerTransferencias();
    // The same, walking the rows without checking each one's reception, and
    // back on the row it was on: closing and going back to Desistência.
    bool DesfazerTransferenciasNaSelecao();
    // After OK, once the manager has tried the cancellations: the transfers
    // of every note that did not end cancelled go back, as leaving the
    // dialog unconfirmed takes them back, for such a note is still billed
    // with its boxes. True when there was nothing to undo or every undo
    // succeeded.
    bool desfazerTransferenciasNaoCanceladas();
    // Whether every transfer the answers need is done (OK's last check).
    virtual bool validarTransferenciaConcluida();
    // Hands the answers to the manager: on OK (true) and when the dialog goes.
    virtual void entregarRespostas(bool confirmado);

    // The transfer of the shipped boxes between two orders and its undo
    // (the exported-products screen): whether the origin kept no box, and
    // whether the destination was left without any.
    bool TransferirExpedicao(double destino, double origem);
    bool DesfazerTransferencia(double destino, double origem);

protected:
    bool ModoGrade() const;
    double ValorCaixa(vcl::TEdit* caixa) const;
    // The order typed into the destination box under Novo Faturamento; 0 otherwise.
    int PedidoDigitado() const;
    // The order the single invoice's boxes were last transferred to, while
    // that transfer stands; 0 when none does.
    double DestinoTransferido() const;
    double ValorLinha(const char* campo) const;
    // Writes the current row's field; posted unless `postar` is false.
    void GravaLinha(const char* campo, const rtl::Variant& valor, bool postar = true);
    // The destination stored for the current row (where its transfer went)
    // when Enter in its cell confirms another one: the editor's text while it
    // is open, else the row's pending value. 0 when Enter replaces nothing.
    double DestinoSubstituido() const;
    void RemoveFiltro();
    // Stacks the panels shown under the justification and fits the height to them.
    void ajustarLayout();
    // The default search column of the grid's order lookup.
    int FColunaPedidoGrade = 1;

private:
    void AoDestruir();
    // The undo of the transfers of the notes (outbound-note numbers) that
    // `daNota` accepts, all when it is empty, from the single invoice's
    // memory or the grid's rows.
    bool DesfazerTransferenciasDas(const std::function<bool(double nota)>& daNota);
    // Runs `desfazer` over the selection without its reception checks and
    // back on the row it was on.
    bool PercorrendoSelecao(const std::function<bool()>& desfazer);
    // The current row's orders its transfers went to, kept until undone.
    void LembraDestino(double destino);
    void EsqueceDestino(double destino);

    bool FDestruindo = false;
    bool FPerguntandoFechamento = false;
    bool FPercorrendoSelecao = false;
    // By each row's outbound note, its order (where the boxes came from) and
    // the orders its transfers went to, the latest last: a transfer that left
    // boxes behind moved the others.
    struct TTransferidos {
        double origem = 0;
        std::vector<double> destinos;
    };
    std::map<double, TTransferidos> FDestinosTransferidos;
};

namespace U_eDocNFeCancelamento {
// A destination order as both cancellation dialogs judge it: approved on a
// loading list of the company (total), that list shipped, boxes shipped on
// its other orders and on the order itself.
struct TEstadoPedido {
    int total = 0;
    int expedido = 0;
    int expedidoPedido = 0;
    int expedidoPedidoAtual = 0;
};
TEstadoPedido EstadoPedido(double pedido, double empresa);
// The callback and its owner, kept while the dialog lives.
extern TProcedimentoCancelamento pProcedure;
extern rtl::TComponent* pDonoProcedure;
}  // namespace U_eDocNFeCancelamento

extern TF_eDocNFeCancelamento* F_eDocNFeCancelamento;
