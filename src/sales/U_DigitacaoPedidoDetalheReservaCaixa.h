#pragma once
// "Detalhe - Seleção de Caixas": single boxes of the item's product that
// may be reserved for the item.
#include "sales/U_DigitacaoPedidoDetalheReservaSelecao.h"

class TF_DigitacaoPedidoDetalheReservaCaixa : public TF_DigitacaoPedidoDetalheReservaSelecao {
    VCL_CLASS(TF_DigitacaoPedidoDetalheReservaCaixa, TF_DigitacaoPedidoDetalheReservaSelecao)
public:
    // Owner: the item form.
    explicit TF_DigitacaoPedidoDetalheReservaCaixa(rtl::TComponent* AOwner);

    // Reserves the marked boxes, each at once; a failing one stops there
    // with the earlier ones kept and the dialog left open.
    void B_GravaClick(rtl::TObject* Sender);
};
