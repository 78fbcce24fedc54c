#pragma once
// The add-to-loading-list screen of companies that work with loading
// sequences: orders added together share one loading order, their
// categories must carry the list's cost object, the meat-trader rules and
// the available orders are looser, emptying a list spares expedited orders,
// and the screen does not close while a list with orders is shown.
#include "sales/U_Adiciona_Pedido_Romaneio.h"

class TF_AdicionaPedidoRomaneioCarregamento : public TF_AdicionaPedidoRomaneio {
    VCL_CLASS(TF_AdicionaPedidoRomaneioCarregamento, TF_AdicionaPedidoRomaneio)
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(rtl::TComponent* AOwner);
};

extern TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento;
