#pragma once
// "Detalhe - Seleção de Pallet": whole pallets of the item's product that
// may be reserved for the item, with the units each still holds.
#include "sales/U_DigitacaoPedidoDetalheReservaSelecao.h"

class TF_DigitacaoPedidoDetalheReservaPallet : public TF_DigitacaoPedidoDetalheReservaSelecao {
    VCL_CLASS(TF_DigitacaoPedidoDetalheReservaPallet, TF_DigitacaoPedidoDetalheReservaSelecao)
public:
    // Owner: the item form.
    explicit TF_DigitacaoPedidoDetalheReservaPallet(rtl::TComponent* AOwner);

    // Reserves the marked pallets in list order until the item is covered,
    // the last one for what is still missing.
    void B_GravaClick(rtl::TObject* Sender);
};
