#pragma once
// "Mover Pedido": moves a closed order of the order list to another company
// of the user (the database cancels it here and creates it there), or undoes
// such a move from the moved order: the copy is deleted and the source order
// comes back with its former situation.
#include "foundation/C_Form5.h"

namespace db {
class TDataSource;
class TQuery;
}  // namespace db
namespace vcl {
class TDBLookupComboBox;
class TGroupBox;
class TLabel;
class TToolButton;
}  // namespace vcl

class TF_DigitacaoPedidoMover : public TF_Single_Form5 {
    VCL_CLASS(TF_DigitacaoPedidoMover, TF_Single_Form5)
public:
    explicit TF_DigitacaoPedidoMover(rtl::TComponent* AOwner);

    vcl::TToolButton* ToolButton1 = nullptr;  // separator
    vcl::TSpeedButton* B_Confirmar = nullptr;
    vcl::TGroupBox* gbPedidoOrigem = nullptr;
    vcl::TLabel* lblEmpresa = nullptr;
    vcl::TLabel* lblPedido = nullptr;
    vcl::TLabel* lblAgente = nullptr;
    vcl::TLabel* lblCliente = nullptr;
    vcl::TLabel* lblCategoria = nullptr;
    vcl::TLabel* lblTotalPedido = nullptr;
    vcl::TLabel* lblEmpresaDestino = nullptr;
    vcl::TDBLookupComboBox* ComboEmpresa = nullptr;
    db::TQuery* Q_Empresa = nullptr;
    db::TDataSource* DS_Empresa = nullptr;

    // Undo a move instead of moving.
    bool vDesfazer = false;

    void FormShow(rtl::TObject* Sender);
    void exibeDadosPedidoOrigem();
    void B_ConfirmarClick(rtl::TObject* Sender);
};

extern TF_DigitacaoPedidoMover* F_DigitacaoPedidoMover;
